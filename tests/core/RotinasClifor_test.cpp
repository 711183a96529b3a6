// Customer and bank library routines: open balance against the credit limit, customers created
// from imported data, municipality codes, the state registration pages, the bank delete guard,
// the CNPJ lookup and the cheque/card entry handed to the settlement.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/RotinasClifor.h"
#include "core/Tabela.h"
#include "registries/ConsultaCnpj.h"
#include "registries/GravaClifor.h"
#include "registries/LimiteCredito.h"
#include "titles/ChequeCartao.h"

#include <QSettings>
#include <gtest/gtest.h>

namespace {

class RotinasClifor : public EmpresaTeste {
protected:
    void cliente(int cod, const QString& nome, const QDate& inicioLimite = {})
    {
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", 1}, {"Cod_Clifor", cod}, {"Sistema", "0"}, {"NOME", nome},
                    {"DTINILIMAT", inicioLimite.isValid() ? QVariant(inicioLimite) : QVariant()}});
    }
    void titulo(int cod, const QString& dup, const QDate& vencimento, double valor, int nota = 0,
                const QString& sistema = QStringLiteral("0"))
    {
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", sistema}, {"Cod_Clifor", cod}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2026, 1, 5)}, {"DATA_VEN", vencimento}, {"VALOR", valor}, {"Saldo", valor},
                    {"Nota", nota}});
    }
    void baixa(int cod, const QString& dup, int seq, double valor, int histo, int banco = 0)
    {
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cod}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2026, 1, 5)}, {"Num_Seq", seq}, {"VALOR", valor}, {"Cod_Histo", histo},
                    {"Cod_Banco", banco}, {"DATA_PAG", QDate(2026, 2, 1)}});
    }
    void historico(int cod, const QString& tipo)
    {
        GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", cod}, {"DESC_HISTO", "H"}, {"TIPO_HISTO", tipo}});
    }
    void limites(int iniCli, int fimCli, int ultCli, int iniFor, int fimFor, int ultFor)
    {
        GravaLinha(*base, QStringLiteral("Limitcod.DB"),
                   {{"Filial", 1}, {"Cod_IniCli", iniCli}, {"Cod_FimCli", fimCli}, {"UltCod_Cli", ultCli},
                    {"Cod_IniFor", iniFor}, {"Cod_FimFor", fimFor}, {"UltCod_For", ultFor}});
    }
    QVariant campo(const QString& sql, const QVariantList& v = {})
    {
        return Consulta::escalar(*base, sql, v);
    }
};

// --- SaldoLimiteCredito

TEST_P(RotinasClifor, SaldoLimiteContaTitulosVencidosDepoisDoInicioDoLimiteMenosBaixasQueReduzem)
{
    cliente(10, QStringLiteral("ANA"), QDate(2026, 3, 1));
    historico(1, QStringLiteral("1"));   // reduces the balance
    historico(2, QStringLiteral("2"));   // interest: does not
    titulo(10, QStringLiteral("A1"), QDate(2026, 2, 28), 100);   // before the limit's start: left out
    titulo(10, QStringLiteral("A2"), QDate(2026, 3, 1), 200);    // on the start date: left out
    titulo(10, QStringLiteral("A3"), QDate(2026, 3, 2), 300);
    baixa(10, QStringLiteral("A3"), 1, 120, 1);
    baixa(10, QStringLiteral("A3"), 2, 50, 2);
    titulo(10, QStringLiteral("A4"), QDate(2026, 4, 10), 45.55);
    titulo(10, QStringLiteral("P1"), QDate(2026, 4, 10), 999, 0, QStringLiteral("1"));  // payable: not counted

    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(18000 + 4555)) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
}

