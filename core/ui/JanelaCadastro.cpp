/*
 * Builds a registry window over one table: a read-only grid of chosen columns, and an edit panel
 * of form fields bound to table fields. Setup code declares columns with coluna and fields with
 * the campo… methods (each field recorded in m_vinculos with its type), then calls monta to lay
 * out grid, buttons and panel; the table is opened at the first show. The window switches between
 * navigation (grid on, panel disabled) and editing (grid off, panel on) in navegar and editar, and
 * carregaCampos and gravaCampos copy values between the table's current row and the widgets in the
 * text form each type needs. The click handlers call inclui, altera, exclui and grava, and then
 * the hooks aoEditar and aoMudarLinha.
 */
#include "core/ui/JanelaCadastro.h"

#include "core/ClonaRegistro.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDoubleValidator>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

// The grid of a registry: its columns and the width each starts at.
class ModeloCadastro : public ModeloGradeTabela {
public:
    using ModeloGradeTabela::ModeloGradeTabela;
    // One width per coluna call, at the same index as its column in colunas.
    QList<int> larguras;
};

namespace {
// Brazilian format with the thousands dots removed: 1234.5 with 2 decimals gives "1.234,50", shown
// as "1234,50".
QString textoNumero(double v, int decimais)
{
    return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', decimais).remove(QLatin1Char('.'));
}
// Reverses textoNumero: "1.234,50" becomes "1234,50", then "1234.50", then 1234.5. Text that does
// not parse, or an empty field, gives 0.
double numeroTexto(const QString& s)
{
    QString t = s.trimmed();
    t.remove(QLatin1Char('.'));
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}
// "Fechar" too: a registry window is not closed in the middle of an edit.
const QStringList kSoNavegando = {QStringLiteral("Incluir"), QStringLiteral("Alterar"), QStringLiteral("Excluir"),
                                  QStringLiteral("Fechar")};
}  // namespace

namespace {
// The scroll area the edit panel sits in (Rolavel): shown and hidden with it.
QWidget* rolagemDo(QWidget* painel)
{
    // Walks up the ancestors; without a scroll area the panel itself is returned.
    for (QWidget* w = painel->parentWidget(); w; w = w->parentWidget())
        if (qobject_cast<QScrollArea*>(w))
            return w;
    return painel;
}
}  // namespace

JanelaCadastro::JanelaCadastro(const QString& nome, const QString& titulo, const QString& arquivo, QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_arquivo(arquivo)
    , m_tabela(std::make_unique<Tabela>(BaseDados::Norvel(), arquivo))
{
    // The object name also names the grid and picks the help page in abreAjuda.
    setObjectName(nome);
    // Closing the window deletes it, so a closed registry window is never reused.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    m_modelo = new ModeloCadastro(this);
    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("PainelEdicao"));
    m_painel->setFrameShape(QFrame::StyledPanel);
    auto* colunas = new QHBoxLayout(m_painel);
    m_form = new QFormLayout;
    m_form2 = new QFormLayout;
    // m_form is the column now being filled; it starts at the first one and proximaColuna moves
    // every later field to the second.
    m_form1 = m_form;
    colunas->addLayout(m_form, 1);
    colunas->addLayout(m_form2, 1);
}

void JanelaCadastro::mostraLinha(QWidget* w, bool visivel)
{
    // Hides or shows the whole row, label included, in whichever column holds the widget.
    for (QFormLayout* f : {m_form1, m_form2})
        if (f->indexOf(w) >= 0)
            f->setRowVisible(w, visivel);
}

void JanelaCadastro::proximaColuna()
{
    m_form = m_form2;
}

JanelaCadastro::~JanelaCadastro() = default;

QPushButton* JanelaCadastro::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

