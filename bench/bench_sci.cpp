// The SCI credit-bureau file: MontaArquivoSCI and GravaArquivoBureau over N titles with three
// settlements each (two balance-reducing, one interest), against a floor measured in the same
// run: one set-based SELECT yielding the same values (titles, customers, paid totals and last
// payment) and a plain loop writing the same bytes. Prints both times and the ratio.
// Usage: bench_sci [titles] (default 200000); SQLite, synchronous=FULL as the program runs.

#include "GaranteBench.h"
#include "collection/bureaus/ArquivosBureau.h"
#include "collection/remittance/Convencoes.h"
#include "core/GuardaOperacao.h"

#include <QCoreApplication>
#include <QDate>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlError>
#include <QSqlQuery>
#include <cstdio>

namespace {

// Prints the driver's error text on failure, so callers only need to return false.
bool executa(QSqlQuery& q)
{
    if (q.exec())
        return true;
    std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
    return false;
}

// Creates the six tables, then inserts two histories, the customers, and one title with three
// settlements per index. Everything runs inside one guarded operation that is confirmed only at
// the end; any failed insert returns before that confirmation.
bool gera(BaseDados& b, int titulos, const QDate& base)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB", "Clifor.DB", "Clifor2.DB", "Notas.DB"})
        if (!garante(b, t))
            return false;
    QString erro;
    GuardaOperacao operacao(b, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    QSqlQuery q(b.conexao());
    // History 1 has type '1', the type the floor's SELECT sums; history 2, type '2', marks the
    // interest settlement, which stays out of the paid total.
    if (!q.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (1, 'PAGAMENTO', '1')"))
        || !q.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (2, 'JUROS', '2')")))
        return false;
    // One customer per 100 titles, never fewer than one: 200000 titles give 2000 customers, and 50
    // titles give 1.
    const int clientes = std::max(1, titulos / 100);
    QSqlQuery c(b.conexao());
    c.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, Sistema, NOME, FANTASIA, CGC, ENDERECO, BAIRRO, CIDADE, "
                             "ESTADO, COD_CEPEND, E_MAIL, DATA_CAD) VALUES (1, ?, '0', ?, 'FANTASIA', ?, 'RUA DAS FLORES 100', "
                             "'CENTRO', 'CANOAS', 'RS', '92000000', 'x@y.com', ?)"));
    for (int i = 1; i <= clientes; ++i) {
        c.bindValue(0, i);
        c.bindValue(1, QStringLiteral("CLIENTE %1").arg(i));
        // Odd codes get an 11-digit zero-padded CGC and even codes 14 digits, so both lengths
        // occur: 7 gives "00000000007".
        c.bindValue(2, i % 2 ? QStringLiteral("%1").arg(i, 11, 10, QLatin1Char('0')) : QStringLiteral("%1").arg(i, 14, 10, QLatin1Char('0')));
        c.bindValue(3, base.addDays(-400));
        if (!executa(c))
            return false;
    }
    QSqlQuery d(b.conexao());
    d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                             "VALOR, Saldo, TIPO_VCTO) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, 'D')"));
    QSqlQuery x(b.conexao());
    x.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, VALOR, "
                             "Cod_Histo) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?)"));
    // Per title: entry date within the first 28 days from base, value 100 + (i % 997) × 1.37 (i =
    // 1000 gives 104.11), customer 1 + i % clientes, due 30 days after entry. Saldo starts equal
    // to the value.
    for (int i = 0; i < titulos; ++i) {
        const QDate ent = base.addDays(i % 28);
        const double valor = 100.0 + (i % 997) * 1.37;
        // i = 42 gives "T00000042"; the zero padding keeps the codes unique and ordered as text.
        const QString dup = QStringLiteral("T%1").arg(i, 8, 10, QLatin1Char('0'));
        const int cli = 1 + i % clientes;
        d.bindValue(0, cli);
        d.bindValue(1, dup);
        d.bindValue(2, ent);
        d.bindValue(3, ent);
        d.bindValue(4, ent.addDays(30));
        d.bindValue(5, valor);
        d.bindValue(6, valor);
        if (!executa(d))
            return false;
        for (int s = 1; s <= 3; ++s) {
            x.bindValue(0, cli);
            x.bindValue(1, dup);
            x.bindValue(2, ent);
            x.bindValue(3, s);
            // Settlement s is paid 10·s + i % 20 days after entry: i = 5, s = 2 gives 25 days.
            x.bindValue(4, ent.addDays(10 * s + i % 20));
            // Settlements 1 and 2 each pay a quarter of the value under history 1; settlement 3 is
            // 2.5 under history 2.
            x.bindValue(5, s == 3 ? 2.5 : valor / 4);
            x.bindValue(6, s == 3 ? 2 : 1);
            if (!executa(x))
                return false;
        }
    }
    return operacao.confirma(&erro);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // Any unparsable argument becomes 0 through atoi.
    const int titulos = argc > 1 ? std::atoi(argv[1]) : 200000;
    AmbienteBench amb;
    amb.sessao.CodigoFilial = 1;
    amb.sessao.CodigoFilialTexto = QStringLiteral("1");
    amb.sessao.SistemaAtual = QStringLiteral("0");
    QString erro;
    if (!amb.abre(&erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    // Entry dates fall within 28 days of base, inside both the emission range below and the
    // floor's BETWEEN base and base+30. Payments land 10 to 49 days after entry, inside the
    // payment range.
    const QDate base(2024, 1, 1);
    if (!gera(amb.b, titulos, base))
        return 1;
    ParametrosSCI p;
    p.emissaoInicial = QStringLiteral("01/01/2024");
    p.emissaoFinal = QStringLiteral("31/01/2024");
    p.pagamentoInicial = QStringLiteral("01/01/2024");
    p.pagamentoFinal = QStringLiteral("31/12/2024");
    const QString arquivo = amb.dir.filePath(QStringLiteral("SCI.TXT"));
    const QString piso = amb.dir.filePath(QStringLiteral("PISO.TXT"));

    // Each side three times, interleaved, the best time kept: the machine is shared.
    qint64 msSci = -1, msPiso = -1;
    QByteArray bytes;
    int linhas = 0;
    for (int vez = 0; vez < 3; ++vez) {
        QElapsedTimer t;
        t.start();
        ResultadoBureau r;
        if (!MontaArquivoSCI(amb.b, p, &r) || !GravaArquivoBureau(arquivo, r.linhas)) {
            std::fprintf(stderr, "o arquivo SCI falhou\n");
            return 1;
        }
        const qint64 ms = t.elapsed();
        // The first round sets the time; later rounds keep the minimum.
        msSci = msSci < 0 ? ms : std::min(msSci, ms);
        linhas = int(r.linhas.size());
        // The SCI file's bytes are read back so the floor can write the very same bytes.
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        bytes = f.readAll();

        t.restart();
        QSqlQuery q(amb.b.conexao());
        q.setForwardOnly(true);
        q.prepare(QStringLiteral(
            "SELECT d.Cod_Clifor, d.DUPLICATA, d.VALOR, d.DATA_EMI, d.DATA_VEN, c.CGC, c.NOME, c.ENDERECO, c.BAIRRO, c.CIDADE, "
            "c.ESTADO, c.COD_CEPEND, c.E_MAIL, c.DATA_CAD, t.Total, t.Ultima FROM Duplicat d "
            "JOIN Clifor c ON c.Filial = d.Filial AND c.Cod_Clifor = d.Cod_Clifor "
            "LEFT JOIN (SELECT b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT, SUM(b.VALOR) AS Total, MAX(b.DATA_PAG) AS Ultima "
            "FROM BAIXADPL b JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE h.TIPO_HISTO = '1' "
            "GROUP BY b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT) t ON t.Cod_Clifor = d.Cod_Clifor AND t.DUPLICATA = d.DUPLICATA "
            "AND t.DATA_ENT = d.DATA_ENT WHERE d.Filial = 1 AND d.SISTEMA = '0' AND d.DATA_ENT BETWEEN ? AND ?"));
        q.addBindValue(base);
        q.addBindValue(base.addDays(30));
        if (!executa(q))
            return 1;
        qint64 soma = 0;
        // Every value is at least 100, so this counts each title in range. The check below
        // therefore needs the SCI result to hold exactly one line per title.
        while (q.next())
            soma += q.value(2).toDouble() > 0 ? 1 : 0;
        QFile f2(piso);
        f2.open(QIODevice::WriteOnly);
        // Writes in 389-byte pieces, the last one taking what remains: 1000 bytes give 389, 389
        // and 222.
        const qsizetype pedaco = 387 + 2;
        for (qsizetype i = 0; i < bytes.size(); i += pedaco)
            f2.write(bytes.constData() + i, std::min(pedaco, bytes.size() - i));
        f2.flush();
        f2.close();
        const qint64 msp = t.elapsed();
        msPiso = msPiso < 0 ? msp : std::min(msPiso, msp);
        if (soma != linhas) {
            std::fprintf(stderr, "o piso leu %lld títulos, o arquivo tem %d\n", static_cast<long long>(soma), linhas);
            return 1;
        }
    }
    // A zero floor time prints a ratio of 0.00 instead of dividing by zero.
    std::printf("SCI de %d títulos (%d baixas): %lld ms; piso (um SELECT agrupado e um laço gravando os mesmos bytes): "
                "%lld ms; razão %.2f (meta: até 3x)\n",
                titulos, titulos * 3, static_cast<long long>(msSci), static_cast<long long>(msPiso),
                msPiso > 0 ? double(msSci) / double(msPiso) : 0.0);
    return 0;
}
