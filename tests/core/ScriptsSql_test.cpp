// The database update scripts: pending count, the notice and the window, each script's statement
// committed with its status row, failures kept with the database's message, the same result on
// both backends.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/EntradaFilial.h"
#include "core/RegistroJanelas.h"
#include "core/ScriptsSql.h"
#include "core/Tabela.h"
#include "core/ui/TFoScript.h"

#include <QApplication>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QKeyEvent>
#include <gtest/gtest.h>

namespace {

const QDate Hoje(2026, 12, 14);

// A registry whose "TFoScript" is a plain object; records each showing.
struct RegistroScripts {
    RegistroScripts()
    {
        RegistroJanelas::defineAtual(&r);
        r.registra(QStringLiteral("TFoScript"), [this]() -> QObject* {
            auto* o = new QObject;
            criadas << o;
            return o;
        });
        r.defineExibidor([this](QObject*, Exibicao m) { modos << m; });
    }
    ~RegistroScripts()
    {
        RegistroJanelas::defineAtual(nullptr);
        qDeleteAll(criadas);
    }
    RegistroJanelas r;
    QList<QObject*> criadas;
    QList<Exibicao> modos;
};

class Scripts : public EmpresaTeste {
protected:
    // A company folder the sibling systems use: every table the scripts touch exists.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        for (const char* t : {"ScriptsSql.db", "TIPOD_CC.DB", "Usuarios.db", "Natuoper.DB", "FATURCFG.DB",
                              "ModelosNotasFiscais.DB", "PAISES.DB", "Estproma.DB", "ALIQBASE.DB"}) {
            QString erro;
            ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t), &erro)) << erro.toStdString();
        }
    }
    // A status row as another run left it.
    void status(int codigo, const QString& st, const QString& retorno = {})
    {
        GravaLinha(*base, QStringLiteral("ScriptsSql.db"),
                   {{"CodScript", codigo}, {"Status", st}, {"SqlRetorno", retorno}, {"DescScriptRes", "antigo"}});
    }
    void todosOk(int exceto = 0, const QString& statusExceto = {})
    {
        for (int i = 1; i <= 22; ++i)
            status(i, i == exceto ? statusExceto : QStringLiteral("Ok"));
    }
    ListaScripts lista()
    {
        ListaScripts l(*base);
        l.hoje = [] { return Hoje; };
        QString erro;
        EXPECT_TRUE(l.carrega(&erro)) << erro.toStdString();
        return l;
    }
    int indice(const ListaScripts& l, int codigo)
    {
        for (int i = 0; i < l.linhas().size(); ++i)
            if (l.linhas()[i].CodScript == codigo)
                return i;
        return -1;
    }
    void sql(const QString& comando)
    {
        QString erro;
        ASSERT_TRUE(base->executa(comando, {}, &erro)) << erro.toStdString();
    }
    QString textoDe(const QString& select, const QVariantList& valores = {})
    {
        return Consulta::escalar(*base, select, valores).toString();
    }
    QString statusDe(int codigo)
    {
        return textoDe(QStringLiteral("SELECT Status FROM ScriptsSql WHERE CodScript = ?"), {codigo});
    }
};

TEST_P(Scripts, PastaSemLinhasAnuncia22EGuarda22DepoisDeRodar)
{
    RegistroScripts janelas;
    VerificaScripts();
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("mensagem: Existem 22 scripts a serem rodados em sua base.\n"
                                         "Na tela a seguir, clique em RODAR SCRIPTS\n\n"
                                         "Não é necessário ligar para NORVEL, apenas clique em OK abaixo, "
                                         "e na próxima tela clique em RODAR SCRIPTS")});
    EXPECT_EQ(janelas.modos, QList<Exibicao>{Exibicao::Modal});

    ListaScripts l = lista();
    EXPECT_EQ(l.total(), 22);
    EXPECT_EQ(l.pendentes(), 22);
    int avancos = 0;
    l.RodaScripts([&](int feitos) { EXPECT_EQ(feitos, ++avancos); });
    EXPECT_EQ(avancos, 22);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM ScriptsSql")).toInt(), 22);
    EXPECT_EQ(l.pendentes(), 0);
}

