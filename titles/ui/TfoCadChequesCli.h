#pragma once
// "Cadastro de cheques de clientes": the cheques received in the current ledger of the branch.
// Page "Lista" (grid sorted by a clickable column, search box) and page "Cadastro" (one cheque);
// only one page's tab shows at a time.

#include "core/Tabela.h"

#include <QAbstractTableModel>
#include <QWidget>
#include <functional>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

// Rows of a cheque grid, read once per reload.
class ModeloLinhasCheque : public QAbstractTableModel {
public:
    struct Coluna {
        QString titulo;
        std::function<QVariant(const QVariantMap&)> texto;
        Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignVCenter;
    };
    ModeloLinhasCheque(QList<Coluna> colunas, QObject* pai) : QAbstractTableModel(pai), m_colunas(std::move(colunas)) {}

    void define(const QList<QVariantMap>& linhas);
    const QVariantMap& linha(int i) const { return m_linhas.at(i); }
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    void destacaColuna(int coluna);  // the sort column's title turns yellow

    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_colunas.size()); }
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<Coluna> m_colunas;
    QList<QVariantMap> m_linhas;
    int m_destaque = -1;
};

// Reads the given fields of every row of a query into maps.
QList<QVariantMap> LeLinhasCheque(const QString& sql, const QVariantList& valores, const QStringList& campos,
                                  QString* erro = nullptr);
// The fields of Cheque.DB.
QStringList CamposCheque();

class TfoCadChequesCli : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadChequesCli(QWidget* pai = nullptr);
    ~TfoCadChequesCli() override;

    QTabWidget* paginas() const { return m_paginas; }
    QTableView* grade() const { return m_grade; }
    ModeloLinhasCheque* modelo() const { return m_modelo; }
    QLineEdit* pesquisa() const { return m_pesquisa; }
    QString colunaOrdem() const { return m_ordem; }
    QLineEdit* campo(const QString& nome) const { return m_campos.value(nome); }
    QComboBox* banco() const { return m_banco; }
    QComboBox* cliente() const { return m_cliente; }
    QPushButton* botao(const QString& texto) const;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void OrdenaPor(const QString& coluna);
    void Pesquisa(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void recarrega();
    void mostraLista();
    void mostraCadastro();
    bool procuraLinhaAtual();
    void preencheCadastro();
    void localiza(const QVariantMap& chave);

    std::unique_ptr<Tabela> m_cheque;
    QTabWidget* m_paginas = nullptr;
    QTableView* m_grade = nullptr;
    ModeloLinhasCheque* m_modelo = nullptr;
    QLineEdit* m_pesquisa = nullptr;
    QComboBox* m_banco = nullptr;
    QComboBox* m_cliente = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    QList<QPushButton*> m_botoes;
    QString m_ordem;
    bool m_aberta = false;
};
