#include "registries/ui/TFoCadastroCliForSimples.h"

#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "registries/ListaClifor.h"
#include "registries/TDMClifor.h"
#include "registries/ui/ListaCliforJanela.h"
#include "registries/ui/ModeloListaClifor.h"
#include "registries/ui/TLimiteCodigo.h"
#include "registries/GravaClifor.h"
#include "registries/ui/TfoPesquisaCliFor.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadastroCliForSimples);

namespace {

const QString kCodigo = QStringLiteral("Cod_Clifor");

const OrdemListaClifor kOrdens[] = {
    {"Codigo", "", "Código"},
    {"Nome", "Nome do Cliente/Fornecedo", "Nome"},
    {"Fantasia", "Fantasia/Cidade", "Fantasia"},
    {"Cgc", "Tipo/Cgc", "Cgc"},
    {"Vendedor / Cidade", "Vendedor/Cidade/Nome", "Vendedor"},
    {"Vendedor / Nome", "Vendedor/Nome", "Vendedor"},
    {"Fone", "", "Código"},
    {"Cidade", "Vendedor/Cidade/Nome", "Cidade"},
    {"Bairro", "", "Código"},
    {"Endereço", "", "Código"},
};
bool ordemDeDialogo(const QString& o)
{
    return o == QLatin1String("Fone") || o == QLatin1String("Bairro") || o == QLatin1String("Endereço");
}

const char* const kColunas[][2] = {
    {"Cod_Clifor", "CÓDIGO"}, {"NOME", "NOME"},         {"CGC", "CPF"},          {"DDDFone1", "DDD"},
    {"TELEFONE1", "FONE 1"},  {"DDDFone2", "DDD"},      {"TELEFONE2", "FONE 2"}, {"CIDADE", "CIDADE"},
    {"ENDERECO", "ENDERECO"}, {"NUMERO", "NUMERO"},     {"COMPLEMENTO", "COMPLEMENTO"}, {"BAIRRO", "BAIRRO"},
    {"ESTADO", "UF"},         {"COD_CEPEND", "COD_CEPEND"},
};

}  // namespace

TFoCadastroCliForSimples::TFoCadastroCliForSimples(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FoCadastroCliForSimples"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes / Fornecedores"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(860, 560);
    if (DMClifor) {
        m_dm = DMClifor;
    } else {
        m_dmProprio = std::make_unique<TDMClifor>();
        m_dm = m_dmProprio.get();
    }
    PageControl = new QTabWidget(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Rolavel(PageControl), 1);  // scrolls on a short screen
    montaLista();
    montaDados();
    // Enter moves to the next control, as everywhere in this window.
    for (QWidget* w : findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);
}

TFoCadastroCliForSimples::~TFoCadastroCliForSimples() = default;

QPushButton* TFoCadastroCliForSimples::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

QLineEdit* TFoCadastroCliForSimples::edit(const QString& campo) const
{
    if (QLineEdit* e = m_edits.value(campo))
        return e;
    if (QLineEdit* e = m_ligados.value(campo))
        return e;
    return m_ligados2.value(campo);
}

void TFoCadastroCliForSimples::montaLista()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Nome"), pagina);
    rotulo->setObjectName(QStringLiteral("LbPesquisa"));
    EdClifor = new QLineEdit(pagina);
    EdClifor->setObjectName(QStringLiteral("EdClifor"));
    rotulo->setBuddy(EdClifor);
    rotulo->setMinimumWidth(rotulo->fontMetrics().horizontalAdvance(QStringLiteral("Vendedor")) + 8);
    CbOrdem = new QComboBox(pagina);
    for (const OrdemListaClifor& o : kOrdens)
        CbOrdem->addItem(QString::fromUtf8(o.item));
    CbOrdem->setCurrentText(QStringLiteral("Nome"));
    CkAtivos = new QCheckBox(QStringLiteral("Somente Ativos"), pagina);
    topo->addWidget(rotulo);
    topo->addWidget(EdClifor, 1);
    topo->addWidget(new QLabel(QStringLiteral("Ordem de Pesquisa"), pagina));
    topo->addWidget(CbOrdem);
    topo->addWidget(CkAtivos);
    v->addLayout(topo);
    m_modelo = new ModeloListaClifor(this);
    for (const auto& c : kColunas)
        m_modelo->colunas << ColunaCampo(QString::fromUtf8(c[1]), QString::fromLatin1(c[0]));
    Grade = CriaGradeLeitura(pagina, m_modelo);
    Grade->setObjectName(QStringLiteral("GradeCadCliforSimples"));
    Grade->setColumnWidth(1, 240);
    v->addWidget(Grade, 1);
    auto* linha = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Incluir", &TFoCadastroCliForSimples::IncluirClick},
                                      std::pair{"Alterar", &TFoCadastroCliForSimples::AlterarClick},
                                      std::pair{"Consultar", &TFoCadastroCliForSimples::ConsultarClick}}) {
        auto* b = new QPushButton(QString::fromLatin1(texto), pagina);
        connect(b, &QPushButton::clicked, this, acao);
        linha->addWidget(b);
        m_botoes << b;
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), pagina);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    linha->addStretch();
    linha->addWidget(fechar);
    m_botoes << fechar;
    v->addLayout(linha);
    PageControl->addTab(pagina, QStringLiteral("Lista"));

    connect(CbOrdem, &QComboBox::textActivated, this, [this](const QString& o) {
        mudaOrdem(o);
        EdClifor->setFocus();
    });
    connect(CkAtivos, &QCheckBox::toggled, this, [this] { aplicaAtivos(); });
    connect(EdClifor, &QLineEdit::textEdited, this, [this](const QString& t) { pesquisa(t); });
    connect(Grade, &QTableView::doubleClicked, this, &TFoCadastroCliForSimples::AlterarClick);
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_dm->TClifor.aberta() && m_dm->TClifor.estado() == Tabela::Estado::Navegando)
            m_dm->TClifor.vaiPara(i.row());
    });
    connect(Grade->horizontalHeader(), &QHeaderView::sectionMoved, this,
            [] { Dialogo().mensagem(QStringLiteral("Trocou")); });
    Grade->horizontalHeader()->setSectionsMovable(true);
}

