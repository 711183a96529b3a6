/*
 * Prints one aditivo's contract in one of three layouts: the simple term (termo), the cheque
 * layout (cheques) or the default layout (padrao). Contrato::le must succeed first. It reads the
 * aditivo's sums and dates through LeContratoAditivo, then the rate and contratante, the branch,
 * the witnesses, the linked titles and, for the cheque layout, the cheques and the ISS. imprime
 * then opens the print engine and picks a layout. The layouts share the page counter `pagina` and
 * the current line `linha`: saida flushes a page in its copies and advances the counter, and
 * cabecalho prints it. DataPorExtensoContrato writes the date in words for the place-and-date
 * lines.
 */
#include "factoring/ContratoTexto.h"
#include "factoring/EmissaoContratos.h"

#include "collection/boleto/TBoleto.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "factoring/ContratoContabil.h"
#include "factoring/EdicoesFactoring.h"

#include <QLocale>

namespace {

// One linked title as printed. prazo() counts the days from entry to due date, e.g. entry Jan 1
// and due Jan 31 give 30; it is negative if the due date comes first.
struct TituloContrato {
    QString duplicata, sacado;
    QDate entrada, vencimento;
    int prazoAdicional = 0;
    Dinheiro valor, iof, desagio;
    int prazo() const { return int(entrada.daysTo(vencimento)); }
};

// One cheque of the aditivo, read and printed only in the cheque layout.
struct ChequeContrato {
    QString banco, numero;
    Dinheiro valor;
};

// A run of n copies of c, e.g. Traco(40) is forty dashes used as a signature line.
QString Traco(int n, char c = '-') { return QString(n, QLatin1Char(c)); }

// Its segments match the widths of the bordero row built in padrao: 10, 35, 5, 10 and 14 columns
// between the bars.
const QString ReguaBordero = QStringLiteral("+----------+-----------------------------------+-----+----------+--------------+");
const QString TituloContrato1 = QStringLiteral("CONTRATO DE FOMENTO MERCANTIL, atraves de promessa de alienacao transferencia");
const QString TituloContrato2 = QStringLiteral("de titulos de credito, por endosso, prestacao de servicos e outras avencas.");

// The labels of the calculation lines, each ending in `rs` ("R$" and its blanks).
QStringList RotulosCalculo(const QDate& dataCad, const QString& rs)
{
    // The sixth label depends on the year: a 2008 date gives the IOF complementar label, a 2007
    // one gives CPMF. Callers pair it with somas.cpmf either way.
    return {QStringLiteral("Valor Bruto da Operacao.............................      ") + rs,
            QStringLiteral("Valor do Diferencial................................(-)   ") + rs,
            QStringLiteral("AD VALOREM..........................................(-)   ") + rs,
            QStringLiteral("Taxa de Cobranca, Outros............................(-)   ") + rs,
            QStringLiteral("IOF.................................................(-)   ") + rs,
            (dataCad.year() > 2007 ? QStringLiteral("IOF complementar decreto: 6339/08...................(-)   ")
                                   : QStringLiteral("CPMF................................................(-)   "))
                + rs};
}

// The eleven lines of the three paragraphs: the documents received, the contract ratified, the
// purchase of the credit rights.
QStringList TextoClausulas(bool desdeQue, bool anexo)
{
    // desdeQue picks the wording of the seventh and eighth lines. anexo makes the tenth line say
    // the titles are listed "anexo" instead of "acima".
    return {
        QStringLiteral("    A contratada recebe neste ato, a documentacao referente aos titulos"),
        QStringLiteral("negociados, respondendo a contratante pela sua origem, existencia e"),
        QStringLiteral("legitimidade, nos termos do contrato de fomento mercantil antes cele-"),
        QStringLiteral("brado, no qual ratifica o seu inteiro teor."),
        QStringLiteral("    A contratante ratifica neste ato, todas as condicoes  estabelecidas"),
        QStringLiteral("no contrato, obrigando-se a recomprar, quando assim lhe for exigido,"),
        desdeQue ? QStringLiteral("qualquer dos titulos ora negociados, desde que  os mesmos nao sejam li-")
                 : QStringLiteral("qualquer dos titulos ora negociados, juntando para tanto, notas promis-"),
        desdeQue ? QStringLiteral("quidados como dadir de pagamento, em garantia dos vicios de origem.")
                 : QStringLiteral("sorias correspondentes, em garantia dos vicios de origem."),
        QStringLiteral("    Por este aditivo, acertam a compra e venda dos direitos creditorios"),
        anexo ? QStringLiteral("representados pelos titulos de credito anexo  relacionados, e  servicos")
              : QStringLiteral("representados pelos titulos de credito acima  relacionados, e  servicos"),
        QStringLiteral("contratados."),
    };
}
// Default width is 14 columns with two decimals. The value columns of the layouts (66 in padrao,
// 56 for debits) rely on this width.
QString Valor(Dinheiro v, const char16_t* padrao = u"%14.2n") { return FormataPadrao(padrao, v); }

// One aditivo's contract being printed: what it reads, the page counter and the current line.
class Contrato {
public:
    // Keeps only a reference to the request, so the request must outlive the Contrato, as it does
    // in ImprimeContrato.
    Contrato(const PedidoContrato& p) : p(p) {}
    // Fills every field below; returns false after showing the error, and imprime must not run
    // then.
    bool le(BaseDados& base);
    void imprime();

private:
    // Writes text at a line and column of the current page through the print engine.
    void t(int linha, int coluna, const QString& texto) { ImprimeTexto(linha, coluna, texto); }
    // A page out in its copies: one page for the counter.
    void saida()
    {
        // Each physical page goes out p.copias times but counts once in pagina.
        DescarregaPaginaCopias(p.copias);
        ++pagina;
    }
    // Prints the branch name, page number and phone, and leaves linha at 6.
    void cabecalho();
    void clausulas(int linha, bool desdeQue, bool anexo);
    void localData(int linha);
    bool temDebitos() const;
    int outrosDebitos(int linha, const QString& prefixo, bool cabecalho);
    void cabecalhoBordero(int linha);
    void fechoPadrao();
    void partes(int linha);
    void padrao();
    void cabecalhoTermo(int linha);
    void termo();
    // Returns the line to write next, starting a fresh page when the line would pass 60.
    int quebra(int linha);
    void cheques();
    // ISS base of the cheque layout: ad valorem plus CPMF plus collection fee. le multiplies it by
    // percIss for issARecolher.
    Dinheiro baseIss() const { return somas.adValorem + somas.cpmf + somas.taxaCobr; }

