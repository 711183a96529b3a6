/*
 * Builds the four-column, read-only, single-row-selection grid of a branch's aditivos, fills it
 * from Aditivo joined to Clifor, and reads back the aditivo code of the chosen row. It also
 * provides the copies box, which accepts 1 to 99.
 */
#include "factoring/ui/GradeAditivos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"

#include <QHeaderView>
#include <QIntValidator>
#include <QLineEdit>
#include <QTableWidget>

QTableWidget* CriaGradeAditivos(QWidget* pai)
{
    auto* grade = new QTableWidget(0, 4, pai);
    grade->setHorizontalHeaderLabels(
        {QStringLiteral("Aditivo"), QStringLiteral("Data"), QStringLiteral("Contratante"), QStringLiteral("Nome")});
    grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(20);
    grade->setColumnWidth(0, 80);
    grade->setColumnWidth(1, 80);
    grade->setColumnWidth(2, 95);
    grade->horizontalHeader()->setStretchLastSection(true);
    return grade;
}

void CarregaGradeAditivos(QTableWidget* grade, int filial, const QString& cod)
{
    BaseDados& base = BaseDados::Norvel();
    base.garanteDeclarada(QStringLiteral("Aditivo.DB"));
    base.garanteDeclarada(QStringLiteral("Clifor.DB"));
    Consulta q(base, QStringLiteral("SELECT A.Cod_Aditiv, A.Data_Cad, A.Contratant, C.NOME FROM Aditivo A LEFT JOIN Clifor C "
                                    "ON C.Filial = A.Filial AND C.Cod_Clifor = A.Contratant WHERE A.Filial = ? "
                                    "ORDER BY A.Filial, A.Cod_Aditiv"),
               {filial});
    // The current row is taken before clearing, since setRowCount(0) drops it.
    int atual = grade->currentRow();
    grade->setRowCount(0);
    // When the query fails the grid is left empty.
    if (!q.executa())
        return;
    while (q.proximo()) {
        const int l = grade->rowCount();
        grade->insertRow(l);
        const QStringList t{q.valor(0).toString(), Consulta::dataDe(q.valor(1)).toString(QStringLiteral("dd/MM/yyyy")),
                            q.valor(2).toString(), q.valor(3).toString()};
        for (int c = 0; c < 4; ++c)
            grade->setItem(l, c, new QTableWidgetItem(t[c]));
        // A match on `cod` overrides the row kept from before; an empty `cod` never matches.
        if (!cod.isEmpty() && t[0] == cod)
            atual = l;
    }
    if (grade->rowCount() > 0)
        grade->selectRow(std::clamp(atual, 0, grade->rowCount() - 1));
}

QString AditivoDaGrade(const QTableWidget* grade)
{
    const int l = grade->currentRow();
    // Column 0 holds Cod_Aditiv as text.
    return l < 0 ? QString() : grade->item(l, 0)->text();
}

QLineEdit* CriaCampoCopias(QWidget* pai)
{
    auto* e = new QLineEdit(QStringLiteral("1"), pai);
    // The validator is parented to the box, which owns it.
    e->setValidator(new QIntValidator(1, 99, e));
    e->setMaximumWidth(50);
    e->setAlignment(Qt::AlignRight);
    return e;
}
