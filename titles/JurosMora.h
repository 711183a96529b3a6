#pragma once
// Late-payment interest: the rule CalculaJurosMora and the working values of the dialog
// TfoBaixaJuros ("Recebimento com Juros"), kept here so the rules run without a window.

#include "titles/EdicoesTitulos.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <optional>

struct JurosMora {
    int64_t taxaDia4 = 0;  // daily rate in ten-thousandths (3.00 % a month gives 10 = 0.0010)
    int64_t fator4 = 0;    // 1 + days x rate, in ten-thousandths
    Dinheiro valorComJuros;
    Dinheiro juros;

    double taxaDia() const { return taxaDia4 / 10000.0; }
    double fator() const { return fator4 / 10000.0; }
};

// Daily rate := monthly rate / 30 / 100 to four decimals; factor := 1 + days x rate;
// amount with interest := amount x factor rounded half up to cents.
JurosMora CalculaJurosMora(Dinheiro valor, int dias, double taxaMensal);

// What the settlement posts after the dialog: principal as the settlement's value and the
// interest as an extra row.
struct RecebimentoJuros {
    Dinheiro principal;  // PrincipalRecebido
    Dinheiro juros;      // JurosRecebidos
};

// True when the settlement window opens the interest dialog on entering "Valor": a new
// receivables settlement in the interest editions of a title late beyond the grace days.
bool AbreJurosNaBaixa(int edicao, const QString& sistema, bool novaBaixa, int diasTitulo, int diasSemJuro);

// The dialog's values. Every open starts from nothing: no result of a previous settlement
// survives, and closing without "OK" or "Sem Juros" gives no result (the settlement is cancelled).
class BaixaJuros {
public:
    struct Abertura {
        Dinheiro valorPrestacao;  // the settlement's VALOR
        int diasTitulo = 0;       // the title's Dias
        double taxaMensal = 0;    // CRECFG Taxa_Mes
        int edicao = 0;
        int codClifor = 0;
        QString duplicata;
        QDate hoje;
    };

    void abre(const Abertura& a);

    // Field values as the dialog shows them.
    Dinheiro valorPrestacao() const { return m_a.valorPrestacao; }
    double diasAtraso() const { return m_diasAtraso; }  // Valor7
    double taxaMensal() const { return m_a.taxaMensal; } // Valor1
    Dinheiro valorJuros() const { return m_juros; }      // Valor4
    Dinheiro valorTotal() const { return m_total; }      // Valor3
    Dinheiro valorAPagar() const { return m_aPagar; }    // Valor2
    Dinheiro valorRecebido() const { return m_recebido; }// Valor5
    Dinheiro troco() const { return m_troco; }           // Valor6
    QDate paraPagamento() const { return m_paraPgto; }
    const JurosMora& calculo() const { return m_calc; }

    bool paraPagamentoHabilitado() const;  // editions 112, 177
    bool semJurosVisivel() const;          // all but edition 51
    bool baixaTotalVisivel() const { return m_baixaTotalVisivel; }
    bool baixaTotalMarcada() const { return m_baixaTotal; }
    bool diasDigitados() const;            // editions 112, 177, 201 take the days from Valor7

    // Leaving "Para pgto. em": a date not before today adds its days to the title's.
    void saiParaPagamento(const QDate& data);
    // "Dias em atraso" typed (used as days in editions 112, 177, 201).
    void defineDiasAtraso(double dias);
    void entraValorAPagar();
    void defineValorAPagar(Dinheiro v);
    void saiValorAPagar();
    // Checking "Baixa Total" asks access code 144; refused, it stays unchecked. Returns the state.
    bool marcaBaixaTotal(bool marcar);
    // Leaving "Valor recebido": the change against "Valor a pagar". True when focus goes to "OK".
    bool saiValorRecebido(Dinheiro recebido);

    // "OK": false (message shown) while the rate or the amount is missing.
    bool confirma();
    // "Sem Juros": access code 144; false when refused.
    bool semJuros();

    // The result of "OK" or "Sem Juros"; nothing when the dialog was closed otherwise.
    std::optional<RecebimentoJuros> resultado() const { return m_resultado; }

private:
    void calcula();
    bool pedeCodigo144();

    Abertura m_a;
    double m_diasAtraso = 0;
    JurosMora m_calc;
    Dinheiro m_juros, m_total, m_aPagar, m_recebido, m_troco;
    QDate m_paraPgto;
    bool m_baixaTotalVisivel = false;
    bool m_baixaTotal = false;
    std::optional<RecebimentoJuros> m_resultado;
};
