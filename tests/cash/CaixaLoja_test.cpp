// The store cash register: the branch-entry opening, the cashier check, the closing of a day
// with its record lock, and the till hand-over, on both backends; two workstations are two
// connections to the same company.

#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "cash/CaixaLoja.h"
#include "core/EntradaFilial.h"
#include "core/Senhas.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

// A fixed day, so the texts that include the date never change.
const QDate Hoje(2026, 12, 14);
// Shorthand for money values from doubles in the expectations.
Dinheiro R(double v) { return Dinheiro::deDouble(v); }

class CaixaLoja : public ::testing::TestWithParam<TipoBase> {
protected:
    void SetUp() override
    {
        base = &inst.empresaPadrao();
        // The three tables must exist before rows are written into them.
        for (const char* t : {"FechCaix.db", "FechCaii.DB", "Filial.DB"})
            ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t)));
        inst.sessao.CodigoFilial = 1;
        // ANA's password is stored as a hash and BETO's as clear text; the cases show both
        // accepted with different letter case ("sEGREDO", "B1").
        usuario("ANA", HashSenha(QStringLiteral("Segredo"), RegraSenha::Usuario));
        usuario("BETO", "b1");  // an older installation's clear text
        // The shared report values are cleared before and after each test so that one test's
        // closing cannot leak into another.
        ValoresRelFechaPeriodo = {};
    }
    void TearDown() override { ValoresRelFechaPeriodo = {}; }

    void usuario(const QString& codigo, const QString& senha)
    {
        GravaLinha(*base, QStringLiteral("Usuarios.db"),
                   {{"Codigo", codigo}, {"Nome", codigo}, {"Senha", senha}, {"Ativo", "S"}});
    }
    void filial(int edicao, bool fechaCaixa)
    {
        // A single branch-1 row; its UltimaNota 4321 later appears as a transfer's Cupom.
        GravaLinha(*base, QStringLiteral("Filial.DB"),
                   {{"Filial", 1}, {"NOME", "LOJA CENTRO"}, {"FATMODNF", edicao}, {"FechaCaixa", fechaCaixa},
                    {"UltimaNota", 4321}, {"DIRCOBOL", "C:\\COBOL"}});
    }
    void dia(const QDate& d, double fechamento, double abertura = 100)
    {
        // Opening defaults to 100 and the closing is given; a closing of 0 stands for a day still
        // open.
        GravaLinha(*base, QStringLiteral("FechCaix.db"),
                   {{"Data", d}, {"Vlr_Abertura", abertura}, {"Vlr_Fechamento", fechamento}});
    }
    int dias()
    {
        // Rows are counted on a fresh cursor on each call.
        Tabela t(*base, QStringLiteral("FechCaix.db"));
        EXPECT_TRUE(t.abre());
        return t.quantidade();
    }
    // The day's row on a fresh cursor.
    std::unique_ptr<Tabela> linha(const QDate& d)
    {
        auto t = std::make_unique<Tabela>(*base, QStringLiteral("FechCaix.db"));
        EXPECT_TRUE(t->abre());
        EXPECT_TRUE(t->procuraChave({d})) << d.toString().toStdString();
        return t;
    }

    // Built from GetParam, so each instance runs on its own backend; base is set from it in SetUp.
    InstalacaoTeste inst{GetParam()};
    BaseDados* base = nullptr;
};

