// The customer data module: the per-day log of registration changes (record 0175 of the fiscal
// register), the children rule, the municipality postcode and the municipality list of a state.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "registries/TDMClifor.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

const QDate Dia(2024, 3, 5);

class Clifor : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        dm = std::make_unique<TDMClifor>(*base);
        // The module asks this lambda for the current date, so a test moves the log day by
        // assigning hoje instead of depending on the clock.
        dm->Hoje = [this] { return hoje; };
        ASSERT_TRUE(dm->TClifor.abre());
        // Fixture rows: customer 150 has a 14-digit CGC and customer 151 an 11-digit one, which
        // the CNPJ/CPF tests rely on.
        inclui(150, "ALFA", "12345678000195");
        inclui(151, "BETA", "52998224725");
    }

    // Inserts a branch-1 customer with address, number and district filled; the log tests compare
    // against these starting values (RUA A, 10, CENTRO). A failed post stops the test and prints
    // the table's error text.
    void inclui(int codigo, const QString& nome, const QString& cgc)
    {
        Tabela& t = dm->TClifor;
        t.insere();
        t.defineValor("Filial", 1);
        t.defineValor("Cod_Clifor", codigo);
        t.defineValor("NOME", nome);
        t.defineValor("CGC", cgc);
        t.defineValor("ENDERECO", "RUA A");
        t.defineValor("NUMERO", 10);
        t.defineValor("BAIRRO", "CENTRO");
        t.defineValor("Cod_Pais", "1058");
        QString erro;
        ASSERT_TRUE(t.grava(&erro)) << erro.toStdString();
    }

    // A change as the registry makes it: flag on at the start of the change and before the post.
    bool altera(int codigo, const std::function<void(Tabela&)>& muda)
    {
        Tabela& t = dm->TClifor;
        // The cursor must sit on the customer before edita, otherwise the edit would change
        // whatever row is current.
        EXPECT_TRUE(t.localiza({"Filial", "Cod_Clifor"}, {1, codigo}));
        // Raised before edita so the start of the edit sees a pending change; the other-station
        // test shows the module's prior-state snapshot holds what this edit read.
        dm->LogAlteracaoPendente = true;
        if (!t.edita())
            return false;
        muda(t);
        // Raised again before grava because a post made with the flag clear writes no log row, as
        // the first test shows.
        dm->LogAlteracaoPendente = true;
        QString erro;
        const bool ok = t.grava(&erro);
        EXPECT_TRUE(ok) << erro.toStdString();
        // The handler leaves the flag false after every post, so each logged change must raise it
        // anew.
        EXPECT_FALSE(dm->LogAlteracaoPendente) << "the after-post handler clears the flag";
        return ok;
    }

    // Counts log rows over all customers and days, so one extra row anywhere shows up.
    int linhasLog() { return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Sped_AlteraClifor")).toInt(); }

    // Log fields of one customer and day; "<null>" for a field left alone.
    QMap<QString, QString> log(int codigo, const QDate& dia)
    {
        // The day is passed as ISO date text (yyyy-MM-dd).
        Consulta c(*base, QStringLiteral("SELECT * FROM Sped_AlteraClifor WHERE Filial = 1 AND Cod_Clifor = ? AND Dt_Altera = ?"),
                   {codigo, dia.toString(Qt::ISODate)});
        EXPECT_TRUE(c.executa());
        QMap<QString, QString> r;
        // With no row for that customer and day the map stays empty, and a lookup then yields an
        // empty string rather than "<null>".
        if (!c.proximo())
            return r;
        for (const char* f : {"AnoMes", "Nome", "Cod_Pais", "Cnpj", "Ie", "CodMunic", "Suframa", "Endereco", "Numero",
                              "Complemento", "Bairro", "Cpf"}) {
            const QVariant v = c.valor(QString::fromLatin1(f));
            // Null becomes the text "<null>" so an item left alone is told apart from one logged
            // as "Vazio".
            r[QString::fromLatin1(f)] = v.isNull() ? QStringLiteral("<null>") : v.toString();
        }
        return r;
    }

    std::unique_ptr<TDMClifor> dm;
    QDate hoje = Dia;
};

