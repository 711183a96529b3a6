// Cheque registries and reports: the cheque/card entry checks, the issued cheques' "Em aberto"
// total, the addendum number, the customers' list, the graphic report, the text list of issued
// cheques with its "DIA" totals, and the windows that show them.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InstalacaoTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "titles/Cheques.h"
#include "titles/ui/TfoCadCheques.h"
#include "titles/ui/TfoCadChequesCli.h"
#include "titles/ui/TfoInformaPrevCaixa.h"
#include "titles/ui/TfoRelCheques.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Creates the QApplication the window tests need, once per process; later calls find the existing
// instance and do nothing.
void garanteAplicacao()
{
    if (!QCoreApplication::instance()) {
        // Static because QApplication keeps referring to argc and argv, so they must outlive it;
        // the application object is never deleted and lives until the process ends.
        static int argc = 1;
        static char nome[] = "testes_titles";
        static char* argv[] = {nome, nullptr};
        new QApplication(argc, argv);
    }
}

// --- without a database

TEST(Cheques, EntradaDeChequeConfereNaOrdemEParaNaPrimeiraFalha)
{
    // Each step fills one more field; the message moves to the next check.
    const std::pair<const char*, QVariant> passos[] = {
        {"Cod_Banco", 3},
        {"NumCheque", QStringLiteral("000123")},
        {"Documento", QStringLiteral("A1")},
        {"Conta", QStringLiteral("1234-5")},
        {"Agencia", QStringLiteral("0012")},
        {"Vencimento", QDate(2026, 12, 20)},
        {"Valor", 10.0},
    };
    // One message per step, in the same order as `passos`.
    const QStringList mensagens{
        QStringLiteral("Banco não selecionado!!!"),          QStringLiteral("Numero do cheque não selecionado!!!"),
        QStringLiteral("Documento não selecionado!!!"),      QStringLiteral("Conta não selecionado!!!"),
        QStringLiteral("Agencia não selecionado!!!"),        QStringLiteral("Vencimento não selecionado!!!"),
        QStringLiteral("Valor não pode ser zero ou não selecionado!!!"),
    };
    // Starts with bank 0, value 0.0 and an invalid date, which count as unset, so the first check
    // (bank) fails.
    QVariantMap linha{{"Cod_Banco", 0}, {"Valor", 0.0}, {"Vencimento", QDate()}};
    // At step i fields 0..i-1 are filled, so check i is the first to fail: with only Cod_Banco set
    // the message is the cheque number's, and so on until all seven pass.
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ConfereChequeCartao(linha), mensagens[i]) << i;
        linha.insert(QString::fromLatin1(passos[i].first), passos[i].second);
    }
    EXPECT_EQ(ConfereChequeCartao(linha), QString());
    // Blanks count as empty.
    linha.insert(QStringLiteral("Conta"), QStringLiteral("   "));
    EXPECT_EQ(ConfereChequeCartao(linha), QStringLiteral("Conta não selecionado!!!"));
}

// ValidaCheque checks bank, then number (a blank one fails), then date, and returns an empty
// string when all three are valid.
TEST(Cheques, GravarConfereBancoNumeroEData)
{
    EXPECT_EQ(ValidaCheque(0, QString(), QDate()), QStringLiteral("Banco inválido"));
    EXPECT_EQ(ValidaCheque(1, QStringLiteral(" "), QDate()), QStringLiteral("Número do cheque inválido"));
    EXPECT_EQ(ValidaCheque(1, QStringLiteral("10"), QDate()), QStringLiteral("Data inválida"));
    EXPECT_EQ(ValidaCheque(1, QStringLiteral("10"), QDate(2026, 1, 1)), QString());
}

// Accepted inputs of up to eight digits are left-padded with zeros to eight; empty or blank input
// is accepted and stored as empty; letters, signs, inner spaces or a ninth digit are refused with
// a message.
TEST(Cheques, AditivoViraOitoDigitosEUmTextoNaoNumericoERecusado)
{
    struct Caso {
        const char* digitado;
        bool aceito;
        const char* gravado;
    };
    const Caso casos[] = {
        {"123", true, "00000123"}, {"", true, ""}, {"  ", true, ""}, {"12345678", true, "12345678"},
        {"12a", false, ""},        {"-5", false, ""}, {"123456789", false, ""}, {"1 2", false, ""},
    };
    for (const Caso& c : casos) {
        // Preset to "?" so an accepted empty entry proves NormalizaAditivo overwrote it.
        QString gravado = QStringLiteral("?"), mensagem;
        EXPECT_EQ(NormalizaAditivo(QString::fromLatin1(c.digitado), &gravado, &mensagem), c.aceito) << c.digitado;
        if (c.aceito)
            EXPECT_EQ(gravado, QString::fromLatin1(c.gravado)) << c.digitado;
        else
            EXPECT_FALSE(mensagem.isEmpty()) << c.digitado;
    }
}

