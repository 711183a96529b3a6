#include "registries/ui/TFoCadastroCliFor.h"

#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/RotinasClifor.h"
#include "core/SelecaoMultipla.h"
#include "core/Menus.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "registries/CodigosClifor.h"
#include "registries/ConsultaCnpj.h"
#include "registries/ListaClifor.h"
#include "registries/TDMClifor.h"
#include "registries/ui/ListaCliforJanela.h"
#include "registries/ui/ModeloListaClifor.h"
#include "registries/ui/TLimiteCodigo.h"
#include "registries/ui/TfoPesquisaCliFor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QSignalBlocker>
#include <QCheckBox>
#include <QSettings>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRegularExpression>
#include <QGroupBox>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadastroCliFor);

namespace {

const QString kFilial = QStringLiteral("Filial");
const QString kCodigo = QStringLiteral("Cod_Clifor");

const OrdemListaClifor kOrdens[] = {
    {"Codigo", "", "Código"},
    {"Nome", "Nome do Cliente/Fornecedo", "Nome"},
    {"Fantasia", "Fantasia/Cidade", "Fantasia"},
    {"Cgc", "Tipo/Cgc", "Cgc"},
    {"Vendedor / Cidade", "Vendedor/Cidade/Nome", "Vendedor"},
    {"Vendedor / Nome", "Vendedor/Nome", "Vendedor"},
    {"Fone", "", "Código"},
    {"Cidade", "", "Código"},
    {"Bairro", "", "Código"},
    {"Endereço", "", "Código"},
};
bool ordemDeDialogo(const QString& o)
{
    return o == QLatin1String("Fone") || o == QLatin1String("Cidade") || o == QLatin1String("Bairro")
        || o == QLatin1String("Endereço");
}

// Default columns of the list: field and title.
const char* const kColunas[][2] = {
    {"Filial", "Filial"}, {"Cod_Clifor", "Codigo"}, {"Sistema", "Sistema"}, {"NOME", "Nome"},
    {"FANTASIA", "Fantasia"}, {"CIDADE", "Cidade"}, {"CID_COB", "Cidade Cob"}, {"CID_ENT", "Cidade Ent"},
    {"ESTADO", "Uf"}, {"EST_COB", "Uf Cob"}, {"EST_ENT", "Uf Ent"}, {"COD_CEPEND", "Cep"}, {"COD_CEPCOB", "Cep Cob"},
    {"COD_CEPENT", "Cep Ent"}, {"ENDERECO", "Endereço"}, {"END_COB", "End Cob"}, {"END_ENT", "End Ent"},
    {"COMPLEMENTO", "Complemento"}, {"COMPLCOB", "Comp Cob"}, {"BAIRRO", "Bairro"}, {"BAICOB", "Bairro Cob"},
    {"BAIENT", "Bairro Ent"}, {"NUMERO", "Numero"}, {"NUM_COB", "Num Cob"}, {"NUM_ENT", "Num Ent"}, {"FAX", "Fax"},
    {"TELEFONE1", "Fone 1"}, {"TELEFONE2", "Fone 2"}, {"CGC", "Cnpj"}, {"INSC_EST", "Insc. Estadual"},
    {"DATA_ULTC", "Dt Ult Compra"}, {"VALOR_ULTC", "Vlr Ult Compra"}, {"DTMAIORCOM", "Dt Maior Compra"},
    {"MAIOR_COM", "Maior Compra"}, {"NOM_CONTAT", "Contato"}, {"LIMITCRED", "Limite Cred"},
    {"MAXDIASATR", "Max Dias Atraso"}, {"DT_VALCONC", "Validade Cred"}, {"DATA_CAD", "Data Cad"},
    {"DDDFone1", "Ddd 1"}, {"DDDFone2", "Ddd 2"}, {"DDDFax", "Ddd Fax"}, {"E_Mail", "Email"},
    {"IpiSuspenso", "Ipi Suspenso"}, {"Transf_ICMS", "Transf Icms"}, {"Cod_Pais", "Cod Pais"}, {"Simples", "Simples"},
    {"Revenda", "Revenda"}, {"Cod_Sacado", "Cod Sacado"}, {"Ult_Aditivo", "Ult Aditivo"}, {"VlrMinPed", "Vlr Min Ped"},
    {"CodMunicipio", "Cod Municipio"}, {"NomeConc", "Nome Conc"}, {"Cod_Vend1", "Cod. Vend"},
};


// Small buttons (or a list) in the row of the edit they serve.
void ladoALado(QFormLayout* f, QWidget* campo, const QList<QWidget*>& extras)
{
    int linha = -1;
    QFormLayout::ItemRole papel;
    f->getWidgetPosition(campo, &linha, &papel);
    if (linha < 0)
        return;
    QFormLayout::TakeRowResult r = f->takeRow(linha);
    auto* h = new QHBoxLayout;
    h->addWidget(campo, 1);
    for (QWidget* w : extras) {
        if (qobject_cast<QPushButton*>(w))
            w->setFixedWidth(w->fontMetrics().horizontalAdvance(qobject_cast<QPushButton*>(w)->text()) + 18);
        h->addWidget(w);
    }
    QWidget* rotulo = r.labelItem ? r.labelItem->widget() : nullptr;
    delete r.labelItem;
    delete r.fieldItem;
    f->insertRow(linha, rotulo, h);
}

// Bound fields as the clerk types them: dates as dd/mm/yyyy, numbers with a comma or a dot.
QString textoLigado(const Tabela& t, const QString& campo)
{
    const Campo* c = t.declaracao().campo(campo);
    if (c && c->tipo == TipoCampo::Data) {
        const QDate d = t.data(campo);
        return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
    }
    return t.texto(campo);
}

QVariant valorLigado(const Tabela& t, const QString& campo, QString texto)
{
    const Campo* c = t.declaracao().campo(campo);
    if (c && c->tipo == TipoCampo::Data && !texto.contains(QRegularExpression(QStringLiteral("\\d"))))
        return QVariant();
    if (texto.trimmed().isEmpty() || !c)
        return texto.isEmpty() ? QVariant() : QVariant(texto);
    if (c->tipo == TipoCampo::Data) {
        const QDate d = QDate::fromString(texto.trimmed(), QStringLiteral("d/M/yyyy"));
        return d.isValid() ? QVariant(d) : QVariant();
    }
    if (c->tipo == TipoCampo::Numero) {
        if (texto.contains(QLatin1Char(',')))
            texto.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
        return QVariant(texto.trimmed().toDouble());
    }
    return QVariant(texto);
}

// One code chosen by its description in the selection dialog; empty when none was chosen.
QString UmCodigoEscolhido(const QString& tabela, const QString& chave, const QString& descricao, const QString& condicao,
                          const QVariantList& valores, const QString& atual, const QString& janela)
{
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral("SELECT %1 AS Codigo, %2 AS Descricao FROM %3").arg(chave, descricao, tabela);
    a.condicao = condicao;
    a.valoresCondicao = valores;
    a.ordem = QStringLiteral("ORDER BY ") + descricao;
    a.campoChave = chave;
    a.campoDescricao = descricao;
    a.maximo = 1;
    a.textoAtual = atual;
    a.janela = janela;
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    return r.confirmado && !r.codigos.isEmpty() ? r.codigos.constFirst() : QString();
}

// A date edit: typed as dd/mm/yyyy.
void mascaraData(QLineEdit* e)
{
    e->setInputMask(QStringLiteral("99/99/9999;_"));
}

}  // namespace

TFoCadastroCliFor::TFoCadastroCliFor(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("FoCadastroCliFor"));
    setWindowTitle(QStringLiteral("Cadastro de Clientes / Fornecedores"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 600);
    if (DMClifor) {
        m_dm = DMClifor;
    } else {
        m_dmProprio = std::make_unique<TDMClifor>();
        m_dm = m_dmProprio.get();
    }
    estado.CodContaRefContabCliente =
        ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodContaRefContabCliente"));
    estado.CodContaRefContabFornec =
        ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodContaRefContabFornec"));

    PageControl = new QTabWidget(this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Rolavel(PageControl), 1);  // scrolls on a short screen
    l->addLayout(CriaBotoesCadastro<TFoCadastroCliFor>(
        this,
        {{QStringLiteral("Incluir"), &TFoCadastroCliFor::IncluirClick},
         {QStringLiteral("Alterar"), &TFoCadastroCliFor::AlterarClick},
         {QStringLiteral("Excluir"), &TFoCadastroCliFor::ExcluirClick},
         {QStringLiteral("Gravar"), &TFoCadastroCliFor::GravarClick},
         {QStringLiteral("Cancelar"), &TFoCadastroCliFor::CancelarClick},
         {QStringLiteral("Consultar"), &TFoCadastroCliFor::ConsultarClick},
         {QStringLiteral("Imprimir"), &TFoCadastroCliFor::ImprimirClick}},
        m_botoes));
    montaLista();
    montaAbas();
    montaSatelites();
    montaPopup();
    RestauraColunasGrid(Grade);
    // Launcher users edit e-mail and phones only with their permissions.
    if (LancadorComUsuario()) {
        const bool email = TemPermissao(QStringLiteral("EditarEmailCliforTelaCadastro"), false);
        const bool fones = TemPermissao(QStringLiteral("EditarTelefonesCliforCadastro"), false);
        m_edits.value(QStringLiteral("E_Mail"))->setEnabled(email);
        for (const char* f : {"FAX", "DDDFax", "TELEFONE1", "DDDFone1", "TELEFONE2", "DDDFone2", "TELEX"})
            m_edits.value(QString::fromLatin1(f))->setEnabled(fones);
    }
    // Typed text goes in upper case when the company asks for it; Caps Lock is never touched.
    if (ParametroLogico(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CAPSAutomaticoCadClifor")))
        for (auto it = m_edits.begin(); it != m_edits.end(); ++it)
            if (it.key() != QLatin1String("E_Mail"))
                connect(it.value(), &QLineEdit::textEdited, it.value(), [e = it.value()](const QString& t) {
                    if (t != t.toUpper()) {
                        const int p = e->cursorPosition();
                        e->setText(t.toUpper());
                        e->setCursorPosition(p);
                    }
                });
    botoes('L');
}

TFoCadastroCliFor::~TFoCadastroCliFor()
{
    qDeleteAll(m_editores);
}

QPushButton* TFoCadastroCliFor::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TFoCadastroCliFor::montaLista()
{
    auto* pagina = new QWidget;
    auto* v = new QVBoxLayout(pagina);
    auto* topo = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Nome"), pagina);
    rotulo->setObjectName(QStringLiteral("LbPesquisa"));
    EdClifor = new QLineEdit(pagina);
    EdClifor->setObjectName(QStringLiteral("EdClifor"));
    EdClifor->installEventFilter(this);
    auto* lupa = new QPushButton(QStringLiteral("..."), pagina);
    lupa->setToolTip(QStringLiteral("Pesquisar pelo código"));
    CbOrdem = new QComboBox(pagina);
    for (const OrdemListaClifor& o : kOrdens)
        CbOrdem->addItem(QString::fromUtf8(o.item));
    CbOrdem->setCurrentText(QStringLiteral("Nome"));
    CbSituacao = new QComboBox(pagina);
    CbSituacao->addItems({QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")});
    auto* avancada = new QPushButton(QStringLiteral("Pesquisa Avançada"), pagina);
    topo->addWidget(rotulo);
    topo->addWidget(EdClifor, 1);
    topo->addWidget(lupa);
    topo->addWidget(new QLabel(QStringLiteral("Ordem"), pagina));
    topo->addWidget(CbOrdem);
    topo->addWidget(new QLabel(QStringLiteral("Situação do Cliente"), pagina));
    topo->addWidget(CbSituacao);
    topo->addWidget(avancada);
    v->addLayout(topo);
    m_modelo = new ModeloListaClifor(this);
    m_modelo->colunasCinza = 3;
    for (const auto& c : kColunas) {
        const QString campo = QString::fromLatin1(c[0]);
        if (campo == QLatin1String("NomeConc"))
            m_modelo->colunas << ColunaGrade{QString::fromUtf8(c[1]), [this](const Tabela&) { return m_dm->NomeConc(); }};
        else
            m_modelo->colunas << ColunaCampo(QString::fromUtf8(c[1]), campo);
    }
    Grade = CriaGradeLeitura(pagina, m_modelo);
    Grade->setObjectName(QStringLiteral("GradeCadClifor"));
    for (int i = 0; i < m_modelo->colunas.size(); ++i) {
        const QString campo = QString::fromLatin1(kColunas[i][0]);
        int largura = 100;
        if (i < 3)
            largura = i == 0 ? 45 : 65;
        else if (campo == QLatin1String("NOME"))
            largura = 260;
        else if (campo == QLatin1String("FANTASIA") || campo.startsWith(QLatin1String("END")) || campo == QLatin1String("ENDERECO"))
            largura = 180;
        else if (campo.startsWith(QLatin1String("CID")) || campo == QLatin1String("E_Mail") || campo == QLatin1String("NomeConc"))
            largura = 140;
        Grade->setColumnWidth(i, largura);
    }
    LarguraDosTitulos(Grade);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(Grade, 1);
    PageControl->addTab(pagina, QStringLiteral("Lista"));
    m_paginas.insert(QStringLiteral("Lista"), pagina);

    connect(CbOrdem, &QComboBox::textActivated, this, [this](const QString& o) { mudaOrdem(o); });
    connect(CbSituacao, &QComboBox::textActivated, this, [this] { aplicaSituacao(); });
    connect(EdClifor, &QLineEdit::textEdited, this, [this](const QString& t) { pesquisa(t); });
    connect(avancada, &QPushButton::clicked, this, &TFoCadastroCliFor::PesquisaAvancadaClick);
    connect(Grade, &QTableView::doubleClicked, this, &TFoCadastroCliFor::AlterarClick);
    connect(Grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_dm->TClifor.aberta() && m_dm->TClifor.estado() == Tabela::Estado::Navegando)
            m_dm->TClifor.vaiPara(i.row());
    });
    connect(lupa, &QPushButton::clicked, this, [this] {
        if (m_ordem != QLatin1String("Codigo")) {
            EdClifor->clear();
            CbOrdem->setCurrentText(QStringLiteral("Codigo"));
            mudaOrdem(QStringLiteral("Codigo"));
        }
        const QString codigo = UmCodigoEscolhido(QStringLiteral("CLIFOR"), QStringLiteral("Cod_Clifor"), QStringLiteral("NOME"),
                                                 QStringLiteral("WHERE Filial = ?"), {Sessao().CodigoFilial}, QString(),
                                                 objectName());
        if (!codigo.isEmpty()) {
            EdClifor->setText(codigo);
            pesquisa(EdClifor->text());
        }
    });
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { Popup->popup(Grade->viewport()->mapToGlobal(p)); });
}

QLineEdit* TFoCadastroCliFor::texto(QWidget* pai, QFormLayout* f, const QString& rotulo, const QString& campo, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("Ed") + campo);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (tamanho > 0 && tamanho <= 6)
        LarguraParaDigitos(e, tamanho);
    f->addRow(rotulo, e);
    m_edits.insert(campo, e);
    return e;
}

