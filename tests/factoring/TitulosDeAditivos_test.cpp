// The bought titles' reports: the query of each order, the grouped report as pages, and the
// per-contratante text listing.
#include "../reports/ListagemTeste.h"
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/Impressao.h"
#include "core/RelatorioBandas.h"
#include "factoring/TitulosDeAditivos.h"
#include "factoring/ui/JanelasTitulosAditivos.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

#include <QImage>
#include <gtest/gtest.h>

namespace {

constexpr int kAlfa = 501;   // a second contratante, first by name
// The second sacado. Its GRAMADO/RS address is printed under T4, which is the only open title of
// ALFA CONTRATANTE.
constexpr int kSacadoOnze = 11;

// This fixture holds five titles that fall due in April 2024. They belong to two contratantes and
// two sacados, with three payment rows and two rows that no query may return. Every test built on
// it runs once for each database type.
class TitulosDeAditivos : public AditivoTeste {
protected:
    void SetUp() override
    {
        AditivoTeste::SetUp();
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", kAlfa}, {"NOME", "ALFA CONTRATANTE"}, {"SISTEMA", "1"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", kSacadoOnze}, {"NOME", "SACADO ONZE"}, {"SISTEMA", "0"},
                                        {"CIDADE", "GRAMADO"}, {"ESTADO", "RS"}});
        // Cod_Clifor 10 gets its city through an update, not a new row. The paid-titles listing
        // expects CANELA/RS under T5, whose sacado is kSacado.
        Consulta(*base, QStringLiteral("UPDATE Clifor SET CIDADE = 'CANELA', ESTADO = 'RS' WHERE Cod_Clifor = 10")).executa();
        aditivo = novoAditivo();
        // T1, T2, T3 and T5 share the one aditivo. T2 has a saldo of 0 and T5 a saldo of -50,
        // which makes them the paid titles; T1, T3 and T4 stay open.
        titulo("T1", kSacado, kContratante, aditivo, 1000, 1000, {2024, 4, 10}, {2024, 3, 1});
        titulo("T2", kSacadoOnze, kContratante, aditivo, 2000, 0, {2024, 4, 10}, {2024, 3, 1});
        titulo("T3", kSacado, kContratante, aditivo, 500, 500, {2024, 4, 20}, {2024, 3, 5});
        // T4 is the only title with an empty Contrato, so its aditivo columns come back null.
        titulo("T4", kSacadoOnze, kAlfa, QString(), 3000, 3000, {2024, 4, 15}, {2024, 2, 20});
        titulo("T5", kSacado, kAlfa, aditivo, 800, -50, {2024, 4, 10}, {2024, 3, 10});
        // Neither a payable title nor another branch's.
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "1"}, {"Cod_Clifor", kContratante}, {"DUPLICATA", "P1"},
                                          {"DATA_ENT", QDate(2024, 3, 1)}, {"DATA_EMI", QDate(2024, 3, 1)},
                                          {"DATA_VEN", QDate(2024, 4, 10)}, {"VALOR", 9.0}, {"Saldo", 9.0}, {"Contratant", kAlfa}});
        // P1 carries SISTEMA "1" and F2 is in branch 2. Both fall due on 10/04 under ALFA
        // CONTRATANTE, yet none of the expected lists below contains them.
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 2}, {"SISTEMA", "0"}, {"Cod_Clifor", kSacado}, {"DUPLICATA", "F2"},
                                          {"DATA_ENT", QDate(2024, 3, 1)}, {"DATA_EMI", QDate(2024, 3, 1)},
                                          {"DATA_VEN", QDate(2024, 4, 10)}, {"VALOR", 9.0}, {"Saldo", 9.0}, {"Contratant", kAlfa}});
        // T2 has one payment, on 12/04. T5 has two, on 14/04 and 16/04. The listings show 16/04
        // for T5, and they leave T2 out when the payment range is 15/04 to 16/04.
        baixa("T2", kSacadoOnze, {2024, 3, 1}, 1, {2024, 4, 12});
        baixa("T5", kSacado, {2024, 3, 10}, 1, {2024, 4, 14});
        baixa("T5", kSacado, {2024, 3, 10}, 2, {2024, 4, 16});
    }
    // The other fields are derived from the number and the value. Vlr_Desag is one hundredth of
    // the value, so T4's 3000 gives 30. The fees are the same for every title. "T5" yields
    // NUM_REGIST "REGT5" and OBS1 "OBS T5", which are the texts the listings are checked for.
    void titulo(const char* numero, int sacado, int contratante, const QString& contrato, double valor, double saldo, QDate venc,
                QDate entrada)
    {
        GravaLinha(*base, "Duplicat.DB",
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", sacado}, {"DUPLICATA", numero}, {"DATA_ENT", entrada},
                    {"DATA_EMI", entrada}, {"DATA_VEN", venc}, {"VALOR", valor}, {"Saldo", saldo}, {"Contratant", contratante},
                    {"Contrato", contrato}, {"Vlr_Desag", valor / 100}, {"Vlr_AdVal", 1.0}, {"Taxa_Cobr", 2.5}, {"Vlr_IOF", 0.5},
                    {"Vlr_CPMF", 0.25}, {"Dias_Prorr", 2}, {"NUM_REGIST", QStringLiteral("REG") + QLatin1String(numero)},
                    {"OBS1", QStringLiteral("OBS ") + QLatin1String(numero)}});
    }
    // Writes one payment row. It points at its title by number, sacado and entry date, and Num_Seq
    // tells two payments of the same title apart.
    void baixa(const char* numero, int sacado, QDate entrada, int seq, QDate pagamento)
    {
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", sacado}, {"DUPLICATA", numero},
                                          {"DATA_ENT", entrada}, {"Num_Seq", seq}, {"DATA_PAG", pagamento}, {"VALOR", 100.0}});
    }
    // Branch 1, every position, April 2024. For the Emissão order, the same two dates bound the
    // entry date instead of the due date.
    FiltroTitulosAditivos filtro(OrdemTitulosAditivos o) const
    {
        FiltroTitulosAditivos f;
        f.filial = 1;
        f.ordem = o;
        f.posicao = PosicaoTitulos::Todos;
        f.inicio = QDate(2024, 4, 1);
        f.fim = QDate(2024, 4, 30);
        return f;
    }
    // Each row as "Ordem|Dado1|Dado2|Duplicata".
    QStringList linhas(const FiltroTitulosAditivos& f, QList<QVariantMap>* r = nullptr)
    {
        QList<QVariantMap> registros;
        QString erro;
        // A failed read is recorded as a failed expectation with its error text. The rows are
        // still built from whatever registros holds.
        EXPECT_TRUE(LeTitulosAditivos(*base, f, &registros, &erro)) << erro.toStdString();
        QStringList l;
        // Only QDate values are cut to day and month, so a due date in Ordem or Dado1 reads
        // "10/04". Names and numbers pass through toString unchanged.
        auto txt = [](const QVariant& v) {
            return v.typeId() == QMetaType::QDate ? v.toDate().toString(QStringLiteral("dd/MM")) : v.toString();
        };
        for (const QVariantMap& m : registros)
            l << QStringList{txt(m[QStringLiteral("Ordem")]), txt(m[QStringLiteral("Dado1")]), txt(m[QStringLiteral("Dado2")]),
                             m[QStringLiteral("Duplicata")].toString().trimmed()}
                     .join(QLatin1Char('|'));
        // The raw records are handed out only when a list is passed. The report tests and the
        // Taxa_Mes checks use them.
        if (r)
            *r = registros;
        return l;
    }
    // The contract key returned by novoAditivo. It is written into Contrato for every title except
    // T4.
    QString aditivo;
};

