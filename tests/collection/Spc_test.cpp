// The SPC routines on a test company: model 1's open amounts, model 2's list and flags, model 3's
// kept cheques, the register of old titles numbering what it flags, and the withdrawal rows.
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "AplicacaoTeste.h"
#include "RelatorioTeste.h"
#include "collection/bureaus/FormulariosSpc.h"
#include "collection/bureaus/Spc.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/RelatorioBandas.h"
#include "titles/SpcRecibos.h"

#include <QImage>
#include <gtest/gtest.h>

namespace {

// Fixture on a test company, run once per database backend. SetUp fixes system "0" and branch 1,
// and writes two history codes: 1 for payment (type "1") and 2 for interest (type "2"). It also
// writes customer 10, the owner of every title that titulo writes.
class Spc : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "Ana Souza"}, {"CGC", "12345678901"}});
    }
    // Writes an open title for customer 10 whose Saldo equals its value. It returns the key the
    // SPC routines take: branch, system, customer, number and entry date.
    ChaveDuplicata titulo(const char* dup, double valor, const QDate& ent, const QDate& ven)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                                          {"DATA_EMI", ent}, {"DATA_VEN", ven}, {"VALOR", valor}, {"Saldo", valor}, {"TDoc_Cod", 1}});
        return {1, QStringLiteral("0"), 10, QString::fromLatin1(dup), ent};
    }
    // Writes a payment row against t, dated five days after its entry; histo 2 is interest, which
    // Modelo1 shows does not lower the open amount.
    void baixa(const ChaveDuplicata& t, int seq, double valor, int histo = 1)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", t.duplicata},
                                          {"DATA_ENT", t.dataEnt}, {"Num_Seq", seq}, {"DATA_PAG", t.dataEnt.addDays(5)},
                                          {"VALOR", valor}, {"Cod_Histo", histo}});
    }
    // Looks the title up by its number alone, so tests give distinct numbers to the titles they
    // read back.
    QVariant campo(const ChaveDuplicata& t, const char* nome)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT %1 FROM Duplicat WHERE DUPLICATA = ?").arg(QString::fromLatin1(nome)),
                                 {t.duplicata});
    }
    // The report's page as a picture under XEVA_CAPTURA (once, on SQLite), for a look.
    // Keeps a picture of the first page, after checking that no caption prints over its value.
    void captura(RelatorioBandas& r, const char* nome)
    {
        // Before saving, every band is checked against every record for captions overlapping
        // values; a report with no records is checked against one empty record.
        GaranteAplicacao();
        for (const Banda& b : r.bandas())
            for (const QVariantMap& m : r.registros().isEmpty() ? QList<QVariantMap>{QVariantMap()} : r.registros())
                EXPECT_EQ(TextosSobrepostos(b, m), QStringList()) << nome;
        // The picture is saved only when PastaCaptura names a folder and only on SQLite, so a run
        // over both backends writes each file once.
        const QString dir = PastaCaptura();
        if (!dir.isEmpty() && GetParam() == TipoBase::SQLite)
            r.imagemPagina(1, 96).save(dir + QLatin1Char('/') + QString::fromLatin1(nome) + QStringLiteral(".png"));
    }
    // Gives branch 1 and customer 10 the addresses and personal data the forms print; a failed
    // ASSERT here returns only from this helper, not from the calling test.
    void filialECliente()
    {
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Loja Centro"}, {"FIL_ENDERE", "Av. Brasil"}, {"FIL_NUMERO", 100},
                                        {"FIL_CIDADE", "Canoas"}, {"FIL_ESTADO", "RS"}, {"FIL_FONE", "5134440000"}});
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Clifor SET ENDERECO = 'Rua A', NUMERO = 12, BAIRRO = 'Centro', CIDADE = 'Esteio', "
                                                 "ESTADO = 'RS', COD_CEPEND = '93260000', TELEFONE1 = '5133330000' WHERE Cod_Clifor = 10")));
        GravaLinha(*base, "Clifor2.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sexo", "F"}, {"DATANASC", QDate(1980, 5, 17)},
                                         {"CART_IDEN", 1234567.0}, {"Org_EmisRg", "SSP"}, {"LOCALNASC", "Porto Alegre"},
                                         {"NOMEPAI", "Jose Souza"}, {"NOMEMAE", "Maria Souza"}});
    }
    // Clears the parameter cache after writing so that the next read sees the new value.
    void parametro(const char* nome, const char* valor)
    {
        GravaLinha(*base, "ParametrosEmpresa", {{"Filial", 1}, {"NomeParametro", nome}, {"ValorStr", valor}, {"ValorBoolean", false}});
        LimpaCacheParametros();
    }
    // Each field of `esperado` as the report's record holds it.
    static void confere(const QVariantMap& registro, const QVariantMap& esperado)
    {
        // Compares string forms, so dates and amounts must match their formatted text; a key
        // missing from the record reads as an empty string.
        for (auto it = esperado.begin(); it != esperado.end(); ++it)
            EXPECT_EQ(registro.value(it.key()).toString(), it.value().toString()) << it.key().toStdString();
    }
    // Dates are built from today so that lateness holds whatever day the suite runs.
    const QDate hoje = QDate::currentDate();
};

