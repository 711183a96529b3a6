// The settlement of a CNAB 400 return file (BaixaRetornoBanco: the file read and checked whole,
// then per record its title found, and the titles written in batches, each in its savepoint with
// the settlement, the recompute, the entries and the register row) against a floor measured in the same run on a
// copy of the same database: the file read, then the same writes by prepared statements in one
// transaction (per record its settlement row, balance, register row, the two entries with their
// records, the batch header); and the same floor doing also the reads the routine cannot skip
// (the title looked up, the register checked, the balance read). All must leave the same rows.
// Prints the times, both ratios and the aim.
// Usage: bench_retorno [records] [customers]   (defaults 50000, 2000); SQLite, synchronous=FULL.

#include "GaranteBench.h"
#include "collection/remittance/Convencoes.h"
#include "collection/returns/BaixaRetorno.h"
#include "collection/returns/RetornoBanco.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "titles/LoteContabil.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Titles enter on kEnt and are due on kEnt + 30. The file reports the payment and credit on kPag,
// which the floor also uses as the processing date.
const QDate kEnt(2026, 1, 5), kPag(2026, 3, 7);
// These tables are prepared in the model database and copied into each of the three databases
// compared.
const char* const kTabelas[] = {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "CRECFG.DB", "Clifor.DB", "TIPOD_CC.DB", "LOTECTB.DB",
                                "Loteictb.DB", "LctoCtbBaixa.DB", "LoteCtbPendente.DB", "Ocorrenc.DB", "RetornoBaixado.DB", "Filial.DB"};

// With no SQL text it runs the prepared statement; otherwise it executes the given text. Either
// way a failure prints the driver's error.
bool exec(QSqlQuery& q, const QString& sql = QString())
{
    if (sql.isEmpty() ? q.exec() : q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Title 42 becomes "R00000042". The same number is written to the database and to the file, so
// each record finds its title.
QString numero(int i) { return QStringLiteral("R%1").arg(i, 8, 10, QLatin1Char('0')); }
// For example, i 1234 gives 1000 + 237 × 100 + 34 = 24734 cents, that is 247.34. The database
// holds this divided by 100 and the file holds the cents.
qint64 centavos(int i) { return 1000 + (i % 997) * 100 + i % 100; }

// Writes the configuration rows, customers and titles in one transaction; returns false at the
// first failure.
bool gera(BaseDados& b, int titulos, int clientes)
{
    for (const char* t : kTabelas)
        if (!garante(b, t))
            return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    // Occurrence 6 of bank 341 is marked 'S' in LIQ_AUTOM and points to history 1, whose
    // TIPO_HISTO '1' is what the floor's balance query subtracts.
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
        // Values follow the placeholder order: customer, number, entry date, due date, value and
        // balance.
        for (const QVariant& x : {QVariant(1 + i % clientes), QVariant(numero(i)), QVariant(kEnt), QVariant(kEnt.addDays(30)),
                                  QVariant(v), QVariant(v)})
            q.addBindValue(x);
        if (!exec(q))
            return false;
    }
    return operacao.confirma();
}

// Builds a header, one 400-character detail per title and a trailer, then turns the lines into
// bytes with BytesRegistros.
QByteArray arquivo(int titulos, int clientes)
{
    // Overwrites v.size() characters starting at the 1-based column `col`. `t` is taken by value,
    // so each call returns a new string.
    auto linha = [](QString t, int col, const QString& v) { return t.replace(col - 1, v.size(), v); };
    auto n = [](qint64 v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); };
    // The header is blank except for '0' at column 1, bank "341" at column 77 and sequence 000001
    // at column 395.
    QStringList l{linha(linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("0")), 77, QStringLiteral("341")), 395, n(1, 6))};
    for (int i = 0; i < titulos; ++i) {
        QString r(400, QLatin1Char('0'));
        r = linha(r, 1, QStringLiteral("1"));
        // The company-use field is built from branch 1, the title's customer, number and entry
        // date, the same keys `gera` wrote.
        r = linha(r, 38, UsoDaEmpresa(1, 1 + i % clientes, numero(i), kEnt, true));
        // Occurrence "06" matches the Ocorrenc row inserted by `gera`.
        r = linha(r, 109, QStringLiteral("06"));
        r = linha(r, 111, DataDDMMAA(kPag));
        r = linha(r, 117, numero(i).leftJustified(10));
        // The paid amount is the title's full value in cents, 13 digits at column 254.
        r = linha(r, 254, n(centavos(i), 13));
        r = linha(r, 296, DataDDMMAA(kPag));
        l << r;
    }
    // The header plus the details make l.size() = titulos + 1, so the trailer gets sequence
    // titulos + 2. With 50000 records that is 050002.
    l << linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9")), 395, n(l.size() + 1, 6));
    return BytesRegistros(l);
}

