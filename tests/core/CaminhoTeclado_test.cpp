// The demo installation walked with the keyboard alone: company, branch, code 38, the system
// chooser's "Contas a Receber", code 25 and the receivables menu.

#include "AplicacaoTeste.h"
#include "InteracaoRoteiro.h"
#include "core/DadosSessao.h"
#include "core/BaseDados.h"
#include "core/Instalacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/TFormSenha.h"
#include "core/ui/TMenuContasReceber.h"
#include "core/ui/TMenuFilial.h"
#include "core/ui/TMenuSistema.h"
#include "core/ui/TfoMenuEmpresa.h"

#include <QApplication>
#include <QComboBox>
#include <QElapsedTimer>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
bool espera(const std::function<bool()>& condicao, int ms = 5000)
{
    QElapsedTimer t;
    t.start();
    while (!condicao() && t.elapsed() < ms)
        QApplication::processEvents(QEventLoop::AllEvents, 20);
    return condicao();
}

// A key pressed where the keyboard focus is (the active popup first, as the user sees it).
void tecla(int k, Qt::KeyboardModifiers mod = Qt::NoModifier)
{
    QWidget* alvo = QApplication::activePopupWidget();
    if (!alvo)
        alvo = QApplication::focusWidget();
    if (!alvo)
        alvo = QApplication::activeWindow();
    ASSERT_NE(alvo, nullptr);
    // As the platform delivers a key: shortcut override first (the menu bar's Alt), then the key.
    const Qt::KeyboardModifiers modPress = k == Qt::Key_Alt ? (mod | Qt::AltModifier) : mod;
    QKeyEvent sobre(QEvent::ShortcutOverride, k, modPress);
    QApplication::sendEvent(alvo, &sobre);
    QKeyEvent press(QEvent::KeyPress, k, modPress);
    QApplication::sendEvent(alvo, &press);
    QKeyEvent solta(QEvent::KeyRelease, k, k == Qt::Key_Alt ? Qt::NoModifier : mod);
    QApplication::sendEvent(QApplication::activePopupWidget() ? QApplication::activePopupWidget() : alvo, &solta);
    QApplication::processEvents();
}

// Types `texto` and Enter into the access-code prompt once it is open (it blocks the caller).
void digitaNaSenha(const QString& texto, QStringList* titulos)
{
    auto* t = new QTimer;
    t->setInterval(20);
    QObject::connect(t, &QTimer::timeout, [t, texto, titulos] {
        QWidget* modal = QApplication::activeModalWidget();
        if (!modal || !modal->inherits("TFormSenha") || !QApplication::focusWidget())
            return;
        t->stop();
        t->deleteLater();
        *titulos << modal->windowTitle();
        for (const QChar c : texto) {
            QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QKeyEvent solta(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &solta);
        }
        tecla(Qt::Key_Return);
        if (QApplication::activeModalWidget() == modal)
            tecla(Qt::Key_Return);  // Enter moved on to "OK"
    });
    t->start();
}

template <class T>
T* janela(const char* classe)
{
    return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
}
}  // namespace

