/*
 * Runs GravaNomeClienteDuplicatas on the Norvel base for the session's EdicaoFilial, with the
 * salesperson and balance updates switched by two check boxes. The run is wrapped in a
 * RelatorioExecucao that records the count returned and a closing message. A negative count marks
 * failure and keeps the window open; any other count closes it.
 */
#include "titles/ui/TfoGravaNomCliDupli.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioExecucao.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/GeraChaveDois.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QApplication>
#include <algorithm>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoGravaNomCliDupli);

TfoGravaNomCliDupli::TfoGravaNomCliDupli(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foGravaNomCliDupli"));
    setWindowTitle(QStringLiteral("Grava nome cliente na duplicata"));
    chkVendedores = new QCheckBox(QStringLiteral("Atualiza Vendedores"), this);
    chkSaldo = new QCheckBox(QStringLiteral("Atualiza Saldo"), this);
    progresso = new QProgressBar(this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* b = linhaADireita({btnOk, btnFechar});
    auto* v = new QVBoxLayout(this);
    v->addWidget(chkVendedores);
    v->addWidget(chkSaldo);
    v->addWidget(progresso);
    v->addLayout(b);
    resize(380, 160);
    connect(btnOk, &QPushButton::clicked, this, &TfoGravaNomCliDupli::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

bool TfoGravaNomCliDupli::executa()
{
    btnOk->setEnabled(false);
    int n = -1;
    {
        // The routine's progress and messages go into the run's report, shown with what was written.
        RelatorioExecucao rel(windowTitle(), -1, {QStringLiteral("Duplicatas gravadas"), QStringLiteral("Duplicatas não gravadas"), false});
        // The options are read from the check boxes at the moment of the click.
        n = GravaNomeClienteDuplicatas(BaseDados::Norvel(), chkVendedores->isChecked(), chkSaldo->isChecked(), Sessao().EdicaoFilial);
        // std::max clamps a failure's -1 to 0, so the report never records a negative number
        // written.
        rel.feito({}, std::max(n, 0));
        // The ending message depends only on the sign of n.
        rel.termina(n < 0 ? QStringLiteral("Processamento interrompido por erro.") : QStringLiteral("Processamento concluído."));
    }
    // The inner block ends the report's lifetime before the button is enabled again and the window
    // may close.
    btnOk->setEnabled(true);
    if (n >= 0)
        close();
    return n >= 0;
}
