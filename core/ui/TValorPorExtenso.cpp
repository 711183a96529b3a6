/*
 * Keeps m_texto as the amount in words and copies it to the associated label whenever the value,
 * the plural currency or the text type changes; refaz is the one place that recomputes it.
 */
#include "core/ui/TValorPorExtenso.h"

#include "core/Interacao.h"

// The text is built from the defaults at once, so Texto() is never stale.
TValorPorExtenso::TValorPorExtenso(QObject* owner) : QObject(owner) { refaz(); }

bool TValorPorExtenso::setValor(double valor)
{
    // An unchanged value returns true without being checked again.
    if (valor == m_valor)
        return true;
    if (const QString motivo = MotivoRecusaExtenso(valor); !motivo.isEmpty()) {
        Dialogo().erro(motivo);
        return false;
    }
    m_valor = valor;
    refaz();
    return true;
}

void TValorPorExtenso::setMoedaNoPlural(const QString& moeda)
{
    // The comparison ignores case, so a change of case alone keeps the old text.
    if (moeda.compare(m_plural, Qt::CaseInsensitive) == 0)
        return;
    m_plural = moeda;
    refaz();
}

void TValorPorExtenso::setTipoDoTexto(TTipoTexto tipo)
{
    if (tipo == m_tipo)
        return;
    m_tipo = tipo;
    refaz();
}

void TValorPorExtenso::setLabelAssociado(QLabel* label)
{
    if (label == m_label)
        return;
    m_label = label;
    // A newly associated label gets the current text at once; nullptr just detaches.
    if (m_label)
        m_label->setText(m_texto);
}

void TValorPorExtenso::refaz()
{
    m_texto = ValorPorExtenso(m_valor, m_singular, m_plural, m_tipo);
    if (m_label)
        m_label->setText(m_texto);
}
