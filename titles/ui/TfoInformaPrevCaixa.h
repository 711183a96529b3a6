#pragma once
// "Norvel - Informa Cheques / Cartão :": the cheque or card entry of a settlement, on a
// pre-filled Cheque.DB row. "Confirma" checks the row and closes with it; "Cancelar" drops it.
// The row is handed back unsaved: the settlement writes it in its own transaction.

#include <QDialog>
#include <QVariantMap>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfoInformaPrevCaixa : public QDialog {
    Q_OBJECT
public:
    explicit TfoInformaPrevCaixa(const QVariantMap& linha, QWidget* pai = nullptr);

    // The row as confirmed (valid after "Confirma" accepted it).
    QVariantMap linha() const { return m_linha; }
    bool confirmado() const { return m_confirmado; }

    QComboBox* banco() const { return m_banco; }
    QLineEdit* campo(const QString& nome) const;
    QPushButton* botao(const QString& texto) const;

public slots:
    void ConfirmaClick();
    void CancelarClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QVariantMap lidaDaTela() const;

    QVariantMap m_linha;
    bool m_confirmado = false;
    QComboBox* m_banco = nullptr;
    QLabel* m_nomeCliente = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    QList<QPushButton*> m_botoes;
};
