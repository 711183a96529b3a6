#pragma once
// "Relação de Duplicatas por Centro de Custo": the parameters of the titles-by-cost-centre
// listing; a click on the label "Centro custo" runs it like OK.

#include "reports/RelDupliCentroCusto.h"
#include "core/ui/CamposRelatorio.h"

class TfoRelDupliporCentrodeCusto : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelDupliporCentrodeCusto(QWidget* pai = nullptr);
    bool parametros(ParametrosCentroCusto* p);

public slots:
    void btnOKClick() override;

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    QLineEdit *m_nomeIni, *m_nomeFim, *m_codIni, *m_codFim, *m_docIni, *m_docFim, *m_vctIni, *m_vctFim, *m_emiIni, *m_emiFim, *m_pagIni,
        *m_pagFim;
    QComboBox *m_tipo, *m_centro;
    QLabel* m_rotuloCentro;
    QCheckBox* m_totalDia;
    QList<qint64> m_centros;
};
