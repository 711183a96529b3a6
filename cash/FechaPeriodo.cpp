/*
 * Builds and prints the cash period-closing strip in text mode. ImprimeTextoFechaPeriodo checks
 * access and gathers the movement rows: the store-chain edition uses MontaMovimentoLojas and the
 * gift cheques, and every other edition uses MovimentoFechaPeriodo and MovimentoLocal, which read
 * one UNION ALL query and then NomesMovimento names the rows. Some editions also count pieces, and
 * then ImprimeFechaPeriodo writes the strip. Every printed line goes through FitaCaixa, which
 * pages on the session's LinhaAtual and the global print state. IniciaFitaCaixa must run before
 * the first line, and DescarregaPagina and FechaImpressao run after the last.
 */
#include "cash/FechaPeriodo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "cash/CaixaLoja.h"
#include "cash/FechaPeriodoLojas.h"
#include "cash/FitaFechaPeriodo.h"

#include <QHash>
#include <algorithm>

namespace {
constexpr int CodigoMesAnterior = 145;
constexpr int CodigoUmDia = 114;
constexpr int CodigoPagamentos = 115;
// Note operation natures whose items PecasFechaPeriodo counts as pieces; items of any other nature
// are skipped in code, not in SQL.
const QList<int> NaturezasPecas{512, 612, 5102, 6102, 599, 699, 5949, 6949};

// Histories whose settlements count as payments in the commission edition.
QString condicaoHistorico(const QString& campo)
{
    // Returns a fragment that starts with " AND", so it can be appended straight after the WHERE's
    // last condition. Histories with no BASECOMIS, or one other than 'N', pass.
    return QStringLiteral(" AND %1 IN (SELECT Cod_Histo FROM HISTCC WHERE BASECOMIS IS NULL OR BASECOMIS <> 'N')")
        .arg(campo);
}
}  // namespace

// The checks run in a fixed order, and one call can ask more than one code. In the chain edition,
// a user who passed the month check with code 145 is still asked 114 or 115 when printing text.
bool AcessoFechaPeriodo(const ParametrosFechaPeriodo& p, int edicao, const QString& nivel, const QDate& hoje,
                        const std::function<bool(int)>& pedeSenha)
{
    // Only the month is compared: the same month of another year asks nothing.
    if (edicao == EdicaoRedeLojas && p.inicio.month() != hoje.month() && nivel != QLatin1String("ADM")
        && nivel != QLatin1String("SUP") && !pedeSenha(CodigoMesAnterior))
        return false;
    // These editions always ask a code. Edition 112 with inicio == fim asks 114, and a range of
    // several days asks 145.
    if (EdicaoTextoObrigatorio(edicao))
        return pedeSenha(p.inicio == p.fim ? CodigoUmDia : CodigoMesAnterior);
    if (p.impressaoTexto)
        return pedeSenha(p.somentePagamentos ? CodigoPagamentos : CodigoUmDia);
    return true;
}

// Payments (XA, XP) are always read, and the four sale codes are placed before them unless only
// payments are wanted. The row order comes from the query's ORDER BY, not from this list.
bool MovimentoFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema,
                           int edicao, QList<MovimentoCaixa>* linhas, QString* erro)
{
    QStringList codigos{QStringLiteral("XA"), QStringLiteral("XP")};
    if (!p.somentePagamentos)
        codigos = QStringList{QStringLiteral("VA"), QStringLiteral("VP"), QStringLiteral("VX"), QStringLiteral("VZ")} + codigos;
    return MovimentoLocal(base, p, filial, sistema, edicao, codigos, false, linhas, erro);
}

