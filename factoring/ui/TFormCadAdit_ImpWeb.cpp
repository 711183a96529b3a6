/*
 * Queries titles held in a web system by due-date range and contratante, lists them in a grid, and
 * lets the user edit or delete one; in import mode the caller receives the listed titles on
 * accept. The entry path is filtro, which validates the fields, then consultar, which opens a
 * fresh ConexaoWeb and fills m_titulos. Next mostraLista mirrors m_titulos into the grid, row for
 * row, and mostraTituloAtual fills the edit panel from the current row. Editing runs alterar, then
 * modoEdicao(true), then gravar or cancelar. Editing, deleting and the row re-read need m_conexao,
 * so a query must run before them. Edits and deletions are recorded through GravaLogSistema.
 */
#include "factoring/ui/TFormCadAdit_ImpWeb.h"

#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/RotinasClifor.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "titles/CadastroDuplicatas.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Window name under which edits and deletions are written to the system log.
const QString kJanelaLog = QStringLiteral("FormCadAdit_ImpWeb");

// An invalid or null date shows as an empty field instead of a garbled text.
QString Data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }
// Text that does not parse as dd/MM/yyyy, such as a blank or half-typed mask, gives an invalid
// QDate.
QDate LeData(const QLineEdit* e) { return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")); }
// An absent value shows as empty; a present one goes through DinheiroWeb's formatting.
QString Valor(const std::optional<double>& v) { return v ? DinheiroWeb(*v).formata() : QString(); }

// A width of zero or less leaves the width free, as the Obs fields use to stretch. With data set,
// the mask takes two, two and four digits with '_' as the blank.
QLineEdit* Edicao(QWidget* pai, const char* nome, int largura, bool data = false)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (data)
        e->setInputMask(QStringLiteral("99/99/9999;_"));
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

// autoDefault lets Enter press the button while it has focus inside the dialog.
QPushButton* Botao(QWidget* pai, const QString& texto)
{
    auto* b = new QPushButton(texto, pai);
    b->setAutoDefault(true);
    return b;
}

}  // namespace

// Opens the dialog modally in import mode for the given contratante. Any close other than accept,
// such as Fechar or Esc, gives nullopt. Importar accepts, and then whatever titulos() holds is
// returned.
std::optional<QList<TituloWeb>> AbreJanelaImportaWeb(QWidget* pai, int contratante)
{
    TFormCadAdit_ImpWeb j(contratante, true, pai);
    if (j.exec() != QDialog::Accepted)
        return std::nullopt;
    return j.titulos();
}

