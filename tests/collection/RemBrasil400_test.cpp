// Banco do Brasil CNAB 400: every record compared column range by column range with the
// layout's tables, and the per-title preparation of the driver over a table of cases.
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/ContextoRemessa.h"
#include "collection/remittance/RemBrasil400.h"

#include <gtest/gtest.h>

namespace {

QString col(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }
QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }

struct Caso {
    ContaBanco conta;
    FilialRemessa filial;
    TituloRemessa titulo;
    PessoaRemessa cliente;
    ContextoRemessa ctx;

    Caso()
    {
        conta.filial = 1;
        conta.codigo = 5;
        conta.numero = QStringLiteral("001");
        conta.agencia = QStringLiteral("12345");
        conta.bcoConta = QStringLiteral("0098765");
        conta.contBc = QStringLiteral("123456");
        conta.codCar = QStringLiteral("11");
        conta.codOco = QStringLiteral("01");
        conta.tipOrg = QStringLiteral("01");
        conta.instr1 = QStringLiteral("00");
        conta.instr2 = QStringLiteral("07");
        conta.tpJuro = QStringLiteral("0");
        conta.txJuro = 3.0;
        filial = {2, QStringLiteral("Comercial Norte Ltda"), QStringLiteral("12345678000190")};
        titulo.chave = {2, QStringLiteral("0"), 345, QStringLiteral("ab-12"), QDate(2009, 3, 5)};
        titulo.dataEmi = QDate(2009, 3, 5);
        titulo.dataVen = QDate(2009, 4, 20);
        titulo.valor = Dinheiro::deCentavos(100000);
        cliente.existe = true;
        cliente.codigo = 345;
        cliente.nome = QStringLiteral("José da Silva");
        cliente.cgc = QStringLiteral("12345678901");
        cliente.endereco = QStringLiteral("Rua das Flores");
        cliente.numero = 10;
        cliente.complemento = QStringLiteral("ap 2");
        cliente.cidade = QStringLiteral("Porto Alegre");
        cliente.estado = QStringLiteral("RS");
        cliente.cep = QStringLiteral("90000000");
        ctx.DataArquivo = QStringLiteral("070309");
        ctx.NumeroRemessa = 42;
    }
    ValoresRegistro valores(const PessoaRemessa* sacador = nullptr)
    {
        return {&conta, &filial, &titulo, &cliente, sacador};
    }
};

TEST(RemBrasil400, CabecalhoDeConvenioDeSeisEDeSeteDigitos)
{
    for (const char* convenio : {"123456", "1234567"}) {
        Caso c;
        c.conta.contBc = QString::fromLatin1(convenio);
        const bool sete = c.conta.contBc.size() == 7;
        RemBrasil400 w;
        const QStringList l = w.GravaHeader(c.ctx, c.valores());
        ASSERT_EQ(l.size(), 1);
        const QString h = l[0];
        ASSERT_EQ(h.size(), 400) << convenio;
        EXPECT_EQ(col(h, 1, 26), QStringLiteral("01REMESSA01COBRANCA       "));
        EXPECT_EQ(col(h, 27, 31), QStringLiteral("12345"));
        EXPECT_EQ(col(h, 32, 40), QStringLiteral("000098765"));
        EXPECT_EQ(col(h, 41, 46), sete ? z(6) : QStringLiteral("123456"));
        EXPECT_EQ(col(h, 47, 76), QStringLiteral("COMERCIAL NORTE LTDA").leftJustified(30));
        EXPECT_EQ(col(h, 77, 94), QStringLiteral("001BANCO DO BRASIL"));
        EXPECT_EQ(col(h, 95, 100), QStringLiteral("070309"));
        EXPECT_EQ(col(h, 101, 107), QStringLiteral("0000042"));
        EXPECT_EQ(col(h, 108, 129), b(22));
        EXPECT_EQ(col(h, 130, 136), sete ? QStringLiteral("1234567") : b(7));
        EXPECT_EQ(col(h, 137, 394), b(258));
        EXPECT_EQ(col(h, 395, 400), QStringLiteral("000001"));
    }
}

