#include "registries/ui/ModeloListaClifor.h"

#include "core/Tabela.h"

#include <QBrush>

void ModeloListaClifor::carrega(Tabela& t)
{
    beginResetModel();
    m_tabela = &t;
    m_linhas = t.aberta() ? t.quantidade() : 0;
    endResetModel();
}

int ModeloListaClifor::rowCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : m_linhas;
}

int ModeloListaClifor::columnCount(const QModelIndex& p) const
{
    return p.isValid() ? 0 : int(colunas.size());
}

QVariant ModeloListaClifor::data(const QModelIndex& i, int papel) const
{
    if (!m_tabela || !i.isValid() || i.row() >= m_linhas || i.column() >= colunas.size())
        return {};
    if (papel == Qt::TextAlignmentRole && colunas.at(i.column()).alinhamento)
        return int(colunas.at(i.column()).alinhamento | Qt::AlignVCenter);
    if (papel == Qt::BackgroundRole && i.column() < colunasCinza)
        return QBrush(Qt::lightGray);
    // Only a browsing cursor is moved to the row and back; a row being edited is left alone.
    if (papel != Qt::DisplayRole || m_tabela->estado() != Tabela::Estado::Navegando || i.row() >= m_tabela->quantidade())
        return {};
    const int atual = m_tabela->posicao();
    m_tabela->vaiPara(i.row());
    const QString texto = colunas.at(i.column()).texto(*m_tabela);
    m_tabela->vaiPara(atual);
    return texto;
}

QVariant ModeloListaClifor::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < colunas.size())
        return colunas.at(secao).titulo;
    return QAbstractTableModel::headerData(secao, o, papel);
}
