#pragma once
// Zeroes the credit limit of the customers who have not bought since a date.

#include <QDialog>

class QLineEdit;

class TfoZeraLOimiteCredito : public QDialog {
    Q_OBJECT
public:
    explicit TfoZeraLOimiteCredito(QWidget* pai = nullptr);
    QLineEdit* EdUltimaCompra = nullptr;

public slots:
    void OkClick();
};