QWidget* JanelaCadastro::campo(const QString& nomeCampo) const
{
    // First case-insensitive match; null for unknown names and for the password field, which is
    // not bound.
    for (const Vinculo& v : m_vinculos)
        if (v.campo.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return v.w;
    return nullptr;
}

void JanelaCadastro::coluna(const QString& campo, const QString& titulo, int largura,
                            std::function<QString(const Tabela&)> formato)
{
    // With a formato the column's text comes from that function; without one, from the named
    // field.
    m_modelo->colunas.append(formato ? ColunaGrade{titulo, std::move(formato)} : ColunaCampo(titulo, campo));
    m_modelo->larguras << largura;
}

void JanelaCadastro::adicionaLinha(const QString& rotulo, QWidget* w)
{
    w->setParent(m_painel);
    m_form->addRow(rotulo, w);
    // m_ordem keeps the fields in creation order; monta uses it for the tab order and the Enter
    // filter.
    m_ordem << w;
}

QComboBox* JanelaCadastro::listaAoLado(QLineEdit* codigo)
{
    auto* caixa = new QWidget(m_painel);
    auto* lista = new QComboBox(caixa);
    lista->setObjectName(QStringLiteral("Lista") + codigo->objectName());
    lista->setMinimumWidth(220);
    // codigo must already be a row of the current column: its place there is taken by a container
    // holding codigo and the list side by side.
    m_form->replaceWidget(codigo, caixa);
    auto* l = new QHBoxLayout(caixa);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(codigo);
    l->addWidget(lista, 1);
    // The list comes right after its code field in the tab order.
    m_ordem.insert(m_ordem.indexOf(codigo) + 1, lista);
    connect(codigo, &QLineEdit::textChanged, lista, [codigo, lista] {
        QSignalBlocker b(lista);
        // Typing a code selects the item whose data equals the trimmed text; no match leaves no
        // item selected. Signals are blocked so this does not feed back into the other connection.
        lista->setCurrentIndex(lista->findData(codigo->text().trimmed()));
    });
    connect(lista, &QComboBox::activated, codigo, [codigo, lista](int i) {
        // Only a user choice writes back: the item's data becomes the code, whose textChanged then
        // selects that same item.
        if (i >= 0)
            codigo->setText(lista->itemData(i).toString());
    });
    return lista;
}

void JanelaCadastro::grupo(const QString& titulo)
{
    auto* l = new QLabel(titulo, m_painel);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    m_form->addRow(l);
}

QLineEdit* JanelaCadastro::campoTexto(const QString& rotulo, const QString& campo, int tamanho)
{
    auto* e = new QLineEdit(m_painel);
    e->setObjectName(QStringLiteral("Edit") + campo);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    LimitaAoCampo(e, *m_tabela, campo);
    // After LimitaAoCampo, fields of at most six characters get a width sized for that many
    // digits.
    if (e->maxLength() <= 6)
        LarguraParaDigitos(e, e->maxLength());
    adicionaLinha(rotulo, e);
    m_vinculos.append({campo, e, Tipo::Texto});
    return e;
}

QLineEdit* JanelaCadastro::campoInteiro(const QString& rotulo, const QString& campo)
{
    auto* e = new QLineEdit(m_painel);
    e->setObjectName(QStringLiteral("Edit") + campo);
    AceitaInteiro(e);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    adicionaLinha(rotulo, e);
    m_vinculos.append({campo, e, Tipo::Inteiro});
    return e;
}

QLineEdit* JanelaCadastro::campoNumero(const QString& rotulo, const QString& campo, int decimais)
{
    auto* e = new QLineEdit(m_painel);
    e->setObjectName(QStringLiteral("Edit") + campo);
    AceitaValor(e);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(110);
    adicionaLinha(rotulo, e);
    // decimais is kept so carregaCampos shows the number with that many places.
    m_vinculos.append({campo, e, Tipo::Numero, decimais});
    return e;
}

QLineEdit* JanelaCadastro::campoData(const QString& rotulo, const QString& campo)
{
    auto* e = new QLineEdit(m_painel);
    e->setObjectName(QStringLiteral("Edit") + campo);
    // With this mask an empty field reads back as "//", which does not parse as a date, so
    // gravaCampos stores it as null.
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    e->setMaximumWidth(110);
    adicionaLinha(rotulo, e);
    m_vinculos.append({campo, e, Tipo::Data});
    return e;
}

void JanelaCadastro::abreAjuda()
{
    AbreAjudaCadastro(objectName());
}

QComboBox* JanelaCadastro::campoEscolha(const QString& rotulo, const QString& campo, const QStringList& itens,
                                        const QStringList& valores)
{
    auto* c = new QComboBox(m_painel);
    c->setObjectName(QStringLiteral("Escolha") + campo);
    for (int i = 0; i < itens.size(); ++i)
        c->addItem(itens.at(i), valores.value(i));
    adicionaLinha(rotulo, c);
    m_vinculos.append({campo, c, Tipo::Escolha});
    return c;
}

QComboBox* JanelaCadastro::campoEscolhaLetra(const QString& rotulo, const QString& campo, const QStringList& itens)
{
    QStringList valores;
    for (const QString& i : itens)
        valores << i.left(1);
    return campoEscolha(rotulo, campo, itens, valores);
}

QCheckBox* JanelaCadastro::campoMarca(const QString& rotulo, const QString& campo, bool logico)
{
    // The check box carries its own text, so its form row has an empty label.
    auto* c = new QCheckBox(rotulo, m_painel);
    c->setObjectName(QStringLiteral("Marca") + campo);
    c->setParent(m_painel);
    m_form->addRow(QString(), c);
    m_ordem << c;
    // logico chooses a boolean field; otherwise the field holds "S" or "N".
    m_vinculos.append({campo, c, logico ? Tipo::MarcaLogica : Tipo::MarcaSN});
    return c;
}

QLineEdit* JanelaCadastro::campoSenha(const QString& rotulo, int tamanho)
{
    auto* e = new QLineEdit(m_painel);
    e->setObjectName(QStringLiteral("EditSenha"));
    e->setEchoMode(QLineEdit::Password);
    e->setMaxLength(tamanho);
    // Not added to m_vinculos, so the field lists never load or save it; the caller handles its
    // value.
    adicionaLinha(rotulo, e);
    return e;
}

void JanelaCadastro::preencheLista(QComboBox* c, const QList<QPair<QString, QString>>& itens)
{
    // The selection is kept by data across the refill; item 0 is always a blank entry, chosen when
    // the old value is gone.
    const QString atual = c->currentData().toString();
    c->clear();
    c->addItem(QString(), QString());
    for (const auto& i : itens)
        c->addItem(i.second, i.first);
    c->setCurrentIndex(qMax(0, c->findData(atual)));
}

void JanelaCadastro::adicionaAbaixoGrade(QWidget* w)
{
    // Collected here and placed under the grid by monta, so these must be added before monta runs.
    m_abaixo << w;
}

void JanelaCadastro::monta(const QList<QPair<QString, std::function<void()>>>& extras, bool abas)
{
    // One column takes the whole panel.
    if (m_form2->rowCount() == 0)
        if (auto* colunas = qobject_cast<QHBoxLayout*>(m_painel->layout()))
            colunas->setStretch(1, 0);
    m_grade = CriaGradeLeitura(this, m_modelo);
    m_grade->setObjectName(QStringLiteral("Grade") + objectName());
    // The grid's minimum width is 24 plus the sum of the widths, capped at 760: widths 100, 300
    // and 500 give 924, so 760.
    int total = 24;
    for (int i = 0; i < m_modelo->larguras.size(); ++i) {
        m_grade->setColumnWidth(i, m_modelo->larguras.at(i));
        total += m_modelo->larguras.at(i);
    }
    LarguraDosTitulos(m_grade);
    m_grade->setMinimumWidth(qMin(total, 760));
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { mudouLinha(i.row()); });
    // The clone action exists only when camposClone is set before monta.
    if (!camposClone.isEmpty()) {
        m_grade->setContextMenuPolicy(Qt::ActionsContextMenu);
        auto* clonar = new QAction(QStringLiteral("Clonar Registro P/ Outra Empresa"), m_grade);
        connect(clonar, &QAction::triggered, this, &JanelaCadastro::ClonarClick);
        m_grade->addAction(clonar);
    }

    const QList<QPair<QString, void (JanelaCadastro::*)()>> acoes = {
        {QStringLiteral("Incluir"), &JanelaCadastro::IncluirClick},
        {QStringLiteral("Alterar"), &JanelaCadastro::AlterarClick},
        {QStringLiteral("Excluir"), &JanelaCadastro::ExcluirClick},
        {QStringLiteral("Gravar"), &JanelaCadastro::GravarClick},
        {QStringLiteral("Cancelar"), &JanelaCadastro::CancelarClick},
    };
    QHBoxLayout* linhaBotoes = CriaBotoesCadastro(this, acoes, m_botoes);
    for (const auto& e : extras) {
        auto* b = new QPushButton(e.first, this);
        b->setAutoDefault(true);
        connect(b, &QPushButton::clicked, this, e.second);
        // Each extra button goes in the given order, two items from the end of the row and one
        // from the end of m_botoes.
        linhaBotoes->insertWidget(linhaBotoes->count() - 2, b);
        m_botoes.insert(m_botoes.size() - 1, b);
    }

    auto* layout = new QVBoxLayout(this);
    if (abas) {
        // Two pages, only one tab visible at a time.
        m_abas = new QTabWidget(this);
        auto* lista = new QWidget;
        auto* l1 = new QVBoxLayout(lista);
        l1->addWidget(m_grade, 1);
        for (QWidget* w : m_abaixo)
            l1->addWidget(w);
        auto* b1 = new QHBoxLayout;
        auto* cadastro = new QWidget;
        auto* l2 = new QVBoxLayout(cadastro);
        l2->addWidget(Rolavel(m_painel));
        l2->addStretch();
        auto* b2 = new QHBoxLayout;
        b2->addStretch();
        // With tabs, Gravar and Cancelar move to the Cadastro page and every other button to the
        // Lista page; deleting linhaBotoes afterwards removes only the emptied layout, not the
        // buttons.
        for (QPushButton* b : m_botoes) {
            const QString t = b->text();
            if (t == QLatin1String("Gravar") || t == QLatin1String("Cancelar"))
                b2->addWidget(b);
            else
                b1->addWidget(b);
        }
        b1->insertStretch(b1->count() - 1);
        l1->addLayout(b1);
        l2->addLayout(b2);
        delete linhaBotoes;
        m_abas->addTab(lista, QStringLiteral("Lista"));
        m_abas->addTab(cadastro, QStringLiteral("Cadastro"));
        layout->addWidget(m_abas);
        // Double-clicking a grid row to alter it works only in the tab layout.
        connect(m_grade, &QTableView::doubleClicked, this, &JanelaCadastro::AlterarClick);
    } else {
        layout->addWidget(m_grade, 1);
        for (QWidget* w : m_abaixo)
            layout->addWidget(w);
        layout->addWidget(Rolavel(m_painel));
        layout->addLayout(linhaBotoes);
    }

    // Tab order: grid, the widgets under it, the fields in creation order, then the buttons.
    QList<QWidget*> ordem{m_grade};
    ordem << m_abaixo << m_ordem;
    EncadeiaTab(ordem, m_botoes);
    // Fields and grid go through eventFilter, where Enter moves the focus on.
    for (QWidget* w : m_ordem)
        w->installEventFilter(this);
    m_grade->installEventFilter(this);
    // A built window starts in navigation.
    navegar();
}