// A contratante of 0 leaves the field blank. porImportacao locks that field and its search button
// and is the only thing enabling Importar.
TFormCadAdit_ImpWeb::TFormCadAdit_ImpWeb(int contratante, bool porImportacao, QWidget* pai)
    : QDialog(pai), m_porImportacao(porImportacao)
{
    setObjectName(QStringLiteral("TFormCadAdit_ImpWeb"));
    setWindowTitle(QStringLiteral("Norvel - Ler Titulos Contratante - Sistema Web :"));
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);

    painelConsulta = new QGroupBox(QStringLiteral("Consulta"), this);
    auto* hc = new QHBoxLayout(painelConsulta);
    edVencIni = Edicao(painelConsulta, "edVencIni", 90, true);
    edVencFim = Edicao(painelConsulta, "edVencFim", 90, true);
    edContratante = Edicao(painelConsulta, "edContratante", 70);
    edContratante->setAlignment(Qt::AlignRight);
    if (contratante != 0)
        edContratante->setText(QString::number(contratante));
    btnContratante = new QToolButton(painelConsulta);
    btnContratante->setText(QStringLiteral("..."));
    btnContratante->setToolTip(QStringLiteral("Pesquisar contratante"));
    ckListarContratados = new QCheckBox(QStringLiteral("Listar Contratados"), painelConsulta);
    btnConsultar = Botao(painelConsulta, QStringLiteral("Consultar"));
    hc->addWidget(new QLabel(QStringLiteral("Vencimento inicial..."), painelConsulta));
    hc->addWidget(edVencIni);
    hc->addWidget(new QLabel(QStringLiteral("...Vencimento Final"), painelConsulta));
    hc->addWidget(edVencFim);
    hc->addSpacing(16);
    hc->addWidget(new QLabel(QStringLiteral("Contratante"), painelConsulta));
    hc->addWidget(edContratante);
    hc->addWidget(btnContratante);
    hc->addSpacing(16);
    hc->addWidget(ckListarContratados);
    hc->addStretch();
    hc->addWidget(btnConsultar);
    v->addWidget(painelConsulta);
    // In import mode the query stays tied to the contratante the caller passed.
    if (porImportacao) {
        edContratante->setEnabled(false);
        btnContratante->setEnabled(false);
    }

    const auto& cols = ColunasListagemWeb();
    grade = new QTableWidget(0, int(cols.size()), this);
    grade->setObjectName(QStringLiteral("GradeDuplicatasWeb"));
    QStringList titulos;
    for (const ColunaListagemWeb& c : cols)
        titulos << QString::fromLatin1(c.titulo);
    grade->setHorizontalHeaderLabels(titulos);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->horizontalHeader()->setSectionsMovable(true);
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    // Default widths for the first sixteen columns; any further column gets 110.
    const int larguras[] = {62, 45, 82, 58, 85, 82, 80, 85, 82, 120, 120, 115, 70, 220, 90, 90};
    for (int c = 0; c < cols.size(); ++c)
        grade->setColumnWidth(c, c < int(std::size(larguras)) ? larguras[c] : 110);
    v->addWidget(grade, 1);
    // Runs after the default widths are set, so whatever it restores is applied over them.
    RestauraColunasGrid(grade);

    painelEdicao = new QGroupBox(QStringLiteral("Duplicata"), this);
    auto* g = new QGridLayout(painelEdicao);
    edValor = Edicao(painelEdicao, "edValor", 110);
    edValor->setAlignment(Qt::AlignRight);
    edObs1 = Edicao(painelEdicao, "edObs1", 0);
    edObs1->setMaxLength(50);
    edObs2 = Edicao(painelEdicao, "edObs2", 0);
    edObs2->setMaxLength(50);
    edContrato = Edicao(painelEdicao, "edContrato", 80);
    edContrato->setMaxLength(8);
    edDataContrato = Edicao(painelEdicao, "edDataContrato", 90, true);
    edDuplicata = Edicao(painelEdicao, "edDuplicata", 110);
    edDuplicata->setReadOnly(true);
    edDuplicata->setFocusPolicy(Qt::NoFocus);
    edDataEntrada = Edicao(painelEdicao, "edDataEntrada", 90, true);
    edVencimento = Edicao(painelEdicao, "edVencimento", 90, true);
    edEmissao = Edicao(painelEdicao, "edEmissao", 90, true);
    btnGravar = Botao(painelEdicao, QStringLiteral("Gravar"));
    btnCancelar = Botao(painelEdicao, QStringLiteral("Cancelar"));
    auto rotulo = [&](const QString& t) { return new QLabel(t, painelEdicao); };
    g->addWidget(rotulo(QStringLiteral("Valor")), 0, 0);
    g->addWidget(edValor, 0, 1);
    g->addWidget(rotulo(QStringLiteral("Obs 1")), 0, 2);
    g->addWidget(edObs1, 0, 3, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Duplicata")), 0, 6);
    g->addWidget(edDuplicata, 0, 7);
    g->addWidget(rotulo(QStringLiteral("Contrato - Data da Importação")), 1, 0);
    auto* hcontrato = new QHBoxLayout;
    hcontrato->addWidget(edContrato);
    hcontrato->addWidget(edDataContrato);
    hcontrato->addStretch();
    g->addLayout(hcontrato, 1, 1);
    g->addWidget(rotulo(QStringLiteral("Obs 2")), 1, 2);
    g->addWidget(edObs2, 1, 3, 1, 3);
    g->addWidget(rotulo(QStringLiteral("Data Entrada")), 2, 0);
    g->addWidget(edDataEntrada, 2, 1);
    g->addWidget(rotulo(QStringLiteral("Data Vencimento")), 2, 2);
    g->addWidget(edVencimento, 2, 3);
    g->addWidget(rotulo(QStringLiteral("Data Emissão")), 2, 4);
    g->addWidget(edEmissao, 2, 5);
    g->addWidget(btnGravar, 1, 7);
    g->addWidget(btnCancelar, 2, 7);
    g->setColumnStretch(3, 1);
    v->addWidget(painelEdicao);

    auto* hb = new QHBoxLayout;
    btnAlterar = Botao(this, QStringLiteral("Alterar"));
    btnExcluir = Botao(this, QStringLiteral("Excluir"));
    btnImportar = Botao(this, QStringLiteral("Importar"));
    btnFechar = Botao(this, QStringLiteral("Fechar"));
    hb->addWidget(btnAlterar);
    hb->addWidget(btnExcluir);
    hb->addStretch();
    hb->addWidget(btnImportar);
    hb->addWidget(btnFechar);
    v->addLayout(hb);
    // modoEdicao applies the same rule again each time it toggles the buttons.
    btnImportar->setEnabled(porImportacao);

    menuGrade = new QMenu(this);
    menuGrade->addAction(QStringLiteral("Consulta Situação Cadastral Cliente - Link Pré Definido"), this,
                         &TFormCadAdit_ImpWeb::consultaCadastral);
    // Deletes the saved grid layout and clears m_salvaColunas, so done does not save the current
    // layout back over the deletion. It then closes the dialog with reject.
    menuGrade->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this, [this] {
        ApagaColunasGrid(grade);
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        m_salvaColunas = false;
        reject();
    });
    connect(grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { menuGrade->popup(grade->viewport()->mapToGlobal(p)); });
    // Stores the clicked column in m_colunaOrdem, which filtro passes to the query, and marks that
    // header yellow while clearing the others. It then re-queries, so the ordering comes from the
    // query, not from the grid.
    connect(grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int c) {
        m_colunaOrdem = c;
        for (int i = 0; i < grade->columnCount(); ++i)
            if (QTableWidgetItem* h = grade->horizontalHeaderItem(i))
                h->setBackground(i == c ? QBrush(Qt::yellow) : QBrush());
        consultar();
    });
    // mostraLista blocks the grid's signals while filling it and calls mostraTituloAtual itself
    // once at the end.
    connect(grade, &QTableWidget::currentCellChanged, this, [this] { mostraTituloAtual(); });
    connect(btnContratante, &QToolButton::clicked, this, [this] {
        // An empty result means nothing was chosen, and the field keeps its text.
        const QString codigo = EscolheUmClifor(objectName());
        if (!codigo.isEmpty())
            edContratante->setText(codigo);
    });
    connect(btnConsultar, &QPushButton::clicked, this, &TFormCadAdit_ImpWeb::consultar);
    connect(btnAlterar, &QPushButton::clicked, this, &TFormCadAdit_ImpWeb::alterar);
    connect(btnGravar, &QPushButton::clicked, this, &TFormCadAdit_ImpWeb::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &TFormCadAdit_ImpWeb::cancelar);
    connect(btnExcluir, &QPushButton::clicked, this, &TFormCadAdit_ImpWeb::excluir);
    connect(btnImportar, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::reject);

    EncadeiaTab({edVencIni, edVencFim, edContratante, btnContratante, ckListarContratados, btnConsultar, grade},
                {btnAlterar, btnExcluir, btnImportar, btnFechar});
    EncadeiaTab({edValor, edObs1, edObs2, edContrato, edDataContrato, edDataEntrada, edVencimento, edEmissao},
                {btnGravar, btnCancelar});
    EnterAvancaNosCampos(this, {edVencIni, edVencFim, edContratante, edValor, edObs1, edObs2, edContrato, edDataContrato,
                                edDataEntrada, edVencimento, edEmissao});

    // Starts in view mode. The window is centered on the primary screen first, so a position
    // restored next by RestauraPosicaoForm is applied over the centering.
    modoEdicao(false);
    if (QScreen* s = QGuiApplication::primaryScreen())
        move(s->availableGeometry().center() - rect().center());
    RestauraPosicaoForm(objectName(), this);
    edVencIni->setFocus();
}

