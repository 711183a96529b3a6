#include "core/ui/LayoutsJanela.h"

#include "core/Interacao.h"
#include "core/Layouts.h"

#include <QDialog>
#include <QEvent>
#include <QFile>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QLineEdit>
#include <QPointer>
#include <QSettings>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>
#include <QWidget>

namespace {

// Field name of a model column: the header's UserRole when the model gives one, else its title.
QString campo(const QAbstractItemModel* m, int coluna)
{
    const QString c = m->headerData(coluna, Qt::Horizontal, Qt::UserRole).toString();
    return c.isEmpty() ? m->headerData(coluna, Qt::Horizontal, Qt::DisplayRole).toString() : c;
}

QList<ColunaLayout> colunasDaGrade(const QTableView* g)
{
    QList<ColunaLayout> r;
    const QHeaderView* h = g->horizontalHeader();
    const QAbstractItemModel* m = g->model();
    if (!m)
        return r;
    for (int v = 0; v < h->count(); ++v) {
        const int l = h->logicalIndex(v);
        ColunaLayout c;
        c.campo = campo(m, l);
        c.titulo = m->headerData(l, Qt::Horizontal, Qt::DisplayRole).toString();
        c.visivel = !h->isSectionHidden(l);
        c.largura = c.visivel ? h->sectionSize(l) : h->defaultSectionSize();
        r << c;
    }
    return r;
}

// False when a saved field no longer exists in the grid.
bool aplicaColunas(QTableView* g, const QList<ColunaLayout>& colunas)
{
    QHeaderView* h = g->horizontalHeader();
    const QAbstractItemModel* m = g->model();
    if (!m)
        return false;
    for (int v = 0; v < colunas.size(); ++v) {
        int l = -1;
        for (int i = 0; i < m->columnCount(); ++i)
            if (campo(m, i) == colunas[v].campo)
                l = i;
        if (l < 0)
            return false;
        h->moveSection(h->visualIndex(l), v);
        h->setSectionHidden(l, !colunas[v].visivel);
        if (colunas[v].visivel)
            h->resizeSection(l, colunas[v].largura);
    }
    return true;
}

class GuardaPosicao : public QObject {
public:
    GuardaPosicao(const QString& arquivo, QWidget* w, const QList<QLineEdit*>& campos)
        : QObject(w), m_arquivo(arquivo)
    {
        for (QLineEdit* c : campos)
            m_campos << c;
        w->installEventFilter(this);
    }
    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() == QEvent::Close || e->type() == QEvent::Hide) {
            QSettings s(m_arquivo, QSettings::IniFormat);
            s.setValue(QStringLiteral("Janela/Geometria"), static_cast<QWidget*>(o)->saveGeometry());
            for (const QPointer<QLineEdit>& c : std::as_const(m_campos))
                if (c)
                    s.setValue(QStringLiteral("Campos/") + c->objectName(), c->text());
        }
        return false;
    }

private:
    QString m_arquivo;
    QList<QPointer<QLineEdit>> m_campos;
};

}  // namespace

void RestauraPosicaoForm(const QString& nomeJanela, QWidget* janela, const QList<QLineEdit*>& campos)
{
    const QString arquivo = ArquivoPosicaoForm(nomeJanela);
    QSettings s(arquivo, QSettings::IniFormat);
    const QByteArray g = s.value(QStringLiteral("Janela/Geometria")).toByteArray();
    if (!g.isEmpty())
        janela->restoreGeometry(g);
    for (QLineEdit* c : campos) {
        const QVariant v = s.value(QStringLiteral("Campos/") + c->objectName());
        if (v.isValid())
            c->setText(v.toString());
    }
    new GuardaPosicao(arquivo, janela, campos);
}

void RestauraColunasGrid(QTableView* grid)
{
    if (!grid->model() || grid->objectName().isEmpty())
        return;
    const QString arquivo = ArquivoColunasGrid(grid->objectName());
    const auto colunas = ColunasGravadasGrid(arquivo, grid->model()->columnCount());
    if (colunas && !aplicaColunas(grid, *colunas))
        QFile::remove(arquivo);
}

void SalvaColunasGrid(bool salva, QTableView* grid)
{
    if (salva && grid->model() && !grid->objectName().isEmpty())
        GravaColunas(ArquivoColunasGrid(grid->objectName()), colunasDaGrade(grid));
}