// Three posts that write nothing: an insert even with the flag raised, an edit touching only trade
// name and phones, and a name change posted without raising the flag.
TEST_P(Clifor, NovoClienteESemAlteracaoCadastralNaoGravamLog)
{
    dm->LogAlteracaoPendente = true;
    inclui(152, "GAMA", "");
    // The insert also clears the flag, so it cannot leak into a later edit.
    EXPECT_FALSE(dm->LogAlteracaoPendente);
    EXPECT_EQ(linhasLog(), 0) << "a new customer writes no log row";

    altera(150, [](Tabela& t) {
        t.defineValor("FANTASIA", "OUTRA");
        t.defineValor("TELEFONE1", "5133334444");
    });
    EXPECT_EQ(linhasLog(), 0) << "trade name and phones are not registration items";

    // A post made while the flag is clear writes nothing either.
    Tabela& t = dm->TClifor;
    ASSERT_TRUE(t.localiza({"Filial", "Cod_Clifor"}, {1, 150}));
    ASSERT_TRUE(t.edita());
    t.defineValor("NOME", "ALFA REPARADA");
    ASSERT_TRUE(t.grava());
    EXPECT_EQ(linhasLog(), 0);
}

// The row keeps each item's value from before its first change of the day: ALFA becomes ALFA NOVA
// and Nome logs "ALFA"; the later edit adds Endereco "RUA A" and Numero "10" while Nome stays. Dia
// plus 30 days is 4 April 2024, so a new row with AnoMes "2024_04" holds only Bairro.
TEST_P(Clifor, PrimeiraESegundaAlteracaoDoDiaNaMesmaLinha)
{
    altera(150, [](Tabela& t) { t.defineValor("NOME", "ALFA NOVA"); });
    ASSERT_EQ(linhasLog(), 1);
    auto l = log(150, Dia);
    EXPECT_EQ(l["AnoMes"], "2024_03");
    EXPECT_EQ(l["Nome"], "ALFA");
    EXPECT_EQ(l["Endereco"], "<null>");
    EXPECT_EQ(l["Cnpj"], "<null>");

    altera(150, [](Tabela& t) {
        t.defineValor("ENDERECO", "RUA B");
        t.defineValor("NUMERO", 20);
    });
    EXPECT_EQ(linhasLog(), 1) << "one row per customer and day";
    l = log(150, Dia);
    EXPECT_EQ(l["Nome"], "ALFA") << "an item not changed again keeps its logged value";
    EXPECT_EQ(l["Endereco"], "RUA A");
    EXPECT_EQ(l["Numero"], "10");

    // A change on another day makes a second row.
    hoje = Dia.addDays(30);
    altera(150, [](Tabela& t) { t.defineValor("BAIRRO", "NOVO"); });
    EXPECT_EQ(linhasLog(), 2);
    l = log(150, hoje);
    EXPECT_EQ(l["AnoMes"], "2024_04");
    EXPECT_EQ(l["Bairro"], "CENTRO");
    EXPECT_EQ(l["Nome"], "<null>");
}

// inclui never sets state registration, complement, municipality code or Suframa, so their empty
// prior values are logged as the word "Vazio" instead of being left null.
TEST_P(Clifor, ValorAnteriorVazioViraVazio)
{
    altera(150, [](Tabela& t) {
        t.defineValor("INSC_EST", "0960012345");
        t.defineValor("COMPLEMENTO", "SALA 2");
        t.defineValor("CodMunicipio", "4314902");
        t.defineValor("InscSuframa", "123456789");
    });
    const auto l = log(150, Dia);
    EXPECT_EQ(l["Ie"], "Vazio");
    EXPECT_EQ(l["Complemento"], "Vazio");
    EXPECT_EQ(l["CodMunic"], "Vazio");
    EXPECT_EQ(l["Suframa"], "Vazio");
    EXPECT_EQ(l["Cnpj"], "<null>") << "an unchanged CNPJ is not logged";
}

// Customer 151 holds an 11-digit CGC; renaming it logs only Nome and leaves both Cpf and Cnpj
// null.
TEST_P(Clifor, CpfNaoAlteradoNaoEntraNoLog)
{
    altera(151, [](Tabela& t) { t.defineValor("NOME", "BETA NOVA"); });
    const auto l = log(151, Dia);
    EXPECT_EQ(l["Nome"], "BETA");
    EXPECT_EQ(l["Cpf"], "<null>");
    EXPECT_EQ(l["Cnpj"], "<null>");
}