// The branch entry with the opening dialog driven by the scripted answers: each case gives the
// rows, the answers, what is asked and what the day's row holds after.
TEST_P(CaixaLoja, RegraDaAberturaNaEntradaDaFilial)
{
    struct Caso {
        const char* nome;
        int edicao = 0;
        bool fechaCaixa = true;
        bool acesso38 = true;
        bool acesso151 = true;
        QList<QPair<QDate, double>> linhas;
        QString usuario = QStringLiteral("ANA"), senha = QStringLiteral("Segredo");
        bool confirma = true;
        QStringList dialogos;        // what the user sees, in order
        bool ofereceu = false;
        double valorProposto = 0;
        bool entra = true;
        int diasDepois = 0;
        bool hojeGravado = false;
    };
    const QDate ontem = Hoje.addDays(-1), amanha = Hoje.addDays(1);
    // Examples: "ontem fechado" proposes yesterday's closing of 1234.56. "linha futura" proposes
    // the future row's 80 but finds today's row already there, so it writes nothing and leaves 2
    // rows. User codes are compared exactly ("ana", "ANA " are refused), unlike passwords. Today
    // closed at 0 counts as open and asks nothing.
    const QList<Caso> casos{
        {"tabela vazia", 0, true, true, true, {}, "ANA", "Segredo", true,
         {"confirma: Confirma a abertura do CAIXA?"}, true, 0, true, 1, true},
        {"ontem fechado", 0, true, true, true, {{ontem, 1234.56}}, "ANA", "sEGREDO", true,
         {"confirma: Confirma a abertura do CAIXA?"}, true, 1234.56, true, 2, true},
        {"ontem nunca fechado", 0, true, true, true, {{ontem, 0}}, "BETO", "B1", true,
         {"confirma: Confirma a abertura do CAIXA?"}, true, 0, true, 2, true},
        {"hoje aberto", 0, true, true, true, {{Hoje, 0}}, "", "", true, {}, false, 0, true, 1, false},
        {"hoje fechado, 151 concedido", 0, true, true, true, {{Hoje, 50}}, "", "", true,
         {"mensagem: Caixa já fechado"}, false, 0, true, 1, false},
        {"hoje fechado, 151 negado", 0, true, true, false, {{Hoje, 50}}, "", "", true,
         {"mensagem: Caixa já fechado"}, false, 0, false, 1, false},
        {"hoje fechado em zero", 0, true, true, true, {{Hoje, 0.0}}, "", "", true, {}, false, 0, true, 1, false},
        {"linha futura e hoje presente", 0, true, true, true, {{Hoje, 0}, {amanha, 80}}, "ANA", "Segredo", true,
         {"confirma: Confirma a abertura do CAIXA?", "mensagem: O caixa do dia 14/12/2026 já está aberto; nada foi gravado."},
         true, 80, true, 2, false},
        {"sem FechaCaixa", 0, false, true, true, {}, "", "", true, {}, false, 0, true, 0, false},
        {"loja sem codigo 38", 51, true, false, true, {}, "", "", true, {}, false, 0, true, 0, false},
        {"codigo em outra caixa", 0, true, true, true, {}, "ana", "Segredo", true,
         {"mensagem: Usuário não cadastrado!"}, true, 0, true, 0, false},
        {"codigo com brancos", 0, true, true, true, {}, "ANA ", "Segredo", true,
         {"mensagem: Usuário não cadastrado!"}, true, 0, true, 0, false},
        {"senha errada", 0, true, true, true, {}, "ANA", "Segred", true,
         {"mensagem: Senha do Usuário é inválida!"}, true, 0, true, 0, false},
        {"Nao Abrir", 0, true, true, true, {}, "ANA", "Segredo", false,
         {"confirma: Confirma a abertura do CAIXA?"}, true, 0, true, 0, false},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        // Each case starts from empty FechCaix and Filial tables.
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM FechCaix")));
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Filial")));
        filial(c.edicao, c.fechaCaixa);
        for (const auto& [d, v] : c.linhas)
            dia(d, v);
        inst.dialogos.registro.clear();
        // A sentinel of -1, so an opening that never sets the value is visible.
        ValorUltimoFechamento = R(-1);

        TDMFilial dm;
        EntradaFilial e(dm);
        // The date, the access-code prompt (38 or 151), the scripts check and the menu are
        // replaced by stubs.
        e.hoje = [] { return Hoje; };
        e.pedeSenha = [&](int codigo, int) { return codigo == 38 ? c.acesso38 : c.acesso151; };
        e.verificaScripts = [] {};
        e.abreMenu = [](const DecisaoMenu&) {};
        bool ofereceu = false;
        Dinheiro proposto;
        // Stands in for the opening dialog. The confirmation answer is queued before AbreCaixa, so
        // its own confirma consumes it.
        e.aberturaCaixa = [&](const QDate& d) {
            ofereceu = true;
            proposto = ValorUltimoFechamento;
            inst.dialogos.responde(c.confirma);
            // A failed check keeps the dialog; the user then presses "Não Abrir".
            AbreCaixa(*base, *base, d, ValorUltimoFechamento, c.usuario, c.senha);
        };
        ASSERT_TRUE(e.aoExibir());
        const auto r = e.confirma();
        // Only MenuAberto counts as entering.
        EXPECT_EQ(r == EntradaFilial::Resultado::MenuAberto, c.entra);
        EXPECT_EQ(ofereceu, c.ofereceu);
        if (c.ofereceu)
            EXPECT_EQ(proposto, R(c.valorProposto));
        QStringList vistos = inst.dialogos.registro;
        EXPECT_EQ(vistos, c.dialogos);
        // The existing rows plus one when today's row was written.
        EXPECT_EQ(dias(), c.linhas.size() + (c.hojeGravado ? 1 : 0));
        if (c.hojeGravado) {
            auto t = linha(Hoje);
            EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Abertura")), R(c.valorProposto));
            EXPECT_EQ(t->texto(QStringLiteral("Usu_Abertura")), c.usuario);
            EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Fechamento")), Dinheiro());
        }
        // An unanswered confirmation (a check failed first) is dropped for the next case.
        while (!inst.dialogos.respostasEsgotadas())
            inst.dialogos.confirma(QString(), QString());
        inst.dialogos.registro.clear();
    }
}

