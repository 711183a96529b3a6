#pragma once
// "Baixa Outros Debitos e Creditos": the documents of every branch and ledger and the
// settlements of the chosen one; typing in the boxes edits the current settlement (its lock
// taken at the first key), saved when another row is chosen or the window closes. The buttons
// carry no action.

#include <QVariantList>
#include <QWidget>
#include <memory>

class QComboBox;
class QLineEdit;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;
class Tabela;

class TfoBaixaOutDebCre : public QWidget {
    Q_OBJECT
public:
    explicit TfoBaixaOutDebCre(QWidget* pai = nullptr);
    ~TfoBaixaOutDebCre() override;

    QTabWidget* abas;
    QTableView* grdDocumentos;
    QTableView* grdBaixas;
    QLineEdit* edtValor;
    QComboBox* cbxHistorico;
    QLineEdit* edtCheque;
    QLineEdit* edtObs;

    // Selects a document / a settlement as a click does (saving the one being edited).
    void escolheDocumento(int linha);
    void escolheBaixa(int linha);
    bool editando() const;

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void carregaDocumentos();
    void carregaBaixas();
    void mostraBaixa();
    void digitou();
    bool salva();

    QStandardItemModel* m_documentos;
    QStandardItemModel* m_baixas;
    QList<QVariantList> m_chavesDoc;
    QList<int> m_seqs;
    std::unique_ptr<Tabela> m_baixa;
    int m_linhaBaixa = -1;
    bool m_carregando = false;
    bool m_aberta = false;
};