// A 14-digit prior CGC is logged in Cnpj and an 11-digit one in Cpf, with the other column set to
// "Vazio"; Nome stays null since only CGC changed.
TEST_P(Clifor, TrocaEntreCnpjECpfRegistraONumeroAnteriorNoSeuCampo)
{
    struct Caso {
        int codigo;
        QString novo;
        QString cnpj, cpf;  // logged values
    };
    const QList<Caso> casos{
        {150, "52998224725", "12345678000195", "Vazio"},     // CNPJ -> CPF
        {151, "12345678000195", "Vazio", "52998224725"},     // CPF -> CNPJ
    };
    for (const Caso& c : casos) {
        altera(c.codigo, [&](Tabela& t) { t.defineValor("CGC", c.novo); });
        const auto l = log(c.codigo, Dia);
        EXPECT_EQ(l["Cnpj"], c.cnpj) << c.codigo;
        EXPECT_EQ(l["Cpf"], c.cpf) << c.codigo;
        EXPECT_EQ(l["Nome"], "<null>") << c.codigo;
    }

    // A kept CNPJ never shows as the CPF of a later edit: the other kind is cleared.
    altera(150, [](Tabela& t) { t.defineValor("CGC", "11144477735"); });
    // Customer 150 already switched to 52998224725 in the loop, so this second edit logs that
    // number in Cpf, replacing the "Vazio" written by the first switch.
    const auto l = log(150, Dia);
    EXPECT_EQ(l["Cpf"], "52998224725");
    EXPECT_EQ(l["Cnpj"], "12345678000195") << "the day's CNPJ entry stays as it was";
}

// A second station on the same company folder renames customer 150 before this edit; the snapshot
// shows the other station's name, and because this edit changed only the address, Nome is not
// logged.
TEST_P(Clifor, AlteracaoDeOutraEstacaoNaoEntraNoLogDestaEdicao)
{
    // Another desk renames the customer after this cursor read it.
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela t(outra, QStringLiteral("Clifor.DB"));
    ASSERT_TRUE(t.abre());
    ASSERT_TRUE(t.procuraChave({1, 150}));
    ASSERT_TRUE(t.edita());
    t.defineValor("NOME", "ALFA DA OUTRA");
    ASSERT_TRUE(t.grava());

    altera(150, [](Tabela& c) { c.defineValor("ENDERECO", "RUA D"); });
    const auto l = log(150, Dia);
    EXPECT_EQ(l["Endereco"], "RUA A");
    EXPECT_EQ(l["Nome"], "<null>") << "this edit did not change the name";
    EXPECT_EQ(dm->CadastroAntesDaEdicao.nome, "ALFA DA OUTRA");
}

TEST_P(Clifor, FalhaAoGravarOLogAvisaEMantemOCliente)
{
    altera(150, [](Tabela& t) { t.defineValor("NOME", "ALFA NOVA"); });
    // Another workstation holds today's log row.
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela logOutra(outra, QStringLiteral("Sped_AlteraClifor.DB"));
    ASSERT_TRUE(logOutra.abre());
    // Editing the log row from the second station holds it, so the module's own write of that row
    // fails.
    ASSERT_TRUE(logOutra.procuraChave({1, 150, Dia}));
    ASSERT_TRUE(logOutra.edita());

    // Cleared so the size check counts only messages raised by the next edit.
    inst.dialogos.registro.clear();
    // altera still returns true: the failed log write warns but does not undo the customer post,
    // as the ENDERECO query confirms.
    EXPECT_TRUE(altera(150, [](Tabela& t) { t.defineValor("ENDERECO", "RUA C"); }));
    ASSERT_EQ(inst.dialogos.registro.size(), 1);
    EXPECT_TRUE(inst.dialogos.registro[0].startsWith(
        "erro: Falha na gravação do log de alteração de clientes/fornecedores p/ registro 0175 do sped!\n\n"))
        << inst.dialogos.registro[0].toStdString();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT ENDERECO FROM Clifor WHERE Cod_Clifor = 150")).toString(),
              "RUA C");
    // The module's log table ends back in browse state rather than stuck in edit after the
    // failure.
    EXPECT_EQ(dm->tSped_AlteraClifor.estado(), Tabela::Estado::Navegando);
    logOutra.cancela();
    // After the other station cancels, the row shows no address entry, so the failed write left
    // nothing behind.
    EXPECT_EQ(log(150, Dia)["Endereco"], "<null>");
}

