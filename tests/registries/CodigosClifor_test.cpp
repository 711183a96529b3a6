// Code classes and ranges: the class of a code, the counters raised at inclusion, the code
// given back on a cancelled inclusion (two workstations, a code in two ranges), the next free
// code taken for good, and the head office's shared counter.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"

#include <gtest/gtest.h>

#include <QSet>
#include <optional>
#include <thread>
#include <vector>

namespace {

struct Faixa {
    int ini, fim, ult;
};

// Ranges of the usual tests: customers 1..499, suppliers 500..899, sundry creditors 400..499
// (overlapping the customers' top), carriers 900..949.
void gravaLimites(BaseDados& base, int filial, const std::map<QString, Faixa>& faixas)
{
    QVariantMap linha{{QStringLiteral("Filial"), filial}};
    for (const auto& [sufixo, f] : faixas) {
        linha.insert(QStringLiteral("Cod_Ini") + sufixo, f.ini);
        linha.insert(QStringLiteral("Cod_Fim") + sufixo, f.fim);
        linha.insert(QStringLiteral("UltCod_") + sufixo, f.ult);
    }
    GravaLinha(base, QStringLiteral("LIMITCOD.DB"), linha);
}

int ultimo(BaseDados& base, int filial, const QString& sufixo)
{
    return Consulta::escalar(base, QStringLiteral("SELECT UltCod_%1 FROM Limitcod WHERE Filial = ?").arg(sufixo), {filial})
        .toInt();
}

void gravaCliente(BaseDados& base, int filial, int codigo)
{
    GravaLinha(base, QStringLiteral("Clifor.DB"),
               {{"Filial", filial}, {"Cod_Clifor", codigo}, {"NOME", QStringLiteral("CLIENTE %1").arg(codigo)}});
}

class CodigosClifor : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        gravaLimites(*base, 1,
                     {{"Cli", {1, 499, 120}}, {"For", {500, 899, 641}}, {"Div", {400, 499, 120}}, {"Tra", {900, 949, 0}}});
    }
};

TEST_P(CodigosClifor, ClasseDoCodigoPelaFaixaAMaiorClasseVence)
{
    struct Caso {
        int codigo;
        int classe;
    };
    for (const Caso& c : {Caso{150, ClasseClientes}, Caso{1, ClasseClientes}, Caso{650, ClasseFornecedores},
                          Caso{899, ClasseFornecedores}, Caso{450, ClasseDiversos}, Caso{920, ClasseTransportadoras}}) {
        int classe = -1;
        EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, c.codigo, 'L', &classe)) << c.codigo;
        EXPECT_EQ(classe, c.classe) << c.codigo;
    }
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());

    int classe = -1;
    EXPECT_FALSE(VerificaIntervaloCodigo(*base, 1, 950, 'L', &classe));
    EXPECT_EQ(classe, 0);
    EXPECT_EQ(inst.dialogos.registro, QStringList{"mensagem: Codigo Fora Dos Intervalos Autorizado"});

    inst.dialogos.registro.clear();
    EXPECT_FALSE(VerificaIntervaloCodigo(*base, 2, 150, 'L', &classe)) << "a branch without ranges holds no code";
    EXPECT_EQ(inst.dialogos.registro, QStringList{"mensagem: Codigo Fora Dos Intervalos Autorizado"});
}

TEST_P(CodigosClifor, ModoGSobeSoContadoresAbaixoDoCodigoE30000NaoMexe)
{
    EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, 600, 'G'));
    EXPECT_EQ(ultimo(*base, 1, "For"), 641) << "a code below the last one leaves the counter alone";

    EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, 642, 'G'));
    EXPECT_EQ(ultimo(*base, 1, "For"), 642);

    EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, 450, 'G'));
    EXPECT_EQ(ultimo(*base, 1, "Cli"), 450) << "a code in two ranges raises both counters";
    EXPECT_EQ(ultimo(*base, 1, "Div"), 450);

    // 30000 inside a range above its counter still changes nothing.
    Consulta(*base, QStringLiteral("UPDATE Limitcod SET Cod_FimTra = 40000 WHERE Filial = 1")).executa();
    EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, CodigoSemContador, 'G'));
    EXPECT_EQ(ultimo(*base, 1, "Tra"), 0);
}

TEST_P(CodigosClifor, PropostaEhOUltimoMaisUmDaClasse)
{
    EXPECT_EQ(PropoeCodigo(*base, 1, ClasseFornecedores), 642);
    EXPECT_EQ(PropoeCodigo(*base, 1, ClasseClientes), 121);
    EXPECT_EQ(PropoeCodigo(*base, 1, ClasseTransportadoras), 1);
    QString erro;
    EXPECT_EQ(PropoeCodigo(*base, 2, ClasseClientes, &erro), 0);
    EXPECT_FALSE(erro.isEmpty());
}

