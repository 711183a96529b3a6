/*
 * A window with a progress bar and an OK button that runs GeraChaveDois on the Norvel base. On
 * failure the routine's message is shown in an error dialog and the window stays open; on success
 * it closes.
 */
#include "titles/ui/TfoGeraChaveDois.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/GeraChaveDois.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoGeraChaveDois);

TfoGeraChaveDois::TfoGeraChaveDois(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foGeraChaveDois"));
    setWindowTitle(QStringLiteral("Gera Chave 2"));
    progresso = new QProgressBar(this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(progresso);
    v->addWidget(btnOk, 0, Qt::AlignRight);
    resize(360, 100);
    connect(btnOk, &QPushButton::clicked, this, &TfoGeraChaveDois::executa);
}

bool TfoGeraChaveDois::executa()
{
    QString erro;
    // OK is disabled for the length of the run and enabled again before the outcome is shown, so
    // after an error it can be pressed to retry.
    btnOk->setEnabled(false);
    // The window title is handed to the routine, and erro is filled only when it returns false.
    const bool ok = GeraChaveDois(BaseDados::Norvel(), windowTitle(), &erro);
    btnOk->setEnabled(true);
    if (!ok) {
        Dialogo().erro(erro);
        return false;
    }
    close();
    return true;
}