bool JanelaCadastro::abreTabelas(QString* erro)
{
    return m_tabela->abre(erro);
}

bool JanelaCadastro::altera()
{
    // Nothing to alter on a closed or empty table, so editing does not start.
    if (!m_tabela->aberta() || m_tabela->vazia())
        return false;
    return EditaRegistro(*m_tabela);
}

void JanelaCadastro::cancela()
{
    m_tabela->cancela();
}

void JanelaCadastro::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Opens only once; a failed open shows the error and leaves m_aberta false, so the next show
    // tries again.
    if (m_aberta)
        return;
    QString erro;
    if (!abreTabelas(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_aberta = true;
    navegar();
    recarrega();
    // The access password is asked once per window, and only when an access code is set.
    if (codigoAcesso > 0 && !m_acessoPedido) {
        m_acessoPedido = true;
        // At the first paint, so the window is on screen when the prompt shows.
        QTimer::singleShot(0, this, &JanelaCadastro::pedeAcesso);
    }
}

void JanelaCadastro::pedeAcesso()
{
    // A refused password closes the window, which also deletes it.
    if (!PedeSenhaAcesso(codigoAcesso))
        close();
}

void JanelaCadastro::closeEvent(QCloseEvent* e)
{
    // A pending edit is canceled before the table is closed.
    if (m_editando)
        cancela();
    m_tabela->fecha();
    QWidget::closeEvent(e);
}

void JanelaCadastro::recarrega()
{
    // The table is refreshed only while navigating; in any other state the grid is still reloaded
    // from it as it stands.
    if (m_tabela->estado() == Tabela::Estado::Navegando)
        m_tabela->atualiza();
    m_modelo->carrega(*m_tabela);
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(m_tabela->posicao(), 0));
    carregaCampos();
    aoMudarLinha();
}

