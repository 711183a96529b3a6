// The branch entry: branch list, code 38, session set-up, cash opening, the edition's menu and
// the update scripts, in that order.

#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "core/EntradaFilial.h"
#include "core/Impressao.h"
#include "core/Menus.h"
#include "core/TDMFilial.h"
#include "core/Tabela.h"

#include <QFile>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

struct FilialTeste {
    int numero = 1;
    QString nome = QStringLiteral("MATRIZ");
    int edicao = 0;
    QString cidade;
    int modeloNf = 0;
    bool fechaCaixa = false;
    bool termServ = false;
};

class EntradaFilialTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        base = &inst.empresaPadrao();
        inst.sessao.CodigoFilial = 0;
        inst.sessao.CodigoFilialTexto.clear();
    }

    void criaFiliais(const QList<FilialTeste>& filiais)
    {
        Tabela t(*base, QStringLiteral("Filial.DB"));
        QString erro;
        ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
        for (const FilialTeste& f : filiais) {
            t.insere();
            t.defineValor(QStringLiteral("Filial"), f.numero);
            t.defineValor(QStringLiteral("NOME"), f.nome);
            t.defineValor(QStringLiteral("FATMODNF"), f.edicao);
            t.defineValor(QStringLiteral("FIL_CIDADE"), f.cidade);
            t.defineValor(QStringLiteral("ModeloNF"), f.modeloNf);
            t.defineValor(QStringLiteral("FechaCaixa"), f.fechaCaixa);
            t.defineValor(QStringLiteral("TermServ"), f.termServ);
            t.defineValor(QStringLiteral("DIRCOBOL"), QStringLiteral("C:\\COBOL"));
            ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
        }
    }

    void diaDeCaixa(const QDate& dia, double fechamento)
    {
        Tabela t(*base, QStringLiteral("FechCaix.db"));
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Data"), dia);
        t.defineValor(QStringLiteral("Vlr_Abertura"), 10.0);
        t.defineValor(QStringLiteral("Vlr_Fechamento"), fechamento);
        ASSERT_TRUE(t.grava());
    }

    // An entry whose steps record themselves in `passos`.
    std::unique_ptr<EntradaFilial> entrada(bool acesso38 = true, bool acesso151 = true)
    {
        auto e = std::make_unique<EntradaFilial>(*dm);
        e->pedeSenha = [this, acesso38, acesso151](int codigo, int filial) {
            passos << QStringLiteral("codigo %1 filial %2").arg(codigo).arg(filial);
            return codigo == 38 ? acesso38 : codigo == 151 ? acesso151 : true;
        };
        e->aberturaCaixa = [this](const QDate& d) { passos << QStringLiteral("abertura ") + d.toString(Qt::ISODate); };
        e->verificaScripts = [this] { passos << QStringLiteral("scripts"); };
        e->abreMenu = [this](const DecisaoMenu& d) { passos << QStringLiteral("menu ") + d.janela; };
        e->escondeJanela = [this] { passos << QStringLiteral("esconde"); };
        e->hoje = [] { return QDate(2026, 12, 14); };
        return e;
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
    std::unique_ptr<TDMFilial> dm = std::make_unique<TDMFilial>();
    QStringList passos;
};

