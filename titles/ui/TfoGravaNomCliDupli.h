#pragma once
// "Grava nome cliente na duplicata": the customer's name, and salesperson, on every title.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoGravaNomCliDupli : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoGravaNomCliDupli(QWidget* pai = nullptr);
    bool executa() override;
};
