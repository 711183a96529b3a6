// A 20 000-page listing through the text-print engine into a print file, against writing the
// same bytes with one write loop that flushes per page as the engine does for print files.

#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int paginas = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
    sessao.NomeFilial = QStringLiteral("MATRIZ");
    sessao.DiretorioImpTmp = dir.path() + QStringLiteral("/ImpTmp");

    EstadoImpressao& e = Impressao();
    e.DestinoImpressao = 'V';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    e.LinhasPorPagina = 66;
    e.TamanhoPagina = 66;
    e.ColunasPagina = 132;

    QElapsedTimer t;
    t.start();
    sessao.NumeroPagina = 0;
    sessao.LinhaAtual = 99;
    AbreImpressao();
    LimpaPagina();
    int registro = 0;
    while (true) {
        sessao.LinhaAtual += 1;
        if (e.LinhasPorPagina - 4 < sessao.LinhaAtual) {
            if (sessao.NumeroPagina >= paginas)
                break;
            ImprimeCabecalho(QStringLiteral("TITULOS POR VENCIMENTO"), QStringLiteral("PERIODO DE 01/01/2026 A 31/12/2026"));
            sessao.LinhaAtual += 1;
            ImprimeTexto(sessao.LinhaAtual, 1, QStringLiteral("CLIENTE"));
            ImprimeTexto(sessao.LinhaAtual, 45, QStringLiteral("TITULO"));
            ImprimeTexto(sessao.LinhaAtual, 60, QStringLiteral("EMISSAO"));
            ImprimeTexto(sessao.LinhaAtual, 72, QStringLiteral("VENCIMENTO"));
            ImprimeTexto(sessao.LinhaAtual, 100, QStringLiteral("VALOR"));
            ImprimeTexto(sessao.LinhaAtual, 118, QStringLiteral("SALDO"));
            sessao.LinhaAtual += 1;
            ImprimeTexto(sessao.LinhaAtual, 1, QString(132, QLatin1Char('-')));
            sessao.LinhaAtual += 1;
        }
        ++registro;
        ImprimeTexto(sessao.LinhaAtual, 1, QStringLiteral("JOSÉ DA CONCEIÇÃO COMÉRCIO %1").arg(registro % 997));
        ImprimeTexto(sessao.LinhaAtual, 45, QStringLiteral("%1-A").arg(registro, 9, 10, QLatin1Char('0')));
        ImprimeTexto(sessao.LinhaAtual, 60, QStringLiteral("14/12/2026"));
        ImprimeTexto(sessao.LinhaAtual, 72, QStringLiteral("15/01/2027"));
        ImprimeTexto(sessao.LinhaAtual, 95, QStringLiteral("%1,%2").arg(registro % 100000, 10).arg(registro % 100, 2, 10, QLatin1Char('0')));
        ImprimeTexto(sessao.LinhaAtual, 113, QStringLiteral("%1,00").arg(registro % 1000, 10));
    }
    DescarregaPagina();
    FechaImpressao();
    const qint64 msMotor = t.elapsed();
    if (ImpressaoFalhou()) {
        std::fprintf(stderr, "a impressão falhou\n");
        return 1;
    }

    // The same bytes, page by page, with one write loop.
    QFile f(sessao.PortaImpressao);
    if (!f.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray tudo = f.readAll();
    f.close();
    QList<QByteArray> paginasBytes;
    const QByteArray inicio = QByteArray(1, ImpSI) + ImpESC + '2';
    qsizetype p = 0;
    while (p < tudo.size()) {
        const qsizetype q = tudo.indexOf(inicio, p + 1);
        const qsizetype fim = q < 0 ? tudo.size() : q;
        paginasBytes << tudo.mid(p, fim - p);
        p = fim;
    }
    QFile saida(dir.path() + QStringLiteral("/laco.IMP"));
    t.restart();
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return 1;
    for (const QByteArray& pg : paginasBytes) {
        saida.write(pg);
        saida.flush();
    }
    saida.close();
    const qint64 msLaco = std::max<qint64>(t.elapsed(), 1);

    std::printf("paginas: %lld  bytes: %lld\n", static_cast<long long>(paginasBytes.size()), static_cast<long long>(tudo.size()));
    std::printf("motor de impressao: %lld ms\n", static_cast<long long>(msMotor));
    std::printf("laco de gravacao:   %lld ms\n", static_cast<long long>(msLaco));
    std::printf("razao motor/laco:   %.2f\n", static_cast<double>(msMotor) / static_cast<double>(msLaco));
    return 0;
}
