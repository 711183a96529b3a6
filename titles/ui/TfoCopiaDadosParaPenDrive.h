#pragma once
// "Copia dados para pen drive": the exchange with a removable drive.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfoCopiaDadosParaPenDrive : public QWidget {
    Q_OBJECT
public:
    explicit TfoCopiaDadosParaPenDrive(QWidget* pai = nullptr);
    QPushButton *btnOk = nullptr, *btnFechar = nullptr;
    QProgressBar* progresso = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QLineEdit *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr, *edtTotal = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    bool executa();
};
