// The bulk settlement pass (BaixaSelecionados: the titles in batches, each title in its savepoint
// with the settlement, the recompute and the two entries of Contabil "S") over N selected titles of M
// customers, against three floors measured in the same run on copies of the same database:
//   - a plain loop of prepared statements writing the same rows, one commit per title;
//   - set-based statements writing them all in one transaction;
//   - the same loop of prepared statements in one transaction.
// The aim is on the set-based floor.
// All four must leave the same rows (a fingerprint of the settlements, balances, batch
// headers, entries and entry records). Prints the times, the ratios and the aim.
// Usage: bench_baixa_lote [titles] [customers]   (defaults 20000, 2000); SQLite, synchronous=FULL.

#include "GaranteBench.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "titles/BaixaAutomatica.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Fixed accounting, payment and entry date for all four passes, so their settlements compare
// equal; only kHoje follows the run day.
const QDate kCon(2026, 3, 7);

// Runs the prepared statement when sql is empty, else the given text; on failure it prints the
// driver's error to stderr and returns false, which every caller turns into -1 or a failed
// generation.
bool exec(QSqlQuery& q, const QString& sql = QString())
{
    if (sql.isEmpty() ? q.exec() : q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Title number from its index, zero-padded to eight digits after the letter D: 42 gives
// "D00000042", so text order of numbers matches index order.
QString numero(int i) { return QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0')); }

// Builds the template database: ensures the ten tables, then in one guarded operation inserts the
// history code, the config row with Contabil 'S', the customers and the titles; it returns false
// at the first step that fails.
bool gera(BaseDados& b, int titulos, int clientes)
{
    // Same list that the copies in main carry over, so every table the passes touch exists in each
    // copy.
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "CRECFG.DB", "Clifor.DB", "TIPOD_CC.DB", "LOTECTB.DB",
                          "Loteictb.DB", "LctoCtbBaixa.DB", "LoteCtbPendente.DB"})
        if (!garante(b, t))
            return false;
    // All inserts below run under this guard, and the result of gera is the result of its
    // confirma().
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    if (!exec(q, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                "VALUES (1, 'RECEBIMENTO', '1', '1', 'B')"))
        || !exec(q, QStringLiteral("INSERT INTO CRECFG (Filial, Contabil) VALUES (1, 'S')")))
        return false;
    q.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME) VALUES (1, ?, '0', ?)"));
    // Names are padded to five digits, e.g. 7 gives "CLIENTE 00007", so up to 99999 customers the
    // name order equals the code order.
    for (int c = 1; c <= clientes; ++c) {
        q.addBindValue(c);
        q.addBindValue(QStringLiteral("CLIENTE %1").arg(c, 5, 10, QLatin1Char('0')));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                             "VALOR, Saldo, Dias, TDoc_Cod) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, 0, 1)"));
    for (int i = 0; i < titulos; ++i) {
        // Entry dates cycle over 50 days from 1 Jan 2026, and each due date is 30 days after
        // entry; the number from numero(i) alone already keeps every key distinct.
        const QDate ent = QDate(2026, 1, 1).addDays(i % 50);
        // Values range from 10 to 1016.99: i = 1234 gives 10 + 237 + 0.34 = 247.34. Saldo is bound
        // to the same value, so every title starts fully open.
        const double valor = 10.0 + (i % 997) + (i % 100) / 100.0;
        // Titles go round-robin over customers: 20000 titles over 2000 customers gives each
        // customer 10.
        q.addBindValue(1 + i % clientes);
        q.addBindValue(numero(i));
        q.addBindValue(ent);
        q.addBindValue(ent);
        q.addBindValue(ent.addDays(30));
        q.addBindValue(valor);
        q.addBindValue(valor);
        if (!exec(q))
            return false;
    }
    return operacao.confirma();
}

// Settlement data for the routine. The floors hard-code the same values (21, 1, 1101, 3, 'CH-1')
// in their SQL, so a change here must be repeated there or the fingerprints differ.
DadosBaixaAutomatica dados()
{
    DadosBaixaAutomatica d;
    d.dataContabil = kCon;
    d.dataPagamento = kCon;
    d.dataLancamento = kCon;
    d.reduzido = 21;
    d.codHisto = 1;
    d.codContab = 1101;
    d.codCaixa = 3;
    d.nrCheque = QStringLiteral("CH-1");
    return d;
}