// Each requested code adds one SELECT branch with the same column names in the same order, so the
// branches line up under UNION ALL. `valores` receives each branch's parameters in the same order
// as its ? marks, and the branches are added in the same order the marks appear in the joined SQL.
bool MovimentoLocal(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema, int edicao,
                    const QStringList& codigos, bool pagamentosSimples, QList<MovimentoCaixa>* linhas, QString* erro)
{
    if (!base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "Notas.DB", "HISTCC.DB", "Clifor.DB", "VENDEDOR.DB"}, erro))
        return false;
    QStringList ramos;
    QVariantList valores;
    // The commission-history filter applies only to payment branches, in edition 164, and only
    // when the caller has not asked for simple payments.
    const QString historico = edicao == EdicaoHistoricoComissao && !pagamentosSimples
                                  ? condicaoHistorico(QStringLiteral("A.COD_HISTO"))
                                  : QString();
    // Reads titles from DUPLICAT by entry date and the COD_VEND1 range. `tipo` is inserted into
    // the SQL as written, which splits 'A' titles (VA) from all others, nulls included (VP).
    auto venda = [&](const char* codigo, const char* tipo) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, VALOR, "
                     "VALOR AS VALORVDA, 0.0 AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, COD_VEND1 AS VENDEDOR, "
                     "FILIAL AS FORMAPAGTO, TIPOMOVIMENTO AS SEMLIMITE, NOTA, DATA_ENT FROM DUPLICAT "
                     "WHERE FILIAL = ? AND SISTEMA = ? AND DATA_ENT BETWEEN ? AND ? AND COD_VEND1 BETWEEN ? AND ? AND %2")
                     .arg(QLatin1String(codigo), QLatin1String(tipo));
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    // Reads notes by the given stock history. With `conserto` set, the note value goes to VALORLAV
    // and VALORCOND is zero, otherwise the reverse. VX uses history 55 with conserto set, and VZ
    // uses history 54 without it.
    auto nota = [&](const char* codigo, int historicoEstoque, bool conserto) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, CAST(NUM_NOTA AS VARCHAR(10)) AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, "
                     "VLR_NOTA AS VALOR, 0.0 AS VALORVDA, 0.0 AS VALORPGT, %2 AS VALORCOND, %3 AS VALORLAV, "
                     "COD_VEND1 AS VENDEDOR, FILIAL AS FORMAPAGTO, ' ' AS SEMLIMITE, NUM_NOTA AS NOTA, DT_ENTRADA AS DATA_ENT FROM NOTAS "
                     "WHERE FILIAL = ? AND DT_ENTRADA BETWEEN ? AND ? AND EST_HIST = %4 AND COD_VEND1 BETWEEN ? AND ?")
                     .arg(QLatin1String(codigo), conserto ? QStringLiteral("0.0") : QStringLiteral("VLR_NOTA"),
                          conserto ? QStringLiteral("VLR_NOTA") : QStringLiteral("0.0"))
                     .arg(historicoEstoque);
        valores << filial << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    // Payment rows put the cashier code COD_CAIXA in VENDEDOR, so they group and sort under the
    // cashier, not the seller.
    auto pagamento = [&](const char* codigo, bool parcela) {
        // "Somente Pagamentos" reads each settlement with its title: one without it is left out.
        const QString de = p.somentePagamentos && !pagamentosSimples
                               ? QStringLiteral("BAIXADPL A JOIN DUPLICAT B ON B.FILIAL = A.FILIAL AND B.SISTEMA = "
                                                "A.SISTEMA AND B.COD_CLIFOR = A.COD_CLIFOR AND B.DUPLICATA = "
                                                "A.DUPLICATA AND B.DATA_ENT = A.DATA_ENT")
                               : QStringLiteral("BAIXADPL A");
        // Discount settlements are no instalment payments.
        const bool semDesconto = parcela && !pagamentosSimples;
        // XA is a settlement dated on its title's entry date. XP is any later settlement, and
        // unless the caller asked for simple payments, TIPOBAIXA 'D' is excluded.
        const QString quando = !parcela ? QStringLiteral("A.DATA_ENT = A.DATA_PAG")
                               : semDesconto ? QStringLiteral("A.DATA_ENT <> A.DATA_PAG AND (A.TIPOBAIXA <> ? OR A.TIPOBAIXA IS NULL)")
                                             : QStringLiteral("A.DATA_ENT <> A.DATA_PAG");
        ramos << QStringLiteral(
                     "SELECT A.FILIAL, A.DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, A.COD_CLIFOR AS CLIENTE, A.VALOR, "
                     "0.0 AS VALORVDA, A.VALOR AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, A.COD_CAIXA AS VENDEDOR, "
                     "A.DADIRPAGTO AS FORMAPAGTO, ' ' AS SEMLIMITE, 0 AS NOTA, A.DATA_ENT FROM %2 "
                     "WHERE A.FILIAL = ? AND A.SISTEMA = ? AND A.DATA_PAG BETWEEN ? AND ? AND A.COD_CAIXA BETWEEN ? AND ? "
                     "AND %3%4")
                     .arg(QLatin1String(codigo), de, quando, historico);
        // The extra "D" is pushed last because its ? follows the COD_CAIXA range in the WHERE. The
        // history fragment after it has no parameters.
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
        if (semDesconto)
            valores << QStringLiteral("D");
    };
    if (codigos.contains(QLatin1String("VA")))
        venda("VA", "TIPO_VCTO = 'A'");
    if (codigos.contains(QLatin1String("VP")))
        venda("VP", "(TIPO_VCTO <> 'A' OR TIPO_VCTO IS NULL)");
    if (codigos.contains(QLatin1String("VX")))
        nota("VX", 55, true);
    if (codigos.contains(QLatin1String("VZ")))
        nota("VZ", 54, false);
    if (codigos.contains(QLatin1String("XA")))
        pagamento("XA", false);
    if (codigos.contains(QLatin1String("XP")))
        pagamento("XP", true);
    // The list is cleared before the empty check, so an empty `codigos` returns true with no rows.
    linhas->clear();
    if (ramos.isEmpty())
        return true;
    // UNION ALL: two equal settlements are two payments.
    Consulta q(base, ramos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY VENDEDOR, MOVIMENTO, DOCUMENTO"),
               valores);
    if (!q.executa(erro))
        return false;

    // Each row is copied field by field through the UNION's column aliases, so every branch must
    // keep those aliases.
    while (q.proximo()) {
        MovimentoCaixa m;
        m.filial = static_cast<int>(q.inteiro(QStringLiteral("FILIAL")));
        m.documento = q.texto(QStringLiteral("DOCUMENTO"));
        m.movimento = q.texto(QStringLiteral("MOVIMENTO"));
        m.cliente = q.inteiro(QStringLiteral("CLIENTE"));
        m.valor = q.dinheiro(QStringLiteral("VALOR"));
        m.valorVda = q.dinheiro(QStringLiteral("VALORVDA"));
        m.valorPgt = q.dinheiro(QStringLiteral("VALORPGT"));
        m.valorCond = q.dinheiro(QStringLiteral("VALORCOND"));
        m.valorLav = q.dinheiro(QStringLiteral("VALORLAV"));
        m.vendedor = static_cast<int>(q.inteiro(QStringLiteral("VENDEDOR")));
        m.formaPagto = static_cast<int>(q.inteiro(QStringLiteral("FORMAPAGTO")));
        m.semLimite = q.texto(QStringLiteral("SEMLIMITE"));
        m.nota = q.inteiro(QStringLiteral("NOTA"));
        m.dataEnt = Consulta::dataDe(q.valor(QStringLiteral("DATA_ENT")));
        linhas->append(m);
    }
    // Names are filled only after all rows are read, so the lookups run outside the main query.
    NomesMovimento(base, linhas);
    return true;
}

