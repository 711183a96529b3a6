// The title query and utility windows opened from the receivables menu: captions, the runs the
// user starts, and the settlement form never taken over mid-typing.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/RegistroJanelas.h"
#include "core/Regional.h"
#include "core/Tabela.h"
#include "titles/ui/TFoBaixaDupli.h"
#include "titles/ui/TFoCadastroDuplicatas.h"
#include "titles/ui/TFoConsDupliCliFor.h"
#include "titles/ui/TFoConsDupliVencto.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

// Shared data: client 10 with a 1000 credit limit, bank 1 abbreviated B1, and three titles entered
// 40 days ago. A is 100 due 10 days ago, B is 50 due today, and C is 80 due 20 days ago and fully
// settled by one row dated that day.
class JanelasConsultas : public EmpresaTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoFilial = 1;
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"NOME", "ANA LIMA"},
                                        {"CGC", "12345678000195"}, {"LIMITCRED", 1000}});
        // The interest expectations below use 0,001 per day for A's 10 days late, which is the
        // monthly 3 over 30 days.
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Taxa_Mes", 3.0}, {"DiasSemJuro", 5}});
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"NOME", "BANCO UM"}, {"ABREV", "B1"}});
        const QDate e = hoje.addDays(-40);
        titulo("A", e, 100, hoje.addDays(-10));
        titulo("B", e, 50, hoje);
        titulo("C", e, 80, hoje.addDays(-20));
        GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "C"},
                                          {"DATA_ENT", e}, {"Num_Seq", 1}, {"VALOR", 80}, {"DATA_PAG", hoje.addDays(-20)},
                                          {"Cod_Histo", 1}});
    }
    // Closes every window the program opened, so no window carries over into the next test.
    void TearDown() override { FechaJanelasPrograma(); }
    // Each title starts with Saldo equal to its value and sits on bank 1.
    void titulo(const char* d, QDate ent, double valor, QDate venc)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", d},
                                          {"DATA_ENT", ent}, {"DATA_EMI", ent}, {"DATA_VEN", venc}, {"VALOR", valor},
                                          {"Saldo", valor}, {"Cod_Banco", 1}});
    }
    // Initialised before SetUp's body runs, so the titles and every test measure from the same
    // day.
    const QDate hoje = QDate::currentDate();
};

