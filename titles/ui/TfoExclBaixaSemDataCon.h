#pragma once
// "Exclui baixas sem data contabil": the repair of overpaid titles.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoExclBaixaSemDataCon : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoExclBaixaSemDataCon(QWidget* pai = nullptr);
    bool executa() override;
};
