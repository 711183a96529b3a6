/*
 * Renders duplicata forms onto the text page. Each text layout is a table of fields looked up by
 * layout code, and ImprimeModeloTexto chooses the customer's address once and prints each field's
 * text from textoCampo, skipping empty ones. The full draft is drawn line by line by copiaCompleta
 * instead. ImprimeDuplicataCompleta stacks its copies on 66-line pages and keeps the next free
 * line in the session's LinhaAtual across titles. FechaDuplicataCompleta flushes the last page
 * when a run ends.
 */
#include "documents/duplicata/ModelosDuplicata.h"

#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "core/ValorPorExtenso.h"

#include <algorithm>

namespace {
using K = ConteudoCampo;
using C = CondicaoCampo;

// A missing key gives an empty QVariant and so an empty string. Keys are the upper-case names
// CamposDaLinha and linha produce, and every text passes through SemControles before printing.
QString campo(const QVariantMap& m, const char* nome) { return SemControles(m.value(QString::fromLatin1(nome)).toString()); }
Dinheiro dinheiro(const QVariantMap& m, const char* nome) { return Dinheiro::deVariant(m.value(QString::fromLatin1(nome))); }
// An invalid or null date yields empty text. A field with a prefix still prints that prefix on its
// own.
QString data(const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

// One of the customer's two addresses. cobranca records which one was taken, and some street
// compositions and the CepRascunho label depend on it.
struct Endereco {
    QString rua, numero, complemento, bairro, cidade, estado, cep;
    bool cobranca = false;
};

// The billing address is taken only when the layout allows it and END_COB is not blank. All seven
// parts then come from the billing columns, even blank ones, with no part-by-part fallback to the
// main address. An empty customer map yields the main address with every part empty.
Endereco endereco(const ContextoDuplicata& c, bool soPrincipal)
{
    const QVariantMap& k = c.cliente;
    Endereco e;
    e.cobranca = !soPrincipal && !campo(k, "END_COB").trimmed().isEmpty();
    if (e.cobranca) {
        e.rua = campo(k, "END_COB");
        e.numero = campo(k, "NUM_COB");
        e.complemento = campo(k, "COMPLCOB");
        e.bairro = campo(k, "BAICOB");
        e.cidade = campo(k, "CID_COB");
        e.estado = campo(k, "EST_COB");
        e.cep = campo(k, "COD_CEPCOB");
    } else {
        e.rua = campo(k, "ENDERECO");
        e.numero = campo(k, "NUMERO");
        e.complemento = campo(k, "COMPLEMENTO");
        e.bairro = campo(k, "BAIRRO");
        e.cidade = campo(k, "CIDADE");
        e.estado = campo(k, "ESTADO");
        e.cep = campo(k, "COD_CEPEND");
    }
    return e;
}

// The street compositions S1 to S6; 7 is the full draft's.
QString rua(const Endereco& e, int s)
{
    // The billing street is kept as stored and the main street is trimmed; only compositions 1 and
    // 4 use this. Composition 3 always trims, and the others use the street as stored.
    const QString principal = e.cobranca ? e.rua : e.rua.trimmed();
    switch (s) {
    // Street RUA A, number 10, complement SL 2, district CENTRO: 1 gives "RUA A, 10", 2 gives "RUA
    // A, 10 - CENTRO", 3 gives "RUA A, 10  SL 2" with two spaces, 4 gives "RUA A, 10 SL 2", 5
    // gives "RUA A, 10 - SL 2".
    case 1:
        return principal + QStringLiteral(", ") + e.numero;
    case 2:
        return e.rua + QStringLiteral(", ") + e.numero + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro);
    case 3:
        return e.rua.trimmed() + QStringLiteral(", ") + e.numero + QStringLiteral("  ") + e.complemento;
    case 4:
        return principal + QStringLiteral(", ") + e.numero + QLatin1Char(' ') + e.complemento;
    case 5:
        return e.rua + QStringLiteral(", ") + e.numero + (e.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + e.complemento);
    // The number is left out unless it reads as a positive integer. "0" or "SN" drop it, so the
    // example's other parts give "RUA A SL 2 - CENTRO".
    case 6:
        return e.rua + (e.numero.toInt() > 0 ? QStringLiteral(", ") + e.numero : QString())
               + (e.complemento.isEmpty() ? QString() : QLatin1Char(' ') + e.complemento)
               + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro);
    // Composition 7 of the full draft, and any other value: trimmed number, complement after a
    // comma, district after a dash, cut to 49 characters. On the draft, the 13-column margin plus
    // the 17-character label plus 49 ends at column 79, just inside the border at 80.
    default:
        return (e.rua + QStringLiteral(", ") + e.numero.trimmed()
                + (e.complemento.isEmpty() ? QString() : QStringLiteral(", ") + e.complemento)
                + (e.bairro.isEmpty() ? QString() : QStringLiteral(" - ") + e.bairro))
            .left(49);
    }
}

// Formats a money value through FormataPadrao with the row's pattern. Every ValorNota, Valor,
// ValorDesconto and JurosDia row in these tables gives one, since numero uses it as given.
QString numero(const char* padrao, Dinheiro v) { return FormataPadrao(QString::fromLatin1(padrao), v); }

// --- the layouts

