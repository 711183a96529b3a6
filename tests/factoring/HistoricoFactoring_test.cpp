// The history reports of contratantes and sacados: their work rows, the report forms and the
// windows opened from the menu.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Dinheiro.h"
#include "core/RelatorioBandas.h"
#include "factoring/HistoricoFactoring.h"
#include "factoring/ui/JanelasHistorico.h"

#include <QApplication>
#include <QPointer>
#include <QComboBox>
#include <QImage>
#include <QPushButton>
#include <QRadioButton>
#include <gtest/gtest.h>

namespace {

// A fixed "today": due dates are set as offsets from it, so a title is overdue or still open by
// the sign of its offset.
const QDate kHoje(2024, 5, 10);

class HistoricoFactoring : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Branch 1 is the session branch for every query below.
        inst.sessao.CodigoFilial = 1;
        BaseDados& b = *base;
        // The first row gives the ranges, whatever the branch.
        GravaLinha(b, "Limitcod.DB", {{"Filial", 2}, {"Cod_IniCli", 1}, {"Cod_FimCli", 99}, {"Cod_IniFor", 600}, {"Cod_FimFor", 699}});
        // Branch 1's supplier range 500-599 holds the contratantes 500 to 503; 650 sits outside
        // it.
        GravaLinha(b, "Limitcod.DB", {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"Cod_IniFor", 500}, {"Cod_FimFor", 599}});
        pessoa(1, 500, "BRAVO FOMENTO", "PORTO", "CENTRO");
        pessoa(1, 501, "ALFA FOMENTO", "ARROIO", "");  // never had an aditivo
        pessoa(2, 502, "CHARLIE FOMENTO", "ZETA", "");  // another branch
        pessoa(1, 503, "DELTA FOMENTO", "BAGE", "");
        pessoa(2, 650, "FORA DA FAIXA", "", "");
        pessoa(1, 10, "SACADO UM", "PORTO", "");
        pessoa(1, 11, "SACADO DOIS", "PORTO", "");  // nothing bought
        aditivo(1, "00000001", 500, QDate(2024, 1, 10), 3.0, 5.0);
        aditivo(1, "00000002", 500, QDate(2024, 3, 1), 2.5, 4.0);
        aditivo(1, "00000003", 503, QDate(2024, 2, 5), 2.0, 3.0);
        // D1 is paid (balance 0) and 30 days past due, so it counts in total operations but in
        // neither open nor overdue.
        titulo(1, "D1", 500, "00000001", 1000, 0, -30, {});
        titulo(1, "D2", 500, "2", 600, 600, -1, {4, 30, 6, 2, 1, 0.5});  // the number without its zeros
        // D3 falls due in 10 days, so it is open but not overdue.
        titulo(1, "D3", 500, "00000002", 400, 400, 10, {4, 20, 4, 1, 0.5, 0});
        // E1 is two days past due, so DELTA's 200,00 is both open and overdue.
        titulo(1, "E1", 503, "00000003", 200, 200, -2, {});
        titulo(2, "F1", 500, "00000009", 999, 999, -2, {});  // another branch's title
    }
    void pessoa(int filial, int codigo, const char* nome, const char* cidade, const char* bairro)
    {
        // FANTASIA is the first five characters of the name, so CHARLIE FOMENTO gets CHARL.
        GravaLinha(*base, "Clifor.DB", {{"Filial", filial}, {"Cod_Clifor", codigo}, {"NOME", nome}, {"FANTASIA", QString::fromLatin1(nome).left(5)},
                                        {"CIDADE", cidade}, {"ENDERECO", "RUA A"}, {"NUMERO", 10}, {"BAIRRO", bairro}, {"LIMITCRED", 1500.0},
                                        {"CGC", "12345678000190"}});
    }
    void aditivo(int filial, const char* cod, int contratante, const QDate& data, double taxaMes, double taxaCobr)
    {
        GravaLinha(*base, "Aditivo.DB", {{"Filial", filial}, {"Cod_Aditiv", cod}, {"Data_Cad", data}, {"Contratant", contratante},
                                         {"Taxa_Mes", taxaMes}, {"Taxa_Cobr", taxaCobr}});
    }
    // Charges: Taxa_Cobr, Vlr_Desag, Vlr_AdVal, Vlr_IOF, Vlr_CPMF, Vlr_MP135.
    void titulo(int filial, const char* dup, int contratante, const char* contrato, double valor, double saldo, int venc,
                std::initializer_list<double> encargos)
    {
        // Every title is drawn on sacado 10 and entered on the same day; due dates are kHoje plus
        // venc days.
        QVariantMap m{{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup}, {"DATA_ENT", QDate(2024, 1, 10)}, {"VALOR", valor}, {"Saldo", saldo},
                      {"DATA_VEN", kHoje.addDays(venc)}, {"Contrato", contrato}, {"Contratant", contratante}};
        const char* campos[] = {"Taxa_Cobr", "Vlr_Desag", "Vlr_AdVal", "Vlr_IOF", "Vlr_CPMF", "Vlr_MP135"};
        int i = 0;
        // Charges are filled in the order of campos, only as many as given; an empty list leaves
        // all six unset.
        for (double e : encargos)
            m.insert(campos[i++], e);
        GravaLinha(*base, "Duplicat.DB", m);
    }
    // Amounts are compared in cents, so 2,5 becomes 250 and 1000 becomes 100000.
    static qint64 centavos(const QVariantMap& m, const char* campo)
    {
        return Dinheiro::deVariant(m.value(QString::fromLatin1(campo))).centavos();
    }
    // Doubles become cents, dates dd/MM and anything else its text, all joined with '|'; an absent
    // date gives an empty field.
    static QString resumo(const QVariantMap& m, std::initializer_list<const char*> campos)
    {
        QStringList r;
        for (const char* c : campos) {
            const QVariant v = m.value(QString::fromLatin1(c));
            if (v.metaType().id() == QMetaType::Double)
                r << QString::number(centavos(m, c));
            else if (v.metaType().id() == QMetaType::QDate)
                r << v.toDate().toString(QStringLiteral("dd/MM"));
            else
                r << v.toString();
        }
        return r.join(QLatin1Char('|'));
    }
};

