/*
 * Runs a three-page window for settling a customer's titles: a customer list, that customer's
 * titles from every store with a lower panel of the chosen title's settlements, and a form for
 * entering one settlement. The first show loads the session's stores into m_lojas, the customers
 * and the code lists. DuplicatasClick fills m_lista and the titles grid from m_lojas. BaixasClick
 * fixes the current row into m_loja and m_titulo, which Baixar, Alterar, Excluir, Voltar and the
 * save all reuse, so it must run before them. BaixarClick and AlterarClick build m_dados through
 * the store rules, mostraBaixa shows it, and EntraValor, GravaBaixaDuplicata and CancelarClick
 * share m_dados and the m_emJuros flag.
 */
#include "titles/ui/TFoBaixaDupliLojas.h"

#include "titles/EdicoesTitulos.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Rotinas.h"
#include "titles/Duplicatas.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/JurosMora.h"
#include "titles/ui/TfoBaixaJuros2.h"
#include "titles/ui/TfoLancaContabil2.h"
#include "titles/ui/TfoRecebeFormasPagto.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaDupliLojas);

namespace {
// Right-aligns the formatted amount in a field of 14 characters by padding with spaces on the
// left, so an 8-character text gets 6 leading spaces and the totals line up.
QString formata14(Dinheiro d) { return QStringLiteral("%1").arg(d.formata(), 14); }

// Short alias for the grid cell builder; callers pass direita as true for numeric columns.
QStandardItem* item(const QString& t, bool direita = false) { return CelulaBaixa(t, direita); }
}  // namespace

TFoBaixaDupliLojas::TFoBaixaDupliLojas(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoBaixaDupliLojas"));
    setWindowTitle(QStringLiteral("Baixa de Duplicatas"));
    // Closing the window, through either Fechar button, also destroys it, so the destructor runs
    // at that point.
    setAttribute(Qt::WA_DeleteOnClose);
    m_clientes = new QStandardItemModel(this);
    m_titulos = new QStandardItemModel(this);
    m_baixas = new QStandardItemModel(this);
    paginas = new QStackedWidget(this);
    pagClientes = new QWidget(paginas);
    pagDuplicatas = new QWidget(paginas);
    pagBaixa = new QWidget(paginas);
    // Pages are switched by widget pointer in mostraPagina, so this order only decides the first
    // current page, which is pagClientes.
    for (QWidget* p : {pagClientes, pagDuplicatas, pagBaixa})
        paginas->addWidget(p);
    // Each monta* call parents its widgets on a page created above, so the pages must exist before
    // these calls.
    montaClientes();
    montaDuplicatas();
    montaBaixa();
    (new QVBoxLayout(this))->addWidget(paginas);
    resize(960, 620);
    // Every accounting entry posted from this window is confirmed through this dialog;
    // GravaBaixaDuplicata hands it to the posting.
    janelaLancaContabil = DialogoLancaContabil2();
    InstalaJanelaFormasPagto();
}

TFoBaixaDupliLojas::~TFoBaixaDupliLojas()
{
    // Undoes the InstalaJanelaFormasPagto call made in the constructor.
    DefineJanelaFormasPagto(nullptr);
}

void TFoBaixaDupliLojas::montaClientes()
{
    grdClientes = CriaGradeLeitura(pagClientes, m_clientes);
    edtCodigo = new QLineEdit(pagClientes);
    edtNome = new QLineEdit(pagClientes);
    edtFantasia = new QLineEdit(pagClientes);
    btnDuplicatas = new QPushButton(QStringLiteral("Duplicatas"), pagClientes);
    btnFecharClientes = new QPushButton(QStringLiteral("Fechar"), pagClientes);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), pagClientes));
    busca->addWidget(edtCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Nome"), pagClientes));
    busca->addWidget(edtNome, 2);
    busca->addWidget(new QLabel(QStringLiteral("Fantasia"), pagClientes));
    busca->addWidget(edtFantasia, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnDuplicatas);
    botoes->addWidget(btnFecharClientes);
    auto* l = new QVBoxLayout(pagClientes);
    l->addLayout(busca);
    l->addWidget(grdClientes, 1);
    l->addLayout(botoes);
    // Each search edit moves to the nearest customer in its own order.
    auto busca1 = [this](int coluna, bool numero) {
        // Matching runs over the model's row order as loaded from Clifor.DB. The first matching
        // row wins, and an empty search box leaves the selection unchanged.
        return [this, coluna, numero](const QString& t) {
            if (t.isEmpty())
                return;
            for (int i = 0; i < m_clientes->rowCount(); ++i) {
                const QString v = m_clientes->item(i, coluna)->text();
                // The code column matches the first row whose code is at least the typed number,
                // and the text columns match a case-insensitive prefix. With codes 5, 12 and 30 in
                // that order, typing 10 selects 12, while typing 40 matches nothing and keeps the
                // current row.
                if (numero ? v.toLongLong() >= t.toLongLong() : v.startsWith(t, Qt::CaseInsensitive)) {
                    grdClientes->selectRow(i);
                    return;
                }
            }
        };
    };
    // textEdited fires only on typing, not on setText, so filling these boxes from code never
    // moves the grid.
    connect(edtCodigo, &QLineEdit::textEdited, this, busca1(0, true));
    connect(edtNome, &QLineEdit::textEdited, this, busca1(1, false));
    connect(edtFantasia, &QLineEdit::textEdited, this, busca1(2, false));
    // Opens the titles page for the customer in the current grid row.
    connect(btnDuplicatas, &QPushButton::clicked, this, &TFoBaixaDupliLojas::DuplicatasClick);
    connect(btnFecharClientes, &QPushButton::clicked, this, &QWidget::close);
}

