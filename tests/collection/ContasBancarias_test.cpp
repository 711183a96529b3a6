// The bank-account registry: the code proposal and its refusals, the lists kept outside the
// record, the required service type, audit lines after a successful post only, the deletion
// guard, and the edition-7 copy of branch 1's account.
#include "EmpresaTeste.h"
#include "collection/accounts/ContasBancarias.h"
#include "core/Consulta.h"
#include "core/Tabela.h"

#include <gtest/gtest.h>

namespace {

class ContasBancarias : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        inst.sessao.SistemaAtual = QStringLiteral("0");
        banco = std::make_unique<Tabela>(*base, QStringLiteral("Banco.DB"));
        banco->defineFiltro(QStringLiteral("Filial = ?"), {1});
        ASSERT_TRUE(banco->abre());
    }
    QStringList log() { return LinhasLogSistema(*base, {QStringLiteral("Acao"), QStringLiteral("Log")}); }
    std::unique_ptr<Tabela> banco;
};

TEST_P(ContasBancarias, IncluiPropoeOCodigoERecusaTextoOuCodigoExistente)
{
    inst.dialogos.responde("abc");
    EXPECT_FALSE(IncluiBanco(*banco, 1));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Codigo invalido")});
    inst.dialogos.responde("1");
    ASSERT_TRUE(IncluiBanco(*banco, 1));
    EXPECT_EQ(banco->texto(QStringLiteral("REM_TPJURO")), QStringLiteral("1"));
    banco->defineValor(QStringLiteral("NUMERO"), QStringLiteral("001"));
    // No service type: nothing posted, nothing logged, the record stays open.
    EXPECT_FALSE(GravaBanco(*banco, ModoCadastro::Inclusao, QStringLiteral("400"), QString()));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Tipo de Serviço não foi informado.")});
    EXPECT_EQ(banco->estado(), Tabela::Estado::Inserindo);
    EXPECT_TRUE(log().isEmpty());
    banco->defineValor(QStringLiteral("Rem_TipoServ"), QStringLiteral("COBRANCA"));
    ASSERT_TRUE(GravaBanco(*banco, ModoCadastro::Inclusao, QStringLiteral("400"), QStringLiteral("0126 - Pagamento fornecedores")));
    EXPECT_EQ(log(), QStringList{QStringLiteral("I Inclusao de banco | 1|Numero:001")});
    ContaBanco c;
    ASSERT_TRUE(LeContaBanco(*base, 1, 1, &c));
    EXPECT_EQ(c.cnab, QStringLiteral("400"));
    EXPECT_EQ(c.codProduto, QStringLiteral("0126"));
    EXPECT_EQ(c.tpJuro, QStringLiteral("1"));
    // The next proposal and a code taken.
    EXPECT_EQ(ProximoCodigoBanco(*base, 1), 2);
    EXPECT_EQ(ProximoCodigoBanco(*base, 2), 1);
    inst.dialogos.responde("1");
    EXPECT_FALSE(IncluiBanco(*banco, 1));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Codigo ja existe")));
}

// An account that writes files is saved only as its remittance layout takes it: the refusal
// names the field, nothing is posted or logged and the record stays open. An account without
// "Arquivo Remessa" writes no file and is not checked.
TEST_P(ContasBancarias, GravarConfereOLeiauteDaRemessa)
{
    const struct {
        const char* cnab;
        const char* agencia;
        const char* dvAg;
        const char* prefixo;
        const char* recusa;  // what the refusal names; nullptr: saved
        const char* conta = "12345";
        const char* dvCc = "7";
        const char* diz = "";  // what the refusal says besides
    } casos[] = {
        {"400", "1234", "5", "CB", "Agencia"},  // Banco do Brasil 400: the digit goes with the agency
        {"400", "12345", "", "CB", nullptr},
        {"240", "12345", "", "CB", "Dv Ag"},
        {"240", "1234", "5", "CB", nullptr},
        {"400", "1234", "5", "", nullptr},
        // Banco do Brasil 400: the account's digit in "Dv Cc", the account up to 8 digits.
        {"400", "12345", "", "CB", nullptr, "12345678", "9"},
        {"400", "12345", "", "CB", "Conta Corrente", "12-345", "7", "\"Dv Cc\""},
    };
    int codigo = 0;
    for (const auto& k : casos) {
        const QString caso = QStringLiteral("%1 %2 %3 %4 %5 %6").arg(k.cnab, k.agencia, k.dvAg, k.prefixo, k.conta, k.dvCc);
        inst.dialogos.registro.clear();
        inst.dialogos.responde(QString::number(++codigo));
        ASSERT_TRUE(IncluiBanco(*banco, 1)) << caso.toStdString();
        for (const auto& [campo, valor] : {std::pair{"NUMERO", "001"}, {"Rem_TipoServ", "COBRANCA"}, {"AGENCIA", k.agencia},
                                           {"DgVerificadorAg", k.dvAg}, {"DgVerificadorCC", k.dvCc}, {"DgVerificadorAg_CC", "8"},
                                           {"BCO_CONTA", k.conta}, {"REM_CONTBC", "123456"}, {"INIARQREM", k.prefixo}})
            banco->defineValor(QString::fromLatin1(campo), QString::fromLatin1(valor));
        const int linhas = log().size();
        const bool gravou = GravaBanco(*banco, ModoCadastro::Inclusao, QString::fromLatin1(k.cnab), QString());
        EXPECT_EQ(gravou, k.recusa == nullptr) << caso.toStdString();
        if (gravou)
            continue;
        const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
        ASSERT_EQ(erros.size(), 1) << caso.toStdString();
        EXPECT_TRUE(erros.first().contains(QStringLiteral("\n") + QString::fromLatin1(k.recusa) + QStringLiteral(": ")))
            << erros.first().toStdString();
        EXPECT_TRUE(erros.first().contains(QString::fromLatin1(k.diz))) << erros.first().toStdString();
        EXPECT_EQ(banco->estado(), Tabela::Estado::Inserindo);
        EXPECT_EQ(log().size(), linhas);
        banco->cancela();
    }
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 4);
}

