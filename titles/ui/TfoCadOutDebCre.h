#pragma once
// "Cadastro de Outros Debitos / Creditos" (ODBCR.DB) of the branch, both ledgers.

#include "core/ui/JanelaCadastro.h"

#include <functional>

class QComboBox;
class TfoIncOutDebCre;

class TfoCadOutDebCre : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TfoCadOutDebCre(QWidget* pai = nullptr);
    // Tests answer the inclusion dialog (true = "OK").
    std::function<bool(TfoIncOutDebCre&)> respondeInclusao;

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool grava() override;
    bool exclui() override;

private:
    QComboBox* m_tipo;
    QComboBox* m_banco;
    QComboBox* m_custo;
};
