// "Inserir Todos os Itens do Filtro" of the multi-selection over the products: the search that
// lists every product, then every row into the selection and the output text, against one plain
// SELECT building the same code/description list and text (the floor). Checks that both give the
// same codes and prints both times and the ratio.
// Usage: bench_selecao [products] (default 100000); SQLite, as the program runs.

#include "GaranteBench.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/SelecaoMultipla.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// The products' table as the invoice module declares it, or the columns the list reads.
bool criaProdutos(BaseDados& b)
{
    QString erro;
    if (const DeclaracaoTabela* d = Declaracao(QStringLiteral("Estproma.DB")))
        return b.garanteTabela(*d, NomeTabelaSql(d->nome), &erro);
    return b.executa(QStringLiteral("CREATE TABLE Estproma (Filial INTEGER NOT NULL, Cod_Reduz INTEGER NOT NULL, "
                                    "Nome1 TEXT, NOME2 TEXT, Unid_Pad TEXT, Marca TEXT, Referencia TEXT, RefFornec TEXT, "
                                    "Situacao TEXT, LOCALIZA TEXT, PRIMARY KEY (Filial, Cod_Reduz))"),
                     {}, &erro);
}

bool gera(BaseDados& b, int n)
{
    if (!criaProdutos(b))
        return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO Estproma (Filial, Cod_Reduz, Nome1, NOME2, Unid_Pad, Marca, Referencia, "
                             "RefFornec, Situacao, LOCALIZA) VALUES (1, ?, ?, ?, 'UN', ?, ?, ?, 'A', ?)"));
    for (int i = 1; i <= n; ++i) {
        q.addBindValue(i);
        q.addBindValue(QStringLiteral("Produto %1 de linha").arg(i));
        q.addBindValue(QStringLiteral("Complemento %1").arg(i % 97));
        q.addBindValue(QStringLiteral("MARCA %1").arg(i % 50));
        q.addBindValue(QStringLiteral("REF%1").arg(i));
        q.addBindValue(QStringLiteral("F%1").arg(i));
        q.addBindValue(QStringLiteral("P%1").arg(i % 40));
        if (!q.exec())
            return false;
    }
    return operacao.confirma();
}

ArgsSelecaoMultipla argumentos(BaseDados& b)
{
    ArgsSelecaoMultipla a;
    a.base = &b;
    a.selecao = QStringLiteral("SELECT Cod_Reduz AS Codigo, Nome1 AS Descricao FROM Estproma");
    a.condicao = QStringLiteral("WHERE Filial = ?");
    a.valoresCondicao = {1};
    a.ordem = QStringLiteral("ORDER BY Cod_Reduz");
    a.campoChave = QStringLiteral("Cod_Reduz");
    a.campoDescricao = QStringLiteral("Nome1");
    return a;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int n = argc > 1 ? std::atoi(argv[1]) : 100000;
    AmbienteBench ambiente;
    BaseDados& b = ambiente.b;
    QString erro;
    if (!ambiente.abre(&erro) || !gera(b, n)) {
        std::fprintf(stderr, "falhou: %s\n", qPrintable(erro));
        return 1;
    }
    const QString valor = QStringLiteral("produto");

    // Floor: one SELECT with the same condition building the code/description list and the text.
    QElapsedTimer t;
    t.start();
    QList<QPair<QString, QString>> lista;
    {
        Consulta q(b, QStringLiteral("SELECT Cod_Reduz, Nome1 FROM Estproma WHERE Filial = ? AND ") +
                          b.maiusculas(QStringLiteral("Nome1")) + QStringLiteral(" LIKE ? ORDER BY Cod_Reduz"),
                   {1, QLatin1Char('%') + valor.toUpper() + QLatin1Char('%')});
        if (!q.executa(&erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        while (q.proximo())
            lista.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    QStringList codigos;
    for (const auto& p : lista)
        codigos << p.first;
    const QString textoPiso = codigos.join(QLatin1Char(','));
    const double piso = t.nsecsElapsed() / 1e6;

    // The same floor over the columns the list shows (the products' selection), for scale.
    t.restart();
    qsizetype celulas = 0;
    {
        Consulta q(b, QStringLiteral("SELECT Cod_Reduz, Nome1, Unid_Pad, Marca, Referencia, Filial, Situacao, RefFornec, "
                                     "NOME2, LOCALIZA FROM Estproma WHERE Filial = ? AND ") +
                          b.maiusculas(QStringLiteral("Nome1")) + QStringLiteral(" LIKE ? ORDER BY Cod_Reduz"),
                   {1, QLatin1Char('%') + valor.toUpper() + QLatin1Char('%')});
        if (!q.executa(&erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        QStringList linha;
        while (q.proximo()) {
            linha.clear();
            for (int c : {0, 1, 2, 3, 4, 7, 8, 9})
                linha << q.valor(c).toString();
            celulas += linha.size();
        }
    }
    const double pisoColunas = t.nsecsElapsed() / 1e6;

    // The dialog's path: the search typed, then "Inserir Todos os Itens do Filtro" and F3.
    SelecaoMultiplaRegras r(argumentos(b));
    QElapsedTimer a;
    a.start();
    if (!r.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const double abertura = a.nsecsElapsed() / 1e6;
    t.restart();
    if (!r.pesquisa(QStringLiteral("Descricao"), valor, SelecaoMultiplaRegras::Modo::Contendo, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const double pesquisa = t.nsecsElapsed() / 1e6;
    r.insereTodos();
    const QString texto = r.confirma();
    const double medido = t.nsecsElapsed() / 1e6;

    if (texto != textoPiso || r.selecionados().size() != n) {
        std::fprintf(stderr, "resultados diferentes: %lld selecionados\n", qlonglong(r.selecionados().size()));
        return 1;
    }
    std::printf("SQLite, %d produtos (lista de %d colunas)\n", n, int(r.colunas().size()));
    std::printf("  abertura da lista (sem valor):               %8.1f ms\n", abertura);
    std::printf("  piso: um SELECT montando a mesma lista:      %8.1f ms\n", piso);
    std::printf("  Localizar + Inserir Todos + F3:              %8.1f ms (Localizar %.1f ms)\n", medido, pesquisa);
    std::printf("  razão: %.2fx (meta: até 3x)\n", medido / piso);
    std::printf("  (o mesmo SELECT com as %lld células das colunas da lista: %.1f ms; razão %.2fx)\n",
                qlonglong(celulas), pisoColunas, medido / pisoColunas);
    return 0;
}