// Dot for thousands, comma for decimals, right-aligned to the width: 123456 cents becomes
// "1.234,56" (8 chars) plus 4 spaces for width 12; 5 cents becomes "0,05" plus 10 spaces for width
// 14.
TEST(Cheques, ValorComoFormatN)
{
    EXPECT_EQ(FormataValorN(Dinheiro::deCentavos(123456), 12), QStringLiteral("    1.234,56"));
    EXPECT_EQ(FormataValorN(Dinheiro::deCentavos(5), 14), QStringLiteral("          0,05"));
}

// --- on the database

class ChequesBase : public ::testing::TestWithParam<TipoBase> {
protected:
    ChequesBase() : inst(GetParam()) {}
    // Every database test starts with two banks (abbreviations BCO1, ABC2) and two customers (10
    // ZULMIRA in PELOTAS, 11 ALBERTO in CANOAS), all in branch 1.
    void SetUp() override
    {
        garanteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"NOME", "BANCO UM"}, {"ABREV", "BCO1"}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 2}, {"NOME", "BANCO DOIS"}, {"ABREV", "ABC2"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ZULMIRA"}, {"CIDADE", "PELOTAS"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "ALBERTO"}, {"CIDADE", "CANOAS"}});
    }
    // Writes a Cheque row from defaults (branch 1, bank 1, customer 0, issued 01/05/2026, value
    // 10); each given field replaces the default of the same key.
    void cheque(const QVariantMap& campos)
    {
        QVariantMap c{{"Filial", 1}, {"Cod_Banco", 1}, {"Cod_Clifor", 0}, {"Emissao", QDate(2026, 5, 1)}, {"Valor", 10.0}};
        for (auto it = campos.constBegin(); it != campos.constEnd(); ++it)
            c.insert(it.key(), it.value());
        GravaLinha(*base, "Cheque.DB", c);
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

// Only cheques 1, 2, 3 and 8 count: 10000 + 2050 + 300 + 25 = 12375 cents. Cheque 4 is cleared, 5
// has Sistema "0", 6 has Conta "SPC", and 7 is in branch 2.
TEST_P(ChequesBase, EmAbertoSomaSoChequesEmitidosNaoCompensadosDaFilial)
{
    cheque({{"NumCheque", "1"}, {"Valor", 100.0}, {"Sistema", "1"}, {"Conta", "123"}});
    cheque({{"NumCheque", "2"}, {"Valor", 20.5}, {"Conta", "123"}});                    // Sistema NULL: issued
    cheque({{"NumCheque", "3"}, {"Valor", 3.0}});                                       // both NULL: issued
    cheque({{"NumCheque", "4"}, {"Valor", 400.0}, {"Compensado", true}});               // cleared
    cheque({{"NumCheque", "5"}, {"Valor", 5000.0}, {"Sistema", "0"}, {"Cod_Clifor", 10}});  // received
    cheque({{"NumCheque", "6"}, {"Valor", 60000.0}, {"Conta", "SPC"}, {"Cod_Clifor", 10}});   // SPC sheet's scratch row
    cheque({{"NumCheque", "7"}, {"Valor", 7.0}, {"Filial", 2}});                        // other branch
    // An explicit false for Compensado counts like a NULL one.
    cheque({{"NumCheque", "8"}, {"Valor", 0.25}, {"Compensado", false}, {"Sistema", "1"}});
    Dinheiro total;
    QString erro;
    ASSERT_TRUE(ChequesEmitidosEmAberto(*base, 1, &total, &erro)) << erro.toStdString();
    EXPECT_EQ(total, Dinheiro::deCentavos(10000 + 2050 + 300 + 25));
}

// The second row repeats branch, bank, number, issue date and customer code of the first, so the
// write must fail as a duplicate key.
TEST_P(ChequesBase, DoisChequesEmitidosComMesmoBancoNumeroEDataNaoSeGravam)
{
    cheque({{"NumCheque", "100"}});
    Tabela t(*base, "Cheque.DB");
    ASSERT_TRUE(t.abre());
    t.insere();
    t.defineValor("Filial", 1);
    t.defineValor("Cod_Banco", 1);
    t.defineValor("NumCheque", "100");
    t.defineValor("Emissao", QDate(2026, 5, 1));
    // Set to 0 explicitly, matching the default the cheque() helper gave the first row.
    t.defineValor("Cod_Clifor", QVariant(0));
    EXPECT_FALSE(t.grava());
    EXPECT_TRUE(t.ultimoErroChaveDuplicada()) << t.ultimoErro().toStdString();
}

// Only rows with Sistema "0" whose bank and customer still exist are listed, so 20, 40 and 50 drop
// out and just 10 and 30 remain.
TEST_P(ChequesBase, ListaDeChequesDeClientesSoMostraChequesComBancoEClienteEOrdenaPelaColuna)
{
    cheque({{"NumCheque", "30"}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Cod_Banco", 1}, {"Sacado", "B"}, {"Num_Nota", 2}});
    cheque({{"NumCheque", "10"}, {"Sistema", "0"}, {"Cod_Clifor", 11}, {"Cod_Banco", 2}, {"Sacado", "C"}, {"Num_Nota", 3}});
    cheque({{"NumCheque", "20"}, {"Sistema", "0"}, {"Cod_Clifor", 99}, {"Cod_Banco", 1}});  // customer deleted
    cheque({{"NumCheque", "40"}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Cod_Banco", 9}});  // bank deleted
    cheque({{"NumCheque", "50"}, {"Sistema", "1"}, {"Cod_Clifor", 10}, {"Cod_Banco", 1}});  // other ledger
    // Worked orders: by number "10" before "30"; by bank cheque 10's ABC2 before 30's BCO1; by
    // customer ALBERTO (cheque 10) before ZULMIRA (30); by Sacado "B" (30) before "C" (10); by
    // Doc.Orig. note 2 (30) before 3 (10).
    const std::pair<const char*, QStringList> casos[] = {
        {"Nº Cheque", {"10", "30"}}, {"Banco", {"10", "30"}}, {"Cliente", {"10", "30"}},
        {"Sacado", {"30", "10"}},    {"Doc.Orig.", {"30", "10"}},
    };
    for (const auto& [coluna, esperado] : casos) {
        // Bound with 1 and "0", the branch and the Sistema value the kept rows share.
        Consulta c(*base, SqlChequesClientes(QString::fromUtf8(coluna)), {1, QStringLiteral("0")});
        QString erro;
        ASSERT_TRUE(c.executa(&erro)) << erro.toStdString();
        QStringList numeros;
        while (c.proximo())
            numeros << c.texto("NumCheque");
        EXPECT_EQ(numeros, esperado) << coluna;
    }
}

// With issue and due dates limited to 2026, D (due 2027) and E (issued 2025) are left out.
TEST_P(ChequesBase, RelatorioDeChequesViraPdfEImagemComAsLinhasNaOrdemPedida)
{
    cheque({{"NumCheque", "A"}, {"Cod_Clifor", 10}, {"Vencimento", QDate(2026, 6, 1)}, {"Valor", 1500.0},
            {"Observacoes", "VENDA"}, {"Observ2", "DEPOSITO"}, {"Loja", 3}});
    cheque({{"NumCheque", "B"}, {"Cod_Clifor", 11}, {"Vencimento", QDate(2026, 7, 1)}, {"Valor", 20.0}, {"Cod_Banco", 2}});
    cheque({{"NumCheque", "C"}, {"Cod_Clifor", 11}, {"Vencimento", QDate(2026, 5, 15)}, {"Valor", 30.0}});
    cheque({{"NumCheque", "D"}, {"Cod_Clifor", 10}, {"Vencimento", QDate(2027, 1, 1)}, {"Valor", 40.0}});  // due outside
    cheque({{"NumCheque", "E"}, {"Cod_Clifor", 10}, {"Vencimento", QDate(2026, 6, 1)}, {"Emissao", QDate(2025, 1, 1)}});
    FiltroRelatorioCheques f{QDate(2026, 1, 1), QDate(2026, 12, 31), QDate(2026, 1, 1), QDate(2026, 12, 31), true};
    QString erro;
    auto r = MontaRelatorioCheques(*base, f, QStringLiteral("LOJA CENTRO"), &erro);
    ASSERT_TRUE(r) << erro.toStdString();
    auto numeros = [](const RelatorioBandas& x) {
        QStringList l;
        for (const QVariantMap& m : x.registros())
            l << m.value("NumCheque").toString();
        return l;
    };
    // Grouped by customer: ALBERTO's C (15/05) and B (01/07) by due date, then ZULMIRA's A.
    EXPECT_EQ(numeros(*r), (QStringList{"C", "B", "A"}));  // ALBERTO's by due date, then ZULMIRA
    // The two observation fields are joined with "/", and the value, bank abbreviation and store
    // are stored as display text.
    EXPECT_EQ(r->registros().last().value("Observacoes").toString(), QStringLiteral("VENDA/DEPOSITO"));
    EXPECT_EQ(r->registros().last().value("Valor").toString(), QStringLiteral("1.500,00"));
    EXPECT_EQ(r->registros().last().value("ABREV").toString(), QStringLiteral("BCO1"));
    EXPECT_EQ(r->registros().last().value("Loja").toString(), QStringLiteral("3"));
    f.porCliente = false;
    // Without grouping the order is by due date alone: C (15/05), A (01/06), B (01/07).
    EXPECT_EQ(numeros(*MontaRelatorioCheques(*base, f, QStringLiteral("LOJA CENTRO"))), (QStringList{"C", "A", "B"}));

    EXPECT_EQ(r->quantidadePaginas(), 1);
    EXPECT_TRUE(r->textosPagina(1).contains(QStringLiteral("Emissão\tCliente\tValor\tNúmero\tBanco\tOservações\tVencimento\tLj")))
        << r->textosPagina(1).join(QLatin1Char('\n')).toStdString();
    const QString pdf = inst.arquivo(QStringLiteral("cheques.pdf"));
    // The file must start with the PDF signature.
    ASSERT_TRUE(r->gravaPdf(pdf, &erro)) << erro.toStdString();
    QFile arq(pdf);
    ASSERT_TRUE(arq.open(QIODevice::ReadOnly));
    EXPECT_TRUE(arq.readAll().startsWith("%PDF"));
    const QImage img = r->imagemPagina(1, 96);
    ASSERT_FALSE(img.isNull());
    const QString dir = PastaCaptura();
    // Saved only in the SQLite run, so the PostgreSQL run does not overwrite the capture.
    if (!dir.isEmpty() && GetParam() == TipoBase::SQLite)
        img.save(dir + QStringLiteral("/relatorio_cheques.png"));
    // Ink in the header and in three detail lines, nothing further down.
    int ultimaEscura = 0;
    // For each row the inner loop stops at its first dark pixel, so `ultimaEscura` ends as the
    // lowest row holding any ink.
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ultimaEscura = y;
                break;
            }
    // The last ink must lie between 38 + 46 + 18 + 30 = 132 and 38 + 46 + 18 + 45 + 4 = 151
    // pixels: past two 15-pixel detail lines but not into a fourth.
    EXPECT_GT(ultimaEscura, 38 + 46 + 18 + 2 * 15);
    EXPECT_LT(ultimaEscura, 38 + 46 + 18 + 3 * 15 + 4);
}

// --- the text list by issue date

class ChequesPorEmissao : public ChequesBase {
protected:
    // Sends the text print to a file in the installation folder, fixes the page at 20 lines and
    // pins the print clock so the header is the same in every run.
    void SetUp() override
    {
        ChequesBase::SetUp();
        ReiniciaImpressao();
        porta = inst.arquivo(QStringLiteral("porta.prn"));
        inst.sessao.PortaImpressao = porta;
        inst.sessao.NomeFilial = QStringLiteral("LOJA CENTRO");
        inst.sessao.TituloSistema = QStringLiteral("CONTAS A PAGAR");
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
        Impressao().PrefixoImpressao.clear();
        Impressao().LinhasPorPagina = 20;
        DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)); });
    }
    // Restores the clock and the print settings so later tests do not inherit them.
    void TearDown() override
    {
        DefineRelogioImpressao(nullptr);
        ReiniciaImpressao();
    }
    // Reads what was printed to the port file, turns it into viewable text and splits it into
    // lines; no file gives an empty list.
    QStringList paginas()
    {
        QFile f(porta);
        if (!f.open(QIODevice::ReadOnly))
            return {};
        return TextoVisualizacao(f.readAll()).split(QLatin1Char('\n'));
    }
    // Writes an issued cheque (Sistema "1") from bank BANRISUL, on account 777 unless another is
    // given.
    void emitido(const char* num, const char* beneficiado, QDate emissao, double valor, int cliente = 10,
                 const char* conta = "777")
    {
        cheque({{"NumCheque", num}, {"Beneficiado", beneficiado}, {"Emissao", emissao}, {"Valor", valor},
                {"Cod_Clifor", cliente}, {"Conta", conta}, {"BancoOrigem", "BANRISUL"}, {"Sistema", "1"}});
    }
    // Builds an expected line by placing each text at its 1-based column, padding with spaces. For
    // example, "ANA" at 1 and "1001" at 42 gives "ANA", 38 spaces, then "1001" starting at index
    // 41.
    static QString linha(std::initializer_list<std::pair<int, QString>> textos)
    {
        QString l;
        for (const auto& [coluna, texto] : textos) {
            if (l.size() < coluna - 1)
                l += QString(coluna - 1 - l.size(), QLatin1Char(' '));
            // Cutting at coluna - 1 lets a later text overwrite anything that ran past its column.
            l = l.left(coluna - 1) + texto;
        }
        return l;
    }
    QString porta;
};