void TFoBaixaDupliLojas::montaDuplicatas()
{
    pnlLista = new QWidget(pagDuplicatas);
    grdTitulos = CriaGradeLeitura(pnlLista, m_titulos);
    chkSoAberto = new QCheckBox(QStringLiteral("Só as em aberto"), pnlLista);
    // Starts checked, so the first list of a customer shows only open titles.
    chkSoAberto->setChecked(true);
    edtDuplicata = new QLineEdit(pnlLista);
    edtDuplicata->setFixedWidth(110);
    btnBaixas = new QPushButton(QStringLiteral("Baixas"), pnlLista);
    btnSegundaVia = new QPushButton(QStringLiteral("2ª Via Carnê"), pnlLista);
    lblTotal = RotuloTotalBaixa(pnlLista);
    lblLimite = RotuloTotalBaixa(pnlLista);
    lblSaldoLimite = RotuloTotalBaixa(pnlLista);
    btnVoltarLista = new QPushButton(QStringLiteral("Voltar"), pnlLista);
    btnFecharLista = new QPushButton(QStringLiteral("Fechar"), pnlLista);
    auto* linha = new QHBoxLayout;
    linha->addWidget(chkSoAberto);
    linha->addWidget(new QLabel(QStringLiteral("Duplicata"), pnlLista));
    linha->addWidget(edtDuplicata);
    linha->addWidget(btnBaixas);
    linha->addWidget(btnSegundaVia);
    linha->addStretch();
    auto* fim = new QHBoxLayout;
    fim->addWidget(new QLabel(QStringLiteral("Total em aberto"), pnlLista));
    fim->addWidget(lblTotal);
    fim->addWidget(new QLabel(QStringLiteral("Limite"), pnlLista));
    fim->addWidget(lblLimite);
    fim->addWidget(new QLabel(QStringLiteral("Saldo limite"), pnlLista));
    fim->addWidget(lblSaldoLimite);
    fim->addStretch();
    fim->addWidget(btnVoltarLista);
    fim->addWidget(btnFecharLista);
    auto* ll = new QVBoxLayout(pnlLista);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(grdTitulos, 1);
    ll->addLayout(linha);
    ll->addLayout(fim);

    // The settlements panel stays hidden until BaixasClick, and while it is visible the titles
    // panel above it is disabled.
    pnlBaixas = new QWidget(pagDuplicatas);
    grdBaixas = CriaGradeLeitura(pnlBaixas, m_baixas);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), pnlBaixas);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), pnlBaixas);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), pnlBaixas);
    btnVoltarBaixas = new QPushButton(QStringLiteral("Voltar"), pnlBaixas);
    auto* bb = new QVBoxLayout;
    for (QPushButton* b : {btnBaixar, btnExcluir, btnAlterar, btnVoltarBaixas})
        bb->addWidget(b);
    bb->addStretch();
    auto* lb = new QHBoxLayout(pnlBaixas);
    lb->setContentsMargins(0, 0, 0, 0);
    lb->addWidget(grdBaixas, 1);
    lb->addLayout(bb);

    auto* l = new QVBoxLayout(pagDuplicatas);
    l->addWidget(pnlLista, 3);
    l->addWidget(pnlBaixas, 2);

    // Each user click on the filter reloads the titles from every store using the new filter.
    connect(chkSoAberto, &QCheckBox::clicked, this, &TFoBaixaDupliLojas::AbreDuplicatasCliente);
    connect(edtDuplicata, &QLineEdit::textEdited, this, [this](const QString& t) { posicionaLista(t); });
    connect(btnBaixas, &QPushButton::clicked, this, &TFoBaixaDupliLojas::BaixasClick);
    connect(btnSegundaVia, &QPushButton::clicked, this, &TFoBaixaDupliLojas::SegundaViaClick);
    // Goes back to the customers without clearing the loaded titles; DuplicatasClick reloads them
    // on the next visit.
    connect(btnVoltarLista, &QPushButton::clicked, this, [this] { mostraPagina(pagClientes); });
    connect(btnFecharLista, &QPushButton::clicked, this, [this] {
        mostraPagina(pagClientes);
        close();
    });
    connect(btnBaixar, &QPushButton::clicked, this, &TFoBaixaDupliLojas::BaixarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFoBaixaDupliLojas::ExcluirClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFoBaixaDupliLojas::AlterarClick);
    connect(btnVoltarBaixas, &QPushButton::clicked, this, &TFoBaixaDupliLojas::VoltarBaixasClick);
    // AbreDuplicatasCliente clears the titles model, which changes the current row. When that
    // happens with the settlements panel open, this hides the panel and re-enables the list, so
    // the panel never stays open for a row other than m_titulo.
    connect(grdTitulos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (paginas->currentWidget() == pagDuplicatas && pnlBaixas->isVisible()) {
            pnlBaixas->hide();
            pnlLista->setEnabled(true);
        }
    });
}