void JanelaCadastro::mudouLinha(int linha)
{
    // Grid row changes are ignored while editing, so the table stays on the row being edited.
    if (m_editando || linha < 0 || !m_tabela->aberta())
        return;
    m_tabela->vaiPara(linha);
    carregaCampos();
    aoMudarLinha();
}

void JanelaCadastro::carregaCampos()
{
    const Tabela& t = *m_tabela;
    // During an edit there is always a row, even in an empty table (a new record); otherwise
    // closed or empty tables show blank fields.
    const bool temLinha = t.aberta() && (m_editando || !t.vazia());
    for (const Vinculo& v : m_vinculos) {
        switch (v.tipo) {
        case Tipo::Texto:
            static_cast<QLineEdit*>(v.w)->setText(temLinha ? t.texto(v.campo) : QString());
            break;
        case Tipo::Inteiro:
            // A null integer shows as an empty field rather than 0.
            static_cast<QLineEdit*>(v.w)->setText(temLinha && !t.nulo(v.campo) ? QString::number(t.inteiro(v.campo))
                                                                                : QString());
            break;
        case Tipo::Numero:
            static_cast<QLineEdit*>(v.w)->setText(temLinha ? textoNumero(t.numero(v.campo), v.decimais) : QString());
            break;
        case Tipo::Data:
            static_cast<QLineEdit*>(v.w)->setText(temLinha ? t.data(v.campo).toString(QStringLiteral("dd/MM/yyyy"))
                                                           : QString());
            break;
        case Tipo::Escolha: {
            auto* c = static_cast<QComboBox*>(v.w);
            // A null or unknown value leaves no item selected.
            c->setCurrentIndex(temLinha && !t.nulo(v.campo) ? c->findData(t.texto(v.campo)) : -1);
            break;
        }
        case Tipo::MarcaSN:
            // Only an exact "S" checks the box; any other text leaves it unchecked.
            static_cast<QCheckBox*>(v.w)->setChecked(temLinha && t.texto(v.campo) == QLatin1String("S"));
            break;
        case Tipo::MarcaLogica:
            static_cast<QCheckBox*>(v.w)->setChecked(temLinha && t.logico(v.campo));
            break;
        case Tipo::Senha:
            break;
        }
    }
}

