// The customer registry's rules without a window: inclusion and its cancel, the save's checks
// and its single transaction, deletion with titles and satellites, copies into other folders,
// the search queries and the tab helpers.

#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Senhas.h"
#include "core/Tabela.h"
#include "registries/CadastroClifor.h"
#include "registries/CodigosClifor.h"
#include "registries/TDMClifor.h"

#include <QProcess>
#include <QSettings>
#include <gtest/gtest.h>

namespace {

// Customers 1..499, suppliers 500..899, class 6 900..939999, and the reserved codes in class 6 too.
void gravaLimites(BaseDados& base, int filial)
{
    // The last codes 10, 500 and 900 are where each range's counter starts. An inclusion above a
    // counter moves it, and a cancel may give the code back.
    GravaLinha(base, QStringLiteral("LIMITCOD.DB"),
               {{"Filial", filial},
                {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"UltCod_Cli", 10},
                {"Cod_IniFor", 500}, {"Cod_FimFor", 899}, {"UltCod_For", 500},
                {"Cod_IniDiv", 900}, {"Cod_FimDiv", 999999}, {"UltCod_Div", 900}});
}

class CadastroCliforTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Branch 2 also gets limits because one test switches the table to branch 2 and opens its
        // limits.
        gravaLimites(*base, 1);
        gravaLimites(*base, 2);
        dm = std::make_unique<TDMClifor>(*base);
        // The table is filtered to branch 1 before it is opened, so localiza and inclusion work
        // inside that branch.
        dm->TClifor.defineFiltro(QStringLiteral("Filial = ?"), {1});
        ASSERT_TRUE(dm->TClifor.abre());
        ASSERT_TRUE(dm->abreLimitCod(1));
    }

    // An inclusion through the rules, typed code `codigo`.
    bool inclui(const QString& codigo)
    {
        inst.dialogos.responde(codigo);
        return IncluiCadastroClifor(*dm, e, {});
    }
    // textosBons fills every field that some edition's save requires. A case then blanks a single
    // field to trigger its message.
    TextosClifor textosBons(const QString& nome = QStringLiteral("CLIENTE NOVO"))
    {
        TextosClifor t = TextosDoClifor(dm->TClifor, QDate(2024, 3, 5));
        t["NOME"] = nome;
        t["ENDERECO"] = QStringLiteral("RUA A");
        t["NUMERO"] = QStringLiteral("12");
        t["Cod_Pais"] = QStringLiteral("1058");
        t["CGC"] = QStringLiteral("12345678000195");
        t["COD_CEPEND"] = QStringLiteral("90000000");
        t["TELEFONE1"] = QStringLiteral("1");
        t["TELEFONE2"] = QStringLiteral("2");
        t["INSC_EST"] = QStringLiteral("123");
        t["ESTADO"] = QStringLiteral("RS");
        return t;
    }
    // A whole inclusion that saves.
    void cliente(int codigo, const QString& nome)
    {
        ASSERT_TRUE(inclui(QString::number(codigo)));
        ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons(nome))) << inst.dialogos.registro.join('|').toStdString();
    }
    // conta turns the first value of the query into an int, and it is used for counts and numeric
    // fields alike.
    int conta(const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(*base, sql, v).toInt();
    }
    int linhasLog() { return LinhasLogSistema(*base).size(); }
    void senha(int codigo)
    {
        GravaLinha(*base, QStringLiteral("Acesso.db"),
                   {{"FILIAL", 1}, {"CODIGO", codigo}, {"CONTEUDO", HashSenha(QStringLiteral("X"), RegraSenha::Acesso)}});
    }

    std::unique_ptr<TDMClifor> dm;
    EstadoCadastroClifor e;
};

TEST_P(CadastroCliforTeste, InclusaoRecusaCodigosInvalidosSemGravarNada)
{
    cliente(20, QStringLiteral("EXISTENTE"));
    const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR"));
    struct Caso { const char* codigo; const char* mensagem; };
    // "0" and "12a" are refused as invalid codes. "20" exists from the line above. "-5" is a
    // number but lies outside every range.
    for (const Caso& c : {Caso{"0", "erro: Codigo invalido"}, Caso{"12a", "erro: Codigo invalido"},
                          Caso{"20", "mensagem: Codigo ja existe"},
                          Caso{"-5", "mensagem: Codigo Fora Dos Intervalos Autorizado"}}) {
        // The log is cleared each round so each message is matched only against the code that
        // produced it.
        inst.dialogos.registro.clear();
        EXPECT_FALSE(inclui(QString::fromLatin1(c.codigo))) << c.codigo;
        EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QString::fromLatin1(c.mensagem)))
            << c.codigo << " " << inst.dialogos.registro.join('|').toStdString();
        // Navegando shows a refused code left no insert open behind.
        EXPECT_EQ(dm->TClifor.estado(), Tabela::Estado::Navegando);
    }
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR")), antes);
    // CLIFOR2 is compared with the CLIFOR count because the one saved customer has one row in each
    // table.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR2")), antes);
}

