/*
 * Fills demo data into company databases through three independent entry points.
 * PreencheListagensDemo writes dollar rates, marks a document type, titles and customers, and
 * gives one title per branch seven settlements, all inside one transaction that is undone on any
 * failure. CriaLojasRedeDemo creates seven store databases under a chain folder and fills each in
 * its own transaction. PreencheBaixaLojasDemo adds cashiers, cost centres, and debit and credit
 * documents with settlements. Every row goes through the local grava helper, and the first failure
 * stops the work and returns false with the message in erro.
 */
#include "DemoLojas.h"

#include "DemoRegistros.h"
#include "DemoTitulos.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDate>

namespace {
// Writes the pending row. On failure it cancels that row before returning false, so the table does
// not keep the half-filled insertion.
bool grava(Tabela& t, QString* erro)
{
    if (t.grava(erro))
        return true;
    t.cancela();
    return false;
}

// Cashier 9 is no salesperson of the demo (salespeople 1 to 3).
constexpr int kCaixaSemVendedor = 9;
}  // namespace

namespace {
bool preencheListagens(BaseDados& b, const QList<int>& filiais, QString* erro);
}

// Runs the whole fill in its own transaction, so a failing step leaves none of the listings data
// behind. On success the result is that of the commit, which can itself fail and fill erro.
bool PreencheListagensDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    GuardaOperacao operacao(b, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    if (!preencheListagens(b, filiais, erro)) {
        operacao.desfaz();
        return false;
    }
    return operacao.confirma(erro);
}

namespace {
bool preencheListagens(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    // Every date below is relative to the day the demo is built, so a rerun on another day shifts
    // all rows.
    const QDate hoje = QDate::currentDate();
    // Values of the registries' dollar (currency 2) for every day around the demo's due dates.
    Tabela valores(b, QStringLiteral("VALORES.DB"));
    if (!valores.abre(erro))
        return false;
    // Writes 121 rows, one per day from 60 days before today to 60 days after. The value grows by
    // 0.01 a day: d = -60 gives 5.00, d = 0 gives 5.60 and d = 60 gives 6.20.
    for (int d = -60; d <= 60; ++d) {
        valores.insere();
        valores.defineValor(QStringLiteral("Cod_Moeda"), 2);
        valores.defineValor(QStringLiteral("Data"), hoje.addDays(d));
        valores.defineValor(QStringLiteral("Valor"), 5.0 + (d + 60) / 100.0);
        if (!grava(valores, erro))
            return false;
    }
    // The duplicata takes part in the auxiliary day book.
    if (!b.executa(QStringLiteral("UPDATE TIPOD_CC SET TDOC_DAUX = 'S' WHERE TDoc_Cod = 1"), {}, erro))
        return false;
    // Titles with a cash-flow account and a cost centre (the synthetic listings read them).
    if (!b.executa(QStringLiteral("UPDATE Duplicat SET Reduzido = 5, Cod_CCusto = 1 + (Cod_Clifor % 3)"), {}, erro))
        return false;
    // Customers with a concept valid for a month (the credit listing reads them).
    if (!b.executa(QStringLiteral("UPDATE Clifor SET Cod_Conc = 1, DT_VALCONC = ?, MAXDIASATR = 30, DTINILIMAT = ?"),
                   {hoje.addDays(30), hoje.addDays(-335)}, erro))
        return false;
    // One open title of each branch takes a settlement of every history, the last by a cashier.
    Tabela baixas(b, QStringLiteral("BAIXADPL.DB"));
    if (!baixas.abre(erro))
        return false;
    for (int filial : filiais) {
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                     "AND DUPLICATA = ?"),
                   {filial, QStringLiteral("0"), QStringLiteral("NF5001/3")});
        if (!q.executa(erro))
            return false;
        // A branch without title NF5001/3 of system "0" is skipped, not treated as an error.
        if (!q.proximo())
            continue;
        // The same key identifies the title in the settlement rows and in the balance
        // recalculation after them.
        const ChaveDuplicata k{filial, QStringLiteral("0"), static_cast<int>(q.inteiro(QStringLiteral("Cod_Clifor"))),
                               q.texto(QStringLiteral("DUPLICATA")), q.data(QStringLiteral("DATA_ENT"))};
        const QDate venc = q.data(QStringLiteral("DATA_VEN"));
        const QVariantList chave = k.valores();
        const QStringList campos = baixas.declaracao().chave;
        for (int hist = 1; hist <= 7; ++hist) {
            baixas.insere();
            // Assumes the settlement table's key starts with the title's key fields, in the same
            // order as k.valores(). Every key field but the last is copied by position from that
            // list.
            for (int i = 0; i < campos.size() - 1; ++i)
                baixas.defineValor(campos.at(i), chave.at(i));
            // The sequence is asked for anew for each row, after the previous settlement has been
            // written.
            baixas.defineValor(QStringLiteral("Num_Seq"), ProximaSequenciaBaixa(b, k));
            // Payment dates run from 39 days before the due date (history 1) to 33 days before it
            // (history 7). Values run from 10 to 70, 280 in all.
            const QDate pagamento = venc.addDays(hist - 40);
            baixas.defineValor(QStringLiteral("DATA_PAG"), pagamento);
            baixas.defineValor(QStringLiteral("DATA_CON"), pagamento);
            baixas.defineValor(QStringLiteral("DATA_LANC"), pagamento);
            baixas.defineValor(QStringLiteral("VALOR"), 10.0 * hist);
            baixas.defineValor(QStringLiteral("Cod_Histo"), hist);
            baixas.defineValor(QStringLiteral("TDoc_Cod"), 1);
            baixas.defineValor(QStringLiteral("PAGOVEND"), QStringLiteral("ADM"));
            baixas.defineValor(QStringLiteral("OBS1"), QStringLiteral("BAIXA DE DEMONSTRACAO %1").arg(hist));
            // Only the seventh settlement goes to kCaixaSemVendedor; the six others go to cashier
            // 1.
            baixas.defineValor(QStringLiteral("Cod_Caixa"), hist == 7 ? kCaixaSemVendedor : 1);
            if (!grava(baixas, erro))
                return false;
        }
        // RecalculaSaldoDuplicata runs once per title, after all seven settlement rows are
        // written.
        if (!RecalculaSaldoDuplicata(k, &b))
            return false;
    }
    return true;
}

}  // namespace

