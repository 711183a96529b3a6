// E-mail contacts: numbering, the customer's own address copied only into an empty E_Mail
// and only when it fits, the pick list's joined addresses, and AbreEmailsClifor adding the
// customer's address once; the window offscreen.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "registries/EmailsClifor.h"
#include "registries/ui/TFoCadEmailsClifor.h"

#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTableWidget>
#include <gtest/gtest.h>

namespace {

const QDate kHoje(2024, 6, 10);

class EmailsCliforTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 5}, {"NOME", "ANA"}});
        GravaLinha(*base, QStringLiteral("Clifor.DB"),
                   {{"Filial", 1}, {"Cod_Clifor", 6}, {"NOME", "BETO"}, {"E_Mail", "beto@x.com"}});
    }
    ContatoEmail contato(int cliente, int ordem, const char* tipo, const QString& email)
    {
        return ContatoEmail{1, cliente, ordem, QString::fromLatin1(tipo), QStringLiteral("N%1").arg(ordem), email};
    }
    QString emailClifor(int codigo)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT E_Mail FROM CLIFOR WHERE Cod_Clifor = ?"), {codigo}).toString();
    }
};

TEST_P(EmailsCliforTeste, NumeracaoETipoObrigatorio)
{
    EXPECT_EQ(SetNumeroOrdem(*base, 1, 5), 0);
    for (int o : {1, 2, 7})
        ASSERT_TRUE(GravaContatoEmail(*base, contato(5, o, "4", QStringLiteral("o%1@x.com").arg(o)), 0, kHoje));
    EXPECT_EQ(SetNumeroOrdem(*base, 1, 5) + 1, 8);
    EXPECT_EQ(SetNumeroOrdem(*base, 1, 6), 0) << "per customer";
    EXPECT_FALSE(GravaContatoEmail(*base, contato(5, 8, "", QStringLiteral("z@x.com")), 0, kHoje));
    EXPECT_EQ(inst.dialogos.textos("erro"), QStringList{QStringLiteral("Selecione o tipo de cadastro...")});
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM NFE_EMAIL_CLIENTES")).toInt(), 3);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Dt_manutencao FROM NFE_EMAIL_CLIENTES WHERE Ordem = 7")).toDate(), kHoje);
}

TEST_P(EmailsCliforTeste, ContatoDoProprioClienteSoPreencheEmailVazioQueCabe)
{
    struct Caso { int cliente; const char* tipo; QString email; QString depois; bool mensagem; };
    const QString longo = QString(70, QLatin1Char('a')) + QStringLiteral("@x.com");
    const Caso casos[] = {
        {5, "1", QStringLiteral("contador@x.com"), QString(), false},            // another type: nothing
        {5, "0", longo, QString(), false},                                       // does not fit: not copied
        {5, "0", QStringLiteral("ana@x.com"), QStringLiteral("ana@x.com"), true},
        {5, "0", QStringLiteral("ana2@x.com"), QStringLiteral("ana@x.com"), false},  // the first one stays
        {6, "0", QStringLiteral("outro@x.com"), QStringLiteral("beto@x.com"), false},
    };
    int ordem = 0;
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        ASSERT_TRUE(GravaContatoEmail(*base, contato(c.cliente, ++ordem, c.tipo, c.email), 0, kHoje)) << ordem;
        EXPECT_EQ(emailClifor(c.cliente), c.depois) << ordem;
        EXPECT_EQ(inst.dialogos.textos("mensagem").contains(QStringLiteral("O email também foi adicionado ao cadastro do cliente!!!")),
                  c.mensagem)
            << ordem;
    }
}

