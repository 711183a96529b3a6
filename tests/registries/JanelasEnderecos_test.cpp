// The addresses and phones windows offscreen: opened by the menu, a customer of the branch
// picked by name, an address and a phone saved, the registry's customer chosen at once.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/Menus.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "registries/TDMClifor.h"
#include "registries/ui/TfoCadEnderecos.h"
#include "registries/ui/TfoCadTelefones.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <gtest/gtest.h>

namespace {

class JanelasEnderecos : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        base = &inst.empresaPadrao();
        DefinePortaoMenus([](int) { return true; });
        for (const auto& [filial, codigo, nome] : {std::tuple{1, 7, "BRUNO"}, std::tuple{1, 8, "SILVANA"},
                                                   std::tuple{2, 9, "SILAS DE OUTRA"}})
            GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", filial}, {"Cod_Clifor", codigo}, {"NOME", nome}});
    }
    void TearDown() override
    {
        DefinePortaoMenus({});
        for (const char* c : {"TfoCadEnderecos", "TfoCadTelefones"})
            if (QObject* o = Janelas().instancia(QString::fromLatin1(c)))
                qobject_cast<QWidget*>(o)->close();
        QApplication::processEvents();
    }
    template <class T>
    T* abre(const char* item, const char* classe)
    {
        EstadoMenu m(QStringLiteral("TMenuContasReceber"));
        m.aoExibir();
        const int i = m.indice(QString::fromUtf8(item));
        EXPECT_GE(i, 0);
        m.aciona(i);
        QApplication::processEvents();
        return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
    }

    InstalacaoTeste inst;
    BaseDados* base = nullptr;
};

TEST_F(JanelasEnderecos, EnderecoETelefonePeloMenu)
{
    auto* w = abre<TfoCadEnderecos>("Cadastros > Endereços", "TfoCadEnderecos");
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(w->Paginas->isTabVisible(1));
    w->ordena('N');
    EXPECT_EQ(w->GradeClientes->model()->rowCount(), 2) << "only the branch's customers";
    w->procuraNome(QStringLiteral("sil"));
    w->botao(QStringLiteral("OK"))->click();
    ASSERT_TRUE(w->Paginas->isTabVisible(1));
    EXPECT_EQ(w->cliente(), 8);
    w->botao(QStringLiteral("Incluir"))->click();
    w->caixa(QStringLiteral("Endereco"))->setText(QStringLiteral("AV BRASIL"));
    w->caixa(QStringLiteral("Numero"))->setText(QStringLiteral("100"));
    w->caixa(QStringLiteral("Cidade"))->setText(QStringLiteral("CANOAS"));
    GuardaCaptura(w, QStringLiteral("TfoCadEnderecos"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_EQ(w->GradeEnderecos->model()->rowCount(), 1) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Numero FROM ENDERECO WHERE Cod_Clifor = 8 AND Codigo = 1")).toInt(), 100);
    w->close();
    QApplication::processEvents();

    auto* t = abre<TfoCadTelefones>("Cadastros > Telefones", "TfoCadTelefones");
    ASSERT_NE(t, nullptr);
    t->ordena('C');
    t->procuraCodigo(QStringLiteral("8"));
    t->botao(QStringLiteral("OK"))->click();
    t->botao(QStringLiteral("Incluir"))->click();
    t->EdFone->setText(QStringLiteral("5133334444"));
    t->EdContato->setText(QStringLiteral("PORTEIRO"));
    t->botao(QStringLiteral("Gravar"))->click();
    EXPECT_EQ(t->GradeTelefones->model()->rowCount(), 1) << inst.dialogos.registro.join('|').toStdString();
    GuardaCaptura(t, QStringLiteral("TfoCadTelefones"));
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Contato FROM TELEFONE WHERE Cod_Clifor = 8 AND Cod_End = 1 AND Codigo = 1"))
                  .toString(),
              QStringLiteral("PORTEIRO"));
    t->procuraCodigo(QStringLiteral("x"));
    EXPECT_FALSE(inst.dialogos.textos("erro").isEmpty());
}

TEST_F(JanelasEnderecos, DoCadastroJaEscolheOClienteAtual)
{
    TDMClifor dm(*base);
    dm.TClifor.defineFiltro(QStringLiteral("Filial = ?"), {1});
    ASSERT_TRUE(dm.TClifor.abre());
    ASSERT_TRUE(dm.TClifor.localiza({"Filial", "Cod_Clifor"}, {1, 8}));
    TDMClifor* antes = DMClifor;
    DMClifor = &dm;
    auto* w = new TfoCadEnderecos;
    w->show();
    w->AbreDoCadastro();
    EXPECT_EQ(w->EdCodigo->text(), QStringLiteral("8"));
    w->botao(QStringLiteral("OK"))->click();
    EXPECT_EQ(w->cliente(), 8);
    w->close();
    QApplication::processEvents();
    DMClifor = antes;
}

}  // namespace
