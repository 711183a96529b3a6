#pragma once
// "Grava duplicatas pagas em outra tabela": paid titles moved to another folder.

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStatusBar;

class TfoGravaDupPagasNoutraTab : public QWidget {
    Q_OBJECT
public:
    explicit TfoGravaDupPagasNoutraTab(QWidget* pai = nullptr);
    QPushButton *btnOk = nullptr, *btnFechar = nullptr;
    QProgressBar* progresso = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QLineEdit *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr, *edtTotal = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    bool executa();
};