// Builds the settlement form. criaCampos creates the shared fields, such as edtValor, the dates,
// cmpFluxo and edtCheque, so it must run before those fields are touched below and before
// linhasCampos adds their rows.
void TFoBaixaDupliLojas::montaBaixa()
{
    edtCodCliente = new QLineEdit(pagBaixa);
    edtCodCliente->setReadOnly(true);
    edtCodCliente->setMaximumWidth(90);
    edtNomeCliente = new QLineEdit(pagBaixa);
    edtNomeCliente->setReadOnly(true);
    edtDocumento = new QLineEdit(pagBaixa);
    edtDocumento->setReadOnly(true);
    edtDocumento->setMaximumWidth(130);
    edtEntrada = new QLineEdit(pagBaixa);
    edtEntrada->setReadOnly(true);
    edtEntrada->setMaximumWidth(100);
    edtDiasAtraso = CampoValorBaixa(pagBaixa, true);
    criaCampos(pagBaixa);
    // "Fluxo Caixa" has no list in this window.
    cmpFluxo->lista->hide();
    // With the list hidden, the code box is aligned to the left so it does not float in the empty
    // space.
    cmpFluxo->layout()->setAlignment(cmpFluxo->codigo, Qt::AlignLeft);
    edtCheque->setMaximumWidth(130);
    edtValorRecebido = CampoValorBaixa(pagBaixa);
    edtTroco = CampoValorBaixa(pagBaixa, true);
    cmpDadir = new CampoCodigoBaixa(pagBaixa);
    edtObs1 = new QLineEdit(pagBaixa);
    edtObs1->setMaxLength(100);
    edtObs2 = new QLineEdit(pagBaixa);
    edtObs2->setMaxLength(100);
    btnOk = new QPushButton(QStringLiteral("OK"), pagBaixa);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pagBaixa);

    auto* f = new QFormLayout;
    auto* cli = new QHBoxLayout;
    cli->addWidget(edtCodCliente);
    cli->addWidget(edtNomeCliente, 1);
    f->addRow(QStringLiteral("Cliente"), cli);
    auto* doc = new QHBoxLayout;
    doc->addWidget(edtDocumento);
    doc->addWidget(new QLabel(QStringLiteral("Entrada"), pagBaixa));
    doc->addWidget(edtEntrada);
    doc->addWidget(new QLabel(QStringLiteral("Dias de Atraso"), pagBaixa));
    doc->addWidget(edtDiasAtraso);
    doc->addStretch();
    f->addRow(QStringLiteral("Documento"), doc);
    linhasCampos(f, pagBaixa);
    auto* receb = new QHBoxLayout;
    receb->addWidget(edtValorRecebido);
    receb->addWidget(new QLabel(QStringLiteral("Troco"), pagBaixa));
    receb->addWidget(edtTroco);
    receb->addStretch();
    f->addRow(QStringLiteral("Valor Recebido"), receb);
    f->addRow(QStringLiteral("Dadir Pagto."), cmpDadir);
    f->addRow(QStringLiteral("Observacao"), edtObs1);
    f->addRow(QStringLiteral("Observacao"), edtObs2);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(pagBaixa);
    l->addLayout(f);
    l->addStretch();
    l->addLayout(botoes);

    // Focusing the value box runs EntraValor through eventFilter. That is where the
    // overdue-interest dialog can appear.
    edtValor->installEventFilter(this);
    // Each finished edit of the payment date overwrites the accounting date with the same date.
    // Set the accounting date afterwards to make it differ.
    connect(edtDataPag, &QDateEdit::editingFinished, this, [this] { edtDataCon->setDate(edtDataPag->date()); });
    // Change is the amount received minus the value, for example 100,00 minus 85,50 gives 14,50.
    // It goes negative when less is received. An empty or zero amount leaves the change box
    // untouched.
    connect(edtValorRecebido, &QLineEdit::editingFinished, this, [this] {
        const Dinheiro r = Dinheiro::deTexto(edtValorRecebido->text());
        if (!r.zero())
            edtTroco->setText((r - Dinheiro::deTexto(edtValor->text())).formata());
    });
    connect(btnOk, &QPushButton::clicked, this, &TFoBaixaDupliLojas::GravaBaixaDuplicata);
    connect(btnCancelar, &QPushButton::clicked, this, &TFoBaixaDupliLojas::CancelarClick);
}