TEST_P(CadastroCliforTeste, InclusaoCanceladaNaoDeixaLinhasEDevolveOCodigo)
{
    // The inclusion alone moves UltCod_Cli to 11 and writes the CLIFOR2 row, before any save.
    ASSERT_TRUE(inclui(QStringLiteral("11")));
    EXPECT_EQ(conta(QStringLiteral("SELECT UltCod_Cli FROM LIMITCOD WHERE Filial = 1")), 11);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR2 WHERE Cod_Clifor = 11")), 1) << "saved at once";
    // A satellite editor saved a contact while the inclusion was open.
    GravaLinha(*base, QStringLiteral("CttCliFo.db"), {{"Filial", 1}, {"Cod_CliFor", 11}, {"Sequencia", 1}, {"Nome", "ANA"}});
    // The cancel removes the CLIFOR2 row and the contact saved under code 11. It returns the
    // counter to 10 because the counter still held 11.
    CancelaCadastroClifor(*dm, e, textosBons());
    for (const char* t : {"CLIFOR", "CLIFOR2", "CTTCLIFO"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QString::fromLatin1(t))), 0) << t;
    EXPECT_EQ(conta(QStringLiteral("SELECT UltCod_Cli FROM LIMITCOD WHERE Filial = 1")), 10);
}

TEST_P(CadastroCliforTeste, CodigoReservadoPedeCodigo131PeloCodigoDigitado)
{
    senha(131);
    // 950000 is in the class 6 range and makes the inclusion ask for code 131. The cancel queued
    // next refuses it, so no CLIFOR2 row is written.
    inst.dialogos.responde(QStringLiteral("950000"));
    inst.dialogos.cancela();  // the password prompt
    EXPECT_FALSE(IncluiCadastroClifor(*dm, e, {}));
    EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QStringLiteral("Entre com a senha 131")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR2")), 0);
}

TEST_P(CadastroCliforTeste, GravacaoPorEdicao)
{
    struct Caso {
        int edicao;
        int codigo;
        const char* campoVazio;
        double limite;
        bool grava;
        const char* mensagem;
    };
    // Edition 8 makes a blank INSC_EST an error, while 73 only warns. Edition 51 caps the limit at
    // 1000.00, so 1000.01 is refused. Under edition 163, a blank CGC is refused at 939999 but
    // saved at 940000, and a blank TELEFONE2 is refused at 950000. Edition 1 requires Cod_Pais and
    // NOME.
    const Caso casos[] = {
        {8, 30, "INSC_EST", 0, false, "erro: Inscrição Estadual em branco!"},
        {73, 31, "INSC_EST", 0, true, "aviso: Inscrição Estadual em branco!"},
        {51, 32, "", 1000.00, true, ""},
        {51, 33, "", 1000.01, false, "erro: Limite de crédito não pode ser maior que R$ 1.000,00"},
        {163, 939999, "CGC", 0, false, "erro: CPF/CNPJ em branco!"},
        {163, 940000, "CGC", 0, true, ""},
        {163, 950000, "TELEFONE2", 0, false, "erro: Fone2 em branco!"},
        {1, 34, "Cod_Pais", 0, false, "erro: Código País em branco."},
        {1, 35, "NOME", 0, false, "erro: O campo nome deve ser preenchido!"},
    };
    for (const Caso& c : casos) {
        inst.sessao.EdicaoFilial = c.edicao;
        inst.dialogos.registro.clear();
        const int linhas = linhasLog();
        ASSERT_TRUE(inclui(QString::number(c.codigo))) << c.codigo;
        dm->TClifor.defineValor("LIMITCRED", c.limite);
        TextosClifor t = textosBons();
        // Two blanks stand for an empty field, so the checks must treat a blank-only value as
        // empty.
        if (*c.campoVazio)
            t[QString::fromLatin1(c.campoVazio)] = QStringLiteral("  ");
        EXPECT_EQ(GravaCadastroClifor(*dm, e, t), c.grava) << c.edicao << "/" << c.codigo;
        // QString::contains("") is always true, so cases with an empty message check nothing here.
        EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QString::fromUtf8(c.mensagem)))
            << c.edicao << "/" << c.codigo << " " << inst.dialogos.registro.join('|').toStdString();
        // A refused save must add no audit line, and a successful one exactly one.
        EXPECT_EQ(linhasLog(), linhas + (c.grava ? 1 : 0)) << "a stopped save writes no line";
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CLIFOR WHERE Cod_Clifor = ?"), {c.codigo}), c.grava ? 1 : 0);
        // After a refused save the row stays in Inserindo. Cancelling returns to browse state and
        // gives the code back before the next case.
        if (!c.grava) {
            EXPECT_EQ(dm->TClifor.estado(), Tabela::Estado::Inserindo) << "the row stays in edit";
            CancelaCadastroClifor(*dm, e, t);
        }
    }
}