// Municipality codes start with the state's two-digit code (43 for RS, 42 for SC): SC lists only
// 4205407, lowercase "rs" still matches both 43 codes, and PR, having no UF row, returns false and
// leaves the list empty.
TEST_P(Clifor, ListaDeMunicipiosSegueOEstadoDoChamador)
{
    Tabela uf(*base, QStringLiteral("UF.DB"));
    ASSERT_TRUE(uf.abre());
    for (const auto& [sg, co] : {std::pair{"RS", "43"}, std::pair{"SC", "42"}}) {
        uf.insere();
        uf.defineValor("SgUF", sg);
        uf.defineValor("coUF", co);
        ASSERT_TRUE(uf.grava());
    }
    Tabela m(*base, QStringLiteral("MUNIC.DB"));
    ASSERT_TRUE(m.abre());
    for (const auto& [co, no] : {std::pair{"4314902", "PORTO ALEGRE"}, std::pair{"4305108", "CAXIAS DO SUL"},
                                 std::pair{"4205407", "FLORIANOPOLIS"}}) {
        m.insere();
        m.defineValor("CoMunicipio", co);
        m.defineValor("NoMunicipio", no);
        ASSERT_TRUE(m.grava());
    }
    ASSERT_TRUE(dm->abreMunicipiosDoEstado("SC"));
    EXPECT_EQ(dm->tbMunic.quantidade(), 1);
    EXPECT_EQ(dm->tbMunic.texto("NoMunicipio"), "FLORIANOPOLIS");
    ASSERT_TRUE(dm->abreMunicipiosDoEstado("rs"));
    EXPECT_EQ(dm->tbMunic.quantidade(), 2);
    EXPECT_FALSE(dm->abreMunicipiosDoEstado("PR"));
    EXPECT_EQ(dm->tbMunic.quantidade(), 0) << "an unknown state lists nothing";
}

// TFilhosBeforePost is called by hand before grava. With a baptism date and no confirmation or
// first communion date, it sets BATISMO to "S", keeps BT_LOCAL, sets CRISMA and PRIM_COMUN to a
// blank and nulls CR_LOCAL, CR_IGREJA and PC_IGREJA.
TEST_P(Clifor, FilhoComBatismoSemCrisma)
{
    Tabela& f = dm->TFilhos;
    ASSERT_TRUE(f.abre());
    f.insere();
    f.defineValor("Filial", 1);
    f.defineValor("Cod_Clifor", 150);
    f.defineValor("Numero", 1);
    f.defineValor("BT_DATA", QDate(2020, 5, 1));
    f.defineValor("BT_LOCAL", "PORTO ALEGRE");
    f.defineValor("CR_LOCAL", "CANOAS");
    f.defineValor("CR_IGREJA", "MATRIZ");
    f.defineValor("PC_IGREJA", "SAO JOSE");
    TFilhosBeforePost(f);
    ASSERT_TRUE(f.grava());
    ASSERT_TRUE(f.procuraChave({1, 150, 1}));
    EXPECT_EQ(f.texto("BATISMO"), "S");
    EXPECT_EQ(f.texto("BT_LOCAL"), "PORTO ALEGRE");
    EXPECT_EQ(f.texto("CRISMA"), " ");
    EXPECT_EQ(f.texto("PRIM_COMUN"), " ");
    EXPECT_TRUE(f.nulo("CR_LOCAL"));
    EXPECT_TRUE(f.nulo("CR_IGREJA"));
    EXPECT_TRUE(f.nulo("PC_IGREJA"));
}

// Only branches 0 and 2 have rows; opening branch 1 turns the branch-0 row into branch 1
// (UltCod_Cli 10), and branch 2 keeps its own value 12.
TEST_P(Clifor, TabelaDeLimitesNaLinhaDaFilialDepoisDoReparo)
{
    Tabela t(*base, QStringLiteral("LIMITCOD.DB"));
    ASSERT_TRUE(t.abre());
    for (int filial : {0, 2}) {
        t.insere();
        t.defineValor("Filial", filial);
        t.defineValor("UltCod_Cli", 10 + filial);
        ASSERT_TRUE(t.grava());
    }
    ASSERT_TRUE(dm->abreLimitCod(1));
    ASSERT_EQ(dm->TLimitCod.quantidade(), 1) << "the first row of branch 0 became branch 1";
    EXPECT_EQ(dm->TLimitCod.inteiro("UltCod_Cli"), 10);
    ASSERT_TRUE(dm->abreLimitCod(2));
    EXPECT_EQ(dm->TLimitCod.inteiro("UltCod_Cli"), 12);
}