// A Banrisul account with instruction 18 writes its fine in every detail: a fine or a day count
// the record cannot carry is refused at the save, naming the field, and the row keeps what it had.
// Values that fit, an account without the instruction and one that writes no files are saved.
TEST_P(ContasBancarias, GravarRecusaAMultaDoBanrisulQueNenhumTituloLevaria)
{
    const struct {
        const char* instr1;
        const char* instr2;
        double multa;
        int dias;
        const char* prefixo;
        const char* recusa;  // the field named; nullptr: saved
    } casos[] = {
        {"18", "07", 100, 3, "BR", "% Multa atraso"},
        {"00", "18", 2.5, 100, "BR", "Dias após vencto"},
        {"18", "07", 2.5, -1, "BR", "Dias após vencto"},
        {"18", "07", -1, 3, "BR", "% Multa atraso"},
        {"18", "07", 99.9, 99, "BR", nullptr},
        {"00", "07", 100, 100, "BR", nullptr},
        {"18", "07", 100, 100, "", nullptr},
    };
    int codigo = 0;
    for (const auto& k : casos) {
        const std::string caso =
            QStringLiteral("%1/%2 %3 %4 '%5'").arg(k.instr1, k.instr2).arg(k.multa).arg(k.dias).arg(k.prefixo).toStdString();
        ++codigo;
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", codigo}, {"NUMERO", "041"}, {"NOME", "BANRISUL"},
                                       {"Rem_TipoServ", "COBRANCA"}, {"CNAB", "400"}, {"INIARQREM", "BR"},
                                       {"REM_CONTBC", "0123456789012"}, {"REM_CODCAR", "1"}, {"REM_CODOCO", "01"},
                                       {"REM_TIPORG", "01"}, {"REM_INSTR1", "00"}, {"REM_INSTR2", "07"},
                                       {"Multa", 2.5}, {"DiasMulta", 3}});
        ASSERT_TRUE(banco->atualiza()) << caso;
        ASSERT_TRUE(banco->localiza({QStringLiteral("Cod_Banco")}, {codigo})) << caso;
        ASSERT_TRUE(banco->edita()) << caso;
        banco->defineValor(QStringLiteral("REM_INSTR1"), k.instr1);
        banco->defineValor(QStringLiteral("REM_INSTR2"), k.instr2);
        banco->defineValor(QStringLiteral("Multa"), k.multa);
        banco->defineValor(QStringLiteral("DiasMulta"), k.dias);
        banco->defineValor(QStringLiteral("INIARQREM"), k.prefixo);
        inst.dialogos.registro.clear();
        const int linhas = log().size();
        const bool gravou = GravaBanco(*banco, ModoCadastro::Alteracao, QStringLiteral("400"), QString());
        EXPECT_EQ(gravou, k.recusa == nullptr) << caso;
        ContaBanco c;
        if (gravou) {
            ASSERT_TRUE(LeContaBanco(*base, 1, codigo, &c)) << caso;
            EXPECT_DOUBLE_EQ(c.multa, k.multa) << caso;
            EXPECT_EQ(c.diasMulta, k.dias) << caso;
            continue;
        }
        const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
        ASSERT_EQ(erros.size(), 1) << caso;
        EXPECT_TRUE(erros.first().contains(QStringLiteral("\n") + QString::fromUtf8(k.recusa) + QStringLiteral(": com a instrução 18")))
            << caso << ": " << erros.first().toStdString();
        EXPECT_EQ(banco->estado(), Tabela::Estado::Editando) << caso;
        EXPECT_EQ(log().size(), linhas) << caso;
        banco->cancela();
        ASSERT_TRUE(LeContaBanco(*base, 1, codigo, &c)) << caso;
        EXPECT_EQ(c.instr1, QStringLiteral("00")) << caso;
        EXPECT_DOUBLE_EQ(c.multa, 2.5) << caso;
        EXPECT_EQ(c.diasMulta, 3) << caso;
    }
}

