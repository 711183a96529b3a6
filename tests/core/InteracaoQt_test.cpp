// The dialogs on screen while a long run goes: its boxes above its progress, and its report as
// one list with its summary.
#include "AplicacaoTeste.h"
#include "core/ui/InteracaoQt.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <gtest/gtest.h>

namespace {

TEST(InteracaoQt, CaixaDaExecucaoAbreSobreOProgresso)
{
    GaranteAplicacao();
    InteracaoQt q;
    q.iniciaProgresso(QStringLiteral("Baixa Automatica Retorno Banco"), 10);
    ASSERT_TRUE(q.avancaProgresso(1));
    QWidget* pai = nullptr;
    bool paiVisivel = false;
    auto fecha = AoAbrirModal("QMessageBox", [&](QWidget* w) {
        pai = w->parentWidget();
        paiVisivel = pai && pai->isVisible();
        static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    q.okCancela(QStringLiteral("JUROS => DUPLICATA: A-10"), QStringLiteral("Historico com opcao de juros/Despesas em aberto"));
    // Its parent is the progress, shown by then: the progress never comes up over the box.
    EXPECT_NE(qobject_cast<QProgressDialog*>(pai), nullptr);
    EXPECT_TRUE(paiVisivel);
    q.terminaProgresso();
}

TEST(InteracaoQt, RelatorioMostraResumoELinhasNumaLista)
{
    GaranteAplicacao();
    InteracaoQt q;
    QString resumo, linhas;
    bool salvar = false, imprimir = false;
    auto fecha = AoAbrirModal("QDialog", [&](QWidget* w) {
        for (QLabel* l : w->findChildren<QLabel*>())
            resumo += l->text();
        if (auto* t = w->findChild<QPlainTextEdit*>())
            linhas = t->toPlainText();
        salvar = BotaoComTexto(*w, QStringLiteral("Salvar como...")) != nullptr;
        imprimir = BotaoComTexto(*w, QStringLiteral("Imprimir")) != nullptr;
        BotaoComTexto(*w, QStringLiteral("OK"))->click();
    });
    q.relatorioExecucao(QStringLiteral("Baixa Automatica Retorno Banco"), QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1"),
                        {QStringLiteral("Linha 3 - nosso número 1: Ocorrencia nao cadastrada 09"),
                         QStringLiteral("Linha 4 - nosso número 2: Duplicata nao cadastrada 999 - A-10")});
    EXPECT_EQ(resumo, QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1"));
    EXPECT_EQ(linhas, QStringLiteral("Linha 3 - nosso número 1: Ocorrencia nao cadastrada 09\n"
                                     "Linha 4 - nosso número 2: Duplicata nao cadastrada 999 - A-10"));
    EXPECT_TRUE(salvar);
    EXPECT_TRUE(imprimir);
}

}  // namespace
