// The SPC release of a paid-off title (inside the settlement's transaction, one desk at a time
// per customer), the receipt number of a settlement and the character-cell payment receipt.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/ImpressaoTela.h"
#include "core/Tabela.h"
#include "core/ValorPorExtenso.h"
#include "titles/SpcRecibos.h"

#include <QFile>
#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace {

// Company folder that abrePasta opens for the extra connections the concurrency tests use, one per
// desk.
const QString kPasta = QStringLiteral("NORVEL\\EMPRESA1");

// Title key in branch 1 with entry date 3 February 2026, using customer 10 and system "0" unless
// others are given.
ChaveDuplicata chave(const QString& dup, int cli = 10, const char* sistema = "0")
{
    return {1, QString::fromLatin1(sistema), cli, dup, QDate(2026, 2, 3)};
}

class SpcRecibos : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Edition 51 with system "0" is a setting where LiberaSpc acts; the no-change test moves
        // away from it case by case.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.EdicaoFilial = 51;
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "MARIA DEVEDORA"}, {"CGC", "12345678901"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "OUTRO CLIENTE"}});
    }

    // Every title is worth 100,00 with the given balance, SPC flag and SPC document number, and is
    // issued 1 February and due 1 March 2026.
    void titulo(const ChaveDuplicata& k, double saldo, bool regSpc, const QString& numRegSpc)
    {
        GravaLinha(*base, "Duplicat.DB",
                   {{"Filial", k.filial}, {"SISTEMA", k.sistema}, {"Cod_Clifor", k.codClifor}, {"DUPLICATA", k.duplicata},
                    {"DATA_ENT", k.dataEnt}, {"VALOR", 100.0}, {"Saldo", saldo}, {"RegSpc", regSpc},
                    {"NumRegSpc", numRegSpc}, {"DATA_EMI", QDate(2026, 2, 1)}, {"DATA_VEN", QDate(2026, 3, 1)}});
    }
    // What the settlement does before the release: its posting pays the title off.
    static bool quita(BaseDados& b, const ChaveDuplicata& k)
    {
        // k.valores() must give the key values in placeholder order: branch, system, customer,
        // title, entry date.
        Consulta c(b, QStringLiteral("UPDATE Duplicat SET Saldo = 0 WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                     "AND DUPLICATA = ? AND DATA_ENT = ?"),
                   k.valores());
        return c.executa();
    }
    // One settlement posting at one desk: balance, release, commit.
    static bool baixaComLiberacao(BaseDados& b, const ChaveDuplicata& k, bool* lembrete, QString* erro)
    {
        // Propria opens this connection's own transaction. If either step fails it is undone, so
        // neither the zero balance nor the release remains.
        GuardaOperacao operacao(b, erro, GuardaOperacao::Propria);
        if (!operacao.ativa())
            return false;
        // The balance is cleared before LiberaSpc runs, because the release acts only on a
        // paid-off title, as the still-open case below shows.
        if (!quita(b, k) || !LiberaSpc(b, k, lembrete, erro)) {
            operacao.desfaz();
            return false;
        }
        return operacao.confirma(erro);
    }
    QVariant campo(const QString& sql, const QVariantList& v = {}) { return Consulta::escalar(*base, sql, v); }
    int linhasRegSpc() { return campo(QStringLiteral("SELECT COUNT(*) FROM RegSpc")).toInt(); }
    bool flag(const QString& dup)
    {
        return campo(QStringLiteral("SELECT RegSpc FROM Duplicat WHERE DUPLICATA = ?"), {dup}).toBool();
    }
};

// --- LiberaSpc

