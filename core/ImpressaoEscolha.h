#pragma once
// The print-mode dialog's behaviour (TfoTipoImpr) on plain control states, so that it can be
// tested without a screen: the window mirrors these fields and calls these handlers.

#include <QString>
#include <QStringList>
#include <functional>
#include <utility>

class EscolhaImpressao {
public:
    // Option buttons, in pairs.
    bool rbGrafico = false;
    bool rbTexto = false;
    bool rbCompacta = false;
    bool rbNormal = false;
    bool rbRetrato = false;
    bool rbPaisagem = false;
    bool orientacaoVisivel = false;   // GroupBox3

    QString linhas;                   // MaskEdit1
    bool linhasSomenteLeitura = false;

    QStringList impressoras;          // ComboBox1, "VISUALIZAR" last
    QStringList portas;               // ComboBox2
    int indiceImpressora = -1;
    bool impressorasHabilitadas = true;

    bool statusVisivel = false;       // LblMostraTs
    QString status;
    bool statusVermelho = false;
    QString pasta;                    // lDirImpress

    // The system's print queues (the window passes them; tests pass their own).
    std::function<QStringList()> filasDoSistema;
    // Printer choice for graphic output (the print dialog); true when one was chosen, false
    // for its Cancelar.
    std::function<bool()> abreDialogoImpressora;
    // A printer chosen in the print dialog that no graphic job has taken yet: a choice serves
    // the run it was made for.
    bool impressoraEscolhida = false;
    // The clerk's Cancelar in the print dialog, which no graphic run has met yet: a run left
    // without a printer by it ends as cancelled, not as failed.
    bool impressoraCancelada = false;
    // A graphic run about to write `arquivo` (the printer's output file, empty for a printer):
    // a file chosen for an earlier run is not replaced without a word, and "Não" opens the print
    // dialog for another printer or file. True when the run goes on; takes the fresh choice.
    // False for the clerk's Cancelar there (impressoraCancelada).
    bool aceitaArquivo(const QString& arquivo);
    // Whether a graphic run that has no printer owes that to the clerk's Cancelar; takes it.
    bool tomaCancelamento() { return std::exchange(impressoraCancelada, false); }

    void aoMostrar();                 // FormShow
    void escolheGrafico();            // rbGraficoClick
    void escolheTexto();              // rbTextoClick
    void escolheRetrato();
    void escolhePaisagem();
    void escolheCompacta();
    void escolheNormal();
    void escolheImpressora(int indice);  // ComboBox1Change
    void clicaStatus();                  // LblMostraTsClick
    // OK: stores the choice in the engine state; false (after a message) when the page
    // length is not a number of at least 1, and nothing is stored.
    bool confirma();

    QString impressoraSelecionada() const;

private:
    void marca(bool& botao, bool& par, void (EscolhaImpressao::*clique)());
};

// The copies dialog's OK: stores the count (1 to 99) in QuantidadeCopias.
void ConfirmaQuantidadeCopias(int quantidade);
