#pragma once
// "Relatorio do Plano de Contas": order and range of the cash-flow chart listing.

#include "core/ui/CamposRelatorio.h"

class QComboBox;

class TfoRelPlanoContas : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelPlanoContas(QWidget* pai = nullptr);

public slots:
    void btnOKClick() override;
    void ComboBox1Change();

private:
    QComboBox* m_ordem;
    QLineEdit *m_ini, *m_fim;
};
