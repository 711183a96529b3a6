/*
 * A small window whose "Iniciar" button runs ExcluiBaixasSemDataContabil on the Norvel base and
 * whose "Fechar" button closes it. The routine's returned count decides the outcome: a negative
 * count leaves the window open, and zero or more closes it.
 */
#include "titles/ui/TfoExclBaixaSemDataCon.h"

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

XEVA_REGISTRA_JANELA(TfoExclBaixaSemDataCon);

TfoExclBaixaSemDataCon::TfoExclBaixaSemDataCon(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foExclBaixaSemDataCon"));
    setWindowTitle(QStringLiteral("Exclui baixas sem data contabil"));
    btnOk = new QPushButton(QStringLiteral("Iniciar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* h = new QHBoxLayout(this);
    h->addStretch();
    h->addWidget(btnOk);
    h->addWidget(btnFechar);
    resize(320, 80);
    // The signal discards executa's bool result, so the button only ever sees the side effects:
    // the routine runs and the window closes or stays open.
    connect(btnOk, &QPushButton::clicked, this, &TfoExclBaixaSemDataCon::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

bool TfoExclBaixaSemDataCon::executa()
{
    // A negative n is read as failure and keeps the window open for another try. Zero removed rows
    // still counts as success and closes it.
    const int n = ExcluiBaixasSemDataContabil(BaseDados::Norvel());
    if (n >= 0)
        close();
    return n >= 0;
}
