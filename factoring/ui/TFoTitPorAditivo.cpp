/*
 * Lists the branch's aditivos in a grid with a copies field; OK prints the titles of the selected
 * aditivo. The grid is filled once when the window is built and again each time it is shown. The
 * second fill also passes the window's "Aditivo" property, which the Cadastro de Aditivos list
 * sets before opening this window.
 */
#include "factoring/ui/TFoTitPorAditivo.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "factoring/ui/GradeAditivos.h"
#include "factoring/TitulosPorAditivo.h"

#include <QHBoxLayout>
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
    grade = CriaGradeAditivos(this);
    v->addWidget(grade, 1);
    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Quant.Cópias"), this));
    edCopias = CriaCampoCopias(this);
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

// Fills the grid without the "Aditivo" property; showEvent fills it again with it.
void TFoTitPorAditivo::carrega() { CarregaGradeAditivos(grade, Sessao().CodigoFilial); }

void TFoTitPorAditivo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The property is read on every show, so a value set on an already open instance applies the
    // next time it appears.
    CarregaGradeAditivos(grade, Sessao().CodigoFilial, property("Aditivo").toString());
    grade->setFocus();
}

void TFoTitPorAditivo::imprime()
{
    // With no row selected the code is empty and nothing is printed.
    const QString cod = AditivoDaGrade(grade);
    if (cod.isEmpty())
        return;
    // The copies text is clamped to at least one: "" or "abc" gives toInt 0, which becomes 1.
    ImprimeTitulosPorAditivo(BaseDados::Norvel(), Sessao().CodigoFilial, cod, qMax(1, edCopias->text().toInt()));
    grade->setFocus();
}