TEST_P(RotinasClifor, SaldoLimiteDeixaForaOsTitulosDaNotaEmAnalise)
{
    cliente(10, QStringLiteral("ANA"));
    titulo(10, QStringLiteral("N1"), QDate(2026, 3, 2), 300, 777);
    titulo(10, QStringLiteral("N2"), QDate(2026, 4, 2), 300, 777);
    titulo(10, QStringLiteral("X1"), QDate(2026, 4, 2), 80, 778);
    titulo(10, QStringLiteral("S1"), QDate(2026, 4, 2), 5);  // no invoice
    EXPECT_EQ(SaldoLimiteCredito(10, 777), Dinheiro::deCentavos(8500));
    // Invoice 0 leaves nothing out, titles without an invoice included.
    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(68500));
}

TEST_P(RotinasClifor, SaldoLimiteComHistoricoDesconhecidoZeraOTituloEAvisa)
{
    cliente(10, QStringLiteral("ANA"));
    historico(1, QStringLiteral("1"));
    titulo(10, QStringLiteral("H1"), QDate(2026, 3, 2), 300);
    baixa(10, QStringLiteral("H1"), 1, 100, 1);
    baixa(10, QStringLiteral("H1"), 2, 10, 9);  // history 9 is not registered
    titulo(10, QStringLiteral("H2"), QDate(2026, 3, 2), 40);
    EXPECT_EQ(SaldoLimiteCredito(10, 0), Dinheiro::deCentavos(4000));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("Historico baixa duplicata não cadastrado:\n\nDuplicata : H1 *** Histórico : 9")});
}

// --- GravaClifor

TEST_P(RotinasClifor, GravaCliforSemCodigoPulaCodigosUsadosQuandoOContadorEstaAtrasado)
{
    limites(1, 20, 10, 500, 600, 510);
    cliente(11, QStringLiteral("JA EXISTE 11"));
    cliente(12, QStringLiteral("JA EXISTE 12"));
    DadosGravaClifor d;
    d.Nome = QStringLiteral("NOVO CLIENTE");
    int codigo = 0;
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QString(), d, &codigo));
    EXPECT_EQ(codigo, 13);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_Cli FROM Limitcod WHERE Filial = 1")).toInt(), 13);
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = 1 AND Cod_Clifor = 11")).toString(),
              QStringLiteral("JA EXISTE 11"));
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = 1 AND Cod_Clifor = 13")).toString(),
              QStringLiteral("NOVO CLIENTE"));

    // A supplier draws from its own range.
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("1"), QString(), d, &codigo));
    EXPECT_EQ(codigo, 511);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_For FROM Limitcod WHERE Filial = 1")).toInt(), 511);
}

TEST_P(RotinasClifor, GravaCliforSemCodigoComFaixaCheiaRecusaENaoGravaNada)
{
    limites(1, 3, 2, 500, 600, 510);
    cliente(3, QStringLiteral("ULTIMO"));
    DadosGravaClifor d;
    d.Nome = QStringLiteral("SEM LUGAR");
    EXPECT_FALSE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QString(), d));
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).first().contains(QStringLiteral("Não há mais códigos livres")));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Clifor")).toInt(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT UltCod_Cli FROM Limitcod WHERE Filial = 1")).toInt(), 2);
}