TEST_P(CaixaLoja, DuasEstacoesAbremOMesmoDiaEUmaSoGrava)
{
    // A second BaseDados on the same company folder acts as the other workstation, with a
    // connection of its own.
    BaseDados estacao2;
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    dia(Hoje.addDays(-1), 300);
    // One confirmation for each AbreCaixa. The second station confirms too, but finds the day
    // already open and is refused.
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);
    EXPECT_EQ(AbreCaixa(*base, *base, Hoje, R(300), QStringLiteral("ANA"), QStringLiteral("Segredo")),
              ResultadoCaixa::Gravado);
    EXPECT_EQ(AbreCaixa(estacao2, estacao2, Hoje, R(300), QStringLiteral("BETO"), QStringLiteral("b1")),
              ResultadoCaixa::Recusado);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("O caixa do dia 14/12/2026 já está aberto; nada foi gravado.")});
    // Yesterday's row and today's row, with ANA's opening kept.
    EXPECT_EQ(dias(), 2);
    EXPECT_EQ(linha(Hoje)->texto(QStringLiteral("Usu_Abertura")), QStringLiteral("ANA"));
}

class Fechamento : public CaixaLoja {
protected:
    void SetUp() override
    {
        CaixaLoja::SetUp();
        // Today's row is open with an opening of 100, for every closing test.
        dia(Hoje, 0, 100);
    }
};

TEST_P(Fechamento, CalculaTotalEFechamentoEGravaNumaPostagem)
{
    ValoresRelFechaPeriodo.TotalEntradasCaixa = R(500);
    FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
    ASSERT_TRUE(f.abre(Hoje));
    // Opening 100 plus entries 500 gives 600.
    EXPECT_EQ(f.total(), R(600));
    f.defineEntradasDiversas(R(20));
    f.saiDiversas();
    f.defineSaidasDiversas(R(5));
    f.saiDiversas();
    f.defineDevolucao(R(300));
    f.saiDevolucao();
    // 600 + 20 − 5 = 615, and the closing is 615 − 300 = 315.
    EXPECT_EQ(f.total(), R(615));
    EXPECT_EQ(f.fechamento(), R(315));
    // Only "Devolução" changed: the closing follows, "Total" stays.
    f.defineDevolucao(R(315));
    f.saiDevolucao();
    EXPECT_EQ(f.total(), R(615));
    // The closing is recalculated as 615 − 315 = 300, while the total keeps 615.
    EXPECT_EQ(f.fechamento(), R(300));

    f.defineLacre(QStringLiteral("L-0042"));
    inst.dialogos.responde(true);
    // BETO's password "B1" passes. The 41-character history of exits is saved cut to 40
    // characters.
    EXPECT_EQ(f.confirma(*base, QStringLiteral("BETO"), QStringLiteral("B1"), QStringLiteral("Troco do banco"),
                         QString(41, QLatin1Char('x'))),
              ResultadoCaixa::Gravado);
    f.fecha(R(77));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("confirma: Os valores informados estão corretos?")});
    EXPECT_EQ(ValoresRelFechaPeriodo.HistoricoEntradasDiversas, QStringLiteral("Troco do banco"));
    EXPECT_EQ(ValoresRelFechaPeriodo.HistoricoSaidasDiversas, QString(40, QLatin1Char('x')));
    // "Dinheiro" comes back to the report and enters no value.
    EXPECT_EQ(ValoresRelFechaPeriodo.ValorDinheiroCaixa, R(77));
    auto t = linha(Hoje);
    EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Entradas")), R(500));
    EXPECT_EQ(t->dinheiro(QStringLiteral("Ent_Diversas")), R(20));
    EXPECT_EQ(t->dinheiro(QStringLiteral("Sai_Diversas")), R(5));
    EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Devolucao")), R(315));
    EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Fechamento")), R(300));
    EXPECT_EQ(t->texto(QStringLiteral("Usu_Fechamento")), QStringLiteral("BETO"));
    EXPECT_EQ(t->texto(QStringLiteral("Lacre")), QStringLiteral("L-0042"));
}

