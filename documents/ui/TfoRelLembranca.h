#pragma once
// "Seleção para emissão": the kind of souvenir card, the sacrament date and the celebrant; "OK"
// shows the card of each child of that date in turn.

#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

class TfoRelLembranca : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelLembranca(QWidget* pai = nullptr);

    QComboBox* cbLembranca;
    QLineEdit *meData, *edCelebrante;
    QPushButton *btOk, *btFechar;

    void OkClick();

protected:
    void showEvent(QShowEvent* e) override;
};
