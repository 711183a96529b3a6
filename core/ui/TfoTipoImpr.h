#pragma once
// Print-mode dialog "Tipo de Impressão": text or graphic, width, page length, orientation and
// printer or preview. Its behaviour is EscolhaImpressao; this window only mirrors it.

#include "core/ImpressaoEscolha.h"

#include <QDialog>
#include <memory>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPrinter;
class QPushButton;
class QRadioButton;

class TfoTipoImpr : public QDialog {
    Q_OBJECT
public:
    explicit TfoTipoImpr(QWidget* parent = nullptr);
    ~TfoTipoImpr() override;

    // Shows the dialog modally, as EscolheImpressora does.
    void executa();
    // The printer chosen for graphic output.
    QPrinter* impressora() const { return m_impressora.get(); }
    EscolhaImpressao& modelo() { return m_modelo; }

    QRadioButton* rbGrafico;
    QRadioButton* rbTexto;
    QRadioButton* rbCompacta;
    QRadioButton* rbNormal;
    QRadioButton* rbRetrato;
    QRadioButton* rbPaisagem;
    QGroupBox* GroupBox3;
    QLineEdit* MaskEdit1;
    QComboBox* ComboBox1;
    QPushButton* Button1;
    QLabel* LblMostraTs;
    QLabel* lDirImpress;

protected:
    void reject() override {}  // OK is the only way out
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostra();     // model -> controls
    void le();         // editable controls -> model
    void clique(void (EscolhaImpressao::*acao)());

    EscolhaImpressao m_modelo;
    std::unique_ptr<QPrinter> m_impressora;
    bool m_atualizando = false;
};
