// The title listing by due date over 200 000 titles with 600 000 settlements, printed to a file,
// against one set-based statement returning the same open values (the floor); then the same
// titles spread over 10 store databases read through the store union, against the same listing
// over one database holding them all. Checks that the printed totals agree with the floor, and
// prints each listing's own memory peak apart from the generator's.
// Usage: bench_listagens [titles] [settlements] (defaults 200000, 600000); SQLite.

#include "GeraTitulosBench.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Dinheiro.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "InteracaoConfirma.h"
#include "reports/RelDupliPorVencimento.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QDate kHoje(2026, 12, 14);

// The floor: every title of the range with its open value, one statement, in the listing's order.
Dinheiro piso(BaseDados& b, const ParametrosVencimento& p, double* segundos, int* linhas)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral(
        "SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_VEN, C.NOME, D.VALOR - COALESCE(S.PAGO, 0) AS SALDO FROM Duplicat D "
        "JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor LEFT JOIN (SELECT B.Filial, B.SISTEMA, "
        "B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, SUM(B.VALOR) AS PAGO FROM BAIXADPL B JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
        "AND H.TIPO_HISTO = '1' WHERE B.DATA_PAG <= ? GROUP BY B.Filial, B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT) S "
        "ON S.Filial = D.Filial AND S.SISTEMA = D.SISTEMA AND S.Cod_Clifor = D.Cod_Clifor AND S.DUPLICATA = D.DUPLICATA "
        "AND S.DATA_ENT = D.DATA_ENT WHERE D.Filial = 1 AND D.SISTEMA = '0' AND D.DATA_VEN >= ? AND D.DATA_VEN <= ? "
        "ORDER BY D.DATA_VEN, C.NOME, D.DUPLICATA"));
    q.addBindValue(p.baixadasAte);
    q.addBindValue(p.vencInicial);
    q.addBindValue(p.vencFinal);
    Dinheiro total;
    *linhas = 0;
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return total;
    }
    while (q.next()) {
        const Dinheiro s = Dinheiro::deDouble(q.value(4).toDouble());
        if (s > Dinheiro()) {
            total += s;
            ++*linhas;
        }
    }
    *segundos = t.elapsed() / 1000.0;
    return total;
}

// The figure after "TOTAL GERAL" in the print file (the balance column of the analytic layout).
QString totalImpresso(const QString& arquivo, int coluna)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    const QStringList l = TextoVisualizacao(f.readAll()).split(QLatin1Char('\n'));
    for (const QString& x : l)
        if (x.contains(QStringLiteral("TOTAL GERAL")))
            return x.mid(coluna - 1).trimmed().section(QLatin1Char(' '), 0, 0);
    return {};
}

// Resident memory from /proc/self/status, in MB: "VmRSS" now or "VmHWM" the peak.
double memoria(const char* campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& l : f.readAll().split('\n'))
        if (l.startsWith(campo))
            return l.mid(qstrlen(campo) + 1).trimmed().split(' ').value(0).toDouble() / 1024.0;
    return -1;
}

// The peak is set back to the memory now, so the next peak is the listing's own.
void zeraPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    if (f.open(QIODevice::WriteOnly))
        f.write("5");
}