// Fills client and seller names with one scalar query per distinct key, and the result is cached.
// A missing name is cached as an empty string, so it is not looked up again.
void NomesMovimento(BaseDados& base, QList<MovimentoCaixa>* linhas)
{
    QHash<qint64, QString> clientes;
    QHash<int, QString> vendedores;
    auto nome = [&](const QString& sql, const QVariantList& v) {
        const QVariant r = Consulta::escalar(base, sql, v);
        return r.isNull() ? QString() : r.toString();
    };
    for (MovimentoCaixa& m : *linhas) {
        // The branch goes above bit 40, so keys stay distinct while client codes are non-negative
        // and below 2^40. For example, branch 2 with client 15 gives 2·2^40 + 15.
        const qint64 chaveCli = (qint64(m.filial) << 40) | m.cliente;
        if (!clientes.contains(chaveCli))
            clientes.insert(chaveCli, nome(QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                           {m.filial, m.cliente}));
        m.nomeCli = clientes.value(chaveCli);
        // The key stays distinct while seller codes are below 1,000,000. For example, branch 3
        // with seller 42 gives 3000042.
        const int chaveVend = m.filial * 1000000 + m.vendedor;
        if (!vendedores.contains(chaveVend))
            vendedores.insert(chaveVend,
                              nome(QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"),
                                   {m.filial, m.vendedor}));
        m.nomeVend = vendedores.value(chaveVend);
    }
}

// Orders rows by seller, then code, then document text when `porDocumento` is set. Otherwise rows
// that tie keep their input order, because the sort is stable.
void OrdenaMovimento(QList<MovimentoCaixa>* linhas, bool porDocumento)
{
    std::stable_sort(linhas->begin(), linhas->end(), [porDocumento](const MovimentoCaixa& a, const MovimentoCaixa& b) {
        if (a.vendedor != b.vendedor)
            return a.vendedor < b.vendedor;
        if (a.movimento != b.movimento)
            return a.movimento < b.movimento;
        return porDocumento && a.documento < b.documento;
    });
}