// Fields shared by the simple draft and layout 10 (same form, other issuer lines).
const ModeloTexto kRascunho{
    {}, 33, 80, 18, AvisoModelo::Nenhum, false,
    {
        {6, 40, K::DataEmissao, "Data de Emissao: "},
        {10, 6, K::Texto, "   Vlr. Nota     Nota        Valor      Duplicata     Vencimento "},
        {11, 6, K::ValorNota, nullptr, "%12.2f"},
        {11, 21, K::Nota, nullptr, "%7.7d"},
        {11, 28, K::Valor, nullptr, "%12.2f"},
        {11, 46, K::Duplicata},
        {11, 60, K::Vencimento},
        {13, 8, K::PercDesconto, "Desconto de: ", nullptr, C::Desconto},
        {13, 30, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
        {13, 52, K::DataDesconto, nullptr, nullptr, C::Desconto},
        {14, 8, K::Texto, "Cond. Especiais: R$:", nullptr, C::Juros},
        {14, 30, K::JurosDia, nullptr, "%12.2f", C::Juros},
        {16, 8, K::NomeCliente, "Nome Sacado:    "},
        {16, 72, K::CodigoCliente, nullptr, "%6.6d"},
        {17, 8, K::Rua, "Endereco   :    ", nullptr, C::Sempre, 1},
        {18, 8, K::Cidade, "Cidade     :    "},
        {18, 57, K::Estado, "UF: "},
        {18, 67, K::CepRascunho},
        {19, 8, K::PracaEmitente, " OU "},
        {20, 8, K::Cnpj, "C.G.C.     :    "},
        {20, 51, K::InscEstadual, "Insc.Est.  : "},
        {22, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
        {23, 24, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
        {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
    },
};

// Built once, on first use, as a function-local static. ModeloTextoDoCodigo walks it in order and
// takes the first entry that lists the code, so each code belongs in one entry only. The twenty
// entries cover 24 codes; pairs such as 53 and 135 share a form.
const QList<ModeloTexto>& modelos()
{
    // Each field row gives line and column, what to print, then optionally a prefix, a number
    // pattern, a condition and two numbers. The two numbers depend on the content: the street
    // composition for Rua, the first and last character of the value in words for Extenso, and a
    // 1-based slice of the number for Duplicata. Extenso rows cover consecutive ranges over two or
    // three lines, such as 1–58, 59–116, 117–174.
    static const QList<ModeloTexto> m{
        {{10}, 36, 132, 18, AvisoModelo::Nenhum, false,
         {
             {6, 50, K::DataEmissao},
             {11, 6, K::ValorNota, nullptr, "%12.2f"},
             {11, 21, K::Nota},
             {11, 28, K::Valor, nullptr, "%12.2f"},
             {11, 42, K::Duplicata},
             {11, 53, K::Vencimento},
             {13, 21, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {13, 30, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {13, 52, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {14, 24, K::Texto, "R$:", nullptr, C::Juros},
             {14, 30, K::JurosDia, nullptr, "%12.2f", C::Juros},
             {16, 23, K::NomeCliente},
             {16, 72, K::CodigoCliente},
             {17, 23, K::Rua, nullptr, nullptr, C::Sempre, 1},
             {18, 23, K::Cidade},
             {18, 61, K::Estado},
             {18, 67, K::Cep, "CEP : "},
             {19, 23, K::PracaCidade, " OU "},
             {20, 23, K::Cnpj},
             {20, 63, K::InscEstadual},
             {22, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {23, 24, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
             {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
         }},
        {{13}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {9, 54, K::DataEmissao},
             {14, 1, K::ValorNota, nullptr, "%12.2n"},
             {14, 17, K::Nota},
             {14, 25, K::Valor, nullptr, "%12.2n"},
             {14, 40, K::Duplicata},
             {14, 52, K::Vencimento},
             {16, 21, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {16, 33, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {16, 53, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {17, 23, K::Texto, "R$:", nullptr, C::Juros},
             {17, 27, K::JurosDia, nullptr, "%12.2n", C::Juros},
             {19, 23, K::NomeCliente},
             {19, 65, K::CodigoCliente},
             {20, 23, K::Rua, nullptr, nullptr, C::Sempre, 2},
             {21, 23, K::Cidade},
             {21, 65, K::Estado},
             {22, 23, K::PracaCidade, " OU "},
             {22, 65, K::Cep},
             {23, 23, K::Cnpj},
             {23, 65, K::InscEstadual},
             {25, 21, K::Extenso, nullptr, nullptr, C::Sempre, 1, 57},
             {26, 21, K::Extenso, nullptr, nullptr, C::Sempre, 58, 114},
             {27, 21, K::Extenso, nullptr, nullptr, C::Sempre, 115, 171},
         }},
        {{48}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {8, 54, K::DataEmissao},
             {13, 4, K::ValorNota, nullptr, "%12.2n"},
             {13, 20, K::Nota},
             {13, 31, K::Valor, nullptr, "%12.2n"},
             {13, 46, K::Duplicata},
             {13, 57, K::VencimentoCurto},
             {15, 23, K::PercDesconto, nullptr, nullptr, C::Desconto},
             {15, 33, K::ValorDesconto, nullptr, "%12.2f", C::Desconto},
             {15, 55, K::DataDesconto, nullptr, nullptr, C::Desconto},
             {16, 23, K::Texto, "R$:", nullptr, C::Juros},
             {16, 27, K::JurosDia, nullptr, "%12.2n", C::Juros},
             {18, 23, K::NomeCliente},
             {18, 70, K::CodigoCliente},
             {19, 23, K::Rua, nullptr, nullptr, C::Sempre, 2},
             {20, 23, K::Cidade},
             {20, 70, K::Estado},
             {21, 23, K::PracaCidade, " OU "},
             {21, 70, K::Cep},
             {22, 23, K::Cnpj},
             {22, 61, K::InscEstadual},
             {24, 24, K::Extenso, nullptr, nullptr, C::Sempre, 1, 55},
             {25, 24, K::Extenso, nullptr, nullptr, C::Sempre, 56, 110},
             {26, 24, K::Extenso, nullptr, nullptr, C::Sempre, 111, 165},
         }},
        {{53, 135}, 36, 132, 15, AvisoModelo::Nenhum, false,
         {
             {9, 95, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 15, K::ValorNota, nullptr, "%12.2f", C::Sempre, 0, 0},
             {13, 35, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 55, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {13, 75, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 90, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 35, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 45, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {15, 80, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 35, K::Texto, "JUROS DE R$:", nullptr, C::Juros, 0, 0},
             {16, 49, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {18, 35, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 120, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 35, K::Logradouro, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 80, K::Numero, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 90, K::Cidade, nullptr, nullptr, C::Cobranca, 0, 0},
             {20, 115, K::Estado, nullptr, nullptr, C::Cobranca, 0, 0},
             {20, 120, K::Cep, nullptr, nullptr, C::Cobranca, 0, 0},
             {20, 35, K::Cidade, nullptr, nullptr, C::Principal, 0, 0},
             {20, 100, K::Estado, nullptr, nullptr, C::Principal, 0, 0},
             {20, 110, K::Cep, nullptr, nullptr, C::Principal, 0, 0},
             {21, 35, K::PracaInteira, "E OU ", nullptr, C::Sempre, 0, 0},
             {22, 35, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 115, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 40, K::Extenso, nullptr, nullptr, C::Sempre, 1, 80},
             {25, 40, K::Extenso, nullptr, nullptr, C::Sempre, 81, 160},
             {26, 40, K::Extenso, nullptr, nullptr, C::Sempre, 161, 240},
         }},
        {{54}, 37, 80, 0, AvisoModelo::Depois, true,
         {
             {10, 60, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 8, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 22, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {14, 40, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 52, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 33, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 49, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {18, 38, K::Texto, "JUROS DE R$:", nullptr, C::Juros, 0, 0},
             {18, 51, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {20, 38, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 72, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 38, K::Logradouro, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 72, K::Numero, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 38, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 61, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 75, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {25, 38, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {25, 70, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {27, 35, K::Extenso, nullptr, nullptr, C::Sempre, 1, 45},
             {28, 35, K::Extenso, nullptr, nullptr, C::Sempre, 46, 90},
             {29, 35, K::Extenso, nullptr, nullptr, C::Sempre, 91, 135},
         }},
        {{56}, 36, 132, 15, AvisoModelo::Nenhum, false,
         {
             {7, 90, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 10, K::ValorNota, nullptr, "%12.2f", C::Sempre, 0, 0},
             {11, 30, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 45, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {11, 75, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 90, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 40, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {13, 47, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {13, 90, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 40, K::Texto, "JUROS DE R$:", nullptr, C::Juros, 0, 0},
             {14, 53, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {16, 40, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 120, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 40, K::Logradouro, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 90, K::Numero, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 40, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 70, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 110, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 40, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 65, K::CidadePraca, "OU ", nullptr, C::Sempre, 0, 0},
             {19, 105, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 105, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 40, K::Extenso, nullptr, nullptr, C::Sempre, 1, 80},
             {23, 40, K::Extenso, nullptr, nullptr, C::Sempre, 81, 160},
             {24, 40, K::Extenso, nullptr, nullptr, C::Sempre, 161, 240},
         }},
        {{66, 67}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {7, 55, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {9, 28, K::Vendedor, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 16, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 26, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {14, 44, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 55, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 22, K::PercSemSinal, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 40, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {16, 54, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {17, 25, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {17, 30, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {20, 24, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 70, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 24, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {22, 24, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 63, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 24, K::PracaPagamento, " OU ", nullptr, C::Sempre, 0, 0},
             {23, 63, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 24, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 63, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {26, 26, K::Extenso, nullptr, nullptr, C::Sempre, 1, 50},
             {27, 26, K::Extenso, nullptr, nullptr, C::Sempre, 51, 100},
             {28, 26, K::Extenso, nullptr, nullptr, C::Sempre, 101, 150},
         }},
        {{75}, 36, 132, 18, AvisoModelo::Antes, false,
         {
             {8, 58, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 16, K::ValorNota, nullptr, "%09.2f", C::Sempre, 0, 0},
             {12, 27, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 34, K::Valor, nullptr, "%09.2f", C::Sempre, 0, 0},
             {12, 45, K::Duplicata, nullptr, nullptr, C::Sempre, 2, 8},
             {12, 55, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 24, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 31, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {14, 52, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 29, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {15, 33, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {17, 30, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 72, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 30, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {21, 30, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 55, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 70, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 30, K::CidadeAparada, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 30, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 59, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {25, 25, K::Extenso, nullptr, nullptr, C::Sempre, 1, 56},
             {26, 25, K::Extenso, nullptr, nullptr, C::Sempre, 57, 112},
             {27, 25, K::Extenso, nullptr, nullptr, C::Sempre, 113, 168},
         }},
        {{83}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {6, 59, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 11, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 19, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {11, 37, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 49, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 17, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {13, 23, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {13, 48, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 42, K::OrdemCompra, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 18, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 65, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 18, K::Rua, nullptr, nullptr, C::Sempre, 3, 0},
             {17, 65, K::Telefone, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 57, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 65, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 35, K::PracaInvertida, " E/OU ", nullptr, C::Sempre, 0, 0},
             {20, 18, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 62, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 19, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {23, 19, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
             {28, 3, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {28, 10, K::Valor, nullptr, "%10.2f", C::Sempre, 0, 0},
         }},
        {{86}, 30, 80, 18, AvisoModelo::Antes, false,
         {
             {6, 56, K::DiaEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {6, 61, K::MesEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {6, 75, K::AnoEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 4, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {11, 20, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 30, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {11, 45, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 55, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 17, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {13, 23, K::ValorDesconto, nullptr, "%09.2f", C::Desconto, 0, 0},
             {13, 38, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 22, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 72, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 22, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {18, 22, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 52, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 68, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 22, K::PracaPagamento, " OU ", nullptr, C::Sempre, 0, 0},
             {21, 22, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 61, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 22, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {24, 22, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
         }},
        {{90}, 36, 80, 18, AvisoModelo::Antes, false,
         {
             {6, 60, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {10, 10, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {10, 20, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {10, 35, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {10, 49, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 15, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {12, 28, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {12, 48, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 18, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 65, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 18, K::Rua, nullptr, nullptr, C::Sempre, 3, 0},
             {18, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 55, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 72, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 18, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 55, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 18, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {24, 18, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
         }},
        {{95, 131}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {7, 59, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 2, K::ValorNota, nullptr, "%12.2n", C::Sempre, 0, 0},
             {12, 17, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 27, K::Valor, nullptr, "%12.2n", C::Sempre, 0, 0},
             {12, 41, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 52, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 24, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 32, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {14, 53, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 24, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {15, 30, K::JurosDia, nullptr, "%12.2n", C::Juros, 0, 0},
             {17, 23, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 65, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 23, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {19, 23, K::Bairro, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 67, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 23, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 67, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 23, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {22, 23, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 56, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 19, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {25, 19, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
             {26, 19, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
         }},
        {{102, 147}, 36, 80, 18, AvisoModelo::Antes, false,
         {
             {9, 60, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 10, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 20, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {13, 35, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 49, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 15, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 28, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {15, 48, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {19, 18, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 65, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 18, K::Rua, nullptr, nullptr, C::Sempre, 3, 0},
             {21, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 55, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 55, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 18, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 55, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {25, 18, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {26, 18, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
             {27, 18, K::Extenso, nullptr, nullptr, C::Sempre, 117, 174},
         }},
        {{115}, 36, 132, 18, AvisoModelo::Nenhum, false,
         {
             {8, 50, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 2, K::ValorNota, nullptr, "%10.2n", C::Sempre, 0, 0},
             {13, 16, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 26, K::Valor, nullptr, "%10.2n", C::Sempre, 0, 0},
             {13, 40, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 51, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 22, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 31, K::ValorDesconto, nullptr, "%10.2f", C::Desconto, 0, 0},
             {15, 52, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 22, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {16, 30, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {18, 22, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 60, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 22, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {20, 22, K::Bairro, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 67, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 22, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 67, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 22, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {23, 22, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 55, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {25, 20, K::Extenso, nullptr, nullptr, C::Sempre, 1, 55},
             {26, 20, K::Extenso, nullptr, nullptr, C::Sempre, 56, 110},
             {27, 20, K::Extenso, nullptr, nullptr, C::Sempre, 111, 165},
         }},
        {{130}, 36, 136, 15, AvisoModelo::Nenhum, false,
         {
             {9, 92, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 37, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 55, K::Valor, nullptr, "%12.2f", C::Sempre, 0, 0},
             {13, 77, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 93, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 55, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 62, K::ValorDesconto, nullptr, "%12.2f", C::Desconto, 0, 0},
             {15, 92, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {18, 50, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 115, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 50, K::Rua, nullptr, nullptr, C::Sempre, 5, 0},
             {20, 50, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 109, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 127, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 50, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {22, 50, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 102, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 48, K::Extenso, nullptr, nullptr, C::Sempre, 1, 85},
             {25, 48, K::Extenso, nullptr, nullptr, C::Sempre, 86, 170},
         }},
        {{153}, 36, 80, 18, AvisoModelo::Antes, false,
         {
             {8, 55, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 15, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 28, K::Valor, nullptr, "%11.2f", C::Sempre, 0, 0},
             {13, 43, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 55, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 26, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 31, K::Valor, nullptr, "%9.2f", C::Desconto, 0, 0},
             {15, 52, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {18, 25, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 72, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 25, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {20, 25, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 51, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 65, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 25, K::CidadeAparada, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 25, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 59, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 23, K::Extenso, nullptr, nullptr, C::Sempre, 1, 56},
             {25, 23, K::Extenso, nullptr, nullptr, C::Sempre, 57, 112},
         }},
        {{156}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {8, 54, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 8, K::ValorNota, nullptr, "%11.2f", C::Sempre, 0, 0},
             {12, 21, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 30, K::Valor, nullptr, "%11.2f", C::Sempre, 0, 0},
             {12, 43, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {12, 54, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {14, 16, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 22, K::ValorDesconto, nullptr, "%11.2f", C::Desconto, 0, 0},
             {14, 39, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {15, 17, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {15, 22, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {17, 18, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 66, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 18, K::Rua, nullptr, nullptr, C::Sempre, 1, 0},
             {19, 18, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 56, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 69, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 18, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {21, 18, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 60, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 18, K::Extenso, nullptr, nullptr, C::Sempre, 1, 60},
             {24, 18, K::Extenso, nullptr, nullptr, C::Sempre, 61, 120},
         }},
        {{168}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {7, 57, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 5, K::ValorNota, nullptr, "%11.2f", C::Sempre, 0, 0},
             {11, 18, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 29, K::Valor, nullptr, "%11.2f", C::Sempre, 0, 0},
             {11, 42, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 52, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 16, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {13, 22, K::ValorDesconto, nullptr, "%11.2f", C::Desconto, 0, 0},
             {13, 39, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 17, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {14, 22, K::JurosDia, nullptr, "%12.2f", C::Juros, 0, 0},
             {17, 22, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 66, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 22, K::Rua, nullptr, nullptr, C::Sempre, 6, 0},
             {19, 22, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 52, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 63, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 22, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {21, 22, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 60, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 22, K::Extenso, nullptr, nullptr, C::Sempre, 1, 58},
             {24, 22, K::Extenso, nullptr, nullptr, C::Sempre, 59, 116},
         }},
        {{173}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {8, 55, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 17, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 29, K::Valor, nullptr, "%12.2n", C::Sempre, 0, 0},
             {15, 44, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {15, 55, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {16, 23, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {16, 41, K::ValorDesconto, nullptr, "%10.2f", C::Desconto, 0, 0},
             {16, 54, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {17, 27, K::Texto, "R$:", nullptr, C::Juros, 0, 0},
             {17, 31, K::JurosDia, nullptr, "%12.2n", C::Juros, 0, 0},
             {20, 26, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 70, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 26, K::Rua, nullptr, nullptr, C::Sempre, 2, 0},
             {22, 26, K::Cidade, nullptr, nullptr, C::Sempre, 0, 0},
             {22, 62, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 26, K::PracaCidade, " OU ", nullptr, C::Sempre, 0, 0},
             {23, 62, K::Cep, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 26, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {24, 62, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {26, 25, K::Extenso, nullptr, nullptr, C::Sempre, 1, 51},
             {27, 25, K::Extenso, nullptr, nullptr, C::Sempre, 52, 102},
         }},
        {{176}, 36, 80, 18, AvisoModelo::Nenhum, false,
         {
             {7, 56, K::DataEmissao, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 8, K::ValorNota, nullptr, "%11.2n", C::Sempre, 0, 0},
             {11, 21, K::Nota, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 30, K::Valor, nullptr, "%11.2n", C::Sempre, 0, 0},
             {11, 43, K::Duplicata, nullptr, nullptr, C::Sempre, 0, 0},
             {11, 53, K::Vencimento, nullptr, nullptr, C::Sempre, 0, 0},
             {13, 28, K::PercDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {13, 39, K::ValorDesconto, nullptr, "%10.2f", C::Desconto, 0, 0},
             {13, 54, K::DataDesconto, nullptr, nullptr, C::Desconto, 0, 0},
             {14, 28, K::JurosDia, "R$: ", "%12.2f", C::Juros, 0, 0},
             {17, 27, K::NomeCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {17, 73, K::CodigoCliente, nullptr, nullptr, C::Sempre, 0, 0},
             {18, 27, K::Rua, nullptr, nullptr, C::Sempre, 4, 0},
             {19, 27, K::CidadeCep, nullptr, nullptr, C::Sempre, 0, 0},
             {19, 70, K::Estado, nullptr, nullptr, C::Sempre, 0, 0},
             {20, 27, K::PracaOuIgual, " OU ", nullptr, C::Sempre, 0, 0},
             {21, 27, K::Cnpj, nullptr, nullptr, C::Sempre, 0, 0},
             {21, 64, K::InscEstadual, nullptr, nullptr, C::Sempre, 0, 0},
             {23, 28, K::Extenso, nullptr, nullptr, C::Sempre, 1, 50},
             {24, 28, K::Extenso, nullptr, nullptr, C::Sempre, 51, 100},
             {25, 28, K::Extenso, nullptr, nullptr, C::Sempre, 101, 150},
         }},
    };
    return m;
}
}  // namespace

// Every layout prints the title's VALOR column, whatever balance is still open.
Dinheiro ValorTitulo(const ContextoDuplicata& c) { return dinheiro(c.titulo, "VALOR"); }

// PER_DESC is a percentage: VALOR 500.00 at 2.5 gives 500 × 2.5 / 100 = 12.50. The text forms and
// the full draft both print this figure.
Dinheiro ValorDescontoDuplicata(const ContextoDuplicata& c)
{
    return ValorTitulo(c).vezes(dinheiro(c.titulo, "PER_DESC"), Dinheiro::deInteiro(100));
}

// The simple draft, used for every draft run that is not complete, whatever the branch's layout
// code.
const ModeloTexto& ModeloRascunho() { return kRascunho; }

// Linear search in table order. It returns nullptr when no text layout lists the code, and gera
// then checks the code against the report forms.
const ModeloTexto* ModeloTextoDoCodigo(int codigo)
{
    for (const ModeloTexto& m : modelos())
        if (m.codigos.contains(codigo))
            return &m;
    return nullptr;
}

// The same search, answered as a yes or no.
bool TemModeloTexto(int codigo) { return ModeloTextoDoCodigo(codigo) != nullptr; }

// Codes in table order, each entry's codes together: 10, 13, 48, 53, 135 and so on.
QList<int> CodigosModeloTexto()
{
    QList<int> r;
    for (const ModeloTexto& m : modelos())
        r += m.codigos;
    return r;
}

namespace {
// Returns the text one field prints, where empty means print nothing. The condition is checked
// before the content. Cobranca and Principal rows keep only the rows for the address actually
// taken, which lets layouts 53 and 135 place city, state and CEP at other columns for a billing
// address.
QString textoCampo(const CampoModelo& f, const ModeloTexto& m, const ContextoDuplicata& c, const Endereco& e)
{
    // A missing prefix reads as empty. Most contents print prefix then value; the praça contents
    // use it as the separator between two cities. CepRascunho, Extenso, OrdemCompra, Telefone,
    // CidadeCep and the three emission-date parts ignore it.
    const QString prefixo = f.texto ? QString::fromLatin1(f.texto) : QString();
    const QVariantMap& t = c.titulo;
    switch (f.condicao) {
    case C::Desconto:
        // A zero PER_DESC hides the whole row, prefix included, as with kRascunho's "Desconto de:
        // ".
        if (dinheiro(t, "PER_DESC").zero())
            return {};
        break;
    case C::Juros:
        // JurosDia is zero whenever no monthly rate was typed, so a label row such as "Cond.
        // Especiais: R$:" disappears along with the amount.
        if (c.JurosDia.zero())
            return {};
        break;
    default:
        break;
    }
    if ((f.condicao == C::Cobranca && !e.cobranca) || (f.condicao == C::Principal && e.cobranca))
        return {};
    // Reads DATA_EMI again at each use; only the three date-part contents call it.
    auto emissao = [&t] { return t.value(QStringLiteral("DATA_EMI")).toDate(); };
    switch (f.conteudo) {
    case K::Texto:
        return prefixo;
    case K::Controle:
        // The layout's control value as one character, or nothing when it is zero.
        return m.controle ? QString(QChar(m.controle)) : QString();
    case K::DataEmissao:
        // The issue date from DATA_EMI as dd/MM/yyyy.
        return prefixo + data(t.value(QStringLiteral("DATA_EMI")).toDate());
    case K::ValorNota:
        // The invoice total from VALOR_NOTA, not the title's own value.
        return prefixo + numero(f.padrao, dinheiro(t, "VALOR_NOTA"));
    case K::Nota:
        // With a pattern, NOTA is formatted as an integer; without one, the stored text prints as
        // it is.
        return prefixo + (f.padrao ? FormataPadrao(QString::fromLatin1(f.padrao), t.value(QStringLiteral("NOTA")).toLongLong())
                                   : campo(t, "NOTA"));
    case K::Valor:
        return prefixo + numero(f.padrao, ValorTitulo(c));
    case K::Duplicata:
        // de and ate are 1-based and inclusive: layout 75's 2 and 8 take mid(1, 7), so "D12345678"
        // prints "1234567". Without a slice, an optional pattern formats the text.
        if (f.de > 0)
            return prefixo + campo(t, "DUPLICATA").mid(f.de - 1, f.ate - f.de + 1);
        return prefixo + (f.padrao ? FormataPadrao(QString::fromLatin1(f.padrao), campo(t, "DUPLICATA")) : campo(t, "DUPLICATA"));
    case K::Vencimento:
        return prefixo + c.TextoVencimento;
    case K::VencimentoCurto:
        // From dd/MM/yyyy it keeps dd/MM/ plus the year's last two digits, eight characters in
        // all. "A VISTA" gives "A VIST", since nothing sits at position 8; "APRES." stays whole.
        return prefixo + c.TextoVencimento.left(6) + c.TextoVencimento.mid(8, 2);
    case K::PercDesconto:
        // The percentage is formatted with %5.2f and followed by a percent sign. PercSemSinal
        // prints the same number without the sign.
        return prefixo + numero("%5.2f", dinheiro(t, "PER_DESC")) + QLatin1Char('%');
    case K::ValorDesconto:
        return prefixo + numero(f.padrao, ValorDescontoDuplicata(c));
    case K::DataDesconto:
        // The limit gera computed from DESCATEVCT.
        return prefixo + data(c.DataLimiteDesconto);
    case K::JurosDia:
        return prefixo + numero(f.padrao, c.JurosDia);
    case K::NomeCliente:
        // The customer name from the customer map, blank when the customer row was missing.
        return prefixo + campo(c.cliente, "NOME");
    case K::CodigoCliente:
        // The code comes from the title's COD_CLIFOR, not from the customer map, so it stays the
        // title's own customer. %6.6d is used when the row gives no pattern.
        return prefixo + FormataPadrao(QString::fromLatin1(f.padrao ? f.padrao : "%6.6d"), t.value(QStringLiteral("COD_CLIFOR")).toLongLong());
    case K::Rua:
        // f.de chooses the street composition; see rua.
        return prefixo + rua(e, f.de);
    case K::Logradouro:
        // The address parts print as stored, with no trimming here, so a padded column keeps its
        // padding.
        return prefixo + e.rua;
    case K::Numero:
        return prefixo + e.numero;
    case K::Complemento:
        return prefixo + e.complemento;
    case K::Bairro:
        return prefixo + e.bairro;
    case K::Cidade:
        return prefixo + e.cidade;
    case K::Estado:
        return prefixo + e.estado;
    case K::Cep:
        return prefixo + e.cep;
    case K::CepRascunho:
        // The label follows the address: "CEP : " for billing and "CEP: " for the main one. The
        // row's prefix is not used.
        return (e.cobranca ? QStringLiteral("CEP : ") : QStringLiteral("CEP: ")) + e.cep;
    case K::PracaCidade:
        // Customer city, trimmed, then the prefix as separator, then the branch's setting: AAA and
        // BBB with " OU " give "AAA OU BBB".
        return e.cidade.trimmed() + prefixo + c.CidadePraca;
    case K::PracaEmitente:
        // A fixed label, then the customer's city and the issuer's city. On a contract run the
        // issuer is the contracting customer.
        return QStringLiteral("End. Cobr  :    ") + e.cidade.trimmed() + prefixo + c.emitente.cidade;
    case K::Cnpj:
        return prefixo + campo(c.cliente, "CGC");
    case K::InscEstadual:
        return prefixo + campo(c.cliente, "INSC_EST");
    case K::Extenso:
        // Characters de to ate of the wrapped value in words.
        return FatiaExtenso(c.Extenso, f.de, f.ate);
    case K::Vendedor:
        // The salesperson's code from COD_VEND1, not the name that the full draft prints.
        return prefixo + campo(t, "COD_VEND1");
    case K::PercSemSinal:
        return prefixo + numero("%5.2f", dinheiro(t, "PER_DESC"));
    case K::CidadeAparada:
        return prefixo + e.cidade.trimmed();
    case K::CidadeCep:
        // City, a dash, then the CEP, with no trimming.
        return e.cidade + QStringLiteral(" - ") + e.cep;
    case K::CidadePraca:
        // Only the branch setting; layout 56 prints the customer city in its own field before it.
        return prefixo + c.CidadePraca;
    case K::PracaInteira:
        // PracaInteira keeps the customer city untrimmed, so any padding sits before the
        // separator. PracaInvertida puts the branch setting first.
        return e.cidade + prefixo + c.CidadePraca;
    case K::PracaInvertida:
        return c.CidadePraca + prefixo + e.cidade;
    case K::PracaPagamento:
        // gera leaves PracaPagamento at the context's default "A MESMA", followed by the separator
        // and the branch setting.
        return c.PracaPagamento + prefixo + c.CidadePraca;
    case K::PracaOuIgual:
        // Only the customer city is upper-cased for the test. "Santos" matches a setting of
        // "SANTOS" and prints alone; a setting in lower case never matches, and both cities print.
        return e.cidade.trimmed().toUpper() == c.CidadePraca.trimmed() ? e.cidade.trimmed() : e.cidade.trimmed() + prefixo + c.CidadePraca;
    case K::OrdemCompra:
        // c.nota is filled only for layout 83 outside drafts. Otherwise it is empty and nothing
        // prints.
        return campo(c.nota, "OC_DOCLIE").isEmpty() ? QString() : QStringLiteral("O.C.: ") + campo(c.nota, "OC_DOCLIE");
    case K::Telefone:
        // Area code and number are joined with no separator.
        return campo(c.cliente, "DDDFONE1") + campo(c.cliente, "TELEFONE1");
    case K::DiaEmissao:
        // The day as two digits. An invalid emission date prints nothing for any of the three date
        // parts.
        return emissao().isValid() ? FormataPadrao(u"%2.2d", int64_t(DiaData(emissao()))) : QString();
    case K::MesEmissao:
        return emissao().isValid() ? NomeMes(MesData(emissao()), 9) : QString();
    case K::AnoEmissao:
        // The year is formatted with four digits and only its fourth character is kept: a year
        // ending in 7 prints "7".
        return emissao().isValid() ? FormataPadrao(u"%4.4d", int64_t(AnoData(emissao()))).mid(3, 1) : QString();
    }
    // Reached only for a content value the switch does not name.
    return {};
}

}  // namespace

// Prints one title on a page of its own. Outside TerminalServer it opens and closes an output on
// each call, which is why gera settles the marks right after it. Under TerminalServer it writes
// into the run's single output. Page size and type are set per title, and the page number restarts
// at 1.
void ImprimeModeloTexto(const ModeloTexto& m, const ContextoDuplicata& c)
{
    // The address is chosen once, so every field of the form shows the same one.
    const Endereco e = endereco(c, m.soPrincipal);
    EstadoImpressao& est = Impressao();
    const bool ts = Sessao().TerminalServer;
    est.TipoImpressao = 'T';
    Sessao().NumeroPagina = 1;
    est.TamanhoPagina = m.linhas;
    est.ColunasPagina = m.colunas;
    if (!ts)
        AbreImpressao();
    LimpaPagina();
    // The prompt comes after the output opened and the page was cleared, before anything is
    // written. Depois prompts after the page went out, between titles.
    if (m.aviso == AvisoModelo::Antes)
        Dialogo().mensagem(QStringLiteral("Coloque a duplicata na impressora"));
    if (m.controle)
        ImprimeTexto(1, 1, QString(QChar(m.controle)));
    // Fields print in table order. Empty texts are skipped, so conditional fields leave their
    // place blank.
    for (const CampoModelo& f : m.campos) {
        const QString t = textoCampo(f, m, c, e);
        if (!t.isEmpty())
            ImprimeTexto(f.linha, f.coluna, t);
    }
    // The page is flushed before the output closes.
    DescarregaPagina();
    if (!ts)
        FechaImpressao();
    if (m.aviso == AvisoModelo::Depois)
        Dialogo().mensagem(QStringLiteral("Tecle enter para imprimir a proxima"));
}

// --- the full draft

namespace {
// Lines per full-draft page. It is also the line where fechaPagina writes the form feed and the
// limit every copy must fit under.
constexpr int LinhasPaginaCompleta = 66;

// Skips empty text so optional values leave the frame untouched.
void escreve(int linha, int coluna, const QString& t)
{
    if (!t.isEmpty())
        ImprimeTexto(linha, coluna, t);
}

void fechaPagina(int edicao)
{
    if (EdicaoObsRascunho(edicao))
        ImprimeTexto(LinhasPaginaCompleta, 1, QString(QChar(12)));
    Sessao().LinhaAtual = 1;
    DescarregaPagina();
    if (!Sessao().TerminalServer)
        FechaImpressao();
}

// Draws copy number copia of one title from line n down. Frame and issuer box sit at offsets 0–6,
// the value box at 7–14, the customer at 16–20, the value in words at 22–24 and the acceptance
// text at 26–30. A closing rule follows at 31 unless the edition is 123.
void copiaCompleta(const ContextoDuplicata& c, int edicao, int n, int copia, const QStringList& obs)
{
    const DadosEmitente& em = c.emitente;
    const QVariantMap& t = c.titulo;
    // The draft always allows the billing address.
    const Endereco e = endereco(c, false);
    const QString igual52(52, QLatin1Char('=')), igual66(66, QLatin1Char('='));
    // Editions 10, 121 and 126 add the bank's short name and the salesperson's name inside the
    // issuer box, at column 46 of offsets 3 and 4.
    const bool bancoVendedor =
        EdicaoBancoVendedorRascunho(edicao);
    // Only the second copy carries the observation, and only in the editions EdicaoObsRascunho
    // names.
    const bool comObs = copia == 2 && EdicaoObsRascunho(edicao);
    auto l = [&](int offset) { return n + offset; };
    // A plus, 78 dashes and a plus make 80 columns, the page's full width.
    const QString regua = QLatin1Char('+') + QString(78, QLatin1Char('-')) + QLatin1Char('+');
    escreve(l(0), 1, regua);
    // The right border at column 80 on offsets 1 to 30.
    for (int o = 1; o <= 30; ++o)
        escreve(l(o), 80, QStringLiteral("|"));
    escreve(l(1), 1, QStringLiteral("| ") + em.nome);
    escreve(l(1), 44, QStringLiteral("|  C.N.P.J. : ") + em.cnpj);
    escreve(l(2), 1, QStringLiteral("| ") + em.endereco);
    escreve(l(2), 44, QStringLiteral("| Inscr.Est.: ") + em.inscricao);
    escreve(l(3), 1, QStringLiteral("| ") + em.bairro);
    escreve(l(3), 44, QStringLiteral("| "));
    if (bancoVendedor)
        escreve(l(3), 46, c.bancoAbrev);
    escreve(l(4), 1, QStringLiteral("|"));
    escreve(l(4), 3, em.cepCidadeEstado);
    escreve(l(4), 44, QStringLiteral("|"));
    if (bancoVendedor)
        escreve(l(4), 46, c.vendedorNome);
    // The fax is written only when the issuer has one.
    escreve(l(5), 1, QStringLiteral("| Fone: ") + em.fone);
    if (!em.fax.isEmpty())
        escreve(l(5), 24, QStringLiteral("Fax: ") + em.fax);
    escreve(l(5), 44, QStringLiteral("| Data de Emissao: "));
    escreve(l(5), 63, data(t.value(QStringLiteral("DATA_EMI")).toDate()));
    escreve(l(6), 1, QLatin1Char('|') + QString(78, QLatin1Char('=')) + QLatin1Char('|'));
    // The value box's left column: frame text, or the observation slices on edition 73's second copy.
    const QStringList esquerda{
        QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|"), QStringLiteral("|"),
        QStringLiteral("|      |"), QStringLiteral("|      |    |"), QStringLiteral("|      |    |"), QStringLiteral("|      |    |")};
    for (int o = 7; o <= 14; ++o) {
        // obs.value past the last slice gives an empty string, so a short OBS1 leaves the
        // remaining lines with just "| ".
        const QString s = comObs ? QStringLiteral("| ") + obs.value(o - 7) : esquerda[o - 7];
        escreve(l(o), 1, s);
    }
    escreve(l(7), 13, QStringLiteral("|"));
    escreve(l(7), 25, QStringLiteral("|Fatura/Duplicata| Duplicata  | "));
    escreve(l(7), 66, QStringLiteral("|"));
    escreve(l(8), 13, QStringLiteral("|"));
    escreve(l(8), 25, QStringLiteral("|----------------+------------| "));
    escreve(l(8), 66, QStringLiteral("|"));
    escreve(l(9), 13, QStringLiteral("|FATURA NRO |     VALOR      |Nro de Ordem|VENCIMENTO|"));
    escreve(l(10), 13, QStringLiteral("|-----------+----------------+------------+----------|"));
    // NOTA right-aligned in six columns, the value with %13.2n, the number in ten, and the due
    // text cut to ten.
    escreve(l(11), 13, QStringLiteral("|  ") + FormataPadrao(u"%6s", campo(t, "NOTA")) + QStringLiteral("   |"));
    escreve(l(11), 28, numero("%13.2n", ValorTitulo(c)));
    escreve(l(11), 42, QStringLiteral("| ") + FormataPadrao(u"%10s", campo(t, "DUPLICATA")) + QStringLiteral(" |"));
    escreve(l(11), 56, c.TextoVencimento.left(10));
    escreve(l(11), 66, QStringLiteral("|"));
    const QString ini12 = comObs ? QString() : QStringLiteral("|      |    |");
    // With the observation, the frame text starts right after the slice. A six-character slice
    // fills columns 1 to 8, so "    |" written at 9 puts its bar at column 13, where the plain
    // margin "|      |    |" ends.
    const int col12 = comObs ? 1 + QStringLiteral("| ").size() + obs.value(5).size() : 1;
    escreve(l(12), col12, (comObs ? QStringLiteral("    |") : ini12) + igual52 + QLatin1Char('|'));
    escreve(l(13), comObs ? 1 + 2 + obs.value(6).size() : 1,
            (comObs ? QStringLiteral("    |") : QStringLiteral("|      |    |")) + QStringLiteral("Desconto de R$ "));
    // Discount labels always print; the discount value and date print only when PER_DESC is not
    // zero.
    const bool desconto = !dinheiro(t, "PER_DESC").zero();
    if (desconto)
        escreve(l(13), 29, numero("%12.2f", ValorDescontoDuplicata(c)));
    escreve(l(13), 48, QStringLiteral("Ate:"));
    if (desconto)
        escreve(l(13), 54, data(c.DataLimiteDesconto));
    escreve(l(13), 66, QStringLiteral("|"));
    escreve(l(14), comObs ? 1 + 2 + obs.value(7).size() : 1,
            (comObs ? QStringLiteral("    |") : QStringLiteral("|      |    |")) + QStringLiteral("Cond.Especiais:"));
    escreve(l(14), 66, QStringLiteral("|"));
    // The daily charge shows only when a rate was typed for the run.
    if (!c.JurosDia.zero()) {
        escreve(l(14), 14, QStringLiteral("Encargos por Dia de Atraso R$:"));
        escreve(l(14), 45, numero("%12.2f", c.JurosDia));
    }
    const QString margem = QStringLiteral("|      |    |");
    escreve(l(15), 1, margem + igual66 + QLatin1Char('|'));
    escreve(l(16), 1, margem + QStringLiteral("Nome do Sacado.: ") + campo(c.cliente, "NOME"));
    // The title's customer code, padded to six, at column 71.
    escreve(l(16), 71, FormataPadrao(u"%6d", t.value(QStringLiteral("COD_CLIFOR")).toLongLong()));
    escreve(l(17), 1, margem + QStringLiteral("Endereco.......: ") + rua(e, 7));
    escreve(l(18), 1, margem + QStringLiteral("Municipio......: ") + e.cidade);
    escreve(l(18), 51, e.cep);
    escreve(l(18), 71, QStringLiteral("UF: ") + e.estado);
    escreve(l(19), 1, margem + QStringLiteral("Praca Pagamento: "));
    // Customer city, trimmed, then " E/OU " and the issuer's city.
    escreve(l(19), 31, e.cidade.trimmed() + QStringLiteral(" E/OU ") + em.cidade);
    escreve(l(20), 1, margem + QStringLiteral("C.G.C..........: "));
    escreve(l(20), 31, campo(c.cliente, "CGC"));
    escreve(l(20), 53, QStringLiteral("Inscr.Est: "));
    escreve(l(20), 64, campo(c.cliente, "INSC_EST"));
    escreve(l(21), 1, margem + igual66 + QLatin1Char('|'));
    // The value in words in 54-character slices: 1–54, 55–108 and 109–162.
    escreve(l(22), 1, margem + QStringLiteral(" VALOR  | ") + FatiaExtenso(c.Extenso, 1, 54));
    escreve(l(23), 1, margem + QStringLiteral("  POR   | ") + FatiaExtenso(c.Extenso, 55, 108));
    escreve(l(24), 1, margem + QStringLiteral("EXTENSO | ") + FatiaExtenso(c.Extenso, 109, 162));
    escreve(l(25), 1, margem + igual66 + QLatin1Char('|'));
    escreve(l(26), 1, margem);
    escreve(l(26), 14, QStringLiteral("Reconheco(emos) a exatidao desta duplicata de VENDA MERCANTIL na "));
    escreve(l(27), 1, QStringLiteral("|      |    | "));
    // The issuer name is cut to 28 characters to fit on the sentence's line.
    escreve(l(27), 14, QStringLiteral("importancia acima,que pagarei(emos) a ") + em.nome.left(28));
    escreve(l(28), 1, QStringLiteral("|           |"));
    escreve(l(28), 14, QStringLiteral("ou a sua ordem na praca e vencimentos indicados."));
    escreve(l(29), 1, QStringLiteral("|           |       ____/____/____"));
    escreve(l(29), 51, QString(25, QLatin1Char('_')));
    escreve(l(30), 1, QStringLiteral("|           |       Data do Aceite"));
    escreve(l(30), 53, QStringLiteral("Assinatura do Sacado"));
    // Edition 123 leaves off the closing rule, which is why its copies are one line shorter.
    if (edicao != EdicaoRascunhoSemRodape)
        escreve(l(31), 1, regua);
}
}  // namespace

// Adds one title's copies to the current full-draft page. It opens a page when LinhaAtual is 1 and
// closes the page when the next copy would not fit or the page is full. paginaFechada runs after
// each page closed outside TerminalServer, so the caller can mark the titles that page held.
void ImprimeDuplicataCompleta(const ContextoDuplicata& c, int edicao, const std::function<void()>& paginaFechada)
{
    EstadoImpressao& e = Impressao();
    DadosSessao& s = Sessao();
    // The shared print state is set on every call: prefix ImpDC2, 66 lines of 80 columns, text
    // type.
    e.PrefixoImpressao = QString(QChar(ImpDC2));
    e.TamanhoPagina = LinhasPaginaCompleta;
    e.ColunasPagina = 80;
    e.TipoImpressao = 'T';
    QStringList obs;
    const QString o = campo(c.titulo, "OBS1");
    // OBS1 is cut into at most ten six-character slices; copiaCompleta uses the first eight, on
    // offsets 7 to 14.
    for (int i = 0; i < 10 && i * 6 < o.size(); ++i)
        obs << o.mid(i * 6, 6);
    // A copy spans offsets 0 to 31, 32 lines, or 0 to 30 without the closing rule.
    const int altura = edicao == EdicaoRascunhoSemRodape ? 31 : 32;
    // A line number below 1 counts as the top of the page.
    if (s.LinhaAtual < 1)
        s.LinhaAtual = 1;
    // At least one copy prints even when NumeroCopias is zero or negative.
    for (int copia = 1; copia <= std::max(1, c.NumeroCopias); ++copia) {
        // A duplicata that would run past the page starts the next one.
        if (s.LinhaAtual != 1 && s.LinhaAtual + altura - 1 > LinhasPaginaCompleta) {
            fechaPagina(edicao);
            if (paginaFechada && !s.TerminalServer)
                paginaFechada();
        }
        // At the top of a page, outside TerminalServer, a new output opens with page number 1. The
        // page is cleared either way.
        if (s.LinhaAtual == 1) {
            if (!s.TerminalServer) {
                s.NumeroPagina = 1;
                AbreImpressao();
            }
            LimpaPagina();
        }
        copiaCompleta(c, edicao, s.LinhaAtual, copia, obs);
        const int proxima = s.LinhaAtual + altura;
        if (proxima >= LinhasPaginaCompleta) {
            fechaPagina(edicao);
            if (paginaFechada && !s.TerminalServer)
                paginaFechada();
        } else {
            s.LinhaAtual = proxima + 1;
        }
    }
}

// Flushes a page that still holds copies, closes the output outside TerminalServer and returns
// true, so the caller settles that page's marks. It returns false when LinhaAtual is already 1 and
// nothing is pending. Unlike fechaPagina, it writes no form feed.
bool FechaDuplicataCompleta(int edicao)
{
    (void)edicao;
    if (Sessao().LinhaAtual == 1)
        return false;
    Sessao().LinhaAtual = 1;
    DescarregaPagina();
    if (!Sessao().TerminalServer)
        FechaImpressao();
    return true;
}
