#pragma once
// "Copia dados para pen drive": the exchange with a removable drive.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoCopiaDadosParaPenDrive : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoCopiaDadosParaPenDrive(QWidget* pai = nullptr);
    bool executa() override;
};
