#pragma once
// "Norvel - Cadastro de Ramos de Atividade": business lines of customers (RamoAtiv.DB).

#include "core/ui/JanelaCadastro.h"

class TfoCadRamoAtividade : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TfoCadRamoAtividade(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    bool altera() override;
    void closeEvent(QCloseEvent* e) override;
};
