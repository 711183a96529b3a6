// The credit-bureau files: each record against the columns of its layout, the edge cases of
// the fields, and the runs on a test company (selection, paid totals, Serasa's passes, the
// conciliation file).
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "RegistroTeste.h"
#include "collection/bureaus/ArquivosBureau.h"
#include "collection/remittance/Convencoes.h"
#include "core/Consulta.h"

#include <QFile>
#include <functional>
#include <gtest/gtest.h>

namespace {

using namespace registro_teste;

// Tests the credit-bureau file writers in two layers. The pure record builders for SCI, SCI
// factoring and Serasa are compared field by field with expected records built from (width,
// content) pieces. The whole runs (MontaArquivoSCI, MontaArquivoSCIFactoring, MontaArquivoSerasa,
// ProcessaConciliacaoSerasa) are then run against a seeded company on each database type. The
// fixed empresa, pessoa and titulo values feed the record tests. The Bureaus fixture seeds
// branches, histories, customers and an aditivo, and each test adds titles and payments through
// its helpers before a run. Run output comes back in ResultadoBureau or ResultadoSerasa, and what
// the run showed is read by kind from an InteracaoRoteiro created in the test.
PessoaBureau empresa()
{
    // A company party. Its 14-character CGC makes the writers produce J records, and its
    // registration date of 1 March 2020 comes out as 032020 in SCI and as 20200301 in the Serasa
    // relationship record.
    PessoaBureau c;
    c.codigo = 15;
    c.cgc = QStringLiteral("98765432000110");
    c.nome = QStringLiteral("Bruno Lima Comércio");
    c.fantasia = QStringLiteral("Lima");
    c.endereco = QStringLiteral("Rua A 10");
    c.bairro = QStringLiteral("Centro");
    c.cidade = QStringLiteral("Canoas");
    c.estado = QStringLiteral("RS");
    c.cep = QStringLiteral("92000000");
    c.email = QStringLiteral("b@l.com");
    c.ddd = QStringLiteral("51");
    c.telefone = QStringLiteral("34567890");
    c.dataCad = QDate(2020, 3, 1);
    return c;
}

PessoaBureau pessoa()
{
    // A person party with an 11-character CGC, so its records start with F. The expected F records
    // carry its billing fields (endCob, baiCob, cidCob, estCob, cepCob) rather than endereco, and
    // with no registration date that field is blank.
    PessoaBureau c;
    c.codigo = 10;
    c.cgc = QStringLiteral("12345678901");
    c.nome = QStringLiteral("Ana Souza");
    c.endereco = QStringLiteral("Rua B 5");
    c.endCob = QStringLiteral("Caixa Postal 9");
    c.baiCob = QStringLiteral("Um Bairro De Nome Muito Comprido");
    c.cidCob = QStringLiteral("Esteio");
    c.estCob = QStringLiteral("RS");
    c.cepCob = QStringLiteral("93000");
    c.cartIden = 1234567;
    c.orgEmis = QStringLiteral("SSP");
    c.nomePai = QStringLiteral("José Souza");
    c.nomeMae = QStringLiteral("Maria Souza");
    c.dataNasc = QDate(1980, 5, 6);
    return c;
}

TituloBureau titulo()
{
    // A title of customer 15 with a payment, so the last-payment column is filled. With tipoVcto D
    // that column holds the last payment date 12022024, which CasosDosCampos contrasts with types
    // A and P.
    TituloBureau t;
    t.codClifor = 15;
    t.duplicata = QStringLiteral("A-1");
    t.dataEnt = QDate(2024, 1, 10);
    t.dataEmi = QDate(2024, 1, 9);
    t.dataVen = QDate(2024, 2, 10);
    // Both SCI layouts write this as 0000000123456: the digits past the cent are dropped.
    t.valor = Dinheiro::deDecimos4(12345678);  // 1234.5678
    t.temBaixa = true;
    // 500.00 in cents, written as 0000000050000.
    t.totalPago = Dinheiro::deCentavos(50000);
    t.ultimoPagamento = QDate(2024, 2, 12);
    t.tipoVcto = QStringLiteral("D");
    return t;
}

TEST(ArquivoSCI, LinhasJeFPelasColunas)
{
    // Read the columns off the running total of the widths: valor ends at column 350 and the paid
    // total at 363. The emission, due and last-payment dates then fill columns 364 to 387.
    const QString j = registro({{1, s("J")}, {14, s("98765432000110")}, {40, e("Bruno Lima Comércio", 40)}, {15, b(15)},
                                {40, e("Lima", 40)}, {15, b(15)}, {1, s("M")}, {40, e("Rua A 10", 40)},
                                {30, e("  Bairro: Centro", 30)}, {20, e("Canoas", 20)}, {10, b(10)}, {2, s("RS")},
                                {8, s("92000000")}, {28, b(28)}, {40, e("b@l.com", 40)}, {10, b(10)}, {6, s("032020")},
                                {10, e("A-1", 10)}, {2, b(2)}, {1, s("D")}, {4, s("R$  ")}, {13, s("0000000123456")},
                                {13, s("0000000050000")}, {8, s("09012024")}, {8, s("10022024")}, {8, s("12022024")}});
    // 387 is the length every SCI record is expected to have, J or F.
    EXPECT_EQ(j.size(), 387);
    EXPECT_EQ(GravaRegistroSCI(2, titulo(), empresa()), j);

    // Billing address; neighbourhood cut at 20; the CEP right-aligned; no registration date.
    const QString f = registro({{1, s("F")}, {11, s("12345678901")}, {10, s("0001234567")}, {10, b(10)}, {4, e("SSP", 4)},
                                {40, e("Ana Souza", 40)}, {15, b(15)}, {1, s("C")}, {40, e("Caixa Postal 9", 40)},
                                {30, s("  Bairro: Um Bairro De Nome Mu")}, {20, e("Esteio", 20)}, {10, b(10)}, {2, s("RS")},
                                {8, d("93000", 8)}, {28, b(28)}, {40, b(40)}, {10, b(10)}, {6, b(6)}, {10, e("A-1", 10)},
                                {2, b(2)}, {1, s("D")}, {4, s("R$  ")}, {13, s("0000000123456")}, {13, s("0000000050000")},
                                {8, s("09012024")}, {8, s("10022024")}, {8, s("12022024")}, {34, b(34)}});
    // The F fields differ from J (an 11-column tax number, identity number and issuer, no trade
    // name, a blank e-mail), but a 34-column blank tail brings F to the same 387.
    EXPECT_EQ(f.size(), 387);
    EXPECT_EQ(GravaRegistroSCI(1, titulo(), pessoa()), f);
}

TEST(ArquivoSCI, CasosDosCampos)
{
    TituloBureau t = titulo();
    PessoaBureau c = pessoa();
    // A cash or presentation title with payments shows its due date; none, blanks.
    for (const char* tipo : {"A", "P"}) {
        t.tipoVcto = QString::fromLatin1(tipo);
        EXPECT_EQ(GravaRegistroSCI(1, t, c).mid(345, 8), QStringLiteral("10022024")) << tipo;
    }
    // Without a payment the same column is blank, even with type P, which the loop left in
    // tipoVcto.
    t.temBaixa = false;
    EXPECT_EQ(GravaRegistroSCI(1, t, c).mid(345, 8), b(8));
    // 13 and 12 characters keep their first 11; fewer are right-aligned; empty neighbourhood.
    const struct {
        const char* cgc;
        const char* coluna;
    } casos[] = {{"1234567890123", "12345678901"}, {"123456789012", "12345678901"}, {"1234567", "    1234567"}};
    // With baiCob empty, the neighbourhood field at columns 133 to 162 is all blank, without the
    // Bairro prefix that the filled case carries.
    c.baiCob.clear();
    for (const auto& k : casos) {
        c.cgc = QString::fromLatin1(k.cgc);
        const QString l = GravaRegistroSCI(1, t, c);
        // The tax number fills columns 2 to 12 of the F record.
        EXPECT_EQ(l.mid(1, 11), QString::fromLatin1(k.coluna)) << k.cgc;
        EXPECT_EQ(l.mid(132, 30), b(30));
        // Cutting or padding the tax number never changes the record length.
        EXPECT_EQ(l.size(), 387);
    }
}

TEST(ArquivoSCIFactoring, CabecalhoLinhasETrailer)
{
    // A fixed moment, so the header's date and time are known in advance.
    const QDateTime agora(QDate(2024, 3, 5), QTime(14, 7, 9));
    // The header is 0016, the date as ddMMyyyy, the time as hhmmss and 01.0000, which makes 4 + 8
    // + 6 + 7 = 25 columns, followed by the company code as given.
    EXPECT_EQ(CabecalhoSCIFactoring(agora, QStringLiteral("12345678901")), QStringLiteral("001605032024140709" "01.0000" "12345678901"));
    // With an empty code the header stops at those 25 columns.
    EXPECT_EQ(CabecalhoSCIFactoring(agora, QString()).size(), 25);
    // The trailer is 9999 followed by the count in eight digits. The runs below show that the
    // count includes the header and trailer lines themselves.
    EXPECT_EQ(TrailerSCIFactoring(2), QStringLiteral("999900000002"));

    TituloBureau t = titulo();
    // A contratante CGC fills the 14 columns after the J, ahead of the debtor's own CGC. The F
    // case below clears it.
    t.cgcContratante = QStringLiteral("11222333000144");
    // Compared with SCI, the factoring J record widens fields: city and neighbourhood to 30 with
    // no prefix, e-mail to 50, number to 17 and amounts to 15. It adds the area code and phone
    // right-aligned, and its first date is the entry date 10012024 instead of the emission date.
    const QString j = registro({{1, s("J")}, {14, s("11222333000144")}, {14, s("98765432000110")}, {40, e("Bruno Lima Comércio", 40)},
                                {30, b(30)}, {40, e("Lima", 40)}, {30, b(30)}, {1, s("M")}, {40, e("Rua A 10", 40)}, {30, b(30)},
                                {30, e("Centro", 30)}, {30, e("Canoas", 30)}, {2, s("RS")}, {8, s("92000000")}, {28, b(28)},
                                {4, d("51", 4)}, {10, d("34567890", 10)}, {50, e("b@l.com", 50)}, {6, s("032020")},
                                {17, e("A-1", 17)}, {3, s("D  ")}, {4, s("R$  ")}, {15, s("000000000123456")},
                                {15, s("000000000050000")}, {8, s("10012024")}, {8, s("10022024")}, {8, s("12022024")}});
    // 486 columns for J: the number sits at 409 to 425 and valor at 433 to 447, the positions the
    // runs below read.
    EXPECT_EQ(j.size(), 486);
    EXPECT_EQ(GravaRegistroSCIFactoring(2, t, empresa()), j);

    t.cgcContratante.clear();
    PessoaBureau c = pessoa();
    c.cgc = QStringLiteral("1234567890123");  // 13 characters: a person
    // The F factoring record adds the identity number zero-filled to 20 and the birth date as
    // ddMMyyyy. It also holds the father's and mother's names right-aligned in 70 columns each,
    // which is why it is 585 long against J's 486.
    const QString f = registro({{1, s("F")}, {14, b(14)}, {11, s("12345678901")}, {20, s("00000000000001234567")}, {4, e("SSP", 4)},
                                {40, e("Ana Souza", 40)}, {30, b(30)}, {8, s("06051980")}, {70, d("José Souza", 70)},
                                {70, d("Maria Souza", 70)}, {1, s("C")}, {40, e("Caixa Postal 9", 40)}, {30, b(30)},
                                {30, s("Um Bairro De Nome Muito Compri")}, {30, e("Esteio", 30)}, {2, s("RS")}, {8, d("93000", 8)},
                                {28, b(28)}, {4, b(4)}, {10, b(10)}, {50, b(50)}, {6, b(6)}, {17, e("A-1", 17)}, {3, s("D  ")},
                                {4, s("R$  ")}, {15, s("000000000123456")}, {15, s("000000000050000")}, {8, s("10012024")},
                                {8, s("10022024")}, {8, s("12022024")}});
    EXPECT_EQ(f.size(), 585);
    EXPECT_EQ(GravaRegistroSCIFactoring(1, t, c).toStdString(), f.toStdString());
    // An empty birth date is eight blanks.
    c.dataNasc = QDate();
    // Columns 121 to 128 of the F factoring record hold the birth date.
    EXPECT_EQ(GravaRegistroSCIFactoring(1, t, c).mid(120, 8), b(8));
}

TEST(ArquivoSerasa, RegistrosPelasColunas)
{
    // The Serasa header is 130 columns. It holds the branch CGC stripped to its 14 digits, then
    // the period's start and end as yyyyMMdd at columns 37 to 52, the columns the runs read back.
    const QString cab = registro({{2, s("00")}, {20, s("RELATO COMP NEGOCIOS")}, {14, s("12345678000190")}, {8, s("20240101")},
                                  {8, s("20240131")}, {1, s("D")}, {15, b(15)}, {3, s("028")}, {29, b(29)}, {4, s("V.01")}, {26, b(26)}});
    EXPECT_EQ(CabecalhoSerasa(QStringLiteral("12.345.678/0001-90"), QStringLiteral("20240101"), QStringLiteral("20240131")), cab);

    const QDate hoje(2024, 3, 1);
    PessoaBureau c = empresa();
    // The relationship record is the CGC with 01 appended in 16 columns, the registration date as
    // yyyyMMdd, one status column (27) and 103 blanks.
    EXPECT_EQ(RelacionamentoSerasa(c, hoje),
              registro({{2, s("01")}, {16, s("9876543200011001")}, {8, s("20200301")}, {1, s("1")}, {103, b(103)}}));
    // 364 days: "2"; 365: "1"; inactive: "3" whatever the date.
    c.dataCad = hoje.addDays(-364);
    EXPECT_EQ(RelacionamentoSerasa(c, hoje).mid(26, 1), s("2"));
    c.dataCad = hoje.addDays(-365);
    EXPECT_EQ(RelacionamentoSerasa(c, hoje).mid(26, 1), s("1"));
    c.ativo = false;
    EXPECT_EQ(RelacionamentoSerasa(c, hoje).mid(26, 1), s("3"));
    // For a person, the 11 digits are followed by three blanks and 08 instead of the company's 01.
    EXPECT_EQ(RelacionamentoSerasa(pessoa(), hoje).mid(2, 16), s("12345678901   08"));

    TituloBureau t = titulo();
    // Serasa writes this as 0000000123457, rounding the half cent up, where SCI dropped the digits
    // past the cent.
    t.valor = Dinheiro::deDecimos4(12345650);  // 1234.565 is rounded
    t.contrato = QStringLiteral("77");
    t.cgcContratante = QStringLiteral("11222333000144");
    // A company title appends 05 to the CGC. The record holds the entry and due dates and the
    // given payment date at columns 58 to 65. It also has a 25-column block with customer 15's
    // code, the number A-1 and the entry date 100124, and the contratante's CGC padded to 15 at
    // columns 101 to 115.
    EXPECT_EQ(TituloSerasa(1, t, empresa(), true, QDate(2024, 2, 12)),
              registro({{2, s("01")}, {16, s("9876543200011005")}, {10, e("A-1", 10)}, {8, s("20240110")},
                        {13, s("0000000123457")}, {8, s("20240210")}, {8, s("20240212")}, {25, s("*01000015A-1       100124")},
                        {10, b(10)}, {15, s("011222333000144")}, {2, s("DP")}, {1, b(1)}, {6, s("COCECS")}, {6, b(6)}}));
    t.contrato.clear();
    // Without a contract and with a null payment date, the person's title uses 09 after the CPF.
    // The payment-date columns are blank and columns 101 to 115 hold no CGC.
    const QString semAditivo = TituloSerasa(1, t, pessoa(), false, QDate());
    EXPECT_EQ(semAditivo.mid(2, 16), s("12345678901   09"));
    EXPECT_EQ(semAditivo.mid(57, 8), b(8));
    EXPECT_EQ(semAditivo.mid(100, 15), z(15));

    // Each count goes to its own 11-digit field: company relationships at columns 3 to 13, company
    // titles at 58 to 68, person relationships at 69 to 79 and person titles at 80 to 90. The
    // trailer totals 129 columns.
    ContadoresSerasa n;
    n.relacEmpresas = 1;
    n.titulosEmpresas = 3;
    n.relacPessoas = 2;
    n.titulosPessoas = 4;
    EXPECT_EQ(TrailerSerasa(n), registro({{2, s("99")}, {11, s("00000000001")}, {44, b(44)}, {11, s("00000000003")},
                                          {11, s("00000000002")}, {11, s("00000000004")}, {39, b(39)}}));
}

// An amount is cents filling its field: one that does not fit (more digits than the width, a
// negative, out of the money range) is never written cut; the record comes out empty and names
// the columns.
TEST(ArquivosBureau, ValorQueNaoCabeNoCampoRecusaORegistro)
{
    // Each writer is wrapped as a function of the title alone, so one table drives five layouts:
    // SCI J and F, factoring J and F, and a Serasa company title.
    const auto sciJ = [](const TituloBureau& t) { return GravaRegistroSCI(2, t, empresa()); };
    const auto sciF = [](const TituloBureau& t) { return GravaRegistroSCI(1, t, pessoa()); };
    const auto fomentoJ = [](const TituloBureau& t) { return GravaRegistroSCIFactoring(2, t, empresa()); };
    const auto fomentoF = [](const TituloBureau& t) { return GravaRegistroSCIFactoring(1, t, pessoa()); };
    const auto serasa = [](const TituloBureau& t) { return TituloSerasa(1, t, empresa(), true, QDate(2024, 2, 12)); };
    // maximo + maximo is the out-of-range case. Its expected reason is MensagemValorForaDoLimite
    // rather than a width or sign message.
    const Dinheiro maximo = Dinheiro::deDecimos4(INT64_MAX);
    // Amounts are parsed from text with dots for thousands and a comma for cents, the same form
    // the refusal messages print.
    const auto v = [](const char* texto) { return Dinheiro::deTexto(QString::fromLatin1(texto)); };
    // One table row: the writer, the Dinheiro member of TituloBureau to overwrite, the value, the
    // field's 1-based inclusive columns, and either the expected digits or the expected reason.
    struct Caso {
        const char* nome;
        std::function<QString(const TituloBureau&)> grava;
        Dinheiro TituloBureau::*campo;
        Dinheiro valor;
        int de, ate;          // the field's columns
        const char* escrito;  // null: refused
        const char* motivo;   // null: out of the money range
    } casos[] = {
        {"SCI, valor que cabe justo", sciJ, &TituloBureau::valor, v("99.999.999.999,99"), 338, 350, "9999999999999", nullptr},
        {"SCI J, valor", sciJ, &TituloBureau::valor, v("1.000.000.000.000,00"), 338, 350, nullptr,
         "o valor 1.000.000.000.000,00 não cabe em 13 algarismos"},
        {"SCI F, total pago", sciF, &TituloBureau::totalPago, v("1.000.000.000.000,00"), 317, 329, nullptr,
         "o valor 1.000.000.000.000,00 não cabe em 13 algarismos"},
        {"SCI F, total pago negativo", sciF, &TituloBureau::totalPago, v("-5,00"), 317, 329, nullptr, "o valor -5,00 é negativo"},
        {"SCI factoring, valor que cabe justo", fomentoJ, &TituloBureau::valor, v("9.999.999.999.999,99"), 433, 447,
         "999999999999999", nullptr},
        {"SCI factoring J, valor", fomentoJ, &TituloBureau::valor, v("10.000.000.000.000,00"), 433, 447, nullptr,
         "o valor 10.000.000.000.000,00 não cabe em 15 algarismos"},
        {"SCI factoring F, total pago", fomentoF, &TituloBureau::totalPago, v("10.000.000.000.000,00"), 547, 561, nullptr,
         "o valor 10.000.000.000.000,00 não cabe em 15 algarismos"},
        {"Serasa, valor que cabe justo", serasa, &TituloBureau::valor, v("99.999.999.999,99"), 37, 49, "9999999999999", nullptr},
        {"Serasa, valor", serasa, &TituloBureau::valor, v("1.000.000.000.000,00"), 37, 49, nullptr,
         "o valor 1.000.000.000.000,00 não cabe em 13 algarismos"},
        {"Serasa, valor fora do limite", serasa, &TituloBureau::valor, maximo + maximo, 37, 49, nullptr, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        TituloBureau t = titulo();
        // The member pointer sets the chosen field, valor or totalPago, on a fresh title.
        t.*c.campo = c.valor;
        // Created before the write, so the refusal raised during the write is collected here and
        // read back with toma.
        CamposRecusados recusados;
        const QString linha = c.grava(t);
        const QString recusa = recusados.toma();
        if (c.escrito) {
            // de and ate are 1-based and inclusive, so 338 to 350 becomes mid(337, 13).
            EXPECT_EQ(linha.mid(c.de - 1, c.ate - c.de + 1), QString::fromLatin1(c.escrito));
            EXPECT_TRUE(recusa.isEmpty()) << recusa.toStdString();
            continue;
        }
        // A refused record comes out as an empty string. If it does not, the failure message shows
        // what landed in the field.
        EXPECT_TRUE(linha.isEmpty()) << linha.mid(c.de - 1, c.ate - c.de + 1).toStdString();
        // The reason is prefixed with the field's columns, as in: colunas 338 a 350: o valor
        // 1.000.000.000.000,00 não cabe em 13 algarismos.
        EXPECT_EQ(recusa.toStdString(), (QStringLiteral("colunas %1 a %2: ").arg(c.de).arg(c.ate)
                                         + (c.motivo ? QString::fromUtf8(c.motivo) : MensagemValorForaDoLimite))
                                            .toStdString());
    }
}

// ---- runs on a company

class Bureaus : public EmpresaTeste {
protected:
    // Seeds branch 1, which the session points to, and branch 2 with a different CGC. It adds two
    // histories, five branch-1 customers, a branch-2 customer reusing code 15, and aditivo 7 with
    // customer 40 as contratante.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Filial 1 and Sistema 0 match what cliente, titulo and baixa write.
        // SerasaDuasPassagensSoDaFilial shows that branch 2's customer 15 is never read.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Fomento Sul"}, {"CGC", "12.345.678/0001-90"}});
        GravaLinha(*base, "Filial.DB", {{"Filial", 2}, {"NOME", "Outra"}, {"CGC", "99.999.999/0001-99"}});
        // History 1, of type 1, counts toward paid totals. History 2, of type 2, does not, as PARC
        // shows in SCIComTotaisPagosEFiltros.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        cliente(1, 10, "Ana Souza", "12345678901");
        cliente(1, 15, "Bruno Lima", "98765432000110");
        cliente(1, 40, "Contratante Um", "11222333000144");
        // Customer 30000's title and customer 31's (empty CGC) are not among the SCI lines in
        // SCIComTotaisPagosEFiltros; customer 31 is named in semCgc instead.
        cliente(1, 30000, "Consumidor", "55566677788");
        cliente(1, 31, "Sem Documento", "");
        // The same code in another branch, another firm.
        cliente(2, 15, "Outro Bruno", "44444444000144");
        // Titles with Contrato 7 are tied to this aditivo, and they are the ones the Serasa runs
        // send.
        GravaLinha(*base, "Aditivo.DB", {{"Filial", 1}, {"Cod_Aditiv", "7"}, {"Contratant", 40}});
    }
    // Every customer gets the same address, a registration date of 1 January 2020 and Ativo true;
    // only the branch, code, name and CGC vary.
    void cliente(int filial, int codigo, const char* nome, const char* cgc)
    {
        GravaLinha(*base, "Clifor.DB", {{"Filial", filial}, {"Cod_Clifor", codigo}, {"Sistema", "0"}, {"NOME", nome}, {"CGC", cgc},
                                        {"ENDERECO", "Rua A"}, {"CIDADE", "Canoas"}, {"ESTADO", "RS"}, {"DATA_CAD", QDate(2020, 1, 1)},
                                        {"Ativo", true}});
    }
    // Writes a branch-1 title with emission equal to entry, due date 30 days later and Saldo equal
    // to VALOR. Entries in extra replace or add columns, such as TIPO_VCTO, Contratant, Contrato
    // or Nota.
    void titulo(int cliente, const char* numero, double valor, const QDate& entrada, QVariantMap extra = {})
    {
        QVariantMap t{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", numero}, {"DATA_ENT", entrada},
                      {"DATA_EMI", entrada}, {"DATA_VEN", entrada.addDays(30)}, {"VALOR", valor}, {"Saldo", valor},
                      {"TIPO_VCTO", "D"}, {"TDoc_Cod", 1}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            t[it.key()] = it.value();
        GravaLinha(*base, "Duplicat.DB", t);
    }
    // Writes one payment row keyed by the title's customer, number and entry date plus a sequence
    // number. histo 1 is the payment history and 2 the interest one from SetUp.
    void baixa(int cliente, const char* numero, const QDate& entrada, int seq, double valor, const QDate& pag, int histo = 1)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", numero},
                                          {"DATA_ENT", entrada}, {"Num_Seq", seq}, {"DATA_PAG", pag}, {"VALOR", valor},
                                          {"Cod_Histo", histo}});
    }
    // Emission window of January 2024 and payment window of February 2024, as dd/MM/yyyy text that
    // the run parses. serasa widens the selection, as QFORA joining the second run shows.
    ParametrosSCI sci(bool serasa = false)
    {
        ParametrosSCI p;
        p.emissaoInicial = QStringLiteral("01/01/2024");
        p.emissaoFinal = QStringLiteral("31/01/2024");
        p.pagamentoInicial = QStringLiteral("01/02/2024");
        p.pagamentoFinal = QStringLiteral("29/02/2024");
        p.serasa = serasa;
        return p;
    }
    // The January 2024 period as a Remessa, whose header carries both dates.
    static ParametrosSerasa remessaJaneiro()
    {
        return {QStringLiteral("01/01/2024"), QStringLiteral("31/01/2024"), OperacaoSerasa::Remessa};
    }
};

