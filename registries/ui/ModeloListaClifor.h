#pragma once
// The customer list as the grid reads it: each cell read from the table's row when the grid
// shows it, so a branch of many thousand customers opens as fast as its table does.

#include "core/ui/Controles.h"

class ModeloListaClifor : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<ColunaGrade> colunas;
    int colunasCinza = 0;  // the first ones are shown greyed

    // After the table was opened, re-read or moved to another index.
    void carrega(Tabela& t);
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    Tabela* m_tabela = nullptr;
    int m_linhas = 0;
};
