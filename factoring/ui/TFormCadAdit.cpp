/*
 * Maintains the branch's aditivos across three tabs: a list, the aditivo header and its titles
 * (itens). Only one tab is visible at a time, through mostraAba. From the list, incluir or alterar
 * loads the record into m_aditivo in edit state and shows the header tab. Itens saves the header
 * and opens m_titulo on Duplicat.DB for item edits, and the items grid is refilled from
 * AbreItensAditivo. Shared state: m_cod, m_modo ("I" or "A") and m_modoItem, plus
 * m_limiteContratante and m_limiteSacado, which drive the value warnings. An included aditivo
 * already exists in the database, so Cancelar or closing the window deletes it.
 */
#include "factoring/ui/TFormCadAdit.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "factoring/EdicoesFactoring.h"
#include "factoring/NotaServicos.h"
#include "factoring/ui/ImportaCnabJanela.h"
#include "titles/Cheques.h"
#include "titles/GeraChaveDois.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFormCadAdit);

namespace {

// Every query and table in this window uses this one database.
BaseDados& Base() { return BaseDados::Norvel(); }

QString Valor(Dinheiro v) { return v.formata(); }
// Four decimals with a comma separator: 1.5 becomes "1,5000".
QString Taxa(double v) { return QString::number(v, 'f', 4).replace(QLatin1Char('.'), QLatin1Char(',')); }
// An invalid or null date shows as an empty cell or field.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Text that does not parse as dd/MM/yyyy, including a blank masked edit, gives an invalid date.
QDate LeData(const QString& t) { return QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy")); }

QLineEdit* Edicao(QWidget* pai, int largura, bool direita = false)
{
    auto* e = new QLineEdit(pai);
    e->setMaximumWidth(largura);
    if (direita)
        e->setAlignment(Qt::AlignRight);
    return e;
}

QLineEdit* EdicaoData(QWidget* pai)
{
    auto* e = Edicao(pai, 100);
    // Digits only, with '_' shown in the empty positions.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    return e;
}

// Read-only grid where a click selects the single whole row; row numbers are hidden.
QTableWidget* Grade(QWidget* pai, const QStringList& titulos)
{
    auto* g = new QTableWidget(pai);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

void Celula(QTableWidget* g, int l, int c, const QString& t, bool direita = false)
{
    // A new item on each call; the grid owns it once setItem stores it.
    auto* i = new QTableWidgetItem(t);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    g->setItem(l, c, i);
}

// A money or rate edit read back; `ok` false with the text not a number.
Dinheiro LeValor(const QLineEdit* e, bool* ok)
{
    const QString t = e->text().trimmed();
    // A blank edit counts as valid and yields a default Dinheiro, so empty rates are saved rather
    // than rejected.
    if (t.isEmpty()) {
        *ok = true;
        return {};
    }
    return Dinheiro::deTexto(t, ok);
}

// The contratante picked in the selection dialog over the branch's suppliers; 0 when none.
int EscolheContratante()
{
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral(" SELECT Cod_Clifor as Codigo, Nome as Descricao FROM Clifor ");
    a.condicao = QStringLiteral(" Where filial= ? and SISTEMA = ? ");
    // Binds the branch to "filial" and "1" to SISTEMA, in the order of the placeholders.
    a.valoresCondicao = {Sessao().CodigoFilial, QStringLiteral("1")};
    a.ordem = QStringLiteral("Order by Nome");
    a.campoChave = QStringLiteral("Cod_Clifor");
    a.campoDescricao = QStringLiteral("Nome");
    // Only one code can be picked.
    a.maximo = 1;
    a.janela = QStringLiteral("FormCadAdit");
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    // A cancelled dialog or an empty pick gives 0, which incluiCom treats as no contratante.
    return r.confirmado && !r.codigos.isEmpty() ? r.codigos.first().toInt() : 0;
}

}  // namespace

TFormCadAdit::TFormCadAdit(QWidget* pai) : QWidget(pai)
{
    // The object name is what the list grid's saved columns and window position are keyed beside.
    setObjectName(QStringLiteral("TFormCadAdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Aditivos"));
    // The pages are created without a parent; addTab reparents them into the tab widget.
    abas = new QTabWidget(this);
    abaLista = new QWidget;
    abaAditivo = new QWidget;
    abaItens = new QWidget;
    abas->addTab(abaLista, QStringLiteral("Lista"));
    abas->addTab(abaAditivo, QStringLiteral("Aditivo"));
    abas->addTab(abaItens, QStringLiteral("Itens"));
    auto* l = new QVBoxLayout(this);
    l->addWidget(abas);
    montaLista();
    montaAditivo();
    montaItens();
    resize(920, 600);

    // m_faixa must be read before carregaCombos, because the contratante combo filters on this
    // code range.
    BaseDados& base = Base();
    m_faixa = FaixaContratantesFilial(base, Sessao().CodigoFilial);
    // The link rows are rebuilt from the titles when there are none.
    if (base.garanteDeclarada(QStringLiteral("Aditdupl.DB"))
        && !Consulta::escalar(base, QStringLiteral("SELECT 1 FROM Aditdupl")).isValid()) {
        QString erro;
        // A failure is only reported; the window still opens.
        if (!GeraChaveDois(base, QStringLiteral("Gerando tabela auxiliar..."), &erro))
            Dialogo().erro(erro);
    }
    // Combos are filled before the list and before any aditivo is shown, so mostraAditivo can find
    // the stored codes in them.
    carregaCombos();
    carregaLista();
    // Restored after carregaLista has set up the columns.
    RestauraColunasGrid(gradeLista);
    RestauraPosicaoForm(QStringLiteral("FormCadAdit"), this);
    // Hides the Aditivo and Itens tabs until an aditivo is opened.
    mostraAba(abaLista);
}

TFormCadAdit::~TFormCadAdit() = default;

void TFormCadAdit::montaLista()
{
    auto* v = new QVBoxLayout(abaLista);
    auto* linha = new QHBoxLayout;
    linha->addWidget(new QLabel(QStringLiteral("Pesquisar"), abaLista));
    edPesquisa = Edicao(abaLista, 300);
    linha->addWidget(edPesquisa);
    linha->addStretch();
    v->addLayout(linha);
    gradeLista = Grade(abaLista, {QStringLiteral("Aditivo"), QStringLiteral("Data"), QStringLiteral("Nome"),
                                  QStringLiteral("Ad.Contr."), QStringLiteral("Tx.Mês"), QStringLiteral("Tx.Cobr."),
                                  QStringLiteral("Tx.Comis."), QStringLiteral("Tx.CPMF"), QStringLiteral("Tx.IOF"),
                                  QStringLiteral("Nota Fiscal")});
    gradeLista->setObjectName(QStringLiteral("FormCadAditGrid"));
    gradeLista->setToolTip(QStringLiteral("Clique com o botão DIREITO do mouse para ter acesso a mais opções"));
    gradeLista->setColumnWidth(2, 260);
    gradeLista->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(gradeLista);
    QList<QPushButton*> botoes;
    // The helper fills botoes with the three given buttons followed by a fourth, which is taken
    // below as Fechar.
    v->addLayout(CriaBotoesCadastro<TFormCadAdit>(this,
                                                  {{QStringLiteral("Incluir"), &TFormCadAdit::incluir},
                                                   {QStringLiteral("Alterar"), &TFormCadAdit::alterar},
                                                   {QStringLiteral("Excluir"), &TFormCadAdit::excluir}},
                                                  botoes));
    btnIncluir = botoes[0];
    btnAlterar = botoes[1];
    btnExcluir = botoes[2];
    btnFechar = botoes[3];
    EncadeiaTab({edPesquisa, gradeLista}, botoes);

    menuLista = new QMenu(this);
    // The property is set only when the registry already holds an instance; otherwise the window
    // opens without a preselected aditivo.
    menuLista->addAction(QStringLiteral("Emissão de Contratos Gráficos"), this, [this] {
        Sessao().SistemaAtual = QStringLiteral("0");
        if (!permitido(QStringLiteral("AcessoEmissaoContratosAdit")))
            return;
        if (QObject* j = Janelas().obtem(QStringLiteral("TfoEmissaoContratos")))
            j->setProperty("Aditivo", codigoListado());
        Janelas().abre(QStringLiteral("TfoEmissaoContratos"), Exibicao::Modal);
    });
    menuLista->addAction(QStringLiteral("Fechamento Contabil"), this, [this] {
        // abreModal reads m_cod, so the list's current code is copied there first; an empty list
        // does nothing.
        m_cod = codigoListado();
        if (!m_cod.isEmpty())
            abreModal(QStringLiteral("AcessoAditivosFechamento"), QStringLiteral("TfoCadAdit_Fechamento"));
    });
    menuLista->addAction(QStringLiteral("Incluir Aditivo - Informar Numero Aditivo"), this, &TFormCadAdit::incluirNumero);
    menuLista->addAction(QStringLiteral("Relatório - Títulos por Aditivo"), this, [this] {
        if (!permitido(QStringLiteral("AcessoRelTitulosPorAditivos_CR")))
            return;
        Sessao().SistemaAtual = QStringLiteral("0");
        if (QObject* j = Janelas().obtem(QStringLiteral("TFoTitPorAditivo")))
            j->setProperty("Aditivo", codigoListado());
        Janelas().abre(QStringLiteral("TFoTitPorAditivo"));
    });
    // m_salvaColunas false stops closeEvent from saving the current widths back over the defaults
    // just restored.
    menuLista->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this, [this] {
        ApagaColunasGrid(gradeLista);
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        m_salvaColunas = false;
        close();
    });
    connect(gradeLista, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuLista->popup(gradeLista->viewport()->mapToGlobal(p)); });
    // Only the code (0) and name (2) columns sort; other header clicks are ignored.
    connect(gradeLista->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        if (c != 0 && c != 2)
            return;
        m_ordemNome = c == 2;
        // Reloads in the new order while keeping the current aditivo selected; the search is
        // cleared because its column changes with the order.
        carregaLista(codigoListado());
        edPesquisa->clear();
        edPesquisa->setFocus();
    });
    connect(edPesquisa, &QLineEdit::textChanged, this, &TFormCadAdit::pesquisa);
    // Double-click goes through alterar, so the edit permission still applies.
    connect(gradeLista, &QTableWidget::cellDoubleClicked, this, [this] { alterar(); });
}