void JanelaCadastro::gravaCampos()
{
    Tabela& t = *m_tabela;
    for (const Vinculo& v : m_vinculos) {
        switch (v.tipo) {
        case Tipo::Texto:
            t.defineValor(v.campo, static_cast<QLineEdit*>(v.w)->text());
            break;
        case Tipo::Inteiro: {
            const QString s = static_cast<QLineEdit*>(v.w)->text().trimmed();
            // An empty field is stored as null; text that does not parse gives 0.
            t.defineValor(v.campo, s.isEmpty() ? QVariant() : QVariant(s.toLongLong()));
            break;
        }
        case Tipo::Numero:
            // Unlike integers, an empty number field is stored as 0, not null.
            t.defineValor(v.campo, numeroTexto(static_cast<QLineEdit*>(v.w)->text()));
            break;
        case Tipo::Data: {
            const QDate d = QDate::fromString(static_cast<QLineEdit*>(v.w)->text(), QStringLiteral("dd/MM/yyyy"));
            t.defineValor(v.campo, d.isValid() ? QVariant(d) : QVariant());
            break;
        }
        case Tipo::Escolha: {
            auto* c = static_cast<QComboBox*>(v.w);
            // No selection is stored as null.
            t.defineValor(v.campo, c->currentIndex() < 0 ? QVariant() : c->currentData());
            break;
        }
        case Tipo::MarcaSN:
            t.defineValor(v.campo, static_cast<QCheckBox*>(v.w)->isChecked() ? QStringLiteral("S") : QStringLiteral("N"));
            break;
        case Tipo::MarcaLogica:
            t.defineValor(v.campo, static_cast<QCheckBox*>(v.w)->isChecked());
            break;
        case Tipo::Senha:
            break;
        }
    }
}

