// The settlement of a CNAB 400 return file (BaixaRetornoBanco: the file read and checked whole,
// then per record its title found and locked and one transaction with the settlement, the
// recompute, the entries and the register row) against a floor measured in the same run on a
// copy of the same database: the file read, then the same settlement rows inserted and the
// balances set to zero set-wise in one transaction. Prints both times and the ratio.
// Usage: bench_retorno [records] [customers]   (defaults 50000, 2000); SQLite, synchronous=FULL.

#include "GaranteBench.h"
#include "collection/remittance/Convencoes.h"
#include "collection/returns/BaixaRetorno.h"
#include "collection/returns/RetornoBanco.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const QDate kEnt(2026, 1, 5), kPag(2026, 3, 7);
const char* const kTabelas[] = {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "CRECFG.DB", "Clifor.DB", "TIPOD_CC.DB", "LOTECTB.DB",
                                "Loteictb.DB", "LctoCtbBaixa.DB", "LoteCtbPendente.DB", "Ocorrenc.DB", "RetornoBaixado.DB", "Filial.DB"};

bool exec(QSqlQuery& q, const QString& sql = QString())
{
    if (sql.isEmpty() ? q.exec() : q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

QString numero(int i) { return QStringLiteral("R%1").arg(i, 8, 10, QLatin1Char('0')); }
qint64 centavos(int i) { return 1000 + (i % 997) * 100 + i % 100; }

bool gera(BaseDados& b, int titulos, int clientes)
{
    for (const char* t : kTabelas)
        if (!garante(b, t))
            return false;
    if (!b.iniciaOperacao())
        return false;
    QSqlQuery q(b.conexao());
    if (!exec(q, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                "VALUES (1, 'LIQUIDACAO', '1', '1', 'B')"))
        || !exec(q, QStringLiteral("INSERT INTO CRECFG (Filial, Contabil) VALUES (1, 'S')"))
        || !exec(q, QStringLiteral("INSERT INTO Ocorrenc (Cod_Banco, Cod_Ocorr, LIQ_AUTOM, Hist_Ocor) VALUES (341, 6, 'S', 1)")))
        return false;
    q.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME) VALUES (1, ?, '0', ?)"));
    for (int c = 1; c <= clientes; ++c) {
        q.addBindValue(c);
        q.addBindValue(QStringLiteral("CLIENTE %1").arg(c));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Saldo, "
                             "TDoc_Cod) VALUES (1, '0', ?, ?, ?, ?, ?, ?, 1)"));
    for (int i = 0; i < titulos; ++i) {
        const double v = centavos(i) / 100.0;
        for (const QVariant& x : {QVariant(1 + i % clientes), QVariant(numero(i)), QVariant(kEnt), QVariant(kEnt.addDays(30)),
                                  QVariant(v), QVariant(v)})
            q.addBindValue(x);
        if (!exec(q))
            return false;
    }
    return b.confirmaOperacao();
}

QByteArray arquivo(int titulos, int clientes)
{
    auto linha = [](QString t, int col, const QString& v) { return t.replace(col - 1, v.size(), v); };
    auto n = [](qint64 v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); };
    QStringList l{linha(linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("0")), 77, QStringLiteral("341")), 395, n(1, 6))};
    for (int i = 0; i < titulos; ++i) {
        QString r(400, QLatin1Char('0'));
        r = linha(r, 1, QStringLiteral("1"));
        r = linha(r, 38, UsoDaEmpresa(1, 1 + i % clientes, numero(i), kEnt, true));
        r = linha(r, 109, QStringLiteral("06"));
        r = linha(r, 111, DataDDMMAA(kPag));
        r = linha(r, 117, numero(i).leftJustified(10));
        r = linha(r, 254, n(centavos(i), 13));
        r = linha(r, 296, DataDDMMAA(kPag));
        l << r;
    }
    l << linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9")), 395, n(l.size() + 1, 6));
    return BytesRegistros(l);
}

double rotina(BaseDados& b, const QByteArray& bytes)
{
    OpcoesBaixaRetorno o;
    o.conta.filial = 1;
    o.conta.codigo = 5;
    o.conta.numero = QStringLiteral("341");
    o.conta.abrev = QStringLiteral("ITAU");
    o.codContab = 1101;
    o.hoje = kPag;
    ResultadoBaixaRetorno r;
    QElapsedTimer t;
    t.start();
    if (!BaixaRetornoBanco(b, bytes, o, &r))
        return -1;
    const double s = t.elapsed() / 1000.0;
    std::printf("  (rotina: %d títulos baixados)\n", r.baixados);
    return s;
}

// Floor: the file read, the same rows inserted and the balances zeroed set-wise, one transaction.
double piso(BaseDados& b, const QByteArray& bytes)
{
    QElapsedTimer t;
    t.start();
    ArquivoRetorno a;
    QString erro;
    if (!LeArquivoRetorno(bytes, QStringLiteral("341"), &a, &erro))
        return -1;
    if (!b.iniciaOperacao())
        return -1;
    QSqlQuery q(b.conexao());
    q.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, "
                             "DATA_LANC, VALOR, TDoc_Cod, Cod_Histo, CodHisBx1, Cod_Contab) VALUES (1, '0', ?, ?, ?, 1, ?, ?, ?, ?, 1, 1, 1, 1101)"));
    for (const RegistroRetorno& r : a.registros) {
        for (const QVariant& v : {QVariant(r.cliente), QVariant(r.duplicata), QVariant(r.dataEnt), QVariant(r.dataOcorrencia),
                                  QVariant(r.dataCredito), QVariant(kPag), r.pago.paraVariant()})
            q.addBindValue(v);
        if (!exec(q))
            return -1;
    }
    QSqlQuery u(b.conexao());
    if (!exec(u, QStringLiteral("UPDATE Duplicat SET Saldo = 0 WHERE Filial = 1 AND SISTEMA = '0'")) || !b.confirmaOperacao())
        return -1;
    return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int clientes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    const QString modelo = dir.filePath(QStringLiteral("modelo.db"));
    if (!CriaModeloBench(modelo, [&](BaseDados& b) { return gera(b, titulos, clientes); }))
        return 1;
    auto copia = [&](const char* nome, BaseDados& b) {
        CopiaModeloBench(modelo, dir.filePath(QString::fromLatin1(nome)), b, kTabelas);
    };
    const QByteArray bytes = arquivo(titulos, clientes);
    std::printf("SQLite, synchronous=FULL: retorno CNAB 400 do banco 341 com %d registros de %d clientes, Contabil S\n", titulos,
                clientes);
    double tPiso, tRotina;
    {
        BaseDados b;
        copia("piso.db", b);
        tPiso = piso(b, bytes);
    }
    {
        // The processing-date check reads the alias: the routine runs on it.
        BaseDados& b = BaseDados::Norvel();
        copia("rotina.db", b);
        tRotina = rotina(b, bytes);
    }
    std::printf("  piso, leitura + linhas e saldos numa transação:   %8.3f s\n", tPiso);
    std::printf("  BaixaRetornoBanco, uma transação por título:      %8.3f s\n", tRotina);
    std::printf("  razão rotina / piso: %8.2f\n", tRotina / tPiso);
    return tPiso < 0 || tRotina < 0;
}
