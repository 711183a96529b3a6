#pragma once
// "Cadastro de Valores": the value of a currency on a date (VALORES.DB).

#include "core/ui/JanelaCadastro.h"

class QComboBox;

class TFoCadastroValores : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroValores(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    bool abreTabelas(QString* erro) override;
private:
    QComboBox* m_moeda = nullptr;
};
