#pragma once
// "Baixa Automatica Retorno Banco" of the factoring edition: a bank return file settling the
// bought titles, booked on the contratantes in the accounting branch's batch.

#include <QWidget>

class FormularioArquivoBanco;
class QComboBox;
class QLineEdit;
class QProgressBar;
class QPushButton;

class TFoBaixaRetBancoFomento : public QWidget {
    Q_OBJECT
public:
    explicit TFoBaixaRetBancoFomento(QWidget* pai = nullptr);

    QComboBox* DBLookupComboBox1 = nullptr;  // "Banco"
    QLineEdit* meData_Grav = nullptr;        // "Data da Baixa"
    QComboBox* DBLookupComboBox2 = nullptr;  // "Conta Banco"
    QComboBox* DBLookupComboBox3 = nullptr;  // "Conta Juros"
    QLineEdit* meNome_Arq = nullptr;         // "Nome Arquivo"
    QPushButton* Button1 = nullptr;          // "Localizar"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCalcelar = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

public slots:
    void BtnOkClick();
    void BtnCalcelarClick();
    void MontaNomeArquivoRetorno();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    FormularioArquivoBanco* m_form = nullptr;
    bool m_aberta = false;
    bool m_rodando = false;
    bool m_parar = false;
};