// Rows come in payee order, and a DIA subtotal is printed whenever the issue date changes: ANA and
// BRUNO give 100,00 + 50,50 = 150,50, CARLA starts 02/05, and DANI on 01/05 starts a new group.
TEST_P(ChequesPorEmissao, ListaPorBeneficiadoComUmaLinhaDiaACadaTrocaDeData)
{
    const QDate d1(2026, 5, 1), d2(2026, 5, 2);
    emitido("1001", "ANA", d1, 100.0);
    emitido("1002", "BRUNO", d1, 50.5, 11);
    emitido("1003", "CARLA", d2, 1000.0);
    emitido("1004", "DANI", d1, 7.0);       // d1 again after d2: a second "DIA 01/05" line
    emitido("1005", "ELIS", d1, 1.0, 10, "888");  // other account
    emitido("1006", "FABIO", QDate(2026, 6, 1), 1.0);  // after the period
    // Answers yes to the print confirmation.
    inst.dialogos.responde(true);
    ASSERT_TRUE(ImprimeChequesPorEmissao(*base, 1, QStringLiteral("777"), QDate(2026, 5, 1), QDate(2026, 5, 31)));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Confirma Emissao")});
    EXPECT_EQ(Impressao().ColunasPagina, 132);

    const QStringList p = paginas();
    // At least one full 20-line page.
    ASSERT_GE(p.size(), 20);
    // The third line carries the title with the period and the page number, followed by a 132-dash
    // rule.
    EXPECT_TRUE(p[2].startsWith(QStringLiteral("RELATORIO DE CHEQUES DE: 01/05/2026 A 31/05/2026")));
    EXPECT_TRUE(p[2].contains(QStringLiteral("PAG..:0000000001")));
    EXPECT_EQ(p[3], QString(132, QLatin1Char('-')));
    auto t = [](int coluna, const QString& s) { return std::pair<int, QString>(coluna, s); };
    const QStringList esperado{
        linha({t(1, "NOME"), t(42, "CHEQUE"), t(53, "DT.EMISSAO"), t(64, "BANCO"), t(85, "CIDADE"), t(115, "VALOR")}),
        QString(132, QLatin1Char('-')),
        linha({t(1, "ANA"), t(42, "1001"), t(53, "01/05/2026"), t(64, "BANRISUL"), t(85, "PELOTAS"), t(106, "        100,00")}),
        linha({t(1, "BRUNO"), t(42, "1002"), t(53, "01/05/2026"), t(64, "BANRISUL"), t(85, "CANOAS"), t(106, "         50,50")}),
        linha({t(77, "DIA 01/05/2026"), t(106, "        150,50")}),
        linha({t(1, "CARLA"), t(42, "1003"), t(53, "02/05/2026"), t(64, "BANRISUL"), t(85, "PELOTAS"), t(106, "      1.000,00")}),
        linha({t(77, "DIA 02/05/2026"), t(106, "      1.000,00")}),
        linha({t(1, "DANI"), t(42, "1004"), t(53, "01/05/2026"), t(64, "BANRISUL"), t(85, "PELOTAS"), t(106, "          7,00")}),
        linha({t(77, "DIA 01/05/2026"), t(106, "          7,00")}),
    };
    // Page lines from index 4 on are compared trimmed; the message gives the 1-based line number.
    for (int i = 0; i < esperado.size(); ++i)
        EXPECT_EQ(p[4 + i].trimmed(), esperado[i].trimmed()) << "linha " << 5 + i;
    // Everything after the last DIA line up to the page's 20th line is blank.
    for (int i = 4 + esperado.size(); i < 20; ++i)
        EXPECT_EQ(p[i].trimmed(), QString()) << "linha " << i + 1;
}

