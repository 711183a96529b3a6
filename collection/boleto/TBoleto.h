#pragma once
// The graphic boleto: an A4 page of three parts (cashier's slip, drawee's receipt, compensation
// form) with the grid of boxes, the typeable line and the barcode.

#include "collection/boleto/DadosBoleto.h"
#include "collection/boleto/NossoNumero.h"
#include "core/RelatorioBandas.h"

// What the page prints of the branch and the installation.
struct CedenteBoleto {
    QString nome;                 // Filial.DB Nome
    QString cgc;                  // Filial.DB CGC
    QString atendimentoBanrisul;  // the Banrisul customer-service line (a setting)
};

// The CNPJ mask over the digits (99.999.999/9999-99); 11 digits as a CPF (999.999.999-99);
// other texts as they are.
QString MascaraCnpj(const QString& cgc);

// The logo file of a bank in the installation folder ("" for other banks).
QString ArquivoLogoBoleto(const QString& banco);
// "001-9", "237-2", "041-8", "341-7".
QString CodigoBancoBoleto(const QString& banco);
// The instruction lines of the memo, the list lines 2 to 4 indented by 28 blanks.
QStringList InstrucoesBoleto(const DadosBoleto& d);

class TBoleto {
public:
    TBoleto();
    RelatorioBandas& relatorio() { return m_rel; }
    // Fills the three parts for the bank number of the layout.
    void PreencheBoleto(const QString& banco, const DadosBoleto& d, const CamposBoleto& conta,
                        const CedenteBoleto& cedente, const QDate& hoje = QDate::currentDate());
    // The text of a box of one part (1 to 3), as printed ("Vencimento", "NossoNumero", ...).
    QString texto(const QString& caixa, int parte) const;
    QString codigoBarras() const { return m_barras; }

private:
    void define(const QString& caixa, const QString& valor, int parte = 0);  // 0: all three
    RelatorioBandas m_rel;
    QString m_barras;
    QString m_logo;
};
