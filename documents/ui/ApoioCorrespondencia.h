#pragma once
// Pieces the letter, label, envelope and card windows share: edits with a rule, the typed
// values read with the platform's conversion messages, and a read-only grid over rows.

#include <QAbstractTableModel>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class QLineEdit;
class QWidget;

QLineEdit* CampoJanela(QWidget* pai, const char* nome, const QString& padrao, const char* regra = nullptr,
                       int largura = 90);
// A typed date ("" is refused too) or integer; false after the conversion message.
bool LeDataCampo(QLineEdit* e, QDate* d);
bool LeInteiroCampo(QLineEdit* e, qint64* v);

// A column of rows kept in memory: its title and its text of a row.
struct ColunaLinhas {
    QString titulo;
    std::function<QString(const QVariantMap&)> texto;
};
ColunaLinhas ColunaChave(const QString& titulo, const QString& chave);

class ModeloLinhas : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;
    QList<ColunaLinhas> colunas;
    void define(const QList<QVariantMap>& linhas);
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<QVariantMap> m_linhas;
};
