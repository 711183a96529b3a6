/*
 * Lists the letter templates of the Cartas table in the Norvel base and edits one at a time on a
 * second page of a stacked widget. Incluir and Alterar move the table into insert or edit state
 * and show the form. Gravar copies the form back and writes the record, while Cancelar discards
 * it. Both then return to the list, which reloads the grid and reselects the table's current row.
 * A grid row change moves the table cursor only while the table is navigating, so a pending record
 * is never left behind.
 */
#include "documents/ui/TfoCadCartas.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/letters/Cartas.h"

#include <QFontMetrics>
#include <QFormLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadCartas);

// The table object is owned by the window, so it is destroyed with it.
TfoCadCartas::TfoCadCartas(QWidget* pai)
    : QWidget(pai, Qt::Window), m_cartas(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Cartas.db")))
{
    setObjectName(QStringLiteral("TfoCadCartas"));
    // With WA_DeleteOnClose, closing the window frees it, and m_cartas goes with it.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Cartas"));
    // Page 0 is the list and page 1 is the form, in the order they are added below. mostraLista
    // and mostraCadastro switch pages by these indices.
    paginas = new QStackedWidget(this);

    auto* lista = new QWidget(paginas);
    lista->setObjectName(QStringLiteral("Lista"));
    m_modelo = new ModeloGradeTabela(this);
    // Each column pairs a header with the record field it shows.
    m_modelo->colunas = {ColunaCampo(QStringLiteral("Código"), QStringLiteral("Codigo")),
                         ColunaCampo(QStringLiteral("Descrição"), QStringLiteral("Descricao"))};
    grade = CriaGradeLeitura(lista, m_modelo);
    grade->setObjectName(QStringLiteral("grdCartas"));
    grade->horizontalHeader()->setStretchLastSection(true);
    (new QVBoxLayout(lista))->addWidget(grade);

    auto* cadastro = new QWidget(paginas);
    cadastro->setObjectName(QStringLiteral("Cadastro"));
    edCodigo = new QLineEdit(cadastro);
    // The code is set by Incluir from ProximoCodigoCarta and is never typed, so it is also left
    // out of the tab chain.
    edCodigo->setReadOnly(true);
    edCodigo->setFixedWidth(80);
    edDescricao = new QLineEdit(cadastro);
    edDescricao->setMaxLength(30);
    meTexto = new QTextEdit(cadastro);
    meTexto->setAcceptRichText(false);
    // 75 columns of a fixed-pitch font: a line wraps here where it wraps on paper.
    QFont mono(QStringLiteral("Liberation Mono"), 10);
    mono.setStyleHint(QFont::TypeWriter);
    mono.setFixedPitch(true);
    meTexto->setFont(mono);
    meTexto->setLineWrapMode(QTextEdit::FixedColumnWidth);
    meTexto->setLineWrapColumnOrWidth(ColunasTextoCarta);
    // A word longer than the column count is broken mid-word instead of running past the wrap
    // column.
    meTexto->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    // In a fixed-pitch font every glyph has the same width, so the width of ColunasTextoCarta 'M's
    // is one full line. At 8 px per glyph and 75 columns, that is 600 + 40 = 640 px.
    meTexto->setMinimumWidth(QFontMetrics(mono).horizontalAdvance(QString(ColunasTextoCarta, QLatin1Char('M'))) + 40);
    auto* f = new QFormLayout(cadastro);
    f->addRow(QStringLiteral("Código"), edCodigo);
    f->addRow(QStringLiteral("Descrição"), edDescricao);
    f->addRow(QStringLiteral("Texto"), meTexto);
    paginas->addWidget(lista);
    paginas->addWidget(cadastro);

    // Each entry ties a button label to the member it calls, and botoes receives the buttons in
    // this order.
    auto* linha = CriaBotoesCadastro<TfoCadCartas>(this,
                                                   {{QStringLiteral("Incluir"), &TfoCadCartas::Incluir},
                                                    {QStringLiteral("Alterar"), &TfoCadCartas::Alterar},
                                                    {QStringLiteral("Excluir"), &TfoCadCartas::Excluir},
                                                    {QStringLiteral("Gravar"), &TfoCadCartas::Gravar},
                                                    {QStringLiteral("Cancelar"), &TfoCadCartas::Cancelar}},
                                                   botoes);
    auto* v = new QVBoxLayout(this);
    v->addWidget(paginas);
    v->addLayout(linha);
    // Tab runs from the description to the text and then to the buttons.
    EncadeiaTab({edDescricao, meTexto}, botoes);
    // Only the description gets the filter, so Enter inside meTexto never reaches eventFilter.
    edDescricao->installEventFilter(this);

    QString erro;
    // A failure to open is only reported. The grid is still loaded from the table.
    if (!m_cartas->abre(&erro))
        Dialogo().erro(erro);
    m_modelo->carrega(*m_cartas);
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        // While inserting or editing, grid clicks do not move the cursor away from the pending
        // record.
        if (i.isValid() && m_cartas->estado() == Tabela::Estado::Navegando)
            m_cartas->vaiPara(i.row());
    });
    mostraLista();
    // The saved position is keyed by objectName, so setObjectName must run first.
    RestauraPosicaoForm(objectName(), this);
}

