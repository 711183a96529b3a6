#pragma once
// A branch ready for factoring: its defaults, a contratante (code 500) and a sacado (code 10),
// two active check-list templates, a bank account, and helpers to include aditivos with titles.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Tabela.h"
#include "factoring/Aditivos.h"

#include <memory>

inline constexpr int kContratante = 500;
inline constexpr int kSacado = 10;

// Another desk of the same company, on a connection of its own.
struct OutraEstacao {
    OutraEstacao();
    // The title of sacado 10 with that number, held in editing (its record lock taken).
    Tabela& editaTitulo(const QString& duplicata);
    BaseDados base{QStringLiteral("outra")};
    std::unique_ptr<Tabela> titulo;
};

class AditivoTeste : public EmpresaTeste {
protected:
    void SetUp() override;

    static Dinheiro R(const char* t) { return Dinheiro::deTexto(QString::fromLatin1(t)); }
    int conta(const char* sql, const QVariantList& v = {}) { return conta(QString::fromUtf8(sql), v); }
    int conta(const QString& sql, const QVariantList& v = {}) { return Consulta::escalar(*base, sql, v).toInt(); }
    // The four factoring account settings (3101-3104) and the accounts the contract posts to.
    void contasContrato();
    // Every declared table made sure of (the children start on a finished database).
    void garanteTudo();

    // A new aditivo of the contratante dated 01/03/2024, bank account 1 for collection.
    QString novoAditivo();
    // The aditivo's row, in editing.
    std::unique_ptr<Tabela> abreAditivo(const QString& cod);
    // A title ready to save: sacado 10, type 1, fee 2,50, issued 01/03/2024.
    static void preencheTitulo(Tabela& t, const char* numero, Dinheiro valor, const QDate& vencimento);
    // `n` titles of 1000,00 due 31/03/2024 ("T-1" ...) saved into the aditivo.
    void comTitulos(const QString& cod, int n, const char* prefixo = "T");
};
