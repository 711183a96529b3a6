// The factoring windows opened from the receivables menu, offscreen: an aditivo included, given a
// title and saved through the registry's controls; the parameters window's new row; pictures of
// every tab for a look.
#include "AditivoTeste.h"
#include "AplicacaoTeste.h"

#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "factoring/ui/JanelasAditivo.h"
#include "factoring/ui/TFoCadParam.h"
#include "factoring/ui/TFormCadAdit.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class JanelasFactoring : public AditivoTeste {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        AditivoTeste::SetUp();
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
    }
    void TearDown() override { FechaJanelasPrograma(); }
    template <class T>
    T* abrePeloMenu(const char* item, const char* classe)
    {
        return qobject_cast<T*>(AbrePeloMenu(item, classe));
    }
};

TEST_P(JanelasFactoring, AditivoIncluidoComTituloEGravado)
{
    auto* w = abrePeloMenu<TFormCadAdit>("Movimentos > Aditivos", "TFormCadAdit");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Cadastro de Aditivos"));
    EXPECT_EQ(w->abas->currentWidget(), w->abaLista);
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Lista"));

    inst.dialogos.escolheCodigos({QString::number(kContratante)});
    w->btnIncluir->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaAditivo) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->edNumero->text(), QStringLiteral("00000001"));
    EXPECT_TRUE(w->cbContratante->isEnabled());
    EXPECT_EQ(w->edTaxaMes->text(), QStringLiteral("3,0000"));
    w->cbBcoCobr->setCurrentIndex(w->cbBcoCobr->findData(1));
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Aditivo"));

    w->btnItens->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaItens);
    w->btnIncItem->click();
    ASSERT_TRUE(w->painelItem->isVisible());
    EXPECT_EQ(w->edTaxaCobrItem->text(), QStringLiteral("2,50"));
    w->cbSacado->setCurrentIndex(w->cbSacado->findData(kSacado));
    w->cbTipoDoc->setCurrentIndex(w->cbTipoDoc->findData(1));
    w->edDuplicata->setText(QStringLiteral("NF-1"));
    w->edValorItem->setText(QStringLiteral("1000,00"));
    w->edEmissao->setText(QStringLiteral("01/03/2024"));
    w->edVencimento->setText(QDate::currentDate().addDays(30).toString(QStringLiteral("dd/MM/yyyy")));
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Itens_Entrada"));
    w->btnGravarItem->click();
    EXPECT_EQ(w->gradeItens->rowCount(), 1) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl"), 1);
    // Saving one title in "Incluir" mode starts the next.
    w->cancelarItem();
    EXPECT_EQ(w->edBruto->text(), QStringLiteral("1.000,00"));
    GuardaCaptura(w, QStringLiteral("TFormCadAdit_Itens"));

    w->btnEncerrar->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaAditivo);
    // The payment must equal the net: a wrong one keeps the tab.
    w->edValor->setText(QStringLiteral("10,00"));
    inst.dialogos.registro.clear();
    w->btnGravar->click();
    EXPECT_EQ(w->abas->currentWidget(), w->abaAditivo);
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 1);
    const QString liquido = inst.dialogos.textos(QStringLiteral("mensagem")).first().mid(15).trimmed();
    w->edValor->setText(liquido);
    inst.dialogos.responde(false);  // "Deseja imprimir duplicatas?"
    w->btnGravar->click();
    EXPECT_EQ(w->abas->currentWidget(), w->abaLista) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(w->gradeLista->rowCount(), 1);
    EXPECT_EQ(w->gradeLista->item(0, 2)->text(), QStringLiteral("CONTRATANTE UM"));
}

TEST_P(JanelasFactoring, CancelarNovoAditivoNaoDeixaNada)
{
    auto* w = abrePeloMenu<TFormCadAdit>("Movimentos > Aditivos", "TFormCadAdit");
    ASSERT_NE(w, nullptr);
    inst.dialogos.escolheCodigos({QString::number(kContratante)});
    w->btnIncluir->click();
    ASSERT_EQ(w->abas->currentWidget(), w->abaAditivo);
    w->btnCancelar->click();
    EXPECT_EQ(w->abas->currentWidget(), w->abaLista);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs"), 0);
}

TEST_P(JanelasFactoring, JanelasDoAditivo)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    for (const char* classe : {"TfoCadAdit_OutrosValores", "TfoCadAdit_Fechamento", "TfoAditivos_Conferencia"}) {
        QObject* o = Janelas().obtem(QString::fromLatin1(classe));
        ASSERT_NE(o, nullptr) << classe;
        o->setProperty("Aditivo", cod);
        auto* d = qobject_cast<QDialog*>(o);
        d->show();
        QApplication::processEvents();
        if (auto* c = qobject_cast<TfoAditivos_Conferencia*>(d)) {
            EXPECT_EQ(c->gradeDocs->rowCount(), 2);
            EXPECT_EQ(c->gradeItens->rowCount(), 2);
        }
        if (auto* f = qobject_cast<TfoCadAdit_Fechamento*>(d)) {
            inst.dialogos.responde(true);
            f->btnGerar->click();
            EXPECT_EQ(f->grade->rowCount(), 8);  // with the other value added above
        }
        if (auto* v = qobject_cast<TfoCadAdit_OutrosValores*>(d)) {
            v->adicionar();
            v->cbMovimento->setCurrentIndex(0);
            v->gravar();
            EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).last(), QStringLiteral("Selecione tipo de movimento!"));
            v->cbMovimento->setCurrentIndex(2);
            v->edValor->setText(QStringLiteral("20,00"));
            v->gravar();
            EXPECT_EQ(v->grade->rowCount(), 1);
        }
        GuardaCaptura(d, QString::fromLatin1(classe));
        d->close();
        QApplication::processEvents();
    }
}

TEST_P(JanelasFactoring, ParametrizacoesNovaLinhaSoAoGravar)
{
    Consulta(*base, QStringLiteral("DELETE FROM CRECFG")).executa();
    auto* w = abrePeloMenu<TFoCadParam>("Utilitários > Parametrizações", "TFoCadParam");
    ASSERT_NE(w, nullptr);
    w->show();
    QApplication::processEvents();
    GuardaCaptura(w, QStringLiteral("TFoCadParam"));
    w->edTaxaMes->setText(QStringLiteral("2,5"));
    w->cancelar();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CRECFG"), 0);
    w->edTaxaMes->setText(QStringLiteral("2,5"));
    w->edTestemunha1->setText(QStringLiteral("JOAO"));
    w->gravar();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM CRECFG WHERE Filial = 1 AND Testemunha1 = 'JOAO' AND Taxa_Mes = 2.5"), 1);
}

INSTANTIATE_TEST_SUITE_P(Bases, JanelasFactoring, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
