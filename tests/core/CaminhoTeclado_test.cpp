// The demo installation walked with the keyboard alone: company, branch, code 38, the system
// chooser's "Contas a Receber", code 25 and the receivables menu.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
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
// Runs the event loop until `condicao` holds. Each pass sleeps until the next event arrives (the
// demo program's end, a timer, a window shown, a key), so the walk follows the program at the
// machine's pace; the long limit only ends a walk that is stuck.
bool espera(const std::function<bool()>& condicao)
{
    bool esgotado = false;
    QTimer limite;
    limite.setSingleShot(true);
    QObject::connect(&limite, &QTimer::timeout, [&esgotado] { esgotado = true; });
    limite.start(120000);
    while (!condicao() && !esgotado)
        QApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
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

// Types `texto` and Enter into the access-code prompt as soon as it takes the keyboard (it blocks
// the caller, so the typing is queued into its own event loop).
class DigitaNaSenha : public QObject {
public:
    DigitaNaSenha(QString texto, QStringList* titulos) : m_texto(std::move(texto)), m_titulos(titulos)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* evento) override
    {
        // The prompt has the keyboard once its window is active with the focus inside it.
        if (evento->type() != QEvent::FocusIn && evento->type() != QEvent::WindowActivate)
            return false;
        QWidget* foco = QApplication::focusWidget();
        if (foco && foco->window()->inherits("TFormSenha") && QApplication::activeModalWidget() == foco->window()) {
            qApp->removeEventFilter(this);
            QMetaObject::invokeMethod(this, [this] { digita(); }, Qt::QueuedConnection);
        }
        return false;
    }

private:
    void digita()
    {
        QWidget* modal = QApplication::activeModalWidget();
        *m_titulos << (modal ? modal->windowTitle() : QString());
        for (const QChar c : m_texto) {
            QKeyEvent press(QEvent::KeyPress, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &press);
            QKeyEvent solta(QEvent::KeyRelease, c.unicode(), Qt::NoModifier, QString(c));
            QApplication::sendEvent(QApplication::focusWidget(), &solta);
        }
        tecla(Qt::Key_Return);
        if (modal && QApplication::activeModalWidget() == modal)
            tecla(Qt::Key_Return);  // Enter moved on to "OK"
        deleteLater();
    }

    QString m_texto;
    QStringList* m_titulos;
};

void digitaNaSenha(const QString& texto, QStringList* titulos) { new DigitaNaSenha(texto, titulos); }

template <class T>
T* janela(const char* classe)
{
    return qobject_cast<T*>(Janelas().instancia(QString::fromLatin1(classe)));
}
}  // namespace

TEST(CaminhoTeclado, DaEmpresaAoMenuDeContasAReceber)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& sessao = demo.sessao;
    InteracaoRoteiro dialogos;
    InstalaJanelaSenha();
    QStringList prompts;

    dialogos.responde("1");  // the demo has two groups of companies: the first
    {
        TfoMenuEmpresa empresa({QStringLiteral("xeva")});
        empresa.temporizador()->setInterval(0);  // its start-up delay is no part of the walk
        empresa.inicia();
        ASSERT_TRUE(espera([&] { return empresa.isVisible(); }));
        empresa.activateWindow();
        empresa.grade()->setFocus();
        ASSERT_TRUE(espera([&] { return QApplication::focusWidget() == empresa.grade(); }));
        tecla(Qt::Key_Return);  // from the list to "OK"
        tecla(Qt::Key_Return);  // chooses the pre-selected company

        TMenuFilial* filial = nullptr;
        ASSERT_TRUE(espera([&] { filial = janela<TMenuFilial>("TMenuFilial"); return filial && filial->isVisible(); }));
        EXPECT_FALSE(empresa.isVisible());
        EXPECT_EQ(filial->lista()->currentText(), QStringLiteral("001-MATRIZ"));
        filial->activateWindow();
        ASSERT_TRUE(espera([&] { return QApplication::focusWidget() == filial->lista(); }));
        digitaNaSenha(QStringLiteral("entra"), &prompts);
        tecla(Qt::Key_Return);  // "OK": code 38, then the system chooser

        TMenuSistema* sistema = nullptr;
        ASSERT_TRUE(espera([&] { sistema = janela<TMenuSistema>("TMenuSistema"); return sistema && sistema->isVisible(); }));
        EXPECT_FALSE(filial->isVisible());
        EXPECT_EQ(sessao.CodigoFilial, 1);
        sistema->activateWindow();
        ASSERT_TRUE(espera([&] { return QApplication::activeWindow() == sistema; }));
        tecla(Qt::Key_Alt);   // the menu bar takes the keyboard
        tecla(Qt::Key_Down);  // "Sistema" drops down on "Contas a Pagar"
        ASSERT_TRUE(espera([] { return QApplication::activePopupWidget() != nullptr; }));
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
        // Only the group of companies was asked.
        EXPECT_EQ(dialogos.registro, QStringList{QStringLiteral("pedeTexto: Grupo / Codigo")})
            << dialogos.registro.join(" | ").toStdString();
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
}
