#pragma once
// "Duplicatas Por Banco": the parameters of the titles-by-bank listing.

#include "reports/RelDupliPorBanco.h"
#include "core/ui/CamposRelatorio.h"

class TFoRelDupliPorBanco : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelDupliPorBanco(QWidget* pai = nullptr);
    bool parametros(ParametrosBanco* p);

public slots:
    void btnOKClick() override;

private:
    void habilita();
    QComboBox *m_ordem, *m_tipo;
    QLineEdit *m_codIni, *m_codFim, *m_nomeIni, *m_nomeFim, *m_docIni, *m_docFim, *m_cliIni, *m_cliFim, *m_hoje, *m_vctIni, *m_vctFim,
        *m_pagIni, *m_pagFim;
    QCheckBox *m_observacao, *m_baixas, *m_pagina;
};
