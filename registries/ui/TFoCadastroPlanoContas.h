#pragma once
// "Cadastro de Plano de Contas": the cash-flow chart of the current branch (PLNCTAFC.DB).

#include "core/ui/JanelaCadastro.h"

class TFoCadastroPlanoContas : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroPlanoContas(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    bool abreTabelas(QString* erro) override;
    bool altera() override;
};