// P-1 of 100.00 less the 40.00 payment leaves 60.00 open; the 5.00 interest row does not count.
// Q-1 is paid in full and left out. Each document is listed followed by "/", and the sale date is
// P-1's entry.
TEST_P(Spc, Modelo1SomaOsValoresEmAberto)
{
    const auto parte = titulo("P-1", 100.0, hoje.addDays(-30), hoje.addDays(-20));
    baixa(parte, 1, 40.0);
    baixa(parte, 2, 5.0, 2);  // interest does not lower it
    const auto quitado = titulo("Q-1", 80.0, hoje.addDays(-25), hoje.addDays(-15));
    baixa(quitado, 1, 80.0);
    InteracaoRoteiro roteiro;
    // The customer range 0 to 999999 and both date ranges, from 40 days ago to today, take in
    // every title written here.
    FiltroSpc1 f{0, 999999, hoje.addDays(-40), hoje, hoje.addDays(-40), hoje};
    TitulosSpc1 r;
    ASSERT_TRUE(TitulosAbertosSpc(*base, 10, f, &r));
    EXPECT_EQ(r.documentos, QStringLiteral("P-1/"));
    EXPECT_EQ(r.total, Dinheiro::deCentavos(6000));
    EXPECT_EQ(r.dataVenda, hoje.addDays(-30));
    // Moving the emission start to 26 days ago excludes P-1, issued 30 days ago. Only the paid Q-1
    // is left, so the call fails and shows the message.
    f.emissaoInicial = hoje.addDays(-26);
    EXPECT_FALSE(TitulosAbertosSpc(*base, 10, f, &r));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("O cliente não possui títulos em aberto no período!")});
}

// A title 40 days overdue is listed and one 5 days overdue is not; in edition 51 both are listed.
TEST_P(Spc, Modelo2ListaMarcaEReenvia)
{
    titulo("A-1", 100.0, hoje.addDays(-60), hoje.addDays(-40));
    titulo("RN-5", 50.0, hoje.addDays(-20), hoje.addDays(-5));  // only 5 days late
    QList<TituloSpc> l;
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].chave.duplicata, QStringLiteral("A-1"));
    inst.sessao.EdicaoFilial = 51;
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    ASSERT_EQ(l.size(), 2);
    // Restores edition 0, which the rest of this test relies on.
    inst.sessao.EdicaoFilial = 0;

    // l comes from the edition-51 list; the expected number below shows A-1 is its first entry.
    const ChaveDuplicata a = l[0].chave;
    ASSERT_TRUE(MarcaTituloSpc(*base, a, QStringLiteral("Fiador"), QStringLiteral("Obs")));
    EXPECT_TRUE(campo(a, "RegSpc").toBool());
    EXPECT_EQ(campo(a, "NumRegSpc").toString(), QStringLiteral("A-1"));
    EXPECT_EQ(campo(a, "AfiancadoSpc").toString(), QStringLiteral("Fiador"));
    // Re-sending clears the flag and the number; back in edition 0 the list again holds one title.
    ASSERT_TRUE(ReenviaTituloSpc(*base, a));
    EXPECT_FALSE(campo(a, "RegSpc").toBool());
    EXPECT_TRUE(campo(a, "NumRegSpc").toString().isEmpty());
    ASSERT_TRUE(TitulosSpc2(*base, 10, &l));
    EXPECT_EQ(l.size(), 1);
}

