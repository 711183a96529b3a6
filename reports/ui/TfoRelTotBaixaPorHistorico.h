#pragma once
// "Valor total de baixa por historico": payment period, one history or "TODOS", the settlements
// under each total and the day totals on request.

#include "core/ui/CamposRelatorio.h"

class QCheckBox;
class QComboBox;

class TfoRelTotBaixaPorHistorico : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelTotBaixaPorHistorico(QWidget* pai = nullptr);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_ini, *m_fim;
    QComboBox* m_historico;  // item data: the history code ("TODOS": 0)
    QCheckBox *m_mostra, *m_porDia;
};
