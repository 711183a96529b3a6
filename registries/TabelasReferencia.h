#pragma once
// The public reference lists shipped with the program (folder dados/, built into the program):
// the countries with the central bank's codes, the 27 states with their IBGE codes and the IBGE
// municipalities with their 7-digit codes. A new company gets them in PAISES.DB, UF.DB and MUNIC.DB.

#include <QList>
#include <QString>

class BaseDados;

struct LinhaReferencia {
    QString codigo;
    QString nome;   // as the list spells it
    QString sigla;  // states only
};

// A list as shipped: "paises", "estados" or "municipios"; empty when the list is missing.
QList<LinhaReferencia> ListaReferencia(const QString& lista);

// The state's letters are one of the 27 (case aside).
bool EstadoValido(const QString& sigla);

// Writes the three lists into PAISES.DB, UF.DB and MUNIC.DB of a company, names in upper case
// without accents (MaiusculasSemAcentos), one transaction per table; false, naming the table, on
// the first that fails (that table is left as it was).
bool CarregaTabelasReferencia(BaseDados& base, QString* erro);