TEST_P(HistoricoFactoring, ItensDaLista)
{
    const QStringList c = ItensHistorico(*base, 1, true);
    ASSERT_EQ(c.size(), 4);
    // The name is padded to 45 characters, then " - " and the code in six zero-padded digits; 12
    // letters of ALFA FOMENTO + 33 spaces = 45.
    EXPECT_EQ(c[0], QStringLiteral("TODOS") + QString(40, QLatin1Char(' ')) + QStringLiteral(" - 000000"));
    EXPECT_EQ(c[1], QStringLiteral("ALFA FOMENTO") + QString(33, QLatin1Char(' ')) + QStringLiteral(" - 000501"));
    EXPECT_EQ(CodigoItemHistorico(c[0]), 0);
    EXPECT_EQ(CodigoItemHistorico(c[3]), 503);
    // 60 characters are cut to 45, and the code is still read back after them.
    EXPECT_EQ(CodigoItemHistorico(ItemHistorico(QString(60, QLatin1Char('X')), 42)), 42);  // a long name is cut at 45
    // With the flag false the list has one item fewer.
    EXPECT_EQ(ItensHistorico(*base, 1, false).size(), 3);
}

TEST_P(HistoricoFactoring, LinhasDosContratantes)
{
    const char* campos[] = {"Filial", "NomeContratante", "Cod_Clifor", "DataPrimAditivo", "DataUltAditivo", "Taxa_Mes", "Taxa_Cobr",
                            "Vlr_Dupl", "Vlr_Desag", "Vlr_Adval", "Vlr_IOF", "Vlr_CPMF", "Vlr_Liq", "TotalOperacoes", "Vlr_Aberto",
                            "Vlr_Vencido"};
    auto linhas = [&](int codigo, bool municipio) {
        QStringList r;
        for (const QVariantMap& m : HistoricoContratantes(*base, 1, codigo, municipio, kHoje))
            r << resumo(m, {campos[0], campos[1], campos[2], campos[3], campos[4], campos[5], campos[6], campos[7], campos[8], campos[9],
                            campos[10], campos[11], campos[12], campos[13], campos[14], campos[15]});
        return r;
    };
    // BRAVO's last negotiation is aditivo 2, with rates 2,5 and 4,0 and titles D2 and D3: 1000,00
    // of titles, deságio 30 + 20, ad valorem 6 + 4, IOF 2 + 1, CPMF 1 + 0,5. The net is 1000 - 8 -
    // 50 - 10 - 3 - 1,5 + 0,5 (MP135) = 928,00. Over all three titles the total is 2000,00, the
    // open balance 1000,00 and the overdue 600,00.
    const QStringList todos = linhas(0, false);
    // Every supplier code of the range of every branch; a contratante without aditivo gets empty
    // dates and zeros; the last negotiation is aditivo 2 only (its titles matched as numbers);
    // the totals cover every title of the current branch.
    EXPECT_EQ(todos, (QStringList{"1|ALFA FOMENTO|501|||0|0|0|0|0|0|0|0|0|0|0",
                                  "1|BRAVO FOMENTO|500|10/01|01/03|250|400|100000|5000|1000|300|150|92800|200000|100000|60000",
                                  "2|CHARLIE FOMENTO|502|||0|0|0|0|0|0|0|0|0|0|0",
                                  "1|DELTA FOMENTO|503|05/02|05/02|200|300|20000|0|0|0|0|20000|20000|20000|20000"}));
    QStringList porCidade;
    for (const QVariantMap& m : HistoricoContratantes(*base, 1, 0, true, kHoje))
        porCidade << m.value("NomeContratante").toString();
    // In city order (ARROIO, BAGE, PORTO, ZETA), not name order.
    EXPECT_EQ(porCidade, (QStringList{"ALFA FOMENTO", "DELTA FOMENTO", "BRAVO FOMENTO", "CHARLIE FOMENTO"}));
    EXPECT_EQ(linhas(500, false), QStringList{todos[1]});
    EXPECT_TRUE(linhas(650, false).size() == 1);  // a chosen code is read whatever the range
}

