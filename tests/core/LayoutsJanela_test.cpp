/*
 * Checks that a table view's column order, widths and hidden columns, saved by SalvaColunasGrid
 * under its object name, come back through RestauraColunasGrid on a new view. A saved layout for a
 * different column count is dropped along with its file. Then checks that RelatorioConfiguravel
 * creates its cfg file under RelCfg before its dialog shows, and that Restaurar deletes it.
 */
#include "AplicacaoTeste.h"
#include "InstalacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Layouts.h"
#include "core/ui/LayoutsJanela.h"

#include <QApplication>
#include <QDialog>
#include <QFile>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

// Builds a three-row model with headers Campo0, Campo1… and cells v<row><column>, so row 1, column
// 2 holds v12; the caller owns it.
QStandardItemModel* modelo(int colunas)
{
    auto* m = new QStandardItemModel(3, colunas);
    for (int c = 0; c < colunas; ++c)
        m->setHorizontalHeaderItem(c, new QStandardItem(QStringLiteral("Campo%1").arg(c)));
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < colunas; ++c)
            m->setItem(r, c, new QStandardItem(QStringLiteral("v%1%2").arg(r).arg(c)));
    return m;
}

TEST(LayoutsJanela, ColunasDaGradeVoltamNaOrdemLarguraEVisibilidade)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    std::unique_ptr<QStandardItemModel> m(modelo(3));
    {
        QTableView g;
        g.setObjectName(QStringLiteral("GridTeste"));
        g.setModel(m.get());
        // Logical column 2 goes first, so after restoring, logicalIndex(0) must be 2.
        g.horizontalHeader()->moveSection(2, 0);
        g.horizontalHeader()->resizeSection(1, 150);
        g.horizontalHeader()->setSectionHidden(0, true);
        // The scope then destroys this view, so the restore below works on a fresh view that
        // shares only the object name.
        SalvaColunasGrid(true, &g);
    }
    QTableView g;
    g.setObjectName(QStringLiteral("GridTeste"));
    g.setModel(m.get());
    RestauraColunasGrid(&g);
    EXPECT_EQ(g.horizontalHeader()->logicalIndex(0), 2);
    EXPECT_EQ(g.horizontalHeader()->sectionSize(1), 150);
    EXPECT_TRUE(g.horizontalHeader()->isSectionHidden(0));

    // The grid gained a column: design columns, file gone.
    std::unique_ptr<QStandardItemModel> m4(modelo(4));
    // Four columns no longer match the three-column file: the view keeps its design order, the
    // file is removed and no dialog appears.
    QTableView g4;
    g4.setObjectName(QStringLiteral("GridTeste"));
    g4.setModel(m4.get());
    RestauraColunasGrid(&g4);
    EXPECT_EQ(g4.horizontalHeader()->logicalIndex(0), 0);
    EXPECT_FALSE(QFile::exists(inst.arquivo(QStringLiteral("ini/GridTeste.ini"))));
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());
}

TEST(LayoutsJanela, RelatorioConfiguravelCriaOLayoutERestaurarOApaga)
{
    GaranteAplicacao();
    InstalacaoTeste inst;
    // Called here and again at the end, so print state starts and ends reset.
    ReiniciaImpressao();
    std::unique_ptr<QStandardItemModel> m(modelo(2));
    QTableView g;
    g.setModel(m.get());
    const QString cfg = inst.arquivo(QStringLiteral("RelCfg/Clientes.cfg"));
    bool existiaDuranteODialogo = false;
    // Queues a click on the button with this text in any visible dialog. The zero-delay timer only
    // runs once the report's dialog spins the event loop, and it then records whether the cfg file
    // already exists.
    auto clica = [&](const QString& botao) {
        QTimer::singleShot(0, [&, botao] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible()) {
                    existiaDuranteODialogo = QFile::exists(cfg);
                    for (QPushButton* b : d->findChildren<QPushButton*>())
                        if (b->text() == botao)
                            b->click();
                }
        });
    };
    clica(QStringLiteral("Cancelar"));
    inst.dialogos.responde(false);  // "Confirma Emissao": no
    RelatorioConfiguravel(QStringLiteral("Clientes"), &g, QStringLiteral("Clientes"));
    EXPECT_TRUE(existiaDuranteODialogo);
    EXPECT_TRUE(QFile::exists(cfg));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Confirma Emissao")});

    // Restaurar in the same dialog deletes the cfg file that the first call created.
    clica(QStringLiteral("Restaurar"));
    inst.dialogos.responde(false);
    RelatorioConfiguravel(QStringLiteral("Clientes"), &g, QStringLiteral("Clientes"));
    EXPECT_FALSE(QFile::exists(cfg));
    ReiniciaImpressao();
}

}  // namespace