TEST_P(Scripts, NadaPendenteNaoMostraAJanela)
{
    for (const QString& falho : {QString(), QStringLiteral("Er")}) {
        SCOPED_TRACE(falho.toStdString());
        sql(QStringLiteral("DELETE FROM ScriptsSql"));
        // All "Ok", or script 8 alone failed: a failure is not pending.
        todosOk(falho.isEmpty() ? 0 : 8, falho);
        RegistroScripts janelas;
        VerificaScripts();
        EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(" | ").toStdString();
        EXPECT_TRUE(janelas.modos.isEmpty());
        EXPECT_TRUE(janelas.criadas.isEmpty());
    }
}

TEST_P(Scripts, FalhoEReexecutadoSoNaProximaRodadaEOsOkFicam)
{
    todosOk(8, QStringLiteral("Er"));
    ListaScripts l = lista();
    EXPECT_EQ(l.rodados(), 21);
    EXPECT_EQ(l.pendentes(), 0);
    GravaLinha(*base, QStringLiteral("Tipod_cc.DB"), {{"TDoc_Cod", 4}, {"LancaContabil", "X"}});
    l.RodaScripts();
    EXPECT_EQ(statusDe(8), QStringLiteral("Ok"));
    EXPECT_EQ(textoDe(QStringLiteral("SELECT Descricao FROM ModelosNotasFiscais WHERE Codigo = '200'")),
              QStringLiteral("Nota fiscal servico municipal"));
    // Scripts 1 and 2 were "Ok": not run again.
    EXPECT_EQ(textoDe(QStringLiteral("SELECT LancaContabil FROM Tipod_cc WHERE TDoc_Cod = 4")), QStringLiteral("X"));
}

TEST_P(Scripts, Nivel6VazioGanhaOCodigoComSeisDigitosEOPreenchidoFica)
{
    struct Caso {
        int codigo;
        const char* nivel6;  // nullptr: NULL
        const char* esperado;
    };
    const Caso casos[] = {
        {5, nullptr, "000005"},  {9, "", "000009"},     {10, nullptr, "000010"}, {999, nullptr, "000999"},
        {1000, "", "001000"},    {99999, nullptr, "099999"}, {100000, nullptr, "100000"},
        {123456, nullptr, "123456"}, {7, "ABC", "ABC"},   {123457, "000001", "000001"},
    };
    for (const Caso& c : casos) {
        // '' as the sibling systems write it; NULL as this program does.
        sql(QStringLiteral("INSERT INTO Estproma (Filial, Cod_Reduz, Nivel6) VALUES (1, %1, %2)")
                .arg(c.codigo)
                .arg(c.nivel6 ? QStringLiteral("'%1'").arg(QLatin1String(c.nivel6)) : QStringLiteral("NULL")));
    }
    ListaScripts l = lista();
    for (int s = 16; s <= 21; ++s)
        EXPECT_TRUE(l.RodaScriptSelecionado(indice(l, s))) << s << ": " << l.linhas()[indice(l, s)].SqlRetorno.toStdString();
    for (const Caso& c : casos)
        EXPECT_EQ(textoDe(QStringLiteral("SELECT Nivel6 FROM Estproma WHERE Filial = 1 AND Cod_Reduz = ?"), {c.codigo}),
                  QLatin1String(c.esperado))
            << c.codigo;
}

TEST_P(Scripts, UsuarioInativoFicaInativoESemMarcaViraAtivo)
{
    GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "INATIV"}, {"Ativo", "N"}});
    GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "NULO"}});
    GravaLinha(*base, QStringLiteral("Usuarios.db"), {{"Codigo", "ATIVO"}, {"Ativo", "S"}});
    sql(QStringLiteral("INSERT INTO Usuarios (Codigo, Ativo) VALUES ('VAZIO', '')"));
    ListaScripts l = lista();
    ASSERT_TRUE(l.RodaScriptSelecionado(indice(l, 3)));
    Consulta q(*base, QStringLiteral("SELECT Codigo, Ativo FROM Usuarios ORDER BY Codigo"));
    ASSERT_TRUE(q.executa());
    QStringList r;
    while (q.proximo())
        r << q.texto(QStringLiteral("Codigo")) + QLatin1Char('=') + q.texto(QStringLiteral("Ativo"));
    EXPECT_EQ(r, (QStringList{"ATIVO=S", "INATIV=N", "NULO=S", "VAZIO=S"}));
}