bool JanelaCadastro::confereDatas()
{
    for (const Vinculo& v : m_vinculos) {
        if (v.tipo != Tipo::Data)
            continue;
        auto* e = static_cast<QLineEdit*>(v.w);
        // A malformed date stops the save at the first bad field.
        if (!ConfereData(e))
            return false;
        const Campo* c = m_tabela->declaracao().campo(v.campo);
        // A date is required when its field is mandatory or part of the table's key.
        const bool exigida = c && (c->obrigatorio || m_tabela->declaracao().chave.contains(c->nome, Qt::CaseInsensitive));
        if (exigida && !QDate::fromString(e->text(), QStringLiteral("dd/MM/yyyy")).isValid()) {
            Dialogo().erro(QStringLiteral("Campo %1 deve ter um valor").arg(v.campo));
            e->setFocus();
            return false;
        }
    }
    return true;
}

void JanelaCadastro::editar(ModoCadastro modo)
{
    m_modo = modo;
    m_editando = true;
    m_grade->setEnabled(false);
    HabilitaBotoesCadastro(m_botoes, true, kSoNavegando);
    m_painel->setEnabled(true);
    m_painel->show();
    rolagemDo(m_painel)->show();
    // The Cadastro tab is shown and made current before the Lista tab is hidden, so the current
    // tab is always a visible one.
    if (m_abas) {
        m_abas->setTabVisible(1, true);
        m_abas->setCurrentIndex(1);
        m_abas->setTabVisible(0, false);
    }
    carregaCampos();
    aoEditar();
    // campoFoco names the field that gets the focus when editing starts; an unknown name leaves
    // the focus where it is.
    if (QWidget* w = campo(campoFoco))
        w->setFocus();
}

void JanelaCadastro::navegar()
{
    m_editando = false;
    m_grade->setEnabled(true);
    HabilitaBotoesCadastro(m_botoes, false, kSoNavegando);
    m_painel->setEnabled(false);
    // Without ocultaPainel the panel stays on screen while navigating, only disabled.
    if (ocultaPainel) {
        m_painel->hide();
        rolagemDo(m_painel)->hide();
    }
    if (m_abas) {
        m_abas->setTabVisible(0, true);
        m_abas->setCurrentIndex(0);
        m_abas->setTabVisible(1, false);
    }
    m_grade->setFocus();
}

void JanelaCadastro::IncluirClick()
{
    if (m_editando || !m_tabela->aberta())
        return;
    if (inclui())
        editar(ModoCadastro::Inclusao);
    else if (m_tabela->estado() == Tabela::Estado::Navegando)
        recarrega();
}

void JanelaCadastro::AlterarClick()
{
    if (m_editando || !m_tabela->aberta())
        return;
    if (altera())
        editar(ModoCadastro::Alteracao);
}

void JanelaCadastro::ExcluirClick()
{
    if (m_editando || !m_tabela->aberta())
        return;
    if (exclui())
        recarrega();
}

void JanelaCadastro::GravarClick()
{
    if (!m_editando || !confereDatas())
        return;
    gravaCampos();
    const bool ok = grava();
    // A failed save stays in edit, unless the rule dropped the row.
    if (ok || m_tabela->estado() == Tabela::Estado::Navegando) {
        navegar();
        recarrega();
    }
}

void JanelaCadastro::CancelarClick()
{
    if (!m_editando)
        return;
    cancela();
    navegar();
    recarrega();
}

void JanelaCadastro::ClonarClick()
{
    if (camposClone.isEmpty() || m_editando || !m_tabela->aberta() || m_tabela->vazia())
        return;
    QStringList valores;
    // camposClone is a '|'-separated list of field names; their values are joined in the same
    // order, e.g. "A|B" gives "valueA|valueB".
    for (const QString& c : camposClone.split(QLatin1Char('|')))
        valores << m_tabela->texto(c);
    ClonaRegistroOutraEmpresa(camposClone, valores.join(QLatin1Char('|')), m_arquivo);
}

bool JanelaCadastro::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_grade) {
        // On the grid, Enter moves across columns only when enterNaGrade is set and the grid has
        // columns; any other event goes the normal way.
        if (enterNaGrade && m_modelo->columnCount() > 0
            && EnterAvancaFoco(alvo, e, [this] { AvancaColunaGrade(m_grade, true); }))
            return true;
        return QWidget::eventFilter(alvo, e);
    }
    // On the fields, Enter moves the focus to the next widget in the tab chain.
    return EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }) || QWidget::eventFilter(alvo, e);
}
