/*
 * Dialog of code classes and their ranges. The constructor builds a header row, a class list in
 * the first column, three right-aligned number labels per class beside it, and a read-only
 * next-code box with OK below. The caller fills the labels through preencheLimites(). Each showing
 * relabels the classes for Sessao().EdicaoFilial and clears the previous choice, and picking a
 * class puts its last used code plus one in the next-code box. EscolheCodigoInclusao() accepts a
 * short typed code directly, or runs the dialog and returns that box's text.
 */
#include "registries/ui/TLimiteCodigo.h"

#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "registries/CodigosClifor.h"

#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TLimiteCodigo);

namespace {
// List items and number labels share one row height, and vertical spacing is zero, so each class
// stays level with its labels.
constexpr int AlturaLinha = 22;
// Limit of both the next-code box and a typed code accepted without the dialog.
constexpr int TamanhoMaximoCodigo = 6;
}

TLimiteCodigo::TLimiteCodigo(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TLimiteCodigo"));
    setWindowTitle(QStringLiteral("Intervalo de Codigos"));
    setModal(true);

    const QFont fixa = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    auto* grade = new QGridLayout;
    grade->setVerticalSpacing(0);
    grade->setHorizontalSpacing(12);
    const QStringList cabecalhos{QStringLiteral("DESCRIÇÃO"), QStringLiteral("DE"), QStringLiteral("A"),
                                 QStringLiteral("ÚLTIMO")};
    for (int c = 0; c < cabecalhos.size(); ++c) {
        auto* l = new QLabel(cabecalhos[c], this);
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
        // The description header is left-aligned; the number headers are right-aligned like the
        // numbers beneath them.
        l->setAlignment(c == 0 ? Qt::AlignLeft | Qt::AlignVCenter : Qt::AlignRight | Qt::AlignVCenter);
        grade->addWidget(l, 0, c);
    }

    ListBox1 = new QListWidget(this);
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setUniformItemSizes(true);
    ListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    for (int classe = 1; classe <= QuantidadeClassesCodigo; ++classe) {
        auto* item = new QListWidgetItem(RotuloClasseCodigo(classe, 0), ListBox1);
        item->setSizeHint(QSize(170, AlturaLinha));
    }
    // The list is exactly as tall as its rows, e.g. 6 × 22 = 132 px for six classes, so it never
    // scrolls; it spans one grid row per class.
    ListBox1->setFixedSize(180, AlturaLinha * QuantidadeClassesCodigo);
    grade->addWidget(ListBox1, 1, 0, QuantidadeClassesCodigo, 1, Qt::AlignTop);

    for (int linha = 0; linha < QuantidadeClassesCodigo; ++linha)
        for (int c = 0; c < 3; ++c) {
            auto* l = new QLabel(FormataCodigoLimite(0), this);
            l->setFont(fixa);
            l->setFixedHeight(AlturaLinha);
            l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            l->setMinimumWidth(70);
            Rotulos[linha][c] = l;
            grade->addWidget(l, linha + 1, c + 1);
        }

    auto* proximo = new QLabel(QStringLiteral("PRÓXIMO"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setReadOnly(true);
    Edit1->setMaxLength(TamanhoMaximoCodigo);
    Edit1->setAlignment(Qt::AlignRight);
    Edit1->setFixedWidth(90);
    proximo->setBuddy(Edit1);
    BitBtn1 = new QPushButton(QStringLiteral("OK"), this);
    BitBtn1->setDefault(true);

    auto* rodape = new QHBoxLayout;
    rodape->addWidget(proximo);
    rodape->addWidget(Edit1);
    rodape->addStretch();
    rodape->addWidget(BitBtn1);

    auto* l = new QVBoxLayout(this);
    l->addLayout(grade);
    l->addSpacing(10);
    l->addLayout(rodape);
    // Fixed only after every widget is in place, so the hint covers them all.
    setFixedSize(sizeHint());

    // A chosen class is a selected item (click or arrow keys); the current item the list takes
    // with the focus is not a choice.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem*> itens = ListBox1->selectedItems();
        if (!itens.isEmpty())
            escolheClasse(ListBox1->row(itens.first()));
    });
    // itemClicked is also needed because clicking an already selected item changes no selection
    // and would not otherwise propose its code again.
    connect(ListBox1, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { escolheClasse(ListBox1->row(item)); });
    connect(BitBtn1, &QPushButton::clicked, this, &QDialog::accept);
    setTabOrder(ListBox1, BitBtn1);
}

void TLimiteCodigo::preencheLimites(const LimitesCodigo& limites)
{
    for (int classe = 1; classe <= QuantidadeClassesCodigo; ++classe) {
        const FaixaCodigo& f = limites.faixa(classe);
        const int valores[3] = {f.inicio, f.fim, f.ultimo};
        for (int c = 0; c < 3; ++c)
            Rotulos[classe - 1][c]->setText(FormataCodigoLimite(valores[c]));
    }
}

void TLimiteCodigo::showEvent(QShowEvent* e)
{
    const int edicao = Sessao().EdicaoFilial;
    for (int classe = 1; classe <= QuantidadeClassesCodigo; ++classe)
        ListBox1->item(classe - 1)->setText(RotuloClasseCodigo(classe, edicao));
    {
        // The earlier selection and current row are reset with the list's signals blocked, so the
        // reset itself emits nothing.
        const QSignalBlocker bloqueio(ListBox1);
        ListBox1->clearSelection();
        ListBox1->setCurrentRow(-1);
    }
    Edit1->clear();
    QDialog::showEvent(e);
    ListBox1->setFocus();
}

void TLimiteCodigo::escolheClasse(int linha)
{
    if (linha < 0 || linha >= QuantidadeClassesCodigo)
        return;
    // The last-used label is padded, so it is trimmed before conversion; e.g. "   150" proposes
    // 151, and a non-numeric text gives 0 and proposes 1.
    const int ultimo = Rotulos[linha][2]->text().trimmed().toInt();
    Edit1->setText(QString::number(ultimo + 1));
}

QString EscolheCodigoInclusao(const QString& digitado, BaseDados& base, int filial)
{
    // E.g. "42" is returned at once, while "" or a 7-character text opens the dialog.
    if (!digitado.isEmpty() && digitado.size() <= TamanhoMaximoCodigo)
        return digitado;
    auto* dialogo = qobject_cast<TLimiteCodigo*>(Janelas().obtem(QStringLiteral("TLimiteCodigo")));
    if (!dialogo)
        return {};
    LimitesCodigo limites;
    LeLimitesCodigo(base, filial, &limites);  // no row: every range shows 0
    dialogo->preencheLimites(limites);
    dialogo->Edit1->setText(digitado);
    dialogo->exec();
    // exec()'s result is not checked, so whatever the box holds when the dialog closes is
    // returned.
    return dialogo->Edit1->text();
}
