/*
 * Prints boletos and address labels as text onto preprinted bank forms. Each layout clears a page
 * through formulario or quadro, writes fixed fields with T at absolute line and column, and sends
 * the page with DescarregaPagina. Optional instruction rows flow through a Linha cursor, so a row
 * left out moves nothing below it. The Texto* functions build the instruction strings the layouts
 * share, and the context's edition picks each layout's variants. ItensBancoBoleto and
 * LayoutTextoBoleto run in parallel: item i of the list selects entry i of the table, so the two
 * must change together.
 */
#include "collection/boleto/BoletosTexto.h"

#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

namespace {

const QString Data = QStringLiteral("dd/MM/yyyy");
// Printer control characters are placed with T at a line and column like any other field.
const QString Esc0 = QString(QChar(ImpESC)) + QLatin1Char('0');
const QString Esc2 = QString(QChar(ImpESC)) + QLatin1Char('2');
const QString Si = QString(QChar(ImpSI));
const QString Dc2 = QString(QChar(ImpDC2));

// Money right-aligned in `largura` characters with two decimals; 12 unless a layout asks for less.
QString n12(Dinheiro v, int largura = 12)
{
    Formata f;
    f.numero(v, largura, 2);
    return f.emTexto();
}

// Zero-padded to the width, e.g. zeros(42, 6) gives "000042".
QString zeros(qint64 v, int largura) { return QStringLiteral("%1").arg(v, largura, 10, QLatin1Char('0')); }

void T(int linha, int coluna, const QString& texto) { ImprimeTexto(linha, coluna, texto); }

// The current line of a form: a row not printed does not move it.
struct Linha {
    // Set by brace initialisation to the line just above the first optional row.
    int atual = 0;
    void texto(int salto, int coluna, const QString& t, bool imprime = true)
    {
        // Returning before the increment is what keeps a skipped row from taking space. With no
        // discount, instrucoes puts interest at atual+salto rather than atual+2*salto.
        if (!imprime)
            return;
        atual += salto;
        T(atual, coluna, t);
    }
    // The document list of a grouped boleto: the header at `coluna`, the next lines at 33.
    void lista(int salto, int coluna, const DadosBoleto& d)
    {
        // Only a grouped boleto has a list. Document 0 rides in the header text; documents 1 to 3
        // follow one line apart, and empty ones are skipped.
        if (!d.agrupado())
            return;
        texto(salto, coluna, TextoListaBoleto(d));
        for (int i = 1; i < 4; ++i)
            texto(1, 33, d.ListaDocumentosBoleto[size_t(i)], !d.ListaDocumentosBoleto[size_t(i)].isEmpty());
    }
};

// Each form starts its own page numbered 1 with its own size, so boleto and label pages never mix.
void formulario(int linhas, int colunas)
{
    Sessao().NumeroPagina = 1;
    Impressao().TamanhoPagina = linhas;
    Impressao().ColunasPagina = colunas;
    LimpaPagina();
}

// The bank-form frame: 32 x 120, ESC "0" and SI on the first line used; issue date and number
// only on a boleto of one title.
void quadro(int primeira)
{
    formulario(32, 120);
    T(primeira, 1, Esc0);
    T(primeira, 2, Si);
}

void documento(const DadosBoleto& d, int linha, int colData, int colNumero)
{
    // A grouped boleto lists its documents instead.
    if (d.agrupado())
        return;
    T(linha, colData, d.DataEmissao.toString(Data));
    T(linha, colNumero, d.NumeroDocumento);
}

QString nomeCodigo(const DadosBoleto& d) { return d.NomeSacado + QLatin1Char(' ') + zeros(d.CodigoSacado, 6); }
QString cidadeEstado(const DadosBoleto& d) { return d.CidadeSacado.trimmed() + QStringLiteral(" - ") + d.EstadoSacado; }
QString cnpjOuCpf(const DadosBoleto& d)
{
    // Chosen by length alone: more than 13 characters prints "CNPJ:", so an unformatted 14-digit
    // number is a CNPJ and an 11-digit one a CPF.
    return (d.CgcSacado.size() > 13 ? QStringLiteral("CNPJ:") : QStringLiteral("CPF:")) + d.CgcSacado;
}
QString cepCidadeSicredi(const DadosBoleto& d)
{
    // The CEP is split 5+3, e.g. "90010000" becomes "90010-000 - city - UF".
    return d.CepSacado.mid(0, 5) + QLatin1Char('-') + d.CepSacado.mid(5, 3) + QStringLiteral(" - ") + d.CidadeSacado.trimmed()
           + QStringLiteral(" - ") + d.EstadoSacado;
}

// Discount, interest, protest and fee, each `salto` below the last line printed.
void instrucoes(Linha& l, int salto, int coluna, const DadosBoleto& d)
{
    // Each row prints only when its value is set; the fee needs a positive amount.
    l.texto(salto, coluna, TextoDescontoBoleto(d), !d.PercentualDesconto.zero());
    l.texto(salto, coluna, TextoJurosBoleto(d), !d.JurosDiaBoleto.zero());
    l.texto(salto, coluna, TextoProtestoBoleto(d), d.DiasProtestoBoleto > 0);
    l.texto(salto, coluna, TextoTaxaBoleto(d), d.TaxaBancaria > Dinheiro());
}

// Both conditions are required. With a surcharge of 2.00 below 50.00, a 30.00 boleto shows it and
// a 60.00 one does not.
bool temAcrescimo(const DadosBoleto& d) { return d.Acrescimo > Dinheiro() && d.ValorBoleto < d.AcrescimoAbaixoDe; }

}  // namespace

