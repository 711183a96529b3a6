// The menus as data: visibility, access codes and windows per edition, the window registry,
// the edition-86 check, the customer item's credit flag, the SPC reminder, the caption with
// the user level, the system chooser and the list of windows still to come.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "core/ui/TeclasJanela.h"

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <functional>

#include <QSettings>
#include <QSet>
#include <gtest/gtest.h>

namespace {

// A registry of plain objects that records every showing.
struct RegistroTeste {
    // This makes r the registry the code under test resolves, and replaces showing a window with a
    // record of "objectName mode". The mode is the Exibicao value as an int.
    RegistroTeste() { RegistroJanelas::defineAtual(&r); r.defineExibidor([this](QObject* o, Exibicao m) {
        mostradas << o->objectName() + QStringLiteral(" ") + QString::number(static_cast<int>(m));
    }); }
    ~RegistroTeste()
    {
        // The current registry is unset before r is destroyed, so no later lookup reaches a dead
        // member.
        RegistroJanelas::defineAtual(nullptr);
        // Only objects still in criadas are freed; a test that deletes one itself removes it from
        // this list first.
        qDeleteAll(criadas);
    }
    void registra(const QString& classe)
    {
        // Each factory builds a bare QObject named after the class, so instances and showings can
        // be checked by class name without a real window.
        r.registra(classe, [this, classe]() -> QObject* {
            auto* o = new QObject;
            o->setObjectName(classe);
            criadas << o;
            return o;
        });
    }
    void registraTodas()
    {
        // Every menu class is registered first, then every class the program registry knows, so
        // that any window a menu item opens resolves here.
        for (const QString& c : MenusDefinidos())
            registra(c);
        // Windows already built stand in as fakes too, so a test never opens a real one.
        for (const QString& c : RegistroJanelas::programa().classes())
            registra(c);
    }
    RegistroJanelas r;
    // Lists one entry per showing, in order; a refused code adds nothing.
    QStringList mostradas;
    // Owns every object the factories created, so they can be freed in the destructor.
    QList<QObject*> criadas;
};

// The menus' gate: answers per code, records every code asked.
struct PortaoTeste {
    // The gate records each code it is asked for and grants it unless the code is in recusados,
    // which starts empty.
    PortaoTeste() { DefinePortaoMenus([this](int c) { pedidos << c; return !recusados.contains(c); }); }
    // The gate is cleared on destruction so later menus never call a lambda that captures a dead
    // this.
    ~PortaoTeste() { DefinePortaoMenus({}); }
    QList<int> pedidos;
    QSet<int> recusados;
};

class MenusTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Filial 1 is named MATRIZ, and that name is what the menu captions below append after " :
        // ".
        base = &inst.empresaPadrao();
        Tabela f(*base, QStringLiteral("Filial.DB"));
        ASSERT_TRUE(f.abre());
        f.insere();
        f.defineValor(QStringLiteral("Filial"), 1);
        f.defineValor(QStringLiteral("NOME"), QStringLiteral("MATRIZ"));
        ASSERT_TRUE(f.grava());
        // These globals are reset for each test so that a credit flag granted in one test does not
        // skip code 13 in another.
        GuiaCreditoLiberada = 0;
        ConceitosLiberados = 0;
    }
    // Sets FATLIMCRED on filial 1. Tests pass "S" to make the customer and concepts items also ask
    // for code 13.
    void limitaCredito(const char* valor)
    {
        Tabela f(*base, QStringLiteral("Filial.DB"));
        ASSERT_TRUE(f.abre());
        ASSERT_TRUE(f.procuraChave({1}));
        ASSERT_TRUE(f.edita());
        f.defineValor(QStringLiteral("FATLIMCRED"), valor);
        ASSERT_TRUE(f.grava());
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

// Finds an item by its full " > " path. When the path is missing, the failure is recorded and an
// empty item is returned, so the loop keeps checking the other cases.
ItemResolvido item(const QString& menu, const ContextoMenu& c, const QString& id)
{
    for (const ItemResolvido& i : ResolveMenu(menu, c))
        if (i.id == id)
            return i;
    ADD_FAILURE() << "sem o item " << id.toStdString();
    return {};
}

// One expectation row: the menu class, the context (edition, multi-company, level), the item path,
// and the visibility, codigo and janela that ResolveMenu must report.
struct CasoItem {
    const char* menu;
    int edicao;
    bool multi;
    const char* nivel;
    const char* id;
    bool visivel;
    int codigo;
    const char* janela;
};

TEST(MenusDados, ItensVisiveisCodigoEJanelaPorEdicaoMultiEmpresaENivel)
{
    const char* CR = "TMenuContasReceber";
    const char* LJ = "TMenuConRecLojas";
    const char* CP = "TMenuContasPagar";
    // The same item varies with each input. For example, Baixa Manual gives code 93 and
    // TFoBaixaDupli in edition 0, no code in 164, no window in 152, and the Lojas window in 152
    // multi-company, in 51, or in edition 0 multi-company.
    const CasoItem casos[] = {
        {CR, 0, false, "", "Movimentos > Baixa Manual", true, 93, "TFoBaixaDupli"},
        {CR, 164, false, "", "Movimentos > Baixa Manual", true, -1, "TFoBaixaDupli"},
        {CR, 152, false, "", "Movimentos > Baixa Manual", true, 93, ""},
        {CR, 152, true, "", "Movimentos > Baixa Manual", true, 93, "TFoBaixaDupliLojas"},
        {CR, 51, false, "", "Movimentos > Baixa Manual", true, 93, "TFoBaixaDupliLojas"},
        {CR, 0, true, "", "Movimentos > Baixa Manual", true, 93, "TFoBaixaDupliLojas"},
        {CR, 95, false, "", "Movimentos > Baixa Retorno Bancario", true, 156, "TFoBaixaRetBanco"},
        {CR, 78, false, "", "Movimentos > Baixa Retorno Bancario", true, 93, "TFoBaixaRetBancoFomento"},
        {CR, 150, false, "", "Movimentos > Baixa Duplicatas a Vista", false, -1, "TfoBaixaDuplAvista"},
        {CR, 0, false, "", "Movimentos > Baixa Duplicatas a Vista", true, -1, "TfoBaixaDuplAvista"},
        {CR, 0, false, "", "Movimentos > Baixa Duplicatas p/Cliente", false, -1, "TFoBaixaDuplCliente"},
        {CR, 167, false, "", "Movimentos > Baixa Duplicatas p/Cliente", true, -1, "TFoBaixaDuplCliente"},
        {CR, 51, false, "", "Movimentos > Duplicatas", true, 18, "TFoCadastroDuplicatas"},
        {CR, 0, false, "", "Movimentos > Duplicatas", true, -1, "TFoCadastroDuplicatas"},
        {CR, 201, false, "", "Cadastros > Históricos", true, 113, "TFoCadastroHistoricos"},
        {CR, 155, false, "", "Movimentos > Cheques", true, -1, "TfoCadCheqAditivo"},
        {CR, 0, false, "", "Movimentos > Cheques", true, -1, "TfoCadChequesCli"},
        {CR, 177, false, "", "Cadastros > Clientes", true, -1, "TFoCadastroCliForSimples"},
        {CR, 7, false, "", "Cadastros > Clientes", true, 14, "TFoCadastroCliFor"},
        {CR, 167, false, "", "Consultas > Duplicatas > Cliente", true, -1, "TfoConsDupliCliente"},
        {CR, 0, true, "", "Consultas > Duplicatas > Cliente", true, -1, "TfoConsDupliCliente"},
        {CR, 0, false, "", "Consultas > Duplicatas > Cliente", true, -1, "TFoConsDupliCliFor"},
        {CR, 51, false, "", "Consultas > Simulação de Pagamentos", true, -1, "TfoSimulacaoPagamentosLojas"},
        {CR, 0, true, "", "Consultas > Simulação de Pagamentos", true, -1, "TfoSimulacaoPagamentos"},
        {CR, 82, false, "", "Relatórios > Cadastro > Clientes > Por Vendedor > Modelo 1", true, -1, "TfoRelClientesPorVendedor"},
        {CR, 128, false, "", "Relatórios > Cadastro > Envelopes", true, -1, "TfoImpEnvelopeSacado2"},
        {CR, 132, false, "", "Relatórios > Cadastro > Etiquetas 2 Colunas", true, -1, "TfoEtiqCliVolbren"},
        {CR, 174, false, "", "Relatórios > Cadastro > Etiquetas 2 Colunas", true, -1, "TfoEtiqCliUlmo"},
        {CR, 51, false, "", "Relatórios > Cadastro > Imprime Destinatário e Remetente em Envelope", true, -1, "TfoImprimeDestinatarioRemetenteEmEnvelope"},
        {CR, 167, false, "", "Relatórios > Cadastro > Imprime Destinatário e Remetente em Envelope", false, -1, "TfoImprimeDestinatarioRemetenteEmEnvelope"},
        {CR, 0, true, "", "Relatórios > Movimento > Duplicatas > Cliente", true, -1, "TFoRelDupliPorCliente2"},
        {CR, 51, false, "", "Relatórios > Movimento > Duplicatas > Vencimento", true, -1, "TFoRelDuplicataPorVencimento"},
        {CR, 51, false, "", "Relatórios > Movimento > Fechamento de Período", true, 145, "TfoRelFechaPeriodoQuesna"},
        {CR, 167, false, "", "Relatórios > Movimento > Fechamento de Período", true, -1, "TfoRelFechaPeriodo"},
        {CR, 0, false, "", "Relatórios > Movimento > Comissões", true, 95, "TFoComissao"},
        {CR, 0, false, "", "Consultas > Comissões", true, -1, "TFoComissao"},
        {CR, 0, false, "", "Relatórios > Movimento > Remessa SPC > Exclusão Aviso Retidada", true, 188, "TfoRelExclCadSPC"},
        {CR, 0, false, "", "Relatórios > Movimento > Razão da Contabilidade", false, -1, "TfoRelRazao"},
        {CR, 95, false, "", "Relatórios > Movimento > Razão da Contabilidade", true, -1, "TfoRelRazao"},
        {CR, 10, false, "", "Utilitários > Gravar Nome", true, -1, ""},
        {CR, 0, false, "", "Utilitários > Gravar Nome", true, -1, "TfoGravaNomCliDupli"},
        {CR, 51, false, "", "Utilitários > Relatório de Baixas sem Vendedor", true, -1, "TfoRelBaixasSemVendedor"},
        {CR, 167, false, "", "Utilitários > Excluir Baixas sem Data Contábil", true, -1, "TfoExclBaixaSemDataCon"},
        {CR, 51, false, "", "Utilitários > Excluir Baixas sem Data Contábil", false, -1, "TfoExclBaixaSemDataCon"},
        {CR, 0, false, "", "Utilitários > Senhas", true, 0, "TfoCadSenha"},
        {CR, 0, false, "", "Utilitários > Usuários", true, 0, "TfoCadUsuarios"},
        {CR, 0, false, "", "Utilitários > Trocar Usuário", true, 0, ""},
        {CR, 0, false, "", "Utilitários > Zerar Limite de Credito", true, 163, "TfoZeraLOimiteCredito"},
        {LJ, 167, false, "USU", "Cadastros > Cartas", false, -1, "TfoCadCartas"},
        {LJ, 167, false, "USU", "Movimentos > Duplicatas", false, 69, "TFoCadastroDuplicatas"},
        {LJ, 51, false, "USU", "Movimentos > Duplicatas", true, 69, "TFoCadastroDuplicatas"},
        {LJ, 167, true, "USU", "Movimentos > Baixar Manual", true, 93, "TFoBaixaDupli"},
        {LJ, 51, false, "USU", "Movimentos > Baixar Manual", true, 93, "TFoBaixaDupliLojas"},
        {LJ, 51, false, "USU", "Relatorios > Movimento > Duplicatas por Cliente", false, -1, "TFoRelDuplicataporCliente"},
        {LJ, 51, false, "ADM", "Relatorios > Movimento > Duplicatas por Cliente", true, -1, "TFoRelDuplicataporCliente"},
        {LJ, 167, false, "USU", "Relatorios > Movimento > Duplicatas por Cliente", true, -1, "TFoRelDuplicataporCliente"},
        {LJ, 51, false, "USU", "Relatorios > Movimento > Fechamento de Período", true, 145, "TfoRelFechaPeriodoQuesna"},
        {LJ, 167, false, "USU", "Consultas > Simulação de Pagamentos", true, -1, "TfoSimulacaoPagamentos"},
        {"TMenuBaixaDupli", 51, false, "", "Baixa Manual", false, 93, "TFoBaixaDupli"},
        {"TMenuBaixaDupli", 51, false, "", "Cad.Cheques", true, -1, "TfoCadChequesCli"},
        {"TMenuConRecVolbrenEstag", 132, false, "", "Relatorios > Cadastro > Etiquetas 2 Colunas", true, -1, "TfoEtiqCli2Colunas"},
        {"TMenuConRecVolbrenFilial", 132, false, "", "Cadastros > Clientes", true, -1, "TFoCadastroCliFor"},
        {"TMenuConRecVolbrenFilial", 132, false, "", "Relatorios > Movimento > Títulos de Aditivos", true, -1, "TFoTitulosdeAditivos"},
        {"TMenuConRecVolbrenEstag", 132, false, "", "Relatorios > Movimento > Títulos por Contratante", true, -1, "TFoTitulosPorContratante"},
        {CP, 51, false, "", "Movimentos > Baixa manual", true, 94, "TFoBaixaDupli"},
        {CP, 0, true, "", "Movimentos > Baixa manual", true, 94, "TFoBaixaDupliLojas"},
        {CP, 51, false, "", "Movimentos > Baixa automatica", true, -1, "TFoBaixaAutomatica"},
        {CP, 51, false, "", "Movimentos > Duplicatas", true, -1, "TFoCadastroDuplicatas"},
        {CP, 51, false, "", "Cadastros > Históricos", true, -1, "TFoCadastroHistoricos"},
        {CP, 5, false, "", "Cadastros > Fornecedores", true, 14, "TFoCadastroCliFor"},
        {CP, 0, true, "", "Consultas > Duplicatas > Fornecedor", true, -1, "TfoConsDupliCliente"},
        {CP, 0, false, "", "Relatórios > Movimento > Duplicatas por Vencimento", true, -1, "TFoRelDuplicataPorVencimento"},
        {CP, 0, false, "", "Consultas > Consolidado", true, -1, ""},
    };
    for (const CasoItem& c : casos) {
        ContextoMenu ctx;
        ctx.edicao = c.edicao;
        ctx.multiEmpresas = c.multi;
        ctx.nivel = QString::fromUtf8(c.nivel);
        // Labels every failure with the row's menu, path, edition, multi flag and level, since a
        // single loop covers all rows.
        SCOPED_TRACE(std::string(c.menu) + " " + c.id + " edicao " + std::to_string(c.edicao)
                     + (c.multi ? " multi" : "") + " " + c.nivel);
        const ItemResolvido i = item(QString::fromUtf8(c.menu), ctx, QString::fromUtf8(c.id));
        EXPECT_EQ(i.visivel, c.visivel);
        EXPECT_EQ(i.codigo, c.codigo);
        EXPECT_EQ(i.janela, QString::fromUtf8(c.janela));
    }
}

TEST(MenusDados, LegendasComoOSistemaAsEscreve)
{
    ContextoMenu c;
    c.edicao = 39;
    // Edition 39 renames the customers item while its id path stays the same.
    EXPECT_EQ(item("TMenuContasReceber", c, "Cadastros > Clientes").legenda, QStringLiteral("Associados"));
    c.edicao = 0;
    EXPECT_EQ(item("TMenuContasReceber", c, "Cadastros > Clientes").legenda, QStringLiteral("Clientes"));
    // Captions keep their double blanks and trailing blanks.
    item("TMenuContasReceber", c, "Utilitários > Excluir Registro  do SPC");
    item("TMenuContasReceber", c, "Utilitários > Gerar Arquivo de Texto do Cadastro de Clientes ");
    item("TMenuContasReceber", c, "Relatórios > Movimento > Emissão de Cartas por Sacados  > por Aditivo");
    item("TMenuContasReceber", c, "Relatórios > Cadastro > Etiqutas Clientes Atraso 1 Coluna");
    item("TMenuContasReceber", c, "Consultas > Consulidado");
    QStringList topos;
    // Collects the distinct first path segments in order of first appearance. The store menu
    // spells its top levels without accents, unlike the receivables menu.
    for (const ItemResolvido& i : ResolveMenu("TMenuConRecLojas", c))
        if (!topos.contains(i.id.section(" > ", 0, 0)))
            topos << i.id.section(" > ", 0, 0);
    EXPECT_EQ(topos, (QStringList{"Cadastros", "Movimentos", "Consultas", "Relatorios", "Utilitarios"}));
}

// Every window a menu names is built (registered by the window layer).
TEST(MenusDados, CadaJanelaDosMenusEstaRegistrada)
{
    const RegistroJanelas& programa = RegistroJanelas::programa();
    for (const QString& m : MenusDefinidos())
        EXPECT_TRUE(programa.registrada(m)) << m.toStdString();
    // These two classes are checked by name, apart from MenusDefinidos.
    EXPECT_TRUE(programa.registrada("TMenuSistema"));
    EXPECT_TRUE(programa.registrada("TMenuFilial"));
    // Resolves every menu under each listed edition, both multi-company values and three levels,
    // and requires every window any item names to be registered.
    for (int edicao : {0, 5, 7, 10, 39, 51, 78, 82, 86, 95, 112, 126, 128, 132, 150, 152, 155, 164, 167, 174, 177, 201})
        for (bool multi : {false, true})
            for (const char* nivel : {"", "USU", "ADM"})
                for (const QString& m : MenusDefinidos())
                    for (const ItemResolvido& i : ResolveMenu(m, {edicao, multi, nivel}))
                        if (!i.janela.isEmpty())
                            EXPECT_TRUE(programa.registrada(i.janela))
                                << m.toStdString() << " " << i.id.toStdString() << " " << i.janela.toStdString();
}

TEST_F(MenusTeste, ItemAbreAJanelaDeReferenciaUnicaSemBloquearEsoDepoisDoCodigo)
{
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registra("TFoBaixaDupli");
    EstadoMenu m("TMenuContasReceber");
    // aoExibir reads the filial and builds the caption; indices and enabled states are read after
    // it.
    m.aoExibir();
    EXPECT_EQ(m.legenda(), QStringLiteral("Contas a Receber : MATRIZ"));
    const int baixa = m.indice("Movimentos > Baixa Manual");
    ASSERT_TRUE(m.habilitado(baixa));
    EXPECT_FALSE(m.habilitado(m.indice("Movimentos > Baixa Automatica")));  // its window is still to come

    portao.recusados = {93};
    // With code 93 refused, nothing is created.
    m.aciona(baixa);
    EXPECT_EQ(reg.r.instancia("TFoBaixaDupli"), nullptr);
    portao.recusados.clear();
    m.aciona(baixa);
    QObject* primeira = reg.r.instancia("TFoBaixaDupli");
    ASSERT_NE(primeira, nullptr);
    // A third click shows the existing instance again instead of building a second one. Code 93 is
    // still asked on every click, giving three requests but only one creation.
    m.aciona(baixa);
    EXPECT_EQ(reg.r.instancia("TFoBaixaDupli"), primeira);
    EXPECT_EQ(reg.criadas.size(), 1);
    EXPECT_EQ(portao.pedidos, (QList<int>{93, 93, 93}));
    EXPECT_EQ(reg.mostradas, (QStringList{"TFoBaixaDupli 0", "TFoBaixaDupli 0"}));
    // Released by its own close: the next click creates a new one.
    delete primeira;
    reg.criadas.removeOne(primeira);
    EXPECT_EQ(reg.r.instancia("TFoBaixaDupli"), nullptr);
    m.aciona(baixa);
    EXPECT_NE(reg.r.instancia("TFoBaixaDupli"), nullptr);
}

TEST_F(MenusTeste, ComissoesNaTelaELegendaDaConsultaPorVencimento)
{
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registraTodas();
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    // This consult item sets the title of the window it opens.
    m.aciona("Consultas > Duplicatas > Emissao");
    EXPECT_EQ(reg.r.instancia("TFoConsDupliVencto")->property("windowTitle").toString(),
              QStringLiteral("Consulta Duplicatas por Emissão"));
    m.aciona("Consultas > Comissões");
    // The consult item marks TFoComissao with Tag 1.
    EXPECT_EQ(reg.r.instancia("TFoComissao")->property("Tag").toInt(), 1);
    m.aciona("Relatórios > Movimento > Comissões");
    // Only the report item asked for a code; the two consult items asked none.
    EXPECT_EQ(portao.pedidos, QList<int>{95});
    // The report item reaches the same single instance and leaves its Tag at 1.
    EXPECT_EQ(reg.r.instancia("TFoComissao")->property("Tag").toInt(), 1);
}

TEST_F(MenusTeste, Edicao86PedeCodigo150NaPrimeiraAberturaDeCadaExibicao)
{
    // Edition 86 adds a code 150 check the first time each top-level menu drops down in a showing.
    inst.sessao.EdicaoFilial = 86;
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registraTodas();
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    const int dados = m.indice("Consultas > Dados Cadastrais");
    const int lojas = m.indice("Consultas > Pagamentos por Cliente Lojas");
    const int cadastro = m.indice("Relatórios > Cadastro > Crédito");
    const int recibo = m.indice("Relatórios > Recibo");
    // Refusing 150 disables some items under Consultas, such as Dados Cadastrais and Vencimento,
    // but Pagamentos por Cliente Lojas and Relatórios > Cadastro > Crédito stay enabled.
    portao.recusados = {150};
    m.aoAbrirMenu("Consultas");
    EXPECT_FALSE(m.habilitado(dados));
    EXPECT_FALSE(m.habilitado(m.indice("Consultas > Duplicatas > Vencimento")));
    EXPECT_TRUE(m.habilitado(lojas));
    EXPECT_TRUE(m.habilitado(cadastro));
    portao.recusados.clear();
    // The code is now granted, but this menu was already checked in this showing, so nothing is
    // asked and the items stay disabled.
    m.aoAbrirMenu("Consultas");  // later drop-downs do nothing
    EXPECT_FALSE(m.habilitado(dados));
    EXPECT_EQ(portao.pedidos, QList<int>{150});

    // Relatórios has not dropped down yet in this showing, so code 150 is asked again, and
    // granting it leaves its items enabled.
    m.aoAbrirMenu("Relatórios");
    EXPECT_TRUE(m.habilitado(cadastro));
    EXPECT_TRUE(m.habilitado(recibo));
    EXPECT_EQ(portao.pedidos, (QList<int>{150, 150}));

    // A new showing resets the per-menu checks; granting 150 now enables Dados Cadastrais, with
    // the third request.
    m.aoExibir();  // the next showing asks again
    m.aoAbrirMenu("Consultas");
    EXPECT_TRUE(m.habilitado(dados));
    EXPECT_EQ(portao.pedidos.size(), 3);
}

TEST_F(MenusTeste, Edicao86NuncaHabilitaItemCujaJanelaAindaNaoExiste)
{
    inst.sessao.EdicaoFilial = 86;
    RegistroTeste reg;
    PortaoTeste portao;
    // Only the Dados Cadastrais window is registered, and the gate grants every code.
    reg.registra("TfoInfCadastrais");
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    m.aoAbrirMenu("Consultas");
    EXPECT_TRUE(m.habilitado(m.indice("Consultas > Dados Cadastrais")));
    // Granting 150 does not enable an item whose window is not registered.
    EXPECT_FALSE(m.habilitado(m.indice("Consultas > Total Transferência Icms")));
    EXPECT_FALSE(m.habilitado(m.indice("Consultas > Consulidado")));  // does nothing: never offered
}

// A clerk never meets an enabled item that does nothing: each one shows a window, asks its code
// or a question, or closes the menu.
TEST_F(MenusTeste, TodoItemHabilitadoFazAlgumaCoisa)
{
    // Every window is registered, so each enabled item can show something that gets counted.
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registraTodas();
    // Dialogs with no scripted answer are cancelled, so the loop never waits on a question.
    inst.dialogos.semRoteiroCancela = true;
    for (int edicao : {0, 5, 39, 51, 86, 132, 167})
        for (bool multi : {false, true})
            for (const QString& menu : MenusDefinidos()) {
                // The session is set before EstadoMenu is built and shown, because aoExibir reads
                // it.
                inst.sessao.EdicaoFilial = edicao;
                inst.sessao.EmpresaMultiEmpresas = multi;
                EstadoMenu m(menu);
                m.aoExibir();
                for (int i = 0; i < m.itens().size(); ++i) {
                    if (m.itens().at(i).tipo == TipoItem::Separador || !m.visivel(i) || !m.habilitado(i))
                        continue;
                    // An item counts as doing something if it closes the menu or adds to the
                    // showings, the gate requests or the dialog log.
                    const auto antes = std::make_tuple(reg.mostradas.size(), portao.pedidos.size(), inst.dialogos.registro.size());
                    const bool fecha = m.aciona(i) == EstadoMenu::Resultado::Fecha;
                    const auto depois = std::make_tuple(reg.mostradas.size(), portao.pedidos.size(), inst.dialogos.registro.size());
                    EXPECT_TRUE(fecha || antes != depois)
                        << menu.toStdString() << " " << edicao << (multi ? " multi " : " ") << m.itens().at(i).id().toStdString();
                }
            }
}

TEST_F(MenusTeste, ClientesAcertaGuiaDeCreditoMesmoQuandoRecusado)
{
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registraTodas();
    // With the credit limit on, the customer item also asks code 13.
    limitaCredito("S");
    inst.sessao.EdicaoFilial = 5;
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    portao.recusados = {14};
    m.aciona("Cadastros > Clientes");
    // Code 14 is refused, yet code 13 is still asked, and granting it sets the flag; the customer
    // window is still not created.
    EXPECT_EQ(portao.pedidos, (QList<int>{14, 13}));
    EXPECT_EQ(GuiaCreditoLiberada, 1);
    EXPECT_EQ(reg.r.instancia("TFoCadastroCliFor"), nullptr);

    // Granted once: no code 13 until the customer window clears the flag.
    portao.recusados.clear();
    portao.pedidos.clear();
    // The flag is already 1, so only code 14 is asked, and the window opens.
    m.aciona("Cadastros > Clientes");
    EXPECT_EQ(portao.pedidos, QList<int>{14});
    EXPECT_NE(reg.r.instancia("TFoCadastroCliFor"), nullptr);
    GuiaCreditoLiberada = 0;
    // After clearing the flag, a refused 13 leaves it at 0.
    portao.recusados = {13};
    m.aciona("Cadastros > Clientes");
    EXPECT_EQ(GuiaCreditoLiberada, 0);

    // The payables item never touches the flag.
    EstadoMenu p("TMenuContasPagar");
    p.aoExibir();
    portao.pedidos.clear();
    // The payables suppliers item asks only code 14 and leaves the flag alone, even with the
    // credit limit on.
    p.aciona("Cadastros > Fornecedores");
    EXPECT_EQ(portao.pedidos, QList<int>{14});
    EXPECT_EQ(GuiaCreditoLiberada, 0);
}

TEST_F(MenusTeste, ConceitosPedeCodigo13SoAteSerLiberado)
{
    RegistroTeste reg;
    PortaoTeste portao;
    reg.registraTodas();
    limitaCredito("S");
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    portao.recusados = {13};
    // With 13 refused, the concepts window is not created.
    m.aciona("Cadastros > Conceitos");
    EXPECT_EQ(reg.r.instancia("TFoCadastroConceitos"), nullptr);
    portao.recusados.clear();
    m.aciona("Cadastros > Conceitos");
    m.aciona("Cadastros > Conceitos");
    // Once 13 is granted, later clicks skip it: three clicks give two requests.
    EXPECT_EQ(portao.pedidos, (QList<int>{13, 13}));
    EXPECT_NE(reg.r.instancia("TFoCadastroConceitos"), nullptr);
}

TEST_F(MenusTeste, SenhaDoArquivoDeDuplicatasPagasGuardadaComoHash)
{
    RegistroTeste reg;
    reg.registraTodas();
    QSettings ini(inst.arquivo("xeva.ini"), QSettings::IniFormat);
    // The ini keeps only the hash of the password, under Sessao/SenhaDuplicatasPagas.
    ini.setValue("Sessao/SenhaDuplicatasPagas", HashSenha("kuv482"));
    ini.sync();
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    // The same letters in upper case are rejected, so the check is case sensitive.
    inst.dialogos.responde("KUV482");
    m.aciona("Utilitários > Gravar Duplicatas Pagas em Outra Tabela");
    EXPECT_EQ(reg.r.instancia("TfoGravaDupPagasNoutraTab"), nullptr);
    // A wrong password shows only the prompt, with no error message after it.
    EXPECT_EQ(inst.dialogos.registro, QStringList{"pedeSenha: Senha / Senha"});  // nothing else shown
    inst.dialogos.responde("kuv482");
    m.aciona("Utilitários > Gravar Duplicatas Pagas em Outra Tabela");
    EXPECT_NE(reg.r.instancia("TfoGravaDupPagasNoutraTab"), nullptr);
}

TEST_F(MenusTeste, LembreteSpcACada20SegundosNasEdicoesDoLembrete)
{
    Tabela spc(*base, QStringLiteral("RegSpc.DB"));
    ASSERT_TRUE(spc.abre());
    EstadoMenu vazio("TMenuContasReceber");
    inst.sessao.EdicaoFilial = 142;
    // Edition 142 turns the reminder on for the receivables menu.
    vazio.aoExibir();
    EXPECT_TRUE(vazio.lembreteLigado());
    QStringList timer;
    const auto liga = [&](bool l) { timer << (l ? "liga" : "desliga"); };
    // With RegSpc empty, a tick shows nothing and does not touch the timer, because timer holds
    // only the second tick's calls below.
    vazio.tickLembrete(liga);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());

    // Two rows are inserted, ZULMIRA with code 20 before ANTONIO with code 10.
    for (const auto& [cod, nome] : {std::pair{20, "ZULMIRA"}, std::pair{10, "ANTONIO"}}) {
        spc.insere();
        spc.defineValor("Filial", 1);
        spc.defineValor("Cod_CliFor", cod);
        spc.defineValor("Documento", "123");
        spc.defineValor("TipoDoc", "CRE");
        spc.defineValor("Emissao", QDate(2026, 1, 2));
        spc.defineValor("Nome", nome);
        ASSERT_TRUE(spc.grava());
    }
    vazio.tickLembrete(liga);
    // One tick shows one message, here for ANTONIO, not one per row.
    EXPECT_EQ(inst.dialogos.registro, QStringList{"mensagem: Não esqueça de retirar o registro de ANTONIO do SPC!"});
    // The timer is stopped before the message and started again after it.
    EXPECT_EQ(timer, (QStringList{"desliga", "liga"}));

    inst.dialogos.registro.clear();
    inst.sessao.EdicaoFilial = 0;
    EstadoMenu outra("TMenuContasReceber");
    outra.aoExibir();
    // In edition 0 the receivables menu has no reminder, and its ticks show nothing.
    EXPECT_FALSE(outra.lembreteLigado());
    outra.tickLembrete(liga);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());

    // The store menu reminds in every edition.
    EstadoMenu loja("TMenuConRecLojas");
    loja.aoExibir();
    // The store menu's reminder is on even in edition 0.
    EXPECT_TRUE(loja.lembreteLigado());
    loja.tickLembrete(liga);
    EXPECT_EQ(inst.dialogos.registro.size(), 1);
}