TEST(RemBrasil400, DetalheTipoUmComFilialCnpjEClienteCpf)
{
    Caso c;
    PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, Dinheiro::deCentavos(60000), 0);
    c.ctx.SequenciaRegistro = 2;
    RemBrasil400 w;
    w.GravaHeader(c.ctx, c.valores());
    QString recusa;
    const QStringList l = w.GravaDetalhe(c.ctx, c.valores(), &recusa);
    ASSERT_EQ(l.size(), 1) << recusa.toStdString();
    const QString d = l[0];
    ASSERT_EQ(d.size(), 400);
    const struct {
        int ini, fim;
        QString esperado;
    } campos[] = {
        {1, 1, QStringLiteral("1")},
        {2, 3, QStringLiteral("02")},
        {4, 17, QStringLiteral("12345678000190")},
        {18, 22, QStringLiteral("12345")},
        {23, 24, QStringLiteral("00")},
        {25, 31, QStringLiteral("0098765")},
        {32, 37, QStringLiteral("123456")},
        {38, 62, QStringLiteral("*02000345AB-12     050309")},
        {63, 74, z(12)},
        {75, 78, QStringLiteral("0000")},
        {79, 82, b(4)},
        {83, 85, QStringLiteral("AI ")},
        {86, 88, QStringLiteral("019")},
        {89, 101, QStringLiteral("0000000000000")},
        {102, 106, b(5)},
        {107, 108, QStringLiteral("11")},
        {109, 110, QStringLiteral("01")},
        {111, 120, QStringLiteral("AB-12     ")},
        {121, 126, QStringLiteral("200409")},
        {127, 139, QStringLiteral("0000000060000")},
        {140, 147, QStringLiteral("00100000")},
        {148, 149, QStringLiteral("01")},
        {150, 150, QStringLiteral("N")},
        {151, 156, QStringLiteral("050309")},
        {157, 158, QStringLiteral("00")},
        {159, 160, QStringLiteral("07")},
        // 3% a month on 600.00: 0.60 a day.
        {161, 173, QStringLiteral("0000000000060")},
        {174, 179, QStringLiteral("000000")},
        {180, 218, z(39)},
        {219, 220, QStringLiteral("01")},
        {221, 234, QStringLiteral("00012345678901")},
        {235, 271, QStringLiteral("JOSé DA SILVA").leftJustified(37)},
        {272, 274, b(3)},
        {275, 311, QStringLiteral("RUA DAS FLORES 10 AP 2").leftJustified(37)},
        {312, 326, b(15)},
        {327, 334, QStringLiteral("90000000")},
        {335, 349, QStringLiteral("PORTO ALEGRE   ")},
        {350, 351, QStringLiteral("RS")},
        {352, 394, b(43)},
        {395, 400, QStringLiteral("000002")},
    };
    for (const auto& f : campos)
        EXPECT_EQ(col(d, f.ini, f.fim), f.esperado) << f.ini << "-" << f.fim;
    // The Windows-1252 bytes of the record: one per column.
    const QByteArray bytes = BytesRegistro(d);
    EXPECT_EQ(bytes.size(), 402);
    EXPECT_EQ(bytes.mid(234, 4), QByteArray::fromHex("4A4F53E9"));
    EXPECT_TRUE(bytes.endsWith("\r\n"));
}

TEST(RemBrasil400, DetalheTipoSeteNossoNumeroPrefixosEInstrucaoDoTitulo)
{
    const struct {
        const char* convenio;
        const char* carteira;
        const char* nossoNumero;
        int instrBanc;
        const char* prefixo;
    } casos[] = {
        {"1234567", "17", "", 0, "AI "},
        {"1234567", "12", "12345678901234567", 6, "AIU"},
        {"123456", "31", "", 0, "SD "},
        {"123456", "16", "123456789012", 6, "   "},
    };
    for (const auto& k : casos) {
        Caso c;
        c.conta.contBc = QString::fromLatin1(k.convenio);
        c.conta.codCar = QString::fromLatin1(k.carteira);
        c.titulo.numRegist = QString::fromLatin1(k.nossoNumero);
        c.titulo.instrBanc = k.instrBanc;
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
        c.ctx.SequenciaRegistro = 3;
        RemBrasil400 w;
        w.GravaHeader(c.ctx, c.valores());
        QString recusa;
        const QString d = w.GravaDetalhe(c.ctx, c.valores(), &recusa).value(0);
        ASSERT_EQ(d.size(), 400) << k.convenio << k.carteira;
        const bool sete = c.conta.contBc.size() == 7;
        EXPECT_EQ(col(d, 1, 1), sete ? QStringLiteral("7") : QStringLiteral("1"));
        const QString nosso = QString::fromLatin1(k.nossoNumero);
        if (sete) {
            EXPECT_EQ(col(d, 32, 38), QStringLiteral("1234567"));
            EXPECT_EQ(col(d, 39, 63), QStringLiteral("*02000345AB-12     050309"));
            EXPECT_EQ(col(d, 64, 80), nosso.isEmpty() ? z(17) : nosso);
            EXPECT_EQ(col(d, 81, 84), QStringLiteral("0000"));
            EXPECT_EQ(col(d, 85, 88), b(4));
            EXPECT_EQ(col(d, 89, 91), QString::fromLatin1(k.prefixo));
            EXPECT_EQ(col(d, 92, 101), QStringLiteral("0190000000"));
        } else {
            EXPECT_EQ(col(d, 63, 74), nosso.isEmpty() ? z(12) : nosso);
            EXPECT_EQ(col(d, 83, 85), QString::fromLatin1(k.prefixo));
        }
        EXPECT_EQ(col(d, 157, 158), k.instrBanc ? QStringLiteral("06") : QStringLiteral("00"));
        EXPECT_EQ(col(d, 159, 160), QStringLiteral("07"));
        EXPECT_EQ(col(d, 395, 400), QStringLiteral("000003"));
    }
}