TEST_P(Bureaus, SCIComTotaisPagosEFiltros)
{
    const QDate ent(2024, 1, 10);
    titulo(15, "PARC", 100.0, ent);                 // paid in part: always sent
    baixa(15, "PARC", ent, 1, 30.0, QDate(2024, 1, 20));
    baixa(15, "PARC", ent, 2, 5.0, QDate(2024, 3, 20), 2);  // interest: not counted
    titulo(15, "QDENTRO", 100.0, ent);              // paid off in the period
    baixa(15, "QDENTRO", ent, 1, 60.0, QDate(2024, 1, 25));
    baixa(15, "QDENTRO", ent, 2, 40.0, QDate(2024, 2, 15));
    titulo(10, "QFORA", 50.0, ent);                 // paid off outside: SERASA only
    baixa(10, "QFORA", ent, 1, 50.0, QDate(2024, 3, 5));
    titulo(10, "APRES", 50.0, ent, {{"TIPO_VCTO", "P"}});
    titulo(30000, "CONS", 50.0, ent);
    titulo(31, "SEMCGC", 50.0, ent);
    titulo(10, "NOTA", 50.0, ent, {{"Nota", 321}});
    // Note 321, of Tipo_Nota 3, is linked to the NOTA title through its Nota column, and NOTA is
    // not among the selected titles.
    GravaLinha(*base, "Notas.DB", {{"Filial", 1}, {"Num_Nota", 321}, {"Tipo_Nota", 3}, {"Cod_Clifor", 10}, {"DT_ENTRADA", ent}});
    titulo(10, "FORA", 50.0, QDate(2024, 2, 10));  // entered after the period

    // Collects what the runs show, read afterwards by kind: erro, mensagem or aviso.
    InteracaoRoteiro roteiro;
    ResultadoBureau r;
    ASSERT_TRUE(MontaArquivoSCI(*base, sci(), &r));
    QStringList numeros;
    for (const QString& l : r.linhas)
        numeros << (l.startsWith(QLatin1Char('J')) ? l.mid(320, 10) : l.mid(286, 10)).trimmed();
    EXPECT_EQ(numeros, (QStringList{QStringLiteral("PARC"), QStringLiteral("QDENTRO")}));
    // PARC's paid total counts only the 30.00 payment (0000000003000); the 5.00 under the interest
    // history is left out.
    EXPECT_EQ(r.linhas[0].mid(350, 13), QStringLiteral("0000000003000"));
    // PARC's last payment date comes from the 30.00 payment, not the later interest entry of 20
    // March.
    EXPECT_EQ(r.linhas[0].mid(379, 8), QStringLiteral("20012024"));
    // QDENTRO's last payment is the one that paid it off, inside the February window.
    EXPECT_EQ(r.linhas[1].mid(379, 8), QStringLiteral("15022024"));
    EXPECT_EQ(r.semCgc, QStringLiteral(" Cgc Invalido 31"));

    ParametrosSCI p = sci(true);
    p.gravaApresentacao = true;
    ASSERT_TRUE(MontaArquivoSCI(*base, p, &r));
    // The lines are PARC, QDENTRO, QFORA and APRES; CONS, SEMCGC, NOTA and FORA stay out.
    EXPECT_EQ(r.linhas.size(), 4);  // QFORA and APRES join

    // An invalid date stops before anything.
    p.pagamentoFinal = QStringLiteral("31/02/2024");
    // 31 February does not exist, so the payment end date fails and the run returns false with one
    // error naming the text.
    EXPECT_FALSE(MontaArquivoSCI(*base, p, &r));
    ASSERT_EQ(roteiro.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(roteiro.textos(QStringLiteral("erro"))[0].contains(QStringLiteral("31/02/2024")));

    // An empty selection, an empty file; the factoring file, header and a trailer of 2.
    p = sci();
    // A one-day emission window in 2000 matches no title.
    p.emissaoInicial = p.emissaoFinal = QStringLiteral("01/01/2000");
    ASSERT_TRUE(MontaArquivoSCI(*base, p, &r));
    EXPECT_TRUE(r.linhas.isEmpty());
    // With no titles, the factoring file still holds its header and trailer, and the trailer's
    // count of 2 is those two lines.
    ASSERT_TRUE(MontaArquivoSCIFactoring(*base, p, QDateTime::currentDateTime(), &r));
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[1], QStringLiteral("999900000002"));
    const QString arq = inst.dir() + QStringLiteral("/SCI.TXT");
    // The file read back is the lines in Latin-1, each ended by CR LF.
    ASSERT_TRUE(GravaArquivoBureau(arq, r.linhas));
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The header's date and time come from currentDateTime, so the expected bytes reuse the header
    // that was actually produced.
    EXPECT_EQ(f.readAll(), QByteArray("0016") + r.linhas[0].mid(4).toLatin1() + "\r\n999900000002\r\n");
}