// The pass itself, as the window runs it.
double rotina(BaseDados& b)
{
    // Date ranges from 2000 to 2099 catch every generated title of document type 1.
    FiltroBaixaAutomatica f;
    f.emissaoInicial = f.vencimentoInicial = QDate(2000, 1, 1);
    f.emissaoFinal = f.vencimentoFinal = QDate(2099, 12, 31);
    f.tdocCod = 1;
    QList<LinhaBaixaAutomatica> linhas;
    // The timer starts before the listing, so the routine's time includes building its list, as
    // the floors include their own SELECT.
    QElapsedTimer t;
    t.start();
    if (!ListaBaixaAutomatica(b, f, kCon, QDate(2000, 1, 1), &linhas))
        return -1;
    // Selects every listed row by its index.
    QList<int> todas;
    for (int i = 0; i < linhas.size(); ++i)
        todas << i;
    // Returns -1 if the listing or the settlement fails; otherwise seconds elapsed.
    if (!BaixaSelecionados(b, dados(), linhas, todas, {}))
        return -1;
    return t.elapsed() / 1000.0;
}

// Date written as Dt_Lancam. It is read once at start and left out of the fingerprint, so runs on
// different days still match.
const QString kHoje = QDate::currentDate().toString(Qt::ISODate);

// Floors 1 and 3: prepared statements, one commit per title or one for all.
double laco(BaseDados& b, bool umaTransacao)
{
    QElapsedTimer t;
    t.start();
    QSqlDatabase db = b.conexao();
    // One query object per statement, each prepared once and rebound per title; tx only carries
    // BEGIN and COMMIT.
    QSqlQuery lista(db), seq(db), baixa(db), titulo(db), cab(db), item(db), reg(db), tx(db);
    lista.setForwardOnly(true);
    // Orders by customer name, then number, the same order conjunto numbers with ROW_NUMBER, so
    // entry numbers come out alike in both.
    if (!exec(lista, QStringLiteral("SELECT d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT, d.Saldo, d.DATA_VEN, c.NOME FROM Duplicat d "
                                    "JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
                                    "WHERE d.Filial = 1 AND d.SISTEMA = '0' AND d.Saldo > 0 ORDER BY c.NOME, d.DUPLICATA")))
        return -1;
    struct T {
        int cli;
        QString dup;
        QVariant ent;
        double saldo;
        QDate ven;
        QString nome;
    };
    // The list is read completely before any write, so the later updates that zero Saldo cannot
    // change which titles are visited.
    QList<T> ts;
    while (lista.next())
        ts.append({lista.value(0).toInt(), lista.value(1).toString(), lista.value(2), lista.value(3).toDouble(),
                   lista.value(4).toDate(), lista.value(5).toString()});
    // Next settlement sequence of the title: 1 when it has none, else its highest plus one.
    seq.prepare(QStringLiteral("SELECT COALESCE(MAX(Num_Seq), 0) + 1 FROM BAIXADPL WHERE Filial = 1 AND SISTEMA = '0' "
                               "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    baixa.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, "
                                 "DATA_CON, DATA_LANC, VALOR, TDoc_Cod, Reduzido, Cod_Histo, NR_CHEQUE, PAGOVEND, Cod_Caixa, "
                                 "Cod_Contab) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, 21, 1, 'CH-1', NULL, 3, 1101)"));
    titulo.prepare(QStringLiteral("UPDATE Duplicat SET Saldo = 0, Dias = ? WHERE Filial = 1 AND SISTEMA = '0' AND Cod_Clifor = ? "
                                  "AND DUPLICATA = ? AND DATA_ENT = ?"));
    // OR IGNORE because every title tries to insert the same header (one batch number, type 6);
    // only the first insert per database lands.
    cab.prepare(QStringLiteral("INSERT OR IGNORE INTO LOTECTB (Filial, Num_Lote, Tipo_Lote, Dt_Movim) VALUES (1, ?, 6, ?)"));
    item.prepare(QStringLiteral("INSERT INTO Loteictb (Filial, Num_Lote, Tipo_Lote, Autoincremento, CodNegocio, Dt_Movim, Dt_Lancam, "
                                "Ano_Mes, Cod_Reduz, Vlr_Contab, D_C, Documento, Num_Baixa, Cod_Clifor, Historico, Cheque) "
                                "VALUES (1, ?, 6, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"));
    reg.prepare(QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, "
                               "Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, Tipo) VALUES (1, ?, 6, ?, 1, '0', ?, ?, ?, ?, ?)"));
    // Batch number is the accounting date as digits: 2026-03-07 gives 20260307.
    const int lote = kCon.toString(QStringLiteral("yyyyMMdd")).toInt();
    // Entry counter; each title takes two numbers, so the k-th title (from 1) gets 2k-1 for the
    // customer entry and 2k for the counterpart, matching conjunto's auto and auto + 1.
    qint64 autoinc = 0;
    // With umaTransacao a single BEGIN IMMEDIATE wraps every title (floor 3); otherwise each title
    // opens and commits its own (floor 1).
    if (umaTransacao && !exec(tx, QStringLiteral("BEGIN IMMEDIATE")))
        return -1;
    for (const T& x : ts) {
        if (!umaTransacao && !exec(tx, QStringLiteral("BEGIN IMMEDIATE")))
            return -1;
        seq.addBindValue(x.cli);
        seq.addBindValue(x.dup);
        seq.addBindValue(x.ent);
        if (!exec(seq) || !seq.next())
            return -1;
        const int s = seq.value(0).toInt();
        // Releases the SELECT's result before the statement is rebound for the next title.
        seq.finish();
        // Bound in placeholder order: customer, number, entry date, sequence, the three dates, and
        // the balance as the settled amount.
        for (const QVariant& v : {QVariant(x.cli), QVariant(x.dup), x.ent, QVariant(s), QVariant(kCon), QVariant(kCon),
                                  QVariant(kCon), QVariant(x.saldo)})
            baixa.addBindValue(v);
        // Dias is the count of days from the due date to the accounting date: due 2026-02-20 gives
        // 15.
        titulo.addBindValue(x.ven.daysTo(kCon));
        titulo.addBindValue(x.cli);
        titulo.addBindValue(x.dup);
        titulo.addBindValue(x.ent);
        cab.addBindValue(lote);
        cab.addBindValue(kCon);
        if (!exec(baixa) || !exec(titulo) || !exec(cab))
            return -1;
        // Two entries per title. When e is 0 it is the customer side (D_C '1', Cod_Reduz the
        // customer code, no cheque); when e is 1 it is the counterpart (D_C '0', account 1101,
        // name appended to the history, cheque CH-1).
        for (int e = 0; e < 2; ++e) {
            const bool cliente = e == 0;
            ++autoinc;
            for (const QVariant& v :
                 {QVariant(lote), QVariant(autoinc), QVariant(kCon), QVariant(kHoje), QVariant(kCon.toString(QStringLiteral("yyyyMM"))),
                  QVariant(cliente ? x.cli : 1101), QVariant(x.saldo), QVariant(cliente ? QStringLiteral("1") : QStringLiteral("0")),
                  QVariant(x.dup), QVariant(s), QVariant(x.cli),
                  QVariant(QStringLiteral("RECEBIMENTO - ") + x.dup + (cliente ? QString() : QLatin1Char(' ') + x.nome)),
                  cliente ? QVariant() : QVariant(QStringLiteral("CH-1"))})
                item.addBindValue(v);
            // Links each entry back to the title and its settlement sequence: Tipo 'C' for the
            // customer side, 'P' for the counterpart.
            for (const QVariant& v : {QVariant(lote), QVariant(autoinc), QVariant(x.cli), QVariant(x.dup), x.ent, QVariant(s),
                                      QVariant(cliente ? QStringLiteral("C") : QStringLiteral("P"))})
                reg.addBindValue(v);
            if (!exec(item) || !exec(reg))
                return -1;
        }
        if (!umaTransacao && !exec(tx, QStringLiteral("COMMIT")))
            return -1;
    }
    if (umaTransacao && !exec(tx, QStringLiteral("COMMIT")))
        return -1;
    return t.elapsed() / 1000.0;
}

