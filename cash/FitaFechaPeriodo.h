#pragma once
// What the two period-closing strips (the usual one and the edition-51 one) share: the strip's
// lines, the printed movement codes, the running totals and the pieces section.

#include "cash/CaixaLoja.h"
#include "cash/FechaPeriodo.h"

#include <QString>

inline constexpr int LarguraFitaCaixa = 40;

// Lines of the strip, going on in a next page past the engine's last line.
class FitaCaixa {
public:
    void linha(const QString& texto, int salto = 1);
    // A 28-character label (or any other) and the amount "%12.2n".
    void total(const char* rotulo, Dinheiro v);
    void traco();
};

// VA, VP, CL (VX), VC (VZ), PA (XA), PP (XP).
QString CodigoImpressoCaixa(const QString& movimento);

struct TotaisCaixa {
    Dinheiro vendas, consertos, condicional, pagamentos, avista, prestacao, vendido, devolvido;
    void soma(const MovimentoCaixa& m);
};

// The four opening lines: branch and company, period, a rule, the first salesperson.
void ImprimeAberturaFitaCaixa(FitaCaixa& fita, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento);
// "Cheque Presente" of a salesperson, when above zero.
void ImprimeChequesVendedorCaixa(FitaCaixa& fita, const ChequesPresente& c, int vendedor);

// The sales lines of a salesperson's block or, with `geral`, of the branch's totals: repairs,
// conditional, sold and returned (each when above zero), then the sales total.
void ImprimeVendasCaixa(FitaCaixa& fita, const TotaisCaixa& t, bool geral);
// A row's detail line; `comSemLimite`: with the title's movement type after the document.
QString LinhaDetalheCaixa(const MovimentoCaixa& m, bool comSemLimite);
// Adds a conditional invoice's sold and returned values to both totals.
void SomaCondicionalCaixa(Dinheiro vendido, Dinheiro devolvido, TotaisCaixa* vendedor, TotaisCaixa* filial);

// The closing block of a day: its heading `salto` lines down, the seal, the opening value, what
// `entradas` prints, the other entries and exits with their histories, the amount sent to the head
// office, "Dinheiro" when given, and the closing value.
void ImprimeBlocoFechamentoCaixa(FitaCaixa& fita, const QString& textoDia, int salto, const LinhaFechCaix& v,
                                 const ValoresFechamentoCaixa& h, const std::function<void()>& entradas,
                                 const Dinheiro* dinheiro = nullptr);

// "Pecas Vendidas"/"Pecas Condicional" groups with their totals; nothing without pieces.
void ImprimePecasCaixa(FitaCaixa& fita, const QList<PecaCaixa>& pecas);

// The strip's set-up on the engine: one page of the engine's size, 40 columns.
void IniciaFitaCaixa();
// `TamanhoPagina` := the current line + 8 (within the page).
void EncerraPaginaFitaCaixa();