void TFoCadastroCliForSimples::montaDados()
{
    auto* pagina = new QWidget;
    auto* g = new QGridLayout(pagina);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    g->addLayout(f1, 0, 0);
    g->addLayout(f2, 0, 1);
    const auto plano = [this](QWidget* pai, QFormLayout* f, const QString& rotulo, const QString& campo, int tamanho) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("Ed") + campo);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        f->addRow(rotulo, e);
        m_edits.insert(campo, e);
        return e;
    };
    const auto ligado = [](QMap<QString, QLineEdit*>& mapa, QWidget* pai, QFormLayout* f, const QString& rotulo,
                           const QString& campo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("Db") + campo);
        f->addRow(rotulo, e);
        mapa.insert(campo, e);
        return e;
    };
    ligado(m_ligados, pagina, f1, QStringLiteral("Código"), kCodigo)->setReadOnly(true);
    CkAtivo = new QCheckBox(QStringLiteral("Ativo"), pagina);
    f1->addRow(QString(), CkAtivo);
    plano(pagina, f1, QStringLiteral("Nome"), QStringLiteral("NOME"), 40);
    plano(pagina, f1, QStringLiteral("E-mail"), QStringLiteral("E_Mail"), 60);

    auto* grupo = new QGroupBox(QStringLiteral(" Endereço "), pagina);
    auto* fe = new QFormLayout(grupo);
    plano(grupo, fe, QStringLiteral("Rua"), QStringLiteral("ENDERECO"), 40);
    plano(grupo, fe, QStringLiteral("Número"), QStringLiteral("NUMERO"), 5)->setInputMask(QStringLiteral("99999; "));
    ligado(m_ligados, grupo, fe, QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"));
    plano(grupo, fe, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 20);
    plano(grupo, fe, QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 20);
    plano(grupo, fe, QStringLiteral("UF"), QStringLiteral("ESTADO"), 2);
    plano(grupo, fe, QStringLiteral("Cep"), QStringLiteral("COD_CEPEND"), 8);
    f1->addRow(grupo);

    const auto fone = [&](const QString& titulo, const char* ddd, const char* numero) {
        auto* b = new QGroupBox(titulo, pagina);
        auto* h = new QFormLayout(b);
        if (ddd)
            plano(b, h, QStringLiteral("DDD"), QString::fromLatin1(ddd), 4);
        plano(b, h, QStringLiteral("Nº"), QString::fromLatin1(numero), 15);
        f2->addRow(b);
    };
    fone(QStringLiteral(" Fone 1 "), "DDDFone1", "TELEFONE1");
    fone(QStringLiteral(" Fone 2 "), "DDDFone2", "TELEFONE2");
    fone(QStringLiteral(" Fone 3 "), nullptr, "TELEX");
    fone(QStringLiteral(" Fax "), "DDDFax", "FAX");
    plano(pagina, f2, QStringLiteral("C.P.F."), QStringLiteral("CGC"), 14);
    ligado(m_ligados2, pagina, f2, QStringLiteral("R.G."), QStringLiteral("CART_IDEN"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Orgão Emis."), QStringLiteral("Org_EmisRg"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Cart.Prof."), QStringLiteral("CPROF_NR"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Série"), QStringLiteral("CPROF_SERI"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("UF"), QStringLiteral("CPROF_UF"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Nome Pai"), QStringLiteral("NOMEPAI"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Nome Mãe"), QStringLiteral("NOMEMAE"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Data Nasc."), QStringLiteral("DATANASC"))
        ->setInputMask(QStringLiteral("99/99/9999;_"));
    ligado(m_ligados2, pagina, f2, QStringLiteral("Local Nasc."), QStringLiteral("LOCALNASC"));
    ligado(m_ligados, pagina, f2, QStringLiteral("Limite Crédito"), QStringLiteral("LIMITCRED"));

    auto* linha = new QHBoxLayout;
    for (const auto& [texto, acao] : {std::pair{"Gravar", &TFoCadastroCliForSimples::GravarClick},
                                      std::pair{"Cancelar", &TFoCadastroCliForSimples::CancelarClick}}) {
        auto* b = new QPushButton(QString::fromLatin1(texto), pagina);
        connect(b, &QPushButton::clicked, this, acao);
        linha->addWidget(b);
        m_botoes << b;
    }
    linha->addStretch();
    g->addLayout(linha, 1, 0, 1, 2);
    PageControl->addTab(pagina, QStringLiteral("Endereço"));
    PageControl->setTabVisible(1, false);

    QLineEdit* cgc = m_edits.value(QStringLiteral("CGC"));
    connect(cgc, &QLineEdit::editingFinished, this, [this, cgc] {
        if (!cgc->isModified() || m_dm->TClifor.estado() == Tabela::Estado::Navegando)
            return;
        cgc->setModified(false);
        if (!VerificaCgcSimples(*m_dm, cgc->text()))
            cgc->setFocus();
    });
    m_ligados.value(QStringLiteral("LIMITCRED"))->installEventFilter(this);
    m_edits.value(QStringLiteral("E_Mail"))->installEventFilter(this);
}