TEST_P(Scripts, SucessoGravaALinhaComOStatusNaMesmaTransacao)
{
    ListaScripts l = lista();
    const int i = indice(l, 1);
    ASSERT_TRUE(l.RodaScriptSelecionado(i));
    Tabela t(*base, QStringLiteral("ScriptsSql.db"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({1}));
    EXPECT_EQ(t.texto(QStringLiteral("Status")), QStringLiteral("Ok"));
    EXPECT_EQ(t.data(QStringLiteral("DataTentativa")), Hoje);
    EXPECT_EQ(t.data(QStringLiteral("DataCadScript")), QDate(2010, 5, 20));
    EXPECT_EQ(t.texto(QStringLiteral("DescScriptRes")), QStringLiteral("Acerto Tipo Doc CC para lançamento contabil = SIM"));
    EXPECT_EQ(t.texto(QStringLiteral("SqlScript")), ScriptsAtualizacao().first().sql);
    EXPECT_TRUE(t.nulo(QStringLiteral("SqlRetorno")));
    EXPECT_EQ(l.linhas()[i].Status, QStringLiteral("Ok"));
    EXPECT_EQ(l.linhas()[i].DataTentativa, Hoje);
}

TEST_P(Scripts, FalhaDeixaATabelaComoEstavaEGuardaErComAMensagem)
{
    // The row script 8 inserts is already there: the database refuses the duplicate.
    GravaLinha(*base, QStringLiteral("ModelosNotasFiscais.DB"), {{"Codigo", "200"}, {"Descricao", "MODELO PROPRIO"}});
    GravaLinha(*base, QStringLiteral("ScriptsSql.db"), {{"CodScript", 8}, {"DataTentativa", QDate(2025, 1, 2)}});
    ListaScripts l = lista();
    l.RodaScripts();
    const LinhaScript& s8 = l.linhas()[indice(l, 8)];
    EXPECT_EQ(s8.Status, QStringLiteral("Er"));
    EXPECT_FALSE(s8.SqlRetorno.isEmpty());
    EXPECT_EQ(textoDe(QStringLiteral("SELECT Descricao FROM ModelosNotasFiscais WHERE Codigo = '200'")),
              QStringLiteral("MODELO PROPRIO"));
    EXPECT_EQ(statusDe(8), QStringLiteral("Er"));
    EXPECT_EQ(textoDe(QStringLiteral("SELECT SqlRetorno FROM ScriptsSql WHERE CodScript = 8")), s8.SqlRetorno);
    // The attempt's date stays that of the earlier run.
    EXPECT_EQ(Consulta::dataDe(Consulta::escalar(*base, QStringLiteral("SELECT DataTentativa FROM ScriptsSql WHERE CodScript = 8"))),
              QDate(2025, 1, 2));
    // The run went on.
    EXPECT_EQ(statusDe(9), QStringLiteral("Ok"));
    EXPECT_EQ(statusDe(15), QStringLiteral("Ok"));
}

TEST_P(Scripts, TabelaQueFaltaTerminaEmErEContinuaFaltando)
{
    sql(QStringLiteral("DROP TABLE Natuoper"));
    ListaScripts l = lista();
    l.RodaScripts();
    for (int s : {4, 5, 7}) {
        const LinhaScript& linha = l.linhas()[indice(l, s)];
        EXPECT_EQ(linha.Status, QStringLiteral("Er")) << s;
        EXPECT_TRUE(linha.SqlRetorno.contains(QStringLiteral("natuoper"), Qt::CaseInsensitive)) << linha.SqlRetorno.toStdString();
    }
    EXPECT_FALSE(base->existeTabela(QStringLiteral("Natuoper")));
}

TEST_P(Scripts, TabelaAntigaGanhaAColunaQueOScriptAcerta)
{
    // A configuration table of an older folder, without CreCob.
    sql(QStringLiteral("DROP TABLE FATURCFG"));
    sql(QStringLiteral("CREATE TABLE FATURCFG (Filial INTEGER NOT NULL PRIMARY KEY, Data TEXT, Contabil TEXT)"));
    sql(QStringLiteral("INSERT INTO FATURCFG (Filial) VALUES (1)"));
    ASSERT_TRUE(inst.abreEmpresa(QStringLiteral("NORVEL\\EMPRESA1")));  // a new session finds it so
    ListaScripts l = lista();
    ASSERT_TRUE(l.RodaScriptSelecionado(indice(l, 6))) << l.linhas()[indice(l, 6)].SqlRetorno.toStdString();
    EXPECT_EQ(textoDe(QStringLiteral("SELECT CreCob FROM FATURCFG WHERE Filial = 1")), QStringLiteral("S"));
}

TEST_P(Scripts, MarcarComoNaoRodadoSoMudaALista)
{
    status(1, QStringLiteral("Ok"));
    GravaLinha(*base, QStringLiteral("Tipod_cc.DB"), {{"TDoc_Cod", 1}, {"LancaContabil", "N"}});
    ListaScripts l = lista();
    l.MarcaNaoRodado(indice(l, 1));
    EXPECT_EQ(l.linhas()[indice(l, 1)].Status, QString());
    EXPECT_EQ(statusDe(1), QStringLiteral("Ok"));
    l.RodaScripts();
    EXPECT_EQ(textoDe(QStringLiteral("SELECT LancaContabil FROM Tipod_cc WHERE TDoc_Cod = 1")), QStringLiteral("S"));
}

// The window as VerificaScripts opens it: it can only be left by running the scripts.
TEST_P(Scripts, JanelaRodaEFechaSoNoFim)
{
    GaranteAplicacao();
    status(2, QStringLiteral("Ok"));
    status(3, QStringLiteral("Er"), QStringLiteral("falhou antes"));
    QPointer<TFoScript> j = new TFoScript;
    j->show();
    EXPECT_EQ(j->windowTitle(), QStringLiteral("Norvel - Script's de atualização da base de dados :"));
    EXPECT_EQ(j->grade()->rowCount(), 22);
    EXPECT_EQ(j->grade()->item(0, 1)->text(), QStringLiteral("Acerto Tipo Doc CC para lançamento contabil = SIM"));
    EXPECT_EQ(j->grade()->item(0, 2)->text(), QStringLiteral("20/05/2010"));
    EXPECT_EQ(j->grade()->item(0, 0)->foreground().color(), QColor(Qt::black));
    EXPECT_EQ(j->grade()->item(1, 0)->foreground().color(), QColor(Qt::blue));
    EXPECT_EQ(j->grade()->item(2, 0)->foreground().color(), QColor(Qt::red));
    j->grade()->setCurrentCell(2, 0);
    EXPECT_EQ(j->memoResposta()->toPlainText(), QStringLiteral("falhou antes"));
    EXPECT_EQ(j->memoScript()->toPlainText(), ScriptsAtualizacao()[2].sql);
    EXPECT_FALSE(j->botaoFechar()->isEnabled());
    ASSERT_EQ(j->menuGrade()->actions().size(), 1);
    EXPECT_EQ(j->menuGrade()->actions().first()->text(), QStringLiteral("Marcar Script como não RODADO"));
    GuardaCaptura(j, QStringLiteral("TFoScript"));

    QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(j, &esc);
    j->close();
    ASSERT_TRUE(j && j->isVisible());

    j->botaoRodar()->click();
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Procedimento Concluído!!!")});
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(j.isNull());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM ScriptsSql")).toInt(), 22);
    EXPECT_EQ(statusDe(2), QStringLiteral("Ok"));
}

INSTANTIATE_TEST_SUITE_P(Bases, Scripts, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
