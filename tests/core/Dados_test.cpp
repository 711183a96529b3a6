// The data layer: table cursor, declarations, record locks, operations, counters.

#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "TabelaTeste.h"
#include "core/AvisoEspera.h"
#include "core/Consulta.h"
#include "core/Dinheiro.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QSettings>
#include <QStandardPaths>
#include <QThread>
#include <QUuid>
#include <cmath>
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>
#include <csignal>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <vector>

namespace {

// Every case runs on SQLite and on PostgreSQL.
class Dados : public EmpresaTeste {
protected:
    void insere(Tabela& t, int filial, const QString& codigo, const QString& nome, double valor = 0,
                QDate data = {})
    {
        t.insere();
        t.defineValor(QStringLiteral("Filial"), filial);
        t.defineValor(QStringLiteral("Codigo"), codigo);
        t.defineValor(QStringLiteral("Nome"), nome);
        t.defineValor(QStringLiteral("Valor"), valor);
        if (data.isValid())
            t.defineValor(QStringLiteral("Data"), data);
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }

    // Codes and names of mixed case and accents, an empty name, two branches.
    void linhasMistas(Tabela& t)
    {
    insere(t, 1, QStringLiteral("b"), QStringLiteral("Ávila"), 10, QDate(2011, 3, 2));
    insere(t, 1, QStringLiteral("B"), QStringLiteral("avila"), 20, QDate(2011, 3, 1));
    insere(t, 2, QStringLiteral("A"), QStringLiteral("Zé"), 30, QDate(2011, 3, 3));
    insere(t, 1, QStringLiteral("é"), QStringLiteral("Bento"), 40);
    insere(t, 1, QStringLiteral("a"), QString(), 50);
    }

    QStringList codigos(Tabela& t)
    {
        QStringList r;
        for (t.primeiro(); !t.fim(); t.proximo())
            r << t.texto(QStringLiteral("Codigo"));
        return r;
    }
};

TEST_P(Dados, OrdemDoIndiceFaixaEFiltroComChavesMistas)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_NO_FATAL_FAILURE(linhasMistas(t));

    // Code-point order, upper case before lower, accented after plain; the cursor agrees with
    // a fresh read.
    EXPECT_EQ(codigos(t), (QStringList{"B", "a", "b", "é", "A"}));
    t.atualiza();
    EXPECT_EQ(codigos(t), (QStringList{"B", "a", "b", "é", "A"}));

    t.defineFaixa({1}, {1});
    EXPECT_EQ(t.quantidade(), 4);
    t.defineIndice(QStringLiteral("Por Nome"));
    EXPECT_EQ(codigos(t), (QStringList{"a", "é", "A", "B", "b"})) << "a new index drops the range; blank first";
    t.defineIndice(QStringLiteral("Por Data"));
    t.defineFaixa({1, QDate(2011, 3, 1)}, {1, QDate(2011, 3, 2)});
    EXPECT_EQ(codigos(t), (QStringList{"B", "b"}));
    t.limpaFaixa();
    t.defineIndice({});
    t.defineFiltro(QStringLiteral("Valor > ? AND Filial = ?"), {15, 1});
    EXPECT_EQ(codigos(t), (QStringList{"B", "a", "é"}));
    // The filter text cannot be widened by a value.
    t.defineFiltro(QStringLiteral("Codigo = ?"), {QStringLiteral("a' OR '1'='1")});
    EXPECT_TRUE(t.vazia());
}

// Another order over the rows in memory is the order a fresh read gives, and the cursor stays
// on its row; with a range the rows are read again.
TEST_P(Dados, ReordenaComoUmaLeituraNovaEFicaNaLinha)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_NO_FATAL_FAILURE(linhasMistas(t));
    insere(t, 1, QStringLiteral("c"), QStringLiteral("avila"), 60, QDate(2011, 3, 1));
    ASSERT_TRUE(t.atualiza());
    Tabela fresca(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    for (const QString& indice : {QStringLiteral("Por Nome"), QStringLiteral("Por Data"), QString()}) {
        ASSERT_TRUE(t.localiza({QStringLiteral("Filial"), QStringLiteral("Codigo")}, {1, QStringLiteral("b")}));
        t.reordena(indice);
        EXPECT_EQ(t.indice(), indice);
        EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("b")) << indice.toStdString();
        fresca.fecha();
        fresca.defineIndice(indice);
        ASSERT_TRUE(fresca.abre());
        EXPECT_EQ(codigos(t), codigos(fresca)) << indice.toStdString();
    }
    t.defineFaixa({1}, {1});
    t.reordena(QStringLiteral("Por Nome"));
    EXPECT_EQ(codigos(t), (QStringList{"a", "é", "A", "B", "c", "b"})) << "read again: the range belonged to the old index";
}

// A new record takes its place in the index's order among rows the cursor has not read yet
// (blank names first), the cursor on it; a fresh read agrees.
TEST_P(Dados, NovoRegistroEntraNoLugarEntreLinhasAindaNaoLidas)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_NO_FATAL_FAILURE(insere(t, 1, QStringLiteral("b"), QStringLiteral("Bento")));
    ASSERT_NO_FATAL_FAILURE(insere(t, 1, QStringLiteral("d"), QStringLiteral("Dario")));
    ASSERT_NO_FATAL_FAILURE(insere(t, 1, QStringLiteral("f"), QString()));
    t.defineIndice(QStringLiteral("Por Nome"));
    struct Caso {
        const char* codigo;
        const char* nome;
        QStringList ordem;
    } casos[] = {
        {"c", "Carla", {"f", "b", "c", "d"}},
        {"a", "", {"a", "f", "b", "c", "d"}},
        {"g", "Zeca", {"a", "f", "b", "c", "d", "g"}},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.codigo);
        ASSERT_NO_FATAL_FAILURE(insere(t, 1, QString::fromLatin1(c.codigo), QString::fromLatin1(c.nome)));
        EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QString::fromLatin1(c.codigo));
        EXPECT_EQ(codigos(t), c.ordem);
    }
    ASSERT_TRUE(t.atualiza());
    EXPECT_EQ(codigos(t), casos[2].ordem);
}

TEST_P(Dados, ProcuraChaveProximaELocaliza)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    QString erro;
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    for (const char* c : {"10", "20", "30"})
        insere(t, 1, QString::fromLatin1(c), QStringLiteral("Nome ") + QString::fromLatin1(c));
    insere(t, 1, QStringLiteral("40"), QStringLiteral("Çedilha Maiúscula"));

    EXPECT_TRUE(t.procuraChave({1, QStringLiteral("20")}));
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Nome 20"));
    EXPECT_FALSE(t.procuraChave({1, QStringLiteral("25")}));
    t.procuraProxima({1, QStringLiteral("25")});
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("30"));
    EXPECT_FALSE(t.fim());
    t.procuraProxima({1, QStringLiteral("99")});
    EXPECT_TRUE(t.fim());
    t.procuraProxima({0});
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("10"));

    EXPECT_TRUE(t.localiza({QStringLiteral("Nome")}, {QStringLiteral("çedilha maiúscula")}, true));
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("40"));
    EXPECT_FALSE(t.localiza({QStringLiteral("Nome")}, {QStringLiteral("çedilha maiúscula")}));
    EXPECT_TRUE(t.localiza({QStringLiteral("Nome")}, {QStringLiteral("Nome 3")}, false, true));
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("30"));
}

