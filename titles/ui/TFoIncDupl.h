/*
 * Declares the inclusion dialog and helpers it uses: ModeloLinhas, a flat read-only model over
 * string rows whose `papel` callback answers every role but display, and helpers that write and
 * read dd/MM/yyyy dates in a masked QLineEdit. The dialog keeps its customer list and grid in step
 * and exposes its controls so they can be driven from outside.
 */
#pragma once
// "Inclusao de Documento": the customer, entry date and number of a new title.

#include "titles/CadastroDuplicatas.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QDialog>
#include <QLineEdit>
#include <QList>
#include <QStringList>
#include <QVariantList>
#include <functional>

class QPushButton;
class QTableView;

// Read-only rows for the registry's grids; `papel` adds colours, fonts and alignment.
class ModeloLinhas : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    // Resetting the model makes views reread rows and headers; a row with fewer strings than
    // titles shows empty cells, since value() returns an empty string past its end.
    void define(const QStringList& titulos, const QList<QStringList>& linhas)
    {
        beginResetModel();
        m_titulos = titulos;
        m_linhas = linhas;
        endResetModel();
    }
    // Child indexes report zero rows and columns, which keeps the model a flat table.
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_titulos.size()); }
    QVariant data(const QModelIndex& i, int papelQt) const override
    {
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        if (papelQt == Qt::DisplayRole)
            return m_linhas.at(i.row()).value(i.column());
        // The callback is asked only for valid rows and roles other than display; with no callback
        // those roles are empty.
        return papel ? papel(i.row(), i.column(), papelQt) : QVariant();
    }
    QVariant headerData(int secao, Qt::Orientation o, int papelQt) const override
    {
        if (o == Qt::Horizontal && papelQt == Qt::DisplayRole)
            return m_titulos.value(secao);
        return {};
    }
    std::function<QVariant(int linha, int coluna, int papel)> papel;

private:
    QStringList m_titulos;
    QList<QStringList> m_linhas;
};

// Date boxes typed dd/MM/yyyy; an unfinished or empty box is an empty date.
inline QLineEdit* CriaEditData(QWidget* pai, const QString& nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    // The mask accepts only digits and shows "_" for blank places.
    e->setInputMask(QStringLiteral("00/00/0000;_"));
    e->setMaximumWidth(100);
    return e;
}
inline QDate LeData(const QLineEdit* e)
{
    // fromString with this exact format yields an invalid QDate for any text that does not fully
    // parse.
    return QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy"));
}
inline void MostraData(QLineEdit* e, const QDate& d)
{
    // An invalid date clears the box instead of writing text.
    e->setText(d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString());
}

class TFoIncDupl : public QDialog {
    Q_OBJECT
public:
    // `inicial`: the name searched first, and (edition 46) the previous date and number.
    explicit TFoIncDupl(const InclusaoDuplicata& inicial, QWidget* pai = nullptr);

    InclusaoDuplicata resultado() const { return m_resultado; }
    QLineEdit* editPesquisa() const { return m_pesquisa; }
    QLineEdit* editData() const { return m_data; }
    QLineEdit* editDocumento() const { return m_documento; }
    QTableView* grade() const { return m_grade; }
    QPushButton* botaoOk() const { return m_ok; }

public slots:
    void OkClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void carregaClientes();
    void pesquisa(const QString& texto);

    // One entry per grid row, in the same order, so a grid row number indexes m_clientes directly.
    struct LinhaCliente {
        int codigo = 0;
        QString nome, fantasia;
        int vendedor = 0;
        bool ativo = true;
    };
    QList<LinhaCliente> m_clientes;
    ModeloLinhas* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QLineEdit* m_pesquisa = nullptr;
    QLineEdit* m_data = nullptr;
    QLineEdit* m_documento = nullptr;
    QPushButton* m_ok = nullptr;
    QPushButton* m_cancelar = nullptr;
    InclusaoDuplicata m_resultado;
    bool m_fantasia = false;
};
