/*
 * Declares both windows. JanelaClientesVendedor keeps its model and holds its optional client
 * fields and city list as null pointers unless the constructor creates them for that model. Each
 * class exposes parametros, which fills its parameter struct and returns false when a field cannot
 * be read, and a btnOKClick slot that runs the report.
 */
#pragma once
// Parameter windows of the customers-by-salesperson listings (models 1, 1 of edition 82, 2 and
// 3) and of the customers by city, product group and salesperson.

#include "reports/RelClientesVendedor.h"
#include "reports/ui/JanelasCadastroClientes.h"

#include <array>

class QListWidget;

class JanelaClientesVendedor : public JanelaListagem {
    Q_OBJECT
public:
    explicit JanelaClientesVendedor(ParametrosClientesVendedor::Modelo modelo, QWidget* pai = nullptr);
    bool parametros(ParametrosClientesVendedor* p);
    QListWidget* cidades() const { return m_cidades; }  // model 1 only

public slots:
    void btnOKClick() override;

private:
    ParametrosClientesVendedor::Modelo m_modelo;
    // m_cliIni and m_cliFim are non-null only for Modelo2.
    QLineEdit *m_vendIni, *m_vendFim, *m_cliIni = nullptr, *m_cliFim = nullptr;
    QCheckBox* m_inativos;
    // Non-null only for Modelo1.
    QListWidget* m_cidades = nullptr;
};

class TfoRelClientesPorCidadeProdutoVendedor : public JanelaFaixasCadastro {
    Q_OBJECT
public:
    explicit TfoRelClientesPorCidadeProdutoVendedor(QWidget* pai = nullptr);
    bool parametros(ParametrosCidadeProdutoVendedor* p);

public slots:
    void btnOKClick() override;

private:
    QLineEdit* m_vendedor;
    // Starts as all null pointers and is filled by the constructor's loop.
    std::array<QLineEdit*, 8> m_conceitos{};
    QCheckBox *m_grupo, *m_inativos;
};