void TFormCadAdit::montaAditivo()
{
    QWidget* p = abaAditivo;
    auto* g = new QGridLayout(p);
    int l = 0;
    // Puts the label at column col and the widget at col+1 on the current row l, optionally
    // spanning columns.
    auto par = [&](const QString& rotulo, QWidget* w, int col = 0, int span = 1) {
        g->addWidget(new QLabel(rotulo, p), l, col);
        g->addWidget(w, l, col + 1, 1, span);
    };
    edNumero = Edicao(p, 100);
    edNumero->setReadOnly(true);
    edDataCad = EdicaoData(p);
    edDataCad->setReadOnly(true);
    par(QStringLiteral("Número"), edNumero);
    par(QStringLiteral("Data Cad."), edDataCad, 2);
    ++l;
    cbContratante = new QComboBox(p);
    cbContratante->setMinimumWidth(320);
    lbCodContratante = new QLabel(p);
    par(QStringLiteral("Contratante"), cbContratante, 0, 2);
    g->addWidget(lbCodContratante, l, 3);
    ++l;
    cbBcoCobr = new QComboBox(p);
    par(QStringLiteral("Bco.Cobr."), cbBcoCobr, 0, 2);
    ++l;
    cbBanco = new QComboBox(p);
    cbBanco2 = new QComboBox(p);
    edValor = Edicao(p, 120, true);
    edValor2 = Edicao(p, 120, true);
    edHistorico = Edicao(p, 400);
    edHistorico2 = Edicao(p, 400);
    edHistorico->setMaxLength(60);
    edHistorico2->setMaxLength(60);
    // Builds the two identical bank lines (bank, value, history), each on its own grid row.
    for (auto [banco, valor, hist] : {std::tuple{cbBanco, edValor, edHistorico}, std::tuple{cbBanco2, edValor2, edHistorico2}}) {
        auto* linha = new QHBoxLayout;
        linha->addWidget(banco);
        linha->addWidget(new QLabel(QStringLiteral("Valor"), p));
        linha->addWidget(valor);
        linha->addWidget(new QLabel(QStringLiteral("Histórico"), p));
        linha->addWidget(hist);
        g->addWidget(new QLabel(QStringLiteral("Banco"), p), l, 0);
        g->addLayout(linha, l, 1, 1, 5);
        ++l;
    }
    edTaxaMes = Edicao(p, 100, true);
    edTaxaCobr = Edicao(p, 100, true);
    edTaxaComis = Edicao(p, 100, true);
    edTaxaProrr = Edicao(p, 100, true);
    edTaxaCpmf = Edicao(p, 100, true);
    edTaxaIof = Edicao(p, 100, true);
    par(QStringLiteral("Taxa Mensal"), edTaxaMes);
    par(QStringLiteral("Taxa Cobr."), edTaxaCobr, 2);
    par(QStringLiteral("Ad Valorem"), edTaxaComis, 4);
    ++l;
    par(QStringLiteral("Taxa Prorr."), edTaxaProrr);
    par(QStringLiteral("IOF 6339/08"), edTaxaCpmf, 2);
    par(QStringLiteral("Taxa IOF"), edTaxaIof, 4);
    ++l;
    cbVendedor = new QComboBox(p);
    par(QStringLiteral("Vendedor"), cbVendedor, 0, 2);
    edNota = Edicao(p, 100, true);
    edNota->setReadOnly(true);
    btnNota = new QPushButton(QStringLiteral("!"), p);
    btnNota->setMaximumWidth(30);
    g->addWidget(new QLabel(QStringLiteral("Nota Fiscal"), p), l, 3);
    auto* nota = new QHBoxLayout;
    nota->addWidget(edNota);
    nota->addWidget(btnNota);
    g->addLayout(nota, l, 4);
    ++l;
    ckSimples = new QCheckBox(QStringLiteral("Simples"), p);
    ckSimples->setEnabled(false);
    ckTitulosWeb = new QCheckBox(QStringLiteral("Contem Titulos Web"), p);
    g->addWidget(ckSimples, l, 1);
    g->addWidget(ckTitulosWeb, l, 2, 1, 2);
    ++l;
    auto* credito = new QGroupBox(QStringLiteral("Crédito"), p);
    auto* c = new QHBoxLayout(credito);
    edLimite = Edicao(credito, 120, true);
    edLimite->setEnabled(false);
    edOperacao = Edicao(credito, 120, true);
    edOperacao->setReadOnly(true);
    edSaldo = Edicao(credito, 120, true);
    edSaldo->setReadOnly(true);
    btnAltLimite = new QPushButton(QStringLiteral("Alt"), credito);
    c->addWidget(new QLabel(QStringLiteral("Limite"), credito));
    c->addWidget(edLimite);
    c->addWidget(btnAltLimite);
    c->addWidget(new QLabel(QStringLiteral("Operação"), credito));
    c->addWidget(edOperacao);
    c->addWidget(new QLabel(QStringLiteral("Saldo"), credito));
    c->addWidget(edSaldo);
    g->addWidget(credito, l, 0, 1, 6);
    ++l;
    btnConferencia = new QPushButton(QStringLiteral("Conferência"), p);
    btnOutros = new QPushButton(QStringLiteral("Outros Valores"), p);
    btnFechamento = new QPushButton(QStringLiteral("Fechamento"), p);
    btnItens = new QPushButton(QStringLiteral("Itens"), p);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), p);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), p);
    auto* b = new QHBoxLayout;
    for (QPushButton* x : {btnConferencia, btnOutros, btnFechamento})
        b->addWidget(x);
    b->addStretch();
    for (QPushButton* x : {btnItens, btnGravar, btnCancelar})
        b->addWidget(x);
    g->addLayout(b, l, 0, 1, 6);
    // The stretch goes on the row below the buttons, so the fields stay packed at the top.
    g->setRowStretch(l + 1, 1);
    g->setColumnStretch(5, 1);
    const QList<QPushButton*> botoes{btnConferencia, btnOutros, btnFechamento, btnItens, btnGravar, btnCancelar};
    for (QPushButton* x : botoes)
        x->setAutoDefault(true);
    EncadeiaTab({cbContratante, cbBcoCobr, cbBanco, edValor, edHistorico, cbBanco2, edValor2, edHistorico2, edTaxaMes,
                 edTaxaCobr, edTaxaComis, edTaxaProrr, edTaxaCpmf, edTaxaIof, cbVendedor, btnNota, ckTitulosWeb,
                 btnAltLimite, edLimite},
                botoes);
    // The filter gives these controls Enter-to-next-field and the focus handling in eventFilter;
    // labels and buttons are not filtered.
    for (QWidget* w : p->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);

    connect(btnNota, &QPushButton::clicked, this, &TFormCadAdit::trocaNota);
    connect(btnItens, &QPushButton::clicked, this, &TFormCadAdit::abreItens);
    connect(btnGravar, &QPushButton::clicked, this, &TFormCadAdit::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFormCadAdit::cancelar);
    connect(btnConferencia, &QPushButton::clicked, this,
            [this] { abreModal(QStringLiteral("AcessoAditivosConf"), QStringLiteral("TfoAditivos_Conferencia")); });
    connect(btnOutros, &QPushButton::clicked, this,
            [this] { abreModal(QStringLiteral("AcessoAditivosOutrosDeb"), QStringLiteral("TfoCadAdit_OutrosValores")); });
    connect(btnFechamento, &QPushButton::clicked, this,
            [this] { abreModal(QStringLiteral("AcessoAditivosFechamento"), QStringLiteral("TfoCadAdit_Fechamento")); });
    // Picking a contratante refreshes its code label, its Simples flag from Clifor, and its credit
    // figures.
    connect(cbContratante, qOverload<int>(&QComboBox::activated), this, [this] {
        lbCodContratante->setText(QString::number(contratanteAtual()));
        ckSimples->setChecked(Consulta::escalar(Base(), QStringLiteral("SELECT Simples FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                {Sessao().CodigoFilial, contratanteAtual()})
                                  .toBool());
        saldoContratante();
    });
    connect(btnAltLimite, &QPushButton::clicked, this, [this] {
        // limiteContratante acts only while this flag is set, so editingFinished from other causes
        // is ignored.
        m_limiteEditando = true;
        edLimite->setEnabled(true);
        edLimite->setFocus();
    });
    connect(edLimite, &QLineEdit::editingFinished, this, &TFormCadAdit::limiteContratante);
    // After the salesperson, focus jumps to Itens.
    connect(cbVendedor, qOverload<int>(&QComboBox::activated), this, [this] { btnItens->setFocus(); });
}

void TFormCadAdit::montaItens()
{
    QWidget* p = abaItens;
    auto* v = new QVBoxLayout(p);
    painelItem = new QGroupBox(p);
    auto* g = new QGridLayout(painelItem);
    cbSacado = new QComboBox(painelItem);
    cbSacado->setMinimumWidth(320);
    cbTipoDoc = new QComboBox(painelItem);
    edDuplicata = Edicao(painelItem, 120);
    edDuplicata->setMaxLength(10);
    // In EdicaoFomento the document number is upper-cased as typed. textEdited is not emitted for
    // setText, so this does not recurse; the cursor is put back because setText moves it to the
    // end.
    if (Sessao().EdicaoFilial == EdicaoFomento)
        connect(edDuplicata, &QLineEdit::textEdited, this, [this](const QString& t) {
            const int c = edDuplicata->cursorPosition();
            edDuplicata->setText(t.toUpper());
            edDuplicata->setCursorPosition(c);
        });
    edValorItem = Edicao(painelItem, 120, true);
    edEmissao = EdicaoData(painelItem);
    edVencimento = EdicaoData(painelItem);
    edTaxaCobrItem = Edicao(painelItem, 100, true);
    edPrazoAdic = Edicao(painelItem, 60, true);
    edDiasProrr = Edicao(painelItem, 60, true);
    int l = 0;
    auto par = [&](const QString& r, QWidget* w, int col) {
        g->addWidget(new QLabel(r, painelItem), l, col);
        g->addWidget(w, l, col + 1);
    };
    par(QStringLiteral("Sacado"), cbSacado, 0);
    par(QStringLiteral("Tipo Documento"), cbTipoDoc, 2);
    ++l;
    par(QStringLiteral("Nº Docum."), edDuplicata, 0);
    par(QStringLiteral("Valor"), edValorItem, 2);
    ++l;
    par(QStringLiteral("Emissão"), edEmissao, 0);
    par(QStringLiteral("Vencimento"), edVencimento, 2);
    ++l;
    par(QStringLiteral("Tx.Cobr."), edTaxaCobrItem, 0);
    par(QStringLiteral("Prz.Adic."), edPrazoAdic, 2);
    ++l;
    par(QStringLiteral("Dias Prorr."), edDiasProrr, 0);
    btnGravarItem = new QPushButton(QStringLiteral("Gravar"), painelItem);
    btnCancelarItem = new QPushButton(QStringLiteral("Cancelar"), painelItem);
    auto* bi = new QHBoxLayout;
    bi->addWidget(btnGravarItem);
    bi->addWidget(btnCancelarItem);
    g->addLayout(bi, l, 2, 1, 2);
    ++l;
    auto* credito = new QGroupBox(QStringLiteral("Crédito"), painelItem);
    auto* c = new QHBoxLayout(credito);
    edLimiteSacado = Edicao(credito, 120, true);
    edLimiteSacado->setEnabled(false);
    btnAltSacado = new QPushButton(QStringLiteral("Alt"), credito);
    edOperacaoSacado = Edicao(credito, 120, true);
    edOperacaoSacado->setReadOnly(true);
    edSaldoSacado = Edicao(credito, 120, true);
    edSaldoSacado->setReadOnly(true);
    c->addWidget(new QLabel(QStringLiteral("Limite"), credito));
    c->addWidget(edLimiteSacado);
    c->addWidget(btnAltSacado);
    c->addWidget(new QLabel(QStringLiteral("Operação"), credito));
    c->addWidget(edOperacaoSacado);
    c->addWidget(new QLabel(QStringLiteral("Saldo"), credito));
    c->addWidget(edSaldoSacado);
    g->addWidget(credito, l, 0, 1, 4);
    v->addWidget(painelItem);
    // The item panel stays hidden until incluirItem or alterarItem.
    painelItem->hide();

    gradeItens = Grade(p, {QStringLiteral("Sacado"), QStringLiteral("Docum."), QStringLiteral("T"), QStringLiteral("Valor"),
                           QStringLiteral("Emissão"), QStringLiteral("Vencto"), QStringLiteral("Prorr."),
                           QStringLiteral("Deságio"), QStringLiteral("Ad Val."), QStringLiteral("Taxa"), QStringLiteral("IOF"),
                           QStringLiteral("CPMF"), QStringLiteral("MP135")});
    v->addWidget(gradeItens, 1);
    auto* b = new QHBoxLayout;
    btnAtualiza = new QPushButton(QStringLiteral("Atualiza"), p);
    edBruto = Edicao(p, 120, true);
    edBruto->setMinimumWidth(110);
    edBruto->setReadOnly(true);
    btnImportCnab = new QPushButton(QStringLiteral("Import. Arq Cnab"), p);
    btnImportCnab->setToolTip(
        QStringLiteral("Permite importar duplicatas associando a este aditivo, a partir de um arquivo CNAB 240 ou 400"));
    btnImportWeb = new QPushButton(QStringLiteral("Import. Web"), p);
    btnImportWeb->setToolTip(
        QStringLiteral("Permite importar duplicatas associando a este aditivo, a partir  do sistema Web deste CONTRATANTE"));
    btnIncItem = new QPushButton(QStringLiteral("Incluir"), p);
    btnAltItem = new QPushButton(QStringLiteral("Alterar"), p);
    btnExcItem = new QPushButton(QStringLiteral("Excluir"), p);
    btnExcTodas = new QPushButton(QStringLiteral("Excluir Todas"), p);
    btnEncerrar = new QPushButton(QStringLiteral("Encerrar"), p);
    b->addWidget(btnAtualiza);
    b->addWidget(new QLabel(QStringLiteral("Valor Bruto Total"), p));
    b->addWidget(edBruto);
    b->addWidget(btnImportCnab);
    b->addWidget(btnImportWeb);
    b->addStretch();
    for (QPushButton* x : {btnIncItem, btnAltItem, btnExcItem, btnExcTodas, btnEncerrar})
        b->addWidget(x);
    v->addLayout(b);
    const QList<QPushButton*> botoes{btnAtualiza, btnImportCnab, btnImportWeb, btnIncItem, btnAltItem, btnExcItem,
                                     btnExcTodas, btnEncerrar};
    // Enter on any of these buttons presses it.
    for (QPushButton* x : botoes + QList<QPushButton*>{btnGravarItem, btnCancelarItem, btnAltSacado})
        x->setAutoDefault(true);
    EncadeiaTab({cbSacado, cbTipoDoc, edDuplicata, edValorItem, edEmissao, edVencimento, edTaxaCobrItem, edPrazoAdic,
                 edDiasProrr},
                {btnGravarItem, btnCancelarItem, btnAltSacado});
    // Only the panel's edits and combos get the filter; the items grid and the bottom buttons keep
    // their default keys.
    for (QWidget* w : painelItem->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w))
            w->installEventFilter(this);

    connect(btnAtualiza, &QPushButton::clicked, this, &TFormCadAdit::atualizaItens);
    connect(btnIncItem, &QPushButton::clicked, this, &TFormCadAdit::incluirItem);
    connect(btnAltItem, &QPushButton::clicked, this, &TFormCadAdit::alterarItem);
    connect(btnExcItem, &QPushButton::clicked, this, &TFormCadAdit::excluirItem);
    connect(btnExcTodas, &QPushButton::clicked, this, &TFormCadAdit::excluirTodas);
    connect(btnEncerrar, &QPushButton::clicked, this, &TFormCadAdit::encerrar);
    connect(btnGravarItem, &QPushButton::clicked, this, &TFormCadAdit::gravarItem);
    connect(btnCancelarItem, &QPushButton::clicked, this, &TFormCadAdit::cancelarItem);
    connect(btnImportCnab, &QPushButton::clicked, this, &TFormCadAdit::importaCnab);
    connect(btnImportWeb, &QPushButton::clicked, this, &TFormCadAdit::importaWeb);
    connect(cbSacado, qOverload<int>(&QComboBox::activated), this, &TFormCadAdit::saldoSacado);
    connect(btnAltSacado, &QPushButton::clicked, this, [this] {
        // The sacado's limit can be changed only while a new item is being entered.
        if (m_modoItem != QLatin1String("I"))
            return;
        edLimiteSacado->setEnabled(true);
        edLimiteSacado->setFocus();
    });
    connect(edLimiteSacado, &QLineEdit::editingFinished, this, &TFormCadAdit::limiteSacado);
    connect(edValorItem, &QLineEdit::editingFinished, this, [this] {
        // Skipped when focus goes to Cancelar or Alt, or when the panel has been hidden, which
        // itself ends the edit.
        if (QWidget* f = focusWidget(); f == btnCancelarItem || f == btnAltSacado || !painelItem->isVisible())
            return;
        bool ok = true;
        const Dinheiro v = LeValor(edValorItem, &ok);
        if (!ok)
            return;
        // The sacado's saldo is checked first. With a value of 1000, a sacado saldo of 800 and a
        // contratante saldo of 500, only the sacado warning appears.
        if (v > m_limiteSacado)
            Dialogo().aviso(QStringLiteral("Limite de crédito do Sacado foi ultrapassado !"));
        else if (v > m_limiteContratante)
            Dialogo().aviso(QStringLiteral("Limite de crédito do Contratante foi ultrapassado !"));
        else
            return;
        // A warning: "Gravar" still saves the title.
        if (focusWidget() != btnGravarItem)
            edValorItem->setFocus();
    });
    connect(edEmissao, &QLineEdit::editingFinished, this, [this] {
        const QDate e = LeData(edEmissao->text());
        // A blank or invalid emission date passes; only a valid date later than the aditivo's
        // Data_Cad is refused.
        if (m_aditivo && e.isValid() && e > m_aditivo->data(QStringLiteral("Data_Cad"))) {
            Dialogo().aviso(QStringLiteral("Data de emissão não pode ser maior que a data do aditivo."));
            edEmissao->setFocus();
        }
    });
}

