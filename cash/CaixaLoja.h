#pragma once
// The store cash register: the cashier check, the day's opening, its closing and the till
// hand-over. Every write is one committed post; a day or a hand-over number another
// workstation took first is refused by the table's key, never overwritten.

#include "core/Dinheiro.h"
#include "core/Tabela.h"

#include <QDate>
#include <QString>
#include <QTime>

class BaseDados;

// Values a period-closing report hands to its closing dialog and gets back.
struct ValoresFechamentoCaixa {
    Dinheiro TotalEntradasCaixa;
    Dinheiro ValorDinheiroCaixa;
    QString HistoricoEntradasDiversas;  // up to 40 characters
    QString HistoricoSaidasDiversas;
};
// Each report keeps its own copy.
extern ValoresFechamentoCaixa ValoresRelFechaPeriodo;
extern ValoresFechamentoCaixa ValoresRelFechaPeriodoQuesna;

enum class ResultadoCaixa {
    Fica,      // a check failed or the user said No: the dialog stays
    Gravado,   // written; the dialog closes
    Recusado,  // the day was already there (or the write failed): told, nothing written, closes
};

// "Abrir": inserts `dia` with the opening value and the user, after the check and the question.
ResultadoCaixa AbreCaixa(BaseDados& base, BaseDados& usuarios, const QDate& dia, Dinheiro valor,
                         const QString& usuario, const QString& senha);

// The closing of one day: holds the day's row with the record lock from `abre` to `fecha`.
class FechamentoCaixa {
public:
    FechamentoCaixa(BaseDados& base, ValoresFechamentoCaixa& valores);
    ~FechamentoCaixa();

    // Locks the day's row and takes the report's entries; false after a message (the row is
    // held by another workstation, or the day has no row).
    bool abre(const QDate& dia);
    bool aberto() const { return m_t.estado() == Tabela::Estado::Editando; }

    Dinheiro abertura() const { return m_t.dinheiro(QStringLiteral("Vlr_Abertura")); }
    Dinheiro entradas() const { return m_t.dinheiro(QStringLiteral("Vlr_Entradas")); }
    Dinheiro entradasDiversas() const { return m_t.dinheiro(QStringLiteral("Ent_Diversas")); }
    Dinheiro saidasDiversas() const { return m_t.dinheiro(QStringLiteral("Sai_Diversas")); }
    Dinheiro devolucao() const { return m_t.dinheiro(QStringLiteral("Vlr_Devolucao")); }
    Dinheiro fechamento() const { return m_t.dinheiro(QStringLiteral("Vlr_Fechamento")); }
    QString lacre() const { return m_t.texto(QStringLiteral("Lacre")); }
    Dinheiro total() const { return m_total; }  // the "Total" shown

    void defineEntradasDiversas(Dinheiro v) { m_t.defineValor(QStringLiteral("Ent_Diversas"), v); }
    void defineSaidasDiversas(Dinheiro v) { m_t.defineValor(QStringLiteral("Sai_Diversas"), v); }
    void defineDevolucao(Dinheiro v) { m_t.defineValor(QStringLiteral("Vlr_Devolucao"), v); }
    void defineLacre(const QString& v) { m_t.defineValor(QStringLiteral("Lacre"), v); }

    // Leaving "Entradas Div." or "Saidas Div.": "Total" and the closing value.
    void saiDiversas();
    // Leaving "Devolução" or "Dinheiro": the closing value only.
    void saiDevolucao();

    // "OK": check, question, the closing fields in one post.
    ResultadoCaixa confirma(BaseDados& usuarios, const QString& usuario, const QString& senha,
                            const QString& historicoEntradas, const QString& historicoSaidas);
    // Every way of closing: hands "Dinheiro" back and lets the row go (an unposted edit is lost).
    void fecha(Dinheiro dinheiro);

private:
    Dinheiro somaDia() const;
    Tabela m_t;
    ValoresFechamentoCaixa* m_valores;
    Dinheiro m_total;
};

// The till hand-over.
struct TransferenciaCaixa {
    Dinheiro valor;
    QString usuarioSai, senhaSai, usuarioEntra, senhaEntra;
};
// Checks in their order, the question, then the row with the day's next number drawn in the
// insert's transaction (a number taken meanwhile gives the next). `seq` receives the number.
ResultadoCaixa TransfereCaixa(BaseDados& base, BaseDados& usuarios, const QDate& hoje, const QTime& hora,
                              const TransferenciaCaixa& dados, int* seq = nullptr);

// Shows a closing dialog (`TfoFechamentoCaixa` or `TfoFechamentoCaixaQuesna`) on `dia`, modally;
// false when the day could not be taken (its message already shown).
bool MostraFechamentoCaixa(const QString& classe, const QDate& dia);