// Floor 2: set-based statements, one transaction.
double conjunto(BaseDados& b)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(b.conexao());
    // Values are pasted into the SQL as literals: con is the quoted ISO date, e.g. '2026-03-07',
    // and lote is the same digits as in laco.
    const QString lote = kCon.toString(QStringLiteral("yyyyMMdd"));
    const QString con = QLatin1Char('\'') + kCon.toString(Qt::ISODate) + QLatin1Char('\'');
    // Same rows as laco's list: branch 1, system '0', positive balance.
    const QString sel = QStringLiteral("FROM Duplicat d JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
                                       "WHERE d.Filial = 1 AND d.SISTEMA = '0' AND d.Saldo > 0");
    // Runs in order inside one transaction. The temp table is built first, taking the sequence
    // before BAIXADPL grows and selecting on Saldo > 0 before the UPDATE zeroes it. Its auto
    // column is 2·rank-1 (1, 3, 5…), so the counterpart's auto + 1 fills the even numbers.
    const QStringList sql{
        QStringLiteral("BEGIN IMMEDIATE"),
        QStringLiteral("CREATE TEMP TABLE passe AS SELECT d.Cod_Clifor AS cli, d.DUPLICATA AS dup, d.DATA_ENT AS ent, d.Saldo AS saldo, "
                       "c.NOME AS nome, (SELECT COALESCE(MAX(x.Num_Seq), 0) + 1 FROM BAIXADPL x WHERE x.Filial = 1 AND x.SISTEMA = '0' "
                       "AND x.Cod_Clifor = d.Cod_Clifor AND x.DUPLICATA = d.DUPLICATA AND x.DATA_ENT = d.DATA_ENT) AS seq, "
                       "2 * (ROW_NUMBER() OVER (ORDER BY c.NOME, d.DUPLICATA)) - 1 AS auto ")
            + sel,
        QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, DATA_LANC, "
                       "VALOR, TDoc_Cod, Reduzido, Cod_Histo, NR_CHEQUE, PAGOVEND, Cod_Caixa, Cod_Contab) "
                       "SELECT 1, '0', cli, dup, ent, seq, %1, %1, %1, saldo, 1, 21, 1, 'CH-1', NULL, 3, 1101 FROM passe")
            .arg(con),
        QStringLiteral("UPDATE Duplicat SET Saldo = 0, Dias = CAST(julianday(%1) - julianday(DATA_VEN) AS INTEGER) "
                       "WHERE Filial = 1 AND SISTEMA = '0' AND Saldo > 0")
            .arg(con),
        QStringLiteral("INSERT OR IGNORE INTO LOTECTB (Filial, Num_Lote, Tipo_Lote, Dt_Movim) VALUES (1, %1, 6, %2)").arg(lote, con),
        QStringLiteral("INSERT INTO Loteictb (Filial, Num_Lote, Tipo_Lote, Autoincremento, CodNegocio, Dt_Movim, Dt_Lancam, Ano_Mes, "
                       "Cod_Reduz, Vlr_Contab, D_C, Documento, Num_Baixa, Cod_Clifor, Historico, Cheque) "
                       "SELECT 1, %1, 6, auto, 0, %2, '%3', '%4', cli, saldo, '1', dup, seq, cli, 'RECEBIMENTO - ' || dup, NULL FROM passe "
                       "UNION ALL SELECT 1, %1, 6, auto + 1, 0, %2, '%3', '%4', 1101, saldo, '0', dup, seq, cli, "
                       "'RECEBIMENTO - ' || dup || ' ' || nome, 'CH-1' FROM passe")
            .arg(lote, con, kHoje, kCon.toString(QStringLiteral("yyyyMM"))),
        QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, Cod_Clifor, "
                       "DUPLICATA, DATA_ENT, Num_Seq, Tipo) SELECT 1, %1, 6, auto, 1, '0', cli, dup, ent, seq, 'C' FROM passe "
                       "UNION ALL SELECT 1, %1, 6, auto + 1, 1, '0', cli, dup, ent, seq, 'P' FROM passe")
            .arg(lote),
        QStringLiteral("DROP TABLE passe"),
        QStringLiteral("COMMIT"),
    };
    // Stops at the first statement that fails and returns -1.
    for (const QString& s : sql)
        if (!exec(q, s))
            return -1;
    return t.elapsed() / 1000.0;
}

