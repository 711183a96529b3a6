#pragma once
// "Autenticação": the strip or the coupon of the settlement handed by its form (modal); the
// store settlement form opens its twin TfoImprAutenticacao2.

#include "documents/settlement/Autenticacao.h"

#include <QDialog>
#include <memory>

class QPushButton;
class QRadioButton;
class QGroupBox;

class TfoImprAutenticacao : public QDialog {
    Q_OBJECT
public:
    explicit TfoImprAutenticacao(QWidget* parent = nullptr, bool twin = false);
    ~TfoImprAutenticacao() override;

    QGroupBox* rgImpr;
    QRadioButton* rbAutenticacao;
    QRadioButton* rbSegundaVia;
    QPushButton* Button1;  // Imprimir
    QPushButton* Button2;  // Fechar

    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_twin;
    std::unique_ptr<ImprAutenticacao> m_impr;
};

class TfoImprAutenticacao2 : public TfoImprAutenticacao {
    Q_OBJECT
public:
    explicit TfoImprAutenticacao2(QWidget* parent = nullptr) : TfoImprAutenticacao(parent, true) {}
};
