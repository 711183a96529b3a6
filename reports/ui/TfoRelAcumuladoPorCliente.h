#pragma once
// "Acumulado Por Cliente": the issue period, customer range and due period of the accumulated
// listing by customer.

#include "core/ui/CamposRelatorio.h"

class TfoRelAcumuladoPorCliente : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelAcumuladoPorCliente(QWidget* pai = nullptr);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_emiIni, *m_emiFim, *m_cliIni, *m_cliFim, *m_vctIni, *m_vctFim;
};