TEST_P(TitulosDeAditivos, ConsultaDeCadaOrdemEFiltros)
{
    using O = OrdemTitulosAditivos;
    // In Contratante order, Ordem holds the contratante's name, Dado1 the due date and Dado2 the
    // sacado. ALFA comes before CONTRATANTE UM, and within ALFA, T5 (10/04) comes before T4
    // (15/04).
    EXPECT_EQ(linhas(filtro(O::Contratante)),
              (QStringList{"ALFA CONTRATANTE|10/04|SACADO DEZ|T5", "ALFA CONTRATANTE|15/04|SACADO ONZE|T4",
                           "CONTRATANTE UM|10/04|SACADO DEZ|T1", "CONTRATANTE UM|10/04|SACADO ONZE|T2",
                           "CONTRATANTE UM|20/04|SACADO DEZ|T3"}));
    // Sacado order swaps the roles: Dado1 holds the due date and Dado2 the contratante.
    EXPECT_EQ(linhas(filtro(O::Sacado)),
              (QStringList{"SACADO DEZ|10/04|ALFA CONTRATANTE|T5", "SACADO DEZ|10/04|CONTRATANTE UM|T1",
                           "SACADO DEZ|20/04|CONTRATANTE UM|T3", "SACADO ONZE|10/04|CONTRATANTE UM|T2",
                           "SACADO ONZE|15/04|ALFA CONTRATANTE|T4"}));
    // Vencimento order keys on the due date. The three titles due 10/04 come first, with ALFA's T5
    // ahead of CONTRATANTE UM's T1 and T2.
    EXPECT_EQ(linhas(filtro(O::Vencimento)),
              (QStringList{"10/04|ALFA CONTRATANTE|SACADO DEZ|T5", "10/04|CONTRATANTE UM|SACADO DEZ|T1",
                           "10/04|CONTRATANTE UM|SACADO ONZE|T2", "15/04|ALFA CONTRATANTE|SACADO ONZE|T4",
                           "20/04|CONTRATANTE UM|SACADO DEZ|T3"}));
    // "Emissão" filters and groups by the entry date, whatever the due date.
    FiltroTitulosAditivos e = filtro(O::Emissao);
    // With entry dates from 01/03 to 05/03, T5 (entered 10/03) and T4 (entered 20/02) drop out,
    // even though both fall due in April.
    e.inicio = QDate(2024, 3, 1);
    e.fim = QDate(2024, 3, 5);
    EXPECT_EQ(linhas(e), (QStringList{"01/03|CONTRATANTE UM|SACADO DEZ|T1", "01/03|CONTRATANTE UM|SACADO ONZE|T2",
                                      "05/03|CONTRATANTE UM|SACADO DEZ|T3"}));

    // maior is the text given for valorMaior, in the Brazilian format such as "1.500,00". A pessoa
    // of 0 keeps every contratante and sacado.
    struct Caso {
        const char* nome;
        PosicaoTitulos posicao;
        const char* maior;
        O ordem;
        int pessoa;
        QStringList duplicatas;
    };
    // Traced on the SetUp data. Open titles exclude T5 (saldo -50) and T2 (saldo 0), and paid
    // keeps exactly those two. "Above 1.500,00" keeps T4 (3000) and T2 (2000). ALFA has T5 and T4.
    // SACADO ONZE has T2 (10/04) and then T4 (15/04). Under the Vencimento order the pessoa is
    // ignored, so all five titles come back.
    const QList<Caso> casos{
        {"em aberto", PosicaoTitulos::EmAberto, "0", O::Contratante, 0, {"T4", "T1", "T3"}},
        {"pagos (saldo zero ou negativo)", PosicaoTitulos::Pagos, "", O::Contratante, 0, {"T5", "T2"}},
        {"valor maior que", PosicaoTitulos::Todos, "1.500,00", O::Contratante, 0, {"T4", "T2"}},
        {"um contratante", PosicaoTitulos::Todos, "0", O::Contratante, kAlfa, {"T5", "T4"}},
        {"um sacado", PosicaoTitulos::Todos, "0", O::Sacado, kSacadoOnze, {"T2", "T4"}},
        {"a pessoa só vale na sua ordem", PosicaoTitulos::Todos, "0", O::Vencimento, kSacadoOnze, {"T5", "T1", "T2", "T4", "T3"}},
    };
    for (const Caso& c : casos) {
        FiltroTitulosAditivos f = filtro(c.ordem);
        f.posicao = c.posicao;
        f.valorMaior = QString::fromUtf8(c.maior);
        f.pessoa = c.pessoa;
        QStringList d;
        // Only the Duplicata field, section 3 of each row, is compared. These cases therefore
        // check which titles come back and in what order.
        for (const QString& l : linhas(f))
            d << l.section(QLatin1Char('|'), 3);
        EXPECT_EQ(d, c.duplicatas) << c.nome;
    }

    // Every value bound; a title without aditivo has empty aditivo columns.
    QString sql, erro;
    QVariantList valores;
    FiltroTitulosAditivos f = filtro(O::Sacado);
    f.valorMaior = QStringLiteral("10");
    f.pessoa = kSacado;
    // Builds the query text alone, without running it. Each '?' must have a bound value, including
    // valorMaior and pessoa, and the text must contain no double quote.
    ASSERT_TRUE(MontaConsultaTitulosAditivos(f, &sql, &valores, &erro));
    EXPECT_EQ(sql.count(QLatin1Char('?')), valores.size());
    EXPECT_FALSE(sql.contains(QLatin1Char('"')));
    QList<QVariantMap> r;
    // In Contratante order, r[0] is T5 and r[1] is T4. T4 is the title without an aditivo, so its
    // Taxa_Mes is null.
    linhas(filtro(O::Contratante), &r);
    ASSERT_EQ(r.size(), 5);
    EXPECT_TRUE(r[1][QStringLiteral("Taxa_Mes")].isNull());
    EXPECT_DOUBLE_EQ(r[0][QStringLiteral("Taxa_Mes")].toDouble(), 3.0);
    // A valorMaior that is not a number makes the read fail with this message instead of returning
    // rows.
    f.valorMaior = QStringLiteral("dez");
    EXPECT_FALSE(LeTitulosAditivos(*base, f, &r, &erro));
    EXPECT_EQ(erro, QStringLiteral("Valor inválido: dez"));
}

