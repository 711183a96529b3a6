#pragma once
// "Cadastro de cheques de clientes": the cheques received in the current ledger of the branch.
// Page "Lista" (grid sorted by a clickable column, search box) and page "Cadastro" (one cheque);
// only one page's tab shows at a time.

#include "titles/ui/JanelaCheques.h"

class TfoCadChequesCli : public JanelaCheques {
    Q_OBJECT
public:
    explicit TfoCadChequesCli(QWidget* pai = nullptr);
    ~TfoCadChequesCli() override;

    QLineEdit* pesquisa() const { return m_pesquisa; }
    QString colunaOrdem() const { return m_ordem; }
    QComboBox* cliente() const { return m_clifor; }

    void GravarClick() override;

public slots:
    void OrdenaPor(const QString& coluna);
    void Pesquisa(const QString& texto);

protected:
    void recarrega() override;
    void preencheCadastro(bool incluindo) override;
    void defineNovo(Tabela& t) override;
    void abreLista() override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QLineEdit* m_pesquisa = nullptr;
    QString m_ordem = QStringLiteral("Banco");
};
