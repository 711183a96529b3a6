// The dialogs on screen while a long run goes: its boxes above its progress, and its report as
// one list with its summary.
#include "AplicacaoTeste.h"
#include "core/ui/InteracaoQt.h"

#include <QApplication>
#include <QFontMetrics>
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

// A box is as wide as its caption needs (the title bar cuts what does not fit), and the question
// a run asks per item has a third button that stops the run.
TEST(InteracaoQt, CaixaCabeOTituloEPerguntaDaExecucaoTemInterromper)
{
    GaranteAplicacao();
    InteracaoQt q;
    const QString titulo = QStringLiteral("Historico com opcao de juros/Despesas em aberto");
    QFont negrito = QApplication::font();
    negrito.setBold(true);
    const int precisa = QFontMetrics(negrito).horizontalAdvance(titulo) + 60;
    int largura = 0;
    {
        auto fecha = AoAbrirModal("QMessageBox", [&](QWidget* w) {
            largura = w->width();
            BotaoComTexto(*w, QStringLiteral("OK"))->click();
        });
        q.mensagem(QStringLiteral("Pronto."), titulo);
    }
    EXPECT_GE(largura, precisa);
    // A fourth button, where the run offers one, answers Cancel for this item and every later one.
    const QString paraTodos = QStringLiteral("Deixar todas as bloqueadas");
    const struct {
        const char* botao;
        Interacao::Resposta resposta;
        bool todos;
    } casos[] = {{"OK", Interacao::Resposta::Sim, false},
                 {"Cancelar", Interacao::Resposta::Nao, false},
                 {"Interromper processamento", Interacao::Resposta::Cancelar, false},
                 {"Deixar todas as bloqueadas", Interacao::Resposta::Nao, true}};
    for (const auto& c : casos) {
        for (const bool comQuarto : {false, true}) {
            if (c.todos && !comQuarto)
                continue;
            largura = 0;
            bool temQuarto = false;
            auto fecha = AoAbrirModal("QMessageBox", [&](QWidget* w) {
                largura = w->width();
                temQuarto = BotaoComTexto(*w, paraTodos) != nullptr;
                if (temQuarto && c.todos)
                    GuardaCaptura(w, QStringLiteral("pergunta_quatro_botoes"));
                BotaoComTexto(*w, QString::fromUtf8(c.botao))->click();
            });
            bool todos = !c.todos;
            EXPECT_EQ(q.okCancelaInterrompe(QStringLiteral("JUROS => DUPLICATA: A-10"), titulo, comQuarto ? paraTodos : QString(), &todos),
                      c.resposta)
                << c.botao;
            EXPECT_EQ(todos, c.todos) << c.botao;
            EXPECT_EQ(temQuarto, comQuarto) << c.botao;
            EXPECT_GE(largura, precisa) << c.botao;
        }
    }
}

// "Cancelar" of the progress clicked just as a run's question comes up: the click is taken
// before the box (inside the box the progress takes no clicks), and the question, asked of a run
// already told to stop, answers "stop" without being shown.
TEST(InteracaoQt, CancelarDoProgressoPendenteAntesDaPerguntaParaAExecucao)
{
    GaranteAplicacao();
    InteracaoQt q;
    q.iniciaProgresso(QStringLiteral("Baixa Automatica Retorno Banco"), 10);
    ASSERT_TRUE(q.avancaProgresso(1));
    QProgressDialog* progresso = nullptr;
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QProgressDialog*>(w))
            progresso = d;
    ASSERT_NE(progresso, nullptr);
    progresso->show();
    auto* cancelar = progresso->findChild<QPushButton*>();
    ASSERT_NE(cancelar, nullptr);
    QMetaObject::invokeMethod(cancelar, &QPushButton::click, Qt::QueuedConnection);
    bool abriu = false;
    auto fecha = AoAbrirModal("QMessageBox", [&](QWidget* w) {
        abriu = true;
        static_cast<QMessageBox*>(w)->button(QMessageBox::Ok)->click();
    });
    EXPECT_EQ(q.okCancelaInterrompe(QStringLiteral("JUROS => DUPLICATA: A-10"), QStringLiteral("Historico com opcao de juros/Despesas em aberto"),
                                    QString(), nullptr),
              Interacao::Resposta::Cancelar);
    EXPECT_FALSE(abriu);
    EXPECT_FALSE(q.avancaProgresso(2));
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
