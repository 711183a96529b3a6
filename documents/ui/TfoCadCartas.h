/*
 * Declares the letter template window, with two pages, its widgets and table exposed, and the five
 * button actions Incluir, Alterar, Excluir, Gravar and Cancelar. Enter handling goes through
 * eventFilter, and private helpers switch pages and keep the grid row in step with the table.
 */
#pragma once
// "Cadastro de Cartas": the branch's letter templates, a list and the template's page.

#include <QWidget>
#include <memory>

class ModeloGradeTabela;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class QTextEdit;
class Tabela;

class TfoCadCartas : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadCartas(QWidget* pai = nullptr);
    ~TfoCadCartas() override;

    QStackedWidget* paginas;  // "Lista" and "Cadastro"
    QTableView* grade;
    QLineEdit *edCodigo, *edDescricao;
    QTextEdit* meTexto;
    QList<QPushButton*> botoes;
    Tabela& tabela() { return *m_cartas; }

    void Incluir();
    void Alterar();
    void Excluir();
    void Gravar();
    void Cancelar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void mostraLista();
    void mostraCadastro();
    void sincronizaLinha();
    std::unique_ptr<Tabela> m_cartas;
    ModeloGradeTabela* m_modelo;
};