double roda(RelatorioTexto& r, const char* nome)
{
    zeraPico();
    const double antes = memoria("VmRSS");
    QElapsedTimer t;
    t.start();
    r.executa();
    const double s = t.elapsed() / 1000.0;
    std::printf("  memória de %s: %.0f MB antes, pico %.0f MB (%.0f MB da listagem)\n", nome, antes, memoria("VmHWM"),
                memoria("VmHWM") - antes);
    return s;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 200000;
    const int baixas = argc > 2 ? std::atoi(argv[2]) : 600000;
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    InteracaoConfirma confirma;
    Interacao::define(&confirma);
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
    sessao.DiretorioEmpresa = QStringLiteral("C:\\BENCH\\UNICA");
    sessao.PortaImpressao = dir.filePath(QStringLiteral("listagem.prn"));
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().LinhasPorPagina = 66;

    QString erro;
    QList<BaseDados*> lojas;
    for (int i = 0; i <= 10; ++i) {
        const QString pasta = i == 0 ? sessao.DiretorioEmpresa : QStringLiteral("C:\\BENCH\\LOJA%1").arg(i, 2, 10, QLatin1Char('0'));
        BaseDados* b = BaseDados::criaBasePasta(pasta, &erro) ? BaseDados::daPasta(pasta, &erro) : nullptr;
        if (!b) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        lojas << b;
        if (i > 0) {
            sessao.TabelaLojas[static_cast<size_t>(i - 1)] = {QStringLiteral("%1").arg(i, 2, 10, QLatin1Char('0')),
                                                             QStringLiteral("BENCH\\LOJA%1").arg(i, 2, 10, QLatin1Char('0')),
                                                             QStringLiteral("LOJA %1").arg(i)};
        }
    }
    BaseDados& unica = *lojas.first();
    QElapsedTimer g;
    g.start();
    if (!GeraTitulosBench({&unica}, titulos, baixas, kHoje) || !GeraTitulosBench(lojas.mid(1), titulos, baixas, kHoje))
        return 1;
    // The stores' customers and histories live in the current company only.
    std::printf("SQLite: %d títulos, %d baixas (gerados duas vezes em %.1f s); memória: pico %.0f MB na geração, %.0f MB depois\n",
                titulos, baixas, g.elapsed() / 1000.0, memoria("VmHWM"), memoria("VmRSS"));
    std::fflush(stdout);

    ParametrosVencimento p = ParametrosVencimento::padrao(kHoje);
    p.vencInicial = p.emiInicial = kHoje.addDays(-1000);
    p.vencFinal = p.emiFinal = kHoje.addDays(1000);
    p.baixadasAte = kHoje;

    double tPiso = 0;
    int abertos = 0;
    const Dinheiro esperado = piso(unica, p, &tPiso, &abertos);
    RelDupliPorVencimento analitico(unica, p);
    const double tLista = roda(analitico, "analítica");
    const QString impresso = totalImpresso(sessao.PortaImpressao, 96);
    std::printf("Listagem por vencimento (analítica, em aberto, arquivo): %.2f s; piso (um SELECT, mesmos saldos): %.2f s; "
                "razão %.2f (meta: até 3x)\n",
                tLista, tPiso, tPiso > 0 ? tLista / tPiso : 0.0);
    std::printf("  %d títulos em aberto, saldo %s; impresso %s (%s)\n", abertos, qPrintable(esperado.formata()),
                qPrintable(impresso), impresso == esperado.formata() ? "confere" : "DIFERE");

    // The union: one entry holding everything, then ten stores.
    p.tipo = TipoListagem::Todas;
    sessao.TabelaLojas[0] = {QStringLiteral("01"), QStringLiteral("BENCH\\UNICA"), QStringLiteral("UNICA")};
    sessao.QuantidadeEmpresas = 1;
    RelDupliPorVencimentoLojas uma(unica, p);
    const double tUma = roda(uma, "uma base");
    const QString totalUma = totalImpresso(sessao.PortaImpressao, 117);
    sessao.TabelaLojas[0] = {QStringLiteral("01"), QStringLiteral("BENCH\\LOJA01"), QStringLiteral("LOJA 1")};
    sessao.QuantidadeEmpresas = 10;
    RelDupliPorVencimentoLojas dez(unica, p);
    const double tDez = roda(dez, "dez lojas");
    const QString totalDez = totalImpresso(sessao.PortaImpressao, 117);
    std::printf("Lojas: 10 bases pela união %.2f s; uma base %.2f s; razão %.2f; totais %s e %s (%s)\n", tDez, tUma,
                tUma > 0 ? tDez / tUma : 0.0, qPrintable(totalDez), qPrintable(totalUma),
                totalDez == totalUma ? "conferem" : "DIFEREM");
    BaseDados::fechaPastas();
    return 0;
}