TEST_P(CadastroCliforTeste, SistemaPelaFaixaEClasse6NasEdicoesDeClientes)
{
    LimitesCodigo l;
    ASSERT_TRUE(LeLimitesCodigo(*base, 1, &l));
    // 150 is in the customer range and gives "0"; 600 is in the supplier range and gives "1".
    // Class 6 code 905 gives "1" with edition 1 but "0" with edition 167.
    EXPECT_EQ(SistemaPorFaixa(l, 150, 1), "0");
    EXPECT_EQ(SistemaPorFaixa(l, 600, 1), "1");
    EXPECT_EQ(SistemaPorFaixa(l, 905, 1), "1");
    EXPECT_EQ(SistemaPorFaixa(l, 905, 167), "0");
    cliente(600, QStringLiteral("FORNECEDOR"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Sistema FROM CLIFOR WHERE Cod_Clifor = 600")).toString(), "1");
}

TEST_P(CadastroCliforTeste, AlteracaoGravaNumeroEDataVaziaNaoGravaNada)
{
    inst.sessao.EdicaoFilial = 51;
    cliente(40, QStringLiteral("ANTIGO"));
    const int linhas = linhasLog();
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 40}));
    // AlteraCadastroClifor puts the row found by localiza into edit. The blank date mask below
    // then refuses the save.
    ASSERT_TRUE(AlteraCadastroClifor(*dm, e));
    TextosClifor t = textosBons(QStringLiteral("NOVO NOME"));
    t["NUMERO"] = QStringLiteral("77");
    t["DATA_CAD"] = QStringLiteral("  /  /    ");
    EXPECT_FALSE(GravaCadastroClifor(*dm, e, t));
    // Every field is checked before anything is written, so the refused save leaves no log line
    // and no RENOVCLI row, and the row stays in Editando.
    EXPECT_EQ(linhasLog(), linhas);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RENOVCLI")), 0) << "nothing before every field is checked";
    EXPECT_EQ(dm->TClifor.estado(), Tabela::Estado::Editando);
    t["DATA_CAD"] = QStringLiteral("05/03/2024");
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, t)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT NUMERO FROM CLIFOR WHERE Cod_Clifor = 40")), 77);
    // A successful change writes one RENOVCLI and one SPED_ALTERACLIFOR row, in addition to the
    // CLIFOR update.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RENOVCLI WHERE Cod_Clifor = 40")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SPED_ALTERACLIFOR WHERE Cod_Clifor = 40")), 1);
    EXPECT_TRUE(LinhasLogSistema(*base).constLast().contains(QStringLiteral("Edição de Cliente | 40 |NOVO NOME Cgc")));
}

TEST_P(CadastroCliforTeste, Enquadramento152DaOsServicosAoClienteNovo)
{
    // Edition 152 requires an enquadramento. Services 7, 8 and 9 are linked to enquadramento 3
    // first.
    inst.sessao.EdicaoFilial = 152;
    for (int s : {7, 8, 9})
        GravaLinha(*base, QStringLiteral("SERVENQ.DB"), {{"Cod_Enq", 3}, {"Cod_Serv", s}});
    ASSERT_TRUE(inclui(QStringLiteral("50")));
    EXPECT_FALSE(GravaCadastroClifor(*dm, e, textosBons()));
    EXPECT_TRUE(inst.dialogos.textos("erro").contains(QStringLiteral("Enquadramento em branco")));
    dm->TClifor.defineValor("CodEnquadra", 3);
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons()));
    // Each of the three linked services becomes one SERVCLIE row with quantity 1 for the new
    // customer.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SERVCLIE WHERE Cod_Clifor = 50 AND Quantidade = 1 AND Enquadra = 3")), 3);
}

TEST_P(CadastroCliforTeste, ConceitoELimiteRecusadosVoltamAoValorAntigo)
{
    senha(215);
    senha(136);
    cliente(60, QStringLiteral("CONCEITO"));
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 60}));
    ASSERT_TRUE(AlteraCadastroClifor(*dm, e));
    // Changing Cod_Conc to 4 asks for code 215. Cancelling it keeps the old value 0, but the rest
    // of the save still goes through.
    dm->TClifor.defineValor("Cod_Conc", 4);
    inst.dialogos.cancela();  // code 215
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons()));
    EXPECT_EQ(conta(QStringLiteral("SELECT COALESCE(Cod_Conc, 0) FROM CLIFOR WHERE Cod_Clifor = 60")), 0);
    // The message shows the old value, 0, which the field keeps.
    EXPECT_TRUE(inst.dialogos.registro.join('|').contains(QStringLiteral("este permanece igual a :\n\n0-")));

    ASSERT_TRUE(AlteraCadastroClifor(*dm, e));
    e.limiteEntrou = true;
    dm->TClifor.defineValor("LIMITCRED", 5000.0);
    inst.dialogos.cancela();  // code 136, asked although Gravar came straight from the field
    // The refused code 136 fails the save and puts LIMITCRED back to its old value, 0.
    EXPECT_FALSE(GravaCadastroClifor(*dm, e, textosBons()));
    EXPECT_DOUBLE_EQ(dm->TClifor.numero("LIMITCRED"), 0.0);
    dm->TClifor.defineValor("LIMITCRED", 5000000000.0);
    e.limiteEntrou = false;
    // With limiteEntrou cleared and no answer queued, the check on branch 1 still passes. It caps
    // 5000000000 at LimiteCreditoMaximo.
    EXPECT_TRUE(ConfereLimiteCredito(dm->TClifor, e, 1));
    EXPECT_DOUBLE_EQ(dm->TClifor.numero("LIMITCRED"), LimiteCreditoMaximo);
    CancelaCadastroClifor(*dm, e, textosBons());
}

