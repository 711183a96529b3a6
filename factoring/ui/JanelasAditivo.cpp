/*
 * Implements the modal windows the aditivo registry opens on one aditivo; each reads that
 * aditivo's code from its "Aditivo" property every time it is shown. JanelaLinhasAditivo serves
 * both the other-values table and the closing table. On show it loads the lines into the grid;
 * Adicionar or Alterar opens a Tabela record in m_linha and switches to the edit panel; Gravar
 * validates and writes that record; Cancelar or closing the window discards it; and every change
 * reloads the grid. The closing variant adds totals, generation of accounting movements and
 * description text built by TextoFechamento. TfoAditivos_Conferencia shows the document check-list
 * and the duplicate items, writing each ticked or typed cell straight to the database, while
 * m_carregando silences those writes during reloads.
 */
#include "factoring/ui/JanelasAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "factoring/Aditivos.h"
#include "factoring/EdicoesFactoring.h"
#include "factoring/FechamentoAditivo.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadAdit_OutrosValores);
XEVA_REGISTRA_JANELA(TfoCadAdit_Fechamento);
XEVA_REGISTRA_JANELA(TfoAditivos_Conferencia);

namespace {
// Every query and table in these windows goes to this one database.
BaseDados& Base() { return BaseDados::Norvel(); }

// One code picked in the selection dialog.
std::optional<int> EscolheCodigo(const QString& selecao, const QString& condicao, const QVariantList& valores,
                                 const QString& chave, const QString& descricao)
{
    // maximo = 1 limits the dialog to a single pick. A cancelled dialog, or a confirmed one with
    // nothing chosen, gives nullopt, so callers leave their fields untouched.
    ArgsSelecaoMultipla a;
    a.selecao = selecao;
    a.condicao = condicao;
    a.valoresCondicao = valores;
    a.campoChave = chave;
    a.campoDescricao = descricao;
    a.maximo = 1;
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    if (!r.confirmado || r.codigos.isEmpty())
        return std::nullopt;
    return r.codigos.first().toInt();
}
}  // namespace

QTableWidget* GradeAditivo(QWidget* pai, const QStringList& titulos)
{
    auto* g = new QTableWidget(pai);
    g->setColumnCount(int(titulos.size()));
    g->setHorizontalHeaderLabels(titulos);
    // Selection works on whole rows, one at a time, so currentRow() always names the line the
    // buttons act on.
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->verticalHeader()->hide();
    g->verticalHeader()->setDefaultSectionSize(20);
    return g;
}