TEST_P(Spc, RegistroAntigoNumeraOTituloEALiberacaoTemDocumento)
{
    const auto t = titulo("V-9", 100.0, hoje.addDays(-90), hoje.addDays(-60));
    // Flagging through DefineRegSpc numbers the title with its own number, as MarcaTituloSpc does.
    ASSERT_TRUE(DefineRegSpc(*base, t, true));
    EXPECT_EQ(campo(t, "NumRegSpc").toString(), QStringLiteral("V-9"));
    // Paid off: the withdrawal row carries the number.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 0")));
    bool lembrete = false;
    QString erro;
    // The withdrawal row that RegistrosSpc returns carries the title's number as its document and
    // the title's entry date as its emission.
    ASSERT_TRUE(LiberaSpcTitulo(*base, t, &lembrete, &erro)) << erro.toStdString();
    QList<RegistroSpc> regs;
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(regs[0].documento, QStringLiteral("V-9"));
    EXPECT_EQ(regs[0].emissao, t.dataEnt);

    // Clearing empties the number.
    const auto u = titulo("V-10", 100.0, hoje.addDays(-90), hoje.addDays(-60));
    ASSERT_TRUE(DefineRegSpc(*base, u, true));
    ASSERT_TRUE(DefineRegSpc(*base, u, false));
    EXPECT_TRUE(campo(u, "NumRegSpc").toString().isEmpty());
}

// Two register rows, neither printed. Deleting must wait for printing, and marking handles a row
// chosen twice.
TEST_P(Spc, BoletimMarcaUmaVezENaoImpressoFica)
{
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "A-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2024, 1, 10)}, {"Nome", "Ana Souza"}});
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "A-2"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2024, 1, 11)}, {"Nome", "Ana Souza"}});
    InteracaoRoteiro roteiro;
    QList<RegistroSpc> regs;
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 2);
    // Not printed: refused.
    EXPECT_FALSE(ExcluiRegistroSpc(*base, regs[1]));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Este registro ainda não foi impresso para enviar ao SPC!")});
    // The same row passed twice still succeeds, and only that row becomes printed.
    ASSERT_TRUE(MarcaImpressosSpc(*base, {regs[0], regs[0]}));
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    EXPECT_TRUE(regs[0].imprimiu);
    EXPECT_FALSE(regs[1].imprimiu);
    // Answers the coming confirmation with yes, so the delete asks first and then goes through.
    roteiro.responde(true);
    ASSERT_TRUE(ExcluiRegistroSpc(*base, regs[0]));
    EXPECT_TRUE(roteiro.textos(QStringLiteral("confirma")).contains(QStringLiteral("Confirma exclusão do registro ?")));
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 1);
    EXPECT_EQ(regs[0].documento, QStringLiteral("A-2"));
}

// Model 3: a cheque is kept once only and listed with its agency cut to 10 characters. It is
// removed only by a conclusion made after printing, and another branch's cheque is neither listed
// nor removed.
TEST_P(Spc, Modelo3GuardaChequesEConcluiSoImpresso)
{
    InteracaoRoteiro roteiro;
    ChequeSpc c;
    c.banco = 1;
    c.agencia = QStringLiteral("123456789012");  // 12 characters: the first 10 kept
    c.cheque = QStringLiteral("000123");
    c.valor = Dinheiro::deCentavos(15000);
    c.emissao = QDate(2024, 2, 1);
    c.cliente = 10;
    c.motivo = QStringLiteral("Sem fundos");
    c.afiancado = QStringLiteral("Fiador");
    ASSERT_TRUE(GuardaChequeSpc(*base, c));
    // The same cheque kept a second time is refused.
    EXPECT_FALSE(GuardaChequeSpc(*base, c));  // the same cheque again
    // Another branch's kept cheque is not this branch's to delete.
    GravaLinha(*base, "Cheque.DB", {{"Filial", 2}, {"Cod_Banco", 1}, {"NumCheque", "9"}, {"Emissao", QDate(2024, 2, 1)},
                                    {"Cod_Clifor", 10}, {"Conta", "SPC"}});
    QList<ChequeSpc> l;
    ASSERT_TRUE(ChequesSpc(*base, &l));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].agencia, QStringLiteral("1234567890"));
    EXPECT_EQ(l[0].afiancado, QStringLiteral("Fiador"));
    // Concluding without printing leaves the cheque listed.
    ASSERT_TRUE(ConcluiChequesSpc(*base, false));
    ASSERT_TRUE(ChequesSpc(*base, &l));
    EXPECT_EQ(l.size(), 1);
    ASSERT_TRUE(ConcluiChequesSpc(*base, true));
    ASSERT_TRUE(ChequesSpc(*base, &l));
    EXPECT_TRUE(l.isEmpty());
    // Branch 2's SPC cheque survives the conclusion, so one SPC cheque remains.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Conta = 'SPC'")).toInt(), 1);
}