TEST_P(Fechamento, QuatroDecimaisSemArredondar)
{
    ValoresRelFechaPeriodo.TotalEntradasCaixa = Dinheiro::deDecimos4(12345);  // 1,2345
    FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
    ASSERT_TRUE(f.abre(Hoje));
    f.defineSaidasDiversas(Dinheiro::deDecimos4(1));
    f.saiDiversas();
    inst.dialogos.responde(true);
    ASSERT_EQ(f.confirma(*base, QStringLiteral("ANA"), QStringLiteral("Segredo"), {}, {}), ResultadoCaixa::Gravado);
    // 100 + 1.2345 − 0.0001 = 101.2344, which is 1012344 in units of four decimals: the value is
    // kept exactly, not rounded to cents.
    EXPECT_EQ(linha(Hoje)->dinheiro(QStringLiteral("Vlr_Fechamento")), Dinheiro::deDecimos4(1012344));
}

TEST_P(Fechamento, CancelarUsuarioErradoOuNaoDeixamALinha)
{
    ValoresRelFechaPeriodo.TotalEntradasCaixa = R(500);
    {
        // f is destroyed at the end of the block, before the row is checked.
        FechamentoCaixa f(*base, ValoresRelFechaPeriodo);
        ASSERT_TRUE(f.abre(Hoje));
        f.defineEntradasDiversas(R(20));
        f.saiDiversas();
        // An unknown user, a wrong password and a declined confirmation each leave the dialog open
        // (Fica) and write nothing.
        EXPECT_EQ(f.confirma(*base, QStringLiteral("ZECA"), QStringLiteral("x"), {}, {}), ResultadoCaixa::Fica);
        EXPECT_EQ(f.confirma(*base, QStringLiteral("ANA"), QStringLiteral("x"), {}, {}), ResultadoCaixa::Fica);
        inst.dialogos.responde(false);
        EXPECT_EQ(f.confirma(*base, QStringLiteral("ANA"), QStringLiteral("Segredo"), {}, {}), ResultadoCaixa::Fica);
        f.fecha(R(12));  // "Cancelar": "Dinheiro" still goes back
    }
    EXPECT_EQ(inst.dialogos.registro, (QStringList{QStringLiteral("mensagem: Usuário não cadastrado!"),
                                                   QStringLiteral("mensagem: Senha do Usuário é inválida!"),
                                                   QStringLiteral("confirma: Os valores informados estão corretos?")}));
    EXPECT_EQ(ValoresRelFechaPeriodo.ValorDinheiroCaixa, R(12));
    auto t = linha(Hoje);
    EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Entradas")), Dinheiro());
    EXPECT_EQ(t->dinheiro(QStringLiteral("Ent_Diversas")), Dinheiro());
    EXPECT_EQ(t->dinheiro(QStringLiteral("Vlr_Fechamento")), Dinheiro());
}

TEST_P(Fechamento, SegundaEstacaoEncontraODiaPresoEDepoisLivre)
{
    BaseDados estacao2;
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    // Held in a unique_ptr so it can be destroyed partway through the test, freeing the day.
    auto a = std::make_unique<FechamentoCaixa>(*base, ValoresRelFechaPeriodo);
    ASSERT_TRUE(a->abre(Hoje));
    ValoresFechamentoCaixa outros;
    FechamentoCaixa b(estacao2, outros);
    // While a holds the day's record, b is refused with the lock message.
    EXPECT_FALSE(b.abre(Hoje));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Existe outro usuário alterando este registro")});
    a->fecha(Dinheiro());
    a.reset();
    // Once a has closed and been destroyed, b can take the day.
    EXPECT_TRUE(b.abre(Hoje));
    // A day without its row is told, not created.
    FechamentoCaixa c(*base, ValoresRelFechaPeriodo);
    // A day with no row is refused rather than created.
    EXPECT_FALSE(c.abre(Hoje.addDays(-3)));
}

