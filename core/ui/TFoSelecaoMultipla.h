#pragma once
// The multi-selection dialog "Filtro de Seleção Multipla :" over SelecaoMultiplaRegras: search,
// list, the selection box, F3 confirms, Esc leaves the caller's text as it was.

#include "core/SelecaoMultipla.h"

#include <QDialog>

class QComboBox;
class QFrame;
class QGroupBox;
class QLineEdit;
class QPushButton;
class QTableView;
class ModeloListaSelecao;
class ModeloSelecionados;

class TFoSelecaoMultipla : public QDialog {
    Q_OBJECT
public:
    explicit TFoSelecaoMultipla(SelecaoMultiplaRegras& regras, QWidget* parent = nullptr);

    QComboBox* cbPesquisarEm;
    QLineEdit* edValor;
    QComboBox* cbLogico;
    QPushButton* btLocalizar;
    QTableView* gradeLista;
    QTableView* gradeSelecao;
    QGroupBox* caixaSelecao;
    QFrame* painelBotoes;
    QPushButton* btAdiciona;
    QPushButton* btRemove;
    QPushButton* btLimpa;
    QPushButton* btConfirma;
    QPushButton* btCancela;
    QPushButton* btInsereTodos;

    void localiza();
    void adiciona();
    void remove();
    void limpa();
    void insereTodos();
    void confirmaSelecao();

protected:
    void keyPressEvent(QKeyEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void atualizaLista();
    void atualizaSelecao();
    void mostraLinhaAtual();
    void cliqueTitulo(int coluna);

    SelecaoMultiplaRegras& m_regras;
    ModeloListaSelecao* m_lista;
    ModeloSelecionados* m_selecionados;
};

// SelecaoMultipla on a filter field: the field's text pre-selects its codes and a confirmation
// writes the new text into it (args.textoAtual is taken from the field).
ResultadoSelecaoMultipla SelecaoMultiplaNoCampo(QLineEdit* campo, ArgsSelecaoMultipla args);