QLineEdit* TFoCadastroCliFor::liga(QWidget* pai, QFormLayout* f, const QString& rotulo, const QString& campo)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QStringLiteral("Db") + campo);
    LimitaAoCampo(e, m_dm->TClifor, campo);
    f->addRow(rotulo, e);
    m_ligados.insert(campo, e);
    return e;
}

void TFoCadastroCliFor::montaAbas()
{
    // "Endereço"
    auto* end = new QWidget;
    auto* g = new QGridLayout(end);
    auto* f1 = new QFormLayout;
    auto* f2 = new QFormLayout;
    auto* f3 = new QFormLayout;
    g->addLayout(f1, 0, 0);
    g->addLayout(f2, 0, 1);
    g->addLayout(f3, 0, 2);
    for (int i = 0; i < 3; ++i)
        g->setColumnStretch(i, 1);
    auto* codigo = liga(end, f1, QStringLiteral("Código"), kCodigo);
    codigo->setReadOnly(true);
    texto(end, f1, QStringLiteral("Nome"), QStringLiteral("NOME"), 40);
    texto(end, f1, QStringLiteral("Fantasia"), QStringLiteral("FANTASIA"), 40);
    auto* email = texto(end, f1, QStringLiteral("E-mail"), QStringLiteral("E_Mail"), 60);
    email->installEventFilter(this);
    auto* maisEmail = new QPushButton(QStringLiteral("+"), end);
    maisEmail->setToolTip(QStringLiteral("Cadastro de Emails"));
    ladoALado(f1, email, {maisEmail});
    connect(maisEmail, &QPushButton::clicked, this, [this] {
        if (LancadorComUsuario() && !TemPermissao(QStringLiteral("AcessoCadEmailsClifor"), true))
            return;
        satelite(QStringLiteral("TFoCadEmailsClifor"));
    });
    connect(email, &QLineEdit::textEdited, email, [email](const QString& t) {
        if (t != t.toLower())
            email->setText(t.toLower());
    });
    auto* cgc = texto(end, f1, QStringLiteral("CNPJ/CPF"), QStringLiteral("CGC"), 14);
    LbCgc = new QLabel(end);
    LbCgc->setObjectName(QStringLiteral("LbCgc"));
    f1->addRow(QString(), LbCgc);
    auto* consulta = new QPushButton(QStringLiteral("?"), end);
    consulta->setObjectName(QStringLiteral("BtConsultaCnpj"));
    consulta->setToolTip(QStringLiteral("Consulta CNPJ"));
    ladoALado(f1, cgc, {consulta});
    auto* ie = texto(end, f1, QStringLiteral("Insc. Estadual"), QStringLiteral("INSC_EST"), 16);
    auto* sintegra = new QPushButton(QStringLiteral("W"), end);
    ladoALado(f1, ie, {sintegra});
    auto* sistema = liga(end, f1, QStringLiteral("Sistema"), QStringLiteral("Sistema"));
    sistema->setReadOnly(true);
    sistema->setToolTip(QStringLiteral("Sistema 0 = Cliente 1 = Fornecedor"));
    liga(end, f1, QStringLiteral("Home Page"), QStringLiteral("HomePage"))->setMaxLength(40);
    {
        auto* marcas = new QHBoxLayout;
        for (const auto& [rotulo, campo] : {std::pair{"Ativo", "Ativo"}, std::pair{"Optante pelo simples", "Simples"},
                                            std::pair{"Revenda", "Revenda"}}) {
            auto* m = new QCheckBox(QString::fromUtf8(rotulo), end);
            m->setObjectName(QStringLiteral("Cb") + QString::fromLatin1(campo));
            marcas->addWidget(m);
            m_marcas.insert(QString::fromLatin1(campo), m);
        }
        marcas->addStretch();
        f1->addRow(QString(), marcas);
    }
    // Shown here, changed on "Dados Complementares".
    for (const auto& [rotulo, nome] : {std::pair{"Vendedor", "EdVendedorEnd"}, std::pair{"Contato", "EdContatoEnd"}}) {
        auto* e = new QLineEdit(end);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        e->setToolTip(QStringLiteral("Altere estes campos na aba DADOS COMPLEMENTARES"));
        f1->addRow(QString::fromUtf8(rotulo), e);
    }
    texto(end, f2, QStringLiteral("Endereço"), QStringLiteral("ENDERECO"), 40);
    texto(end, f2, QStringLiteral("Número"), QStringLiteral("NUMERO"), 9);
    liga(end, f2, QStringLiteral("Complemento"), QStringLiteral("COMPLEMENTO"))->setMaxLength(20);
    texto(end, f2, QStringLiteral("Bairro"), QStringLiteral("BAIRRO"), 20);
    texto(end, f2, QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 40);
    texto(end, f2, QStringLiteral("UF"), QStringLiteral("ESTADO"), 2);
    texto(end, f2, QStringLiteral("Cep"), QStringLiteral("COD_CEPEND"), 8);
    auto* munic = liga(end, f2, QStringLiteral("Cód. Município"), QStringLiteral("CodMunicipio"));
    munic->installEventFilter(this);
    auto* buscaMunic = new QPushButton(QStringLiteral("..."), end);
    buscaMunic->setToolTip(QStringLiteral("Pesquisar município"));
    connect(buscaMunic, &QPushButton::clicked, this, [this, munic] {
        if (munic->isReadOnly())
            return;
        const QString codigo = UmCodigoEscolhido(QStringLiteral("MUNIC"), QStringLiteral("CoMunicipio"),
                                                 QStringLiteral("NoMunicipio"), QString(), {}, QString(), objectName());
        if (!codigo.isEmpty())
            munic->setText(codigo);
    });
    munic->setMaxLength(7);
    auto* achaMunic = new QPushButton(QStringLiteral("!"), end);
    achaMunic->setToolTip(QStringLiteral("Código do município da cidade e UF"));
    auto* ibge = new QPushButton(QStringLiteral("W"), end);
    ibge->setToolTip(QStringLiteral("Áreas dos municípios (IBGE)"));
    ladoALado(f2, munic, {buscaMunic, achaMunic, ibge});
    connect(ibge, &QPushButton::clicked, this, [] {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        AbreEnderecoWeb(ini.value(QStringLiteral("Clientes/EnderecoIBGE")).toString());
    });
    auto* pais = texto(end, f2, QStringLiteral("País"), QStringLiteral("Cod_Pais"), 4);
    CbPais = new QComboBox(end);
    CbPais->setObjectName(QStringLiteral("CbPais"));
    ladoALado(f2, pais, {CbPais});
    {
        BaseDados& b = m_dm->base();
        Consulta q(b, QStringLiteral("SELECT CODIGO, NOME FROM PAISES ORDER BY NOME"));
        if (b.garanteDeclarada(QStringLiteral("PAISES.DB")) && q.executa())
            while (q.proximo())
                CbPais->addItem(q.texto(QStringLiteral("NOME")), q.texto(QStringLiteral("CODIGO")));
    }
    // The edit and the list follow each other: a chosen country writes its code, a typed code
    // (read as a number) shows its country.
    connect(CbPais, &QComboBox::activated, this, [this, pais](int i) {
        if (!pais->isReadOnly())
            pais->setText(CbPais->itemData(i).toString());
    });
    connect(pais, &QLineEdit::editingFinished, this, [this, pais] { posicionaPais(pais->text()); });
    texto(end, f2, QStringLiteral("DDD/Fone 1"), QStringLiteral("DDDFone1"), 4);
    texto(end, f2, QStringLiteral("Fone 1"), QStringLiteral("TELEFONE1"), 15);
    texto(end, f2, QStringLiteral("DDD/Fone 2"), QStringLiteral("DDDFone2"), 4);
    texto(end, f2, QStringLiteral("Fone 2"), QStringLiteral("TELEFONE2"), 15);
    texto(end, f2, QStringLiteral("Fone 3"), QStringLiteral("TELEX"), 11);
    texto(end, f2, QStringLiteral("DDD/Fax"), QStringLiteral("DDDFax"), 4);
    texto(end, f2, QStringLiteral("Fax"), QStringLiteral("FAX"), 15);
    f3->addRow(new QLabel(QStringLiteral("Endereco de Cobranca"), end));
    texto(end, f3, QStringLiteral("Endereço"), QStringLiteral("END_COB"), 40);
    texto(end, f3, QStringLiteral("Número"), QStringLiteral("NUM_COB"), 5)->setInputMask(QStringLiteral("99999;_"));
    liga(end, f3, QStringLiteral("Complemento"), QStringLiteral("COMPLCOB"))->setMaxLength(20);
    texto(end, f3, QStringLiteral("Bairro"), QStringLiteral("BAICOB"), 20);
    texto(end, f3, QStringLiteral("Cidade"), QStringLiteral("CID_COB"), 40);
    texto(end, f3, QStringLiteral("UF"), QStringLiteral("EST_COB"), 2);
    texto(end, f3, QStringLiteral("Cep"), QStringLiteral("COD_CEPCOB"), 8);
    f3->addRow(new QLabel(QStringLiteral("Endereco de Entrega"), end));
    texto(end, f3, QStringLiteral("Endereço"), QStringLiteral("END_ENT"), 40);
    texto(end, f3, QStringLiteral("Número"), QStringLiteral("NUM_ENT"), 5)->setInputMask(QStringLiteral("99999;_"));
    liga(end, f3, QStringLiteral("Complemento"), QStringLiteral("COMPLENT"))->setMaxLength(20);
    texto(end, f3, QStringLiteral("Bairro"), QStringLiteral("BAIENT"), 20);
    texto(end, f3, QStringLiteral("Cidade"), QStringLiteral("CID_ENT"), 40);
    texto(end, f3, QStringLiteral("UF"), QStringLiteral("EST_ENT"), 2);
    texto(end, f3, QStringLiteral("Cep"), QStringLiteral("COD_CEPENT"), 8);
    auto* municEnt = liga(end, f3, QStringLiteral("Cód. Município"), QStringLiteral("CodMuniEnt"));
    municEnt->setMaxLength(7);
    auto* achaMunicEnt = new QPushButton(QStringLiteral("!"), end);
    achaMunicEnt->setObjectName(QStringLiteral("BtMunicipioEntrega"));
    achaMunicEnt->setToolTip(QStringLiteral("Código do município da cidade e UF de entrega"));
    ladoALado(f3, municEnt, {achaMunicEnt});
    connect(achaMunicEnt, &QPushButton::clicked, this, [this, municEnt] {
        if (CliforEmEdicao(m_dm->TClifor))
            municEnt->setText(CodigoMunicipio(m_edits.value(QStringLiteral("CID_ENT"))->text(),
                                              m_edits.value(QStringLiteral("EST_ENT"))->text()));
    });
    auto* mais = new QPushButton(QStringLiteral("+ Endereços"), end);
    f3->addRow(QString(), mais);
    PageControl->addTab(end, QStringLiteral("Endereço"));
    m_paginas.insert(QStringLiteral("Endereço"), end);

    connect(cgc, &QLineEdit::editingFinished, this, [this, cgc] {
        if (!cgc->isModified() || m_dm->TClifor.estado() == Tabela::Estado::Navegando)
            return;
        cgc->setModified(false);
        VerificacaoCgc v;
        v.filial = Sessao().CodigoFilial;
        v.tipo = static_cast<int>(m_dm->TClifor.inteiro(QStringLiteral("Tipo")));
        v.codigo = static_cast<int>(m_dm->TClifor.inteiro(kCodigo));
        v.edicao = Sessao().EdicaoFilial;
        v.nomeFilial = Sessao().NomeFilial;
        v.cnpjIsento = ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto,
                                      QStringLiteral("CnpjIsentoDuplicidade"));
        if (!VerificaCgcClifor(m_dm->base(), v, cgc->text()))
            cgc->setFocus();
        LbCgc->setText(FormataCgcClifor(cgc->text()));
    });
    connect(consulta, &QPushButton::clicked, this, [this, cgc] {
        QGuiApplication::clipboard()->setText(cgc->text().trimmed());
        ConsultaCnpj(cgc->text().trimmed(), true, [this](const DadosCnpj& d) {
            const QList<QPair<const char*, QString>> valores{
                {"CGC", d.cnpj},     {"NOME", d.nome},     {"ENDERECO", d.endereco},
                {"NUMERO", d.numero}, {"COMPLEMENTO", d.complemento}, {"BAIRRO", d.bairro},
                {"COD_CEPEND", d.cep}, {"CIDADE", d.cidade}, {"ESTADO", d.estado}};
            for (const auto& [campo, valor] : valores) {
                const QString c = QString::fromLatin1(campo);
                if (QLineEdit* e = m_edits.value(c, m_ligados.value(c)))
                    e->setText(valor);
            }
        });
    });
    connect(sintegra, &QPushButton::clicked, this, [this, cgc] {
        QGuiApplication::clipboard()->setText(cgc->text().trimmed());
        AbreSintegra(m_edits.value(QStringLiteral("ESTADO"))->text().toUpper());
    });
    connect(achaMunic, &QPushButton::clicked, this, [this, munic] {
        if (CliforEmEdicao(m_dm->TClifor))
            munic->setText(CodigoMunicipio(m_edits.value(QStringLiteral("CIDADE"))->text(),
                                           m_edits.value(QStringLiteral("ESTADO"))->text()));
    });
    connect(mais, &QPushButton::clicked, this, [this] { satelite(QStringLiteral("TfoCadEnderecos")); });

    montaComplementares();

    // "Observações"
    auto* obs = new QWidget;
    auto* fo = new QFormLayout(obs);
    MemoObs = new QPlainTextEdit(obs);
    fo->addRow(QStringLiteral("Observações"), MemoObs);
    texto(obs, fo, QStringLiteral("Observação 1"), QStringLiteral("OBSERVACAO"), 80);
    texto(obs, fo, QStringLiteral("Observação 2"), QStringLiteral("Observa2"), 80);
    PageControl->addTab(obs, QStringLiteral("Observações"));
    m_paginas.insert(QStringLiteral("Observações"), obs);

    montaCredito();

    for (int i = 1; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, false);
}