TEST_F(MenusTeste, Edicao51MostraONivelNaLegendaEAcompanhaATroca)
{
    inst.sessao.EdicaoFilial = 51;
    inst.sessao.NivelUsuario = "SUP";
    EstadoMenu m("TMenuContasReceber");
    m.aoExibir();
    EXPECT_TRUE(m.nivelLigado());
    EXPECT_EQ(m.legenda(), QStringLiteral("Contas a Receber : MATRIZ - SUP"));
    // tickNivel returns true only when the session level differs from the one in the caption, and
    // then rebuilds the caption.
    EXPECT_FALSE(m.tickNivel());
    inst.sessao.NivelUsuario = "USU";
    EXPECT_TRUE(m.tickNivel());
    EXPECT_EQ(m.legenda(), QStringLiteral("Contas a Receber : MATRIZ - USU"));

    // Before anyone logs in the level is empty, and the caption has no separator for it; the
    // level comes in with the login.
    for (const char* menu : {"TMenuContasReceber", "TMenuConRecLojas"}) {
        SCOPED_TRACE(menu);
        // With an empty level, the caption has no " - " suffix. The store menu carries the same
        // receivables caption.
        inst.sessao.NivelUsuario.clear();
        EstadoMenu antes(QString::fromLatin1(menu));
        antes.aoExibir();
        EXPECT_TRUE(antes.nivelLigado());
        EXPECT_EQ(antes.legenda(), QStringLiteral("Contas a Receber : MATRIZ"));
        inst.sessao.NivelUsuario = "ADM";
        EXPECT_TRUE(antes.tickNivel());
        EXPECT_EQ(antes.legenda(), QStringLiteral("Contas a Receber : MATRIZ - ADM"));
    }

    EstadoMenu pagar("TMenuContasPagar");
    pagar.aoExibir();
    // The payables menu has no level tracking in edition 51.
    EXPECT_FALSE(pagar.nivelLigado());
    EXPECT_EQ(pagar.legenda(), QStringLiteral("Contas a Pagar : MATRIZ"));
    EstadoMenu fluxo("TMenuFluxodeCaixa");
    // Before aoExibir the menu keeps its built-in caption; showing replaces it with the system
    // name and the filial.
    EXPECT_EQ(fluxo.legenda(), QStringLiteral("Menu do Fluxo de Caixa"));
    fluxo.aoExibir();
    EXPECT_EQ(fluxo.legenda(), QStringLiteral("Sistemas Fluxo de Caixa : MATRIZ"));
}

