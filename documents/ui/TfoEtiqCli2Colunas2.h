#pragma once
// "Etiquetas de Clientes em 2 Colunas (pequena)": the 70 x 23,8 mm stock.

#include "documents/ui/TfoEtiqCli2Colunas.h"

class TfoEtiqCli2Colunas2 : public JanelaEtiquetas2Colunas {
    Q_OBJECT
public:
    explicit TfoEtiqCli2Colunas2(QWidget* pai = nullptr);
};