// Scope 1 gives the seller's sum, and a seller absent from the hash gives a default Dinheiro. Any
// other scope gives the total.
Dinheiro SomaChequesPresente(const ChequesPresente& c, int escopo, int vendedor)
{
    return escopo == 1 ? c.porVendedor.value(vendedor) : c.total;
}


// Joins each note item to its note and, when there is one, to its product's group. The items are
// filtered by nature, grouped into sold (tipo "1") and other (tipo "2"), and sorted for
// ImprimePecasCaixa.
bool PecasFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, QList<PecaCaixa>* pecas,
                       QString* erro)
{
    if (!base.garanteDeclaradas({"Notas.DB", "Notai.DB", "Estproma.DB", "Estniv2.DB"}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT I.Filial, I.QUANTIDADE, N.Nat_Oper, N.Cod_Vend1, P.Nivel2 FROM NOTAI I "
                              "JOIN NOTAS N ON N.Filial = I.Filial AND N.Num_Nota = I.Num_Nota AND N.Tipo_Nota = I.Tipo_Nota "
                              "AND N.Cod_Clifor = I.Cod_Clifor AND N.DT_ENTRADA = I.DT_ENTRADA "
                              "LEFT JOIN ESTPROMA P ON P.Filial = I.Filial AND P.Cod_Reduz = I.Cod_Reduz "
                              "WHERE I.Filial = ? AND I.DT_ENTRADA BETWEEN ? AND ? AND N.Cod_Vend1 BETWEEN ? AND ?"),
               {filial, p.inicio, p.fim, p.vendedorInicial, p.vendedorFinal});
    if (!q.executa(erro))
        return false;
    pecas->clear();
    QHash<QString, QString> grupos;
    while (q.proximo()) {
        const int natureza = static_cast<int>(q.inteiro(QStringLiteral("Nat_Oper")));
        if (!NaturezasPecas.contains(natureza))
            continue;
        const QString n = QString::number(natureza);
        PecaCaixa c;
        c.filial = static_cast<int>(q.inteiro(QStringLiteral("Filial")));
        c.codVend = static_cast<int>(q.inteiro(QStringLiteral("Cod_Vend1")));
        // The product keeps its group as text; the group table numbers it.
        bool ok = false;
        // A group text that is not a number leaves `ok` false. The row then gets an empty
        // description and no lookup is made.
        const int nivel2 = q.texto(QStringLiteral("Nivel2")).trimmed().toInt(&ok);
        const QString chave = QStringLiteral("%1/%2").arg(c.filial).arg(nivel2);
        if (ok && !grupos.contains(chave)) {
            const QVariant d = Consulta::escalar(base, QStringLiteral("SELECT DESCRIC2 FROM ESTNIV2 WHERE Filial = ? AND Nivel2 = ?"),
                                                 {c.filial, nivel2});
            grupos.insert(chave, d.isNull() ? QString() : d.toString());
        }
        c.descric2 = ok ? grupos.value(chave) : QString();
        c.quantidade = q.numero(QStringLiteral("QUANTIDADE"));
        // The nature is tested as decimal text. 512 gives "12" at positions 1–2 and 5102 gives
        // "02" at positions 2–3, so both become "1". 599 and 5949 match neither and become "2".
        c.tipo = n.mid(1, 2) == QLatin1String("12") || n.mid(2, 2) == QLatin1String("02") ? QStringLiteral("1")
                                                                                         : QStringLiteral("2");
        pecas->append(c);
    }
    // Sorting by type and then description puts rows in the order the control break in
    // ImprimePecasCaixa needs.
    std::stable_sort(pecas->begin(), pecas->end(), [](const PecaCaixa& a, const PecaCaixa& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descric2 < b.descric2;
    });
    return true;
}

void FitaCaixa::linha(const QString& texto, int salto)
{
    DadosSessao& s = Sessao();
    for (int i = 0; i < salto; ++i) {
        if (s.LinhaAtual >= EstadoImpressao::MaxLinhas) {
            // The page size is reset to full here, because EncerraPaginaFitaCaixa may have
            // shortened it.
            Impressao().TamanhoPagina = EstadoImpressao::MaxLinhas;
            DescarregaPagina();
            LimpaPagina();
            s.LinhaAtual = 0;
        }
        ++s.LinhaAtual;
    }
    ImprimeTexto(s.LinhaAtual, 1, texto);
}

