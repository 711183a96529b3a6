// The balance recompute of a title from its settlements, the title key, the next settlement
// sequence and the key mirror DUPLICA2.

#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QProcess>
#include <gtest/gtest.h>


namespace {

const QDate kHoje = QDate::currentDate();

class Duplicatas : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        historico(*base, 1, "1");  // reduces the balance
        historico(*base, 2, "2");  // interest: does not
    }

    static void historico(BaseDados& b, int codigo, const char* tipo)
    {
        GravaLinha(b, "HISTCC.DB", {{"Cod_Histo", codigo}, {"DESC_HISTO", QStringLiteral("HIST %1").arg(codigo)},
                                    {"TIPO_HISTO", tipo}});
    }
    static ChaveDuplicata chave(const QString& dup, QDate ent = QDate(2026, 1, 5), int cli = 10,
                                const char* sistema = "0")
    {
        return {1, QString::fromLatin1(sistema), cli, dup, ent};
    }
    static void titulo(BaseDados& b, const ChaveDuplicata& k, double valor, QDate venc, double dias = 0)
    {
        GravaLinha(b, "Duplicat.DB", {{"Filial", k.filial}, {"SISTEMA", k.sistema}, {"Cod_Clifor", k.codClifor},
                                      {"DUPLICATA", k.duplicata}, {"DATA_ENT", k.dataEnt}, {"VALOR", valor},
                                      {"Saldo", valor}, {"DATA_VEN", venc}, {"Dias", dias}});
    }
    static void baixa(BaseDados& b, const ChaveDuplicata& k, int seq, double valor, QDate pag, int hist)
    {
        GravaLinha(b, "BAIXADPL.DB", {{"Filial", k.filial}, {"SISTEMA", k.sistema}, {"Cod_Clifor", k.codClifor},
                                      {"DUPLICATA", k.duplicata}, {"DATA_ENT", k.dataEnt}, {"Num_Seq", seq},
                                      {"VALOR", valor}, {"DATA_PAG", pag}, {"Cod_Histo", hist}});
    }
    static std::pair<Dinheiro, qint64> saldoDias(BaseDados& b, const ChaveDuplicata& k)
    {
        Tabela t(b, QStringLiteral("Duplicat.DB"));
        const QVariantList v = k.valores();
        t.defineFaixa(v, v);
        EXPECT_TRUE(t.abre());
        EXPECT_FALSE(t.vazia());
        return {t.dinheiro(QStringLiteral("Saldo")), t.inteiro(QStringLiteral("Dias"))};
    }
    static int linhas(BaseDados& b, const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(b, sql, v).toInt();
    }
};

TEST_P(Duplicatas, SaldoEDiasDasBaixasQueAbatem)
{
    struct Baixa {
        double valor;
        int diasAposVenc;  // payment date relative to the due date
        int hist;
    };
    struct Caso {
        const char* nome;
        int edicao;
        double valor;
        int vencDesdeHoje;  // due date relative to today
        QList<Baixa> baixas;
        double saldo;
        qint64 dias;
    };
    const Caso casos[] = {
        // 30 and 70 reduce, the interest 5 does not: paid off, days of the 70.
        {"quitada", 0, 100, -40, {{30, 2, 1}, {5, 4, 2}, {70, 12, 1}}, 0, 12},
        // Overpaid: the balance is not zero, so it ages from today.
        {"paga a maior", 0, 100, -15, {{120, 1, 1}}, -20, 15},
        {"212 paga antes", 212, 100, -10, {{100, -3, 1}}, 0, -3},
        {"212 aberta antes do vencimento", 212, 100, 3, {}, 100, 0},
        {"10 paga antes", 10, 100, -10, {{100, -3, 1}}, 0, 0},
        {"10 aberta antes do vencimento", 10, 100, 7, {}, 100, 0},
        {"51 aberta antes do vencimento", 51, 100, 5, {}, 100, -5},
        {"51 paga antes", 51, 100, -10, {{100, -2, 1}}, 0, -2},
        {"parcial vencida", 0, 100, -8, {{40, -1, 1}}, 60, 8},
    };
    int n = 0;
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        inst.sessao.EdicaoFilial = c.edicao;
        const ChaveDuplicata k = chave(QStringLiteral("D%1").arg(++n));
        const QDate venc = kHoje.addDays(c.vencDesdeHoje);
        titulo(*base, k, c.valor, venc);
        int seq = 0;
        for (const Baixa& b : c.baixas)
            baixa(*base, k, ++seq, b.valor, venc.addDays(b.diasAposVenc), b.hist);
        EXPECT_TRUE(RecalculaSaldoDuplicata(k));
        const auto [saldo, dias] = saldoDias(*base, k);
        EXPECT_EQ(saldo, Dinheiro::deDouble(c.saldo));
        EXPECT_EQ(dias, c.dias);
    }
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('|').toStdString();
}