TEST_P(CodigosClifor, DevolucaoSoQuandoOContadorAindaTemOCodigoTomado)
{
    // The inclusion of 642 raised the counter; cancelling brings it back to 641.
    ASSERT_TRUE(VerificaIntervaloCodigo(*base, 1, 642, 'G'));
    ASSERT_TRUE(DevolveCodigo(*base, 1, 642));
    EXPECT_EQ(ultimo(*base, 1, "For"), 641);

    // A typed code below the counter never raised it: cancelling leaves it alone.
    ASSERT_TRUE(VerificaIntervaloCodigo(*base, 1, 600, 'G'));
    ASSERT_TRUE(DevolveCodigo(*base, 1, 600));
    EXPECT_EQ(ultimo(*base, 1, "For"), 641);
}

TEST_P(CodigosClifor, DevolucaoComDuasEstacoes)
{
    BaseDados outra(QStringLiteral("estacao2"));
    QString erro;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1"), &erro)) << erro.toStdString();

    // This desk takes 642, the other then takes 643; cancelling 642 must not lower 643.
    ASSERT_TRUE(VerificaIntervaloCodigo(*base, 1, 642, 'G'));
    ASSERT_TRUE(VerificaIntervaloCodigo(outra, 1, 643, 'G'));
    ASSERT_TRUE(DevolveCodigo(*base, 1, 642));
    EXPECT_EQ(ultimo(*base, 1, "For"), 643);
    EXPECT_EQ(PropoeCodigo(*base, 1, ClasseFornecedores), 644) << "never a code that the other desk holds";

    // The other desk cancels its 643: now the counter goes back.
    ASSERT_TRUE(DevolveCodigo(outra, 1, 643));
    EXPECT_EQ(ultimo(*base, 1, "For"), 642);
}

TEST_P(CodigosClifor, CodigoEmDuasFaixasDevolveCadaContadorQueAindaOTem)
{
    ASSERT_TRUE(VerificaIntervaloCodigo(*base, 1, 450, 'G'));
    ASSERT_EQ(ultimo(*base, 1, "Cli"), 450);
    ASSERT_EQ(ultimo(*base, 1, "Div"), 450);
    ASSERT_TRUE(DevolveCodigo(*base, 1, 450));
    EXPECT_EQ(ultimo(*base, 1, "Cli"), 449);
    EXPECT_EQ(ultimo(*base, 1, "Div"), 449);

    // Another desk raises only the sundry counter meanwhile: only the customers' goes back.
    ASSERT_TRUE(VerificaIntervaloCodigo(*base, 1, 450, 'G'));
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Consulta(outra, QStringLiteral("UPDATE Limitcod SET UltCod_Div = 460 WHERE Filial = 1")).executa();
    ASSERT_TRUE(DevolveCodigo(*base, 1, 450));
    EXPECT_EQ(ultimo(*base, 1, "Cli"), 449);
    EXPECT_EQ(ultimo(*base, 1, "Div"), 460);
}

TEST_P(CodigosClifor, ProximoCodigoLivrePulaExistentesERecusaFaixaCheia)
{
    gravaCliente(*base, 1, 642);
    gravaCliente(*base, 1, 643);
    gravaCliente(*base, 2, 644);  // another branch's customer does not count
    QString erro;
    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseFornecedores, &erro), 644) << erro.toStdString();
    EXPECT_EQ(ultimo(*base, 1, "For"), 644);
    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseFornecedores, &erro), 645);

    // An empty counter starts at the range's first code.
    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseTransportadoras, &erro), 900);

    // Full: nothing taken, the counter stays.
    Consulta(*base, QStringLiteral("UPDATE Limitcod SET UltCod_For = 897 WHERE Filial = 1")).executa();
    gravaCliente(*base, 1, 899);
    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseFornecedores, &erro), 898);
    erro.clear();
    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseFornecedores, &erro), 0);
    EXPECT_EQ(erro, QStringLiteral("Não há mais códigos livres no intervalo de Fornecedores (500 a 899)."));
    EXPECT_EQ(ultimo(*base, 1, "For"), 898);

    EXPECT_EQ(ReservaProximoCodigoLivre(*base, 2, ClasseClientes, &erro), 0) << "no row for branch 2";
}