TEST_P(EmailsCliforTeste, SelecaoJuntaMarcadosNaOrdemDaLista)
{
    for (int o : {3, 1, 2})
        ASSERT_TRUE(GravaContatoEmail(*base, contato(5, o, "2", QStringLiteral("e%1@x.com").arg(o)), 0, kHoje));
    QList<LinhaSelecaoEmail> lista = ListaSelecaoEmails(*base, 1, 5);
    ASSERT_EQ(lista.size(), 3);
    EXPECT_EQ(lista.at(0).Tipo, QStringLiteral("VENDEDOR"));
    EXPECT_EQ(EmailsSelecionados(lista), QString()) << "nothing ticked";
    for (int i : {2, 0, 1})
        lista[i].Selecionar = true;
    EXPECT_EQ(EmailsSelecionados(lista), QStringLiteral("e1@x.com;e2@x.com;e3@x.com"));
}

TEST_P(EmailsCliforTeste, AbreEmailsCliforIncluiOEmailDoClienteUmaVez)
{
    int aberturas = 0;
    DefineJanelaEmailsClifor([&](int, int) { ++aberturas; });
    Sessao().ListaEmailsClifor = QStringLiteral("velho@x.com");
    AbreEmailsClifor(1, 6);
    AbreEmailsClifor(1, 6);
    DefineJanelaEmailsClifor({});
    EXPECT_EQ(aberturas, 2);
    EXPECT_TRUE(Sessao().ListaEmailsClifor.isEmpty());
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM NFE_EMAIL_CLIENTES WHERE Cliente = 6 AND Email = ? "
                                                      "AND Tipo = '0' AND Ordem = 1 AND Nome = 'BETO'"),
                                {QStringLiteral("beto@x.com")})
                  .toInt(),
              1);
    EXPECT_FALSE(IncluiEmailDoCliente(*base, 1, 5, kHoje)) << "a customer without address adds nothing";
}

INSTANTIATE_TEST_SUITE_P(Bases, EmailsCliforTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(JanelaEmailsClifor, MarcaTresEnviaERetornarDesmarca)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    BaseDados& base = inst.empresaPadrao();
    GravaLinha(base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 5}, {"NOME", "ANA"}});
    for (int o : {1, 2, 3, 4})
        ASSERT_TRUE(GravaContatoEmail(base, ContatoEmail{1, 5, o, QStringLiteral("1"), QStringLiteral("C%1").arg(o),
                                                         QStringLiteral("c%1@x.com").arg(o)},
                                      0, kHoje));
    QPointer<TFoCadEmailsClifor> w = new TFoCadEmailsClifor;
    w->ModoSelecao();
    w->SetListaEmails(1, 5);
    w->show();
    QApplication::processEvents();
    EXPECT_FALSE(w->botao(QStringLiteral("Selecioner e enviar..."))->isEnabled());
    for (int i : {3, 0, 1})
        w->alternaSelecao(i);
    GuardaCaptura(w, QStringLiteral("TFoCadEmailsClifor"));
    // "Cadastra novos emails..." and back: the rebuilt list has no ticks.
    w->botao(QStringLiteral("Cadastra novos emails..."))->click();
    EXPECT_EQ(w->Grade->model()->rowCount(), 4);
    w->botao(QStringLiteral("  Incluir"))->click();
    EXPECT_EQ(w->EdOrdem->text(), QStringLiteral("5"));
    w->CbTipo->setCurrentIndex(4);
    w->EdEmail->setText(QStringLiteral("novo@x.com"));
    GuardaCaptura(w, QStringLiteral("TFoCadEmailsCliforCadastro"));
    w->botao(QStringLiteral("Gravar"))->click();
    EXPECT_EQ(w->Grade->model()->rowCount(), 5);
    w->botao(QStringLiteral("Retornar para seleção de emails"))->click();
    ASSERT_EQ(w->selecao().size(), 5);
    for (const LinhaSelecaoEmail& l : w->selecao())
        EXPECT_FALSE(l.Selecionar);
    for (int i : {2, 0, 4})
        w->alternaSelecao(i);
    w->botao(QStringLiteral("Selecioner e enviar..."))->click();
    QApplication::processEvents();
    EXPECT_EQ(inst.sessao.ListaEmailsClifor, QStringLiteral("c1@x.com;c3@x.com;novo@x.com"));
    EXPECT_TRUE(w.isNull() || !w->isVisible());
}

}  // namespace