TEST_P(Duplicatas, HistoricoDesconhecidoAvisaENaoAbate)
{
    const ChaveDuplicata k = chave(QStringLiteral("X1"));
    const QDate venc = kHoje.addDays(-5);
    titulo(*base, k, 100, venc);
    baixa(*base, k, 1, 30, venc, 9);
    baixa(*base, k, 2, 20, venc.addDays(1), 1);
    EXPECT_TRUE(RecalculaSaldoDuplicata(k));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Histórico não cadastrado: 9")});
    EXPECT_EQ(saldoDias(*base, k).first, Dinheiro::deCentavos(8000));
}

TEST_P(Duplicatas, ValorZeroSemBaixaGuardaOsDias)
{
    const ChaveDuplicata k = chave(QStringLiteral("Z1"));
    titulo(*base, k, 0, kHoje.addDays(-30), 17);
    EXPECT_TRUE(RecalculaSaldoDuplicata(k));
    EXPECT_EQ(saldoDias(*base, k), std::make_pair(Dinheiro(), qint64(17)));
}

TEST_P(Duplicatas, OutroSistemaPeloArgumentoOuPelaChave)
{
    // The same key in both ledgers; the session is in receivables.
    const ChaveDuplicata receber = chave(QStringLiteral("L1"), QDate(2026, 1, 5), 10, "0");
    const ChaveDuplicata pagar = chave(QStringLiteral("L1"), QDate(2026, 1, 5), 10, "1");
    const QDate venc = kHoje.addDays(-3);
    titulo(*base, receber, 100, venc);
    titulo(*base, pagar, 200, venc);
    baixa(*base, pagar, 1, 50, venc, 1);

    ChaveDuplicata semSistema = pagar;
    semSistema.sistema.clear();
    EXPECT_TRUE(RecalculaSaldoDuplicata(semSistema, nullptr, QStringLiteral("1")));
    EXPECT_EQ(saldoDias(*base, pagar).first, Dinheiro::deCentavos(15000));

    baixa(*base, pagar, 2, 150, venc, 1);
    EXPECT_TRUE(RecalculaSaldoDuplicata(pagar));
    EXPECT_EQ(saldoDias(*base, pagar), std::make_pair(Dinheiro(), qint64(0)));
    // The receivable of the same key never moved.
    EXPECT_EQ(saldoDias(*base, receber), std::make_pair(Dinheiro::deCentavos(10000), qint64(0)));
}

TEST_P(Duplicatas, BaseDeOutraLoja)
{
    inst.criaBase(QStringLiteral("NORVEL\\LOJA02"));
    BaseDados* loja = BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\LOJA02"));
    ASSERT_NE(loja, nullptr);
    historico(*loja, 1, "1");
    const ChaveDuplicata k = chave(QStringLiteral("S1"));
    const QDate venc = kHoje.addDays(-2);
    titulo(*loja, k, 100, venc);
    titulo(*base, k, 100, venc);
    baixa(*loja, k, 1, 100, venc, 1);
    baixa(*base, k, 1, 100, venc, 1);

    EXPECT_TRUE(RecalculaSaldoDuplicata(k, loja));
    EXPECT_EQ(saldoDias(*loja, k).first, Dinheiro());
    EXPECT_EQ(saldoDias(*base, k).first, Dinheiro::deCentavos(10000));
}

