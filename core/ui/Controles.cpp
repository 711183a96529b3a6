/*
 * Builds the shared parts of registry and list windows. A grid model copies the chosen column
 * texts of every table row at each load, and a factory makes a read-only single-selection view
 * over it. Helpers find buttons by caption, chain Tab through fields and then buttons, and turn
 * Enter into a focus move through an event filter. They also check typed dates and open help pages
 * from the address in the installation's configuration.
 */
#include "core/ui/Controles.h"

#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "core/ui/CamposTela.h"

#include <QApplication>
#include <QDesktopServices>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QSettings>
#include <QUrl>

ColunaGrade ColunaCampo(const QString& titulo, const QString& campo, Qt::Alignment alinhamento)
{
    // The field name is captured by value; the text is read from whichever row the table is on
    // when called.
    return {titulo, [campo](const Tabela& t) { return t.texto(campo); }, alinhamento};
}

void ModeloGradeTabela::carrega(Tabela& t)
{
    beginResetModel();
    m_linhas.clear();
    if (t.aberta()) {
        // The table's row is saved before the walk and restored after it.
        const int atual = t.posicao();
        // Each row becomes one string list with one entry per column, in column order.
        for (t.primeiro(); !t.fim(); t.proximo()) {
            QStringList l;
            for (const ColunaGrade& c : colunas)
                l << c.texto(t);
            m_linhas.append(l);
        }
        if (!m_linhas.isEmpty())
            t.vaiPara(qBound(0, atual, int(m_linhas.size()) - 1));
    }
    endResetModel();
}

// A flat table: only the invisible root has rows.
int ModeloGradeTabela::rowCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(m_linhas.size()); }

int ModeloGradeTabela::columnCount(const QModelIndex& p) const { return p.isValid() ? 0 : int(colunas.size()); }

QVariant ModeloGradeTabela::data(const QModelIndex& i, int papel) const
{
    // Indexes outside the copied rows or columns give an empty value instead of reading out of
    // range.
    if (!i.isValid() || i.row() >= m_linhas.size() || i.column() >= colunas.size())
        return {};
    if (papel == Qt::DisplayRole)
        return m_linhas.at(i.row()).value(i.column());
    // Alignment is returned only when the column sets one; otherwise the view uses its own
    // default.
    if (papel == Qt::TextAlignmentRole && colunas.at(i.column()).alinhamento)
        return int(colunas.at(i.column()).alinhamento);
    return {};
}

QVariant ModeloGradeTabela::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao >= 0 && secao < colunas.size())
        return colunas.at(secao).titulo;
    return {};
}

QTableView* CriaGradeLeitura(QWidget* pai, QAbstractItemModel* modelo, QAbstractItemView::SelectionBehavior selecao)
{
    auto* grade = new QTableView(pai);
    grade->setObjectName(QStringLiteral("Grade"));
    grade->setModel(modelo);
    grade->setSelectionBehavior(selecao);
    grade->setSelectionMode(QAbstractItemView::SingleSelection);
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // Tab leaves the grid for the next widget instead of moving between cells.
    grade->setTabKeyNavigation(false);
    grade->verticalHeader()->hide();
    grade->verticalHeader()->setDefaultSectionSize(grade->fontMetrics().height() + 6);
    // Columns left at the default width still show their whole title.
    LarguraDosTitulos(grade);
    return grade;
}

QPushButton* BotaoPorTexto(const QList<QPushButton*>& botoes, const QString& texto)
{
    // The first button whose caption matches exactly; null when none does.
    for (QPushButton* b : botoes)
        if (b->text() == texto)
            return b;
    return nullptr;
}

void EncadeiaTab(const QList<QPushButton*>& botoes)
{
    // Each adjacent pair is linked; fewer than two buttons leave the order as it is.
    for (int i = 1; i < botoes.size(); ++i)
        QWidget::setTabOrder(botoes.at(i - 1), botoes.at(i));
}

void EncadeiaTab(const QList<QWidget*>& campos, const QList<QPushButton*>& botoes)
{
    QList<QWidget*> ordem = campos;
    for (QPushButton* b : botoes)
        ordem << b;
    for (int i = 1; i < ordem.size(); ++i)
        QWidget::setTabOrder(ordem.at(i - 1), ordem.at(i));
}

void HabilitaBotoesCadastro(const QList<QPushButton*>& botoes, bool editando, const QStringList& soNavegando)
{
    for (const QString& t : soNavegando)
        BotaoPorTexto(botoes, t)->setEnabled(!editando);
    BotaoPorTexto(botoes, QStringLiteral("Gravar"))->setEnabled(editando);
    BotaoPorTexto(botoes, QStringLiteral("Cancelar"))->setEnabled(editando);
}

