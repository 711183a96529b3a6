// The factoring queries: a sacado's and a contratante's sums against the limit, and the documents
// of aditivos by position and in the three orders.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "factoring/ConsultasFactoring.h"
#include "factoring/ui/TFoConsDocAditivo.h"
#include "factoring/ui/TFoConsValoresContratSacado.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

// Checks the factoring queries against one branch seeded in SetUp: two sacados and one contratante
// with credit limits, one aditivo, and five titles, four of them bought under that aditivo. The
// tests call PessoasFactoring and ValoresContratanteSacado directly, run the SQL from
// SqlDocumentosAditivo through the documentos helper, and open the two query windows from the
// menu. Every test runs once on SQLite and once on PostgreSQL. kHoje is the fixed today the due
// dates are placed around, so the overdue and to-fall-due sums do not move with the clock.
const QDate kHoje(2024, 5, 10);

class ConsultasFactoring : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Sets the session to branch 1, the Filial that every seeded row below carries.
        inst.sessao.CodigoFilial = 1;
        BaseDados& b = *base;
        // Code ranges of branch 1 are clients 1 to 499 and suppliers 500 to 599, so the sacados 10
        // and 11 fall in the first range and the contratante 500 in the second.
        GravaLinha(b, "Limitcod.DB", {{"Filial", 1}, {"Cod_IniCli", 1}, {"Cod_FimCli", 499}, {"Cod_IniFor", 500}, {"Cod_FimFor", 599}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "BETA SACADO"}, {"LIMITCRED", 1000.0}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "ALFA SACADO"}, {"LIMITCRED", 500.0}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 500}, {"NOME", "CONTRATANTE"}, {"LIMITCRED", 2000.0}});
        GravaLinha(b, "Aditivo.DB", {{"Filial", 1}, {"Cod_Aditiv", "00000001"}, {"Data_Cad", QDate(2024, 3, 1)}, {"Contratant", 500},
                                     {"Taxa_Mes", 3.5}});
        // Sacado 10's titles are A-1 of 800, five days overdue, and A-2 of 400, due in five days,
        // both fully open; they give its 1200 open, 800 overdue and 400 to fall due.
        titulo(10, "A-1", 800, 800, kHoje.addDays(-5));
        titulo(10, "A-2", 400, 400, kHoje.addDays(5));
        // B-1's balance of -20 is kept out of the open sum but enters the contratante's overdue
        // one (800 - 20 = 780); B-2 is settled and due today.
        titulo(11, "B-1", 300, -20, kHoje.addDays(-1));  // overpaid
        titulo(11, "B-2", 100, 0, kHoje);
        // C-1 has no Contrato or Contratant, so it stays out of the contratante's sums and shows
        // with an empty contratante name in the document listings.
        titulo(11, "C-1", 50, 50, kHoje, false);  // not bought
    }
    // Writes one title of branch 1 entered on 2024-03-01; it is tied to aditivo 00000001 and
    // contratante 500 only when comprado is true.
    void titulo(int sacado, const char* dup, double valor, double saldo, const QDate& venc, bool comprado = true)
    {
        QVariantMap m{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", sacado}, {"DUPLICATA", dup}, {"DATA_ENT", QDate(2024, 3, 1)},
                      {"VALOR", valor}, {"Saldo", saldo}, {"DATA_VEN", venc}};
        if (comprado) {
            m.insert("Contrato", "00000001");
            m.insert("Contratant", 500);
        }
        GravaLinha(*base, "Duplicat.DB", m);
    }
    // Runs the document query for branch 1 and returns each row as Duplicata/NomeContratante in
    // the query's order. SqlDocumentosAditivo fills v with the values for its placeholders, so v
    // must go to Consulta with that SQL; a failed query fails the test with the backend's error
    // text.
    QStringList documentos(FiltroDocumentos f)
    {
        f.filial = 1;
        QVariantList v;
        Consulta q(*base, SqlDocumentosAditivo(f, &v), v);
        EXPECT_TRUE(q.executa()) << q.erro().toStdString();
        QStringList r;
        while (q.proximo())
            r << q.texto(QStringLiteral("Duplicata")) + QLatin1Char('/') + q.texto(QStringLiteral("NomeContratante"));
        return r;
    }
};

TEST_P(ConsultasFactoring, SomasDoSacadoEDoContratante)
{
    // Sacados come ordered by name, so ALFA (11) precedes BETA (10); the contratante list holds
    // only 500.
    EXPECT_EQ(PessoasFactoring(*base, 1, false),
              (QList<QPair<int, QString>>{{11, QStringLiteral("ALFA SACADO")}, {10, QStringLiteral("BETA SACADO")}}));
    EXPECT_EQ(PessoasFactoring(*base, 1, true), (QList<QPair<int, QString>>{{500, QStringLiteral("CONTRATANTE")}}));
    // Sacado 10 against its limit of 1000: open 800 + 400 = 1200, so 1000 - 1200 leaves -200
    // available.
    const ValoresPessoa s = ValoresContratanteSacado(*base, 1, 10, false, kHoje);
    EXPECT_EQ(s.aberto, Dinheiro::deCentavos(120000));
    EXPECT_EQ(s.vencido, Dinheiro::deCentavos(80000));
    EXPECT_EQ(s.aVencer, Dinheiro::deCentavos(40000));
    EXPECT_EQ(s.disponivel, Dinheiro::deCentavos(-20000));  // past the limit
    // Contratante 500 against 2000: the open 1200 comes from A-1 and A-2 only, leaving 800
    // available; C-1 is not counted because it was never bought.
    const ValoresPessoa c = ValoresContratanteSacado(*base, 1, 500, true, kHoje);
    EXPECT_EQ(c.aberto, Dinheiro::deCentavos(120000));
    EXPECT_EQ(c.vencido, Dinheiro::deCentavos(78000));  // the overpaid balance counts
    EXPECT_EQ(c.disponivel, Dinheiro::deCentavos(80000));
    // Without titles: empty sums, the whole limit available.
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 12}, {"NOME", "SEM TITULOS"}, {"LIMITCRED", 300.0}});
    const ValoresPessoa v = ValoresContratanteSacado(*base, 1, 12, false, kHoje);
    // Each sum is tested as a boolean, so any non-zero amount fails here.
    EXPECT_FALSE(v.aberto || v.vencido || v.aVencer);
    EXPECT_EQ(v.disponivel, Dinheiro::deCentavos(30000));
}

