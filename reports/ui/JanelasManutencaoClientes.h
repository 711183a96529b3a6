#pragma once
// "Clientes em duplicidade" and "Relatório de Manutenção de Clientes".

#include "reports/RelManutencaoClientes.h"
#include "core/ui/CamposRelatorio.h"

class TfoRelCliDuplicados : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelCliDuplicados(QWidget* pai = nullptr);

public slots:
    void btnOKClick() override;
};

class TfoRelManutencaoClientes : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelManutencaoClientes(QWidget* pai = nullptr);
    // False after the message of a date that is not whole.
    bool parametros(ParametrosManutencao* p);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_ini, *m_fim;
};