// What the four must agree on (entry numbers and the writing date left out).
QByteArray impressao(BaseDados& b)
{
    // SHA-1 over every value of five ordered queries, each value followed by '|', returned as hex;
    // an empty result means a query failed.
    QCryptographicHash h(QCryptographicHash::Sha1);
    // Amounts are rounded to four places and the cheque columns coalesced to '', so representation
    // differences among passes don't change the hash. The entries sort by D_C DESC to put the
    // customer side before the counterpart, and the last query compares the records through the
    // account of the entry they join.
    const QStringList consultas{
        QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, round(VALOR, 4), TDoc_Cod, Reduzido, "
                       "Cod_Histo, COALESCE(NR_CHEQUE, ''), Cod_Caixa, Cod_Contab FROM BAIXADPL ORDER BY 1, 2, 3, 4"),
        QStringLiteral("SELECT Cod_Clifor, DUPLICATA, round(Saldo, 4), Dias FROM Duplicat ORDER BY 1, 2"),
        QStringLiteral("SELECT Filial, Num_Lote, Tipo_Lote, Dt_Movim FROM LOTECTB ORDER BY 1, 2, 3"),
        QStringLiteral("SELECT Num_Lote, Cod_Reduz, round(Vlr_Contab, 4), D_C, Documento, Num_Baixa, Cod_Clifor, Historico, "
                       "COALESCE(Cheque, ''), Ano_Mes, CodNegocio FROM Loteictb ORDER BY Documento, Num_Baixa, D_C DESC"),
        QStringLiteral("SELECT r.Cod_Clifor, r.DUPLICATA, r.DATA_ENT, r.Num_Seq, r.Tipo, l.Cod_Reduz FROM LctoCtbBaixa r JOIN Loteictb l "
                       "ON l.Filial = r.Filial AND l.Num_Lote = r.Num_Lote AND l.Tipo_Lote = r.Tipo_Lote "
                       "AND l.Autoincremento = r.Autoincremento ORDER BY 1, 2, 3, 4, 5"),
    };
    for (const QString& c : consultas) {
        QSqlQuery q(b.conexao());
        q.setForwardOnly(true);
        if (!exec(q, c))
            return {};
        const int n = q.record().count();
        while (q.next())
            for (int i = 0; i < n; ++i)
                h.addData((q.value(i).toString() + QLatin1Char('|')).toUtf8());
    }
    return h.result().toHex();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for text that is not a number. Customers are held to at least 1 because gera
    // takes i % clientes.
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 20000;
    const int clientes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    // Branch 1 and system '0', the same values the floors hard-code in their SQL.
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");

    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    const QString modelo = dir.filePath(QStringLiteral("modelo.db"));
    // The template is generated once, and each pass works on its own copy, so all four start from
    // identical rows.
    if (!CriaModeloBench(modelo, [&](BaseDados& b) { return gera(b, titulos, clientes); }))
        return 1;
    auto copia = [&](const char* nome, BaseDados& b) {
        CopiaModeloBench(modelo, dir.filePath(QString::fromLatin1(nome)), b,
                         {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "CRECFG.DB", "Clifor.DB", "TIPOD_CC.DB", "LOTECTB.DB",
                          "Loteictb.DB", "LctoCtbBaixa.DB", "LoteCtbPendente.DB"});
    };
    std::printf("SQLite, synchronous=FULL: %d títulos selecionados de %d clientes, Contabil S, contrapartida 1101\n", titulos,
                clientes);
    std::fflush(stdout);

    // Passes run one after another, each on its own copy; the routine uses the database that
    // BaseDados::Norvel() returns.
    BaseDados bLaco, bConjunto, bUma;
    copia("laco.db", bLaco);
    const double tLaco = laco(bLaco, false);
    copia("conjunto.db", bConjunto);
    const double tConjunto = conjunto(bConjunto);
    copia("uma.db", bUma);
    const double tUma = laco(bUma, true);
    BaseDados& bRotina = BaseDados::Norvel();
    copia("rotina.db", bRotina);
    const double tRotina = rotina(bRotina);
    // Any pass returning -1 ends with exit code 1 before the fingerprints are taken.
    if (tLaco < 0 || tConjunto < 0 || tUma < 0 || tRotina < 0)
        return 1;
    const QByteArray iRotina = impressao(bRotina), iLaco = impressao(bLaco), iConjunto = impressao(bConjunto),
                     iUma = impressao(bUma);
    // Equal only when the routine's hash is non-empty and matches all three floors.
    const bool iguais = !iRotina.isEmpty() && iRotina == iLaco && iRotina == iConjunto && iRotina == iUma;
    std::printf("  piso 1, laço de comandos preparados, um commit por título: %8.3f s\n", tLaco);
    std::printf("  piso 2, comandos de conjunto numa transação:               %8.3f s\n", tConjunto);
    std::printf("  piso 3, laço de comandos preparados numa transação:        %8.3f s\n", tUma);
    std::printf("  BaixaSelecionados (lista + baixas em lotes):               %8.3f s\n", tRotina);
    std::printf("  razão rotina / piso 1: %6.2f    rotina / piso 3: %8.2f\n", tRotina / tLaco, tRotina / tUma);
    std::printf("  razão rotina / piso 2: %8.2f (meta: até 5x o piso de conjunto)\n", tRotina / tConjunto);
    std::printf("  conferência das linhas: %s\n", iguais ? "iguais nos quatro" : "DIFERENTES");
    if (!iguais)
        std::printf("    rotina %s\n    laço   %s\n    conj.  %s\n    uma    %s\n", iRotina.constData(), iLaco.constData(),
                    iConjunto.constData(), iUma.constData());
    // Exit code 0 when all four match and 2 when they differ; failures before that return 1.
    return iguais ? 0 : 2;
}
