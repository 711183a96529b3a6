// The balance recompute over a whole company: the customer walk (RecalculaSaldoClientes over
// every customer, one durable commit per batch with its lock check) against one set-based
// SELECT computing the same balances (the floor).
// Checks that both give the same Saldo and Dias and prints both times and the ratio.
// Usage: bench_saldo [titles] [settlements] [titles per customer]
//        (defaults 200000, 600000, 10); SQLite, synchronous=FULL as the program runs.

#include "GaranteBench.h"
#include "GeraTitulosBench.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Dinheiro.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "titles/Duplicatas.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QHash>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Generates titles and settlements, computes every title's expected balance and days late in one
// query, then resets the stored figures. It runs RecalculaSaldoClientes over every customer and
// compares each stored row with the expected figures. The query runs before the reset, and the
// walk after it, so the walk must rewrite every Saldo and Dias. Expected figures are keyed by
// "customer/number", so each title needs a distinct number. Exit code is 0 when no row differs, 2
// when any does, and 1 when setup or the walk fails.
QString numero(int i) { return QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0')); }

// Histories 1 and 3 are type '1' and reduce balances; history 2 is type '2' interest. The fixed
// seed makes the same arguments give the same data. Entry dates fall within 720 days before today,
// due dates 15 to 119 days after entry, and values between 10.00 and 4999.99. Consecutive titles
// share a customer, e.g. with 10 per customer titles 0-9 belong to customer 1.
bool gera(BaseDados& b, int titulos, int baixas, int porCliente)
{
    if (!garante(b, "Duplicat.DB") || !garante(b, "BAIXADPL.DB") || !garante(b, "HISTCC.DB"))
        return false;
    QString erro;
    GuardaOperacao operacao(b, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery h(b.conexao());
    h.prepare(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (?, ?, ?)"));
    const struct {
        int c;
        const char* d;
        const char* t;
    } hs[] = {{1, "PAGAMENTO", "1"}, {2, "JUROS", "2"}, {3, "DESCONTO", "1"}};
    for (const auto& x : hs) {
        h.addBindValue(x.c);
        h.addBindValue(QString::fromLatin1(x.d));
        h.addBindValue(QString::fromLatin1(x.t));
        if (!h.exec())
            return false;
    }
    QSqlQuery d(b.conexao());
    d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                             "VALOR, Saldo, Dias) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, 0)"));
    QSqlQuery x(b.conexao());
    x.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, "
                             "VALOR, Cod_Histo) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?)"));
    QRandomGenerator r(20261214);
    const QDate hoje = QDate::currentDate();
    const int mediaBaixas = titulos > 0 ? baixas / titulos : 0;
    int feitas = 0;
    for (int i = 0; i < titulos; ++i) {
        const int cliente = 1 + i / porCliente;
        const QDate ent = hoje.addDays(-int(r.bounded(720)));
        const QDate venc = ent.addDays(int(r.bounded(15, 120)));
        const qint64 centavos = r.bounded(1000, 500000);
        const double valor = double(centavos) / 100.0;
        if (!GravaLinhaBench(d, {cliente, numero(i), ent, ent, venc, valor, valor}))
            return false;
        // Settlements: a part of the value each, with some interest rows; about a fifth of the
        // titles are paid off exactly, some overpaid.
        const int n = (i == titulos - 1) ? baixas - feitas : qMin(baixas - feitas, mediaBaixas);
        // Each settlement is written with its sequence s, value v cents converted to reais,
        // history hist, and payment date dias after the due date.
        const bool ok = BaixasTituloBench(r, n, centavos, 5, true, 40, [&](int s, qint64 v, int hist, int dias) {
            return GravaLinhaBench(x, {cliente, numero(i), ent, s, venc.addDays(dias), double(v) / 100.0, hist});
        });
        if (!ok)
            return false;
        feitas += n;
    }
    return operacao.confirma(&erro);
}

// Figures kept as integers so expected and stored values compare exactly.
struct Figuras {
    qint64 saldo = 0;  // ten-thousandths
    qint64 dias = 0;
};