TFormCadAdit_ImpWeb::~TFormCadAdit_ImpWeb() = default;

// accept, reject and Esc all end here, so the column layout is handled on every way out. The
// restore-default menu action clears m_salvaColunas before rejecting.
void TFormCadAdit_ImpWeb::done(int r)
{
    SalvaColunasGrid(m_salvaColunas, grade);
    QDialog::done(r);
}

// Maps the grid's current row to m_titulos; no current row or a row past the list gives null. The
// pointer goes stale when m_titulos is replaced, which is why gravar and excluir copy what they
// need first.
const TituloWeb* TFormCadAdit_ImpWeb::atual() const
{
    const int l = grade->currentRow();
    return l < 0 || l >= m_titulos.size() ? nullptr : &m_titulos[l];
}

// While editing, the grid and query panel are disabled, so the current row cannot change under an
// unsaved edit.
void TFormCadAdit_ImpWeb::modoEdicao(bool editando)
{
    grade->setEnabled(!editando);
    painelConsulta->setEnabled(!editando);
    for (QLineEdit* e : {edValor, edObs1, edObs2, edContrato, edDataContrato, edDataEntrada, edVencimento, edEmissao})
        e->setReadOnly(!editando);
    btnGravar->setEnabled(editando);
    btnCancelar->setEnabled(editando);
    btnAlterar->setEnabled(!editando);
    btnExcluir->setEnabled(!editando);
    btnImportar->setEnabled(!editando && m_porImportacao);
    btnFechar->setEnabled(!editando);
}

