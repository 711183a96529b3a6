/*
 * Shows the dialogs of Interacao with Qt widgets. Every box and input dialog takes its parent from
 * janelaAtiva, which prefers the progress dialog of the run under way (kept in g_progresso by
 * iniciaProgresso), then the active modal widget, then the active window. Message boxes go through
 * caixa: it first lets a queued click on the progress's Cancelar be handled, then builds the box
 * and fixes its button texts, escape button and width in preparaCaixa. A run calls
 * iniciaProgresso, then avancaProgresso at each step, then terminaProgresso; once the progress is
 * canceled, avancaProgresso returns false and okCancelaInterrompe returns Cancelar without asking.
 */
#include "core/ui/InteracaoQt.h"

#include "core/ui/Controles.h"
#include "core/ui/TFoSelecaoMultipla.h"

#include <QApplication>
#include <QDialog>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QTextDocument>
#include <QVBoxLayout>
#include <QInputDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>

namespace {
// The progress dialog of the run under way: the dialogs the run opens go above it.
QPointer<QProgressDialog> g_progresso;

// A canceled progress is passed over, so boxes opened while the run winds down attach to the modal
// widget or the active window. g_progresso is a QPointer, so it reads as null once the progress
// dialog is deleted.
QWidget* janelaAtiva()
{
    if (g_progresso && !g_progresso->wasCanceled()) {
        // Shown now, not when its delay runs out over a box already open.
        if (!g_progresso->isVisible())
            g_progresso->show();
        return g_progresso;
    }
    if (QWidget* w = QApplication::activeModalWidget())
        return w;
    return QApplication::activeWindow();
}

// An empty caption becomes the application name, so no window opens without a title.
QString tituloOuPrograma(const QString& titulo)
{
    return titulo.isEmpty() ? QCoreApplication::applicationName() : titulo;
}

// A message box whose buttons carry Portuguese texts whatever translation is loaded, and wide
// enough for its whole caption in the title bar (with room for the bar's icon and buttons).
void preparaCaixa(QMessageBox& m, QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    // Buttons are looked up by their standard role, and a role the box lacks gives null and is
    // skipped, so one table serves every button set.
    const struct { QMessageBox::StandardButton b; const char* t; } nomes[] = {
        {QMessageBox::Ok, "OK"}, {QMessageBox::Yes, "&Sim"}, {QMessageBox::No, "&Não"},
        {QMessageBox::Cancel, "Cancelar"},
    };
    for (const auto& n : nomes)
        if (QAbstractButton* b = m.button(n.b))
            b->setText(QString::fromUtf8(n.t));
    // Escape goes to Cancelar when the box has it, else to Não; a box with OK only gets no escape
    // button from here.
    m.setDefaultButton(padrao);
    if (botoes & QMessageBox::Cancel)
        m.setEscapeButton(QMessageBox::Cancel);
    else if (botoes & QMessageBox::No)
        m.setEscapeButton(QMessageBox::No);
    // The spacer fills a new bottom row across all columns, so the layout cannot get narrower than
    // the width LarguraLegenda gives for the caption.
    const int largura = LarguraLegenda(m.windowTitle());
    if (auto* g = qobject_cast<QGridLayout*>(m.layout()))
        g->addItem(new QSpacerItem(largura, 0, QSizePolicy::Minimum, QSizePolicy::Minimum), g->rowCount(), 0, 1,
                   g->columnCount());
}

// A click on the progress's "Cancelar" still waiting in the queue: taken now, while the progress
// takes clicks. Left for the box's own loop, it would be dropped there (the box blocks the
// progress), and the run would go on.
void atendeCancelarPendente()
{
    if (g_progresso && g_progresso->isVisible())
        QCoreApplication::processEvents();
}

int caixa(QMessageBox::Icon icone, const QString& titulo, const QString& texto,
          QMessageBox::StandardButtons botoes, QMessageBox::StandardButton padrao)
{
    atendeCancelarPendente();
    QMessageBox m(icone, tituloOuPrograma(titulo), texto, botoes, janelaAtiva());
    preparaCaixa(m, botoes, padrao);
    // exec returns the StandardButton that was clicked, which the callers compare against.
    return m.exec();
}

void preparaEntrada(QInputDialog& d, const QString& titulo, const QString& rotulo)
{
    // The title is used as given, without tituloOuPrograma, so an empty title stays empty on input
    // dialogs.
    d.setWindowTitle(titulo);
    d.setLabelText(rotulo);
    d.setOkButtonText(QStringLiteral("OK"));
    d.setCancelButtonText(QStringLiteral("Cancelar"));
}
}  // namespace

InteracaoQt::InteracaoQt() = default;

InteracaoQt::~InteracaoQt()
{
    // Destroying this object also closes and deletes a progress dialog still open.
    terminaProgresso();
}