// Each of the seven stores gets its own database and its own transaction, all filled for the same
// branch number. If store n fails, stores before it stay created and committed, and only store n's
// transaction is undone.
bool CriaLojasRedeDemo(const QString& pastaRede, int filial, QString* erro)
{
    for (int n = 1; n <= 7; ++n) {
        // n = 3 gives pastaRede + LOJA03. pastaRede needs its trailing separator, as in the
        // header's example, or the store name is glued onto the last folder name.
        const QString pasta = pastaRede + QStringLiteral("LOJA%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!BaseDados::criaBasePasta(pasta, erro))
            return false;
        BaseDados b;
        if (!b.abrePasta(pasta, erro))
            return false;
        // One transaction per store: the demo is built, not posted row by row.
        GuardaOperacao operacao(b, erro, GuardaOperacao::Propria);
        if (!operacao.ativa())
            return false;
        if (!PreencheRegistrosDemo(b, {filial}, erro) || !PreencheTitulosDemo(b, {filial}, erro)) {
            operacao.desfaz();
            return false;
        }
        // Stores 02 and 05: an open title 20 days late, registered at the credit bureau.
        if (n == 2 || n == 5) {
            // Picks the lowest-numbered title of system "0" with a positive balance. If there is
            // none, the query yields null and the store's titles stay unchanged.
            const QVariant dup = Consulta::escalar(
                b, QStringLiteral("SELECT MIN(DUPLICATA) FROM Duplicat WHERE Filial = ? AND SISTEMA = '0' AND Saldo > 0"), {filial});
            // The chosen title is made due 20 days ago and flagged as registered, with a
            // registration number that carries the store number n. A failed update undoes the
            // whole store.
            if (!dup.isNull()
                && !b.executa(QStringLiteral("UPDATE Duplicat SET DATA_VEN = ?, RegSpc = ?, NumRegSpc = ? WHERE Filial = ? "
                                             "AND SISTEMA = '0' AND DUPLICATA = ?"),
                              {QDate::currentDate().addDays(-20), true, QStringLiteral("SPC%1").arg(n), filial, dup}, erro)) {
                operacao.desfaz();
                return false;
            }
        }
        // A failed commit returns false and leaves the stores already committed as they are.
        if (!operacao.confirma(erro))
            return false;
    }
    return true;
}

// Has no transaction of its own. The two cashiers are written once, into filialRede, while cost
// centres and documents are repeated for every branch in filiais, so a branch listed twice would
// try to write the same rows twice.
bool PreencheBaixaLojasDemo(BaseDados& b, const QList<int>& filiais, int filialRede, QString* erro)
{
    // Two cashiers of store 2 in the chain's branch: the operator list of a store shows its own.
    for (const auto& [codigo, nome] : {std::pair{21, "CAIXA LOJA 2 ANA"}, std::pair{22, "CAIXA LOJA 2 RUI"}}) {
        // A fresh table object is opened for each row, as it is for the cost centres, documents
        // and settlements below.
        Tabela v(b, QStringLiteral("VENDEDOR.DB"));
        if (!v.abre(erro))
            return false;
        v.insere();
        v.defineValor(QStringLiteral("Filial"), filialRede);
        v.defineValor(QStringLiteral("Cod_Vende"), codigo);
        v.defineValor(QStringLiteral("NOME_VENDE"), QString::fromLatin1(nome));
        v.defineValor(QStringLiteral("Loja"), 2);
        if (!grava(v, erro))
            return false;
    }
    const QDate hoje = QDate::currentDate();
    for (int filial : filiais) {
        // Writes two cost centres per branch; only the first, 0100000000, is referenced by the
        // documents below.
        for (const auto& [codigo, nome] : {std::pair{"0100000000", "ADMINISTRACAO"}, std::pair{"0200000000", "VENDAS"}}) {
            Tabela c(b, QStringLiteral("CentCust.DB"));
            if (!c.abre(erro))
                return false;
            c.insere();
            c.defineValor(QStringLiteral("Filial"), filial);
            c.defineValor(QStringLiteral("COD_CCUSTO"), QString::fromLatin1(codigo));
            c.defineValor(QStringLiteral("DESC_CUSTO"), QString::fromLatin1(nome));
            if (!grava(c, erro))
                return false;
        }
        // A debit and a credit document; the first with two settlements.
        const struct {
            const char* sistema;
            const char* numero;
            const char* nome;
            double valor;
            // The number of settlement rows written for the document, each for half of valor.
            int baixas;
        } docs[] = {{"0", "OD-100", "ALUGUEL SALA", 850.0, 2}, {"1", "OC-200", "ENERGIA", 312.4, 0}};
        for (const auto& d : docs) {
            Tabela o(b, QStringLiteral("ODBCR.DB"));
            if (!o.abre(erro))
                return false;
            o.insere();
            o.defineValor(QStringLiteral("Filial"), filial);
            o.defineValor(QStringLiteral("SISTEMA"), QString::fromLatin1(d.sistema));
            o.defineValor(QStringLiteral("OUT_NRDOC"), QString::fromLatin1(d.numero));
            o.defineValor(QStringLiteral("OUT_NOME"), QString::fromLatin1(d.nome));
            o.defineValor(QStringLiteral("COD_CCUSTO"), QStringLiteral("0100000000"));
            o.defineValor(QStringLiteral("OUT_DTAEMI"), hoje.addDays(-10));
            o.defineValor(QStringLiteral("OUT_DTAENT"), hoje.addDays(-10));
            o.defineValor(QStringLiteral("OUT_DTAVEN"), hoje.addDays(20));
            o.defineValor(QStringLiteral("OUT_VALOR"), d.valor);
            o.defineValor(QStringLiteral("TDoc_Cod"), 1);
            if (!grava(o, erro))
                return false;
            // seq runs from 1 to baixas, so the "1" document gets no settlement rows and the "0"
            // document gets two.
            for (int seq = 1; seq <= d.baixas; ++seq) {
                Tabela x(b, QStringLiteral("BXODBCR.DB"));
                if (!x.abre(erro))
                    return false;
                x.insere();
                x.defineValor(QStringLiteral("Filial"), filial);
                x.defineValor(QStringLiteral("SISTEMA"), QString::fromLatin1(d.sistema));
                x.defineValor(QStringLiteral("OUT_NRDOC"), QString::fromLatin1(d.numero));
                x.defineValor(QStringLiteral("OUT_NOME"), QString::fromLatin1(d.nome));
                x.defineValor(QStringLiteral("Bxo_NumSeq"), seq);
                // The seq 1 settlement falls four days ago and seq 2 three days ago. Both fall
                // after the document's entry ten days ago and before its due date in 20 days.
                x.defineValor(QStringLiteral("BXO_DTAPAG"), hoje.addDays(-5 + seq));
                x.defineValor(QStringLiteral("BXO_DTACON"), hoje.addDays(-5 + seq));
                x.defineValor(QStringLiteral("BXO_DTALAN"), hoje.addDays(-5 + seq));
                // Each settlement is half the value, so the two of OD-100 make 425.00 + 425.00 =
                // 850.00, the full amount.
                x.defineValor(QStringLiteral("BXO_VALOR"), d.valor / 2);
                x.defineValor(QStringLiteral("Cod_Histo"), 1);
                x.defineValor(QStringLiteral("BXO_OBSER"), QStringLiteral("PARCELA %1").arg(seq));
                if (!grava(x, erro))
                    return false;
            }
        }
    }
    return true;
}
