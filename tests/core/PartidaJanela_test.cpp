// The company window's wiring: the timer, the list, the keyboard road, "Localiza Empresa",
// "OK" and "Sair".

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/RegistroJanelas.h"
#include "core/ui/TfoMenuEmpresa.h"
#include "core/ui/TfoSenhaEmpresa.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {
// Sends a key press and a key release with no modifiers straight to the widget. sendEvent handles
// them before it returns, so the effects can be checked on the next line.
void tecla(QWidget* w, int k)
{
    QKeyEvent press(QEvent::KeyPress, k, Qt::NoModifier);
    QApplication::sendEvent(w, &press);
    QKeyEvent solta(QEvent::KeyRelease, k, Qt::NoModifier);
    QApplication::sendEvent(w, &solta);
}

// Makes two companies, codes 1 and 2, so the list has a row to move down to and the window is
// shown rather than a company being chosen at once.
void duasEmpresas(InstalacaoTeste& inst)
{
    InstalacaoTeste::Empresa a, b;
    a.codigo = 1;
    a.nome = QStringLiteral("EMPRESA UM");
    a.diretorio = QStringLiteral("NORVEL\\UM");
    b.codigo = 2;
    b.nome = QStringLiteral("EMPRESA DOIS");
    b.diretorio = QStringLiteral("NORVEL\\DOIS");
    inst.criaEmpresas({a, b});
}
}  // namespace

TEST(TfoMenuEmpresa, ListaAposOTemporizadorEEscolhaPeloTeclado)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    duasEmpresas(inst);
    TfoMenuEmpresa w({QStringLiteral("xeva")});
    EXPECT_EQ(w.windowTitle(), QStringLiteral("Seleção da Empresa"));
    EXPECT_EQ(w.size(), QSize(443, 318));
    EXPECT_TRUE(w.botaoOk()->isDefault());
    EXPECT_EQ(w.botaoOk()->text(), QStringLiteral("OK"));
    EXPECT_EQ(w.botaoSair()->text(), QStringLiteral("Sair"));

    // inicia leaves the window hidden and starts a one-shot 2000 ms timer. The test calls
    // TimerTimer itself rather than wait for it.
    w.inicia();
    EXPECT_FALSE(w.isVisible());
    EXPECT_TRUE(w.temporizador()->isActive());
    EXPECT_TRUE(w.temporizador()->isSingleShot());
    EXPECT_EQ(w.temporizador()->interval(), 2000);

    w.TimerTimer();
    ASSERT_TRUE(w.isVisible());
    QTableView* g = w.grade();
    ASSERT_EQ(g->model()->rowCount(), 2);
    EXPECT_EQ(g->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Codigo"));
    EXPECT_EQ(g->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Nome"));
    // Codes are shown padded to three digits.
    EXPECT_EQ(g->model()->index(0, 0).data().toString(), QStringLiteral("001"));
    EXPECT_EQ(g->columnWidth(1), 343);
    // Only the name column has an exact width; the code column is checked just for a minimum.
    EXPECT_GE(g->columnWidth(0), 42);

    bool escolhida = false;
    QObject::connect(&w, &TfoMenuEmpresa::empresaEscolhida, [&] { escolhida = true; });
    g->setFocus();
    // Down moves from row 0 to row 1, EMPRESA DOIS.
    tecla(g, Qt::Key_Down);
    EXPECT_EQ(g->currentIndex().row(), 1);
    tecla(g, Qt::Key_Return);  // Enter moves on to "OK" ...
    EXPECT_EQ(w.focusWidget(), w.botaoOk());
    EXPECT_FALSE(escolhida);
    tecla(w.botaoOk(), Qt::Key_Return);  // ... and chooses there
    EXPECT_TRUE(escolhida);
    EXPECT_EQ(inst.sessao.NomeEmpresa, QStringLiteral("EMPRESA DOIS"));
    // Choosing opens that company's database at its folder, with the drive added.
    EXPECT_EQ(BaseDados::Norvel().pasta(), QStringLiteral("C:\\NORVEL\\DOIS"));
    EXPECT_FALSE(w.isVisible());  // the branch window takes over
}

TEST(TfoMenuEmpresa, LocalizaEmpresaESair)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    duasEmpresas(inst);
    TfoMenuEmpresa w({QStringLiteral("xeva")});
    w.inicia();
    w.TimerTimer();
    ASSERT_TRUE(w.isVisible());

    QAction* localiza = nullptr;
    for (QAction* a : w.findChildren<QAction*>())
        if (a->text() == QStringLiteral("Localiza Empresa"))
            localiza = a;
    ASSERT_NE(localiza, nullptr);
    // Each trigger asks once for a name through pedeTexto. A name that is found moves the current
    // row to it; one that is not leaves the row where it was.
    inst.dialogos.responde("EMPRESA DOIS");
    localiza->trigger();
    EXPECT_EQ(w.grade()->currentIndex().row(), 1);
    inst.dialogos.responde("NAO EXISTE");
    localiza->trigger();
    EXPECT_EQ(w.grade()->currentIndex().row(), 1);
    EXPECT_EQ(inst.dialogos.registro,
              QStringList({QStringLiteral("pedeTexto: Nome Empresa / Nome"), QStringLiteral("pedeTexto: Nome Empresa / Nome")}));

    // Sair hides the window and leaves no company database open.
    w.botaoSair()->click();
    EXPECT_FALSE(w.isVisible());
    EXPECT_FALSE(BaseDados::Norvel().aberta());
}

// Created at start by name and never shown: Enter keeps the typed password, Esc keeps nothing.
TEST(TfoSenhaEmpresa, EnterGuardaASenhaEscNao)
{
    GaranteAplicacao();
    // The dialog is created by name, so it must be in the program's window registry.
    EXPECT_TRUE(RegistroJanelas::programa().registrada(QStringLiteral("TfoSenhaEmpresa")));
    TfoSenhaEmpresa d;
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Verificação de Senha"));
    EXPECT_EQ(d.lblSenha->text(), QStringLiteral("Digite a senha da empresa selecionada:"));
    EXPECT_EQ(d.edtSenha->echoMode(), QLineEdit::Password);
    EXPECT_EQ(d.btnOk->text(), QStringLiteral("OK"));
    EXPECT_EQ(d.btnCancelar->text(), QStringLiteral("Cancelar"));
    d.show();
    d.edtSenha->setText(QStringLiteral("segredo"));
    // Return accepts and keeps the typed text. The dialog is then shown again for Escape, which
    // rejects and leaves senha() empty.
    tecla(d.edtSenha, Qt::Key_Return);
    EXPECT_EQ(d.result(), QDialog::Accepted);
    EXPECT_EQ(d.senha(), QStringLiteral("segredo"));
    d.show();
    tecla(d.edtSenha, Qt::Key_Escape);
    EXPECT_EQ(d.result(), QDialog::Rejected);
    EXPECT_TRUE(d.senha().isEmpty());
}
