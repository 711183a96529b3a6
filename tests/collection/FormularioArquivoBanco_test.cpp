// The account, date and file rows of the bank-file windows: the name proposed for the account and
// date, and the remittance file's confirmation step by step.
#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "collection/ui/FormularioArquivoBanco.h"

#include <QComboBox>
#include <QLineEdit>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The proposal under test: the account's file prefix, the date as ddMMyy and the branch. For
// example, "CB", 07/03/2024 and "1" give "CB0703241".
QString nomeDaConta(const ContaBanco& c, const QDate& d, const QString& filial)
{
    return c.iniArqRem + d.toString(QStringLiteral("ddMMyy")) + filial;
}

class FormularioArquivoBancoTeste : public ::testing::Test {
protected:
    void SetUp() override
    {
        GaranteAplicacao();
        BaseDados& base = inst.empresaPadrao();
        GravaLinha(base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "001"}, {"NOME", "BANCO DO BRASIL"},
                                                      {"ABREV", "BB 7"}, {"INIARQREM", "CB"}});
        GravaLinha(base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 6}, {"NUMERO", "237"}, {"ABREV", "SEM ARQ"}});
        janela = std::make_unique<QWidget>();
        form = new FormularioArquivoBanco(janela.get(), {.data = QStringLiteral("Data da Baixa")});
        form->abre(QStringLiteral("NOME"));
    }

    InstalacaoTeste inst;
    std::unique_ptr<QWidget> janela;
    FormularioArquivoBanco* form = nullptr;
};

TEST_F(FormularioArquivoBancoTeste, OfereceSoContasComArquivoEPropoeONomeDaContaEData)
{
    ASSERT_EQ(form->conta->count(), 1);
    EXPECT_EQ(form->conta->currentIndex(), 0) << "the only account comes chosen";
    // With no date typed, the date row starts on today.
    EXPECT_EQ(form->data->text(), QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    struct Caso {
        const char* nome;
        bool escolhe;
        const char* data;
        bool avisa;
        const char* arquivo;
        QStringList erros;
    } casos[] = {
        {"sem conta, data ruim", false, "31/02/2024", true, "antes", {}},
        {"conta e data", true, "07/03/2024", true, "CB0703241", {}},
        {"data ruim dita", true, "31/02/2024", true, "antes", {QStringLiteral("Data inválida: 31/02/2024")}},
        {"data ruim calada", true, "31/02/2024", false, "antes", {}},
    };
    for (const Caso& c : casos) {
        FormularioArquivoBanco f(janela.get(), {.data = QStringLiteral("Data")});
        f.abre(QStringLiteral("NOME"));
        // The last argument decides whether a bad date is reported. "dita" passes DataInvalida and
        // "calada" passes nothing.
        f.defineSugestao(&nomeDaConta, true,
                         c.avisa ? FormularioArquivoBanco::AvisoData(FormularioArquivoBanco::DataInvalida) : nullptr);
        inst.dialogos.registro.clear();
        f.arquivo->setText(QStringLiteral("antes"));
        f.conta->setCurrentIndex(c.escolhe ? 0 : -1);
        f.data->setText(QString::fromLatin1(c.data));
        // QLineEdit::setText does not emit editingFinished, so the signal is sent by hand to make
        // the form propose.
        emit f.data->editingFinished();
        EXPECT_EQ(f.arquivo->text(), QString::fromLatin1(c.arquivo)) << c.nome;
        // proposto() is empty when nothing was proposed and otherwise equals the name written into
        // the file row.
        EXPECT_EQ(f.proposto(), f.arquivo->text() == QLatin1String("antes") ? QString() : f.arquivo->text()) << c.nome;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")), c.erros) << c.nome;
    }
}

TEST_F(FormularioArquivoBancoTeste, ConfirmacaoDaRemessaParaNoPrimeiroNao)
{
    const auto original = FormularioArquivoBanco::DialogoSalvarRemessa();
    struct Caso {
        const char* nome;
        bool escolhe;
        bool preparada;
        const char* digitado;
        std::optional<QString> escolhido;  // the dialog's answer
        bool regrava;                      // the replace question's answer
        bool confirmada;
        const char* oferecido;             // "": no dialog
        const char* arquivoDepois;
        const char* confirmadoCom;         // "": no replace question
        QStringList mensagens;
    } casos[] = {
        {"sem conta", false, true, "", QStringLiteral("/x/A.REM"), true, false, "", "", "", {}},
        {"recusada pela remessa", true, false, "", QStringLiteral("/x/A.REM"), true, false, "", "", "", {}},
        {"dialogo cancelado", true, true, "", std::nullopt, true, false, "CB.REM", "", "",
         {QStringLiteral("Remessa não gravada: nenhum arquivo escolhido.")}},
        {"nome digitado oferecido", true, true, "MEU.REM", QStringLiteral("/x/MEU.REM"), true, true, "MEU.REM", "/x/MEU.REM",
         "/x/MEU.REM", {}},
        {"regravar recusado", true, true, "", QStringLiteral("/x/CB.REM"), false, false, "CB.REM", "/x/CB.REM", "/x/CB.REM", {}},
    };
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        form->conta->setCurrentIndex(c.escolhe ? 0 : -1);
        form->arquivo->setText(QString::fromLatin1(c.digitado));
        QString oferecido, confirmadoCom;
        FormularioArquivoBanco::DialogoSalvarRemessa() = [&](QWidget*, const QString& p) {
            oferecido = p;
            return c.escolhido;
        };
        const bool ok = form->confirmaRemessa([&] { return c.preparada; }, [] { return QStringLiteral("CB.REM"); },
                                              [&](const QString& n) {
                                                  confirmadoCom = n;
                                                  return c.regrava;
                                              });
        EXPECT_EQ(ok, c.confirmada) << c.nome;
        EXPECT_EQ(oferecido, QString::fromLatin1(c.oferecido)) << c.nome;
        // An empty arquivoDepois means the file row must still hold what was typed.
        EXPECT_EQ(form->arquivo->text(), QString::fromLatin1(*c.arquivoDepois ? c.arquivoDepois : c.digitado)) << c.nome;
        EXPECT_EQ(confirmadoCom, QString::fromLatin1(c.confirmadoCom)) << c.nome;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), c.mensagens) << c.nome;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
                  c.escolhe ? QStringList() : QStringList{QStringLiteral("Escolha o banco.")})
            << c.nome;
    }
    FormularioArquivoBanco::DialogoSalvarRemessa() = original;
}

}  // namespace
