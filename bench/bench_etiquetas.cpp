// Two-column address labels (63 characters, 118 columns) for 20 000 customers: the selection of
// the labels window and the label writer through the text engine into a print file, against a
// plain loop that reads the same customers with one SELECT and writes the same bytes (the
// floor). Prints both times and the ratio. Usage: bench_etiquetas [customers] (default 20000).

#include "GaranteBench.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "documents/mailing/Etiquetas.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>
#include <cstring>

namespace {

// Inserts n customers of system '0' in one transaction. Returns false with the SQL error on stderr
// if an insert fails.
bool gera(BaseDados& b, int n)
{
    if (!garante(b, "Clifor.DB"))
        return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO CLIFOR (Filial, Cod_Clifor, Sistema, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, "
                             "COD_CEPEND, CIDADE, ESTADO, Cod_Vend1) VALUES (1, ?, '0', ?, ?, ?, ?, ?, ?, ?, 'RS', ?)"));
    // Because 7 and 8 share no factor, (i * 7) % 8 walks all eight names.
    const char* const nomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "CONCEIÇÃO", "RODRIGUES", "ALVES", "NUNES"};
    for (int i = 1; i <= n; ++i) {
        q.addBindValue(i);
        // The factor 7919 scatters the number in each name. This makes name order differ from code
        // order, so the ORDER BY NOME does real work.
        q.addBindValue(QStringLiteral("%1 %2 COMÉRCIO LTDA").arg(QString::fromUtf8(nomes[(i * 7) % 8])).arg((i * 7919) % n));
        q.addBindValue(QStringLiteral("RUA DOS ANDRADAS %1").arg(i % 900));
        // Every thirteenth customer has a null NUMERO; the others have i % 2000.
        q.addBindValue(i % 13 == 0 ? QVariant() : QVariant(i % 2000));
        // Every third customer gets a SALA complement. The rest get an empty string rather than
        // null.
        q.addBindValue(i % 3 == 0 ? QStringLiteral("SALA %1").arg(i % 40) : QString());
        q.addBindValue(QStringLiteral("SÃO PELEGRINO"));
        // Each CEP is "950" plus five digits, always eight characters; for example, i = 42 gives
        // "95000042".
        q.addBindValue(QStringLiteral("950%1").arg(i % 100000, 5, 10, QLatin1Char('0')));
        q.addBindValue(QStringLiteral("CAXIAS DO SUL %1").arg(i % 30));
        q.addBindValue(i % 50);
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return operacao.confirma();
}

// This is the print line width in characters; each line of the floor is padded to it.
constexpr int kColunas = 118;

// The floor's text of one field: cut and padded to `largura` (left-aligned), in Windows-1252.
void campo(QByteArray& l, const QString& t, int largura)
{
    // The text is converted to Windows-1252 before it is cut, so the width counts output bytes.
    // Text that is too long is cut; for example, "ABC" at width 5 becomes "ABC  ".
    const QByteArray b = ParaWindows1252(t).left(largura);
    l += b;
    l.append(largura - int(b.size()), ' ');
}

