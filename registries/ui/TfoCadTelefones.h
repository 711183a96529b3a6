#pragma once
// Phones of a customer's extra addresses: pick the customer, then each address's phones.

#include "registries/ui/JanelaEnderecosClifor.h"

class QMenu;

class TfoCadTelefones : public JanelaEnderecosClifor {
    Q_OBJECT
public:
    explicit TfoCadTelefones(QWidget* pai = nullptr);
    ~TfoCadTelefones() override;

    QTableView* GradeTelefones = nullptr;
    QLineEdit* EdFone = nullptr;
    QLineEdit* EdContato = nullptr;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();

protected:
    void aoEscolher() override;

private:
    void recarregaTelefones();
    int telefoneAtual() const;
    void edita(bool sim);

    std::unique_ptr<Tabela> m_telefones;
    ModeloGradeTabela* m_modelo = nullptr;
    QMenu* m_popup = nullptr;
    int m_codigo = 0;
};
