#pragma once
// "Duplicatas por Emissão": the parameters of the titles-by-issue-date listing.

#include "reports/RelDupliPorEmissao.h"
#include "core/ui/CamposRelatorio.h"

class TFoRelDuplicataporEmissao : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelDuplicataporEmissao(QWidget* pai = nullptr);
    bool parametros(ParametrosEmissao* p);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_cliIni, *m_cliFim, *m_docIni, *m_docFim, *m_hoje, *m_emiIni, *m_emiFim, *m_vctIni, *m_vctFim, *m_dupIni, *m_dupFim, *m_banco;
    QComboBox *m_tipo, *m_ordem;
    QCheckBox *m_endereco, *m_observacao, *m_baixas, *m_totalDia, *m_origem;
};
