// Duplicata emission of 10 000 titles with settlements through the run's routine, in layout 10
// and in the full draft, into one print file (one output, as with TerminalServer), marking them;
// against a floor measured in the same run: one SELECT of the same titles, a plain loop writing
// the same bytes with the same per-page flushing, and one UPDATE marking them; and against the
// same floor reading the titles as the run does (bank, salesperson, the paid sum per title).
// Usage: bench_duplicatas [titles] (default 10000); SQLite.

#include "GaranteBench.h"
#include "InteracaoConfirma.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "documents/duplicata/EmissaoDuplicata.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <cstdio>

namespace {
// Every title gets this entry and emission date, and the emission window in roda is this single
// day, so each run selects all titles.
const QDate kEnt(2026, 12, 1);

// Creates the tables and fills them in one transaction: a history, a branch, titulos/10 customers,
// and the titles, each with one settlement. Returns false on any failed step.
bool gera(BaseDados& b, int titulos)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Banco.DB", "VENDEDOR.DB", "Filial.DB",
                          "Lojas.DB", "Notas.DB", "ParametrosEmpresa"})
        if (!garante(b, t))
            return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    // History 1 has TIPO_HISTO '1', which is the type the floor's paid-sum subquery accepts, so
    // every settlement counts as paid.
    q.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (1, 'PAGAMENTO', '1')"));
    q.exec(QStringLiteral("INSERT INTO Filial (Filial, NOME, FIL_ENDERE, FIL_NUMERO, FIL_CIDADE, FIL_ESTADO, CGC) "
                          "VALUES (1, 'EMPRESA DE BANCADA LTDA', 'AV BRASIL', 100, 'CAXIAS', 'RS', '11222333000181')"));
    QSqlQuery c(b.conexao());
    c.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, NOME, ENDERECO, NUMERO, CIDADE, ESTADO, COD_CEPEND, "
                             "END_COB, NUM_COB, CID_COB, EST_COB, COD_CEPCOB, CGC, INSC_EST) "
                             "VALUES (1, ?, ?, 'RUA DAS FLORES', 10, 'PORTO ALEGRE', 'RS', '90000000', ?, 20, 'CANELA', 'RS', "
                             "'95680000', '12345678000199', 'ISENTO')"));
    // There is one customer for every ten titles, with at least one. For example, 10000 titles
    // give 1000 customers and 5 titles give 1.
    const int clientes = std::max(1, titulos / 10);
    for (int i = 1; i <= clientes; ++i) {
        c.addBindValue(i);
        c.addBindValue(QStringLiteral("CLIENTE %1").arg(i, 6, 10, QLatin1Char('0')));
        // Odd customers get a billing address and even ones a null END_COB, so both address cases
        // reach the print.
        c.addBindValue(i % 2 ? QVariant(QStringLiteral("RUA DA COBRANCA")) : QVariant());
        if (!c.exec())
            return false;
    }
    QSqlQuery t(b.conexao());
    t.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, TIPO_VCTO, "
                             "VALOR, VALOR_NOTA, Nota, PER_DESC, DESCATEVCT, Cod_Banco, Cod_Vend1, EmitiuDuplicata) "
                             "VALUES (1, '0', ?, ?, ?, ?, ?, 'N', ?, ?, ?, ?, 5, 1, 1, 0)"));
    QSqlQuery x(b.conexao());
    x.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, VALOR, Cod_Histo) "
                             "VALUES (1, '0', ?, ?, ?, 1, ?, 1)"));
    for (int i = 1; i <= titulos; ++i) {
        // The value 1 + i % clientes keeps each customer code within 1..clientes, the codes
        // inserted above.
        const int cli = 1 + i % clientes;
        // The title number is zero-padded; for example, 42 becomes "00000042-1".
        const QString dup = QStringLiteral("%1-1").arg(i, 8, 10, QLatin1Char('0'));
        // For example, i = 5123 gives 100 + 123 = 223.00, and the note value is twice that.
        const double valor = 100.0 + i % 5000;
        t.addBindValue(cli);
        t.addBindValue(dup);
        t.addBindValue(kEnt);
        t.addBindValue(kEnt);
        // Due dates fall 30 to 89 days after kEnt.
        t.addBindValue(kEnt.addDays(30 + i % 60));
        t.addBindValue(valor);
        t.addBindValue(valor * 2);
        t.addBindValue(i);
        // Every third title (i % 3 == 0) carries a 2.5 discount; the others carry none.
        t.addBindValue(i % 3 ? 0.0 : 2.5);
        x.addBindValue(cli);
        x.addBindValue(dup);
        x.addBindValue(kEnt);
        // Each title gets one settlement with sequence 1, worth a quarter of its value.
        x.addBindValue(valor / 4);
        if (!t.exec() || !x.exec())
            return false;
    }
    return operacao.confirma();
}