void TFoBaixaDupliLojas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    // Both remembered dates start at today's date for the first settlement of this window.
    m_lembra.dataPag = m_lembra.dataCon = QDate::currentDate();
    // Every title list, total and settlement needs the session's stores, so they are read before
    // anything else is loaded.
    m_lojas = LojasBaixa(Sessao());
    carregaClientes();
    carregaListas();
    mostraPagina(pagClientes);
    grdClientes->setFocus();
}

void TFoBaixaDupliLojas::mostraPagina(QWidget* p) { paginas->setCurrentWidget(p); }

void TFoBaixaDupliLojas::carregaClientes()
{
    const DadosSessao& s = Sessao();
    // Column order matters: clienteAtual reads the code from column 0, and the search boxes read
    // columns 0 to 2.
    m_clientes->clear();
    m_clientes->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fantasia")});
    Tabela c(BaseDados::Norvel(), QStringLiteral("Clifor.DB"));
    // Only customers of the session's branch and current system are listed.
    c.defineFiltro(QStringLiteral("Filial = ? AND Sistema = ?"), {s.CodigoFilial, s.SistemaAtual});
    QString erro;
    // On a failed open the error is shown and the grid keeps only its headers, so clienteAtual
    // returns 0 and DuplicatasClick does nothing.
    if (!c.abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    for (c.primeiro(); !c.fim(); c.proximo())
        m_clientes->appendRow({item(QString::number(c.inteiro(QStringLiteral("Cod_Clifor"))), true),
                               item(c.texto(QStringLiteral("NOME"))), item(c.texto(QStringLiteral("FANTASIA")))});
    grdClientes->setColumnWidth(0, 80);
    grdClientes->setColumnWidth(1, 380);
    grdClientes->horizontalHeader()->setStretchLastSection(true);
    if (m_clientes->rowCount() > 0)
        grdClientes->selectRow(0);
}

void TFoBaixaDupliLojas::carregaListas()
{
    const DadosSessao& s = Sessao();
    BaseDados& b = BaseDados::Norvel();
    // Each table queried below is declared first.
    for (const char* t : {"HISTCC.DB", "Contas.DB", "Banco.DB", "VENDEDOR.DB", "DadirPgt.db"})
        b.garanteDeclarada(QString::fromLatin1(t));
    const QString hist = QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO");
    cmpHistorico->preenche(b, hist, {});
    cmpHistCaixa->preenche(b, hist, {});
    cmpContraFluxo->preenche(b, hist, {});
    cmpContabil->preenche(b, QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME"), {s.CodigoFilial});
    cmpBanco->preenche(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY NOME"), {s.CodigoFilial});
    const ConsultaOperadores op = SqlOperadoresBaixaLojas(s);
    cmpOperador->preenche(b, op.sql, op.valores);
    // For this edition only payment codes flagged PgtoCrediario are offered; the other editions
    // get the whole DadirPgt table.
    if (s.EdicaoFilial == EdicaoRedeBaixaLojas)
        cmpDadir->preenche(b, QStringLiteral("SELECT Codigo, Descricao FROM DadirPgt WHERE PgtoCrediario = ? ORDER BY Descricao"),
                           {true});
    else
        cmpDadir->preenche(b, QStringLiteral("SELECT Codigo, Descricao FROM DadirPgt ORDER BY Descricao"), {});
}

int TFoBaixaDupliLojas::clienteAtual() const
{
    const int r = grdClientes->currentIndex().row();
    // Returns 0 when there is no current row or the code text is not a number, and callers treat 0
    // as no customer.
    return r < 0 ? 0 : m_clientes->item(r, 0)->text().toInt();
}

void TFoBaixaDupliLojas::DuplicatasClick()
{
    const DadosSessao& s = Sessao();
    const int cli = clienteAtual();
    if (cli == 0)
        return;
    // A credit note starting with an asterisk only raises a warning, and the titles still open.
    if (Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT ObservCred FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                          {s.CodigoFilial, cli})
            .toString()
            .startsWith(QLatin1Char('*')))
        Dialogo().mensagem(QStringLiteral("Este cliente tem cartão para retirar!!"));
    // Totals come before the list, and the settlements panel is reset so each customer starts with
    // only the titles visible.
    TotalizaDuplicatas();
    AbreDuplicatasCliente();
    pnlLista->setEnabled(true);
    pnlBaixas->hide();
    mostraPagina(pagDuplicatas);
    grdTitulos->setFocus();
}

void TFoBaixaDupliLojas::TotalizaDuplicatas()
{
    const DadosSessao& s = Sessao();
    const int cli = clienteAtual();
    const Dinheiro limite = Dinheiro::deVariant(Consulta::escalar(
        BaseDados::Norvel(), QStringLiteral("SELECT LIMITCRED FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"), {s.CodigoFilial, cli}));
    // The branch limit from Clifor goes into the totals, which span every store of m_lojas.
    const TotaisLojas t = TotalizaDuplicatasLojas(m_lojas, s.CodigoFilial, s.SistemaAtual, cli, limite);
    lblTotal->setText(formata14(t.total));
    lblLimite->setText(formata14(limite));
    lblSaldoLimite->setText(formata14(t.saldoLimite));
    // Stores that could not be read are reported after the labels are filled, so the totals shown
    // cover only the stores that answered.
    if (!t.falhas.isEmpty())
        Dialogo().aviso(t.mensagemFalhas());
}

void TFoBaixaDupliLojas::AbreDuplicatasCliente()
{
    const DadosSessao& s = Sessao();
    // Grid row r is later read as m_lista.linhas[r] by linhaAtual, so the model must be filled in
    // this exact order and never reordered.
    m_lista = DuplicatasClienteLojas(m_lojas, s.CodigoFilial, s.SistemaAtual, clienteAtual(), chkSoAberto->isChecked());
    m_titulos->clear();
    m_titulos->setHorizontalHeaderLabels(
        {QStringLiteral("Fil."), QStringLiteral("Duplicata"), QStringLiteral("Entrada"), QStringLiteral("Valor"),
         QStringLiteral("Emissão"), QStringLiteral("Vencimento"), QStringLiteral("SALDO"), QStringLiteral("ATRAZO"),
         QStringLiteral("NOTA"), QStringLiteral("Tipo Doc."), QStringLiteral("Dias Prorr."), QStringLiteral("Deságio"),
         QStringLiteral("Ad Valorem"), QStringLiteral("Tx.Cobrança"), QStringLiteral("Vlr. IOF"), QStringLiteral("Vlr.CPMF")});
    auto dinheiro = [](const QVariant& v) { return item(Dinheiro::deVariant(v).formata(), true); };
    for (const QVariantMap& m : m_lista.linhas)
        m_titulos->appendRow({item(m.value("LOJA").toString()), item(m.value("DUPLICATA").toString()),
                              item(TextoData(m.value("DATA_ENT").toDate())), dinheiro(m.value("VALOR")),
                              item(TextoData(m.value("DATA_EMI").toDate())), item(TextoData(m.value("DATA_VEN").toDate())),
                              dinheiro(m.value("SALDO")), item(QString::number(m.value("DIAS").toLongLong()), true),
                              item(m.value("NOTA").toString(), true), item(m.value("TDOC_COD").toString(), true),
                              item(m.value("DIAS_PRORR").toString(), true), dinheiro(m.value("VLR_DESAG")),
                              dinheiro(m.value("VLR_ADVAL")), dinheiro(m.value("TAXA_COBR")), dinheiro(m.value("VLR_IOF")),
                              dinheiro(m.value("VLR_CPMF"))});
    grdTitulos->setColumnWidth(0, 40);
    if (m_titulos->rowCount() > 0)
        grdTitulos->selectRow(0);
    // As in the totals, an unreadable store is reported while the rows that were read stay listed.
    if (!m_lista.falhas.isEmpty())
        Dialogo().aviso(m_lista.mensagemFalhas());
}

// Selects the first title whose number starts with the typed text, case-sensitively. Typing 12 can
// select 1205 when it comes before 120. Empty text changes nothing.
void TFoBaixaDupliLojas::posicionaLista(const QString& numero)
{
    if (numero.isEmpty())
        return;
    for (int i = 0; i < m_titulos->rowCount(); ++i)
        if (m_titulos->item(i, 1)->text().startsWith(numero)) {
            grdTitulos->selectRow(i);
            return;
        }
}

// Any of the three outputs may be null. The result is false when there is no current row, or when
// the row lies past m_lista after a reload. The key's branch, system and customer come from the
// row itself, since rows from different stores can carry different values.
bool TFoBaixaDupliLojas::linhaAtual(QVariantMap* linha, FonteLoja* loja, ChaveDuplicata* t) const
{
    const int r = grdTitulos->currentIndex().row();
    if (r < 0 || r >= m_lista.linhas.size())
        return false;
    const QVariantMap& m = m_lista.linhas[r];
    if (linha)
        *linha = m;
    if (loja)
        *loja = LojaDaLinha(m_lista, m);
    if (t)
        *t = {m.value("FILIAL").toInt(), m.value("SISTEMA").toString(), m.value("COD_CLIFOR").toInt(),
              m.value("DUPLICATA").toString(), m.value("DATA_ENT").toDate()};
    return true;
}

void TFoBaixaDupliLojas::BaixasClick()
{
    // Totals are refreshed even when no title row is current.
    TotalizaDuplicatas();
    // m_loja and m_titulo are fixed here. Every later action on the settlements panel or the form
    // works on them, even after the titles grid moves.
    if (!linhaAtual(nullptr, &m_loja, &m_titulo))
        return;
    // Same card warning as DuplicatasClick, but looked up with the title's own branch and
    // customer.
    if (Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT ObservCred FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                          {m_titulo.filial, m_titulo.codClifor})
            .toString()
            .startsWith(QLatin1Char('*')))
        Dialogo().mensagem(QStringLiteral("Este cliente tem cartão para retirar!!"));
    carregaBaixas();
    pnlBaixas->show();
    pnlLista->setEnabled(false);
    grdBaixas->setFocus();
}

void TFoBaixaDupliLojas::carregaBaixas()
{
    m_baixas->clear();
    m_baixas->setHorizontalHeaderLabels({QStringLiteral("Data Pagto"), QStringLiteral("Seq"), QStringLiteral("Data Contabil"),
                                         QStringLiteral("Valor"), QStringLiteral("Observação"), QStringLiteral("DATA"),
                                         QStringLiteral("HST")});
    QString erro;
    // The settlements are read from the store's own database, opened by its folder. A failure at
    // any of the three steps leaves erro set, and it is shown once below.
    BaseDados* s = BaseDados::daPasta(m_loja.pasta, &erro);
    if (s && s->garanteDeclarada(QStringLiteral("BAIXADPL.DB"), &erro)) {
        Tabela b(*s, QStringLiteral("BAIXADPL.DB"));
        // Using the title key as both ends of the range limits the table to that single title's
        // settlements.
        b.defineFaixa(m_titulo.valores(), m_titulo.valores());
        if (b.abre(&erro))
            for (b.primeiro(); !b.fim(); b.proximo())
                m_baixas->appendRow({item(TextoData(b.data(QStringLiteral("DATA_PAG")))),
                                     item(QString::number(b.inteiro(QStringLiteral("Num_Seq"))), true),
                                     item(TextoData(b.data(QStringLiteral("DATA_CON")))),
                                     item(b.dinheiro(QStringLiteral("VALOR")).formata(), true), item(b.texto(QStringLiteral("OBS1"))),
                                     item(TextoData(b.data(QStringLiteral("DATA_LANC")))),
                                     item(QString::number(b.inteiro(QStringLiteral("Cod_Histo"))), true)});
    }
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    // The last row is made current, so sequenciaAtual points at it unless the user picks another
    // row.
    if (m_baixas->rowCount() > 0)
        grdBaixas->selectRow(m_baixas->rowCount() - 1);
    // Nothing to change or delete on a title without settlements.
    btnAlterar->setEnabled(m_baixas->rowCount() > 0);
    btnExcluir->setEnabled(m_baixas->rowCount() > 0);
}

int TFoBaixaDupliLojas::sequenciaAtual() const
{
    const int r = grdBaixas->currentIndex().row();
    // Num_Seq from column 1 identifies the settlement. A result of 0 means no row, and Alterar and
    // Excluir then do nothing.
    return r < 0 ? 0 : m_baixas->item(r, 1)->text().toInt();
}

void TFoBaixaDupliLojas::BaixarClick()
{
    DadosBaixa d;
    // The store rules may refuse the new settlement, and then m_dados and the page are left
    // untouched.
    if (!IniciaBaixaLoja(m_lojas, m_loja, m_titulo, m_lembra, &d))
        return;
    m_dados = d;
    mostraBaixa();
}

void TFoBaixaDupliLojas::AlterarClick()
{
    const int seq = sequenciaAtual();
    if (seq == 0)
        return;
    DadosBaixa d;
    // Loads the chosen settlement for editing; on refusal nothing changes.
    if (!IniciaAlteracaoBaixaLoja(m_lojas, m_loja, m_titulo, seq, &d))
        return;
    m_dados = d;
    mostraBaixa();
}

void TFoBaixaDupliLojas::mostraBaixa()
{
    const DadosSessao& s = Sessao();
    // Any mode other than "A" is treated as a new settlement.
    const bool nova = m_dados.modo != QLatin1String("A");
    QVariantMap linha;
    linhaAtual(&linha, nullptr, nullptr);
    edtCodCliente->setText(QString::number(m_titulo.codClifor));
    edtNomeCliente->setText(
        Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                          {m_titulo.filial, m_titulo.codClifor})
            .toString());
    edtDocumento->setText(m_titulo.duplicata);
    edtEntrada->setText(TextoData(m_titulo.dataEnt));
    // The days overdue come from the current titles row, and EntraValor reads the same value.
    edtDiasAtraso->setText(QString::number(linha.value("DIAS").toLongLong()));
    // Interest is cleared so that a value left from an earlier settlement is never saved. Only
    // EntraValor sets it again.
    m_dados.jurosBaixa = Dinheiro();
    mostraCampos(m_dados);
    if (nova)
        cmpHistorico->defineValor(HistoricoPadraoEdicoes3);
    cmpDadir->defineValor(m_dados.dadirPagto);
    edtObs1->setText(m_dados.obs1);
    edtObs2->setText(m_dados.obs2);
    edtValorRecebido->clear();
    edtTroco->clear();
    const bool datas = EdicaoDatasBaixaLojas(s.EdicaoFilial);
    edtDataPag->setEnabled(datas);
    edtDataCon->setEnabled(datas);
    bool historico = true;
    // In chain editions, the history code of a new settlement is locked at the default unless the
    // edition allows free history and the user level is ADM or SUP. Editing an existing settlement
    // keeps the field open, and other editions always leave it open.
    if (EdicaoRedeDeLojas(s.EdicaoFilial))
        historico = !nova || (EdicaoHistoricoLivreAdmSup(s.EdicaoFilial) && (s.NivelUsuario == QLatin1String("ADM") || s.NivelUsuario == QLatin1String("SUP")));
    cmpHistorico->habilita(historico);
    // Resetting the flag before the focus moves lets EntraValor offer interest again for this
    // settlement.
    m_emJuros = false;
    mostraPagina(pagBaixa);
    // Focus is set last, after every field is filled, because focusing edtValor can open the
    // interest dialog, which reads edtValor.
    edtValor->setFocus();
}

