// The balance recompute of a title from its settlements, the title key, the next settlement
// sequence and the key mirror DUPLICA2.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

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
    ASSERT_TRUE(base->iniciaOperacao());
    EXPECT_EQ(ProximaSequenciaBaixa(*base, k), 4);
    base->desfazOperacao();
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

INSTANTIATE_TEST_SUITE_P(Bases, Duplicatas, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