TEST_P(TitulosDeAditivos, RelatorioAgrupadoComSomasPorGrupoETotalGeral)
{
    GaranteAplicacao();
    // Contratante order groups by name. Emissão groups by entry date, after the start is moved
    // back to 1 January so that T4, entered 20/02, is included.
    for (OrdemTitulosAditivos o : {OrdemTitulosAditivos::Contratante, OrdemTitulosAditivos::Emissao}) {
        FiltroTitulosAditivos f = filtro(o);
        if (o == OrdemTitulosAditivos::Emissao)
            f.inicio = QDate(2024, 1, 1);
        QList<QVariantMap> r;
        linhas(f, &r);
        auto rel = MontaRelTitulosDeAditivos(o, r, QStringLiteral("CONTAS A RECEBER"), QStringLiteral("FILIAL UM"),
                                             QDateTime(QDate(2026, 12, 14), QTime(10, 0)));
        // The sums the footers print, read off their elements while the pages are laid out.
        QStringList somas;
        // Every band of type RodapeGrupo gets a hook, including the grand total. The hook records
        // the band's label (element 0) and each computed value, joined with '|', and then returns
        // true.
        for (Banda& b : rel->bandas())
            if (b.tipo == TipoBanda::RodapeGrupo)
                b.antesDeImprimir = [&somas](Banda& banda, const RelatorioBandas& rr) {
                    QStringList l{banda.elementos[0].texto};
                    for (int i = 1; i < int(banda.elementos.size()); ++i)
                        l << banda.elementos[i].calcula(rr);
                    somas << l.join(QLatin1Char('|'));
                    return true;
                };
        EXPECT_TRUE(rel->paisagem);
        // All five titles fit on one landscape page in both orders.
        ASSERT_EQ(rel->quantidadePaginas(), 1);
        if (o == OrdemTitulosAditivos::Contratante) {
            // ALFA's footer sums T5 and T4: 800+3000 gives 3.800,00 and 8+30 gives 38,00. The next
            // four columns are two titles times 1,00, 2,50, 0,50 and 0,25. The saldo is -50+3000,
            // giving 2.950,00. CONTRATANTE UM's three titles give 3.500,00 and a saldo of
            // 1000+0+500 = 1.500,00. The grand total adds both footers.
            EXPECT_EQ(somas, (QStringList{"TOTAL DO CONTRATANTE: |3.800,00|38,00|2,00|5,00|1,00|0,50|2.950,00",
                                          "TOTAL DO CONTRATANTE: |3.500,00|35,00|3,00|7,50|1,50|0,75|1.500,00",
                                          "TOTAL GERAL: |7.300,00|73,00|5,00|12,50|2,50|1,25|4.450,00"}));
        } else {
            ASSERT_EQ(somas.size(), 5);  // four entry dates and the grand total
            EXPECT_TRUE(somas[0].startsWith(QStringLiteral("TOTAL DA EMISSÃO: |3.000,00|"))) << somas[0].toStdString();
        }
        const QImage img = rel->imagemPagina(1, 96);
        // 1123 by 794 pixels is an A4 page in landscape at 96 dpi.
        EXPECT_EQ(img.size(), QSize(1123, 794));
        const QString dir = PastaCaptura();
        // Page images are written only when a capture folder is set. The order's number goes into
        // the file name, so the two loop passes write separate files.
        if (!dir.isEmpty())
            img.save(dir + QStringLiteral("/TitulosDeAditivos_%1.png").arg(int(o)));
    }
}

