#pragma once
// "Baixas por Data de Pagamento": period, history, document type, date base, ledger, opening
// balance and the cash-flow totals choice.

#include "core/ui/CamposRelatorio.h"
#include "titles/Duplicatas.h"

class QCheckBox;
class QComboBox;
struct ParametrosBaixasPorData;

class TfoRelBaixasPorDataPgto : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelBaixasPorDataPgto(QWidget* pai = nullptr);
    bool parametros(ParametrosBaixasPorData* p);

public slots:
    void btnOKClick() override;

protected:
    void showEvent(QShowEvent* e) override;

private:
    QLineEdit *m_ini, *m_fim, *m_historico, *m_tipoDoc, *m_saldo;
    QComboBox *m_base, *m_sistema;
    QCheckBox* m_fluxo;
    TmpValores m_valores;  // Valor1: the opening balance
};
