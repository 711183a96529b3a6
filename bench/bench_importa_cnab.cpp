// A contratante's CNAB 400 remittance of many titles imported into one aditivo (read, checked,
// then each title through the aditivo's save in one transaction), against the floor doing the same
// work: the file read and its fields taken, the sacados found by CNPJ, each title's charges
// computed and the same title, mirror and link rows inserted by prepared statements in one
// transaction. Prints both times, the ratio and its aim.
// Usage: bench_importa_cnab [titles] (default 5000); SQLite, synchronous=FULL as the program runs.

#include "InteracaoConfirma.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"
#include "factoring/CalculoFactoring.h"
#include "factoring/ImportaCnab.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QHash>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Every title gets this date as its entry date and as the base date for its charges, on both
// sides. The first due date is 2024-03-10, so titles fall due 5 to 94 days later.
const QDate kHoje(2024, 3, 5);
// This is how many sacado Clifor rows are seeded. Titles cycle through them as 1 + i % kSacados.
constexpr int kSacados = 50;

// The fee typed; no review of the sacados.
class Balcao : public InteracaoConfirma {
public:
    // Every fee prompt the import raises is answered with "1,95". This matches the Taxa_Cobr of
    // 1.95 that the floor's INSERT writes. confirma returns false and mensagem does nothing, so no
    // question stops the run.
    std::optional<QString> pedeTexto(const QString&, const QString&, const QString&) override { return QStringLiteral("1,95"); }
    bool confirma(const QString&, const QString&) override { return false; }
    void mensagem(const QString&, const QString&) override {}
};

// Builds a 14-digit, zero-padded number. For s = 7 it gives "10000000000007". The same value goes
// into Clifor.CGC and into column 221 of the file, so the file's CNPJ finds its sacado on both
// sides.
QString Cnpj(int s) { return QStringLiteral("%1").arg(10000000000000LL + s, 14, 10, QLatin1Char('0')); }

// Creates every declared table, then seeds one filial, contratante 500, document type 1, aditivo
// '00000001' and the sacados. It is run on both databases so they start identical. On the first
// failure it prints the error and returns false.
bool gera(BaseDados& b)
{
    for (const DeclaracaoTabela* d : TodasDeclaracoes())
        if (!b.garanteTabela(*d, NomeTabelaSql(d->nome)))
            return false;
    QString erro;
    bool ok = b.executa(QStringLiteral("INSERT INTO Filial (Filial, NOME, Perc_MP135) VALUES (1, 'FILIAL', 4.65)"), {}, &erro)
              && b.executa(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME) VALUES (1, 500, '1', 'CONTRATANTE')"), {}, &erro)
              && b.executa(QStringLiteral("INSERT INTO TIPOD_CC (TDoc_Cod, TDOC_NOME) VALUES (1, 'DUPLICATA')"), {}, &erro)
              && b.executa(QStringLiteral("INSERT INTO Aditivo (Filial, Cod_Aditiv, Data_Cad, Contratant, Taxa_Mes, Taxa_Comis, "
                                          "Taxa_IOF, Taxa_CPMF, Taxa_MP135, Taxa_Prorr, Banco, Bco_Cobr) VALUES (1, '00000001', ?, "
                                          "500, 3, 0.5, 0.0041, 0.38, 4.65, 2, 1, 1)"),
                           {QDate(2024, 3, 1)}, &erro);
    // ok is part of the loop condition, so the first failed insert ends the seeding.
    for (int s = 1; ok && s <= kSacados; ++s)
        ok = b.executa(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, CGC) VALUES (1, ?, '0', ?, ?)"),
                       {s, QStringLiteral("SACADO %1").arg(s), Cnpj(s)}, &erro);
    if (!ok)
        std::fprintf(stderr, "%s\n", qPrintable(erro));
    return ok;
}

// One title, both as generated and as the floor reads it back. sacado is the Cod_Clifor.
struct Linha {
    QString numero;
    QDate vencimento;
    Dinheiro valor;
    int sacado;
};

// The titles are deterministic. For i = 100: number "T0000100", due 2024-03-20, value 50000 + 100
// * 1337 = 183700 centavos, sacado 1.
QList<Linha> Linhas(int n)
{
    QList<Linha> l;
    for (int i = 0; i < n; ++i)
        l << Linha{QStringLiteral("T%1").arg(i, 7, 10, QLatin1Char('0')), QDate(2024, 3, 10).addDays(i % 90),
                   Dinheiro::deCentavos(50000 + (i % 977) * 1337), 1 + i % kSacados};
    return l;
}

