#pragma once
// "Grava Percentual Comissao nas Duplicatas" and its question "Confirma Regravacao Percentual
// Comissao".

#include "titles/UtilitariosDuplicatas.h"

#include <QDialog>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfoConfirmaRegravacao : public QDialog {
    Q_OBJECT
public:
    explicit TfoConfirmaRegravacao(const TituloRegravacao& t, QWidget* pai = nullptr);
    // "OK" yes, "Nao" no, "Todas" all; any other close writes.
    RespostaRegravacao resposta() const { return m_resposta; }
    QPushButton *btnOk, *btnNao, *btnTodas;

private:
    RespostaRegravacao m_resposta = RespostaRegravacao::Sim;
};

class TFoGravaComisDupli : public QWidget {
    Q_OBJECT
public:
    explicit TFoGravaComisDupli(QWidget* pai = nullptr);
    QComboBox *cbxInicial, *cbxFinal;
    QLineEdit *edtDe, *edtAte;
    QPushButton *btnOk, *btnCancelar;
    void executa();
    // The question (the dialog by default; tests answer here).
    std::function<RespostaRegravacao(const TituloRegravacao&)> pergunta;

protected:
    void showEvent(QShowEvent* e) override;
};
