#include "core/ui/TelaImpressaoQt.h"

#include "core/ui/TfoQtdCopias.h"
#include "core/ui/TfoTipoImpr.h"
#include "core/ui/TfoVisualizaImpressao.h"

#include <QApplication>
#include <QDialog>
#include <QPrinter>
#include <QScreen>

TelaImpressaoQt::TelaImpressaoQt() = default;
TelaImpressaoQt::~TelaImpressaoQt() = default;

TfoTipoImpr* TelaImpressaoQt::foTipoImpr()
{
    if (!m_tipo)
        m_tipo = std::make_unique<TfoTipoImpr>();
    return m_tipo.get();
}

TfoQtdCopias* TelaImpressaoQt::foQtdCopias()
{
    if (!m_copias)
        m_copias = std::make_unique<TfoQtdCopias>();
    return m_copias.get();
}

void TelaImpressaoQt::escolheImpressora() { foTipoImpr()->executa(); }

void TelaImpressaoQt::mostraArquivo(const QString& arquivo)
{
    auto* w = new TfoVisualizaImpressao(arquivo);
    w->show();
}

void TelaImpressaoQt::abreProgresso(const QString& legenda)
{
    fechaProgresso();
    auto* d = new QDialog(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    d->setAttribute(Qt::WA_DeleteOnClose);
    d->setWindowTitle(legenda);
    d->setFixedSize(300, 32);
    if (QScreen* s = QGuiApplication::primaryScreen())
        d->move(s->availableGeometry().center() - d->rect().center());
    d->show();
    m_progresso = d;
}

void TelaImpressaoQt::legendaProgresso(const QString& legenda)
{
    if (m_progresso)
        m_progresso->setWindowTitle(legenda);
}

void TelaImpressaoQt::fechaProgresso()
{
    if (m_progresso)
        m_progresso->close();
    m_progresso = nullptr;
}

namespace {
// Somewhere to print: a printer of the system, or a file. With no printer on the machine the
// printer is the PDF one, which has nowhere to print until the print dialog gives it a file.
bool temDestino(const QPrinter* impressora)
{
    return impressora && impressora->isValid()
           && !(impressora->outputFormat() == QPrinter::PdfFormat && impressora->outputFileName().isEmpty());
}
}  // namespace

QPaintDevice* TelaImpressaoQt::iniciaPaginaGrafica(const QString& titulo, bool paisagem)
{
    TfoTipoImpr* tipo = foTipoImpr();
    QPrinter* impressora = tipo->impressora();
    if (!temDestino(impressora))
        return nullptr;
    if (impressora->paintingActive())
        return impressora;  // the run's file takes its next page
    // "Grafico" and its printer carry over to the next run, and with them its file.
    if (!tipo->modelo().aceitaArquivo(impressora->outputFileName()) || !temDestino(impressora))
        return nullptr;
    impressora->setPageOrientation(paisagem ? QPageLayout::Landscape : QPageLayout::Portrait);
    impressora->setDocName(titulo);
    m_impressora = impressora;
    return impressora;
}

bool TelaImpressaoQt::terminaPaginaGrafica()
{
    // A printer left in the error state failed the page (or the file).
    return m_impressora && m_impressora->printerState() != QPrinter::Error;
}

bool TelaImpressaoQt::escolhaCancelada() { return foTipoImpr()->modelo().tomaCancelamento(); }

bool TelaImpressaoQt::umTrabalhoPorPagina() const { return !m_impressora || m_impressora->outputFileName().isEmpty(); }

void TelaImpressaoQt::libera()
{
    fechaProgresso();
    m_tipo.reset();
    m_copias.reset();
}

void InstalaTelaImpressao()
{
    // The dialogs are made at the first print: the print-mode dialog's printer asks the print
    // system for its queues, which has no place before the first window.
    static TelaImpressaoQt tela;
    TelaImpressao::define(&tela);
    // The dialogs go before the application does.
    QObject::connect(qApp, &QCoreApplication::aboutToQuit, [] {
        TelaImpressao::define(nullptr);
        tela.libera();
    });
}
