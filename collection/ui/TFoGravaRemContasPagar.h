#pragma once
// "Gravacao Remessa Contas a Pagar": the supplier titles of one account sent to the bank.

#include <QWidget>
#include <functional>
#include <optional>

class FormularioArquivoBanco;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFoGravaRemContasPagar : public QWidget {
    Q_OBJECT
public:
    explicit TFoGravaRemContasPagar(QWidget* pai = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr;  // "Banco"
    QLineEdit* meData_Grav = nullptr;
    QLineEdit* meNome_Arq = nullptr;
    QComboBox* cbOrdImp = nullptr;
    QLineEdit* meNomeInicial = nullptr;
    QLineEdit* meNomeFinal = nullptr;
    QLineEdit* meCodigoInicial = nullptr;
    QLineEdit* meCodigoFinal = nullptr;
    QLineEdit* meDoc_Ini = nullptr;
    QLineEdit* meDoc_Fim = nullptr;
    QLineEdit* meData_Ini = nullptr;  // "Vencimento inicial"
    QLineEdit* meData_Fim = nullptr;  // "Vencimento Final"
    QPushButton* Button1 = nullptr;   // "Ok"
    QPushButton* Button2 = nullptr;   // "Fechar"

public slots:
    void Button1Click();
    void MontaNomeArquivoRemessa();

protected:
    void showEvent(QShowEvent* e) override;

private:
    FormularioArquivoBanco* m_form = nullptr;
    bool m_aberta = false;
};