QTableWidgetItem* ItemGrade(const QString& t, bool direita)
{
    auto* i = new QTableWidgetItem(t);
    // Only the editable flag is cleared, so the cell can still be selected but not typed into.
    i->setFlags(i->flags() & ~Qt::ItemIsEditable);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

JanelaLinhasAditivo::JanelaLinhasAditivo(const QString& tabela, bool fechamento, QWidget* pai)
    : QDialog(pai), lbDebitos(nullptr), lbCreditos(nullptr), lbDiferenca(nullptr), btnGerar(nullptr), m_tabela(tabela),
      m_fechamento(fechamento)
{
    // With WA_DeleteOnClose the dialog is destroyed on close, so closeEvent is the last chance to
    // cancel an open record and save the grid columns.
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    auto* v = new QVBoxLayout(this);
    grade = GradeAditivo(this, {QStringLiteral("Item"), QStringLiteral("CodHistorico"), QStringLiteral("Desc. Historico"),
                         QStringLiteral("Conta"), QStringLiteral("Valor"), QStringLiteral("Movimento")});
    grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    grade->setColumnWidth(2, 380);
    // The object name is built from the table name, so the other-values grid and the closing grid
    // each get their own name.
    grade->setObjectName(tabela + QStringLiteral("Grid"));
    grade->setContextMenuPolicy(Qt::CustomContextMenu);
    auto* menu = new QMenu(this);
    // Resets the grid columns and then closes the window. m_salvaColunas is cleared first because
    // closeEvent passes it to SalvaColunasGrid, and the flag would otherwise be true.
    menu->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this, [this] {
        ApagaColunasGrid(grade);
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        m_salvaColunas = false;
        close();
    });
    connect(grade, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
    v->addWidget(grade);
    auto* painel = new QGroupBox(this);
    auto* g = new QGridLayout(painel);
    edCodHistorico = new QLineEdit(painel);
    edCodHistorico->setMaximumWidth(80);
    btnHistorico = new QPushButton(QStringLiteral("..."), painel);
    btnHistorico->setMaximumWidth(30);
    edDescHistorico = new QLineEdit(painel);
    edDescHistorico->setMaxLength(90);
    edValor = new QLineEdit(painel);
    edValor->setAlignment(Qt::AlignRight);
    edValor->setMaximumWidth(120);
    edConta = new QLineEdit(painel);
    edConta->setMaximumWidth(80);
    btnContaBusca = new QPushButton(QStringLiteral("..."), painel);
    btnContaBusca->setMaximumWidth(30);
    lbConta = new QLabel(painel);
    cbMovimento = new QComboBox(painel);
    // Index 0 is the empty choice, which gravar rejects. Index 1 is stored as "-" and index 2 as
    // "+".
    cbMovimento->addItems({QString(), QStringLiteral("Débito"), QStringLiteral("Crédito")});
    g->addWidget(new QLabel(QStringLiteral("CodHistorico"), painel), 0, 0);
    g->addWidget(edCodHistorico, 0, 1);
    g->addWidget(btnHistorico, 0, 2);
    g->addWidget(new QLabel(QStringLiteral("DescHistorico"), painel), 1, 0);
    g->addWidget(edDescHistorico, 1, 1, 1, 4);
    g->addWidget(new QLabel(QStringLiteral("Valor"), painel), 2, 0);
    g->addWidget(edValor, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Movimento"), painel), 2, 3);
    g->addWidget(cbMovimento, 2, 4);
    g->addWidget(new QLabel(QStringLiteral("Conta"), painel), 3, 0);
    g->addWidget(edConta, 3, 1);
    g->addWidget(btnContaBusca, 3, 2);
    g->addWidget(lbConta, 3, 3, 1, 2);
    g->setColumnStretch(4, 1);
    v->addWidget(painel);
    // The totals labels and btnGerar exist only in the closing variant and stay null otherwise.
    // This is why somaTotais runs only when m_fechamento is set, and why editando checks btnGerar
    // before using it.
    if (m_fechamento) {
        auto* t = new QHBoxLayout;
        lbDebitos = new QLabel(this);
        lbCreditos = new QLabel(this);
        lbDiferenca = new QLabel(this);
        for (QLabel* x : {lbDebitos, lbCreditos, lbDiferenca}) {
            x->setMinimumWidth(110);
            x->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        }
        t->addWidget(new QLabel(QStringLiteral("Total de Débitos:"), this));
        t->addWidget(lbDebitos);
        t->addWidget(new QLabel(QStringLiteral("Total de Créditos:"), this));
        t->addWidget(lbCreditos);
        t->addWidget(new QLabel(QStringLiteral("Diferença:"), this));
        t->addWidget(lbDiferenca);
        t->addStretch();
        v->addLayout(t);
    }
    auto* b = new QHBoxLayout;
    btnAdicionar = new QPushButton(QStringLiteral("+ Adicionar"), this);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), this);
    btnExcluir = new QPushButton(QStringLiteral("- Excluir"), this);
    btnGravar = new QPushButton(QStringLiteral("Gravar"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    for (QPushButton* x : {btnAdicionar, btnAlterar, btnExcluir, btnGravar, btnCancelar})
        b->addWidget(x);
    if (m_fechamento) {
        btnGerar = new QPushButton(QStringLiteral("Gerar Movimentos"), this);
        b->addWidget(btnGerar);
        // Generates the accounting movements for this aditivo and then reloads, because the
        // generation may change the lines shown.
        connect(btnGerar, &QPushButton::clicked, this, [this] {
            GeraMovimentosContabeis(Base(), Sessao().CodigoFilial, m_cod, Sessao().EdicaoFilial);
            carrega();
        });
    }
    b->addStretch();
    b->addWidget(btnFechar);
    v->addLayout(b);
    // With autoDefault set, a focused button is triggered by Enter.
    for (QPushButton* x : findChildren<QPushButton*>())
        x->setAutoDefault(true);
    // The filter covers only the edit fields. It lets Enter move focus to the next field, and in
    // the closing variant it also watches the focus of the history code.
    for (QWidget* w : {static_cast<QWidget*>(edCodHistorico), static_cast<QWidget*>(edDescHistorico),
                       static_cast<QWidget*>(edValor), static_cast<QWidget*>(edConta), static_cast<QWidget*>(cbMovimento)})
        w->installEventFilter(this);
    connect(btnAdicionar, &QPushButton::clicked, this, &JanelaLinhasAditivo::adicionar);
    connect(btnAlterar, &QPushButton::clicked, this, &JanelaLinhasAditivo::alterar);
    connect(btnExcluir, &QPushButton::clicked, this, &JanelaLinhasAditivo::excluir);
    connect(btnGravar, &QPushButton::clicked, this, &JanelaLinhasAditivo::gravar);
    connect(btnCancelar, &QPushButton::clicked, this, &JanelaLinhasAditivo::cancelar);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnHistorico, &QPushButton::clicked, this, &JanelaLinhasAditivo::buscaHistorico);
    connect(btnContaBusca, &QPushButton::clicked, this, &JanelaLinhasAditivo::buscaConta);
    // textChanged also fires on setText, so the account name is refreshed whether the account was
    // typed, picked or filled in from a history.
    connect(edConta, &QLineEdit::textChanged, this, &JanelaLinhasAditivo::mostraConta);
    // textEdited fires only for typing, not for setText. Outside the closing variant each
    // keystroke looks the code up; the closing variant waits for focus to leave the field (see
    // eventFilter).
    connect(edCodHistorico, &QLineEdit::textEdited, this, [this] {
        if (!m_fechamento)
            historicoDigitado();
    });
    resize(820, 480);
    // The window starts in browse mode: the edit panel is disabled and the grid is enabled.
    editando(false);
}

JanelaLinhasAditivo::~JanelaLinhasAditivo() = default;

int JanelaLinhasAditivo::filialContas() const { return FilialContasFactoring(Sessao().EdicaoFilial, Sessao().CodigoFilial); }

void JanelaLinhasAditivo::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // The caller must set the "Aditivo" property before showing the window. It is read again on
    // every show, and then the contractor name used by TextoFechamento is fetched.
    m_cod = property("Aditivo").toString();
    m_nome = Consulta::escalar(Base(), QStringLiteral("SELECT NomeContratante FROM Aditivo WHERE Filial = ? AND Cod_Aditiv = ?"),
                               {Sessao().CodigoFilial, m_cod})
                 .toString();
    for (const char* t : {"HISTCON.DB", "Contas.DB"})
        Base().garanteDeclarada(QString::fromLatin1(t));
    // showEvent can run more than once, but grid columns and window position are restored only on
    // the first show.
    if (!m_restaurado) {
        RestauraColunasGrid(grade);
        RestauraPosicaoForm(objectName(), this);
        m_restaurado = true;
    }
    carrega();
}

