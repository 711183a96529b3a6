/*
 * Builds a window that lists customers and their titles and edits one title at a time through
 * tabbed data pages. The widgets on the data pages are created by liga, ligaCodigo and
 * ligaTextoLista, and each is recorded as a Ligacao that ties it to a field of the titles table
 * held by m_cad. While a title is being edited, campoMudou copies each user change into that
 * table, and carregaCampos fills the widgets from the current row with m_carregando set so that
 * the load is not written back. navegar and editar switch between two states: the list tab alone
 * with browse buttons, or the data tabs alone with Gravar and Cancelar. Choosing a customer runs
 * clienteMudou, which reopens the titles through m_cad and rebuilds the titles grid in
 * carregaTitulos.
 */
#include "titles/ui/TFoCadastroDuplicatas.h"

#include "titles/ui/TFoIncDupl.h"

#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoCadastroDuplicatas);

namespace {

// The leading spaces are part of the button text, so any lookup through botao for this button must
// pass this exact string.
const QString kIncluir = QStringLiteral("  Incluir");
// There are nine column titles, and their order must match the row lists built in carregaTitulos
// and the column indexes below.
const QStringList kTitulosGrade = {QStringLiteral("Documento"), QStringLiteral("Entrada"), QStringLiteral("Emissao"),
                                   QStringLiteral("Vencimento"), QStringLiteral("Valor"), QStringLiteral("Saldo"),
                                   QStringLiteral("Dias"), QStringLiteral("Número Nota"), QStringLiteral("Obs.")};
// Valor, Saldo and Dias sit at indexes 4 to 6 of kTitulosGrade, and the titles model aligns that
// range to the right.
constexpr int kColunaValor = 4;
constexpr int kColunaSaldo = 5;
constexpr int kColunaDias = 6;

// Called before each query or list that reads a table, so that the table is declared on the Norvel
// database first.
void garante(const QString& arquivo) { BaseDados::Norvel().garanteDeclarada(arquivo); }

// A page of label and field pairs in two columns, filled a row at a time.
struct PaginaPares {
    QWidget* p;
    QGridLayout* g;
    // The row that par fills; par never moves it, so callers step it with ++pg.linha after filling
    // the left pair and the right pair.
    int linha = 0;
    explicit PaginaPares(QWidget* pai) : p(new QWidget(pai)), g(new QGridLayout(p)) {}
    // With col 0 the label and field take columns 0 and 1 (the left pair); with col 2 they take
    // columns 2 and 3 (the right pair).
    void par(const QString& rotulo, QWidget* w, int col = 0)
    {
        g->addWidget(new QLabel(rotulo, p), linha, col);
        g->addWidget(w, linha, col + 1);
    }
    // The rows keep to the top and both field columns share the width.
    QWidget* termina()
    {
        g->setRowStretch(linha + 1, 1);
        g->setColumnStretch(1, 1);
        g->setColumnStretch(3, 1);
        return p;
    }
};

// With tamanho 0 or less, no maximum length is set and the QLineEdit default stays in place.
QLineEdit* editTexto(QWidget* pai, const QString& nome, int tamanho)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    return e;
}

}  // namespace

