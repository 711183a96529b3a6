/*
 * Builds the "Consulta Duplicatas por Vencimento" window. iniciar reads the emission and due
 * ranges, the client and contratante codes and the options, runs ConsultaVencimento against
 * m_base, and fills the colour-coded list and five totals. The current row drives the settlements
 * grid, and context menus on both grids open the settle, title, bank-change, column-reset and
 * receipt actions. m_base starts as BaseDados::Norvel and selecionaEmpresa swaps it in the
 * consolidated view, so all later queries and the settlement form use the chosen company. In
 * launcher mode, PermiteLancador gates settling, title lookup and bank change.
 */
#include "titles/ui/TFoConsDupliVencto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/Permissoes.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/CamposRelatorio.h"
#include "core/ui/ProgressoNaBarra.h"
#include "titles/ConsultasDuplicatas.h"
#include "titles/SpcRecibos.h"
#include "titles/ui/TFoBaixaDupli.h"
#include "titles/ui/TFoCadastroDuplicatas.h"
#include "titles/ui/JanelaConsultaTitulos.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoConsDupliVencto);

// The list with its row colours.
class ModeloVencimento : public ModeloLinhasConsulta {
public:
    using ModeloLinhasConsulta::ModeloLinhasConsulta;
    // The reference date for row colours; iniciar sets it again before each define, so colours
    // follow the day of the last run.
    QDate hoje = QDate::currentDate();
    // Only the foreground and font roles are overridden; every other role goes to the base model
    // unchanged.
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::ForegroundRole && papel != Qt::FontRole)
            return ModeloLinhasConsulta::data(i, papel);
        const QVariantMap& l = linhas().at(i.row());
        // The state comes from the row's SALDO and DATA_VEN compared with hoje.
        const CorLinha c = CorDaLinha(Dinheiro::deVariant(l.value(QStringLiteral("SALDO"))),
                                      l.value(QStringLiteral("DATA_VEN")).toDate(), hoje);
        if (papel == Qt::FontRole) {
            // Only rows falling due today are bold; an empty QVariant leaves the view's default
            // font.
            if (c != CorLinha::VencendoHoje)
                return {};
            QFont f;
            f.setBold(true);
            return f;
        }
        switch (c) {
        case CorLinha::Liquidada:
            return QColor(Qt::blue);
        case CorLinha::VencendoHoje:
            return QColor(Qt::darkGreen);
        case CorLinha::Vencida:
            return QColor(Qt::red);
        case CorLinha::Normal:
            break;
        }
        // Normal rows fall through the switch to black.
        return QColor(Qt::black);
    }
};

namespace {
// Launcher mode with a launcher user: the named permission, with its message.
bool PermiteLancador(const QString& permissao)
{
    const DadosSessao& s = Sessao();
    // Outside launcher mode, or for a user that is not a launcher user, every action is allowed
    // without checking.
    if (!(s.ModoOsExec && s.UsuarioOsExec))
        return true;
    return TemPermissao(permissao, true);
}

// Read-only, right-aligned total box, at most 120 pixels wide.
QLineEdit* caixaTotal(QWidget* pai)
{
    auto* e = new QLineEdit(pai);
    e->setReadOnly(true);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(120);
    return e;
}
}  // namespace