TEST_P(Duplicatas, ClienteInteiroCadaTituloDoSistema)
{
    const QDate venc = kHoje.addDays(-4);
    const ChaveDuplicata a = chave(QStringLiteral("C1")), b = chave(QStringLiteral("C2"));
    const ChaveDuplicata outroCliente = chave(QStringLiteral("C3"), QDate(2026, 1, 5), 11);
    const ChaveDuplicata outroSistema = chave(QStringLiteral("C4"), QDate(2026, 1, 5), 10, "1");
    for (const ChaveDuplicata& k : {a, b, outroCliente, outroSistema}) {
        titulo(*base, k, 100, venc);
        baixa(*base, k, 1, 100, venc, 1);
    }
    EXPECT_EQ(RecalculaSaldoCliente(1, 10), 2);
    EXPECT_EQ(saldoDias(*base, a).first, Dinheiro());
    EXPECT_EQ(saldoDias(*base, b).first, Dinheiro());
    EXPECT_EQ(saldoDias(*base, outroCliente).first, Dinheiro::deCentavos(10000));
    EXPECT_EQ(saldoDias(*base, outroSistema).first, Dinheiro::deCentavos(10000));
    // A missing title or customer changes nothing.
    EXPECT_FALSE(RecalculaSaldoDuplicata(chave(QStringLiteral("NAOHA"))));
    EXPECT_EQ(RecalculaSaldoCliente(1, 999), 0);
}

// Stored settlements that leave a balance past the range (rows an earlier version or another
// program could store): no recompute writes it (SQLite would keep NULL, PostgreSQL NaN, both read
// back as 0,00). The title is named and keeps what it had; every other title is recomputed, by
// each path: alone, by customer, the walks by customers and by list, inside the caller's operation.
TEST_P(Duplicatas, SaldoForaDoLimiteNomeadoSemGravarEOsOutrosRecalculados)
{
    const QDate venc = kHoje.addDays(-4);
    const ChaveDuplicata m = chave(QStringLiteral("M-1"));
    titulo(*base, m, 900000000000000.0, venc, 3);
    baixa(*base, m, 1, -100000000000000.0, kHoje.addDays(-8), 1);
    // After it in key order, in its customer and in the next one; stored open, paid by their rows.
    const ChaveDuplicata mesmo = chave(QStringLiteral("M-2"));
    const ChaveDuplicata outro = chave(QStringLiteral("N-1"), QDate(2026, 1, 5), 11);
    for (const ChaveDuplicata& k : {mesmo, outro}) {
        titulo(*base, k, 100, venc);
        baixa(*base, k, 1, 100, venc, 1);
    }
    const std::pair<Dinheiro, qint64> antes = saldoDias(*base, m);
    const QStringList nome{QStringLiteral("Duplicata M-1: ") + MensagemValorForaDoLimite};
    const auto naOperacao = [&] {
        GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
        const int n = RecalculaSaldoClientes(1, {10, 11});
        EXPECT_TRUE(operacao.confirma());
        return n;
    };
    struct Caso {
        const char* nome;
        std::function<int()> roda;
        int gravados;
        QList<ChaveDuplicata> pagos;
    };
    const Caso casos[] = {
        {"um título", [&] { return RecalculaSaldoDuplicata(m) ? 1 : 0; }, 0, {}},
        {"cliente", [] { return RecalculaSaldoCliente(1, 10); }, 1, {mesmo}},
        {"clientes", [] { return RecalculaSaldoClientes(1, {10, 11}); }, 2, {mesmo, outro}},
        {"lista", [&] { return RecalculaSaldoTitulos({m, mesmo, outro}); }, 2, {mesmo, outro}},
        {"na operação do chamador", naOperacao, 2, {mesmo, outro}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 100 WHERE DUPLICATA <> 'M-1'")));
        inst.dialogos.registro.clear();
        EXPECT_EQ(c.roda(), c.gravados);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), nome);
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
        EXPECT_EQ(saldoDias(*base, m), antes);
        for (const ChaveDuplicata& k : {mesmo, outro})
            EXPECT_EQ(saldoDias(*base, k).first, c.pagos.contains(k) ? Dinheiro() : Dinheiro::deCentavos(10000)) << k.duplicata.toStdString();
    }
    // Told to a caller who asks instead, who names it its own way.
    inst.dialogos.registro.clear();
    bool fora = false;
    EXPECT_FALSE(RecalculaSaldoDuplicata(m, nullptr, QString(), &fora));
    EXPECT_TRUE(fora);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST_P(Duplicatas, TituloTravadoPerguntaEFicaComoEstava)
{
    const ChaveDuplicata k = chave(QStringLiteral("T1"));
    const QDate venc = kHoje.addDays(-1);
    titulo(*base, k, 100, venc);
    baixa(*base, k, 1, 100, venc, 1);
    Tabela outra(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(outra.abre());
    ASSERT_TRUE(outra.procuraChave(k.valores()));
    ASSERT_TRUE(outra.edita());

    inst.dialogos.responde(false);
    EXPECT_FALSE(RecalculaSaldoDuplicata(k));
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("okCancela: Existe outro usuário alterando este registro")});
    EXPECT_EQ(saldoDias(*base, k).first, Dinheiro::deCentavos(10000));

    // The question comes with no transaction open; OK tries the title again.
    inst.dialogos.registro.clear();
    bool emTransacao = true;
    inst.dialogos.aoPerguntar = [&](const QString&) {
        emTransacao = base->emOperacao();
        outra.cancela();
    };
    inst.dialogos.responde(true);
    EXPECT_TRUE(RecalculaSaldoDuplicata(k));
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_EQ(saldoDias(*base, k).first, Dinheiro());
}