TEST_P(JanelasConsultas, VencimentoPeloMenuPedeDatasELista)
{
    auto* w = qobject_cast<TFoConsDupliVencto*>(AbrePeloMenu("Consultas > Duplicatas > Emissao", "TFoConsDupliVencto"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Consulta Duplicatas por Emissão"));
    EXPECT_FALSE(w->pnlEmpresa->isVisible());
    // Starting with empty date fields must raise the error dialog and mark the field yellow.
    w->btnIniciar->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).value(0),
              QStringLiteral("Você deve selecionar datas de vencimento e emissão para filtrar o relatório..."));
    EXPECT_TRUE(w->dtVenFim->styleSheet().contains(QLatin1String("yellow")));
    w->dtEmiIni->setText(hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtEmiFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenIni->setText(hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenFim->setText(hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    w->cbxTipo->setCurrentText(QStringLiteral("TODAS"));
    w->chkAtualiza->setChecked(true);
    ASSERT_TRUE(w->iniciar());
    // A successful run clears the highlight left by the failed one.
    EXPECT_TRUE(w->dtVenFim->styleSheet().isEmpty());
    ASSERT_EQ(w->linhas().size(), 3);
    // The total is 100+50+80 = 230. The paid figure is C's 80. Arrears are only A's 100: C is
    // settled and B is due today.
    EXPECT_EQ(w->edtTotal->text(), QStringLiteral("230,00"));
    EXPECT_EQ(w->edtPago->text(), QStringLiteral("80,00"));
    EXPECT_EQ(w->edtAtraso->text(), QStringLiteral("100,00"));
    // Column 6 shows the bank abbreviation, not its code.
    EXPECT_EQ(w->grdDupli->model()->data(w->grdDupli->model()->index(0, 6)).toString(), QStringLiteral("B1"));
    EXPECT_EQ(w->btnIniciar->text(), QStringLiteral("Iniciar"));
    GuardaCaptura(w, QStringLiteral("TFoConsDupliVencto"));

    // A settlement being typed in the form the menu opened: told, nothing taken over.
    auto* f = qobject_cast<TFoBaixaDupli*>(Janelas().obtem(QStringLiteral("TFoBaixaDupli")));
    ASSERT_NE(f, nullptr);
    f->paginas->setCurrentWidget(f->pagBaixa);
    w->grdDupli->setCurrentIndex(w->grdDupli->model()->index(0, 0));
    w->baixarSelecionada(QStringLiteral("Baixar"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("aviso")).value(0).startsWith(QStringLiteral("Há uma baixa em digitação")));
    EXPECT_EQ(Janelas().instancia(QStringLiteral("TFoBaixaDupli")), f);
    f->close();
}

// "Consulta Duplicata" shows the registry on the row's title (number and entry date); a title
// gone meanwhile closes the registry instead.
TEST_P(JanelasConsultas, ConsultaDuplicataPosicionaNoTituloDaLinha)
{
    // A second title A with a later entry date. The row is picked by number and entry date, so the
    // registry must position on both keys.
    titulo("A", hoje.addDays(-5), 30, hoje.addDays(5));  // same number, later entry
    auto* w = qobject_cast<TFoConsDupliVencto*>(AbrePeloMenu("Consultas > Duplicatas > Emissao", "TFoConsDupliVencto"));
    ASSERT_NE(w, nullptr);
    w->dtEmiIni->setText(hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtEmiFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenIni->setText(hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenFim->setText(hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    w->cbxTipo->setCurrentText(QStringLiteral("TODAS"));
    ASSERT_TRUE(w->iniciar());
    int linha = -1;
    for (int i = 0; i < w->linhas().size(); ++i)
        if (w->linhas().at(i).value("DUPLICATA").toString() == QLatin1String("A")
            && w->linhas().at(i).value("DATA_ENT").toDate() == hoje.addDays(-5))
            linha = i;
    ASSERT_GE(linha, 0);
    w->grdDupli->setCurrentIndex(w->grdDupli->model()->index(linha, 0));
    // Looked up again on each call because the registry window may be gone between calls.
    auto registro = [] { return qobject_cast<TFoCadastroDuplicatas*>(Janelas().instancia(QStringLiteral("TFoCadastroDuplicatas"))); };
    w->consultaDuplicata();
    // A QPointer becomes null if the window is deleted, which the last check allows for.
    QPointer<TFoCadastroDuplicatas> r = registro();
    ASSERT_NE(r, nullptr);
    EXPECT_TRUE(r->isVisible());
    EXPECT_EQ(r->windowModality(), Qt::ApplicationModal);
    Tabela& t = r->cadastro().titulos();
    EXPECT_EQ(t.texto(QStringLiteral("DUPLICATA")) + QLatin1Char(' ') + TextoData(t.data(QStringLiteral("DATA_ENT"))),
              QStringLiteral("A ") + TextoData(hoje.addDays(-5)));
    r->close();
    // Lets the events queued by the close run before the title is deleted.
    QApplication::processEvents();

    // With the row's title deleted, asking for it again must leave no visible registry.
    Consulta(*base, QStringLiteral("DELETE FROM Duplicat WHERE DUPLICATA = 'A' AND DATA_ENT = ?"), {hoje.addDays(-5)}).executa();
    w->consultaDuplicata();
    r = registro();
    EXPECT_TRUE(!r || !r->isVisible());
}

// "Alterar Banco" steps the window's progress bar once per marked title.
TEST_P(JanelasConsultas, AlterarBancoAvancaABarraPorTitulo)
{
    // Bank 2 is the target the scripted dialog chooses.
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 2}, {"NOME", "BANCO DOIS"}, {"ABREV", "B2"}});
    auto* w = qobject_cast<TFoConsDupliVencto*>(AbrePeloMenu("Consultas > Duplicatas > Emissao", "TFoConsDupliVencto"));
    ASSERT_NE(w, nullptr);
    w->dtEmiIni->setText(hoje.addDays(-60).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtEmiFim->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenIni->setText(hoje.addDays(-30).toString(QStringLiteral("dd/MM/yyyy")));
    w->dtVenFim->setText(hoje.addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    w->cbxTipo->setCurrentText(QStringLiteral("TODAS"));
    ASSERT_TRUE(w->iniciar());
    ASSERT_EQ(w->linhas().size(), 3);
    w->grdDupli->selectAll();
    QList<int> passos;
    // Records each value the bar takes. The expected 0,1,2,3 is a reset to zero followed by one
    // step for each of the three marked titles.
    QObject::connect(w->progresso, &QProgressBar::valueChanged, w, [&](int v) { passos << v; });
    // Scripted answers: choose code 2 in the picker, then confirm.
    inst.dialogos.escolheCodigos({QStringLiteral("2")});
    inst.dialogos.responde(true);
    w->alteraBanco();
    EXPECT_EQ(passos, (QList<int>{0, 1, 2, 3}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).value(0), QStringLiteral("Ok procedimento realizado..."));
    // All three titles, including the settled C, end up on bank 2.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Cod_Banco = 2")).toInt(), 3);
}

TEST_P(JanelasConsultas, ContaDoClientePeloMenuGravaEMostraTotais)
{
    auto* w = qobject_cast<TFoConsDupliCliFor*>(AbrePeloMenu("Consultas > Duplicatas > Cliente", "TFoConsDupliCliFor"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Duplicatas por Cliente / Fornecedor"));
    // The window opens filtered on open titles ordered by due date.
    EXPECT_EQ(w->cbxTipo->currentText(), QStringLiteral("ABERTO"));
    EXPECT_EQ(w->cbxPor->currentText(), QStringLiteral("VENCIMENTO"));
    ASSERT_EQ(w->clientes().size(), 1);
    GuardaCaptura(w, QStringLiteral("TFoConsDupliCliFor_Lista"));
    // The lowercase search still finds "ANA LIMA".
    w->pesquisa(QStringLiteral("ana"));
    ASSERT_TRUE(w->abreConta());
    EXPECT_EQ(w->paginas->currentIndex(), 1);
    ASSERT_EQ(w->titulos().size(), 2);  // C is paid
    EXPECT_EQ(w->titulos().at(0).value("DUPLICATA").toString(), QStringLiteral("A"));
    // The total still counts C (230). The balance is 100+50 = 150, available is 1000-150 = 850,
    // and with interest it is 150 plus A's 1,00 = 151.
    EXPECT_EQ(w->edtTotal->text().trimmed(), QStringLiteral("230,00"));
    EXPECT_EQ(w->edtSaldo->text().trimmed(), QStringLiteral("150,00"));
    EXPECT_EQ(w->edtDisponivel->text().trimmed(), QStringLiteral("850,00"));
    EXPECT_EQ(w->edtSaldoJuros->text().trimmed(), QStringLiteral("151,00"));  // A: 100 x 10 x 0,001
    EXPECT_EQ(w->edtCgc->text(), QStringLiteral("12.345.678/0001-95"));
    // Opening the account stores A's days late (10) in the title.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Dias FROM Duplicat WHERE DUPLICATA = 'A'")).toInt(), 10);
    GuardaCaptura(w, QStringLiteral("TFoConsDupliCliFor_Duplicatas"));
    // The data page shows the fields of the current title, A.
    w->paginas->setCurrentIndex(2);
    EXPECT_EQ(w->dadosDuplicata.at(0)->text(), QStringLiteral("A"));
    GuardaCaptura(w, QStringLiteral("TFoConsDupliCliFor_Dados"));
}

// Stored settlements that leave a title's balance past the range: the account opens, and that
// row's balances and the totals that take them in print asterisks, never a number.
TEST_P(JanelasConsultas, ContaComSaldoForaDoLimiteMostraAsteriscos)
{
    const QDate e = hoje.addDays(-40);
    // Taken from its settlements, the balance is 900 trillion minus a settlement of minus 100
    // trillion, which is 10^15. The value itself stays printable.
    titulo("M", e, 900000000000000.0, hoje.addDays(-10));
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "M"},
                                      {"DATA_ENT", e}, {"Num_Seq", 1}, {"VALOR", -100000000000000.0},
                                      {"DATA_PAG", hoje.addDays(-20)}, {"Cod_Histo", 1}});
    auto* w = qobject_cast<TFoConsDupliCliFor*>(AbrePeloMenu("Consultas > Duplicatas > Cliente", "TFoConsDupliCliFor"));
    ASSERT_NE(w, nullptr);
    w->pesquisa(QStringLiteral("ana"));
    ASSERT_TRUE(w->abreConta());
    // A field passes only when it is non-empty and made entirely of asterisks after trimming, so a
    // blank field fails.
    const auto asteriscos = [](QString t) {
        t = t.trimmed();
        return !t.isEmpty() && t == QString(t.size(), QLatin1Char('*'));
    };
    int m = -1;
    for (int i = 0; i < w->titulos().size(); ++i)
        if (w->titulos().at(i).value("DUPLICATA").toString() == QLatin1String("M"))
            m = i;
    ASSERT_GE(m, 0);
    for (int coluna : {2, 3})  // Saldo, Com Juros
        EXPECT_TRUE(asteriscos(w->grdDupli->model()->index(m, coluna).data().toString())) << coluna;
    // Column 1, the title's value, still prints as a number.
    EXPECT_EQ(w->grdDupli->model()->index(m, 1).data().toString(), QStringLiteral("900.000.000.000.000,00"));
    EXPECT_TRUE(asteriscos(w->edtSaldo->text()));
    EXPECT_TRUE(asteriscos(w->edtSaldoJuros->text()));
    EXPECT_TRUE(asteriscos(w->edtDisponivel->text()));
    // The total sums values only: 900 trillion plus 230 from A, B and C.
    EXPECT_EQ(w->edtTotal->text().trimmed(), QStringLiteral("900.000.000.000.230,00"));
}

// A balance with interest is a product of amounts: exact where 64 bits wrapped, asterisks past the range.
TEST_P(JanelasConsultas, ContaDoClienteComJurosExataOuAsteriscos)
{
    const QDate e = hoje.addDays(-1100);
    // 1000 days at 0,001 gives a factor of 1, so the interest equals the balance and the amount
    // with interest is 2×10^11.
    titulo("G", e, 100000000000.0, hoje.addDays(-1000));  // 1000 days x 0,001: twice the balance
    auto* w = qobject_cast<TFoConsDupliCliFor*>(AbrePeloMenu("Consultas > Duplicatas > Cliente", "TFoConsDupliCliFor"));
    ASSERT_NE(w, nullptr);
    w->pesquisa(QStringLiteral("ana"));
    ASSERT_TRUE(w->abreConta());
    // Finds the row by the trimmed number in column 0 and returns column 3, the amount with
    // interest. It returns an empty string when the number is absent.
    auto comJuro = [&](const char* dup) {
        const QAbstractItemModel* m = w->grdDupli->model();
        for (int l = 0; l < m->rowCount(); ++l)
            if (m->data(m->index(l, 0)).toString().trimmed() == QLatin1String(dup))
                return m->data(m->index(l, 3)).toString();
        return QString();
    };
    EXPECT_EQ(comJuro("G"), QStringLiteral("200.000.000.000,00"));
    EXPECT_EQ(w->edtSaldoJuros->text().trimmed(), QStringLiteral("200.000.000.151,00"));

    // At 900 trillion, G with interest would be 1,8×10^15, past the range. The cell prints 22
    // asterisks and the total field 14, while A's row and the balance without interest stay exact.
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET VALOR = 900000000000000, Saldo = 900000000000000 WHERE DUPLICATA = 'G'"))
        .executa();
    // Reopening the account reads the updated title again.
    ASSERT_TRUE(w->abreConta());
    EXPECT_EQ(comJuro("G"), QString(22, QLatin1Char('*')));
    EXPECT_EQ(comJuro("A"), QStringLiteral("101,00"));
    EXPECT_EQ(w->edtSaldoJuros->text(), QString(14, QLatin1Char('*')));
    EXPECT_EQ(w->edtSaldo->text().trimmed(), QStringLiteral("900.000.000.000.150,00"));
}

TEST_P(JanelasConsultas, OutrasJanelasAbremPeloMenu)
{
    // Each menu path is paired with the class name the registry must open for it.
    const QList<QPair<const char*, const char*>> itens{
        {"Consultas > Duplicatas > Banco", "TFoConsDupliPorBanco"},
        {"Consultas > Duplicatas > Duplicata", "TfoConsDuplicataPorNumero"},
        {"Consultas > Pagamentos por Cliente Lojas", "TfoConsPagamentosPorClienteLojas"},
        {"Consultas > Total Transferência Icms", "TfoConsTransfIcms"},
        {"Movimentos > Gera Cobrança Contrato", "TfoGeraCobrancaContrato"},
        {"Utilitários > Copiar Dados Pen Drive", "TfoCopiaDadosParaPenDrive"},
        {"Utilitários > Excluir Notas, Duplicatas e Baixas", "TfoEliminaVendasBaixadas"},
        {"Utilitários > Gerar Chave 2", "TfoGeraChaveDois"},
        {"Utilitários > Gravar Nome", "TfoGravaNomCliDupli"},
        {"Utilitários > Gravar Percentual de Comissão ", "TFoGravaComisDupli"},
    };
    // Each window must open visible and is captured, then closed before the next item.
    for (const auto& [item, classe] : itens) {
        SCOPED_TRACE(item);
        auto* w = qobject_cast<QWidget*>(AbrePeloMenu(item, classe));
        ASSERT_NE(w, nullptr);
        EXPECT_TRUE(w->isVisible());
        GuardaCaptura(w, QString::fromLatin1(classe));
        w->close();
    }
}

// These window tests run on SQLite only.
INSTANTIATE_TEST_SUITE_P(Bases, JanelasConsultas, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
