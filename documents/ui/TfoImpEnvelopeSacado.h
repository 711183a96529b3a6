#pragma once
// "Imprime Envelopes para Sacados": a drawee from the list and its envelope report, with the
// sender (TfoImpEnvelopeSacado) or the recipient alone on A4 landscape (TfoImpEnvelopeSacado2).

#include <QList>
#include <QVariantMap>
#include "documents/ui/ApoioCorrespondencia.h"

class QComboBox;
class QPushButton;

class JanelaEnvelopeSacado : public JanelaEntrada {
    Q_OBJECT
public:
    JanelaEnvelopeSacado(bool comRemetente, QWidget* pai);

    QComboBox* cbSacado;
    QPushButton *btImprimir, *btCancelar;
    const QList<QVariantMap>& sacados() const { return m_sacados; }

    void ImprimirClick();

private:
    void carrega();
    bool m_comRemetente;
    QList<QVariantMap> m_sacados;
};

class TfoImpEnvelopeSacado : public JanelaEnvelopeSacado {
    Q_OBJECT
public:
    explicit TfoImpEnvelopeSacado(QWidget* pai = nullptr);
};

class TfoImpEnvelopeSacado2 : public JanelaEnvelopeSacado {
    Q_OBJECT
public:
    explicit TfoImpEnvelopeSacado2(QWidget* pai = nullptr);
};