void InteracaoQt::mensagem(const QString& texto, const QString& titulo)
{
    caixa(QMessageBox::Information, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void InteracaoQt::aviso(const QString& texto, const QString& titulo)
{
    caixa(QMessageBox::Warning, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

void InteracaoQt::erro(const QString& texto, const QString& titulo)
{
    caixa(QMessageBox::Critical, titulo, texto, QMessageBox::Ok, QMessageBox::Ok);
}

bool InteracaoQt::confirma(const QString& texto, const QString& titulo)
{
    return caixa(QMessageBox::Question, titulo, texto, QMessageBox::Yes | QMessageBox::No,
                 QMessageBox::Yes) == QMessageBox::Yes;
}

bool InteracaoQt::okCancela(const QString& texto, const QString& titulo)
{
    return caixa(QMessageBox::Question, titulo, texto, QMessageBox::Ok | QMessageBox::Cancel,
                 QMessageBox::Ok) == QMessageBox::Ok;
}

Interacao::Resposta InteracaoQt::okCancelaInterrompe(const QString& texto, const QString& titulo, const QString& paraTodos,
                                                     bool* todos)
{
    if (todos)
        *todos = false;
    atendeCancelarPendente();
    // The run was already asked to stop: nothing to ask.
    if (g_progresso && g_progresso->wasCanceled())
        return Resposta::Cancelar;
    const auto botoes = QMessageBox::Ok | QMessageBox::Cancel;
    QMessageBox m(QMessageBox::Question, tituloOuPrograma(titulo), texto, botoes, janelaAtiva());
    // Custom buttons are not StandardButtons, so the answer is read from clickedButton below, not
    // from exec's return.
    QPushButton* para = m.addButton(QStringLiteral("Interromper processamento"), QMessageBox::DestructiveRole);
    para->setObjectName(QStringLiteral("Interromper"));
    QPushButton* todas = nullptr;
    if (todos && !paraTodos.isEmpty()) {
        // Only added when the caller both passes a flag to fill and gives the button a text.
        todas = m.addButton(paraTodos, QMessageBox::RejectRole);
        todas->setObjectName(QStringLiteral("ParaTodos"));
    }
    // Only Ok and Cancel are passed, so Escape goes to Cancelar and the two added buttons keep
    // their own texts.
    preparaCaixa(m, botoes, QMessageBox::Ok);
    m.exec();
    if (m.clickedButton() == para)
        return Resposta::Cancelar;
    if (todas && m.clickedButton() == todas) {
        *todos = true;
        return Resposta::Nao;
    }
    // Cancel, and Escape through it, gives Nao rather than Cancelar: only Interromper stops the
    // run.
    return m.clickedButton() == m.button(QMessageBox::Ok) ? Resposta::Sim : Resposta::Nao;
}

Interacao::Resposta InteracaoQt::pergunta(const QString& texto, const QString& titulo)
{
    switch (caixa(QMessageBox::Question, titulo, texto,
                  QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel, QMessageBox::Yes)) {
    case QMessageBox::Yes: return Resposta::Sim;
    case QMessageBox::No: return Resposta::Nao;
    // Cancel and any other return value, such as a closed box, count as Cancelar.
    default: return Resposta::Cancelar;
    }
}

std::optional<QString> InteracaoQt::pedeTexto(const QString& titulo, const QString& rotulo,
                                              const QString& padrao)
{
    QInputDialog d(janelaAtiva());
    preparaEntrada(d, titulo, rotulo);
    d.setInputMode(QInputDialog::TextInput);
    d.setTextValue(padrao);
    // Cancel gives nullopt; accepting an empty field gives an empty string, not nullopt.
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

std::optional<QString> InteracaoQt::pedeSenha(const QString& titulo, const QString& rotulo)
{
    QInputDialog d(janelaAtiva());
    preparaEntrada(d, titulo, rotulo);
    d.setInputMode(QInputDialog::TextInput);
    d.setTextEchoMode(QLineEdit::Password);
    if (d.exec() != QDialog::Accepted)
        return std::nullopt;
    return d.textValue();
}

int InteracaoQt::escolhe(const QString& titulo, const QString& rotulo, const QStringList& opcoes,
                         int padrao)
{
    // An empty list returns -1 without showing a dialog.
    if (opcoes.isEmpty())
        return -1;
    QInputDialog d(janelaAtiva());
    preparaEntrada(d, titulo, rotulo);
    d.setComboBoxItems(opcoes);
    d.setComboBoxEditable(false);
    // A default out of range falls back to the first option; e.g. padrao 5 with three options
    // preselects option 0.
    d.setTextValue(opcoes.value(padrao, opcoes.first()));
    if (d.exec() != QDialog::Accepted)
        return -1;
    // The index is found by text, so duplicate option texts all resolve to the first of them.
    return int(opcoes.indexOf(d.textValue()));
}

void InteracaoQt::iniciaProgresso(const QString& titulo, int total)
{
    // Only one progress at a time: a previous one is closed first, so the new one's parent is the
    // modal widget or active window, never the old progress.
    terminaProgresso();
    m_progresso = new QProgressDialog(titulo, QStringLiteral("Cancelar"), 0, total, janelaAtiva());
    m_progresso->setWindowTitle(tituloOuPrograma({}));
    m_progresso->setWindowModality(Qt::ApplicationModal);
    // Appears only if the run lasts past 500 ms, unless janelaAtiva shows it earlier because a box
    // opens above it.
    m_progresso->setMinimumDuration(500);
    m_progresso->setAutoClose(false);
    // With autoClose and autoReset off, reaching total neither hides nor resets the dialog; it
    // stays until terminaProgresso.
    m_progresso->setAutoReset(false);
    m_progresso->setValue(0);
    // From here on janelaAtiva makes this dialog the parent of every other dialog.
    g_progresso = m_progresso;
}

bool InteracaoQt::avancaProgresso(int feito)
{
    // Without a progress dialog the run always goes on.
    if (!m_progresso)
        return true;
    m_progresso->setValue(feito);
    // Lets the dialog repaint and take a pending click on Cancelar before wasCanceled is read.
    QCoreApplication::processEvents();
    return !m_progresso->wasCanceled();
}

void InteracaoQt::terminaProgresso()
{
    if (m_progresso) {
        m_progresso->close();
        delete m_progresso;
    }
}

void InteracaoQt::processaEventos()
{
    QCoreApplication::processEvents();
}

namespace {
QString textoRelatorio(const QString& resumo, const QStringList& linhas)
{
    // The summary, one blank line, then the lines; used by both saving and printing.
    return resumo + QStringLiteral("\n\n") + linhas.join(QLatin1Char('\n'));
}
}  // namespace

void InteracaoQt::relatorioExecucao(const QString& titulo, const QString& resumo, const QStringList& linhas)
{
    // Without lines a plain information box is enough.
    if (linhas.isEmpty()) {
        caixa(QMessageBox::Information, titulo, resumo, QMessageBox::Ok, QMessageBox::Ok);
        return;
    }
    QDialog d(janelaAtiva());
    d.setObjectName(QStringLiteral("RelatorioExecucao"));
    d.setWindowTitle(tituloOuPrograma(titulo));
    auto* cabecalho = new QLabel(resumo, &d);
    cabecalho->setTextInteractionFlags(Qt::TextSelectableByMouse);
    auto* lista = new QPlainTextEdit(&d);
    lista->setObjectName(QStringLiteral("linhas"));
    lista->setReadOnly(true);
    // No wrapping keeps each report line on one screen line, with a horizontal scroll bar when
    // wider.
    lista->setLineWrapMode(QPlainTextEdit::NoWrap);
    lista->setPlainText(linhas.join(QLatin1Char('\n')));
    auto* salvar = new QPushButton(QStringLiteral("Salvar como..."), &d);
    auto* imprimir = new QPushButton(QStringLiteral("Imprimir"), &d);
    auto* ok = new QPushButton(QStringLiteral("OK"), &d);
    ok->setDefault(true);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(salvar);
    botoes->addWidget(imprimir);
    botoes->addStretch();
    botoes->addWidget(ok);
    auto* l = new QVBoxLayout(&d);
    l->addWidget(cabecalho);
    l->addWidget(lista, 1);
    l->addLayout(botoes);
    d.resize(760, 480);
    QObject::connect(ok, &QPushButton::clicked, &d, &QDialog::accept);
    // The lambdas capture by reference; that holds because they only run inside d.exec, while this
    // function's locals still live.
    QObject::connect(salvar, &QPushButton::clicked, &d, [&] {
        const QString destino = QFileDialog::getSaveFileName(&d, QStringLiteral("Salvar como"), QString(),
                                                             QStringLiteral("Texto (*.txt);;Todos (*)"));
        if (destino.isEmpty())
            return;
        QSaveFile f(destino);
        QByteArray bytes = textoRelatorio(resumo, linhas).toUtf8();
        // The saved file uses CRLF line ends: e.g. "a\nb" is written as "a\r\nb".
        bytes.replace("\n", "\r\n");
        // QSaveFile writes to a temporary file and replaces the target only on commit, so a
        // failure at any step leaves an existing file untouched and shows the error text.
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size() || !f.commit())
            caixa(QMessageBox::Critical, QString(),
                  QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2").arg(destino, f.errorString()), QMessageBox::Ok,
                  QMessageBox::Ok);
    });
    QObject::connect(imprimir, &QPushButton::clicked, &d, [&] {
        QPrinter impressora;
        QPrintDialog escolha(&impressora, &d);
        if (escolha.exec() != QDialog::Accepted)
            return;
        QTextDocument doc(textoRelatorio(resumo, linhas));
        // Printed with the list's font, so the paper matches what is on screen.
        doc.setDefaultFont(lista->font());
        doc.print(&impressora);
    });
    d.exec();
}

bool InteracaoQt::selecaoMultipla(SelecaoMultiplaRegras& regras)
{
    TFoSelecaoMultipla d(regras, janelaAtiva());
    return d.exec() == QDialog::Accepted;
}