TEST_P(Dados, TextoCortadoVazioComoNuloEChaveVaziaNaoNula)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QString());
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("Um nome bem mais longo que vinte"));
    t.defineValor(QStringLiteral("Obs"), QString());
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Um nome bem mais lon"));

    Consulta c(*base, QStringLiteral("SELECT Codigo IS NULL, Obs IS NULL, Nome FROM Movto"));
    ASSERT_TRUE(c.executa());
    ASSERT_TRUE(c.proximo());
    EXPECT_FALSE(c.valor(0).toBool()) << "key text holds ''";
    EXPECT_TRUE(c.valor(1).toBool()) << "empty text is NULL";
    EXPECT_EQ(c.valor(2).toString(), QStringLiteral("Um nome bem mais lon"));
    // NULL and '' are one value for lookups.
    EXPECT_TRUE(t.procuraChave({1, QString()}));
    EXPECT_TRUE(t.localiza({QStringLiteral("Obs")}, {QString()}));
}

TEST_P(Dados, AlteraExcluiEDatasEValoresVoltamIguais)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1"), QStringLiteral("Primeiro"), 0.29, QDate(2011, 3, 31));
    insere(t, 1, QStringLiteral("2"), QStringLiteral("Segundo"), 1.005);
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("1")}));
    ASSERT_TRUE(t.edita());
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("3"));
    t.defineValor(QStringLiteral("Ativo"), true);
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(codigos(t), (QStringList{"2", "3"}));

    Tabela outra(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(outra.abre());
    ASSERT_TRUE(outra.procuraChave({1, QStringLiteral("3")}));
    EXPECT_EQ(outra.dinheiro(QStringLiteral("Valor")).centavos(), 29);
    EXPECT_EQ(outra.data(QStringLiteral("Data")), QDate(2011, 3, 31));
    EXPECT_TRUE(outra.logico(QStringLiteral("Ativo")));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Data = ?"), {QDate(2011, 3, 31)}).toInt(), 1);

    ASSERT_TRUE(outra.exclui());
    outra.atualiza();
    EXPECT_EQ(codigos(outra), QStringList{"2"});
}

// A desk's first use of a table that is already complete runs no DDL, so it neither waits for nor
// blocks another desk's open write on that table (PostgreSQL locks a table for any CREATE INDEX).
TEST_P(Dados, PrimeiroUsoDeTabelaCompletaNaoEsperaEscritaDeOutraMesa)
{
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Antes"));
    }
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Movto SET Nome = ? WHERE Codigo = ?"), {QStringLiteral("Outra"), QStringLiteral("1")}));

    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    if (outra.tipo() == TipoBase::PostgreSQL)
        ASSERT_TRUE(outra.executa(QStringLiteral("SET lock_timeout = '3s'")));
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    // SQLite's one writer means the other desk reads only; reading is all a complete table needs.
    EXPECT_TRUE(outra.garanteTabela(DeclaracaoTeste(), QStringLiteral("Movto"), &erro)) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 2000);
    operacao.desfaz();
}

TEST_P(Dados, DeclaracaoAcrescentaColunasQueFaltam)
{
    DeclaracaoTabela d = DeclaracaoTeste();
    d.campos.removeLast();  // Ativo
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), d);
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Antigo"));
    }
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela t(outra, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    EXPECT_TRUE(outra.colunas(QStringLiteral("Movto")).contains(QStringLiteral("Ativo"), Qt::CaseInsensitive));
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Antigo"));
}

TEST_P(Dados, ChaveDuplicadaMostraMensagemEMantemInsercao)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1"), QStringLiteral("Primeiro"));
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("1"));
    EXPECT_FALSE(GravaRegistro(t));
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("mensagem: Registro ja existe - Key violation.\nTabela : Movto.DB")});
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("2"));
    EXPECT_TRUE(GravaRegistro(t));
    EXPECT_EQ(t.quantidade(), 2);
}

TEST_P(Dados, EditaRegistroEntreDuasSessoes)
{
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Original"));
    }
    BaseDados estacao2;
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela a(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    Tabela b(estacao2, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(a.abre());
    ASSERT_TRUE(b.abre());
    ASSERT_TRUE(a.procuraChave({1, QStringLiteral("1")}));
    ASSERT_TRUE(b.procuraChave({1, QStringLiteral("1")}));
    ASSERT_TRUE(EditaRegistro(a));

    // Cancel gives up and leaves the cursor browsing.
    inst.dialogos.responde(false);
    EXPECT_FALSE(EditaRegistro(b));
    EXPECT_EQ(b.estado(), Tabela::Estado::Navegando);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              QStringList{QStringLiteral("Existe outro usuário alterando este registro")});

    // OK retries; once the other desk posts, the edit starts on the posted values.
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);
    int perguntas = 0;
    inst.dialogos.aoPerguntar = [&](const QString&) {
        if (++perguntas == 2) {
            a.defineValor(QStringLiteral("Nome"), QStringLiteral("Da estacao 1"));
            ASSERT_TRUE(a.grava());
        }
    };
    EXPECT_TRUE(EditaRegistro(b));
    EXPECT_EQ(b.estado(), Tabela::Estado::Editando);
    EXPECT_EQ(b.texto(QStringLiteral("Nome")), QStringLiteral("Da estacao 1"));
    EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
}

TEST_P(Dados, EdicaoGravadaNumaOperacaoDesfeitaNaoDeixaTrava)
{
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Original"));
    }
    Tabela a(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(a.abre());
    ASSERT_TRUE(a.procuraChave({1, QStringLiteral("1")}));
    ASSERT_TRUE(a.edita());
    a.defineValor(QStringLiteral("Nome"), QStringLiteral("Desfeito"));
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    ASSERT_TRUE(a.grava());
    operacao.desfaz();

    // Neither this desk nor another meets a lock that no cursor holds any more.
    BaseDados estacao2(QStringLiteral("estacao2"));
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela b(estacao2, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(b.abre());
    ASSERT_TRUE(b.procuraChave({1, QStringLiteral("1")}));
    EXPECT_EQ(b.texto(QStringLiteral("Nome")), QStringLiteral("Original"));
    EXPECT_TRUE(b.edita());
    b.cancela();
    a.atualiza();
    ASSERT_TRUE(a.procuraChave({1, QStringLiteral("1")}));
    EXPECT_TRUE(a.edita());
    a.cancela();
}

TEST_P(Dados, MudaChaveTentaTresVezesEPergunta)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("2"), QStringLiteral("A"));
    insere(t, 1, QStringLiteral("1"), QStringLiteral("B"));
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("2")}));
    // The index in use: nothing is reopened, the position stays.
    EXPECT_TRUE(MudaChave(t, QString()));
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("2"));
    EXPECT_TRUE(MudaChave(t, QStringLiteral("Por Nome")));
    t.primeiro();
    EXPECT_EQ(t.texto(QStringLiteral("Codigo")), QStringLiteral("2"));

    inst.dialogos.responde(true);
    inst.dialogos.responde(false);
    EXPECT_FALSE(MudaChave(t, QStringLiteral("Inexistente")));
    const QString pergunta = QStringLiteral("confirma: Impossivel mudar chave:Inexistente do arquivo:Movto.DB,tentar novamente");
    EXPECT_EQ(inst.dialogos.registro,
              (QStringList{pergunta, pergunta, QStringLiteral("mensagem: Sair do programa e entrar novamente")}));
    EXPECT_FALSE(t.aberta());
}

