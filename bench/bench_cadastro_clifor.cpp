// The customer registry's list: a branch of 50 000 customers opened in name order with the
// default columns, positioned on a typed prefix, switched to "Codigo" and back; against one plain
// SELECT of the same rows and columns in name order (the floor). Prints both times and the ratio.
// Usage: bench_cadastro_clifor [customers] (default 50000); SQLite, as the program runs.

#include "GaranteBench.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "registries/ListaClifor.h"
#include "registries/ui/ModeloListaClifor.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// One column list serves both the floor's SELECT and the model's columns, so both read the same
// cells.
const QStringList kCampos{
    "Filial",     "Cod_Clifor", "Sistema",    "NOME",        "FANTASIA",   "CIDADE",      "CID_COB",    "CID_ENT",
    "ESTADO",     "EST_COB",    "EST_ENT",    "COD_CEPEND",  "COD_CEPCOB", "COD_CEPENT",  "ENDERECO",   "END_COB",
    "END_ENT",    "COMPLEMENTO", "COMPLCOB",  "BAIRRO",      "BAICOB",     "BAIENT",      "NUMERO",     "NUM_COB",
    "NUM_ENT",    "FAX",        "TELEFONE1",  "TELEFONE2",   "CGC",        "INSC_EST",    "DATA_ULTC",  "VALOR_ULTC",
    "DTMAIORCOM", "MAIOR_COM",  "NOM_CONTAT", "LIMITCRED",   "MAXDIASATR", "DT_VALCONC",  "DATA_CAD",   "DDDFone1",
    "DDDFone2",   "DDDFax",     "E_Mail",     "IpiSuspenso", "Transf_ICMS", "Cod_Pais",   "Simples",    "Revenda",
    "Cod_Sacado", "Ult_Aditivo", "VlrMinPed", "CodMunicipio", "Cod_Vend1"};

// Ensures Clifor and inserts n customers in branch 1 under one guarded operation; the result is
// that of confirma().
bool gera(BaseDados& b, int n)
{
    if (!b.garanteDeclarada(QStringLiteral("Clifor.DB")))
        return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO CLIFOR (Filial, Cod_Clifor, Sistema, NOME, FANTASIA, CIDADE, ESTADO, COD_CEPEND, "
                             "ENDERECO, BAIRRO, NUMERO, TELEFONE1, CGC, LIMITCRED, DATA_CAD, E_Mail, Cod_Pais, Ativo, Tipo, "
                             "Cod_Vend1) VALUES (1, ?, '0', ?, ?, ?, 'RS', '90000000', ?, 'CENTRO', ?, '5133334444', ?, 1000, "
                             "'2024-01-02', 'cliente@exemplo.com.br', '1058', 1, 1, ?)"));
    const char* const nomes[] = {"SILVA", "SOUZA", "OLIVEIRA", "PEREIRA", "COSTA", "RODRIGUES", "ALMEIDA", "NUNES"};
    for (int i = 1; i <= n; ++i) {
        q.addBindValue(i);
        // Surname from (i*7)%8 plus (i*7919)%n: i = 1, n = 50000 gives "NUNES 7919 LTDA". Surnames
        // repeat, so sorting by NOME mixes codes, and a prefix such as "PEREIRA 1" matches many
        // rows.
        q.addBindValue(QStringLiteral("%1 %2 LTDA").arg(QString::fromLatin1(nomes[(i * 7) % 8])).arg((i * 7919) % n));
        q.addBindValue(QStringLiteral("LOJA %1").arg(i));
        q.addBindValue(QStringLiteral("CIDADE %1").arg(i % 300));
        q.addBindValue(QStringLiteral("RUA %1").arg(i % 900));
        q.addBindValue(i % 2000);
        q.addBindValue(QStringLiteral("%1").arg(10000000000000LL + i));
        q.addBindValue(i % 40);
        if (!q.exec())
            return false;
    }
    return operacao.confirma();
}

}  // namespace

