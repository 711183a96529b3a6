#pragma once
// "Consulta Pagamentos por Cliente por Loja": one customer's payments in every store.

#include "titles/ui/JanelaConsultaTitulos.h"

class TfoConsPagamentosPorClienteLojas : public JanelaConsultaTitulos {
    Q_OBJECT
public:
    explicit TfoConsPagamentosPorClienteLojas(QWidget* pai = nullptr);
    bool executa() override;

protected:
    void showEvent(QShowEvent* e) override;
};