// Uses the same titles, printed as a text listing into the file named by porta. Each contratante
// starts its own page of 66 lines.
class TitulosPorContratante : public TitulosDeAditivos {
protected:
    void SetUp() override
    {
        TitulosDeAditivos::SetUp();
        porta = ImprimeEmArquivoTeste(inst, QStringLiteral("FILIAL UM"));
    }
    void TearDown() override { EncerraImpressaoTeste(); }
    // Due in April, any entry date, payment between 15/04 and 16/04. The payment range is read
    // only for the Pagos position.
    FiltroTitulosContratante filtroTexto(PosicaoTitulos p) const
    {
        FiltroTitulosContratante f;
        f.filial = 1;
        f.posicao = p;
        f.vencInicio = QDate(2024, 4, 1);
        f.vencFim = QDate(2024, 4, 30);
        f.emiInicio = QDate(1900, 1, 1);
        f.emiFim = QDate(2999, 12, 31);
        f.pagInicio = QDate(2024, 4, 15);
        f.pagFim = QDate(2024, 4, 16);
        return f;
    }
    QStringList imprime(const FiltroTitulosContratante& f)
    {
        // The file is removed first, so the lines read back come from this print alone.
        QFile::remove(porta);
        EXPECT_TRUE(ImprimeTitulosPorContratante(*base, f));
        return LinhasImpressas(porta);
    }
    QString porta;
};