QComboBox* TFoCadastroCliFor::listaCodigos(QWidget* pai, QFormLayout* f, const QString& rotulo, const QString& campo,
                                           const QString& tabela, const QString& sql, std::function<QVariantList()> valores)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(QStringLiteral("Cb") + campo);
    if (f)
        f->addRow(rotulo, c);
    // A second list of the same field follows the first.
    for (const ListaCodigos& l : std::as_const(m_listas))
        if (l.campo == campo) {
            QComboBox* outro = l.combo;
            connect(c, &QComboBox::activated, outro, [c, outro] { outro->setCurrentIndex(outro->findData(c->currentData())); });
            connect(outro, &QComboBox::activated, c, [c, outro] { c->setCurrentIndex(c->findData(outro->currentData())); });
        }
    m_listas.append({campo, c, sql, std::move(valores), tabela});
    return c;
}

QComboBox* TFoCadastroCliFor::lista(const QString& campo) const
{
    for (const ListaCodigos& l : m_listas)
        if (l.campo == campo)
            return l.combo;
    return nullptr;
}

void TFoCadastroCliFor::preencheListas()
{
    BaseDados& base = m_dm->base();
    for (const ListaCodigos& l : std::as_const(m_listas)) {
        if (l.sql.isEmpty())
            continue;
        QSignalBlocker b(l.combo);
        l.combo->clear();
        l.combo->addItem(QString(), QString());
        if (!l.tabela.isEmpty() && !base.garanteDeclarada(l.tabela))
            continue;
        Consulta q(base, l.sql, l.valores ? l.valores() : QVariantList());
        if (q.executa())
            while (q.proximo())
                l.combo->addItem(q.valor(1).toString(), q.valor(0).toString());
    }
}

void TFoCadastroCliFor::carregaListas()
{
    const Tabela& c = m_dm->TClifor;
    for (const ListaCodigos& l : std::as_const(m_listas)) {
        QSignalBlocker b(l.combo);
        const QString v = c.texto(l.campo);
        l.combo->setProperty("original", v);
        int i = v.isEmpty() || v == QLatin1String("0") ? 0 : l.combo->findData(v);
        if (i < 0) {
            // A code missing from its table is kept as it is.
            l.combo->addItem(v, v);
            i = l.combo->count() - 1;
        }
        l.combo->setCurrentIndex(i);
    }
}

void TFoCadastroCliFor::gravaListas()
{
    Tabela& c = m_dm->TClifor;
    for (const ListaCodigos& l : std::as_const(m_listas)) {
        const QString v = l.combo->currentData().toString();
        if (!v.isEmpty())
            c.defineValor(l.campo, v);
        else if (l.campo == QLatin1String("Cod_Vend1") || l.combo->property("original").toString() == QLatin1String("0"))
            c.defineValor(l.campo, 0);
        else
            c.defineValor(l.campo, QVariant());
    }
}

void TFoCadastroCliFor::montaComplementares()
{
    const int filial = Sessao().CodigoFilial;
    const auto daFilial = [filial] { return QVariantList{filial}; };
    const auto contasDaFilial = [] {
        return QVariantList{Sessao().EdicaoFilial == EdicaoCadCliFilial3 ? FilialCopiaEdicao78 : Sessao().CodigoFilial};
    };
    auto* comp = new QWidget;
    auto* g = new QGridLayout(comp);
    auto* fc = new QFormLayout;
    auto* fd = new QFormLayout;
    g->addLayout(fc, 0, 0);
    g->addLayout(fd, 0, 1);

    // The tax numbers repeat those of "Endereço".
    for (const auto& [rotulo, campo] : {std::pair{"CNPJ/CPF", "CGC"}, std::pair{"Insc. Estadual", "INSC_EST"}}) {
        QLineEdit* principal = m_edits.value(QString::fromLatin1(campo));
        auto* e = new QLineEdit(comp);
        e->setObjectName(QStringLiteral("Ed2") + QString::fromLatin1(campo));
        e->setMaxLength(principal->maxLength());
        fc->addRow(QString::fromUtf8(rotulo), e);
        connect(principal, &QLineEdit::textChanged, e, [e](const QString& t) {
            if (e->text() != t)
                e->setText(t);
        });
        connect(e, &QLineEdit::textEdited, principal, [principal](const QString& t) {
            principal->setText(t);
            principal->setModified(true);
        });
        connect(e, &QLineEdit::editingFinished, principal, &QLineEdit::editingFinished);
        m_espelhos.insert(QString::fromLatin1(campo), e);
        if (QByteArray(campo) == "CGC") {
            auto* consulta2 = new QPushButton(QStringLiteral("?"), comp);
            consulta2->setToolTip(QStringLiteral("Consulta CNPJ"));
            ladoALado(fc, e, {consulta2});
            connect(consulta2, &QPushButton::clicked, this,
                    [this] { findChild<QPushButton*>(QStringLiteral("BtConsultaCnpj"))->click(); });
        }
    }
    liga(comp, fc, QStringLiteral("Caixa Postal"), QStringLiteral("CaixaPostal"));
    liga(comp, fc, QStringLiteral("Comissão (%)"), QStringLiteral("COMISSAO"));
    const QString vendedores = QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE");
    QComboBox* vendedor = listaCodigos(comp, fc, QStringLiteral("Vendedor"), QStringLiteral("Cod_Vend1"),
                                       QStringLiteral("VENDEDOR.DB"), vendedores, daFilial);
    vendedor->installEventFilter(this);
    auto* limpaVendedor = new QPushButton(QStringLiteral("-"), comp);
    limpaVendedor->setObjectName(QStringLiteral("BtLimpaVendedor"));
    limpaVendedor->setToolTip(QStringLiteral("Retirar o vendedor"));
    ladoALado(fc, vendedor, {limpaVendedor});
    connect(limpaVendedor, &QPushButton::clicked, this, [this, vendedor] {
        if (!vendedor->isEnabled() || !CliforEmEdicao(m_dm->TClifor))
            return;
        vendedor->setCurrentIndex(0);
        vendedor->setProperty("original", QStringLiteral("0"));
        m_dm->TClifor.defineValor(QStringLiteral("Cod_Vend1"), 0);
    });
    listaCodigos(comp, fc, QStringLiteral("Vendedor 2"), QStringLiteral("Cod_Vend2"), QStringLiteral("VENDEDOR.DB"), vendedores,
                 daFilial);
    listaCodigos(comp, fc, QStringLiteral("Região"), QStringLiteral("Cod_Regiao"), QStringLiteral("Regiao.DB"),
                 QStringLiteral("SELECT Cod_Regiao, DESCR_REGI FROM REGIAO ORDER BY DESCR_REGI"));
    texto(comp, fc, QStringLiteral("Contato"), QStringLiteral("NOM_CONTAT"), 20);
    liga(comp, fc, QStringLiteral("E-mail Contato"), QStringLiteral("EmailCompr"))->setMaxLength(60);
    listaCodigos(comp, fc, QStringLiteral("Banco"), QStringLiteral("Cod_Banco"), QStringLiteral("Banco.DB"),
                 QStringLiteral("SELECT Cod_Banco, NOME FROM BANCO WHERE Filial = ? ORDER BY NOME"), daFilial);
    listaCodigos(comp, fc, QStringLiteral("Praça Bancária"), QStringLiteral("Praca_Banc"), QStringLiteral("Praca.db"),
                 QStringLiteral("SELECT Cod_Praca, Praca_Nome FROM PRACA ORDER BY Praca_Nome"));
    liga(comp, fc, QStringLiteral("Visitas"), QStringLiteral("QTD_VISITA"));
    listaCodigos(comp, fc, QStringLiteral("Transportadora"), QStringLiteral("Cod_Transp"), QStringLiteral("Transpor.DB"),
                 QStringLiteral("SELECT Tr_Codigo, TR_NOME FROM TRANSPOR ORDER BY TR_NOME"));
    listaCodigos(comp, fc, QStringLiteral("Moeda"), QStringLiteral("Cod_Moeda"), QStringLiteral("MOEDA.DB"),
                 QStringLiteral("SELECT Cod_Moeda, NOME_MOEDA FROM MOEDA ORDER BY NOME_MOEDA"));
    liga(comp, fc, QStringLiteral("Desp. Financeiras"), QStringLiteral("DESP_FINAN"));
    texto(comp, fc, QStringLiteral("CIF/FOB"), QStringLiteral("CIFFOB"), 1);

    mascaraData(texto(comp, fd, QStringLiteral("Data Cadastro"), QStringLiteral("DATA_CAD"), 10));
    liga(comp, fd, QStringLiteral("Código EDI"), QStringLiteral("Cod_Sintel"))->setMaxLength(8);
    liga(comp, fd, QStringLiteral("Sigla AVEB"), QStringLiteral("Sigla_AVEB"))->setMaxLength(3);
    liga(comp, fd, QStringLiteral("Contrato"), QStringLiteral("Contrato"));
    liga(comp, fd, QStringLiteral("Tipo Contrato"), QStringLiteral("TipoContrato"))->setMaxLength(20);
    const QString ramos = QStringLiteral("SELECT Codigo, Descricao FROM RAMOATIV ORDER BY Descricao");
    listaCodigos(comp, fd, QStringLiteral("Ramo de Atividade"), QStringLiteral("Cod_RamoAtiv"), QStringLiteral("RamoAtiv.DB"), ramos);
    listaCodigos(comp, fd, QStringLiteral("Ramo de Atividade 2"), QStringLiteral("Cod_RamoAtiv2"), QStringLiteral("RamoAtiv.DB"), ramos);
    listaCodigos(comp, fd, QStringLiteral("Ramo de Atividade 3"), QStringLiteral("Cod_RamoAtiv3"), QStringLiteral("RamoAtiv.DB"), ramos);
    liga(comp, fd, QStringLiteral("Número Rádio"), QStringLiteral("NumRadio"))->setMaxLength(10);
    liga(comp, fd, QStringLiteral("Número On-Line"), QStringLiteral("NumOnLine"))->setMaxLength(10);
    mascaraData(liga(comp, fd, QStringLiteral("Data Renovação"), QStringLiteral("Data_Renov")));
    listaCodigos(comp, fd, QStringLiteral("Cód. Contabil"), QStringLiteral("Cod_Contab"), QStringLiteral("Contas.DB"),
                 QStringLiteral("SELECT Cod_Reduz, NOME FROM CONTAS WHERE Filial = ? ORDER BY NOME"), contasDaFilial);
    mascaraData(liga(comp, fd, QStringLiteral("Abertura da Empresa"), QStringLiteral("DataAberturaEmp")));
    QComboBox* cond = listaCodigos(comp, fd, QStringLiteral("Cond.Pgto."), QStringLiteral("Vct_Codigo"), QStringLiteral("Vencto.DB"),
                                   QStringLiteral("SELECT Vct_Codigo, Descricao FROM VENCTO WHERE Filial = ? ORDER BY Descricao"),
                                   daFilial);
    cond->setFixedWidth(80);
    cond->view()->setMinimumWidth(280);
    auto* dias = new QLineEdit(comp);
    dias->setObjectName(QStringLiteral("EdDiasCondicao"));
    dias->setReadOnly(true);
    dias->setFocusPolicy(Qt::NoFocus);
    ladoALado(fd, cond, {dias});
    m_diasCondicao << dias;
    QComboBox* precos = listaCodigos(comp, fd, QStringLiteral("Lista de Preço"), QStringLiteral("ListaPrecoPref"), QString(), QString());
    precos->addItem(QString(), QString());
    for (int i = 1; i <= 10; ++i)
        precos->addItem(QStringLiteral("Lista %1").arg(i), QString::number(i));
    auto* contabil2 = liga(comp, fd, QStringLiteral("Cód. Contábil 2"), QStringLiteral("CODCONTABI"));
    contabil2->setMaxLength(15);
    auto* buscaConta = new QPushButton(QStringLiteral("..."), comp);
    buscaConta->setObjectName(QStringLiteral("BtContaContabil2"));
    buscaConta->setToolTip(QStringLiteral("Pesquisar conta contábil"));
    ladoALado(fd, contabil2, {buscaConta});
    connect(buscaConta, &QPushButton::clicked, this, [this, contabil2, contasDaFilial] {
        if (contabil2->isReadOnly() || !m_dm->base().garanteDeclarada(QStringLiteral("Contas.DB")))
            return;
        const QString codigo = UmCodigoEscolhido(QStringLiteral("CONTAS"), QStringLiteral("Cod_Reduz"), QStringLiteral("NOME"),
                                                 QStringLiteral("WHERE Filial = ?"), contasDaFilial(), contabil2->text(),
                                                 objectName());
        if (!codigo.isEmpty())
            contabil2->setText(codigo);
    });
    liga(comp, fd, QStringLiteral("Enquadramento"), QStringLiteral("CodEnquadra"));

    auto* impostos = new QGroupBox(QStringLiteral("Impostos e NF-e"), comp);
    auto* fi = new QFormLayout(impostos);
    CbSemIcmsReduzido = new QCheckBox(QStringLiteral("Não calcular icms com base reduzida"), impostos);
    fi->addRow(QString(), CbSemIcmsReduzido);
    auto* ipi = new QCheckBox(QStringLiteral("Ipi Suspenso"), impostos);
    ipi->setObjectName(QStringLiteral("CbIpiSuspenso"));
    m_marcas.insert(QStringLiteral("IpiSuspenso"), ipi);
    fi->addRow(QString(), ipi);
    auto* carta = new QLineEdit(impostos);
    carta->setObjectName(QStringLiteral("Db2DataConcedeSuspIPI"));
    mascaraData(carta);
    fi->addRow(QStringLiteral("Data Carta Suspensão"), carta);
    m_ligados2.insert(QStringLiteral("DataConcedeSuspIPI"), carta);
    auto* carimbos = liga(impostos, fi, QStringLiteral("Carimbos NF-e"), QStringLiteral("CodCarimbosAdiNFE"));
    carimbos->installEventFilter(this);
    carimbos->setToolTip(QStringLiteral("Duplo clique para escolher até 10 carimbos"));
    liga(impostos, fi, QStringLiteral("Suframa"), QStringLiteral("InscSuframa"))->setMaxLength(9);
    liga(impostos, fi, QStringLiteral("% Transf. ICMS"), QStringLiteral("Transf_ICMS"))->installEventFilter(this);
    g->addWidget(impostos, 1, 0, 1, 2);
    g->setRowStretch(2, 1);

    connect(cond, &QComboBox::activated, this, [this] { atualizaDiasCondicao(); });
    PageControl->addTab(comp, QStringLiteral("Dados Complementares"));
    m_paginas.insert(QStringLiteral("Dados Complementares"), comp);
}