TEST_P(CadastroCliforTeste, CgcChecaDigitosEAvisaDuplicado)
{
    cliente(70, QStringLiteral("PRIMEIRO"));
    // Code 71 is checked on branch 1 against customer 70, which already holds the same CGC.
    VerificacaoCgc v{1, 1, 71, 1, QStringLiteral("FILIAL"), QString()};
    inst.dialogos.registro.clear();
    // The duplicate returns false and warns with the code of the existing customer.
    EXPECT_FALSE(VerificaCgcClifor(*base, v, QStringLiteral("12345678000195")));
    EXPECT_TRUE(inst.dialogos.registro.contains(QStringLiteral("aviso: CNPJ ja cadastrado no cliente: 70")))
        << inst.dialogos.registro.join('|').toStdString();
    // A CGC equal to cnpjIsento skips the duplicate check.
    v.cnpjIsento = QStringLiteral("12345678000195");
    EXPECT_TRUE(VerificaCgcClifor(*base, v, QStringLiteral("12345678000195")));
    v.cnpjIsento.clear();
    // Edition 123 lets the duplicate pass as well.
    v.edicao = 123;
    EXPECT_TRUE(VerificaCgcClifor(*base, v, QStringLiteral("12345678000195")));
    v.edicao = 1;
    inst.dialogos.registro.clear();
    // An 11-digit and a 14-digit value each produce exactly one message, so the length decides
    // which digit check runs and neither runs twice.
    VerificaCgcClifor(*base, v, QStringLiteral("11111111112"));
    VerificaCgcClifor(*base, v, QStringLiteral("11111111000112"));
    EXPECT_EQ(inst.dialogos.registro.size(), 2) << "one digit message each: " << inst.dialogos.registro.join('|').toStdString();
}