QString TextoListaBoleto(const DadosBoleto& d) { return QStringLiteral("PAGTO. REF. DUPLICATA NRO : ") + d.ListaDocumentosBoleto[0]; }

QString TextoDescontoBoleto(const DadosBoleto& d)
{
    // Checked when the slips were gathered.
    const Dinheiro desc = d.descontoBoleto().value();
    return QStringLiteral("Desconto de R$ ") + n12(desc) + QStringLiteral(" Ate ") + d.LimiteDescontoBoleto.toString(Data);
}

QString TextoJurosBoleto(const DadosBoleto& d) { return QStringLiteral("Encargos por Dia de Atraso R$ ") + n12(d.JurosDiaBoleto); }

QString TextoProtestoBoleto(const DadosBoleto& d)
{
    // Five days gives "PROTESTAR 005 DIAS APOS O VENCIMENTO".
    return QStringLiteral("PROTESTAR ") + zeros(d.DiasProtestoBoleto, 3) + QStringLiteral(" DIAS APOS O VENCIMENTO");
}

QString TextoTaxaBoleto(const DadosBoleto& d)
{
    return QStringLiteral("TAXA BANCARIA DE R$ ") + n12(d.TaxaBancaria, 6) + QStringLiteral(" OU NA LOJA SEM TAXA BANCARIA ");
}

QString TextoVencimentoBoleto(const DadosBoleto& d)
{
    // "A" and "P" replace the date. Only Bradesco and the continuous form use this; the other
    // layouts print DataVencimento directly.
    if (d.TipoVencimento == QLatin1String("A"))
        return QStringLiteral("A VISTA");
    if (d.TipoVencimento == QLatin1String("P"))
        return QStringLiteral("APRESENT.");
    return d.DataVencimento.toString(Data);
}

