#include "documents/ui/ApoioCorrespondencia.h"

#include "core/Interacao.h"

#include <QLineEdit>
#include <QRegularExpressionValidator>

QLineEdit* CampoJanela(QWidget* pai, const char* nome, const QString& padrao, const char* regra, int largura)
{
    auto* e = new QLineEdit(padrao, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (regra)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(regra)), e));
    if (largura > 0)
        e->setFixedWidth(largura);
    return e;
}

bool LeInteiroCampo(QLineEdit* e, qint64* v)
{
    bool ok = false;
    *v = e->text().trimmed().toLongLong(&ok);
    if (ok)
        return true;
    Dialogo().erro(QStringLiteral("'") + e->text() + QStringLiteral("' não é um número inteiro válido"));
    e->setFocus();
    return false;
}