void TFoCadastroCliForSimples::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    const DadosSessao& s = Sessao();
    setWindowTitle(s.SistemaAtual == QLatin1String("0") ? QStringLiteral("Cadastro de clientes")
                                                         : QStringLiteral("Cadastro de fornecedores"));
    QString erro;
    // Opening the ranges adopts a first row of branch 0 as branch 1.
    if (!m_dm->abreLimitCod(s.CodigoFilial, &erro) && !erro.isEmpty())
        Dialogo().erro(erro);
    aplicaAtivos();
    mostraLista(0);
}

void TFoCadastroCliForSimples::closeEvent(QCloseEvent* e)
{
    if (m_dm->TClifor.aberta() && m_dm->TClifor.estado() != Tabela::Estado::Navegando)
        CancelarClick();
    m_dm->fechaTabelas();
    QWidget::closeEvent(e);
}

bool TFoCadastroCliForSimples::eventFilter(QObject* alvo, QEvent* e)
{
    QLineEdit* limite = m_ligados.value(QStringLiteral("LIMITCRED"));
    Tabela& c = m_dm->TClifor;
    if (alvo == limite && c.aberta() && c.estado() != Tabela::Estado::Navegando) {
        if (e->type() == QEvent::FocusIn && estado.ModoCadastro == QLatin1Char('A') && !estado.limiteEntrou) {
            estado.LimiteAntesDaEdicao = c.numero(QStringLiteral("LIMITCRED"));
            estado.limiteEntrou = true;
        } else if (e->type() == QEvent::FocusOut) {
            c.defineValor(QStringLiteral("LIMITCRED"), limite->text().remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            if (QApplication::focusWidget() != botao(QStringLiteral("Cancelar")) && !ConfereLimiteSimples(c, estado))
                QMetaObject::invokeMethod(limite, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            limite->setText(QString::number(c.numero(QStringLiteral("LIMITCRED")), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
        }
    }
    if (alvo == EdClifor && e->type() == QEvent::FocusIn) {
        EdClifor->clear();
        if (ordemDeDialogo(m_ordem))
            QMetaObject::invokeMethod(this, [this] { abreDialogoPesquisa(); }, Qt::QueuedConnection);
    }
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (alvo == m_edits.value(QStringLiteral("E_Mail")) && k->key() == Qt::Key_F1) {
            Dialogo().mensagem(QStringLiteral("Endereco eletronico para correspondencia\npela internet"));
            return true;
        }
        if (EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }))
            return true;
    }
    return QWidget::eventFilter(alvo, e);
}

void TFoCadastroCliForSimples::aplicaAtivos()
{
    FiltraCliforSimples(m_dm->TClifor, Sessao().CodigoFilial, CkAtivos->isChecked());
    m_dm->acompanhaClifor();
    mudaOrdem(m_ordem);
}

void TFoCadastroCliForSimples::recarrega()
{
    RecarregaListaClifor(m_dm->TClifor, *m_modelo, Grade);
}

void TFoCadastroCliForSimples::mudaOrdem(const QString& ordem)
{
    m_ordem = ordem;
    if (CbOrdem->currentText() != ordem)
        CbOrdem->setCurrentText(ordem);
    OrdenaJanelaClifor(this, m_dm->TClifor, *m_modelo, Grade, kOrdens, ordem);
}

void TFoCadastroCliForSimples::pesquisa(const QString& texto)
{
    PesquisaJanelaClifor(m_dm->TClifor, m_ordem, texto, EdClifor, Grade);
}

void TFoCadastroCliForSimples::abreDialogoPesquisa()
{
    DialogoPesquisaClifor(*this);
}

void TFoCadastroCliForSimples::carrega()
{
    const Tabela& c = m_dm->TClifor;
    const TextosClifor t = TextosDoClifor(c, estado.Hoje());
    MostraTextosClifor(m_edits, t);
    for (auto it = m_ligados.begin(); it != m_ligados.end(); ++it)
        it.value()->setText(it.key() == QLatin1String("LIMITCRED")
                                ? QString::number(c.numero(it.key()), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))
                                : c.texto(it.key()));
    const Tabela& c2 = m_dm->TCliFor2;
    for (auto it = m_ligados2.begin(); it != m_ligados2.end(); ++it)
        it.value()->setText(it.key() == QLatin1String("DATANASC") ? c2.data(it.key()).toString(QStringLiteral("dd/MM/yyyy"))
                                                                  : c2.texto(it.key()));
    CkAtivo->setChecked(c.logico(QStringLiteral("Ativo")));
}

