// A 20 000-page listing through the text-print engine into a print file, its fields formatted
// with Formata, against a plain loop that formats the same fields with snprintf into a page of
// bytes and writes the same file, flushing per page as the engine does for print files.

#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <cstring>
#include <vector>

namespace {
// Both sides lay out pages of these 66 lines by 132 columns.
constexpr int kLinhas = 66;
constexpr int kColunas = 132;
// A fixed clock, so the header date and time are the same in both files.
const QDateTime kAgora(QDate(2026, 12, 14), QTime(10, 20, 30));
const QDate kEmissao(2026, 12, 14);
const QDate kVencimento(2027, 1, 15);

// The floor: one page of bytes, fields placed with memcpy, lines written as the engine writes them.
struct PaginaCrua {
    // The rows hold bytes only, with no terminators.
    char celulas[kLinhas][kColunas];
    // The highest 1-based line written. Lines after it are emitted as a single space.
    int usadas = 0;

    void limpa()
    {
        std::memset(celulas, ' ', sizeof celulas);
        usadas = 0;
    }
    void poe(int linha, int coluna, const char* t, int n)
    {
        // Clips at the right margin: 64 bytes placed at column 129 copy only 4. The line number is
        // not checked.
        std::memcpy(&celulas[linha - 1][coluna - 1], t, static_cast<size_t>(std::min(n, kColunas - coluna + 1)));
        usadas = std::max(usadas, linha);
    }
    void poe(int linha, int coluna, const char* t) { poe(linha, coluna, t, static_cast<int>(std::strlen(t))); }
    void escreve(QByteArray& saida) const
    {
        // Each page begins with these three bytes, which must match what the engine writes.
        saida.append("\x0f\x1b" "2", 3);
        for (int l = 0; l < kLinhas; ++l) {
            const char* p = celulas[l];
            int i = 0;
            while (i < kColunas && p[i] == ' ')
                ++i;
            // An all-space line, or one after usadas, becomes one space. Any other line keeps all
            // 132 columns, trailing spaces included. Both rules must match the engine byte for
            // byte, or main's comparison fails.
            if (l >= usadas || i == kColunas)
                saida.append(' ');
            else
                saida.append(p, kColunas);
            saida.append("\r\n", 2);
        }
    }
};

// Returns elapsed milliseconds, or -1 if the file cannot be opened.
qint64 laco(const QString& arquivo, int paginas)
{
    QElapsedTimer t;
    t.start();
    QFile saida(arquivo);
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    PaginaCrua pg;
    QByteArray bytes;
    bytes.reserve(kLinhas * (kColunas + 2) + 8);
    char b[64];
    // "JOSÉ DA CONCEIÇÃO COMÉRCIO " in Windows-1252, as a record would hold it.
    const char* nome = "JOS\xc9 DA CONCEI\xc7\xc3O COM\xc9RCIO ";
    const QDate hoje = kAgora.date();
    const QTime hora = kAgora.time();
    int registro = 0;
    // Starting at 99 forces a page on the first record, as sessao.LinhaAtual = 99 does for the
    // engine.
    int linha = 99;
    int numeroPagina = 0;
    while (true) {
        ++linha;
        if (kLinhas - 4 < linha) {
            // Nothing is written on the first pass. Each finished page is flushed on its own.
            if (numeroPagina > 0) {
                bytes.truncate(0);
                pg.escreve(bytes);
                saida.write(bytes);
                saida.flush();
            }
            ++numeroPagina;
            // Breaks only after writing the last page, so exactly paginas pages are written.
            if (numeroPagina > paginas)
                break;
            pg.limpa();
            // Right-hand header fields start at column 117.
            const int direita = kColunas - 15;
            pg.poe(1, 1, "CONTAS A RECEBER:MATRIZ");
            std::snprintf(b, sizeof b, "DATA.:%02d/%02d/%04d", hoje.day(), hoje.month(), hoje.year());
            pg.poe(1, direita, b);
            pg.poe(2, 1, "SISTEMA: NORVEL INFORMATICA LTDA");
            std::snprintf(b, sizeof b, "HORA.:  %02d:%02d:%02d", hora.hour(), hora.minute(), hora.second());
            pg.poe(2, direita, b);
            pg.poe(3, 1, "TITULOS POR VENCIMENTO");
            std::snprintf(b, sizeof b, "PAG..:%010d", numeroPagina);
            pg.poe(3, direita, b);
            pg.poe(4, 1, "PERIODO DE 01/01/2026 A 31/12/2026");
            // The dash-filled buffer is reused for both rulers. Placed at columns 1, 65 and 129,
            // the last copy is clipped to 4.
            std::memset(b, '-', sizeof b);
            for (int c = 1; c <= kColunas; c += 64)
                pg.poe(5, c, b, 64);
            linha = 6;
            pg.poe(linha, 1, "CLIENTE");
            pg.poe(linha, 45, "TITULO");
            pg.poe(linha, 60, "EMISSAO");
            pg.poe(linha, 72, "VENCIMENTO");
            pg.poe(linha, 100, "VALOR");
            pg.poe(linha, 118, "SALDO");
            ++linha;
            pg.poe(linha, 1, b, 64);
            pg.poe(linha, 65, b, 64);
            pg.poe(linha, 129, b, 4);
            ++linha;
        }
        ++registro;
        // The name suffix stays between 0 and 996.
        int n = std::snprintf(b, sizeof b, "%s%d", nome, registro % 997);
        pg.poe(linha, 1, b, n);
        n = std::snprintf(b, sizeof b, "%09d-A", registro);
        pg.poe(linha, 45, b, n);
        int a = 0, m = 0, d = 0;
        kEmissao.getDate(&a, &m, &d);
        n = std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
        pg.poe(linha, 60, b, n);
        kVencimento.getDate(&a, &m, &d);
        n = std::snprintf(b, sizeof b, "%02d/%02d/%04d", d, m, a);
        pg.poe(linha, 72, b, n);
        // For record 12345 this gives "     12345,45".
        n = std::snprintf(b, sizeof b, "%10d,%02d", registro % 100000, registro % 100);
        pg.poe(linha, 95, b, n);
        n = std::snprintf(b, sizeof b, "%10d,00", registro % 1000);
        pg.poe(linha, 113, b, n);
    }
    saida.close();
    return t.elapsed();
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // toInt gives 0 for bad input.
    const int paginas = argc > 1 ? QByteArray(argv[1]).toInt() : 20000;
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
    sessao.NomeFilial = QStringLiteral("MATRIZ");
    sessao.DiretorioImpTmp = dir.path() + QStringLiteral("/ImpTmp");
    DefineRelogioImpressao([] { return kAgora; });

    EstadoImpressao& e = Impressao();
    e.DestinoImpressao = 'V';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    e.LinhasPorPagina = kLinhas;
    e.TamanhoPagina = kLinhas;
    e.ColunasPagina = kColunas;

    QElapsedTimer t;
    t.start();
    sessao.NumeroPagina = 0;
    // Forces a header before the first record.
    sessao.LinhaAtual = 99;
    AbreImpressao();
    LimpaPagina();
    const QString nome = QStringLiteral("JOSÉ DA CONCEIÇÃO COMÉRCIO ");
    const QString titulo = QStringLiteral("TITULOS POR VENCIMENTO");
    const QString subtitulo = QStringLiteral("PERIODO DE 01/01/2026 A 31/12/2026");
    const QString regua(kColunas, QLatin1Char('-'));
    Formata f;
    int registro = 0;
    while (true) {
        sessao.LinhaAtual += 1;
        if (e.LinhasPorPagina - 4 < sessao.LinhaAtual) {
            if (sessao.NumeroPagina >= paginas)
                break;
            ImprimeCabecalho(titulo, subtitulo);
            // The column titles go on the line after the header.
            sessao.LinhaAtual += 1;
            ImprimeBytes(sessao.LinhaAtual, 1, "CLIENTE");
            ImprimeBytes(sessao.LinhaAtual, 45, "TITULO");
            ImprimeBytes(sessao.LinhaAtual, 60, "EMISSAO");
            ImprimeBytes(sessao.LinhaAtual, 72, "VENCIMENTO");
            ImprimeBytes(sessao.LinhaAtual, 100, "VALOR");
            ImprimeBytes(sessao.LinhaAtual, 118, "SALDO");
            sessao.LinhaAtual += 1;
            ImprimeTexto(sessao.LinhaAtual, 1, regua);
            sessao.LinhaAtual += 1;
        }
        ++registro;
        const int l = sessao.LinhaAtual;
        // limpa resets the formatter before each field. Every field goes at the same column as in
        // the loop.
        ImprimeBytes(l, 1, f.limpa().texto(nome).inteiro(registro % 997).bytes());
        // Width and digits 9 pair with the loop's "%09d".
        ImprimeBytes(l, 45, f.limpa().inteiro(registro, 9, 9).texto("-A").bytes());
        ImprimeBytes(l, 60, f.limpa().data(kEmissao).bytes());
        ImprimeBytes(l, 72, f.limpa().data(kVencimento).bytes());
        // inteiro(..., 0, 2) pairs with "%02d".
        ImprimeBytes(l, 95, f.limpa().inteiro(registro % 100000, 10).texto(",").inteiro(registro % 100, 0, 2).bytes());
        ImprimeBytes(l, 113, f.limpa().inteiro(registro % 1000, 10).texto(",00").bytes());
    }
    // Writes out the last page before the file is closed.
    DescarregaPagina();
    FechaImpressao();
    const qint64 msMotor = t.elapsed();
    if (ImpressaoFalhou()) {
        std::fprintf(stderr, "a impressao falhou\n");
        return 1;
    }

    const QString arquivoLaco = dir.path() + QStringLiteral("/laco.IMP");
    // The floor of 1 ms keeps the ratio's divisor non-zero, including when laco returns -1.
    const qint64 msLaco = std::max<qint64>(laco(arquivoLaco, paginas), 1);

    // The engine's output is read from sessao.PortaImpressao.
    QFile a(sessao.PortaImpressao), b(arquivoLaco);
    if (!a.open(QIODevice::ReadOnly) || !b.open(QIODevice::ReadOnly))
        return 1;
    const QByteArray bytesMotor = a.readAll(), bytesLaco = b.readAll();
    // The byte comparison ensures both sides produced the same output before their times are
    // compared.
    if (bytesMotor != bytesLaco) {
        std::fprintf(stderr, "os dois lados gravaram bytes diferentes (%lld e %lld)\n",
                     static_cast<long long>(bytesMotor.size()), static_cast<long long>(bytesLaco.size()));
        return 1;
    }

    std::printf("paginas: %d  bytes: %lld (iguais nos dois lados)\n", paginas, static_cast<long long>(bytesMotor.size()));
    std::printf("motor de impressao (Formata): %lld ms\n", static_cast<long long>(msMotor));
    std::printf("laco com snprintf:            %lld ms\n", static_cast<long long>(msLaco));
    std::printf("razao motor/laco:             %.2f (meta: ate 2x)\n", static_cast<double>(msMotor) / static_cast<double>(msLaco));
    return 0;
}