TEST_P(ChequesPorEmissao, PaginaNovaQuandoALinhaPassariaDoTamanhoMenosQuatro)
{
    Impressao().LinhasPorPagina = 12;  // lines 7 and 8 hold cheques: 12 - 4 = 8
    // Three cheques of 10,00 on the same day, so only two fit on the first page.
    for (int i = 0; i < 3; ++i)
        emitido(QByteArray::number(2000 + i).constData(), "MESMO DIA", QDate(2026, 5, 3), 10.0);
    inst.dialogos.responde(true);
    ASSERT_TRUE(ImprimeChequesPorEmissao(*base, 1, QStringLiteral("777"), QDate(2026, 5, 1), QDate(2026, 5, 31)));
    const QStringList p = paginas();
    ASSERT_GE(p.size(), 24);
    EXPECT_TRUE(p[6].startsWith(QStringLiteral("MESMO DIA")));
    EXPECT_TRUE(p[7].startsWith(QStringLiteral("MESMO DIA")));
    // Page 2 starts at index 12 and repeats the header layout: its page number at offset 2 and the
    // third cheque at offset 6, where the first cheque sat on page 1.
    EXPECT_TRUE(p[12 + 2].contains(QStringLiteral("PAG..:0000000002")));
    EXPECT_TRUE(p[12 + 6].startsWith(QStringLiteral("MESMO DIA")));
    // mid(76, 14) is column 77 counted from 1; the DIA total of 30,00 covers all three cheques
    // across the page break.
    EXPECT_EQ(p[12 + 7].mid(76, 14), QStringLiteral("DIA 03/05/2026"));
    EXPECT_EQ(p[12 + 7].mid(105, 14), QStringLiteral("         30,00"));
}

