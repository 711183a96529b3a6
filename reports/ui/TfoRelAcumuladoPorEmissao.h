#pragma once
// "Acumulado Por Emissão": the issue period of the accumulated listing by issue day.

#include "core/ui/CamposRelatorio.h"

class TfoRelAcumuladoPorEmissao : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelAcumuladoPorEmissao(QWidget* pai = nullptr);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_emiIni, *m_emiFim;
};
