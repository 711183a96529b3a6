#pragma once
// "Relatorio de Duplicatas Por Vendedor": the parameters of the titles-by-salesperson listing.

#include "reports/RelDupliPorVendedor.h"
#include "core/ui/CamposRelatorio.h"

class TfoRelDupliPorVendedor : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelDupliPorVendedor(QWidget* pai = nullptr);
    bool parametros(ParametrosVendedor* p);

public slots:
    void btnOKClick() override;

private:
    void habilita();
    QLineEdit *m_codIni, *m_codFim, *m_docIni, *m_docFim, *m_hoje, *m_emiIni, *m_emiFim, *m_vctIni, *m_vctFim, *m_pagIni, *m_pagFim;
    QComboBox *m_tipo, *m_baseBaixa;
    QCheckBox *m_endereco, *m_observacao, *m_baixas, *m_pagina, *m_ipiFrete;
};
