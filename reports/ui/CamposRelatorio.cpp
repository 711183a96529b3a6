/*
 * Builds and reads the small input widgets that listing windows share, and provides a read-only
 * table model over query rows. The field helpers create QLineEdit children of a given parent and
 * parse their text. ModeloLinhasConsulta keeps a fixed column list and a list of row maps that can
 * be replaced, and looks up each cell by its column's key and formats it by that column's format.
 */
#include "reports/ui/CamposRelatorio.h"

#include "core/Dinheiro.h"
#include "core/Formata.h"
#include "core/Rotinas.h"
#include "reports/RelatorioTexto.h"

QLineEdit* CampoData(QWidget* pai, const QString& nome, const QDate& d)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(100);
    return e;
}

QDate LeData(QLineEdit* e)
{
    // When the text is rejected, the edit takes focus and an invalid QDate is returned, which
    // callers test with isValid.
    if (!ValidaData(e->text())) {
        e->setFocus();
        return {};
    }
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}

bool LeDatas(std::initializer_list<std::pair<QLineEdit*, QDate*>> datas)
{
    // Pairs are read in order and reading stops at the first invalid date, so the targets after it
    // keep their previous values.
    for (const auto& [e, d] : datas) {
        *d = LeData(e);
        if (!d->isValid())
            return false;
    }
    return true;
}

QLineEdit* CampoTexto(QWidget* pai, const QString& nome, const QString& texto, int maximo)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

qint64 LeInteiro(QLineEdit* e, qint64 vazio)
{
    bool ok = false;
    // Surrounding spaces are trimmed. Empty or non-numeric text fails the conversion and yields
    // vazio, e.g. " 12 " gives 12 and "" gives vazio.
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    return ok ? v : vazio;
}

double LeTaxa(QLineEdit* e)
{
    QString t = e->text().trimmed();
    // Accepts a decimal comma: "2,5" becomes "2.5" and reads as 2.5. Empty or unparsable text
    // reads as 0.
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void ImprimeEFecha(QWidget* janela, RelatorioTexto& r)
{
    // Disabled while the report runs so its controls can't be used again. It is re-enabled
    // whatever the result, but closed only when printed.
    janela->setEnabled(false);
    const auto resultado = r.executa();
    janela->setEnabled(true);
    if (resultado == RelatorioTexto::Resultado::Impresso)
        janela->close();
}

ModeloLinhasConsulta::ModeloLinhasConsulta(QList<ColunaLinhas> colunas, QObject* pai) : QAbstractTableModel(pai), m_colunas(std::move(colunas)) {}

void ModeloLinhasConsulta::define(QList<QVariantMap> linhas)
{
    // The reset brackets make attached views drop their cached rows and re-read the counts.
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

int ModeloLinhasConsulta::rowCount(const QModelIndex&) const { return static_cast<int>(m_linhas.size()); }

int ModeloLinhasConsulta::columnCount(const QModelIndex&) const { return static_cast<int>(m_colunas.size()); }

QVariant ModeloLinhasConsulta::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid())
        return {};
    const ColunaLinhas& c = m_colunas[i.column()];
    const QVariant v = m_linhas[i.row()].value(c.chave);
    // Text and date columns align left and the numeric formats align right. This role is answered
    // before the display check.
    if (papel == Qt::TextAlignmentRole)
        return c.formato == ColunaLinhas::Texto || c.formato == ColunaLinhas::Data
                   ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (papel != Qt::DisplayRole)
        return {};
    switch (c.formato) {
    case ColunaLinhas::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ColunaLinhas::Dinheiro:
        return FormataValorN(::Dinheiro::deVariant(v), 0);
    case ColunaLinhas::Inteiro:
        return QString::number(v.toLongLong());
    case ColunaLinhas::Texto:
        break;
    }
    return v.toString();
}

QVariant ModeloLinhasConsulta::headerData(int secao, Qt::Orientation o, int papel) const
{
    // Only horizontal display titles are given; rows have no header text.
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    return {};
}