    const PedidoContrato& p;
    // Set by le when the edition is EdicaoAditivoPorContratante; chooses cheques() unless the
    // edition is simple.
    bool layoutCheques = false;
    // Printed by cabecalho. In padrao it also tells fechoPadrao which clause wording to use (page
    // 1 says "anexo").
    int pagina = 0;
    int linha = 0;
    QString n;  // the aditivo number without leading zeros
    QDate dataCad;
    // The contratante's own aditivo number, printed by the cheque layout instead of n.
    int adContratant = 0;
    Dinheiro taxaMes;
    int codContratante = 0;
    QString contratante, cgcContratante;
    QString filial, fone, cidade, cgcFilial;
    // A percentage, e.g. 5 means 5%; le divides it by 100.
    double percIss = 0;
    // Index 0 and 1 are the first and second witness from CRECFG.
    QString testemunha[2], rg[2], cpf[2];
    QList<TituloContrato> titulos;
    QList<ChequeContrato> listaCheques;
    SomasTitulos somas;
    // The titles' net minus each typed debit; computed at the end of le.
    Dinheiro liquidoPago;
    Dinheiro issARecolher;  // the cheque layout's ISS on the fees
};

// The aditivo, its rate and the titles (and cheques in the cheque layout) are required and end the
// reading with a message. Branch and witness queries that fail or find no row leave those fields
// empty and go on.
bool Contrato::le(BaseDados& base)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Filial.DB"), QStringLiteral("CRECFG.DB"),
                                 QStringLiteral("CheqAdit.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Supplies dataCad, somas and the contratante code; erro carries LeContratoAditivo's message
    // when it fails.
    const auto c = LeContratoAditivo(base, p.filial, p.codAditiv, &erro);
    if (!c) {
        Dialogo().erro(erro);
        return false;
    }
    // Converting through a number drops leading zeros, e.g. "000123" becomes "123".
    n = QString::number(p.codAditiv.toLongLong());
    dataCad = c->dataCad;
    somas = c->somas;
    codContratante = c->contratante;
    Consulta a(base, QStringLiteral("SELECT A.Taxa_Mes, A.Ad_Contratant, C.NOME, C.CGC FROM Aditivo A JOIN Clifor C "
                                    "ON C.Filial = A.Filial AND C.Cod_Clifor = A.Contratant "
                                    "WHERE A.Filial = ? AND A.Cod_Aditiv = ?"),
               {p.filial, p.codAditiv});
    // No matching aditivo row also ends the reading, like a failed query.
    if (!a.executa(&erro) || !a.proximo()) {
        Dialogo().erro(erro);
        return false;
    }
    taxaMes = a.dinheiro(QStringLiteral("Taxa_Mes"));
    adContratant = int(a.inteiro(QStringLiteral("Ad_Contratant")));
    contratante = a.texto(QStringLiteral("NOME"));
    // Trimmed before MascaraCnpjContrato formats it in partes.
    cgcContratante = a.texto(QStringLiteral("CGC")).trimmed();
    Consulta f(base, QStringLiteral("SELECT NOME, FIL_FONE, Fil_Cidade, CGC, PERC_ISSQN FROM Filial WHERE Filial = ?"),
               {p.filial});
    if (f.executa() && f.proximo()) {
        filial = f.texto(QStringLiteral("NOME"));
        fone = f.texto(QStringLiteral("FIL_FONE"));
        cidade = f.texto(QStringLiteral("Fil_Cidade"));
        cgcFilial = f.texto(QStringLiteral("CGC"));
        // Column 4 is PERC_ISSQN, read by position.
        percIss = f.valor(4).toDouble();
    }
    Consulta w(base, QStringLiteral("SELECT Testemunha1, RG1, CPF1, Testemunha2, RG2, CPF2 FROM CRECFG WHERE Filial = ?"),
               {p.filial});
    if (w.executa() && w.proximo())
        for (int i = 0; i < 2; ++i) {
            // Columns 3*i to 3*i+2: i = 0 reads Testemunha1, RG1, CPF1; i = 1 reads columns 3 to
            // 5.
            testemunha[i] = w.valor(3 * i).toString();
            rg[i] = w.valor(3 * i + 1).toString();
            cpf[i] = w.valor(3 * i + 2).toString();
        }
    // The links in their order; a link whose title is gone is left out.
    Consulta q(base, QStringLiteral("SELECT D.DUPLICATA, S.NOME, D.DATA_ENT, D.DATA_VEN, D.PrazoAdicional, D.VALOR, "
                                    "D.Vlr_IOF, D.Vlr_Desag FROM Aditdupl L JOIN Duplicat D ON D.Filial = L.Filial "
                                    "AND D.SISTEMA = L.SISTEMA AND D.Cod_Clifor = L.Cod_Clifor AND D.DUPLICATA = L.DUPLICATA "
                                    "AND D.DATA_ENT = L.DATA_ENT LEFT JOIN Clifor S ON S.Filial = D.Filial "
                                    "AND S.Cod_Clifor = D.Cod_Clifor WHERE L.Aditivo = ? AND L.Filial = ? "
                                    "ORDER BY L.SISTEMA, L.Cod_Clifor, L.DUPLICATA, L.DATA_ENT"),
               {p.codAditiv, p.filial});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The brace order follows the SELECT column order; the sacado name comes through a LEFT JOIN
    // and is empty when the client row is missing.
    while (q.proximo())
        titulos << TituloContrato{q.valor(0).toString(),
                                  q.valor(1).toString(),
                                  Consulta::dataDe(q.valor(2)),
                                  Consulta::dataDe(q.valor(3)),
                                  q.valor(4).toInt(),
                                  Dinheiro::deVariant(q.valor(5)),
                                  Dinheiro::deVariant(q.valor(6)),
                                  Dinheiro::deVariant(q.valor(7))};
    // Only this edition reads cheques and computes the ISS; the other layouts leave listaCheques
    // and issARecolher empty.
    layoutCheques = p.edicao == EdicaoAditivoPorContratante;
    if (layoutCheques) {
        Consulta ch(base, QStringLiteral("SELECT B.NOME, C.NumCheque, C.Valor FROM CheqAdit C LEFT JOIN Banco B "
                                         "ON B.Filial = C.Filial AND B.Cod_Banco = C.Cod_Banco WHERE C.Filial = ? "
                                         "AND C.Aditivo = ? ORDER BY C.Sistema, C.Cod_Banco, C.NumCheque, C.Emissao"),
                    {p.filial, p.codAditiv});
        if (!ch.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (ch.proximo())
            listaCheques << ChequeContrato{ch.valor(0).toString(), ch.valor(1).toString(), Dinheiro::deVariant(ch.valor(2))};
        // vezes gives no value when the product is out of range, which stops the reading with
        // MensagemValorForaDoLimite. Example: base 100.00 with percIss 5 gives 5.00.
        const std::optional<Dinheiro> iss = baseIss().vezes(percIss / 100.0);
        if (!iss) {
            Dialogo().erro(MensagemValorForaDoLimite);
            return false;
        }
        issARecolher = *iss;
    }
    // Only debits with non-blank text count, the same test as temDebitos. Example: net 1000.00
    // with debits "Tarifa" 50.00 and a blank one of 20.00 gives 950.00.
    liquidoPago = somas.liquido;
    for (const DebitoContrato& d : p.debitos)
        if (!d.texto.trimmed().isEmpty())
            liquidoPago -= d.valor;
    return true;
}

// In the cheque layout the header advances the counter itself, so pagina 0 prints as page 1.
void Contrato::cabecalho()
{
    if (layoutCheques)
        ++pagina;
    t(2, 1, filial);
    t(2, 72, QStringLiteral("PAG.:") + FormataPadrao(u"%3d", int64_t(pagina)));
    t(3, 1, QStringLiteral("Fone/Fax: ") + fone);
    linha = 6;
}

// Writes one clause line per row from l and leaves linha on the last line written.
void Contrato::clausulas(int l, bool desdeQue, bool anexo)
{
    for (const QString& x : TextoClausulas(desdeQue, anexo))
        t(l++, 5, x);
    linha = l - 1;
}

// The branch's city with its comma at column 56, the date at 58.
void Contrato::localData(int l)
{
    const QString c = cidade.trimmed() + QStringLiteral(", ");
    // A city too long for the comma to land at 56 is clamped to start at column 1.
    t(l, std::max(1, 58 - int(c.size())), c);
    t(l, 58, DataPorExtensoContrato(dataCad));
}

bool Contrato::temDebitos() const
{
    for (const DebitoContrato& d : p.debitos)
        if (!d.texto.trimmed().isEmpty())
            return true;
    return false;
}

// The typed other debits from `l`, under their header when `cabecalho`; returns the next free line.
int Contrato::outrosDebitos(int l, const QString& prefixo, bool cabecalho)
{
    if (!temDebitos())
        return l;
    if (cabecalho)
        t(l++, 4, QStringLiteral("------------- OUTROS DEBITOS (PENDENCIAS) -------------"));
    for (const DebitoContrato& d : p.debitos) {
        if (d.texto.trimmed().isEmpty())
            continue;
        // The text is padded or cut to 52 columns. Its value at column 56 is printed only when it
        // is non-zero.
        t(l, 4, FormataPadrao(u"%-52.52s", d.texto));
        if (d.valor != Dinheiro())
            t(l, 56, prefixo + Valor(d.valor));
        ++l;
    }
    return l;
}

// Title, ruler, column header and ruler take l to l+3; linha is left on l+4 for the first row.
void Contrato::cabecalhoBordero(int l)
{
    t(l, 1, QStringLiteral("2. RELACAO DOS TITULOS OBJETO DO CONTRATO (BORDERO)"));
    t(l + 1, 1, ReguaBordero);
    t(l + 2, 1, QStringLiteral("|Documento |Sacado                             |Prazo|Vencimento|         Valor|"));
    t(l + 3, 1, ReguaBordero);
    linha = l + 4;
}

// Clauses, place and date and the signatures of a page of the default layout.
void Contrato::fechoPadrao()
{
    clausulas(43, EdicaoClausulasDesdeQue(p.edicao), pagina == 1);
    localData(56);
    t(59, 28, QStringLiteral("CONTRATANTE: ") + Traco(40));
    t(60, 41, contratante);
    t(63, 28, QStringLiteral("CONTRATADA : ") + Traco(40));
    t(64, 41, filial);
}

// The contract's head of a calculation page: its titles, the parties and the calculation.
void Contrato::partes(int l)
{
    // Only the contratante's CNPJ goes through the mask; the branch's is printed as read.
    t(l, 1, QStringLiteral("CONTRATANTE: ") + contratante);
    t(l + 1, 1, QStringLiteral("CGC / MF   : ") + MascaraCnpjContrato(cgcContratante));
    t(l + 3, 1, QStringLiteral("CONTRATADA : ") + filial);
    t(l + 4, 1, QStringLiteral("CGC / MF   : ") + cgcFilial);
    t(l + 5, 1, Traco(80));
    t(l + 6, 1, QStringLiteral("1. CALCULO DA OPERACAO"));
}

// The bordero pages go out first, numbered from 2, and the calculation page last, numbered 1. Only
// the last bordero page gets the clauses and signatures.
void Contrato::padrao()
{
    const int ed = p.edicao;
    const bool lei10925 = EdicaoEntre(ed, {EdicaoFomento, EdicaoFomento260});
    // Starting at 2 gives the bordero's first page "PAG.: 2" and makes fechoPadrao use the "acima"
    // wording there.
    pagina = 2;
    cabecalho();
    cabecalhoBordero(7);
    int quantidade = 0;
    for (const TituloContrato& x : titulos) {
        ++quantidade;
        // The first page holds rows 11 to 39 and later pages rows 10 to 39. Example: 45 titles put
        // 29 on page 2 and 16 on page 3. Pages that break carry no clauses.
        if (linha == 40) {
            saida();
            LimpaPagina();
            cabecalho();
            cabecalhoBordero(6);
        }
        t(linha, 1, QStringLiteral("|") + FormataPadrao(u"%-10.10s", x.duplicata) + QStringLiteral("|")
                        + FormataPadrao(u"%-35.35s", x.sacado) + QStringLiteral("| ")
                        + FormataPadrao(u"%3d", int64_t(x.prazo())) + QStringLiteral(" |")
                        + x.vencimento.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("|") + Valor(x.valor)
                        + QStringLiteral("|"));
        ++linha;
    }
    t(linha, 1, ReguaBordero);
    if (lei10925) {
        ++linha;
        t(linha, 1, QStringLiteral("            TOTAL: ") + QString::number(quantidade) + QStringLiteral(" Titulo(s)"));
        t(linha, 66, Valor(somas.valor));
    }
    fechoPadrao();
    saida();

    // The calculation page, numbered 1.
    pagina = 1;
    LimpaPagina();
    cabecalho();
    t(6, 1, TituloContrato1);
    t(7, 1, TituloContrato2);
    t(10, 27, QStringLiteral("ADITIVO CONTRATUAL: ") + n);
    partes(13);
    // The monthly factor line is left out for editions EdicaoContratoSemFatorMensal selects.
    if (!EdicaoContratoSemFatorMensal(ed))
        t(21, 4, QStringLiteral("Fator Mensal..............................") + FormataPadrao(u"%8.4f", taxaMes)
                     + QStringLiteral("%"));
    const QStringList rotulos = RotulosCalculo(dataCad, QStringLiteral("R$  "));
    // Same order as the labels; somas.cpmf goes with the sixth label whichever text it has.
    const Dinheiro valores[] = {somas.valor, somas.desagio, somas.adValorem, somas.taxaCobr, somas.iof, somas.cpmf};
    for (int i = 0; i < 6; ++i)
        t(22 + i, 4, rotulos[i] + Valor(valores[i]));
    int l = 28;
    if (temDebitos())
        t(l++, 4, QStringLiteral("------------- OUTROS DEBITOS (PENDENCIAS) -------------"));
    if (lei10925)
        t(l++, 4, QStringLiteral("DISPENSADO RETENCAO TRIBUTOS FEDERAIS LEI 10925/04."));
    // Header false because the header was already written above the law line.
    l = outrosDebitos(l, QStringLiteral("(-)   R$  "), false);
    t(l, 66, Traco(15));
    t(++l, 4, QStringLiteral("Valor Liquido Pago..................................      R$  ") + Valor(liquidoPago));
    t(++l, 1, Traco(80));
    fechoPadrao();
    saida();
}

// Heading on l, column titles on l+2, linha left on l+3 for the first title.
void Contrato::cabecalhoTermo(int l)
{
    t(l, 4, QStringLiteral("DISCRIMINACAO DOS TITULOS"));
    t(l + 2, 4, QStringLiteral("No.TITULO"));
    t(l + 2, 15, QStringLiteral("VENCIMENTO"));
    t(l + 2, 35, QStringLiteral("VALOR"));
    t(l + 2, 43, QStringLiteral("SACADO"));
    linha = l + 3;
}

// The simple layout: the term with its titles, totals, clauses and signatures, then a separate
// calculation page. It never calls cabecalho, so no page numbers are printed.
void Contrato::termo()
{
    const QString r3 = QStringLiteral("(-)   R$   ");
    pagina = 1;
    t(1, 4, QStringLiteral("CONTRATO DE FOMENTO MERCANTIL No.: ") + n);
    t(2, 4, QStringLiteral("TERMO DE ADITIVO"));
    t(4, 4, QStringLiteral("CONTRATANTE: ") + contratante);
    t(6, 4, QStringLiteral("CONTRATADA : ") + filial);
    t(8, 4, QStringLiteral("Pelo presente TERMO ADITIVO DE CONTRATO, as partes supra"));
    t(9, 4, QStringLiteral("qualificadas, acordam:"));
    t(11, 4, QStringLiteral("I) A CONTRATADA, nos termos do CONTRATO DE FOMENTO"));
    t(12, 4, QStringLiteral("MERCANTIL No.: ") + n + QStringLiteral("  ao qual vincula-se o presente TERMO,"));
    t(13, 4, QStringLiteral("adquire da CONTRATANTE, os seguintes titulos:"));
    cabecalhoTermo(15);
    for (const TituloContrato& x : titulos) {
        if (linha == 59) {
            saida();
            LimpaPagina();
            cabecalhoTermo(1);
        }
        t(linha, 4, x.duplicata);
        t(linha, 15, x.vencimento.toString(QStringLiteral("dd/MM/yyyy")));
        t(linha, 26, Valor(x.valor));
        t(linha, 43, x.sacado);
        ++linha;
    }
    // These totals use somas.liquido, while the calculation page shows liquidoPago, which also
    // deducts the debits. Example: 10000.00 face and 9200.00 net give deductions of 800.00.
    int l = linha + 1;
    t(l, 4, QStringLiteral("Valor total dos titulos: ") + Valor(somas.valor));
    t(++l, 4, QStringLiteral("Valor das deducoes.....: ") + Valor(somas.valor - somas.liquido));
    t(++l, 4, QStringLiteral("Valor liquido pago.....: ") + Valor(somas.liquido));
    if (l > 31) {
        saida();
        LimpaPagina();
        t(3, 27, QStringLiteral("ADITIVO CONTRATUAL: ") + n);
        t(8, 4, QStringLiteral("CONTRATANTE: ") + contratante);
        t(11, 4, QStringLiteral("CONTRATADA : ") + filial);
        l = 11;
    }
    l += 2;
    for (const QString& x : {QStringLiteral("II) A contratada recebe neste ato, a documentacao referente aos titulos"),
                             QStringLiteral("negociados, respondendo a CONTRATANTE pela sua origem, existencia e"),
                             QStringLiteral("legitimidade, nos termos do CONTRATO DE FOMENTO MERCANTIL cele-"),
                             QStringLiteral("brado, no qual ratifica em seu inteiro teor.")})
        t(l++, 4, x);
    l += 1;
    // The credit date, cheques, bank, agency and account are printed as the request holds them.
    t(l, 4, QStringLiteral("III) O Valor liquido da operacao sera disponibilizado no dia ") + p.dataCredito);
    t(++l, 4, QStringLiteral("mediante ") + p.cheques);
    t(++l, 4, QStringLiteral("do banco ") + p.banco + QStringLiteral(" agencia ") + p.agencia + QStringLiteral(" conta numero ")
                  + p.conta + QStringLiteral("."));
    l += 2;
    for (const QString& x : {QStringLiteral("E, por estarem assim justas e contratadas, as partes assinam o presente"),
                             QStringLiteral("TERMO em 3 (tres) vias de igual teor e forma, na presenca das testemu-"),
                             QStringLiteral("nhas abaixo.")})
        t(l++, 4, x);
    l += 2;
    t(l, 4, cidade.trimmed() + QStringLiteral(", ") + DataPorExtensoContrato(dataCad));
    l += 4;
    t(l, 4, Traco(40));
    t(l + 1, 4, contratante);
    l += 3;
    t(l, 4, Traco(40));
    t(l + 1, 4, filial);
    l += 3;
    t(l, 4, QStringLiteral("TESTEMUNHAS"));
    for (int i = 0; i < 2; ++i) {
        l += 3;
        t(l, 4, Traco(40));
        t(l + 1, 4, testemunha[i] + QStringLiteral(" - RG: ") + rg[i] + QStringLiteral(" - CPF: ") + cpf[i]);
    }
    saida();

    // The calculation page.
    LimpaPagina();
    t(3, 27, QStringLiteral("ADITIVO CONTRATUAL: ") + n);
    t(8, 4, QStringLiteral("CONTRATANTE: ") + contratante);
    t(11, 4, QStringLiteral("CONTRATADA : ") + filial);
    t(14, 1, Traco(80, '='));
    t(16, 30, QStringLiteral("1. CALCULO DA OPERACAO"));
    t(18, 1, Traco(80, '='));
    t(20, 4, QStringLiteral("Fator Mensal...............................") + FormataPadrao(u"%8.4f", taxaMes)
                 + QStringLiteral("%"));
    const QStringList rotulos = RotulosCalculo(dataCad, QStringLiteral("R$   "));
    const Dinheiro valores[] = {somas.valor, somas.desagio, somas.adValorem, somas.taxaCobr, somas.iof, somas.cpmf};
    for (int i = 0; i < 6; ++i)
        t(21 + i, 4, rotulos[i] + Valor(valores[i]));
    // Only the simple layout prints this value (somas.mp135).
    t(27, 4, QStringLiteral("Valor lei 10.833/04.................................") + r3 + Valor(somas.mp135));
    l = 28;
    if (temDebitos())
        l = outrosDebitos(l + 1, r3, true);
    t(l, 66, Traco(15));
    t(++l, 4, QStringLiteral("Valor Liquido Pago..................................      R$   ") + Valor(liquidoPago));
    t(++l, 1, Traco(80, '='));
    saida();
}

// Edition 155 from the cheque list on: a line past 60 goes to the next page, at line 2.
int Contrato::quebra(int l)
{
    if (l > 60) {
        saida();
        LimpaPagina();
        return 2;
    }
    return l;
}

void Contrato::cheques()
{
    const QString r3 = QStringLiteral("(-)   R$   ");
    // cabecalho raises this to 1 before printing it.
    pagina = 0;
    cabecalho();
    t(6, 1, TituloContrato1);
    t(7, 1, TituloContrato2);
    t(9, 27, QStringLiteral("CONTRATANTE NR....: ") + QString::number(codContratante));
    t(10, 27, QStringLiteral("ADITIVO CONTRATUAL: ") + QString::number(adContratant));
    t(11, 27, QStringLiteral("DATA..............: ") + dataCad.toString(QStringLiteral("dd/MM/yyyy")));
    partes(13);
    t(21, 4, QStringLiteral("Fator Mensal...............................") + FormataPadrao(u"%8.4f", taxaMes)
                 + QStringLiteral("%"));
    t(22, 4, QStringLiteral("Valor de Face dos Titulos...........................      R$   ") + Valor(somas.valor));
    t(23, 4, QStringLiteral("Dif. Compra dos Titulos.............................") + r3 + Valor(somas.desagio));
    // This layout merges ad valorem and CPMF into one line.
    t(24, 4, QStringLiteral("ADVALOREM...........................................") + r3
                 + Valor(somas.adValorem + somas.cpmf));
    t(25, 4, QStringLiteral("Taxa de Cobranca, Outros............................") + r3 + Valor(somas.taxaCobr));
    t(26, 4, QStringLiteral("IOF.................................................") + r3 + Valor(somas.iof));
    int l = outrosDebitos(27, r3, true);
    const Dinheiro base = baseIss();
    t(l, 66, Traco(15));
    t(++l, 4, QStringLiteral("Valor Liquido Pago..................................      R$   ") + Valor(liquidoPago));
    // Both come from baseIss: the base is summed here, the ISS was computed in le.
    t(++l, 4, QStringLiteral("Base ISS............................................      R$   ") + Valor(base));
    t(++l, 4, QStringLiteral("ISS a Recolher......................................      R$   ") + Valor(issARecolher));
    t(++l, 1, Traco(80));
    l += 2;
    t(l, 1, QStringLiteral("    O calculo supra citado, define o valor liquido a ser pago pela aquisicao dos"));
    t(++l, 1, QStringLiteral("ativos especificados neste contrato."));
    // Every line from here on may pass to the next page.
    auto proxima = [&](int salto) { return l = quebra(l + salto); };
    // The cheque table is printed only when the aditivo has cheques.
    if (!listaCheques.isEmpty()) {
        t(proxima(2), 1, QStringLiteral("    A CONTRATADA adquire da CONTRATANTE, os titulos arrolados a seguir, pelo va-"));
        t(proxima(1), 1, QStringLiteral("lor liquido, supramencionado, por meio do(s) cheque(s):"));
        t(proxima(2), 1, Traco(80));
        proxima(1);
        t(l, 6, QStringLiteral("Banco"));
        t(l, 44, QStringLiteral("Cheque"));
        t(l, 66, QStringLiteral("Valor"));
        t(proxima(1), 1, Traco(80));
        for (const ChequeContrato& c : listaCheques) {
            proxima(1);
            t(l, 6, c.banco);
            t(l, 44, c.numero);
            t(l, 57, Valor(c.valor));
        }
        t(proxima(1), 1, Traco(80));
    }
    t(proxima(3), 1, QStringLiteral("2. RELACAO DOS TITULOS OBJETO DO CONTRATO (BORDERO)"));
    t(proxima(1), 1, Traco(80));
    proxima(1);
    t(l, 1, QStringLiteral("Documento  Sacado"));
    t(l, 41, QStringLiteral("Vencto.  Prz      Valor     IOF   Difer."));
    t(proxima(1), 1, Traco(80));
    for (const TituloContrato& x : titulos) {
        proxima(1);
        t(l, 1, FormataPadrao(u"%-10.10s", x.duplicata));
        t(l, 12, FormataPadrao(u"%-28.28s", x.sacado));
        t(l, 41, x.vencimento.toString(QStringLiteral("dd/MM/yy")));
        // The printed term adds the extra days, e.g. 30 days plus 5 additional print 35.
        t(l, 50, FormataPadrao(u"%3d", int64_t(x.prazo() + x.prazoAdicional)));
        t(l, 54, Valor(x.valor, u"%10.2n"));
        t(l, 65, Valor(x.iof, u"%7.2n"));
        t(l, 72, Valor(x.desagio, u"%8.2n"));
    }
    t(proxima(1), 1, Traco(80));
    proxima(2);
    // This layout always uses the "desde que" wording and "acima". The first line goes on the line
    // proxima(2) already reached, the others each advance one.
    const QStringList texto = TextoClausulas(true, false);
    for (int i = 0; i < texto.size(); ++i)
        t(i == 0 ? l : proxima(1), 5, texto[i]);
    localData(proxima(3));
    // Two 38-dash signature lines: columns 1 to 38 and 43 to 80.
    t(proxima(3), 1, Traco(38) + QString(4, QLatin1Char(' ')) + Traco(38));
    proxima(1);
    t(l, 14, QStringLiteral("CONTRATANTE"));
    t(l, 57, QStringLiteral("CONTRATADA"));
    proxima(1);
    t(l, 1, contratante.left(38));
    t(l, 43, filial.left(38));
    const QString rotulos[] = {QStringLiteral("TESTEMUNHA: "), QStringLiteral("RG........: "), QStringLiteral("CPF.......: ")};
    const QString* campos[] = {testemunha, rg, cpf};
    // Witness names are cut to 32 characters; RG and CPF are printed whole. The first witness is
    // at column 13, the second at 48.
    for (int i = 0; i < 3; ++i) {
        proxima(i == 0 ? 3 : 1);
        t(l, 1, rotulos[i]);
        t(l, 13, i == 0 ? campos[i][0].left(32) : campos[i][0]);
        t(l, 48, i == 0 ? campos[i][1].left(32) : campos[i][1]);
    }
    saida();
}

void Contrato::imprime()
{
    // The printer is chosen before the page size is set, so the chosen printer's lines per page
    // count.
    EstadoImpressao& e = Impressao();
    EscolheImpressora();
    // The contract is laid out on a 66-line form: a shorter page would cut its signatures.
    e.TamanhoPagina = std::max(e.LinhasPorPagina > 0 ? e.LinhasPorPagina : e.TamanhoPagina, 66);
    e.ColunasPagina = 80;
    Sessao().LinhaAtual = 99;
    Sessao().NumeroPagina = 1;  // the engine writes from page 1; the contract numbers its own pages
    AbreImpressao();
    LimpaPagina();
    // EdicaoSimples is tested first, so a simple edition prints the term even when layoutCheques
    // is set.
    if (EdicaoSimples(p.edicao))
        termo();
    else if (layoutCheques)
        cheques();
    else
        padrao();
    FechaImpressao();
}

}  // namespace

// Day with two digits, month by name, year with four digits, e.g. 5 March 2009 gives "05 de Marco
// de 2009". March is spelled without the cedilla; other months are as the Brazilian Portuguese
// QLocale names them.
QString DataPorExtensoContrato(const QDate& d)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    const QString mes = d.month() == 3 ? QStringLiteral("Marco") : br.monthName(d.month());
    return QStringLiteral("%1 de %2 de %3").arg(d.day(), 2, 10, QLatin1Char('0')).arg(mes).arg(d.year(), 4, 10, QLatin1Char('0'));
}

// False when the reading failed, after its message; otherwise prints and returns true.
bool ImprimeContrato(BaseDados& base, const PedidoContrato& p)
{
    Contrato c(p);
    if (!c.le(base))
        return false;
    c.imprime();
    return true;
}