TEST(RemBrasil400, InstrucoesDeDescontoEAbatimento)
{
    for (TipoInstrucao tipo : {TipoInstrucao::Desconto, TipoInstrucao::Abatimento}) {
        Caso c;
        c.titulo.perDesc = 2;
        c.titulo.descAteVct = 5;
        PreparaTituloInstrucao(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor);
        c.ctx.OcorrenciaInstrucao = 4;
        c.ctx.Tipo = tipo;
        c.ctx.ValorAbatimento = Dinheiro::deCentavos(5000);
        c.ctx.DataInstrucao = tipo == TipoInstrucao::Desconto ? QStringLiteral("100409") : QString();
        c.ctx.SequenciaRegistro = 2;
        RemBrasil400 w;
        w.GravaHeader(c.ctx, c.valores());
        QString recusa;
        const QString d = w.GravaDetalhe(c.ctx, c.valores(), &recusa).value(0);
        ASSERT_EQ(d.size(), 400);
        EXPECT_EQ(col(d, 109, 110), QStringLiteral("04"));
        if (tipo == TipoInstrucao::Desconto) {
            EXPECT_EQ(col(d, 174, 179), QStringLiteral("100409"));
            EXPECT_EQ(col(d, 180, 192), QStringLiteral("0000000005000"));
            EXPECT_EQ(col(d, 206, 218), z(13));
        } else {
            // The title's own discount (2% of 1,000.00 up to 5 days before 20/04/2009) stays.
            EXPECT_EQ(col(d, 174, 179), QStringLiteral("150409"));
            EXPECT_EQ(col(d, 180, 192), QStringLiteral("0000000002000"));
            EXPECT_EQ(col(d, 206, 218), QStringLiteral("0000000005000"));
        }
        EXPECT_EQ(col(d, 193, 205), z(13));
    }
}

