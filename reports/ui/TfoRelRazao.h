#pragma once
// "Emissao do Razao": months, title, page numbering, account order and ranges, batch filters.

#include "core/ui/CamposRelatorio.h"

#include <array>

class QCheckBox;
class QComboBox;
struct ParametrosRazao;

class TfoRelRazao : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelRazao(QWidget* pai = nullptr);
    // The parameters typed; false after the message of a bad month (focus on it).
    bool parametros(ParametrosRazao* p);

public slots:
    void btnOKClick() override;
    void ComboBox1Change();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QLineEdit *m_mesIni, *m_mesFim, *m_titulo, *m_pagIni, *m_aPartir, *m_codIni, *m_codFim, *m_nomeIni, *m_nomeFim;
    QLineEdit *m_loteIni, *m_loteFim, *m_hifen, *m_negocio;
    std::array<QLineEdit*, 9> m_nivIni{}, m_nivFim{};
    QComboBox* m_ordem;
    QCheckBox *m_dolar, *m_porDia, *m_resumo, *m_separa;
};