// Both due dates must pass ConfereData, and it stops at the first that fails. A blank contratante
// leaves f.contratante unset. Text such as "12a" fails toInt and "0" fails the positive check;
// both show an error, focus the field and give nullopt.
std::optional<FiltroWeb> TFormCadAdit_ImpWeb::filtro()
{
    for (QLineEdit* e : {edVencIni, edVencFim})
        if (!ConfereData(e))
            return std::nullopt;
    FiltroWeb f;
    const QString ct = edContratante->text().trimmed();
    if (!ct.isEmpty()) {
        bool ok = false;
        f.contratante = ct.toInt(&ok);
        if (!ok || f.contratante <= 0) {
            Dialogo().erro(QStringLiteral("Contratante inválido: ") + ct);
            edContratante->setFocus();
            return std::nullopt;
        }
    }
    f.listarContratados = ckListarContratados->isChecked();
    f.vencimentoInicial = LeData(edVencIni);
    f.vencimentoFinal = LeData(edVencFim);
    f.colunaOrdem = m_colunaOrdem;
    return f;
}

// Each query replaces m_conexao with a new connection, destroying the old one. If opening or
// listing fails, the error is shown and m_titulos and the grid keep the previous list.
void TFormCadAdit_ImpWeb::consultar()
{
    const std::optional<FiltroWeb> f = filtro();
    if (!f)
        return;
    QString erro;
    m_conexao = std::make_unique<ConexaoWeb>();
    QList<TituloWeb> lista;
    if (!m_conexao->abre(&erro) || !ListaTitulosWeb(*m_conexao, *f, &lista, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_titulos = lista;
    mostraLista();
}

// The row whose duplicata equals duplicataAtual, compared untrimmed, becomes current. Otherwise it
// is the first row, or none when the list is empty. The current column is kept, or column 0 when
// there is none. Signals stay blocked while cells are built, so the panel is refreshed once rather
// than per row.
void TFormCadAdit_ImpWeb::mostraLista(const QString& duplicataAtual)
{
    QSignalBlocker bloqueio(grade);
    grade->setRowCount(int(m_titulos.size()));
    int linhaAtual = m_titulos.isEmpty() ? -1 : 0;
    for (int l = 0; l < m_titulos.size(); ++l) {
        const TituloWeb& t = m_titulos[l];
        if (!duplicataAtual.isEmpty() && t.chave.duplicata == duplicataAtual)
            linhaAtual = l;
        const QStringList textos{QString::number(t.chave.empresa), QString::number(t.chave.filial),
                                 QString::number(t.chave.contratante), QString::number(t.chave.cliente),
                                 t.chave.duplicata.trimmed(), Data(t.chave.dtEntrada), Valor(t.valor), Data(t.vencimento),
                                 Data(t.emissao), t.obs1, t.obs2, t.cnpj, t.contrato, t.nome, t.fone1, t.fone2,
                                 t.endereco, t.numeroEnd, t.cidade, t.bairro, t.uf, t.cep, t.compEndereco, t.dddFone1,
                                 t.dddFone2, t.ie};
        for (int c = 0; c < textos.size(); ++c) {
            auto* i = new QTableWidgetItem(textos[c]);
            // Text columns 0 to 3, the key numbers, and column 6, the value, are right-aligned.
            if (c <= 3 || c == 6)
                i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
            grade->setItem(l, c, i);
        }
    }
    if (linhaAtual >= 0)
        grade->setCurrentCell(linhaAtual, grade->currentColumn() < 0 ? 0 : grade->currentColumn());
    bloqueio.unblock();
    mostraTituloAtual();
}

// When the re-read by key fails or there is no open connection, the panel falls back to the listed
// row. With no current row, every field is cleared.
void TFormCadAdit_ImpWeb::mostraTituloAtual()
{
    const TituloWeb* t = atual();
    TituloWeb linha;
    QString erro;
    // The row itself, beside the listing: the date it was bought is only there.
    if (t && m_conexao && m_conexao->aberta() && LeTituloWeb(*m_conexao, t->chave, &linha, &erro))
        t = &linha;
    edValor->setText(t ? Valor(t->valor) : QString());
    edObs1->setText(t ? t->obs1 : QString());
    edObs2->setText(t ? t->obs2 : QString());
    edContrato->setText(t ? t->contrato : QString());
    edDataContrato->setText(t ? Data(t->dtContrato) : QString());
    edDuplicata->setText(t ? t->chave.duplicata.trimmed() : QString());
    edDataEntrada->setText(t ? Data(t->chave.dtEntrada) : QString());
    edVencimento->setText(t ? Data(t->vencimento) : QString());
    edEmissao->setText(t ? Data(t->emissao) : QString());
}

// Needs a current row and an open connection. The panel is reloaded first, so editing starts from
// the stored row and not from any leftover text.
void TFormCadAdit_ImpWeb::alterar()
{
    if (!atual() || !m_conexao || !m_conexao->aberta())
        return;
    mostraTituloAtual();
    modoEdicao(true);
    edValor->setFocus();
    edValor->selectAll();
}

// Only the entry date is required here; the other dates are stored as LeData reads them. A value
// such as "abc" makes deTexto report failure, so nothing is written. The write is keyed by the
// row's old chave, so a changed entry date, which is part of the key, is applied to that row.
void TFormCadAdit_ImpWeb::gravar()
{
    const TituloWeb* t = atual();
    if (!t || !m_conexao)
        return;
    for (QLineEdit* e : {edDataContrato, edDataEntrada, edVencimento, edEmissao})
        if (!ConfereData(e))
            return;
    TituloWeb novo = *t;
    bool ok = false;
    const Dinheiro valor = Dinheiro::deTexto(edValor->text().trimmed(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Valor inválido: ") + edValor->text());
        edValor->setFocus();
        return;
    }
    novo.valor = valor.paraDouble();
    novo.obs1 = edObs1->text().trimmed();
    novo.obs2 = edObs2->text().trimmed();
    novo.contrato = edContrato->text().trimmed();
    novo.dtContrato = LeData(edDataContrato);
    novo.chave.dtEntrada = LeData(edDataEntrada);
    novo.vencimento = LeData(edVencimento);
    novo.emissao = LeData(edEmissao);
    if (!novo.chave.dtEntrada.isValid()) {
        Dialogo().erro(QStringLiteral("Informe a data de entrada."));
        edDataEntrada->setFocus();
        return;
    }
    QString erro;
    if (!GravaTituloWeb(*m_conexao, t->chave, novo, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    modoEdicao(false);
    const QString log = linhaLog(novo);
    // Copied before m_titulos may be replaced below, since t points into it.
    const QString numero = t->chave.duplicata;
    QList<TituloWeb> lista;
    // The panel was closed while editing: the filter is the one listed.
    if (const auto f = filtro(); f && ListaTitulosWeb(*m_conexao, *f, &lista, &erro))
        m_titulos = lista;
    // If the re-query failed, the old list is shown and the edited row is reselected by its
    // duplicata.
    mostraLista(numero);
    GravaLogSistema(Sessao().CodigoFilial, kJanelaLog, QStringLiteral("E"), Sessao().CodigoUsuario, QString(),
                    QStringLiteral("Edição de Duplicata Web ") + log);
    grade->setFocus();
}

// Edits are discarded by reloading the panel from the current row.
void TFormCadAdit_ImpWeb::cancelar()
{
    modoEdicao(false);
    mostraTituloAtual();
    grade->setFocus();
}

// The "Aditivo" label carries the contrato field, and the value uses the same formatting as the
// grid.
QString TFormCadAdit_ImpWeb::linhaLog(const TituloWeb& t) const
{
    return QStringLiteral("|Aditivo: ") + t.contrato + QStringLiteral("|Duplicata: ") + t.chave.duplicata.trimmed()
           + QStringLiteral("|Vencimento: ") + Data(t.vencimento) + QStringLiteral("|Valor: ") + Valor(t.valor);
}

// The target is copied before deleting, because consultar replaces m_titulos and with it the row t
// points to. After the re-query the first row becomes current.
void TFormCadAdit_ImpWeb::excluir()
{
    const TituloWeb* t = atual();
    if (!t || !m_conexao)
        return;
    if (!Dialogo().confirma(QStringLiteral("Tem certeza que deseja excluir este lançamento de duplicata?")))
        return;
    const TituloWeb alvo = *t;
    QString erro;
    if (!ExcluiTituloWeb(*m_conexao, alvo.chave, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    // Logged once the row is really gone.
    GravaLogSistema(Sessao().CodigoFilial, kJanelaLog, QStringLiteral("X"), Sessao().CodigoUsuario, QString(),
                    QStringLiteral("Exclusão de Duplicata Web ") + linhaLog(alvo));
    consultar();
}

// The CNPJ is not put into the URL. It goes to the clipboard so the user can paste it into the
// page opened from the session's link. Nothing happens without a valid URL and a current row.
void TFormCadAdit_ImpWeb::consultaCadastral()
{
    const QUrl url = UrlConsultaCadastral(Sessao().LinkConsultaCadastral);
    const TituloWeb* t = atual();
    if (!url.isValid() || !t)
        return;
    QGuiApplication::clipboard()->setText(t->cnpj);
    AbreEnderecoWeb(url.toString());
}
