#pragma once
// "Emite Envelope Mala Direta": the branch's customers and suppliers, one envelope per "OK".

#include <QWidget>
#include <memory>

class ModeloGradeTabela;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTableView;
class Tabela;

class TfoRelEnvelopeMalaDireta : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelEnvelopeMalaDireta(QWidget* pai = nullptr);
    ~TfoRelEnvelopeMalaDireta() override;

    QTableView* grade;
    QComboBox* cbOrdem;
    QLineEdit* edPesquisa;
    QPushButton *btOk, *btFechar;
    Tabela& clientes() { return *m_clifor; }

    void OkClick();
    void mudaOrdem();
    void pesquisa(const QString& texto);

protected:
    void showEvent(QShowEvent* e) override;

private:
    std::unique_ptr<Tabela> m_clifor;
    ModeloGradeTabela* m_modelo;
    bool m_escolheu = false;  // print-mode dialog already shown since the window opened
};
