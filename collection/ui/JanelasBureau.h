#pragma once
// The credit-bureau file windows: SCI or SERASA of the receivables, SCI of a factoring branch,
// and Serasa's Relato of factoring titles.

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;

// What the file dialogs answer; tests replace them. Nothing on Cancel.
using DialogoArquivoBureau = std::function<std::optional<QString>(QWidget* pai, const QString& proposto)>;
DialogoArquivoBureau& DialogoSalvarBureau();
DialogoArquivoBureau& DialogoAbrirBureau();

// The two periods and the bureau's note shared by the SCI windows.
class JanelaSCI : public QWidget {
    Q_OBJECT
public:
    QLineEdit* meDt_EmiIni = nullptr;
    QLineEdit* meDt_EmiFim = nullptr;
    QLineEdit* meDt_ProcesIni = nullptr;
    QLineEdit* meDt_ProcesFim = nullptr;
    QLabel* Label4 = nullptr;
    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* Button1 = nullptr;  // "OK"
    QPushButton* Button2 = nullptr;  // "Cancelar"

public slots:
    virtual void Button1Click() = 0;

protected:
    JanelaSCI(QWidget* pai, const char* nome, const QString& titulo);
    // The rows of the form between the periods and the note.
    void monta(const QList<std::pair<QString, QWidget*>>& extras, QWidget* depois);
};

class TfoGravaArquivoSCI : public JanelaSCI {
    Q_OBJECT
public:
    explicit TfoGravaArquivoSCI(QWidget* pai = nullptr);
    QCheckBox* cbGrvApresentacao = nullptr;
    QRadioButton* rbSCI = nullptr;     // RadioGroup1 " Arquivo "
    QRadioButton* rbSERASA = nullptr;
    void Button1Click() override;
};

class TfoGravaArqSciFactoring : public JanelaSCI {
    Q_OBJECT
public:
    explicit TfoGravaArqSciFactoring(QWidget* pai = nullptr);
    QLineEdit* Edit1 = nullptr;  // "Cód.Empresa no SCI"
    QLabel* Label7 = nullptr;    // where the file goes
    void Button1Click() override;

protected:
    void showEvent(QShowEvent* e) override;
};

class TfoGeraArquivoSerasaFactoring : public QWidget {
    Q_OBJECT
public:
    explicit TfoGeraArquivoSerasaFactoring(QWidget* pai = nullptr);
    QLineEdit* MaskEdit1 = nullptr;  // "Data inicial"
    QLineEdit* MaskEdit2 = nullptr;  // "Data final"
    QComboBox* ComboBox1 = nullptr;  // "Operação"
    QLabel* Label4 = nullptr;
    QPushButton* Button1 = nullptr;
    QPushButton* Button2 = nullptr;

public slots:
    void Button1Click();
};
