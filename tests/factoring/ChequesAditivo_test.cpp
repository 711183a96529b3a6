// The cheques that pay an aditivo: the checks of "Gravar", the key, the value-only change, the
// list's join and the removal only on Yes; the window offscreen in edition 155.
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "factoring/ChequesAditivo.h"
#include "factoring/ui/TfoCadCheqAditivo.h"

#include <QComboBox>
#include <QLineEdit>
#include <QStackedWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class ChequesAditivo : public AditivoTeste {
protected:
    ChequeAditivo cheque(const char* numero, const QString& aditivo)
    {
        ChequeAditivo c;
        c.filial = 1;
        c.codBanco = 1;
        c.numCheque = QString::fromLatin1(numero);
        c.emissao = QDate(2024, 3, 2);
        c.aditivo = aditivo;
        c.contratante = kContratante;
        c.valor = R("500");
        return c;
    }
};

TEST_P(ChequesAditivo, GravarConfereChaveEAlteraSoOValor)
{
    const QString cod = novoAditivo();
    ChequeAditivo c = cheque("", cod);
    EXPECT_FALSE(GravaChequeAditivo(*base, c, true));
    c.numCheque = QStringLiteral("123");
    c.emissao = QDate();
    EXPECT_FALSE(GravaChequeAditivo(*base, c, true));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              (QStringList{QStringLiteral("Número do cheque inválido"), QStringLiteral("Data inválida")}));
    c = cheque("123", cod);
    ASSERT_TRUE(GravaChequeAditivo(*base, c, true));
    inst.dialogos.registro.clear();
    EXPECT_FALSE(GravaChequeAditivo(*base, c, true));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : CheqAdit.DB")});
    c.valor = R("750,25");
    ASSERT_TRUE(GravaChequeAditivo(*base, c, false));
    const QList<ChequeAditivo> l = ListaChequesAditivo(*base, 1);
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].valor, R("750,25"));
    EXPECT_EQ(l[0].nome, QStringLiteral("CONTRATANTE UM"));
    // A cheque whose contratante is not registered in the branch is not listed.
    ChequeAditivo orfao = cheque("999", cod);
    orfao.contratante = 777;
    ASSERT_TRUE(GravaChequeAditivo(*base, orfao, true));
    EXPECT_EQ(ListaChequesAditivo(*base, 1).size(), 1);
}

TEST_P(ChequesAditivo, ExcluiSoComSim)
{
    const QString cod = novoAditivo();
    const ChequeAditivo c = cheque("77", cod);
    ASSERT_TRUE(GravaChequeAditivo(*base, c, true));
    inst.dialogos.responde(false);  // No, or the question dismissed
    EXPECT_FALSE(ExcluiChequeAditivo(*base, c));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CheqAdit"), 1);
    inst.dialogos.responde(true);
    EXPECT_TRUE(ExcluiChequeAditivo(*base, c));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CheqAdit"), 0);
    EXPECT_FALSE(ExcluiChequeAditivo(*base, c));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Registro não existe"));
}

TEST_P(ChequesAditivo, JanelaDaEdicao155)
{
    GaranteAplicacao();
    inst.sessao.EdicaoFilial = 155;
    const QString cod = novoAditivo();
    auto* w = qobject_cast<TfoCadCheqAditivo*>(AbrePeloMenu("Movimentos > Cheques", "TfoCadCheqAditivo"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de cheques"));
    EXPECT_EQ(w->paginas->currentWidget(), w->paginaLista);
    w->btnIncluir->click();
    ASSERT_EQ(w->paginas->currentWidget(), w->paginaCadastro);
    ASSERT_EQ(w->gradeAditivos->rowCount(), 1);
    w->cbBanco->setCurrentIndex(w->cbBanco->findData(1));
    w->edCheque->setText(QStringLiteral("000123"));
    w->edEmissao->setText(QStringLiteral("02/03/2024"));
    w->edValor->setText(QStringLiteral("1.234,50"));
    GuardaCaptura(w, QStringLiteral("TfoCadCheqAditivo_Cadastro"));
    w->btnGravar->click();
    ASSERT_EQ(w->paginas->currentWidget(), w->paginaLista) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    ASSERT_EQ(w->gradeLista->rowCount(), 1);
    EXPECT_EQ(w->gradeLista->item(0, 0)->text(), cod);
    EXPECT_EQ(w->gradeLista->item(0, 4)->text(), QStringLiteral("1.234,50"));
    GuardaCaptura(w, QStringLiteral("TfoCadCheqAditivo_Lista"));
    FechaJanelasPrograma();
}

INSTANTIATE_TEST_SUITE_P(Bases, ChequesAditivo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
