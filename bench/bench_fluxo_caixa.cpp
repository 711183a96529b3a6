// The synthetic cash flow over a year of titles (200 000 titles, 600 000 settlements, both
// ledgers, banks with float days) printed to a file, against one set-based statement giving
// each title's open value and float days, bucketed by expected cash date in a plain loop (the
// floor); then the on-screen day walk over the same year. Checks that the printed totals agree
// with the floor. Usage: bench_fluxo_caixa [titles] [settlements] (defaults 200000, 600000).

#include "GaranteBench.h"
#include "GeraTitulosBench.h"
#include "InteracaoConfirma.h"
#include "cash/FluxoCaixa.h"
#include "cash/RelFluxoCaixa.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// These dates bound the year: the floor sums only days in this range and the report is asked for
// the same range.
const QDate kInicio(2026, 1, 1), kFim(2026, 12, 31);

// Fills the titles, their settlements and weekly balances in one transaction. The fixed seed makes
// every run produce the same data.
bool gera(BaseDados& b, int titulos, int baixas)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Banco.DB", "SLDAPLIC.DB"})
        if (!garante(b, t))
            return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery h(b.conexao());
    // Histories 1 and 3 have TIPO_HISTO '1' and history 2 has '2'. The floor's paid sum counts
    // only type '1'.
    h.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (1, 'PAGAMENTO', '1'), "
                          "(2, 'JUROS', '2'), (3, 'DESCONTO', '1')"));
    // Banks 1 to 4 have DIA_ACREC of 0 to 3 days.
    h.exec(QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NOME, ABREV, DIA_ACREC) VALUES (1, 1, 'A', 'A', 0), "
                          "(1, 2, 'B', 'B', 1), (1, 3, 'C', 'C', 2), (1, 4, 'D', 'D', 3)"));
    QSqlQuery d(b.conexao()), x(b.conexao()), a(b.conexao());
    d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Saldo, "
                             "Cod_Banco, TDoc_Cod) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?, 1)"));
    x.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, "
                             "VALOR, Cod_Histo) VALUES (1, ?, ?, ?, ?, ?, ?, ?, ?)"));
    a.prepare(QStringLiteral("INSERT INTO SLDAPLIC (Filial, Data, Cod_Banco, Valor) VALUES (1, ?, ?, ?)"));
    QRandomGenerator r(20261214);
    const int media = titulos > 0 ? baixas / titulos : 0;
    int feitas = 0;
    for (int i = 0; i < titulos; ++i) {
        // Three titles in five (i % 5 of 0, 1 or 2) get system "0", which the floor counts as
        // inflow; the rest are outflow.
        const QString sistema = i % 5 < 3 ? QStringLiteral("0") : QStringLiteral("1");
        const int cliente = 1 + i % 5000;
        // bounded(375) yields 0 to 374, so due dates run from five days before kInicio to 369 days
        // after it.
        const QDate venc = kInicio.addDays(-5 + int(r.bounded(375)));
        const QDate ent = venc.addDays(-int(r.bounded(15, 120)));
        // Values run from 10.00 to 4999.99 and are kept in cents until they are written.
        const qint64 centavos = r.bounded(1000, 500000);
        const QString num = QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0'));
        if (!GravaLinhaBench(d, {sistema, cliente, num, ent, venc, double(centavos) / 100.0, double(centavos) / 100.0,
                                 int(r.bounded(5))}))  // bank 0: none
            return false;
        // Each title takes the average count, capped by what remains, and the last title takes the
        // remainder. For example, 25 settlements over 10 titles give 2 each and 7 to the last.
        const int n = (i == titulos - 1) ? baixas - feitas : qMin(baixas - feitas, media);
        const bool ok = BaixasTituloBench(r, n, centavos, 3, false, 20, [&](int s, qint64 v, int hist, int dias) {
            return GravaLinhaBench(x, {sistema, cliente, num, ent, s, venc.addDays(dias), double(v) / 100.0, hist});
        });
        if (!ok)
            return false;
        feitas += n;
    }
    // There is one date every 7 days from kInicio while the date stays within kFim, which gives 53
    // dates and two balances per date.
    for (QDate dia = kInicio; dia <= kFim; dia = dia.addDays(7))
        for (int banco : {1, 2}) {
            a.addBindValue(dia);
            a.addBindValue(banco);
            a.addBindValue(1000.0 * banco);
            if (!a.exec())
                return false;
        }
    return operacao.confirma();
}

