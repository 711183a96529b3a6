#pragma once
// "Grava duplicatas pagas em outra tabela": paid titles moved to another folder.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoGravaDupPagasNoutraTab : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoGravaDupPagasNoutraTab(QWidget* pai = nullptr);
    bool executa() override;
};