void ImprimeBoletoHSBC(DadosBoleto& d, const ContextoBoletoTexto&)
{
    quadro(1);
    T(1, 4, d.LocalPagamento);
    T(1, 100, d.DataVencimento.toString(Data));
    documento(d, 6, 4, 20);
    T(8, 35, QStringLiteral("R$"));
    T(8, 100, n12(d.ValorBoleto));
    Linha l{8};
    l.lista(1, 4, d);
    l.texto(2, 4, TextoDescontoBoleto(d), !d.PercentualDesconto.zero());
    l.texto(2, 4, TextoJurosBoleto(d), !d.JurosDiaBoleto.zero());
    l.texto(1, 4, TextoProtestoBoleto(d), d.DiasProtestoBoleto > 0);
    l.texto(1, 4, TextoTaxaBoleto(d), d.TaxaBancaria > Dinheiro());
    T(20, 6, d.NomeSacado);
    T(20, 50, QStringLiteral("CGC:") + d.CgcSacado);
    T(21, 6, d.EnderecoSacado);
    T(21, 50, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(22, 10, d.CepSacado);
    T(22, 23, d.CidadeSacado);
    T(22, 45, d.EstadoSacado);
    T(31, 2, Esc2);
    DescarregaPagina();
}

void ImprimeBoletoBrasil(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    // Edition 123 moves the whole form one line down through k.
    const int k = c.edicao == EdicaoBoletoProtestoAuto ? 1 : 0;
    quadro(1 + k);
    T(1 + k, 100, d.DataVencimento.toString(Data));
    documento(d, 6 + k, 6, 35);
    T(6 + k, 57, QStringLiteral("NF"));
    T(6 + k, 68, QStringLiteral("N"));
    T(8 + k, 100, n12(d.ValorBoleto));
    Linha l{8 + k};
    l.lista(2, 5, d);
    l.texto(2, 6, TextoDescontoBoleto(d), !d.PercentualDesconto.zero());
    l.texto(2, 6, TextoJurosBoleto(d), !d.JurosDiaBoleto.zero());
    // The protest line is always counted.
    l.atual += 2;
    if (d.DiasProtestoBoleto > 0)
        T(l.atual, 6, TextoProtestoBoleto(d));
    l.texto(1, 6, TextoTaxaBoleto(d), d.TaxaBancaria > Dinheiro());
    // The fixed protest and interest texts follow the fee, and Obs1 comes after a blank line.
    if (c.edicao == EdicaoBoletoProtestoAuto) {
        l.texto(1, 10, QStringLiteral("PROTESTO AUTOMATICO 5 DIAS APOS VENCTO."));
        l.texto(1, 10, QStringLiteral("JUROS DE 5% AO MES."));
        l.texto(2, 10, d.Obs1);
        l.texto(1, 10, d.Obs2);
    }
    // The fee box is filled even when the fee is zero.
    T(16 + k, 100, n12(d.TaxaBancaria));
    T(20 + k, 10, nomeCodigo(d));
    T(20 + k, 70, cnpjOuCpf(d));
    T(21 + k, 10, d.EnderecoSacado);
    T(21 + k, 70, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(22 + k, 10, d.CepSacado);
    T(22 + k, 25, d.CidadeSacado.trimmed() + QLatin1Char(' ') + d.EstadoSacado);
    DescarregaPagina();
}

void ImprimeBoletoMeridional(DadosBoleto& d, const ContextoBoletoTexto&)
{
    quadro(1);
    T(1, 6, d.LocalPagamento);
    T(1, 100, d.DataVencimento.toString(Data));
    documento(d, 5, 4, 34);
    T(5, 57, QStringLiteral("NF"));
    T(7, 98, n12(d.ValorBoleto));
    Linha l{9};
    l.lista(1, 5, d);
    instrucoes(l, 1, 4, d);
    T(18, 4, nomeCodigo(d));
    T(18, 70, QStringLiteral("CGC:") + d.CgcSacado);
    T(19, 4, d.EnderecoSacado);
    T(19, 70, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(20, 4, d.CepSacado);
    T(20, 15, cidadeEstado(d));
    T(32, 1, QStringLiteral("."));
    T(32, 120, Esc2);
    DescarregaPagina();
}

void ImprimeBoletoBradesco(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    quadro(1);
    T(3, 6, d.LocalPagamento);
    T(3, 93, TextoVencimentoBoleto(d));
    documento(d, 7, 6, 24);
    T(7, 47, QStringLiteral("NF"));
    T(7, 59, QStringLiteral("N"));
    T(9, 95, n12(d.ValorBoleto));
    // For edition 13, when the drawee is the chosen (nonzero) supplier, 2 % is written into d and
    // stays there after this call. The value times 2/100 is cut to cents and printed twice: 150.00
    // gives 3.00, 99.99 gives 1.99.
    if (c.edicao == EdicaoBoletoDesconto2 && d.CodigoFornecedor != 0 && d.CodigoFornecedor == d.CodigoSacado) {
        d.PercentualDesconto = Dinheiro::deCentavos(200);
        const QString v = n12(d.ValorBoleto.vezes(d.PercentualDesconto, Dinheiro::deInteiro(100), 2, Dinheiro::Arredondamento::Corte));
        T(11, 5, v);
        T(11, 95, v);
    }
    Linha l{11};
    l.lista(2, 5, d);
    // Edition 13 never prints the discount row, whichever way the percentage was set.
    l.texto(2, 6, TextoDescontoBoleto(d), !d.PercentualDesconto.zero() && c.edicao != EdicaoBoletoDesconto2);
    l.texto(2, 6, TextoJurosBoleto(d), !d.JurosDiaBoleto.zero());
    l.texto(2, 6, TextoProtestoBoleto(d), d.DiasProtestoBoleto > 0);
    l.texto(2, 6, TextoTaxaBoleto(d), d.TaxaBancaria > Dinheiro());
    T(17, 95, n12(d.TaxaBancaria));
    T(21, 10, nomeCodigo(d));
    T(21, 70, QStringLiteral("CGC:") + d.CgcSacado);
    T(22, 10, d.EnderecoSacado);
    T(22, 70, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(23, 10, d.CepSacado);
    T(23, 25, d.CidadeSacado.trimmed() + QLatin1Char(' ') + d.EstadoSacado);
    DescarregaPagina();
}

void ImprimeBoletoCaixa(DadosBoleto& d, const ContextoBoletoTexto&)
{
    quadro(1);
    T(1, 6, d.LocalPagamento);
    T(1, 90, d.DataVencimento.toString(Data));
    documento(d, 5, 6, 25);
    T(5, 47, QStringLiteral("NF"));
    T(7, 96, n12(d.ValorBoleto));
    Linha l{9};
    l.lista(1, 5, d);
    instrucoes(l, 1, 5, d);
    T(19, 9, nomeCodigo(d));
    T(19, 70, QStringLiteral("CGC:") + d.CgcSacado);
    T(20, 9, d.EnderecoSacado);
    T(20, 70, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(21, 18, d.CepSacado);
    T(21, 28, cidadeEstado(d));
    T(32, 1, QStringLiteral("."));
    T(32, 120, Esc2);
    DescarregaPagina();
}

void ImprimeBoletoUnibanco(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    quadro(1);
    T(1, 6, d.LocalPagamento);
    T(1, 100, d.DataVencimento.toString(Data));
    documento(d, 5, 6, 34);
    T(5, 60, QStringLiteral("NF"));
    T(7, 98, n12(d.ValorBoleto));
    Linha l{9};
    l.lista(1, 5, d);
    instrucoes(l, 1, 5, d);
    if (temAcrescimo(d)) {
        T(15, 98, n12(d.Acrescimo));
        T(17, 98, n12(d.ValorBoleto + d.Acrescimo));
    }
    T(19, 12, nomeCodigo(d));
    T(19, 80, QStringLiteral("CGC:") + d.CgcSacado);
    T(20, 12, d.EnderecoSacado);
    T(20, 80, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(21, 18, d.CepSacado);
    T(21, 28, cidadeEstado(d));
    T(32, 1, QStringLiteral("."));
    // The two control characters are placed only on the last boleto of the run.
    if (c.ultimoBoleto) {
        T(32, 119, Dc2);
        T(32, 120, Esc2);
    }
    DescarregaPagina();
}

void ImprimeBoletoBanrisul(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    const int e = c.edicao;
    // Worked rows: edition 47 gives p 2, dl 6, v 8, s 20; 313 gives 3, 7, 9, 21; 200 gives 4, 8,
    // 10, 22; 136 gives 4, 7, 9, 21; others give 4, 7, 9, 20.
    const int p = e == EdicaoBoletoBanrisul47 ? 2 : e == EdicaoBoletoBanrisul313 ? 3 : 4;
    const int dl = p + (e == EdicaoBoletoBanrisul47 || e == EdicaoBoletoBanrisul200 || e == EdicaoBoletoBanrisul313 ? 4 : 3);
    const int v = dl + 2;
    const int s = e == EdicaoBoletoBanrisul136 || e == EdicaoBoletoBanrisul313 ? 21 : e == EdicaoBoletoBanrisul200 ? 22 : 20;
    quadro(1);
    T(p, 6, d.LocalPagamento);
    T(p, 104, d.DataVencimento.toString(Data));
    documento(d, dl, 6, 34);
    T(dl, 56, QStringLiteral("NF"));
    T(v, 105, n12(d.ValorBoleto));
    // Edition 200 starts its rows one line higher to fit Obs1 and Obs2 before the instructions.
    Linha l{v + (e == EdicaoBoletoBanrisul200 ? 1 : 2)};
    l.lista(1, 5, d);
    if (e == EdicaoBoletoBanrisul200) {
        l.texto(1, 5, d.Obs1, !d.Obs1.isEmpty());
        l.texto(1, 5, d.Obs2, !d.Obs2.isEmpty());
    }
    instrucoes(l, 1, 5, d);
    if (temAcrescimo(d)) {
        T(17, 105, n12(d.Acrescimo));
        T(19, 105, n12(d.ValorBoleto + d.Acrescimo));
    }
    T(s, 12, nomeCodigo(d));
    T(s, 80, QStringLiteral("CGC:") + d.CgcSacado);
    if (e == EdicaoBoletoFone)
        T(s, 100, QStringLiteral("Fone:") + d.FoneSacado);
    T(s + 1, 12, d.EnderecoSacado);
    T(s + 1, 80, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(s + 2, 12, d.CepSacado);
    T(s + 2, 22, cidadeEstado(d));
    T(32, 1, QStringLiteral("."));
    DescarregaPagina();
}

void ImprimeBoletoSicredi(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    const int e = c.edicao;
    quadro(2);
    T(2, 106, d.DataVencimento.toString(Data));
    documento(d, 6, 6, 32);
    T(6, 56, QStringLiteral("NF"));
    T(8, 102, n12(d.ValorBoleto));
    Linha l{10};
    l.lista(1, 5, d);
    // The edition blocks add rows on one cursor. Edition 150 prints protest and interest with no
    // condition; its discount row needs a positive value.
    if (e == EdicaoBoletoProtestoAuto) {
        l.texto(1, 10, QStringLiteral("PROTESTO AUTOMATICO 5 DIAS APOS VENCTO."));
        l.texto(1, 10, QStringLiteral("JUROS DE 5% AO MES."));
        l.texto(2, 10, d.Obs1);
        l.texto(1, 10, d.Obs2);
    }
    if (e == EdicaoBoletoSicredi150) {
        l.texto(1, 10, QStringLiteral("PROTESTO AUTOMATICO %1 DIAS APOS VENCTO.").arg(d.DiasProtestoBoleto));
        l.texto(1, 10, QStringLiteral("JUROS DE R$") + n12(d.JurosDiaTitulo, 6) + QStringLiteral(" AO DIA"));
        l.texto(1, 10, QStringLiteral("DESCONTO DE ") + n12(d.Desconto, 6) + QStringLiteral(" %  ATE O VENCIMENTO"), d.Desconto > Dinheiro());
    }
    if (e == EdicaoBoletoSicredi166) {
        l.texto(1, 10, TextoJurosBoleto(d), !d.JurosDiaBoleto.zero());
        l.texto(1, 10, TextoProtestoBoleto(d), d.DiasProtestoBoleto > 0);
        // The invoice number is padded to seven digits.
        l.texto(1, 10, QStringLiteral("REF. NF.: ") + zeros(d.Nota, 7));
    }
    if (e == EdicaoBoletoSicredi7)
        l.texto(1, 10, QStringLiteral("ENCARGOS DE R$") + n12(d.JurosDiaTitulo, 6) + QStringLiteral(" AO DIA"));
    const int s = e == EdicaoBoletoSicredi7 ? 19 : 21;
    T(s, 10, nomeCodigo(d));
    T(s, 78, cnpjOuCpf(d));
    if (e == EdicaoBoletoFone)
        T(s, 100, QStringLiteral("Fone:") + d.FoneSacado);
    T(s + 1, 10, d.EnderecoSacado);
    T(s + 1, 78, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(s + 2, 10, cepCidadeSicredi(d));
    T(32, 1, QStringLiteral("."));
    T(32, 119, Dc2);
    T(32, 120, Esc2);
    DescarregaPagina();
}

void ImprimeBoletoItau(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    quadro(3);
    T(3, 95, d.DataVencimento.toString(Data));
    documento(d, 7, 5, 30);
    T(7, 56, QStringLiteral("NF"));
    T(9, 90, n12(d.ValorBoleto));
    // Itaú prints the document list only, with no instruction rows.
    Linha l{11};
    l.lista(1, 5, d);
    T(21, 10, nomeCodigo(d));
    T(21, 78, QStringLiteral("CGC:") + d.CgcSacado);
    if (c.edicao == EdicaoBoletoFone)
        T(21, 100, QStringLiteral("Fone:") + d.FoneSacado);
    T(22, 10, d.EnderecoSacado);
    T(22, 78, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(23, 10, cepCidadeSicredi(d));
    T(32, 1, QStringLiteral("."));
    T(32, 119, Dc2);
    T(32, 120, Esc2);
    DescarregaPagina();
}

void ImprimeBoletoBanespa(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    quadro(1);
    T(4, 97, d.DataVencimento.toString(Data));
    documento(d, 8, 4, 30);
    T(10, 95, n12(d.ValorBoleto));
    Linha l{10};
    // The cursor starts at the value's line; the interest row lands at 12. The protest row has no
    // condition, so zero days prints "00".
    l.texto(2, 4, QStringLiteral("Cobrar Juros de R$ ") + n12(d.JurosDiaBoleto, 8) + QStringLiteral(" ao dia"), !d.JurosDiaBoleto.zero());
    l.texto(1, 4, QStringLiteral("Protestar apos ") + zeros(d.DiasProtestoBoleto, 2) + QStringLiteral(" dias do vencimento"));
    l.lista(1, 4, d);
    T(22, 5, nomeCodigo(d));
    T(22, 75, QStringLiteral("CGC:") + d.CgcSacado);
    if (c.edicao == EdicaoBoletoFone)
        T(22, 100, QStringLiteral("Fone:") + d.FoneSacado);
    T(23, 5, d.EnderecoSacado);
    T(23, 75, QStringLiteral("I.E.:") + d.InscricaoSacado);
    // The drawee's town is followed by the branch's town from the context.
    T(24, 5, cepCidadeSicredi(d) + QStringLiteral(" ou ") + c.cidadeFilial);
    T(32, 1, QStringLiteral("."));
    DescarregaPagina();
}

void ImprimeBoletoFormularioContinuo(DadosBoleto& d, const ContextoBoletoTexto&)
{
    // No bank frame: 22 lines and no ESC "0". The name is cut to 35 characters.
    formulario(22, 120);
    T(1, 2, Si);
    T(1, 49, QStringLiteral("VENCIMENTO: "));
    T(1, 61, TextoVencimentoBoleto(d));
    T(5, 1, QStringLiteral("DUPLICATA:") + d.NumeroDocumento);
    T(7, 51, QStringLiteral("VALOR:"));
    T(7, 57, n12(d.ValorBoleto));
    T(14, 1, zeros(d.CodigoSacado, 6) + QLatin1Char(' ') + d.NomeSacado.left(35));
    T(14, 47, QStringLiteral("CNPJ: ") + d.CgcSacado);
    T(15, 1, d.EnderecoSacado);
    T(15, 47, QStringLiteral("I.E.:") + d.InscricaoSacado);
    T(16, 7, d.CepSacado);
    T(16, 26, d.CidadeSacado + QLatin1Char('/') + d.EstadoSacado);
    T(21, 1, QStringLiteral("."));
    DescarregaPagina();
}

bool ImprimeEtiquetaBoleto(DadosBoleto& d, const ContextoBoletoTexto& c)
{
    // One label per drawee per run, so false means a repeat. Once 999 codes are held no more are
    // recorded, and later drawees may be labelled again.
    if (d.ClientesEtiquetados.contains(d.CodigoSacado))
        return false;
    if (d.ClientesEtiquetados.size() < 999)
        d.ClientesEtiquetados << d.CodigoSacado;
    // A null pointer skips the test. Otherwise it is offered once per run, and the page of four
    // 35-character rows repeats until the user declines or printing fails.
    if (c.perguntouPosicionamento && !*c.perguntouPosicionamento) {
        *c.perguntouPosicionamento = true;
        while (Dialogo().confirma(QStringLiteral("Testar posicionamento"))) {
            formulario(6, 45);
            for (int i = 1; i <= 4; ++i)
                T(i, 1, (i == 1 ? Si : QString()) + QString(35, QLatin1Char('X')));
            T(6, 1, QStringLiteral(" "));
            DescarregaPagina();
            if (ImpressaoFalhou())
                break;
        }
    }
    const EnderecoEtiqueta& e = c.etiqueta;
    formulario(6, 45);
    T(1, 1, Si + e.nome);
    // A filled billing street selects the billing address; otherwise the main address is used.
    if (!e.endCob.isEmpty()) {
        T(2, 1, e.endCob + QStringLiteral(", ") + QString::number(e.numCob) + (e.compCob.isEmpty() ? QString() : QStringLiteral(" - ") + e.compCob));
        T(3, 1, e.baiCob);
        T(4, 1, e.cepCob + QStringLiteral(" - ") + e.cidCob + QLatin1Char('/') + e.estCob);
    } else {
        T(2, 1, e.endereco + QStringLiteral(", ") + QString::number(e.numero) + (e.complemento.isEmpty() ? QString() : QStringLiteral(" - ") + e.complemento));
        T(3, 1, e.bairro);
        T(4, 1, e.cep + QStringLiteral(" - ") + e.cidade + QLatin1Char('/') + e.estado);
    }
    DescarregaPagina();
    return true;
}

QStringList ItensBancoBoleto()
{
    return {QStringLiteral("HSBC"), QStringLiteral("BRASIL"), QStringLiteral("MERIDIONAL"), QStringLiteral("BRADESCO"),
            QStringLiteral("CAIXA FEDERAL"), QStringLiteral("UNIBANCO"), QStringLiteral("BANRISUL"), QStringLiteral("SICREDI"),
            QStringLiteral("ITAU"), QStringLiteral("BANESPA"), QStringLiteral("FORM. CONT."), QStringLiteral("ETIQUETAS")};
}

LayoutBoletoTexto LayoutTextoBoleto(int item)
{
    // The order must match ItensBancoBoleto. The label entry drops ImprimeEtiquetaBoleto's result,
    // so a repeated drawee just prints nothing.
    static const LayoutBoletoTexto tabela[] = {
        ImprimeBoletoHSBC, ImprimeBoletoBrasil, ImprimeBoletoMeridional, ImprimeBoletoBradesco,
        ImprimeBoletoCaixa, ImprimeBoletoUnibanco, ImprimeBoletoBanrisul, ImprimeBoletoSicredi,
        ImprimeBoletoItau, ImprimeBoletoBanespa, ImprimeBoletoFormularioContinuo,
        [](DadosBoleto& d, const ContextoBoletoTexto& c) { ImprimeEtiquetaBoleto(d, c); },
    };
    // An index outside the table returns an empty layout, which the caller must test before
    // calling.
    if (item < 0 || item >= int(std::size(tabela)))
        return {};
    return tabela[item];
}