TEST_P(Bureaus, SCIFactoringComContratante)
{
    const QDate ent(2024, 1, 10);
    // F-1 names customer 40 as contratante directly on the title; F-2 has none.
    titulo(15, "F-1", 100.0, ent, {{"Contratant", 40}});
    titulo(10, "F-2", 80.0, ent);
    InteracaoRoteiro roteiro;
    ResultadoBureau r;
    ParametrosSCI p = sci();
    p.codigoEmpresa = QStringLiteral("ABC");
    ASSERT_TRUE(MontaArquivoSCIFactoring(*base, p, QDateTime(QDate(2024, 3, 5), QTime(8, 0)), &r));
    ASSERT_EQ(r.linhas.size(), 4);
    // The header is 0016, 05032024, 080000, 01.0000 and the code ABC.
    EXPECT_EQ(r.linhas[0], QStringLiteral("00160503202408000001.0000ABC"));
    // Customer 10's F record comes before customer 15's J record.
    EXPECT_EQ(r.linhas[1].left(1), QStringLiteral("F"));
    EXPECT_EQ(r.linhas[1].mid(1, 14), b(14));
    // The J record starts with customer 40's CGC, followed by customer 15's own.
    EXPECT_EQ(r.linhas[2].mid(0, 29), QStringLiteral("J1122233300014498765432000110"));
    // Header, two records and trailer give a count of 4.
    EXPECT_EQ(r.linhas[3], QStringLiteral("999900000004"));
}

