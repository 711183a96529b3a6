#include "factoring/ui/TFoTitPorAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "factoring/TitulosPorAditivo.h"

#include <QHeaderView>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoTitPorAditivo);

TFoTitPorAditivo::TFoTitPorAditivo(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoTitPorAditivo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relação de Títulos por Aditivo"));
    resize(620, 420);
    auto* v = new QVBoxLayout(this);
    grade = new QTableWidget(0, 4, this);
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
    v->addWidget(grade, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Quant.Cópias"), this));
    edCopias = new QLineEdit(QStringLiteral("1"), this);
    edCopias->setValidator(new QIntValidator(1, 99, edCopias));
    edCopias->setMaximumWidth(50);
    edCopias->setAlignment(Qt::AlignRight);
    b->addWidget(edCopias);
    b->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    b->addWidget(btnOk);
    b->addWidget(btnFechar);
    v->addLayout(b);
    EncadeiaTab({grade, edCopias}, {btnOk, btnFechar});
    connect(btnOk, &QPushButton::clicked, this, &TFoTitPorAditivo::imprime);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    carrega();
}

void TFoTitPorAditivo::carrega()
{
    BaseDados& base = BaseDados::Norvel();
    base.garanteDeclarada(QStringLiteral("Aditivo.DB"));
    Consulta q(base, QStringLiteral("SELECT A.Cod_Aditiv, A.Data_Cad, A.Contratant, C.NOME FROM Aditivo A LEFT JOIN Clifor C "
                                    "ON C.Filial = A.Filial AND C.Cod_Clifor = A.Contratant WHERE A.Filial = ? "
                                    "ORDER BY A.Filial, A.Cod_Aditiv"),
               {Sessao().CodigoFilial});
    grade->setRowCount(0);
    if (!q.executa())
        return;
    while (q.proximo()) {
        const int l = grade->rowCount();
        grade->insertRow(l);
        const QStringList t{q.valor(0).toString(), Consulta::dataDe(q.valor(1)).toString(QStringLiteral("dd/MM/yyyy")),
                            q.valor(2).toString(), q.valor(3).toString()};
        for (int c = 0; c < 4; ++c)
            grade->setItem(l, c, new QTableWidgetItem(t[c]));
    }
    if (grade->rowCount() > 0)
        grade->selectRow(0);
}

void TFoTitPorAditivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    carrega();
    const QString cod = property("Aditivo").toString();
    for (int l = 0; l < grade->rowCount() && !cod.isEmpty(); ++l)
        if (grade->item(l, 0)->text() == cod)
            grade->selectRow(l);
    grade->setFocus();
}

void TFoTitPorAditivo::imprime()
{
    const int l = grade->currentRow();
    if (l < 0)
        return;
    ImprimeTitulosPorAditivo(BaseDados::Norvel(), Sessao().CodigoFilial, grade->item(l, 0)->text(),
                             qMax(1, edCopias->text().toInt()));
    grade->setFocus();
}