TEST_P(CadastroCliforTeste, ExclusaoPedeMotivoRecusaComTitulosELevaOsSatelites)
{
    cliente(80, QStringLiteral("SAI"));
    GravaLinha(*base, QStringLiteral("CttCliFo.db"), {{"Filial", 1}, {"Cod_CliFor", 80}, {"Sequencia", 1}});
    GravaLinha(*base, QStringLiteral("FILHOS.DB"), {{"Filial", 1}, {"Cod_Clifor", 80}, {"Numero", 1}});
    GravaLinha(*base, QStringLiteral("Sped_AlteraClifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 80}, {"Dt_Altera", QDate(2024, 1, 2)}});
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 80}));
    // The first answer confirms the deletion, and the second is the reason. The nine-character
    // reason is refused, while the ten-character one below moves on to the titles check.
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("123456789"));
    EXPECT_FALSE(ExcluiCadastroClifor(*dm, e));
    EXPECT_TRUE(inst.dialogos.textos("erro").constLast().startsWith(QStringLiteral("ATENÇÃO : Cliente\\Fornecedor não excluido")));

    // One Duplicat row for code 80 is enough to block the deletion.
    GravaLinha(*base, QStringLiteral("Duplicat.DB"), {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 80}, {"DUPLICATA", "1"}, {"DATA_ENT", QDate(2024, 1, 2)}});
    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("1234567890"));
    EXPECT_FALSE(ExcluiCadastroClifor(*dm, e));
    EXPECT_EQ(inst.dialogos.textos("erro").constLast(), QStringLiteral("Existem títulos deste cliente\\fornecedor. Exclusão não permitida."));
    base->executa(QStringLiteral("DELETE FROM DUPLICAT"));

    inst.dialogos.responde(true);
    inst.dialogos.responde(QStringLiteral("1234567890"));
    ASSERT_TRUE(ExcluiCadastroClifor(*dm, e));
    // The deletion removes the CLIFOR and CLIFOR2 rows and the contact and children satellites of
    // code 80.
    for (const char* t : {"CLIFOR", "CLIFOR2", "CTTCLIFO", "FILHOS"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Clifor = 80").arg(QString::fromLatin1(t))), 0) << t;
    // The SPED_ALTERACLIFOR row survives the deletion.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM SPED_ALTERACLIFOR WHERE Cod_Clifor = 80")), 1);
    EXPECT_TRUE(LinhasLogSistema(*base).constLast().contains(QStringLiteral("X FoCadastroCliFor Exclusão de Cliente |80 | SAI |Cgc 12345678000195|Motivo:1234567890")))
        << LinhasLogSistema(*base).constLast().toStdString();
}

TEST_P(CadastroCliforTeste, ClassesSemTipoReparadas)
{
    // Row 5 has no Tipo and row 700 has Tipo 0. The repair sets 1 from the customer range and 3
    // from the supplier range.
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 5}, {"NOME", "A"}});
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 700}, {"NOME", "B"}, {"Tipo", 0}});
    LimitesCodigo l;
    ASSERT_TRUE(LeLimitesCodigo(*base, 1, &l));
    EXPECT_TRUE(ReparaClassesClifor(*base, 1, l));
    EXPECT_EQ(conta(QStringLiteral("SELECT Tipo FROM CLIFOR WHERE Cod_Clifor = 5")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT Tipo FROM CLIFOR WHERE Cod_Clifor = 700")), 3);
}

TEST_P(CadastroCliforTeste, ProcessoMortoNoGravarDeixaTudoOuNada)
{
    cliente(130, QStringLiteral("ORIGINAL"));
    cliente(131, QStringLiteral("ORIGINAL"));
    // The parent's table is closed before the children open the same folder.
    dm->TClifor.fecha();
    // The child runs a change of the given code in the company folder, reports its progress on
    // stdout and is killed once its first line arrives. In mode "para" it reports "meio" inside
    // the save, and in mode "segue" it reports "gravado" after it.
    auto filho = [&](int codigo, const char* modo, const QByteArray& espera) {
        QProcess p;
        p.start(ProgramaFilho(), {QStringLiteral("cliente"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                                   QString::number(codigo), QString::fromLatin1(modo)});
        EXPECT_TRUE(p.waitForReadyRead(20000)) << p.readAllStandardError().toStdString();
        EXPECT_EQ(p.readLine().trimmed(), espera);
        MataFilho(p);
    };
    filho(130, "para", "meio");
    filho(131, "segue", "gravado");
    // A fresh BaseDados is opened on the folder, so the counts come from what reached storage
    // rather than from the parent's open tables.
    BaseDados nova;
    ASSERT_TRUE(nova.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    const auto n = [&](const char* sql, int codigo) {
        return Consulta::escalar(nova, QString::fromLatin1(sql), {codigo}).toInt();
    };
    // For 130, killed mid-save, none of the CLIFOR change, RENOVCLI or SPED_ALTERACLIFOR rows
    // exist. For 131 all three exist, so the save is one transaction.
    for (const auto& [codigo, gravado] : {std::pair{130, 0}, std::pair{131, 1}}) {
        EXPECT_EQ(n("SELECT COUNT(*) FROM CLIFOR WHERE Cod_Clifor = ? AND NOME = 'NOME DO FILHO' AND NUMERO = 99", codigo), gravado);
        EXPECT_EQ(n("SELECT COUNT(*) FROM RENOVCLI WHERE Cod_Clifor = ?", codigo), gravado);
        EXPECT_EQ(n("SELECT COUNT(*) FROM SPED_ALTERACLIFOR WHERE Cod_Clifor = ?", codigo), gravado);
    }
    // The log table is named from the current date, so it must be resolved at run time.
    const QString log = NomeTabelaSql(NomeTabelaLogSistema(QDate::currentDate()));
    EXPECT_EQ(Consulta::escalar(nova, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Log LIKE ?").arg(log),
                                {QStringLiteral("Edição de Cliente | 130 %")}).toInt(), 0);
    EXPECT_EQ(Consulta::escalar(nova, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Log LIKE ?").arg(log),
                                {QStringLiteral("Edição de Cliente | 131 %")}).toInt(), 1);
}

TEST_P(CadastroCliforTeste, ContaContabilDoCodigoNovoGravadaComOCliente)
{
    GravaLinha(*base, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}});
    inst.sessao.NomeModulo = QStringLiteral("CONTAS A RECEBER");
    // The customer and supplier reference codes end up in ContaReferencialSped, chosen by the
    // range of the new code.
    e.CodContaRefContabCliente = QStringLiteral("1.01.02");
    e.CodContaRefContabFornec = QStringLiteral("2.01.01");
    ASSERT_TRUE(inclui(QStringLiteral("12")));
    // An inclusion that is cancelled leaves no CONTAS row behind.
    CancelaCadastroClifor(*dm, e, textosBons());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM CONTAS")), 0) << "a cancel drops the account";
    ASSERT_TRUE(inclui(QStringLiteral("12")));
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons(QStringLiteral("CLIENTE CONTABIL"))));
    // 510 falls in the supplier range and gets the supplier reference code.
    ASSERT_TRUE(inclui(QStringLiteral("510")));
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons(QStringLiteral("FORNECEDOR CONTABIL"))));
    Consulta q(*base, QStringLiteral("SELECT Cod_Reduz, NOME, Nivel9, ContaReferencialSped FROM CONTAS ORDER BY Cod_Reduz"));
    ASSERT_TRUE(q.executa());
    QStringList r;
    while (q.proximo())
        r << QStringLiteral("%1|%2|%3|%4").arg(q.texto("Cod_Reduz"), q.texto("NOME"), q.texto("Nivel9"), q.texto("ContaReferencialSped"));
    // Nivel9 is the code zero-padded to six digits, as in 12 becoming "000012".
    EXPECT_EQ(r.join(';'), "12|CLIENTE CONTABIL|000012|1.01.02;510|FORNECEDOR CONTABIL|000510|2.01.01");
    inst.sessao.SemContaContabilCliente = true;
    // SemContaContabilCliente makes the integration answer "N" even though CRECFG still says
    // Contabil "S".
    EXPECT_EQ(IntegracaoContabil(*base, 1, QStringLiteral("CONTAS A RECEBER")), "N");
}