TEST_P(CodigosClifor, DuasEstacoesTiramCodigosDistintos)
{
    // Each desk draws from its own connection in its own thread.
    constexpr int PorEstacao = 40;
    std::vector<int> codigos[2];
    std::vector<std::thread> estacoes;
    for (int e = 0; e < 2; ++e) {
        estacoes.emplace_back([&, e] {
            BaseDados b(QStringLiteral("estacao_thread%1").arg(e));
            if (!b.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")))
                return;
            for (int i = 0; i < PorEstacao; ++i)
                codigos[e].push_back(ReservaProximoCodigoLivre(b, 1, ClasseFornecedores));
        });
    }
    for (auto& t : estacoes)
        t.join();
    QSet<int> todos;
    for (const auto& lista : codigos)
        for (int c : lista) {
            EXPECT_GT(c, 641);
            todos.insert(c);
        }
    EXPECT_EQ(todos.size(), 2 * PorEstacao) << "no code drawn twice";
    EXPECT_EQ(ultimo(*base, 1, "For"), 641 + 2 * PorEstacao);
}

TEST_P(CodigosClifor, ContadorDaMatrizQuandoABaseDeClientesEhUnica)
{
    inst.criaBase(QStringLiteral("NORVEL\\MATRIZ"));
    BaseDados* matriz = BaseDados::daPasta(QStringLiteral("C:\\NORVEL\\MATRIZ\\"));
    ASSERT_NE(matriz, nullptr);
    gravaLimites(*matriz, 1, {{"Cli", {1, 499, 300}}});

    inst.sessao.EmpresaClienteUnico = true;
    inst.sessao.QuantidadeEmpresas = 2;
    inst.sessao.DiretorioLojaZero = QStringLiteral("NORVEL\\MATRIZ");
    BaseDados* limites = BaseLimitesCodigo();
    ASSERT_EQ(limites, matriz);
    EXPECT_EQ(ReservaProximoCodigoLivre(*limites, 1, ClasseClientes, nullptr, base), 301);
    EXPECT_EQ(ultimo(*matriz, 1, "Cli"), 301);
    EXPECT_EQ(ultimo(*base, 1, "Cli"), 120) << "the store's own counter is not used";

    // Any of the three conditions missing: the company's own table.
    inst.sessao.QuantidadeEmpresas = 1;
    EXPECT_EQ(BaseLimitesCodigo(), &BaseDados::Norvel());
    inst.sessao.QuantidadeEmpresas = 2;
    inst.sessao.DiretorioLojaZero.clear();
    EXPECT_EQ(BaseLimitesCodigo(), &BaseDados::Norvel());
}

// Each counter commits on its own with no operation open, and inside one stands or falls with it.
TEST_P(CodigosClifor, ContadoresForaDaOperacaoConfirmamSozinhosDentroSeguemAOperacao)
{
    enum Contexto { Fora, Confirmada, Desfeita };
    for (const Contexto k : {Fora, Confirmada, Desfeita}) {
        Consulta(*base, QStringLiteral("DELETE FROM Limitcod")).executa();
        gravaLimites(*base, 1, {{"For", {500, 899, 641}}, {"Tra", {900, 949, 0}}, {"Cli", {1, 499, 120}}});
        std::optional<GuardaOperacao> op;
        if (k != Fora)
            op.emplace(*base, nullptr, GuardaOperacao::Propria);
        QString erro;
        EXPECT_EQ(ReservaProximoCodigoLivre(*base, 1, ClasseFornecedores, &erro), 642) << erro.toStdString();
        EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, 905, 'G'));
        EXPECT_TRUE(VerificaIntervaloCodigo(*base, 1, 130, 'G'));
        EXPECT_TRUE(DevolveCodigo(*base, 1, 130, &erro)) << erro.toStdString();
        EXPECT_EQ(base->emOperacao(), k != Fora);
        if (k == Confirmada)
            ASSERT_TRUE(op->confirma(&erro)) << erro.toStdString();
        op.reset();
        const bool fica = k != Desfeita;
        EXPECT_EQ(ultimo(*base, 1, "For"), fica ? 642 : 641) << int(k);
        EXPECT_EQ(ultimo(*base, 1, "Tra"), fica ? 905 : 0) << int(k);
        EXPECT_EQ(ultimo(*base, 1, "Cli"), fica ? 129 : 120) << int(k);
    }
}

TEST_P(CodigosClifor, PrimeiraLinhaComFilialZeroViraFilialUm)
{
    Consulta(*base, QStringLiteral("DELETE FROM Limitcod")).executa();
    gravaLimites(*base, 0, {{"Cli", {1, 99, 5}}});
    ReparaFilialLimitesCodigo(*base);
    EXPECT_EQ(PropoeCodigo(*base, 1, ClasseClientes), 6);
}

INSTANTIATE_TEST_SUITE_P(Bases, CodigosClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(RotulosCodigo, EdicoesTrocamOsRotulosDasClasses)
{
    struct Caso {
        int edicao;
        QStringList rotulos;
    };
    const QList<Caso> casos{
        {1, {"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos", "Credores Diversos"}},
        {51, {"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos", "Clientes à Vista"}},
        {167, {"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Bancos", "Clientes à Vista"}},
        {97, {"Clientes", "Vistoriadores", "Fornecedores", "Transportadoras", "Seguradoras", "Corretoras"}},
        {277, {"Clientes", "Vendedores", "Fornecedores", "Transportadoras", "Agências Publicidade", "Clientes Atacado"}},
    };
    for (const Caso& c : casos) {
        QStringList r;
        for (int classe = 1; classe <= QuantidadeClassesCodigo; ++classe)
            r << RotuloClasseCodigo(classe, c.edicao);
        EXPECT_EQ(r, c.rotulos) << c.edicao;
    }
    EXPECT_TRUE(ClasseDiversosEhCliente(132));
    EXPECT_FALSE(ClasseDiversosEhCliente(97));
    EXPECT_EQ(FormataCodigoLimite(642), QStringLiteral("   642"));
}

} // namespace