TEST_P(Duplicatas, MesmoNumeroEmDuasEntradasSaoDoisTitulos)
{
    const ChaveDuplicata jan = chave(QStringLiteral("123"), QDate(2026, 1, 5));
    const ChaveDuplicata fev = chave(QStringLiteral("123"), QDate(2026, 2, 5));
    const QDate venc = kHoje.addDays(-2);
    titulo(*base, jan, 100, venc);
    titulo(*base, fev, 100, venc);
    baixa(*base, jan, 1, 100, venc, 1);
    EXPECT_EQ(ProximaSequenciaBaixa(*base, jan), 2);
    EXPECT_EQ(ProximaSequenciaBaixa(*base, fev), 1);
    EXPECT_TRUE(RecalculaSaldoDuplicata(jan));
    EXPECT_TRUE(RecalculaSaldoDuplicata(fev));
    EXPECT_EQ(saldoDias(*base, jan).first, Dinheiro());
    EXPECT_EQ(saldoDias(*base, fev).first, Dinheiro::deCentavos(10000));

    ASSERT_TRUE(GravaChaveDois(*base, jan, venc));
    ASSERT_TRUE(GravaChaveDois(*base, fev, venc));
    EXPECT_EQ(linhas(*base, "SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = ?", {"123"}), 2);
}

TEST_P(Duplicatas, ProximaSequenciaDepoisDaMaior)
{
    const ChaveDuplicata k = chave(QStringLiteral("S9"));
    titulo(*base, k, 100, kHoje);
    EXPECT_EQ(ProximaSequenciaBaixa(*base, k), 1);
    baixa(*base, k, 1, 10, kHoje, 1);
    baixa(*base, k, 3, 10, kHoje, 1);
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    EXPECT_EQ(ProximaSequenciaBaixa(*base, k), 4);
    operacao.desfaz();
}

TEST_P(Duplicatas, EspelhoUmaLinhaPorTituloEVencimento)
{
    const ChaveDuplicata k = chave(QStringLiteral("E1"));
    const QDate venc(2026, 3, 10);
    auto espelhos = [&] { return linhas(*base, "SELECT COUNT(*) FROM DUPLICA2 WHERE DUPLICATA = ?", {"E1"}); };
    ASSERT_TRUE(GravaChaveDois(*base, k, venc));
    ASSERT_TRUE(GravaChaveDois(*base, k, venc));
    EXPECT_EQ(espelhos(), 1);
    ASSERT_TRUE(ExcluiChaveDois(*base, k, venc.addDays(1)));  // another due date: not there
    EXPECT_EQ(espelhos(), 1);
    ASSERT_TRUE(ExcluiChaveDois(*base, k, venc));
    EXPECT_EQ(espelhos(), 0);
    ASSERT_TRUE(ExcluiChaveDois(*base, k, venc));
}

