#pragma once
// The list glue the full and the reduced customer registry share: orders, incremental search,
// the search dialogs and the re-reading of the grid. A window passes its table, grid and boxes;
// the templates call the window's own mudaOrdem / pesquisa and its CbOrdem / EdClifor.

#include "registries/CadastroClifor.h"
#include "registries/ui/TfoPesquisaCliFor.h"

#include <QComboBox>
#include <QLineEdit>
#include <QMap>
#include <span>

class ModeloListaClifor;
class QTableView;
class QWidget;

// One entry of the order box: its text, the index it sorts by and the caption of the search label.
struct OrdemListaClifor {
    const char* item;
    const char* indice;
    const char* rotulo;
};

// Re-reads the grid and keeps the current row selected.
void RecarregaListaClifor(Tabela& clifor, ModeloListaClifor& modelo, QTableView* grade);
// Sorts by `ordem` (an item of `ordens`), captions the label "LbPesquisa" of `janela` after it and re-reads.
void OrdenaJanelaClifor(QWidget* janela, Tabela& clifor, ModeloListaClifor& modelo, QTableView* grade,
                        std::span<const OrdemListaClifor> ordens, const QString& ordem);
// Typing in the search box: a completed text goes back into the box, otherwise the grid follows the row.
void PesquisaJanelaClifor(Tabela& clifor, const QString& ordem, const QString& texto, QLineEdit* campo,
                          QTableView* grade);
// Back on the list after a save or cancel: re-reads the table and stands on `codigo` (0: anywhere).
void RelocalizaClifor(Tabela& clifor, int codigo);
// Incluir's code: the window's code-range dialog over the session branch of `base`.
EscolheCodigo EscolheCodigoDaJanela(BaseDados& base);
// The plain boxes from and into the texts of the row.
void MostraTextosClifor(const QMap<QString, QLineEdit*>& edits, const TextosClifor& t);
TextosClifor LeTextosClifor(const QMap<QString, QLineEdit*>& edits);

// Order "Codigo" and the search on `codigo`.
template <class Janela>
void PesquisaCodigoClifor(Janela& j, int codigo)
{
    j.CbOrdem->setCurrentText(QStringLiteral("Codigo"));
    j.mudaOrdem(QStringLiteral("Codigo"));
    j.EdClifor->setText(QString::number(codigo));
    j.pesquisa(j.EdClifor->text());
}

// Orders by phone, street ... go through the search dialog; the list is left in order "Codigo".
template <class Janela>
void DialogoPesquisaClifor(Janela& j)
{
    auto* d = new TfoPesquisaCliFor(&j);
    d->exec();
    j.CbOrdem->setCurrentText(QStringLiteral("Codigo"));
    j.mudaOrdem(QStringLiteral("Codigo"));
    if (CodigoClientePesquisa > 0) {
        j.EdClifor->setText(QString::number(CodigoClientePesquisa));
        j.pesquisa(j.EdClifor->text());
    }
}
