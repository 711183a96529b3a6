#pragma once
// "FoCadastroOcorrencia": the banks' return occurrences and how the settlement books them.

#include "core/ui/JanelaCadastro.h"

#include <functional>
#include <optional>

class QComboBox;

class TFoCadastroOcorrencia : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroOcorrencia(QWidget* pai = nullptr);

    // The inclusion panel: bank accounts of the branch (NOME, NUMERO) offered; the chosen
    // NUMERO and the typed code, nothing on "Cancelar". Tests replace it.
    using Chave = std::pair<QString, QString>;
    static std::function<std::optional<Chave>(QWidget* pai, const QList<std::pair<QString, QString>>& bancos)>& PainelInclusao();

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool altera() override;
    bool grava() override;
    bool exclui() override;

private:
    QList<QComboBox*> m_historicos, m_fluxos;
    QList<std::pair<QString, QString>> m_bancos;
};
