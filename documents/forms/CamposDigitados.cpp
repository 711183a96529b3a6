/*
 * Parses the typed fields of the printed forms. Each helper shows its own error through Dialogo
 * before returning false, so a caller only has to stop on false. On failure the output is still
 * written: an invalid QDate, or zero from toLongLong.
 */
#include "documents/forms/CamposDigitados.h"

#include "core/Interacao.h"
#include "core/ValorPorExtenso.h"

bool DataDigitada(const QString& texto, QDate* d)
{
    *d = QDate::fromString(texto.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (!d->isValid())
        Dialogo().erro(QStringLiteral("'%1' não é uma data válida.").arg(texto));
    return d->isValid();
}

bool InteiroDigitado(const QString& texto, const QString& campo, qint64* v)
{
    bool ok = false;
    *v = texto.trimmed().toLongLong(&ok);
    if (!ok)
        Dialogo().erro(QStringLiteral("'%1' não é um número válido (%2).").arg(texto, campo));
    return ok;
}

bool ValorNaoNegativo(Dinheiro v)
{
    if (v < Dinheiro()) {
        Dialogo().erro(MensagemValorNegativo);
        return false;
    }
    return true;
}
