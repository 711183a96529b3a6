/*
 * Declares the contract window, which overrides insert, save, delete and table opening to fill its
 * customer picker.
 */
#pragma once
// "Cadastro de Contratos": contracts of customers (Contrato.DB).

#include "core/ui/JanelaCadastro.h"

class QComboBox;

class TFoCadastroContratos : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroContratos(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    bool abreTabelas(QString* erro) override;
private:
    QComboBox* m_cliente = nullptr;
};