TEST(RemBrasil400, TrailerEFilialOuClienteSemCgcRecusados)
{
    Caso c;
    c.ctx.SequenciaRegistro = 11;
    RemBrasil400 w;
    const QString t = w.GravaTrailer(c.ctx, c.valores()).value(0);
    ASSERT_EQ(t.size(), 400);
    EXPECT_EQ(col(t, 1, 1), QStringLiteral("9"));
    EXPECT_EQ(col(t, 2, 394), b(393));
    EXPECT_EQ(col(t, 395, 400), QStringLiteral("000012"));
    EXPECT_EQ(c.ctx.SequenciaRegistro, 12);

    QString recusa;
    c.cliente.cgc.clear();
    EXPECT_TRUE(w.GravaDetalhe(c.ctx, c.valores(), &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Cliente sem CGC Cadastrado 000345 - ab-12"));
    c.filial.cgc.clear();
    EXPECT_TRUE(w.GravaDetalhe(c.ctx, c.valores(), &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Empresa sem o CGC Cadastrado "));
}

TEST(RemBrasil400, ContaQueFariaRegistroDeOutroTamanhoERecusadaPeloNomeDoCampo)
{
    const struct {
        const char* agencia;
        const char* conta;
        const char* convenio;
        const char* cgc;
        const char* campo;  // empty: accepted
    } casos[] = {
        {"12345", "0098765", "123456", "12.345.678/0001-90", ""},
        {"1234X", "98765", "1234567", "12345678000190", ""},
        {"1234", "0098765", "123456", "12345678000190", "Agencia"},
        {"12A45", "0098765", "123456", "12345678000190", "Agencia"},
        {"12345", "", "123456", "12345678000190", "Conta Corrente"},
        {"12345", "98-765", "123456", "12345678000190", "Conta Corrente"},
        {"12345", "0098765", "12345", "12345678000190", "Numero Convenio"},
        {"12345", "0098765", "12345678", "12345678000190", "Numero Convenio"},
        {"12345", "0098765", "123456", "12.345.ABC/0001-90", "CGC"},
    };
    for (const auto& k : casos) {
        Caso c;
        c.conta.agencia = QString::fromLatin1(k.agencia);
        c.conta.bcoConta = QString::fromLatin1(k.conta);
        c.conta.contBc = QString::fromLatin1(k.convenio);
        c.filial.cgc = QString::fromLatin1(k.cgc);
        const QString problema = RemBrasil400().confereConta(c.conta, c.filial);
        if (*k.campo == 0) {
            EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();
            RemBrasil400 w;
            c.filial.cgc = SoDigitosArquivo(c.filial.cgc);
            PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
            EXPECT_EQ(w.GravaHeader(c.ctx, c.valores()).value(0).size(), 400);
            QString recusa;
            EXPECT_EQ(w.GravaDetalhe(c.ctx, c.valores(), &recusa).value(0).size(), 400);
        } else {
            EXPECT_TRUE(problema.startsWith(QString::fromLatin1(k.campo))) << k.campo << " " << problema.toStdString();
        }
    }
}

// The account as the window takes it: its digit in "Dv Cc", or, that blank, the last character of
// "Conta Corrente". Header (32-40) and detail (23-31) write the same nine columns, the account
// zero-filled and its digit last; a form that cannot be written is refused saying how to type it.
TEST(RemBrasil400, ContaEDigitoIguaisNoCabecalhoENoDetalhe)
{
    const struct {
        const char* conta;
        const char* dv;
        const char* escrito;  // nullptr: refused
    } casos[] = {
        {"123456", "7", "001234567"}, {"12345678", "9", "123456789"}, {"98765", "x", "00098765X"},
        {"1234567", "", "001234567"}, {"0098765", " ", "000098765"}, {"1234X", "", "00001234X"},
        {"123456789", "1", nullptr},  {"12345X", "7", nullptr},      {"123456", "A", nullptr},
        {"", "7", nullptr},           {"12 456", "7", nullptr},
    };
    for (const auto& k : casos) {
        SCOPED_TRACE(std::string(k.conta) + "/" + k.dv);
        Caso c;
        c.conta.bcoConta = QString::fromLatin1(k.conta);
        c.conta.dvCc = QString::fromLatin1(k.dv);
        const QString problema = RemBrasil400().confereConta(c.conta, c.filial);
        if (!k.escrito) {
            EXPECT_TRUE(problema.contains(QStringLiteral("\"Dv Cc\""))) << problema.toStdString();
            continue;
        }
        EXPECT_TRUE(problema.isEmpty()) << problema.toStdString();
        RemBrasil400 w;
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
        const QString h = w.GravaHeader(c.ctx, c.valores()).value(0);
        QString recusa;
        const QString d = w.GravaDetalhe(c.ctx, c.valores(), &recusa).value(0);
        ASSERT_EQ(h.size(), 400);
        ASSERT_EQ(d.size(), 400) << recusa.toStdString();
        EXPECT_EQ(col(h, 32, 40), QString::fromLatin1(k.escrito));
        EXPECT_EQ(col(d, 23, 31), QString::fromLatin1(k.escrito));
    }
}

// ---- the driver's preparation

TEST(PreparaRemessa, ValorDescontoEJurosPorBanco)
{
    const struct {
        const char* banco;
        const char* tpJuro;
        double txJuro;
        double percJuro;
        double jurCob;
        qint64 mora4;  // ValorMora in ten-thousandths
        const char* codigo;
    } casos[] = {
        {"001", "0", 3.0, 0, 0, 6000, "1"},
        {"237", "0", 3.0, 0, 0, 6000, "0"},
        {"033", "0", 3.0, 0, 0, 6000, "1"},
        {"748", "0", 3.0, 0, 0, 6000, "1"},
        {"001", "1", 3.0, 0, 0, 30000, "2"},
        {"237", "1", 3.0, 0, 0, 30000, "1"},
        {"237", "1", 3.0, 2.5, 0, 25000, "1"},
        {"001", "1", 3.0, 2.5, 0, 25000, "2"},
        {"237", "0", 3.0, 2.5, 1.25, 12500, "0"},
        {"033", "0", 3.0, 0, 1.25, 12500, "1"},
        {"748", "0", 3.0, 0, 1.25, 12500, "3"},
    };
    for (const auto& k : casos) {
        Caso c;
        c.conta.numero = QString::fromLatin1(k.banco);
        c.conta.tpJuro = QString::fromLatin1(k.tpJuro);
        c.conta.txJuro = k.txJuro;
        c.titulo.percJuro = k.percJuro;
        c.titulo.dplJurCob = Dinheiro::deDouble(k.jurCob);
        c.titulo.perDesc = 2;
        c.titulo.descAteVct = 10;
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, Dinheiro::deCentavos(60000), 0);
        EXPECT_EQ(c.ctx.ValorLiquido, Dinheiro::deCentavos(60000));
        EXPECT_EQ(c.ctx.ValorMora.decimos4(), k.mora4) << k.banco << " " << k.tpJuro;
        EXPECT_EQ(c.ctx.CodigoJuros, QString::fromLatin1(k.codigo)) << k.banco << " " << k.tpJuro << " " << k.jurCob;
        // 2% of the full 1,000.00, not of the 600.00 still open.
        EXPECT_EQ(c.ctx.ValorDesconto, Dinheiro::deCentavos(2000));
        EXPECT_EQ(c.ctx.DataDesconto, QStringLiteral("100409"));
        EXPECT_TRUE(c.ctx.ValorAbatimento.zero());
    }
}

TEST(PreparaRemessa, EdicoesQueMandamODescontoComoAbatimento)
{
    for (int edicao : {88, 323}) {
        Caso c;
        c.titulo.perDesc = 2;
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, edicao);
        EXPECT_TRUE(c.ctx.ValorDesconto.zero());
        EXPECT_EQ(c.ctx.ValorAbatimento, Dinheiro::deCentavos(2000));
        EXPECT_EQ(c.ctx.DataDesconto, QStringLiteral("000000"));
    }
}

// A discount or a daily interest whose product leaves what an amount holds is the out-of-range
// mark, which the record refuses by name, never a zero the file would carry as no discount.
TEST(PreparaRemessa, DescontoEMoraForaDoLimiteNaoViramZero)
{
    const Dinheiro valor = Dinheiro::deCentavos(Q_INT64_C(90000000000000000));  // 900 trillion
    for (const bool instrucao : {false, true}) {
        SCOPED_TRACE(instrucao ? "instrução" : "entrada");
        Caso c;
        c.conta.tpJuro = QStringLiteral("0");
        c.conta.txJuro = 3000000;
        c.titulo.valor = valor;
        c.titulo.perDesc = 200;
        if (instrucao)
            PreparaTituloInstrucao(c.ctx, c.conta, c.titulo, c.cliente, nullptr, valor);
        else
            PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, valor, 0);
        EXPECT_TRUE(c.ctx.ValorDesconto.foraDoLimite());
        EXPECT_TRUE(c.ctx.ValorMora.foraDoLimite());
        CamposRecusados recusados;
        LinhaFixa l(20);
        l.valor(c.ctx.ValorDesconto, 13);
        EXPECT_TRUE(l.linha().isEmpty());
        EXPECT_EQ(recusados.toma(), QStringLiteral("colunas 1 a 13: ") + MensagemValorForaDoLimite);
    }
}

TEST(PreparaRemessa, MarcadoresDeVencimentoEDatasPorBanco)
{
    const struct {
        const char* banco;
        const char* cnab;
        const char* tipo;
        const char* venc;
        const char* emissao;
    } casos[] = {
        {"001", "400", "", "200409", "050309"},     {"001", "400", "A", "888888", "050309"},
        {"001", "", "P", "999999", "050309"},       {"008", "", "A", "888888", "050309"},
        {"341", "", "A", "111111", "050309"},       {"341", "", "P", "111111", "050309"},
        {"041", "", "A", "AVISTA", "050309"},       {"041", "", "P", "APREST", "050309"},
        {"237", "", "A", "200409", "050309"},       {"001", "240", "", "20042009", "05032009"},
        {"001", "240", "A", "11111111", "05032009"}, {"104", "", "P", "99999999", "05032009"},
        {"748", "", "A", "11111111", "05032009"},   {"033", "", "", "20042009", "05032009"},
    };
    for (const auto& k : casos) {
        Caso c;
        c.conta.numero = QString::fromLatin1(k.banco);
        c.conta.cnab = QString::fromLatin1(k.cnab);
        c.titulo.tipoVcto = QString::fromLatin1(k.tipo);
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
        EXPECT_EQ(c.ctx.VencimentoRemessa, QString::fromLatin1(k.venc)) << k.banco << k.cnab << k.tipo;
        EXPECT_EQ(c.ctx.DataEmissaoTitulo, QString::fromLatin1(k.emissao)) << k.banco << k.cnab;
        EXPECT_EQ(c.ctx.DataEntradaTitulo, QStringLiteral("050309"));
    }
}

TEST(PreparaRemessa, EnderecoDoSacadoEBlocoDoSacadorPorBanco)
{
    PessoaRemessa sacador;
    sacador.existe = true;
    sacador.nome = QStringLiteral("Fomento Sul");
    const struct {
        const char* banco;
        const char* cgc;
        int contratante;
        QString bloco;
    } casos[] = {
        {"237", "", 0, b(30)},
        {"001", "", 0, z(16) + b(40)},
        {"748", "", 0, z(16) + b(40)},
        {"033", "", 0, z(16) + b(40)},
        {"237", "12345678000190", 9, QStringLiteral("012345678000190  FOMENTO SUL")},
        {"237", "12345678901", 9, QStringLiteral("123456789000001  FOMENTO SUL")},
        {"041", "12345678901", 9, QStringLiteral("12345678901 FOMENTO SUL")},
        {"748", "12345678000190", 9, QStringLiteral("2012345678000190") + QStringLiteral("FOMENTO SUL").leftJustified(40)},
        {"033", "12345678901", 9, QStringLiteral("1000012345678901") + QStringLiteral("FOMENTO SUL").leftJustified(40)},
        {"001", "12345678901", 9, QStringLiteral("FOMENTO SUL")},
    };
    for (const auto& k : casos) {
        Caso c;
        c.conta.numero = QString::fromLatin1(k.banco);
        c.titulo.contratant = k.contratante;
        sacador.cgc = QString::fromLatin1(k.cgc);
        PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, &sacador, c.titulo.valor, 0);
        EXPECT_EQ(c.ctx.SacadorAvalista, k.bloco) << k.banco << " " << k.cgc;
    }
    Caso c;
    c.conta.numero = QStringLiteral("237");
    PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
    EXPECT_EQ(c.ctx.SacadoEndereco, QStringLiteral("Rua das Flores 10 ap 2 Porto Alegre RS"));
    // The billing address when it has a street; the number left out when 0.
    c.cliente.endCob = QStringLiteral(" Av. Brasil ");
    c.cliente.cidCob = QStringLiteral("Canoas");
    c.cliente.estCob = QStringLiteral("RS");
    c.cliente.cepCob = QStringLiteral("92000000");
    c.conta.numero = QStringLiteral("001");
    PreparaTituloRemessa(c.ctx, c.conta, c.titulo, c.cliente, nullptr, c.titulo.valor, 0);
    EXPECT_EQ(c.ctx.SacadoEndereco, QStringLiteral("Av. Brasil "));
    EXPECT_EQ(c.ctx.SacadoCidade, QStringLiteral("Canoas"));
    EXPECT_EQ(c.ctx.SacadoCep, QStringLiteral("92000000"));
}

TEST(TabelaEscritores, CadaBancoDaTabelaUmaLinhaESoOBancoDoBrasil400Pronto)
{
    EXPECT_EQ(EntradaDoBanco(1, QStringLiteral("400"))->unidade, QStringLiteral("uRemBrasil400"));
    EXPECT_EQ(EntradaDoBanco(1, QString())->unidade, QStringLiteral("uRemBrasil400"));
    EXPECT_EQ(EntradaDoBanco(1, QStringLiteral("240"))->unidade, QStringLiteral("uRemBrasil240"));
    EXPECT_EQ(EntradaDoBanco(999, QString()), nullptr);
    for (int n : {8, 33, 41, 104, 237, 291, 341, 356, 392, 409, 748, 801})
        ASSERT_NE(EntradaDoBanco(n, QString()), nullptr) << n;
    for (int n : {33, 104, 356, 291, 801})
        EXPECT_FALSE(EntradaDoBanco(n, QString())->instrucoes) << n;
    EXPECT_TRUE(EntradaDoBanco(1, QStringLiteral("400"))->cria);
}

}  // namespace
