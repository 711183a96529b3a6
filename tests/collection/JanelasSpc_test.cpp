// The SPC windows without a form, offscreen: the old titles' register writes "Reg.SPC" with the
// title's number on leaving the row; the deletion refuses an unprinted row and deletes a printed one.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "collection/ui/JanelasSpc.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QApplication>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

class JanelasSpc : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        DefinePortaoMenus([](int) { return true; });
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "Ana Souza"}, {"CIDADE", "Canoas"}});
        for (const char* dup : {"V-1", "V-2"})
            GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", dup},
                                              {"DATA_ENT", QDate(2020, 1, 10)}, {"DATA_VEN", QDate(2020, 2, 10)}, {"VALOR", 100.0},
                                              {"Saldo", 100.0}, {"Dias", 400}, {"TDoc_Cod", 99}});
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        for (const QString& c : RegistroJanelas::programa().classes())
            if (QObject* o = RegistroJanelas::programa().instancia(c))
                if (auto* w = qobject_cast<QWidget*>(o))
                    w->close();
        QApplication::processEvents();
    }
    template <class T>
    T* abre(const QString& item, const char* classe)
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        m.aoExibir();
        const int i = m.indice(item);
        EXPECT_GE(i, 0) << item.toStdString();
        m.aciona(i);
        QApplication::processEvents();
        return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
    }
    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelasSpc, RegistroAntigoGravaAoSairDaLinha)
{
    EXPECT_FALSE(JanelasAguardando().contains(QStringLiteral("TfoRegistraSPC")));
    auto* w = abre<TfoRegistraSPC>(QStringLiteral("Utilitários > Registrar Movimentos Antigos no SPC"), "TfoRegistraSPC");
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->gradeClientes->rowCount(), 1);
    ASSERT_EQ(w->gradeTitulos->rowCount(), 2);
    w->gradeTitulos->setCurrentCell(0, 3);
    w->gradeTitulos->item(0, 3)->setCheckState(Qt::Checked);
    GuardaCaptura(w, QStringLiteral("TfoRegistraSPC"));
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toString().isEmpty());
    w->gradeTitulos->setCurrentCell(1, 0);
    EXPECT_TRUE(Consulta::escalar(*base, QStringLiteral("SELECT RegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toBool());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT NumRegSpc FROM Duplicat WHERE DUPLICATA = 'V-1'")).toString(),
              QStringLiteral("V-1"));
}

TEST_F(JanelasSpc, ExclusaoSoDoImpresso)
{
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "V-1"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 10)}, {"Nome", "Ana Souza"}});
    GravaLinha(*base, "RegSpc.DB", {{"Filial", 1}, {"Cod_CliFor", 10}, {"Documento", "V-2"}, {"TipoDoc", "CRE"},
                                    {"Emissao", QDate(2020, 1, 10)}, {"Nome", "Ana Souza"}, {"Imprimiu", true}});
    auto* w = abre<TfoExcluiRegSpc>(QStringLiteral("Utilitários > Excluir Registro  do SPC"), "TfoExcluiRegSpc");
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Exclusão de Registro no SPC"));
    ASSERT_EQ(w->DBGrid1->rowCount(), 2);
    GuardaCaptura(w, QStringLiteral("TfoExcluiRegSpc"));
    w->DBGrid1->selectRow(0);
    w->Button1Click();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral("Este registro ainda não foi impresso para enviar ao SPC!")));
    w->DBGrid1->selectRow(1);
    inst.dialogos.responde(true);
    w->Button1Click();
    ASSERT_EQ(w->DBGrid1->rowCount(), 1);
    EXPECT_EQ(w->DBGrid1->item(0, 2)->text(), QStringLiteral("V-1"));
}

}  // namespace
