#pragma once
// Pieces the listing windows share: masked date edits, code edits, and a read-only grid over
// rows of a query (column titles, keys and formats).

#include "core/RelatorioTexto.h"

#include <QAbstractTableModel>
#include <QDate>
#include <QLineEdit>
#include <QList>
#include <QVariantMap>
#include <QWidget>
#include <initializer_list>
#include <utility>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QPushButton;

// dd/MM/yyyy edit with its mask; an invalid date leaves it blank.
QLineEdit* CampoData(QWidget* pai, const QString& nome, const QDate& d = {});
// The date typed, or an invalid date after the message of a bad date (focus on the edit); an
// empty box is "<rotulo> em branco." ("Data" when no label is given).
QDate LeData(QLineEdit* e, const QString& rotulo = {});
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

// A listing's parameter window: labelled controls two to a row, a "Complemento" group of check
// boxes, "OK" and "Cancelar"; Enter moves on and Tab follows the order the controls were added.
// OK reads the parameters and runs the listing with the window disabled; it closes after the
// run unless the confirmation was refused or the listing stays open.
class JanelaListagem : public QWidget {
    Q_OBJECT
public:
    JanelaListagem(QWidget* pai, const QString& nome, const QString& titulo);
    QPushButton* botaoOK() const { return m_ok; }
    QPushButton* botaoCancelar() const { return m_cancelar; }

public slots:
    virtual void btnOKClick() = 0;

protected:
    QLineEdit* campoTexto(const QString& nome, const QString& rotulo, const QString& valor, int maximo = 0);
    QLineEdit* campoData(const QString& nome, const QString& rotulo, const QDate& d = {});
    QComboBox* combo(const QString& nome, const QString& rotulo, const QStringList& itens, int atual);
    QCheckBox* caixa(const QString& nome, const QString& rotulo);
    // Any other control with its label.
    QLabel* adiciona(const QString& rotulo, QWidget* w);
    // A new row in the grid.
    void quebraLinha();
    // Buttons, tab order and Enter; called once after the controls.
    void termina(const QString& fechar = QStringLiteral("Cancelar"));
    // Runs the listing; true when it ran (the window then closes unless `ficaAberta`).
    bool roda(const std::function<RelatorioTexto::Resultado()>& executa, bool ficaAberta = false);

private:
    QGridLayout* m_grade;
    QGroupBox* m_complemento = nullptr;
    QGridLayout* m_gradeComplemento = nullptr;
    QList<QWidget*> m_ordem;
    QList<QWidget*> m_caixas;
    int m_linha = 0, m_coluna = 0;
    QPushButton *m_ok = nullptr, *m_cancelar = nullptr;
};