TEST(ContasBancariasListas, PosicoesDasListasForaDoRegistro)
{
    EXPECT_EQ(IndiceCnabLayout(QString()), 0);
    EXPECT_EQ(IndiceCnabLayout(QStringLiteral("240")), 0);
    EXPECT_EQ(IndiceCnabLayout(QStringLiteral("400")), 1);
    EXPECT_EQ(ItensCodigoProduto().at(IndiceCodigoProduto(QStringLiteral("0126"))), QStringLiteral("0126 - Pagamento fornecedores"));
    EXPECT_EQ(IndiceCodigoProduto(QStringLiteral("9999")), 0);
    EXPECT_EQ(IndiceCodigoProduto(QStringLiteral("1715")), 5);
}

TEST_P(ContasBancarias, ExcluiRecusaContaEmUsoEGravaLinhaX)
{
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 3}, {"NUMERO", "237"}, {"NOME", "BRADESCO"}});
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 4}, {"NUMERO", "341"}, {"NOME", "ITAU"}});
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 1}, {"DUPLICATA", "X1"},
                                      {"DATA_ENT", QDate(2024, 1, 1)}, {"Cod_Banco", 3}});
    ASSERT_TRUE(banco->atualiza());
    ASSERT_TRUE(banco->localiza({QStringLiteral("Cod_Banco")}, {3}));
    inst.dialogos.responde(true);
    EXPECT_FALSE(ExcluiBanco(*banco));
    EXPECT_TRUE(log().isEmpty());
    ASSERT_TRUE(banco->localiza({QStringLiteral("Cod_Banco")}, {4}));
    inst.dialogos.responde(false);
    EXPECT_FALSE(ExcluiBanco(*banco));
    inst.dialogos.responde(true);
    EXPECT_TRUE(ExcluiBanco(*banco));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")).value(0), QStringLiteral("Confirma eliminação deste banco ?"));
    EXPECT_EQ(log(), QStringList{QStringLiteral("X Exclusão de banco | 4|Numero:341")});
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Banco")).toInt(), 1);
}

TEST_P(ContasBancarias, Edicao7CopiaAContaDaFilial1ParaAMatriz)
{
    inst.criaBase(QStringLiteral("Norvel\\Filial"));
    BaseDados* matriz = BaseDados::daPasta(QStringLiteral("C:\\Norvel\\Filial"));
    ASSERT_NE(matriz, nullptr);
    ASSERT_TRUE(matriz->garanteDeclarada(QStringLiteral("Banco.DB")));
    GravaLinha(*matriz, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 3}, {"NOME", "ANTIGO"}});
    GravaLinha(*matriz, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 4}, {"NOME", "SEM PAR"}});
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 3}, {"NOME", "NOVO"}, {"Rem_TipoServ", "COBRANCA"}});
    GravaLinha(*base, "Banco.DB", {{"Filial", 2}, {"Cod_Banco", 3}, {"NOME", "FILIAL DOIS"}, {"Rem_TipoServ", "COBRANCA"}});
    GravaLinha(*base, "Banco.DB", {{"Filial", 2}, {"Cod_Banco", 4}, {"NOME", "FILIAL DOIS"}, {"Rem_TipoServ", "COBRANCA"}});
    inst.sessao.EdicaoFilial = 7;
    inst.sessao.CodigoFilial = 2;
    inst.sessao.NomeFilial = QStringLiteral("LOJA DOIS");
    inst.sessao.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\EMPRESA1");
    Tabela t(*base, QStringLiteral("Banco.DB"));
    t.defineFiltro(QStringLiteral("Filial = ?"), {2});
    ASSERT_TRUE(t.abre());
    for (int codigo : {3, 4}) {
        ASSERT_TRUE(t.localiza({QStringLiteral("Cod_Banco")}, {codigo}));
        ASSERT_TRUE(t.edita());
        ASSERT_TRUE(GravaBanco(t, ModoCadastro::Alteracao, QStringLiteral("400"), QString()));
    }
    const auto nome = [&](int codigo) {
        return Consulta::escalar(*matriz, QStringLiteral("SELECT NOME FROM Banco WHERE Filial = 1 AND Cod_Banco = ?"), {codigo});
    };
    // Branch 1's account of the same code replaces the head office's; without one, it is only deleted.
    EXPECT_EQ(nome(3).toString(), QStringLiteral("NOVO"));
    EXPECT_FALSE(nome(4).isValid());
}

INSTANTIATE_TEST_SUITE_P(Bases, ContasBancarias, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
