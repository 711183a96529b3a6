// The system activity log: monthly tables, the line's fields and the catalogue of names.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

// Every case runs on SQLite and on PostgreSQL.
class LogSistema : public EmpresaTeste {
protected:
    // Rows of a month table as "Filial|Data|Janela|Acao|Usuario|Tabela|Log", in AutoInc order.
    QStringList linhas(const QString& tabelaSql)
    {
        QStringList r;
        Consulta q(*base, QStringLiteral("SELECT Filial, Data, Hora, Janela, Acao, Usuario, Tabela, Log "
                                         "FROM %1 ORDER BY AutoInc").arg(tabelaSql));
        QString erro;
        EXPECT_TRUE(q.executa(&erro)) << erro.toStdString();
        while (q.proximo())
            r << QStringList{QString::number(q.inteiro("Filial")), q.data("Data").toString("dd/MM/yyyy"),
                             q.texto("Janela"), q.texto("Acao"), q.texto("Usuario"), q.texto("Tabela"),
                             q.texto("Log")}
                     .join('|');
        return r;
    }

    // The catalogue as "Tipo:Campo", in the order of insertion.
    QStringList catalogo()
    {
        QStringList r;
        Tabela t(*base, QStringLiteral("LogSys_Tipos.db"));
        EXPECT_TRUE(t.abre());
        for (t.primeiro(); !t.fim(); t.proximo())
            r << t.texto("Tipo") + ':' + t.texto("Campo");
        return r;
    }
};

const QDateTime kMarco(QDate(2011, 3, 15), QTime(10, 30, 0));

TEST_P(LogSistema, PrimeiraLinhaDoMesCriaATabelaEAsSeguintesAcrescentam)
{
    EXPECT_EQ(NomeTabelaLogSistema(QDate(2011, 3, 1)), "LogSys_03_2011.db");
    EXPECT_EQ(NomeTabelaLogSistema(QDate(2011, 12, 31)), "LogSys_12_2011.db");
    ASSERT_FALSE(base->existeTabela("LogSys_03_2011"));

    GravaLogSistemaEm(kMarco, 1, "foCadSenha", "I", "ADM", "Acesso.db", "Inclusão de senha |Codigo:25");
    ASSERT_TRUE(base->existeTabela("LogSys_03_2011"));
    // The same line at the same moment: the AutoInc field keeps both.
    GravaLogSistemaEm(kMarco, 1, "foCadSenha", "I", "ADM", "Acesso.db", "Inclusão de senha |Codigo:25");
    GravaLogSistemaEm(kMarco.addSecs(60), 2, "foCadUsuarios", "A", "", "", "Acesso Cadastro de Usuários");

    EXPECT_EQ(linhas("LogSys_03_2011"),
              (QStringList{"1|15/03/2011|foCadSenha|I|ADM|Acesso.db|Inclusão de senha |Codigo:25",
                           "1|15/03/2011|foCadSenha|I|ADM|Acesso.db|Inclusão de senha |Codigo:25",
                           "2|15/03/2011|foCadUsuarios|A|Nenhum||Acesso Cadastro de Usuários"}));

    // The next month gets its own table; March keeps its lines.
    GravaLogSistemaEm(QDateTime(QDate(2011, 4, 1), QTime(0, 0, 5)), 1, "foCadSenha", "X", "ADM", "", "x");
    ASSERT_TRUE(base->existeTabela("LogSys_04_2011"));
    EXPECT_EQ(linhas("LogSys_04_2011").size(), 1);
    EXPECT_EQ(linhas("LogSys_03_2011").size(), 3);
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join('\n').toStdString();
}

TEST_P(LogSistema, TextosLongosSaoCortadosPeloCampo)
{
    const QString janela = QString(70, 'J');
    const QString log = QString(300, 'L');
    GravaLogSistemaEm(kMarco, 1, janela, "E", "USUARIOLONGO", QString(40, 'T'), log);
    const QStringList r = linhas("LogSys_03_2011");
    ASSERT_EQ(r.size(), 1);
    EXPECT_EQ(r[0], QStringList({"1", "15/03/2011", QString(60, 'J'), "E", "USUARI", QString(30, 'T'),
                                 QString(250, 'L')})
                        .join('|'));
    // The catalogue keeps the cut window name once, however often it is logged.
    GravaLogSistemaEm(kMarco, 1, janela, "E", "ADM", "", "");
    EXPECT_EQ(catalogo().count("J:" + QString(60, 'J')), 1);
}

TEST_P(LogSistema, CatalogoGuardaCadaNomeUmaVez)
{
    GravaLogSistemaEm(kMarco, 1, "foCadSenha", "I", "ADM", "Acesso.db", "a");
    GravaLogSistemaEm(kMarco, 1, "foCadSenha", "E", "ADM", "Acesso.db", "b");
    GravaLogSistemaEm(kMarco, 1, "foCadSenha", "I", "ADM", "Acesso.db", "c");
    EXPECT_EQ(catalogo(), (QStringList{"J:foCadSenha", "A:Inserir", "T:Acesso.db", "A:Editar"}));

    // A letter outside the table is stored as it is; its empty name is catalogued once, and an
    // empty table name then finds that row (the lookup is by name alone).
    GravaLogSistemaEm(kMarco, 1, "foCadUsuarios", "Z", "ADM", "", "d");
    GravaLogSistemaEm(kMarco, 1, "foCadUsuarios", "Q", "ADM", "", "e");
    EXPECT_EQ(catalogo(), (QStringList{"J:foCadSenha", "A:Inserir", "T:Acesso.db", "A:Editar",
                                       "J:foCadUsuarios", "A:"}));
    const QStringList r = linhas("LogSys_03_2011");
    ASSERT_EQ(r.size(), 5);
    EXPECT_EQ(r[3].section('|', 3, 3), "Z");
    EXPECT_EQ(r[4].section('|', 3, 3), "Q");
}

TEST(LogSistemaAcoes, NomesDasLetras)
{
    const QStringList letras{"L", "A", "C", "E", "X", "I", "S", "R", "Z", "", "i"};
    QStringList nomes;
    for (const QString& l : letras)
        nomes << NomeAcaoLogSistema(l);
    EXPECT_EQ(nomes, (QStringList{"Login", "Acesso", "Consulta", "Editar", "Excluir", "Inserir",
                                  "Autentica Senha", "Relatorio", "", "", ""}));
}

TEST_P(LogSistema, FalhaMostraMensagemESegue)
{
    BaseDados::Norvel().fecha();
    GravaLogSistema(1, "foCadSenha", "I", "ADM", "", "x");
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith("erro: Erro ao gravar log de sistema : \n"))
        << inst.dialogos.registro[0].toStdString();
    EXPECT_TRUE(inst.dialogos.registro[0].endsWith('\n'));
}

INSTANTIATE_TEST_SUITE_P(Bases, LogSistema, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