TEST_P(ConsultasFactoring, DocumentosPorPosicaoEOrdem)
{
    FiltroDocumentos f;
    f.inicio = kHoje.addDays(-10);
    f.fim = kHoje.addDays(10);
    // The range from -10 to +10 days covers every title; Pagos keeps those with a balance of zero
    // or below, B-1 (-20) and B-2 (0).
    f.posicao = FiltroDocumentos::Pagos;
    EXPECT_EQ(documentos(f), (QStringList{"B-1/CONTRATANTE", "B-2/CONTRATANTE"}));
    f.posicao = FiltroDocumentos::Todos;
    // With no order set, the rows follow the due date: A-1 (-5), B-1 (-1), B-2 and C-1 (today),
    // then A-2 (+5).
    EXPECT_EQ(documentos(f), (QStringList{"A-1/CONTRATANTE", "B-1/CONTRATANTE", "B-2/CONTRATANTE", "C-1/", "A-2/CONTRATANTE"}));
    f.ordem = FiltroDocumentos::Sacado;
    // Ordered by sacado name, ALFA's B-1, B-2 and C-1 come before BETA's A-1 and A-2.
    EXPECT_EQ(documentos(f), (QStringList{"B-1/CONTRATANTE", "B-2/CONTRATANTE", "C-1/", "A-1/CONTRATANTE", "A-2/CONTRATANTE"}));
    // pessoa restricts the listing to one sacado, here 10.
    f.pessoa = 10;
    EXPECT_EQ(documentos(f), (QStringList{"A-1/CONTRATANTE", "A-2/CONTRATANTE"}));
    f.ordem = FiltroDocumentos::Contratante;
    // pessoa 0 drops the restriction again; EmAberto keeps the titles with a positive balance,
    // A-1, A-2 and C-1.
    f.pessoa = 0;
    f.posicao = FiltroDocumentos::EmAberto;
    // Titles without a contratante sort first (NULL names first on both backends).
    EXPECT_EQ(documentos(f), (QStringList{"C-1/", "A-1/CONTRATANTE", "A-2/CONTRATANTE"}));
    // A one-day range of today leaves B-2 and C-1, the two titles due on it.
    f.inicio = f.fim = kHoje;
    f.posicao = FiltroDocumentos::Todos;
    f.ordem = FiltroDocumentos::Vencimento;
    EXPECT_EQ(documentos(f), (QStringList{"B-2/CONTRATANTE", "C-1/"}));
}

TEST_P(ConsultasFactoring, JanelasPeloMenu)
{
    GaranteAplicacao();
    auto* v = qobject_cast<TFoConsValoresContratSacado*>(AbrePeloMenu("Consultas > Valores do Contratante / Sacado", "TFoConsValoresContratSacado"));
    ASSERT_NE(v, nullptr);
    EXPECT_EQ(v->windowTitle(), QStringLiteral("Consulta Valores do Contratante ou do Sacado"));
    v->rbSacado->click();
    // The combo's item data holds the person code, so findData(10) selects sacado 10, whose limit
    // of 1000 shows in Brazilian format.
    v->DBLookupComboBox1->setCurrentIndex(v->DBLookupComboBox1->findData(10));
    v->escolhePessoa();
    EXPECT_EQ(v->DBEditLimite->text(), QStringLiteral("1.000,00"));
    EXPECT_FALSE(v->MaskEditDispon->text().isEmpty());
    GuardaCaptura(v, QStringLiteral("TFoConsValoresContratSacado"));
    auto* d = qobject_cast<TFoConsDocAditivo*>(AbrePeloMenu("Consultas > Documentos de Aditivos", "TFoConsDocAditivo"));
    ASSERT_NE(d, nullptr);
    // An end date before the start must be refused with a message.
    d->edVencIni->setText(QStringLiteral("10/05/2024"));
    d->edVencFim->setText(QStringLiteral("09/05/2024"));
    d->OkClick();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Data Final não pode ser menor que a Inicial.")));
    GuardaCaptura(d, QStringLiteral("TFoConsDocAditivo_Selecao"));
    d->edVencIni->setText(QStringLiteral("01/05/2024"));
    d->edVencFim->setText(QStringLiteral("31/05/2024"));
    // May 2024 with every position covers all five titles, so the grid on the second page shows
    // five rows.
    d->rbTodas->setChecked(true);
    d->OkClick();
    EXPECT_EQ(d->paginas->currentIndex(), 1);
    EXPECT_EQ(d->grade->rowCount(), 5);
    GuardaCaptura(d, QStringLiteral("TFoConsDocAditivo_Consulta"));
    // Closes the windows opened here so later tests start without them.
    FechaJanelasPrograma();
}

}  // namespace

// Runs each test on both backends; NomeBase names the instances.
INSTANTIATE_TEST_SUITE_P(Bases, ConsultasFactoring, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
