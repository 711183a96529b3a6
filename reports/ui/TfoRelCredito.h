#pragma once
// "Informações de Crédito dos Clientes": the concepts to print, the validity period, the base
// date and the name range of the credit listing.

#include "reports/RelCredito.h"
#include "core/ui/CamposRelatorio.h"

class QListWidget;

class TfoRelCredito : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelCredito(QWidget* pai = nullptr);
    bool parametros(ParametrosCredito* p);
    QListWidget* conceitos() const { return m_conceitos; }

public slots:
    void btnOKClick() override;

private:
    QListWidget* m_conceitos;
    QList<int> m_codigos;
    QLineEdit *m_valIni, *m_valFim, *m_dataBase, *m_nomeIni, *m_nomeFim;
};
