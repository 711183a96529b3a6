// An aditivo of many titles: "Gravar" of its header (every title recomputed and rewritten in one
// transaction, with its per-title lock) and "Gerar Movimentos" (its closing lines replaced),
// against the floor doing the same work: the titles read, their charges computed and the same
// five-value updates by one prepared statement in one transaction, and one SUM query over the
// titles. Prints both times, the ratio and its aim.
// Usage: bench_aditivo [titles] (default 5000); SQLite, synchronous=FULL as the program runs.

#include "InteracaoConfirma.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "factoring/Aditivos.h"
#include "factoring/FechamentoAditivo.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

// Runs one statement through BaseDados and prints its error. Used for the set-up rows.
bool executa(BaseDados& b, const QString& sql, const QVariantList& v = {})
{
    QString erro;
    if (!b.executa(sql, v, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return false;
    }
    return true;
}

// Creates every declared table, then branch 1, contracting customer 500 and aditivo '00000001'
// with its rates, then n titles, each linked to the aditivo by a row in Aditdupl.
bool gera(BaseDados& b, int n)
{
    for (const DeclaracaoTabela* d : TodasDeclaracoes())
        if (!b.garanteTabela(*d, NomeTabelaSql(d->nome)))
            return false;
    if (!executa(b, QStringLiteral("INSERT INTO Filial (Filial, NOME, Perc_MP135) VALUES (1, 'FILIAL', 4.65)"))
        || !executa(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, CODCONTABI) VALUES (1, 500, '1', 'CONTRATANTE', '2101')"))
        || !executa(b, QStringLiteral("INSERT INTO Aditivo (Filial, Cod_Aditiv, Data_Cad, Contratant, Taxa_Mes, Taxa_Comis, Taxa_IOF, "
                                      "Taxa_CPMF, Taxa_MP135, Taxa_Prorr, Banco) VALUES (1, '00000001', ?, 500, 3, 0.5, 0.0041, 0.38, 4.65, 2, 1)"),
                    {QDate(2024, 3, 1)}))
        return false;
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    QSqlQuery d(b.conexao()), a(b.conexao());
    d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, Saldo, DATA_VEN, "
                             "Data_VcOri, Dias_Prorr, Taxa_Cobr, Contrato, Contratant) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, ?, 2.5, "
                             "'00000001', 500)"));
    a.prepare(QStringLiteral("INSERT INTO Aditdupl (Aditivo, Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT) VALUES "
                             "('00000001', 1, '0', ?, ?, ?)"));
    for (int i = 0; i < n; ++i) {
        // 50 debtors in turn: i = 53 gives debtor 4.
        const int sacado = 1 + i % 50;
        // i = 42 gives "T0000042".
        const QString dup = QStringLiteral("T%1").arg(i, 7, 10, QLatin1Char('0'));
        const QDate venc = QDate(2024, 3, 10).addDays(i % 90);
        // Values run from 500.00 up to 500 + 976 × 13.37 = 13549.12.
        const double valor = 500.0 + (i % 977) * 13.37;
        // Every seventh title (i = 0, 7, 14 …) is extended by 10 days: DATA_VEN moves, Data_VcOri
        // keeps the original due date.
        const int prorr = i % 7 == 0 ? 10 : 0;
        d.addBindValue(sacado);
        d.addBindValue(dup);
        d.addBindValue(QDate(2024, 3, 1));
        d.addBindValue(valor);
        d.addBindValue(valor);
        d.addBindValue(venc.addDays(prorr));
        d.addBindValue(venc);
        d.addBindValue(double(prorr));
        a.addBindValue(sacado);
        a.addBindValue(dup);
        a.addBindValue(QDate(2024, 3, 1));
        // Both inserts must succeed, and both errors are printed.
        if (!d.exec() || !a.exec()) {
            std::fprintf(stderr, "%s %s\n", qPrintable(d.lastError().text()), qPrintable(a.lastError().text()));
            return false;
        }
    }
    return operacao.confirma();
}

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // atoi gives 0 for non-numeric text, which makes an aditivo with no titles.
    const int n = argc > 1 ? std::atoi(argv[1]) : 5000;
    DadosSessao sessao;
    // Made current with branch 1 before anything reads the session, matching the Filial = 1 rows.
    DadosSessao::defineAtual(&sessao);
    sessao.CodigoFilial = 1;
    // Installed as the program's interaction, so the program's questions go to it instead of a
    // dialog.
    InteracaoConfirma sim;
    Interacao::define(&sim);
    QTemporaryDir dir;
    Instalacao::defineDiretorio(dir.path());
    BaseDados b;
    QString erro;
    // gera prints its own errors, so erro only carries abreArquivo's.
    if (!b.abreArquivo(dir.filePath(QStringLiteral("dados.db")), true, &erro) || !gera(b, n)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 1;
    }
    std::printf("SQLite: um aditivo de %d títulos\n", n);

    // The floor: the titles read and computed, the same values written by one prepared statement
    // in one transaction, one SUM.
    QList<std::pair<QVariantList, ValoresTitulo>> linhas;
    // The aditivo's rates are read once, before the timer starts, so neither side pays for them.
    AditivoAtual at;
    {
        Tabela ad(b, QStringLiteral("Aditivo.DB"));
        ad.abre();
        at = AditivoAtual::doAditivo(b, ad, 0);
    }
    QElapsedTimer r;
    r.start();
    {
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, Data_VcOri, Dias_Prorr FROM Duplicat"));
        q.executa();
        while (q.proximo()) {
            TituloFactoring t{q.dinheiro(QStringLiteral("VALOR")), q.data(QStringLiteral("DATA_ENT")),
                              q.data(QStringLiteral("Data_VcOri")), int(q.numero(QStringLiteral("Dias_Prorr"))), 0};
            // Keeps the title's key (Cod_Clifor, DUPLICATA, DATA_ENT), which fills the update's
            // last three placeholders.
            linhas.append({{q.valor(0), q.valor(1), q.valor(2)}, CalculaValoresTitulo(t, at.taxas, false, 0)});
        }
    }
    GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
    {
        QSqlQuery u(b.conexao());
        u.prepare(QStringLiteral("UPDATE Duplicat SET Vlr_Desag = ?, Vlr_AdVal = ?, Vlr_IOF = ?, Vlr_CPMF = ?, Vlr_MP135 = ? "
                                 "WHERE Filial = 1 AND SISTEMA = '0' AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"));
        // Binding order matches the statement: the five charges, then the three key values.
        for (const auto& [k, v] : linhas) {
            u.addBindValue(v.desagio.paraDouble());
            u.addBindValue(v.adValorem.paraDouble());
            u.addBindValue(v.iof.paraDouble());
            u.addBindValue(v.cpmf.paraDouble());
            u.addBindValue(v.mp135.paraDouble());
            for (const QVariant& x : k)
                u.addBindValue(x);
            // The result is not checked: the floor only measures the work.
            u.exec();
        }
    }
    operacao.confirma();
    // nsecsElapsed / 1e6 gives milliseconds.
    const double piso1 = r.nsecsElapsed() / 1e6;
    r.restart();
    // One SUM over the aditivo's titles, the floor's counterpart to Gerar Movimentos.
    Consulta::escalar(b, QStringLiteral("SELECT SUM(VALOR - Taxa_Cobr - Vlr_Desag - Vlr_AdVal - Vlr_IOF - Vlr_CPMF + Vlr_MP135) "
                                        "FROM Duplicat WHERE Contrato = '00000001'"));
    const double piso2 = r.nsecsElapsed() / 1e6;

    Tabela ad(b, QStringLiteral("Aditivo.DB"));
    ad.abre();
    // The header is put in edit mode before GravaAditivo, which saves it.
    ad.edita();
    GravacaoAditivo g;
    r.restart();
    // Only GravaAditivo is inside this interval. GeraMovimentosContabeis on aditivo 00000001 of
    // branch 1 gets its own interval below.
    const ResultadoGravaAditivo res = GravaAditivo(b, ad, 0, g);
    const double gravar = r.nsecsElapsed() / 1e6;
    r.restart();
    const bool gerou = GeraMovimentosContabeis(b, 1, QStringLiteral("00000001"), 0);
    const double gerar = r.nsecsElapsed() / 1e6;
    // A failure ends with 1, before any time is printed.
    if (res == ResultadoGravaAditivo::Falhou || !gerou)
        return 1;
    const double piso = piso1 + piso2, programa = gravar + gerar;
    std::printf("piso (títulos lidos e calculados, UPDATE preparado numa transação + um SUM): %.1f ms (%.1f + %.1f)\n", piso, piso1, piso2);
    std::printf("Gravar + Gerar Movimentos: %.1f ms (%.1f + %.1f); líquido %s\n", programa, gravar, gerar,
                qPrintable(g.valorLiquido.formata()));
    // Program time over floor time; the aim is a ratio of 3 or less.
    std::printf("razão: %.2f (meta: até 3x)\n", programa / piso);
    return 0;
}
