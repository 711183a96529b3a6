#include "core/ui/Controles.h"

#include <QHeaderView>

QTableView* CriaGradeLeitura(QWidget* pai, QAbstractItemModel* modelo, QAbstractItemView::SelectionBehavior selecao)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("Grade"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(selecao);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setTabKeyNavigation(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    return grade;
}

QPushButton* BotaoPorTexto(const QList<QPushButton*>& botoes, const QString& texto)
{
    for (QPushButton* b : botoes)
        if (b->text() == texto)
            return b;
    return nullptr;
}

void EncadeiaTab(const QList<QPushButton*>& botoes)
{
    for (int i = 1; i < botoes.size(); ++i)
        QWidget::setTabOrder(botoes.at(i - 1), botoes.at(i));
}
