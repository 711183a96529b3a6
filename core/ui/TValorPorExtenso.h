#pragma once
// Component that keeps an amount in words and shows them in an associated label.

#include "core/ValorPorExtenso.h"

#include <QLabel>
#include <QObject>
#include <QPointer>

class TValorPorExtenso : public QObject {
    Q_OBJECT
public:
    explicit TValorPorExtenso(QObject* owner = nullptr);

    double Valor() const { return m_valor; }
    // A negative amount shows "O valor deve ser maior ou igual a 0,00", one that is not a number
    // or beyond what Dinheiro holds MensagemValorForaDoLimite; either changes nothing and returns
    // false.
    bool setValor(double valor);

    QString MoedaNoSingular() const { return m_singular; }
    QString MoedaNoPlural() const { return m_plural; }
    void setMoedaNoPlural(const QString& moeda);
    TTipoTexto TipoDoTexto() const { return m_tipo; }
    void setTipoDoTexto(TTipoTexto tipo);
    // Cleared by itself when the label is destroyed.
    QLabel* LabelAssociado() const { return m_label; }
    void setLabelAssociado(QLabel* label);

    QString Texto() const { return m_texto; }

private:
    void refaz();

    double m_valor = 0;
    QString m_singular = QStringLiteral("REAL");
    QString m_plural = QStringLiteral("REAIS");
    TTipoTexto m_tipo = TTipoTexto::ttMaiuscula;
    QPointer<QLabel> m_label;
    QString m_texto;
};