void FitaCaixa::total(const char* rotulo, Dinheiro v)
{
    Formata f;
    // The label is followed by the value, 12 wide with 2 decimals.
    linha(QString::fromLatin1(rotulo) + f.numero(v, 12, 2).emTexto());
}

void FitaCaixa::traco() { linha(QString(LarguraFitaCaixa, QLatin1Char('-'))); }

// Maps the internal codes to the printed ones. VA, VP and any other code print unchanged.
QString CodigoImpressoCaixa(const QString& m)
{
    if (m == QLatin1String("VX"))
        return QStringLiteral("CL");
    if (m == QLatin1String("VZ"))
        return QStringLiteral("VC");
    if (m == QLatin1String("XA"))
        return QStringLiteral("PA");
    if (m == QLatin1String("XP"))
        return QStringLiteral("PP");
    return m;
}

// Adds one row to its total. VA and VP go to sales, VX to repairs and VZ to conditional. Any other
// code counts as a payment through valorPgt and is also split into avista (XA) or prestacao (all
// else).
void TotaisCaixa::soma(const MovimentoCaixa& m)
{
    if (m.movimento == QLatin1String("VA") || m.movimento == QLatin1String("VP"))
        vendas += m.valor;
    else if (m.movimento == QLatin1String("VX"))
        consertos += m.valor;
    else if (m.movimento == QLatin1String("VZ"))
        condicional += m.valor;
    else {
        pagamentos += m.valorPgt;
        (m.movimento == QLatin1String("XA") ? avista : prestacao) += m.valorPgt;
    }
}

// Rows are expected grouped by seller, so the first row's seller heads the first block. An empty
// list prints an empty name.
void ImprimeAberturaFitaCaixa(FitaCaixa& fita, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento)
{
    const DadosSessao& s = Sessao();
    fita.linha(s.NomeFilial + QStringLiteral(" - ") + s.NomeEmpresa);
    fita.linha(QStringLiteral("Fechamento: ") + f.textoInicio + QStringLiteral(" A ") + f.textoFim);
    fita.traco();
    fita.linha(QStringLiteral("Vendedor: ") + (movimento.isEmpty() ? QString() : movimento.first().nomeVend.left(25)));
}

void ImprimeChequesVendedorCaixa(FitaCaixa& fita, const ChequesPresente& c, int vendedor)
{
    const Dinheiro v = SomaChequesPresente(c, 1, vendedor);
    // A seller with no positive gift-cheque sum gets no line.
    if (v > Dinheiro())
        fita.total("           Cheque Presente: ", v);
}

// Each subtotal is printed only when positive, but the sales total is always printed, even at
// zero. `geral` chooses the branch-wide labels.
void ImprimeVendasCaixa(FitaCaixa& fita, const TotaisCaixa& t, bool geral)
{
    if (t.consertos > Dinheiro())
        fita.total(geral ? "   Tot.Geral Cons./Lavagem: " : "   Total Consertos/Lavagem: ", t.consertos);
    if (t.condicional > Dinheiro())
        fita.total(geral ? "   Total Geral Condicional: " : "         Total Condicional: ", t.condicional);
    if (t.vendido > Dinheiro())
        fita.total("                   Vendido: ", t.vendido);
    if (t.devolvido > Dinheiro())
        fita.total("                 Devolvido: ", t.devolvido);
    fita.total(geral ? "    Total Geral das Vendas: " : "          Total das Vendas: ", t.vendas);
}

// Payment codes (X…) show the paid value, and every other code shows the row value. Without the
// flag, three spaces take the place of space, flag and space.
QString LinhaDetalheCaixa(const MovimentoCaixa& m, bool comSemLimite)
{
    Formata l;
    l.texto(m.documento, -8);
    if (comSemLimite)
        l.texto(" ").texto(m.semLimite, -1).texto(" ");
    else
        l.texto("   ");
    l.texto(CodigoImpressoCaixa(m.movimento), -2).texto(" ").texto(m.nomeCli, -15).texto(" ")
        .numero(m.movimento.startsWith(QLatin1Char('X')) ? m.valorPgt : m.valor, 10, 2);
    return l.emTexto();
}

