#pragma once
// "Elimina Notas, Duplicatas e Baixas": the purge of paid sales into "\Eliminados\".

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfoEliminaVendasBaixadas : public QWidget {
    Q_OBJECT
public:
    explicit TfoEliminaVendasBaixadas(QWidget* pai = nullptr);
    QPushButton *btnOk = nullptr, *btnFechar = nullptr;
    QProgressBar* progresso = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QLineEdit *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr, *edtTotal = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    bool executa();
};