// Times BaixaRetornoBanco and returns seconds, or -1 if it fails.
double rotina(BaseDados& b, const QByteArray& bytes)
{
    OpcoesBaixaRetorno o;
    o.conta.filial = 1;
    o.conta.codigo = 5;
    // Account code 5, bank "341", "ITAU" and accounting code 1101 are the same values the floor
    // writes literally into its rows and histories.
    o.conta.numero = QStringLiteral("341");
    o.conta.abrev = QStringLiteral("ITAU");
    o.codContab = 1101;
    o.hoje = kPag;
    ResultadoBaixaRetorno r;
    QElapsedTimer t;
    t.start();
    if (!BaixaRetornoBanco(b, bytes, o, &r))
        return -1;
    // Milliseconds are converted to seconds.
    const double s = t.elapsed() / 1000.0;
    std::printf("  (rotina: %d títulos baixados)\n", r.baixados);
    return s;
}

// Floor: the file read, then the routine's writes by prepared statements in one transaction.
// `leituras`: per record also the reads the routine cannot skip (the title looked up by its
// number, the register checked, the balance read from the type-"1" settlements).
double piso(BaseDados& b, const QByteArray& bytes, bool leituras)
{
    // Timing starts before the file is parsed, so the floor also pays for reading the file.
    QElapsedTimer t;
    t.start();
    ArquivoRetorno a;
    QString erro;
    if (!LeRegistrosRetorno(bytes, QStringLiteral("341"), &a, &erro))
        return -1;
    QSqlDatabase db = b.conexao();
    // All statements are prepared once before the loop and reused for every record.
    QSqlQuery tx(db), seq(db), baixa(db), titulo(db), registro(db), cab(db), item(db), reg(db), acha(db), feito(db), saldo(db);
    acha.prepare(QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, DUPLICATA, Data_Ent, DATA_VEN, VALOR, TDoc_Cod FROM Duplicat "
                                "WHERE Filial = ? AND Sistema = '0' AND Cod_Clifor = ? AND DUPLICATA = ?"));
    feito.prepare(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Cod_Banco = 341 AND Filial = ? AND Sistema = '0' "
                                 "AND Cod_Clifor = ? AND Duplicata = ? AND Data_Ent = ? AND Nosso_Num = ? AND Cod_Ocorr = 6 "
                                 "AND Data_Ocorr = ? AND Vlr_Pago = ?"));
    saldo.prepare(QStringLiteral("SELECT b.VALOR FROM BAIXADPL b JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE b.Filial = ? "
                                 "AND b.Sistema = '0' AND b.Cod_Clifor = ? AND b.DUPLICATA = ? AND b.DATA_ENT = ? "
                                 "AND h.TIPO_HISTO = '1'"));
    // The next settlement sequence of the title; a title with no settlements gets 1.
    seq.prepare(QStringLiteral("SELECT COALESCE(MAX(Num_Seq), 0) + 1 FROM BAIXADPL WHERE Filial = ? AND SISTEMA = '0' "
                               "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    baixa.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, "
                                 "DATA_LANC, VALOR, Cod_Histo, Cod_Caixa, TDoc_Cod, Reduzido, CodHisBx1, CodHisBx2, Contr_Redu, "
                                 "Cod_Contab, Cod_Banco) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, 0, 1, 0, 1, 0, 0, 1101, 5)"));
    titulo.prepare(QStringLiteral("UPDATE Duplicat SET Saldo = 0, Dias = CAST(julianday(?) - julianday(DATA_VEN) AS INTEGER) "
                                  "WHERE Filial = ? AND SISTEMA = '0' AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    registro.prepare(QStringLiteral("INSERT INTO RetornoBaixado (Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Nosso_Num, "
                                    "Cod_Ocorr, Data_Ocorr, Vlr_Pago, Data_Proc) VALUES (341, ?, '0', ?, ?, ?, ?, 6, ?, ?, ?)"));
    // INSERT OR IGNORE writes one header per branch and batch number. Later records of the same
    // batch add nothing.
    cab.prepare(QStringLiteral("INSERT OR IGNORE INTO LOTECTB (Filial, Num_Lote, Tipo_Lote, Dt_Movim) VALUES (?, ?, ?, ?)"));
    item.prepare(QStringLiteral("INSERT INTO Loteictb (Filial, Num_Lote, Tipo_Lote, Autoincremento, CodNegocio, Dt_Movim, Dt_Lancam, "
                                "Ano_Mes, Cod_Reduz, Vlr_Contab, D_C, Documento, Num_Baixa, Cod_Clifor, Historico) "
                                "VALUES (?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? || COALESCE(? || (SELECT NOME FROM Clifor "
                                "WHERE Filial = ? AND Cod_Clifor = ?), ''))"));
    reg.prepare(QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, "
                               "Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, Tipo) VALUES (?, ?, ?, ?, ?, '0', ?, ?, ?, ?, ?)"));
    // Binds the values in the given order and runs the statement, reporting failure like `exec`.
    auto liga = [](QSqlQuery& q, std::initializer_list<QVariant> vs) {
        for (const QVariant& v : vs)
            q.addBindValue(v);
        return exec(q);
    };
    // IMMEDIATE takes the write lock at the start. Every record's writes go into this single
    // transaction, committed once at the end.
    if (!exec(tx, QStringLiteral("BEGIN IMMEDIATE")))
        return -1;
    qint64 autoinc = 0;
    for (const RegistroRetorno& r : a.registros) {
        const QVariant fil(r.filial), cli(r.cliente), dup(r.duplicata), ent(r.dataEnt), pago = r.pago.paraVariant();
        // The booking date is the credit date when it is valid, otherwise the occurrence date. The
        // batch number and the entries follow from it.
        const QDate con = r.dataCredito.isValid() ? r.dataCredito : r.dataOcorrencia;
        if (leituras) {
            // An empty own number is stored as "-", the same substitution the register insert
            // below makes.
            const QString nosso = r.nossoNumero.isEmpty() ? QStringLiteral("-") : r.nossoNumero;
            // The chain fails when the title is missing, when the register already holds this
            // payment (count not 0), or when the balance query cannot run.
            if (!liga(acha, {fil, cli, dup}) || !acha.next() || !liga(feito, {fil, cli, dup, ent, nosso, r.dataOcorrencia, pago})
                || !feito.next() || feito.value(0).toInt() != 0 || !liga(saldo, {fil, cli, dup, ent}))
                return -1;
            // The open amount is the title's VALOR minus each type-'1' settlement. A title with
            // nothing open makes the floor return -1.
            Dinheiro aberto = Dinheiro::deVariant(acha.value(6));
            while (saldo.next())
                aberto -= Dinheiro::deVariant(saldo.value(0));
            // Both lookups are finished so their statements are reset before the next record runs
            // them again.
            acha.finish();
            feito.finish();
            if (aberto <= Dinheiro())
                return -1;
        }
        if (!liga(seq, {fil, cli, dup, ent}) || !seq.next())
            return -1;
        const int s = seq.value(0).toInt();
        seq.finish();
        // The accounting batch number is derived from the booking date by NumeroLoteContabil.
        const int lote = NumeroLoteContabil(con);
        const QString historico = QStringLiteral("ITAU - ") + r.duplicata;
        if (!liga(baixa, {fil, cli, dup, ent, s, r.dataOcorrencia, con, kPag, pago})
            || !liga(titulo, {r.dataOcorrencia, fil, cli, dup, ent})
            || !liga(registro, {fil, cli, dup, ent, r.nossoNumero.isEmpty() ? QStringLiteral("-") : r.nossoNumero, r.dataOcorrencia,
                                pago, kPag})
            || !liga(cab, {fil, lote, TipoLoteReceber, con}))
            return -1;
        // Two entries per record. The first is the customer side with D_C "1", the customer code
        // and type "C". The second is account 1101 with D_C "0" and type "P".
        for (int e = 0; e < 2; ++e) {
            const bool cliente = e == 0;
            // The counter runs across all records and never restarts, so each entry gets its own
            // Autoincremento.
            ++autoinc;
            if (!liga(item, {fil, lote, TipoLoteReceber, autoinc, con, kPag, con.toString(QStringLiteral("yyyyMM")),
                             cliente ? cli : QVariant(1101), pago, cliente ? QStringLiteral("1") : QStringLiteral("0"), dup, s, cli,
                             historico, cliente ? QStringLiteral(" ") : QString(), fil, cli})
                || !liga(reg, {fil, lote, TipoLoteReceber, autoinc, fil, cli, dup, ent, s,
                               cliente ? QStringLiteral("C") : QStringLiteral("P")}))
                return -1;
        }
    }
    if (!exec(tx, QStringLiteral("COMMIT")))
        return -1;
    return t.elapsed() / 1000.0;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 50000;
    // At least one customer, since `gera` and `arquivo` take i modulo this count.
    const int clientes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    const QString modelo = dir.filePath(QStringLiteral("modelo.db"));
    // The model is built once, and each database below is a copy of it, so all three start from
    // the same rows.
    if (!CriaModeloBench(modelo, [&](BaseDados& b) { return gera(b, titulos, clientes); }))
        return 1;
    auto copia = [&](const char* nome, BaseDados& b) {
        CopiaModeloBench(modelo, dir.filePath(QString::fromLatin1(nome)), b, kTabelas);
    };
    const QByteArray bytes = arquivo(titulos, clientes);
    std::printf("SQLite, synchronous=FULL: retorno CNAB 400 do banco 341 com %d registros de %d clientes, Contabil S\n", titulos,
                clientes);
    BaseDados bPiso, bPisoLeituras;
    copia("piso.db", bPiso);
    // Each floor runs on its own copy, so one's writes never reach the others or the routine.
    const double tPiso = piso(bPiso, bytes, false);
    copia("piso_leituras.db", bPisoLeituras);
    const double tPisoLeituras = piso(bPisoLeituras, bytes, true);
    // The processing-date check reads the alias: the routine runs on it.
    BaseDados& bRotina = BaseDados::Norvel();
    copia("rotina.db", bRotina);
    const double tRotina = rotina(bRotina, bytes);
    if (tPiso < 0 || tPisoLeituras < 0 || tRotina < 0)
        return 1;
    // These are the tables whose rows the three runs must leave the same.
    const auto tabelas = {"BAIXADPL", "Duplicat", "RetornoBaixado", "LOTECTB", "Loteictb", "LctoCtbBaixa"};
    const QByteArray iPiso = ResumoLinhas(bPiso, tabelas), iLeituras = ResumoLinhas(bPisoLeituras, tabelas),
                     iRotina = ResumoLinhas(bRotina, tabelas);
    // An empty summary of the routine counts as different even if the floors match it.
    const bool iguais = !iRotina.isEmpty() && iRotina == iPiso && iRotina == iLeituras;
    std::printf("  piso, leitura + as mesmas gravações numa transação: %8.3f s\n", tPiso);
    std::printf("  piso com as leituras da rotina (título, registro, saldo): %8.3f s\n", tPisoLeituras);
    std::printf("  BaixaRetornoBanco, títulos em lotes:                 %8.3f s\n", tRotina);
    std::printf("  razão rotina / piso: %8.2f (meta: até 2,5x)\n", tRotina / tPiso);
    std::printf("  razão rotina / piso com as mesmas leituras: %8.2f\n", tRotina / tPisoLeituras);
    std::printf("  conferência das linhas: %s\n", iguais ? "iguais nos três" : "DIFERENTES");
    // Exit code 2 marks differing rows; 1 is kept for a failed run.
    return iguais ? 0 : 2;
}