TEST_P(HistoricoFactoring, LinhasDosSacados)
{
    QStringList r;
    int ultimo = -1, total = -1;
    // The callback gets progress as done and total; the last call must report 2 of 2.
    for (const QVariantMap& m : HistoricoSacados(*base, 1, 0, kHoje, [&](int f, int t) { ultimo = f, total = t; }))
        r << resumo(m, {"Filial", "NomeSacado", "Cod_Clifor", "Contratante", "NomeContratante", "DataPrimAditivo", "TotalOperacoes",
                        "Vlr_Aberto", "Vlr_Vencido"});
    // Two contratantes sold titles drawn on SACADO UM: two lines; SACADO DOIS bought nothing.
    EXPECT_EQ(r, (QStringList{"1|SACADO UM|10|500|BRAVO FOMENTO|10/01|200000|100000|60000",
                              "1|SACADO UM|10|503|DELTA FOMENTO|05/02|20000|20000|20000"}));
    EXPECT_EQ(ultimo, 2);
    EXPECT_EQ(total, 2);
    // SACADO DOIS has no titles, so choosing it gives no rows.
    EXPECT_TRUE(HistoricoSacados(*base, 1, 11, kHoje).isEmpty());
}

TEST_P(HistoricoFactoring, FormulariosDosRelatorios)
{
    GaranteAplicacao();
    auto c = MontaRelHistoricoContratantes(*base, HistoricoContratantes(*base, 1, 0, false, kHoje), kHoje);
    EXPECT_TRUE(c->paisagem);
    EXPECT_EQ(c->titulo, QStringLiteral("Relatório de Histórico de Contratantes"));
    ASSERT_EQ(c->registros().size(), 4);
    const QVariantMap& bravo = c->registros()[1];
    // The empty complement leaves two spaces before " - CENTRO".
    EXPECT_EQ(bravo.value("ENDERECO").toString(), QStringLiteral("RUA A, 10  - CENTRO"));
    EXPECT_EQ(bravo.value("CIDADE").toString(), QStringLiteral("PORTO"));
    EXPECT_EQ(c->registros()[2].value("FANTASIA").toString(), QStringLiteral("CHARL"));  // from its own branch
    // The detail's fields print money as "##,###,##0.00" and empty dates as blanks.
    Banda* det = nullptr;
    // The last detail band found is the one kept.
    for (Banda& b : c->bandas())
        if (b.tipo == TipoBanda::Detalhe)
            det = &b;
    ASSERT_NE(det, nullptr);
    // Gives "?" when no element of the detail band is bound to the field.
    auto texto = [&](const char* campo, const QVariantMap& m) {
        for (const ElementoBanda& e : det->elementos)
            if (e.campo == QLatin1String(campo))
                return e.formata(m.value(e.campo));
        return QStringLiteral("?");
    };
    // 200000 cents printed with the money mask.
    EXPECT_EQ(texto("TotalOperacoes", bravo), QStringLiteral("2.000,00"));
    EXPECT_EQ(texto("Vlr_Liq", bravo), QStringLiteral("928,00"));
    EXPECT_EQ(texto("DataUltAditivo", bravo), QStringLiteral("01/03/2024"));
    EXPECT_EQ(texto("DataUltAditivo", c->registros()[0]), QString());
    EXPECT_EQ(c->quantidadePaginas(), 1);
    // The column titles, three lines of them under the groups' names.
    const QStringList textos = c->textosPagina(1);
    EXPECT_TRUE(textos.contains(QStringLiteral("Razão Social\tFantasia\tLimite Crédito\tData\t% Taxa\tDeságio"))) << textos.join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(textos.contains(QStringLiteral("CNPJ\tFone\tPessoa Contato\t1ª Operação\tTot.Operações\tIOF CPL\tVlr.Duplicatas\tVlr.Creditado"))) << textos.join(QLatin1Char('\n')).toStdString();
    auto s = MontaRelHistoricoSacados(*base, HistoricoSacados(*base, 1, 0, kHoje), kHoje);
    EXPECT_EQ(s->titulo, c->titulo);
    ASSERT_EQ(s->registros().size(), 2);
    EXPECT_EQ(s->registros()[1].value("CONTRATANTE_NOME").toString(), QStringLiteral("DELTA FOMENTO"));
    const QString dir = PastaCaptura();
    // The captures are saved on the SQLite run only, so a single copy is written.
    if (!dir.isEmpty() && GetParam() == TipoBase::SQLite) {
        c->imagemPagina(1, 96).save(dir + QStringLiteral("/RelHistoricoContratantes.png"));
        s->imagemPagina(1, 96).save(dir + QStringLiteral("/RelHistoricoSacados.png"));
    }
}