void TFoCadastroCliFor::atualizaDiasCondicao()
{
    QComboBox* cond = lista(QStringLiteral("Vct_Codigo"));
    const QString dias = DiasCondicaoPagamento(m_dm->base(), Sessao().CodigoFilial, cond->currentData().toLongLong());
    for (QLineEdit* e : std::as_const(m_diasCondicao))
        e->setText(cond->currentData().toString().isEmpty() ? QString() : dias);
}

void TFoCadastroCliFor::montaCredito()
{
    auto* cred = new QWidget;
    auto* fr = new QFormLayout(cred);
    QComboBox* conceito = listaCodigos(cred, fr, QStringLiteral("Conceito"), QStringLiteral("Cod_Conc"), QStringLiteral("Conceito.DB"),
                                       QStringLiteral("SELECT Cod_Conc, DESC_CONC FROM CONCEITO ORDER BY DESC_CONC"));
    for (const auto& [rotulo, nome] : {std::pair{"Mensagem", "EdMsgConceito"}, std::pair{"Desconto NF (%)", "EdDescNfConceito"},
                                       std::pair{"Desconto Duplicata (%)", "EdDescDuplConceito"}}) {
        auto* e = new QLineEdit(cred);
        e->setObjectName(QString::fromLatin1(nome));
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
        fr->addRow(QString::fromUtf8(rotulo), e);
        m_conceito << e;
    }
    connect(conceito, &QComboBox::currentIndexChanged, this, [this] { mostraConceito(); });
    mascaraData(liga(cred, fr, QStringLiteral("Última Compra"), QStringLiteral("DATA_ULTC")));
    liga(cred, fr, QStringLiteral("Limite de Crédito"), QStringLiteral("LIMITCRED"))->installEventFilter(this);
    liga(cred, fr, QStringLiteral("Máx. Dias Atraso"), QStringLiteral("MAXDIASATR"));
    mascaraData(liga(cred, fr, QStringLiteral("Início Atraso"), QStringLiteral("DTINILIMAT")));
    QComboBox* cond = listaCodigos(cred, nullptr, QString(), QStringLiteral("Vct_Codigo"), QStringLiteral("Vencto.DB"),
                                   QStringLiteral("SELECT Vct_Codigo, Descricao FROM VENCTO WHERE Filial = ? ORDER BY Descricao"),
                                   [] { return QVariantList{Sessao().CodigoFilial}; });
    cond->setObjectName(QStringLiteral("CbVct_CodigoCredito"));
    cond->setFixedWidth(80);
    cond->view()->setMinimumWidth(500);
    auto* dias = new QLineEdit(cred);
    dias->setReadOnly(true);
    dias->setFocusPolicy(Qt::NoFocus);
    m_diasCondicao << dias;
    auto* h = new QHBoxLayout;
    h->addWidget(cond);
    h->addWidget(dias, 1);
    fr->addRow(QStringLiteral("Cond.Pgto."), h);
    connect(cond, &QComboBox::activated, this, [this] { atualizaDiasCondicao(); });
    liga(cred, fr, QStringLiteral("Prazo Máximo (dias)"), QStringLiteral("MaxDiasPrz"));
    mascaraData(liga(cred, fr, QStringLiteral("Validade do Conceito"), QStringLiteral("DT_VALCONC")));
    liga(cred, fr, QStringLiteral("Observação"), QStringLiteral("OBSERVCRED"))->setMaxLength(50);
    liga(cred, fr, QStringLiteral("Pedido Mínimo"), QStringLiteral("VlrMinPed"));
    liga(cred, fr, QStringLiteral("Cliente Web Factoring"), QStringLiteral("Web_Factoring"))->setMaxLength(1);
    PageControl->addTab(cred, QStringLiteral("Crédito"));
    m_paginas.insert(QStringLiteral("Crédito"), cred);
    connect(PageControl, &QTabWidget::currentChanged, this, [this, cred](int i) {
        if (PageControl->widget(i) == cred)
            atualizaDiasCondicao();
    });
}

void TFoCadastroCliFor::mostraConceito()
{
    const QString codigo = lista(QStringLiteral("Cod_Conc"))->currentData().toString();
    QStringList valores{QString(), QString(), QString()};
    Consulta q(m_dm->base(), QStringLiteral("SELECT MSG_TELA, DESC_NF, DESC_DUPL FROM CONCEITO WHERE Cod_Conc = ?"),
               {codigo.toLongLong()});
    if (!codigo.isEmpty() && m_dm->base().garanteDeclarada(QStringLiteral("Conceito.DB")) && q.executa() && q.proximo())
        valores = {q.texto(QStringLiteral("MSG_TELA")), QString::number(q.valor(1).toDouble(), 'f', 2),
                   QString::number(q.valor(2).toDouble(), 'f', 2)};
    for (int i = 0; i < m_conceito.size(); ++i)
        m_conceito.at(i)->setText(valores.at(i));
}

void TFoCadastroCliFor::satelite(const QString& janela)
{
    // The satellite windows open by name once they are registered.
    if (!Janelas().registrada(janela)) {
        Dialogo().mensagem(QStringLiteral("Esta opção ainda não está disponível."));
        return;
    }
    if (QObject* j = Janelas().obtem(janela)) {
        Janelas().mostra(janela, Exibicao::Modal);
        if (j->metaObject()->indexOfMethod("AbreDoCadastro()") >= 0)
            QMetaObject::invokeMethod(j, "AbreDoCadastro");
    }
}

void TFoCadastroCliFor::montaPopup()
{
    Popup = new QMenu(this);
    const auto item = [this](const QString& texto, const QString& permissao, const QString& janela, bool sistemaZero) {
        QAction* a = Popup->addAction(texto);
        connect(a, &QAction::triggered, this, [this, permissao, janela, sistemaZero] {
            if (!permissao.isEmpty() && LancadorComUsuario() && !TemPermissao(permissao, true))
                return;
            if (sistemaZero)
                Sessao().SistemaAtual = QStringLiteral("0");
            satelite(janela);
        });
        a->setEnabled(Janelas().registrada(janela));
        return a;
    };
    item(QStringLiteral("Cadastro de Emails "), QStringLiteral("AcessoCadEmailsClifor"), QStringLiteral("TFoCadEmailsClifor"), false);
    item(QStringLiteral("Cadastro de Medidas p/ Confecção"), QString(), QStringLiteral("TFoCadastroCliFor_MedidasConfec"), false);
    item(QStringLiteral("Consulta Dados Cadastrais"), QStringLiteral("AcessoDadosCadCli"), QStringLiteral("TfoInfCadastrais"), true);
    QAction* log = Popup->addAction(QStringLiteral("Consulta Log Alteração Cliente/Fornecedor"));
    connect(log, &QAction::triggered, this, [this] {
        if (LancadorComUsuario() && !TemPermissao(QStringLiteral("AcessoConsultaLogAlteraClifor"), true))
            return;
        std::unique_ptr<QDialog> d(JanelaLogAlteracao());
        if (!d)
            return;
        d->setWindowState(Qt::WindowMaximized);
        d->exec();
    });
    item(QStringLiteral("Consulta Movimentação de Cliente"), QStringLiteral("AcessoConsMovProduto"), QStringLiteral("TfoConsultaMovProduto"), false);
    QAction* link = Popup->addAction(QStringLiteral("Consulta Situação Cadastral Cliente - Link Pré Definido"));
    connect(link, &QAction::triggered, this, [this] {
        if (Sessao().LinkConsultaCadastral.isEmpty() || !m_dm->TClifor.aberta() || m_dm->TClifor.vazia())
            return;
        QGuiApplication::clipboard()->setText(m_dm->TClifor.texto(QStringLiteral("CGC")).trimmed());
        AbreEnderecoWeb(Sessao().LinkConsultaCadastral);
    });
    QAction* troca = Popup->addAction(QStringLiteral("Trocar Sistema do Cliente\\Fornecedor"));
    connect(troca, &QAction::triggered, this, [this] {
        if (TrocaSistemaClifor(m_dm->TClifor))
            recarrega();
    });
    QAction* integ = Popup->addMenu(QStringLiteral("Integração"))->menuAction();
    integ->setEnabled(Sessao().IntegracaoTef);
    QMenu* rel = Popup->addMenu(QStringLiteral("Relatórios"));
    const auto relatorio = [this, rel](const QString& texto, const QString& permissao, const QString& janela) {
        QAction* a = rel->addAction(texto);
        a->setEnabled(Janelas().registrada(janela));
        connect(a, &QAction::triggered, this, [permissao, janela] {
            if (LancadorComUsuario() && !TemPermissao(permissao, true))
                return;
            Sessao().SistemaAtual = QStringLiteral("0");
            Janelas().abre(janela);
        });
    };
    relatorio(QStringLiteral("Cadastro - Completo"), QStringLiteral("AcessoRelCadCompletoClientes"), QStringLiteral("TFoRelCadCliFor"));
    relatorio(QStringLiteral("Por Cidade"), QStringLiteral("AcessoRelCadClientesPorCidade"), QStringLiteral("TfoRelClientesPorCidade"));
    QAction* colunas = Popup->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"));
    connect(colunas, &QAction::triggered, this, [this] {
        ApagaColunasGrid(Grade);
        m_salvaColunas = false;
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        close();
    });
}