void SomaCondicionalCaixa(Dinheiro vendido, Dinheiro devolvido, TotaisCaixa* vendedor, TotaisCaixa* filial)
{
    // The same condition amounts go into both the seller's totals and the branch's totals.
    for (TotaisCaixa* t : {vendedor, filial}) {
        t->vendido += vendido;
        t->devolvido += devolvido;
    }
}

void ImprimeBlocoFechamentoCaixa(FitaCaixa& fita, const QString& textoDia, int salto, const LinhaFechCaix& v,
                                 const ValoresFechamentoCaixa& h, const std::function<void()>& entradas,
                                 const Dinheiro* dinheiro)
{
    // The header comes after `salto` line steps, and the seal after two more. The caller's
    // `entradas` prints its own entry lines between the opening value and the sundry entries.
    fita.linha(CabecalhoFechamentoCaixa(textoDia), salto);
    fita.linha(QStringLiteral("Lacre................: ") + v.lacre, 2);
    fita.total("Valor Abertura.......: ", v.abertura);
    entradas();
    fita.total("Entradas Divers......: ", v.entDiversas);
    // A history line is printed under its value only when it is not empty.
    if (!h.HistoricoEntradasDiversas.isEmpty())
        fita.linha(h.HistoricoEntradasDiversas);
    fita.total("Saidas Diversas......: ", v.saiDiversas);
    if (!h.HistoricoSaidasDiversas.isEmpty())
        fita.linha(h.HistoricoSaidasDiversas);
    fita.total("Enviado p/Matriz.....: ", v.devolucao);
    // The Dinheiro line is printed only when the caller passes a value.
    if (dinheiro)
        fita.total("Dinheiro.............: ", *dinheiro);
    fita.total("Valor Fechamento.....: ", v.fechamento);
}

// Prints piece counts by group, then a total per type and a grand total, using a control break
// that needs PecasFechaPeriodo's order. For example, (1,A,2), (1,A,3), (1,B,1), (2,A,4) prints A
// 5, B 1, total 6, "Pecas Condicional", A 4, total 4, and 10 pieces in all.
void ImprimePecasCaixa(FitaCaixa& fita, const QList<PecaCaixa>& pecas)
{
    if (pecas.isEmpty())
        return;
    fita.traco();
    fita.traco();
    auto grupo = [&](const QString& d, qint64 n) {
        Formata l;
        l.texto("     ").texto(d, -27).texto(" ").inteiro(n, 7);
        fita.linha(l.emTexto());
    };
    auto totalTipo = [&](qint64 n) {
        Formata l;
        l.texto(QString(20, QLatin1Char(' ')) + QStringLiteral("Total Geral: ")).inteiro(n, 7);
        fita.linha(l.emTexto());
    };
    QString tipo = pecas.first().tipo, desc = pecas.first().descric2;
    fita.linha(tipo == QLatin1String("1") ? QStringLiteral("Pecas Vendidas") : QStringLiteral("Pecas Condicional"));
    qint64 nGrupo = 0, nTipo = 0, nTudo = 0;
    for (const PecaCaixa& c : pecas) {
        // Only types "1" and "2" exist and they are sorted, so a type change always leads into the
        // conditional list. That is why the heading is fixed.
        if (c.tipo != tipo) {
            grupo(desc, nGrupo);
            totalTipo(nTipo);
            fita.linha(QStringLiteral("Pecas Condicional"));
            tipo = c.tipo;
            desc = c.descric2;
            nGrupo = nTipo = 0;
        } else if (c.descric2 != desc) {
            grupo(desc, nGrupo);
            desc = c.descric2;
            nGrupo = 0;
        }
        const auto q = static_cast<qint64>(c.quantidade);
        nGrupo += q;
        nTipo += q;
        nTudo += q;
    }
    // The last group and the last type total are printed after the loop, because no break follows
    // them.
    grupo(desc, nGrupo);
    totalTipo(nTipo);
    Formata l;
    l.texto(QStringLiteral("           Total Geral de Pecas: ")).inteiro(nTudo, 7);
    fita.linha(l.emTexto());
}

// Resets the page number, size, width and line counter, then opens printing. FitaCaixa::linha
// relies on LinhaAtual starting at 0.
void IniciaFitaCaixa()
{
    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    s.NumeroPagina = 1;
    e.TamanhoPagina = EstadoImpressao::MaxLinhas;
    e.ColunasPagina = LarguraFitaCaixa;
    s.LinhaAtual = 0;
    AbreImpressao();
    LimpaPagina();
}

