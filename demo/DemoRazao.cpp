/*
 * Adds commission and general-ledger demo data for one branch. It first makes sure the seven
 * tables are declared, sets each salesperson's commission factor, and adds history 8 if it is
 * absent. It then writes two receivable titles, each with a balance equal to its value less its
 * settlements in kBaixas, followed by those settlements. Last, it classifies four accounts, posts
 * entries over the previous and current months, and writes balance rows for the two months before
 * the current one. kBaixas refers to kTitulos by index and the balance rows find kLancamentos by
 * account, so these arrays must stay in step.
 */
#include "DemoRazao.h"

#include "DemoClientes.h"
#include "core/Consulta.h"
#include "core/Tabela.h"

#include <QDate>
#include <QHash>

namespace {

// Runs one statement with bound values; the Consulta lives only for the call.
bool sql(BaseDados& b, const QString& texto, const QVariantList& valores, QString* erro)
{
    Consulta q(b, texto, valores);
    return q.executa(erro);
}

struct TituloDemo {
    int cliente;
    const char* duplicata;
    double valor;
    int vend1, vend2;
    double comiss1, vlrComiss1, comiss2, vlrComiss2;
};
// Each salesperson of a title has one commission field set and the other zero. Title 0 gives
// salesperson 1 only VLRCOMISS1 = 25.00 and salesperson 2 only COMISS2 = 1.5. Title 1 gives
// salesperson 3 COMISS1 = 4.0 and salesperson 2 VLRCOMISS2 = 12.00.
const TituloDemo kTitulos[] = {
    {101, "CM-0001", 1000.00, 1, 2, 0, 25.00, 1.5, 0},
    {102, "CM-0002", 600.00, 3, 2, 4.0, 0, 0, 12.00},
};

// Settlements of the titles above: the history's commission base S, D, T and N.
struct BaixaDemo {
    // titulo is an index into kTitulos, not a title code; seq numbers the settlements within one
    // title.
    int titulo, seq, historico, diasAtras;
    double valor;
};
const BaixaDemo kBaixas[] = {
    {0, 1, 1, 10, 300.00},  // S: in the commission base
    {0, 2, 3, 10, 20.00},   // D: a return without commission
    {0, 3, 8, 5, 50.00},    // T: an exchange, takes the commission back
    {0, 4, 6, 3, 30.00},    // N: ignored
    {1, 1, 1, 2, 150.00},
};

struct ContaDemo {
    int codigo;
    const char* niveis[5];
};
// Five classification levels per account, written over the branch's existing Contas rows. An
// account code with no row there is left unchanged by the UPDATE.
const ContaDemo kContas[] = {
    {1101, {"1", "01", "001", "001", "0001"}},
    {1102, {"1", "01", "001", "002", "0001"}},
    {3305, {"3", "03", "005", "005", "0001"}},
    {4401, {"4", "04", "001", "001", "0001"}},
};

// Accounting entries: month 0 is the previous month, 1 the current one; D_C "0" debit.
struct LancamentoDemo {
    int mes, dia, conta;
    double valor;
    const char* dc;
    const char* historico;
    const char* cheque;
};
// Debits equal credits within each day of each month, and one entry of 0.00 is kept among them.
const LancamentoDemo kLancamentos[] = {
    {0, 5, 1101, 1500.00, "0", "RECEBIMENTO DE DUPLICATAS", ""},
    {0, 5, 1102, 1500.00, "1", "RECEBIMENTO DE DUPLICATAS", ""},
    {0, 12, 1101, 200.00, "0", "VENDA A VISTA", "000451"},
    {0, 12, 1101, 300.00, "0", "VENDA A VISTA", "000451"},
    {0, 12, 1101, 120.00, "1", "ESTORNO PARCIAL", "000451"},
    {0, 12, 3305, 380.00, "1", "VENDA A VISTA", "000451"},
    {0, 20, 1101, 0, "0", "PAGAMENTO DE FORNECEDORES", ""},
    {0, 20, 1101, 80.00, "1", "REF. NF 1234", ""},
    {0, 20, 4401, 80.00, "0", "REF. NF 1234", ""},
    {1, 3, 1101, 410.00, "0", "RECEBIMENTO DE DUPLICATAS", ""},
    {1, 3, 1102, 410.00, "1", "RECEBIMENTO DE DUPLICATAS", ""},
    {1, 10, 3305, 35.00, "1", "JUROS RECEBIDOS", ""},
    {1, 10, 1101, 35.00, "0", "JUROS RECEBIDOS", ""},
    {1, 10, 4401, 15.00, "0", "DESCONTO CONCEDIDO", ""},
    {1, 10, 1101, 15.00, "1", "DESCONTO CONCEDIDO", ""},
};

// Balances at the end of the month before the entries.
struct SaldoDemo {
    int conta;
    double debito, credito;
};
const SaldoDemo kSaldos[] = {{1101, 5000.00, 3200.00}, {1102, 8000.00, 1000.00}, {3305, 0, 700.00}, {4401, 90.00, 0}};

QString anoMes(const QDate& d) { return d.toString(QStringLiteral("yyyyMM")); }

}  // namespace

