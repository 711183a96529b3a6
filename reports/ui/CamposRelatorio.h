#pragma once
// Pieces the listing windows share: masked date edits, code edits, and a read-only grid over
// rows of a query (column titles, keys and formats).

#include <QAbstractTableModel>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QVariantMap>
#include <initializer_list>
#include <utility>

// dd/MM/yyyy edit with its mask; an invalid date leaves it blank.
QLineEdit* CampoData(QWidget* pai, const QString& nome, const QDate& d = {});
// The date typed, or an invalid date after the message of a bad date (focus on the edit).
QDate LeData(QLineEdit* e);
// Both dates typed, each read as LeData does; false at the first bad one.
bool LeDatas(std::initializer_list<std::pair<QLineEdit*, QDate*>> datas);
QLineEdit* CampoTexto(QWidget* pai, const QString& nome, const QString& texto, int maximo = 0);
// A whole number typed (empty: `vazio`).
qint64 LeInteiro(QLineEdit* e, qint64 vazio);
// A rate "##0.00" typed with "," or "." (empty: 0).
double LeTaxa(QLineEdit* e);

class RelatorioTexto;
// Prints the listing with the window disabled meanwhile, and closes the window once printed.
void ImprimeEFecha(QWidget* janela, RelatorioTexto& r);

struct ColunaLinhas {
    QString titulo;
    QString chave;
    enum Formato { Texto, Data, Dinheiro, Inteiro } formato = Texto;
};

// The rows of a query shown read-only.
class ModeloLinhasConsulta : public QAbstractTableModel {
public:
    explicit ModeloLinhasConsulta(QList<ColunaLinhas> colunas, QObject* pai = nullptr);
    void define(QList<QVariantMap> linhas);
    const QList<QVariantMap>& linhas() const { return m_linhas; }
    int rowCount(const QModelIndex& = {}) const override;
    int columnCount(const QModelIndex& = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<ColunaLinhas> m_colunas;
    QList<QVariantMap> m_linhas;
};
