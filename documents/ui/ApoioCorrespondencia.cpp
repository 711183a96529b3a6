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

bool LeDataCampo(QLineEdit* e, QDate* d)
{
    *d = QDate::fromString(e->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d->isValid())
        return true;
    Dialogo().erro(QStringLiteral("'") + e->text() + QStringLiteral("' não é uma data válida"));
    e->setFocus();
    return false;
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

ColunaLinhas ColunaChave(const QString& titulo, const QString& chave)
{
    return {titulo, [chave](const QVariantMap& m) { return m.value(chave).toString(); }};
}

void ModeloLinhas::define(const QList<QVariantMap>& linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

int ModeloLinhas::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(m_linhas.size()); }
int ModeloLinhas::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(colunas.size()); }

QVariant ModeloLinhas::data(const QModelIndex& i, int papel) const
{
    if (papel != Qt::DisplayRole || !i.isValid() || i.row() >= m_linhas.size())
        return {};
    return colunas[i.column()].texto(m_linhas[i.row()]);
}

QVariant ModeloLinhas::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (papel != Qt::DisplayRole || o != Qt::Horizontal || secao >= colunas.size())
        return {};
    return colunas[secao].titulo;
}