void TFormCadAdit::carregaCombos()
{
    BaseDados& b = Base();
    const int filial = Sessao().CodigoFilial;
    // Each combo gets a blank first entry with invalid data, so an invalid currentData() means
    // "none". Column 0 becomes the item data and column 1 the text. A failed query leaves only the
    // blank entry.
    auto enche = [&](QComboBox* c, const QString& sql, const QVariantList& v, bool vazio = true) {
        c->clear();
        if (vazio)
            c->addItem(QString(), QVariant());
        Consulta q(b, sql, v);
        if (q.executa())
            while (q.proximo())
                c->addItem(q.valor(1).toString(), q.valor(0));
    };
    // The tables are declared before any of the queries below run.
    for (const char* t : {"Clifor.DB", "Banco.DB", "VENDEDOR.DB", "TIPOD_CC.DB"})
        b.garanteDeclarada(QString::fromLatin1(t));
    // The contratante list: the branch's supplier code range.
    enche(cbContratante,
          QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor >= ? AND Cod_Clifor <= ? ORDER BY NOME"),
          {filial, m_faixa.inicio, m_faixa.fim});
    for (QComboBox* c : {cbBcoCobr, cbBanco, cbBanco2})
        enche(c, QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY NOME"), {filial});
    // Salespeople and document types are not filtered by branch.
    enche(cbVendedor, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR ORDER BY NOME_VENDE"), {});
    enche(cbTipoDoc, QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC ORDER BY TDOC_NOME"), {});
    carregaSacados();
}

// AbreSacados: the branch's codes below 490000 (above 100000 too in edition 155).
void TFormCadAdit::carregaSacados()
{
    // The current sacado is remembered by code so the refill can select it again.
    const QVariant atual = cbSacado->currentData();
    // Shows "CGC - NOME" when a CGC is stored, otherwise just the name.
    QString sql = QStringLiteral("SELECT Cod_Clifor, CASE WHEN CGC IS NULL OR CGC = '' THEN NOME ELSE CGC || ' - ' || NOME END "
                                 "FROM Clifor WHERE Filial = ? AND Cod_Clifor < 490000");
    if (Sessao().EdicaoFilial == EdicaoAditivoPorContratante)
        sql += QStringLiteral(" AND Cod_Clifor > 100000");
    // No change signals are emitted while the list is emptied and refilled.
    const QSignalBlocker bloqueio(cbSacado);
    cbSacado->clear();
    cbSacado->addItem(QString(), QVariant());
    Consulta q(Base(), sql + QStringLiteral(" ORDER BY NOME"), {Sessao().CodigoFilial});
    if (q.executa())
        while (q.proximo())
            cbSacado->addItem(q.valor(1).toString(), q.valor(0));
    // A code no longer in the list falls back to the blank entry: findData gives -1, and max turns
    // it into 0.
    cbSacado->setCurrentIndex(std::max(0, cbSacado->findData(atual)));
}

void TFormCadAdit::mostraAba(QWidget* aba)
{
    // Only the given tab stays visible, so the user moves between tabs only through the buttons.
    for (QWidget* w : {abaLista, abaAditivo, abaItens})
        abas->setTabVisible(abas->indexOf(w), w == aba);
    abas->setCurrentWidget(aba);
}

void TFormCadAdit::carregaLista(const QString& posicionaEm)
{
    BaseDados& b = Base();
    // Without the table the grid keeps whatever it had.
    if (!b.garanteDeclarada(QStringLiteral("Aditivo.DB")))
        return;
    Consulta q(b,
               QStringLiteral("SELECT Cod_Aditiv, Data_Cad, NomeContratante, Ad_Contratant, Taxa_Mes, Taxa_Cobr, Taxa_Comis, "
                              "Taxa_CPMF, Taxa_IOF, Num_Nota FROM Aditivo WHERE Filial = ? ORDER BY ")
                   + (m_ordemNome ? QStringLiteral("NomeContratante, Cod_Aditiv") : QStringLiteral("Cod_Aditiv")),
               {Sessao().CodigoFilial});
    // Cleared before the query runs, so a failed query leaves an empty grid.
    gradeLista->setRowCount(0);
    if (!q.executa())
        return;
    int l = 0;
    int alvo = 0;
    while (q.proximo()) {
        gradeLista->insertRow(l);
        const QString cod = q.texto(QStringLiteral("Cod_Aditiv"));
        // With no match, or an empty posicionaEm, alvo stays 0 and the first row is selected.
        if (cod == posicionaEm)
            alvo = l;
        Celula(gradeLista, l, 0, cod);
        Celula(gradeLista, l, 1, Data(q.data(QStringLiteral("Data_Cad"))));
        Celula(gradeLista, l, 2, q.texto(QStringLiteral("NomeContratante")));
        // Null contract and note columns show blank rather than a converted default.
        Celula(gradeLista, l, 3, q.valor(3).isNull() ? QString() : q.texto(QStringLiteral("Ad_Contratant")), true);
        Celula(gradeLista, l, 4, Taxa(q.numero(QStringLiteral("Taxa_Mes"))), true);
        // Taxa_Cobr is a money amount, not a rate, so it uses Valor.
        Celula(gradeLista, l, 5, Valor(q.dinheiro(QStringLiteral("Taxa_Cobr"))), true);
        Celula(gradeLista, l, 6, Taxa(q.numero(QStringLiteral("Taxa_Comis"))), true);
        Celula(gradeLista, l, 7, Taxa(q.numero(QStringLiteral("Taxa_CPMF"))), true);
        Celula(gradeLista, l, 8, Taxa(q.numero(QStringLiteral("Taxa_IOF"))), true);
        Celula(gradeLista, l, 9, q.valor(9).isNull() ? QString() : q.texto(QStringLiteral("Num_Nota")), true);
        ++l;
    }
    // Highlights in yellow the header of the column the list is sorted by, and clears the other
    // one.
    for (int c : {0, 2}) {
        auto* h = gradeLista->horizontalHeaderItem(c);
        const bool ativo = (c == 2) == m_ordemNome;
        h->setBackground(ativo ? QBrush(Qt::yellow) : QBrush());
    }
    if (l > 0)
        gradeLista->selectRow(alvo);
}

void TFormCadAdit::pesquisa(const QString& texto)
{
    const int col = m_ordemNome ? 2 : 0;
    // Selects the first row whose sort column starts with the text, ignoring case. An empty text
    // matches row 0, and with no match the selection is left as it was.
    for (int l = 0; l < gradeLista->rowCount(); ++l)
        if (gradeLista->item(l, col)->text().startsWith(texto, Qt::CaseInsensitive)) {
            gradeLista->selectRow(l);
            return;
        }
}

QString TFormCadAdit::codigoListado() const
{
    const int l = gradeLista->currentRow();
    // Empty when no row is current.
    return l < 0 || !gradeLista->item(l, 0) ? QString() : gradeLista->item(l, 0)->text();
}

int TFormCadAdit::contratanteAtual() const
{
    // A contratante picked outside the code range is not in the list: the aditivo's own stands.
    if (cbContratante->currentData().isValid() || !m_aditivo)
        return cbContratante->currentData().toInt();
    return int(m_aditivo->inteiro(QStringLiteral("Contratant")));
}

bool TFormCadAdit::permitido(const QString& nome) const
{
    // Outside launcher mode (ModoOsExec together with UsuarioOsExec) every action is allowed.
    if (!(Sessao().ModoOsExec && Sessao().UsuarioOsExec))
        return true;
    return TemPermissao(nome);
}

void TFormCadAdit::incluir()
{
    if (!permitido(QStringLiteral("IncAditivoFactoring")))
        return;
    // 0 is passed when no number is typed; incluirNumero passes the typed one.
    incluiCom(0);
}

void TFormCadAdit::incluirNumero()
{
    if (!permitido(QStringLiteral("IncAditivoInfNumeroFactoring")))
        return;
    // The prompt shows the next number in sequence after its text.
    const std::optional<QString> t = Dialogo().pedeTexto(
        QStringLiteral("Informe numero aditivo:") + QString::number(ProximoNumeroAditivo(Base(), Sessao().CodigoFilial)),
        QStringLiteral("Numero:"));
    if (!t)
        return;
    // When the typed text gives no number, nothing happens and no message appears.
    if (const std::optional<qint64> n = NumeroAditivoDigitado(*t))
        incluiCom(*n);
}

void TFormCadAdit::incluiCom(qint64 numero)
{
    const int contratante = EscolheContratante();
    if (contratante == 0) {
        Dialogo().erro(QStringLiteral("Primeiro selecione o contratante..."));
        return;
    }
    // The aditivo is written to the database right away, dated today; an empty code means it was
    // not created, and nothing opens.
    const QString cod = IncluiAditivo(Base(), Sessao().CodigoFilial, contratante, QDate::currentDate(), numero);
    if (!cod.isEmpty())
        abreAditivo(cod, true);
}

bool TFormCadAdit::abreAditivo(const QString& cod, bool inclusao)
{
    const int filial = Sessao().CodigoFilial;
    // The range (filial, cod) to (filial, cod) limits the table to this one record.
    m_aditivo = std::make_unique<Tabela>(Base(), QStringLiteral("Aditivo.DB"));
    m_aditivo->defineFaixa({filial, cod}, {filial, cod});
    QString erro;
    // When the record is missing or cannot be opened, the list is reloaded because it may be out
    // of date.
    if (!m_aditivo->abre(&erro) || m_aditivo->vazia()) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        m_aditivo.reset();
        carregaLista();
        return false;
    }
    // If the record cannot be put into edit, m_aditivo is dropped and the list stays as it is.
    if (!EditaRegistro(*m_aditivo)) {
        m_aditivo.reset();
        return false;
    }
    m_cod = cod;
    m_modo = inclusao ? QStringLiteral("I") : QStringLiteral("A");
    // Logs from any earlier aditivo are discarded; trocaNota adds to them and gravar passes them
    // on.
    m_logs.clear();
    mostraAditivo();
    mostraAba(abaAditivo);
    // The aditivo date changes only with its permission, in launcher mode.
    edDataCad->setReadOnly(!(Sessao().ModoOsExec && Sessao().UsuarioOsExec
                             && TemPermissao(Sessao().DiretorioBaseLogin, Sessao().CodigoFilialTexto, Sessao().CodigoUsuario,
                                             QStringLiteral("AcessoAltDataCadAditivo"), QStringLiteral("USU"), false)));
    // The contratante can be changed only on inclusion; for an existing aditivo contratanteAtual
    // reads the stored one.
    cbContratante->setEnabled(inclusao);
    if (inclusao) {
        // A new aditivo has no contratante yet, so its credit fields start empty; they are
        // computed when a contratante is picked.
        edOperacao->setText(Valor({}));
        edSaldo->setText(Valor({}));
        cbContratante->setFocus();
    } else {
        saldoContratante();
        btnItens->setFocus();
    }
    return true;
}

void TFormCadAdit::mostraAditivo()
{
    const Tabela& a = *m_aditivo;
    auto combo = [&](QComboBox* c, const char* campo) {
        // A null field looks for the blank entry. A null field, or a code absent from the combo,
        // selects index 0.
        const int i = c->findData(a.nulo(QString::fromLatin1(campo)) ? QVariant() : QVariant(a.inteiro(QString::fromLatin1(campo))));
        c->setCurrentIndex(i < 0 ? 0 : i);
    };
    edNumero->setText(a.texto(QStringLiteral("Cod_Aditiv")));
    edDataCad->setText(Data(a.data(QStringLiteral("Data_Cad"))));
    combo(cbContratante, "Contratant");
    lbCodContratante->setText(a.texto(QStringLiteral("Contratant")));
    combo(cbBcoCobr, "Bco_Cobr");
    combo(cbBanco, "Banco");
    combo(cbBanco2, "Banco2");
    combo(cbVendedor, "Cod_Vende");
    edValor->setText(Valor(a.dinheiro(QStringLiteral("Vlr_Credito"))));
    edValor2->setText(Valor(a.dinheiro(QStringLiteral("Vlr_Credito2"))));
    edHistorico->setText(a.texto(QStringLiteral("Historico")));
    edHistorico2->setText(a.texto(QStringLiteral("Historico2")));
    edTaxaMes->setText(Taxa(a.numero(QStringLiteral("Taxa_Mes"))));
    edTaxaCobr->setText(Valor(a.dinheiro(QStringLiteral("Taxa_Cobr"))));
    edTaxaComis->setText(Taxa(a.numero(QStringLiteral("Taxa_Comis"))));
    edTaxaProrr->setText(Taxa(a.numero(QStringLiteral("Taxa_Prorr"))));
    edTaxaCpmf->setText(Taxa(a.numero(QStringLiteral("Taxa_CPMF"))));
    edTaxaIof->setText(Taxa(a.numero(QStringLiteral("Taxa_IOF"))));
    edNota->setText(a.nulo(QStringLiteral("Num_Nota")) ? QString() : a.texto(QStringLiteral("Num_Nota")));
    ckTitulosWeb->setChecked(a.texto(QStringLiteral("TitulosWeb")) == QLatin1String("S"));
    const QVariant s = Consulta::escalar(Base(), QStringLiteral("SELECT Simples, LIMITCRED FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                         {Sessao().CodigoFilial, a.inteiro(QStringLiteral("Contratant"))});
    ckSimples->setChecked(s.toBool());
    // The limit is read with its own query on the stored contratante, not on the combo's choice.
    edLimite->setText(Valor(Dinheiro::deVariant(Consulta::escalar(
        Base(), QStringLiteral("SELECT LIMITCRED FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
        {Sessao().CodigoFilial, a.inteiro(QStringLiteral("Contratant"))}))));
}

// The header's controls into the record being edited; false (focus on the field) on bad text.
bool TFormCadAdit::guardaCabecalho()
{
    if (!m_aditivo)
        return false;
    Tabela& a = *m_aditivo;
    struct Numero {
        QLineEdit* e;
        const char* campo;
    };
    // All eight fields go through LeValor, the rates included. The first bad one stops the loop,
    // but the fields before it are already set in the record.
    for (const Numero& n : {Numero{edValor, "Vlr_Credito"}, Numero{edValor2, "Vlr_Credito2"}, Numero{edTaxaMes, "Taxa_Mes"},
                            Numero{edTaxaCobr, "Taxa_Cobr"}, Numero{edTaxaComis, "Taxa_Comis"},
                            Numero{edTaxaProrr, "Taxa_Prorr"}, Numero{edTaxaCpmf, "Taxa_CPMF"}, Numero{edTaxaIof, "Taxa_IOF"}}) {
        bool ok = true;
        const Dinheiro v = LeValor(n.e, &ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("'") + n.e->text() + QStringLiteral("' não é um valor válido"));
            n.e->setFocus();
            return false;
        }
        a.defineValor(QString::fromLatin1(n.campo), v);
    }
    // Data_Cad is written only when abreAditivo left the date editable.
    if (!edDataCad->isReadOnly()) {
        const QDate d = LeData(edDataCad->text());
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Data Invalida:") + edDataCad->text());
            edDataCad->setFocus();
            return false;
        }
        a.defineValor(QStringLiteral("Data_Cad"), QVariant(d));
    }
    // The contratante is written only on inclusion and only when one is picked from the list, so a
    // blank combo keeps what incluiCom stored.
    if (m_modo == QLatin1String("I"))
        if (cbContratante->currentData().isValid())
            a.defineValor(QStringLiteral("Contratant"), cbContratante->currentData());
    a.defineValor(QStringLiteral("Bco_Cobr"), cbBcoCobr->currentData());
    a.defineValor(QStringLiteral("Banco"), cbBanco->currentData());
    a.defineValor(QStringLiteral("Banco2"), cbBanco2->currentData());
    a.defineValor(QStringLiteral("Cod_Vende"), cbVendedor->currentData());
    a.defineValor(QStringLiteral("Historico"), edHistorico->text());
    a.defineValor(QStringLiteral("Historico2"), edHistorico2->text());
    // "S" or "N", the same values mostraAditivo checks when loading.
    a.defineValor(QStringLiteral("TitulosWeb"), ckTitulosWeb->isChecked() ? "S" : "N");
    return true;
}

void TFormCadAdit::alterar()
{
    const QString cod = codigoListado();
    if (cod.isEmpty() || !permitido(QStringLiteral("EditarAditivoFactoring")))
        return;
    abreAditivo(cod, false);
}

void TFormCadAdit::excluir()
{
    const QString cod = codigoListado();
    if (cod.isEmpty() || !permitido(QStringLiteral("ExcluirAditivoFactoring")))
        return;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusão do registro ?")))
        return;
    // Deletes with the branch's edition, then reloads the list, which selects row 0.
    ExcluiAditivo(Base(), Sessao().CodigoFilial, cod, Sessao().EdicaoFilial);
    carregaLista();
}

void TFormCadAdit::trocaNota()
{
    if (!m_aditivo || !permitido(QStringLiteral("EditarNumNfCadAditivo")))
        return;
    const std::optional<QString> n = Dialogo().pedeTexto(QStringLiteral("Informe numero nf:"), QStringLiteral("Numero: "), edNota->text());
    // A cancelled or empty answer changes nothing.
    if (!n || n->isEmpty())
        return;
    if (!Dialogo().confirma(QStringLiteral("Deseja associar o numero de nota fiscal \"") + *n
                            + QStringLiteral("\" a este aditivo?")))
        return;
    // The number goes into the record being edited, and the log is kept until gravar hands it to
    // GravaAditivo; the field shows what the record now holds.
    if (const std::optional<QString> log = TrocaNumeroNota(*m_aditivo, *n)) {
        m_logs << *log;
        edNota->setText(m_aditivo->texto(QStringLiteral("Num_Nota")));
    }
}

void TFormCadAdit::gravar()
{
    if (!m_aditivo || !guardaCabecalho())
        return;
    GravacaoAditivo g;
    g.inclusao = m_modo == QLatin1String("I");
    // The logs are passed in and copied back afterwards, so whatever GravaAditivo leaves in g.logs
    // survives a save that does not close.
    g.logs = m_logs;
    const int edicao = Sessao().EdicaoFilial;
    if (EdicaoNotaServicos(edicao))
        g.aposGravar = [this] { ImprimeNotaServicos(Base(), *m_aditivo); };
    const ResultadoGravaAditivo r = GravaAditivo(Base(), *m_aditivo, edicao, g);
    m_logs = g.logs;
    // On any result other than Fechado the window stays on the header, putting the record back
    // into edit if the save left it navigating.
    if (r != ResultadoGravaAditivo::Fechado) {
        if (m_aditivo->estado() == Tabela::Estado::Navegando)
            EditaRegistro(*m_aditivo);
        mostraAditivo();
        return;
    }
    // The code is copied before the reset so the list can reselect the saved aditivo.
    const QString cod = m_cod;
    m_aditivo.reset();
    carregaLista(cod);
    mostraAba(abaLista);
    if (Dialogo().confirma(QStringLiteral("Deseja imprimir duplicatas?"))
        && permitido(QStringLiteral("AcessoEmissaoDuplicatasReceber"))) {
        Sessao().SistemaAtual = QStringLiteral("0");
        // The duplicata printing takes this aditivo as its filter once it exists.
        if (QObject* j = Janelas().obtem(QStringLiteral("TfoEmiteDuplicata"))) {
            j->setProperty("NumeroAditivo", cod);
            Janelas().mostra(QStringLiteral("TfoEmiteDuplicata"));
        }
    }
}

void TFormCadAdit::cancelar()
{
    if (!m_aditivo)
        return;
    m_aditivo->cancela();
    // A new aditivo was already created by incluiCom, so cancelling deletes it from the database,
    // with the extra false argument. The table is released before the delete.
    if (m_modo == QLatin1String("I")) {
        m_aditivo.reset();
        ExcluiAditivo(Base(), Sessao().CodigoFilial, m_cod, Sessao().EdicaoFilial, false);
    }
    m_aditivo.reset();
    m_logs.clear();
    // After cancelling an inclusion its code no longer exists, so the list selects row 0.
    carregaLista(m_cod);
    mostraAba(abaLista);
}

void TFormCadAdit::abreModal(const QString& permissao, const QString& classe)
{
    // Needs m_cod, which is set when an aditivo is opened or by the list's Fechamento action.
    if (m_cod.isEmpty() || !permitido(permissao))
        return;
    if (QObject* j = Janelas().obtem(classe)) {
        j->setProperty("Aditivo", m_cod);
        Janelas().mostra(classe, Exibicao::Modal);
    }
}

void TFormCadAdit::saldoContratante()
{
    // When the click on Gravar takes focus off the contratante combo, the recompute is skipped.
    if (focusWidget() == btnGravar)
        return;
    const SaldoCredito s = SaldoContratante(Base(), Sessao().CodigoFilial, contratanteAtual(), Sessao().EdicaoFilial);
    edOperacao->setText(FormataValorN(s.operacao, 14).trimmed());
    edSaldo->setText(FormataValorN(s.saldo, 14).trimmed());
    // Only the saldo is kept as the contratante limit for the item value warning; gravarItem
    // lowers it on each inclusion.
    m_limiteContratante = s.saldo;
    // Also refreshes the items and the gross total, which use the same contratante; it returns
    // early while m_cod is empty.
    atualizaItens();
}

void TFormCadAdit::limiteContratante()
{
    if (!m_limiteEditando)
        return;
    // Cleared first, so a second editingFinished, such as the one disabling the edit can cause,
    // does nothing.
    m_limiteEditando = false;
    bool ok = true;
    const Dinheiro v = LeValor(edLimite, &ok);
    // Unparsable text saves nothing, but the edit is still closed and the figures refreshed.
    if (ok) {
        Tabela c(Base(), QStringLiteral("Clifor.DB"));
        c.defineFaixa({Sessao().CodigoFilial, contratanteAtual()}, {Sessao().CodigoFilial, contratanteAtual()});
        if (c.abre() && !c.vazia() && EditaRegistro(c)) {
            c.defineValor(QStringLiteral("LIMITCRED"), v);
            GravaRegistro(c);
        }
    }
    edLimite->setEnabled(false);
    saldoContratante();
    (cbContratante->isEnabled() ? static_cast<QWidget*>(cbContratante) : btnAltLimite)->setFocus();
}

// Dereferences m_aditivo, so every caller checks it first.
AditivoAtual TFormCadAdit::atual() const { return AditivoAtual::doAditivo(Base(), *m_aditivo, Sessao().EdicaoFilial); }

void TFormCadAdit::abreItens()
{
    // The header is saved to the database before items are edited, then put back into edit for the
    // later Gravar.
    if (!m_aditivo || !guardaCabecalho() || !GravaRegistro(*m_aditivo))
        return;
    EditaRegistro(*m_aditivo);
    m_itens.clear();
    gradeItens->setRowCount(0);
    m_titulo = std::make_unique<Tabela>(Base(), QStringLiteral("Duplicat.DB"));
    // The "1 = 0" filter leaves the title table open but empty, ready for incluirItem to add a
    // record.
    m_titulo->defineFiltro(QStringLiteral("1 = 0"));
    m_titulo->abre();
    painelItem->hide();
    mostraAba(abaItens);
    atualizaItens();
    gradeItens->setFocus();
}

void TFormCadAdit::importaCnab()
{
    // Only from the Itens tab with an aditivo open.
    if (!m_aditivo || m_cod.isEmpty() || abas->currentWidget() != abaItens)
        return;
    ImportaCnabAditivo(this, atual());
    atualizaItens();
}

void TFormCadAdit::importaWeb()
{
    if (!m_aditivo || m_cod.isEmpty() || abas->currentWidget() != abaItens)
        return;
    // The import already marked the stored aditivo; the header's next save must keep it.
    if (!ImportaWebAditivo(this, atual()).gravados.isEmpty())
        ckTitulosWeb->setChecked(true);
    atualizaItens();
}

void TFormCadAdit::atualizaItens()
{
    // Nothing to list before an aditivo has been opened.
    if (m_cod.isEmpty())
        return;
    m_itens = AbreItensAditivo(Base(), Sessao().CodigoFilial, m_cod);
    gradeItens->setRowCount(int(m_itens.size()));
    for (int l = 0; l < m_itens.size(); ++l) {
        const ItemAditivo& i = m_itens[l];
        Celula(gradeItens, l, 0, QString::number(i.chave.codClifor), true);
        Celula(gradeItens, l, 1, i.chave.duplicata);
        Celula(gradeItens, l, 2, QString::number(i.tdocCod), true);
        Celula(gradeItens, l, 3, Valor(i.valor), true);
        // The grid shows two-digit years, unlike the edits.
        Celula(gradeItens, l, 4, i.dataEmi.toString(QStringLiteral("dd/MM/yy")));
        Celula(gradeItens, l, 5, i.dataVcOri.toString(QStringLiteral("dd/MM/yy")));
        Celula(gradeItens, l, 6, QString::number(i.diasProrr), true);
        Celula(gradeItens, l, 7, Valor(i.desagio), true);
        Celula(gradeItens, l, 8, Valor(i.adValorem), true);
        Celula(gradeItens, l, 9, Valor(i.taxaCobr), true);
        Celula(gradeItens, l, 10, Valor(i.iof), true);
        Celula(gradeItens, l, 11, Valor(i.cpmf), true);
        Celula(gradeItens, l, 12, Valor(i.mp135), true);
    }
    if (!m_itens.isEmpty())
        gradeItens->selectRow(0);
    // The total comes from its own query, not from summing the grid.
    totalBruto();
}

void TFormCadAdit::totalBruto()
{
    edBruto->setText(FormataValorN(TotalBrutoAditivo(Base(), Sessao().CodigoFilial, contratanteAtual(), m_cod,
                                                     Sessao().EdicaoFilial),
                                   12)
                         .trimmed());
}

void TFormCadAdit::encerrar()
{
    // Any item being edited is discarded before returning to the header; focus lands on Gravar.
    cancelarItem();
    atualizaItens();
    mostraAba(abaAditivo);
    btnGravar->setFocus();
}

ChaveDuplicata TFormCadAdit::tituloListado() const
{
    const int l = gradeItens->currentRow();
    // An empty key when no row is current or the row is out of range; callers test its duplicata
    // for emptiness.
    return l < 0 || l >= m_itens.size() ? ChaveDuplicata{} : m_itens[l].chave;
}

void TFormCadAdit::incluirItem()
{
    if (!m_titulo || !m_aditivo)
        return;
    m_modoItem = QStringLiteral("I");
    const AditivoAtual a = atual();
    IniciaTituloAditivo(*m_titulo, a);
    for (QLineEdit* e : {edDuplicata, edValorItem, edEmissao, edVencimento, edDiasProrr, edOperacaoSacado, edSaldoSacado})
        e->clear();
    // A new title starts with the aditivo's collection fee.
    edTaxaCobrItem->setText(Valor(m_aditivo->dinheiro(QStringLiteral("Taxa_Cobr"))));
    // Additional term starts at "1" only in EdicaoAditivoPorContratante.
    edPrazoAdic->setText(a.edicao == EdicaoAditivoPorContratante ? QStringLiteral("1") : QString());
    // The key fields are editable only on inclusion; alterarItem disables them.
    for (QWidget* w : QList<QWidget*>{cbSacado, cbTipoDoc, edDuplicata, edValorItem})
        w->setEnabled(true);
    painelItem->show();
    // The grid is disabled while the panel is open, so the current row cannot change mid-edit.
    gradeItens->setEnabled(false);
    cbSacado->setFocus();
}

void TFormCadAdit::alterarItem()
{
    const ChaveDuplicata k = tituloListado();
    if (k.duplicata.isEmpty() || !m_titulo)
        return;
    // The "1 = 0" filter from abreItens is dropped and the key range selects just this title.
    m_titulo->limpaFiltro();
    m_titulo->defineFaixa(k.valores(), k.valores());
    if (!m_titulo->abre() || m_titulo->vazia()) {
        // The title may have been removed since the grid was filled, so the grid is refreshed.
        Dialogo().mensagem(QStringLiteral("Titulo não cadastrado"));
        atualizaItens();
        return;
    }
    if (!EditaRegistro(*m_titulo))
        return;
    m_modoItem = QStringLiteral("A");
    const Tabela& t = *m_titulo;
    cbSacado->setCurrentIndex(std::max(0, cbSacado->findData(k.codClifor)));
    cbTipoDoc->setCurrentIndex(std::max(0, cbTipoDoc->findData(t.inteiro(QStringLiteral("TDoc_Cod")))));
    edDuplicata->setText(k.duplicata);
    edValorItem->setText(Valor(t.dinheiro(QStringLiteral("VALOR"))));
    edEmissao->setText(Data(t.data(QStringLiteral("DATA_EMI"))));
    edVencimento->setText(Data(t.data(QStringLiteral("Data_VcOri"))));
    edTaxaCobrItem->setText(Valor(t.dinheiro(QStringLiteral("Taxa_Cobr"))));
    edPrazoAdic->setText(t.texto(QStringLiteral("PrazoAdicional")));
    edDiasProrr->setText(QString::number(int(t.numero(QStringLiteral("Dias_Prorr")))));
    saldoSacado();
    // In "A" mode guardaTitulo does not write sacado, type, number or value, so these fields are
    // only shown.
    for (QWidget* w : QList<QWidget*>{cbSacado, cbTipoDoc, edDuplicata, edValorItem})
        w->setEnabled(false);
    painelItem->show();
    gradeItens->setEnabled(false);
    edEmissao->setFocus();
}

// campo receives one of the names used as keys in gravarItem's hash, which puts focus on the bad
// field. Only Valor and Tx.Cobr. can fail here.
bool TFormCadAdit::guardaTitulo(QString* campo)
{
    Tabela& t = *m_titulo;
    bool ok = true;
    const Dinheiro valor = LeValor(edValorItem, &ok);
    if (!ok) {
        *campo = QStringLiteral("Valor");
        return false;
    }
    const Dinheiro taxa = LeValor(edTaxaCobrItem, &ok);
    if (!ok) {
        *campo = QStringLiteral("Tx.Cobr.");
        return false;
    }
    if (m_modoItem == QLatin1String("I")) {
        // A blank sacado is stored as code 0.
        t.defineValor(QStringLiteral("Cod_Clifor"), cbSacado->currentData().isValid() ? cbSacado->currentData() : QVariant(0));
        t.defineValor(QStringLiteral("TDoc_Cod"), cbTipoDoc->currentData());
        t.defineValor(QStringLiteral("DUPLICATA"), edDuplicata->text().trimmed());
        t.defineValor(QStringLiteral("VALOR"), valor);
        t.defineValor(QStringLiteral("Nome"),
                      Consulta::escalar(Base(), QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                        {Sessao().CodigoFilial, cbSacado->currentData()})
                          .toString());
    }
    const QDate emissao = LeData(edEmissao->text());
    // A blank or invalid date is stored as null.
    t.defineValor(QStringLiteral("DATA_EMI"), emissao.isValid() ? QVariant(emissao) : QVariant());
    const QDate venc = LeData(edVencimento->text());
    t.defineValor(QStringLiteral("Data_VcOri"), venc.isValid() ? QVariant(venc) : QVariant());
    t.defineValor(QStringLiteral("Taxa_Cobr"), taxa);
    // Non-numeric text in these two fields becomes 0.
    t.defineValor(QStringLiteral("PrazoAdicional"), edPrazoAdic->text().trimmed().toInt());
    t.defineValor(QStringLiteral("Dias_Prorr"), edDiasProrr->text().trimmed().toInt());
    return true;
}

void TFormCadAdit::gravarItem()
{
    // A title that is not in insert or edit, for example before incluirItem or alterarItem, is not
    // saved.
    if (!m_titulo || m_titulo->estado() == Tabela::Estado::Navegando)
        return;
    const QHash<QString, QWidget*> campos{{QStringLiteral("Vencimento"), edVencimento}, {QStringLiteral("Tx.Cobr."), edTaxaCobrItem},
                                          {QStringLiteral("Valor"), edValorItem},         {QStringLiteral("Nº Docum."), edDuplicata},
                                          {QStringLiteral("Sacado"), cbSacado},           {QStringLiteral("Tipo Documento"), cbTipoDoc}};
    QString campo;
    if (!guardaTitulo(&campo)) {
        Dialogo().mensagem(QStringLiteral("Campo com conteúdo inválido !"));
        campos.value(campo, edValorItem)->setFocus();
        return;
    }
    const bool inclusao = m_modoItem == QLatin1String("I");
    // The value is taken from the record before saving so the contratante limit can be lowered by
    // it.
    const Dinheiro valor = m_titulo->dinheiro(QStringLiteral("VALOR"));
    const ResultadoTitulo r = GravaTituloAditivo(Base(), atual(), *m_titulo, inclusao);
    if (!r.gravado) {
        // An unknown or empty field name in the result leaves focus where it is.
        if (QWidget* w = campos.value(r.campo))
            w->setFocus();
        return;
    }
    saldoSacado();
    if (inclusao)
        m_limiteContratante -= valor;
    painelItem->hide();
    gradeItens->setEnabled(true);
    atualizaItens();
    gradeItens->setFocus();
    // After each inclusion the panel reopens for the next title.
    if (inclusao)
        incluirItem();
}

void TFormCadAdit::cancelarItem()
{
    if (m_titulo && m_titulo->estado() != Tabela::Estado::Navegando)
        m_titulo->cancela();
    painelItem->hide();
    gradeItens->setEnabled(true);
    gradeItens->setFocus();
}

void TFormCadAdit::excluirItem()
{
    const ChaveDuplicata k = tituloListado();
    if (k.duplicata.isEmpty())
        return;
    // Checks that the title still exists; if it does not, the grid is refreshed instead of
    // deleting.
    if (!Consulta::escalar(Base(), QStringLiteral("SELECT 1 FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                           k.valores())
             .isValid()) {
        Dialogo().mensagem(QStringLiteral("Titulo não cadastrado"));
        atualizaItens();
        return;
    }
    if (!Dialogo().confirma(QStringLiteral("Confirma eliminação deste item ?")))
        return;
    ExcluiTituloAditivo(Base(), m_cod, k);
    // Recomputes the contratante's credit and, through atualizaItens, the grid and total.
    saldoContratante();
    gradeItens->setFocus();
}

void TFormCadAdit::excluirTodas()
{
    if (!Dialogo().confirma(QStringLiteral("Tem certeza que deseja continuar? Todas as duplicatas do aditivo selecionado "
                                           "serão excluidas... Confirma exclusão?")))
        return;
    // Runs on m_cod as it stands, after the confirmation only.
    ExcluiTodosTitulosAditivo(Base(), Sessao().CodigoFilial, m_cod);
    atualizaItens();
}

void TFormCadAdit::saldoSacado()
{
    const int sacado = cbSacado->currentData().toInt();
    const SaldoCredito s = SaldoSacado(Base(), Sessao().CodigoFilial, sacado);
    // The limit shown is operação plus saldo; only the saldo is kept for the value warning.
    edLimiteSacado->setText(Valor(s.operacao + s.saldo));
    edOperacaoSacado->setText(FormataValorN(s.operacao, 14).trimmed());
    edSaldoSacado->setText(FormataValorN(s.saldo, 14).trimmed());
    m_limiteSacado = s.saldo;
}

void TFormCadAdit::limiteSacado()
{
    // Acts only after Alt enabled the edit, which it allows only while including a title.
    if (!edLimiteSacado->isEnabled())
        return;
    bool ok = true;
    const Dinheiro v = LeValor(edLimiteSacado, &ok);
    const int sacado = cbSacado->currentData().toInt();
    // A bad text or a blank sacado (code 0) saves nothing; the edit is still closed and the
    // figures refreshed.
    if (ok && sacado) {
        Tabela c(Base(), QStringLiteral("Clifor.DB"));
        c.defineFaixa({Sessao().CodigoFilial, sacado}, {Sessao().CodigoFilial, sacado});
        if (c.abre() && !c.vazia() && EditaRegistro(c)) {
            c.defineValor(QStringLiteral("LIMITCRED"), v);
            GravaRegistro(c);
        }
    }
    edLimiteSacado->setEnabled(false);
    saldoSacado();
    cbSacado->setFocus();
}

void TFormCadAdit::closeEvent(QCloseEvent* e)
{
    // An open title is discarded before the aditivo, so no item edit is left pending.
    if (m_titulo && m_titulo->estado() != Tabela::Estado::Navegando)
        m_titulo->cancela();
    if (m_aditivo) {
        // A new aditivo left open is removed like "Cancelar".
        if (m_modo == QLatin1String("I"))
            cancelar();
        else
            m_aditivo->cancela();
    }
    // Writes the widths unless the "restore default" action turned m_salvaColunas off.
    SalvaColunasGrid(m_salvaColunas, gradeLista);
    QWidget::closeEvent(e);
}

bool TFormCadAdit::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves to the next field and is consumed; every other event also reaches the checks
    // below and the base filter.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    // The contratante saldo is recomputed on leaving the combo only while the combo is enabled,
    // that is on inclusion.
    if (e->type() == QEvent::FocusOut && o == cbContratante && cbContratante->isEnabled())
        saldoContratante();
    if (e->type() == QEvent::FocusOut && o == cbSacado)
        saldoSacado();
    // In edition 155 the sacado list is read again each time it drops down.
    if (o == cbSacado && Sessao().EdicaoFilial == EdicaoAditivoPorContratante
        && (e->type() == QEvent::MouseButtonPress
            || (e->type() == QEvent::KeyPress
                && (static_cast<QKeyEvent*>(e)->key() == Qt::Key_F4
                    || (static_cast<QKeyEvent*>(e)->key() == Qt::Key_Down
                        && (static_cast<QKeyEvent*>(e)->modifiers() & Qt::AltModifier))))))
        carregaSacados();
    // Entering the contratante combo blanks its figures until they are recomputed on leaving it or
    // on a pick.
    if (e->type() == QEvent::FocusIn && o == cbContratante) {
        edOperacao->setText(Valor({}));
        edSaldo->setText(Valor({}));
    }
    return QWidget::eventFilter(o, e);
}