TEST_P(RotinasClifor, GravaCliforComCodigoCriaEDepoisAtualiza)
{
    DadosGravaClifor d;
    d.Nome = QStringLiteral("IMPORTADO");
    d.CGC = QStringLiteral("11222333000181");
    d.Cidade = QStringLiteral("PORTO ALEGRE");
    d.Numero = QStringLiteral("120");
    d.CodPais = QStringLiteral("9999");
    d.DDDFone1 = QStringLiteral("51");
    d.Telefone1 = QStringLiteral("33334444");
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("77"), d));
    EXPECT_EQ(campo(QStringLiteral("SELECT Cod_Pais FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("1058"));
    EXPECT_TRUE(campo(QStringLiteral("SELECT Ativo FROM Clifor WHERE Cod_Clifor = 77")).toBool());
    EXPECT_EQ(campo(QStringLiteral("SELECT NUMERO FROM Clifor WHERE Cod_Clifor = 77")).toInt(), 120);

    // The second import changes the same row: empty texts clear, empty DDDs are kept.
    DadosGravaClifor d2;
    d2.Nome = QStringLiteral("IMPORTADO DE NOVO");
    ASSERT_TRUE(GravaClifor(QStringLiteral("1"), QStringLiteral("0"), QStringLiteral("77"), d2));
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Clifor")).toInt(), 1);
    EXPECT_EQ(campo(QStringLiteral("SELECT NOME FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("IMPORTADO DE NOVO"));
    EXPECT_TRUE(campo(QStringLiteral("SELECT CIDADE FROM Clifor WHERE Cod_Clifor = 77")).isNull());
    EXPECT_EQ(campo(QStringLiteral("SELECT DDDFone1 FROM Clifor WHERE Cod_Clifor = 77")).toString(), QStringLiteral("51"));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
}

// --- CodigoMunicipio

TEST_P(RotinasClifor, CodigoMunicipioAchaCidadesComApostrofoPeloEstado)
{
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "SP"}, {"coUF", "35"}});
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "PR"}, {"coUF", "41"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3545803"}, {"NoMunicipio", "SANTA BARBARA D'OESTE"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "4115804"}, {"NoMunicipio", "MEDIANEIRA"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3529401"}, {"NoMunicipio", "MEDIANEIRA"}});  // same name, other state

    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Santa Barbara d'Oeste"), QStringLiteral("sp")), QStringLiteral("3545803"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Medianeira"), QStringLiteral("PR")), QStringLiteral("4115804"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Medianeira"), QStringLiteral("SP")), QStringLiteral("3529401"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("X' OR '1'='1"), QStringLiteral("SP")), QString());
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("MEDIANEIRA"), QStringLiteral("XX")), QString());
}

TEST_P(RotinasClifor, CodigoMunicipioAchaACidadeDigitadaComAcento)
{
    // The reference lists keep names without accents; a row typed with them is still found first.
    GravaLinha(*base, QStringLiteral("UF.DB"), {{"SgUF", "SP"}, {"coUF", "35"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3550308"}, {"NoMunicipio", "SAO PAULO"}});
    GravaLinha(*base, QStringLiteral("MUNIC.DB"), {{"CoMunicipio", "3500600"}, {"NoMunicipio", "ÁGUAS DE SÃO PEDRO"}});
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("SP")), QStringLiteral("3550308"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("sao paulo"), QStringLiteral("SP")), QStringLiteral("3550308"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("Águas de São Pedro"), QStringLiteral("SP")), QStringLiteral("3500600"));
    EXPECT_EQ(CodigoMunicipio(QStringLiteral("São Paulo"), QStringLiteral("RJ")), QString());
}

// --- PodeExcluirBanco

TEST_P(RotinasClifor, BancoUsadoSoPorBaixasNaoPodeSerExcluido)
{
    cliente(10, QStringLiteral("ANA"));
    titulo(10, QStringLiteral("B1"), QDate(2026, 3, 2), 300);
    historico(1, QStringLiteral("1"));
    baixa(10, QStringLiteral("B1"), 1, 100, 1, 7);
    baixa(10, QStringLiteral("B1"), 2, 100, 1, 7);
    EXPECT_FALSE(PodeExcluirBanco(1, 7));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral(
                  "Uma ou mais ocorrências impedem que o BANCO seja excluido : \n\n"
                  "Encontrada(s) 2 ocorrencia(s) do BANCO selecionado para tabela de baixa de duplicatas...\n"
                  "Encontrada(s) 0 ocorrencia(s) do BANCO selecionado para tabela de duplicatas...")});
    EXPECT_TRUE(PodeExcluirBanco(1, 8));
    EXPECT_TRUE(PodeExcluirBanco(2, 7));
}

// --- cheque or card entry