// The floor: each title of the collected due dates with its open value and float days in one
// statement, bucketed by expected date; the printed totals (inflow, outflow) of the year.
void piso(BaseDados& b, double* segundos, Dinheiro* entradas, Dinheiro* saidas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT D.SISTEMA, D.DATA_VEN, D.VALOR, COALESCE(S.PAGO, 0), K.DIA_ACREC, K.Cod_Banco FROM Duplicat D LEFT JOIN ("
        "SELECT B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, SUM(B.VALOR) AS PAGO FROM BAIXADPL B JOIN HISTCC H "
        "ON H.Cod_Histo = B.Cod_Histo AND H.TIPO_HISTO = '1' WHERE B.Filial = 1 GROUP BY B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, "
        "B.DATA_ENT) S ON S.SISTEMA = D.SISTEMA AND S.Cod_Clifor = D.Cod_Clifor AND S.DUPLICATA = D.DUPLICATA "
        "AND S.DATA_ENT = D.DATA_ENT LEFT JOIN Banco K ON K.Filial = D.Filial AND K.Cod_Banco = D.Cod_Banco "
        "WHERE D.Filial = 1 AND D.DATA_VEN > ? AND D.DATA_VEN <= ?"));
    // Due dates are read from ten days before the year, because the expected date of a title can
    // differ from its due date. Only buckets inside kInicio..kFim are summed below.
    q.addBindValue(kInicio.addDays(-10));
    q.addBindValue(kFim);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return;
    }
    QMap<QDate, TotaisDia> dias;
    while (q.next()) {
        const Dinheiro valor = Dinheiro::deVariant(q.value(2)), pago = Dinheiro::deVariant(q.value(3));
        // Titles whose paid sum reaches their value are skipped.
        if (!(pago < valor))
            continue;
        const QString sis = q.value(0).toString();
        // Column 5 is null when no bank row matched. That case passes nullopt rather than a zero
        // float.
        const std::optional<int> acrec = q.value(5).isNull() ? std::nullopt : std::optional<int>(q.value(4).toInt());
        TotaisDia& d = dias[DataPrevistaCaixa(sis, Consulta::dataDe(q.value(1)), acrec, 0)];
        (sis == QLatin1String("0") ? d.entrada : d.saida) += valor - pago;
    }
    *entradas = *saidas = Dinheiro();
    // lowerBound starts at the first bucket not before kInicio, and the loop stops after kFim,
    // dropping dates that fall outside the year.
    for (auto i = dias.lowerBound(kInicio); i != dias.cend() && i.key() <= kFim; ++i) {
        *entradas += i->entrada;
        *saidas += i->saida;
    }
    *segundos = t.elapsed() / 1000.0;
}

// Returns the first line starting with "TOTAL..:" in the file's text as TextoVisualizacao renders
// it. Returns an empty string if the file cannot be read or has no such line.
QString linhaTotal(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    for (const QString& x : TextoVisualizacao(f.readAll()).split(QLatin1Char('\n')))
        if (x.startsWith(QStringLiteral("TOTAL..:")))
            return x;
    return {};
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int baixas = argc > 2 ? std::atoi(argv[2]) : 600000;
    AmbienteBench amb;
    InteracaoConfirma confirma;
    Interacao::define(&confirma);
    QString erro;
    if (!amb.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    amb.sessao.CodigoFilial = 1;
    amb.sessao.TituloSistema = QStringLiteral("FLUXO DE CAIXA");
    amb.sessao.PortaImpressao = amb.dir.filePath(QStringLiteral("fluxo.prn"));
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().LinhasPorPagina = 66;
    // Data generation has its own timer and is reported separately from the comparisons.
    QElapsedTimer g;
    g.start();
    if (!gera(amb.b, titulos, baixas))
        return 1;
    std::printf("SQLite: %d títulos, %d baixas (gerados em %.1f s)\n", titulos, baixas, g.elapsed() / 1000.0);
    std::fflush(stdout);

    double tPiso = 0;
    Dinheiro entradas, saidas;
    piso(amb.b, &tPiso, &entradas, &saidas);

    ParametrosFluxoSintetico p;
    p.inicio = kInicio;
    p.fim = kFim;
    p.emissaoIni = kInicio.addYears(-1);
    p.emissaoFim = kFim;
    QElapsedTimer t;
    t.start();
    RelFluxoSintetico r(amb.b, p);
    r.executa();
    const double tRel = t.elapsed() / 1000.0;
    const QString total = linhaTotal(amb.sessao.PortaImpressao);
    Formata f;
    // The expected line is built the same way the report's total line is, with both values in 15
    // columns and 2 decimals. Comparing its start checks the printed totals against the floor.
    const QString esperado = f.texto("TOTAL..:").numero(entradas, 15, 2).numero(saidas, 15, 2).emTexto();
    std::printf("Fluxo sintético de um ano (arquivo): %.2f s; piso (um SELECT, saldos e dias de compensação, em dias): %.2f s; "
                "razão %.2f (meta: até 3x)\n",
                tRel, tPiso, tPiso > 0 ? tRel / tPiso : 0.0);
    std::printf("  entradas %s, saídas %s: %s\n", qPrintable(entradas.formata()), qPrintable(saidas.formata()),
                total.startsWith(esperado) ? "confere" : "DIFERE");

    // The on-screen walk of the same year, page after page.
    t.restart();
    FluxoSinteticoTela tela(amb.b);
    tela.inicia(kInicio, kFim);
    int paginas = 0, dias = 0;
    // Each proxima call returns one page of days, and an empty page ends the walk.
    for (;;) {
        const QList<LinhaFluxoDia> l = tela.proxima();
        if (l.isEmpty())
            break;
        ++paginas;
        dias += int(l.size());
    }
    const double tTela = t.elapsed() / 1000.0;
    std::printf("Consulta na tela, o ano todo: %.2f s (%d páginas, %d dias); razão ao piso %.2f\n", tTela, paginas, dias,
                tPiso > 0 ? tTela / tPiso : 0.0);
    return 0;
}
