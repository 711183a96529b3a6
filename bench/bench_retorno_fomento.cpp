// The factoring return of a CNAB 400 file (BaixaRetornoFomento: the file read and checked whole,
// every title found, the titles settled and booked on the contratantes in batches of one commit each)
// against a floor measured in the same run on a copy of the same database doing the same work by
// prepared statements in one transaction: each title and its earlier settlements read, the same
// settlement rows, balance updates, entries, register rows, batch header and bank entry written.
// Also the reading alone (LeRetornoFomento) against a plain line-split loop that takes the same
// fields. Prints the times, both ratios and their aims, and whether both left the same rows.
// Usage: bench_retorno_fomento [records] [customers]   (defaults 50000, 2000); SQLite, synchronous=FULL.

#include "GaranteBench.h"
#include "collection/remittance/Convencoes.h"
#include "collection/returns/RetornoBanco.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "factoring/RetornoFomento.h"

#include <QCoreApplication>
#include <QDate>
#include <QCryptographicHash>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Builds a database of titles owned by one contratante and writes a matching CNAB 400 return in
// memory. It then times the program's reading and settlement routines against hand-written floors.
// gera fills a model database once, and main copies it to piso.db and rotina.db so both runs start
// from the same rows. arquivo builds each record from the same numero and centavos helpers that
// gera stored, so every record finds its title. The session (filial 1, sistema "0") must be set
// before the model is built. Exit code is 1 on any failure or unsettled title, 2 when the six
// summarised tables differ, else 0.
const QDate kEnt(2026, 1, 5), kPag(2026, 3, 7);
// Tables created in the model and copied into each run database; the same list goes to
// CopiaModeloBench, so a table missing here is absent from both copies.
const char* const kTabelas[] = {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "CRECFG.DB", "Clifor.DB", "TIPOD_CC.DB", "LOTECTB.DB",
                                "Loteictb.DB", "LctoCtbBaixa.DB", "LoteCtbPendente.DB", "Ocorrenc.DB", "RetornoBaixado.DB", "Filial.DB", "Banco.DB"};
// Stored as Contratant on every title and given Cod_Contab 7001, the account piso books each paid
// part to. It stays clear of the sacado codes 1..clientes for any customer count below it.
constexpr int kContratante = 900000;