void TFoCadastroCliFor::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_mostrada)
        return;
    m_mostrada = true;
    DadosSessao& s = Sessao();
    GravaLogSistema(s.CodigoFilial, QString::fromLatin1(JanelaCadastroClifor), QStringLiteral("A"), s.CodigoUsuario,
                    QString(), QStringLiteral("Acesso Cad Clifor"));
    if (s.EdicaoFilial == EdicaoCadCliCopiaFilial)
        move(0, 50);
    BaseDados& base = m_dm->base();
    base.garanteDeclarada(QStringLiteral("Clifor.DB"));
    base.executa(QStringLiteral("UPDATE CLIFOR SET ATIVO = ? WHERE ATIVO IS NULL"), {true});
    if (s.EdicaoFilial != EdicaoCadCliCodigo14 && s.EdicaoFilial != EdicaoCadCliSemCodigo14 && !PedeSenhaAcesso(14)) {
        m_acessoNegado = true;
        QMetaObject::invokeMethod(this, &QWidget::close, Qt::QueuedConnection);
        return;
    }
    if (s.EdicaoFilial == EdicaoCadCliAssociados)
        setWindowTitle(QStringLiteral("Cadastro de Associados"));
    else
        setWindowTitle(s.SistemaAtual == QLatin1String("0") || s.SistemaAtual.isEmpty()
                           ? QStringLiteral("Cadastro de clientes")
                           : QStringLiteral("Cadastro de fornecedores"));
    if (EdicaoBancoPadraoNovoCliente(s.EdicaoFilial))
        estado.BancoPadraoCliente = Consulta::escalar(base, QStringLiteral("SELECT Cod_Banco FROM BANCO WHERE Filial = ? AND Numero = ?"),
                                                      {s.CodigoFilial, QStringLiteral("041")})
                                        .toInt();
    QString erro;
    m_dm->abreLimitCod(s.CodigoFilial, &erro);
    // Edition 172 keeps the customers in the head office's tables, as it does the code ranges.
    if (s.EdicaoFilial == EdicaoCadCliMatriz && m_dm->TLimitCod.aberta() && &m_dm->TLimitCod.base() != &base) {
        BaseDados& matriz = m_dm->TLimitCod.base();
        for (Tabela* t : {&m_dm->TClifor, &m_dm->TCliFor2, &m_dm->tSped_AlteraClifor}) {
            t->fecha();
            t->defineBase(matriz);
        }
    }
    const bool ativos = ParametroLogico(QStringLiteral("Norvel"), s.CodigoFilialTexto, QStringLiteral("MostrarClientesAtivosCadCli"));
    CbSituacao->setCurrentText(ativos ? QStringLiteral("Ativos") : QStringLiteral("Todos"));
    aplicaSituacao();
    MostraLista();
    RestauraPosicaoForm(objectName(), this);
}

void TFoCadastroCliFor::closeEvent(QCloseEvent* e)
{
    if (m_dm->TClifor.estado() != Tabela::Estado::Navegando && m_dm->TClifor.aberta() && !m_acessoNegado) {
        CancelarClick();
    }
    GuiaCreditoLiberada = 0;
    SalvaColunasGrid(m_salvaColunas, Grade);
    m_dm->fechaTabelas();
    QWidget::closeEvent(e);
}

bool TFoCadastroCliFor::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdClifor && e->type() == QEvent::FocusIn) {
        if (ordemDeDialogo(m_ordem)) {
            QMetaObject::invokeMethod(this, [this] { abreDialogoPesquisa(); }, Qt::QueuedConnection);
        } else if (Sessao().EdicaoFilial != EdicaoCadCliCopiaFilial) {
            EdClifor->clear();
        }
    }
    QLineEdit* limite = m_ligados.value(QStringLiteral("LIMITCRED"));
    if (alvo == limite && m_dm->TClifor.estado() != Tabela::Estado::Navegando) {
        if (e->type() == QEvent::FocusIn) {
            if (Sessao().EdicaoFilial == EdicaoCadCliRenovacao && estado.ModoCadastro == QLatin1Char('I')) {
                LimitesCodigo l;
                if (LeLimitesCodigo(m_dm->base(), Sessao().CodigoFilial, &l)
                    && l.faixa(ClasseDiversos).contem(static_cast<int>(m_dm->TClifor.inteiro(kCodigo))))
                    Dialogo().mensagem(QStringLiteral("ESTE CADASTRO É DE CLIENTE À VISTA."));
            }
            if (estado.ModoCadastro == QLatin1Char('A') && !estado.limiteEntrou) {
                estado.LimiteAntesDaEdicao = m_dm->TClifor.numero(QStringLiteral("LIMITCRED"));
                estado.limiteEntrou = true;
            }
        } else if (e->type() == QEvent::FocusOut) {
            QWidget* indo = QApplication::focusWidget();
            m_dm->TClifor.defineValor(QStringLiteral("LIMITCRED"), limite->text().replace(QLatin1Char(','), QLatin1Char('.')).toDouble());
            if (indo != botao(QStringLiteral("Cancelar")) && !ConfereLimiteCredito(m_dm->TClifor, estado, Sessao().EdicaoFilial))
                QMetaObject::invokeMethod(limite, qOverload<>(&QWidget::setFocus), Qt::QueuedConnection);
            limite->setText(QString::number(m_dm->TClifor.numero(QStringLiteral("LIMITCRED")), 'f', 2));
        }
    }
    QLineEdit* transf = m_ligados.value(QStringLiteral("Transf_ICMS"));
    if (alvo == transf && m_dm->TClifor.estado() != Tabela::Estado::Navegando) {
        if (e->type() == QEvent::FocusIn)
            m_transfIcmsAntes = transf->text();
        else if (e->type() == QEvent::FocusOut)
            RegistraTransfIcms(m_dm->TClifor, textos(), m_transfIcmsAntes, transf->text());
    }
    QLineEdit* munic = m_ligados.value(QStringLiteral("CodMunicipio"));
    if (alvo == munic && e->type() == QEvent::MouseButtonDblClick && !munic->isReadOnly()) {
        // The municipalities of the state typed in the address.
        QString codigoUF;
        Tabela& uf = m_dm->tbUF;
        if ((uf.aberta() || uf.abre()) && uf.procuraChave({m_edits.value(QStringLiteral("ESTADO"))->text().trimmed().toUpper()}))
            codigoUF = uf.texto(QStringLiteral("coUF")).trimmed();
        const QString codigo =
            UmCodigoEscolhido(QStringLiteral("MUNIC"), QStringLiteral("CoMunicipio"), QStringLiteral("NoMunicipio"),
                              QStringLiteral("WHERE CoMunicipio LIKE ?"), {codigoUF + QLatin1Char('%')}, munic->text(), objectName());
        if (!codigo.isEmpty())
            munic->setText(codigo);
        return true;
    }
    // Edition 121: the first salesperson is chosen only with access code 103.
    QComboBox* vendedor = lista(QStringLiteral("Cod_Vend1"));
    if (alvo == vendedor && e->type() == QEvent::FocusIn && Sessao().EdicaoFilial == EdicaoCadCliVendedor
        && vendedor->isEnabled() && !m_vendedorLiberado) {
        m_vendedorLiberado = PedeSenhaAcesso(103);
        if (!m_vendedorLiberado) {
            vendedor->setEnabled(false);
            findChild<QPushButton*>(QStringLiteral("BtLimpaVendedor"))->setEnabled(false);
        }
    }
    QLineEdit* carimbos = m_ligados.value(QStringLiteral("CodCarimbosAdiNFE"));
    if (alvo == carimbos && e->type() == QEvent::MouseButtonDblClick && !carimbos->isReadOnly()) {
        m_dm->base().garanteDeclarada(QStringLiteral("Carimbo.DB"));
        ArgsSelecaoMultipla a;
        a.selecao = QStringLiteral("SELECT Car_Codigo AS Codigo, CAR_DESC1 AS Descricao FROM CARIMBO");
        a.ordem = QStringLiteral("ORDER BY Car_Codigo");
        a.campoChave = QStringLiteral("Car_Codigo");
        a.campoDescricao = QStringLiteral("CAR_DESC1");
        a.maximo = MaximoCarimbosClifor;
        a.textoAtual = carimbos->text();
        a.janela = objectName();
        const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
        if (r.confirmado)
            carimbos->setText(r.codigos.join(QLatin1Char(',')));
        return true;
    }
    const QString sacramento = alvo->property("sacramento").toString();
    if (!sacramento.isEmpty() && e->type() == QEvent::FocusIn) {
        auto* data = static_cast<QLineEdit*>(alvo);
        EditorSatelite* filhos = m_editores.value(QStringLiteral("Filhos"));
        if (data->isEnabled() && !data->text().contains(QRegularExpression(QStringLiteral("\\d")))) {
            PadraoSacramento(*filhos->tabela, sacramento);
            for (const char* sufixo : {"_LOCAL", "_IGREJA"}) {
                const QString campo = sacramento + QString::fromLatin1(sufixo);
                if (!filhos->tabela->nulo(campo))
                    filhos->campos.value(campo)->setText(filhos->tabela->texto(campo));
            }
        }
    }
    if (e->type() == QEvent::KeyPress && alvo != MemoObs) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (alvo == m_edits.value(QStringLiteral("E_Mail")) && k->key() == Qt::Key_F1) {
            Dialogo().mensagem(QStringLiteral("Endereco eletronico para correspondencia\npela internet"));
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TFoCadastroCliFor::MostraLista()
{
    for (int i = 1; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, false);
    PageControl->setTabVisible(0, true);
    PageControl->setCurrentIndex(0);
    CbOrdem->setCurrentText(QStringLiteral("Nome"));
    mudaOrdem(QStringLiteral("Nome"));
    botoes('L');
}

void TFoCadastroCliFor::aplicaSituacao()
{
    Tabela& c = m_dm->TClifor;
    const QString sit = CbSituacao->currentText();
    c.fecha();
    QString filtro = QStringLiteral("Filial = ?");
    QVariantList valores{Sessao().CodigoFilial};
    if (sit == QLatin1String("Ativos")) {
        filtro += QStringLiteral(" AND Ativo = ?");
        valores << true;
    } else if (sit == QLatin1String("Inativos")) {
        filtro += QStringLiteral(" AND Ativo = ?");
        valores << false;
    }
    if (EdicaoUsuarioVeSoClientes(Sessao().EdicaoFilial) && Sessao().NivelUsuario == QLatin1String("USU"))
        filtro += QStringLiteral(" AND Sistema = '0'");
    c.defineFiltro(filtro, valores);
    QString erro;
    if (!c.abre(&erro))
        Dialogo().erro(erro);
    recarrega();
}

void TFoCadastroCliFor::recarrega()
{
    RecarregaListaClifor(m_dm->TClifor, *m_modelo, Grade);
}

void TFoCadastroCliFor::mudaOrdem(const QString& ordem)
{
    m_ordem = ordem;
    OrdenaJanelaClifor(this, m_dm->TClifor, *m_modelo, Grade, kOrdens, ordem);
}

void TFoCadastroCliFor::pesquisa(const QString& texto)
{
    PesquisaJanelaClifor(m_dm->TClifor, m_ordem, texto, EdClifor, Grade);
}

void TFoCadastroCliFor::abreDialogoPesquisa()
{
    DialogoPesquisaClifor(*this);
}

void TFoCadastroCliFor::PesquisaAvancadaClick()
{
    const QString texto = EdClifor->text();
    if (texto.isEmpty())
        return;
    auto* d = new TfoPesqAvancadaClifor(this);
    if (!d->abre(Sessao().CodigoFilial, texto))
        return;
    if (d->exec() != QDialog::Accepted)
        return;
    PesquisaCodigoClifor(*this, CodigoClientePesquisaAvancada);
}

void TFoCadastroCliFor::AbreNoCodigo(int codigo)
{
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("AcessoCadClientes"), true))
        return;
    PesquisaCodigoClifor(*this, codigo);
}

void TFoCadastroCliFor::botoes(char e)
{
    const bool lista = e == 'L';
    const bool edita = e == 'E';
    for (const char* b : {"Incluir", "Alterar", "Excluir", "Consultar", "Imprimir", "Fechar"})
        botao(QString::fromLatin1(b))->setEnabled(lista);
    botao(QStringLiteral("Gravar"))->setEnabled(edita);
    botao(QStringLiteral("Cancelar"))->setEnabled(!lista);
}