// One system row: the enum passed to EntraSistema, its access code, the menu class it opens, and
// the SistemaAtual and TituloSistema it must leave in the session.
struct CasoSistema {
    SistemaEscolhido sistema;
    int codigo;
    const char* menu;
    const char* sistemaAtual;
    const char* titulo;
};

TEST_F(MenusTeste, EscolhaDoSistemaPedeSeuCodigoEAcertaASessao)
{
    const CasoSistema casos[] = {
        {SistemaEscolhido::ContasPagar, 26, "TMenuContasPagar", "1", "CONTAS A PAGAR"},
        {SistemaEscolhido::ContasReceber, 25, "TMenuContasReceber", "0", "CONTAS A RECEBER"},
        {SistemaEscolhido::FluxoCaixa, 97, "TMenuFluxodeCaixa", "X", "FLUXO DE CAIXA"},
    };
    for (const CasoSistema& c : casos) {
        SCOPED_TRACE(c.menu);
        // A new registry and gate for each case keep the request and showing counts per system.
        RegistroTeste reg;
        reg.registraTodas();
        PortaoTeste portao;
        // Both session fields start at fixed values so a refusal can be seen to leave them
        // unchanged. In the FluxoCaixa row the expected SistemaAtual is also "X".
        inst.sessao.SistemaAtual = "X";
        inst.sessao.TituloSistema = "Y";
        portao.recusados = {c.codigo};
        // When the code is refused, the menu is created but not shown, and false is returned.
        EXPECT_FALSE(EntraSistema(c.sistema));
        EXPECT_NE(reg.r.instancia(c.menu), nullptr);  // created, stays hidden
        EXPECT_TRUE(reg.mostradas.isEmpty());
        EXPECT_EQ(inst.sessao.SistemaAtual, QStringLiteral("X"));
        portao.recusados.clear();
        EXPECT_TRUE(EntraSistema(c.sistema));
        EXPECT_EQ(portao.pedidos, (QList<int>{c.codigo, c.codigo}));
        // When granted, the code is asked again and the menu is shown once, with mode 2.
        EXPECT_EQ(reg.mostradas, QStringList{QString::fromUtf8(c.menu) + " 2"});
        EXPECT_EQ(inst.sessao.SistemaAtual, QString::fromUtf8(c.sistemaAtual));
        EXPECT_EQ(inst.sessao.TituloSistema, QString::fromUtf8(c.titulo));
        EXPECT_EQ(inst.sessao.NomeModulo, QString::fromUtf8(c.titulo));
    }
}