bool TFoBaixaDupliLojas::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtValor && e->type() == QEvent::FocusIn)
        EntraValor();
    // The event is always passed on, so the box still gets its focus.
    return QWidget::eventFilter(o, e);
}

void TFoBaixaDupliLojas::EntraValor()
{
    const DadosSessao& s = Sessao();
    // Interest applies only to this edition in system "0". The m_emJuros flag keeps the dialog
    // from reopening each time the box gets focus again after interest was settled.
    if (m_emJuros || s.EdicaoFilial != EdicaoRedeBaixaLojas || s.SistemaAtual != QLatin1String("0"))
        return;
    edtValor->setReadOnly(false);
    // When editing an existing settlement, the value stays editable and no interest is offered.
    if (m_dados.modo == QLatin1String("A"))
        return;
    QVariantMap linha;
    linhaAtual(&linha, nullptr, nullptr);
    const int dias = int(linha.value("DIAS").toLongLong());
    Consulta cfg(BaseDados::Norvel(), QStringLiteral("SELECT DiasSemJuro, Taxa_Mes FROM CRECFG WHERE Filial = ?"), {m_titulo.filial});
    int semJuro = 0;
    double taxa = 0;
    // With no CRECFG row, both the grace days and the monthly rate stay 0, so any title at least
    // one day overdue opens the dialog.
    if (cfg.executa() && cfg.proximo()) {
        semJuro = cfg.valor(0).toInt();
        taxa = cfg.valor(1).toDouble();
    }
    // With 5 grace days, a title 5 days overdue gets no dialog and one 6 days overdue does.
    if (dias <= semJuro)
        return;
    m_emJuros = true;
    // Once interest is involved, the value can only change through the dialog.
    edtValor->setReadOnly(true);
    TfoBaixaJuros2 dlg(this);
    BaixaJuros::Abertura a;
    a.valorPrestacao = Dinheiro::deTexto(edtValor->text());
    a.diasTitulo = dias;
    a.taxaMensal = taxa;
    a.edicao = s.EdicaoFilial;
    a.codClifor = m_titulo.codClifor;
    a.duplicata = m_titulo.duplicata;
    a.hoje = QDate::currentDate();
    const std::optional<RecebimentoJuros> r = dlg.executa(a);
    if (!r) {
        // Closed without "OK": the settlement being entered is given up.
        CancelarClick();
        return;
    }
    // The principal goes into the value box, and the interest goes into m_dados separately.
    edtValor->setText(r->principal.formata());
    m_dados.jurosBaixa = r->juros;
}