// A record lock let go inside an operation that a failed statement spoilt (PostgreSQL then runs
// nothing until the rollback, the release included) is free for another desk once it ends,
// rolled back or committed.
TEST_P(Dados, TravaSoltaNumaOperacaoComErroFicaLivreNoFim)
{
    BaseDados estacao2(QStringLiteral("estacao2"));
    ASSERT_TRUE(estacao2.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    for (const bool desfaz : {true, false}) {
        SCOPED_TRACE(desfaz ? "desfeita" : "confirmada");
        ASSERT_TRUE(base->travaRegistro(QStringLiteral("filial"), QStringLiteral("1")));
        {
            GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
            ASSERT_TRUE(operacao.ativa());
            EXPECT_FALSE(base->executa(QStringLiteral("SELECT * FROM TabelaQueNaoExiste")));
            base->liberaRegistro(QStringLiteral("filial"), QStringLiteral("1"));
            if (desfaz)
                operacao.desfaz();
            else
                operacao.confirma();
        }
        EXPECT_TRUE(estacao2.travaRegistro(QStringLiteral("filial"), QStringLiteral("1")));
        estacao2.liberaRegistro(QStringLiteral("filial"), QStringLiteral("1"));
    }
}

TEST_P(Dados, OperacaoDesfeitaNaoDeixaNadaEPostRecusadoPodeSerCorrigido)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1"), QStringLiteral("Antes"));

    GuardaOperacao desfeita(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(desfeita.ativa());
    insere(t, 1, QStringLiteral("2"), QStringLiteral("Dentro"));
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("1"));
    EXPECT_FALSE(t.grava());
    EXPECT_TRUE(t.ultimoErroChaveDuplicada());
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("3"));
    EXPECT_TRUE(t.grava()) << "a refused post inside an operation does not spoil the rest";
    desfeita.desfaz();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto")).toInt(), 1);

    GuardaOperacao confirmada(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(confirmada.ativa());
    insere(t, 1, QStringLiteral("2"), QStringLiteral("Dentro"));
    ASSERT_TRUE(confirmada.confirma());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto")).toInt(), 2);
}

// A routine's operation guard: its own operation commits on confirma() and rolls back when the
// guard goes unconfirmed; inside the caller's operation it joins it, leaving commit and rollback
// to the caller; Propria refuses an open operation.
TEST_P(Dados, GuardaDeOperacaoPropriaOuJuntaConfirmaEDesfaz)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    const auto codigos = [&] {
        QStringList r;
        Consulta q(*base, QStringLiteral("SELECT Codigo FROM Movto ORDER BY Codigo"));
        EXPECT_TRUE(q.executa());
        while (q.proximo())
            r << q.valor(0).toString();
        return r;
    };
    QString erro;
    {
        GuardaOperacao g(*base, &erro);
        ASSERT_TRUE(g.ativa()) << erro.toStdString();
        EXPECT_TRUE(g.propria());
        EXPECT_TRUE(base->emOperacao());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Sem confirmar"));
    }
    EXPECT_FALSE(base->emOperacao());
    EXPECT_EQ(codigos(), QStringList()) << "rolled back at the end of scope";
    {
        GuardaOperacao g(*base, &erro);
        insere(t, 1, QStringLiteral("2"), QStringLiteral("Confirmada"));
        ASSERT_TRUE(g.confirma(&erro)) << erro.toStdString();
        EXPECT_FALSE(base->emOperacao());
    }
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("2")});

    GuardaOperacao chamador(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(chamador.ativa());
    {
        GuardaOperacao g(*base, &erro);
        ASSERT_TRUE(g.ativa());
        EXPECT_FALSE(g.propria());
        insere(t, 1, QStringLiteral("3"), QStringLiteral("Junta e confirma"));
        EXPECT_TRUE(g.confirma(&erro));
        EXPECT_TRUE(base->emOperacao()) << "the caller commits";
    }
    {
        GuardaOperacao g(*base, &erro);
        insere(t, 1, QStringLiteral("4"), QStringLiteral("Junta sem confirmar"));
    }
    EXPECT_TRUE(base->emOperacao()) << "the caller rolls back";
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    {
        erro.clear();
        GuardaOperacao g(*base, &erro, GuardaOperacao::Propria);
        EXPECT_FALSE(g.ativa());
        EXPECT_FALSE(erro.isEmpty());
        EXPECT_FALSE(g.confirma());
    }
    EXPECT_TRUE(base->emOperacao());
    chamador.desfaz();
    EXPECT_EQ(codigos(), QStringList{QStringLiteral("2")}) << "the caller's rollback takes the joined rows";

    GuardaOperacao outroChamador(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(outroChamador.ativa());
    {
        GuardaOperacao g(*base, &erro);
        insere(t, 1, QStringLiteral("5"), QStringLiteral("Junta"));
    }
    ASSERT_TRUE(outroChamador.confirma(&erro)) << erro.toStdString();
    EXPECT_EQ(codigos(), (QStringList{QStringLiteral("2"), QStringLiteral("5")}));

    // conclui: its own commits on true and rolls back at once on false; joined, it leaves the
    // caller's operation as it is and says whether the work stands.
    for (const bool ok : {true, false}) {
        const QString codigo = ok ? QStringLiteral("6") : QStringLiteral("7");
        GuardaOperacao g(*base, &erro);
        insere(t, 1, codigo, QStringLiteral("Conclui"));
        EXPECT_EQ(g.conclui(ok, &erro), ok);
        EXPECT_FALSE(base->emOperacao());
        EXPECT_EQ(codigos().contains(codigo), ok);
    }
    GuardaOperacao terceiro(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(terceiro.ativa());
    for (const bool ok : {true, false}) {
        GuardaOperacao g(*base, &erro);
        EXPECT_EQ(g.conclui(ok, &erro), ok);
        EXPECT_TRUE(base->emOperacao());
    }
    terceiro.desfaz();
}

// A table first created inside work that is rolled back is created again on its next use; a
// query read while another statement runs on the connection still gives all its rows; a literal 0
// is stored as 0, not as NULL.
TEST_P(Dados, TabelaCriadaEmOperacaoDesfeitaConsultaAninhadaEZeroLiteral)
{
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Desfeito"));
    }
    operacao.desfaz();
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    QString erro;
    ASSERT_TRUE(t.abre(&erro)) << erro.toStdString();
    for (int i = 1; i <= 3; ++i)
        insere(t, 1, QString::number(i), QStringLiteral("N%1").arg(i));
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 0);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("Z"));
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Filial = 0")).toInt(), 1);

    Consulta fora(*base, QStringLiteral("SELECT Codigo FROM Movto WHERE Filial = 1 ORDER BY Codigo"));
    ASSERT_TRUE(fora.executa());
    QStringList lidos;
    while (fora.proximo()) {
        lidos << fora.valor(0).toString();
        Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto"));
    }
    EXPECT_EQ(lidos, (QStringList{"1", "2", "3"}));
}

// After a post the cursor stays on the posted row even when the key is not the first column and
// the table is read again (a filter is set).
TEST_P(Dados, CursorFicaNaLinhaGravadaComChaveForaDoInicio)
{
    DeclaracaoTabela d;
    d.nome = QStringLiteral("ChaveNoFim.DB");
    d.campos = {CText(QStringLiteral("Nome"), 20), CInt(QStringLiteral("Grupo")), CInt(QStringLiteral("Codigo"))};
    d.chave = {QStringLiteral("Codigo")};
    Tabela t(*base, d.nome, d);
    ASSERT_TRUE(t.abre());
    for (int i = 1; i <= 3; ++i) {
        t.insere();
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("N%1").arg(i));
        t.defineValor(QStringLiteral("Grupo"), 1);
        t.defineValor(QStringLiteral("Codigo"), i);
        ASSERT_TRUE(t.grava());
    }
    t.defineFiltro(QStringLiteral("Grupo = ?"), {1});
    ASSERT_TRUE(t.atualiza());
    t.insere();
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("N9"));
    t.defineValor(QStringLiteral("Grupo"), 1);
    t.defineValor(QStringLiteral("Codigo"), 9);
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(t.inteiro(QStringLiteral("Codigo")), 9);
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("N9"));

    ASSERT_TRUE(t.procuraChave({2}));
    ASSERT_TRUE(t.edita());
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("Dois"));
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(t.inteiro(QStringLiteral("Codigo")), 2);
    ASSERT_TRUE(t.atualiza());
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Dois"));
}