// An empty sql runs the already prepared statement with its pending binds; otherwise the text is
// run directly. The driver error is printed here, so callers only need to return on false.
bool exec(QSqlQuery& q, const QString& sql = QString())
{
    if (sql.isEmpty() ? q.exec() : q.exec(sql))
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Title number "F" plus the index zero-padded to 8 digits, e.g. 42 gives F00000042; gera and
// arquivo both call it, which is how each record is matched to its stored title.
QString numero(int i) { return QStringLiteral("F%1").arg(i, 8, 10, QLatin1Char('0')); }
// Value in cents, never below 1000, so every title starts with an open balance; e.g. i = 1000
// gives 1000 + 3*100 + 0 = 1300, that is 13.00.
qint64 centavos(int i) { return 1000 + (i % 997) * 100 + i % 100; }

// Creates every table, then inside one transaction writes the configuration the return needs, the
// customers and the titles. Histories 1 (type '1', settlement) and 2 (type '2', interest) are
// linked through occurrence 6 of bank 341, and the bank is stored under code 5. Any failing insert
// returns false before confirma is reached.
bool gera(BaseDados& b, int titulos, int clientes)
{
    for (const char* t : kTabelas)
        if (!garante(b, t))
            return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    if (!exec(q, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                "VALUES (1, 'LIQUIDACAO', '1', '1', 'B')"))
        || !exec(q, QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil) "
                                   "VALUES (2, 'JUROS', '2', '1', 'B')"))
        || !exec(q, QStringLiteral("INSERT INTO CRECFG (Filial, Contabil) VALUES (1, 'S')"))
        || !exec(q, QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NUMERO, ABREV, TipoLoteCtb) VALUES (1, 5, '341', 'ITAU', 9)"))
        || !exec(q, QStringLiteral("INSERT INTO Ocorrenc (Cod_Banco, Cod_Ocorr, LIQ_AUTOM, Hist_Ocor, Hist_Juros) VALUES (341, 6, 'S', 1, 2)"))
        || !exec(q, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME, Cod_Contab) VALUES (1, %1, '0', 'CONTRATANTE', 7001)")
                        .arg(kContratante)))
        return false;
    // The one query object is re-prepared for each bulk insert, and each exec consumes the values
    // bound before it.
    q.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME) VALUES (1, ?, '0', ?)"));
    // Customers are numbered 1..clientes, and title i belongs to 1 + i % clientes; with 2000
    // customers, title 2000 wraps back to customer 1.
    for (int c = 1; c <= clientes; ++c) {
        q.addBindValue(c);
        q.addBindValue(QStringLiteral("SACADO %1").arg(c));
        if (!exec(q))
            return false;
    }
    q.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Saldo, "
                             "TDoc_Cod, Contratant) VALUES (1, '0', ?, ?, ?, ?, ?, ?, 1, ?)"));
    // Each title is entered on kEnt, falls due 30 days later, and starts with VALOR and Saldo both
    // equal to its full value in reais.
    for (int i = 0; i < titulos; ++i) {
        const double v = centavos(i) / 100.0;
        for (const QVariant& x : {QVariant(1 + i % clientes), QVariant(numero(i)), QVariant(kEnt), QVariant(kEnt.addDays(30)),
                                  QVariant(v), QVariant(v), QVariant(kContratante)})
            q.addBindValue(x);
        if (!exec(q))
            return false;
    }
    // Nothing written above is kept unless this commit succeeds; its result becomes the result of
    // gera.
    return operacao.confirma();
}

// Every title paid in full, with 1.00 of interest.
QByteArray arquivo(int titulos, int clientes)
{
    // Overwrites text at a 1-based column without changing the line length, since replace removes
    // v.size() characters and inserts v; e.g. column 77 with "341" fills columns 77 to 79.
    auto linha = [](QString t, int col, const QString& v) { return t.replace(col - 1, v.size(), v); };
    // Zero-padded to width w, e.g. n(1, 6) gives "000001".
    auto n = [](qint64 v, int w) { return QStringLiteral("%1").arg(v, w, 10, QLatin1Char('0')); };
    // Header record: type 0 in column 1, bank 341 at column 77, the payment date at column 95, and
    // sequence 1 at column 395; all other positions are blank.
    QString cab = linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("0")), 77, QStringLiteral("341"));
    cab = linha(linha(cab, 95, DataDDMMAA(kPag)), 395, n(1, 6));
    QStringList l{cab};
    for (int i = 0; i < titulos; ++i) {
        // Detail records start as all zeros, so any numeric field not set below reads as zero.
        QString r(400, QLatin1Char('0'));
        r = linha(r, 1, QStringLiteral("1"));
        // The company-use field at column 38 is built from filial 1 and the same customer, number
        // and entry date the title was stored with.
        r = linha(r, 38, UsoDaEmpresa(1, 1 + i % clientes, numero(i), kEnt, true));
        r = linha(r, 109, QStringLiteral("06"));
        r = linha(r, 111, DataDDMMAA(kPag));
        r = linha(r, 117, numero(i).leftJustified(10));
        // Paid amount is the title's value plus 100 cents, and the interest field is 100; e.g. i =
        // 1000 gives 1400 and 100.
        r = linha(r, 254, n(centavos(i) + 100, 13));
        r = linha(r, 267, n(100, 13));
        r = linha(r, 296, DataDDMMAA(kPag));
        l << r;
    }
    // Trailer record: its sequence is its own position, e.g. 50000 details plus the header make
    // 50001 lines, so the trailer carries 50002.
    l << linha(linha(QString(400, QLatin1Char(' ')), 1, QStringLiteral("9")), 395, n(l.size() + 1, 6));
    return BytesRegistros(l);
}