void JanelaLinhasAditivo::carrega()
{
    // The whole grid is rebuilt from the database. A history code of 0 is shown as a blank cell,
    // and an operacao other than "-" or "+" leaves the Movimento cell empty.
    const QList<LinhaAditivo> l = LinhasAditivo(Base(), m_tabela, Sessao().CodigoFilial, m_cod);
    grade->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        grade->setItem(i, 0, ItemGrade(QString::number(l[i].item), true));
        grade->setItem(i, 1, ItemGrade(l[i].codHistorico ? QString::number(l[i].codHistorico) : QString(), true));
        grade->setItem(i, 2, ItemGrade(l[i].descHistorico));
        grade->setItem(i, 3, ItemGrade(QString::number(l[i].codConta), true));
        grade->setItem(i, 4, ItemGrade(l[i].valor.formata(), true));
        grade->setItem(i, 5, ItemGrade(l[i].operacao == QLatin1String("-")   ? QStringLiteral("Débito")
                                  : l[i].operacao == QLatin1String("+") ? QStringLiteral("Crédito")
                                                                        : QString()));
    }
    // Row 0 is selected so that Alterar and Excluir have a target right after loading.
    if (!l.isEmpty())
        grade->selectRow(0);
    if (m_fechamento)
        somaTotais();
}

void JanelaLinhasAditivo::somaTotais()
{
    const int atual = grade->currentRow();
    // The totals are summed from the lines read fresh from the database, not from the grid cells.
    // The row that was current is selected again afterwards.
    const TotaisFechamento t = SomaTotais(LinhasAditivo(Base(), m_tabela, Sessao().CodigoFilial, m_cod));
    lbDebitos->setText(t.debitos.formata());
    lbCreditos->setText(t.creditos.formata());
    lbDiferenca->setText(t.diferenca().formata());
    if (atual >= 0)
        grade->selectRow(atual);
}

void JanelaLinhasAditivo::editando(bool sim)
{
    // Panel and grid are enabled in opposite ways. Disabling the grid while editing keeps the
    // current row from moving away from the record that is open in m_linha.
    for (QWidget* w : QList<QWidget*>{edCodHistorico, edDescHistorico, edValor, edConta, cbMovimento, btnHistorico,
                                      btnContaBusca})
        w->setEnabled(sim);
    btnGravar->setEnabled(sim);
    btnCancelar->setEnabled(sim);
    for (QPushButton* b : {btnAdicionar, btnAlterar, btnExcluir})
        b->setEnabled(!sim);
    if (btnGerar)
        btnGerar->setEnabled(!sim);
    grade->setEnabled(!sim);
}

