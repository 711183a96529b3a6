/*
 * Decomposes text, drops the non-spacing accent marks, then upper-cases what remains.
 */
#include "core/SemAcentos.h"

QString MaiusculasSemAcentos(const QString& texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.toUpper();
}