TEST_P(Duplicatas, CaminhadaEmLotesJuntaBaixasPorChaveEPerguntaDepoisDoCommit)
{
    const QDate venc = kHoje.addDays(-10);
    // Customer 10: one number on two entry dates, a settlement whose title is gone (its key falls
    // between theirs), an unknown history. Customer 11 lies between the customers walked.
    const ChaveDuplicata jan = chave(QStringLiteral("A1"), QDate(2026, 1, 5), 10);
    const ChaveDuplicata fev = chave(QStringLiteral("A1"), QDate(2026, 2, 5), 10);
    const ChaveDuplicata orfa = chave(QStringLiteral("A5"), QDate(2026, 1, 5), 10);
    const ChaveDuplicata b2 = chave(QStringLiteral("B2"), QDate(2026, 1, 5), 10);
    const ChaveDuplicata onze = chave(QStringLiteral("C1"), QDate(2026, 1, 5), 11);
    const ChaveDuplicata doze = chave(QStringLiteral("D1"), QDate(2026, 1, 5), 12);
    const ChaveDuplicata travado = chave(QStringLiteral("D2"), QDate(2026, 1, 5), 12);
    const ChaveDuplicata treze = chave(QStringLiteral("E1"), QDate(2026, 1, 5), 13);
    for (const ChaveDuplicata& k : {jan, fev, b2, onze, doze, travado, treze})
        titulo(*base, k, 100, venc);
    baixa(*base, jan, 1, 30, venc, 1);
    baixa(*base, jan, 2, 5, venc.addDays(1), 2);
    baixa(*base, fev, 1, 100, venc.addDays(3), 1);
    baixa(*base, orfa, 1, 50, venc, 1);
    baixa(*base, b2, 1, 10, venc, 9);
    baixa(*base, b2, 2, 20, venc.addDays(2), 1);
    for (const ChaveDuplicata& k : {onze, travado})
        baixa(*base, k, 1, 100, venc, 1);
    baixa(*base, doze, 1, 60, venc, 1);
    baixa(*base, treze, 1, 100, venc.addDays(-2), 1);

    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela naOutra(outra, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(naOutra.abre());
    ASSERT_TRUE(naOutra.procuraChave(travado.valores()));
    ASSERT_TRUE(naOutra.edita());

    OpcoesCaminhada opcoes;
    opcoes.clientesPorLote = 2;
    QList<int> feitosPorLote;
    opcoes.antesDeConfirmar = [&](int, int feitos) { feitosPorLote << feitos; };
    qsizetype lotesAntesDaPergunta = -1;
    bool emTransacao = true;
    inst.dialogos.responde(true);
    inst.dialogos.aoPerguntar = [&](const QString&) {
        lotesAntesDaPergunta = feitosPorLote.size();
        emTransacao = base->emOperacao();
        naOutra.cancela();
    };
    EXPECT_EQ(RecalculaSaldoClientes(1, {13, 12, 10, 12}, nullptr, QString(), opcoes), 6);
    // Customers 10 and 12 in the first batch (the held title left for later), 13 in the second.
    EXPECT_EQ(feitosPorLote, (QList<int>{4, 5}));
    EXPECT_EQ(lotesAntesDaPergunta, 1) << "asked after the first batch's commit";
    EXPECT_FALSE(emTransacao);
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{QStringLiteral("mensagem: Histórico não cadastrado: 9"),
                           QStringLiteral("okCancela: Existe outro usuário alterando este registro")}));

    const struct {
        ChaveDuplicata k;
        qint64 centavos;
        qint64 dias;
    } esperados[] = {
        {jan, 7000, 10}, {fev, 0, 3}, {b2, 8000, 10}, {onze, 10000, 0},
        {doze, 4000, 10}, {travado, 0, 0}, {treze, 0, -2},
    };
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.k.duplicata.toStdString() + " " + e.k.dataEnt.toString(Qt::ISODate).toStdString());
        EXPECT_EQ(saldoDias(*base, e.k), std::make_pair(Dinheiro::deCentavos(e.centavos), e.dias));
    }
}