class Transferencia : public CaixaLoja {
protected:
    void SetUp() override
    {
        CaixaLoja::SetUp();
        filial(0, true);
    }
    ResultadoCaixa transfere(BaseDados& b, double valor, const char* sai, const char* senhaSai, const char* entra,
                             const char* senhaEntra, int* seq = nullptr)
    {
        TransferenciaCaixa d{R(valor), QString::fromUtf8(sai), QString::fromUtf8(senhaSai), QString::fromUtf8(entra),
                             QString::fromUtf8(senhaEntra)};
        // The same base is used for both arguments, at a fixed time that is checked later.
        return TransfereCaixa(b, b, Hoje, QTime(15, 30, 5), d, seq);
    }
    int transferencias()
    {
        Tabela t(*base, QStringLiteral("FechCaii.DB"));
        EXPECT_TRUE(t.abre());
        return t.quantidade();
    }
};

TEST_P(Transferencia, ConferenciasNaOrdemEMensagens)
{
    struct Caso {
        double valor;
        const char *sai, *senhaSai, *entra, *senhaEntra;
        const char* mensagem;
    };
    // Each case passes the earlier checks and fails the next one, which fixes their order. A value
    // of 0 fails before the users are looked at; "ana" fails the user lookup even with the right
    // password; -10 passes the value check, so only BETO's "b2" fails.
    const QList<Caso> casos{
        {0, "", "", "", "", "O valor não pode ser zero!"},
        {10, "ANA", "x", "ANA", "y", "Os usuários não podem ser iguais!"},
        {10, "ana", "Segredo", "ANA", "Segredo", "Usuário Sai não cadastrado!"},
        {10, "ANA", "errada", "BETO", "b1", "Senha do Usuário Sai é inválida!"},
        {10, "ANA", "segredo", "BET", "b1", "Usuário Entra não cadastrado!"},
        {-10, "ANA", "Segredo", "BETO", "b2", "Senha do Usuário Entra é inválida!"},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.mensagem);
        inst.dialogos.registro.clear();
        EXPECT_EQ(transfere(*base, c.valor, c.sai, c.senhaSai, c.entra, c.senhaEntra), ResultadoCaixa::Fica);
        EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: ") + QString::fromUtf8(c.mensagem)});
    }
    inst.dialogos.registro.clear();
    // A declined confirmation writes no transfer.
    inst.dialogos.responde(false);
    EXPECT_EQ(transfere(*base, 10, "ANA", "Segredo", "BETO", "b1"), ResultadoCaixa::Fica);
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("confirma: Confirma a Transferência?")});
    EXPECT_EQ(transferencias(), 0);
}

TEST_P(Transferencia, NumeroDoDiaTiradoAoGravarEntreDuasEstacoes)
{
    // Yesterday's numbers 1 and 2 do not carry over: today's numbering starts again at 1.
    GravaLinha(*base, QStringLiteral("FechCaii.DB"), {{"Data", Hoje.addDays(-1)}, {"Seq", 1}, {"Valor", 5.0}});
    GravaLinha(*base, QStringLiteral("FechCaii.DB"), {{"Data", Hoje.addDays(-1)}, {"Seq", 2}, {"Valor", 5.0}});
    BaseDados estacao2;
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    int s1 = 0, s2 = 0, s3 = 0;
    // Three confirmations, one for each transfer.
    for (int i = 0; i < 3; ++i)
        inst.dialogos.responde(true);
    EXPECT_EQ(transfere(*base, 150.25, "ANA", "Segredo", "BETO", "b1", &s1), ResultadoCaixa::Gravado);
    // The second station gets 2, because the number is taken from the shared table at save time.
    EXPECT_EQ(transfere(estacao2, 20, "BETO", "b1", "ANA", "Segredo", &s2), ResultadoCaixa::Gravado);
    EXPECT_EQ(transfere(*base, -3, "ANA", "Segredo", "BETO", "b1", &s3), ResultadoCaixa::Gravado);
    EXPECT_EQ(QList<int>({s1, s2, s3}), QList<int>({1, 2, 3}));
    Tabela t(*base, QStringLiteral("FechCaii.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({Hoje, 1}));
    EXPECT_EQ(t.texto(QStringLiteral("Usu_Anterior")), QStringLiteral("ANA"));
    EXPECT_EQ(t.texto(QStringLiteral("Usu_Atual")), QStringLiteral("BETO"));
    EXPECT_EQ(t.dinheiro(QStringLiteral("Valor")), R(150.25));
    // The coupon is the branch's UltimaNota, 4321.
    EXPECT_EQ(t.inteiro(QStringLiteral("Cupom")), 4321);
    EXPECT_EQ(t.hora(QStringLiteral("Hora")), QTime(15, 30, 5));
}

// Each fixture runs on both backends.
INSTANTIATE_TEST_SUITE_P(Bases, CaixaLoja, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, Fechamento, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, Transferencia, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