bool EnterAvancaFoco(QObject* alvo, QEvent* e, const std::function<void()>& avanca, EnterNoBotao botao,
                     bool soSemModificador)
{
    if (e->type() != QEvent::KeyPress)
        return false;
    auto* k = static_cast<QKeyEvent*>(e);
    // Both the main Enter key and the keypad Enter are handled. Other keys and other events pass
    // through unhandled.
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter)
        || (soSemModificador && k->modifiers() != Qt::NoModifier))
        return false;
    if (auto* b = qobject_cast<QPushButton*>(alvo)) {
        // Returning false lets the button's autoDefault press it, so it is not pressed twice.
        if (botao == EnterNoBotao::Deixa)
            return false;
        b->click();
    } else {
        avanca();
    }
    // Returning true swallows the key so the control never sees it.
    return true;
}

namespace {
class FiltroEnterAvanca : public QObject {
public:
    using QObject::QObject;
    bool eventFilter(QObject* o, QEvent* e) override
    {
        return EnterAvancaFoco(o, e, [o] {
            // The next widget in the focus chain, which EncadeiaTab arranges. The filter is
            // installed only on widgets, which makes the cast hold.
            if (auto* w = static_cast<QWidget*>(o)->nextInFocusChain())
                w->setFocus(Qt::TabFocusReason);
        });
    }
};
}  // namespace

void EnterAvancaNosCampos(QWidget* janela, const QList<QWidget*>& campos)
{
    // One filter serves every field; owned by `janela`, it is destroyed with the window.
    auto* f = new FiltroEnterAvanca(janela);
    for (QWidget* c : campos)
        c->installEventFilter(f);
}

void AvancaColunaGrade(QTableView* grade, bool semAtualVaiAoInicio)
{
    QAbstractItemModel* m = grade->model();
    if (!m || m->columnCount() <= 0)
        return;
    const QModelIndex i = grade->currentIndex();
    if (i.isValid())
        grade->setCurrentIndex(m->index(i.row(), (i.column() + 1) % m->columnCount()));
    else if (semAtualVaiAoInicio)
        grade->setCurrentIndex(m->index(0, 0));
}

void LimitaAoCampo(QLineEdit* e, const Tabela& t, const QString& campo)
{
    const Campo* c = t.declaracao().campo(campo);
    // Only text fields with a positive declared size, and the limit only ever shrinks: an edit
    // allowing 32767 characters bound to a 40-character field takes 40.
    if (c && c->tipo == TipoCampo::Texto && c->tamanho > 0 && e->maxLength() > c->tamanho)
        e->setMaxLength(c->tamanho);
}

bool ConfereData(QLineEdit* e)
{
    const QString texto = e->text();
    bool temDigito = false;
    for (QChar c : texto)
        temDigito = temDigito || c.isDigit();
    // A box with no digit counts as empty, like a masked box holding only its separators.
    if (!temDigito || QDate::fromString(texto, QStringLiteral("dd/MM/yyyy")).isValid())
        return true;
    // The message shows the text as displayed, mask blanks included.
    Dialogo().erro(QStringLiteral("Data inválida: ") + e->displayText());
    e->setFocus();
    return false;
}

void AbreAjudaCadastro(const QString& nomeJanela) { AbreAjudaJanela(QStringLiteral("Cadastros"), nomeJanela); }

void AbreAjudaJanela(const QString& area, const QString& nomeJanela)
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    const QString base = ini.value(QStringLiteral("Ajuda/Endereco")).toString().trimmed();
    const QUrl url(base + QStringLiteral("/Help/") + area + QStringLiteral("/Hlp_") + nomeJanela + QStringLiteral(".html"));
    // An empty address, an invalid URL or any scheme other than http or https shows a warning and
    // opens nothing.
    if (base.isEmpty() || !url.isValid()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https"))) {
        Dialogo().aviso(QStringLiteral("Endereço da ajuda não configurado: informe-o em Endereco, na seção [Ajuda] de ")
                        + QDir::toNativeSeparators(Instalacao::arquivoConfiguracao())
                        + QStringLiteral(" (por exemplo Endereco=http://servidor/ajuda)."));
        return;
    }
    QDesktopServices::openUrl(url);
}

int LarguraLegenda(const QString& legenda)
{
    QFont fonte = QApplication::font();
    fonte.setBold(true);
    // Measured in the application font made bold, plus a fixed 120 pixels beyond the text.
    return QFontMetrics(fonte).horizontalAdvance(legenda) + 120;
}