TEST_P(Clifor, ConsultasDoModulo)
{
    auto insere = [&](const char* tabela, const QVariantMap& valores) {
        GravaLinha(*base, QString::fromLatin1(tabela), valores);
    };
    insere("VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 7}, {"NOME_VENDE", "ZECA"}});
    insere("VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "ANA"}});
    insere("VENDEDOR.DB", {{"Filial", 1}, {"Cod_Vende", 150}, {"NOME_VENDE", "BETO"}});
    insere("VENDEDOR.DB", {{"Filial", 2}, {"Cod_Vende", 4}, {"NOME_VENDE", "CARLA"}});
    insere("Estniv2.DB", {{"Filial", 1}, {"Nivel2", 10}, {"DESCRIC2", "TECIDOS"}});
    insere("Estniv2.DB", {{"Filial", 1}, {"Nivel2", 20}, {"DESCRIC2", "AVIAMENTOS"}});
    insere("CLPRVEND.DB", {{"Filial", 1}, {"Cod_Clifor", 150}, {"Nivel2", 20}, {"Cod_Vende", 3}});
    insere("CLPRVEND.DB", {{"Filial", 1}, {"Cod_Clifor", 150}, {"Nivel2", 10}, {"Cod_Vende", 7}});
    insere("CLPRVEND.DB", {{"Filial", 1}, {"Cod_Clifor", 151}, {"Nivel2", 10}, {"Cod_Vende", 3}});
    insere("Conniv3.DB", {{"Filial", 1}, {"Nivel3", "02"}, {"Descric3", "PASSIVO"}});
    insere("Conniv3.DB", {{"Filial", 1}, {"Nivel3", "01"}, {"Descric3", "ATIVO"}});

    auto coluna = [](Consulta& q, const char* campo) {
        QStringList r;
        while (q.proximo())
            r << q.texto(QString::fromLatin1(campo));
        return r;
    };
    Consulta q(dm->base());
    ASSERT_TRUE(dm->QVende(q, 1));
    // Only branch 1 sellers, sorted by name; BETO, whose code is 150, is not expected in the list.
    EXPECT_EQ(coluna(q, "NOME_VENDE"), (QStringList{"ANA", "ZECA"}));
    ASSERT_TRUE(dm->QClprvend(q, 1, 150));
    // Customer 150's rows come in Nivel2 order (10 TECIDOS, then 20 AVIAMENTOS), and the sellers
    // below follow the same order (7 ZECA, then 3 ANA).
    EXPECT_EQ(coluna(q, "DESCRIC2"), (QStringList{"TECIDOS", "AVIAMENTOS"}));
    // Run again because coluna consumed every row of the previous result.
    ASSERT_TRUE(dm->QClprvend(q, 1, 150));
    EXPECT_EQ(coluna(q, "NOME_VENDE"), (QStringList{"ZECA", "ANA"}));
    ASSERT_TRUE(dm->QNivel2(q, 1));
    // QNivel2 sorts by description, so AVIAMENTOS precedes TECIDOS despite its higher code.
    EXPECT_EQ(coluna(q, "DESCRIC2"), (QStringList{"AVIAMENTOS", "TECIDOS"}));
    ASSERT_TRUE(dm->QueryNivelContabil(q, 3, 1));
    EXPECT_EQ(coluna(q, "Nivel3"), (QStringList{"01", "02"}));
    // Level 9 is not accepted, so the query call reports failure.
    EXPECT_FALSE(dm->QueryNivelContabil(q, 9, 1));
}

// Every fixture test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Clifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(CliforRotinas, CepDoMunicipioEAnoMes)
{
    // CalcCep left-pads the municipality part to three digits after a hyphen: "5" becomes "005",
    // giving "90000-005"; an empty part yields an empty postcode.
    EXPECT_EQ(CalcCep("90000", "5"), "90000-005");
    EXPECT_EQ(CalcCep("90000", "45"), "90000-045");
    EXPECT_EQ(CalcCep("90000", "345"), "90000-345");
    EXPECT_EQ(CalcCep("90000", ""), "");
    // AnoMesLog gives the year, an underscore and the two-digit month, the AnoMes value stored in
    // each log row.
    EXPECT_EQ(AnoMesLog(QDate(2024, 3, 5)), "2024_03");
    EXPECT_EQ(AnoMesLog(QDate(2011, 12, 31)), "2011_12");
}

} // namespace
