#pragma once
// The debit note (TfoEmiteNotaDebito): one note per customer billing the late-payment interest
// and the collection expenses of its fully paid late titles, on a 140-column page, optionally
// raising a receivable title "<number>-ND" for each note's total.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class BaseDados;

// The window's fields as typed (TmpValores Valor1 the rate, Valor2 the expense amount).
struct ParametrosNotaDebito {
    QString codigoInicial = QStringLiteral("0"), codigoFinal = QStringLiteral("999999");
    QString docInicial = QStringLiteral("0"), docFinal = QStringLiteral("999999");
    QString dataHoje, vencimentoInicial, vencimentoFinal;
    QString numeroInicial;
    QString dataEmissao, dataVencimento;
    QString copias = QStringLiteral("1");
    bool criaDuplicata = false;     // "Cria Duplicata"
    Dinheiro taxaJuros;             // monthly percent
    bool jurosDoArquivo = false;    // CheckJuros
    Dinheiro valorDespesas;
    bool despesasDoArquivo = false; // CheckDesp
};

struct TituloNotaDebito {
    ChaveDuplicata chave;
    QDate emissao, vencimento, ultimoPagamento;
    QString banco;  // Abrev of its account
    QString obs1;
    Dinheiro valor, juros, despesas;
};

struct NotaDebito {
    int numero = 0;
    int codClifor = 0;
    QVariantMap cliente;  // its Clifor.DB row, keys in upper case
    QList<TituloNotaDebito> titulos;
    Dinheiro TotalJuros, TotalDespesas, TotalNota;
};

// What the raised titles are called and carry.
inline constexpr int TDocNotaDebito = 200000;
inline const QString SufixoNotaDebito = QStringLiteral("-ND");
inline const QString ObsNotaDebito = QStringLiteral("Duplicata Ref. Nota Debito");

class EmissaoNotaDebito {
public:
    explicit EmissaoNotaDebito(BaseDados& base) : m_base(base) {}

    // "OK": reads the fields, "Confirma Emissao", the notes, the print-mode dialog, every copy of
    // the notes; with "Cria Duplicata", once the output closed without failure, the new titles
    // (balance recomputed) and the charged titles' Deve_Juro "N" in one transaction. False when
    // refused or failed (its message shown); true when the run went through.
    bool executa(const ParametrosNotaDebito& p);

    // The notes of the last run that were printed (total above 0), in order.
    const QList<NotaDebito>& notas() const { return m_notas; }

    // One note's page start and its end (the footer outputs the page).
    void ImprimeCabecalhoNotaDebito(const NotaDebito& n);
    void ImprimeRodapeNotaDebito(const NotaDebito& n);

private:
    bool leNotas(const ParametrosNotaDebito& p);
    void imprimeNota(const NotaDebito& n);
    bool gravaTitulos();

    BaseDados& m_base;
    QString m_emissao, m_vencimento;  // as typed
    QDate m_dataEmissao, m_dataVencimento;
    QString m_nomeFilial;
    int m_linha = 0;  // last line written of the note's page
    QList<NotaDebito> m_notas;
};

// The writing's steps, stage "notaDebito" (core/Etapas.h), inside its transaction: "duplicata"
// after each new title, "marcas" before the commit.
