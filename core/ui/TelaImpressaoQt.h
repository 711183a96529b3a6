#pragma once
// The window side of the text-print engine: print-mode dialog, preview window, the progress
// window of remote-desktop printing and the graphic printer. The program installs it at start.

#include "core/ImpressaoTela.h"

#include <QPointer>
#include <memory>

class TfoTipoImpr;
class TfoQtdCopias;
class QDialog;
class QLabel;
class QPrinter;

class TelaImpressaoQt : public TelaImpressao {
public:
    TelaImpressaoQt();
    ~TelaImpressaoQt() override;

    void escolheImpressora() override;
    void mostraArquivo(const QString& arquivo) override;
    void abreProgresso(const QString& legenda) override;
    void legendaProgresso(const QString& legenda) override;
    void fechaProgresso() override;
    QPaintDevice* iniciaPaginaGrafica(const QString& titulo, bool paisagem) override;
    bool terminaPaginaGrafica() override;
    bool umTrabalhoPorPagina() const override;
    bool escolhaCancelada() override;

    TfoTipoImpr* foTipoImpr();
    TfoQtdCopias* foQtdCopias();
    void libera();  // frees the dialogs

private:
    std::unique_ptr<TfoTipoImpr> m_tipo;
    std::unique_ptr<TfoQtdCopias> m_copias;
    QPointer<QDialog> m_progresso;
    QPrinter* m_impressora = nullptr;
};

// Creates the dialogs and installs the window side (once, at program start).
void InstalaTelaImpressao();