TEST(DestinosCopiaClifor, PorEdicao)
{
    // Each destination is rendered as folder:number of tables and joined with '|', so one string
    // compares the whole list.
    const auto pastas = [](const QList<DestinoCopiaClifor>& d) {
        QStringList r;
        for (const auto& x : d)
            r << x.loja.pasta + QLatin1Char(':') + QString::number(x.tabelas.size());
        return r.join(QLatin1Char('|'));
    };
    // Edition 167 with code 150 and store 3 lists the group's other folders, skipping its own,
    // each with two tables.
    EXPECT_EQ(pastas(DestinosCopiaClifor(167, 150, QStringLiteral("F:\\Norvel\\Tressal\\Loja03"), 3, false)),
              "F:\\Norvel\\Tressal\\Loja01:2|F:\\Norvel\\Tressal\\Loja02:2|F:\\Norvel\\Tressal\\Loja04:2|"
              "F:\\Norvel\\Tressal\\Loja06:2|F:\\Norvel\\Tressal\\Loja07:2|F:\\Norvel\\Tressal\\Matriz:2");
    // Code 350000 gets no destination under edition 167.
    EXPECT_EQ(pastas(DestinosCopiaClifor(167, 350000, QStringLiteral("F:\\X"), 3, false)), "");
    EXPECT_EQ(pastas(DestinosCopiaClifor(123, 1, QStringLiteral("C:\\A"), 0, false)), "C:\\Norvel\\Hodrin01:2|C:\\Norvel\\Hodrin02:2");
    // Edition 7 has one destination with four tables.
    EXPECT_EQ(pastas(DestinosCopiaClifor(7, 1, QStringLiteral("C:\\A"), 0, false)), "C:\\Norvel\\Filial:4");
    EXPECT_EQ(pastas(DestinosCopiaClifor(160, 1, QStringLiteral("C:\\A"), 0, false)), "C:\\Norvel\\Vukram:2|C:\\Norvel\\Brelco:2");
    EXPECT_EQ(pastas(DestinosCopiaClifor(111, 1, QStringLiteral("C:\\A"), 1, false)), "C:\\Norvel\\Tolbe00:2");

    // One customer base: every other company of the list, once even when edition 172 asks too.
    DadosSessao s;
    // DestinosCopiaClifor reads the store table from the current session. The pointer to the local
    // s is cleared afterwards so it does not outlive the variable.
    DadosSessao::defineAtual(&s);
    s.DiretorioEmpresa = QStringLiteral("F:\\NORVEL\\LOJA01");
    s.LojaEmpresa = 1;
    s.QuantidadeEmpresas = 3;
    s.TabelaLojas[0] = {QStringLiteral("00"), QStringLiteral("NORVEL\\MATRIZ"), QStringLiteral("MATRIZ")};
    s.TabelaLojas[1] = {QStringLiteral("01"), QStringLiteral("NORVEL\\LOJA01"), QStringLiteral("LOJA 1")};
    s.TabelaLojas[2] = {QStringLiteral("02"), QStringLiteral("NORVEL\\LOJA02"), QStringLiteral("LOJA 2")};
    // With one base, every listed store except its own LOJA01 is a destination and appears once
    // even under edition 172. The drive F: comes from DiretorioEmpresa, since the table entries
    // have none.
    EXPECT_EQ(pastas(DestinosCopiaClifor(172, 1, s.DiretorioEmpresa, 1, true)), "F:\\NORVEL\\MATRIZ:2|F:\\NORVEL\\LOJA02:2");
    DadosSessao::defineAtual(nullptr);
}

