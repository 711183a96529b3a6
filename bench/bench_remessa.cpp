// The collection remittance of one account: RemessaCobranca writing N titles (selection with
// customers, settlements, title locks, records built and checked, number drawn, titles stamped,
// file written under a temporary name and renamed) against a floor measured in the same run:
// one SELECT of the same titles with their customers, one set-based UPDATE stamping them and one
// buffered write of the same bytes. Prints both times and the ratio; first for a Banco do Brasil
// CNAB 400 account, then for a Sicredi CNAB 240 one (a tenth of its titles with a drawer, so with
// a segment Y). The Sicredi file takes nine tenths of the titles: one CNAB 240 batch numbers its
// records in five digits, and 50000 titles would need more than 99999.
// Usage: bench_remessa [titles] (default 50000); SQLite, synchronous=FULL as the program runs.

#include "GaranteBench.h"
#include "collection/remittance/RemessaCobranca.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <unistd.h>

namespace {

// Runs a prepared statement; on failure it prints the driver's error and returns false.
bool executa(QSqlQuery& q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Writes the branch, one history, two bank accounts (code 5 with CNAB '400', code 6 with CNAB
// '240'), the customers and the titles. Everything goes into one transaction, confirmed at the
// end.
bool gera(BaseDados& b, int titulos, const QDate& hoje)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Banco.DB", "Filial.DB"})
        if (!garante(b, t))
            return false;
    QString erro;
    GuardaOperacao operacao(b, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    // The four inserts are chained by ||, so the first failure stops the chain and its error is
    // the one `q` reports.
    if (!q.exec(QStringLiteral("INSERT INTO Filial (Filial, NOME, CGC) VALUES (1, 'COMERCIAL NORTE', '12.345.678/0001-90')"))
        || !q.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (1, 'PAGAMENTO', '1')"))
        || !q.exec(QStringLiteral(
            "INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, BCO_CONTA, REM_CONTBC, NOME, ABREV, INIARQREM, CNAB, "
            "Rem_TipoServ, NR_REMESSA, REM_CODCAR, REM_CODOCO, REM_TIPORG, REM_INSTR1, REM_INSTR2, REM_TPJURO, REM_TXJURO, "
            "Tdoc_Cod) VALUES (1, 5, '001', '12345', '0098765', '1234567', 'BANCO DO BRASIL', 'BB', 'CB', '400', "
            "'COBRANCA', 0, '17', '01', '01', '00', '00', '0', 3.0, 9)"))
        || !q.exec(QStringLiteral(
            "INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, BCO_CONTA, DgVerificadorCC, REM_CONTBC, NOME, ABREV, "
            "INIARQREM, CNAB, Rem_TipoServ, NR_REMESSA, REM_CODCAR, REM_CODOCO, REM_TIPORG, REM_INSTR1, REM_INSTR2, "
            "REM_TPJURO, REM_TXJURO, Tdoc_Cod) VALUES (1, 6, '748', '01234', '98765', '3', '12345', 'SICREDI', 'SI', 'RS', "
            "'240', 'COBRANCA', 0, '1', '01', '01', '00', '00', '0', 3.0, 9)"))) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    // One customer per hundred titles, at least one; 50000 titles give 500 customers.
    const int clientes = std::max(1, titulos / 100);
    QSqlQuery c(b.conexao());
    c.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME, CGC, ENDERECO, NUMERO, BAIRRO, CIDADE, "
                             "ESTADO, COD_CEPEND) VALUES (1, ?, '0', ?, ?, 'RUA DAS FLORES', 100, 'CENTRO', 'CANOAS', 'RS', '92000000')"));
    for (int i = 1; i <= clientes; ++i) {
        c.bindValue(0, i);
        c.bindValue(1, QStringLiteral("CLIENTE %1").arg(i));
        // The CGC is the customer code as 11 zero-padded digits; customer 7 gives "00000000007".
        c.bindValue(2, QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')));
        if (!executa(c))
            return false;
    }
    QSqlQuery d(b.conexao());
    d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                             "VALOR, Saldo, Cod_Banco, TDoc_Cod, PER_DESC, Nome, Contratant) "
                             "VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, 2, 'X', ?)"));
    // The first `titulos` rows belong to account 5 and the next nine tenths to account 6. With
    // 50000 that is 50000 + 45000 = 95000 rows.
    for (int i = 0; i < titulos + titulos * 9 / 10; ++i) {
        const bool sicredi = i >= titulos;
        // Entry and emission dates fall from today back to 29 days ago, inside the emission window
        // `main` sets (today − 60 to today).
        const QDate ent = hoje.addDays(-(i % 30));
        // Values range from 100.00 up to 100 + 996 × 1.37 = 1465.52, and the balance starts equal
        // to the value.
        const double valor = 100.0 + (i % 997) * 1.37;
        d.bindValue(0, 1 + i % clientes);
        // An R or S prefix plus the index in 8 digits keeps numbers unique across both accounts; i
        // 50000 gives "S00050000".
        d.bindValue(1, QStringLiteral("%1%2").arg(sicredi ? QLatin1Char('S') : QLatin1Char('R')).arg(i, 8, 10, QLatin1Char('0')));
        d.bindValue(2, ent);
        d.bindValue(3, ent);
        // Due dates are 30 to 89 days ahead, inside the due window of today to today + 200.
        d.bindValue(4, hoje.addDays(30 + i % 60));
        d.bindValue(5, valor);
        d.bindValue(6, valor);
        d.bindValue(7, sicredi ? 6 : 5);
        // Every tenth account-6 title gets the next customer as Contratant, and all others get 0.
        // For example, i 50000 with 500 customers gives 1 + 50001 % 500 = 2.
        d.bindValue(8, sicredi && i % 10 == 0 ? 1 + (i + 1) % clientes : 0);
        if (!executa(d))
            return false;
    }
    return operacao.confirma(&erro);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi of a non-numeric argument gives 0 titles.
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 50000;
    DadosSessao sessao;
    // The session is made current before any remittance runs; branch 1 and system "0" match the
    // rows `gera` writes.
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.CodigoFilialTexto = QStringLiteral("1");
    sessao.SistemaAtual = QStringLiteral("0");
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    BaseDados b;
    QString erro;
    if (!b.abreArquivo(dir.filePath(QStringLiteral("dados.db")), true, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QDate hoje = QDate::currentDate();
    if (!gera(b, titulos, hoje))
        return 1;
    // The due-date window ends 200 days ahead as a "dd/MM/yyyy" string, the format all dates in
    // `p` use.
    const QString fim = hoje.addDays(200).toString(QStringLiteral("dd/MM/yyyy"));
    ParametrosRemessa p;
    p.codBanco = 5;
    p.dataGravacao = hoje.toString(QStringLiteral("dd/MM/yyyy"));
    p.emissaoInicial = hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy"));
    p.emissaoFinal = p.dataGravacao;
    p.vencimentoInicial = p.dataGravacao;
    p.vencimentoFinal = fim;
    p.ordem = QStringLiteral("Codigo");

    // Each side three times, interleaved, the best time kept: the machine is shared.
    const auto mede = [&](int codBanco, const char* nome, int titulos) -> bool {
    // `p` is captured by reference, so each call switches the account in the shared parameters.
    p.codBanco = codBanco;
    const QString arquivo = dir.filePath(QStringLiteral("CB.REM"));
    qint64 msRemessa = -1, msPiso = -1, lidos = 0;
    QByteArray bytes;
    // The sent-count check runs in every round, so each of the three must send every title of the
    // account.
    for (int vez = 0; vez < 3; ++vez) {
        // The file is removed first so each round writes it anew.
        QFile::remove(arquivo);
        QElapsedTimer t;
        t.start();
        RemessaCobranca r(b);
        if (!r.prepara(p) || !r.confirmaArquivo(arquivo) || !r.executa()) {
            std::fprintf(stderr, "a remessa falhou\n");
            return false;
        }
        const qint64 ms = t.elapsed();
        // The first round sets the time; later rounds keep the minimum.
        msRemessa = msRemessa < 0 ? ms : std::min(msRemessa, ms);
        if (r.resultado().enviados.size() != titulos) {
            std::fprintf(stderr, "enviados %lld de %d\n", static_cast<long long>(r.resultado().enviados.size()), titulos);
            return false;
        }
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        // The routine's own output is what the floor writes, so both write the same bytes.
        bytes = f.readAll();

        // The floor: the same rows read, stamped and written in the plainest way.
        t.restart();
        QSqlQuery s(b.conexao());
        s.setForwardOnly(true);
        s.prepare(QStringLiteral("SELECT d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT, d.VALOR, d.DATA_VEN, c.NOME, c.CGC, c.ENDERECO, "
                                 "c.CIDADE FROM Duplicat d LEFT JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
                                 "WHERE d.Filial = 1 AND d.SISTEMA = '0' AND d.Cod_Banco = ? ORDER BY d.DUPLICATA"));
        s.addBindValue(codBanco);
        if (!executa(s))
            return false;
        lidos = 0;
        // Only rows with a customer code above 0 are counted; every title `gera` wrote has one, so
        // this is the account's title count.
        while (s.next())
            lidos += s.value(0).toLongLong() > 0;
        // Finishing the SELECT completes the read before the write transaction begins.
        s.finish();
        GuardaOperacao operacao(b, &erro, GuardaOperacao::Propria);
        if (!operacao.ativa())
            return false;
        QSqlQuery u(b.conexao());
        // One set-based UPDATE stamps every title of the account with today's date and TDoc_Cod 9,
        // the value in both bank rows' Tdoc_Cod.
        u.prepare(QStringLiteral("UPDATE Duplicat SET DTA_REMESS = ?, TDoc_Cod = 9 WHERE Filial = 1 AND SISTEMA = '0' AND Cod_Banco = ?"));
        u.addBindValue(hoje);
        u.addBindValue(codBanco);
        if (!executa(u) || !operacao.confirma(&erro))
            return false;
        QFile piso(dir.filePath(QStringLiteral("piso.REM")));
        // Flush followed by fsync puts the bytes on disk within the timed span. Any failing step
        // ends the measurement.
        if (!piso.open(QIODevice::WriteOnly) || piso.write(bytes) != bytes.size() || !piso.flush() || ::fsync(piso.handle()) != 0)
            return false;
        piso.close();
        // At least 1 ms, so the ratio below never divides by zero.
        const qint64 mp = std::max<qint64>(1, t.elapsed());
        msPiso = msPiso < 0 ? mp : std::min(msPiso, mp);
    }

    std::printf("bench_remessa %s: %d titulos, %lld registros lidos, arquivo de %lld bytes\n", nome, titulos,
                static_cast<long long>(lidos), static_cast<long long>(bytes.size()));
    std::printf("  remessa (RemessaCobranca): %lld ms\n", static_cast<long long>(msRemessa));
    std::printf("  piso (SELECT + UPDATE + escrita): %lld ms\n", static_cast<long long>(msPiso));
    // Both figures are the best of three rounds.
    std::printf("  razao (melhor de 3 de cada): %.2f (meta: ate 3x)\n", double(msRemessa) / double(msPiso));
    return true;
    };
    // Account 6 is measured with nine tenths of the titles, the number of rows `gera` wrote for
    // it.
    if (!mede(5, "Banco do Brasil CNAB 400", titulos) || !mede(6, "Sicredi CNAB 240", titulos * 9 / 10))
        return 1;
    return 0;
}