TEST_P(HistoricoFactoring, JanelasPeloMenu)
{
    GaranteAplicacao();
    QList<QVariantMap> vistos;
    // The hook keeps the records each report would show, replacing the last ones.
    DefineVisualizadorRelatorio([&](RelatorioBandas& r) { vistos = r.registros(); });
    auto* c = qobject_cast<TfoRelHistoricoContratantes*>(
        AbrePeloMenu("Relatórios > Movimento > Histórico de Contratantes", "TfoRelHistoricoContratantes"));
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->windowTitle(), QStringLiteral("Relatório de Históricos de Contratantes"));
    EXPECT_TRUE(c->rbRazaoSocial->isChecked());
    ASSERT_EQ(c->cbPessoa->count(), 4);
    c->cbPessoa->setCurrentIndex(2);  // BRAVO FOMENTO
    GuardaCaptura(c, QStringLiteral("TfoRelHistoricoContratantes"));
    // The guarded pointer turns null once the window is destroyed, which shows it did not stay
    // open after the preview.
    QPointer<QWidget> aberta(c);
    c->btnImprimir->click();
    QApplication::processEvents();
    ASSERT_EQ(vistos.size(), 1);
    EXPECT_EQ(vistos[0].value("Cod_Clifor").toInt(), 500);
    EXPECT_TRUE(aberta.isNull());  // closed after the preview
    auto* s = qobject_cast<TfoRelHistoricoSacados*>(AbrePeloMenu("Relatórios > Movimento > Histórico de Sacados", "TfoRelHistoricoSacados"));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->windowTitle(), QStringLiteral("Relatório de Históricos de Sacados"));
    GuardaCaptura(s, QStringLiteral("TfoRelHistoricoSacados"));
    s->btnImprimir->click();
    QApplication::processEvents();
    // The sacados report had two records, replacing the single contratante record.
    EXPECT_EQ(vistos.size(), 2);
    DefineVisualizadorRelatorio(nullptr);
    FechaJanelasPrograma();
}

TEST(HistoricoFactoringEndereco, BairroSoQuandoHa)
{
    EXPECT_EQ(EnderecoHistorico("RUA A", 10, "SALA 2", "CENTRO"), QStringLiteral("RUA A, 10 SALA 2 - CENTRO"));
    // A blank complement and a blank bairro leave only the trailing space after the number.
    EXPECT_EQ(EnderecoHistorico("RUA A", 10, "", "  "), QStringLiteral("RUA A, 10 "));  // no trailing " - "
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, HistoricoFactoring, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
