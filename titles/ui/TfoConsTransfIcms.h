#pragma once
// "Total Transf. Icms Por Cliente": per customer, the ICMS transfer titles of a period.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoConsTransfIcms : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoConsTransfIcms(QWidget* pai = nullptr);
    bool executa() override;

protected:
    void showEvent(QShowEvent* e) override;
};
