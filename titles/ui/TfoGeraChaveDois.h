#pragma once
// "Gera Chave 2": the rebuild of the key mirror and the aditivo link table.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfoGeraChaveDois : public QWidget {
    Q_OBJECT
public:
    explicit TfoGeraChaveDois(QWidget* pai = nullptr);
    QPushButton *btnOk = nullptr, *btnFechar = nullptr;
    QProgressBar* progresso = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QLineEdit *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr, *edtTotal = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    bool executa();
};
