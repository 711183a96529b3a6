#include "core/ui/TFoSelecaoMultipla.h"

#include "core/ui/CamposTela.h"

#include "core/Interacao.h"
#include "core/ui/LayoutsJanela.h"

#include <QAbstractTableModel>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

// A read-only view of the rules, re-read whole after each change.
class ModeloRegras : public QAbstractTableModel {
public:
    ModeloRegras(SelecaoMultiplaRegras& r, QObject* pai) : QAbstractTableModel(pai), m_r(r) {}
    void recarrega()
    {
        beginResetModel();
        endResetModel();
    }

protected:
    SelecaoMultiplaRegras& m_r;
};

// The list's rows; the ordered column's title is yellow.
class ModeloListaSelecao : public ModeloRegras {
public:
    using ModeloRegras::ModeloRegras;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_r.linhas(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_r.colunas().size(); }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel == Qt::DisplayRole)
            return m_r.celula(i.row(), i.column());
        return {};
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o != Qt::Horizontal)
            return {};
        if (papel == Qt::DisplayRole)
            return m_r.colunas().value(secao).titulo;
        if (papel == Qt::BackgroundRole && secao == m_r.colunaOrdenada())
            return QColor(Qt::yellow);
        return {};
    }
};

class ModeloSelecionados : public ModeloRegras {
public:
    using ModeloRegras::ModeloRegras;
    int rowCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : m_r.selecionados().size(); }
    int columnCount(const QModelIndex& p = {}) const override { return p.isValid() ? 0 : 2; }
    QVariant data(const QModelIndex& i, int papel) const override
    {
        if (papel != Qt::DisplayRole)
            return {};
        const auto& s = m_r.selecionados().at(i.row());
        return i.column() == 0 ? s.first : s.second;
    }
    QVariant headerData(int secao, Qt::Orientation o, int papel) const override
    {
        if (o == Qt::Horizontal && papel == Qt::DisplayRole)
            return secao == 0 ? QStringLiteral("Codigo") : QStringLiteral("Descricao");
        return {};
    }
};

namespace {
QPushButton* botao(QWidget* pai, const QString& texto, const QString& dica)
{
    auto* b = new QPushButton(texto, pai);
    b->setToolTip(dica);
    b->setAccessibleName(dica);
    b->setAutoDefault(false);
    return b;
}

QTableView* grade(QWidget* pai, QAbstractItemModel* m)
{
    auto* g = new QTableView(pai);
    g->setModel(m);
    g->setEditTriggers(QAbstractItemView::NoEditTriggers);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(g->fontMetrics().height() + 4);
    g->setWordWrap(false);
    return g;
}
}  // namespace