bool PreencheComissaoRazaoDemo(BaseDados& b, int filial, QString* erro)
{
    // The factor updates that follow set every salesperson to 1.0 before setting salesperson 2 to
    // 0.5; in the reverse order the half factor would be overwritten.
    if (!b.garanteDeclaradas({QStringLiteral("VENDEDOR.DB"), QStringLiteral("HISTCC.DB"),
                              QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                              QStringLiteral("Contas.DB"), QStringLiteral("Loteictb.DB"), QStringLiteral("Slcon.DB")}, erro))
        return false;
    // Settlements count in full, except the second salesperson's, at half.
    if (!sql(b, QStringLiteral("UPDATE VENDEDOR SET FatorComis = ?"), {1.0}, erro)
        || !sql(b, QStringLiteral("UPDATE VENDEDOR SET FatorComis = ? WHERE Cod_Vende = ?"), {0.5, 2}, erro))
        return false;
    // History 8 is inserted only when the lookup for it returns an invalid value, so a base that
    // already has it keeps a single row.
    if (!Consulta::escalar(b, QStringLiteral("SELECT Cod_Histo FROM HISTCC WHERE Cod_Histo = ?"), {8}).isValid()
        && !InsereLinhasDemo(b, QStringLiteral("HISTCC.DB"), 1, [](Tabela& t, int) {
               t.defineValor("Cod_Histo", 8);
               t.defineValor("DESC_HISTO", QStringLiteral("TROCA DE MERCADORIA"));
               t.defineValor("TIPO_HISTO", QStringLiteral("1"));
               t.defineValor("BASECOMIS", QStringLiteral("T"));
               t.defineValor("TipoContabil", QStringLiteral("B"));
           }, erro))
        return false;

    const QDate hoje = QDate::currentDate();
    const QDate ent = hoje.addDays(-30);
    // Sums payments per title index over all histories, whatever their commission base. Title 0
    // gets 300 + 20 + 50 + 30 = 400, and title 1 gets 150.
    QHash<int, double> pago;
    for (const BaixaDemo& x : kBaixas)
        pago[x.titulo] += x.valor;
    if (!InsereLinhasDemo(b, QStringLiteral("Duplicat.DB"), int(std::size(kTitulos)), [&](Tabela& t, int i) {
            const TituloDemo& d = kTitulos[i];
            t.defineValor("Filial", filial);
            t.defineValor("SISTEMA", QStringLiteral("0"));
            t.defineValor("Cod_Clifor", d.cliente);
            t.defineValor("DUPLICATA", QString::fromLatin1(d.duplicata));
            t.defineValor("DATA_ENT", ent);
            t.defineValor("DATA_EMI", ent);
            // Due 28 days after entry, that is two days before the build date.
            t.defineValor("DATA_VEN", ent.addDays(28));
            t.defineValor("VALOR", d.valor);
            // The balance is the value less the payments: 1000.00 − 400.00 = 600.00 and 600.00 −
            // 150.00 = 450.00. pago.value(i) works because row i of this insert is title index i.
            t.defineValor("Saldo", d.valor - pago.value(i));
            t.defineValor("TDoc_Cod", 1);
            t.defineValor("Cod_Banco", 1);
            t.defineValor("Cod_Vend1", d.vend1);
            t.defineValor("Cod_Vend2", d.vend2);
            t.defineValor("COMISS1", d.comiss1);
            t.defineValor("VLRCOMISS1", d.vlrComiss1);
            t.defineValor("COMISS2", d.comiss2);
            t.defineValor("VLRCOMISS2", d.vlrComiss2);
        }, erro))
        return false;
    if (!InsereLinhasDemo(b, QStringLiteral("BAIXADPL.DB"), int(std::size(kBaixas)), [&](Tabela& t, int i) {
            const BaixaDemo& x = kBaixas[i];
            const TituloDemo& d = kTitulos[x.titulo];
            // Payment, entry and conference dates are all diasAtras days back from today. Every
            // settlement carries its title's entry date, which is part of the title's key.
            const QDate pag = hoje.addDays(-x.diasAtras);
            t.defineValor("Filial", filial);
            t.defineValor("SISTEMA", QStringLiteral("0"));
            t.defineValor("Cod_Clifor", d.cliente);
            t.defineValor("DUPLICATA", QString::fromLatin1(d.duplicata));
            t.defineValor("DATA_ENT", ent);
            t.defineValor("Num_Seq", x.seq);
            t.defineValor("VALOR", x.valor);
            t.defineValor("Cod_Histo", x.historico);
            t.defineValor("DATA_PAG", pag);
            t.defineValor("DATA_LANC", pag);
            t.defineValor("DATA_CON", pag);
            t.defineValor("Reduzido", 5);
            t.defineValor("PAGOVEND", QStringLiteral("CAIXA1"));
        }, erro))
        return false;

    // The general ledger: the chart's classification, two months of entries and the balances.
    for (const ContaDemo& c : kContas)
        if (!sql(b, QStringLiteral("UPDATE Contas SET Nivel1 = ?, Nivel2 = ?, Nivel3 = ?, Nivel4 = ?, Nivel5 = ? WHERE Filial = ? AND Cod_Reduz = ?"),
                 {QString::fromLatin1(c.niveis[0]), QString::fromLatin1(c.niveis[1]), QString::fromLatin1(c.niveis[2]),
                  QString::fromLatin1(c.niveis[3]), QString::fromLatin1(c.niveis[4]), filial, c.codigo},
                 erro))
            return false;
    // The first days of the previous and current months. Using addMonths(-1) makes January go back
    // to December of the year before.
    const QDate mes0(hoje.addMonths(-1).year(), hoje.addMonths(-1).month(), 1);
    const QDate mes1(hoje.year(), hoje.month(), 1);
    auto diaDe = [&](const LancamentoDemo& l) {
        const QDate m = l.mes == 0 ? mes0 : mes1;
        // Clamps the day to the month's length, so a dia of 31 would land on the month's last day
        // instead of spilling into the next month.
        return m.addDays(std::min(l.dia, m.daysInMonth()) - 1);
    };
    if (!InsereLinhasDemo(b, QStringLiteral("Loteictb.DB"), int(std::size(kLancamentos)), [&](Tabela& t, int i) {
            const LancamentoDemo& l = kLancamentos[i];
            const QDate d = diaDe(l);
            t.defineValor("Filial", filial);
            // Numbers batches by month and half month. Month 0 days 1 to 15 go to 900001 and later
            // days to 900002; month 1 uses 900011 and 900012.
            t.defineValor("Num_Lote", 900000 + l.mes * 10 + (d.day() > 15 ? 2 : 1));
            t.defineValor("Tipo_Lote", 1);
            t.defineValor("Dt_Movim", d);
            t.defineValor("Dt_Lancam", d);
            t.defineValor("Ano_Mes", anoMes(d));
            t.defineValor("Cod_Reduz", l.conta);
            t.defineValor("Vlr_Contab", l.valor);
            // The dollar value is the amount divided by 5.0, the same divisor the balance rows
            // use.
            t.defineValor("Vlr_Dolar", l.valor / 5.0);
            t.defineValor("D_C", QString::fromLatin1(l.dc));
            t.defineValor("Historico", QString::fromLatin1(l.historico));
            t.defineValor("Cheque", QString::fromLatin1(l.cheque));
            t.defineValor("CodNegocio", 1);
        }, erro))
        return false;
    // The month before the entries, and the previous month closed with its entries.
    QList<std::tuple<QString, int, double, double>> saldos;
    for (const SaldoDemo& s : kSaldos) {
        // Each account gets one row for the month before mes0 with the opening values, and one row
        // for mes0 with those values plus mes0's entries. For 1101 the debits are 5000 + 1500 +
        // 200 + 300 + 0 = 7000 and the credits 3200 + 120 + 80 = 3400. No balance row is written
        // for the current month.
        double deb = s.debito, cre = s.credito;
        saldos.append({anoMes(mes0.addMonths(-1)), s.conta, deb, cre});
        for (const LancamentoDemo& l : kLancamentos)
            if (l.mes == 0 && l.conta == s.conta)
                (QLatin1String(l.dc) == QLatin1String("0") ? deb : cre) += l.valor;
        saldos.append({anoMes(mes0), s.conta, deb, cre});
    }
    // Writes eight rows, two per account, in the order built above.
    return InsereLinhasDemo(b, QStringLiteral("Slcon.DB"), int(saldos.size()), [&](Tabela& t, int i) {
        const auto& [mes, conta, deb, cre] = saldos.at(i);
        t.defineValor("Filial", filial);
        t.defineValor("Ano_Mes", mes);
        t.defineValor("Cod_Reduz", conta);
        t.defineValor("CodNegocio", 1);
        t.defineValor("Sld_DebVlr", deb);
        t.defineValor("Sld_CreVlr", cre);
        t.defineValor("Sld_DebDol", deb / 5.0);
        t.defineValor("Sld_CreDol", cre / 5.0);
    }, erro);
}
