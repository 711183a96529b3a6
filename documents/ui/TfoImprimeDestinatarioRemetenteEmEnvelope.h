#pragma once
// "Imprime Destinatário e Remetente em Envelope": the sender lines and a chosen customer handed
// to the outside envelope program in TMP112.db.

#include <QList>
#include <QWidget>

class QLineEdit;
class QPushButton;

class TfoImprimeDestinatarioRemetenteEmEnvelope : public QWidget {
    Q_OBJECT
public:
    explicit TfoImprimeDestinatarioRemetenteEmEnvelope(QWidget* pai = nullptr);

    QLineEdit *edRemet1, *edRemet2, *edRemet3;
    QPushButton *btSeleciona, *btImprimir, *btFechar;
    QList<qint64> codigos;  // the chosen customers

    void SelecionaClick();
    void ImprimirClick();

protected:
    void showEvent(QShowEvent* e) override;
};