// The sheet of model 1 prints the customer's data, the branch as creditor and the open total.
TEST_P(Spc, FichaModelo1ComDadosDoClienteEDaFilial)
{
    // The open amounts are P-1's 60.00 plus P-2's 1234.50, which makes 1294.50, printed
    // "1.294,50". Q-1, being paid, is neither in the total nor in the documents.
    filialECliente();
    const auto parte = titulo("P-1", 100.0, hoje.addDays(-30), hoje.addDays(-20));
    baixa(parte, 1, 40.0);
    titulo("P-2", 1234.5, hoje.addDays(-28), hoje.addDays(-18));
    const auto quitado = titulo("Q-1", 80.0, hoje.addDays(-25), hoje.addDays(-15));
    baixa(quitado, 1, 80.0);
    InteracaoRoteiro roteiro;
    TitulosSpc1 t;
    ASSERT_TRUE(TitulosAbertosSpc(*base, 10, FiltroSpc1{0, 999999, hoje.addDays(-40), hoje, hoje.addDays(-40), hoje}, &t));
    QString erro;
    auto r = FichaSpc1(*base, 10, t, &erro);
    ASSERT_TRUE(r) << erro.toStdString();
    ASSERT_EQ(r->registros().size(), 1);
    const QVariantMap& f = r->registros()[0];
    // The expected text shows the formatting: sex "F" as "FEMININO", the identity number without
    // decimals, street and number joined by ", ", and dates as dd/MM/yyyy.
    const QVariantMap esperado{{"Nome", "Ana Souza"},          {"Sexo", "FEMININO"},
                               {"DataNasc", "17/05/1980"},     {"Identidade", "1234567"},
                               {"OrgEmissor", "SSP"},          {"CPF", "12345678901"},
                               {"Naturalidade", "Porto Alegre"}, {"Pai", "Jose Souza"},
                               {"Mae", "Maria Souza"},         {"Endereco", "Rua A, 12"},
                               {"Cidade", "Esteio"},           {"Estado", "RS"},
                               {"CEP", "93260000"},            {"Credora", "Loja Centro"},
                               {"CredoraEndereco", "Av. Brasil, 100"}, {"CredoraCidade", "Canoas"},
                               {"CredoraFone", "5134440000"},  {"Documentos", "P-1/P-2/"},
                               {"Devedor", "X"},               {"Valor", "1.294,50"}};
    confere(f, esperado);
    EXPECT_EQ(f.value("DataVenda").toString(), hoje.addDays(-30).toString("dd/MM/yyyy"));
    // The due date on the sheet is expected to be today.
    EXPECT_EQ(f.value("DataVencimento").toString(), hoje.addDays(0).toString("dd/MM/yyyy"));
    EXPECT_EQ(r->pagina(), PaginaCarta);
    EXPECT_EQ(r->quantidadePaginas(), 1);
    captura(*r, "spc_modelo1");
}

// Model 2's form is the flagged title's; the place is the branch's town, or in edition 51 the
// bureau's town of the branch setting.
TEST_P(Spc, FormularioModelo2EPracaDaEdicao51)
{
    filialECliente();
    const auto a = titulo("A-1", 250.0, QDate(2024, 3, 4), QDate(2024, 4, 3));
    ASSERT_TRUE(MarcaTituloSpc(*base, a, QStringLiteral("Carlos Fiador"), QStringLiteral("Sem acordo")));
    QString erro;
    // The form carries what MarcaTituloSpc stored: the guarantor, the remarks, the title number as
    // the account, its value, sale date and due date.
    auto r = FormularioSpc2(*base, a, QStringLiteral("4321"), &erro);
    ASSERT_TRUE(r) << erro.toStdString();
    ASSERT_EQ(r->registros().size(), 1);
    confere(r->registros()[0], {{"Conta", "A-1"},
                                {"ValorDebito", "250,00"},
                                {"DataCompra", "04/03/2024"},
                                {"DataAtraso", "03/04/2024"},
                                {"Afiancado", "Carlos Fiador"},
                                {"Observacoes", "Sem acordo"},
                                {"XComprador", "X"},
                                {"LegendaConta", "Conta/Contrato"},
                                {"Codigo", "10"},
                                {"Banco", ""}});
    EXPECT_EQ(r->pagina(), PaginaCarta);
    captura(*r, "spc_modelo2");

    // The default place is the branch's own town and state.
    EXPECT_EQ(PracaSpc(*base), QStringLiteral("Canoas - RS"));
    parametro("CidadeSPC", "Novo Hamburgo");
    EXPECT_EQ(PracaSpc(*base), QStringLiteral("Canoas - RS"));  // only edition 51 names the bureau's town
    inst.sessao.EdicaoFilial = 51;
    // In edition 51 the town comes from the CidadeSPC parameter while the state stays the
    // branch's.
    EXPECT_EQ(PracaSpc(*base), QStringLiteral("Novo Hamburgo - RS"));
    inst.sessao.EdicaoFilial = 0;
}

