/*
 * Region registry window that overrides only the base's include, save and delete hooks.
 */
#pragma once
// "Cadastro de Regiões" (Regiao.DB).

#include "core/ui/JanelaCadastro.h"

class TFoCadastroRegioes : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroRegioes(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
};
