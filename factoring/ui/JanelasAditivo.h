#pragma once
// The windows the aditivo registry opens modally on its current aditivo (the property "Aditivo"):
// its other debits and credits, its accounting closing and its document check-list.

#include <QDialog>
#include <memory>

class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class Tabela;
class QTableWidgetItem;

// A read-only grid of whole rows, one selected at a time, as the aditivo windows show them.
QTableWidget* GradeAditivo(QWidget* pai, const QStringList& titulos);
// A cell that cannot be edited, right-aligned for numbers.
QTableWidgetItem* ItemGrade(const QString& t, bool direita = false);

// The grid of an aditivo's lines with its edit panel (other values and closing share it).
class JanelaLinhasAditivo : public QDialog {
    Q_OBJECT
public:
    JanelaLinhasAditivo(const QString& tabela, bool fechamento, QWidget* pai);
    ~JanelaLinhasAditivo() override;

    QTableWidget* grade;
    QLineEdit *edCodHistorico, *edDescHistorico, *edValor, *edConta;
    QLabel* lbConta;
    QComboBox* cbMovimento;  // "", "Débito", "Crédito"
    QPushButton *btnAdicionar, *btnAlterar, *btnExcluir, *btnGravar, *btnCancelar, *btnFechar, *btnHistorico,
        *btnContaBusca;
    QLabel *lbDebitos, *lbCreditos, *lbDiferenca;  // closing only
    QPushButton* btnGerar;                         // closing only

    void adicionar();
    void alterar();
    void excluir();
    void gravar();
    void cancelar();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carrega();
    void editando(bool sim);
    void buscaHistorico();
    void buscaConta();
    void historicoDigitado();
    void mostraConta();
    void somaTotais();
    int filialContas() const;

    QString m_tabela;
    bool m_fechamento;
    QString m_cod;
    QString m_nome;
    QString m_codNaEntrada;
    bool m_salvaColunas = true;
    bool m_restaurado = false;
    std::unique_ptr<Tabela> m_linha;
};

class TfoCadAdit_OutrosValores : public JanelaLinhasAditivo {
    Q_OBJECT
public:
    explicit TfoCadAdit_OutrosValores(QWidget* pai = nullptr);
};

class TfoCadAdit_Fechamento : public JanelaLinhasAditivo {
    Q_OBJECT
public:
    explicit TfoCadAdit_Fechamento(QWidget* pai = nullptr);
};

class TfoAditivos_Conferencia : public QDialog {
    Q_OBJECT
public:
    explicit TfoAditivos_Conferencia(QWidget* pai = nullptr);

    QTableWidget *gradeDocs, *gradeItens;
    QMenu *menuDocs, *menuItens;
    QPushButton* btnFechar;

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
    void informaObs();
    QString m_cod;
    bool m_carregando = false;
};