void TFoBaixaDupliLojas::GravaBaixaDuplicata()
{
    // Works on a copy of m_dados, so a failed save leaves m_dados as it was shown.
    DadosBaixa d = m_dados;
    leCampos(d);
    d.dadirPagto = cmpDadir->valor();
    d.obs1 = edtObs1->text();
    d.obs2 = edtObs2->text();
    // This object stays alive across GravaBaixaLoja, so the posting goes through
    // janelaLancaContabil.
    const JanelaLancaContabilDaPostagem dialogo(janelaLancaContabil);
    // On failure the form stays open with every entry kept.
    if (!GravaBaixaLoja(m_lojas, BaixaLoja{m_loja, d}, m_lembra))
        return;
    // Returns to the titles page with the list enabled. The titles and totals are not reloaded
    // here; VoltarBaixasClick reloads them.
    pnlBaixas->hide();
    pnlLista->setEnabled(true);
    mostraPagina(pagDuplicatas);
    m_emJuros = false;
}

void TFoBaixaDupliLojas::CancelarClick()
{
    // Leaves the settlements panel as it was, and m_dados keeps what was shown.
    m_emJuros = false;
    mostraPagina(pagDuplicatas);
}

void TFoBaixaDupliLojas::ExcluirClick()
{
    const int seq = sequenciaAtual();
    if (seq == 0)
        return;
    // The settlements grid is reloaded only after a successful delete.
    if (ExcluiBaixaLoja(m_lojas, m_loja, m_titulo, seq))
        carregaBaixas();
}

void TFoBaixaDupliLojas::VoltarBaixasClick()
{
    // The number is saved because reloading clears the selection.
    const QString numero = m_titulo.duplicata;
    // The title's balance is recomputed in its own store's database before the reload, so the
    // SALDO column shows the settlements just made.
    if (BaseDados* s = BaseDados::daPasta(m_loja.pasta))
        RecalculaSaldoDuplicata(m_titulo, s);
    AbreDuplicatasCliente();
    // Matching is by prefix, so this can land on an earlier title whose number starts with the
    // same digits.
    posicionaLista(numero);
    pnlLista->setEnabled(true);
    pnlBaixas->hide();
    grdTitulos->setFocus();
}

void TFoBaixaDupliLojas::SegundaViaClick()
{
    FonteLoja loja;
    ChaveDuplicata t;
    // Uses the current titles row, not m_titulo, so it works without opening the settlements
    // panel.
    if (!linhaAtual(nullptr, &loja, &t))
        return;
    if (BaseDados* s = BaseDados::daPasta(loja.pasta))
        ImprimeAutenticacaoBaixaLoja(*s, t, 0, loja.loja, Dinheiro(), true);
}