TEST_P(CadastroCliforTeste, CopiasSubstituemNaAlteracaoENaoTocamExistenteNaInclusao)
{
    inst.sessao.EdicaoFilial = 7;
    // Edition 7 copies into this folder, so its database must exist before the saves.
    inst.criaBase(QStringLiteral("Norvel\\Filial"));
    BaseDados* filial = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Filial"));
    ASSERT_TRUE(filial);
    // Row 91 already exists in the target, so that inclusion has a row to leave alone.
    GravaLinha(*filial, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 91}, {"NOME", "DA FILIAL"}});
    cliente(90, QStringLiteral("NOVO"));
    GravaLinha(*base, QStringLiteral("CttCliFo.db"), {{"Filial", 1}, {"Cod_CliFor", 90}, {"Sequencia", 1}, {"Nome", "ANA"}});
    cliente(91, QStringLiteral("AQUI"));
    // The copy notice names the target folder.
    EXPECT_TRUE(inst.dialogos.textos("aviso").join('|').contains(QStringLiteral("Norvel\\Filial")));
    const auto nome = [&](int c) {
        return Consulta::escalar(*filial, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Cod_Clifor = ?"), {c}).toString();
    };
    EXPECT_EQ(nome(90), "NOVO");
    EXPECT_EQ(nome(91), "DA FILIAL") << "an inclusion leaves the existing row alone";
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 90}));
    ASSERT_TRUE(AlteraCadastroClifor(*dm, e));
    // A change replaces the target row, and the contact saved for 90 goes along with it.
    ASSERT_TRUE(GravaCadastroClifor(*dm, e, textosBons(QStringLiteral("MUDOU"))));
    EXPECT_EQ(nome(90), "MUDOU");
    EXPECT_EQ(Consulta::escalar(*filial, QStringLiteral("SELECT COUNT(*) FROM CTTCLIFO WHERE Cod_CliFor = 90")).toInt(), 1);
}

TEST_P(CadastroCliforTeste, AlvoAusenteNomeadoOsOutrosCopiadosEFilialDoisNaoTocaAUm)
{
    // Edition 123 targets two store folders. Only the second is created, so the first is absent
    // and must be named in the last warning.
    inst.sessao.EdicaoFilial = 123;
    inst.sessao.LojaEmpresa = 0;
    inst.criaBase(QStringLiteral("Norvel\\Hodrin02"));
    BaseDados* loja2 = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Hodrin02"));
    ASSERT_TRUE(loja2);
    GravaLinha(*loja2, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 95}, {"NOME", "FILIAL UM"}});
    // The session and the table are switched to branch 2, and so are the limits, which must match
    // the branch the inclusion writes.
    inst.sessao.CodigoFilial = 2;
    dm->TClifor.fecha();
    dm->TClifor.defineFiltro(QStringLiteral("Filial = ?"), {2});
    ASSERT_TRUE(dm->TClifor.abre());
    ASSERT_TRUE(dm->abreLimitCod(2));
    cliente(95, QStringLiteral("FILIAL DOIS"));
    const QStringList avisos = inst.dialogos.textos("aviso");
    ASSERT_FALSE(avisos.isEmpty());
    EXPECT_TRUE(avisos.constLast().contains(QStringLiteral("Hodrin01"))) << avisos.constLast().toStdString();
    EXPECT_FALSE(avisos.constLast().contains(QStringLiteral("Hodrin02")));
    // The copy of branch 2 row 95 leaves the branch 1 row with the same code untouched.
    EXPECT_EQ(Consulta::escalar(*loja2, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = 1 AND Cod_Clifor = 95")).toString(), "FILIAL UM");
    EXPECT_EQ(Consulta::escalar(*loja2, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = 2 AND Cod_Clifor = 95")).toString(), "FILIAL DOIS");
    EXPECT_EQ(Consulta::escalar(*loja2, QStringLiteral("SELECT COUNT(*) FROM CLIFOR2 WHERE Filial = 2")).toInt(), 1);
}

TEST_P(CadastroCliforTeste, Edicao78CopiaAFilial1ParaA3)
{
    inst.sessao.EdicaoFilial = 78;
    cliente(100, QStringLiteral("MATRIZ"));
    // Edition 78 copies a branch 1 customer into branch 3 of the same base.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = 3 AND Cod_Clifor = 100")).toString(), "MATRIZ");
}

TEST_P(CadastroCliforTeste, PesquisaAvancadaSoDaFilialComCuringasLiterais)
{
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 1}, {"NOME", "LOJA 100% SILVA"}});
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 2}, {"NOME", "LOJA 1000 SILVA"}});
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 2}, {"Cod_Clifor", 3}, {"NOME", "OUTRA 100% SILVA"}});
    const auto codigos = [&](const QString& texto) {
        // Branch 1 and the pattern from PadraoContem are the two parameters. The pattern matches
        // anywhere in the name, and it keeps % and _ literal.
        Consulta q(*base, SqlPesquisaAvancadaClifor(*base), {1, PadraoContem(texto)});
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << q.texto("COD_CLIFOR");
        return r.join(',');
    };
    // "100%" matches only the name with a literal percent sign. "1_0" matches nothing because _ is
    // not a wildcard.
    EXPECT_EQ(codigos(QStringLiteral("100%")), "1");
    EXPECT_EQ(codigos(QStringLiteral("silva")), "1,2") << "contains anywhere, any case, branch 1 only";
    EXPECT_EQ(codigos(QStringLiteral("1_0")), "");
    // SqlPesquisaClifor(4) with branch 1 returns both branch 1 rows and not the branch 2 row.
    Consulta q(*base, SqlPesquisaClifor(4), {1});
    ASSERT_TRUE(q.executa());
    int n = 0;
    while (q.proximo())
        ++n;
    EXPECT_EQ(n, 2);
}