TEST_P(Dados, TabelaSemChaveEAutoIncNaChaveComposta)
{
    DeclaracaoTabela semChave;
    semChave.nome = QStringLiteral("Lista.db");
    semChave.campos = {CText(QStringLiteral("Campo"), 10)};
    Tabela t(*base, semChave.nome, semChave);
    ASSERT_TRUE(t.abre());
    for (int i = 0; i < 2; ++i) {
        t.insere();
        t.defineValor(QStringLiteral("Campo"), QStringLiteral("igual"));
        ASSERT_TRUE(t.grava());
    }
    EXPECT_EQ(t.quantidade(), 2);
    t.primeiro();
    ASSERT_TRUE(t.exclui());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Lista")).toInt(), 1);

    DeclaracaoTabela log;
    log.nome = QStringLiteral("Log.db");
    log.campos = {CInt(QStringLiteral("Filial"), true), CText(QStringLiteral("Janela"), 10, true),
                  CAutoInc(QStringLiteral("AutoInc"))};
    log.chave = {QStringLiteral("Filial"), QStringLiteral("Janela"), QStringLiteral("AutoInc")};
    Tabela l(*base, log.nome, log);
    ASSERT_TRUE(l.abre());
    for (int i = 0; i < 3; ++i) {
        l.insere();
        l.defineValor(QStringLiteral("Filial"), 1);
        l.defineValor(QStringLiteral("Janela"), QStringLiteral("foX"));
        ASSERT_TRUE(l.grava());
        EXPECT_EQ(l.inteiro(QStringLiteral("AutoInc")), i + 1);
    }
    l.insere();
    l.defineValor(QStringLiteral("Filial"), 1);
    EXPECT_FALSE(l.grava()) << "a required field left empty is refused";
}

// Statements kept per connection: the same query nested in its own loop, a table changed under a
// kept statement, and records of different shapes (empty columns left out) read back as written.
TEST_P(Dados, ComandosGuardadosAninhadosAposMudancaDeEsquemaERegistrosEsparsos)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1"), QStringLiteral("Um"));
    t.insere();  // nothing but the key
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("2"));
    ASSERT_TRUE(t.grava());
    t.insere();  // every column
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("3"));
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("Três"));
    t.defineValor(QStringLiteral("Valor"), 12.5);
    t.defineValor(QStringLiteral("Data"), QDate(2024, 2, 29));
    t.defineValor(QStringLiteral("Obs"), QStringLiteral("cheio"));
    t.defineValor(QStringLiteral("Ativo"), true);
    ASSERT_TRUE(t.grava());

    const QString sql = QStringLiteral("SELECT Codigo, Nome, Data FROM Movto WHERE Filial = ? ORDER BY Codigo");
    Consulta fora(*base, sql, {1});
    ASSERT_TRUE(fora.executa());
    QStringList pares;
    while (fora.proximo()) {
        Consulta dentro(*base, sql, {1});
        ASSERT_TRUE(dentro.executa());
        int n = 0;
        while (dentro.proximo())
            ++n;
        pares << fora.valor(0).toString() + QLatin1Char(':') + QString::number(n);
    }
    EXPECT_EQ(pares, (QStringList{"1:3", "2:3", "3:3"}));

    Consulta nulos(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Nome IS NULL AND Valor IS NULL AND Data IS NULL "
                                         "AND Obs IS NULL AND Ativo IS NULL"));
    ASSERT_TRUE(nulos.executa() && nulos.proximo());
    EXPECT_EQ(nulos.valor(0).toInt(), 1);
    EXPECT_EQ(Consulta::dataDe(Consulta::escalar(*base, QStringLiteral("SELECT Data FROM Movto WHERE Codigo = '3'"))),
              QDate(2024, 2, 29));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Data = ?"), {QDate(2024, 2, 29)})
                  .toInt(),
              1);

    // The table gains a column: the kept statements run on.
    ASSERT_TRUE(base->executa(QStringLiteral("ALTER TABLE Movto ADD COLUMN Extra INTEGER")));
    Consulta depois(*base, sql, {1});
    ASSERT_TRUE(depois.executa());
    int linhas = 0;
    while (depois.proximo())
        ++linhas;
    EXPECT_EQ(linhas, 3);
    insere(t, 1, QStringLiteral("4"), QStringLiteral("Quatro"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Nome FROM Movto WHERE Codigo = ?"), {QStringLiteral("4")})
                  .toString(),
              QStringLiteral("Quatro"));
}

TEST_P(Dados, ContadorDaNumerosSeguidosEFalhaSemUsarNumero)
{
    Tabela c(*base, QStringLiteral("Contador.DB"), DeclaracaoContador());
    ASSERT_TRUE(c.abre());
    c.insere();
    c.defineValor(QStringLiteral("Filial"), 1);
    c.defineValor(QStringLiteral("Numero"), 41);
    ASSERT_TRUE(c.grava());
    const auto proximo = [&](int filial) {
        return base->proximoNumero(QStringLiteral("Contador"), {QStringLiteral("Filial")}, {filial}, QStringLiteral("Numero"));
    };
    EXPECT_EQ(proximo(1), 42);
    EXPECT_EQ(proximo(1), 43);
    EXPECT_EQ(proximo(2), -1) << "no counter row";
    EXPECT_EQ(proximo(1), 44);
}

// A short write of the data layer opens a transaction only through the operation guard: no
// hand-written top-level pair compiles. Used with no operation open a save or a counter commits
// on its own; inside one it stands or falls with it.
template <class B>
concept AbreEscritaSemGuarda = requires(B& b) { b.iniciaEscrita(); } || requires(B& b) { b.confirmaEscrita(); }
                               || requires(B& b) { b.desfazEscrita(); };
static_assert(!AbreEscritaSemGuarda<BaseDados>);

TEST_P(Dados, GravacaoEContadorForaDaOperacaoConfirmamSozinhosDentroSeguemAOperacao)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    Tabela c(*base, QStringLiteral("Contador.DB"), DeclaracaoContador());
    ASSERT_TRUE(c.abre());
    c.insere();
    c.defineValor(QStringLiteral("Filial"), 1);
    c.defineValor(QStringLiteral("Numero"), 10);
    ASSERT_TRUE(c.grava());
    enum Contexto { Fora, Confirmada, Desfeita };
    struct Caso {
        Contexto contexto;
        bool fica;
    };
    const Caso casos[] = {{Fora, true}, {Confirmada, true}, {Desfeita, false}};
    int numero = 10;
    for (const Caso& k : casos) {
        const QString codigo = QString::number(int(k.contexto));
        std::optional<GuardaOperacao> op;
        if (k.contexto != Fora)
            op.emplace(*base, nullptr, GuardaOperacao::Propria);
        insere(t, 1, codigo, QStringLiteral("Linha"));
        // An edit is a statement of ours plus the lock, in a transaction of its own.
        ASSERT_TRUE(t.localiza({QStringLiteral("Filial"), QStringLiteral("Codigo")}, {1, codigo}));
        ASSERT_TRUE(t.edita());
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("Alterada"));
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
        EXPECT_EQ(base->proximoNumero(QStringLiteral("Contador"), {QStringLiteral("Filial")}, {1},
                                      QStringLiteral("Numero")),
                  numero + 1);
        EXPECT_EQ(base->emOperacao(), k.contexto != Fora) << "a save on its own leaves no operation open";
        if (k.contexto == Confirmada)
            ASSERT_TRUE(op->confirma(&erro)) << erro.toStdString();
        op.reset();
        if (k.fica)
            ++numero;
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Movto WHERE Codigo = ? AND Nome = ?"),
                                    {codigo, QStringLiteral("Alterada")})
                      .toInt(),
                  k.fica ? 1 : 0)
            << int(k.contexto);
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Numero FROM Contador WHERE Filial = 1")).toInt(), numero)
            << int(k.contexto);
    }
}

