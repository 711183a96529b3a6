#pragma once
// The rules of TFoBaixaDuplCliente: a customer's open titles listed, the cashier's selection
// settled in full with the window's own interest on late titles, after the change calculator
// TfoCalculaTroco showed the total.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class BaseDados;

// The window's interest: daily fraction d := Arredonda(taxaMes / 30, 2) / 100, interest :=
// Arredonda(saldo x dias x d, 2); nothing for a title not late.
Dinheiro JurosBaixaCliente(Dinheiro saldo, qint64 dias, double taxaMes);

// The list lines of a title: what the cashier sees, and the hidden key line (ledger, customer
// "%6.6d", number "%-10.10s", entry date dd/MM/yyyy at characters 18 to 27).
QString LinhaTituloCliente(const QDate& vencimento, const QString& duplicata, Dinheiro saldo);
QString LinhaChaveTitulo(const ChaveDuplicata& t);
// The title of a key line in the branch.
ChaveDuplicata ChaveDaLinha(int filial, const QString& linha);

struct TituloCliente {
    ChaveDuplicata chave;
    QString linha;       // visible
    QString linhaChave;  // hidden
};
// "OK": the customer's open titles of the branch and ledger (of the document type when one
// other than 0 is chosen), by due date.
QList<TituloCliente> ListaTitulosCliente(BaseDados& base, int filial, const QString& sistema, int codClifor,
                                         int tdocCod = 0);

// The customers offered: those of the branch and ledger, by name.
QString SqlClientesBaixaCliente();  // binds Filial, Sistema; gives Cod_Clifor, NOME

struct DadosBaixaCliente {
    int codClifor = 0;
    QDate dataCon, dataPag, dataLanc;
    int reduzido = 0;
    int codHisto = 0;
    int codContab = 0;  // counterpart account; 0 = none chosen
    int codCaixa = 0;
    QList<ChaveDuplicata> titulos;  // the selected lines, in list order
};

struct ResultadoBaixaCliente {
    Dinheiro total;  // balances plus interest, as the calculator showed it
    int baixados = 0;
};

// The change calculator, shown with the total to receive (modal; no result).
using JanelaCalculaTroco = std::function<void(Dinheiro total)>;
void DefineJanelaCalculaTroco(JanelaCalculaTroco janela);

// "Baixar": locks every selected title (giving one up ends it, nothing written), recomputes them
// and totals balances and interest, shows the calculator, asks "Confirma baixa dos documentos ?",
// then for each title the history's open-interest question; then every settlement, interest row,
// balance recompute, credit-bureau release and accounting entry in one transaction, the locks
// held to its commit. False when stopped or failed (nothing written then, which a stop's summary says).
bool BaixaDuplicatasCliente(BaseDados& base, const DadosBaixaCliente& dados, ResultadoBaixaCliente* resultado = nullptr);

// TfoCalculaTroco: the change of what was received against the total.
inline Dinheiro TrocoBaixa(Dinheiro total, Dinheiro recebido) { return recebido - total; }