TEST_F(MenusTeste, Edicao51NaBaseMatrizEscondeContasAReceber)
{
    inst.sessao.EdicaoFilial = 51;
    inst.sessao.BaseMatriz = true;
    // Receivables is hidden only when edition 51 is on the matriz base; edition 167 on the same
    // base shows it.
    EXPECT_FALSE(ContasReceberVisivel());
    inst.sessao.BaseMatriz = false;
    EXPECT_TRUE(ContasReceberVisivel());
    inst.sessao.EdicaoFilial = 167;
    inst.sessao.BaseMatriz = true;
    EXPECT_TRUE(ContasReceberVisivel());
}

}  // namespace

#include "core/ui/TMenuContasReceber.h"

#include <QAction>
#include <QApplication>
#include <QTimer>

namespace {

TEST_F(MenusTeste, JanelaDoMenuSegueOsDadosAoSerMostrada)
{
    GaranteAplicacao();
    inst.sessao.EdicaoFilial = 150;
    auto* m = new TMenuContasReceber;
    // Before showing, the widget keeps its built-in title, double blank included; show applies the
    // data-driven caption.
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Contas a  Receber"));
    m->show();
    EXPECT_EQ(m->windowTitle(), QStringLiteral("Contas a Receber : MATRIZ"));
    // Edition 150 hides this item, as in the table row for edition 150.
    EXPECT_FALSE(m->acao("Movimentos > Baixa Duplicatas a Vista")->isVisible());
    EXPECT_TRUE(m->acao("Movimentos > Baixa Manual")->isVisible());
    EXPECT_TRUE(m->acao("Movimentos > Baixa Manual")->isEnabled());
    EXPECT_TRUE(m->acao("Utilitários > Senhas")->isEnabled());
    EXPECT_TRUE(m->acao("Utilitários > Trocar Usuário")->isEnabled());
    // Edition 150 has no SPC reminder, so its timer is never started.
    EXPECT_FALSE(m->timerLembrete()->isActive());
    m->acao("Cadastros > Sair")->trigger();
    // Pending events and deferred deletes are flushed so that any deleteLater that Sair scheduled
    // runs inside this test.
    QApplication::processEvents();
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
// The mnemonic letter of a caption ("" without one; "&&" is a plain "&").
QString mnemonico(const QString& texto)
{
    QString r;
    // The loop stops one short of the end, so a trailing '&' adds nothing. A doubled "&&" is
    // skipped as a literal. Every mnemonic letter found is appended, so a size of 1 means exactly
    // one.
    for (int i = 0; i + 1 < texto.size(); ++i) {
        if (texto.at(i) != QLatin1Char('&'))
            continue;
        if (texto.at(i + 1) == QLatin1Char('&')) {
            ++i;
            continue;
        }
        r += texto.at(i + 1).toUpper();
    }
    return r;
}

TEST(Mnemonicos, UmaLetraPorLegendaSemRepetirEnquantoHaLetras)
{
    EXPECT_EQ(ComMnemonicos({"Cadastros", "Consultas", "Relatórios", "Sair", "P&D"}),
              (QStringList{"&Cadastros", "C&onsultas", "&Relatórios", "&Sair", "&P&&D"}));
    // The separator and "É" come back unchanged.
    EXPECT_EQ(ComMnemonicos({"-", "É"}), (QStringList{"-", "É"}));
    QStringList muitas;
    for (int i = 0; i < 30; ++i)
        muitas << QStringLiteral("Item %1").arg(i);
    // The 30 captions share only 14 distinct characters, so letters must repeat, yet each caption
    // still gets exactly one mnemonic.
    for (const QString& t : ComMnemonicos(muitas))
        EXPECT_EQ(mnemonico(t).size(), 1) << t.toStdString();
}

// Every menu window: each menu and item has its key (Alt+letter), the menu bar's titles keys of
// their own, and F10 opens the first menu.
TEST_F(MenusTeste, MenusPeloTecladoComAtalhosEF10)
{
    GaranteAplicacao();
    // Installs the key handling that makes F10 open the menu bar.
    InstalaTeclasJanelas();
    PortaoTeste portao;
    for (const QString& classe : MenusDefinidos()) {
        // Real windows are taken from the program registry, and each must be a QMainWindow to have
        // a menu bar.
        QPointer<QObject> o = RegistroJanelas::programa().obtem(classe);
        auto* janela = qobject_cast<QMainWindow*>(o.data());
        ASSERT_NE(janela, nullptr) << classe.toStdString();
        janela->show();
        QMenuBar* barra = janela->menuBar();
        QStringList topo;
        // Walks the visible, non-separator actions recursively, requiring one mnemonic each. The
        // letters of the bar's own titles are collected to check they are unique.
        std::function<void(QWidget*, const QString&)> confere = [&](QWidget* w, const QString& onde) {
            for (QAction* a : w->actions()) {
                if (a->isSeparator() || !a->isVisible())
                    continue;
                EXPECT_EQ(mnemonico(a->text()).size(), 1) << classe.toStdString() << " " << (onde + a->text()).toStdString();
                if (w == barra)
                    topo << mnemonico(a->text());
                if (a->menu())
                    confere(a->menu(), onde + a->text() + QStringLiteral(" > "));
            }
        };
        confere(barra, QString());
        EXPECT_EQ(QSet<QString>(topo.begin(), topo.end()).size(), topo.size()) << classe.toStdString() << " " << topo.join(' ').toStdString();
        QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QApplication::sendEvent(janela, &f10);
        // F10 must leave an active action on the bar.
        EXPECT_NE(barra->activeAction(), nullptr) << classe.toStdString();
        // Closes any popup F10 opened before the window is deleted and the next menu is tested.
        if (QWidget* p = QApplication::activePopupWidget())
            p->close();
        delete o.data();
    }
}

}  // namespace