void ApagaColunasGrid(QTableView* grid)
{
    if (!grid->objectName().isEmpty())
        QFile::remove(ArquivoColunasGrid(grid->objectName()));
}

void RelatorioConfiguravel(const QString& titulo, QTableView* grid, const QString& nomeLayout)
{
    if (!grid || !grid->model())
        return;
    QAbstractItemModel* modelo = grid->model();
    const QString arquivo = ArquivoRelCfg(nomeLayout);
    if (!QFile::exists(arquivo))
        GravaColunas(arquivo, colunasDaGrade(grid));

    QDialog d(grid->window());
    d.setWindowTitle(QStringLiteral("Aguarde o procedimento..."));
    d.resize(850, 235);
    auto* rotulo = new QLabel(QStringLiteral("Escolha as colunas presentes no relatório, e configure o posicionamento e tamanho através do grid :"), &d);
    auto* seta = new QToolButton(&d);
    seta->setArrowType(Qt::DownArrow);
    seta->setPopupMode(QToolButton::InstantPopup);
    seta->setToolTip(QStringLiteral("Clique na seta (parte superior) para adicionar ou remover colunas; Altere a ordem das colunas; Aumente ou diminua o tamanho das colunas;"));
    auto* g = new QTableView(&d);
    g->setModel(modelo);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->horizontalHeader()->setSectionsMovable(true);
    g->setToolTip(seta->toolTip());
    if (const auto c = LeColunas(arquivo))
        aplicaColunas(g, *c);
    auto* menu = new QMenu(seta);
    for (int i = 0; i < modelo->columnCount(); ++i) {
        QAction* a = menu->addAction(modelo->headerData(i, Qt::Horizontal).toString());
        a->setCheckable(true);
        a->setChecked(!g->horizontalHeader()->isSectionHidden(i));
        QObject::connect(a, &QAction::toggled, g, [g, i](bool v) { g->horizontalHeader()->setSectionHidden(i, !v); });
    }
    seta->setMenu(menu);

    auto* confirmar = new QPushButton(QStringLiteral("Confirmar"), &d);
    confirmar->setToolTip(QStringLiteral("Clique para salvar o layout do relatório e em seguida imprimir..."));
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), &d);
    cancelar->setToolTip(QStringLiteral("Clique para sair sem salvar o layout do relatório e em seguida imprimir..."));
    auto* restaurar = new QPushButton(QStringLiteral("Restaurar"), &d);
    restaurar->setToolTip(QStringLiteral("Clique para sair sem salvar e restaurar o layout original do relatório e em seguida imprimir..."));
    enum { Cancelar, Confirmar, Restaurar } escolha = Cancelar;
    QObject::connect(confirmar, &QPushButton::clicked, &d, [&] { escolha = Confirmar; d.accept(); });
    QObject::connect(cancelar, &QPushButton::clicked, &d, [&] { escolha = Cancelar; d.accept(); });
    QObject::connect(restaurar, &QPushButton::clicked, &d, [&] { escolha = Restaurar; d.accept(); });

    auto* topo = new QHBoxLayout;
    topo->addWidget(seta);
    topo->addWidget(rotulo, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirmar);
    botoes->addWidget(cancelar);
    botoes->addWidget(restaurar);
    auto* l = new QVBoxLayout(&d);
    l->addLayout(topo);
    l->addWidget(g, 1);
    l->addLayout(botoes);
    d.exec();

    const QList<ColunaLayout> arranjo = colunasDaGrade(g);
    if (escolha == Confirmar)
        GravaColunas(arquivo, arranjo);
    else if (escolha == Restaurar)
        QFile::remove(arquivo);

    QList<ColunaRelatorio> colunas;
    const QHeaderView* h = g->horizontalHeader();
    for (int v = 0; v < h->count(); ++v) {
        const int lg = h->logicalIndex(v);
        if (!h->isSectionHidden(lg))
            colunas << ColunaRelatorio{lg, modelo->headerData(lg, Qt::Horizontal).toString(), h->sectionSize(lg)};
    }
    ImprimeRelatorioConfiguravel(titulo, *modelo, colunas);
}
