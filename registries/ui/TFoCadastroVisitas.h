#pragma once
// "Cadastro de Visitas": salespeople's visits to customers (Visitas.DB). The key (salesperson,
// customer, date) is chosen on a first panel; the three observation lines on the second.

#include "core/ui/JanelaCadastro.h"

#include <QHash>

class QComboBox;
class QFrame;
class QLineEdit;

class TFoCadastroVisitas : public JanelaCadastro {
    Q_OBJECT
public:
    explicit TFoCadastroVisitas(QWidget* pai = nullptr);

    QFrame* painelChave() const { return m_chave; }
    QComboBox* escolhaVendedor() const { return m_vendedor; }
    QComboBox* escolhaCliente() const { return m_cliente; }
    QLineEdit* editData() const { return m_data; }

public slots:
    void ChaveOkClick();
    void ChaveCancelarClick();

protected:
    bool abreTabelas(QString* erro) override;
    bool inclui() override;
    bool grava() override;
    bool exclui() override;

private:
    QFrame* m_chave = nullptr;
    QComboBox* m_vendedor = nullptr;
    QComboBox* m_cliente = nullptr;
    QLineEdit* m_data = nullptr;
    QHash<qint64, QString> m_nomesVendedores;
    QHash<qint64, QString> m_nomesClientes;
};
