#pragma once
// The invoice items of the branch filtered by dates, histories, products, customers, reference,
// brand and classification, with the quantity and value totals.

#include "registries/MovProduto.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTableView;

class TfoConsultaMovProduto : public QDialog {
    Q_OBJECT
public:
    explicit TfoConsultaMovProduto(QWidget* pai = nullptr);
    ~TfoConsultaMovProduto() override;

    QLineEdit* caixa(const QString& nome) const { return m_caixas.value(nome); }
    QPushButton* botao(const QString& texto) const;
    QString ordem() const { return m_ordem; }
    // A click on a column title: sorts by that column and queries again.
    void ordenaPor(int coluna);

    QTableView* Grade = nullptr;
    QLabel* LbQuantidade = nullptr;
    QLabel* LbValor = nullptr;

public slots:
    // From the registry: its current customer in "Cliente".
    void AbreDoCadastro();
    void ConsultarClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QMap<QString, QLineEdit*> m_caixas;
    QList<QLineEdit*> m_niveis;
    QList<QPushButton*> m_botoes;
    QStandardItemModel* m_modelo = nullptr;
    QString m_ordem = QStringLiteral("DT_ENTRADA");
    bool m_salvaColunas = true;
};
