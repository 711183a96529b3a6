/*
 * A three-tab consultation window for customers/suppliers and their titles. The constructor builds
 * the pages and loads the "Lista" grid through consultaClientes, ordered by cbxOrdem; pesquisa and
 * the "..." button only move that grid's current row, which atual() reads. OK runs abreConta,
 * which recalculates the chosen customer's titles, loads them with totals and header data, and
 * then switches to "Duplicatas". A change of title row reloads its payments through mostraBaixas.
 * Opening "Dados da Duplicata" fills that page through mostraDados, and going back to "Lista"
 * empties the title grid.
 */
#include "titles/ui/TFoConsDupliCliFor.h"

#include "titles/EdicoesTitulos.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/ConsultasDuplicatas.h"
#include "titles/ui/JanelaConsultaTitulos.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoConsDupliCliFor);

namespace {
// Drains the query into one map per row, keyed by the upper-cased column name, so "Data_Ven"
// becomes "DATA_VEN". Every lookup elsewhere uses upper-case keys. Columns whose names start with
// DATA or DT_ go through Consulta::dataDe, and the others keep their raw value.
QList<QVariantMap> linhasDe(Consulta& q)
{
    QList<QVariantMap> r;
    const QSqlRecord rec = q.registro();
    while (q.proximo()) {
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i) {
            const QString n = rec.fieldName(i).toUpper();
            m.insert(n, n.startsWith(QLatin1String("DATA")) || n.startsWith(QLatin1String("DT_"))
                            ? QVariant(Consulta::dataDe(q.valor(i)))
                            : q.valor(i));
        }
        r << m;
    }
    return r;
}

QLineEdit* leitura(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    return e;
}

QString n2(Dinheiro v) { return FormataValorN(v, 14); }

// Fields of "Dados da Duplicata": caption and column.
const QList<QPair<QString, QString>>& CamposDados()
{
    // The order of this list is also the order of dadosDuplicata: entry i is laid out at row i/3
    // and column pair i%3, and mostraDados fills entry i from column second. It has 34 entries, so
    // it fills rows 0 to 11.
    static const QList<QPair<QString, QString>> c{
        {QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},   {QStringLiteral("Cliente"), QStringLiteral("COD_CLIFOR")},
        {QStringLiteral("Entrada"), QStringLiteral("DATA_ENT")},      {QStringLiteral("Valor"), QStringLiteral("VALOR")},
        {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN")},   {QStringLiteral("Emissão"), QStringLiteral("DATA_EMI")},
        {QStringLiteral("Tipo Documento"), QStringLiteral("TDOC_COD")}, {QStringLiteral("Banco"), QStringLiteral("COD_BANCO")},
        {QStringLiteral("Histórico"), QStringLiteral("COD_HISTO")},   {QStringLiteral("Fluxo"), QStringLiteral("REDUZIDO")},
        {QStringLiteral("Conta Contábil"), QStringLiteral("COD_CONTAB")}, {QStringLiteral("Centro Custo"), QStringLiteral("COD_CCUSTO")},
        {QStringLiteral("Vendedor 1"), QStringLiteral("COD_VEND1")},  {QStringLiteral("Vendedor 2"), QStringLiteral("COD_VEND2")},
        {QStringLiteral("Contrato"), QStringLiteral("CONTRATO")},     {QStringLiteral("Nota"), QStringLiteral("NOTA")},
        {QStringLiteral("Pedido"), QStringLiteral("PEDIDO")},         {QStringLiteral("Desconto"), QStringLiteral("PER_DESC")},
        {QStringLiteral("ICMS"), QStringLiteral("VALOR_ICMS")},       {QStringLiteral("IPI"), QStringLiteral("VALOR_IPI")},
        {QStringLiteral("Mercadorias"), QStringLiteral("VALOR_MERC")}, {QStringLiteral("Registro"), QStringLiteral("NUM_REGIST")},
        {QStringLiteral("Deve Juros"), QStringLiteral("DEVE_JURO")},  {QStringLiteral("% Juros Atraso"), QStringLiteral("PERC_JURO")},
        {QStringLiteral("Juros por Dia"), QStringLiteral("DPL_JURCOB")}, {QStringLiteral("Dias Protesto"), QStringLiteral("PROTEST_DD")},
        {QStringLiteral("Instrução"), QStringLiteral("INSTR_BANC")},  {QStringLiteral("Contratante"), QStringLiteral("NOMECONTRAT")},
        {QStringLiteral("Dias Prorrogação"), QStringLiteral("DIAS_PRORR")}, {QStringLiteral("Deságio"), QStringLiteral("VLR_DESAG")},
        {QStringLiteral("Ad Valorem"), QStringLiteral("VLR_ADVAL")},  {QStringLiteral("Taxa Cobrança"), QStringLiteral("TAXA_COBR")},
        {QStringLiteral("IOF"), QStringLiteral("VLR_IOF")},           {QStringLiteral("CPMF"), QStringLiteral("VLR_CPMF")},
    };
    return c;
}
}  // namespace