TEST_P(Duplicatas, CaminhadaPorListaDeTitulosSoOsDaLista)
{
    const QDate venc = kHoje.addDays(-1);
    const ChaveDuplicata a = chave(QStringLiteral("L1"), QDate(2026, 1, 5), 20);
    const ChaveDuplicata foraDaLista = chave(QStringLiteral("L2"), QDate(2026, 1, 5), 20);
    const ChaveDuplicata c = chave(QStringLiteral("L3"), QDate(2026, 1, 5), 21);
    const ChaveDuplicata pagar = chave(QStringLiteral("L1"), QDate(2026, 1, 5), 20, "1");
    for (const ChaveDuplicata& k : {a, foraDaLista, c, pagar}) {
        titulo(*base, k, 100, venc);
        baixa(*base, k, 1, 100, venc, 1);
    }
    OpcoesCaminhada opcoes;
    opcoes.titulosPorLote = 2;
    int lotes = 0;
    opcoes.antesDeConfirmar = [&](int lote, int) { lotes = lote; };
    EXPECT_EQ(RecalculaSaldoTitulos({c, pagar, a, a}, nullptr, opcoes), 3);
    EXPECT_EQ(lotes, 2) << "a batch stays in one ledger";
    for (const ChaveDuplicata& k : {a, c, pagar})
        EXPECT_EQ(saldoDias(*base, k).first, Dinheiro());
    EXPECT_EQ(saldoDias(*base, foraDaLista).first, Dinheiro::deCentavos(10000));
}

// --- the walk in another process

class CaminhadaEmOutroProcesso : public Duplicatas {
protected:
    // `clientes` customers (1 ..) with one title each, valued 100 and stored at 100, and a
    // settlement of 40: the walk brings each to 60.
    void titulos(int clientes)
    {
        GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
        ASSERT_TRUE(operacao.ativa());
        for (int c = 1; c <= clientes; ++c) {
            const ChaveDuplicata k = chave(QStringLiteral("K1"), QDate(2026, 1, 5), c);
            titulo(*base, k, 100, kHoje.addDays(-3));
            baixa(*base, k, 1, 40, kHoje.addDays(-3), 1);
        }
        ASSERT_TRUE(operacao.confirma());
    }
    QMap<int, qint64> saldos(BaseDados& b)
    {
        QMap<int, qint64> r;
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, Saldo FROM Duplicat"));
        EXPECT_TRUE(q.executa());
        while (q.proximo())
            r.insert(int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.dinheiro(QStringLiteral("Saldo")).centavos());
        return r;
    }
    // Starts the walk over the company in another process and waits while it is inside its
    // second batch, before that batch's commit.
    void iniciaAteOSegundoLote(QProcess& p, int porLote, QStringList& linhas)
    {
        p.start(ProgramaFilho(),
                {QStringLiteral("saldos"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), QString::number(porLote),
                 QStringLiteral("2")});
        ASSERT_TRUE(p.waitForStarted());
        ASSERT_TRUE(le(p, linhas, QStringLiteral("meio"), 30000)) << linhas.join('|').toStdString();
    }
    // Reads what the walk has said so far; true once a line starts with `ate`.
    static bool le(QProcess& p, QStringList& linhas, const QString& ate = {}, int ms = 0)
    {
        for (;;) {
            while (p.canReadLine())
                linhas << QString::fromLatin1(p.readLine().trimmed());
            if (!ate.isEmpty() && std::any_of(linhas.cbegin(), linhas.cend(), [&](const QString& l) { return l.startsWith(ate); }))
                return true;
            if (!p.waitForReadyRead(ms))
                return ate.isEmpty();
        }
    }
    // A settlement posted as a desk posts it: the title's lock, then one operation with the row
    // and its recompute. `passo` is told once the lock is held and once the operation is open.
    void posta(BaseDados& b, const ChaveDuplicata& k, int seq, double valor,
               const std::function<void(const char*)>& passo = {})
    {
        const QString trava = ChaveTravaDuplicata(k);
        TravaDoChamador doChamador(k);
        while (!b.travaRegistro(QStringLiteral("duplicat"), trava)) {
        }
        if (passo)
            passo("a trava");
        GuardaOperacao operacao(b, nullptr, GuardaOperacao::Propria);
        ASSERT_TRUE(operacao.ativa());
        if (passo)
            passo("a operação");
        baixa(b, k, seq, valor, kHoje, 1);
        EXPECT_TRUE(RecalculaSaldoDuplicata(k, &b));
        ASSERT_TRUE(operacao.confirma());
        b.liberaRegistro(QStringLiteral("duplicat"), trava);
    }
};