TEST_P(TitulosPorContratante, UmaPaginaPorContratanteComSubtotaisPorVencimento)
{
    const QStringList l = imprime(filtroTexto(PosicaoTitulos::Todos));
    // At least two pages, one for each contratante that has an April title.
    ASSERT_GE(l.size(), 2 * 66);
    const QString titulo = QStringLiteral("RELACAO DE TITULOS   -   CONTRATANTE: ");
    EXPECT_TRUE(l[2].startsWith(titulo + QStringLiteral("ALFA CONTRATANTE")));
    EXPECT_TRUE(l[2].endsWith(QStringLiteral("PAG..:0000000001")));
    EXPECT_EQ(l[4], QStringLiteral("Vencimento Prr Sacado") + QString(30, QLatin1Char(' '))
                        + QStringLiteral("Nr.Reg.Banco         Documento  Entrada    Pagamento         Valor        Saldo"));
    EXPECT_EQ(l[5], QString(131, QLatin1Char('-')));
    // T5: overpaid, its last payment shown.
    EXPECT_EQ(l[6], LinhaColunas({{1, "10/04/2024"}, {12, "  2"}, {16, "SACADO DEZ"}, {52, "REGT5"}, {73, "T5"}, {84, "10/03/2024"},
                                  {95, "16/04/2024"}, {106, "      800,00"}, {119, "      -50,00"}}));
    // The dashes cover the Valor and Saldo fields above the 10/04 subtotal. That subtotal repeats
    // T5, the only title due that day.
    EXPECT_EQ(l[7], QString(105, QLatin1Char(' ')) + QString(25, QLatin1Char('-')));
    EXPECT_EQ(l[8], LinhaColunas({{85, "TOTAL DO VENCIMENTO:"}, {106, "      800,00"}, {119, "      -50,00"}}));
    EXPECT_EQ(l[9], QString());
    EXPECT_TRUE(l[10].startsWith(QStringLiteral("15/04/2024")));
    // LinhaColunas counts columns from 1, so the Pagamento field at column 95 is mid(94, 10) here.
    // T4 has no payment row, so the field is blank.
    EXPECT_EQ(l[10].mid(94, 10).trimmed(), QString());  // still open: no payment date
    // ALFA's total: 800+3000 gives 3.800,00, and the saldo -50+3000 gives 2.950,00.
    EXPECT_EQ(l[14], LinhaColunas({{85, "TOTAL GERAL........:"}, {106, "    3.800,00"}, {119, "    2.950,00"}}));
    // The next contratante on a page of its own, numbered from 1 again, its own total only.
    const int p2 = 66;
    EXPECT_TRUE(l[p2 + 2].startsWith(titulo + QStringLiteral("CONTRATANTE UM")));
    EXPECT_TRUE(l[p2 + 2].endsWith(QStringLiteral("PAG..:0000000001")));
    // Line p2+6 holds T1 and line p2+7 holds T2, both due 10/04. T2 shows its one payment date,
    // 12/04.
    EXPECT_EQ(l[p2 + 7].mid(72, 2), QStringLiteral("T2"));
    EXPECT_EQ(l[p2 + 7].mid(94, 10), QStringLiteral("12/04/2024"));
    EXPECT_TRUE(l.mid(p2).contains(LinhaColunas({{85, "TOTAL GERAL........:"}, {106, "    3.500,00"}, {119, "    1.500,00"}})));
    // Printing writes a system log line with the window's name and caption.
    EXPECT_EQ(LinhasLogSistema(*base).last(), QStringLiteral("R FoTitulosPorContratante Relação de Títulos por Contratante"));
}

