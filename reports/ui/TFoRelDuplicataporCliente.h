#pragma once
// "Duplicatas por Cliente": the parameters of the titles-by-customer listing of the current
// company; the twin over every company of the list keeps the ranges, kinds, dates, currency and
// rate, and only "Imprimir Somente Totais" of the options.

#include "reports/RelDupliPorCliente.h"
#include "core/ui/CamposRelatorio.h"

class TFoRelDuplicataporCliente : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelDuplicataporCliente(QWidget* pai = nullptr, bool lojas = false);

    // The parameters as typed; false (after a message) when a date is not valid.
    bool parametros(ParametrosCliente* p);
    QLineEdit* codigoInicial() const { return m_codIni; }
    QLineEdit* codigoFinal() const { return m_codFim; }

public slots:
    void btnOKClick() override;
    // The customer selection on the first code.
    void meCodigoInicialDblClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void habilita();

    bool m_lojas;
    QComboBox *m_ordem, *m_tipo, *m_baseBaixa, *m_moeda;
    QLineEdit *m_nomeIni, *m_nomeFim, *m_codIni, *m_codFim, *m_bancoIni, *m_bancoFim, *m_docIni, *m_docFim, *m_juro;
    QLineEdit *m_hoje, *m_baixadasAte, *m_emiIni, *m_emiFim, *m_vctIni, *m_vctFim, *m_pagIni, *m_pagFim;
    QCheckBox *m_endereco = nullptr, *m_observacao = nullptr, *m_baixas = nullptr, *m_naoBaixas = nullptr, *m_obsBaixa = nullptr,
              *m_origem = nullptr, *m_funcionario = nullptr, *m_totais;
    QList<int> m_moedas;
};

class TFoRelDupliPorCliente2 : public TFoRelDuplicataporCliente {
    Q_OBJECT
public:
    explicit TFoRelDupliPorCliente2(QWidget* pai = nullptr) : TFoRelDuplicataporCliente(pai, true) {}
};