TextosClifor TFoCadastroCliForSimples::textos() const
{
    return LeTextosClifor(m_edits);
}

void TFoCadastroCliForSimples::mostraDados(bool grava)
{
    PageControl->setTabVisible(1, true);
    PageControl->setCurrentIndex(1);
    PageControl->setTabVisible(0, false);
    botao(QStringLiteral("Gravar"))->setEnabled(grava);
    m_edits.value(QStringLiteral("NOME"))->setFocus();
}

void TFoCadastroCliForSimples::mostraLista(int codigo)
{
    PageControl->setTabVisible(0, true);
    PageControl->setCurrentIndex(0);
    PageControl->setTabVisible(1, false);
    botao(QStringLiteral("Gravar"))->setEnabled(true);
    RelocalizaClifor(m_dm->TClifor, codigo);
    mudaOrdem(m_ordem);
    EdClifor->setFocus();
}

void TFoCadastroCliForSimples::IncluirClick()
{
    if (!IncluiCliforSimples(*m_dm, estado, EscolheCodigoDaJanela(m_dm->base())))
        return;
    carrega();
    mostraDados(true);
}

void TFoCadastroCliForSimples::AlterarClick()
{
    if (!AlteraCliforSimples(*m_dm, estado))
        return;
    carrega();
    mostraDados(true);
}

void TFoCadastroCliForSimples::ConsultarClick()
{
    Tabela& c = m_dm->TClifor;
    if (!c.aberta() || c.vazia())
        return;
    estado.ModoCadastro = QLatin1Char('C');
    m_dm->acompanhaClifor();
    carrega();
    mostraDados(false);
}

void TFoCadastroCliForSimples::GravarClick()
{
    Tabela& c = m_dm->TClifor;
    Tabela& c2 = m_dm->TCliFor2;
    if (c.estado() == Tabela::Estado::Navegando)
        return;
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    c.defineValor(QStringLiteral("Ativo"), CkAtivo->isChecked());
    const QString complemento = m_ligados.value(QStringLiteral("COMPLEMENTO"))->text();
    c.defineValor(QStringLiteral("COMPLEMENTO"), complemento.isEmpty() ? QVariant() : QVariant(complemento));
    for (auto it = m_ligados2.begin(); it != m_ligados2.end(); ++it) {
        const QString v = it.value()->text();
        if (it.key() == QLatin1String("DATANASC")) {
            const QDate d = QDate::fromString(v.trimmed(), QStringLiteral("d/M/yyyy"));
            c2.defineValor(it.key(), d.isValid() ? QVariant(d) : QVariant());
        } else {
            c2.defineValor(it.key(), v.isEmpty() ? QVariant() : QVariant(v));
        }
    }
    if (!GravaCliforSimples(*m_dm, estado, textos()))
        return;
    mostraLista(codigo);
}

void TFoCadastroCliForSimples::CancelarClick()
{
    const int codigo = estado.ModoCadastro == QLatin1Char('I') ? 0 : static_cast<int>(m_dm->TClifor.inteiro(kCodigo));
    if (estado.ModoCadastro != QLatin1Char('C'))
        CancelaCliforSimples(*m_dm, estado, textos());
    mostraLista(codigo);
}
