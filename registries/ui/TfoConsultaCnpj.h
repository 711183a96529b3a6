#pragma once
// The CNPJ lookup: the request page opens in the desktop's browser with the CNPJ on the
// clipboard; the proof page's text pasted into "Dados" fills the result boxes, and "Marcar no
// Cliente" hands them back to the customer form.

#include "core/RotinasClifor.h"

#include <QDialog>
#include <QMap>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;

class TfoConsultaCnpj : public QDialog {
    Q_OBJECT
public:
    explicit TfoConsultaCnpj(const QString& cnpj, bool mostraCopiar, QWidget* pai = nullptr);

    // The box whose hint (the label searched in the page) is `rotulo`.
    QLineEdit* caixa(const QString& rotulo) const { return m_caixas.value(rotulo); }
    bool copiado() const { return m_copiado; }
    const DadosCnpj& dados() const { return m_dados; }

    QLineEdit* Edit_CNPJ = nullptr;
    QPushButton* BitBtn_Home = nullptr;
    QPlainTextEdit* Memo_Dados = nullptr;
    QPushButton* bntMarcarDadosNoCliente = nullptr;

public slots:
    void AcessarClick();
    void MarcarClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void leDados();

    QMap<QString, QLineEdit*> m_caixas;
    QMap<QString, QString> m_lidos;
    DadosCnpj m_dados;
    bool m_copiado = false;
    bool m_mostrada = false;
};