TEST_P(Bureaus, SerasaDuasPassagensSoDaFilial)
{
    const QDate ini(2024, 1, 1);
    // S-1 is entered in January under contract 7 and paid there, so the first pass writes it with
    // its payment date.
    titulo(15, "S-1", 100.0, QDate(2024, 1, 10), {{"Contrato", "7"}});     // first pass
    baixa(15, "S-1", QDate(2024, 1, 10), 1, 100.0, QDate(2024, 1, 20));
    titulo(15, "S-2", 100.0, QDate(2023, 12, 1), {{"Contrato", "7"}});     // entered before, paid in: second pass
    baixa(15, "S-2", QDate(2023, 12, 1), 1, 100.0, QDate(2024, 1, 15));
    titulo(15, "S-3", 100.0, QDate(2024, 1, 12));                          // no aditivo: never
    titulo(40, "S-4", 100.0, QDate(2024, 1, 12), {{"Contrato", "7"}});     // debtor is the contratante: never
    InteracaoRoteiro roteiro;
    ResultadoSerasa r;
    ParametrosSerasa p = remessaJaneiro();
    ASSERT_TRUE(MontaArquivoSerasa(*base, p, QDate(2024, 3, 1), &r));
    // Header, one relationship, S-1, S-2 and trailer. When the count differs, the joined lines are
    // printed.
    ASSERT_EQ(r.linhas.size(), 5) << r.linhas.join(QLatin1Char('\n')).toStdString();
    // For a Remessa, columns 37 to 52 carry the period's start and end dates.
    EXPECT_EQ(r.linhas[0].mid(36, 16), QStringLiteral("2024010120240131"));
    // One relationship for the branch's customer 15, never the other branch's.
    EXPECT_EQ(r.linhas[1].mid(2, 16), QStringLiteral("9876543200011001"));
    EXPECT_EQ(r.linhas[2].mid(18, 10).trimmed(), QStringLiteral("S-1"));
    // S-1's payment date, 20 January, sits in columns 58 to 65.
    EXPECT_EQ(r.linhas[2].mid(57, 8), QStringLiteral("20240120"));
    // S-2 follows S-1 because the second pass writes it.
    EXPECT_EQ(r.linhas[3].mid(18, 10).trimmed(), QStringLiteral("S-2"));
    // The trailer counts one company relationship and two company titles, with no person records.
    EXPECT_EQ(r.linhas[4].mid(2, 11), QStringLiteral("00000000001"));
    EXPECT_EQ(r.linhas[4].mid(57, 11), QStringLiteral("00000000002"));
    EXPECT_EQ(r.linhas[4].size(), 129);
    Q_UNUSED(ini);

    // In a correction run the header has CORRECAO where the start date was, and keeps the end
    // date.
    p.operacao = OperacaoSerasa::Correcao;
    ASSERT_TRUE(MontaArquivoSerasa(*base, p, QDate(2024, 3, 1), &r));
    EXPECT_EQ(r.linhas[0].mid(36, 16), QStringLiteral("CORRECAO20240131"));

    // Day 32 is not a date, so the run returns false with exactly one error.
    p.dataFinal = QStringLiteral("32/01/2024");
    EXPECT_FALSE(MontaArquivoSerasa(*base, p, QDate(2024, 3, 1), &r));
    EXPECT_EQ(roteiro.textos(QStringLiteral("erro")).size(), 1);
}

