#pragma once
// Code classes and ranges of customers and suppliers (LIMITCOD.DB, one row per branch).
// Each class owns a range of codes and the last code used in it; the class of a registration
// follows from the range that holds its code. Counters are changed only inside one write
// transaction, so two workstations never take or give back the same code by mistake.

#include <QString>
#include <array>

class BaseDados;

// Code classes as Clifor.Tipo stores them.
enum ClasseCodigo {
    ClasseNenhuma = 0,
    ClasseClientes = 1,
    ClasseVendedores = 2,
    ClasseFornecedores = 3,
    ClasseTransportadoras = 4,
    ClasseBancos = 5,
    ClasseDiversos = 6,
};
constexpr int QuantidadeClassesCodigo = 6;

// Mode "G" leaves this code alone (it never raises a counter).
constexpr int CodigoSemContador = 30000;

struct FaixaCodigo {
    int inicio = 0;
    int fim = 0;
    int ultimo = 0;
    bool contem(int codigo) const { return inicio <= codigo && codigo <= fim; }
};

// The branch's row of LIMITCOD.DB; faixa(1..6) by class.
struct LimitesCodigo {
    int filial = 0;
    std::array<FaixaCodigo, QuantidadeClassesCodigo> faixas{};
    FaixaCodigo& faixa(int classe) { return faixas.at(classe - 1); }
    const FaixaCodigo& faixa(int classe) const { return faixas.at(classe - 1); }
};

// Field suffix of a class in LIMITCOD.DB ("Cli", "Ven", "For", "Tra", "Ban", "Div").
QString SufixoClasseCodigo(int classe);
// Label of a class in the code dialog, with the edition's relabelling.
QString RotuloClasseCodigo(int classe, int edicao);
// Editions whose class 6 holds customers (the save rules treat its codes as customers).
bool ClasseDiversosEhCliente(int edicao);
// A bound or counter as the code dialog shows it: "%6d".
QString FormataCodigoLimite(int valor);

// Database of LIMITCOD.DB for the session: the head office's folder when the company keeps
// one customer base for all its stores (drive of DiretorioEmpresa + DiretorioLojaZero + "\"),
// else the alias. nullptr when the head office cannot be opened (erro says why).
BaseDados* BaseLimitesCodigo(QString* erro = nullptr);

// Reads the branch's row; false when there is none or on a read error (erro says which).
bool LeLimitesCodigo(BaseDados& base, int filial, LimitesCodigo* limites, QString* erro = nullptr);

// Class whose range holds the code; on overlap the highest class wins; 0 when none.
int ClasseDoCodigo(const LimitesCodigo& limites, int codigo);

// VerificaIntervaloCodigo of the registry, on the branch's row of `base`:
//  "L": *classe = the class of the code (0 when none); shows "Codigo Fora Dos Intervalos
//       Autorizado" and returns false when no range holds it.
//  "G": raises, in one transaction, every counter whose range holds the code and which is
//       below it (a code in two ranges raises both); 30000 changes nothing.
bool VerificaIntervaloCodigo(BaseDados& base, int filial, int codigo, QChar modo, int* classe = nullptr);

// Code proposed for a class: its last code + 1 (the dialog's "PRÓXIMO"); 0 when the branch
// has no row or the class is unknown.
int PropoeCodigo(BaseDados& base, int filial, int classe, QString* erro = nullptr);

// Gives back a code of a cancelled inclusion: in one transaction, every counter whose range
// holds the code and which still holds exactly that code is lowered by one. A counter that
// another workstation raised meanwhile, or that the code never raised, is left alone.
// Returns false only on a database error.
bool DevolveCodigo(BaseDados& base, int filial, int codigo, QString* erro = nullptr);

// The next free code of a class, taken for good: in one transaction with the counter, from
// max(last + 1, first) on, skipping codes that Clifor.DB of the branch already holds (in
// `baseClifor`, default the same database), raising the counter to it. 0 when the range is
// full, the branch has no row or the database fails (erro says which); nothing is changed then.
int ReservaProximoCodigoLivre(BaseDados& base, int filial, int classe, QString* erro = nullptr,
                              BaseDados* baseClifor = nullptr);

// The highest code the registry takes: a typed code of more digits opens the code dialog.
constexpr int CodigoMaximo = 999999;

// The ranges a new branch starts with, each class apart from the others and none holding 30000
// (CodigoSemContador): vendedores 1-999, bancos 1000-1999, transportadoras 2000-4999, credores
// diversos 5000-9999, fornecedores 10000-29999, clientes 100000-899999 (the codes above ask for
// access codes or show the factoring box).
LimitesCodigo FaixasIniciaisCodigo(int filial);
// "INICIO-FIM" as a range; false when it is not two whole numbers.
bool LeFaixaCodigo(const QString& texto, FaixaCodigo* faixa);
// Ranges a new branch may start with: each within 1..CodigoMaximo, none overlapping another and
// none holding 30000, which never raises a counter, so the proposed code would stop on it for good.
// erro names the class.
bool ConfereFaixasIniciais(const LimitesCodigo& limites, QString* erro);
// Inserts the branch's row, each counter one below its range, so the first code proposed is the
// range's first. False when the branch has a row already.
bool IncluiLimitesCodigo(BaseDados& base, const LimitesCodigo& limites, QString* erro = nullptr);

// First-row repair at registry start: a first row with Filial 0 becomes branch 1 (errors
// ignored, as a repair that cannot run leaves the table as it was).
void ReparaFilialLimitesCodigo(BaseDados& base);