// The cells a grid of 30 visible rows paints after each reload.
qsizetype pintaVisiveis(const ModeloListaClifor& m, int primeira)
{
    qsizetype n = 0;
    for (int r = primeira; r < primeira + 30 && r < m.rowCount(); ++r)
        for (int c = 0; c < m.columnCount(); ++c)
            n += m.data(m.index(r, c), Qt::DisplayRole).toString().isEmpty() ? 0 : 1;
    return n;
}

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

    // Floor: one SELECT of the branch's rows with the same columns in name order, read as text.
    QElapsedTimer t;
    t.start();
    qsizetype celulasPiso = 0;
    {
        Consulta q(b, QStringLiteral("SELECT ") + kCampos.join(QStringLiteral(", "))
                          + QStringLiteral(" FROM CLIFOR WHERE Filial = ? ORDER BY Filial, NOME"),
                   {1});
        if (!q.executa(&erro)) {
            std::fprintf(stderr, "%s\n", qPrintable(erro));
            return 1;
        }
        QStringList linha;
        while (q.proximo()) {
            linha.clear();
            for (int c = 0; c < kCampos.size(); ++c)
                linha << q.valor(c).toString();
            celulasPiso += linha.size();
        }
    }
    // Milliseconds from nanoseconds, so short runs keep precision.
    const double piso = t.nsecsElapsed() / 1e6;

    // The registry's path: the list in name order with the default columns, a typed prefix,
    // "Codigo" and back to "Nome".
    ModeloListaClifor modelo;
    // The model shows the same columns, each titled with its own field name.
    for (const QString& c : kCampos)
        modelo.colunas << ColunaCampo(c, c);
    Tabela clifor(b, QStringLiteral("Clifor.DB"));
    // Name index and branch filter, matching the floor's WHERE and ORDER BY.
    clifor.defineIndice(QStringLiteral("Nome do Cliente/Fornecedo"));
    clifor.defineFiltro(QStringLiteral("Filial = ?"), {1});
    // medido covers opening, loading, painting, the prefix search and both reorderings; abertura
    // and posiciona are parts of that same span.
    t.restart();
    if (!clifor.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    modelo.carrega(clifor);
    pintaVisiveis(modelo, 0);
    const double abertura = t.nsecsElapsed() / 1e6;
    QElapsedTimer p;
    p.start();
    // Moves to the first branch-1 row whose name starts with "PEREIRA 1".
    clifor.procuraProxima({1, QStringLiteral("PEREIRA 1")});
    const double posiciona = p.nsecsElapsed() / 1e6;
    const QString achado = clifor.texto(QStringLiteral("NOME"));
    pintaVisiveis(modelo, clifor.posicao());
    // Code of the row found, checked after both reorderings to prove the cursor returns to the
    // same customer.
    const QVariant codigo = clifor.valor(QStringLiteral("Cod_Clifor"));
    // The empty index name gives the "Codigo" order, then back to the name index; each change is
    // followed by a reload and a repaint at the current position.
    for (const char* indice : {"", "Nome do Cliente/Fornecedo"}) {
        OrdenaListaClifor(clifor, QString::fromLatin1(indice), 1);
        modelo.carrega(clifor);
        pintaVisiveis(modelo, clifor.posicao());
    }
    const double medido = t.nsecsElapsed() / 1e6;

    // Exits with 1 if the row count, the prefix of the name found or the customer under the cursor
    // differs from what is expected.
    if (modelo.rowCount() != n || !achado.startsWith(QLatin1String("PEREIRA 1"))
        || clifor.valor(QStringLiteral("Cod_Clifor")) != codigo) {
        std::fprintf(stderr, "resultado inesperado: %d linhas, %s\n", modelo.rowCount(), qPrintable(achado));
        return 1;
    }
    std::printf("SQLite, %d clientes, %d colunas\n", n, int(kCampos.size()));
    std::printf("  piso: um SELECT das mesmas linhas e colunas:  %8.1f ms (%lld células)\n", piso, qlonglong(celulasPiso));
    std::printf("  lista por nome + prefixo + Codigo + Nome:     %8.1f ms (abertura %.1f ms, prefixo %.2f ms)\n", medido,
                abertura, posiciona);
    std::printf("  razão: %.2fx (meta: até 3x)\n", medido / piso);
    return 0;
}