// The bureau's returned conciliation file: its header of 1 June 2024 and the block of a title of
// customer 15 entered on 10 January 2024.
QByteArray cabecalhoConciliacao()
{
    // CONCILIA sits at columns 37 to 44, where a Remessa header has its start date; changing those
    // bytes is how the test makes a file that is not a conciliation.
    return QStringLiteral("00RELATO COMP NEGOCIOS12345678000190CONCILIA20240601").leftJustified(130).toLatin1();
}
QByteArray linhaTitulo(const char* dup)
{
    // 65 blanks, then the same 25-column block that the Serasa title record writes at columns 66
    // to 90. The number is left-justified in 10 columns and the line is padded to 130.
    return (QString(65, QLatin1Char(' ')) + QStringLiteral("*01000015") + QString::fromLatin1(dup).leftJustified(10)
            + QStringLiteral("100124")).leftJustified(130).toLatin1();
}

TEST_P(Bureaus, ConciliacaoLeLinhasERecusaAsCurtas)
{
    titulo(15, "C-1", 100.0, QDate(2024, 1, 10), {{"Contrato", "7"}});
    baixa(15, "C-1", QDate(2024, 1, 10), 1, 100.0, QDate(2024, 5, 20));
    titulo(15, "C-2", 100.0, QDate(2024, 1, 11), {{"Contrato", "7"}});  // unpaid: not written
    const QByteArray cab = cabecalhoConciliacao();
    InteracaoRoteiro roteiro;
    ResultadoSerasa r;
    // LF only and CR LF both read; a short title number is found.
    ASSERT_TRUE(ProcessaConciliacaoSerasa(*base, cab + "\n" + linhaTitulo("C-1") + "\r\n" + linhaTitulo("C-2") + "\n99\n",
                                          QDate(2024, 6, 2), &r));
    // Header, customer 15's relationship, C-1 and trailer: the unpaid C-2 and the 99 line add no
    // record.
    ASSERT_EQ(r.linhas.size(), 4);
    // The output header is a correction whose date columns hold zeros instead of an end date.
    EXPECT_EQ(r.linhas[0].mid(36, 16), QStringLiteral("CORRECAO00000000"));
    EXPECT_EQ(r.linhas[2].mid(18, 10).trimmed(), QStringLiteral("C-1"));
    // C-1's payment of 20 May is written as the payment date.
    EXPECT_EQ(r.linhas[2].mid(57, 8), QStringLiteral("20240520"));

    // Not a conciliation: its message, the header and a zero trailer.
    QByteArray outro = cab;
    outro.replace(36, 8, "REMESSA ");
    // The run still returns true, shows the message and writes no title.
    ASSERT_TRUE(ProcessaConciliacaoSerasa(*base, outro + "\r\n" + linhaTitulo("C-1"), QDate(2024, 6, 2), &r));
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Arquivo não é de conciliação")});
    // Only the header and a trailer whose company-relationship count is zero.
    ASSERT_EQ(r.linhas.size(), 2);
    EXPECT_EQ(r.linhas[1].mid(2, 11), z(11));

    // A garbled line is refused, named by its number.
    EXPECT_FALSE(ProcessaConciliacaoSerasa(*base, cab + "\n" + linhaTitulo("C-1").left(80), QDate(2024, 6, 2), &r));
    ASSERT_EQ(roteiro.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(roteiro.textos(QStringLiteral("erro"))[0].startsWith(QStringLiteral("Linha 2 ")));
}

// The 5000th record ends the remittance; when it is a debtor's relationship record, that
// debtor's title is left out, and the trailer counts what was written.
TEST_P(Bureaus, RegistroCincoMilERelacionamentoSemOTitulo)
{
    // Customer 10 (a person, first by tax number) with 4998 titles: 4999 records.
    QString erro;
    // The raw INSERT below writes Duplicat directly, so the table has to be declared first.
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro)) << erro.toStdString();
    // A recursive CTE counts i from 1 to 4998 and inserts titles T1 to T4998 for customer 10 under
    // contract 7, each worth 10. The three bound dates fill entry, emission and due, and the same
    // SQL runs on both database types.
    ASSERT_TRUE(base->executa(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4998) "
                                             "INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                                             "VALOR, Saldo, TIPO_VCTO, TDoc_Cod, Contrato) SELECT 1, '0', 10, 'T' || i, ?, ?, ?, 10, 10, "
                                             "'D', 1, '7' FROM n"),
                              {QDate(2024, 1, 10), QDate(2024, 1, 10), QDate(2024, 2, 10)}, &erro))
        << erro.toStdString();
    // Customer 15's relationship record is the 5000th, which leaves no room for this title.
    titulo(15, "ULTIMO", 100.0, QDate(2024, 1, 11), {{"Contrato", "7"}});
    InteracaoRoteiro roteiro;
    ResultadoSerasa r;
    ASSERT_TRUE(MontaArquivoSerasa(*base, remessaJaneiro(), QDate(2024, 3, 1), &r));
    EXPECT_TRUE(r.limite);
    EXPECT_EQ(roteiro.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Limite de 5000 registros atingido")});
    // Header, LimiteRegistrosSerasa records and trailer.
    ASSERT_EQ(r.linhas.size(), 1 + LimiteRegistrosSerasa + 1);
    EXPECT_EQ(r.linhas[1].mid(2, 16), QStringLiteral("12345678901   08"));  // the person's relationship
    // Index 5000: the header is at 0, customer 10's relationship at 1 and its 4998 titles at 2 to
    // 4999.
    const QString ultimo = r.linhas[LimiteRegistrosSerasa];
    EXPECT_EQ(ultimo.mid(2, 16), QStringLiteral("9876543200011001"));   // customer 15's relationship, its title left out
    // The trailer shows company relationships 1 and company titles 0 (ULTIMO was cut), person
    // relationships 1 and person titles 4998, adding up to the 5000 written records.
    EXPECT_EQ(r.linhas.last().mid(2, 11), QStringLiteral("00000000001"));
    EXPECT_EQ(r.linhas.last().mid(57, 11), QStringLiteral("00000000000"));
    EXPECT_EQ(r.linhas.last().mid(68, 11), QStringLiteral("00000000001"));
    EXPECT_EQ(r.linhas.last().mid(79, 11), QStringLiteral("00000004998"));
}