// Writes a header line starting "0", one detail line per title and a trailer "9". Each line is
// padded to 400 characters, ends in CRLF, and the whole text is converted by ParaWindows1252.
QByteArray Arquivo(const QList<Linha>& linhas)
{
    QString texto = QStringLiteral("0REMESSA").leftJustified(400) + QStringLiteral("\r\n");
    for (const Linha& x : linhas) {
        QString l(400, QLatin1Char(' '));
        // Writes v at 1-based column i over the same number of spaces, so the line stays 400 wide.
        auto em = [&](int i, const QString& v) { l.replace(i - 1, v.size(), v); };
        em(1, QStringLiteral("1"));
        em(111, x.numero);
        em(121, x.vencimento.toString(QStringLiteral("ddMMyy")));
        // The value is split into 11 integer digits at columns 127-137 and 2 cents digits at
        // 138-139. 183700 becomes "00000001837" and "00".
        em(127, QStringLiteral("%1").arg(x.valor.centavos() / 100, 11, 10, QLatin1Char('0')));
        em(138, QStringLiteral("%1").arg(x.valor.centavos() % 100, 2, 10, QLatin1Char('0')));
        em(151, QStringLiteral("010324"));
        em(221, Cnpj(x.sacado));
        em(235, QStringLiteral("SACADO %1").arg(x.sacado));
        em(275, QStringLiteral("RUA %1, 10").arg(x.sacado));
        texto += l + QStringLiteral("\r\n");
    }
    texto += QStringLiteral("9").leftJustified(400) + QStringLiteral("\r\n");
    return ParaWindows1252(texto);
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for a non-numeric argument.
    const int n = argc > 1 ? std::atoi(argv[1]) : 5000;
    DadosSessao sessao;
    // The session and the Balcao answers are installed before any database work. The import reads
    // them while it runs.
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    sessao.SistemaAtual = QStringLiteral("0");
    Balcao balcao;
    Interacao::define(&balcao);
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    // There are two separate database files, so rows written by the floor never reach the
    // program's count.
    BaseDados piso(QStringLiteral("piso")), prog;
    QString erro;
    if (!piso.abreArquivo(dir.filePath(QStringLiteral("piso.db")), true, &erro) || !gera(piso)
        || !prog.abreArquivo(dir.filePath(QStringLiteral("dados.db")), true, &erro) || !gera(prog)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    const QList<Linha> linhas = Linhas(n);
    const QString arquivo = dir.filePath(QStringLiteral("remessa.rem"));
    {
        // The file is closed at the end of this block, so it is complete before either side reads
        // it.
        QFile f(arquivo);
        f.open(QIODevice::WriteOnly);
        f.write(Arquivo(linhas));
    }
    std::printf("SQLite: remessa CNAB 400 de %d títulos num aditivo\n", n);

    // The floor: the file read, the sacados found, the charges computed and the rows the import
    // writes, by prepared statements in one transaction.
    AditivoAtual atPiso;
    {
        Tabela ad(piso, QStringLiteral("Aditivo.DB"));
        ad.abre();
        // The aditivo's rates are loaded outside the timed span. The floor passes its taxas and
        // simples to the same charge calculation.
        atPiso = AditivoAtual::doAditivo(piso, ad, 0);
    }
    // The floor's time covers reading, the sacado lookup, the charges, the inserts and the commit.
    QElapsedTimer r;
    r.start();
    QList<Linha> lidas;
    {
        QFile f(arquivo);
        f.open(QIODevice::ReadOnly);
        const QList<QByteArray> brutas = f.readAll().split('\n');
        QHash<QString, int> sacados;
        // The CNPJ-to-code map is loaded with one query, so each title's lookup is a hash access
        // rather than a statement.
        Consulta c(piso, QStringLiteral("SELECT CGC, Cod_Clifor FROM Clifor WHERE Filial = 1 AND Cod_Clifor < 490000"));
        c.executa();
        while (c.proximo())
            sacados.insert(c.valor(0).toString(), c.valor(1).toInt());
        for (const QByteArray& b : brutas) {
            // Splitting on '\n' leaves '\r' on each line and an empty last piece. The size test
            // drops that piece, and left(400) drops the '\r'. Header and trailer fail the '1'
            // test.
            if (b.size() < 400 || b.at(0) != '1')
                continue;
            const QString l = DeWindows1252(b.left(400));
            // mid takes 0-based offsets, one less than the file's columns. "200324" is read as day
            // 20, month 03, year 2000 + 24.
            const QString v = l.mid(120, 6);
            lidas << Linha{l.mid(110, 10).trimmed(), QDate(2000 + v.mid(4, 2).toInt(), v.mid(2, 2).toInt(), v.left(2).toInt()),
                           Dinheiro::deCentavos(l.mid(126, 11).toLongLong() * 100 + l.mid(137, 2).toInt()),
                           sacados.value(l.mid(220, 14).trimmed())};
        }
    }
    // The guard spans all the inserts. Its confirma call comes after the loop and is inside the
    // timed span.
    GuardaOperacao operacao(piso, nullptr, GuardaOperacao::Propria);
    {
        QSqlQuery d(piso.conexao()), e(piso.conexao()), a(piso.conexao());
        // The three statements are prepared once and rebound for each title.
        d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, Saldo, DATA_VEN, "
                                 "Data_VcOri, DATA_EMI, TDoc_Cod, Taxa_Cobr, Cod_Banco, Contrato, Contratant, Vlr_Desag, "
                                 "Vlr_AdVal, Vlr_IOF, Vlr_CPMF, Vlr_MP135) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, ?, 1, 1.95, 1, "
                                 "'00000001', 500, ?, ?, ?, ?, ?)"));
        e.prepare(QStringLiteral("INSERT INTO DUPLICA2 (Filial, SISTEMA, Data_Ven, DUPLICATA, Cod_Clifor, Data_Ent) VALUES "
                                 "(1, '0', ?, ?, ?, ?)"));
        a.prepare(QStringLiteral("INSERT INTO Aditdupl (Aditivo, Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT) VALUES "
                                 "('00000001', 1, '0', ?, ?, ?)"));
        for (const Linha& x : std::as_const(lidas)) {
            const ValoresTitulo c = CalculaValoresTitulo({x.valor, kHoje, x.vencimento, 0, 0}, atPiso.taxas, atPiso.simples, 0);
            // Binds follow the placeholders in order. VALOR and Saldo both get the value, DATA_VEN
            // and Data_VcOri both get the due date, DATA_EMI is fixed, and the five computed
            // charges come last.
            for (const QVariant& v : {QVariant(x.sacado), QVariant(x.numero), QVariant(kHoje), x.valor.paraVariant(),
                                      x.valor.paraVariant(), QVariant(x.vencimento), QVariant(x.vencimento),
                                      QVariant(QDate(2024, 3, 1)), c.desagio.paraVariant(), c.adValorem.paraVariant(),
                                      c.iof.paraVariant(), c.cpmf.paraVariant(), c.mp135.paraVariant()})
                d.addBindValue(v);
            for (const QVariant& v : {QVariant(x.vencimento), QVariant(x.numero), QVariant(x.sacado), QVariant(kHoje)})
                e.addBindValue(v);
            for (const QVariant& v : {QVariant(x.sacado), QVariant(x.numero), QVariant(kHoje)})
                a.addBindValue(v);
            // Short-circuits at the first failing statement, prints all three errors and exits.
            if (!d.exec() || !e.exec() || !a.exec()) {
                std::fprintf(stderr, "%s\n", qPrintable(d.lastError().text() + e.lastError().text() + a.lastError().text()));
                return 1;
            }
        }
    }
    operacao.confirma();
    const double tPiso = r.nsecsElapsed() / 1e6;
    // The count is checked after timing. A skipped line would leave the floor doing less work than
    // the program.
    if (lidas.size() != n) {
        std::fprintf(stderr, "piso leu %d de %d\n", int(lidas.size()), n);
        return 1;
    }

    Tabela ad(prog, QStringLiteral("Aditivo.DB"));
    ad.abre();
    const AditivoAtual at = AditivoAtual::doAditivo(prog, ad, 0);
    ImportacaoRemessa p;
    p.hoje = kHoje;
    p.tipoDocParametro = QStringLiteral("1");
    // The path is returned directly, so no file choice is asked.
    p.escolheArquivo = [&] { return arquivo; };
    r.restart();
    const ResultadoImportacao res = ImportaTitulosCnab(prog, at, p);
    const double tProg = r.nsecsElapsed() / 1e6;
    // Success needs the import's own report and the link table's row count both to equal n.
    const int gravados = Consulta::escalar(prog, QStringLiteral("SELECT COUNT(*) FROM Aditdupl")).toInt();
    if (!res.gravado || res.incluidos != n || gravados != n) {
        std::fprintf(stderr, "importou %d de %d: %s\n", gravados, n, qPrintable(res.recusados.join(QLatin1Char('|'))));
        return 1;
    }
    std::printf("piso (arquivo lido, sacados achados, encargos calculados, INSERT preparado de título, espelho e ligação numa transação): %.1f ms\n", tPiso);
    std::printf("ImportaTitulosCnab: %.1f ms\n", tProg);
    // A ratio above 1 means the import is slower than the floor.
    std::printf("razão: %.2f (meta: até 3x)\n", tProg / tPiso);
    return 0;
}