void TFoCadastroCliFor::carregaEdits()
{
    const Tabela& c = m_dm->TClifor;
    const TextosClifor t = TextosDoClifor(c, estado.Hoje());
    MostraTextosClifor(m_edits, t);
    if (m_edits.value(QStringLiteral("Cod_Pais"))->text().isEmpty() && estado.ModoCadastro == QLatin1Char('I'))
        m_edits.value(QStringLiteral("Cod_Pais"))
            ->setText(ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodPaisPadraoCadClifor")));
    for (auto it = m_ligados.begin(); it != m_ligados.end(); ++it)
        it.value()->setText(it.key() == QLatin1String("LIMITCRED") ? QString::number(c.numero(it.key()), 'f', 2)
                                                                     : textoLigado(c, it.key()));
    for (auto it = m_marcas.begin(); it != m_marcas.end(); ++it)
        it.value()->setChecked(c.logico(it.key()));
    preencheListas();
    carregaListas();
    mostraConceito();
    atualizaDiasCondicao();
    findChild<QLineEdit*>(QStringLiteral("EdVendedorEnd"))->setText(lista(QStringLiteral("Cod_Vend1"))->currentText());
    findChild<QLineEdit*>(QStringLiteral("EdContatoEnd"))->setText(t[QStringLiteral("NOM_CONTAT")]);
    CbSemIcmsReduzido->setChecked(t.semIcmsReduzido);
    posicionaPais(m_edits.value(QStringLiteral("Cod_Pais"))->text());
    LbCgc->setText(FormataCgcClifor(t[QStringLiteral("CGC")]));
    MemoObs->clear();
    Consulta q(m_dm->base(), QStringLiteral("SELECT Observacao FROM OBSERCLI WHERE Filial = ? AND Cod_CliFor = ?"),
               {c.valor(kFilial), c.valor(kCodigo)});
    if (m_dm->base().garanteDeclarada(QStringLiteral("ObserCli.db")) && q.executa() && q.proximo())
        MemoObs->setPlainText(q.texto(QStringLiteral("Observacao")));
}

TextosClifor TFoCadastroCliFor::textos() const
{
    TextosClifor t = LeTextosClifor(m_edits);
    t.semIcmsReduzido = CbSemIcmsReduzido->isChecked();
    return t;
}

void TFoCadastroCliFor::gravaLigados()
{
    Tabela& c = m_dm->TClifor;
    for (auto it = m_ligados.begin(); it != m_ligados.end(); ++it)
        if (!it.value()->isReadOnly())
            c.defineValor(it.key(), valorLigado(c, it.key(), it.value()->text()));
    for (auto it = m_marcas.begin(); it != m_marcas.end(); ++it)
        if (it.value()->isEnabled())
            c.defineValor(it.key(), it.value()->isChecked());
    gravaListas();
}

void TFoCadastroCliFor::mostraRegistro(bool editavel)
{
    const DadosSessao& s = Sessao();
    PageControl->setTabVisible(0, false);
    for (const char* p : {"Endereço", "Dados Complementares", "Observações", "Pessoas"})
        PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QString::fromUtf8(p))), true);
    const bool pessoais = Consulta::escalar(m_dm->base(), QStringLiteral("SELECT DadosPesso FROM FILIAL WHERE Filial = ?"),
                                            {s.CodigoFilial})
                              .toString()
        == QLatin1String("S");
    for (const char* p : {"Dados Pessoais", "Dados Pess.Adicionais"})
        PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QString::fromUtf8(p))), pessoais);
    PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QStringLiteral("Civil"))),
                               s.EdicaoFilial == EdicaoCadCliAssociados);
    PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QStringLiteral("Grupo produto"))),
                               QList<int>{EdicaoCadCliGrupoProduto, EdicaoCadCliVendedor, EdicaoCadCliGrupoProduto2}.contains(s.EdicaoFilial));
    const int codigo = static_cast<int>(m_dm->TClifor.inteiro(kCodigo));
    const auto mostraCampo = [](QWidget* e, bool visivel) {
        e->setVisible(visivel);
        for (QFormLayout* f : e->parentWidget()->findChildren<QFormLayout*>())
            if (QWidget* r = f->labelForField(e))
                r->setVisible(visivel);
    };
    mostraCampo(m_ligados.value(QStringLiteral("Web_Factoring")), codigo > CodigoMaximoSemWebFactoring);
    mostraCampo(m_ligados.value(QStringLiteral("CodEnquadra")), s.EdicaoFilial == EdicaoCadCliEnquadramento);
    mostraCampo(m_ligados.value(QStringLiteral("NumOnLine")), s.EdicaoFilial == EdicaoCadCliHodrin);
    mostraCampo(lista(QStringLiteral("Cod_Contab")),
                s.EdicaoFilial == EdicaoCadCliFilial3 || s.EdicaoFilial == EdicaoCadCliContaContabil);
    PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QStringLiteral("Contabilidade"))),
                               estado.ModoCadastro == QLatin1Char('I') && estado.contaPendente);
    if (estado.contaPendente)
        carregaConta();
    abreSatelites();
    for (QLineEdit* e : m_ligados2)
        e->setReadOnly(!editavel);
    CbCasa->setEnabled(editavel);
    CbSexo->setEnabled(editavel);
    m_editores.value(QStringLiteral("Filhos"))->botao(QStringLiteral("Gravar"))->setProperty("consulta", !editavel);
    bool credito = true;
    const bool liberada = GuiaCreditoLiberada != 0;
    const bool permissao = s.ModoOsExec && s.UsuarioOsExec && TemPermissao(QStringLiteral("AcessoCadCliGuiaCredito"), false);
    if (estado.ModoCadastro == QLatin1Char('I'))
        credito = !s.ModoOsExec ? liberada : (s.UsuarioOsExec ? liberada || permissao : true);
    else if (estado.ModoCadastro == QLatin1Char('A'))
        credito = !s.ModoOsExec ? true : (s.UsuarioOsExec ? permissao : true);
    else
        credito = !s.ModoOsExec ? liberada : (s.UsuarioOsExec ? liberada || permissao : liberada);
    PageControl->setTabVisible(PageControl->indexOf(m_paginas.value(QStringLiteral("Crédito"))), credito);
    PageControl->setCurrentWidget(m_paginas.value(QStringLiteral("Endereço")));
    for (QLineEdit* e : m_edits)
        e->setReadOnly(!editavel);
    for (auto it = m_ligados.begin(); it != m_ligados.end(); ++it)
        it.value()->setReadOnly(!editavel || it.key() == kCodigo || it.key() == QLatin1String("Sistema"));
    MemoObs->setReadOnly(!editavel);
    for (QCheckBox* m : std::as_const(m_marcas))
        m->setEnabled(editavel);
    for (const ListaCodigos& l : std::as_const(m_listas))
        l.combo->setEnabled(editavel);
    lista(QStringLiteral("ListaPrecoPref"))->setEnabled(editavel && s.EditaListaPrecoCliente);
    CbSemIcmsReduzido->setEnabled(editavel);
    m_vendedorLiberado = false;
    // Edition 51: the documents and the birth date change at an inclusion, or for "ADM" and "SUP".
    const bool documentos = editavel
        && (s.EdicaoFilial != EdicaoCadCliRenovacao || estado.ModoCadastro == QLatin1Char('I')
            || s.NivelUsuario == QLatin1String("ADM") || s.NivelUsuario == QLatin1String("SUP"));
    PnDocumentos->setEnabled(documentos);
    // Edition 51: only "ADM" and "SUP" users change the name, trade name, observation and tax number.
    if (editavel && estado.ModoCadastro == QLatin1Char('A') && s.EdicaoFilial == EdicaoCadCliRenovacao
        && s.NivelUsuario != QLatin1String("ADM") && s.NivelUsuario != QLatin1String("SUP"))
        for (const char* c : {"NOME", "FANTASIA", "OBSERVACAO", "CGC"})
            m_edits.value(QString::fromLatin1(c))->setReadOnly(true);
    for (auto it = m_espelhos.begin(); it != m_espelhos.end(); ++it)
        it.value()->setReadOnly(m_edits.value(it.key())->isReadOnly());
    const bool bloqueado =
        editavel && LancadorComUsuario() && TemPermissao(QStringLiteral("Bloqueia(o)AltVendedorCliFor"), false);
    lista(QStringLiteral("Cod_Vend1"))->setEnabled(editavel && !bloqueado);
    findChild<QPushButton*>(QStringLiteral("BtLimpaVendedor"))->setEnabled(editavel && !bloqueado);
    botoes(editavel ? 'E' : 'C');
    m_edits.value(QStringLiteral("NOME"))->setFocus();
}

void TFoCadastroCliFor::voltaLista(int codigo)
{
    for (int i = 1; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, false);
    PageControl->setTabVisible(0, true);
    PageControl->setCurrentIndex(0);
    botoes('L');
    RelocalizaClifor(m_dm->TClifor, codigo);
    recarrega();
    EdClifor->setFocus();
}

void TFoCadastroCliFor::IncluirClick()
{
    if (!IncluiCadastroClifor(*m_dm, estado, EscolheCodigoDaJanela(m_dm->base())))
        return;
    carregaEdits();
    mostraRegistro(true);
}

void TFoCadastroCliFor::AlterarClick()
{
    if (!AlteraCadastroClifor(*m_dm, estado))
        return;
    carregaEdits();
    mostraRegistro(true);
}

void TFoCadastroCliFor::ConsultarClick()
{
    Tabela& c = m_dm->TClifor;
    if (!c.aberta() || c.vazia())
        return;
    estado.ModoCadastro = QLatin1Char('C');
    carregaEdits();
    mostraRegistro(false);
}

void TFoCadastroCliFor::GravarClick()
{
    Tabela& c = m_dm->TClifor;
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    gravaLigados();
    Tabela& c2 = m_dm->TCliFor2;
    if (CliforEmEdicao(c2)) {
        for (auto it = m_ligados2.begin(); it != m_ligados2.end(); ++it)
            c2.defineValor(it.key(), valorLigado(c2, it.key(), it.value()->text()));
        c2.defineValor(QStringLiteral("Sexo"), CbSexo->currentIndex() == 1 ? QStringLiteral("F") : QStringLiteral("M"));
    }
    gravaConta();
    const QString titulo = windowTitle();
    const bool ok = GravaCadastroClifor(*m_dm, estado, textos(), [this](int n) {
        setWindowTitle(QStringLiteral("Cadastro de Clientes ") + QString::number(n));
    });
    // The copies' count in the caption gives way to the window's own caption.
    setWindowTitle(titulo);
    if (!ok)
        return;
    // The free notes are their own row, written at once.
    BaseDados& base = m_dm->base();
    if (base.garanteDeclarada(QStringLiteral("ObserCli.db"))) {
        Tabela obs(base, QStringLiteral("ObserCli.db"));
        if (obs.abre()) {
            if (obs.procuraChave({Sessao().CodigoFilial, codigo}))
                obs.edita();
            else {
                obs.insere();
                obs.defineValor(kFilial, Sessao().CodigoFilial);
                obs.defineValor(QStringLiteral("Cod_CliFor"), codigo);
            }
            obs.defineValor(QStringLiteral("Observacao"), MemoObs->toPlainText());
            if (!obs.grava())
                obs.cancela();
        }
    }
    voltaLista(codigo);
}

void TFoCadastroCliFor::CancelarClick()
{
    const int codigo = estado.ModoCadastro == QLatin1Char('I') ? 0 : static_cast<int>(m_dm->TClifor.inteiro(kCodigo));
    if (estado.ModoCadastro != QLatin1Char('C'))
        CancelaCadastroClifor(*m_dm, estado, textos());
    voltaLista(codigo);
}

void TFoCadastroCliFor::ExcluirClick()
{
    if (ExcluiCadastroClifor(*m_dm, estado))
        recarrega();
}

void TFoCadastroCliFor::ImprimirClick()
{
    QPushButton* b = botao(QStringLiteral("Imprimir"));
    b->setEnabled(false);
    RelatorioConfiguravel(QStringLiteral("Relatório de Clientes e Fornecedores"), Grade, objectName());
    b->setEnabled(true);
}

// ---- satellite editors

QPushButton* EditorSatelite::botao(const QString& texto) const
{
    return BotaoPorTexto(botoes, texto);
}

void EditorSatelite::recarrega()
{
    if (!tabela->aberta())
        tabela->abre();
    else
        tabela->atualiza();
    modelo->carrega(*tabela);
    if (!tabela->vazia())
        grade->selectRow(tabela->posicao());
    carrega();
}

void EditorSatelite::carrega()
{
    const bool temLinha = tabela->aberta() && (!tabela->vazia() || tabela->estado() == Tabela::Estado::Inserindo);
    for (auto it = campos.begin(); it != campos.end(); ++it)
        it.value()->setText(temLinha ? textoLigado(*tabela, it.key()) : QString());
}

void EditorSatelite::edita(bool sim)
{
    grade->setEnabled(!sim);
    for (QLineEdit* e : campos)
        e->setEnabled(sim);
    for (QPushButton* b : botoes) {
        const bool gravaCancela = b->text() == QLatin1String("Gravar") || b->text() == QLatin1String("Cancelar");
        b->setEnabled(gravaCancela ? sim && !(b->text() == QLatin1String("Gravar") && b->property("consulta").toBool()) : !sim);
    }
    if (aoEditar)
        aoEditar(sim);
}

namespace {

EditorSatelite* criaEditor(QWidget* pagina, QVBoxLayout* v, const QString& arquivo, const QList<ColunaGrade>& colunas,
                           const QList<QPair<QString, QString>>& campos, BaseDados& base)
{
    auto* e = new EditorSatelite;
    e->tabela = std::make_unique<Tabela>(base, arquivo);
    e->modelo = new ModeloGradeTabela(pagina);
    e->modelo->colunas = colunas;
    e->grade = CriaGradeLeitura(pagina, e->modelo);
    v->addWidget(e->grade, 1);
    auto* f = new QFormLayout;
    e->formulario = f;
    for (const auto& [rotulo, campo] : campos) {
        auto* l = new QLineEdit(pagina);
        l->setObjectName(QStringLiteral("Ed") + campo);
        f->addRow(rotulo, l);
        e->campos.insert(campo, l);
    }
    v->addLayout(f);
    auto* linha = new QHBoxLayout;
    for (const char* t : {"Incluir", "Alterar", "Excluir", "Gravar", "Cancelar"}) {
        auto* b = new QPushButton(QString::fromLatin1(t), pagina);
        linha->addWidget(b);
        e->botoes << b;
    }
    linha->addStretch();
    v->addLayout(linha);
    QObject::connect(e->grade->selectionModel(), &QItemSelectionModel::currentRowChanged, pagina,
                     [e](const QModelIndex& i) {
                         if (i.isValid() && e->tabela->estado() == Tabela::Estado::Navegando) {
                             e->tabela->vaiPara(i.row());
                             e->carrega();
                         }
                     });
    QObject::connect(e->botao(QStringLiteral("Incluir")), &QPushButton::clicked, pagina, [e] {
        e->incluindo = true;
        if (!e->inclui())
            return;
        e->carrega();
        e->edita(true);
        if (!e->campos.isEmpty())
            e->campos.first()->setFocus();
    });
    QObject::connect(e->botao(QStringLiteral("Alterar")), &QPushButton::clicked, pagina, [e] {
        if (!e->tabela->aberta() || e->tabela->vazia())
            return;
        if (e->confere && !e->confere()) {
            e->recarrega();
            return;
        }
        if (!EditaRegistro(*e->tabela))
            return;
        e->incluindo = false;
        e->carrega();
        e->edita(true);
    });
    QObject::connect(e->botao(QStringLiteral("Excluir")), &QPushButton::clicked, pagina, [e] {
        if (!e->tabela->aberta() || e->tabela->vazia())
            return;
        if (e->confere && !e->confere()) {
            e->recarrega();
            return;
        }
        if (!Dialogo().confirma(e->pergunta))
            return;
        QString erro;
        if (!e->tabela->exclui(&erro))
            Dialogo().erro(erro);
        e->recarrega();
    });
    QObject::connect(e->botao(QStringLiteral("Gravar")), &QPushButton::clicked, pagina, [e] {
        for (auto it = e->campos.begin(); it != e->campos.end(); ++it)
            e->tabela->defineValor(it.key(), valorLigado(*e->tabela, it.key(), it.value()->text()));
        if (!(e->grava ? e->grava() : GravaRegistro(*e->tabela)))
            return;
        e->edita(false);
        e->recarrega();
        e->grade->setFocus();
    });
    QObject::connect(e->botao(QStringLiteral("Cancelar")), &QPushButton::clicked, pagina, [e] {
        if (e->cancela)
            e->cancela();
        else if (e->tabela->estado() != Tabela::Estado::Navegando)
            e->tabela->cancela();
        e->edita(false);
        e->recarrega();
    });
    e->edita(false);
    return e;
}

}  // namespace