void JanelaLinhasAditivo::adicionar()
{
    const int filial = Sessao().CodigoFilial;
    // The table is opened on the range (branch, aditivo). The new record gets those keys plus the
    // next free item number from ProximoItemAditivo. If abre fails, the window stays in browse
    // mode.
    m_linha = std::make_unique<Tabela>(Base(), m_tabela + QStringLiteral(".DB"));
    m_linha->defineFaixa({filial, m_cod}, {filial, m_cod});
    if (!m_linha->abre())
        return;
    m_linha->insere();
    m_linha->defineValor(QStringLiteral("Filial"), filial);
    m_linha->defineValor(QStringLiteral("Cod_Aditiv"), m_cod);
    m_linha->defineValor(QStringLiteral("Item"), ProximoItemAditivo(Base(), m_tabela, filial, m_cod));
    // The new line defaults to debit, matching combo index 1 set below. The value "0,00" uses the
    // decimal comma.
    m_linha->defineValor(QStringLiteral("Operacao"), "-");
    edCodHistorico->clear();
    edDescHistorico->clear();
    edValor->setText(QStringLiteral("0,00"));
    edConta->setText(QStringLiteral("0"));
    cbMovimento->setCurrentIndex(1);
    editando(true);
    edCodHistorico->setFocus();
    // The entry code is cleared so that, in the closing variant, any code typed into the new line
    // counts as changed when focus leaves the field.
    m_codNaEntrada.clear();
}