TEST(Caminhos, CaminhosDoOriginalViramLugaresReais)
{
    InstalacaoTeste inst;
    QDir(inst.dir()).mkpath(QStringLiteral("dados/Norvel/Matriz"));
    const QString dados = inst.dir() + QStringLiteral("/dados");
    EXPECT_EQ(Instalacao::caminhoReal(QStringLiteral("C:\\NORVEL\\MATRIZ")), dados + QStringLiteral("/Norvel/Matriz"));
    EXPECT_EQ(Instalacao::caminhoReal(QStringLiteral("c:/norvel/matriz/Novo")), dados + QStringLiteral("/Norvel/Matriz/Novo"));
    EXPECT_EQ(Instalacao::caminhoReal(QStringLiteral("C:\\Arquivos de programas\\NORVEL\\newlogin.ini")),
              inst.dir() + QStringLiteral("/newlogin.ini"));
    EXPECT_EQ(Instalacao::caminhoReal(QStringLiteral("F:\\LOJA")), dados + QStringLiteral("/F/LOJA"));
    EXPECT_TRUE(Instalacao::caminhoReal(QStringLiteral("C:\\NORVEL\\..\\..\\etc")).isEmpty());
    EXPECT_TRUE(Instalacao::caminhoReal(QStringLiteral("..\\x")).isEmpty());
}

TEST(Caminhos, BaseQueFaltaEhErroENuncaCriada)
{
    InstalacaoTeste inst;
    BaseDados b;
    QString erro;
    EXPECT_FALSE(b.abrePasta(QStringLiteral("C:\\NORVEL\\NAOEXISTE"), &erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_FALSE(QFile::exists(inst.dir() + QStringLiteral("/dados/NORVEL/NAOEXISTE/dados.db")));
}

// --- a second workstation in another process

// Arguments naming the test company to the second-workstation program.
QStringList filho(InstalacaoTeste& inst, const QString& comando, const QStringList& resto)
{
    return QStringList{comando, inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1")} + resto;
}

// A second desk holding the lock of record `codigo` of branch 1 (it said "travado").
void IniciaEditor(QProcess& editor, InstalacaoTeste& inst, const QString& codigo)
{
    editor.start(ProgramaFilho(), filho(inst, QStringLiteral("edita"), {codigo}));
    ASSERT_TRUE(editor.waitForReadyRead(10000));
    ASSERT_EQ(editor.readLine().trimmed(), QByteArray("travado"));
}

TEST_P(Dados, ProcessoMortoNoMeioNaoPerdeNadaGravadoNemBloqueia)
{
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("travado"), QStringLiteral("Sera travado"));
    }
    // The dead desk holds a record lock when it dies.
    QProcess editor;
    ASSERT_NO_FATAL_FAILURE(IniciaEditor(editor, inst, QStringLiteral("travado")));

    QProcess gravador;
    gravador.start(ProgramaFilho(), filho(inst, QStringLiteral("grava"), {QStringLiteral("1"), QStringLiteral("100000")}));
    ASSERT_TRUE(gravador.waitForStarted());
    QSet<QString> confirmados;
    while (confirmados.size() < 300 && gravador.waitForReadyRead(10000))
        while (gravador.canReadLine()) {
            const QByteArray l = gravador.readLine().trimmed();
            if (l.startsWith("ok "))
                confirmados.insert(QString::fromLatin1(l.mid(3)).rightJustified(8, QLatin1Char('0')));
        }
    MataFilho(gravador);
    MataFilho(editor);
    while (gravador.canReadLine()) {
        const QByteArray l = gravador.readAllStandardOutput();
        for (const QByteArray& x : l.split('\n'))
            if (x.startsWith("ok "))
                confirmados.insert(QString::fromLatin1(x.mid(3)).rightJustified(8, QLatin1Char('0')));
    }
    ASSERT_GE(confirmados.size(), 300);

    BaseDados nova;
    ASSERT_TRUE(nova.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Consulta c(nova, QStringLiteral("SELECT Codigo, Nome, Valor FROM Movto WHERE Codigo <> 'travado'"));
    ASSERT_TRUE(c.executa());
    QSet<QString> gravados;
    while (c.proximo()) {
        const QString cod = c.texto(QStringLiteral("Codigo"));
        gravados.insert(cod);
        EXPECT_EQ(c.texto(QStringLiteral("Nome")), QStringLiteral("Registro %1").arg(cod.toInt())) << "nothing half written";
        EXPECT_DOUBLE_EQ(c.numero(QStringLiteral("Valor")), cod.toInt() * 1.25);
    }
    for (const QString& k : confirmados)
        EXPECT_TRUE(gravados.contains(k)) << k.toStdString();

    Tabela t(nova, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("travado")}));
    EXPECT_TRUE(t.edita()) << "the dead session's lock does not block";
}

TEST_P(Dados, TravaDeOutroProcessoBloqueiaAteGravar)
{
    {
        Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        insere(t, 1, QStringLiteral("1"), QStringLiteral("Original"));
    }
    QProcess editor;
    ASSERT_NO_FATAL_FAILURE(IniciaEditor(editor, inst, QStringLiteral("1")));

    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("1")}));
    inst.dialogos.responde(true);
    inst.dialogos.aoPerguntar = [&](const QString&) {
        editor.write("grava\n");
        editor.waitForBytesWritten();
        ASSERT_TRUE(editor.waitForReadyRead(10000));
        ASSERT_EQ(editor.readLine().trimmed(), QByteArray("gravado"));
    };
    EXPECT_TRUE(EditaRegistro(t));
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Alterado pelo filho"));
    editor.closeWriteChannel();
    editor.waitForFinished();
}

TEST_P(Dados, VinteProcessosTiramNumerosDistintosESemBuracos)
{
    Tabela c(*base, QStringLiteral("Contador.DB"), DeclaracaoContador());
    ASSERT_TRUE(c.abre());
    c.insere();
    c.defineValor(QStringLiteral("Filial"), 1);
    c.defineValor(QStringLiteral("Numero"), 0);
    ASSERT_TRUE(c.grava());
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 20; ++i) {
        ps.push_back(std::make_unique<QProcess>());
        ps.back()->start(ProgramaFilho(), filho(inst, QStringLiteral("numeros"), {QStringLiteral("200")}));
    }
    QSet<qint64> numeros;
    int total = 0;
    for (auto& p : ps) {
        ASSERT_TRUE(p->waitForFinished(120000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (!l.isEmpty()) {
                numeros.insert(l.toLongLong());
                ++total;
            }
    }
    EXPECT_EQ(total, 4000);
    EXPECT_EQ(numeros.size(), 4000) << "no number drawn twice";
    EXPECT_EQ(*std::min_element(numeros.begin(), numeros.end()), 1);
    EXPECT_EQ(*std::max_element(numeros.begin(), numeros.end()), 4000) << "no gaps";
}

TEST_P(Dados, FiltroSemCaixaDobraAcentosIgualNasDuasBases)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1"), QStringLiteral("José Ávila"));
    insere(t, 1, QStringLiteral("2"), QStringLiteral("JOSÉ ÁVILA"));
    insere(t, 1, QStringLiteral("3"), QStringLiteral("jose avila"));
    t.defineFiltro(base->maiusculas(QStringLiteral("Nome")) + QStringLiteral(" LIKE ?"),
                   {QStringLiteral("%") + QStringLiteral("josé á").toUpper() + QStringLiteral("%")});
    EXPECT_EQ(codigos(t), (QStringList{"1", "2"}));
    t.defineFiltro(QStringLiteral("Nome LIKE ?"), {QStringLiteral("jos%")});
    EXPECT_EQ(codigos(t), QStringList{"3"}) << "LIKE keeps case on both";
}

