#pragma once
// "Cadastro de Tipo de Documento": the kinds of document behind titles (TIPOD_CC.DB).

#include "core/ui/JanelaCadastro.h"

class TFoCadastroTipoDoc : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroTipoDoc(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
};
