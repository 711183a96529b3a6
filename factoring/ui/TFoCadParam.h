#pragma once
// "Cadastro de Parametrizações": the branch's factoring defaults and contract witnesses in its
// CRECFG row. A branch without a row gets one only when "Gravar" is pressed.

#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class Tabela;

class TFoCadParam : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadParam(QWidget* pai = nullptr);
    ~TFoCadParam() override;

    QLineEdit *edTaxaMes, *edTaxaCobr, *edTaxaComis, *edTaxaCpmf, *edTaxaIof;
    QComboBox* cbHistDesc;
    QLineEdit *edTestemunha1, *edRg1, *edCpf1, *edTestemunha2, *edRg2, *edCpf2;
    QPushButton *btnGravar, *btnCancelar, *btnFechar;

    void gravar();
    void cancelar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void abreLinha();
    void mostra();
    std::unique_ptr<Tabela> m_cfg;
};
