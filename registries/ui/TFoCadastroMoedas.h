/*
 * Currency registry window that overrides only the base's include, save and delete hooks.
 */
#pragma once
// "Cadastro de Moedas": currencies (MOEDA.DB).

#include "core/ui/JanelaCadastro.h"

class TFoCadastroMoedas : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroMoedas(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
};
