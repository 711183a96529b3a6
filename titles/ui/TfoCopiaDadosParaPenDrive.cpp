#include "titles/ui/TfoCopiaDadosParaPenDrive.h"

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

XEVA_REGISTRA_JANELA(TfoCopiaDadosParaPenDrive);

TfoCopiaDadosParaPenDrive::TfoCopiaDadosParaPenDrive(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foCopiaDadosParaPenDrive"));
    setWindowTitle(QStringLiteral("Copia dados para pen drive"));
    btnOk = new QPushButton(QStringLiteral("Atualizar"), this);
    lblStatus = new QLabel(this);
    lblStatus->setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    v->addWidget(btnOk, 0, Qt::AlignCenter);
    v->addWidget(lblStatus);
    resize(360, 110);
    connect(btnOk, &QPushButton::clicked, this, &TfoCopiaDadosParaPenDrive::executa);
}

bool TfoCopiaDadosParaPenDrive::executa()
{
    const QString pasta = QFileDialog::getExistingDirectory(this, QStringLiteral("Pen drive"));
    if (pasta.isEmpty())
        return false;
    QString erro;
    BaseDados* computador = BaseDados::daPasta(PastaPenDriveComputador, &erro);
    BaseDados drive(QStringLiteral("pendrive"));
    if (!computador || !AbreBasePenDrive(drive, pasta, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    btnOk->setEnabled(false);
    const bool ok = CopiaDadosPenDrive(*computador, drive, [this](const QString& s) {
        lblStatus->setText(s);
        QApplication::processEvents();
    }, &erro);
    drive.fecha();
    if (!ok) {
        Dialogo().erro(erro);
        return false;
    }
    close();
    return true;
}