// The order of steps matters: the pages must exist before controle can find Cobrador and Usuario,
// and the buttons must exist before navegar looks them up by text.
TFoCadastroDuplicatas::TFoCadastroDuplicatas(QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_cad(std::make_unique<CadastroDuplicatas>(BaseDados::Norvel()))
{
    setObjectName(QStringLiteral("FoCadastroDuplicatas"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Duplicatas"));

    m_paginas = new QTabWidget(this);
    m_pagLista = criaLista();
    m_paginas->addTab(m_pagLista, QStringLiteral("Lista"));
    // Index 1 is the Adicional page, which the tab handler below compares against; GravarClick
    // searches these four pages for bad dates.
    m_pagDados = {criaPrincipal(), criaAdicional(), criaContasPagar(), criaObservacoes()};
    m_paginas->addTab(m_pagDados[0], QStringLiteral("Principal"));
    m_paginas->addTab(m_pagDados[1], QStringLiteral("Adicional"));
    m_paginas->addTab(m_pagDados[2], QStringLiteral("Contas a Pagar"));
    m_paginas->addTab(m_pagDados[3], QStringLiteral("Observações"));
    // The contractor name label is refreshed from the current row only when the Adicional page is
    // opened.
    connect(m_paginas, &QTabWidget::currentChanged, this, [this](int i) {
        if (m_paginas->widget(i) == m_pagDados[1])
            mostraNomeContratante();
    });

    // Each pair holds a button text and the handler it calls. Alterar, Excluir, Gravar and
    // Cancelar are looked up again later through botao by this text.
    const QList<QPair<QString, void (TFoCadastroDuplicatas::*)()>> acoes = {
        {kIncluir, &TFoCadastroDuplicatas::IncluirClick},
        {QStringLiteral("Alterar"), &TFoCadastroDuplicatas::AlterarClick},
        {QStringLiteral("Excluir"), &TFoCadastroDuplicatas::ExcluirClick},
        {QStringLiteral("Gravar"), &TFoCadastroDuplicatas::GravarClick},
        {QStringLiteral("Cancelar"), &TFoCadastroDuplicatas::CancelarClick},
        {QStringLiteral("Imprimir"), &TFoCadastroDuplicatas::ImprimirClick},
    };
    auto* botoes = CriaBotoesCadastro(this, acoes, m_botoes);
    auto* ajuda = new QPushButton(QStringLiteral("Ajuda"), this);
    connect(ajuda, &QPushButton::clicked, this, [] { AbreAjudaJanela(QStringLiteral("Financeiro"), QStringLiteral("FoCadastroDuplicatas")); });
    botoes->addWidget(ajuda);
    // The help button joins m_botoes, so editar disables it and navegar enables it again along
    // with the others.
    m_botoes << ajuda;
    EncadeiaTab(m_botoes);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas, 1);
    layout->addLayout(botoes);

    // The edition setting decides whether the Cobrador and Incluido por fields show, along with
    // their labels; the aditivo button is enabled only when SistemaAtual is "0".
    const int edicao = Sessao().EdicaoFilial;
    controle(QStringLiteral("Cobrador"))->setVisible(CobradorVisivel(edicao));
    m_rotuloCobrador->setVisible(CobradorVisivel(edicao));
    controle(QStringLiteral("Usuario"))->setVisible(IncluidoPorVisivel(edicao));
    m_rotuloUsuario->setVisible(IncluidoPorVisivel(edicao));
    m_aditivo->setEnabled(Sessao().SistemaAtual == QLatin1String("0"));

    // Starts in the browse state; tituloMudou enables Alterar and Excluir only when the titles
    // table is open and has rows.
    navegar();
    RestauraPosicaoForm(objectName(), this);
    RestauraColunasGrid(m_gradeTitulos);
    // Runs after the saved position is restored, so the window is never smaller than 900 by 600.
    resize(qMax(width(), 900), qMax(height(), 600));
}

TFoCadastroDuplicatas::~TFoCadastroDuplicatas() = default;

// Callers use the result without a null check, so the text passed must match a button's text
// exactly.
QPushButton* TFoCadastroDuplicatas::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

// Searches the bindings in creation order with no regard to case and returns the first match, or
// nullptr when no field has that name.
QWidget* TFoCadastroDuplicatas::controle(const QString& campo) const
{
    for (const Ligacao& l : m_ligacoes)
        if (l.campo.compare(campo, Qt::CaseInsensitive) == 0)
            return l.w;
    return nullptr;
}

// ---------------------------------------------------------------- pages

QWidget* TFoCadastroDuplicatas::criaLista()
{
    auto* p = new QWidget(this);
    m_pesqCodigo = editTexto(p, QStringLiteral("EditPesqCodigo"), 8);
    m_pesqCodigo->setMaximumWidth(90);
    m_pesqNome = editTexto(p, QStringLiteral("EditPesqNome"), 40);
    auto* linhaPesq = new QHBoxLayout;
    linhaPesq->addWidget(new QLabel(QStringLiteral("Código"), p));
    linhaPesq->addWidget(m_pesqCodigo);
    // The same setting picks the sort order in carregaClientes and the column that pesquisaNome
    // matches against.
    linhaPesq->addWidget(new QLabel(OrdenaPorFantasia(Sessao().EdicaoFilial) ? QStringLiteral("Fantasia")
                                                                                : QStringLiteral("Nome"),
                                    p));
    linhaPesq->addWidget(m_pesqNome, 1);

    m_modeloClientes = new ModeloLinhas(this);
    m_gradeClientes = CriaGradeLeitura(p, m_modeloClientes);
    m_gradeClientes->setObjectName(QStringLiteral("GradeClientes"));
    m_gradeClientes->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu holds one action, which opens the configured registration lookup for the selected
    // customer.
    connect(m_gradeClientes, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(QStringLiteral("Consulta Situação Cadastral Cliente - Link Pré Definido"), this,
                       &TFoCadastroDuplicatas::LinkConsultaClick);
        menu.exec(m_gradeClientes->viewport()->mapToGlobal(pos));
    });

    m_pesqDuplicata = editTexto(p, QStringLiteral("EditPesqDuplicata"), 10);
    m_pesqDuplicata->setMaximumWidth(120);
    m_bancoTitulo = new QLabel(p);
    m_bancoTitulo->setObjectName(QStringLiteral("BancoTitulo"));
    m_mostraFiltro = new QPushButton(QStringLiteral(" + Mais opções de filtros..."), p);
    m_mostraFiltro->setFlat(true);
    auto* linhaDup = new QHBoxLayout;
    linhaDup->addWidget(new QLabel(QStringLiteral("Duplicata"), p));
    linhaDup->addWidget(m_pesqDuplicata);
    linhaDup->addWidget(new QLabel(QStringLiteral("Banco"), p));
    linhaDup->addWidget(m_bancoTitulo, 1);
    linhaDup->addWidget(m_mostraFiltro);

    m_painelFiltro = new QFrame(p);
    m_painelFiltro->setObjectName(QStringLiteral("PainelFiltro"));
    m_painelFiltro->setFrameShape(QFrame::StyledPanel);
    m_vencIni = CriaEditData(m_painelFiltro, QStringLiteral("VencimentoInicial"));
    m_vencFim = CriaEditData(m_painelFiltro, QStringLiteral("VencimentoFinal"));
    m_entIni = CriaEditData(m_painelFiltro, QStringLiteral("EntradaInicial"));
    m_entFim = CriaEditData(m_painelFiltro, QStringLiteral("EntradaFinal"));
    m_situacao = new QComboBox(m_painelFiltro);
    m_situacao->setObjectName(QStringLiteral("Situacao"));
    m_situacao->addItems({QStringLiteral("Em Aberto"), QStringLiteral("Liquidadas"), QStringLiteral("Todas")});
    // Starts on "Todas". FiltrarClick casts the index straight to SituacaoFiltro, so the order of
    // these items must follow that enum.
    m_situacao->setCurrentIndex(2);
    auto* filtrar = new QPushButton(QStringLiteral("  Filtrar"), m_painelFiltro);
    connect(filtrar, &QPushButton::clicked, this, &TFoCadastroDuplicatas::FiltrarClick);
    auto* gf = new QGridLayout(m_painelFiltro);
    gf->addWidget(new QLabel(QStringLiteral("Vencimento Inicial"), m_painelFiltro), 0, 0);
    gf->addWidget(m_vencIni, 0, 1);
    gf->addWidget(new QLabel(QStringLiteral("Vencimento Final"), m_painelFiltro), 0, 2);
    gf->addWidget(m_vencFim, 0, 3);
    gf->addWidget(new QLabel(QStringLiteral("Situação"), m_painelFiltro), 0, 4);
    gf->addWidget(m_situacao, 0, 5);
    gf->addWidget(new QLabel(QStringLiteral("Entrada Inicial"), m_painelFiltro), 1, 0);
    gf->addWidget(m_entIni, 1, 1);
    gf->addWidget(new QLabel(QStringLiteral("Entrada Final"), m_painelFiltro), 1, 2);
    gf->addWidget(m_entFim, 1, 3);
    gf->addWidget(filtrar, 1, 5);
    gf->setColumnStretch(6, 1);
    m_painelFiltro->hide();
    // The flat button shows and hides the filter panel, which starts hidden.
    connect(m_mostraFiltro, &QPushButton::clicked, this, [this] { m_painelFiltro->setVisible(!m_painelFiltro->isVisible()); });

    m_modeloTitulos = new ModeloLinhas(this);
    // Returns alignment, colour and font for a grid cell from m_linhasTitulos, which
    // carregaTitulos fills row for row alongside the grid text; rows past that list get no
    // styling.
    m_modeloTitulos->papel = [this](int linha, int coluna, int papel) -> QVariant {
        if (linha >= m_linhasTitulos.size())
            return {};
        // The alignment check comes before the row lookup, so every cell in the Valor, Saldo and
        // Dias columns is right aligned whatever its colour.
        if (papel == Qt::TextAlignmentRole && coluna >= kColunaValor && coluna <= kColunaDias)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        const LinhaTitulo& t = m_linhasTitulos.at(linha);
        // The class is worked out on each call against today's date, so a window left open past
        // midnight changes colours on its next repaint.
        const CorDuplicata cor = CorDaDuplicata(t.saldo, t.vencimento, QDate::currentDate());
        if (papel == Qt::ForegroundRole) {
            switch (cor) {
            case CorDuplicata::Liquidada: return QColor(Qt::blue);
            case CorDuplicata::VencendoHoje: return QColor(Qt::darkGreen);
            case CorDuplicata::Vencida: return QColor(Qt::red);
            case CorDuplicata::Normal: break;
            }
        }
        // Bold is used only for titles due today, to match the legend.
        if (papel == Qt::FontRole && cor == CorDuplicata::VencendoHoje) {
            QFont f = font();
            f.setBold(true);
            return f;
        }
        return {};
    };
    m_gradeTitulos = CriaGradeLeitura(p, m_modeloTitulos);
    m_gradeTitulos->setObjectName(QStringLiteral("GradeDuplicatas"));
    // Shows the headers with no rows until a customer's titles are loaded.
    m_modeloTitulos->define(kTitulosGrade, {});

    auto* legenda = new QHBoxLayout;
    // These style sheets repeat the colours that papel returns by hand, so a change to one must be
    // made in the other too.
    const QList<QPair<QString, QString>> cores = {{QStringLiteral("Normal"), QStringLiteral("color: black")},
                                                  {QStringLiteral("Liquidada"), QStringLiteral("color: blue")},
                                                  {QStringLiteral("Vencendo Hoje"), QStringLiteral("color: darkgreen; font-weight: bold")},
                                                  {QStringLiteral("Vencidas"), QStringLiteral("color: red")}};
    for (const auto& c : cores) {
        auto* l = new QLabel(c.first, p);
        l->setStyleSheet(c.second);
        legenda->addWidget(l);
    }
    legenda->addStretch();

    auto* v = new QVBoxLayout(p);
    v->addLayout(linhaPesq);
    v->addWidget(m_gradeClientes, 2);
    v->addLayout(linhaDup);
    v->addWidget(m_painelFiltro);
    v->addWidget(m_gradeTitulos, 3);
    v->addLayout(legenda);

    connect(m_pesqNome, &QLineEdit::textEdited, this, &TFoCadastroDuplicatas::pesquisaNome);
    connect(m_pesqCodigo, &QLineEdit::textEdited, this, &TFoCadastroDuplicatas::pesquisaCodigo);
    connect(m_pesqDuplicata, &QLineEdit::textEdited, this, &TFoCadastroDuplicatas::pesquisaDuplicata);
    // The filter lets Enter move to the next control; for the code box it also restores name order
    // when focus leaves.
    m_pesqCodigo->installEventFilter(this);
    m_pesqNome->installEventFilter(this);
    m_pesqDuplicata->installEventFilter(this);
    return p;
}

// Builds the widget for the given tipo, ties its edit signal to campoMudou for that field, and
// records the Ligacao. Line edits emit textEdited only for user input, so setText during a load
// does not write back.
QWidget* TFoCadastroDuplicatas::liga(const QString& campo, TipoLigacao tipo, QWidget* pai, int tamanho)
{
    QWidget* w = nullptr;
    switch (tipo) {
    case TipoLigacao::Data:
        w = CriaEditData(pai, campo);
        // Data widgets are treated as QLineEdit here, in campoMudou and in carregaCampos.
        connect(static_cast<QLineEdit*>(w), &QLineEdit::textEdited, this, [this, campo] { campoMudou(campo); });
        break;
    case TipoLigacao::Logico: {
        auto* c = new QCheckBox(pai);
        c->setObjectName(campo);
        connect(c, &QCheckBox::toggled, this, [this, campo] { campoMudou(campo); });
        w = c;
        break;
    }
    // Texto, Valor, Numero and Inteiro all become line edits; only the validator, the alignment
    // and the length limit differ.
    default: {
        auto* e = editTexto(pai, campo, tamanho);
        // Only Texto is limited to the size of its table column; the numeric types are held in
        // check by their validators.
        if (tipo == TipoLigacao::Texto)
            LimitaAoCampo(e, m_cad->titulos(), campo);
        if (tipo == TipoLigacao::Valor || tipo == TipoLigacao::Inteiro || tipo == TipoLigacao::Numero)
            e->setAlignment(Qt::AlignRight);
        if (tipo == TipoLigacao::Valor || tipo == TipoLigacao::Numero)
            AceitaValor(e);
        else if (tipo == TipoLigacao::Inteiro)
            AceitaInteiro(e);
        connect(e, &QLineEdit::textEdited, this, [this, campo] { campoMudou(campo); });
        w = e;
        break;
    }
    }
    w->installEventFilter(this);
    // carregaCampos visits the bindings in this order, which is the order they were created.
    m_ligacoes.append({campo, w, tipo});
    return w;
}

// The blank first item has no data, so choosing it writes a null field. Each other item shows
// column 1 of the query and stores column 0 as a qlonglong. If the query fails, only the blank
// item remains.
QComboBox* TFoCadastroDuplicatas::ligaCodigo(const QString& campo, QWidget* pai, const QString& sql,
                                             const QVariantList& valores, const QString& tabela)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(campo);
    c->addItem(QString(), QVariant());
    garante(tabela);
    Consulta q(BaseDados::Norvel(), sql, valores);
    if (q.executa())
        while (q.proximo())
            c->addItem(q.valor(1).toString(), QVariant(q.valor(0).toLongLong()));
    // currentIndexChanged also fires when the index is set in code, so campoMudou depends on
    // m_carregando to skip changes made during a load.
    connect(c, &QComboBox::currentIndexChanged, this, [this, campo] { campoMudou(campo); });
    c->installEventFilter(this);
    m_ligacoes.append({campo, c, TipoLigacao::Codigo});
    return c;
}