TEST_F(EntradaFilialTeste, ListaNoFormatoDoNumeroEEntraPeloNumeroMesmoComNomesIguaisEFilialMil)
{
    criaFiliais({{1, "MATRIZ"}, {2, "LOJA"}, {3, "LOJA"}, {1000, "DEPOSITO CENTRAL"}});
    auto e = entrada();
    ASSERT_TRUE(e->aoExibir());
    EXPECT_EQ(e->entradas(), (QStringList{"001-MATRIZ", "002-LOJA", "003-LOJA", "1000-DEPOSITO CENTRAL"}));
    EXPECT_EQ(e->selecionada(), 0);

    e->seleciona(2);  // the second "LOJA"
    EXPECT_EQ(e->confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(inst.sessao.CodigoFilial, 3);
    EXPECT_EQ(inst.sessao.CodigoFilialTexto, QStringLiteral("3"));
    EXPECT_EQ(passos.first(), QStringLiteral("codigo 38 filial 3"));

    auto outra = entrada();
    ASSERT_TRUE(outra->aoExibir());
    outra->seleciona(3);
    EXPECT_EQ(outra->confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(inst.sessao.CodigoFilial, 1000);
    EXPECT_EQ(inst.sessao.NomeFilial, QStringLiteral("DEPOSITO CENTRAL"));
}

TEST_F(EntradaFilialTeste, PreencheASessaoEOsPadroesDeImpressao)
{
    criaFiliais({{7, "FILIAL SETE", 95, "PELOTAS", 0, false, true}, {8, "FILIAL OITO", 95, "", 21}});
    Impressao().TipoImpressao = 'G';
    Impressao().PrefixoImpressao = QStringLiteral("x");
    auto e = entrada();
    ASSERT_TRUE(e->aoExibir());
    EXPECT_TRUE(e->listaHabilitada());
    EXPECT_EQ(e->confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_FALSE(e->listaHabilitada());
    EXPECT_EQ(inst.sessao.CodigoFilial, 7);
    EXPECT_EQ(inst.sessao.NomeFilial, QStringLiteral("FILIAL SETE"));
    EXPECT_EQ(inst.sessao.EdicaoFilial, 95);
    EXPECT_EQ(inst.sessao.CodModeloDuplicata, 95);
    EXPECT_TRUE(inst.sessao.TerminalServer);
    EXPECT_EQ(inst.sessao.DiretorioCliente, QStringLiteral("C:\\COBOL"));
    EXPECT_EQ(Impressao().TipoImpressao, 'T');
    EXPECT_EQ(Impressao().PrefixoImpressao, QString(QChar(18)));

    // ModeloNF wins over the edition; Servidor.txt beside the program turns remote printing off.
    QFile servidor(inst.arquivo(QStringLiteral("Servidor.txt")));
    ASSERT_TRUE(servidor.open(QIODevice::WriteOnly));
    servidor.close();
    auto f = entrada();
    ASSERT_TRUE(f->aoExibir());
    f->seleciona(1);
    f->confirma();
    EXPECT_EQ(inst.sessao.CodModeloDuplicata, 21);
    criaFiliais({{9, "NOVE", 0, "", 0, false, true}});
    dm = std::make_unique<TDMFilial>();
    auto g = entrada();
    ASSERT_TRUE(g->aoExibir());
    g->seleciona(2);
    g->confirma();
    EXPECT_EQ(inst.sessao.CodigoFilial, 9);
    EXPECT_FALSE(inst.sessao.TerminalServer);
}

TEST_F(EntradaFilialTeste, FilialQueSumiuSoOfereceOsScripts)
{
    criaFiliais({{1, "MATRIZ"}, {2, "FILIAL"}});
    auto e = entrada();
    ASSERT_TRUE(e->aoExibir());
    Tabela t(*base, QStringLiteral("Filial.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({2}));
    ASSERT_TRUE(t.exclui());
    dm->Filial.atualiza();
    e->seleciona(1);
    EXPECT_EQ(e->confirma(), EntradaFilial::Resultado::SoScripts);
    EXPECT_EQ(passos, QStringList{QStringLiteral("scripts")});
    EXPECT_EQ(inst.sessao.CodigoFilial, 0);
}

// Which menu opens and what the session's system becomes.
struct CasoMenu {
    int edicao;
    bool acesso38;
    const char* nivel;
    const char* usuario;
    const char* cidade;
    const char* menu;          // "" = the branch window stays
    const char* sistema;
    const char* titulo;
};

TEST_F(EntradaFilialTeste, MenuDaEdicaoEOSistemaDaSessao)
{
    QSettings ini(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Sessao/CidadeEdicao132"), QStringLiteral("VENANCIO AIRES"));
    ini.sync();

    const CasoMenu casos[] = {
        {0, true, "USU", "JOAO", "", "TMenuSistema", "", ""},
        {0, false, "ADM", "JOAO", "", "", "", ""},
        {95, false, "", "", "", "", "", ""},
        {51, false, "ADM", "JOAO", "", "TMenuBaixaDupli", "0", "CONTAS A RECEBER"},
        {167, false, "", "", "", "TMenuBaixaDupli", "0", "CONTAS A RECEBER"},
        {51, true, "USU", "JOAO", "", "TMenuConRecLojas", "0", "CONTAS A RECEBER"},
        {167, true, "", "", "", "TMenuConRecLojas", "0", "CONTAS A RECEBER"},
        {51, true, "ADM", "JOAO", "", "TMenuSistema", "", ""},
        {132, true, "USU", "ESTAGI", "Venancio Aires", "TMenuConRecVolbrenFilial", "0", "CONTAS A RECEBER"},
        {132, true, "USU", "JOAO", "VENANCIO AIRES", "TMenuConRecVolbrenFilial", "0", "CONTAS A RECEBER"},
        {132, true, "USU", "ESTAGI", "LAJEADO", "TMenuConRecVolbrenEstag", "0", "CONTAS A RECEBER"},
        {132, true, "ADM", "JOAO", "LAJEADO", "TMenuSistema", "", ""},
        {132, true, "USU", "", "LAJEADO", "TMenuSistema", "", ""},
    };
    int numero = 0;
    for (const CasoMenu& c : casos) {
        ++numero;
        SCOPED_TRACE(QStringLiteral("edicao %1 acesso38 %2 nivel %3 usuario %4 cidade %5")
                         .arg(c.edicao).arg(c.acesso38).arg(c.nivel, c.usuario, c.cidade).toStdString());
        criaFiliais({{numero, QStringLiteral("FILIAL %1").arg(numero), c.edicao, QString::fromUtf8(c.cidade)}});
        inst.sessao.NivelUsuario = QString::fromUtf8(c.nivel);
        inst.sessao.CodigoUsuario = QString::fromUtf8(c.usuario);
        inst.sessao.SistemaAtual.clear();
        inst.sessao.TituloSistema.clear();
        passos.clear();
        dm = std::make_unique<TDMFilial>();
        auto e = entrada(c.acesso38);
        ASSERT_TRUE(e->aoExibir());
        e->seleciona(numero - 1);
        const auto r = e->confirma();
        const QString menu = QString::fromUtf8(c.menu);
        if (menu.isEmpty()) {
            EXPECT_EQ(r, EntradaFilial::Resultado::Fica);
            EXPECT_EQ(passos, QStringList{QStringLiteral("codigo 38 filial %1").arg(numero)});
        } else {
            EXPECT_EQ(r, EntradaFilial::Resultado::MenuAberto);
            EXPECT_EQ(passos, (QStringList{QStringLiteral("codigo 38 filial %1").arg(numero), "esconde",
                                           "menu " + menu, "scripts"}));
        }
        EXPECT_EQ(inst.sessao.SistemaAtual, QString::fromUtf8(c.sistema));
        EXPECT_EQ(inst.sessao.TituloSistema, QString::fromUtf8(c.titulo));
    }
}

TEST_F(EntradaFilialTeste, AberturaDeCaixaQuandoOUltimoDiaNaoEHoje)
{
    criaFiliais({{1, "MATRIZ", 0, "", 0, true}});
    diaDeCaixa(QDate(2026, 12, 10), 55.5);
    diaDeCaixa(QDate(2026, 12, 11), 123.45);
    ValorUltimoFechamento = Dinheiro();
    auto e = entrada();
    ASSERT_TRUE(e->aoExibir());
    EXPECT_EQ(e->confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(passos, (QStringList{"codigo 38 filial 1", "abertura 2026-12-14", "esconde", "menu TMenuSistema",
                                   "scripts"}));
    EXPECT_EQ(ValorUltimoFechamento, Dinheiro::deDouble(123.45));
}

TEST_F(EntradaFilialTeste, CaixaJaFechadoPedeCodigo151EParaQuandoRecusado)
{
    criaFiliais({{1, "MATRIZ", 0, "", 0, true}});
    diaDeCaixa(QDate(2026, 12, 14), 80.0);
    auto e = entrada(true, false);
    ASSERT_TRUE(e->aoExibir());
    EXPECT_EQ(e->confirma(), EntradaFilial::Resultado::Fica);
    EXPECT_EQ(passos, (QStringList{"codigo 38 filial 1", "codigo 151 filial -1"}));
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Caixa já fechado")});

    passos.clear();
    auto f = entrada(true, true);
    ASSERT_TRUE(f->aoExibir());
    EXPECT_EQ(f->confirma(), EntradaFilial::Resultado::MenuAberto);
    EXPECT_EQ(passos, (QStringList{"codigo 38 filial 1", "codigo 151 filial -1", "esconde", "menu TMenuSistema",
                                   "scripts"}));
}

TEST_F(EntradaFilialTeste, CaixaDeHojeAbertoOuSemCodigo38NaoOfereceAbertura)
{
    criaFiliais({{1, "MATRIZ", 0, "", 0, true}, {2, "LOJA", 51, "", 0, true}});
    diaDeCaixa(QDate(2026, 12, 14), 0.0);
    auto e = entrada();
    ASSERT_TRUE(e->aoExibir());
    e->confirma();
    EXPECT_EQ(passos, (QStringList{"codigo 38 filial 1", "esconde", "menu TMenuSistema", "scripts"}));

    // A store entry without code 38 never offers the cash opening.
    Tabela t(*base, QStringLiteral("FechCaix.db"));
    ASSERT_TRUE(t.abre());
    t.primeiro();
    ASSERT_TRUE(t.exclui());
    passos.clear();
    auto f = entrada(false);
    ASSERT_TRUE(f->aoExibir());
    f->seleciona(1);
    f->confirma();
    EXPECT_EQ(passos, (QStringList{"codigo 38 filial 2", "esconde", "menu TMenuBaixaDupli", "scripts"}));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

}  // namespace

// The branch tables of the program's data module, left open when the branch window goes without
// closing them, never show the first company's rows once a second company is chosen.
TEST(TDMFilialEmpresas, SegundaEmpresaDaSessaoLeSuasProprias)
{
    InstalacaoTeste inst;
    const QList<std::pair<QString, QString>> empresas{{QStringLiteral("NORVEL\\UM"), QStringLiteral("MATRIZ UM")},
                                                      {QStringLiteral("NORVEL\\DOIS"), QStringLiteral("MATRIZ DOIS")}};
    inst.criaEmpresas({{1, QStringLiteral("EMPRESA UM"), empresas[0].first},
                       {2, QStringLiteral("EMPRESA DOIS"), empresas[1].first}});
    for (const auto& [pasta, nome] : empresas) {
        ASSERT_TRUE(inst.abreEmpresa(pasta));
        GravaLinha(BaseDados::Norvel(), "Filial.DB", {{"Filial", 1}, {"NOME", nome}});
    }
    ASSERT_TRUE(inst.abreEmpresa(empresas[0].first));
    TDMFilial dm;
    QString erro;
    ASSERT_TRUE(dm.abreTabelasFilial(&erro)) << erro.toStdString();
    EXPECT_EQ(dm.Filial.texto(QStringLiteral("NOME")), empresas[0].second);

    ASSERT_TRUE(inst.abreEmpresa(empresas[1].first));
    ASSERT_TRUE(dm.abreTabelasFilial(&erro)) << erro.toStdString();
    EXPECT_EQ(dm.Filial.texto(QStringLiteral("NOME")), empresas[1].second);
}
