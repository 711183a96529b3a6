// The customer list as a text file: 50 000 customers of one branch (a tenth without a phone, a
// few inactive or suppliers) exported by the utility; against a plain loop that reads the same
// rows with one SELECT and writes the same lines to a file (the floor). Prints both times and the
// ratio. Usage: bench_texto_clientes [customers] (default 50000); SQLite, as the program runs.

#include "GaranteBench.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "registries/UtilitariosClifor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

bool gera(BaseDados& b, int n)
{
    if (!garante(b, "Clifor.DB"))
        return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO CLIFOR (Filial, Cod_Clifor, Sistema, Ativo, NOME, ENDERECO, NUMERO, CIDADE, ESTADO, "
                             "TELEFONE1, TELEFONE2) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'RS', ?, ?)"));
    const char* const nomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "CONCEIÇÃO", "RODRIGUES", "ÁLVARES", "NUNES"};
    for (int i = 1; i <= n; ++i) {
        q.addBindValue(i);
        q.addBindValue(i % 50 == 0 ? QStringLiteral("1") : QStringLiteral("0"));
        q.addBindValue(i % 40 != 0);
        q.addBindValue(QStringLiteral("%1 %2").arg(QString::fromUtf8(nomes[(i * 7) % 8])).arg((i * 7919) % n));
        q.addBindValue(QStringLiteral("RUA %1").arg(i % 900));
        q.addBindValue(i % 2000);
        q.addBindValue(QStringLiteral("SÃO LEOPOLDO %1").arg(i % 30));
        q.addBindValue(i % 10 == 0 ? QString() : QStringLiteral("5133334444"));
        q.addBindValue(QStringLiteral("5199998888"));
        if (!q.exec()) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return false;
        }
    }
    return operacao.confirma();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 50000;
    AmbienteBench ambiente;
    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro) || !gera(b, n)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(erro));
        return 1;
    }
    const QString piso = ambiente.dir.filePath(QStringLiteral("piso.txt"));
    const QString saida = ambiente.dir.filePath(QStringLiteral("CLIENTES.TXT"));

    // Floor: one SELECT of the exported rows in name order and a plain loop of writes.
    QElapsedTimer t;
    t.start();
    qsizetype linhas = 0;
    {
        QFile f(piso);
        QSqlQuery q(b.conexao());
        q.setForwardOnly(true);
        if (!f.open(QIODevice::WriteOnly)
            || !q.exec(QStringLiteral("SELECT NOME, ENDERECO, NUMERO, CIDADE, ESTADO, TELEFONE1, TELEFONE2 FROM CLIFOR "
                                      "WHERE Filial = 1 AND Sistema = '0' AND Ativo = 1 AND NOME >= 'A' ORDER BY NOME"))) {
            std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
            return 1;
        }
        while (q.next()) {
            const QString fone = q.value(5).toString();
            QStringList l{q.value(0).toString(), q.value(1).toString() + QStringLiteral(", ") + q.value(2).toString(),
                          q.value(3).toString() + QLatin1Char('/') + q.value(4).toString()};
            if (!fone.isEmpty())
                l << fone + QStringLiteral(" - ") + q.value(6).toString();
            l << QStringLiteral(" ");
            for (const QString& s : l) {
                f.write(ParaWindows1252(s));
                f.write("\r\n");
                ++linhas;
            }
        }
    }
    const double tempoPiso = t.nsecsElapsed() / 1e6;

    t.restart();
    const bool ok = GeraCadastroClientesTexto(b, 1, saida);
    const double medido = t.nsecsElapsed() / 1e6;
    if (!ok || ResumoArquivo(saida) != ResumoArquivo(piso)) {
        std::fprintf(stderr, "arquivo diferente do piso\n");
        return 1;
    }
    std::printf("SQLite, %d clientes, %lld linhas gravadas\n", n, qlonglong(linhas));
    std::printf("  piso: um SELECT e um laço simples de gravação: %8.1f ms\n", tempoPiso);
    std::printf("  Gerar Arquivo de Texto do Cadastro de Clientes: %8.1f ms\n", medido);
    std::printf("  razão: %.2fx (meta: até 3x)\n", medido / tempoPiso);
    return 0;
}
