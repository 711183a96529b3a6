#pragma once
// "Grava nome cliente na duplicata": the customer's name, and salesperson, on every title.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfoGravaNomCliDupli : public QWidget {
    Q_OBJECT
public:
    explicit TfoGravaNomCliDupli(QWidget* pai = nullptr);
    QPushButton *btnOk = nullptr, *btnFechar = nullptr;
    QProgressBar* progresso = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QLineEdit *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr, *edtTotal = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    bool executa();
};
