/*
 * Declares the label window. The widgets are public members under their form names. m_clifor owns
 * the branch's customer table, which the grid model m_modelo shows. The event filter watches the
 * search box, the grid and the state field.
 */
#pragma once
// "Etiquetas para clientes": one label per customer of the branch, "Padrão" or "3 Linhas".

#include <QWidget>
#include <memory>

class ModeloGradeTabela;
class QCheckBox;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTableView;
class Tabela;

class TfoRelEtiquetasClientes : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelEtiquetasClientes(QWidget* pai = nullptr);
    ~TfoRelEtiquetasClientes() override;

    QTableView* DBGrid1;
    QLineEdit *Edit1, *edNomeIni, *edNomeFim, *meCodigoIni, *meCodigoFim, *edEstado, *edAc;
    QCheckBox* CheckBox1;
    QRadioButton *rbPadrao, *rb3linhas;
    QPushButton *btnOK, *btnCancelar;

    void btnOKClick();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    std::unique_ptr<Tabela> m_clifor;
    ModeloGradeTabela* m_modelo;
};