void TFoCadastroCliFor::montaSatelites()
{
    BaseDados& base = m_dm->base();
    const int credito = PageControl->indexOf(m_paginas.value(QStringLiteral("Crédito")));
    const auto pagina = [this](const QString& nome, int posicao) {
        auto* w = new QWidget;
        if (posicao >= 0)
            PageControl->insertTab(posicao, w, nome);
        else
            PageControl->addTab(w, nome);
        m_paginas.insert(nome, w);
        return w;
    };
    const auto col = [](const char* titulo, const char* campo) {
        return ColunaCampo(QString::fromUtf8(titulo), QString::fromLatin1(campo));
    };
    const auto liga2 = [this](QWidget* pai, QFormLayout* f, const char* rotulo, const char* campo) {
        auto* e = new QLineEdit(pai);
        e->setObjectName(QStringLiteral("Db2") + QString::fromLatin1(campo));
        LimitaAoCampo(e, m_dm->TCliFor2, QString::fromLatin1(campo));
        if (const Campo* c = m_dm->TCliFor2.declaracao().campo(QString::fromLatin1(campo)); c && c->tipo == TipoCampo::Data)
            mascaraData(e);
        f->addRow(QString::fromUtf8(rotulo), e);
        m_ligados2.insert(QString::fromLatin1(campo), e);
        return e;
    };

    // "Pessoas"
    {
        QWidget* p = pagina(QStringLiteral("Pessoas"), credito);
        auto* v = new QVBoxLayout(p);
        EditorSatelite* e = criaEditor(p, v, QStringLiteral("CttCliFo.db"),
                                       {col("Seq", "Sequencia"), col("Nome", "Nome"), col("Cargo", "Cargo"),
                                        col("Telefone", "Telefone"), col("Celular", "Celular")},
                                       {{QStringLiteral("Nome"), QStringLiteral("Nome")}, {QStringLiteral("Cargo"), QStringLiteral("Cargo")},
                                        {QStringLiteral("Telefone"), QStringLiteral("Telefone")},
                                        {QStringLiteral("Celular"), QStringLiteral("Celular")},
                                        {QStringLiteral("E-mail"), QStringLiteral("Email")},
                                        {QStringLiteral("Aniversário (ddmm)"), QStringLiteral("Aniversario")}},
                                       base);
        e->inclui = [this, e] {
            IncluiContato(*e->tabela, static_cast<int>(m_dm->TClifor.inteiro(kFilial)),
                          static_cast<int>(m_dm->TClifor.inteiro(kCodigo)));
            return true;
        };
        m_editores.insert(QStringLiteral("Pessoas"), e);
    }
    // "Dados Pessoais" and "Dados Pess.Adicionais"
    {
        QWidget* p = pagina(QStringLiteral("Dados Pessoais"), credito + 1);
        auto* g = new QGridLayout(p);
        auto* f = new QFormLayout;
        auto* emprego = new QGroupBox(QStringLiteral("Emprego"), p);
        new QFormLayout(emprego);
        auto* conjuge = new QGroupBox(QStringLiteral("Cônjuge"), p);
        new QFormLayout(conjuge);
        g->addLayout(f, 0, 0);
        g->addWidget(emprego, 0, 1, Qt::AlignTop);
        g->addWidget(conjuge, 0, 2, Qt::AlignTop);
        for (int i = 0; i < 3; ++i)
            g->setColumnStretch(i, 1);
        auto* nome = new QLineEdit(p);
        nome->setObjectName(QStringLiteral("EdNomePessoais"));
        nome->setReadOnly(true);
        nome->setFocusPolicy(Qt::NoFocus);
        f->addRow(QStringLiteral("Nome"), nome);
        QLineEdit* pai = liga2(p, f, "Nome do Pai", "NOMEPAI");
        liga2(p, f, "Nome da Mãe", "NOMEMAE");
        // Documents and birth date: a panel that edition 51 guards.
        PnDocumentos = new QGroupBox(QStringLiteral("Documentos"), p);
        PnDocumentos->setObjectName(QStringLiteral("PnDocumentos"));
        auto* fDoc = new QFormLayout(PnDocumentos);
        liga2(PnDocumentos, fDoc, "Identidade", "CART_IDEN");
        liga2(PnDocumentos, fDoc, "Órgão Emissor", "Org_EmisRg")->setMaxLength(4);
        liga2(PnDocumentos, fDoc, "Carteira Profissional", "CPROF_NR");
        liga2(PnDocumentos, fDoc, "Série", "CPROF_SERI");
        liga2(PnDocumentos, fDoc, "UF", "CPROF_UF")->setMaxLength(2);
        liga2(PnDocumentos, fDoc, "Data de Nascimento", "DATANASC");
        f->addRow(PnDocumentos);
        liga2(p, f, "Local de Nascimento", "LOCALNASC")->setMaxLength(20);
        QLineEdit* estadoCivil = liga2(p, f, "Estado Civil", "ESTCIVIL");
        estadoCivil->setMaxLength(20);
        CbSexo = new QComboBox(p);
        CbSexo->setObjectName(QStringLiteral("CbSexo"));
        CbSexo->addItems({QStringLiteral("Masculino"), QStringLiteral("Feminino")});
        f->addRow(QStringLiteral("Sexo"), CbSexo);
        connect(CbSexo, &QComboBox::activated, this, [this] { m_ligados2.value(QStringLiteral("DATANASC"))->setFocus(); });
        CbCasa = new QComboBox(p);
        CbCasa->setObjectName(QStringLiteral("CbCasa"));
        CbCasa->addItems({QStringLiteral("Própria"), QStringLiteral("Alugada")});
        f->addRow(QStringLiteral("Residência"), CbCasa);
        QLineEdit* aluguel = liga2(p, f, "Aluguel", "VlrAluga");
        QLineEdit* tempo = liga2(p, f, "Tempo de Residência", "TempoResid");
        connect(CbCasa, &QComboBox::activated, this, [this, aluguel, tempo](int i) {
            AplicaMoradia(m_dm->TCliFor2, i == 0);
            if (i == 0)
                aluguel->setText(QStringLiteral("0"));
            aluguel->setEnabled(i == 1);
            tempo->setFocus();
        });
        // Employment and spouse groups: the same fields for each.
        using Campos = QList<std::pair<const char*, const char*>>;
        const std::pair<QGroupBox*, Campos> grupos[] = {
            {emprego,
             {{"Profissão", "PROFISSAO"}, {"Local de Trabalho", "LOCALTRAB"}, {"Endereço Trabalho", "ENDERTRAB"},
              {"Bairro", "BairroEmprego"}, {"Cidade", "CIDADETRA"}, {"UF", "UFTRAB"}, {"Cep", "CEPTRAB"}, {"Fone", "FONETRAB"},
              {"Cargo", "CARGO"}, {"Admissão", "DATAADMIS"}, {"Tempo de Trabalho", "TempoTrab"}, {"Salário", "SALARIO"}}},
            {conjuge,
             {{"Nome", "CONJUGE"}, {"CPF", "CpfConjuge"}, {"Nascimento", "DTNASCONJ"}, {"Local de Trabalho", "LTRABCONJ"},
              {"Endereço Trabalho", "ETRABCONJ"}, {"Cidade", "CIDTRCONJ"}, {"UF", "UFTRACONJ"}, {"Cep", "CEPTRCONJ"},
              {"Fone", "FONTRCONJ"}, {"Cargo", "CARGOCONJ"}, {"Admissão", "DTADMCONJ"}, {"Salário", "SALARCONJ"}}},
        };
        for (const auto& [caixa, campos] : grupos)
            for (const auto& [rotulo, campo] : campos)
                liga2(caixa, static_cast<QFormLayout*>(caixa->layout()), rotulo, campo);
        g->setRowStretch(1, 1);

        QWidget* p2 = pagina(QStringLiteral("Dados Pess.Adicionais"), credito + 2);
        auto* f2 = new QFormLayout(p2);
        auto* nome2 = new QLineEdit(p2);
        nome2->setObjectName(QStringLiteral("EdNomeAdicionais"));
        nome2->setReadOnly(true);
        nome2->setFocusPolicy(Qt::NoFocus);
        f2->addRow(QStringLiteral("Nome"), nome2);
        QLineEdit* parente = liga2(p2, f2, "Parente", "PARENTE");
        liga2(p2, f2, "Endereço Parente", "ENDPARENT");
        liga2(p2, f2, "Informações", "INFORMACO");
        liga2(p2, f2, "SPC", "SPC");
        liga2(p2, f2, "Outra Renda", "OUTRAREND");
        liga2(p2, f2, "Empresa Anterior", "EMPREANT");
        liga2(p2, f2, "Tempo Empresa Anterior", "EMPREANTT");
        liga2(p2, f2, "Endereço Anterior", "ENDERANT");
        liga2(p2, f2, "Tempo Endereço Anterior", "ENDERANTT");
        liga2(p2, f2, "Ref. Comerciais", "REFCOMERC");
        liga2(p2, f2, "Ref. Bancárias", "BANCOS");
        // Showing either tab repeats the name and focuses its first field.
        connect(PageControl, &QTabWidget::currentChanged, this, [this, p, p2, nome, nome2, pai, estadoCivil, parente](int i) {
            QWidget* w = PageControl->widget(i);
            if (w != p && w != p2)
                return;
            nome->setText(m_edits.value(QStringLiteral("NOME"))->text());
            nome2->setText(nome->text());
            if (w == p2)
                parente->setFocus();
            else if (Sessao().EdicaoFilial == EdicaoCadCliRenovacao && PnDocumentos->isEnabled())
                pai->setFocus();
            else
                estadoCivil->setFocus();
        });
    }
    // "Civil" (edition 39)
    {
        QWidget* p = pagina(QStringLiteral("Civil"), -1);
        auto* v = new QVBoxLayout(p);
        auto* f = new QFormLayout;
        liga2(p, f, "Casamento Civil (S/N)", "CAS_CIVIL")->setMaxLength(1);
        liga2(p, f, "Casamento Religioso (S/N)", "CAS_RELIG")->setMaxLength(1);
        liga2(p, f, "Último Pagamento", "DTAULTPAG");
        liga2(p, f, "Valor Último Pagamento", "VLRULTPAG");
        v->addLayout(f);
        EditorSatelite* e = criaEditor(p, v, QStringLiteral("FILHOS.DB"),
                                       {col("Numero", "Numero"), col("Nome", "NOME"), col("Nascimento", "DATA_NASC"),
                                        col("BATISMO", "BATISMO"), col("Primeira Comunhão", "PRIM_COMUN"), col("Crisma", "CRISMA")},
                                       {}, base);
        // The grid on "Filhos", the child's fields on four pages shown while it is edited.
        PcFilhos = new QTabWidget(p);
        PcFilhos->setObjectName(QStringLiteral("PcFilhos"));
        const int posicao = v->indexOf(e->grade);
        v->removeWidget(e->grade);
        PcFilhos->addTab(e->grade, QStringLiteral("Filhos"));
        v->insertWidget(posicao, PcFilhos, 1);
        const QList<QPair<const char*, QList<QPair<const char*, const char*>>>> paginas{
            {"Cadastro", {{"Nome", "NOME"}, {"Nascimento", "DATA_NASC"}, {"Local de Nascimento", "LOCALNASC"}, {"Sexo (M/F)", "Sexo"}}},
            {"Batismo",
             {{"Data", "BT_DATA"}, {"Local", "BT_LOCAL"}, {"Igreja", "BT_IGREJA"}, {"Celebrante", "BT_CELEBRA"},
              {"Padrinho 1", "BT_PADRIN1"}, {"Padrinho 2", "BT_PADRIN2"}, {"Padrinho 3", "BT_PADRIN3"},
              {"Padrinho 4", "BT_PADRIN4"}, {"Padrinho 5", "BT_PADRIN5"}, {"Padrinho 6", "BT_PADRIN6"},
              {"Padrinho 7", "BT_PADRIN7"}, {"Padrinho 8", "BT_PADRIN8"}}},
            {"Comunhão",
             {{"Ano", "PC_ANO"}, {"Data", "PC_DATA"}, {"Local", "PC_LOCAL"}, {"Igreja", "PC_IGREJA"},
              {"Celebrante", "PC_CELEBRA"}, {"Catequista", "PC_CATEQUI"}}},
            {"Crisma",
             {{"Data", "CR_DATA"}, {"Local", "CR_LOCAL"}, {"Igreja", "CR_IGREJA"}, {"Celebrante", "CR_CELEBRA"},
              {"Catequista", "CR_CATEQUI"}, {"Padrinho", "CR_PADRIN1"}}},
        };
        for (const auto& [titulo, campos] : paginas) {
            auto* pg = new QWidget(PcFilhos);
            auto* fp = new QFormLayout(pg);
            for (const auto& [rotulo, campo] : campos) {
                auto* l = new QLineEdit(pg);
                const QString nome = QString::fromLatin1(campo);
                l->setObjectName(QStringLiteral("EdFilho") + nome);
                LimitaAoCampo(l, *e->tabela, nome);
                if (nome.endsWith(QLatin1String("DATA")) || nome == QLatin1String("DATA_NASC"))
                    mascaraData(l);
                if (nome.endsWith(QLatin1String("_DATA")) && nome != QLatin1String("DATA_NASC")) {
                    // Entering an empty sacrament date brings the default place and parish.
                    l->setProperty("sacramento", nome.left(2));
                    l->installEventFilter(this);
                }
                fp->addRow(QString::fromUtf8(rotulo), l);
                e->campos.insert(nome, l);
            }
            PcFilhos->addTab(pg, QString::fromUtf8(titulo));
        }
        e->aoEditar = [this](bool editando) {
            PcFilhos->setTabVisible(0, !editando);
            for (int i = 1; i < PcFilhos->count(); ++i)
                PcFilhos->setTabVisible(i, editando);
            PcFilhos->setCurrentIndex(editando ? 1 : 0);
        };
        e->pergunta = QStringLiteral("Confirma exclusao do registro");
        e->inclui = [this, e] {
            return IncluiFilho(*e->tabela, static_cast<int>(m_dm->TClifor.inteiro(kFilial)),
                               static_cast<int>(m_dm->TClifor.inteiro(kCodigo)));
        };
        e->grava = [e] { return GravaFilho(*e->tabela); };
        e->cancela = [e] { CancelaFilho(*e->tabela, e->incluindo); };
        e->edita(false);
        m_editores.insert(QStringLiteral("Filhos"), e);
    }
    // "Grupo produto" (editions 10, 121, 126)
    {
        QWidget* p = pagina(QStringLiteral("Grupo produto"), -1);
        auto* v = new QVBoxLayout(p);
        const auto descricao = [&base](const char* sql, const char* campo) {
            return [&base, sql, campo](const Tabela& t) {
                return Consulta::escalar(base, QString::fromLatin1(sql), {t.valor(kFilial), t.valor(QString::fromLatin1(campo))})
                    .toString();
            };
        };
        base.garanteDeclarada(QStringLiteral("Estniv2.DB"));
        base.garanteDeclarada(QStringLiteral("VENDEDOR.DB"));
        EditorSatelite* e = criaEditor(
            p, v, QStringLiteral("CLPRVEND.DB"),
            {col("Grupo", "Nivel2"),
             ColunaGrade{QStringLiteral("Descrição"), descricao("SELECT DESCRIC2 FROM Estniv2 WHERE Filial = ? AND Nivel2 = ?", "Nivel2")},
             col("Codigo", "Cod_Vende"),
             ColunaGrade{QStringLiteral("Nome do vendedor"),
                         descricao("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?", "Cod_Vende")}},
            {{QStringLiteral("Grupo"), QStringLiteral("Nivel2")}, {QStringLiteral("Vendedor"), QStringLiteral("Cod_Vende")}},
            base);
        e->pergunta = QStringLiteral("Confirma eliminação deste registro ?");
        // The group and the salesperson (codes below 100) chosen by name beside their codes.
        const QList<std::tuple<QString, QString, QString>> escolhas{
            {QStringLiteral("Nivel2"), QStringLiteral("Estniv2.DB"),
             QStringLiteral("SELECT Nivel2, DESCRIC2 FROM Estniv2 WHERE Filial = ? ORDER BY DESCRIC2")},
            {QStringLiteral("Cod_Vende"), QStringLiteral("VENDEDOR.DB"),
             QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende < 100 ORDER BY NOME_VENDE")},
        };
        QList<std::function<void()>> preenche;
        for (const auto& [campo, tabela, sql] : escolhas) {
            QLineEdit* codigo = e->campos.value(campo);
            auto* c = new QComboBox(p);
            c->setObjectName(QStringLiteral("CbGrupo") + campo);
            c->setMinimumWidth(220);
            ladoALado(e->formulario, codigo, {c});
            connect(codigo, &QLineEdit::textChanged, c, [c](const QString& t) {
                QSignalBlocker b(c);
                c->setCurrentIndex(c->findData(t.trimmed()));
            });
            connect(c, &QComboBox::activated, codigo, [c, codigo] { codigo->setText(c->currentData().toString()); });
            preenche << [this, c, tabela, sql, codigo] {
                QSignalBlocker b(c);
                c->clear();
                c->addItem(QString(), QString());
                BaseDados& b2 = m_dm->base();
                Consulta q(b2, sql, {Sessao().CodigoFilial});
                if (b2.garanteDeclarada(tabela) && q.executa())
                    while (q.proximo())
                        c->addItem(q.valor(1).toString(), q.valor(0).toString());
                c->setCurrentIndex(c->findData(codigo->text().trimmed()));
            };
            c->setEnabled(false);
            m_listasGrupo << c;
        }
        // Read again at each edit: the tables change elsewhere.
        e->aoEditar = [this, preenche](bool editando) {
            for (QComboBox* c : std::as_const(m_listasGrupo))
                c->setEnabled(editando);
            if (editando)
                for (const auto& f : preenche)
                    f();
        };
        // The row may have been removed elsewhere since the grid was read.
        e->confere = [e, &base] {
            const bool existe =
                Consulta::escalar(base, QStringLiteral("SELECT COUNT(*) FROM CLPRVEND WHERE Filial = ? AND Cod_Clifor = ? AND Nivel2 = ?"),
                                  {e->tabela->valor(kFilial), e->tabela->valor(kCodigo), e->tabela->valor(QStringLiteral("Nivel2"))})
                    .toInt()
                > 0;
            if (!existe)
                Dialogo().mensagem(QStringLiteral("Registro não cadastrado"));
            return existe;
        };
        e->inclui = [this, e] {
            e->tabela->insere();
            e->tabela->defineValor(kFilial, m_dm->TClifor.valor(kFilial));
            e->tabela->defineValor(kCodigo, m_dm->TClifor.valor(kCodigo));
            return true;
        };
        m_editores.insert(QStringLiteral("Grupo"), e);
    }
    // "Contabilidade": the account of a new code, saved with the customer.
    {
        QWidget* p = pagina(QStringLiteral("Contabilidade"), PageControl->indexOf(m_paginas.value(QStringLiteral("Crédito"))) + 1);
        auto* f = new QFormLayout(p);
        for (const auto& [rotulo, campo] : {std::pair{"Código", "Cod_Reduz"}, std::pair{"Nome", "NOME"},
                                            std::pair{"Balancete", "BALANCETE"}, std::pair{"Balanço", "SAIBALANCO"},
                                            std::pair{"Demonstrativo", "SAIDEMO"}, std::pair{"Contra Partida", "ContraP"},
                                            std::pair{"Conta ICMS", "Cod_Icm"}, std::pair{"Conta IPI", "Cod_Ipi"}}) {
            auto* e = new QLineEdit(p);
            e->setObjectName(QStringLiteral("Ct") + QString::fromLatin1(campo));
            e->setReadOnly(QByteArray(campo) == "Cod_Reduz" || QByteArray(campo) == "NOME");
            f->addRow(QString::fromUtf8(rotulo), e);
            m_conta.insert(QString::fromLatin1(campo), e);
        }
        for (int nivel = 1; nivel <= 8; ++nivel) {
            auto* c = new QComboBox(p);
            c->setObjectName(QStringLiteral("CbNivel%1").arg(nivel));
            f->addRow(QStringLiteral("Nível %1").arg(nivel), c);
            m_niveis << c;
        }
    }
    for (int i = 1; i < PageControl->count(); ++i)
        PageControl->setTabVisible(i, false);
}

void TFoCadastroCliFor::carregaConta()
{
    for (auto it = m_conta.begin(); it != m_conta.end(); ++it)
        it.value()->setText(estado.conta.value(it.key()).toString());
    m_conta.value(QStringLiteral("NOME"))->setText(m_edits.value(QStringLiteral("NOME"))->text());
    for (int i = 0; i < m_niveis.size(); ++i) {
        QComboBox* c = m_niveis.at(i);
        c->clear();
        c->addItem(QString(), QString());
        Consulta q(m_dm->base());
        if (m_dm->QueryNivelContabil(q, i + 1, Sessao().CodigoFilial))
            while (q.proximo())
                c->addItem(q.valor(1).toString(), q.valor(0).toString());
    }
}

void TFoCadastroCliFor::gravaConta()
{
    if (!estado.contaPendente)
        return;
    for (auto it = m_conta.begin(); it != m_conta.end(); ++it)
        if (!it.value()->isReadOnly())
            estado.conta.insert(it.key(), it.value()->text().isEmpty() ? QVariant() : QVariant(it.value()->text()));
    for (int i = 0; i < m_niveis.size(); ++i) {
        const QString v = m_niveis.at(i)->currentData().toString();
        estado.conta.insert(QStringLiteral("Nivel%1").arg(i + 1), v.isEmpty() ? QVariant() : QVariant(v));
    }
}

void TFoCadastroCliFor::abreSatelites()
{
    const QVariant filial = m_dm->TClifor.valor(kFilial);
    const QVariant codigo = m_dm->TClifor.valor(kCodigo);
    for (EditorSatelite* e : m_editores) {
        e->tabela->fecha();
        e->tabela->defineFaixa({filial, codigo}, {filial, codigo});
        e->edita(false);
        e->recarrega();
    }
    Tabela& c2 = m_dm->TCliFor2;
    for (auto it = m_ligados2.begin(); it != m_ligados2.end(); ++it)
        it.value()->setText(c2.aberta() && (!c2.vazia() || c2.estado() == Tabela::Estado::Inserindo)
                                ? textoLigado(c2, it.key())
                                : QString());
    CbSexo->setCurrentIndex(c2.texto(QStringLiteral("Sexo")).startsWith(QLatin1Char('F')) ? 1 : 0);
    CbCasa->setCurrentIndex(c2.texto(QStringLiteral("CASA")) == QLatin1String("A") ? 1 : 0);
    m_ligados2.value(QStringLiteral("VlrAluga"))->setEnabled(CbCasa->currentIndex() == 1);
}

QDialog* TFoCadastroCliFor::JanelaLogAlteracao()
{
    Tabela& c = m_dm->TClifor;
    if (!c.aberta() || c.vazia())
        return nullptr;
    auto* janela = new QDialog(this);
    QDialog& d = *janela;
    d.setWindowTitle(QStringLiteral("Cliente : ") + QString::number(c.inteiro(kCodigo)) + QStringLiteral(" - ")
                     + c.texto(QStringLiteral("NOME")));
    d.resize(545, 400);
    auto* v = new QVBoxLayout(&d);
    auto* titulo = new QLabel(QStringLiteral("Log de Alteração de Clientes e Fornecedores :"), &d);
    QFont fonte = titulo->font();
    fonte.setBold(true);
    titulo->setFont(fonte);
    titulo->setFixedHeight(46);
    v->addWidget(titulo);
    auto* modelo = new ModeloGradeTabela(&d);
    const char* const cols[][2] = {{"Dt_Altera", "Data Altera"}, {"Nome", "Nome Anterior"}, {"Cod_Pais", "Cod Pais"},
                                   {"Cnpj", "Cnpj"}, {"Ie", "Insc Est"}, {"CodMunic", "Cod Municipio"},
                                   {"Suframa", "Suframa"}, {"Endereco", "Endereco"}, {"Numero", "Numero"},
                                   {"Complemento", "Complemento"}, {"Bairro", "Bairro"}};
    for (const auto& k : cols)
        modelo->colunas << ColunaCampo(QString::fromUtf8(k[1]), QString::fromLatin1(k[0]));
    Tabela t(m_dm->base(), QStringLiteral("Sped_AlteraClifor.DB"));
    t.defineFiltro(QStringLiteral("Filial = ? AND Cod_Clifor = ?"), {c.valor(kFilial), c.valor(kCodigo)});
    if (t.abre())
        modelo->carrega(t);
    auto* grade = CriaGradeLeitura(&d, modelo);
    grade->setObjectName(QStringLiteral("GradeLog"));
    const int larguras[] = {80, 240, 70, 100, 100, 100, 100, 150, 50, 150, 150};
    for (int i = 0; i < 11; ++i)
        grade->setColumnWidth(i, larguras[i]);
    v->addWidget(grade, 1);
    return janela;
}

void TFoCadastroCliFor::posicionaPais(const QString& codigo)
{
    // No code or an unknown one shows no country, never the list's first.
    CbPais->setCurrentIndex(-1);
    if (codigo.trimmed().isEmpty())
        return;
    const int n = codigo.trimmed().toInt();
    for (int i = 0; i < CbPais->count(); ++i)
        if (CbPais->itemData(i).toString().toInt() == n) {
            CbPais->setCurrentIndex(i);
            return;
        }
}
