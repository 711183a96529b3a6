// The product movement query over 200 000 invoice items of one branch, every row with its totals,
// filtered by the entry period and a list of histories (through the session's code table);
// against one SQL statement giving the same rows, read and summed in the same pass (the floor).
// Prints both times and the ratio. Usage: bench_mov_produto [items] (default 200000); SQLite.

#include "GaranteBench.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "registries/MovProduto.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <cmath>
#include <cstdio>

namespace {

// Each invoice gets five items, so `gera` writes itens / 5 invoices. A count not divisible by 5
// leaves fewer rows than `itens`, and the final check in `main` then fails.
constexpr int kItensPorNota = 5;
// Customers, products and histories are picked by a modulo of the invoice number, so codes cycle
// through 1..count (histories through 51..70).
constexpr int kClientes = 2000;
constexpr int kProdutos = 500;
// Histories are stored as codes 50 + i, that is 51 to 70, the same codes `main` builds into the
// filter list. So every row passes the history filter.
constexpr int kHistoricos = 20;
// Entry dates spread over 365 days from this date. The query window of 400 days from it covers all
// of them.
const QDate kInicio(2024, 1, 1);

// Fills the five tables inside one transaction and returns false at the first failure. Once the
// guard is active, a failed insert undoes everything before returning.
bool gera(BaseDados& b, int itens)
{
    // Each table is prepared before the transaction opens. A failure here returns before any
    // insert.
    for (const char* t : {"Notai.DB", "Notas.DB", "Clifor.DB", "ESTPROMA.DB", "HISTEST.DB"})
        if (!garante(b, t))
            return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    bool ok = true;
    // The one query `q` is re-prepared for each table. Values are bound positionally, so the
    // `addBindValue` order must follow the placeholders.
    q.prepare(QStringLiteral("INSERT INTO CLIFOR (Filial, Cod_Clifor, Sistema, NOME) VALUES (1, ?, '0', ?)"));
    // Testing `ok` in every loop condition stops at the first failed exec, and all later loops are
    // skipped as well.
    for (int i = 1; ok && i <= kClientes; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("CLIENTE %1").arg(i));
        ok = q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO ESTPROMA (Filial, Cod_Reduz, Marca, Referencia, RefFornec, Nivel1, Nivel2, Nivel3, "
                             "Nivel4, Nivel5) VALUES (1, ?, ?, ?, ?, '01', '002', '0003', '004', '000005')"));
    for (int i = 1; ok && i <= kProdutos; ++i) {
        q.addBindValue(i);
        // i % 30 gives only 30 distinct brand names across the 500 products.
        q.addBindValue(QStringLiteral("MARCA %1").arg(i % 30));
        q.addBindValue(QStringLiteral("REF%1").arg(i));
        q.addBindValue(QStringLiteral("F%1").arg(i));
        ok = q.exec();
    }
    q.prepare(QStringLiteral("INSERT INTO HISTEST (Est_Hist, DESCR_HIST) VALUES (?, ?)"));
    for (int i = 1; ok && i <= kHistoricos; ++i) {
        q.addBindValue(50 + i);
        q.addBindValue(QStringLiteral("HISTORICO %1").arg(i));
        ok = q.exec();
    }
    // A second query is needed because `q` stays prepared for NOTAI while invoice and item inserts
    // alternate in the nested loop.
    QSqlQuery n(b.conexao());
    n.prepare(QStringLiteral("INSERT INTO NOTAS (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, DT_EMISSAO, EST_HIST) "
                             "VALUES (1, ?, 1, ?, ?, ?, ?)"));
    q.prepare(QStringLiteral("INSERT INTO NOTAI (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, Num_Item, Cod_Reduz, "
                             "DESCR_PROD, TAMANHO, QUANTIDADE, PRECO_UNIT, BT_ICMS, BI_ICMS, BO_ICMS, AliquotaIPI) "
                             "VALUES (1, ?, 1, ?, ?, ?, ?, ?, 'M', ?, ?, ?, ?, 0, 10)"));
    // With the default 200000 items this writes 40000 invoices.
    for (int nota = 1; ok && nota <= itens / kItensPorNota; ++nota) {
        // Invoice 1 gets customer 2; invoice 2000 wraps to customer 1.
        const int cliente = 1 + nota % kClientes;
        // Invoice 365 falls again on January 1, so many invoices share a date. The floor's ORDER
        // BY breaks those ties by invoice and item number.
        const QDate data = kInicio.addDays(nota % 365);
        n.addBindValue(nota);
        n.addBindValue(cliente);
        n.addBindValue(data);
        n.addBindValue(data);
        // Invoice 20 gets history 51, invoice 1 gets history 52.
        n.addBindValue(51 + nota % kHistoricos);
        ok = n.exec();
        for (int i = 1; ok && i <= kItensPorNota; ++i) {
            // For example, invoice 1 item 1 gives 1 + 8 % 500 = 9.
            const int produto = 1 + (nota * 7 + i) % kProdutos;
            q.addBindValue(nota);
            q.addBindValue(cliente);
            q.addBindValue(data);
            q.addBindValue(i);
            q.addBindValue(produto);
            q.addBindValue(QStringLiteral("PRODUTO %1").arg(produto));
            // Quantities run from 0.25 to 2.25 in steps of 0.25; invoice 1 item 1 gives 0.25 × 3 =
            // 0.75.
            q.addBindValue(0.25 * (1 + (nota + i) % 9));
            q.addBindValue(1.10 * (1 + produto % 50));
            // BT_ICMS runs 0.00 to 999.99 and BI_ICMS 0.00 to 0.02, while BO_ICMS is fixed at 0 in
            // the SQL. The floor sums these three columns as the value.
            q.addBindValue(0.01 * ((nota * 31 + i) % 100000));
            q.addBindValue(0.01 * (i % 3));
            ok = q.exec();
        }
    }
    if (!ok) {
        // Both error texts are printed because either the item or the invoice insert may have
        // failed.
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text() + n.lastError().text()));
        operacao.desfaz();
        return false;
    }
    return operacao.confirma();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int itens = argc > 1 ? std::atoi(argv[1]) : 200000;
    AmbienteBench ambiente;
    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro) || !gera(b, itens)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(erro));
        return 1;
    }
    QStringList historicos;
    for (int i = 1; i <= kHistoricos; ++i)
        historicos << QString::number(50 + i);

    // Floor: the same rows by one statement with the codes written in, read and summed as doubles.
    QElapsedTimer t;
    t.start();
    qsizetype linhasPiso = 0;
    double qtdPiso = 0, valorPiso = 0;
    {
        QSqlQuery q(b.conexao());
        // Forward-only reading lets the driver skip keeping visited rows for scrolling back.
        q.setForwardOnly(true);
        // The history codes go into the SQL text as a literal IN list of 20 numbers rather than as
        // bound values.
        q.prepare(QStringLiteral(
            "SELECT I.Filial, I.Num_Nota, I.Tipo_Nota, I.Cod_Clifor, C.NOME, I.DT_ENTRADA, N.DT_EMISSAO, I.Cod_Reduz, "
            "I.DESCR_PROD, I.TAMANHO, I.QUANTIDADE, I.PRECO_UNIT, N.Est_Hist, H.DESCR_HIST, "
            "I.BT_ICMS + I.BO_ICMS + I.BI_ICMS, P.REFERENCIA, P.RefFornec, P.MARCA, I.AliquotaIPI, P.Nivel1, P.Nivel2, "
            "P.Nivel3, P.Nivel4, P.Nivel5 FROM NOTAI I "
            "JOIN NOTAS N ON N.Filial = I.Filial AND N.Num_Nota = I.Num_Nota AND N.Tipo_Nota = I.Tipo_Nota "
            "AND N.Cod_Clifor = I.Cod_Clifor AND N.DT_ENTRADA = I.DT_ENTRADA "
            "JOIN CLIFOR C ON C.Filial = I.Filial AND C.Cod_Clifor = I.Cod_Clifor "
            "JOIN ESTPROMA P ON P.Filial = I.Filial AND P.Cod_Reduz = I.Cod_Reduz "
            "JOIN HISTEST H ON H.Est_Hist = N.Est_Hist "
            "WHERE I.Filial = 1 AND I.DT_ENTRADA >= ? AND I.DT_ENTRADA <= ? AND N.Est_Hist IN (")
                  + historicos.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY I.DT_ENTRADA, I.Num_Nota, I.Num_Item"));
        q.addBindValue(kInicio);
        q.addBindValue(kInicio.addDays(400));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        QVariantList linha;
        while (q.next()) {
            linha.clear();
            // All 24 columns are copied each row so the floor pays for reading every value. Column
            // 10 is QUANTIDADE and column 14 is the ICMS sum.
            for (int c = 0; c < 24; ++c)
                linha << q.value(c);
            qtdPiso += linha.at(10).toDouble();
            valorPiso += linha.at(14).toDouble();
            ++linhasPiso;
        }
    }
    // Nanoseconds are converted to milliseconds.
    const double piso = t.nsecsElapsed() / 1e6;

    FiltroMovProduto f;
    f.filial = 1;
    f.inicio = kInicio;
    f.fim = kInicio.addDays(400);
    // The routine gets the same codes as one comma-separated string: "51,52,…,70".
    f.historicos = historicos.join(QLatin1Char(','));
    f.niveis = NiveisPadraoMovProduto();
    t.restart();
    const auto r = ConsultaMovProduto(b, f, &erro);
    const double medido = t.nsecsElapsed() / 1e6;
    // The routine must match the floor on row count, which must also equal `itens`. Quantity must
    // agree within 0.01 and value within 0.5, a tolerance for the rounding of doubles summed over
    // all rows.
    if (!r || r->linhas.size() != linhasPiso || linhasPiso != itens
        || std::abs(r->quantidade.paraDouble() - qtdPiso) > 0.01 || std::abs(r->valor.paraDouble() - valorPiso) > 0.5) {
        // With no result, the routine's figures print as -1 rows and 0 totals.
        std::fprintf(stderr, "resultado diferente: %s %lld/%lld linhas, %.2f/%.2f, %.2f/%.2f\n", qPrintable(erro),
                     qlonglong(r ? r->linhas.size() : -1), qlonglong(linhasPiso), r ? r->quantidade.paraDouble() : 0, qtdPiso,
                     r ? r->valor.paraDouble() : 0, valorPiso);
        return 1;
    }
    std::printf("SQLite, %d itens de nota, %d históricos na lista\n", itens, kHistoricos);
    std::printf("  piso: um SELECT das mesmas linhas, somado:     %8.1f ms\n", piso);
    std::printf("  consulta de movimento com totais (Dinheiro):   %8.1f ms (quantidade %s, valor %s)\n", medido,
                qPrintable(r->quantidade.formata()), qPrintable(r->valor.formata()));
    std::printf("  razão: %.2fx (meta: até 3x)\n", medido / piso);
    return 0;
}
