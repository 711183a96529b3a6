#pragma once
// "Gera Chave 2": the rebuild of the key mirror and the aditivo link table.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoGeraChaveDois : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoGeraChaveDois(QWidget* pai = nullptr);
    bool executa() override;
};