TEST_P(TitulosPorContratante, PagosPeloPeriodoDePagamentoSemSubtotaisNoMesmoDia)
{
    // With only 10/04 as the due date, T5 and T2 are the paid titles in range; T1 is still open.
    FiltroTitulosContratante f = filtroTexto(PosicaoTitulos::Pagos);
    f.vencInicio = f.vencFim = QDate(2024, 4, 10);
    f.observacoes = true;
    f.enderecoSacado = true;
    const QStringList l = imprime(f);
    ASSERT_GE(l.size(), 2 * 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("RELACAO DE TITULOS PAGOS   -   CONTRATANTE: ALFA CONTRATANTE")));
    // T5's payment in the period, not its last one; then its note and its sacado's city.
    EXPECT_EQ(l[6].mid(94, 10), QStringLiteral("16/04/2024"));
    EXPECT_EQ(l[7], QStringLiteral("*** Obs.: OBS T5"));
    EXPECT_EQ(l[8], QStringLiteral("*** Cidade: CANELA *** UF: RS"));
    EXPECT_EQ(l[9], QString(105, QLatin1Char(' ')) + QString(25, QLatin1Char('-')));
    EXPECT_EQ(l[10], LinhaColunas({{85, "TOTAL GERAL........:"}, {106, "      800,00"}, {119, "      -50,00"}}));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("TOTAL DO VENCIMENTO")));
    // T2 was paid before the period: its contratante's page holds only the header and a zero total.
    const int p2 = 66;
    EXPECT_TRUE(l[p2 + 2].contains(QStringLiteral("CONTRATANTE UM")));
    EXPECT_EQ(l[p2 + 6], LinhaColunas({{85, "TOTAL GERAL........:"}, {106, "        0,00"}, {119, "        0,00"}}));
    EXPECT_FALSE(l.join('\n').contains(QStringLiteral("REGT2")));
}

