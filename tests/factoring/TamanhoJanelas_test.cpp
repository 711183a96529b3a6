// Every window of the program on a 1366x768 screen: none taller than what is left under the
// desktop's panel, no column title or caption cut by its box.

#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"
#include "core/TDMMovPed.h"
#include "core/ui/TFormSenha.h"
#include "core/ui/TFoSelecaoMultipla.h"
#include "core/BaseDados.h"
#include "core/SelecaoMultipla.h"
#include "registries/TDMClifor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QHeaderView>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QPointer>
#include <QTableView>
#include <QTimer>
#include <QTreeView>
#include <gtest/gtest.h>

namespace {

constexpr int AlturaUtil = 740;  // 768 less the desktop's panel

// What of one window does not fit: its height, a column title wider than its column, a box too
// narrow for the digits it takes.
QStringList naoCabe(QWidget* w)
{
    QStringList r;
    if (QLayout* l = w->layout())
        l->activate();
    const int altura = std::max(w->height(), w->minimumSizeHint().height());
    if (altura > AlturaUtil)
        r << QStringLiteral("altura %1").arg(altura);
    for (QHeaderView* h : w->findChildren<QHeaderView*>()) {
        if (h->orientation() != Qt::Horizontal || h->isHidden() || !h->model())
            continue;
        for (int i = 0; i < h->count(); ++i) {
            if (h->isSectionHidden(i) || h->sectionSize(i) <= 0)
                continue;
            const QString titulo = h->model()->headerData(i, Qt::Horizontal).toString();
            if (titulo.isEmpty())
                continue;
            // The section's own text plus its margins, as the style draws it.
            const int precisa = h->fontMetrics().horizontalAdvance(titulo) + 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
            const bool ultimaEstica = h->stretchLastSection() && h->visualIndex(i) == h->count() - 1;
            if (!ultimaEstica && h->sectionResizeMode(i) != QHeaderView::Stretch && h->sectionSize(i) < precisa)
                r << QStringLiteral("coluna \"%1\" %2 < %3").arg(titulo).arg(h->sectionSize(i)).arg(precisa);
        }
    }
    for (QLineEdit* e : w->findChildren<QLineEdit*>()) {
        const int n = e->maxLength();
        if (n > 6 || n <= 0 || e->isHidden() || e->width() <= 0 || !e->inputMask().isEmpty())
            continue;
        // A short code box shows all of its digits (the frame and text margins of the style).
        const int precisa = e->fontMetrics().horizontalAdvance(QString(n, QLatin1Char('0'))) + 10;
        if (std::min(e->width(), e->maximumWidth()) < precisa)
            r << QStringLiteral("caixa %1 %2 < %3").arg(e->objectName()).arg(std::min(e->width(), e->maximumWidth())).arg(precisa);
    }
    // The title bar shows the whole caption beside its buttons.
    if (w->isWindow() && !w->windowTitle().isEmpty()) {
        const int precisa = w->fontMetrics().horizontalAdvance(w->windowTitle()) + 110;
        if (std::max(w->width(), w->minimumSizeHint().width()) < precisa)
            r << QStringLiteral("título \"%1\" %2 < %3").arg(w->windowTitle()).arg(w->width()).arg(precisa);
    }
    return r;
}

TEST(TamanhoJanelas, TodaJanelaCabeNaTelaComSeusTitulos)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    inst.empresaPadrao();
    // The walk only builds windows: what they ask is answered no.
    inst.dialogos.semRoteiroCancela = true;
    DMFilial = new TDMFilial();
    DMClifor = new TDMClifor();
    DMMovPed = new TDMMovPed();
    // A window that asks something modal on its own is answered by closing it.
    QTimer fecha;
    QObject::connect(&fecha, &QTimer::timeout, [] {
        if (QWidget* m = QApplication::activeModalWidget())
            m->close();
    });
    fecha.start(1);
    RegistroJanelas& programa = RegistroJanelas::programa();
    QStringList falhas;
    for (const QString& classe : programa.classes()) {
        QPointer<QObject> o = programa.obtem(classe);
        auto* w = qobject_cast<QWidget*>(o.data());
        if (!w)
            continue;
        for (const QString& f : naoCabe(w))
            falhas << classe + QStringLiteral(": ") + f;
        if (o)
            delete o.data();
    }
    // The multiple-choice filter over a list of its own.
    {
        ArgsSelecaoMultipla a;
        a.base = &BaseDados::Norvel();
        a.selecao = QStringLiteral("SELECT Cod_Regiao AS Codigo, DESCR_REGI AS Descricao FROM Regiao");
        a.ordem = QStringLiteral("ORDER BY Cod_Regiao");
        a.campoChave = QStringLiteral("Cod_Regiao");
        a.campoDescricao = QStringLiteral("DESCR_REGI");
        BaseDados::Norvel().garanteDeclarada(QStringLiteral("Regiao.DB"));
        SelecaoMultiplaRegras regras(a);
        regras.abre();
        TFoSelecaoMultipla selecao(regras);
        for (const QString& f : naoCabe(&selecao))
            falhas << QStringLiteral("TFoSelecaoMultipla: ") + f;
    }
    // The access-code prompt, as it asks for a code.
    {
        TFormSenha senha;
        senha.pede(PedidoSenhaAcesso{38, QStringLiteral("Entre com a senha 38"), true});
        for (const QString& f : naoCabe(&senha))
            falhas << QStringLiteral("TFormSenha: ") + f;
    }
    EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
    delete DMMovPed;
    delete DMClifor;
    delete DMFilial;
    DMMovPed = nullptr;
    DMClifor = nullptr;
    DMFilial = nullptr;
}

}  // namespace
