// The title views and utilities over 200 000 titles with 600 000 settlements (SQLite):
// 1. the due-date list with its totals (ConsultaVencimento) against one prepared statement giving
//    the same columns, rows (as maps of fields) and totals;
// 2. utility 1 (name and salesperson on every title, one transaction per customer) against one
//    set-based UPDATE in one transaction;
// 3. the purge of paid titles into the archive against INSERT ... SELECT and DELETE in one
//    transaction over an attached archive.
// Each floor runs in the same process on an identical copy; results are compared.
// Usage: bench_consultas [titles] [settlements] (defaults 200000, 600000).

#include "GeraTitulosBench.h"
#include "InteracaoConfirma.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "titles/ConsultasDuplicatas.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>

namespace {

// Fixed "today" for generation, the overdue test and the purge cutoff, so results don't depend on
// the run date.
const QDate kHoje(2026, 12, 14);

bool exec(QSqlQuery& q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// The shared titles, with salespeople on the customers and the invoice tables the purge reads.
bool gera(BaseDados& b, int titulos, int baixas)
{
    // Generates the titles and settlements, ensures the invoice tables, then gives customers
    // salesperson codes 0 to 6 by code mod 7.
    if (!GeraTitulosBench({&b}, titulos, baixas, kHoje) || !garante(b, "NOTAS.DB") || !garante(b, "NOTAI.DB"))
        return false;
    return b.executa(QStringLiteral("UPDATE Clifor SET Cod_Vend1 = Cod_Clifor % 7"));
}

// Row count and three totals that the floor and ConsultaVencimento must agree on.
struct Figuras {
    int linhas = 0;
    Dinheiro total, pago, atraso;
};

// The list as the program gives it, in one prepared statement: the same columns and rows, each
// row a map of its fields with the dates as dates and the paid amount; totals summed per row.
Figuras pisoLista(BaseDados& b, const FiltroVencimento& f, double* s)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    // PAGO sums only the settlements whose history has Tipo_Histo '1', and COALESCE makes it 0 for
    // a title without any.
    q.prepare(QStringLiteral(
        "SELECT D.Filial, D.SISTEMA, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_EMI, D.DATA_VEN, D.VALOR, D.Saldo, "
        "D.Dias, D.Cod_Banco, D.OBS1, D.Nota, D.Contrato, D.Contratant, D.Dias_Prorr, D.Vlr_Desag, D.Vlr_AdVal, "
        "D.Taxa_Cobr, D.Vlr_IOF, D.Vlr_CPMF, D.VALOR_NOTA, C.Nome AS NomeCli, COALESCE((SELECT SUM(B.VALOR) FROM BAIXADPL B "
        "JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo AND H.Tipo_Histo = '1' WHERE B.Filial = D.Filial AND B.SISTEMA = D.SISTEMA "
        "AND B.Cod_Clifor = D.Cod_Clifor AND B.DUPLICATA = D.DUPLICATA AND B.DATA_ENT = D.DATA_ENT), 0) AS PAGO "
        "FROM Duplicat D JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
        "WHERE D.Filial = 1 AND D.SISTEMA = '0' AND D.DATA_EMI >= ? AND D.DATA_EMI <= ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ? "
        "ORDER BY D.Filial, D.SISTEMA, D.DATA_VEN, D.Cod_Clifor, D.DUPLICATA"));
    // Bound in placeholder order: emission range, then due range.
    for (const QVariant& v : QVariantList{f.emissaoIni, f.emissaoFim, f.vencimentoIni, f.vencimentoFim})
        q.addBindValue(v);
    Figuras r;
    if (!exec(q))
        return r;
    QStringList nomes;
    // Field names are upper-cased, so the lookups of DATA_VEN, VALOR and PAGO don't depend on the
    // case the driver reports.
    for (int i = 0; i < q.record().count(); ++i)
        nomes << q.record().fieldName(i).toUpper();
    const int venc = nomes.indexOf(QStringLiteral("DATA_VEN")), valor = nomes.indexOf(QStringLiteral("VALOR")),
              pago = nomes.indexOf(QStringLiteral("PAGO"));
    QList<QVariantMap> linhas;
    while (q.next()) {
        QVariantMap m;
        // Every DATA_ field goes through Consulta::dataDe, and the maps are kept in linhas, so the
        // floor pays for building and holding them although they are never read.
        for (int i = 0; i < nomes.size(); ++i) {
            const QVariant v = q.value(i);
            m.insert(nomes[i], nomes[i].startsWith(QLatin1String("DATA_")) ? QVariant(Consulta::dataDe(v)) : v);
        }
        const Dinheiro vl = Dinheiro::deVariant(q.value(valor)), pg = Dinheiro::deVariant(q.value(pago));
        r.total += vl;
        r.pago += pg;
        const QDate d = Consulta::dataDe(q.value(venc));
        // A due date strictly before kHoje adds the open part VALOR - PAGO to atraso; rows with
        // invalid dates are skipped.
        if (d.isValid() && kHoje > d)
            r.atraso += vl - pg;
        ++r.linhas;
        linhas << m;
    }
    *s = t.elapsed() / 1000.0;
    return r;
}

// Counts titles whose stored name or salesperson is null or differs from their customer's; after a
// complete utility 1 it is 0.
int diferencasNome(BaseDados& b)
{
    return Consulta::escalar(b, QStringLiteral("SELECT COUNT(*) FROM Duplicat D JOIN Clifor C ON C.Filial = D.Filial "
                                               "AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Nome IS NULL OR D.Nome <> C.Nome "
                                               "OR D.Cod_Vend1 IS NULL OR D.Cod_Vend1 <> C.Cod_Vend1"))
        .toInt();
}

// Prints one section; the ratio is shown as 0 when piso is 0 to avoid dividing by zero.
void linha(const char* nome, double piso, double rotina, const QString& conferencia)
{
    std::printf("%s\n  piso:   %8.3f s\n  rotina: %8.3f s\n  razão:  %8.2f (meta: até 3x)\n  %s\n", nome, piso, rotina,
                piso > 0 ? rotina / piso : 0.0, qPrintable(conferencia));
    std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int baixas = argc > 2 ? std::atoi(argv[2]) : 600000;
    // Installs InteracaoConfirma as the Interacao handler before any routine runs.
    InteracaoConfirma dialogos;
    Interacao::define(&dialogos);
    AmbienteBench ambiente;
    ambiente.sessao.CodigoFilial = 1;
    ambiente.sessao.SistemaAtual = QStringLiteral("0");
    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    QElapsedTimer g;
    g.start();
    if (!gera(b, titulos, baixas))
        return 1;
    std::printf("SQLite: %d títulos, %d baixas (gerados em %.1f s)\n", titulos, baixas, g.elapsed() / 1000.0);
    int falhas = 0;

    // 1. The due-date list.
    FiltroVencimento f{kHoje.addDays(-800), kHoje, kHoje.addDays(-900), kHoje.addDays(200)};
    f.filtro = FiltroSaldo::Todas;
    double tPiso = 0;
    const Figuras p = pisoLista(b, f, &tPiso);
    QElapsedTimer t;
    t.start();
    QList<QVariantMap> linhas;
    TotaisVencimento tot;
    if (!ConsultaVencimento(b, 1, QStringLiteral("0"), f, false, kHoje, &linhas, &tot, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const double tLista = t.elapsed() / 1000.0;
    // A mismatch in row count or any total counts as one failure.
    const bool iguais = p.linhas == linhas.size() && p.total == tot.total && p.pago == tot.pago && p.atraso == tot.emAtraso;
    falhas += !iguais;
    linha("Consulta por vencimento (linhas e totais)", tPiso, tLista,
          QStringLiteral("%1 linhas, total %2, pago %3, em atraso %4 %5")
              .arg(linhas.size())
              .arg(tot.total.formata(), tot.pago.formata(), tot.emAtraso.formata(), iguais ? "(iguais)" : "(DIFERENTES!)"));

    // Identical copies for the floors of the writers.
    b.executa(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    const QString copia = ambiente.dir.filePath(QStringLiteral("copia.db"));
    // The copy is taken after the read-only list and before any writer, so b and c start the
    // writers from the same rows.
    QFile::copy(b.arquivo(), copia);
    BaseDados c(QStringLiteral("copia"));
    if (!c.abreArquivo(copia, false, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }

    // 2. Utility 1.
    t.restart();
    // The utility runs on b and the floor on the copy c.
    const int n1 = GravaNomeClienteDuplicatas(b, true, false, 0);
    const double tUtil = t.elapsed() / 1000.0;
    t.restart();
    GuardaOperacao nomes(c, nullptr, GuardaOperacao::Propria);
    // Sets both the name and the salesperson from the matching customer with correlated subqueries
    // in one UPDATE.
    c.executa(QStringLiteral("UPDATE Duplicat SET Nome = (SELECT C.Nome FROM Clifor C WHERE C.Filial = Duplicat.Filial AND "
                             "C.Cod_Clifor = Duplicat.Cod_Clifor), Cod_Vend1 = (SELECT C.Cod_Vend1 FROM Clifor C WHERE "
                             "C.Filial = Duplicat.Filial AND C.Cod_Clifor = Duplicat.Cod_Clifor)"));
    nomes.confirma();
    const double tPiso1 = t.elapsed() / 1000.0;
    const int d1 = diferencasNome(b), d2 = diferencasNome(c);
    // Fails if either database still has differences or the utility did not report writing every
    // title.
    falhas += (d1 || d2 || n1 != titulos);
    linha("Utilitário 1 (nome e vendedor em cada título)", tPiso1, tUtil,
          QStringLiteral("%1 títulos gravados; diferenças rotina %2, piso %3").arg(n1).arg(d1).arg(d2));

    // 3. The purge of paid titles.
    const QString arqA = ambiente.dir.filePath(QStringLiteral("elimA.db")), arqB = ambiente.dir.filePath(QStringLiteral("elimB.db"));
    // elimA is the routine's archive; elimB, attached below, is the floor's.
    BaseDados elim(QStringLiteral("elim"));
    if (!elim.abreArquivo(arqA, true, &erro))
        return 1;
    // Cutoff: titles entered up to 200 days before kHoje.
    const QDate ate = kHoje.addDays(-200);
    ResultadoEliminacao r;
    t.restart();
    if (!EliminaVendasBaixadas(b, elim, 1, ate, &r, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const double tElim = t.elapsed() / 1000.0;
    {
        // criaB only creates the two archive tables in elimB and goes out of scope before c
        // attaches that file.
        BaseDados criaB(QStringLiteral("criaB"));
        criaB.abreArquivo(arqB, true, &erro);
        for (const char* tab : {"Duplicat.DB", "BAIXADPL.DB"})
            garante(criaB, tab);
    }
    t.restart();
    // A title counts as paid when VALOR minus all its settlements, of any history type unlike the
    // list, is at most 0.
    const QString paga = QStringLiteral(
        "D.Filial = 1 AND D.DATA_ENT <= ? AND D.VALOR - COALESCE((SELECT SUM(B.VALOR) FROM BAIXADPL B WHERE B.Filial = D.Filial "
        "AND B.SISTEMA = D.SISTEMA AND B.Cod_Clifor = D.Cod_Clifor AND B.DUPLICATA = D.DUPLICATA AND B.DATA_ENT = D.DATA_ENT), 0) <= 0");
    QSqlQuery a(c.conexao());
    a.exec(QStringLiteral("ATTACH DATABASE '%1' AS arq").arg(arqB));
    GuardaOperacao eliminacao(c, nullptr, GuardaOperacao::Propria);
    QSqlQuery m(c.conexao());
    // The statement is not prepared, so the ? is replaced by the quoted ISO cutoff date.
    m.exec(QStringLiteral("CREATE TEMP TABLE mover AS SELECT Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT FROM Duplicat D WHERE ")
           + QString(paga).replace(QLatin1String("?"), QLatin1String("'") + ate.toString(Qt::ISODate) + QLatin1String("'")));
    const QString chave = QStringLiteral("(Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT) IN (SELECT * FROM mover)");
    // Settlements are copied before titles, and the deletes come after both copies; every
    // statement keys on the temp table fixed before any delete, so the order can't change which
    // rows move.
    for (const QString& sql : {QStringLiteral("INSERT INTO arq.BAIXADPL SELECT * FROM main.BAIXADPL WHERE ") + chave,
                               QStringLiteral("INSERT INTO arq.Duplicat SELECT * FROM main.Duplicat WHERE ") + chave,
                               QStringLiteral("DELETE FROM main.BAIXADPL WHERE ") + chave,
                               QStringLiteral("DELETE FROM main.Duplicat WHERE ") + chave}) {
        QSqlQuery s(c.conexao());
        if (!s.exec(sql))
            std::fprintf(stderr, "%s\n", qPrintable(s.lastError().text()));
    }
    eliminacao.confirma();
    const double tPiso3 = t.elapsed() / 1000.0;
    auto conta = [](BaseDados& x, const QString& sql) { return Consulta::escalar(x, sql).toInt(); };
    const int restaA = conta(b, QStringLiteral("SELECT COUNT(*) FROM Duplicat")),
              restaB = conta(c, QStringLiteral("SELECT COUNT(*) FROM main.Duplicat"));
    const int bxA = conta(elim, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")),
              bxB = conta(c, QStringLiteral("SELECT COUNT(*) FROM arq.BAIXADPL"));
    // Compares the remaining titles and the archived settlements, and requires the routine to
    // report no unmoved titles.
    const bool iguais3 = restaA == restaB && bxA == bxB && r.naoMovidas.isEmpty();
    falhas += !iguais3;
    linha("Eliminação de duplicatas pagas (cópia no arquivo e exclusão)", tPiso3, tElim,
          QStringLiteral("%1 títulos movidos; restam %2 x %3; baixas arquivadas %4 x %5 %6")
              .arg(r.duplicatas)
              .arg(restaA)
              .arg(restaB)
              .arg(bxA)
              .arg(bxB)
              .arg(iguais3 ? "(iguais)" : "(DIFERENTES!)"));
    // Exit code 2 when any of the three sections failed its comparison.
    return falhas ? 2 : 0;
}