TFoSelecaoMultipla::TFoSelecaoMultipla(SelecaoMultiplaRegras& regras, QWidget* parent)
    : QDialog(parent), m_regras(regras)
{
    setObjectName(QStringLiteral("TFoSelecaoMultipla"));
    setWindowTitle(QStringLiteral("Filtro de Seleção Multipla :"));
    setModal(true);
    setFixedSize(1001, 479);

    auto* filtro = new QHBoxLayout;
    cbPesquisarEm = new QComboBox(this);
    cbPesquisarEm->addItems(regras.camposPesquisa());
    cbPesquisarEm->setCurrentText(QStringLiteral("Descricao"));
    edValor = new QLineEdit(this);
    cbLogico = new QComboBox(this);
    cbLogico->addItems({QStringLiteral("Iniciando"), QStringLiteral("Contendo")});
    cbLogico->setCurrentIndex(1);
    btLocalizar = new QPushButton(QStringLiteral("  Localizar"), this);
    btLocalizar->setAutoDefault(false);
    auto rotulo = [this](const QString& t, QWidget* amigo) {
        auto* l = new QLabel(t, this);
        l->setBuddy(amigo);
        return l;
    };
    filtro->addWidget(rotulo(QStringLiteral("Pesquisar Em"), cbPesquisarEm));
    filtro->addWidget(cbPesquisarEm);
    filtro->addWidget(rotulo(QStringLiteral("Valor"), edValor));
    filtro->addWidget(edValor, 1);
    filtro->addWidget(rotulo(QStringLiteral("Lógico"), cbLogico));
    filtro->addWidget(cbLogico);
    filtro->addWidget(btLocalizar);

    m_lista = new ModeloListaSelecao(regras, this);
    gradeLista = grade(this, m_lista);
    gradeLista->setObjectName(QStringLiteral("gradeLista"));
    gradeLista->setSelectionMode(QAbstractItemView::ExtendedSelection);
    for (int i = 0; i < regras.colunas().size(); ++i)
        gradeLista->setColumnWidth(i, regras.colunas().at(i).largura);
    LarguraDosTitulos(gradeLista);
    gradeLista->horizontalHeader()->setSectionsClickable(true);

    painelBotoes = new QFrame(this);
    painelBotoes->setFrameShape(QFrame::StyledPanel);
    auto* coluna = new QVBoxLayout(painelBotoes);
    btAdiciona = botao(painelBotoes, QStringLiteral(">"), QStringLiteral("Adiciona Item P/ Filtro"));
    btRemove = botao(painelBotoes, QStringLiteral("<"), QStringLiteral("Remove Item do Filtro"));
    btLimpa = botao(painelBotoes, QStringLiteral("<<"), QStringLiteral("Limpa Itens Selecionados"));
    btInsereTodos = botao(painelBotoes, QStringLiteral(">>"), QStringLiteral("Inserir Todos os Itens do Filtro"));
    btConfirma = botao(painelBotoes, QStringLiteral("F3"), QStringLiteral("F3 - Confirma Seleção"));
    btCancela = botao(painelBotoes, QStringLiteral("Esc"), QStringLiteral("Cancela Seleção"));
    for (QPushButton* b : {btAdiciona, btInsereTodos, btRemove, btLimpa, btConfirma, btCancela})
        coluna->addWidget(b);
    coluna->addStretch();
    btInsereTodos->hide();
    painelBotoes->installEventFilter(this);

    caixaSelecao = new QGroupBox(QStringLiteral("Seleção"), this);
    m_selecionados = new ModeloSelecionados(regras, this);
    gradeSelecao = grade(caixaSelecao, m_selecionados);
    gradeSelecao->setObjectName(QStringLiteral("gradeSelecao"));
    gradeSelecao->setSelectionMode(QAbstractItemView::SingleSelection);
    gradeSelecao->setColumnWidth(0, 60);
    LarguraDosTitulos(gradeSelecao);
    gradeSelecao->horizontalHeader()->setStretchLastSection(true);
    auto* ls = new QVBoxLayout(caixaSelecao);
    ls->addWidget(gradeSelecao);

    auto* meio = new QHBoxLayout;
    meio->addWidget(gradeLista, 3);
    meio->addWidget(painelBotoes);
    meio->addWidget(caixaSelecao, 1);

    auto* rodape = new QLabel(QStringLiteral("Pressione F3 para fechar tela de seleção com o resultado atual ou ESC "
                                             "para sair sem alterar a seleção atual"),
                              this);

    auto* l = new QVBoxLayout(this);
    l->addLayout(filtro);
    l->addLayout(meio, 1);
    l->addWidget(rodape);

    connect(edValor, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int cursor = edValor->cursorPosition();
        edValor->setText(t.toUpper());
        edValor->setCursorPosition(cursor);
    });
    connect(edValor, &QLineEdit::returnPressed, this, &TFoSelecaoMultipla::localiza);
    connect(btLocalizar, &QPushButton::clicked, this, &TFoSelecaoMultipla::localiza);
    connect(btAdiciona, &QPushButton::clicked, this, &TFoSelecaoMultipla::adiciona);
    connect(btRemove, &QPushButton::clicked, this, &TFoSelecaoMultipla::remove);
    connect(btLimpa, &QPushButton::clicked, this, &TFoSelecaoMultipla::limpa);
    connect(btInsereTodos, &QPushButton::clicked, this, &TFoSelecaoMultipla::insereTodos);
    connect(btConfirma, &QPushButton::clicked, this, &TFoSelecaoMultipla::confirmaSelecao);
    connect(btCancela, &QPushButton::clicked, this, &QDialog::reject);
    connect(gradeLista->horizontalHeader(), &QHeaderView::sectionClicked, this, &TFoSelecaoMultipla::cliqueTitulo);
    connect(gradeLista->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& atual) { m_regras.defineLinhaAtual(atual.row()); });
    connect(gradeLista, &QTableView::clicked, this, [this] { m_regras.marcaCliqueLista(); });
    connect(gradeLista, &QTableView::doubleClicked, this, [this](const QModelIndex& i) {
        m_regras.defineLinhaAtual(i.row());
        m_regras.marcaCliqueLista();
        const auto r = m_regras.duploClique();
        atualizaSelecao();
        if (r == SelecaoMultiplaRegras::DuploClique::Confirma)
            confirmaSelecao();
        else
            mostraLinhaAtual();
    });
    connect(gradeSelecao, &QTableView::doubleClicked, this, &TFoSelecaoMultipla::remove);

    setTabOrder(cbPesquisarEm, edValor);
    setTabOrder(edValor, cbLogico);
    setTabOrder(cbLogico, btLocalizar);
    setTabOrder(btLocalizar, gradeLista);
    setTabOrder(gradeLista, btAdiciona);
    setTabOrder(btAdiciona, btInsereTodos);
    setTabOrder(btInsereTodos, btRemove);
    setTabOrder(btRemove, btLimpa);
    setTabOrder(btLimpa, btConfirma);
    setTabOrder(btConfirma, btCancela);
    setTabOrder(btCancela, gradeSelecao);

    RestauraPosicaoForm(QStringLiteral("TFoSelecaoMultipla") + regras.args().janela, this);
    mostraLinhaAtual();
    edValor->setFocus();
}