TEST_P(TitulosPorContratante, DatasForaDeOrdemRecusadas)
{
    int campo = -1;
    FiltroTitulosContratante f = filtroTexto(PosicaoTitulos::Todos);
    // A filter whose ranges are all in order gives an empty message.
    EXPECT_TRUE(ConfereTitulosContratante(f, &campo).isEmpty());
    f.pagFim = QDate(2024, 1, 1);
    EXPECT_TRUE(ConfereTitulosContratante(f, &campo).isEmpty());  // only "Pagos" reads the payment range
    f.posicao = PosicaoTitulos::Pagos;
    EXPECT_EQ(ConfereTitulosContratante(f, &campo), QStringLiteral("Pagamento Final não pode ser menor que a Inicial."));
    EXPECT_EQ(campo, 2);
    f.vencFim = QDate(2024, 1, 1);
    EXPECT_EQ(ConfereTitulosContratante(f, &campo), QStringLiteral("Vencimento Final não pode ser menor que a Inicial."));
    f.emiFim = QDate(1800, 1, 1);
    // With the emission, due and payment ranges all reversed, the emission message is returned and
    // campo is 0. So emission is checked first, then the due range, then payment.
    EXPECT_EQ(ConfereTitulosContratante(f, &campo), QStringLiteral("Emissão Final não pode ser menor que a Inicial."));
    EXPECT_EQ(campo, 0);
}


// Opens the program's own windows on the same data. Before each test, the customer code range 1 to
// 400 is written for branch 1.
class JanelasTitulosDeAditivos : public TitulosPorContratante {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        TitulosPorContratante::SetUp();
        Consulta(*base, QStringLiteral("UPDATE Limitcod SET Cod_IniCli = 1, Cod_FimCli = 400 WHERE Filial = 1")).executa();
    }
    // The report viewer is cleared and the program's windows are closed before the printing
    // teardown runs.
    void TearDown() override
    {
        DefineVisualizadorRelatorio(nullptr);
        FechaJanelasPrograma();
        TitulosPorContratante::TearDown();
    }
};

TEST_P(JanelasTitulosDeAditivos, TitulosDeAditivosPelaOrdemEPessoaEscolhidas)
{
    auto* w = qobject_cast<TFoTitulosdeAditivos*>(AbrePeloMenu("Relatórios > Movimento > Títulos de Aditivos", "TFoTitulosdeAditivos"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relação de Títulos de Aditivos"));
    // The defaults are Vencimento order, Em Aberto, a value of 0, and no person box, which matches
    // the Vencimento order ignoring the pessoa.
    EXPECT_EQ(w->cbOrdem->currentText(), QStringLiteral("Vencimento"));
    EXPECT_EQ(w->cbPosicao->currentText(), QStringLiteral("Em Aberto"));
    EXPECT_EQ(w->edValor->text(), QStringLiteral("0"));
    EXPECT_EQ(w->lbDataIni->text(), QStringLiteral("Vencimento Inicial"));
    EXPECT_FALSE(w->gbPessoa->isVisible());
    // Index 3 is Emissão, index 1 is Sacado and index 0 is Contratante. The date labels and the
    // person box follow the order chosen.
    w->cbOrdem->setCurrentIndex(3);
    EXPECT_EQ(w->lbDataFim->text(), QStringLiteral("Emissão Final"));
    w->cbOrdem->setCurrentIndex(1);
    EXPECT_TRUE(w->gbPessoa->isVisible());
    EXPECT_EQ(w->gbPessoa->title(), QStringLiteral("Sacado"));
    EXPECT_EQ(w->cbPessoas->count(), 2);  // the customer range
    w->cbOrdem->setCurrentIndex(0);
    EXPECT_EQ(w->gbPessoa->title(), QStringLiteral("Contratante"));
    ASSERT_EQ(w->cbPessoas->count(), 2);
    EXPECT_EQ(w->cbPessoas->itemText(0), QStringLiteral("ALFA CONTRATANTE"));
    EXPECT_FALSE(w->cbPessoas->isVisible());
    // The person combo appears only after the option to select a single person is checked.
    w->rbSelecionar->setChecked(true);
    EXPECT_TRUE(w->cbPessoas->isVisible());
    w->edDataIni->setText(QStringLiteral("01/04/2024"));
    w->edDataFim->setText(QStringLiteral("30/04/2024"));
    w->cbPosicao->setCurrentIndex(2);
    GuardaCaptura(w, QStringLiteral("TFoTitulosdeAditivos"));

    int paginas = 0;
    QStringList duplicatas;
    // The hook replaces showing the report. It counts the pages and collects each title's number.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) {
        paginas = r.quantidadePaginas();
        for (const QVariantMap& m : r.registros())
            duplicatas << m.value(QStringLiteral("Duplicata")).toString().trimmed();
        const QString dir = PastaCaptura();
        if (!dir.isEmpty())
            r.imagemPagina(1, 110).save(dir + QStringLiteral("/TFoQRTitulosDeAditivos.png"));
    });
    w->btnOk->click();
    EXPECT_EQ(paginas, 1);
    EXPECT_EQ(duplicatas, (QStringList{"T5", "T4"}));
    EXPECT_TRUE(w->btnFechar->hasFocus() || !QApplication::focusWidget());
    EXPECT_EQ(LinhasLogSistema(*base).last(), QStringLiteral("R FoTitulosdeAditivos Relação de Títulos de Aditivos"));

    // An end date before the start stops the report before anything reaches the viewer. The error
    // goes to the dialog log.
    w->edDataFim->setText(QStringLiteral("01/03/2024"));
    duplicatas.clear();
    w->btnOk->click();
    EXPECT_TRUE(duplicatas.isEmpty());
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("erro: Data Final não pode ser menor que a Inicial."));

    // The report form goes with the window.
    ASSERT_NE(Janelas().instancia(QStringLiteral("TFoQRTitulosDeAditivos")), nullptr);
    w->close();
    // Flushing the deferred deletes lets the closed window be destroyed, and its report form goes
    // with it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(Janelas().instancia(QStringLiteral("TFoQRTitulosDeAditivos")), nullptr);
}

