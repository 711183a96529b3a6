/*
 * Drives the company-selection window. Every decision comes from SelecaoEmpresa as an Acao, and
 * aplica turns each Acao into window steps: resync the row, reload and show, hide and open the
 * branch menu, or close and quit. The grid is fed by ModeloEmpresas, which is rebuilt whole from
 * SelecaoEmpresa::linhas(), and sincronizaLinha then puts the cursor on SelecaoEmpresa::atual().
 * Nothing runs until inicia, which either applies the launcher's choice at once or starts the
 * single-shot 2 s timer whose timeout also ends in aplica. Closing the window quits the
 * application unless Encerra already queued the quit.
 */
#include "core/ui/TfoMenuEmpresa.h"

#include "core/ui/Controles.h"

#include "core/ui/TMenuFilial.h"

#include <QAbstractTableModel>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPointer>
#include <QPushButton>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// Flat read-only table model with no child rows. Column 0 is the code padded to three digits (7
// shows as 007) and right-aligned; column 1 is the name.
class ModeloEmpresas : public QAbstractTableModel {
public:
    using QAbstractTableModel::QAbstractTableModel;

    void define(const QList<SelecaoEmpresa::Linha>& linhas)
    {
        // The reset pair makes the attached view drop its rows and selection before the list is
        // replaced, so it never reads an index past the new size.
        beginResetModel();
        m_linhas = linhas;
        endResetModel();
    }
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : int(m_linhas.size()); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (!i.isValid() || i.row() >= m_linhas.size())
            return {};
        const auto& l = m_linhas.at(i.row());
        if (papel == Qt::DisplayRole)
            return i.column() == 0 ? QVariant(QString::asprintf("%03d", l.codigo)) : QVariant(l.nome);
        if (papel == Qt::TextAlignmentRole && i.column() == 0)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao == 0 ? QStringLiteral("Codigo") : QStringLiteral("Nome");
        return {};
    }

private:
    QList<SelecaoEmpresa::Linha> m_linhas;
};

TfoMenuEmpresa::TfoMenuEmpresa(const QStringList& argumentos, QWidget* pai)
    : QWidget(pai, Qt::Window | Qt::MSWindowsFixedSizeDialogHint)
    , m_selecao(argumentos)
{
    setObjectName(QStringLiteral("foMenuEmpresa"));
    setWindowTitle(QStringLiteral("Seleção da Empresa"));
    setFixedSize(443, 318);

    m_modelo = new ModeloEmpresas(this);
    m_grade = CriaGradeLeitura(this, m_modelo);
    m_grade->horizontalHeader()->setHighlightSections(false);
    // 42 and 343 px, widened only as far as the column titles need in this font.
    m_grade->setColumnWidth(0, std::max(42, m_grade->horizontalHeader()->sectionSizeHint(0)));
    m_grade->setColumnWidth(1, 343);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    m_grade->installEventFilter(this);

    auto* localiza = new QAction(QStringLiteral("Localiza Empresa"), this);
    connect(localiza, &QAction::triggered, this, &TfoMenuEmpresa::LocalizaEmpresaClick);
    connect(m_grade, &QWidget::customContextMenuRequested, this, [this, localiza](const QPoint& p) {
        QMenu menu(this);
        menu.addAction(localiza);
        menu.exec(m_grade->viewport()->mapToGlobal(p));
    });
    // Double-click is the same as OK: the clicked row is already current, so BotaoOkClick passes
    // it to the selection.
    connect(m_grade, &QAbstractItemView::doubleClicked, this, [this] { BotaoOkClick(); });

    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_ok->setObjectName(QStringLiteral("BotaoOk"));
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_sair = new QPushButton(QStringLiteral("Sair"), this);
    m_sair->setObjectName(QStringLiteral("BotaoSair"));
    m_sair->setAutoDefault(true);
    connect(m_ok, &QPushButton::clicked, this, &TfoMenuEmpresa::BotaoOkClick);
    connect(m_sair, &QPushButton::clicked, this, &TfoMenuEmpresa::BotaoSairClick);

    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_sair);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade);
    layout->addLayout(botoes);

    setTabOrder(m_grade, m_ok);
    setTabOrder(m_ok, m_sair);

    m_timer = new QTimer(this);
    m_timer->setSingleShot(true);
    // Single-shot at 2000 ms. inicia starts it, and TimerTimer hands its expiry to
    // SelecaoEmpresa::temporizador().
    m_timer->setInterval(2000);
    connect(m_timer, &QTimer::timeout, this, &TfoMenuEmpresa::TimerTimer);
}

