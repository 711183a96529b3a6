#pragma once
// "Norvel : Cadastro de Bancos:": the branch's bank accounts with their collection parameters.

#include "core/ui/JanelaCadastro.h"

class QComboBox;

class TFoCadastroBancos : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroBancos(QWidget* pai = nullptr);

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool altera() override;
    bool grava() override;
    bool exclui() override;

private:
    QComboBox* m_cnab = nullptr;
    QComboBox* m_produto = nullptr;
    QComboBox* m_tipoDoc = nullptr;
    QComboBox* m_contabil = nullptr;
};
