#pragma once
// Pieces every registry and list window builds the same way.

#include <QAbstractItemView>
#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QStringList>
#include <QTableView>
#include <functional>

class QEvent;
class QLineEdit;
class Tabela;

// A column of a read-only grid over a table: its title and its text for the table's current row.
struct ColunaGrade {
    QString titulo;
    std::function<QString(const Tabela&)> texto;
    Qt::Alignment alinhamento = {};  // none: the grid's own
};
// A column showing a field's text as stored.
ColunaGrade ColunaCampo(const QString& titulo, const QString& campo, Qt::Alignment alinhamento = {});

// The rows of a read-only grid, read from a table at each `carrega` (the table keeps its row).
class ModeloGradeTabela : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    QList<ColunaGrade> colunas;

    void carrega(Tabela& t);
    int rowCount(const QModelIndex& p = {}) const override;
    int columnCount(const QModelIndex& p = {}) const override;
    QVariant data(const QModelIndex& i, int papel) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override;

private:
    QList<QStringList> m_linhas;
};

// A read-only grid of whole or single cells, one line per row, no row header.
QTableView* CriaGradeLeitura(QWidget* pai, QAbstractItemModel* modelo,
                             QAbstractItemView::SelectionBehavior selecao = QAbstractItemView::SelectRows);

// The width a title bar needs to show `legenda` whole beside its icon and buttons (in bold, as
// window managers draw captions).
int LarguraLegenda(const QString& legenda);

// The button row of a registry window: its action buttons, then "Fechar" at the right.
// Every button (Fechar too) goes into `botoes`; Enter presses the focused one.
// The button whose caption is `texto` (tests and windows find buttons by caption).
QPushButton* BotaoPorTexto(const QList<QPushButton*>& botoes, const QString& texto);
// Tab goes from each widget to the next, in the order given.
void EncadeiaTab(const QList<QPushButton*>& botoes);
// Tab goes through `campos`, then on through `botoes`, in the order given.
void EncadeiaTab(const QList<QWidget*>& campos, const QList<QPushButton*>& botoes = {});

// The buttons of a registry window while it edits or browses: those in `soNavegando` only while
// browsing, then "Gravar" and "Cancelar" only while editing (in that order: a focused button turned
// off hands the focus on).
void HabilitaBotoesCadastro(const QList<QPushButton*>& botoes, bool editando,
                            const QStringList& soNavegando = {QStringLiteral("Incluir"), QStringLiteral("Alterar"),
                                                              QStringLiteral("Excluir")});

// What Enter on a button of an entry page does.
enum class EnterNoBotao {
    Deixa,  // nothing here: the button's own Enter (autoDefault) presses it
    Aperta, // pressed here
};
// Enter (main or keypad) on a control of an entry page passes the focus on through `avanca` (the
// window's focusNextChild); a button does as `botao` says. With `soSemModificador`, Enter held with
// Shift, Ctrl or Alt is left alone. True when the key was taken.
bool EnterAvancaFoco(QObject* alvo, QEvent* e, const std::function<void()>& avanca,
                     EnterNoBotao botao = EnterNoBotao::Deixa, bool soSemModificador = false);
// Enter on each of `campos` passes the focus to the next control of the tab chain (an event
// filter owned by `janela`).
void EnterAvancaNosCampos(QWidget* janela, const QList<QWidget*>& campos);

// Enter on a grid: the current row's next column, from the last back to the first. With no current
// cell the grid stays as it is, or with `semAtualVaiAoInicio` goes to the first cell.
void AvancaColunaGrade(QTableView* grade, bool semAtualVaiAoInicio = false);

// An edit bound to a text field of `t` takes at most the field's size, as the table declares it.
void LimitaAoCampo(QLineEdit* e, const Tabela& t, const QString& campo);

// A date box (dd/MM/yyyy) holding a text that is no date: false after "Data inválida: ...", with
// the focus on the box, so the row being typed stays as it is. An empty box is an empty date.
bool ConfereData(QLineEdit* e);

// Opens the help page of the window `nomeJanela` in the area "Cadastros" of the configured help
// address; only http(s) is followed.
void AbreAjudaCadastro(const QString& nomeJanela);
// The same in another area of the help ("Financeiro").
void AbreAjudaJanela(const QString& area, const QString& nomeJanela);

template <class Janela>
QHBoxLayout* CriaBotoesCadastro(Janela* janela, const QList<QPair<QString, void (Janela::*)()>>& acoes,
                                QList<QPushButton*>& botoes)
{
    auto* linha = new QHBoxLayout;
    for (const auto& a : acoes) {
        auto* b = new QPushButton(a.first, janela);
        QObject::connect(b, &QPushButton::clicked, janela, a.second);
        linha->addWidget(b);
        botoes << b;
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), janela);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QWidget::close);
    linha->addStretch();
    linha->addWidget(fechar);
    botoes << fechar;
    for (QPushButton* b : botoes)
        b->setAutoDefault(true);
    return linha;
}