TEST_P(JanelasTitulosDeAditivos, TitulosPorContratanteImprimeEGuardaAsEscolhas)
{
    auto* w = qobject_cast<TFoTitulosPorContratante*>(
        AbrePeloMenu("Relatórios > Movimento > Títulos por Contratante", "TFoTitulosPorContratante"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Relação de Títulos por Contratante"));
    EXPECT_EQ(w->cbPosicao->currentText(), QStringLiteral("Em Aberto"));
    EXPECT_EQ(w->cbContratantes->count(), 2);
    w->edVencIni->setText(QStringLiteral("01/04/2024"));
    w->edVencFim->setText(QStringLiteral("30/04/2024"));
    w->ckEndereco->setChecked(true);
    GuardaCaptura(w, QStringLiteral("TFoTitulosPorContratante"));
    w->btnImprimir->click();
    const QStringList l = LinhasImpressas(porta);
    ASSERT_GE(l.size(), 66);
    EXPECT_TRUE(l[2].startsWith(QStringLiteral("RELACAO DE TITULOS EM ABERTO   -   CONTRATANTE: ALFA CONTRATANTE")));
    EXPECT_EQ(l[7], QStringLiteral("*** Cidade: GRAMADO *** UF: RS"));
    EXPECT_TRUE(w->isVisible());
    // An emission end date in 1800 is refused, and the focus moves to that box.
    w->edEmiFim->setText(QStringLiteral("01/01/1800"));
    w->btnImprimir->click();
    EXPECT_EQ(inst.dialogos.registro.last(), QStringLiteral("erro: Emissão Final não pode ser menor que a Inicial."));
    EXPECT_TRUE(w->edEmiFim->hasFocus() || !QApplication::focusWidget());
    w->edEmiFim->setText(QStringLiteral("31/12/2999"));
    w->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The dates and the address choice come back.
    w = qobject_cast<TFoTitulosPorContratante*>(AbrePeloMenu("Relatórios > Movimento > Títulos por Contratante", "TFoTitulosPorContratante"));
    // The reopened window shows the due dates and the address choice that were set before it was
    // closed.
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->edVencIni->text(), QStringLiteral("01/04/2024"));
    EXPECT_TRUE(w->ckEndereco->isChecked());
}

// Each fixture runs against both SQLite and PostgreSQL, and NomeBase names the instances.
INSTANTIATE_TEST_SUITE_P(Bases, TitulosDeAditivos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, TitulosPorContratante, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
INSTANTIATE_TEST_SUITE_P(Bases, JanelasTitulosDeAditivos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