void JanelaLinhasAditivo::alterar()
{
    const int l = grade->currentRow();
    if (l < 0)
        return;
    const int filial = Sessao().CodigoFilial;
    // The item number in column 0 is the third key. Together with branch and aditivo it narrows
    // the range to exactly one line.
    const int item = grade->item(l, 0)->text().toInt();
    m_linha = std::make_unique<Tabela>(Base(), m_tabela + QStringLiteral(".DB"));
    m_linha->defineFaixa({filial, m_cod, item}, {filial, m_cod, item});
    // If the table does not open, the range is empty, or EditaRegistro refuses, the window stays
    // in browse mode with nothing loaded into the panel.
    if (!m_linha->abre() || m_linha->vazia() || !EditaRegistro(*m_linha))
        return;
    // The code comes from grid column 1, so a stored code of 0 shows up as blank here too.
    edCodHistorico->setText(grade->item(l, 1)->text());
    edDescHistorico->setText(m_linha->texto(QStringLiteral("DescHistorico")));
    // The value is written with two decimals and a comma: a stored 1234.5 becomes "1234,50".
    edValor->setText(QString::number(m_linha->dinheiro(QStringLiteral("Valor")).paraDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
    edConta->setText(m_linha->texto(QStringLiteral("CodConta")));
    const QString op = m_linha->texto(QStringLiteral("Operacao"));
    cbMovimento->setCurrentIndex(op == QLatin1String("-") ? 1 : op == QLatin1String("+") ? 2 : 0);
    // Recording the loaded code means that leaving the field unchanged in the closing variant does
    // not overwrite the stored description.
    m_codNaEntrada = edCodHistorico->text();
    editando(true);
    edCodHistorico->setFocus();
}

void JanelaLinhasAditivo::excluir()
{
    const int l = grade->currentRow();
    if (l < 0 || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    // The delete goes straight to the table by its three keys, not through m_linha, and the grid
    // is reloaded whether or not it succeeded.
    Consulta q(Base(), QStringLiteral("DELETE FROM %1 WHERE Filial = ? AND Cod_Aditiv = ? AND Item = ?").arg(m_tabela),
               {Sessao().CodigoFilial, m_cod, grade->item(l, 0)->text().toInt()});
    QString erro;
    if (!q.executa(&erro))
        Dialogo().erro(erro);
    carrega();
}

void JanelaLinhasAditivo::gravar()
{
    // Without an open record (browse mode) there is nothing to write.
    if (!m_linha)
        return;
    // Checks run in this order: movement, then value, then history code. The first one that fails
    // shows a message, puts focus on its field and leaves the record open.
    if (cbMovimento->currentIndex() <= 0) {
        Dialogo().erro(QStringLiteral("Selecione tipo de movimento!"));
        cbMovimento->setFocus();
        return;
    }
    bool ok = true;
    // A blank value is stored as a default Dinheiro. Any other text must parse through
    // Dinheiro::deTexto.
    const Dinheiro v = edValor->text().trimmed().isEmpty() ? Dinheiro() : Dinheiro::deTexto(edValor->text(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + edValor->text() + QStringLiteral("' não é um valor válido"));
        edValor->setFocus();
        return;
    }
    bool numero = true;
    const QString cod = edCodHistorico->text().trimmed();
    // A blank code is stored as NULL, not 0. Text that is not an integer, such as "12a", is
    // rejected.
    const int codHist = cod.isEmpty() ? 0 : cod.toInt(&numero);
    if (!numero) {
        Dialogo().erro(QStringLiteral("'") + cod + QStringLiteral("' não é um número inteiro válido"));
        edCodHistorico->setFocus();
        return;
    }
    Tabela& t = *m_linha;
    t.defineValor(QStringLiteral("CodHistorico"), cod.isEmpty() ? QVariant() : QVariant(codHist));
    t.defineValor(QStringLiteral("DescHistorico"), edDescHistorico->text());
    t.defineValor(QStringLiteral("Valor"), v);
    // QString::toInt returns 0 for text that is not a number, so a bad account is stored as 0
    // without any warning.
    t.defineValor(QStringLiteral("CodConta"), edConta->text().trimmed().toInt());
    t.defineValor(QStringLiteral("Operacao"), cbMovimento->currentIndex() == 1 ? "-" : "+");
    // If the write fails, the record stays open and the panel stays in edit mode, so the user can
    // correct it or cancel.
    if (!GravaRegistro(t))
        return;
    m_linha.reset();
    editando(false);
    carrega();
}

void JanelaLinhasAditivo::cancelar()
{
    // Even with no open record, the panel is reset and the grid reloaded.
    if (m_linha)
        m_linha->cancela();
    m_linha.reset();
    editando(false);
    carrega();
}

void JanelaLinhasAditivo::buscaHistorico()
{
    // Picking a code is optional. Whatever code the field then holds, picked or typed, is looked
    // up.
    if (const std::optional<int> c =
            EscolheCodigo(QStringLiteral(" SELECT HCodigo as Codigo, HNOME as Descricao FROM HISTCON "), QString(), {},
                          QStringLiteral("HCodigo"), QStringLiteral("HNOME")))
        edCodHistorico->setText(QString::number(*c));
    // With a blank code, description and account are left as they are.
    if (edCodHistorico->text().trimmed().isEmpty())
        return;
    Consulta q(Base(), QStringLiteral("SELECT HNOME, HContaCtb FROM HISTCON WHERE HCodigo = ?"),
               {edCodHistorico->text().trimmed().toInt()});
    if (q.executa() && q.proximo()) {
        const QString texto = q.texto(QStringLiteral("HNOME"));
        // Here the closing variant also takes the history's accounting account, while
        // historicoDigitado in the closing variant replaces only the description.
        edDescHistorico->setText(m_fechamento ? TextoFechamento(texto, edCodHistorico->text().toInt(), m_cod, m_nome,
                                                                Sessao().EdicaoFilial)
                                              : texto);
        edConta->setText(q.texto(QStringLiteral("HContaCtb")));
    } else {
        // An unknown code clears the description and sets the account to 0.
        edDescHistorico->clear();
        edConta->setText(QStringLiteral("0"));
    }
    edDescHistorico->setFocus();
}

void JanelaLinhasAditivo::historicoDigitado()
{
    bool ok = false;
    // A code that is not a number, or is not found in HISTCON, leaves every field as it was.
    const int c = edCodHistorico->text().trimmed().toInt(&ok);
    if (!ok)
        return;
    Consulta q(Base(), QStringLiteral("SELECT HNOME, HContaCtb FROM HISTCON WHERE HCodigo = ?"), {c});
    if (!q.executa() || !q.proximo())
        return;
    if (m_fechamento) {
        edDescHistorico->setText(TextoFechamento(q.texto(QStringLiteral("HNOME")), c, m_cod, m_nome, Sessao().EdicaoFilial));
    } else {
        edDescHistorico->setText(q.texto(QStringLiteral("HNOME")));
        edConta->setText(q.texto(QStringLiteral("HContaCtb")));
    }
}

void JanelaLinhasAditivo::buscaConta()
{
    if (const std::optional<int> c =
            EscolheCodigo(QStringLiteral(" SELECT  Cod_Reduz as Codigo, Nome as Descricao FROM Contas "),
                          QStringLiteral(" Where filial= ? "), {filialContas()}, QStringLiteral("Cod_Reduz"),
                          QStringLiteral("Nome")))
        edConta->setText(QString::number(*c));
}

void JanelaLinhasAditivo::mostraConta()
{
    // Runs on every change of the account text, including the changes made by setText.
    lbConta->setText(Consulta::escalar(Base(), QStringLiteral("SELECT NOME FROM Contas WHERE Filial = ? AND Cod_Reduz = ?"),
                                       {filialContas(), edConta->text().trimmed().toInt()})
                         .toString());
}

void JanelaLinhasAditivo::closeEvent(QCloseEvent* e)
{
    // An insert or edit still open when the window closes is cancelled rather than written.
    if (m_linha && m_linha->estado() != Tabela::Estado::Navegando)
        m_linha->cancela();
    SalvaColunasGrid(m_salvaColunas, grade);
    QDialog::closeEvent(e);
}

bool JanelaLinhasAditivo::eventFilter(QObject* o, QEvent* e)
{
    // In the closing a typed code, once left changed, replaces only the text.
    if (m_fechamento && o == edCodHistorico) {
        // FocusIn stores the code as it was on entry. FocusOut compares against it, so only a real
        // change triggers the lookup.
        if (e->type() == QEvent::FocusIn)
            m_codNaEntrada = edCodHistorico->text();
        else if (e->type() == QEvent::FocusOut && edCodHistorico->text() != m_codNaEntrada)
            historicoDigitado();
    }
    // When EnterAvancaFoco handles the event by moving focus to the next field, the event is
    // consumed and not passed on.
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(o, e);
}

TfoCadAdit_OutrosValores::TfoCadAdit_OutrosValores(QWidget* pai)
    : JanelaLinhasAditivo(QStringLiteral("Aditivo_Outros"), false, pai)
{
    setObjectName(QStringLiteral("TfoCadAdit_OutrosValores"));
    setWindowTitle(QStringLiteral("Norvel - Outros Valores de Aditivos:"));
}

// Closing table with the totals, Gerar Movimentos and the description built by TextoFechamento.
TfoCadAdit_Fechamento::TfoCadAdit_Fechamento(QWidget* pai) : JanelaLinhasAditivo(QStringLiteral("Aditivo_Fechamento"), true, pai)
{
    setObjectName(QStringLiteral("TfoCadAdit_Fechamento"));
    setWindowTitle(QStringLiteral("Norvel - Fechamento de Aditivo:"));
}

TfoAditivos_Conferencia::TfoAditivos_Conferencia(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoAditivos_Conferencia"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    setWindowTitle(QStringLiteral("Norvel - Aditivos - Conferência:"));
    auto* v = new QVBoxLayout(this);
    auto* g1 = new QGroupBox(QStringLiteral("Documentos - Check List"), this);
    auto* l1 = new QVBoxLayout(g1);
    gradeDocs = GradeAditivo(g1, {QStringLiteral("Documento"), QStringLiteral("Ok"), QStringLiteral("Manutenção"),
                           QStringLiteral("Recebimento"), QStringLiteral("Obs.")});
    gradeDocs->setColumnWidth(0, 260);
    l1->addWidget(gradeDocs);
    auto* g2 = new QGroupBox(QStringLiteral("Itens - Conferência"), this);
    auto* l2 = new QVBoxLayout(g2);
    gradeItens = GradeAditivo(g2, {QStringLiteral("Sacado"), QStringLiteral("Duplicata"), QStringLiteral("Entrada"),
                            QStringLiteral("Duplicatas"), QStringLiteral("Notas"), QStringLiteral("Conhecimentos"),
                            QStringLiteral("Canhotos")});
    l2->addWidget(gradeItens);
    v->addWidget(g1);
    v->addWidget(g2);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnFechar);
    v->addLayout(b);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    resize(760, 560);

    menuDocs = new QMenu(this);
    menuDocs->addAction(QStringLiteral("Marcar Todos"), this, [this] {
        MarcaDocumentosAditivo(Base(), Sessao().CodigoFilial, m_cod, true);
        carrega();
    });
    menuDocs->addAction(QStringLiteral("Desmarcar Todos"), this, [this] {
        MarcaDocumentosAditivo(Base(), Sessao().CodigoFilial, m_cod, false);
        carrega();
    });
    menuDocs->addAction(QStringLiteral("Informar Observações"), this, &TfoAditivos_Conferencia::informaObs);
    menuItens = new QMenu(this);
    struct Sub {
        const char* titulo;
        const char* marca;
        const char* desmarca;
        const char* campo;
    };
    // Each entry ties a submenu to the Aditdupl column it marks or clears. The order follows grid
    // columns 3 to 6 and the campos list in the itemChanged handler.
    for (const Sub& s : {Sub{"Duplicatas", "Marcar Todos", "Desmarcar Todos", "Confere_Dupl"},
                         Sub{"Notas", "Marcar Todas", "Desmarcar Todas", "Confere_Nota"},
                         Sub{"Conhecimentos", "Marcar Todas", "Desmarcar Todas", "Confere_Conhecimento"},
                         Sub{"Canhotos", "Marcar Todos", "Desmarcar Todos", "Confere_Canhoto"}}) {
        QMenu* m = menuItens->addMenu(QString::fromLatin1(s.titulo));
        const QString campo = QString::fromLatin1(s.campo);
        for (bool valor : {true, false})
            m->addAction(QString::fromLatin1(valor ? s.marca : s.desmarca), this, [this, campo, valor] {
                MarcaItensAditivo(Base(), Sessao().CodigoFilial, m_cod, campo, valor);
                carrega();
            });
    }
    // Each grid opens its own menu at the clicked point.
    for (auto [grade, menu] : {std::pair{gradeDocs, menuDocs}, std::pair{gradeItens, menuItens}}) {
        grade->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(grade, &QWidget::customContextMenuRequested, this,
                [grade, menu](const QPoint& p) { menu->popup(grade->viewport()->mapToGlobal(p)); });
    }
    // A ticked or typed cell is saved at once.
    connect(gradeDocs, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        // carrega creates items and sets check states, which also emits itemChanged. The flag
        // keeps a reload from writing every cell back to the database.
        if (m_carregando)
            return;
        const int coluna = i->column();
        // The document's CodDoc is kept in the UserRole of column 0, not in the text shown.
        const QVariant cod = gradeDocs->item(i->row(), 0)->data(Qt::UserRole);
        QVariant valor;
        QString campo;
        if (coluna == 1) {
            campo = QStringLiteral("Ok");
            valor = i->checkState() == Qt::Checked;
        } else {
            // Only columns 1 to 3 are editable. Column 2 maps to DataManutencao and column 3 to
            // DataRecebeDoc. Text that is blank or not in dd/MM/yyyy form writes NULL.
            campo = coluna == 2 ? QStringLiteral("DataManutencao") : QStringLiteral("DataRecebeDoc");
            const QDate d = QDate::fromString(i->text().trimmed(), QStringLiteral("dd/MM/yyyy"));
            valor = d.isValid() ? QVariant(d) : QVariant();
        }
        QString erro;
        if (!Consulta(Base(), QStringLiteral("UPDATE AditivoDocs SET %1 = ? WHERE Filial = ? AND Cod_Aditiv = ? AND CodDoc = ?").arg(campo),
                      {valor, Sessao().CodigoFilial, m_cod, cod})
                 .executa(&erro))
            Dialogo().erro(erro);
    });
    connect(gradeItens, &QTableWidget::itemChanged, this, [this](QTableWidgetItem* i) {
        static const QStringList campos{QStringLiteral("Confere_Dupl"), QStringLiteral("Confere_Nota"),
                                        QStringLiteral("Confere_Conhecimento"), QStringLiteral("Confere_Canhoto")};
        // Columns 0 to 2 cannot be edited. Column c writes campos[c - 3]; for example column 5
        // writes Confere_Conhecimento.
        if (m_carregando || i->column() < 3)
            return;
        const int l = i->row();
        QString erro;
        // The item is found by sacado code, duplicate and entry date. The date comes from the
        // UserRole of column 2, not from its formatted text, and only rows with SISTEMA '0' are
        // matched.
        if (!Consulta(Base(),
                      QStringLiteral("UPDATE Aditdupl SET %1 = ? WHERE Aditivo = ? AND Filial = ? AND SISTEMA = '0' "
                                     "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?")
                          .arg(campos[i->column() - 3]),
                      {i->checkState() == Qt::Checked, m_cod, Sessao().CodigoFilial, gradeItens->item(l, 0)->text().toInt(),
                       gradeItens->item(l, 1)->text(), gradeItens->item(l, 2)->data(Qt::UserRole)})
                 .executa(&erro))
            Dialogo().erro(erro);
    });
}

void TfoAditivos_Conferencia::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // As in JanelaLinhasAditivo, the aditivo is read from the property on every show and both
    // grids are reloaded.
    m_cod = property("Aditivo").toString();
    carrega();
}