void EncerraPaginaFitaCaixa()
{
    Impressao().TamanhoPagina = std::min(Sessao().LinhaAtual + 8, int(EstadoImpressao::MaxLinhas));
}

namespace {
// A bounds-checked index, so asking past the end gives an empty name.
QString nomeVendedor(const QList<MovimentoCaixa>& l, int i) { return i < l.size() ? l[i].nomeVend.left(25) : QString(); }
}  // namespace

// Prints the strip with a control break on seller, so `movimento` must be grouped by seller. It
// returns false only when the conditional-items callback fails, and it leaves closing the printer
// to the caller.
bool ImprimeFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento,
                         const QList<PecaCaixa>& pecas)
{
    const ParametrosFechaPeriodo& p = f.parametros;
    FitaCaixa fita;
    ImprimeAberturaFitaCaixa(fita, f, movimento);
    auto vendas = [&](const TotaisCaixa& t) { ImprimeVendasCaixa(fita, t, false); };
    auto cheques = [&](int vendedor) { ImprimeChequesVendedorCaixa(fita, f.cheques, vendedor); };
    TotaisCaixa vendedor, filial;
    int atual = movimento.isEmpty() ? 0 : movimento.first().vendedor;
    for (int i = 0; i < movimento.size(); ++i) {
        const MovimentoCaixa& m = movimento[i];
        // At a change of seller, the previous seller's totals are printed before the new heading,
        // and the seller's totals are reset. The branch totals keep adding up.
        if (m.vendedor != atual) {
            if (!p.somentePagamentos)
                vendas(vendedor);
            fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
            cheques(atual);
            fita.traco();
            fita.linha(QStringLiteral("Vendedor: ") + nomeVendedor(movimento, i));
            vendedor = {};
            atual = m.vendedor;
        }
        vendedor.soma(m);
        filial.soma(m);
        // Conditional rows are broken into sold and returned amounts only when the caller set the
        // callback. The chain edition sets it.
        if (m.movimento == QLatin1String("VZ") && f.itensCondicional) {
            Dinheiro v, d;
            if (!f.itensCondicional(m, &v, &d))
                return false;
            SomaCondicionalCaixa(v, d, &vendedor, &filial);
        }
        if (!p.somenteResumo)
            fita.linha(LinhaDetalheCaixa(m, false));
    }
    // The last seller's block is closed after the loop, because no change of seller triggers it.
    if (!p.somentePagamentos) {
        vendas(vendedor);
        cheques(atual);
    }
    fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
    fita.traco();

    if (!p.somentePagamentos) {
        ImprimeVendasCaixa(fita, filial, true);
        const Dinheiro todos = SomaChequesPresente(f.cheques, 2);
        if (todos > Dinheiro())
            fita.total(" Tot.Geral Cheque Presente: ", todos);
    }
    fita.total("Total Geral dos Pagamentos: ", filial.pagamentos);
    // These editions also split the branch payments into cash and instalments.
    if (EdicaoPagamentosAvistaPrestacao(f.edicao)) {
        fita.total("   Avista / Entrada.......: ", filial.avista);
        fita.total("   Prestacao..............: ", filial.prestacao);
    }

    if (EdicaoPecasFechaPeriodo(f.edicao) && !p.somentePagamentos)
        ImprimePecasCaixa(fita, pecas);

    // In editions without a page break, the page is not shortened here, so the closing block
    // continues on the same page.
    const bool guardaTudo = EdicaoFitaSemQuebra(f.edicao);
    if (!guardaTudo)
        EncerraPaginaFitaCaixa();

    // The closing block is printed only for a text print of one day, and only when the caller
    // supplied `fechaCaixa`.
    if (f.fechaCaixa && p.impressaoTexto && f.textoInicio == f.textoFim) {
        LinhaFechCaix v;
        // Only when exactly one row exists for the day does the closing dialog open, after being
        // given the branch payments as its entries. The row is then read again, so the strip shows
        // what the dialog saved. With no row, the block prints zeroed values.
        if (LeFechCaix(base, p.inicio, &v) == 1 && f.abreFechamento) {
            ValoresRelFechaPeriodo.TotalEntradasCaixa = filial.pagamentos;
            f.abreFechamento(p.inicio);
            LeFechCaix(base, p.inicio, &v);
        }
        ImprimeBlocoFechamentoCaixa(fita, f.textoInicio, 5, v, ValoresRelFechaPeriodo,
                                    [&] { fita.total("Entradas Vendas......: ", v.entradas); });
        EncerraPaginaFitaCaixa();
    }
    return true;
}

