#pragma once
// "Consulta duplicata": every title of one number, whatever its customer.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoConsDuplicataPorNumero : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoConsDuplicataPorNumero(QWidget* pai = nullptr);
    bool executa() override;

protected:
    void showEvent(QShowEvent* e) override;
};
