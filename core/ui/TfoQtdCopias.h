#pragma once
// Copies dialog "Quantidade de Copias": 1 to 99 into QuantidadeCopias.

#include <QDialog>

class QSpinBox;
class QPushButton;

class TfoQtdCopias : public QDialog {
    Q_OBJECT
public:
    explicit TfoQtdCopias(QWidget* parent = nullptr);
    QSpinBox* spnQtdCopias;
    QPushButton* Button1;
};
