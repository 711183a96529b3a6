#pragma once
// Parameter windows of the register listings: complete and simple register, customers by
// city (with its city picker), by trade name and by birthday.

#include "reports/RelClientes.h"
#include "core/ui/CamposRelatorio.h"

class QListWidget;
class QToolButton;

// A code typed in a six-digit field; false after the message of a text that is no number.
bool LeCodigoCampo(QLineEdit* e, qint64* v);

// A listing window that starts with the code, city and name ranges and the state.
class JanelaFaixasCadastro : public JanelaListagem {
protected:
    using JanelaListagem::JanelaListagem;
    void criaFaixas();
    bool leFaixas(FaixasCadastro* f);
    QLineEdit *m_codIni = nullptr, *m_codFim = nullptr, *m_cidIni = nullptr, *m_cidFim = nullptr, *m_nomeIni = nullptr,
              *m_nomeFim = nullptr, *m_uf = nullptr;
};

class TFoRelCadCliFor : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelCadCliFor(QWidget* pai = nullptr);
    // False after the message of a parameter that cannot be read.
    bool parametros(ParametrosCadastroCompleto* p);

public slots:
    void btnOKClick() override;

private:
    void ordemMudou();
    QComboBox* m_ordem;
    QLineEdit *m_nomeIni, *m_nomeFim, *m_codIni, *m_codFim;
    QCheckBox* m_inativos;
};

class TFoRelCadCliForSimples : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelCadCliForSimples(QWidget* pai = nullptr);
    bool parametros(ParametrosCadastroSimples* p);

public slots:
    void btnOKClick() override;

private:
    void ordemMudou();
    QComboBox *m_ordem, *m_situacao;
    QLineEdit *m_nomeIni, *m_nomeFim, *m_codIni, *m_codFim, *m_vendIni, *m_vendFim, *m_pracaIni, *m_pracaFim, *m_estado,
        *m_pagina, *m_dataPagto;
    QCheckBox *m_telefones, *m_ipi, *m_encadernacao, *m_email;
};

class TfoRelClientesPorCidade : public JanelaFaixasCadastro {
    Q_OBJECT
public:
    explicit TfoRelClientesPorCidade(QWidget* pai = nullptr);
    bool parametros(ParametrosClientesCidade* p);
    QListWidget* cidades() const { return m_cidades; }
    QListWidget* escolhidas() const { return m_escolhidas; }
    // ">>"/"<<": shows or hides the picker.
    void alternaFiltro();
    void adicionaCidade();
    void adicionaTodas();
    void removeTodas();
    void removeCidade();

public slots:
    void btnOKClick() override;

private:
    QLineEdit* m_localizar;
    QCheckBox *m_inativos, *m_separa;
    QToolButton* m_filtro;
    QWidget* m_painel;
    QListWidget *m_cidades, *m_escolhidas;
    QPoint m_posicao;
};

class TFoRelCliForPorFantasia : public JanelaListagem {
    Q_OBJECT
public:
    explicit TFoRelCliForPorFantasia(QWidget* pai = nullptr);
    bool parametros(ParametrosFantasia* p);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_ini, *m_fim;
    QComboBox* m_situacao;
};

class TfoRelAniversariantes : public JanelaListagem {
    Q_OBJECT
public:
    explicit TfoRelAniversariantes(QWidget* pai = nullptr);
    bool parametros(ParametrosAniversariantes* p);

public slots:
    void btnOKClick() override;

private:
    QLineEdit *m_ini, *m_fim, *m_limite;
};
