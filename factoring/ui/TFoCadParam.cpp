#include "factoring/ui/TFoCadParam.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadParam);

namespace {
// "##0.0000"
QString Taxa(const Tabela& t, const char* campo)
{
    const QString c = QString::fromLatin1(campo);
    if (t.nulo(c))
        return {};
    return QString::number(t.dinheiro(c).paraDouble(), 'f', 4).replace(QLatin1Char('.'), QLatin1Char(','));
}
}  // namespace

TFoCadParam::TFoCadParam(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoCadParam"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Parametrizações"));
    auto novo = [this](int largura) {
        auto* e = new QLineEdit(this);
        e->setMaximumWidth(largura);
        e->installEventFilter(this);
        return e;
    };
    edTaxaMes = novo(100);
    edTaxaCobr = novo(100);
    edTaxaComis = novo(100);
    edTaxaCpmf = novo(100);
    edTaxaIof = novo(100);
    for (QLineEdit* e : {edTaxaMes, edTaxaCobr, edTaxaComis, edTaxaCpmf, edTaxaIof})
        e->setAlignment(Qt::AlignRight);
    cbHistDesc = new QComboBox(this);
    cbHistDesc->installEventFilter(this);
    auto* taxas = new QFormLayout;
    taxas->addRow(QStringLiteral("Taxa Mensal"), edTaxaMes);
    taxas->addRow(QStringLiteral("Taxa Cobr."), edTaxaCobr);
    taxas->addRow(QStringLiteral("Ad Valorem"), edTaxaComis);
    taxas->addRow(QStringLiteral("Taxa CPMF"), edTaxaCpmf);
    taxas->addRow(QStringLiteral("Taxa IOF"), edTaxaIof);
    taxas->addRow(QStringLiteral("Hist.Desconto"), cbHistDesc);
    auto testemunha = [&](const QString& titulo, QLineEdit*& nome, QLineEdit*& rg, QLineEdit*& cpf) {
        auto* g = new QGroupBox(titulo, this);
        auto* f = new QFormLayout(g);
        nome = novo(360);
        nome->setMaxLength(40);
        rg = novo(160);
        rg->setMaxLength(15);
        cpf = novo(160);
        cpf->setMaxLength(15);
        f->addRow(QStringLiteral("Nome"), nome);
        f->addRow(QStringLiteral("RG"), rg);
        f->addRow(QStringLiteral("CPF"), cpf);
        return g;
    };
    auto* g1 = testemunha(QStringLiteral(" Testemunha 1 "), edTestemunha1, edRg1, edCpf1);
    auto* g2 = testemunha(QStringLiteral(" Testemunha 2 "), edTestemunha2, edRg2, edCpf2);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton* b : {btnGravar, btnCancelar, btnFechar})
        b->setAutoDefault(true);
    connect(btnGravar, &QPushButton::clicked, this, &TFoCadParam::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFoCadParam::cancelar);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnGravar);
    botoes->addWidget(btnCancelar);
    botoes->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(taxas);
    l->addWidget(g1);
    l->addWidget(g2);
    l->addLayout(botoes);
    EncadeiaTab({edTaxaMes, edTaxaCobr, edTaxaComis, edTaxaCpmf, edTaxaIof, cbHistDesc, edTestemunha1, edRg1, edCpf1,
                 edTestemunha2, edRg2, edCpf2},
                {btnGravar, btnCancelar, btnFechar});
}

TFoCadParam::~TFoCadParam() = default;

void TFoCadParam::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_cfg)
        return;
    cbHistDesc->clear();
    cbHistDesc->addItem(QString(), QVariant());
    BaseDados& base = BaseDados::Norvel();
    if (base.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta q(base, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"));
        if (q.executa())
            while (q.proximo())
                cbHistDesc->addItem(q.texto(QStringLiteral("DESC_HISTO")), q.valor(0));
    }
    abreLinha();
    edTaxaMes->setFocus();
}