TEST_P(Dados, ChaveMaiorQueOCampoEhRecusadaSemCortar)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("1234567890"), QStringLiteral("Existente"));

    // Cut to ten characters it would meet the row above as a duplicate.
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("12345678901"));
    QString erro;
    EXPECT_FALSE(t.grava(&erro));
    EXPECT_FALSE(t.ultimoErroChaveDuplicada());
    EXPECT_EQ(erro, QStringLiteral("O campo Codigo de Movto.DB aceita no máximo 10 caracteres; o texto informado é "
                                   "maior e não foi gravado"));
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo) << "the typed row stays to be corrected";
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("C2"));
    // Text outside the key is still cut to its field, as the tables always did.
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("Um nome bem mais longo que vinte"));
    ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    EXPECT_EQ(t.texto(QStringLiteral("Nome")), QStringLiteral("Um nome bem mais lon"));
    t.atualiza();
    EXPECT_EQ(codigos(t), (QStringList{"1234567890", "C2"}));
}

// A busy SQLite database is its own message, and OK tries again; never the record-lock one.
TEST(DadosSQLite, BancoOcupadoTemMensagemPropriaEPodeRepetir)
{
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("A"));
    ASSERT_TRUE(t.grava());
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    GuardaOperacao daOutra(outra, nullptr, GuardaOperacao::Propria);  // holds the database's write lock
    ASSERT_TRUE(daOutra.ativa());
    ASSERT_TRUE(base.executa(QStringLiteral("PRAGMA busy_timeout = 20")));

    const QString ocupado = QStringLiteral("Banco de dados ocupado por outra estação; tente novamente");
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("A")}));
    inst.dialogos.responde(false);
    EXPECT_FALSE(EditaRegistro(t));
    EXPECT_EQ(t.estado(), Tabela::Estado::Navegando);

    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("B"));
    inst.dialogos.responde(true);
    inst.dialogos.aoPerguntar = [&](const QString&) { daOutra.desfaz(); };
    EXPECT_TRUE(GravaRegistro(t));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), (QStringList{ocupado, ocupado}));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
    t.atualiza();
    EXPECT_EQ(t.quantidade(), 2);
}

// A desk frozen in the writers' queue holds it; another waits no longer than its busy wait in
// all, then tries once: the busy message while the database is held, else the write goes on.
TEST(DadosSQLite, FilaDeEscritoresNuncaEsperaMaisQueOTempoDeOcupado)
{
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    GuardaOperacao daOutra(outra, nullptr, GuardaOperacao::Propria);  // holds the database's write lock
    ASSERT_TRUE(daOutra.ativa());
    const QFileInfo arquivo(base.arquivo());
    const QString fila = arquivo.absolutePath() + QStringLiteral("/sessoes/") + arquivo.fileName() + QStringLiteral(".fila");
    const int fd = ::open(QFile::encodeName(fila).constData(), O_RDWR | O_CLOEXEC);
    ASSERT_GE(fd, 0);
    ASSERT_EQ(::flock(fd, LOCK_EX), 0);  // the frozen desk
    // It thaws after 20 s at the latest, so a wait without end still ends.
    std::mutex m;
    std::condition_variable cv;
    bool fim = false;
    std::thread degelo([&] {
        std::unique_lock<std::mutex> l(m);
        cv.wait_for(l, std::chrono::seconds(20), [&] { return fim; });
        ::flock(fd, LOCK_UN);
        ::close(fd);
    });
    ASSERT_TRUE(base.executa(QStringLiteral("PRAGMA busy_timeout = 300")));

    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    GuardaOperacao recusada(base, &erro, GuardaOperacao::Propria);
    EXPECT_FALSE(recusada.ativa());
    EXPECT_LT(relogio.elapsed(), 5000);
    EXPECT_EQ(base.ultimaFalha(), FalhaBanco::Ocupado) << erro.toStdString();

    daOutra.desfaz();
    relogio.restart();
    GuardaOperacao aberta(base, &erro, GuardaOperacao::Propria);
    EXPECT_TRUE(aberta.ativa()) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 5000);
    aberta.desfaz();
    // The connection's own busy wait is as it was.
    EXPECT_EQ(Consulta::escalar(base, QStringLiteral("PRAGMA busy_timeout")).toInt(), 300);
    {
        std::lock_guard<std::mutex> l(m);
        fim = true;
    }
    cv.notify_all();
    degelo.join();
}

// A wait of more than a few seconds for the database is told, and goes on while it is told.
TEST(DadosSQLite, EsperaLongaPelaBaseEDitaAoUsuario)
{
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    GuardaOperacao daOutra(outra, nullptr, GuardaOperacao::Propria);  // holds the database's write lock
    ASSERT_TRUE(daOutra.ativa());
    ASSERT_TRUE(base.executa(QStringLiteral("PRAGMA busy_timeout = 60000")));
    QStringList avisos;
    DefineAvisoEspera([&](const QString& texto) {
        avisos << texto;
        daOutra.desfaz();
    });
    QString erro;
    GuardaOperacao aberta(base, &erro, GuardaOperacao::Propria);
    EXPECT_TRUE(aberta.ativa()) << erro.toStdString();
    DefineAvisoEspera({});
    aberta.desfaz();
    EXPECT_EQ(avisos, (QStringList{QStringLiteral("Aguardando a vez de gravar na base de dados: outra estação está gravando."),
                                   QString()}));
}

// The desk at the head of the writers' queue is frozen while it waits (another process, stopped
// by a signal): it holds no lock of the database, and the others write without waiting out their
// busy wait behind it.
TEST(DadosSQLite, CabecaDaFilaCongeladaNaoPrendeOsOutros)
{
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());  // created before the database is held
    }
    QProcess estacao;
    estacao.start(ProgramaFilho(), filho(inst, QStringLiteral("grava"),
                                         {QStringLiteral("1"), QStringLiteral("1"), QStringLiteral("sincroniza")}));
    ASSERT_TRUE(estacao.waitForStarted());
    ASSERT_TRUE(EsperaSaida(estacao, "pronto").contains("pronto")) << estacao.readAllStandardError().toStdString();
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    GuardaOperacao daOutra(outra, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(daOutra.ativa());
    estacao.write("\n");
    estacao.waitForBytesWritten();
    const QFileInfo arquivo(base.arquivo());
    const QString fila = arquivo.absolutePath() + QStringLiteral("/sessoes/") + arquivo.fileName() + QStringLiteral(".fila");
    // Waits until the other desk heads the queue.
    bool naFila = false;
    for (int i = 0; i < 3000 && !naFila && estacao.state() == QProcess::Running; ++i) {
        const int fd = ::open(QFile::encodeName(fila).constData(), O_RDWR | O_CLOEXEC);
        naFila = fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0;
        if (fd >= 0)
            ::close(fd);
        if (!naFila)
            QThread::msleep(10);
    }
    ASSERT_TRUE(naFila) << estacao.readAllStandardError().toStdString();
    ::kill(static_cast<pid_t>(estacao.processId()), SIGSTOP);
    daOutra.desfaz();  // the database is free; only the frozen desk's place in the queue is taken

    ASSERT_TRUE(base.executa(QStringLiteral("PRAGMA busy_timeout = 60000")));
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    GuardaOperacao aberta(base, &erro, GuardaOperacao::Propria);
    EXPECT_TRUE(aberta.ativa()) << erro.toStdString();
    aberta.desfaz();
    EXPECT_LT(relogio.elapsed(), 30000) << "waited out the busy wait behind the frozen desk";
    Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 2);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("depois"));
    EXPECT_TRUE(t.grava(&erro)) << erro.toStdString();
    EXPECT_LT(relogio.elapsed(), 30000);
    ::kill(static_cast<pid_t>(estacao.processId()), SIGCONT);
    MataFilho(estacao);
}