// The page boundaries of a print file: each page starts with the engine's prefix.
QList<QByteArray> paginas(const QByteArray& arquivo)
{
    QList<QByteArray> r;
    const QByteArray prefixo("\x12\x1b" "2");
    // Bytes before the first prefix are dropped. With no prefix at all, the list is empty.
    qsizetype i = arquivo.indexOf(prefixo);
    while (i >= 0) {
        const qsizetype j = arquivo.indexOf(prefixo, i + prefixo.size());
        // Each page runs up to the next prefix, or to the end of the file for the last one. For
        // example, "PaPb" with prefix "P" yields "Pa" and "Pb".
        r << arquivo.mid(i, j < 0 ? -1 : j - i);
        i = j;
    }
    return r;
}

// The floor of one run: the titles read once, the same bytes written a page at a time, one UPDATE.
// `mesmaLeitura`: the titles read as the run reads them (bank, salesperson and the paid sum per title).
double piso(BaseDados& b, const QString& arquivo, const QList<QByteArray>& pgs, bool mesmaLeitura)
{
    QElapsedTimer t;
    t.start();
    QSqlQuery q(b.conexao());
    q.setForwardOnly(true);
    q.prepare(mesmaLeitura
               ? QStringLiteral("SELECT D.*, C.NOME, C.ENDERECO, C.END_COB, C.CIDADE, C.CID_COB, B.ABREV, V.NOME_VENDE, "
                                "(SELECT SUM(X.VALOR) FROM BAIXADPL X JOIN HISTCC H ON H.Cod_Histo = X.Cod_Histo "
                                "WHERE X.Filial = D.Filial AND X.SISTEMA = D.SISTEMA AND X.Cod_Clifor = D.Cod_Clifor "
                                "AND X.DUPLICATA = D.DUPLICATA AND X.DATA_ENT = D.DATA_ENT AND H.TIPO_HISTO = '1') AS X_PAGO "
                                "FROM Duplicat D LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                                "LEFT JOIN Banco B ON B.Filial = D.Filial AND B.Cod_Banco = D.Cod_Banco "
                                "LEFT JOIN VENDEDOR V ON V.Filial = D.Filial AND V.Cod_Vende = D.Cod_Vend1 "
                                "WHERE D.Filial = 1 AND D.SISTEMA = '0' AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? "
                                "ORDER BY D.DUPLICATA")
               : QStringLiteral("SELECT D.*, C.NOME, C.ENDERECO, C.END_COB, C.CIDADE, C.CID_COB FROM Duplicat D LEFT JOIN Clifor C "
                                "ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor WHERE D.Filial = 1 AND D.SISTEMA = '0' "
                                "ORDER BY D.DUPLICATA"));
    // Only the routine-like query filters by entry date. Both of its bounds are kEnt, matching the
    // single-day window roda passes.
    if (mesmaLeitura) {
        q.addBindValue(kEnt);
        q.addBindValue(kEnt);
    }
    q.exec();
    qint64 lidos = 0;
    // Every row is fetched and one column is touched, so reading the result is part of the time.
    while (q.next())
        lidos += q.value(0).toInt();
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return -1;
    for (const QByteArray& p : pgs) {
        f.write(p);
        // A flush after each page reproduces the emission's per-page flushing that the floor is
        // compared against.
        f.flush();
    }
    f.close();
    // The UPDATE runs in its own transaction, committed inside the timer.
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    QSqlQuery u(b.conexao());
    u.exec(QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = 1 WHERE Filial = 1 AND SISTEMA = '0'"));
    operacao.confirma();
    return t.elapsed() / 1000.0 + (lidos < 0 ? 1 : 0);
}

// Returns the emission's seconds and reports how many titles it marked. The mark reset and the
// file removal come before the timer.
double roda(BaseDados& b, bool rascunho, int* marcados)
{
    // Clearing the mark on every title lets each run, and each of the two rounds, emit and mark
    // the full set again.
    QSqlQuery(b.conexao()).exec(QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = 0"));
    // Removing the previous print file leaves only this run's output for paginas to split.
    QFile::remove(Sessao().PortaImpressao);
    EntradasEmissao e;
    // Start, end and interest dates are all kEnt as dd/MM/yyyy text, the form the entries carry.
    e.emissaoIni = e.emissaoFim = e.dataJur = kEnt.toString(QStringLiteral("dd/MM/yyyy"));
    e.juroMensal = QStringLiteral("2");
    // One flag sets both rascunho and completa, so the two modes are layout 10 and the full draft.
    e.rascunho = e.completa = rascunho;
    ResultadoEmissao r;
    QElapsedTimer t;
    t.start();
    EmissaoDuplicata(b).gera(e, &r);
    const double s = t.elapsed() / 1000.0;
    *marcados = static_cast<int>(r.marcados.size());
    return s;
}
}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 10000;
    AmbienteBench amb;
    InteracaoConfirma confirma;
    Interacao::define(&confirma);
    QString erro;
    // The company alias: the branch settings are read through it.
    BaseDados& b = BaseDados::Norvel();
    // The data goes into a file inside the bench's directory, opened through the alias that
    // BaseDados::Norvel() returns.
    if (!b.abreArquivo(amb.dir.filePath(QStringLiteral("empresa.db")), true, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    DadosSessao& s = amb.sessao;
    s.CodigoFilial = 1;
    s.EdicaoFilial = 10;
    s.CodModeloDuplicata = 10;
    s.TerminalServer = true;  // one output for the whole run
    s.PortaImpressao = amb.dir.filePath(QStringLiteral("duplicatas.prn"));
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    if (!gera(b, titulos))
        return 1;
    std::printf("SQLite: %d títulos com uma baixa cada\n", titulos);
    // Two rounds of both modes make four emissions over the same titles.
    for (int rodada = 1; rodada <= 2; ++rodada)
        for (bool rascunho : {false, true}) {
            int marcados = 0;
            const double tRun = roda(b, rascunho, &marcados);
            QFile f(s.PortaImpressao);
            f.open(QIODevice::ReadOnly);
            // The pages of the emission just run become the bytes the floor writes, so both sides
            // produce the same output.
            const QList<QByteArray> pgs = paginas(f.readAll());
            f.close();
            // Both floor variants write piso.prn. Their UPDATE leaves every title marked, and the
            // next roda clears that.
            const double tPiso = piso(b, amb.dir.filePath(QStringLiteral("piso.prn")), pgs, false);
            const double tMesma = piso(b, amb.dir.filePath(QStringLiteral("piso.prn")), pgs, true);
            std::printf("rodada %d, %s: %.2f s (%d páginas, %d marcados); piso (SELECT + mesmos bytes + UPDATE): %.2f s; "
                        "razão %.2f (meta: até 3x); piso com a leitura da rotina (soma paga por título): %.2f s, razão %.2f\n",
                        rodada, rascunho ? "rascunho completo" : "modelo 10", tRun, int(pgs.size()), marcados, tPiso,
                        tPiso > 0 ? tRun / tPiso : 0.0, tMesma, tMesma > 0 ? tRun / tMesma : 0.0);
            std::fflush(stdout);
        }
    return 0;
}
