/*
 * Declares the cost-center window, whose edit and row-change hooks hide and show the search group
 * and whose private helpers order and search the table.
 */
#pragma once
// "Cadastro de Centros de Custo" (Custocc.DB), with its search group "Pesquisar".

#include "core/ui/JanelaCadastro.h"

class QComboBox;
class QGroupBox;
class QLineEdit;

class TFoCadastroCustoCC : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroCustoCC(QWidget* pai = nullptr);

protected:
    bool inclui() override;
    bool grava() override;
    bool exclui() override;
    void aoEditar() override;
    void aoMudarLinha() override;

private:
    void pesquisa(const QString& texto);
    void ordena();
    QGroupBox* m_pesquisa = nullptr;
    QComboBox* m_pesquisarEm = nullptr;
    QLineEdit* m_texto = nullptr;
};