TEST_P(CaminhadaEmOutroProcesso, MortaNoMeioDeUmLoteDeixaCadaTituloInteiro)
{
    titulos(30);
    QProcess filho;
    QStringList linhas;
    iniciaAteOSegundoLote(filho, 10, linhas);
    MataFilho(filho);

    BaseDados nova;
    ASSERT_TRUE(nova.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    QMap<int, qint64> s = saldos(nova);
    ASSERT_EQ(s.size(), 30);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() <= 10 ? 6000 : 10000) << "customer " << it.key() << ": the first batch only";

    // A new desk is not kept waiting by the dead walk: it posts on a title of the lost batch.
    const ChaveDuplicata k = chave(QStringLiteral("K1"), QDate(2026, 1, 5), 15);
    QElapsedTimer relogio;
    relogio.start();
    posta(nova, k, 2, 25);
    EXPECT_LT(relogio.elapsed(), 5000);
    // A rerun finishes the work.
    EXPECT_EQ(RecalculaSaldoClientes(1, s.keys(), &nova), 30);
    s = saldos(nova);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        EXPECT_EQ(it.value(), it.key() == 15 ? 3500 : 6000) << "customer " << it.key();
}

TEST_P(CaminhadaEmOutroProcesso, PostagensDuranteACaminhadaEsperamNoMaximoUmLote)
{
    titulos(300);
    QProcess filho;
    QStringList linhas;
    iniciaAteOSegundoLote(filho, 1, linhas);
    filho.write("segue\n");
    auto lotes = [&] {
        le(filho, linhas);
        return linhas.filter(QStringLiteral("lote ")).size();
    };
    const QList<int> postados{5, 60, 120, 180};
    for (int c : postados) {
        qsizetype antes = lotes();
        // Each batch says so before its commit: what is said once this desk writes has committed.
        // Counted from before this desk queues: the batch in flight then, and at most the one it
        // waits for (the walk may begin one more before this desk takes its place in the queue).
        // The file lock's wake-up is not strictly first come, so a loaded machine (two cores, the
        // suite running beside) may let the walk slip in some more; without the queue it is the
        // whole walk (about 300), which is what this guards.
        posta(*base, chave(QStringLiteral("K1"), QDate(2026, 1, 5), c), 2, 25, [&](const char* passo) {
            if (base->tipo() == TipoBase::SQLite)
                EXPECT_LE(lotes() - antes, 30) << passo << ", customer " << c;
            antes = lotes();
        });
    }
    const bool aindaCaminhava = lotes() < 300;
    ASSERT_TRUE(le(filho, linhas, QStringLiteral("fim"), 60000)) << linhas.join('|').toStdString();
    ASSERT_TRUE(filho.waitForFinished());
    EXPECT_EQ(filho.exitCode(), 0);
    EXPECT_TRUE(aindaCaminhava) << "the postings ran while the walk did";
    const QMap<int, qint64> s = saldos(*base);
    ASSERT_EQ(s.size(), 300);
    for (auto it = s.cbegin(); it != s.cend(); ++it)
        EXPECT_EQ(it.value(), postados.contains(it.key()) ? 3500 : 6000) << "customer " << it.key();
}

INSTANTIATE_TEST_SUITE_P(Bases, CaminhadaEmOutroProcesso, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL),
                         NomeBase);

INSTANTIATE_TEST_SUITE_P(Bases, Duplicatas, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