// Returns how many rows the day has, and `v` holds the last one read. `v` is reset first, so a
// table that cannot be declared, a failed query or no rows all give 0 and default values. The
// error text is discarded.
int LeFechCaix(BaseDados& base, const QDate& dia, LinhaFechCaix* v)
{
    *v = {};
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("FechCaix.db"), &erro))
        return 0;
    Consulta q(base, QStringLiteral("SELECT * FROM FECHCAIX WHERE DATA = ?"), {dia});
    int n = 0;
    if (q.executa(&erro))
        while (q.proximo()) {
            ++n;
            v->abertura = q.dinheiro(QStringLiteral("Vlr_Abertura"));
            v->entradas = q.dinheiro(QStringLiteral("Vlr_Entradas"));
            v->entDiversas = q.dinheiro(QStringLiteral("Ent_Diversas"));
            v->saiDiversas = q.dinheiro(QStringLiteral("Sai_Diversas"));
            v->devolucao = q.dinheiro(QStringLiteral("Vlr_Devolucao"));
            v->fechamento = q.dinheiro(QStringLiteral("Vlr_Fechamento"));
            v->lacre = q.texto(QStringLiteral("Lacre"));
            v->usuFechamento = q.texto(QStringLiteral("Usu_Fechamento"));
            v->impresso = q.valor(QStringLiteral("Impresso")).toBool();
        }
    return n;
}

QString CabecalhoFechamentoCaixa(const QString& textoDia)
{
    Formata cab;
    cab.texto(QStringLiteral("FECHAMENTO CAIXA: ") + textoDia + QStringLiteral("   LOJA: ")).inteiro(Sessao().LojaEmpresa, 2, 2);
    return cab.emTexto();
}

// Checks access with today's date and the session level, reads the data, chooses the printer and
// prints. An error message is shown before each false return.
bool ImprimeTextoFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& fita, const std::function<bool(int)>& pedeSenha)
{
    DadosSessao& s = Sessao();
    if (!AcessoFechaPeriodo(fita.parametros, fita.edicao, s.NivelUsuario, QDate::currentDate(), pedeSenha))
        return false;
    // Works on a copy, so the cheques and the callback set below do not change the caller's
    // parameters.
    FitaFechaPeriodo f = fita;
    QList<MovimentoCaixa> movimento;
    QList<PecaCaixa> pecas;
    QString erro;
    const bool rede = f.edicao == EdicaoRedeLojas;
    // Short-circuiting means the cheques are read only after the movement is read. Other editions
    // keep whatever cheques `fita` already holds.
    const bool ok = rede ? MontaMovimentoLojas(base, s, f.parametros, &movimento, &erro)
                               && LeChequesPresente(s, f.edicao, f.parametros.inicio, f.parametros.fim, &f.cheques, &erro)
                         : MovimentoFechaPeriodo(base, f.parametros, s.CodigoFilial, s.SistemaAtual, f.edicao, &movimento, &erro);
    // Pieces are read only when the movement was read and the edition counts pieces. Any error
    // from these reads is shown once, here.
    if (!ok || (EdicaoPecasFechaPeriodo(f.edicao) && !PecasFechaPeriodo(base, f.parametros, s.CodigoFilial, &pecas, &erro))) {
        Dialogo().erro(erro);
        return false;
    }
    EstadoImpressao& e = Impressao();
    e.TipoImpressao = 'T';
    if (rede) {
        // The store chain prints to the remote-desktop client's file, with no dialog.
        OrdenaMovimento(&movimento);
        e.DestinoImpressao = 'T';
        // The callback captures `base` by reference, which holds only while this call runs.
        f.itensCondicional = [&base](const MovimentoCaixa& m, Dinheiro* v, Dinheiro* d) { return ItensCondicional(base, m, v, d); };
    } else {
        e.PrefixoImpressao = QString(QChar(ImpSI));
        EscolheImpressora();
    }
    IniciaFitaCaixa();
    // A callback failure closes printing without flushing the last page.
    if (!ImprimeFechaPeriodo(base, f, movimento, pecas)) {
        FechaImpressao();
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    DescarregaPagina();
    FechaImpressao();
    // Pages are flushed and printing closed first, and only then is failure checked, so a failed
    // print still closes the printer.
    return !ImpressaoFalhou();
}