// Adds the punctuation by length only. Fourteen characters give "12345678000195" →
// "12.345.678/0001-95", eleven give "12345678901" → "123.456.789-01", and any other length,
// including an already masked value, comes back unchanged.
QString MascaraCgc(const QString& cgc)
{
    if (cgc.size() == 14)
        return cgc.left(2) + '.' + cgc.mid(2, 3) + '.' + cgc.mid(5, 3) + '/' + cgc.mid(8, 4) + '-' + cgc.mid(12, 2);
    if (cgc.size() == 11)
        return cgc.left(3) + '.' + cgc.mid(3, 3) + '.' + cgc.mid(6, 3) + '-' + cgc.mid(9, 2);
    return cgc;
}

TFoConsDupliCliFor::TFoConsDupliCliFor(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoConsDupliCliFor"));
    // Closing the window deletes it, so both Fechar buttons end its life.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Duplicatas por Cliente / Fornecedor"));
    paginas = new QTabWidget(this);

    // Page "Lista"
    auto* lista = new QWidget(paginas);
    m_clifor = new ModeloLinhasConsulta({{QStringLiteral("Codigo"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                                         {QStringLiteral("Nome"), QStringLiteral("NOME")},
                                         {QStringLiteral("Fantasia"), QStringLiteral("FANTASIA")},
                                         {QStringLiteral("Cnpj"), QStringLiteral("CGC")},
                                         {QStringLiteral("DDDFone1"), QStringLiteral("DDDFONE1")},
                                         {QStringLiteral("Telefone1"), QStringLiteral("TELEFONE1")}},
                                        this);
    grdClifor = CriaGradeLeitura(lista, m_clifor);
    grdClifor->setColumnWidth(1, 260);
    grdClifor->setColumnWidth(3, 130);
    cbxOrdem = new QComboBox(lista);
    // The item order is relied on by index: 0 is name, 1 is code and 2 is fantasia. This matches
    // the ordens list in consultaClientes and the tests in pesquisa.
    cbxOrdem->addItems({QStringLiteral("Alfabetico"), QStringLiteral("Codigo"), QStringLiteral("Fantasia")});
    lblPesquisa = new QLabel(QStringLiteral("Nome"), lista);
    edtPesquisa = new QLineEdit(lista);
    btnPesquisa = new QPushButton(QStringLiteral("..."), lista);
    btnPesquisa->setMaximumWidth(28);
    cbxTipo = new QComboBox(lista);
    // The selected texts of both combos are handed to FiltroSaldoDoTexto and SqlTitulosConta as
    // they are, so renaming an item changes the filter.
    cbxTipo->addItems({QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("TODAS")});
    cbxPor = new QComboBox(lista);
    cbxPor->addItems({QStringLiteral("DUPLICATA"), QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO")});
    edtDesde = new QLineEdit(lista);
    edtDesde->setObjectName(QStringLiteral("edtDesde"));
    // With this mask, text() drops the blank characters, so an empty box reads ".."; abreConta
    // treats that as no start date.
    edtDesde->setInputMask(QStringLiteral("99.99.9999;_"));
    edtDesde->setMaximumWidth(100);
    btnOk = new QPushButton(QStringLiteral("OK"), lista);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), lista);
    auto* pesq = new QGridLayout;
    pesq->addWidget(new QLabel(QStringLiteral("Ordem"), lista), 0, 0);
    pesq->addWidget(lblPesquisa, 0, 1);
    pesq->addWidget(cbxOrdem, 1, 0);
    auto* caixa = new QHBoxLayout;
    caixa->addWidget(edtPesquisa, 1);
    caixa->addWidget(btnPesquisa);
    pesq->addLayout(caixa, 1, 1);
    pesq->setColumnStretch(1, 1);
    auto* opc = new QHBoxLayout;
    opc->addWidget(new QLabel(QStringLiteral("Tipo"), lista));
    opc->addWidget(cbxTipo);
    opc->addWidget(new QLabel(QStringLiteral("Duplicatas por"), lista));
    opc->addWidget(cbxPor);
    opc->addWidget(new QLabel(QStringLiteral("Desde"), lista));
    opc->addWidget(edtDesde);
    opc->addStretch();
    opc->addWidget(btnOk);
    opc->addWidget(btnFechar);
    auto* vl = new QVBoxLayout(lista);
    vl->addLayout(pesq);
    vl->addWidget(grdClifor, 1);
    vl->addLayout(opc);
    paginas->addTab(lista, QStringLiteral("Lista"));

    // Page "Duplicatas"
    auto* dup = new QWidget(paginas);
    auto* cab = new QGridLayout;
    // Labels sit on rows 0 and 2 and values on rows 1 and 3, five per row. For example, i=7
    // ("Fone") puts its label at (2,2) and its value at (3,2). The order must match the valores
    // list in abreConta.
    const QStringList rotulos{QStringLiteral("Codigo"), QStringLiteral("Nome"),     QStringLiteral("Praça"),
                              QStringLiteral("CNPJ"),   QStringLiteral("Conceito"), QStringLiteral("Ate"),
                              QStringLiteral("Vendedor"), QStringLiteral("Fone"),   QStringLiteral("Max.Atr."),
                              QStringLiteral("Desde")};
    for (int i = 0; i < rotulos.size(); ++i) {
        auto* valor = new QLabel(dup);
        valor->setFrameShape(QFrame::StyledPanel);
        valor->setMinimumWidth(i == 1 ? 260 : 90);
        m_cabecalho << valor;
        cab->addWidget(new QLabel(rotulos[i], dup), i / 5 * 2, i % 5);
        cab->addWidget(valor, i / 5 * 2 + 1, i % 5);
    }
    // A hidden copy of the masked CNPJ, set by abreConta from valores[3].
    edtCgc = leitura(dup);
    edtCgc->hide();
    // NOMEBANCO is not a query column; abreConta adds it to each row from the Banco table.
    m_dupli = new ModeloLinhasConsulta({{QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},
                                        {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                        {QStringLiteral("Saldo"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro},
                                        {QStringLiteral("Com Juros"), QStringLiteral("COMJURO"), ColunaLinhas::Dinheiro},
                                        {QStringLiteral("Dt Entrada"), QStringLiteral("DATA_ENT"), ColunaLinhas::Data},
                                        {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data},
                                        {QStringLiteral("Atraso"), QStringLiteral("DIAS"), ColunaLinhas::Inteiro},
                                        {QStringLiteral("Cod Banco"), QStringLiteral("COD_BANCO"), ColunaLinhas::Inteiro},
                                        {QStringLiteral("Banco"), QStringLiteral("NOMEBANCO")},
                                        {QStringLiteral("Obs"), QStringLiteral("OBS1")},
                                        {QStringLiteral("Obs 2"), QStringLiteral("OBS2")}},
                                       this);
    grdDupli = CriaGradeLeitura(dup, m_dupli);
    // Filled by MostraBaixasDoTitulo for the current title, or emptied by mostraBaixas when no
    // title is current.
    m_baixas = new ModeloLinhasConsulta({{QStringLiteral("No"), QStringLiteral("NUM_SEQ"), ColunaLinhas::Inteiro},
                                         {QStringLiteral("Dt Pag"), QStringLiteral("DATA_PAG"), ColunaLinhas::Data},
                                         {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                         {QStringLiteral("Historico"), QStringLiteral("NOMEDOHISTO")},
                                         {QStringLiteral("Obs"), QStringLiteral("OBS1")},
                                         {QStringLiteral("Data Con"), QStringLiteral("DATA_CON"), ColunaLinhas::Data},
                                         {QStringLiteral("Data Lanc"), QStringLiteral("DATA_LANC"), ColunaLinhas::Data},
                                         {QStringLiteral("Nro Cheque"), QStringLiteral("NR_CHEQUE")}},
                                        this);
    grdBaixas = CriaGradeLeitura(dup, m_baixas);
    grdBaixas->setMaximumHeight(120);
    auto* tot = new QGridLayout;
    // Each box takes two grid columns: the label goes at col*2 and the edit at col*2+1. "Juro
    // Mensal" at (0,3) therefore lands at columns 6 and 7, the same column as fechar2 below.
    auto caixaTot = [&](const QString& r, int lin, int col) {
        auto* e = leitura(dup);
        e->setAlignment(Qt::AlignRight);
        tot->addWidget(new QLabel(r, dup), lin, col * 2);
        tot->addWidget(e, lin, col * 2 + 1);
        return e;
    };
    edtTotal = caixaTot(QStringLiteral("Total"), 0, 0);
    edtPago = caixaTot(QStringLiteral("Pago"), 1, 0);
    edtSaldo = caixaTot(QStringLiteral("Saldo"), 2, 0);
    edtLimite = caixaTot(QStringLiteral("Limite"), 0, 1);
    // Shows limit minus balance, filled in abreConta.
    edtDisponivel = caixaTot(QStringLiteral("Saldo"), 1, 1);
    edtDia15 = caixaTot(QStringLiteral("Dia 15"), 0, 2);
    edtDia30 = caixaTot(QStringLiteral("dia 30"), 1, 2);
    edtJuro = caixaTot(QStringLiteral("Juro Mensal"), 0, 3);
    edtSaldoJuros = caixaTot(QStringLiteral("Saldo c/Juros"), 1, 3);
    auto* fechar2 = new QPushButton(QStringLiteral("Fechar"), dup);
    tot->addWidget(fechar2, 2, 7);
    auto* vd = new QVBoxLayout(dup);
    vd->addLayout(cab);
    vd->addWidget(grdDupli, 1);
    vd->addWidget(grdBaixas);
    vd->addLayout(tot);
    paginas->addTab(dup, QStringLiteral("Duplicatas"));

    // Page "Dados da Duplicata"
    auto* dados = new QWidget(paginas);
    auto* fd = new QGridLayout(dados);
    const auto& campos = CamposDados();
    for (int i = 0; i < campos.size(); ++i) {
        auto* e = leitura(dados);
        dadosDuplicata << e;
        fd->addWidget(new QLabel(campos[i].first, dados), i / 3, (i % 3) * 2);
        fd->addWidget(e, i / 3, (i % 3) * 2 + 1);
    }
    fd->setRowStretch(int(campos.size()) / 3 + 1, 1);
    paginas->addTab(dados, QStringLiteral("Dados da Duplicata"));

    auto* v = new QVBoxLayout(this);
    v->addWidget(paginas);
    resize(900, 580);

    // A new order re-runs the query, which also moves the selection back to row 0.
    connect(cbxOrdem, &QComboBox::currentIndexChanged, this, [this](int i) {
        lblPesquisa->setText(i == 1 ? QStringLiteral("Codigo") : i == 2 ? QStringLiteral("Nome Fantasia") : QStringLiteral("Nome"));
        consultaClientes();
    });
    // textEdited fires only for typing, so the button handler below calls pesquisa itself after
    // setText.
    connect(edtPesquisa, &QLineEdit::textEdited, this, &TFoConsDupliCliFor::pesquisa);
    // Switching to code order reloads the list (only if the index really changes) before the code
    // is sought. Going back to index 0 reloads it again by name and resets the selection, so the
    // code found first is searched again in the new order. That row becomes current, and its name
    // goes into the box. A cancelled chooser leaves the list in code order.
    connect(btnPesquisa, &QPushButton::clicked, this, [this] {
        cbxOrdem->setCurrentIndex(1);
        const QString c = EscolheCodigoClifor(nullptr, Sessao().CodigoFilial, objectName());
        if (c.isEmpty())
            return;
        edtPesquisa->setText(c);
        pesquisa(c);
        const int i = atual();
        cbxOrdem->setCurrentIndex(0);
        if (i >= 0) {
            const qint64 cod = m_clifor->linhas().at(i).value(QStringLiteral("COD_CLIFOR")).toLongLong();
            for (int j = 0; j < m_clifor->linhas().size(); ++j)
                if (m_clifor->linhas().at(j).value(QStringLiteral("COD_CLIFOR")).toLongLong() == cod)
                    grdClifor->setCurrentIndex(m_clifor->index(j, 0));
            edtPesquisa->setText(m_clifor->linhas().at(atual()).value(QStringLiteral("NOME")).toString());
        }
    });
    connect(btnOk, &QPushButton::clicked, this, &TFoConsDupliCliFor::abreConta);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(fechar2, &QPushButton::clicked, this, &QWidget::close);
    connect(grdDupli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, &TFoConsDupliCliFor::mostraBaixas);
    // Page 0 clears the titles so that a stale customer's rows do not stay; page 2 is rebuilt each
    // time it opens, from whatever title row is current.
    connect(paginas, &QTabWidget::currentChanged, this, [this](int p) {
        if (p == 0)
            m_dupli->define({});
        else if (p == 2)
            mostraDados();
    });
    setTabOrder(cbxOrdem, edtPesquisa);
    setTabOrder(edtPesquisa, grdClifor);
    setTabOrder(grdClifor, cbxTipo);
    setTabOrder(cbxTipo, cbxPor);
    setTabOrder(cbxPor, edtDesde);
    setTabOrder(edtDesde, btnOk);
    setTabOrder(btnOk, btnFechar);

    // The combos are set and the list loaded after the saved position is restored; index 2 of
    // cbxPor is "VENCIMENTO".
    RestauraPosicaoForm(objectName(), this);
    cbxTipo->setCurrentIndex(0);
    cbxPor->setCurrentIndex(2);
    consultaClientes();
}

const QList<QVariantMap>& TFoConsDupliCliFor::clientes() const { return m_clifor->linhas(); }
const QList<QVariantMap>& TFoConsDupliCliFor::titulos() const { return m_dupli->linhas(); }

// Returns -1 when the grid has no current index; callers check for that before indexing the rows.
int TFoConsDupliCliFor::atual() const
{
    const QModelIndex i = grdClifor->currentIndex();
    return i.isValid() ? i.row() : -1;
}

// If the table is not available or the query fails, it returns without touching the model, so the
// old rows stay. For an index outside the ordens list, value() gives an empty string and no ORDER
// BY is added.
void TFoConsDupliCliFor::consultaClientes()
{
    BaseDados& b = BaseDados::Norvel();
    if (!b.garanteDeclarada(QStringLiteral("Clifor.DB")))
        return;
    const DadosSessao& s = Sessao();
    static const QStringList ordens{QStringLiteral(" Order By Nome"), QStringLiteral(" Order By Cod_Clifor"),
                                    QStringLiteral(" Order By Fantasia")};
    Consulta q(b,
               QStringLiteral("Select Filial, Sistema, Cod_Clifor, Nome, Fantasia, Cgc, Cod_Conc, Cod_Vend1, DDDFone1, "
                              "Telefone1, MaxDiasAtr, Dt_Valconc, Dtinilimat, Cidade, Estado, Limitcred From Clifor "
                              "Where Filial = ? and sistema = ?")
                   + ordens.value(cbxOrdem->currentIndex()),
               {s.CodigoFilial, s.SistemaAtual});
    if (!q.executa())
        return;
    m_clifor->define(linhasDe(q));
    if (!m_clifor->linhas().isEmpty())
        grdClifor->setCurrentIndex(m_clifor->index(0, 0));
}

// An empty text does nothing. In code order the text must parse as an integer, or an error is
// shown. Otherwise the first row whose NOME (or FANTASIA, in order 2) starts with the text,
// ignoring case, becomes current; "sil" finds "Silva". With no match the selection stays.
void TFoConsDupliCliFor::pesquisa(const QString& texto)
{
    if (texto.isEmpty())
        return;
    const int ordem = cbxOrdem->currentIndex();
    qint64 codigo = 0;
    if (ordem == 1) {
        QString msg;
        if (!InteiroDaCaixa(texto, &codigo, &msg)) {
            Dialogo().erro(msg);
            return;
        }
    }
    const QString campo = ordem == 2 ? QStringLiteral("FANTASIA") : QStringLiteral("NOME");
    for (int i = 0; i < m_clifor->linhas().size(); ++i) {
        const QVariantMap& l = m_clifor->linhas().at(i);
        const bool acha = ordem == 1 ? l.value(QStringLiteral("COD_CLIFOR")).toLongLong() == codigo
                                     : l.value(campo).toString().startsWith(texto, Qt::CaseInsensitive);
        if (acha) {
            grdClifor->setCurrentIndex(m_clifor->index(i, 0));
            return;
        }
    }
}

// Returns false without changing page when no customer is selected, the start date is invalid, or
// the recalculation or the title query fails. The CRECFG rate and interest-free days stay 0 when
// that table or the branch row is missing. m_diasSemJuro is reset first so an earlier customer's
// value is not reused.
bool TFoConsDupliCliFor::abreConta()
{
    const int i = atual();
    if (i < 0)
        return false;
    const QVariantMap p = m_clifor->linhas().at(i);
    const qint64 cod = p.value(QStringLiteral("COD_CLIFOR")).toLongLong();
    const DadosSessao& s = Sessao();
    BaseDados& b = BaseDados::Norvel();
    double taxaMes = 0;
    m_diasSemJuro = 0;
    if (b.garanteDeclarada(QStringLiteral("CRECFG.DB"))) {
        Consulta cfg(b, QStringLiteral("SELECT DiasSemJuro, Taxa_Mes FROM CRECFG WHERE Filial = ?"), {s.CodigoFilial});
        if (cfg.executa() && cfg.proximo()) {
            taxaMes = cfg.numero(QStringLiteral("Taxa_Mes"));
            m_diasSemJuro = int(cfg.inteiro(QStringLiteral("DiasSemJuro")));
        }
    }
    // Stays a null QDate when the box is blank.
    QDate desde;
    if (edtDesde->text() != QLatin1String("..")) {
        desde = QDate::fromString(edtDesde->text(), QStringLiteral("dd.MM.yyyy"));
        if (!desde.isValid()) {
            Dialogo().erro(QStringLiteral("'") + edtDesde->text() + QStringLiteral("' não é uma data válida"));
            return false;
        }
    }
    TotaisConta tot;
    // Fills tot, which ValoresLinhaConta reads for every row below, so it has to succeed first.
    if (!RecalculaDuplicatasCliente(b, s.CodigoFilial, s.SistemaAtual, cod, taxaMes, m_diasSemJuro, s.EdicaoFilial,
                                    QDate::currentDate(), &tot))
        return false;
    const SqlComValores sql = SqlTitulosConta(s.CodigoFilial, s.SistemaAtual, cod, FiltroSaldoDoTexto(cbxTipo->currentText()),
                                              desde, cbxPor->currentText());
    Consulta q(b, sql.sql, sql.valores);
    if (!q.executa())
        return false;
    QList<QVariantMap> titulos = linhasDe(q);
    // A bank code missing here gives an empty NOMEBANCO, through QHash::value.
    QHash<qint64, QString> bancos;
    Consulta bc(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    if (bc.executa())
        while (bc.proximo())
            bancos.insert(bc.inteiro(QStringLiteral("Cod_Banco")), bc.texto(QStringLiteral("ABREV")));
    for (QVariantMap& t : titulos) {
        ValoresLinhaConta(t, tot, m_diasSemJuro);
        t.insert(QStringLiteral("NOMEBANCO"), bancos.value(t.value(QStringLiteral("COD_BANCO")).toLongLong()));
    }
    m_dupli->define(titulos);
    // The explicit mostraBaixas call also covers an empty title list, where no row becomes current
    // and no row-change signal fires.
    if (!titulos.isEmpty())
        grdDupli->setCurrentIndex(m_dupli->index(0, 0));
    mostraBaixas();

    // The available amount is limit minus balance: a limit of 5000.00 with a balance of 1200.00
    // shows 3800.00.
    const Dinheiro limite = Dinheiro::deVariant(p.value(QStringLiteral("LIMITCRED")));
    edtTotal->setText(n2(tot.total));
    edtPago->setText(n2(tot.pago));
    edtSaldo->setText(n2(tot.saldo));
    edtLimite->setText(n2(limite));
    edtDisponivel->setText(n2(limite - tot.saldo));
    edtSaldoJuros->setText(n2(tot.saldoComJuros));
    edtJuro->setText(FormataValorN(Dinheiro::deDouble(taxaMes), 6));
    // Cleared first, so that a previous customer's figures do not remain when this edition has no
    // pending orders or the read fails.
    edtDia15->clear();
    edtDia30->clear();
    if (EdicaoPedidosPendentes(s.EdicaoFilial)) {
        PedidosPendentes pp;
        if (LePedidosPendentes(b, s.CodigoFilial, cod, &pp, nullptr)) {
            edtDia15->setText(n2(pp.dia15));
            edtDia30->setText(n2(pp.dia30));
        }
    }
    // A null code gives an empty name without running the query.
    auto nome = [&](const QString& sql, const QVariant& v) {
        return v.isNull() ? QString() : Consulta::escalar(b, sql, {s.CodigoFilial, v}).toString();
    };
    // Ten values in the order of rotulos; the loop below uses value(c), so a missing entry shows
    // as empty.
    const QStringList valores{
        QString::number(cod),
        p.value(QStringLiteral("NOME")).toString(),
        p.value(QStringLiteral("CIDADE")).toString() + QStringLiteral(" / ") + p.value(QStringLiteral("ESTADO")).toString(),
        MascaraCgc(p.value(QStringLiteral("CGC")).toString()),
        Consulta::escalar(b, QStringLiteral("SELECT DESC_CONC FROM Conceito WHERE Cod_Conc = ?"), {p.value(QStringLiteral("COD_CONC"))})
            .toString(),
        p.value(QStringLiteral("DT_VALCONC")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
        nome(QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"), p.value(QStringLiteral("COD_VEND1"))),
        p.value(QStringLiteral("DDDFONE1")).toString() + QLatin1Char(' ') + p.value(QStringLiteral("TELEFONE1")).toString(),
        p.value(QStringLiteral("MAXDIASATR")).toString(),
        p.value(QStringLiteral("DTINILIMAT")).toDate().toString(QStringLiteral("dd/MM/yyyy")),
    };
    for (int c = 0; c < m_cabecalho.size(); ++c)
        m_cabecalho[c]->setText(valores.value(c));
    edtCgc->setText(valores[3]);
    paginas->setCurrentIndex(1);
    return true;
}

// The row is checked against the model size so a current index left over from earlier rows does
// not read past the list.
void TFoConsDupliCliFor::mostraBaixas()
{
    const QModelIndex i = grdDupli->currentIndex();
    if (!i.isValid() || i.row() >= m_dupli->linhas().size()) {
        m_baixas->define({});
        return;
    }
    const QVariantMap& t = m_dupli->linhas().at(i.row());
    MostraBaixasDoTitulo(m_baixas, BaseDados::Norvel(), ChaveDuplicata::daLinha(t));
}

// With no current title the map is empty, and every box is cleared because each lookup gives an
// invalid QVariant. Values that arrive as QDate are shown as dd/MM/yyyy. NOMECONTRAT is the CliFor
// name of the title's CONTRATANT in the same FILIAL.
void TFoConsDupliCliFor::mostraDados()
{
    const QModelIndex i = grdDupli->currentIndex();
    QVariantMap t = i.isValid() && i.row() < m_dupli->linhas().size() ? m_dupli->linhas().at(i.row()) : QVariantMap{};
    if (!t.isEmpty())
        t.insert(QStringLiteral("NOMECONTRAT"),
                 Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT Nome FROM CliFor WHERE Filial = ? AND Cod_CliFor = ?"),
                                   {t.value(QStringLiteral("FILIAL")), t.value(QStringLiteral("CONTRATANT"))}));
    const auto& campos = CamposDados();
    for (int c = 0; c < campos.size(); ++c) {
        const QVariant v = t.value(campos[c].second);
        dadosDuplicata[c]->setText(v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM/yyyy"))
                                                                 : v.toString());
    }
}