// A program that wrote through the company alias ends cleanly: the alias, a static built before
// anything it touches when it closes, is destroyed last and must find all of that still there.
TEST(DadosSQLite, ProgramaQueGravouPeloApelidoTerminaLimpo)
{
    const QString valgrind = QStandardPaths::findExecutable(QStringLiteral("valgrind"));
    if (valgrind.isEmpty())
        GTEST_SKIP() << "valgrind não instalado (scripts/instala-dependencias.sh testes): saída do programa não conferida";
    InstalacaoTeste inst;
    inst.empresaPadrao();
    QProcess p;
    p.start(valgrind, QStringList{QStringLiteral("--error-exitcode=99"), QStringLiteral("--quiet"), QStringLiteral("--undef-value-errors=no"), ProgramaFilho()}
                          + filho(inst, QStringLiteral("apelido"), {QStringLiteral("2")}));
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
}

// A killed desk's server session lasts until the server next reads its socket (on PostgreSQL it
// is held still here a while longer): once the desk is killed, the lock it held is free.
TEST_P(Dados, TravaDaEstacaoMortaLivreQuandoOTesteSegue)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    insere(t, 1, QStringLiteral("travado"), QStringLiteral("Sera travado"));
    QProcess editor;
    ASSERT_NO_FATAL_FAILURE(IniciaEditor(editor, inst, QStringLiteral("travado")));
    const QList<int> sessoes = SessoesPgDoFilho(editor);
    ASSERT_EQ(sessoes.size(), inst.tipo() == TipoBase::PostgreSQL ? 1 : 0);
    std::jthread solta;
    for (int pid : sessoes) {
        ASSERT_EQ(::kill(pid, SIGSTOP), 0);
        solta = std::jthread([pid] {
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
            ::kill(pid, SIGCONT);
        });
    }
    MataFilho(editor);
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("travado")}));
    QString erro;
    EXPECT_TRUE(t.edita(&erro)) << erro.toStdString();
}