// Sets the same bank (filial 1, code 5, number 341), batch type 9 and accounts 9001/9002 that gera
// and piso use. hoje is kPag, so the dates the routine stamps match the kPag that piso writes.
// Returns -1 on failure; otherwise elapsed seconds, with the settled count in *baixados.
double rotina(BaseDados& b, const QByteArray& bytes, int* baixados)
{
    OpcoesRetornoFomento o;
    o.conta.filial = 1;
    o.conta.codigo = 5;
    o.conta.numero = QStringLiteral("341");
    o.conta.abrev = QStringLiteral("ITAU");
    o.tipoLoteCtb = 9;
    o.contaBanco = 9001;
    o.contaJuros = 9002;
    o.nomeArquivo = QStringLiteral("CB0703.RET");
    o.hoje = kPag;
    ResultadoRetornoFomento r;
    QElapsedTimer t;
    t.start();
    if (!BaixaRetornoFomento(b, bytes, o, &r))
        return -1;
    *baixados = r.baixados;
    return t.elapsed() / 1000.0;
}

// Floor: the file read, then per title: the title and its earlier settlements read, its two rows,
// its balance, its two entries (with our record of each) and its register row; the batch header
// and the bank entry; all by prepared statements in one transaction.
double piso(BaseDados& b, const QByteArray& bytes)
{
    // The timer starts before the file is read, so the floor pays for LeRetornoFomento just as the
    // routine pays for its own reading.
    QElapsedTimer t;
    t.start();
    RetornoFomentoLido a;
    QString erro;
    if (!LeRetornoFomento(bytes, QStringLiteral("341"), &a, &erro))
        return -1;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return -1;
    // One statement per kind of row, each prepared once and then only rebound and run for every
    // item.
    QSqlQuery titulo(b.conexao()), anteriores(b.conexao()), baixa(b.conexao()), saldo(b.conexao()), lanc(b.conexao()),
        reg(b.conexao()), feito(b.conexao()), cab(b.conexao()), regBanco(b.conexao());
    titulo.prepare(QStringLiteral("SELECT VALOR, TDoc_Cod, Contratant FROM Duplicat WHERE Filial = 1 AND SISTEMA = '0' "
                                  "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    anteriores.prepare(QStringLiteral("SELECT b.Num_Seq, b.VALOR, h.TIPO_HISTO FROM BAIXADPL b LEFT JOIN HISTCC h "
                                      "ON h.Cod_Histo = b.Cod_Histo WHERE b.Filial = 1 AND b.SISTEMA = '0' AND b.Cod_Clifor = ? "
                                      "AND b.DUPLICATA = ? AND b.DATA_ENT = ?"));
    feito.prepare(QStringLiteral("INSERT INTO RetornoBaixado (Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, "
                                 "Nosso_Num, Cod_Ocorr, Data_Ocorr, Vlr_Pago, Data_Proc, Origem, Seq_Ini, Seq_Fim) "
                                 "VALUES (341, 1, '0', ?, ?, ?, ?, 6, ?, ?, ?, ?, 1, 2)"));
    // The file by its contents, as the run names it.
    const QString origem = QStringLiteral("RETORNO:%1:%2")
                               .arg(QString::fromLatin1(QCryptographicHash::hash(LinhasLidasRetorno(bytes), QCryptographicHash::Sha1).toHex()))
                               .arg(a.numeroLote);
    // The batch header goes in first, under Filial 3, with the file's batch number and header
    // date.
    cab.prepare(QStringLiteral("INSERT INTO LOTECTB (Filial, Num_Lote, Tipo_Lote, Dt_Movim) VALUES (3, ?, 9, ?)"));
    cab.addBindValue(a.numeroLote);
    cab.addBindValue(a.dataCabecalho);
    if (!exec(cab))
        return -1;
    baixa.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, "
                                 "DATA_LANC, VALOR, TDoc_Cod, Cod_Histo, CodHisBx1, CodHisBx2, Reduzido, Contr_Redu, Cod_Contab, Cod_Banco, "
                                 "Cod_Caixa, Nro_Autent) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, ?, ?, 0, 0, 0, 9001, 5, 0, ?)"));
    // Clears the balance and stores Dias as whole days from due date to payment date, e.g. paid 5
    // days after the due date gives 5.
    saldo.prepare(QStringLiteral("UPDATE Duplicat SET Saldo = 0, Dias = CAST(julianday(?) - julianday(DATA_VEN) AS INTEGER) "
                                 "WHERE Filial = 1 AND SISTEMA = '0' AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
    // Historico is the bound text plus a space and the customer's name. When no Clifor row
    // matches, or the customer bind is NULL as for the bank entry, the subquery gives NULL and
    // COALESCE leaves the text bare.
    lanc.prepare(QStringLiteral("INSERT INTO Loteictb (Filial, Num_Lote, Tipo_Lote, Autoincremento, CodNegocio, Dt_Movim, Dt_Lancam, "
                                "Ano_Mes, Cod_Reduz, Vlr_Contab, D_C, Documento, Num_Baixa, Cod_Clifor, Historico) "
                                "VALUES (3, ?, 9, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ? || COALESCE(' ' || (SELECT NOME FROM Clifor WHERE Filial = 1 "
                                "AND Cod_Clifor = ?), ''))"));
    reg.prepare(QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, Cod_Clifor, "
                               "DUPLICATA, DATA_ENT, Num_Seq, Tipo, Loja, Origem) VALUES (3, ?, 9, ?, 1, '0', ?, ?, ?, ?, 'C', NULL, NULL)"));
    regBanco.prepare(QStringLiteral("INSERT INTO LctoCtbBaixa (Filial, Num_Lote, Tipo_Lote, Autoincremento, Fil_Titulo, SISTEMA, "
                                    "Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, Tipo, Loja, Origem) "
                                    "VALUES (3, ?, 9, ?, 0, '', 0, '', NULL, 0, 'C', NULL, ?)"));
    // Autoincremento shared by all entries of the batch: titles take 1..2N in pairs, and the bank
    // entry takes 2N+1.
    qint64 auto_ = 0;
    Dinheiro total;
    for (const ItemRetorno& it : a.itens) {
        // Both lookups use the same three key values and run before either result is read; a title
        // not found makes the floor return -1.
        for (QSqlQuery* q : {&titulo, &anteriores}) {
            for (const QVariant& v : {QVariant(it.cliente), QVariant(it.duplicata), QVariant(it.dataEnt)})
                q->addBindValue(v);
            if (!exec(*q))
                return -1;
        }
        if (!titulo.next())
            return -1;
        // The open balance is VALOR minus earlier settlements whose history is type '1'; interest
        // rows do not reduce it. On a fresh copy there are no earlier rows, so this costs only the
        // read.
        Dinheiro aberto = Dinheiro::deVariant(titulo.value(0));
        while (anteriores.next())
            if (anteriores.value(2).toString() == QLatin1String("1"))
                aberto -= Dinheiro::deVariant(anteriores.value(1));
        if (aberto <= Dinheiro())
            return -1;
        total += it.pago + it.juros;
        // Two parts per title, paid under history 1 and interest under history 2; the loop counter
        // gives them Num_Seq 1 and 2.
        const QList<QPair<Dinheiro, int>> partes{{it.pago, 1}, {it.juros, 2}};
        int seq = 0;
        for (const auto& p : partes) {
            ++seq;
            for (const QVariant& v : {QVariant(it.cliente), QVariant(it.duplicata), QVariant(it.dataEnt), QVariant(seq),
                                      QVariant(it.dataPag), QVariant(it.dataCon), QVariant(kPag), p.first.paraVariant(),
                                      QVariant(p.second), QVariant(p.second), QVariant(a.numeroLote)})
                baixa.addBindValue(v);
            ++auto_;
            // The paid part is booked to 7001 (the contratante's account) and the interest to
            // 9002, both with D_C "1". Ano_Mes comes from the credit date as yyyyMM.
            for (const QVariant& v : {QVariant(a.numeroLote), QVariant(auto_), QVariant(it.dataCon), QVariant(kPag),
                                      QVariant(it.dataCon.toString(QStringLiteral("yyyyMM"))), QVariant(p.second == 2 ? 9002 : 7001),
                                      p.first.paraVariant(), QVariant(QStringLiteral("1")), QVariant(it.duplicata), QVariant(seq),
                                      QVariant(it.cliente),
                                      QVariant((p.second == 2 ? QStringLiteral("Juros Dp. Nr. ") : QStringLiteral("Baixa Dp. Nr. "))
                                               + it.duplicata),
                                      QVariant(it.cliente)})
                lanc.addBindValue(v);
            for (const QVariant& v : {QVariant(a.numeroLote), QVariant(auto_), QVariant(it.cliente), QVariant(it.duplicata),
                                      QVariant(it.dataEnt), QVariant(seq)})
                reg.addBindValue(v);
            if (!exec(baixa) || !exec(lanc) || !exec(reg))
                return -1;
        }
        // Balance and register row are written once per title, after both of its parts.
        for (const QVariant& v : {QVariant(it.dataPag), QVariant(it.cliente), QVariant(it.duplicata), QVariant(it.dataEnt)})
            saldo.addBindValue(v);
        for (const QVariant& v : {QVariant(it.cliente), QVariant(it.duplicata), QVariant(it.dataEnt), QVariant(it.nossoNumero),
                                  QVariant(it.dataPag), it.pago.paraVariant(), QVariant(kPag), QVariant(origem)})
            feito.addBindValue(v);
        if (!exec(saldo) || !exec(feito))
            return -1;
    }
    // The bank entry takes the next Autoincremento, the account 9001 and the total of all paid and
    // interest amounts, with D_C "0". Its document, settlement and customer binds are NULL.
    ++auto_;
    for (const QVariant& v : {QVariant(a.numeroLote), QVariant(auto_), QVariant(a.dataCabecalho), QVariant(kPag),
                              QVariant(a.creditoUltimo.toString(QStringLiteral("yyyyMM"))), QVariant(9001), total.paraVariant(),
                              QVariant(QStringLiteral("0")), QVariant(), QVariant(), QVariant(),
                              QVariant(QStringLiteral("ITAU - Movimento nesta data")), QVariant()})
        lanc.addBindValue(v);
    // The bank entry's record names no title.
    for (const QVariant& v : {QVariant(a.numeroLote), QVariant(auto_), QVariant(origem)})
        regBanco.addBindValue(v);
    // Commits before reading the clock, so the floor's time includes the durable commit.
    if (!exec(lanc) || !exec(regBanco))
        return -1;
    if (!operacao.confirma())
        return -1;
    return t.elapsed() / 1000.0;
}