TEST_P(ChequesPorEmissao, RecusadoNaConfirmacaoNaoImprimeNada)
{
    emitido("1001", "ANA", QDate(2026, 5, 1), 100.0);
    inst.dialogos.responde(false);
    // Refusing the confirmation returns false before the port file is ever created.
    EXPECT_FALSE(ImprimeChequesPorEmissao(*base, 1, QStringLiteral("777"), QDate(2026, 5, 1), QDate(2026, 5, 31)));
    EXPECT_FALSE(QFile::exists(porta));
}

INSTANTIATE_TEST_SUITE_P(Bases, ChequesBase, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, ChequesPorEmissao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace

// --- windows

namespace {

// Saves a capture of the widget under the file name without extension, e.g.
// "TfoCadCheques_lista.png" gives "TfoCadCheques_lista".
void guardaJanela(QWidget& w, const QString& nome) { GuardaCaptura(&w, QFileInfo(nome).completeBaseName()); }

using JanelasCheque = ChequesBase;

TEST_P(JanelasCheque, EntradaDeChequeRecusaSemContaEDevolveALinhaDigitada)
{
    const QVariantMap linha{{"Filial", 1}, {"Cod_Banco", 2}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"Documento", "NF10"},
                            {"NumCheque", "000777"}, {"Valor", 250.5}, {"Emissao", QDate(2026, 12, 14)},
                            {"Vencimento", QDate(2026, 12, 14)}, {"Num_Nota", 10}, {"Loja", 1}};
    // The window is filled from the row: bank 2 selected, value as "250,50", dates as dd/MM/yyyy,
    // and the customer field read-only.
    TfoInformaPrevCaixa janela(linha);
    janela.show();
    EXPECT_EQ(janela.windowTitle(), QStringLiteral("Norvel - Informa Cheques / Cartão :"));
    EXPECT_EQ(janela.banco()->currentData().toInt(), 2);
    EXPECT_EQ(janela.campo("Valor")->text(), QStringLiteral("250,50"));
    EXPECT_EQ(janela.campo("Documento")->text(), QStringLiteral("NF10"));
    EXPECT_EQ(janela.campo("Vencimento")->text(), QStringLiteral("14/12/2026"));
    EXPECT_TRUE(janela.campo("Cod_Clifor")->isReadOnly());
    guardaJanela(janela, QStringLiteral("TfoInformaPrevCaixa.png"));

    // Confirming with an empty Conta shows ConfereChequeCartao's message and leaves the window
    // unconfirmed.
    janela.botao("Confirma")->click();
    EXPECT_EQ(inst.dialogos.textos("mensagem"), QStringList{QStringLiteral("Conta não selecionado!!!")});
    EXPECT_FALSE(janela.confirmado());
    janela.campo("Conta")->setText(QStringLiteral("4455-1"));
    janela.campo("Agencia")->setText(QStringLiteral("0101"));
    janela.botao("Confirma")->click();
    ASSERT_TRUE(janela.confirmado());
    // The returned row carries the typed Conta and Agencia and keeps the fields the window did not
    // change, such as Valor and Num_Nota.
    EXPECT_EQ(janela.linha().value("Conta").toString(), QStringLiteral("4455-1"));
    EXPECT_EQ(janela.linha().value("Agencia").toString(), QStringLiteral("0101"));
    EXPECT_DOUBLE_EQ(janela.linha().value("Valor").toDouble(), 250.5);
    EXPECT_EQ(janela.linha().value("Num_Nota").toInt(), 10);
}

TEST_P(JanelasCheque, ChequesEmitidosMostramOEmAbertoEGravamOAditivoComOitoDigitos)
{
    cheque({{"NumCheque", "1"}, {"Valor", 100.0}, {"Sistema", "1"}, {"Conta", "123"}, {"Beneficiado", "ALBERTO"}});
    cheque({{"NumCheque", "2"}, {"Valor", 5000.0}, {"Sistema", "0"}, {"Cod_Clifor", 10}});  // received: not listed
    cheque({{"NumCheque", "3"}, {"Valor", 60000.0}, {"Conta", "SPC"}, {"Cod_Clifor", 11}});  // SPC row: not listed
    // The window works on this branch, which is where the fixture's rows are.
    inst.sessao.EdicaoFilial = 1;
    QStringList impressos;
    // The test's cheque printer records payee and formatted value; the date is ignored.
    DefineImpressoraCheque([&](Dinheiro v, const QString& b, const QDate&) { impressos << b + QLatin1Char(' ') + v.formata(); });
    auto* janela = new TfoCadCheques;
    janela->show();
    // Only issued cheques are listed, so the open total is 100,00, right-aligned to 12 characters.
    EXPECT_EQ(janela->modelo()->rowCount(), 1);
    EXPECT_EQ(janela->emAberto()->text(), QStringLiteral("      100,00"));
    guardaJanela(*janela, QStringLiteral("TfoCadCheques_lista.png"));

    janela->botao("Incluir")->click();
    EXPECT_TRUE(janela->imprimirCheque()->isChecked());
    janela->banco()->setCurrentIndex(janela->banco()->findData(2));
    janela->campo("Emissao")->setText(QStringLiteral("02/05/2026"));
    janela->campo("NumCheque")->setText(QStringLiteral("555"));
    janela->campo("Valor")->setText(QStringLiteral("1.234,50"));
    janela->beneficiado()->setCurrentIndex(janela->beneficiado()->findText(QStringLiteral("ZULMIRA")));
    // "12a" is refused with a single message, and nothing is written.
    janela->campo("Aditivo")->setText(QStringLiteral("12a"));
    guardaJanela(*janela, QStringLiteral("TfoCadCheques_cadastro.png"));
    janela->botao("Gravar")->click();
    EXPECT_EQ(inst.dialogos.textos("mensagem").size(), 1);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT COUNT(*) FROM Cheque WHERE NumCheque = '555'").toInt(), 0);

    janela->campo("Aditivo")->setText(QStringLiteral("123"));
    janela->botao("Gravar")->click();
    // "123" is stored padded to eight digits; choosing ZULMIRA stores her as payee and her code 10
    // as Cod_Clifor.
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Aditivo FROM Cheque WHERE NumCheque = '555'").toString(), QStringLiteral("00000123"));
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Beneficiado FROM Cheque WHERE NumCheque = '555'").toString(), QStringLiteral("ZULMIRA"));
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Cod_Clifor FROM Cheque WHERE NumCheque = '555'").toInt(), 10);
    EXPECT_EQ(impressos, QStringList{QStringLiteral("ZULMIRA 1.234,50")});
    // Saving with "imprimir cheque" checked prints once and refreshes the open total: 100,00 +
    // 1.234,50 = 1.334,50.
    EXPECT_EQ(janela->emAberto()->text(), QStringLiteral("    1.334,50"));

    // The same bank, number and date again, to another payee, is refused.
    janela->botao("Incluir")->click();
    // A new entry starts with the bank and issue date of the last saved cheque.
    EXPECT_EQ(janela->banco()->currentData().toInt(), 2);  // the last saved defaults
    EXPECT_EQ(janela->campo("Emissao")->text(), QStringLiteral("02/05/2026"));
    janela->campo("NumCheque")->setText(QStringLiteral("555"));
    // Typed payee text that is not in the list.
    janela->beneficiado()->setEditText(QStringLiteral("OUTRO"));
    janela->botao("Gravar")->click();
    EXPECT_EQ(inst.dialogos.textos("mensagem").last(), QStringLiteral("Registro ja existe - Key violation.\nTabela : Cheque.DB"));
    EXPECT_EQ(Consulta::escalar(*base, "SELECT COUNT(*) FROM Cheque WHERE NumCheque = '555'").toInt(), 1);
    janela->botao("Cancelar")->click();
    // Cleared before the window closes, because the printer lambda captures `impressos` by
    // reference.
    DefineImpressoraCheque(nullptr);
    janela->close();
}

TEST_P(JanelasCheque, ChequesDeClientesOrdenamPelaColunaClicadaEConferemAoGravar)
{
    cheque({{"NumCheque", "30"}, {"Sistema", "0"}, {"Cod_Clifor", 10}, {"Cod_Banco", 1}, {"Sacado", "B"}});
    cheque({{"NumCheque", "10"}, {"Sistema", "0"}, {"Cod_Clifor", 11}, {"Cod_Banco", 2}, {"Sacado", "C"}});
    cheque({{"NumCheque", "20"}, {"Sistema", "0"}, {"Cod_Clifor", 99}, {"Cod_Banco", 1}});  // customer deleted
    auto* janela = new TfoCadChequesCli;
    janela->show();
    // Opens sorted by bank, so ABC2 (cheque 10) is first; customer 99's cheque is not shown.
    EXPECT_EQ(janela->colunaOrdem(), QStringLiteral("Banco"));
    ASSERT_EQ(janela->modelo()->rowCount(), 2);
    EXPECT_EQ(janela->modelo()->linha(0).value("ABREV").toString(), QStringLiteral("ABC2"));
    // The sorted column's header gets a background; clicking another column moves it there.
    EXPECT_TRUE(janela->modelo()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    janela->grade()->horizontalHeader()->sectionClicked(3);  // "Sacado"
    EXPECT_EQ(janela->colunaOrdem(), QStringLiteral("Sacado"));
    EXPECT_EQ(janela->modelo()->linha(0).value("NumCheque").toString(), QStringLiteral("30"));
    EXPECT_TRUE(janela->modelo()->headerData(3, Qt::Horizontal, Qt::BackgroundRole).isValid());
    EXPECT_FALSE(janela->modelo()->headerData(1, Qt::Horizontal, Qt::BackgroundRole).isValid());
    // With the Sacado order, row 1 is cheque 10 whose Sacado is "C", so searching "c" puts the
    // cursor there.
    janela->Pesquisa(QStringLiteral("c"));
    EXPECT_EQ(janela->grade()->currentIndex().row(), 1);
    guardaJanela(*janela, QStringLiteral("TfoCadChequesCli_lista.png"));

    janela->botao("Incluir")->click();
    // Saving an empty entry stops at ValidaCheque's first check.
    janela->botao("Gravar")->click();
    EXPECT_EQ(inst.dialogos.textos("mensagem"), QStringList{QStringLiteral("Banco inválido")});
    janela->banco()->setCurrentIndex(janela->banco()->findData(1));
    janela->campo("NumCheque")->setText(QStringLiteral("40"));
    janela->campo("Emissao")->setText(QStringLiteral("03/05/2026"));
    janela->campo("Valor")->setText(QStringLiteral("77,70"));
    janela->cliente()->setCurrentIndex(janela->cliente()->findData(11));
    guardaJanela(*janela, QStringLiteral("TfoCadChequesCli_cadastro.png"));
    janela->botao("Gravar")->click();
    // The new cheque is stored with Sistema "0", appears in the list, and gets the cursor.
    EXPECT_EQ(janela->modelo()->rowCount(), 3);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Sistema FROM Cheque WHERE NumCheque = '40'").toString(), QStringLiteral("0"));
    EXPECT_EQ(janela->modelo()->linha(janela->grade()->currentIndex().row()).value("NumCheque").toString(), QStringLiteral("40"));

    // Alterar finds the row under the cursor and saves the change in place.
    janela->botao("Alterar")->click();
    // Alterar switches to the edit page filled from the row; Gravar updates that row and goes back
    // to the list without adding one.
    EXPECT_EQ(janela->paginas()->currentIndex(), 1);
    EXPECT_EQ(janela->campo("Valor")->text(), QStringLiteral("77,70"));
    janela->campo("Sacado")->setText(QStringLiteral("NOVO SACADO"));
    janela->botao("Gravar")->click();
    EXPECT_EQ(janela->paginas()->currentIndex(), 0);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT Sacado FROM Cheque WHERE NumCheque = '40'").toString(), QStringLiteral("NOVO SACADO"));
    EXPECT_EQ(janela->modelo()->rowCount(), 3);

    // Answers yes to the delete confirmation.
    inst.dialogos.responde(true);  // Confirma exclusao
    janela->botao("Excluir")->click();
    EXPECT_EQ(janela->modelo()->rowCount(), 2);
    EXPECT_EQ(Consulta::escalar(*base, "SELECT COUNT(*) FROM Cheque WHERE NumCheque = '40'").toInt(), 0);

    // A row another desk deleted meanwhile is not found.
    ASSERT_TRUE(Consulta(*base, "DELETE FROM Cheque WHERE NumCheque = '10'").executa());
    janela->grade()->setCurrentIndex(janela->modelo()->index(1, 0));
    ASSERT_EQ(janela->modelo()->linha(1).value("NumCheque").toString(), QStringLiteral("10"));
    janela->botao("Alterar")->click();
    // Alterar rechecks the row in the database, reports it missing and stays on the list page.
    EXPECT_EQ(inst.dialogos.textos("mensagem").last(), QStringLiteral("Registro não existe"));
    EXPECT_EQ(janela->paginas()->currentIndex(), 0);
    janela->close();
}

TEST_P(JanelasCheque, RelatorioDeChequesConfereAsDatasEMostraAPrevia)
{
    cheque({{"NumCheque", "A"}, {"Cod_Clifor", 10}, {"Vencimento", QDate(2026, 6, 1)}});
    int registros = -1;
    // Replaces the preview with a counter of the report's records; -1 means no report was shown.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) { registros = int(r.registros().size()); });
    auto* janela = new TfoRelCheques;
    janela->show();
    guardaJanela(*janela, QStringLiteral("TfoRelCheques.png"));
    // An impossible date is reported as an error and no report is built.
    janela->emissaoInicial()->setText(QStringLiteral("31/02/2026"));
    janela->ImprimirClick();
    EXPECT_EQ(registros, -1);
    EXPECT_EQ(inst.dialogos.textos("erro").size(), 1);
    janela->emissaoInicial()->setText(QStringLiteral("01/01/2026"));
    janela->emissaoFinal()->setText(QStringLiteral("31/12/2026"));
    janela->vencimentoInicial()->setText(QStringLiteral("01/01/2026"));
    janela->vencimentoFinal()->setText(QStringLiteral("31/12/2026"));
    janela->ImprimirClick();
    // The one cheque (issued 01/05, due 01/06/2026) falls in both 2026 ranges.
    EXPECT_EQ(registros, 1);
    DefineVisualizadorRelatorio(nullptr);
    janela->close();
}

// Each window test runs once per database type, like the other suites.
INSTANTIATE_TEST_SUITE_P(Bases, JanelasCheque, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