void TfoAditivos_Conferencia::carrega()
{
    // The flag stays set while both grids are rebuilt, so none of the cells created here are saved
    // back.
    m_carregando = true;
    auto marca = [](bool v) {
        auto* i = new QTableWidgetItem;
        // Check cells can be ticked but have no editable text.
        i->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        i->setCheckState(v ? Qt::Checked : Qt::Unchecked);
        return i;
    };
    auto texto = [](const QString& t, bool editavel) {
        auto* i = new QTableWidgetItem(t);
        if (!editavel)
            i->setFlags(i->flags() & ~Qt::ItemIsEditable);
        return i;
    };
    BaseDados& b = Base();
    // Both tables are declared before they are queried.
    b.garanteDeclarada(QStringLiteral("AditivoDocs.DB"));
    b.garanteDeclarada(QStringLiteral("Aditdupl.DB"));
    Consulta d(b, QStringLiteral("SELECT CodDoc, Descricao, Ok, DataManutencao, DataRecebeDoc, Obs FROM AditivoDocs "
                                 "WHERE Filial = ? AND Cod_Aditiv = ? ORDER BY CodDoc"),
               {Sessao().CodigoFilial, m_cod});
    // Rows are cleared first, so a failed query leaves the grid empty rather than stale. Rows are
    // then added one by one as the query advances.
    gradeDocs->setRowCount(0);
    if (d.executa())
        for (int l = 0; d.proximo(); ++l) {
            gradeDocs->insertRow(l);
            auto* nome = texto(d.texto(QStringLiteral("Descricao")), false);
            nome->setData(Qt::UserRole, d.valor(0));
            gradeDocs->setItem(l, 0, nome);
            gradeDocs->setItem(l, 1, marca(d.logico(QStringLiteral("Ok"))));
            // The two date columns are the only editable text in the document grid. Obs is changed
            // only through informaObs.
            gradeDocs->setItem(l, 2, texto(d.data(QStringLiteral("DataManutencao")).toString(QStringLiteral("dd/MM/yyyy")), true));
            gradeDocs->setItem(l, 3, texto(d.data(QStringLiteral("DataRecebeDoc")).toString(QStringLiteral("dd/MM/yyyy")), true));
            gradeDocs->setItem(l, 4, texto(d.texto(QStringLiteral("Obs")), false));
        }
    Consulta q(b, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, Confere_Dupl, Confere_Nota, Confere_Conhecimento, "
                                 "Confere_Canhoto FROM Aditdupl WHERE Aditivo = ? AND Filial = ? "
                                 "ORDER BY Cod_Clifor, DUPLICATA, DATA_ENT"),
               {m_cod, Sessao().CodigoFilial});
    gradeItens->setRowCount(0);
    if (q.executa())
        for (int l = 0; q.proximo(); ++l) {
            gradeItens->insertRow(l);
            gradeItens->setItem(l, 0, texto(q.texto(QStringLiteral("Cod_Clifor")), false));
            gradeItens->setItem(l, 1, texto(q.texto(QStringLiteral("DUPLICATA")), false));
            auto* ent = texto(q.data(QStringLiteral("DATA_ENT")).toString(QStringLiteral("dd/MM/yyyy")), false);
            // The real date is kept alongside the formatted text so that the update in itemChanged
            // can match DATA_ENT exactly.
            ent->setData(Qt::UserRole, QVariant(q.data(QStringLiteral("DATA_ENT"))));
            gradeItens->setItem(l, 2, ent);
            for (int c = 0; c < 4; ++c)
                gradeItens->setItem(l, 3 + c, marca(q.valor(3 + c).toBool()));
        }
    m_carregando = false;
}

void TfoAditivos_Conferencia::informaObs()
{
    const int l = gradeDocs->currentRow();
    if (l < 0)
        return;
    const QString atual = gradeDocs->item(l, 4)->text();
    const std::optional<QString> obs = Dialogo().pedeTexto(QStringLiteral("Informe Observações:"), QStringLiteral("Obs.:"), atual);
    // A cancelled prompt, or one returned unchanged, writes nothing.
    if (!obs || *obs == atual)
        return;
    QString erro;
    // Only the first 60 characters of the observation are stored. The reload then shows the stored
    // value.
    if (!Consulta(Base(), QStringLiteral("UPDATE AditivoDocs SET Obs = ? WHERE Filial = ? AND Cod_Aditiv = ? AND CodDoc = ?"),
                  {obs->left(60), Sessao().CodigoFilial, m_cod, gradeDocs->item(l, 0)->data(Qt::UserRole)})
             .executa(&erro))
        Dialogo().erro(erro);
    carrega();
}