void TFoSelecaoMultipla::atualizaLista()
{
    m_lista->recarrega();
    mostraLinhaAtual();
}

void TFoSelecaoMultipla::atualizaSelecao()
{
    m_selecionados->recarrega();
}

void TFoSelecaoMultipla::mostraLinhaAtual()
{
    if (m_regras.linhas() == 0)
        return;
    const QModelIndex i = m_lista->index(m_regras.linhaAtual(), 0);
    gradeLista->selectionModel()->setCurrentIndex(i, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    gradeLista->scrollTo(i);
}

void TFoSelecaoMultipla::localiza()
{
    QString erro;
    const auto modo = cbLogico->currentIndex() == 0 ? SelecaoMultiplaRegras::Modo::Iniciando
                                                    : SelecaoMultiplaRegras::Modo::Contendo;
    if (!m_regras.pesquisa(cbPesquisarEm->currentText(), edValor->text(), modo, &erro))
        Dialogo().erro(erro);
    btInsereTodos->setVisible(m_regras.ofereceInserirTodos());
    atualizaLista();
}

void TFoSelecaoMultipla::cliqueTitulo(int coluna)
{
    if (coluna > 1)
        return;
    QString erro;
    if (!m_regras.ordenaPor(coluna, &erro))
        Dialogo().erro(erro);
    m_lista->headerDataChanged(Qt::Horizontal, 0, 1);
    atualizaLista();
}

void TFoSelecaoMultipla::adiciona()
{
    m_regras.adiciona();
    atualizaSelecao();
    mostraLinhaAtual();
}

void TFoSelecaoMultipla::remove()
{
    m_regras.remove(gradeSelecao->currentIndex().row());
    atualizaSelecao();
}

void TFoSelecaoMultipla::limpa()
{
    m_regras.limpa();
    atualizaSelecao();
    mostraLinhaAtual();
}

void TFoSelecaoMultipla::insereTodos()
{
    // A single highlighted row is only the cursor; marks are rows picked with Ctrl or Shift.
    QList<int> marcadas;
    const QModelIndexList linhas = gradeLista->selectionModel()->selectedRows();
    if (linhas.size() > 1)
        for (const QModelIndex& i : linhas)
            marcadas << i.row();
    std::sort(marcadas.begin(), marcadas.end());
    m_regras.insereTodos(marcadas);
    atualizaSelecao();
}

void TFoSelecaoMultipla::confirmaSelecao()
{
    m_regras.confirma();
    accept();
}

void TFoSelecaoMultipla::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_F3) {
        confirmaSelecao();
        return;
    }
    // Enter in the value edit searches (returnPressed); elsewhere it confirms a selection.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != edValor
        && !m_regras.selecionados().isEmpty()) {
        confirmaSelecao();
        return;
    }
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() == edValor)
        return;  // no default button to press
    QDialog::keyPressEvent(e);
}

bool TFoSelecaoMultipla::eventFilter(QObject* o, QEvent* e)
{
    if (o == painelBotoes && e->type() == QEvent::MouseButtonDblClick) {
        caixaSelecao->setVisible(!caixaSelecao->isVisible());
        return true;
    }
    return QDialog::eventFilter(o, e);
}

ResultadoSelecaoMultipla SelecaoMultiplaNoCampo(QLineEdit* campo, ArgsSelecaoMultipla args)
{
    args.textoAtual = campo->text();
    const ResultadoSelecaoMultipla r = SelecaoMultipla(args);
    if (r.confirmado)
        campo->setText(r.texto);
    return r;
}