void TFoCadParam::abreLinha()
{
    const int filial = Sessao().CodigoFilial;
    m_cfg = std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("CRECFG.DB"));
    m_cfg->defineFaixa({filial}, {filial});
    QString erro;
    if (!m_cfg->abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    if (m_cfg->vazia()) {
        // Only "Gravar" writes the new row.
        m_cfg->insere();
        m_cfg->defineValor(QStringLiteral("Filial"), filial);
    } else {
        EditaRegistro(*m_cfg);
    }
    mostra();
}

void TFoCadParam::mostra()
{
    const Tabela& t = *m_cfg;
    edTaxaMes->setText(Taxa(t, "Taxa_Mes"));
    edTaxaCobr->setText(t.nulo(QStringLiteral("Taxa_Cobr")) ? QString() : t.dinheiro(QStringLiteral("Taxa_Cobr")).formata());
    edTaxaComis->setText(Taxa(t, "Taxa_Comis"));
    edTaxaCpmf->setText(Taxa(t, "Taxa_CPMF"));
    edTaxaIof->setText(Taxa(t, "Taxa_IOF"));
    const int i = cbHistDesc->findData(t.nulo(QStringLiteral("HistDesc")) ? QVariant() : QVariant(t.inteiro(QStringLiteral("HistDesc"))));
    cbHistDesc->setCurrentIndex(i < 0 ? 0 : i);
    edTestemunha1->setText(t.texto(QStringLiteral("Testemunha1")));
    edRg1->setText(t.texto(QStringLiteral("RG1")));
    edCpf1->setText(t.texto(QStringLiteral("CPF1")));
    edTestemunha2->setText(t.texto(QStringLiteral("Testemunha2")));
    edRg2->setText(t.texto(QStringLiteral("RG2")));
    edCpf2->setText(t.texto(QStringLiteral("CPF2")));
}

void TFoCadParam::gravar()
{
    if (!m_cfg || m_cfg->estado() == Tabela::Estado::Navegando)
        if (!m_cfg || !EditaRegistro(*m_cfg))
            return;
    Tabela& t = *m_cfg;
    struct Taxa {
        QLineEdit* e;
        const char* campo;
    };
    for (const Taxa& x : {Taxa{edTaxaMes, "Taxa_Mes"}, Taxa{edTaxaCobr, "Taxa_Cobr"}, Taxa{edTaxaComis, "Taxa_Comis"},
                          Taxa{edTaxaCpmf, "Taxa_CPMF"}, Taxa{edTaxaIof, "Taxa_IOF"}}) {
        bool ok = true;
        const QString texto = x.e->text().trimmed();
        const Dinheiro v = texto.isEmpty() ? Dinheiro() : Dinheiro::deTexto(texto, &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("'") + texto + QStringLiteral("' não é um valor válido"));
            x.e->setFocus();
            return;
        }
        t.defineValor(QString::fromLatin1(x.campo), texto.isEmpty() ? QVariant() : v.paraVariant());
    }
    t.defineValor(QStringLiteral("HistDesc"), cbHistDesc->currentData());
    t.defineValor(QStringLiteral("Testemunha1"), edTestemunha1->text());
    t.defineValor(QStringLiteral("RG1"), edRg1->text());
    t.defineValor(QStringLiteral("CPF1"), edCpf1->text());
    t.defineValor(QStringLiteral("Testemunha2"), edTestemunha2->text());
    t.defineValor(QStringLiteral("RG2"), edRg2->text());
    t.defineValor(QStringLiteral("CPF2"), edCpf2->text());
    if (!GravaRegistro(t))
        return;
    EditaRegistro(t);
    mostra();
    btnFechar->setFocus();
}

void TFoCadParam::cancelar()
{
    if (m_cfg)
        m_cfg->cancela();
    abreLinha();
    btnFechar->setFocus();
}

void TFoCadParam::closeEvent(QCloseEvent* e)
{
    if (m_cfg) {
        if (m_cfg->estado() != Tabela::Estado::Navegando)
            m_cfg->cancela();
        m_cfg->fecha();
    }
    QWidget::closeEvent(e);
}

bool TFoCadParam::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}
