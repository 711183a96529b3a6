#pragma once
// What the two cheque registries share (issued cheques, TfoCadCheques; cheques received from
// customers, TfoCadChequesCli): a grid over Cheque.DB rows on page "Lista", one cheque on page
// "Cadastro", only one page's tab showing at a time, and the Enter key moving through the page.

#include "core/Tabela.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class Consulta;
class Dinheiro;
class QComboBox;
class QFormLayout;
class QLayout;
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

// Empties `lista` and fills it with a blank item (code 0), then one item per row of `sql` on the
// branch `filial`: `texto` of the row, with the row's `campoCodigo` as the item's data.
void PreencheEscolhaCodigo(QComboBox* lista, const QString& sql, int filial, const QString& campoCodigo,
                           const std::function<QString(const Consulta&)>& texto);

class JanelaCheques : public QWidget {
    Q_OBJECT
public:
    ~JanelaCheques() override;

    QTabWidget* paginas() const { return m_paginas; }
    QTableView* grade() const { return m_grade; }
    ModeloLinhasCheque* modelo() const { return m_modelo; }
    QLineEdit* campo(const QString& nome) const { return m_campos.value(nome); }
    QComboBox* banco() const { return m_banco; }
    QPushButton* botao(const QString& texto) const;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    virtual void GravarClick() = 0;
    void CancelarClick();

protected:
    // `nome` and `titulo`: the window's; `chave`: the fields that find the grid's row in the table.
    JanelaCheques(const QString& nome, const QString& titulo, const QStringList& chave, QWidget* pai);

    // ---- set-up, in the constructor of each window, in this order
    // The grid model, the pages, and the page "Lista" with its grid (double click: "Alterar").
    QWidget* criaLista(QList<ModeloLinhasCheque::Coluna> colunas, const QList<int>& larguras);
    // Finishes page "Lista": `abaixo` under the grid, then "Incluir", "Alterar", "Excluir", "Fechar".
    void montaLista(QWidget* lista, QLayout* abaixo);
    // An edit of page "Cadastro", found by `campo(nome)`; `tamanho` 0: no length limit.
    QLineEdit* novoCampo(QWidget* pagina, const QString& nome, int tamanho);
    // Finishes page "Cadastro": `form`, then "Gravar" and "Cancelar"; Tab and Enter follow `ordem`
    // and the buttons, and the page opens with the focus on the first of `ordem`.
    void montaCadastro(QWidget* cadastro, QFormLayout* form, QList<QWidget*> ordem);

    // ---- each window's part
    // Re-reads the grid.
    virtual void recarrega() = 0;
    // Fills page "Cadastro" from the record; `incluindo`: a new cheque.
    virtual void preencheCadastro(bool incluindo) = 0;
    // A new record's values besides its branch, "Compensado" off and no customer.
    virtual void defineNovo(Tabela& t) = 0;
    // The text of a bank in "Banco".
    virtual QString textoBanco(const QString& abrev, int codigo) const;
    // The first load of the grid, once the table is open and the drop-downs filled.
    virtual void abreLista() { recarrega(); }

    // ---- for "Gravar"
    Tabela& tabela() { return *m_cheque; }
    bool editando() const;
    // Bank, number and date as typed; false (the failure shown) when they don't pass.
    bool leChave(int* banco, QString* numero, QDate* emissao) const;
    // "Valor" as typed (empty is zero); false ("Valor inválido" shown) when it is no value.
    bool leValor(Dinheiro* valor) const;
    // Back to the list, re-read, with the cursor on the cheque saved; `cliente` also compared when given.
    void voltaAoGravado(int banco, const QString& numero, const QDate& emissao, std::optional<int> cliente = {});

    void mostraLista();
    void mostraCadastro();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    QTableView* m_grade = nullptr;
    ModeloLinhasCheque* m_modelo = nullptr;
    QComboBox* m_banco = nullptr;
    QComboBox* m_clifor = nullptr;  // payee or customer, by Cod_Clifor
    QHash<QString, QLineEdit*> m_campos;

private:
    bool procuraLinhaAtual();

    std::unique_ptr<Tabela> m_cheque;
    QStringList m_chave;
    QTabWidget* m_paginas = nullptr;
    QWidget* m_primeiroCampo = nullptr;
    QList<QPushButton*> m_botoes;
    bool m_aberta = false;
};
