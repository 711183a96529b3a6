#pragma once
// "Cálculo de Troco": the total to receive, what was received and the change.

#include "core/Dinheiro.h"
#include "titles/Duplicatas.h"

#include <QDialog>

class QLineEdit;
class QPushButton;

class TfoCalculaTroco : public QDialog {
    Q_OBJECT
public:
    explicit TfoCalculaTroco(Dinheiro total, QWidget* pai = nullptr);

    QLineEdit* edtTotal;
    QLineEdit* edtRecebido;
    QLineEdit* edtTroco;
    QPushButton* btnFechar;

    // Leaving "Valor Recebido".
    void SaiRecebido();
    const TmpValores& valores() const { return m_tmp; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TmpValores m_tmp;
};