TFoConsDupliVencto::TFoConsDupliVencto(QWidget* pai) : QWidget(pai, Qt::Window), m_base(&BaseDados::Norvel())
{
    setObjectName(QStringLiteral("FoConsDupliVencto"));
    // Qt deletes the window once it closes, so restauraPadrao's close also destroys it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Consulta Duplicatas por Vencimento"));

    pnlEmpresa = new QWidget(this);
    cbxEmpresa = new QComboBox(pnlEmpresa);
    cbxEmpresa->setMinimumWidth(300);
    auto* btnSelecionar = new QPushButton(QStringLiteral("  Selecionar"), pnlEmpresa);
    auto* he = new QHBoxLayout(pnlEmpresa);
    he->setContentsMargins(0, 0, 0, 0);
    he->addWidget(new QLabel(QStringLiteral("Empresa :"), pnlEmpresa));
    he->addWidget(cbxEmpresa);
    he->addWidget(btnSelecionar);
    he->addStretch();
    // Hidden until the constructor decides the consolidated view applies.
    pnlEmpresa->hide();

    dtEmiIni = CampoData(this, QStringLiteral("dtEmiIni"));
    dtEmiFim = CampoData(this, QStringLiteral("dtEmiFim"));
    dtVenIni = CampoData(this, QStringLiteral("dtVenIni"));
    dtVenFim = CampoData(this, QStringLiteral("dtVenFim"));
    // Groups a start and end date field under a titled box with "A" between them.
    auto faixa = [&](const QString& titulo, QLineEdit* a, QLineEdit* b) {
        auto* g = new QGroupBox(titulo, this);
        auto* h = new QHBoxLayout(g);
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("A"), g));
        h->addWidget(b);
        return g;
    };
    lblDataAtual = new QLabel(this);
    lblDataAtual->setObjectName(QStringLiteral("lblDataAtual"));
    lblDataAtual->setMinimumWidth(80);
    lblCliente = new QLabel(QStringLiteral("Cliente:"), this);
    // Both codes start as "0" and are parsed by InteiroDaCaixa in iniciar.
    edtCliente = CampoTexto(this, QStringLiteral("edtCliente"), QStringLiteral("0"));
    edtContratante = CampoTexto(this, QStringLiteral("edtContratante"), QStringLiteral("0"));
    for (QLineEdit* e : {edtCliente, edtContratante})
        e->setMaximumWidth(90);
    auto* btnCliente = new QPushButton(QStringLiteral("..."), this);
    auto* btnContratante = new QPushButton(QStringLiteral("..."), this);
    for (QPushButton* b : {btnCliente, btnContratante}) {
        b->setMaximumWidth(28);
        // The picker buttons take no focus, so tabbing moves between the code fields.
        b->setFocusPolicy(Qt::NoFocus);
    }
    cbxTipo = new QComboBox(this);
    cbxTipo->addItems({QStringLiteral("ABERTO"), QStringLiteral("PAGAS"), QStringLiteral("TODAS")});
    chkAPrazo = new QCheckBox(QStringLiteral("Só duplicatas a prazo"), this);
    chkAtualiza = new QCheckBox(QStringLiteral("Atualizar saldo da consulta"), this);
    btnIniciar = new QPushButton(QStringLiteral("Iniciar"), this);
    btnProximo = new QPushButton(QStringLiteral("Próximo >>"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto* filtros = new QGridLayout;
    filtros->addWidget(faixa(QStringLiteral(" Emissão "), dtEmiIni, dtEmiFim), 0, 0, 2, 1);
    filtros->addWidget(faixa(QStringLiteral(" Vencimento "), dtVenIni, dtVenFim), 0, 1, 2, 1);
    auto* atual = new QVBoxLayout;
    atual->addWidget(new QLabel(QStringLiteral("Data Atual"), this));
    atual->addWidget(lblDataAtual);
    filtros->addLayout(atual, 0, 2, 2, 1);
    auto* cli = new QHBoxLayout;
    cli->addWidget(lblCliente);
    cli->addWidget(edtCliente);
    cli->addWidget(btnCliente);
    cli->addSpacing(12);
    cli->addWidget(new QLabel(QStringLiteral("Contratante"), this));
    cli->addWidget(edtContratante);
    cli->addWidget(btnContratante);
    cli->addSpacing(12);
    cli->addWidget(new QLabel(QStringLiteral("Tipo"), this));
    cli->addWidget(cbxTipo);
    cli->addStretch();
    filtros->addLayout(cli, 2, 0, 1, 3);
    auto* opcoes = new QHBoxLayout;
    opcoes->addWidget(chkAPrazo);
    opcoes->addWidget(chkAtualiza);
    opcoes->addStretch();
    opcoes->addWidget(btnIniciar);
    opcoes->addWidget(btnProximo);
    opcoes->addWidget(btnFechar);
    filtros->addLayout(opcoes, 3, 0, 1, 3);

    // ModeloVencimento colours each row; NOMEBANCO and NOMECONTRAT are added to the rows by
    // iniciar.
    m_modelo = new ModeloVencimento(
        {{QStringLiteral("Sistema"), QStringLiteral("SISTEMA")},
         {QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},
         {QStringLiteral("Dt Entrada"), QStringLiteral("DATA_ENT"), ColunaLinhas::Data},
         {QStringLiteral("Dt Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data},
         {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Saldo"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Nome Banco"), QStringLiteral("NOMEBANCO")},
         {QStringLiteral("Cod Clifor"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
         {QStringLiteral("Nome Clifor"), QStringLiteral("NOMECLI")},
         {QStringLiteral("Obs 1"), QStringLiteral("OBS1")},
         {QStringLiteral("Nota"), QStringLiteral("NOTA"), ColunaLinhas::Inteiro},
         {QStringLiteral("Contrato"), QStringLiteral("CONTRATO")},
         {QStringLiteral("Contratante"), QStringLiteral("NOMECONTRAT")},
         {QStringLiteral("Dias Porrog."), QStringLiteral("DIAS_PRORR"), ColunaLinhas::Inteiro},
         {QStringLiteral("Vlr Desagio"), QStringLiteral("VLR_DESAG"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Vlr Ad. Valorem"), QStringLiteral("VLR_ADVAL"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Tx Cobr"), QStringLiteral("TAXA_COBR"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Vlr Iof"), QStringLiteral("VLR_IOF"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Vlr Cpmf"), QStringLiteral("VLR_CPMF"), ColunaLinhas::Dinheiro},
         {QStringLiteral("Vlr Nota"), QStringLiteral("VALOR_NOTA"), ColunaLinhas::Dinheiro}},
        this);
    grdDupli = CriaGradeLeitura(this, m_modelo);
    grdDupli->setObjectName(QStringLiteral("grdDupli"));
    // Extended selection lets alteraBanco act on many rows at once.
    grdDupli->setSelectionMode(QAbstractItemView::ExtendedSelection);
    grdDupli->setContextMenuPolicy(Qt::CustomContextMenu);
    m_baixas = ModeloBaixasConsulta(this);
    grdBaixas = CriaGradeLeitura(this, m_baixas);
    grdBaixas->setMaximumHeight(130);
    // The settlements grid has its own menu, for the generic receipt.
    grdBaixas->setContextMenuPolicy(Qt::CustomContextMenu);

    edtTotal = caixaTotal(this);
    edtPago = caixaTotal(this);
    edtSaldo = caixaTotal(this);
    edtAtraso = caixaTotal(this);
    edtPercentual = caixaTotal(this);
    progresso = new QProgressBar(this);
    progresso->hide();
    auto* totais = new QHBoxLayout;
    const QList<QPair<QString, QLineEdit*>> t{{QStringLiteral("Total"), edtTotal},
                                              {QStringLiteral("Pago"), edtPago},
                                              {QStringLiteral("Saldo"), edtSaldo},
                                              {QStringLiteral("Total em Atraso"), edtAtraso},
                                              {QStringLiteral("%  Sobre Total"), edtPercentual}};
    for (const auto& [rotulo, caixa] : t) {
        totais->addWidget(new QLabel(rotulo, this));
        totais->addWidget(caixa);
    }
    totais->addStretch();
    auto* legenda = new QHBoxLayout;
    // The legend names the four row states the model colours.
    const QList<QPair<QString, QString>> cores{{QStringLiteral("Normal"), QStringLiteral("black")},
                                               {QStringLiteral("Liquidada"), QStringLiteral("blue")},
                                               {QStringLiteral("Vencendo Hoje"), QStringLiteral("darkgreen")},
                                               {QStringLiteral("Vencidas"), QStringLiteral("red")}};
    for (const auto& [texto, cor] : cores) {
        auto* l = new QLabel(texto, this);
        l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold").arg(cor));
        legenda->addWidget(l);
    }
    legenda->addStretch();
    // The progress bar sits at the end of the legend row and shows only while a query or a bank
    // change runs.
    legenda->addWidget(progresso, 1);

    auto* v = new QVBoxLayout(this);
    v->addWidget(pnlEmpresa);
    v->addLayout(filtros);
    v->addWidget(grdDupli, 1);
    v->addWidget(grdBaixas);
    v->addLayout(totais);
    v->addLayout(legenda);
    resize(980, 600);

    menuLista = new QMenu(this);
    QAction* aBaixar = menuLista->addAction(QStringLiteral("Baixar Duplicata Selecionada"),
                                            this, [this] { baixarSelecionada(QStringLiteral("Baixar")); });
    menuLista->addAction(QStringLiteral("Consulta Baixa"), this, [this] { baixarSelecionada(QStringLiteral("Consultar")); });
    menuLista->addAction(QStringLiteral("Consulta Duplicata"), this, &TFoConsDupliVencto::consultaDuplicata);
    // These two actions act on the grid directly, not on the window.
    menuLista->addAction(QStringLiteral("Desmarcar Todas"), grdDupli, &QTableView::clearSelection);
    menuLista->addAction(QStringLiteral("Selecionar Todas"), grdDupli, &QTableView::selectAll);
    menuLista->addAction(QStringLiteral("Alterar Banco Duplicatas Selecionadas"), this, &TFoConsDupliVencto::alteraBanco);
    menuLista->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this,
                         &TFoConsDupliVencto::restauraPadrao);
    // The settle action shows only when the current row has a non-zero SALDO; the other actions
    // show on every popup.
    connect(grdDupli, &QWidget::customContextMenuRequested, this, [this, aBaixar](const QPoint& p) {
        const QModelIndex i = grdDupli->currentIndex();
        aBaixar->setVisible(i.isValid()
                            && !Dinheiro::deVariant(m_modelo->linhas().at(i.row()).value(QStringLiteral("SALDO"))).zero());
        menuLista->popup(grdDupli->viewport()->mapToGlobal(p));
    });
    menuBaixas = new QMenu(this);
    menuBaixas->addAction(QStringLiteral("Imprimir Recibo Genérico"), this, &TFoConsDupliVencto::imprimeRecibo);
    connect(grdBaixas, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuBaixas->popup(grdBaixas->viewport()->mapToGlobal(p)); });

    // While a run is flagged as active, the button sets m_parar instead of starting another run.
    connect(btnIniciar, &QPushButton::clicked, this, [this] {
        if (m_rodando)
            m_parar = true;
        else
            iniciar();
    });
    // Próximo runs the same query again with the current filters.
    connect(btnProximo, &QPushButton::clicked, this, [this] { iniciar(); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnSelecionar, &QPushButton::clicked, this, &TFoConsDupliVencto::selecionaEmpresa);
    // Both picker buttons use m_base, so after selecionaEmpresa they list the chosen company's
    // clifor codes.
    connect(btnCliente, &QPushButton::clicked, this, [this] {
        const QString c = EscolheCodigoClifor(m_base, Sessao().CodigoFilial, objectName());
        if (!c.isEmpty())
            edtCliente->setText(c);
    });
    connect(btnContratante, &QPushButton::clicked, this, [this] {
        const QString c = EscolheCodigoClifor(m_base, Sessao().CodigoFilial, objectName());
        if (!c.isEmpty())
            edtContratante->setText(c);
    });
    // Each change of the current row reloads the settlements of that title.
    connect(grdDupli->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            &TFoConsDupliVencto::mostraBaixas);

    setTabOrder(dtEmiIni, dtEmiFim);
    setTabOrder(dtEmiFim, dtVenIni);
    setTabOrder(dtVenIni, dtVenFim);
    setTabOrder(dtVenFim, edtCliente);
    setTabOrder(edtCliente, edtContratante);
    setTabOrder(edtContratante, cbxTipo);
    setTabOrder(cbxTipo, chkAPrazo);
    setTabOrder(chkAPrazo, chkAtualiza);
    setTabOrder(chkAtualiza, btnIniciar);
    setTabOrder(btnIniciar, btnProximo);
    setTabOrder(btnProximo, btnFechar);
    setTabOrder(btnFechar, grdDupli);

    // Saved column layout is restored before the position, while the window is still hidden.
    RestauraColunasGrid(grdDupli);
    RestauraPosicaoForm(objectName(), this, {dtEmiIni, dtEmiFim, dtVenIni, dtVenFim});

    // The consolidated view: launcher mode, and the launcher user's permission.
    const DadosSessao& s = Sessao();
    // The consolidated view needs launcher mode; a launcher user also needs the CP permission when
    // SistemaAtual is "1", and the CR permission otherwise.
    bool consolidada = s.ModoOsExec;
    if (consolidada && s.UsuarioOsExec)
        consolidada = TemPermissao(s.SistemaAtual == QLatin1String("1") ? QStringLiteral("AcessoConsultaDuplConsolidadaCP")
                                                                        : QStringLiteral("AcessoConsultaDuplConsolidadaCR"),
                                   false);
    if (consolidada) {
        TDMFilial dm;
        if (dm.abreListaEmpresas())
            for (const EmpresaLista& e : std::as_const(dm.QListaEmpresasDb))
                cbxEmpresa->addItem(QStringLiteral("%1 - %2").arg(e.Codigo).arg(e.Nome), e.Diretorio);
        pnlEmpresa->show();
    }
}

// The model's current rows.
const QList<QVariantMap>& TFoConsDupliVencto::linhas() const { return m_modelo->linhas(); }

// True only when the window title is exactly this text; the title set in the constructor makes it
// false.
bool TFoConsDupliVencto::porEmissao() const { return windowTitle() == QLatin1String("Consulta Duplicatas por Emissão"); }

void TFoConsDupliVencto::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    lblCliente->setText(Sessao().SistemaAtual == QLatin1String("1") ? QStringLiteral("Fornec.:")
                                                                    : QStringLiteral("Cliente:"));
    cbxTipo->setCurrentIndex(0);
    dtEmiIni->setFocus();
}

// The column layout is saved on every close, with m_salvaColunas deciding what SalvaColunasGrid
// does.
void TFoConsDupliVencto::closeEvent(QCloseEvent* e)
{
    SalvaColunasGrid(m_salvaColunas, grdDupli);
    QWidget::closeEvent(e);
}

// Runs one query: validates the four dates and both codes, shows a busy state, runs
// ConsultaVencimento, adds the bank and contratante names, and fills the list and totals. It
// returns false on any bad input or query error.
bool TFoConsDupliVencto::iniciar()
{
    const QList<QLineEdit*> datas{dtEmiIni, dtEmiFim, dtVenIni, dtVenFim};
    // Clears the yellow marking from a previous failed attempt.
    for (QLineEdit* d : datas)
        d->setStyleSheet(QString());
    FiltroVencimento f;
    QList<QDate> lidas;
    // Dates are parsed as dd/MM/yyyy up front but used only after LeData accepts each field.
    for (QLineEdit* d : datas)
        lidas << QDate::fromString(d->text(), QStringLiteral("dd/MM/yyyy"));
    // A field counts as empty when nothing is left after removing spaces and slashes, e.g. "  /  /
    // "; then all four fields are marked yellow, not just the empty one.
    if (std::any_of(datas.begin(), datas.end(), [](QLineEdit* d) { return d->text().trimmed().remove(QLatin1Char('/')).isEmpty(); })) {
        for (QLineEdit* d : datas)
            d->setStyleSheet(QStringLiteral("background: yellow"));
        Dialogo().erro(QStringLiteral("Você deve selecionar datas de vencimento e emissão para filtrar o relatório..."));
        return false;
    }
    // Stops at the first field LeData rejects.
    for (QLineEdit* d : datas)
        if (!LeData(d).isValid())
            return false;
    f.emissaoIni = lidas[0];
    f.emissaoFim = lidas[1];
    f.vencimentoIni = lidas[2];
    f.vencimentoFim = lidas[3];
    QString msg;
    // The client is parsed before the contratante, so only the first bad code's message is shown.
    if (!InteiroDaCaixa(edtCliente->text(), &f.cliente, &msg) || !InteiroDaCaixa(edtContratante->text(), &f.contratante, &msg)) {
        Dialogo().erro(msg);
        return false;
    }
    f.filtro = FiltroSaldoDoTexto(cbxTipo->currentText());
    f.soAPrazo = chkAPrazo->isChecked();
    f.porEmissao = porEmissao();
    f.edicao = Sessao().EdicaoFilial;
    // Marks the run active and frees the emission fields only after the query; Iniciar reads
    // "Parar" meanwhile.
    m_rodando = true;
    m_parar = false;
    btnIniciar->setText(QStringLiteral("Parar"));
    dtEmiIni->setEnabled(false);
    dtEmiFim->setEnabled(false);
    progresso->show();
    // A 0..0 range makes QProgressBar show an indeterminate busy bar.
    progresso->setRange(0, 0);
    // Lets the "Parar" text and the busy bar paint before the blocking query.
    QApplication::processEvents();
    QList<QVariantMap> linhas;
    TotaisVencimento tot;
    QString erro;
    const DadosSessao& s = Sessao();
    // The option to update balances and today's date go to ConsultaVencimento, which returns the
    // rows and totals through pointers.
    const bool ok = ConsultaVencimento(*m_base, s.CodigoFilial, s.SistemaAtual, f, chkAtualiza->isChecked(),
                                       QDate::currentDate(), &linhas, &tot, &erro);
    // Bank and contratante names.
    QHash<qint64, QString> bancos, nomes;
    // All bank abbreviations of the branch are loaded once into a hash, so no per-row query is
    // needed; an unknown code gives an empty name.
    Consulta b(*m_base, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"), {s.CodigoFilial});
    if (b.executa())
        while (b.proximo())
            bancos.insert(b.inteiro(QStringLiteral("Cod_Banco")), b.texto(QStringLiteral("ABREV")));
    for (QVariantMap& l : linhas) {
        l.insert(QStringLiteral("NOMEBANCO"), bancos.value(l.value(QStringLiteral("COD_BANCO")).toLongLong()));
        const qint64 c = l.value(QStringLiteral("CONTRATANT")).toLongLong();
        // Rows with contratante 0 get no NOMECONTRAT; each other code is queried once and cached
        // in nomes, e.g. 50 rows with two distinct codes cost two queries.
        if (c != 0) {
            if (!nomes.contains(c))
                nomes.insert(c, Consulta::escalar(*m_base, QStringLiteral("SELECT Nome FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                  {s.CodigoFilial, c})
                                    .toString());
            l.insert(QStringLiteral("NOMECONTRAT"), nomes.value(c));
        }
    }
    m_modelo->hoje = QDate::currentDate();
    // On failure the list is emptied rather than left showing the previous result.
    m_modelo->define(ok ? linhas : QList<QVariantMap>{});
    // The busy state is cleared on both paths, before the error is shown.
    m_rodando = false;
    btnIniciar->setText(QStringLiteral("Iniciar"));
    dtEmiIni->setEnabled(true);
    dtEmiFim->setEnabled(true);
    progresso->hide();
    if (!ok) {
        Dialogo().erro(erro);
        return false;
    }
    // Data Atual shows the start of the due range, not today's date.
    lblDataAtual->setText(f.vencimentoIni.toString(QStringLiteral("dd/MM/yyyy")));
    edtTotal->setText(FormataValorN(tot.total, 12).trimmed());
    edtPago->setText(FormataValorN(tot.pago, 12).trimmed());
    edtSaldo->setText(FormataValorN(tot.saldo(), 12).trimmed());
    edtAtraso->setText(FormataValorN(tot.emAtraso, 12).trimmed());
    // Percentage text comes from TotaisVencimento.
    edtPercentual->setText(tot.percentual());
    if (!linhas.isEmpty())
        grdDupli->setCurrentIndex(m_modelo->index(0, 0));
    // Called directly so the settlements grid matches the new list even when no current-row signal
    // fires, as with an empty result.
    mostraBaixas();
    return true;
}

void TFoConsDupliVencto::mostraBaixas()
{
    const QModelIndex i = grdDupli->currentIndex();
    // Also guards against a current index left over from a longer, earlier list.
    if (!i.isValid() || i.row() >= m_modelo->linhas().size()) {
        m_baixas->define({});
        return;
    }
    // Key fields are taken from the row by ChaveDuplicata::daLinha.
    MostraBaixasDoTitulo(m_baixas, *m_base, ChaveDuplicata::daLinha(m_modelo->linhas().at(i.row())));
}

void TFoConsDupliVencto::baixarSelecionada(const QString& acao)
{
    const QModelIndex i = grdDupli->currentIndex();
    if (!i.isValid())
        return;
    // SistemaAtual "1" selects the payables permission; any other value selects receivables.
    const bool receber = Sessao().SistemaAtual != QLatin1String("1");
    // The permission applies only to settling; "Consultar" opens the form without it.
    if (acao == QLatin1String("Baixar")
        && !PermiteLancador(receber ? QStringLiteral("AcessoBxManualDuplReceber") : QStringLiteral("AcessoBxManualDuplPagar")))
        return;
    // A settlement being typed in the form the menu opened is never taken over.
    if (auto* aberta = qobject_cast<TFoBaixaDupli*>(Janelas().instancia(QStringLiteral("TFoBaixaDupli")))) {
        if (aberta->paginas->currentWidget() == aberta->pagBaixa) {
            Dialogo().aviso(QStringLiteral("Há uma baixa em digitação na tela de baixa de duplicatas. "
                                           "Conclua ou cancele essa baixa antes."));
            return;
        }
        // The open form is not on its settlement page, so it is closed and deleted before the form
        // is obtained again below with this title's preset.
        aberta->close();
        delete aberta;
    }
    const ChaveDuplicata k = ChaveDuplicata::daLinha(m_modelo->linhas().at(i.row()));
    auto* f = qobject_cast<TFoBaixaDupli*>(Janelas().obtem(QStringLiteral("TFoBaixaDupli")));
    if (!f)
        return;
    f->definePreset(k.filial, k.codClifor, k.duplicata, acao);
    // The settlement form gets the company folder in upper case, or "NORVEL" when no company was
    // selected.
    f->defineBase(m_pasta.isEmpty() ? QStringLiteral("NORVEL") : m_pasta.toUpper());
    Janelas().mostra(QStringLiteral("TFoBaixaDupli"), Exibicao::Modal);
    // The query then runs again, so the list and totals include any settlement made.
    iniciar();
}

void TFoConsDupliVencto::consultaDuplicata()
{
    const QModelIndex i = grdDupli->currentIndex();
    // Needs a current row and, in launcher mode, the AcessoMovDupl permission.
    if (!i.isValid() || !PermiteLancador(QStringLiteral("AcessoMovDupl")))
        return;
    const ChaveDuplicata k = ChaveDuplicata::daLinha(m_modelo->linhas().at(i.row()));
    auto* r = qobject_cast<TFoCadastroDuplicatas*>(Janelas().obtem(QStringLiteral("TFoCadastroDuplicatas")));
    if (!r)
        return;
    // When the title cannot be shown, the form is closed and never displayed.
    if (!r->mostraTitulo(k.codClifor, k.duplicata, k.dataEnt)) {
        r->close();
        return;
    }
    Janelas().mostra(QStringLiteral("TFoCadastroDuplicatas"), Exibicao::Modal);
}

void TFoConsDupliVencto::alteraBanco()
{
    QList<ChaveDuplicata> marcadas;
    // Every selected row counts, not just the current one.
    const QModelIndexList sel = grdDupli->selectionModel()->selectedRows();
    for (const QModelIndex& i : sel)
        marcadas << ChaveDuplicata::daLinha(m_modelo->linhas().at(i.row()));
    if (marcadas.isEmpty()) {
        Dialogo().erro(QStringLiteral("Não selecionou nenhuma duplicata..."));
        return;
    }
    // The permission is checked only after at least one title is selected.
    if (!PermiteLancador(QStringLiteral("EditarBcoDplConsDpl")))
        return;
    const QString texto = EscolheCodigoBanco(m_base, Sessao().CodigoFilial, objectName());
    if (texto.isEmpty()) {
        Dialogo().erro(QStringLiteral("Não selecionou nenhuma banco..."));
        return;
    }
    bool ok = false;
    // The picker returns text; only an integer bank code is accepted.
    const int banco = texto.toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Erro ao selecionar banco...") + texto + QStringLiteral("\n\n'") + texto
                       + QStringLiteral("' não é um número inteiro válido"));
        return;
    }
    if (!Dialogo().confirma(QStringLiteral("Deseja alterar o banco das duplicatas selecionadas para ") + texto
                            + QStringLiteral("?")))
        return;
    // Text describing the current filters, passed with the change.
    const QString resumo = QStringLiteral(" Periodo de vencimento de ") + dtVenIni->text() + QStringLiteral(" a ")
                           + dtVenFim->text() + QStringLiteral(" Periodo de emissao de ") + dtEmiIni->text()
                           + QStringLiteral(" a ") + dtEmiFim->text() + QStringLiteral(" tipo ") + cbxTipo->currentText();
    progresso->show();
    // The bar counts one step per selected title.
    progresso->setRange(0, int(marcadas.size()));
    progresso->setValue(0);
    QString erro;
    int n = 0;
    {
        // Scoped so ProgressoNaBarra is destroyed before the bar is hidden.
        ProgressoNaBarra naBarra(progresso);
        n = AlteraBancoDuplicatas(*m_base, marcadas, banco, resumo, &erro);
    }
    progresso->hide();
    // A negative count from AlteraBancoDuplicatas means failure, with the text in erro.
    if (n < 0) {
        Dialogo().erro(erro);
        return;
    }
    Dialogo().mensagem(QStringLiteral("Ok procedimento realizado..."));
    // Only the selection is cleared; the list is not queried again.
    grdDupli->clearSelection();
}

void TFoConsDupliVencto::restauraPadrao()
{
    ApagaColunasGrid(grdDupli);
    // closeEvent passes this flag to SalvaColunasGrid.
    m_salvaColunas = false;
    Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
    // Closing also deletes the window, because WA_DeleteOnClose is set.
    close();
}

void TFoConsDupliVencto::imprimeRecibo()
{
    const QModelIndex i = grdDupli->currentIndex();
    const QModelIndex b = grdBaixas->currentIndex();
    // A receipt needs both a current title and a current settlement.
    if (!i.isValid() || !b.isValid())
        return;
    // The settlement is identified by its NUM_SEQ within the title.
    ImprimeReciboGenerico(*m_base, ChaveDuplicata::daLinha(m_modelo->linhas().at(i.row())),
                          m_baixas->linhas().at(b.row()).value(QStringLiteral("NUM_SEQ")).toInt());
}

void TFoConsDupliVencto::selecionaEmpresa()
{
    const QString dir = cbxEmpresa->currentData().toString();
    if (dir.isEmpty())
        return;
    // The first three characters of the session's company folder are prefixed to the chosen
    // folder, e.g. "X:/base" with "EMP2" gives "X:/EMP2".
    const QString pasta = Sessao().DiretorioEmpresa.left(3) + dir;
    QString erro;
    // A null result leaves m_base and m_pasta unchanged and shows the error.
    BaseDados* b = BaseDados::daPasta(pasta, &erro);
    if (!b) {
        Dialogo().erro(erro);
        return;
    }
    // From here on every query, picker and settlement form uses this company's database and
    // folder.
    m_base = b;
    m_pasta = pasta;
    iniciar();
}