// The four label lines of one customer: the left label closes each with its blanks (63
// characters), the right one has none.
void etiqueta(const QSqlQuery& q, QByteArray (&l)[4], bool esquerda)
{
    // The trailing blanks bring every left line to 63: 40 + 23, 56 + 7, 20 + 43, and 5 + 1 + 3 + 3
    // + 25 + 26.
    const int fim = esquerda ? 1 : 0;
    for (QByteArray& x : l)
        x.truncate(0);
    const QString cep = q.value(5).toString();
    // A null NUMERO converts to 0 and prints as "0".
    const QString numero = QString::number(q.value(2).toLongLong());
    campo(l[0], q.value(0).toString(), 40);
    l[0].append(23 * fim, ' ');
    campo(l[1], q.value(1).toString() + QStringLiteral(", ") + numero + QLatin1Char(' ') + q.value(3).toString(), 56);
    l[1].append(7 * fim, ' ');
    campo(l[2], q.value(4).toString(), 20);
    l[2].append(43 * fim, ' ');
    // The eight-digit CEP is printed as five digits, a dash and three digits; for example,
    // "95000042" becomes "95000-042".
    campo(l[3], cep.left(5), 5);
    l[3] += '-';
    campo(l[3], cep.mid(5, 3), 3);
    l[3] += " - ";
    campo(l[3], q.value(6).toString() + QStringLiteral(" - ") + q.value(7).toString(), 25);
    l[3].append(26 * fim, ' ');
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 20000;
    AmbienteBench ambiente;
    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro) || !gera(b, n)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(erro));
        return 1;
    }
    ambiente.sessao.DiretorioImpTmp = ambiente.dir.filePath(QStringLiteral("ImpTmp"));
    const QString piso = ambiente.dir.filePath(QStringLiteral("piso.IMP"));

    // Floor: one SELECT of the labels' customers and a plain loop of the same bytes.
    QElapsedTimer t;
    t.start();
    qsizetype etiquetas = 0;
    {
        QFile f(piso);
        QSqlQuery q(b.conexao());
        q.setForwardOnly(true);
        // The filter bounds match the filtro given to Etiquetas2Colunas below, and the ORDER BY
        // gives the order the two files are compared in.
        if (!f.open(QIODevice::WriteOnly)
            || !q.exec(QStringLiteral("SELECT NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO FROM CLIFOR "
                                      "WHERE Sistema = '0' AND NOME >= '' AND NOME <= 'zzz' AND Cod_Clifor >= 0 AND Cod_Clifor <= 999999 "
                                      "AND Cod_Vend1 >= 0 AND Cod_Vend1 <= 999999 ORDER BY NOME, Filial, Cod_Clifor"))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        QByteArray esquerda[4], direita[4], pagina;
        QByteArray primeira("\x0f   \x1b" "2");
        // The first line is padded with kColunas - 5 blanks.
        primeira.append(kColunas - 5, ' ');
        auto escreve = [&](bool comDireita) {
            pagina.truncate(0);
            pagina += char(ImpDC2);
            pagina += "\x1b" "2";
            pagina += primeira;
            pagina += "\r\n";
            for (int i = 0; i < 4; ++i) {
                const qsizetype inicio = pagina.size();
                pagina += esquerda[i];
                if (comDireita)
                    pagina += direita[i].left(kColunas - 63);
                pagina.append(kColunas - (pagina.size() - inicio), ' ');
                pagina += "\r\n";
            }
            pagina += " \r\n";
            f.write(pagina);
        };
        // A left label waits in esquerda until the next customer fills the right one. With an odd
        // count, the last label is written alone.
        bool pendente = false;
        while (q.next()) {
            ++etiquetas;
            if (!pendente) {
                etiqueta(q, esquerda, true);
                pendente = true;
                continue;
            }
            etiqueta(q, direita, false);
            escreve(true);
            pendente = false;
        }
        if (pendente)
            escreve(false);
    }
    // The value is the elapsed time in milliseconds.
    const double tempoPiso = t.nsecsElapsed() / 1e6;

    t.restart();
    FiltroEtiquetas2Colunas filtro;
    filtro.nomeIni = QStringLiteral("");
    filtro.nomeFim = QStringLiteral("zzz");
    QList<DadosEtiqueta> lista;
    if (!Etiquetas2Colunas(b, filtro, &lista, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    EstadoImpressao& e = Impressao();
    e.DestinoImpressao = 'V';
    e.TipoImpressao = 'T';
    // Page numbering restarts at 1 for this run.
    ambiente.sessao.NumeroPagina = 1;
    PaginaDoModelo(ModeloEtiqueta2Colunas63());
    AbreImpressao();
    ImprimeEtiquetas(ModeloEtiqueta2Colunas63(), lista);
    FechaImpressao();
    const double medido = t.nsecsElapsed() / 1e6;
    // The run counts only if printing did not fail, the label count matches the floor's, and
    // ResumoArquivo gives the same result for both files.
    if (ImpressaoFalhou() || lista.size() != etiquetas || ResumoArquivo(ambiente.sessao.PortaImpressao) != ResumoArquivo(piso)) {
        std::fprintf(stderr, "arquivo diferente do piso\n");
        return 1;
    }
    std::printf("SQLite, %d clientes, %lld etiquetas em 2 colunas (arquivos iguais)\n", n, qlonglong(etiquetas));
    std::printf("  piso: um SELECT e um laço simples de gravação: %8.1f ms\n", tempoPiso);
    std::printf("  seleção e etiquetas pelo motor de impressão:   %8.1f ms\n", medido);
    std::printf("  razão: %.2fx (meta: até 3x)\n", medido / tempoPiso);
    return 0;
}