TEST(CaminhoTeclado, DaEmpresaAoMenuDeContasAReceber)
{
    GaranteAplicacao();
    QTemporaryDir tmp;
    const QString dir = tmp.path() + QStringLiteral("/demo");
    QProcess demo;
    demo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/xeva_demo"), {dir});
    ASSERT_TRUE(demo.waitForFinished(60000));
    ASSERT_EQ(demo.exitCode(), 0) << demo.readAllStandardError().toStdString();

    const QString anterior = Instalacao::diretorio();
    Instalacao::defineDiretorio(dir);
    DadosSessao sessao;
    DadosSessao::defineAtual(&sessao);
    sessao.carregaConfiguracao(Instalacao::arquivoConfiguracao());
    InteracaoRoteiro dialogos;
    InstalaJanelaSenha();
    QStringList prompts;

    {
        TfoMenuEmpresa empresa({QStringLiteral("xeva")});
        empresa.inicia();
        ASSERT_TRUE(espera([&] { return empresa.isVisible(); }));  // after the 2 s timer
        empresa.activateWindow();
        empresa.grade()->setFocus();
        espera([&] { return QApplication::focusWidget() == empresa.grade(); }, 500);
        tecla(Qt::Key_Return);  // from the list to "OK"
        tecla(Qt::Key_Return);  // chooses the pre-selected company

        TMenuFilial* filial = nullptr;
        ASSERT_TRUE(espera([&] { filial = janela<TMenuFilial>("TMenuFilial"); return filial && filial->isVisible(); }));
        EXPECT_FALSE(empresa.isVisible());
        EXPECT_EQ(filial->lista()->currentText(), QStringLiteral("001-MATRIZ"));
        filial->activateWindow();
        espera([&] { return QApplication::focusWidget() == filial->lista(); }, 500);
        digitaNaSenha(QStringLiteral("entra"), &prompts);
        tecla(Qt::Key_Return);  // "OK": code 38, then the system chooser

        TMenuSistema* sistema = nullptr;
        ASSERT_TRUE(espera([&] { sistema = janela<TMenuSistema>("TMenuSistema"); return sistema && sistema->isVisible(); }));
        EXPECT_FALSE(filial->isVisible());
        EXPECT_EQ(sessao.CodigoFilial, 1);
        sistema->activateWindow();
        espera([&] { return QApplication::activeWindow() == sistema; }, 500);
        tecla(Qt::Key_Alt);   // the menu bar takes the keyboard
        tecla(Qt::Key_Down);  // "Sistema" drops down on "Contas a Pagar"
        ASSERT_TRUE(espera([] { return QApplication::activePopupWidget() != nullptr; }, 1000));
        tecla(Qt::Key_Down);  // "Contas a Receber"
        digitaNaSenha(QStringLiteral("receber"), &prompts);
        tecla(Qt::Key_Return);  // code 25, then the receivables menu

        TMenuContasReceber* receber = nullptr;
        ASSERT_TRUE(espera([&] {
            receber = janela<TMenuContasReceber>("TMenuContasReceber");
            return receber && receber->isVisible();
        })) << prompts.join(" | ").toStdString() << " / " << dialogos.registro.join(" | ").toStdString()
            << " / " << sessao.TituloSistema.toStdString();
        EXPECT_FALSE(sistema->isVisible());
        EXPECT_EQ(receber->windowTitle(), QStringLiteral("Contas a Receber : MATRIZ"));
        EXPECT_EQ(receber->pos(), QPoint(0, 0));
        EXPECT_EQ(receber->width(), 800);
        EXPECT_EQ(sessao.SistemaAtual, QStringLiteral("0"));
        EXPECT_EQ(sessao.TituloSistema, QStringLiteral("CONTAS A RECEBER"));
        EXPECT_TRUE(dialogos.registro.isEmpty()) << dialogos.registro.join(" | ").toStdString();
        EXPECT_EQ(prompts.size(), 2);

        // Leaving: the menu returns to the chooser, the chooser to the branch window.
        receber->close();
        ASSERT_TRUE(espera([&] { return sistema->isVisible(); }));
        sistema->close();
        ASSERT_TRUE(espera([&] { return filial->isVisible(); }));
        dialogos.responde(false);
        filial->close();
        EXPECT_TRUE(filial->isVisible());
        EXPECT_EQ(dialogos.registro.last(), QStringLiteral("confirma: Deseja encerrar do programa?"));
        dialogos.responde(true);
        filial->close();
        ASSERT_TRUE(espera([&] { return janela<TMenuFilial>("TMenuFilial") == nullptr; }));
        EXPECT_TRUE(empresa.isVisible());
    }
    QApplication::processEvents();
    DefineJanelaSenhaAcesso({});
    delete FormSenha;
    FormSenha = nullptr;
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    DadosSessao::defineAtual(nullptr);
    Instalacao::defineDiretorio(anterior);
}
