/*
 * Registry window over the history codes; it overrides the base window's table-opening, include,
 * save, delete, cancel and row-change hooks, and holds two combo boxes and a visibility switch,
 * mostraConta.
 */
#pragma once
// "Cadastro de Historicos": the history codes of title movements (HISTCC.DB).

#include "core/ui/JanelaCadastro.h"

class QComboBox;

class TFoCadastroHistoricos : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroHistoricos(QWidget* pai = nullptr);

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    void cancela() override;
    void aoMudarLinha() override;

private:
    void mostraConta(bool visivel);
    QComboBox* m_tipoBaixa = nullptr;
    QComboBox* m_conta = nullptr;
};
