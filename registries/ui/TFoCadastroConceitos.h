#pragma once
// "Norvel - Cadastro de Conceitos": the credit concepts given to customers (Conceito.DB).

#include "core/ui/JanelaCadastro.h"

class TFoCadastroConceitos : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroConceitos(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    bool altera() override;
};