TEST_P(SpcRecibos, SoOUltimoTituloMarcadoQuitadoRegistraARetiradaDoSpc)
{
    // A1 and A2 are customer 10's flagged titles, A3 is not flagged, and B1 belongs to customer
    // 11. Paying A1 clears its flag and document number but writes no row, since A2 is still
    // flagged. Paying A2 then writes the single RegSpc row with A2's document and sets the
    // reminder.
    titulo(chave("A1"), 100, true, "SPC111");
    titulo(chave("A2"), 100, true, "SPC222");
    titulo(chave("A3"), 100, false, "");
    titulo(chave("B1", 11), 100, true, "SPC999");  // another customer's flag does not count

    // Starts true, so the test sees LiberaSpc write false.
    bool lembrete = true;
    QString erro;
    ASSERT_TRUE(baixaComLiberacao(*base, chave("A1"), &lembrete, &erro)) << erro.toStdString();
    EXPECT_FALSE(lembrete);
    EXPECT_FALSE(flag("A1"));
    EXPECT_TRUE(campo(QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'A1'")).isNull());
    EXPECT_EQ(linhasRegSpc(), 0);

    ASSERT_TRUE(baixaComLiberacao(*base, chave("A2"), &lembrete, &erro)) << erro.toStdString();
    EXPECT_TRUE(lembrete);
    EXPECT_FALSE(flag("A2"));
    EXPECT_EQ(linhasRegSpc(), 1);
    Consulta r(*base, QStringLiteral("SELECT * FROM RegSpc"));
    ASSERT_TRUE(r.executa() && r.proximo());
    EXPECT_EQ(r.inteiro("Filial"), 1);
    EXPECT_EQ(r.inteiro("Cod_CliFor"), 10);
    EXPECT_EQ(r.texto("Documento"), QStringLiteral("SPC222"));
    EXPECT_EQ(r.texto("TipoDoc"), QStringLiteral("CRE"));
    // Emissao is the key's entry date, 3 February, not the title's DATA_EMI of 1 February.
    EXPECT_EQ(r.data("Emissao"), QDate(2026, 2, 3));
    EXPECT_EQ(r.texto("Nome"), QStringLiteral("MARIA DEVEDORA"));
    EXPECT_TRUE(flag("B1"));
    // The reminder is the caller's, after its commit: LiberaSpc shows nothing itself.
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
    // The text the caller shows when the reminder comes back true.
    EXPECT_EQ(AvisoExcluirSpc, QStringLiteral("Não esqueça de excluir o registro do cliente no SPC!"));
}

TEST_P(SpcRecibos, LiberacaoDesfeitaComABaixaNaoDeixaNada)
{
    // The release runs inside a transaction that is then undone. The reminder was already reported
    // true, yet afterwards the flag, the document number SPC111 and the empty RegSpc table are all
    // as before.
    titulo(chave("A1"), 100, true, "SPC111");
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    ASSERT_TRUE(quita(*base, chave("A1")));
    bool lembrete = false;
    QString erro;
    ASSERT_TRUE(LiberaSpc(*base, chave("A1"), &lembrete, &erro)) << erro.toStdString();
    EXPECT_TRUE(lembrete);
    operacao.desfaz();
    EXPECT_TRUE(flag("A1"));
    EXPECT_EQ(campo(QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'A1'")).toString(), QStringLiteral("SPC111"));
    EXPECT_EQ(linhasRegSpc(), 0);
}

TEST_P(SpcRecibos, RetiradaJaRegistradaFicaComoEstaESemLembrete)
{
    titulo(chave("A1"), 100, true, "SPC111");
    // A RegSpc row for the same document already exists with another name. The release keeps that
    // row as it is, gives no reminder and still clears the title's flag.
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "SPC111"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2026, 2, 3)}, {"Nome", "NOME ANTIGO"}, {"Imprimiu", true}});
    bool lembrete = true;
    QString erro;
    ASSERT_TRUE(baixaComLiberacao(*base, chave("A1"), &lembrete, &erro)) << erro.toStdString();
    EXPECT_FALSE(lembrete);
    EXPECT_EQ(linhasRegSpc(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT Nome FROM RegSpc")).toString(), QStringLiteral("NOME ANTIGO"));
    EXPECT_FALSE(flag("A1"));
}

TEST_P(SpcRecibos, ForaDasEdicoesDoSpcEmPagarOuComSaldoNadaMuda)
{
    // Each case changes one condition: an edition outside the SPC ones, payables, or a balance
    // left open.
    struct Caso {
        int edicao;
        const char* sistemaAtual;
        const char* sistemaTitulo;
        double saldoDepois;
    };
    const Caso casos[] = {
        {10, "0", "0", 0},   // edition outside 51, 142, 148, 167, 182
        {152, "0", "0", 0},
        {51, "1", "1", 0},   // payables
        {51, "0", "0", 15},  // still open
    };
    // n numbers the titles C1 to C4, so each case has its own flagged title and document.
    int n = 0;
    for (const Caso& c : casos) {
        const QString dup = QStringLiteral("C%1").arg(++n);
        titulo(chave(dup, 10, c.sistemaTitulo), 100, true, "SPC" + dup);
        inst.sessao.EdicaoFilial = c.edicao;
        inst.sessao.SistemaAtual = QString::fromLatin1(c.sistemaAtual);
        GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
        ASSERT_TRUE(operacao.ativa());
        // The balance is set inside the transaction, as the settlement would set it, before
        // LiberaSpc reads it.
        Consulta u(*base, QStringLiteral("UPDATE Duplicat SET Saldo = ? WHERE DUPLICATA = ?"), {c.saldoDepois, dup});
        ASSERT_TRUE(u.executa());
        bool lembrete = true;
        QString erro;
        // LiberaSpc returns true in these cases even though it changes nothing. The flag, the
        // document number and the empty RegSpc table show that nothing moved.
        ASSERT_TRUE(LiberaSpc(*base, chave(dup, 10, c.sistemaTitulo), &lembrete, &erro)) << erro.toStdString();
        ASSERT_TRUE(operacao.confirma());
        EXPECT_FALSE(lembrete) << dup.toStdString();
        EXPECT_TRUE(flag(dup)) << dup.toStdString();
        EXPECT_EQ(campo(QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = ?"), {dup}).toString(), "SPC" + dup);
    }
    EXPECT_EQ(linhasRegSpc(), 0);
}

// Two desks pay off the customer's last two flagged titles at once. Desk A has released its
// title and not committed yet when desk B releases the other: B waits for A's customer row,
// then sees A's title cleared, so the withdrawal row is written exactly once.
TEST_P(SpcRecibos, DuasMesasQuitandoOsDoisUltimosAoMesmoTempoRegistramARetirada)
{
    titulo(chave("A1"), 100, true, "SPC111");
    titulo(chave("A2"), 100, true, "SPC222");

    // Desk A is a second connection on the same company folder, with its own open transaction.
    BaseDados mesaA;
    QString erro;
    ASSERT_TRUE(mesaA.abrePasta(kPasta, &erro)) << erro.toStdString();
    GuardaOperacao operacao(mesaA, &erro, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa()) << erro.toStdString();
    ASSERT_TRUE(quita(mesaA, chave("A1")));
    bool lembreteA = true;
    ASSERT_TRUE(LiberaSpc(mesaA, chave("A1"), &lembreteA, &erro)) << erro.toStdString();
    EXPECT_FALSE(lembreteA);  // A still sees A2 flagged

    bool okB = false, lembreteB = false;
    QString erroB;
    std::atomic<bool> terminouB{false};
    // Desk B runs on its own thread with its own connection. okB, lembreteB and erroB are read
    // only after join.
    std::thread mesaB([&] {
        BaseDados b;
        if (b.abrePasta(kPasta, &erroB))
            okB = baixaComLiberacao(b, chave("A2"), &lembreteB, &erroB);
        b.fecha();
        terminouB = true;
    });
    // After 400 ms, B must still be blocked behind A's open transaction. A's commit then lets B go
    // on, see A1 cleared and write the row for SPC222.
    std::this_thread::sleep_for(std::chrono::milliseconds(400));
    EXPECT_FALSE(terminouB.load());  // B waits for A
    ASSERT_TRUE(operacao.confirma(&erro)) << erro.toStdString();
    mesaB.join();
    mesaA.fecha();
    ASSERT_TRUE(okB) << erroB.toStdString();
    EXPECT_TRUE(lembreteB);
    // Exactly one RegSpc row, written by B, and both flags cleared.
    EXPECT_EQ(linhasRegSpc(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT Documento FROM RegSpc")).toString(), QStringLiteral("SPC222"));
    EXPECT_FALSE(flag("A1"));
    EXPECT_FALSE(flag("A2"));
}

// --- receipt number

class Recibos : public SpcRecibos {
protected:
    // Edition 152, last receipt number 41 in CRECFG, and title R1 paid off by settlements 1 to 3
    // of 10, 20 and 30, all paid 14 December 2026.
    void SetUp() override
    {
        SpcRecibos::SetUp();
        inst.sessao.EdicaoFilial = 152;
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"NumRecibo", 41}});
        titulo(chave("R1"), 0, false, "");
        for (int seq = 1; seq <= 3; ++seq)
            baixa(chave("R1"), seq, 10.0 * seq);
    }
    void baixa(const ChaveDuplicata& k, int seq, double valor)
    {
        GravaLinha(*base, "BAIXADPL.DB",
                   {{"Filial", k.filial}, {"SISTEMA", k.sistema}, {"Cod_Clifor", k.codClifor}, {"DUPLICATA", k.duplicata},
                    {"DATA_ENT", k.dataEnt}, {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", QDate(2026, 12, 14)},
                    {"Cod_Histo", 1}});
    }
    // The receipt number stored on settlement seq of R1, read as 0 when none was taken.
    int numeroGravado(int seq)
    {
        return campo(QStringLiteral("SELECT NumRecibo FROM BAIXADPL WHERE DUPLICATA = 'R1' AND Num_Seq = ?"), {seq}).toInt();
    }
    int ultimoNumero() { return campo(QStringLiteral("SELECT NumRecibo FROM CRECFG WHERE Filial = 1")).toInt(); }
};

// The first request for settlement 2 takes 42 and stores it on the settlement. Asking again
// returns 42 without advancing CRECFG. Settlement 1 then takes 43. A missing settlement returns 0
// with an error and takes no number.
TEST_P(Recibos, SegundaViaUsaOMesmoNumeroEConsomeUmSo)
{
    QString erro;
    EXPECT_EQ(NumeroReciboBaixa(*base, chave("R1"), 2, &erro), 42) << erro.toStdString();
    EXPECT_EQ(numeroGravado(2), 42);
    EXPECT_EQ(NumeroReciboBaixa(*base, chave("R1"), 2, &erro), 42);
    EXPECT_EQ(ultimoNumero(), 42);
    EXPECT_EQ(NumeroReciboBaixa(*base, chave("R1"), 1, &erro), 43);
    EXPECT_EQ(numeroGravado(1), 43);
    EXPECT_EQ(NumeroReciboBaixa(*base, chave("R1"), 9, &erro), 0);  // no such settlement
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(ultimoNumero(), 43);
}

TEST_P(Recibos, DuasEstacoesNuncaTiramOMesmoNumero)
{
    constexpr int PorMesa = 15;
    // Adds settlements 4 to 33, fifteen per desk.
    for (int seq = 4; seq <= 2 * PorMesa + 3; ++seq)
        baixa(chave("R1"), seq, 1.0);
    QList<int> numeros[2];
    QString erros[2];
    auto mesa = [&](int m) {
        BaseDados b;
        if (!b.abrePasta(kPasta, &erros[m]))
            return;
        for (int i = 0; i < PorMesa; ++i) {
            // Desk 0 takes the even settlements, desk 1 the odd ones; both reprint one of them.
            const int seq = 4 + 2 * i + m;
            const int n = NumeroReciboBaixa(b, chave("R1"), seq, &erros[m]);
            numeros[m] << n;
            if (i == 3)
                numeros[m] << -NumeroReciboBaixa(b, chave("R1"), seq, &erros[m]);
        }
        b.fecha();
    };
    std::thread t0(mesa, 0), t1(mesa, 1);
    t0.join();
    t1.join();
    QSet<int> todos;
    for (int m = 0; m < 2; ++m) {
        // Fifteen numbers plus the reprint per desk.
        ASSERT_EQ(numeros[m].size(), PorMesa + 1) << erros[m].toStdString();
        EXPECT_EQ(numeros[m][4], -numeros[m][3]);  // the reprint
        for (int i = 0; i < numeros[m].size(); ++i)
            if (i != 4) {
                EXPECT_GT(numeros[m][i], 41) << erros[m].toStdString();
                todos.insert(numeros[m][i]);
            }
    }
    // The 30 fresh numbers are all distinct and the counter ends at 41 + 30 = 71, so no number was
    // skipped or taken twice.
    EXPECT_EQ(todos.size(), 2 * PorMesa);
    EXPECT_EQ(ultimoNumero(), 41 + 2 * PorMesa);
}

// Both fixtures run on SQLite and on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, SpcRecibos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, Recibos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// --- the character-cell receipt

class ReciboTexto : public Recibos {
protected:
    // Print settings are reset here and in TearDown, so the destination and kind set below stay
    // within this test.
    void SetUp() override
    {
        Recibos::SetUp();
        ReiniciaImpressao();
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "LOJA CENTRO"}, {"FIL_CIDADE", "PORTO ALEGRE"}, {"CGC", "11222333000181"}});
        GravaLinha(*base, "Usuarios.db", {{"Codigo", "JOAO"}, {"Nome", "JOAO CAIXA"}});
        GravaLinha(*base, "Servico.DB", {{"Cod_Serv", 5}, {"Desc_Serv", "CONSULTORIA TRIBUTARIA E CONTABIL MENSAL"}});
        inst.sessao.CodigoUsuario = QStringLiteral("JOAO");
        // The receipt is written to this file in the test installation and read back by
        // paginaImpressa.
        porta = inst.arquivo(QStringLiteral("porta.prn"));
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
    }
    void TearDown() override { ReiniciaImpressao(); }
    void origem(int servico, double valor)
    {
        // Links a service and an amount to R1. Service 0 prints as HONORARIOS, and service 5's
        // longer description is cut to 30 columns.
        GravaLinha(*base, "OrigDupl.db", {{"Filial", 1}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Duplicata", "R1"},
                                          {"Data_Ent", QDate(2026, 2, 3)}, {"Cod_Serv", servico}, {"Vlr_Serv", valor}});
    }
    QStringList paginaImpressa()
    {
        QFile f(porta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        // TextoVisualizacao turns the raw bytes into the text shown on screen; a missing file
        // gives an empty page.
        return TextoVisualizacao(f.readAll()).split(QLatin1Char('\n'));
    }
    // The text at (line, column), both from 1.
    static QString em(const QStringList& pagina, int linha, int coluna, int tamanho)
    {
        // Trailing blanks of the line do not count.
        QString t = linha <= pagina.size() ? pagina[linha - 1].mid(coluna - 1, tamanho) : QString();
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    }
    QString porta;
};

TEST_P(ReciboTexto, ReciboSaiNasPosicoesDoFormularioComNumeroGuardadoNaBaixa)
{
    // Two origin lines, 1.000,00 and 234,56, fill the ORIGEM DO VALOR block.
    origem(0, 1000.0);
    origem(5, 234.56);
    // Settlement 3 is worth 30; make it a larger amount to see the grouping.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE BAIXADPL SET VALOR = 1234.56 WHERE Num_Seq = 3")).executa());
    // Answers yes to the Confirma Emissao question the print asks first.
    inst.dialogos.responde(true);  // Confirma Emissao
    ASSERT_TRUE(ImprimeReciboBaixa(*base, chave("R1"), 3));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Confirma Emissao")});
    // The receipt form is 33 lines long.
    EXPECT_EQ(Impressao().TamanhoPagina, 33);
    const QStringList p = paginaImpressa();
    ASSERT_GE(p.size(), 33);
    EXPECT_EQ(em(p, 1, 1, 81), QString(80, QLatin1Char('-')));
    EXPECT_EQ(em(p, 2, 23, 38), QStringLiteral("R E C I B O   D E   P A G A M E N T O"));
    EXPECT_EQ(em(p, 3, 1, 80), QString(80, QLatin1Char('-')));
    // The number is the next one from CRECFG, 42, zero-padded to six digits, and the value is
    // right-aligned on the same line.
    EXPECT_EQ(em(p, 5, 1, 77), QStringLiteral("   NUMERO......: 000042") + QString(35, QLatin1Char(' '))
                                   + QStringLiteral("VALOR:     1.234,56"));
    EXPECT_EQ(em(p, 7, 4, 40), QStringLiteral("RECEBEMOS DE: MARIA DEVEDORA"));
    EXPECT_EQ(em(p, 8, 4, 40), QStringLiteral("CPF/CNPJ....: 12345678901"));
    // The amount in words is padded with asterisks and split into two 60-character pieces, the
    // second indented 17 columns under A QUANTIA DE.
    const QString palavras = ValorPorExtenso(1234.56) + QString(120, QLatin1Char('*'));
    auto semFinal = [](QString t) {
        while (t.endsWith(QLatin1Char(' ')))
            t.chop(1);
        return t;
    };
    EXPECT_EQ(em(p, 9, 1, 80), semFinal(QStringLiteral("   A QUANTIA DE: ") + palavras.left(60)));
    EXPECT_EQ(em(p, 10, 1, 80), semFinal(QString(17, QLatin1Char(' ')) + palavras.mid(60, 60)));
    EXPECT_EQ(em(p, 12, 4, 75), QStringLiteral("REF. TITULO.: R1") + QString(14, QLatin1Char(' ')) + QStringLiteral("DE: 01/02/2026")
                                    + QString(8, QLatin1Char(' ')) + QStringLiteral("VENCIMENTO: 01/03/2026"));
    EXPECT_EQ(em(p, 14, 4, 15), QStringLiteral("ORIGEM DO VALOR"));
    EXPECT_EQ(em(p, 15, 1, 50), QStringLiteral("   ") + QString(44, QLatin1Char('-')));
    EXPECT_EQ(em(p, 16, 4, 44), QStringLiteral("HONORARIOS") + QString(22, QLatin1Char(' ')) + QStringLiteral("    1.000,00"));
    EXPECT_EQ(em(p, 17, 4, 44), QStringLiteral("CONSULTORIA TRIBUTARIA E CONTA") + QStringLiteral("  ") + QStringLiteral("      234,56"));
    // The place line uses the branch city and the settlement's payment date, 14 December 2026, in
    // words.
    EXPECT_EQ(em(p, 19, 34, 40), QStringLiteral("PORTO ALEGRE, 14 de dezembro de 2026."));
    EXPECT_EQ(em(p, 23, 33, 46), QString(45, QLatin1Char('_')));
    EXPECT_EQ(em(p, 24, 34, 40), QStringLiteral("LOJA CENTRO - JOAO CAIXA"));
    EXPECT_EQ(em(p, 25, 34, 40), QStringLiteral("CNPJ: 11222333000181"));
    // Printing stored 42 on settlement 3 and advanced CRECFG by one.
    EXPECT_EQ(numeroGravado(3), 42);
    EXPECT_EQ(ultimoNumero(), 42);

    // The reprint prints the same number and takes none.
    QFile::remove(porta);
    // The port file was removed first, so the page read next holds the reprint alone.
    inst.dialogos.responde(true);
    ASSERT_TRUE(ImprimeReciboBaixa(*base, chave("R1"), 3));
    EXPECT_EQ(em(paginaImpressa(), 5, 4, 20), QStringLiteral("NUMERO......: 000042"));
    EXPECT_EQ(ultimoNumero(), 42);
}

TEST_P(ReciboTexto, TituloSemOrigemImprimeSoOCabecalhoDaOrigemERecusaNaoGastaNumero)
{
    // Refusing the confirmation returns false before anything is written: no file, no number on
    // the settlement, and the counter still at 41.
    inst.dialogos.responde(false);
    EXPECT_FALSE(ImprimeReciboBaixa(*base, chave("R1"), 1));
    EXPECT_FALSE(QFile::exists(porta));
    EXPECT_EQ(numeroGravado(1), 0);
    EXPECT_EQ(ultimoNumero(), 41);

    inst.dialogos.responde(true);
    ASSERT_TRUE(ImprimeReciboBaixa(*base, chave("R1"), 1));
    // With no origin lines, the block has only its heading and dashes, a blank line follows, and
    // the place and signature lines move two lines up, to 17 and 21.
    const QStringList p = paginaImpressa();
    EXPECT_EQ(em(p, 14, 4, 15), QStringLiteral("ORIGEM DO VALOR"));
    EXPECT_EQ(em(p, 15, 4, 44), QString(44, QLatin1Char('-')));
    EXPECT_EQ(em(p, 16, 1, 80).trimmed(), QString());
    EXPECT_EQ(em(p, 17, 34, 40), QStringLiteral("PORTO ALEGRE, 14 de dezembro de 2026."));
    EXPECT_EQ(em(p, 21, 33, 45), QString(45, QLatin1Char('_')));
    // Accepting takes 42 for settlement 1.
    EXPECT_EQ(numeroGravado(1), 42);
}

INSTANTIATE_TEST_SUITE_P(Bases, ReciboTexto, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
