#pragma once
// "Elimina Notas, Duplicatas e Baixas": the purge of paid sales into "\Eliminados\".

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoEliminaVendasBaixadas : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoEliminaVendasBaixadas(QWidget* pai = nullptr);
    bool executa() override;
};