TfoCadCartas::~TfoCadCartas() = default;

bool TfoCadCartas::eventFilter(QObject* o, QEvent* e)
{
    // Enter moves on, except inside the text, where it starts a new line.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoCadCartas::sincronizaLinha()
{
    // An empty table or a cursor past the end has no row to select. posicao is used directly as
    // the grid row.
    if (!m_cartas->vazia() && !m_cartas->fim())
        grade->selectRow(m_cartas->posicao());
}

void TfoCadCartas::mostraLista()
{
    paginas->setCurrentIndex(0);
    HabilitaBotoesCadastro(botoes, false);
    // The reload after each save, delete or cancel lets the grid show the current contents before
    // the row is reselected.
    m_modelo->carrega(*m_cartas);
    sincronizaLinha();
}

void TfoCadCartas::mostraCadastro()
{
    // For Incluir this is the new record, which holds only the code just assigned.
    edCodigo->setText(m_cartas->texto(QStringLiteral("Codigo")));
    edDescricao->setText(m_cartas->texto(QStringLiteral("Descricao")));
    meTexto->setPlainText(m_cartas->texto(QStringLiteral("Conteudo")));
    paginas->setCurrentIndex(1);
    HabilitaBotoesCadastro(botoes, true);
    edDescricao->setFocus();
}

void TfoCadCartas::Incluir()
{
    QString erro;
    // A negative code means failure with erro filled in. No record is inserted in that case.
    const int codigo = ProximoCodigoCarta(m_cartas->base(), &erro);
    if (codigo < 0) {
        Dialogo().erro(erro);
        return;
    }
    m_cartas->ultimo();
    m_cartas->insere();
    m_cartas->defineValor(QStringLiteral("Codigo"), codigo);
    mostraCadastro();
}

void TfoCadCartas::Alterar()
{
    // With no records there is nothing to edit, so the click is ignored.
    if (m_cartas->vazia())
        return;
    QString erro;
    if (!m_cartas->edita(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    mostraCadastro();
}

void TfoCadCartas::Excluir()
{
    // The confirmation is asked only when a record exists, because of the short-circuit.
    if (m_cartas->vazia() || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    QString erro;
    if (!m_cartas->exclui(&erro))
        Dialogo().erro(erro);
    // The list is reloaded even when the delete failed.
    mostraLista();
}

void TfoCadCartas::Gravar()
{
    m_cartas->defineValor(QStringLiteral("Descricao"), edDescricao->text());
    m_cartas->defineValor(QStringLiteral("Conteudo"), meTexto->toPlainText());
    QString erro;
    // If the write fails, the window stays on the form with its text kept, so the user can correct
    // it and press Gravar again.
    if (!m_cartas->grava(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    mostraLista();
}

void TfoCadCartas::Cancelar()
{
    // Drops the pending insert or edit before the list is shown.
    m_cartas->cancela();
    mostraLista();
}
