#pragma once
// The numbers of a bank boleto: the bank's title number (nosso número), the 44-digit barcode
// text and the typeable line, for Banco do Brasil (001), Banrisul (041), Bradesco (237) and
// Itaú (341). Pure routines, except GeraNossoNumero, which draws from the account's counter.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class BaseDados;
class Tabela;

// The slip fields of the account (Banco.DB) that the numbers read.
struct CamposBoleto {
    int filial = 0;
    int codigo = 0;               // Cod_Banco
    QString numero;               // "001"
    QString convenio;             // BoletoConvenio
    QString carteira;             // BoletoCarteira
    QString agenciaBoleto;        // BoletoAgencia
    QString contaBoleto;          // BoletoConta
    QString codigoCedente;        // BoletoCodigoCedente
    QString especie;              // BoletoEspecie
    QString agencia;              // Agencia (Bradesco, a whole number)
    QString bcoConta;             // Bco_Conta (Bradesco, a whole number)
    qint64 ultimoNossoNumero = 0;
};
CamposBoleto CamposBoletoDaLinha(const Tabela& banco);

// The numbers of one boleto.
struct NumerosBoleto {
    QString nossoNumero;
    QString codigoBarras;    // 44 digits
    QString linhaDigitavel;
};

// Days since 07/10/1997, restarting at 1000 after 9999 (22/02/2025 gives "1000"); empty for an
// earlier date.
QString FatorVencimento(const QDate& vencimento);

// Check digits of a text of digits; empty when the weighted sum is 0.
QString Modulo10(const QString& texto);
QString Modulo11BB(const QString& texto);
QString Modulo11Bradesco(const QString& texto);
// May change the last character of `texto` (the mod-10 digit) through AjustaDVBanrisul.
QString Modulo11Banrisul(QString& texto);
// The mod-10 digit at the end of `texto` plus 1 (9 becomes 0).
void AjustaDVBanrisul(QString& texto);

// Itaú's check digit of the nosso número, the one the boleto prints and its barcode carries:
// Modulo10 of agency (4), account (5), wallet (3) and the 8-digit sequence; of wallet and
// sequence alone for the wallets 112, 126, 131, 146, 150 and 168.
QString DacNossoNumeroItau(const CamposBoleto& conta, const QString& sequencia);

// The 43 digits with the general check digit inserted after the fourth.
QString DVCodigoBarras(const QString& digitos43);

// The nosso número of sequence n for the account's bank; empty when the bank has none, the
// Banco do Brasil agreement is not of 6 or 7 characters, or n no longer fits its width.
QString NossoNumeroBanco(const CamposBoleto& conta, qint64 n);

// The 44 digits; empty with `*erro` = "Código de barras inválido: " + the assembled text when
// they do not come to 43 digits before the check digit.
QString MontaCodigoBarras(const CamposBoleto& conta, const QString& nossoNumero, const QDate& vencimento,
                          Dinheiro valor, QString* erro = nullptr);
// The five groups, joined by one blank (001) or two (041, 237, 341); empty for other banks.
QString MontaLinhaDigitavel(const QString& banco, const QString& codigoBarras);

// Everything for sequence n, or the refusal message ("Erro na geração do nosso número", or
// "Código de barras inválido: " and the text).
bool MontaNumerosBoleto(const CamposBoleto& conta, qint64 n, const QDate& vencimento, Dinheiro valor,
                        NumerosBoleto* numeros, QString* erro);

inline const QString MensagemErroNossoNumero = QStringLiteral("Erro na geração do nosso número");

// Draws the next UltimoNossoNumero of the account inside the caller's open operation and returns
// its nosso número; empty (after a message in *erro) when nothing can be drawn.
QString GeraNossoNumero(BaseDados& base, const CamposBoleto& conta, qint64* n = nullptr, QString* erro = nullptr);
