#pragma once
// "Cadastro de Formas de Pagamento": payment methods of settlements (DadirPgt.db), list and
// record on two tab pages.

#include "core/ui/JanelaCadastro.h"

class TFoCadDadirPagamento : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadDadirPagamento(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
};