// The floor: one statement computing every title's balance and days late.
QHash<QString, Figuras> piso(BaseDados& b, double* segundos)
{
    // CTE c sums only type-'1' settlements per title and keeps their highest Num_Seq; u fetches
    // that settlement's payment date. Dias is today minus due date while the balance, rounded to 4
    // places, is not zero (overpaid included). When it is zero, Dias is the last payment date
    // minus due date; with no type-'1' settlement it keeps the stored Dias. E.g. value 100.00 paid
    // by 60.00 and 40.00 gives saldo 0 and days from due date to the second payment. On error the
    // hash is empty and *segundos is left as it was.
    QElapsedTimer r;
    r.start();
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    const bool ok = q.exec(QStringLiteral(
        "WITH c AS (SELECT x.Filial, x.SISTEMA, x.Cod_Clifor, x.DUPLICATA, x.DATA_ENT, SUM(x.VALOR) AS pago, "
        "MAX(x.Num_Seq) AS ultima FROM BAIXADPL x JOIN HISTCC h ON h.Cod_Histo = x.Cod_Histo AND h.TIPO_HISTO = '1' "
        "GROUP BY x.Filial, x.SISTEMA, x.Cod_Clifor, x.DUPLICATA, x.DATA_ENT) "
        "SELECT d.Cod_Clifor, d.DUPLICATA, d.VALOR - COALESCE(c.pago, 0) AS saldo, "
        "CASE WHEN round(d.VALOR - COALESCE(c.pago, 0), 4) <> 0 "
        "       THEN CAST(julianday('now', 'localtime', 'start of day') - julianday(d.DATA_VEN) AS INTEGER) "
        "     WHEN c.ultima IS NOT NULL THEN CAST(julianday(u.DATA_PAG) - julianday(d.DATA_VEN) AS INTEGER) "
        "     ELSE d.Dias END AS dias "
        "FROM Duplicat d LEFT JOIN c ON c.Filial = d.Filial AND c.SISTEMA = d.SISTEMA AND c.Cod_Clifor = d.Cod_Clifor "
        "AND c.DUPLICATA = d.DUPLICATA AND c.DATA_ENT = d.DATA_ENT "
        "LEFT JOIN BAIXADPL u ON u.Filial = d.Filial AND u.SISTEMA = d.SISTEMA AND u.Cod_Clifor = d.Cod_Clifor "
        "AND u.DUPLICATA = d.DUPLICATA AND u.DATA_ENT = d.DATA_ENT AND u.Num_Seq = c.ultima"));
    QHash<QString, Figuras> r2;
    if (!ok) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return r2;
    }
    while (q.next())
        r2.insert(q.value(0).toString() + QLatin1Char('/') + q.value(1).toString(),
                  {Dinheiro::deDouble(q.value(2).toDouble()).decimos4(), q.value(3).toLongLong()});
    *segundos = r.elapsed() / 1000.0;
    return r2;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int baixas = argc > 2 ? std::atoi(argv[2]) : 600000;
    const int porCliente = argc > 3 ? std::max(1, std::atoi(argv[3])) : 10;
    AmbienteBench ambiente;
    ambiente.sessao.CodigoFilial = 1;
    ambiente.sessao.SistemaAtual = QStringLiteral("0");

    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    QElapsedTimer r;
    r.start();
    if (!gera(b, titulos, baixas, porCliente))
        return 1;
    std::printf("SQLite: %d títulos, %d baixas, %d clientes (gerados em %.1f s)\n", titulos, baixas,
                (titulos + porCliente - 1) / porCliente, r.elapsed() / 1000.0);
    std::fflush(stdout);

    double tPiso = 0;
    const QHash<QString, Figuras> esperado = piso(b, &tPiso);

    // Every distinct customer of filial 1 and sistema "0", in ascending order, handed to the walk.
    QList<int> clientes;
    {
        QSqlQuery q(b.conexao());
        q.exec(QStringLiteral("SELECT DISTINCT Cod_Clifor FROM Duplicat WHERE Filial = 1 AND SISTEMA = '0' ORDER BY 1"));
        while (q.next())
            clientes << q.value(0).toInt();
    }
    // The walk a utility runs over the whole company: batches of customers, one durable commit each.
    QSqlQuery z(b.conexao());
    // Untimed reset to VALOR and 0, so a walk that skipped a title would show up as a difference.
    z.exec(QStringLiteral("UPDATE Duplicat SET Saldo = VALOR, Dias = 0"));
    int lotes = 0;
    OpcoesCaminhada opcoes;
    // Keeps the last batch number seen, which is printed as the batch count.
    opcoes.antesDeConfirmar = [&](int lote, int) { lotes = lote; };
    QElapsedTimer t;
    t.start();
    // Returns the number of titles written, or a negative value on failure.
    const qint64 gravados = RecalculaSaldoClientes(1, clientes, &b, QStringLiteral("0"), opcoes);
    const double tRotina = t.elapsed() / 1000.0;
    if (gravados < 0) {
        std::fprintf(stderr, "falha na caminhada\n");
        return 1;
    }

    int diferentes = 0;
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    q.exec(QStringLiteral("SELECT Cod_Clifor, DUPLICATA, Saldo, Dias FROM Duplicat"));
    int lidos = 0;
    while (q.next()) {
        ++lidos;
        // A row missing from the expected hash is compared against zeros; only the first five
        // differences are printed.
        const Figuras f = esperado.value(q.value(0).toString() + QLatin1Char('/') + q.value(1).toString());
        if (f.saldo != Dinheiro::deDouble(q.value(2).toDouble()).decimos4() || f.dias != q.value(3).toLongLong()) {
            if (++diferentes <= 5)
                std::printf("  diferente: %s/%s saldo %s x %s dias %lld x %lld\n", qPrintable(q.value(0).toString()),
                            qPrintable(q.value(1).toString()), qPrintable(q.value(2).toString()),
                            qPrintable(QString::number(f.saldo / 10000.0)), q.value(3).toLongLong(), f.dias);
        }
    }
    std::printf("  piso (um SELECT):             %8.3f s\n", tPiso);
    std::printf("  RecalculaSaldoClientes (todos): %8.3f s  (%lld títulos, %d clientes, %d lotes)\n", tRotina,
                gravados, int(clientes.size()), lotes);
    std::printf("  razão rotina / piso:            %8.2f (meta: até 2x)\n", tPiso > 0 ? tRotina / tPiso : 0.0);
    // "(iguais)" also needs the counts to match, while the exit code depends only on the number of
    // differing rows.
    std::printf("  conferência: %d títulos, %d diferentes%s\n", lidos, diferentes,
                diferentes == 0 && lidos == esperado.size() ? " (iguais)" : " (DIFERENTES!)");
    return diferentes == 0 ? 0 : 2;
}
