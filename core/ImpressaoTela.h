#pragma once
// What the text-print engine needs from the window layer: the print-mode dialog, the preview
// window, the small progress window of remote-desktop printing and the graphic printer.
// The window layer installs its own; tests install theirs; the default does nothing.

#include <QString>

class QPaintDevice;

class TelaImpressao {
public:
    virtual ~TelaImpressao() = default;

    // Print-mode dialog (TfoTipoImpr), modal; it writes its choice into the engine state.
    virtual void escolheImpressora() {}
    // Opens a print file in the preview window.
    virtual void mostraArquivo(const QString& arquivo) { (void)arquivo; }

    // Progress window of remote-desktop printing.
    virtual void abreProgresso(const QString& legenda) { (void)legenda; }
    virtual void legendaProgresso(const QString& legenda) { (void)legenda; }
    virtual void fechaProgresso() {}

    // A graphic page: a device to paint on (nullptr when there is no printer), then the end of
    // the page (false when it failed). A printer takes one job per page; a file takes a run's
    // pages in one job, so the device that is still being painted comes back for the next page.
    virtual QPaintDevice* iniciaPaginaGrafica(const QString& titulo, bool paisagem)
    {
        (void)titulo;
        (void)paisagem;
        return nullptr;
    }
    // After iniciaPaginaGrafica gave no device: true when that is the clerk's Cancelar in the
    // printer choice, which ends the run without a failure. Asked once per run: it takes the
    // cancel.
    virtual bool escolhaCancelada() { return false; }
    virtual bool terminaPaginaGrafica() { return false; }
    virtual bool umTrabalhoPorPagina() const { return true; }

    static TelaImpressao& atual();
    static void define(TelaImpressao* t);  // nullptr restores the default
};
