#pragma once
// "Pesquisa de Clientes / Fornecedores": the branch's customers in a chosen order with an
// incremental search; the chosen code goes to CodigoClientePesquisa (0 after "Fechar").

#include <QDialog>

class QComboBox;
class QLineEdit;
class QTableView;
class QStandardItemModel;

extern int CodigoClientePesquisa;

class TfoPesquisaCliFor : public QDialog {
    Q_OBJECT
public:
    explicit TfoPesquisaCliFor(QWidget* pai = nullptr);
    QComboBox* Ordem = nullptr;
    QLineEdit* EdPesquisa = nullptr;
    QTableView* Grade = nullptr;
    // Rebuilds the query in the chosen order.
    void AbrePesquisaOrdenada();
    // Locates the first row as the order says; false when the text is refused or nothing matches.
    bool localiza(const QString& texto);
    int codigoAtual() const;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    QStandardItemModel* m_modelo = nullptr;
};

// "Pesquisa Avançada de Clientes": the branch's customers whose name contains a text. A double
// click chooses (result Accepted); "Fechar" rejects.
extern int CodigoClientePesquisaAvancada;

class TfoPesqAvancadaClifor : public QDialog {
    Q_OBJECT
public:
    explicit TfoPesqAvancadaClifor(QWidget* pai = nullptr);
    QTableView* Grade = nullptr;
    // Opens the list over the branch's names that contain `texto` (bound, % and _ taken literally).
    bool abre(int filial, const QString& texto);
    int linhas() const;
    void escolhe(int linha);

private:
    QStandardItemModel* m_modelo = nullptr;
};