// A title whose amount or paid total does not fit its field is left out of each bureau file and
// named with the field; the others go out, and what counts lines counts only them.
TEST_P(Bureaus, TituloQueNaoCabeNoCampoFicaDeForaComONomeEOCampo)
{
    const QDate ent(2024, 1, 10);
    const QVariantMap aditivo{{"Contrato", "7"}};
    titulo(15, "OK", 100.0, ent, aditivo);
    titulo(15, "GRANDE", 1000000000000.0, ent, aditivo);  // 15 digits of cents: past 13, within 15
    baixa(15, "OK", ent, 1, 10.0, QDate(2024, 5, 20));    // paid in part after every period: for the conciliation
    baixa(15, "GRANDE", ent, 1, 10.0, QDate(2024, 5, 20));
    titulo(10, "PAGO", 100.0, ent, aditivo);               // its paid total is past 13 digits
    baixa(10, "PAGO", ent, 1, 1000000000000.0, QDate(2024, 2, 10));
    titulo(30000, "ENORME", 10000000000000.0, ent, aditivo);  // 16: the debtor's only title
    // Expects a single warning. The number of times Duplicata appears in it must equal the number
    // of expected fragments, and each fragment must appear.
    const auto avisoCom = [](const InteracaoRoteiro& roteiro, const QStringList& trechos) {
        const QStringList avisos = roteiro.textos(QStringLiteral("aviso"));
        ASSERT_EQ(avisos.size(), 1) << avisos.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(avisos[0].count(QStringLiteral("Duplicata ")), trechos.size()) << avisos[0].toStdString();
        for (const QString& t : trechos)
            EXPECT_TRUE(avisos[0].contains(t)) << t.toStdString() << " em " << avisos[0].toStdString();
    };
    // Reads a field by its 1-based column and width, trimmed.
    const auto numero = [](const QString& l, int coluna, int largura) { return l.mid(coluna - 1, largura).trimmed(); };
    {
        InteracaoRoteiro roteiro;
        ResultadoBureau r;
        // In SCI, GRANDE's valor and PAGO's paid total both pass 13 digits, leaving OK as the only
        // line.
        ASSERT_TRUE(MontaArquivoSCI(*base, sci(), &r));
        ASSERT_EQ(r.linhas.size(), 1) << r.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(numero(r.linhas[0], 321, 10), QStringLiteral("OK"));
        // titulos counts only the written title, not the refused ones.
        EXPECT_EQ(r.titulos, 1);
        avisoCom(roteiro, {QStringLiteral("Cliente 15 / Duplicata GRANDE: no seu registro, colunas 338 a 350: o valor "
                                          "1.000.000.000.000,00 não cabe em 13 algarismos"),
                           QStringLiteral("Cliente 10 / Duplicata PAGO: no seu registro, colunas 317 a 329")});
    }
    {
        InteracaoRoteiro roteiro;
        ResultadoBureau r;
        ASSERT_TRUE(MontaArquivoSCIFactoring(*base, sci(), QDateTime(QDate(2024, 3, 5), QTime(8, 0)), &r));
        // Factoring fields are 15 wide, so GRANDE and PAGO fit and only ENORME (16 digits) is
        // refused. Header, three records and trailer give 5.
        ASSERT_EQ(r.linhas.size(), 5) << r.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(numero(r.linhas[1], 508, 17), QStringLiteral("PAGO"));
        // PAGO's paid total of 1.000.000.000.000,00 is 100000000000000 cents, exactly 15 digits,
        // in columns 547 to 561.
        EXPECT_EQ(r.linhas[1].mid(546, 15), QStringLiteral("100000000000000"));
        EXPECT_EQ(numero(r.linhas[2], 409, 17), QStringLiteral("GRANDE"));
        EXPECT_EQ(r.linhas[2].mid(432, 15), QStringLiteral("100000000000000"));
        EXPECT_EQ(numero(r.linhas[3], 409, 17), QStringLiteral("OK"));
        EXPECT_EQ(r.linhas[4], QStringLiteral("999900000005"));
        avisoCom(roteiro, {QStringLiteral("Cliente 30000 / Duplicata ENORME: no seu registro, colunas 532 a 546")});
    }
    {
        // No relationship record for a debtor whose only title is left out.
        InteracaoRoteiro roteiro;
        ResultadoSerasa r;
        ASSERT_TRUE(MontaArquivoSerasa(*base, remessaJaneiro(), QDate(2024, 3, 1), &r));
        // Header, customer 10's relationship with PAGO, customer 15's relationship with OK, and
        // the trailer. PAGO passes here because the Serasa title record has no paid-total column.
        ASSERT_EQ(r.linhas.size(), 6) << r.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.linhas[1].mid(2, 16), QStringLiteral("12345678901   08"));
        EXPECT_EQ(numero(r.linhas[2], 19, 10), QStringLiteral("PAGO"));
        EXPECT_EQ(r.linhas[3].mid(2, 16), QStringLiteral("9876543200011001"));
        EXPECT_EQ(numero(r.linhas[4], 19, 10), QStringLiteral("OK"));
        EXPECT_EQ(r.linhas[5], TrailerSerasa({1, 1, 1, 1, 4}));
        avisoCom(roteiro, {QStringLiteral("Cliente 15 / Duplicata GRANDE: no seu registro, colunas 37 a 49"),
                           QStringLiteral("Cliente 30000 / Duplicata ENORME: no seu registro, colunas 37 a 49")});
    }
    {
        // The conciliation lists the title left out first: the debtor's relationship record comes
        // with the title that is written.
        InteracaoRoteiro roteiro;
        ResultadoSerasa r;
        // GRANDE comes before OK in the returned file, so customer 15's relationship record has to
        // wait for OK instead of following the refused title.
        const QByteArray retorno = cabecalhoConciliacao() + "\r\n" + linhaTitulo("GRANDE") + "\r\n" + linhaTitulo("OK") + "\r\n";
        ASSERT_TRUE(ProcessaConciliacaoSerasa(*base, retorno, QDate(2024, 6, 2), &r));
        ASSERT_EQ(r.linhas.size(), 4) << r.linhas.join(QLatin1Char('\n')).toStdString();
        EXPECT_EQ(r.linhas[1].mid(2, 16), QStringLiteral("9876543200011001"));
        EXPECT_EQ(numero(r.linhas[2], 19, 10), QStringLiteral("OK"));
        // One company relationship and one company title, with no person records.
        EXPECT_EQ(r.linhas[3], TrailerSerasa({1, 1, 0, 0, 2}));
        avisoCom(roteiro, {QStringLiteral("Cliente 15 / Duplicata GRANDE: no seu registro, colunas 37 a 49")});
    }
}

// Each TEST_P of Bureaus runs once on SQLite and once on PostgreSQL, named by NomeBase.
INSTANTIATE_TEST_SUITE_P(Bases, Bureaus, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