TEST_P(RotinasClifor, EntradaDeChequeVoltaALinhaConfirmadaSemGravarEGravaNaOperacaoDoChamador)
{
    inst.sessao.LojaEmpresa = 4;
    QVariantMap recebida;
    DefineJanelaChequeCartao([&](const QVariantMap& linha) -> std::optional<QVariantMap> {
        recebida = linha;
        QVariantMap r = linha;
        r.insert(QStringLiteral("Conta"), QStringLiteral("12345"));
        r.insert(QStringLiteral("Agencia"), QStringLiteral("0012"));
        return r;
    });
    DadosChequeCartao d;
    d.filial = 1;
    d.codBanco = 3;
    d.codClifor = 10;
    d.numNota = 555;
    d.numCheque = QStringLiteral("000123");
    d.documento = QStringLiteral("A1");
    d.sistema = QStringLiteral("0");
    d.valor = Dinheiro::deCentavos(12345);
    const auto linha = RegistraChequeCartao(d);
    DefineJanelaChequeCartao(nullptr);
    ASSERT_TRUE(linha.has_value());
    EXPECT_EQ(recebida.value("Cod_Banco").toInt(), 3);
    EXPECT_EQ(recebida.value("Cod_Clifor").toInt(), 10);
    EXPECT_EQ(recebida.value("Num_Nota").toInt(), 555);
    EXPECT_EQ(recebida.value("NumCheque").toString(), QStringLiteral("000123"));
    EXPECT_EQ(recebida.value("Documento").toString(), QStringLiteral("A1"));
    EXPECT_EQ(recebida.value("Loja").toInt(), 4);
    EXPECT_EQ(recebida.value("Emissao").toDate(), QDate::currentDate());
    EXPECT_EQ(recebida.value("Vencimento").toDate(), QDate::currentDate());
    EXPECT_DOUBLE_EQ(recebida.value("Valor").toDouble(), 123.45);
    // Nothing is written until the caller does it (the table itself exists before the operation).
    Tabela cheques(*base, QStringLiteral("Cheque.DB"));
    ASSERT_TRUE(cheques.abre());
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);

    GuardaOperacao desfeita(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(desfeita.ativa());
    QString erro;
    ASSERT_TRUE(GravaChequeCartao(*base, *linha, &erro)) << erro.toStdString();
    desfeita.desfaz();
    EXPECT_EQ(campo(QStringLiteral("SELECT COUNT(*) FROM Cheque")).toInt(), 0);  // rolled back with the caller

    GuardaOperacao confirmada(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(confirmada.ativa());
    ASSERT_TRUE(GravaChequeCartao(*base, *linha, &erro)) << erro.toStdString();
    ASSERT_TRUE(confirmada.confirma());
    EXPECT_EQ(campo(QStringLiteral("SELECT Conta FROM Cheque WHERE NumCheque = '000123'")).toString(), QStringLiteral("12345"));

    // The same key again is refused with the key-violation text.
    GuardaOperacao recusada(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(recusada.ativa());
    EXPECT_FALSE(GravaChequeCartao(*base, *linha, &erro));
    recusada.desfaz();
    EXPECT_TRUE(erro.startsWith(QStringLiteral("Registro ja existe - "))) << erro.toStdString();
}

TEST_P(RotinasClifor, EntradaCanceladaOuSemJanelaNaoVoltaLinha)
{
    DadosChequeCartao d;
    DefineJanelaChequeCartao(nullptr);  // the window library's own window is installed at load
    EXPECT_FALSE(RegistraChequeCartao(d).has_value());
    DefineJanelaChequeCartao([](const QVariantMap&) { return std::optional<QVariantMap>(); });
    EXPECT_FALSE(RegistraChequeCartao(d).has_value());
    DefineJanelaChequeCartao(nullptr);
}

TEST_P(RotinasClifor, ChequeSemClienteGravaCodigoZeroNaChave)
{
    QVariantMap l{{"Filial", 1}, {"Cod_Banco", 2}, {"NumCheque", "9"}, {"Emissao", QDate(2026, 5, 1)}, {"Valor", 10.0}};
    GuardaOperacao operacao(*base, nullptr, GuardaOperacao::Propria);
    ASSERT_TRUE(operacao.ativa());
    QString erro;
    ASSERT_TRUE(GravaChequeCartao(*base, l, &erro)) << erro.toStdString();
    ASSERT_TRUE(operacao.confirma());
    const QVariant c = campo(QStringLiteral("SELECT Cod_Clifor FROM Cheque WHERE NumCheque = '9'"));
    EXPECT_FALSE(c.isNull());
    EXPECT_EQ(c.toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Bases, RotinasClifor, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

// --- without a database

TEST(RotinasCliforSemBase, SintegraAbreSoEnderecoWebConfiguradoDoEstado)
{
    InstalacaoTeste inst;
    {
        QSettings ini(inst.arquivo(QStringLiteral("xeva.ini")), QSettings::IniFormat);
        ini.setValue(QStringLiteral("Sintegra/RS"), QStringLiteral("https://sintegra.exemplo.rs.gov.br/consulta"));
        ini.setValue(QStringLiteral("Sintegra/SC"), QStringLiteral("http://sintegra.exemplo.sc.gov.br/"));
        ini.setValue(QStringLiteral("Sintegra/PR"), QStringLiteral("C:\\Windows\\system32\\cmd.exe /c del"));
        ini.setValue(QStringLiteral("Sintegra/SP"), QStringLiteral("file:///bin/sh"));
        ini.setValue(QStringLiteral("Sintegra/XX"), QStringLiteral("https://nao.e.estado/"));
    }
    QStringList abertos;
    DefineAbridorEndereco([&](const QString& e) {
        abertos << e;
        return true;
    });
    for (const char* uf : {"rs", "SC", "PR", "SP", "XX", "", "MG"})
        AbreSintegra(QString::fromLatin1(uf));
    DefineAbridorEndereco(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("https://sintegra.exemplo.rs.gov.br/consulta"),
                                    QStringLiteral("http://sintegra.exemplo.sc.gov.br/")}));
}

TEST(RotinasCliforSemBase, EnderecoWebSoHttpOuHttps)
{
    QStringList abertos;
    DefineAbridorEndereco([&](const QString& e) {
        abertos << e;
        return true;
    });
    for (const char* e : {" https://www.ibge.gov.br/areas ", "http://consulta.exemplo/", "file:///etc/passwd",
                          "C:\\Windows\\calc.exe", "javascript:alert(1)", "https://", ""})
        AbreEnderecoWeb(QString::fromLatin1(e));
    DefineAbridorEndereco(nullptr);
    EXPECT_EQ(abertos, (QStringList{QStringLiteral("https://www.ibge.gov.br/areas"), QStringLiteral("http://consulta.exemplo/")}));
}

TEST(RotinasCliforSemBase, ConsultaCnpjSoAbreComCatorzeCaracteres)
{
    QStringList pedidos;
    DefineJanelaConsultaCnpj([&](const QString& cnpj, bool copiar, const MarcaDadosCnpj& marca) {
        pedidos << cnpj + (copiar ? QStringLiteral(" copiar") : QString());
        DadosCnpj d;
        d.nome = QStringLiteral("EMPRESA ACHADA");
        marca(d);
    });
    QStringList marcados;
    const MarcaDadosCnpj marca = [&](const DadosCnpj& d) { marcados << d.nome; };
    EXPECT_FALSE(ConsultaCnpj(QStringLiteral("11.222.333/0001-81"), true, marca));
    EXPECT_TRUE(ConsultaCnpj(QStringLiteral("11222333000181"), true, marca));
    EXPECT_TRUE(ConsultaCnpj(QStringLiteral("11222333000181"), false, nullptr)) << "a caller without boxes";
    DefineJanelaConsultaCnpj(nullptr);
    EXPECT_FALSE(ConsultaCnpj(QStringLiteral("11222333000181"), true, marca));  // no window installed: nothing
    EXPECT_EQ(pedidos, (QStringList{QStringLiteral("11222333000181 copiar"), QStringLiteral("11222333000181")}));
    EXPECT_EQ(marcados, QStringList{QStringLiteral("EMPRESA ACHADA")});
}

}  // namespace
