#pragma once
// "Relação de Títulos por Aditivo": the aditivos of the branch with their contratantes, the
// number of copies, and the listing of the chosen aditivo's titles.

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

class TFoTitPorAditivo : public QWidget {
    Q_OBJECT
public:
    explicit TFoTitPorAditivo(QWidget* pai = nullptr);
    QTableWidget* grade;
    QLineEdit* edCopias;
    QPushButton *btnOk, *btnFechar;
    void imprime();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void carrega();
};
