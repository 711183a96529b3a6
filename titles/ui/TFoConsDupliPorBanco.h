#pragma once
// "Consulta Duplicatas por Banco": titles of a bank range and due range, with totals.

#include "titles/ui/JanelaConsultaTitulos.h"

class TFoConsDupliPorBanco : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TFoConsDupliPorBanco(QWidget* pai = nullptr);
    bool executa() override;

protected:
    void showEvent(QShowEvent* e) override;
};