// Two desks on a server: one holds a transaction open and stops answering. The other gets the
// record-lock question within the configured wait and posts once the server ends that session.
TEST(DadosPostgreSQL, EstacaoParadaNaTransacaoNaoBloqueiaAsOutras)
{
    InstalacaoTeste inst(TipoBase::PostgreSQL);
    {
        QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        ini.setValue(QStringLiteral("PostgreSQL/TempoEsperaBloqueio"), 1);
        ini.setValue(QStringLiteral("PostgreSQL/TempoTransacaoOciosa"), 3);
        ini.setValue(QStringLiteral("PostgreSQL/KeepaliveOcioso"), 15);
    }
    BaseDados& base = inst.empresaPadrao();
    for (const auto& [ajuste, valor] : {std::pair{"lock_timeout", "1s"}, {"idle_in_transaction_session_timeout", "3s"},
                                        {"tcp_keepalives_idle", "15"}, {"tcp_keepalives_interval", "5"},
                                        {"tcp_keepalives_count", "4"}}) {
        Consulta c(base, QStringLiteral("SELECT current_setting(?)"), {QString::fromLatin1(ajuste)});
        ASSERT_TRUE(c.executa() && c.proximo());
        EXPECT_EQ(c.valor(0).toString(), QLatin1String(valor)) << ajuste;
    }
    {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        ASSERT_TRUE(t.abre());
        t.insere();
        t.defineValor(QStringLiteral("Filial"), 1);
        t.defineValor(QStringLiteral("Codigo"), QStringLiteral("A"));
        t.defineValor(QStringLiteral("Nome"), QStringLiteral("Original"));
        ASSERT_TRUE(t.grava());
    }
    BaseDados parada;
    ASSERT_TRUE(parada.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela p(parada, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(p.abre());
    ASSERT_TRUE(p.procuraChave({1, QStringLiteral("A")}));
    GuardaOperacao daParada(parada, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(daParada.ativa());
    ASSERT_TRUE(p.edita());
    p.defineValor(QStringLiteral("Nome"), QStringLiteral("Da estacao parada"));
    ASSERT_TRUE(p.grava());  // the row stays locked by the open transaction

    Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("A")}));
    ASSERT_TRUE(EditaRegistro(t));
    t.defineValor(QStringLiteral("Nome"), QStringLiteral("Da outra estacao"));
    for (int i = 0; i < 10; ++i)
        inst.dialogos.responde(true);
    QElapsedTimer relogio;
    relogio.start();
    qint64 primeira = -1;
    inst.dialogos.aoPerguntar = [&](const QString&) {
        if (primeira < 0)
            primeira = relogio.elapsed();
    };
    ASSERT_TRUE(GravaRegistro(t));
    EXPECT_GE(primeira, 900);
    EXPECT_LT(primeira, 5000) << "the question comes once the lock wait runs out";
    const QStringList perguntas = inst.dialogos.textos(QStringLiteral("okCancela"));
    ASSERT_FALSE(perguntas.isEmpty());
    EXPECT_EQ(perguntas.size(), perguntas.count(QStringLiteral("Existe outro usuário alterando este registro")));

    // The stalled desk's transaction was ended by the server: nothing of it is kept.
    QString erro;
    EXPECT_FALSE(daParada.confirma(&erro));
    Consulta c(base, QStringLiteral("SELECT Nome FROM Movto WHERE Codigo = 'A'"));
    ASSERT_TRUE(c.executa() && c.proximo());
    EXPECT_EQ(c.texto(QStringLiteral("Nome")), QStringLiteral("Da outra estacao"));

    // Inside an operation nothing is asked: the post that waited too long fails with a plain
    // message and the caller undoes the operation.
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    GuardaOperacao daOutra(outra, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(daOutra.ativa());
    Tabela o(outra, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    ASSERT_TRUE(o.abre());
    o.insere();
    o.defineValor(QStringLiteral("Filial"), 1);
    o.defineValor(QStringLiteral("Codigo"), QStringLiteral("B"));
    ASSERT_TRUE(o.grava());  // not committed: a second insert of the key waits for it
    GuardaOperacao operacao(base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("B"));
    inst.dialogos.registro.clear();
    EXPECT_FALSE(GravaRegistro(t));
    operacao.desfaz();
    EXPECT_EQ(inst.dialogos.registro,
              QStringList{QStringLiteral("erro: Outra estação está alterando estes dados e não os liberou a tempo; "
                                         "tente novamente")});
    EXPECT_TRUE(daOutra.confirma());
}

TEST(ConfiguracaoPostgres, PadroesEValoresRecusados)
{
    InstalacaoTeste inst;
    auto ini = [&](const QString& chave, const QVariant& valor) {
        QSettings s(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
        s.setValue(QStringLiteral("PostgreSQL/") + chave, valor);
    };
    ini(QStringLiteral("Host"), QStringLiteral("servidor"));
    ini(QStringLiteral("Banco"), QStringLiteral("xeva"));
    ini(QStringLiteral("Usuario"), QStringLiteral("xeva"));
    Instalacao::ConfiguracaoPostgres cfg;
    QString erro;
    ASSERT_TRUE(Instalacao::configuracaoPostgres(cfg, &erro)) << erro.toStdString();
    EXPECT_EQ(cfg.esperaBloqueio, 5);
    EXPECT_EQ(cfg.transacaoOciosa, 60);
    // A vanished client is noticed within a minute.
    EXPECT_LT(cfg.keepaliveOcioso + cfg.keepaliveIntervalo * cfg.keepaliveContagem, 60);
    EXPECT_TRUE(cfg.sslModo.isEmpty());
    ini(QStringLiteral("SslModo"), QStringLiteral("Verify-Full"));
    ASSERT_TRUE(Instalacao::configuracaoPostgres(cfg, &erro));
    EXPECT_EQ(cfg.sslModo, QStringLiteral("verify-full"));

    struct Caso {
        const char* chave;
        const char* valor;
    };
    for (const Caso& c : {Caso{"SslModo", "require host=outro"}, Caso{"TempoEsperaBloqueio", "0"},
                          Caso{"KeepaliveContagem", "x"}}) {
        SCOPED_TRACE(c.chave);
        ini(QLatin1String(c.chave), QLatin1String(c.valor));
        erro.clear();
        EXPECT_FALSE(Instalacao::configuracaoPostgres(cfg, &erro));
        EXPECT_TRUE(erro.contains(QLatin1String(c.chave))) << erro.toStdString();
        ini(QLatin1String(c.chave), QString());
    }
}

TEST(DadosSQLite, SessaoMortaPerdeTravasEArquivoQuandoOutraAbre)
{
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    const QString dir = QFileInfo(base.arquivo()).absolutePath() + QStringLiteral("/sessoes/");
    const QString morta = QUuid::createUuid().toString(QUuid::Id128);
    {
        QFile f(dir + morta + QStringLiteral(".lck"));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));  // nobody holds its lock: a dead session
    }
    ASSERT_TRUE(base.executa(QStringLiteral("INSERT INTO XevaTravas (Tabela, Chave, Sessao) VALUES ('movto', '1', ?)"),
                             {morta}));
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    EXPECT_FALSE(QFileInfo::exists(dir + morta + QStringLiteral(".lck")));
    Consulta c(outra, QStringLiteral("SELECT count(*) FROM XevaTravas WHERE Sessao = ?"), {morta});
    ASSERT_TRUE(c.executa() && c.proximo());
    EXPECT_EQ(c.valor(0).toInt(), 0);
    // Both live sessions keep their files.
    EXPECT_EQ(QDir(dir).entryList({QStringLiteral("*.lck")}, QDir::Files).size(), 2);
}

TEST(DadosSQLite, ArquivosCriadosSemAcessoDeOutrosUsuarios)
{
    InstalacaoTeste inst;
    const mode_t anterior = ::umask(0022);
    inst.criaBase(QStringLiteral("NORVEL\\NOVA"));
    BaseDados b;
    ASSERT_TRUE(b.abrePasta(QStringLiteral("C:\\NORVEL\\NOVA")));
    ASSERT_TRUE(b.executa(QStringLiteral("CREATE TABLE T (x INTEGER)")));
    const QString ini = inst.arquivo(QStringLiteral("novo.ini"));
    ASSERT_TRUE(CriaArquivoPrivado(ini));
    {
        QSettings s(ini, QSettings::IniFormat);
        s.setValue(QStringLiteral("Norvel/Path"), QStringLiteral("C:\\NORVEL\\NOVA"));
    }
    ::umask(anterior);
    for (const QString& arq : {b.arquivo(), b.arquivo() + QStringLiteral("-wal"), b.arquivo() + QStringLiteral("-shm"), ini}) {
        struct stat st {};
        ASSERT_EQ(::stat(QFile::encodeName(arq).constData(), &st), 0) << arq.toStdString();
        EXPECT_EQ(st.st_mode & 0007, 0u) << arq.toStdString();
        EXPECT_EQ(st.st_mode & 0040, 0040u) << arq.toStdString() << ": the group keeps its access";
    }
}

TEST(DadosSQLite, CacheDePaginasComoAInstalacaoPede)
{
    struct Caso {
        const char* valor;
        int kib;
    } casos[] = {
        {nullptr, 64 * 1024},  // not set: the default
        {"16", 16 * 1024},
        {"0", 64 * 1024},  // refused: the default
        {"muito", 64 * 1024},
    };
    InstalacaoTeste inst;
    inst.empresaPadrao();
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.valor ? c.valor : "sem ajuste");
        {
            QSettings s(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
            if (c.valor)
                s.setValue(QStringLiteral("Instalacao/CacheSqlite"), QString::fromLatin1(c.valor));
            else
                s.remove(QStringLiteral("Instalacao/CacheSqlite"));
        }
        BaseDados b;
        ASSERT_TRUE(b.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
        Consulta q(b, QStringLiteral("PRAGMA cache_size"));
        ASSERT_TRUE(q.executa() && q.proximo());
        EXPECT_EQ(q.valor(0).toInt(), -c.kib);
    }
}

// Work hung on a post or a delete commits with it, and its refusal undoes it.
TEST_P(Dados, GanchosDaGravacaoEDaExclusaoNaMesmaTransacao)
{
    Tabela t(*base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
    Tabela eco(*base, QStringLiteral("Eco.DB"), DeclaracaoTeste());
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(eco.abre());
    bool recusa = false;
    t.aoGravar = [&](Tabela& linha, QString* erro) {
        // The record being posted is readable here.
        eco.insere();
        eco.defineValor(QStringLiteral("Filial"), linha.valor(QStringLiteral("Filial")));
        eco.defineValor(QStringLiteral("Codigo"), linha.valor(QStringLiteral("Codigo")));
        eco.defineValor(QStringLiteral("Nome"), linha.valor(QStringLiteral("Nome")));
        if (!eco.grava(erro))
            return false;
        *erro = QStringLiteral("recusado");
        return !recusa;
    };
    t.antesDeExcluir = [&](Tabela&, QString* erro) {
        *erro = QStringLiteral("preso");
        return !recusa;
    };
    insere(t, 1, QStringLiteral("A"), QStringLiteral("Primeiro"));
    eco.atualiza();
    EXPECT_EQ(codigos(eco), QStringList{"A"});

    recusa = true;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), 1);
    t.defineValor(QStringLiteral("Codigo"), QStringLiteral("B"));
    QString erro;
    EXPECT_FALSE(t.grava(&erro));
    EXPECT_EQ(erro, QStringLiteral("recusado"));
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
    t.cancela();
    t.atualiza();
    eco.atualiza();
    EXPECT_EQ(codigos(t), QStringList{"A"});
    EXPECT_EQ(codigos(eco), QStringList{"A"});

    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("A")}));
    EXPECT_FALSE(t.exclui(&erro));
    EXPECT_EQ(erro, QStringLiteral("preso"));
    t.atualiza();
    EXPECT_EQ(codigos(t), QStringList{"A"});
    recusa = false;
    ASSERT_TRUE(t.procuraChave({1, QStringLiteral("A")}));
    EXPECT_TRUE(t.exclui(&erro)) << erro.toStdString();

    int cancelados = 0;
    t.antesDeCancelar = [&](Tabela&) { ++cancelados; };
    t.cancela();  // nothing pending
    t.insere();
    t.cancela();
    EXPECT_EQ(cancelados, 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, Dados, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(Esquemas, PastasViramEsquemas)
{
    struct Caso { const char* pasta; const char* esquema; };
    for (const Caso& c : {Caso{"C:\\NORVEL\\MATRIZ", "norvel_matriz"}, Caso{"NORVEL\\Loja 01", "norvel_loja_01"},
                          Caso{"F:\\Dados\\Filial-2", "f_dados_filial_2"}, Caso{"C:\\Empresa\"X\";DROP", "empresa_x__drop"},
                          Caso{"C:\\", ""}, Caso{"C:\\NORVEL\\..\\x", ""}})
        EXPECT_EQ(BaseDados::NomeEsquema(QString::fromUtf8(c.pasta)), QString::fromUtf8(c.esquema)) << c.pasta;
}

TEST(Esquemas, EsquemaQueFaltaEhErroENuncaCriado)
{
    InstalacaoTeste inst(TipoBase::PostgreSQL);
    BaseDados b;
    QString erro;
    EXPECT_FALSE(b.abrePasta(QStringLiteral("C:\\NORVEL\\NAOEXISTE"), &erro));
    EXPECT_TRUE(erro.contains(QStringLiteral("norvel_naoexiste"))) << erro.toStdString();
    EXPECT_FALSE(b.abrePasta(QStringLiteral("C:\\NORVEL\\NAOEXISTE")));
}

}  // namespace
