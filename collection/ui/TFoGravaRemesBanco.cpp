#include "collection/ui/TFoGravaRemesBanco.h"

#include "collection/remittance/BaixaRemessa.h"
#include "collection/remittance/RemessaCobranca.h"
#include "collection/ui/TFoDuplicatasReemissao.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoGravaRemesBanco);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

QLineEdit* edit(QWidget* pai, const char* nome, const QString& mascara = QString())
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    return e;
}
}  // namespace

TFoGravaRemesBanco::TFoGravaRemesBanco(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoGravaRemesBanco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gravacao Remessa Bancaria"));
    m_form = new FormularioArquivoBanco(this, {.conta = QStringLiteral("Banco"), .data = QStringLiteral("Data Da Gravacao"),
                                               .ok = QStringLiteral("Ok"), .cancela = QStringLiteral("Fechar")});
    DBLookupComboBox1 = m_form->conta;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    meData_Grav = m_form->data;
    meData_Grav->setObjectName(QStringLiteral("meData_Grav"));
    meNome_Arq = m_form->arquivo;
    meNome_Arq->setObjectName(QStringLiteral("meNome_Arq"));
    cbOrdImp = new QComboBox(this);
    cbOrdImp->setObjectName(QStringLiteral("cbOrdImp"));
    cbOrdImp->addItems({QStringLiteral("Alfabetica"), QStringLiteral("Codigo")});
    cbOrdImp->setCurrentIndex(-1);
    meNomeInicial = edit(this, "meNomeInicial");
    meNomeFinal = edit(this, "meNomeFinal");
    meNomeFinal->setText(QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZ"));
    meCodigoInicial = edit(this, "meCodigoInicial");
    meCodigoInicial->setMaxLength(6);
    meCodigoInicial->setText(QStringLiteral("0"));
    meCodigoFinal = edit(this, "meCodigoFinal");
    meCodigoFinal->setMaxLength(6);
    meCodigoFinal->setText(QStringLiteral("999999"));
    meDoc_Ini = edit(this, "meDoc_Ini");
    meDoc_Ini->setText(QStringLiteral("0"));
    meDoc_Fim = edit(this, "meDoc_Fim");
    meDoc_Fim->setText(QStringLiteral("999999"));
    meData_Ini = edit(this, "meData_Ini", QStringLiteral("99/99/9999;_"));
    meData_Fim = edit(this, "meData_Fim", QStringLiteral("99/99/9999;_"));
    MaskEdit1 = edit(this, "MaskEdit1", QStringLiteral("99/99/9999;_"));
    MaskEdit2 = edit(this, "MaskEdit2", QStringLiteral("99/99/9999;_"));
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox2->setObjectName(QStringLiteral("DBLookupComboBox2"));
    lbHistorico = new QLabel(QStringLiteral("Histórico Baixa"), this);
    Button1 = m_form->ok;
    Button2 = m_form->cancela;

    QFormLayout* esquerda = m_form->linhas;
    esquerda->addRow(QStringLiteral("Ordem"), cbOrdImp);
    esquerda->addRow(QStringLiteral("Nome Inicial"), meNomeInicial);
    esquerda->addRow(QStringLiteral("Nome Final"), meNomeFinal);
    esquerda->addRow(lbHistorico, DBLookupComboBox2);
    auto* direita = new QFormLayout;
    direita->addRow(QStringLiteral("Codigo Inicial"), meCodigoInicial);
    direita->addRow(QStringLiteral("Codigo Final"), meCodigoFinal);
    direita->addRow(QStringLiteral("Documento Inicial"), meDoc_Ini);
    direita->addRow(QStringLiteral("Documento Final"), meDoc_Fim);
    direita->addRow(QStringLiteral("Emissao Inicial"), meData_Ini);
    direita->addRow(QStringLiteral("Emissao Final"), meData_Fim);
    direita->addRow(QStringLiteral("Vencimento Inicial"), MaskEdit1);
    direita->addRow(QStringLiteral("Vencimento Final"), MaskEdit2);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita);
    m_form->dispoe(colunas);
    m_form->encadeiaTab({}, {cbOrdImp, meNomeInicial, meNomeFinal, DBLookupComboBox2, meCodigoInicial, meCodigoFinal, meDoc_Ini,
                             meDoc_Fim, meData_Ini, meData_Fim, MaskEdit1, MaskEdit2});

    // A bad date proposes nothing and says nothing here.
    m_form->defineSugestao(&::SugereNomeArquivo, false, {});
    connect(meData_Grav, &QLineEdit::editingFinished, this, &TFoGravaRemesBanco::dataGravacaoSaiu);
    connect(cbOrdImp, &QComboBox::currentIndexChanged, this, &TFoGravaRemesBanco::ordemMudou);
    connect(Button1, &QPushButton::clicked, this, &TFoGravaRemesBanco::Button1Click);
    connect(DBLookupComboBox1, &QComboBox::currentIndexChanged, this, &TFoGravaRemesBanco::mostraHistorico);
    connect(Button2, &QPushButton::clicked, this, &TFoGravaRemesBanco::Button2Click);
    ordemMudou();
    mostraHistorico();
    resize(640, 340);
}