// Model 3 prints one entry per kept cheque, each with its own customer; a 12-character agency
// keeps its first 10 and the guarantor follows them.
TEST_P(Spc, FormularioModelo3UmaEntradaPorCheque)
{
    filialECliente();
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "Bruno Lima"}, {"CGC", "98765432000110"}});
    InteracaoRoteiro roteiro;
    ChequeSpc c;
    c.banco = 1;
    c.agencia = QStringLiteral("123456789012");
    c.cheque = QStringLiteral("000123");
    c.valor = Dinheiro::deCentavos(15000);
    c.emissao = QDate(2024, 2, 1);
    c.cliente = 10;
    c.motivo = QStringLiteral("Sem fundos");
    c.afiancado = QStringLiteral("Fiador");
    ASSERT_TRUE(GuardaChequeSpc(*base, c));
    // The second cheque reuses the agency and guarantor with another bank, number and customer,
    // who has no address.
    c.banco = 341;
    c.cheque = QStringLiteral("777");
    c.cliente = 11;
    ASSERT_TRUE(GuardaChequeSpc(*base, c));
    // The stored Beneficiado joins the 10-character agency and the guarantor with no separator.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Beneficiado FROM Cheque WHERE NumCheque = '777'")).toString(),
              QStringLiteral("1234567890Fiador"));
    QList<ChequeSpc> l;
    ASSERT_TRUE(ChequesSpc(*base, &l));
    QString erro;
    auto r = FormularioSpc3(*base, l, QStringLiteral("4321"), &erro);
    ASSERT_TRUE(r) << erro.toStdString();
    ASSERT_EQ(r->registros().size(), 2);
    // The bank is printed with three digits, 1 as "001".
    confere(r->registros()[0], {{"Banco", "001"},
                                {"Agencia", "1234567890"},
                                {"Afiancado", "Fiador"},
                                {"ValorCheque", "150,00"},
                                {"EmissaoCheque", "01/02/2024"},
                                {"Motivo", "Sem fundos"},
                                {"Nome", "Ana Souza"},
                                {"LegendaConta", "Conta/Contato"},
                                {"XComprador", ""}});
    // The second cheque's own customer; no street, no lone ",".
    confere(r->registros()[1], {{"Banco", "341"}, {"Nome", "Bruno Lima"}, {"CPF", "98765432000110"}, {"Endereco", ""}});
    EXPECT_EQ(r->quantidadePaginas(), 1);
    captura(*r, "spc_modelo3");
}

// The bulletin prints a row chosen twice twice, with the customer's birth date and tax number;
// the chamber's town line is the branch setting, else the branch's own town.
TEST_P(Spc, BoletimDeExclusaoComLinhaDaCamara)
{
    filialECliente();
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "A-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2024, 1, 10)}, {"Nome", "Ana Souza"}});
    QList<RegistroSpc> regs;
    ASSERT_TRUE(RegistrosSpc(*base, &regs));
    ASSERT_EQ(regs.size(), 1);
    // Before the parameter exists, the chamber line falls back to the branch's town.
    EXPECT_EQ(PracaCamaraSpc(*base), QStringLiteral("Canoas - RS"));
    parametro("CidadeCamaraSPC", "SAO LEOPOLDO - RS");
    QString erro;
    // The row passed twice prints twice, each time with the customer's birth date and tax number.
    auto r = BoletimExclusaoSpc(*base, {regs[0], regs[0]}, QStringLiteral("4321"), &erro);
    ASSERT_TRUE(r) << erro.toStdString();
    ASSERT_EQ(r->registros().size(), 2);
    EXPECT_EQ(r->registros()[1].value("Documento").toString(), QStringLiteral("A-1"));
    EXPECT_EQ(r->registros()[1].value("DataNasc").toString(), QStringLiteral("17/05/1980"));
    EXPECT_EQ(r->registros()[1].value("CPF").toString(), QStringLiteral("12345678901"));
    EXPECT_EQ(r->pagina(), PaginaCarta);
    bool linhaDaCamara = false;
    // The parameter's text must appear unaltered as the whole text of some element.
    for (const Banda& b : r->bandas())
        for (const ElementoBanda& e : b.elementos)
            linhaDaCamara = linhaDaCamara || e.texto == QStringLiteral("SAO LEOPOLDO - RS");
    EXPECT_TRUE(linhaDaCamara);
    EXPECT_EQ(r->quantidadePaginas(), 1);
    captura(*r, "spc_boletim");
}

// Each TEST_P runs on SQLite and on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, Spc, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