// The reading floor: lines split and the same fields taken, nothing checked.
double pisoLeitura(const QByteArray& bytes, int* n)
{
    // Detail lines are those of at least 400 bytes starting with '1'; the header, the trailer and
    // any empty piece after the last newline are skipped.
    QElapsedTimer t;
    t.start();
    qint64 soma = 0;
    *n = 0;
    for (const QByteArray& l : bytes.split('\n')) {
        if (l.size() < 400 || l.at(0) != '1')
            continue;
        const QString s = QString::fromLatin1(l);
        // Offsets are 0-based, so mid(253, 13) is the paid field at column 254 and mid(110, 6) the
        // date at column 111.
        soma += s.mid(253, 13).toLongLong() + s.mid(266, 13).toLongLong() + s.mid(240, 13).toLongLong() + s.mid(227, 13).toLongLong()
                + s.mid(38, 2).toInt() + s.mid(40, 6).toInt();
        const QDate d = QDate::fromString(s.mid(110, 6), QStringLiteral("ddMMyy"));
        const QString dup = s.mid(116, 10).trimmed();
        soma += d.day() + dup.size();
        ++*n;
    }
    // Every field is summed into soma so its parse counts as work; a zero sum reports -1.
    const double r = t.nsecsElapsed() / 1e9;
    return soma > 0 ? r : -1;
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // The title count is taken as given, while clientes is forced to at least 1 because gera and
    // arquivo divide by it.
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 50000;
    const int clientes = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2000;
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    sessao.EdicaoFilial = 78;
    // The temporary directory holds the model and both copies, and is made the installation
    // directory for the run.
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    const QString modelo = dir.filePath(QStringLiteral("modelo.db"));
    if (!CriaModeloBench(modelo, [&](BaseDados& b) { return gera(b, titulos, clientes); }))
        return 1;
    // Each call opens b on a fresh copy of the model, so neither run sees the other's rows.
    auto copia = [&](const char* nome, BaseDados& b) {
        CopiaModeloBench(modelo, dir.filePath(QString::fromLatin1(nome)), b, kTabelas);
    };
    const QByteArray bytes = arquivo(titulos, clientes);
    std::printf("SQLite, synchronous=FULL: retorno de fomento CNAB 400 do banco 341, %d registros de %d sacados, Contabil S\n",
                titulos, clientes);

    int lidas = 0;
    const double tPisoLeitura = pisoLeitura(bytes, &lidas);
    QElapsedTimer tl;
    tl.start();
    RetornoFomentoLido lido;
    QString erro;
    const bool leu = LeRetornoFomento(bytes, QStringLiteral("341"), &lido, &erro);
    const double tLeitura = tl.nsecsElapsed() / 1e9;
    // The reading must yield exactly as many items as the floor counted detail lines, or the run
    // stops with exit code 1.
    if (!leu || lido.itens.size() != lidas) {
        std::fprintf(stderr, "leitura: %s\n", qPrintable(erro));
        return 1;
    }
    const auto tabelas = {"BAIXADPL", "Duplicat", "RetornoBaixado", "LOTECTB", "Loteictb", "LctoCtbBaixa"};
    BaseDados bPiso;
    copia("piso.db", bPiso);
    const double tPiso = piso(bPiso, bytes);
    int baixados = 0;
    BaseDados& bRotina = BaseDados::Norvel();
    copia("rotina.db", bRotina);
    const double tRotina = rotina(bRotina, bytes, &baixados);
    const QByteArray iPiso = ResumoLinhas(bPiso, tabelas), iRotina = ResumoLinhas(bRotina, tabelas);
    // An empty summary never counts as equal, so two failed reads cannot pass as matching.
    const bool iguais = !iRotina.isEmpty() && iRotina == iPiso;
    QStringList diferem;
    // Table by table, so the report names which tables differ.
    for (const char* t : tabelas)
        if (ResumoLinhas(bPiso, {t}) != ResumoLinhas(bRotina, {t}))
            diferem << QString::fromLatin1(t);
    std::printf("  leitura, piso (linhas partidas, mesmos campos): %8.3f s\n", tPisoLeitura);
    std::printf("  LeRetornoFomento (tudo conferido):               %8.3f s\n", tLeitura);
    std::printf("  razão leitura / piso: %8.2f (meta: até 3x)\n", tLeitura / tPisoLeitura);
    std::printf("  piso, linhas, saldos e lançamentos preparados:   %8.3f s\n", tPiso);
    std::printf("  BaixaRetornoFomento, em lotes:                   %8.3f s  (%d baixados)\n", tRotina, baixados);
    std::printf("  razão rotina / piso: %8.2f (meta: até 3x)\n", tRotina / tPiso);
    std::printf("  conferência das linhas: %s%s\n", iguais ? "iguais nos dois" : "DIFERENTES em ", qPrintable(diferem.join(QStringLiteral(", "))));
    // Either run failing, or fewer titles settled than generated, gives 1; otherwise 0 when the
    // rows match and 2 when they do not.
    return tPiso < 0 || tRotina < 0 || baixados != titulos ? 1 : iguais ? 0 : 2;
}