void TFoGravaRemesBanco::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    BaseDados& b = BaseDados::Norvel();
    DBLookupComboBox2->clear();
    if (b.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta h(b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"));
        if (h.executa())
            while (h.proximo())
                DBLookupComboBox2->addItem(h.valor(1).toString(), h.valor(0));
    }
    DBLookupComboBox2->setCurrentIndex(-1);
    m_form->abre(QStringLiteral("NOME"));
    const QDate hoje = QDate::currentDate();
    meData_Ini->setText(hoje.toString(kFormatoData));
    meData_Fim->setText(hoje.toString(kFormatoData));
    MaskEdit1->setText(hoje.toString(kFormatoData));
    MaskEdit2->setText(hoje.addDays(120).toString(kFormatoData));
}

void TFoGravaRemesBanco::mostraHistorico()
{
    int numero = 0;
    ContaBanco c;
    if (DBLookupComboBox1->currentIndex() >= 0
        && LeContaBanco(BaseDados::Norvel(), Sessao().CodigoFilial, DBLookupComboBox1->currentData().toInt(), &c))
        numero = c.numeroInteiro();
    lbHistorico->setVisible(numero == kCastrovel);
    DBLookupComboBox2->setVisible(numero == kCastrovel);
}

void TFoGravaRemesBanco::Button2Click()
{
    // The titles this window's last run wrote, not a file read back.
    if (m_numeroUltima == kCastrovel && !m_enviados.isEmpty()
        && Dialogo().confirma(QStringLiteral("Baixar títulos desta remessa?"))) {
        BaixaTitulosRemessa(BaseDados::Norvel(), m_enviados,
                            DBLookupComboBox2->currentIndex() >= 0 ? DBLookupComboBox2->currentData().toInt() : 0);
        m_enviados.clear();
    }
    close();
}

void TFoGravaRemesBanco::SugereNomeArquivo()
{
    m_form->propoe();
}

void TFoGravaRemesBanco::dataGravacaoSaiu()
{
    SugereNomeArquivo();
    const QDate hoje = QDate::currentDate();
    meData_Ini->setText(meData_Grav->text());
    meData_Fim->setText(meData_Grav->text());
    MaskEdit1->setText(hoje.toString(kFormatoData));
    MaskEdit2->setText(hoje.addDays(120).toString(kFormatoData));
}

void TFoGravaRemesBanco::ordemMudou()
{
    const bool alfabetica = cbOrdImp->currentText() == QLatin1String("Alfabetica");
    meNomeInicial->setEnabled(alfabetica);
    meNomeFinal->setEnabled(alfabetica);
}

void TFoGravaRemesBanco::Button1Click()
{
    // Both choices missing are told at once, not one after the other.
    if (DBLookupComboBox1->currentIndex() < 0 && cbOrdImp->currentIndex() < 0) {
        Dialogo().erro(QStringLiteral("Escolha o banco e a ordem: Alfabetica ou Codigo."));
        return;
    }
    ParametrosRemessa p;
    p.codBanco = DBLookupComboBox1->currentData().toInt();
    p.dataGravacao = meData_Grav->text();
    p.emissaoInicial = meData_Ini->text();
    p.emissaoFinal = meData_Fim->text();
    p.vencimentoInicial = MaskEdit1->text();
    p.vencimentoFinal = MaskEdit2->text();
    p.ordem = cbOrdImp->currentText();
    p.nomeInicial = meNomeInicial->text();
    p.nomeFinal = meNomeFinal->text();
    p.codigoInicial = meCodigoInicial->text();
    p.codigoFinal = meCodigoFinal->text();
    p.docInicial = meDoc_Ini->text();
    p.docFinal = meDoc_Fim->text();
    RemessaCobranca remessa(BaseDados::Norvel());
    if (m_form->confirmaRemessa([&] { return remessa.prepara(p); }, [&] { return remessa.nomeProposto(); },
                                [&](const QString& nome) { return remessa.confirmaArquivo(nome); })) {
        if (auto* r = qobject_cast<TFoDuplicatasReemissao*>(Janelas().obtem(QStringLiteral("TFoDuplicatasReemissao")))) {
            r->defineRemessa(&remessa);
            Janelas().mostra(QStringLiteral("TFoDuplicatasReemissao"), Exibicao::Modal);
            r->defineRemessa(nullptr);
        }
        m_enviados.clear();
        m_numeroUltima = 0;
        if (remessa.executa() && remessa.resultado().total != Dinheiro()) {
            m_enviados = remessa.resultado().enviados;
            m_numeroUltima = remessa.conta().numeroInteiro();
        }
    }
    DBLookupComboBox1->setFocus();
}