TEST(AbasClifor, CgcFormatadoEChaveCgc)
{
    // 14 digits are formatted as a CNPJ and 11 as a CPF; any other length gives an empty string.
    EXPECT_EQ(FormataCgcClifor("12345678000195"), "12.345.678/0001-95");
    EXPECT_EQ(FormataCgcClifor("52998224725"), "529.982.247-25");
    EXPECT_EQ(FormataCgcClifor("1234"), "");
    // The first digit typed becomes the branch, and the rest is the CGC key.
    EXPECT_EQ(ChaveCgcDigitada("112345678000195"), (QVariantList{1, QStringLiteral("12345678000195")}));
}

TEST_P(CadastroCliforTeste, FilhosNumeradosESegundoCanceladoSome)
{
    // LocalPadraoSacramento in the company ini is the default place that PadraoSacramento copies
    // into BT_LOCAL.
    QSettings ini(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
    ini.setValue(QStringLiteral("Clientes/LocalPadraoSacramento"), QStringLiteral("CAPELA"));
    ini.sync();
    cliente(110, QStringLiteral("PAI"));
    Tabela filhos(*base, QStringLiteral("FILHOS.DB"));
    // The range limits the table to branch 1, customer 110.
    filhos.defineFaixa({1, 110}, {1, 110});
    ASSERT_TRUE(filhos.abre());
    // The first child is numbered 1, and the next inclusion gives 2.
    ASSERT_TRUE(IncluiFilho(filhos, 1, 110));
    EXPECT_EQ(filhos.inteiro("Numero"), 1);
    PadraoSacramento(filhos, QStringLiteral("BT"));
    EXPECT_EQ(filhos.texto("BT_LOCAL"), "CAPELA");
    filhos.defineValor("BT_DATA", QDate(2020, 1, 1));
    ASSERT_TRUE(GravaFilho(filhos));
    ASSERT_TRUE(IncluiFilho(filhos, 1, 110));
    EXPECT_EQ(filhos.inteiro("Numero"), 2);
    // Cancelling the second child removes its row, so only child 1 is left.
    CancelaFilho(filhos, true);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM FILHOS")), 1);
    // Child 1, saved with BT_DATA, has BATISMO "S".
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT BATISMO FROM FILHOS WHERE Numero = 1")).toString(), "S");
}

TEST_P(CadastroCliforTeste, MoradiaContatoSistemaECondicao)
{
    cliente(120, QStringLiteral("CASA"));
    ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 120}));
    ASSERT_TRUE(AlteraCadastroClifor(*dm, e));
    dm->TCliFor2.defineValor("VlrAluga", 500.0);
    // With false the rent stays. With true it is cleared to 0 and CASA is set to "P".
    AplicaMoradia(dm->TCliFor2, false);
    EXPECT_DOUBLE_EQ(dm->TCliFor2.numero("VlrAluga"), 500.0);
    AplicaMoradia(dm->TCliFor2, true);
    EXPECT_DOUBLE_EQ(dm->TCliFor2.numero("VlrAluga"), 0.0);
    EXPECT_EQ(dm->TCliFor2.texto("CASA"), "P");
    CancelaCadastroClifor(*dm, e, textosBons());

    Tabela ctt(*base, QStringLiteral("CttCliFo.db"));
    ASSERT_TRUE(ctt.abre());
    // The next contact sequence is one above the highest stored one, so 4 gives 5.
    GravaLinha(*base, QStringLiteral("CttCliFo.db"), {{"Filial", 1}, {"Cod_CliFor", 120}, {"Sequencia", 4}});
    IncluiContato(ctt, 1, 120);
    EXPECT_EQ(ctt.inteiro("Sequencia"), 5);
    ctt.cancela();

    struct Caso { const char* resposta; bool troca; const char* sistema; };
    // Each round confirms first and then answers with the system. The answer "2" leaves Sistema at
    // "0" and returns false, while "1" switches it to "1".
    for (const Caso& c : {Caso{"2", false, "0"}, Caso{"1", true, "1"}}) {
        inst.dialogos.responde(true);
        inst.dialogos.responde(QString::fromLatin1(c.resposta));
        ASSERT_TRUE(dm->TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 120}));
        EXPECT_EQ(TrocaSistemaClifor(dm->TClifor), c.troca) << c.resposta;
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Sistema FROM CLIFOR WHERE Cod_Clifor = 120")).toString(),
                  QString::fromLatin1(c.sistema));
    }
    EXPECT_TRUE(inst.dialogos.textos("erro").contains(QStringLiteral("Sistema incorreto")));

    GravaLinha(*base, QStringLiteral("Vencto.DB"), {{"Filial", 1}, {"Vct_Codigo", 3}, {"Vct_Venc1", 30}, {"Vct_Venc2", 60}});
    // Ten slots are joined with '/', and unset days read 0. Branch 2 has no row for condition 3
    // and gives "".
    EXPECT_EQ(DiasCondicaoPagamento(*base, 1, 3), "30/60/0/0/0/0/0/0/0/0");
    EXPECT_EQ(DiasCondicaoPagamento(*base, 2, 3), "");
}

// Every TEST_P of the fixture runs on SQLite and on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, CadastroCliforTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