// The combo is editable and stores the text itself rather than a code; currentTextChanged fires on
// each keystroke.
QComboBox* TFoCadastroDuplicatas::ligaTextoLista(const QString& campo, QWidget* pai, const QString& sql,
                                                 const QString& tabela)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(campo);
    c->setEditable(true);
    c->addItem(QString());
    garante(tabela);
    Consulta q(BaseDados::Norvel(), sql);
    if (q.executa())
        while (q.proximo())
            c->addItem(q.valor(0).toString());
    connect(c, &QComboBox::currentTextChanged, this, [this, campo] { campoMudou(campo); });
    c->installEventFilter(this);
    m_ligacoes.append({campo, c, TipoLigacao::TextoLista});
    return c;
}

QWidget* TFoCadastroDuplicatas::criaPrincipal()
{
    PaginaPares pg(this);
    QWidget* p = pg.p;
    const int filial = Sessao().CodigoFilial;
    // Documento and Entrada are disabled; together they are the key that mostraTitulo uses to find
    // a title.
    auto* doc = liga(QStringLiteral("DUPLICATA"), TipoLigacao::Texto, p, 10);
    doc->setEnabled(false);
    pg.par(QStringLiteral("Documento"), doc);
    auto* ent = liga(QStringLiteral("DATA_ENT"), TipoLigacao::Data, p);
    ent->setEnabled(false);
    pg.par(QStringLiteral("Entrada"), ent, 2);
    // The left and right pairs of this row are filled, so the next fields go on a new row.
    ++pg.linha;
    pg.par(QStringLiteral("Emissao"), liga(QStringLiteral("DATA_EMI"), TipoLigacao::Data, p));
    auto* venc = liga(QStringLiteral("DATA_VEN"), TipoLigacao::Data, p);
    m_tipoVcto = new QComboBox(p);
    m_tipoVcto->setObjectName(QStringLiteral("TipoVencimento"));
    // The item order must follow TipoVencimento, because the index is cast to that enum below and
    // set from it in carregaCampos.
    m_tipoVcto->addItems({QString(), QStringLiteral("A VISTA"), QStringLiteral("APRESENTAÇÃO")});
    auto* caixaVenc = new QHBoxLayout;
    caixaVenc->addWidget(venc);
    caixaVenc->addWidget(m_tipoVcto);
    // This cell is placed by hand because it holds a layout, and par only takes a widget.
    pg.g->addWidget(new QLabel(QStringLiteral("Vencimento"), p), pg.linha, 2);
    pg.g->addLayout(caixaVenc, pg.linha, 3);
    ++pg.linha;
    pg.par(QStringLiteral("Valor"), liga(QStringLiteral("VALOR"), TipoLigacao::Valor, p));
    auto* saldo = liga(QStringLiteral("Saldo"), TipoLigacao::Valor, p);
    saldo->setEnabled(false);
    pg.par(QStringLiteral("Saldo"), saldo, 2);
    ++pg.linha;
    pg.par(QStringLiteral("Número Nota"), liga(QStringLiteral("Nota"), TipoLigacao::Inteiro, p));
    pg.par(QStringLiteral("Pedido"), liga(QStringLiteral("PEDIDO"), TipoLigacao::Texto, p, 10), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Tipo"), ligaCodigo(QStringLiteral("TDoc_Cod"), p,
                                             QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC ORDER BY TDOC_NOME"),
                                             {}, QStringLiteral("TIPOD_CC.DB")));
    pg.par(QStringLiteral("Banco"), ligaCodigo(QStringLiteral("Cod_Banco"), p,
                                              QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY NOME"),
                                              {filial}, QStringLiteral("Banco.DB")),
        2);
    ++pg.linha;
    pg.par(QStringLiteral("Historico"),
        ligaCodigo(QStringLiteral("Cod_Histo"), p,
                   QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"), {},
                   QStringLiteral("HISTCC.DB")));
    // Only accounts at level 5 of the cash flow plan are listed.
    pg.par(QStringLiteral("Fluxo"), ligaCodigo(QStringLiteral("Reduzido"), p,
                                              QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE NIVEL = ? "
                                                             "ORDER BY DESCRICAO"),
                                              {QStringLiteral("5")}, QStringLiteral("PLNCTAFC.DB")),
        2);
    ++pg.linha;
    const QString sqlVend = QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE");
    pg.par(QStringLiteral("Vendedor"), ligaCodigo(QStringLiteral("Cod_Vend1"), p, sqlVend, {filial}, QStringLiteral("VENDEDOR.DB")));
    // Vendedor 2 uses the same query as Vendedor 1. The x button goes back to the blank item,
    // which writes a null field while editing.
    auto* vend2 = ligaCodigo(QStringLiteral("Cod_Vend2"), p, sqlVend, {filial}, QStringLiteral("VENDEDOR.DB"));
    auto* limpa = new QToolButton(p);
    limpa->setObjectName(QStringLiteral("LimpaVendedor2"));
    limpa->setText(QStringLiteral("x"));
    limpa->setFocusPolicy(Qt::NoFocus);
    connect(limpa, &QToolButton::clicked, this, [vend2] { vend2->setCurrentIndex(0); });
    auto* caixaVend2 = new QHBoxLayout;
    caixaVend2->addWidget(vend2, 1);
    caixaVend2->addWidget(limpa);
    pg.g->addWidget(new QLabel(QStringLiteral("Vendedor 2"), p), pg.linha, 2);
    pg.g->addLayout(caixaVend2, pg.linha, 3);
    ++pg.linha;
    pg.par(QStringLiteral("Comissão 1"), liga(QStringLiteral("COMISS1"), TipoLigacao::Numero, p));
    pg.par(QStringLiteral("Comissão 2"), liga(QStringLiteral("COMISS2"), TipoLigacao::Numero, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Obs."), liga(QStringLiteral("OBS1"), TipoLigacao::Texto, p, 50));
    pg.par(QStringLiteral("Obs."), liga(QStringLiteral("OBS2"), TipoLigacao::Texto, p, 50), 2);
    ++pg.linha;
    // The Cobrador label is kept as a member so that the constructor can hide it together with its
    // field.
    m_rotuloCobrador = new QLabel(QStringLiteral("Cobrador"), p);
    pg.g->addWidget(m_rotuloCobrador, pg.linha, 0);
    pg.g->addWidget(ligaTextoLista(QStringLiteral("Cobrador"), p,
                                   QStringLiteral("SELECT TR_NOME FROM Transpor ORDER BY TR_NOME"), QStringLiteral("Transpor.DB")),
                    pg.linha, 1);
    m_rotuloUsuario = new QLabel(QStringLiteral("Incluido por"), p);
    auto* usuario = liga(QStringLiteral("Usuario"), TipoLigacao::Texto, p, 60);
    usuario->setEnabled(false);
    pg.g->addWidget(m_rotuloUsuario, pg.linha, 2);
    pg.g->addWidget(usuario, pg.linha, 3);
    pg.termina();

    // Leaving the due date lets m_cad recalculate from it; leaving the emission date only
    // refreshes whether the due-type list is enabled.
    connect(static_cast<QLineEdit*>(venc), &QLineEdit::editingFinished, this, &TFoCadastroDuplicatas::saiVencimento);
    connect(static_cast<QLineEdit*>(controle(QStringLiteral("DATA_EMI"))), &QLineEdit::editingFinished, this,
            &TFoCadastroDuplicatas::atualizaTipoVencimento);
    // The due type is not a bound field: it goes straight into m_cad->tipoVencimento. qMax turns
    // the -1 of an empty selection into 0, and changes made during a load are ignored.
    connect(m_tipoVcto, &QComboBox::currentIndexChanged, this, [this](int i) {
        if (!m_carregando)
            m_cad->tipoVencimento = static_cast<TipoVencimento>(qMax(0, i));
    });
    m_tipoVcto->installEventFilter(this);
    return p;
}

QWidget* TFoCadastroDuplicatas::criaAdicional()
{
    PaginaPares pg(this);
    QWidget* p = pg.p;
    const int filial = Sessao().CodigoFilial;
    auto* contrato = ligaTextoLista(QStringLiteral("Contrato"), p,
                                    QStringLiteral("SELECT CONTRATO FROM Contrato ORDER BY CONTRATO"),
                                    QStringLiteral("Contrato.DB"));
    // The contract code is limited to 8 characters through the combo's own line edit.
    contrato->lineEdit()->setMaxLength(8);
    m_aditivo = new QPushButton(QStringLiteral("!"), p);
    m_aditivo->setObjectName(QStringLiteral("BotaoAditivo"));
    m_aditivo->setMaximumWidth(28);
    connect(m_aditivo, &QPushButton::clicked, this, &TFoCadastroDuplicatas::AditivoClick);
    auto* caixaContrato = new QHBoxLayout;
    caixaContrato->addWidget(contrato, 1);
    caixaContrato->addWidget(m_aditivo);
    pg.g->addWidget(new QLabel(QStringLiteral("Aditivo"), p), pg.linha, 0);
    pg.g->addLayout(caixaContrato, pg.linha, 1);
    garante(QStringLiteral("Clifor.DB"));
    // Lists only the customers of Sistema "1" for the session branch; the full name is shown
    // apart, in m_nomeContratante.
    auto* contratante = ligaCodigo(QStringLiteral("Contratant"), p,
                                   QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? AND Sistema = ? "
                                                  "ORDER BY NOME"),
                                   {filial, QStringLiteral("1")}, QStringLiteral("Clifor.DB"));
    pg.par(QStringLiteral("Contratante"), contratante, 2);
    ++pg.linha;
    m_nomeContratante = new QLabel(p);
    m_nomeContratante->setObjectName(QStringLiteral("NomeContratante"));
    pg.g->addWidget(m_nomeContratante, pg.linha, 3);
    ++pg.linha;
    pg.par(QStringLiteral("Contabil"), ligaCodigo(QStringLiteral("COD_CONTAB"), p,
                                                 QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas ORDER BY NOME"), {},
                                                 QStringLiteral("Contas.DB")));
    pg.par(QStringLiteral("Cent.Custo"), ligaCodigo(QStringLiteral("Cod_CCusto"), p,
                                                   QStringLiteral("SELECT Cod_CCusto, NOME_CC FROM CUSTOCC ORDER BY NOME_CC"),
                                                   {}, QStringLiteral("Custocc.DB")),
        2);
    ++pg.linha;
    pg.par(QStringLiteral("Registro"), liga(QStringLiteral("NUM_REGIST"), TipoLigacao::Texto, p, 20));
    pg.par(QStringLiteral("Instr.Banco"), liga(QStringLiteral("Instr_Banc"), TipoLigacao::Inteiro, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("% Juros Atraso"), liga(QStringLiteral("PERC_JURO"), TipoLigacao::Numero, p));
    pg.par(QStringLiteral("Juros por Dia"), liga(QStringLiteral("DPL_JURCOB"), TipoLigacao::Valor, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Deve Juros"), liga(QStringLiteral("DEVE_JURO"), TipoLigacao::Texto, p, 1));
    pg.par(QStringLiteral("Dias Prot."), liga(QStringLiteral("PROTEST_DD"), TipoLigacao::Inteiro, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Desconto"), liga(QStringLiteral("PER_DESC"), TipoLigacao::Numero, p));
    pg.par(QStringLiteral("Data Remessa"), liga(QStringLiteral("DTA_REMESS"), TipoLigacao::Data, p), 2);
    ++pg.linha;
    auto* prorr = liga(QStringLiteral("Dias_Prorr"), TipoLigacao::Inteiro, p);
    pg.par(QStringLiteral("Dias Prorr."), prorr);
    // Kept in step with the due date, not shown.
    liga(QStringLiteral("Data_VcOri"), TipoLigacao::Data, p)->hide();
    ++pg.linha;
    pg.par(QStringLiteral("Deságio"), liga(QStringLiteral("Vlr_Desag"), TipoLigacao::Valor, p));
    pg.par(QStringLiteral("Ad Valorem"), liga(QStringLiteral("Vlr_AdVal"), TipoLigacao::Valor, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Tx.Cobrança"), liga(QStringLiteral("Taxa_Cobr"), TipoLigacao::Valor, p));
    pg.par(QStringLiteral("Vlr.IOF"), liga(QStringLiteral("Vlr_IOF"), TipoLigacao::Valor, p), 2);
    ++pg.linha;
    pg.par(QStringLiteral("Vlr.CPMF"), liga(QStringLiteral("Vlr_CPMF"), TipoLigacao::Valor, p));
    return pg.termina();
}

QWidget* TFoCadastroDuplicatas::criaContasPagar()
{
    auto* p = new QWidget(this);
    auto* f = new QFormLayout(p);
    f->addRow(QStringLiteral("Tipo Cobrança"), liga(QStringLiteral("Tipo_Cobranca"), TipoLigacao::Texto, p, 1));
    f->addRow(QStringLiteral("IPTE"), liga(QStringLiteral("Cod_Barras"), TipoLigacao::Texto, p, 50));
    f->addRow(QStringLiteral("Banco Favorecido"), liga(QStringLiteral("Banco_Favorecido"), TipoLigacao::Inteiro, p));
    f->addRow(QStringLiteral("Agência Favorecido"), liga(QStringLiteral("Ag_Favorecido"), TipoLigacao::Texto, p, 5));
    f->addRow(QStringLiteral("Conta Favorecido"), liga(QStringLiteral("Conta_Favorecido"), TipoLigacao::Texto, p, 10));
    f->addRow(QStringLiteral("Nosso Número Favorecido"),
              liga(QStringLiteral("NossoNumero_Favorecido"), TipoLigacao::Texto, p, 20));
    f->addRow(QStringLiteral("Uso do Banco"), liga(QStringLiteral("UsoDoBanco"), TipoLigacao::Texto, p, 20));
    // A Logico binding is always built as a QCheckBox, so this cast holds.
    auto* nao = static_cast<QCheckBox*>(liga(QStringLiteral("NaoEnviarBanco"), TipoLigacao::Logico, p));
    nao->setText(QStringLiteral("Não enviar para banco"));
    f->addRow(QString(), nao);
    return p;
}

QWidget* TFoCadastroDuplicatas::criaObservacoes()
{
    auto* p = new QWidget(this);
    // The memo is not a Ligacao. carregaCampos fills it from m_cad->observacao, and GravarClick
    // copies it back before saving.
    m_obs = new QPlainTextEdit(p);
    m_obs->setObjectName(QStringLiteral("Observacao"));
    auto* v = new QVBoxLayout(p);
    v->addWidget(m_obs);
    return p;
}

// ---------------------------------------------------------------- field binding

void TFoCadastroDuplicatas::campoMudou(const QString& campo)
{
    for (const Ligacao& l : m_ligacoes)
        if (l.campo == campo)
            campoMudou(l);
}

// Turns the widget's value into a QVariant by its type and stores it in the current row. Nothing
// is stored during a load or outside edit mode.
void TFoCadastroDuplicatas::campoMudou(const Ligacao& l)
{
    if (m_carregando || !m_cad->editando())
        return;
    Tabela& t = m_cad->titulos();
    QVariant v;
    switch (l.tipo) {
    case TipoLigacao::Data: {
        const QDate d = LeData(static_cast<QLineEdit*>(l.w));
        // A blank or bad date is stored as a null QDate rather than as an invalid variant.
        v = d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
        break;
    }
    case TipoLigacao::Valor: {
        const QString txt = static_cast<QLineEdit*>(l.w)->text().trimmed();
        bool ok = false;
        const Dinheiro d = Dinheiro::deTexto(txt, &ok);
        // Empty or unreadable text stores an invalid variant, which leaves the field null.
        v = txt.isEmpty() || !ok ? QVariant() : d.paraVariant();
        break;
    }
    case TipoLigacao::Numero: {
        const QString txt = static_cast<QLineEdit*>(l.w)->text().trimmed();
        bool ok = false;
        // Parsed with Brazilian number rules, so "1.234,5" gives 1234.5; empty text fails and
        // stores null.
        const double d = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(txt, &ok);
        v = ok ? QVariant(d) : QVariant();
        break;
    }
    case TipoLigacao::Inteiro: {
        bool ok = false;
        // A plain parse: "1.000" fails and stores null instead of 1000.
        const qlonglong n = static_cast<QLineEdit*>(l.w)->text().trimmed().toLongLong(&ok);
        v = ok ? QVariant(n) : QVariant();
        break;
    }
    case TipoLigacao::Codigo:
        // The blank first item has no data, so choosing it stores an invalid variant.
        v = static_cast<QComboBox*>(l.w)->currentData();
        break;
    case TipoLigacao::TextoLista:
        v = static_cast<QComboBox*>(l.w)->currentText();
        break;
    case TipoLigacao::Logico:
        v = static_cast<QCheckBox*>(l.w)->isChecked();
        break;
    case TipoLigacao::Texto:
        v = static_cast<QLineEdit*>(l.w)->text();
        break;
    }
    t.defineValor(l.campo, v);
}

// Fills every bound widget from the current row. With no row, that is not editing and with a
// closed or empty table, every widget is cleared. m_carregando blocks write-back until all widgets
// are set.
void TFoCadastroDuplicatas::carregaCampos()
{
    m_carregando = true;
    Tabela& t = m_cad->titulos();
    const bool temLinha = m_cad->editando() || (t.aberta() && !t.vazia());
    const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    for (const Ligacao& l : m_ligacoes) {
        const QVariant v = temLinha ? t.valor(l.campo) : QVariant();
        // Treats both an invalid variant and a null value as empty.
        const bool nulo = !v.isValid() || v.isNull();
        switch (l.tipo) {
        case TipoLigacao::Data:
            MostraData(static_cast<QLineEdit*>(l.w), nulo ? QDate() : t.data(l.campo));
            break;
        case TipoLigacao::Valor:
            static_cast<QLineEdit*>(l.w)->setText(nulo ? QString() : t.dinheiro(l.campo).formata());
            break;
        case TipoLigacao::Numero:
            static_cast<QLineEdit*>(l.w)->setText(nulo ? QString() : br.toString(t.numero(l.campo)));
            break;
        case TipoLigacao::Inteiro:
            static_cast<QLineEdit*>(l.w)->setText(nulo ? QString() : QString::number(t.inteiro(l.campo)));
            break;
        case TipoLigacao::Codigo: {
            auto* c = static_cast<QComboBox*>(l.w);
            // A code that is not in the list, for example 37, gets an item "37" added and
            // selected; that item stays in the combo for later loads.
            const int i = nulo ? 0 : c->findData(QVariant(qlonglong(t.inteiro(l.campo))));
            c->setCurrentIndex(i < 0 ? 0 : i);
            if (i < 0 && !nulo) {
                // A code the list does not hold stays visible as it is.
                c->addItem(QString::number(t.inteiro(l.campo)), QVariant(qlonglong(t.inteiro(l.campo))));
                c->setCurrentIndex(c->count() - 1);
            }
            break;
        }
        case TipoLigacao::TextoLista:
            static_cast<QComboBox*>(l.w)->setCurrentText(nulo ? QString() : t.texto(l.campo));
            break;
        case TipoLigacao::Logico:
            static_cast<QCheckBox*>(l.w)->setChecked(!nulo && t.logico(l.campo));
            break;
        case TipoLigacao::Texto:
            static_cast<QLineEdit*>(l.w)->setText(nulo ? QString() : t.texto(l.campo));
            break;
        }
    }
    // The due type and the memo come from m_cad rather than from table fields.
    m_tipoVcto->setCurrentIndex(static_cast<int>(m_cad->tipoVencimento));
    m_obs->setPlainText(m_cad->observacao);
    m_carregando = false;
    // Called after the flag is cleared so that the due-type list is enabled for the state that was
    // just loaded.
    atualizaTipoVencimento();
}

// ---------------------------------------------------------------- list

void TFoCadastroDuplicatas::carregaClientes(bool porCodigo)
{
    // The current customer's code is saved before the list is rebuilt, so the same customer can be
    // selected again.
    const int atual = clienteAtual();
    const DadosSessao& s = Sessao();
    garante(QStringLiteral("Clifor.DB"));
    QString ordem = QStringLiteral("Nome");
    if (porCodigo)
        ordem = QStringLiteral("Cod_Clifor");
    else if (OrdenaPorFantasia(s.EdicaoFilial))
        ordem = QStringLiteral("Fantasia");
    Consulta c(BaseDados::Norvel(),
               QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, Nome, Cod_Vend1, Fantasia, CGC FROM Clifor "
                              "WHERE Filial = ? AND Sistema = ? ORDER BY ")
                   + ordem,
               {s.CodigoFilial, s.SistemaAtual});
    m_clientes.clear();
    QList<QStringList> linhas;
    if (c.executa())
        while (c.proximo()) {
            Cliente cl;
            cl.codigo = int(c.inteiro(QStringLiteral("Cod_Clifor")));
            cl.nome = c.texto(QStringLiteral("Nome"));
            cl.fantasia = c.texto(QStringLiteral("Fantasia"));
            cl.cgc = c.texto(QStringLiteral("CGC"));
            cl.vendedor = int(c.inteiro(QStringLiteral("Cod_Vend1")));
            m_clientes.append(cl);
            linhas.append({QString::number(cl.codigo), cl.nome, cl.fantasia});
        }
    // Records the current order so that the searches know when to reload in the other order.
    m_ordemCodigo = porCodigo;
    m_modeloClientes->define({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fantasia")}, linhas);
    m_gradeClientes->setColumnWidth(0, 70);
    m_gradeClientes->setColumnWidth(1, 320);
    m_gradeClientes->setColumnWidth(2, 220);
    // All links from the old selection model are removed before a new one is made, so clienteMudou
    // is never connected twice.
    disconnect(m_gradeClientes->selectionModel(), nullptr, this, nullptr);
    connect(m_gradeClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFoCadastroDuplicatas::clienteMudou);
    // When the previous customer is gone, row 0 is selected and the signal reloads titles. When
    // the list is empty there is no row change, so clienteMudou is called directly and opens
    // titles for code 0.
    if (!m_clientes.isEmpty() && !mostraCliente(atual))
        m_gradeClientes->setCurrentIndex(m_modeloClientes->index(0, 1));
    else if (m_clientes.isEmpty())
        clienteMudou();
}

// Returns 0 when no valid row is selected.
int TFoCadastroDuplicatas::clienteAtual() const
{
    const int i = m_gradeClientes->currentIndex().row();
    return i >= 0 && i < m_clientes.size() ? m_clientes.at(i).codigo : 0;
}

// Setting the row that is already current emits no currentRowChanged, so in that case clienteMudou
// is called directly. Returns false, with nothing changed, when the code is not in the list.
bool TFoCadastroDuplicatas::mostraCliente(int codClifor)
{
    for (int i = 0; i < m_clientes.size(); ++i)
        if (m_clientes.at(i).codigo == codClifor) {
            if (m_gradeClientes->currentIndex().row() == i)
                clienteMudou();
            else
                m_gradeClientes->setCurrentIndex(m_modeloClientes->index(i, 1));
            return true;
        }
    return false;
}

// Lets a caller position the window on one title: the customer is selected first, then the title
// is found by DUPLICATA and DATA_ENT, and the grid follows the table position.
bool TFoCadastroDuplicatas::mostraTitulo(int codClifor, const QString& duplicata, const QDate& dataEnt)
{
    // Positioned before it is first shown: the customer list is read now, and kept when shown.
    if (!m_aberta) {
        m_aberta = true;
        carregaClientes();
    }
    if (!mostraCliente(codClifor))
        return false;
    Tabela& t = m_cad->titulos();
    if (!t.aberta() || !t.localiza({QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT")}, {duplicata, dataEnt}))
        return false;
    m_gradeTitulos->setCurrentIndex(m_modeloTitulos->index(t.posicao(), 0));
    return true;
}

// Ignored while editing, so moving the customer grid cannot reopen titles over an unsaved buffer.
// After an error the grid is still rebuilt.
void TFoCadastroDuplicatas::clienteMudou()
{
    if (m_cad->editando())
        return;
    QString erro;
    if (!m_cad->abreTitulos(clienteAtual(), &erro))
        Dialogo().erro(erro);
    carregaTitulos();
}

// Walks the whole table to build the grid rows and the colour data, and this moves the cursor, so
// the saved position is restored. It is clamped to the new row count: position 7 with 5 rows gives
// 4.
void TFoCadastroDuplicatas::carregaTitulos()
{
    Tabela& t = m_cad->titulos();
    m_linhasTitulos.clear();
    QList<QStringList> linhas;
    int atual = 0;
    if (t.aberta() && !t.vazia()) {
        atual = t.posicao();
        for (t.primeiro(); !t.fim(); t.proximo()) {
            m_linhasTitulos.append({t.dinheiro(QStringLiteral("Saldo")), t.data(QStringLiteral("DATA_VEN"))});
            linhas.append({t.texto(QStringLiteral("DUPLICATA")), TextoData(t.data(QStringLiteral("DATA_ENT"))),
                           TextoData(t.data(QStringLiteral("DATA_EMI"))), TextoData(t.data(QStringLiteral("DATA_VEN"))),
                           t.dinheiro(QStringLiteral("VALOR")).formata(), t.dinheiro(QStringLiteral("Saldo")).formata(),
                           QString::number(t.inteiro(QStringLiteral("Dias"))),
                           t.nulo(QStringLiteral("Nota")) ? QString() : QString::number(t.inteiro(QStringLiteral("Nota"))),
                           t.texto(QStringLiteral("OBS1"))});
        }
        t.vaiPara(qBound(0, atual, int(linhas.size()) - 1));
    }
    // The selection signal is held off while the model is reset, and tituloMudou is called once at
    // the end instead.
    disconnect(m_gradeTitulos->selectionModel(), nullptr, this, nullptr);
    m_modeloTitulos->define(kTitulosGrade, linhas);
    connect(m_gradeTitulos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFoCadastroDuplicatas::tituloMudou);
    if (!linhas.isEmpty())
        m_gradeTitulos->setCurrentIndex(m_modeloTitulos->index(t.posicao(), 0));
    tituloMudou();
}

// Outside edit mode, moves the table cursor to the selected grid row. Then it shows that title's
// bank name and enables Alterar and Excluir only when titles exist.
void TFoCadastroDuplicatas::tituloMudou()
{
    Tabela& t = m_cad->titulos();
    const int i = m_gradeTitulos->currentIndex().row();
    if (!m_cad->editando() && t.aberta() && i >= 0 && i < t.quantidade())
        t.vaiPara(i);
    QString banco;
    if (t.aberta() && !t.vazia() && !t.nulo(QStringLiteral("Cod_Banco"))) {
        garante(QStringLiteral("Banco.DB"));
        banco = Consulta::escalar(BaseDados::Norvel(),
                                  QStringLiteral("SELECT NOME FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                  {t.inteiro(QStringLiteral("Filial")), t.inteiro(QStringLiteral("Cod_Banco"))})
                    .toString();
    }
    m_bancoTitulo->setText(banco);
    const bool tem = t.aberta() && !t.vazia();
    if (!m_cad->editando()) {
        botao(QStringLiteral("Alterar"))->setEnabled(tem);
        botao(QStringLiteral("Excluir"))->setEnabled(tem);
    }
}

// Selects the first customer whose name or trade name starts with the text, ignoring case. Empty
// text or no match leaves the selection as it is; a list ordered by code is reloaded by name
// first.
void TFoCadastroDuplicatas::pesquisaNome(const QString& texto)
{
    if (texto.isEmpty())
        return;
    if (m_ordemCodigo)
        carregaClientes(false);
    const bool fantasia = OrdenaPorFantasia(Sessao().EdicaoFilial);
    for (int i = 0; i < m_clientes.size(); ++i) {
        const QString& alvo = fantasia ? m_clientes[i].fantasia : m_clientes[i].nome;
        if (alvo.startsWith(texto, Qt::CaseInsensitive)) {
            m_gradeClientes->setCurrentIndex(m_modeloClientes->index(i, 1));
            return;
        }
    }
}

// Text that is not a number is ignored. The list is reloaded in code order, and the first code at
// or above the typed one is chosen: with codes 10, 25 and 40, typing 20 selects 25. If no code is
// that high, the selection stays.
void TFoCadastroDuplicatas::pesquisaCodigo(const QString& texto)
{
    bool ok = false;
    const int codigo = texto.trimmed().toInt(&ok);
    if (!ok)
        return;
    if (!m_ordemCodigo)
        carregaClientes(true);
    // The nearest code from the one typed on.
    for (int i = 0; i < m_clientes.size(); ++i)
        if (m_clientes.at(i).codigo >= codigo) {
            m_gradeClientes->setCurrentIndex(m_modeloClientes->index(i, 0));
            return;
        }
}

void TFoCadastroDuplicatas::pesquisaDuplicata(const QString& texto)
{
    Tabela& t = m_cad->titulos();
    // Only searches while browsing an open table, so the grid is not moved during an edit.
    if (texto.isEmpty() || !t.aberta() || m_cad->editando())
        return;
    if (t.localiza({QStringLiteral("DUPLICATA")}, {texto}, true, true))
        m_gradeTitulos->setCurrentIndex(m_modeloTitulos->index(t.posicao(), 0));
}

// Looks up the contractor's name by the row's Filial and Contratant; the label is cleared when the
// field is null or the table is closed.
void TFoCadastroDuplicatas::mostraNomeContratante()
{
    Tabela& t = m_cad->titulos();
    QString nome;
    if (t.aberta() && !t.nulo(QStringLiteral("Contratant")))
        nome = Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT Nome FROM CliFor WHERE Filial = ? AND Cod_CliFor = ?"),
                                 {t.inteiro(QStringLiteral("Filial")), t.inteiro(QStringLiteral("Contratant"))})
                   .toString();
    m_nomeContratante->setText(nome);
}

// ---------------------------------------------------------------- states

void TFoCadastroDuplicatas::editar()
{
    for (QPushButton* b : m_botoes)
        b->setEnabled(false);
    botao(QStringLiteral("Gravar"))->setEnabled(true);
    botao(QStringLiteral("Cancelar"))->setEnabled(true);
    m_paginas->setTabVisible(0, false);
    for (int i = 1; i < m_paginas->count(); ++i)
        m_paginas->setTabVisible(i, true);
    m_paginas->setCurrentIndex(1);
    const int edicao = Sessao().EdicaoFilial;
    controle(QStringLiteral("DATA_VEN"))->setEnabled(!m_cad->vencimentoSomenteLeitura());
    controle(QStringLiteral("Cod_Vend1"))
        ->setEnabled(m_cad->modo() == CadastroDuplicatas::Modo::Inclusao
                     || VendedorAlteravel(edicao, int(m_cad->titulos().inteiro(QStringLiteral("Cod_Clifor")))));
    carregaCampos();
    controle(QStringLiteral("VALOR"))->setFocus();
}

// Returns to the browse state: every button except Gravar and Cancelar is enabled and only the
// list tab shows. tituloMudou then sets Alterar and Excluir again by whether titles exist.
void TFoCadastroDuplicatas::navegar()
{
    for (QPushButton* b : m_botoes)
        b->setEnabled(true);
    botao(QStringLiteral("Gravar"))->setEnabled(false);
    botao(QStringLiteral("Cancelar"))->setEnabled(false);
    for (int i = 1; i < m_paginas->count(); ++i)
        m_paginas->setTabVisible(i, false);
    m_paginas->setTabVisible(0, true);
    m_paginas->setCurrentIndex(0);
    tituloMudou();
}

// Customers are loaded once. m_aberta is shared with mostraTitulo, so whichever runs first does
// the load.
void TFoCadastroDuplicatas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    carregaClientes();
    m_pesqNome->setFocus();
}

// Any open edit is discarded and the titles table is closed before the window goes, since
// WA_DeleteOnClose destroys it.
void TFoCadastroDuplicatas::closeEvent(QCloseEvent* e)
{
    if (m_cad->editando())
        m_cad->cancelar();
    m_cad->titulos().fecha();
    SalvaColunasGrid(true, m_gradeTitulos);
    QWidget::closeEvent(e);
}

bool TFoCadastroDuplicatas::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter moves to the next control (the observation memo keeps its own Enter).
    if (EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }))
        return true;
    // When focus leaves the code search while the list is in code order, the list goes back to
    // name order; carregaClientes keeps the same customer selected.
    if (e->type() == QEvent::FocusOut && alvo == m_pesqCodigo && m_ordemCodigo)
        carregaClientes(false);
    return QWidget::eventFilter(alvo, e);
}

// ---------------------------------------------------------------- commands

void TFoCadastroDuplicatas::IncluirClick()
{
    if (!m_cad->podeIncluir())
        return;
    InclusaoDuplicata inicial;
    const int i = m_gradeClientes->currentIndex().row();
    if (i >= 0 && i < m_clientes.size()) {
        inicial.nome = m_clientes.at(i).nome;
        inicial.fantasia = m_clientes.at(i).fantasia;
    }
    if (Sessao().EdicaoFilial == EdicaoDuplicatas::RepeteInclusao && !m_cad->ultimaInclusao().duplicata.isEmpty())
        inicial = m_cad->ultimaInclusao();
    TFoIncDupl dialogo(inicial, this);
    if (dialogo.exec() != QDialog::Accepted)
        return;
    const InclusaoDuplicata d = dialogo.resultado();
    if (!m_cad->incluir(d)) {
        clienteMudou();
        return;
    }
    // The customer list moves to the chosen customer; the new title waits in the buffer.
    m_carregando = true;
    for (int k = 0; k < m_clientes.size(); ++k)
        if (m_clientes.at(k).codigo == d.codClifor) {
            // The signal is disconnected so that moving to the new title's customer does not
            // reopen titles.
            disconnect(m_gradeClientes->selectionModel(), nullptr, this, nullptr);
            m_gradeClientes->setCurrentIndex(m_modeloClientes->index(k, 1));
            connect(m_gradeClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
                    &TFoCadastroDuplicatas::clienteMudou);
            break;
        }
    // setText emits no textEdited, so filling the search box does not start a search.
    m_pesqNome->setText(OrdenaPorFantasia(Sessao().EdicaoFilial) ? d.fantasia : d.nome);
    m_carregando = false;
    editar();
}

void TFoCadastroDuplicatas::AlterarClick()
{
    if (!m_cad->alterar())
        return;
    editar();
}

void TFoCadastroDuplicatas::GravarClick()
{
    // A typed date that is no date keeps the title in edit, its page shown and the box focused.
    for (const Ligacao& l : std::as_const(m_ligacoes)) {
        if (l.tipo != TipoLigacao::Data)
            continue;
        for (QWidget* pagina : std::as_const(m_pagDados))
            if (pagina->isAncestorOf(l.w) && !ConfereData(static_cast<QLineEdit*>(l.w))) {
                m_paginas->setCurrentWidget(pagina);
                l.w->setFocus();
                return;
            }
    }
    // The memo is not bound, so it is copied into m_cad just before saving. A failed save stays in
    // edit mode.
    m_cad->observacao = m_obs->toPlainText();
    if (!m_cad->gravar())
        return;
    // navegar comes first so that the grid is rebuilt in browse state, where tituloMudou can move
    // the table cursor.
    navegar();
    carregaTitulos();
}

void TFoCadastroDuplicatas::CancelarClick()
{
    // Discards the buffer, returns to browsing and reopens the current customer's titles.
    m_cad->cancelar();
    navegar();
    clienteMudou();
}

void TFoCadastroDuplicatas::ExcluirClick()
{
    // The grid is rebuilt only when the delete succeeds.
    if (m_cad->excluir())
        carregaTitulos();
}

void TFoCadastroDuplicatas::ImprimirClick()
{
    // Asks for confirmation, given the number of rows in the grid, before building the report from
    // the titles grid.
    if (!ConfirmaImpressaoDuplicatas(m_modeloTitulos->rowCount()))
        return;
    RelatorioConfiguravel(QString::fromLatin1(TextosDuplicatas::TituloRelatorio), m_gradeTitulos, objectName());
}

void TFoCadastroDuplicatas::FiltrarClick()
{
    // Copies the filter controls into m_cad->filtro; clienteMudou then reopens the titles with
    // that filter.
    FiltroDuplicatas& f = m_cad->filtro;
    f.situacao = static_cast<SituacaoFiltro>(m_situacao->currentIndex());
    f.vencimentoInicial = LeData(m_vencIni);
    f.vencimentoFinal = LeData(m_vencFim);
    f.entradaInicial = LeData(m_entIni);
    f.entradaFinal = LeData(m_entFim);
    clienteMudou();
}

// After the aditivo is switched, the fields are reloaded while editing, or the grid otherwise.
void TFoCadastroDuplicatas::AditivoClick()
{
    if (!m_cad->trocaAditivo())
        return;
    if (m_cad->editando())
        carregaCampos();
    else
        carregaTitulos();
}

// Does nothing when the configured link is not a valid URL. The selected customer's CGC is copied
// to the clipboard before the page opens; with no customer selected, the page still opens.
void TFoCadastroDuplicatas::LinkConsultaClick()
{
    const QUrl url = UrlConsultaCadastral(Sessao().LinkConsultaCadastral);
    if (!url.isValid())
        return;
    const int i = m_gradeClientes->currentIndex().row();
    if (i >= 0 && i < m_clientes.size())
        QGuiApplication::clipboard()->setText(m_clientes.at(i).cgc);
    QDesktopServices::openUrl(url);
}

// Once m_cad has recalculated from the due date, the hidden original due date and the days of
// extension are shown again with the load flag set, so they are not written back.
void TFoCadastroDuplicatas::saiVencimento()
{
    if (!m_cad->editando() || m_carregando)
        return;
    m_cad->saiVencimento();
    m_carregando = true;
    Tabela& t = m_cad->titulos();
    MostraData(static_cast<QLineEdit*>(controle(QStringLiteral("Data_VcOri"))), t.data(QStringLiteral("Data_VcOri")));
    auto* prorr = static_cast<QLineEdit*>(controle(QStringLiteral("Dias_Prorr")));
    prorr->setText(t.nulo(QStringLiteral("Dias_Prorr")) ? QString() : QString::number(t.inteiro(QStringLiteral("Dias_Prorr"))));
    m_carregando = false;
    atualizaTipoVencimento();
}

// The due-type list can be changed only while editing and only when m_cad allows it.
void TFoCadastroDuplicatas::atualizaTipoVencimento()
{
    m_tipoVcto->setEnabled(m_cad->editando() && m_cad->listaTipoVencimentoHabilitada());
}