TfoMenuEmpresa::~TfoMenuEmpresa() = default;

void TfoMenuEmpresa::inicia()
{
    m_selecao.preparaExibicao();
    recarrega();
    // In launcher mode the choice is applied at once and the timer never starts.
    if (m_selecao.modoOsExec()) {
        aplica(m_selecao.executaOsExec());
        return;
    }
    m_timer->start();
}

void TfoMenuEmpresa::traz()
{
    if (!isVisible())
        return;
    if (isMinimized())
        showNormal();
    raise();
    activateWindow();
}

void TfoMenuEmpresa::recarrega()
{
    m_modelo->define(m_selecao.linhas());
    sincronizaLinha();
}

void TfoMenuEmpresa::sincronizaLinha()
{
    const int linha = m_selecao.atual();
    // A negative row means there is no current company, so the grid's cursor is left where it is.
    if (linha < 0)
        return;
    const QModelIndex i = m_modelo->index(linha, 0);
    m_grade->setCurrentIndex(i);
    m_grade->selectRow(linha);
    m_grade->scrollTo(i);
}

void TfoMenuEmpresa::aplica(SelecaoEmpresa::Acao acao)
{
    switch (acao) {
    case SelecaoEmpresa::Acao::Nada:
        sincronizaLinha();
        break;
    case SelecaoEmpresa::Acao::MostraLista:
        recarrega();
        show();
        m_grade->setFocus();
        break;
    case SelecaoEmpresa::Acao::Escolhida: {
        // The branch window takes over; its release shows this window and its steps again.
        recarrega();
        hide();
        emit empresaEscolhida();
        // The QPointer becomes null if this window is destroyed before the branch window releases,
        // and the callback then does nothing.
        QPointer<TfoMenuEmpresa> eu(this);
        AbreMenuFilial(this, [eu] {
            if (!eu)
                return;
            eu->show();
            // Outside launcher mode the show steps and the timer run again; in launcher mode the
            // window is only shown.
            if (!eu->m_selecao.modoOsExec())
                eu->inicia();
        });
        break;
    }
    case SelecaoEmpresa::Acao::Encerra:
        // Set before close so that closeEvent does not queue a second quit.
        m_encerrando = true;
        close();
        // Never shown: closing does not end the loop by itself.
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
        break;
    }
}

void TfoMenuEmpresa::BotaoOkClick()
{
    // The grid's current row, when there is one, becomes the selection's row before escolhe
    // decides.
    const QModelIndex i = m_grade->currentIndex();
    if (i.isValid())
        m_selecao.vaiPara(i.row());
    aplica(m_selecao.escolhe());
}

void TfoMenuEmpresa::BotaoSairClick()
{
    close();
}

void TfoMenuEmpresa::LocalizaEmpresaClick()
{
    const QModelIndex i = m_grade->currentIndex();
    if (i.isValid())
        m_selecao.vaiPara(i.row());
    m_selecao.localizaEmpresa();
    sincronizaLinha();
}

void TfoMenuEmpresa::TimerTimer()
{
    m_timer->stop();
    aplica(m_selecao.temporizador());
}

void TfoMenuEmpresa::closeEvent(QCloseEvent* e)
{
    // Stops the timer so no pending timeout reaches aplica on a closing window, then lets
    // SelecaoEmpresa close.
    m_timer->stop();
    m_selecao.fecha();
    e->accept();
    if (!m_encerrando)
        QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection);
}

// Enter moves the focus on from the grid; on a button it presses that button.
bool TfoMenuEmpresa::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_grade && e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            // Returning true consumes the key, so the grid never acts on it; the next child in tab
            // order is the OK button.
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}
