/*
 * Runs the user register over Usuarios.db with the same browse and edit switch as the password
 * window: a grid of code, name and active flag, and a panel that opens to insert or change a user
 * and is saved through GravaUsuario. It also checks fields as focus leaves them. A new code is
 * normalized and checked, and the confirmation is compared with the password. The event filter
 * defers both checks through a zero timer. A successful opening of the window is written to the
 * system log.
 */
#include "core/ui/TfoCadUsuarios.h"

#include "core/ui/Controles.h"

#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QSpinBox>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {
constexpr int kTamanhoCodigo = 6;
constexpr int kTamanhoNome = 35;
constexpr int kTamanhoSenha = 8;
constexpr int kTamanhoAssinatura = 20;
const QString kDicaSenha = QStringLiteral("MÁXIMO DE 8 CARACTERES PARA SENHA");
// Stored level codes, in the same order as the level combo's captions: index 1, "Administrador",
// is saved as "ADM".
const QStringList kNiveis = {QStringLiteral("USU"), QStringLiteral("ADM"), QStringLiteral("SUP")};
}  // namespace

TfoCadUsuarios::TfoCadUsuarios(QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_usuarios(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Usuarios.db")))
{
    setObjectName(QStringLiteral("foCadUsuarios"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Usuários"));

    m_modelo = new ModeloGradeTabela(this);
    m_modelo->colunas = {
        ColunaCampo(QStringLiteral("Código"), QStringLiteral("Codigo")),
        ColunaCampo(QStringLiteral("Nome"), QStringLiteral("Nome")),
        ColunaCampo(QStringLiteral("Ativo"), QStringLiteral("Ativo")),
    };
    m_grade = CriaGradeLeitura(this, m_modelo);
    m_grade->setColumnWidth(0, 70);
    m_grade->setColumnWidth(1, 260);
    m_grade->setColumnWidth(2, 50);
    m_grade->setMinimumWidth(70 + 260 + 50 + 24);

    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("PainelEdicao"));
    m_painel->setFrameShape(QFrame::StyledPanel);
    m_codigo = new QLineEdit(m_painel);
    m_codigo->setObjectName(QStringLiteral("EditCodigo"));
    m_codigo->setMaxLength(kTamanhoCodigo);
    // Uppercases the code as it is typed. textEdited fires only on user edits, so the setText
    // inside does not run the lambda again, and the cursor is put back because setText moves it to
    // the end.
    connect(m_codigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        const int pos = m_codigo->cursorPosition();
        m_codigo->setText(t.toUpper());
        m_codigo->setCursorPosition(pos);
    });
    m_nome = new QLineEdit(m_painel);
    m_nome->setObjectName(QStringLiteral("EditNome"));
    m_nome->setMaxLength(kTamanhoNome);
    m_senha = new QLineEdit(m_painel);
    m_senha->setObjectName(QStringLiteral("EditSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_senha->setMaxLength(kTamanhoSenha);
    m_senha->setToolTip(kDicaSenha);
    m_confirma = new QLineEdit(m_painel);
    m_confirma->setObjectName(QStringLiteral("EditConfirmaSenha"));
    m_confirma->setEchoMode(QLineEdit::Password);
    m_confirma->setMaxLength(kTamanhoSenha);
    m_confirma->setToolTip(kDicaSenha);
    m_nivel = new QComboBox(m_painel);
    m_nivel->setObjectName(QStringLiteral("Nivel"));
    m_nivel->addItems({QStringLiteral("Usuário"), QStringLiteral("Administrador"), QStringLiteral("Super Usuário")});
    m_loja = new QSpinBox(m_painel);
    m_loja->setObjectName(QStringLiteral("EditLoja"));
    m_loja->setRange(0, 32767);
    m_assinatura = new QLineEdit(m_painel);
    m_assinatura->setObjectName(QStringLiteral("EditAssinaturaEmail"));
    m_assinatura->setMaxLength(kTamanhoAssinatura);
    m_ativo = new QCheckBox(QStringLiteral("Ativo"), m_painel);
    m_ativo->setObjectName(QStringLiteral("Ativo"));
    auto* form = new QFormLayout(m_painel);
    form->addRow(QStringLiteral("Código"), m_codigo);
    form->addRow(QStringLiteral("Usuário"), m_nome);
    form->addRow(QStringLiteral("Senha"), m_senha);
    form->addRow(QStringLiteral("Confirma Senha"), m_confirma);
    form->addRow(QStringLiteral("Nível"), m_nivel);
    form->addRow(QStringLiteral("Loja"), m_loja);
    form->addRow(QStringLiteral("AssinaturaEmail"), m_assinatura);
    form->addRow(QString(), m_ativo);

    const QList<QPair<QString, void (TfoCadUsuarios::*)()>> acoes = {
        {QStringLiteral("Incluir"), &TfoCadUsuarios::IncluirClick},
        {QStringLiteral("Alterar"), &TfoCadUsuarios::AlterarClick},
        {QStringLiteral("Excluir"), &TfoCadUsuarios::ExcluirClick},
        {QStringLiteral("Gravar"), &TfoCadUsuarios::GravarClick},
        {QStringLiteral("Cancelar"), &TfoCadUsuarios::CancelarClick},
    };
    auto* botoes = CriaBotoesCadastro(this, acoes, m_botoes);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addWidget(m_painel);
    layout->addLayout(botoes);

    // The grid is first in the Tab order but gets no filter; only the panel's fields take Enter
    // and the focus-leave checks.
    const QList<QWidget*> ordem{m_grade, m_codigo, m_nome, m_senha, m_confirma, m_nivel, m_loja, m_assinatura, m_ativo};
    EncadeiaTab(ordem, m_botoes);
    for (QWidget* w : ordem)
        if (w != m_grade)
            w->installEventFilter(this);

    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                // Grid moves reach the table only while browsing, so a record being edited stays
                // put.
                if (i.isValid() && !m_editando)
                    m_usuarios->vaiPara(i.row());
            });
    navegar();
    resize(470, 480);
}

TfoCadUsuarios::~TfoCadUsuarios() = default;

QPushButton* TfoCadUsuarios::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TfoCadUsuarios::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Opening, reloading and logging happen only on the first show whose open succeeds.
    if (m_aberta)
        return;
    // Resets to browsing before the table opens, so the panel stays hidden even when opening
    // fails.
    navegar();
    QString erro;
    if (!m_usuarios->abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_aberta = true;
    recarrega();
    m_grade->setFocus();
    // Logged only after the table has opened; a failed open leaves no entry.
    GravaLogSistema(Sessao().CodigoFilial, objectName(), QStringLiteral("A"), Sessao().CodigoUsuario, QString(),
                    QStringLiteral("Acesso Cadastro de Usuários"));
}

void TfoCadUsuarios::closeEvent(QCloseEvent* e)
{
    if (m_editando)
        m_usuarios->cancela();
    m_usuarios->fecha();
    QWidget::closeEvent(e);
}

void TfoCadUsuarios::recarrega()
{
    // Rows other workstations changed show too.
    if (m_usuarios->estado() == Tabela::Estado::Navegando)
        m_usuarios->atualiza();
    m_modelo->carrega(*m_usuarios);
    // The grid follows the table's row, always on the first column.
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(m_usuarios->posicao(), 0));
}

void TfoCadUsuarios::editar(ModoCadastro modo)
{
    m_modo = modo;
    m_editando = true;
    m_grade->setEnabled(false);
    HabilitaBotoesCadastro(m_botoes, true);
    // Sets no focus: each caller puts it on the field that comes first in its mode.
    m_painel->show();
}

void TfoCadUsuarios::navegar()
{
    m_editando = false;
    m_senha->clear();
    m_confirma->clear();
    m_grade->setEnabled(true);
    HabilitaBotoesCadastro(m_botoes, false);
    m_painel->hide();
    m_grade->setFocus();
}

void TfoCadUsuarios::IncluirClick()
{
    if (!IncluiUsuario(*m_usuarios))
        return;
    for (QLineEdit* e : {m_codigo, m_nome, m_senha, m_confirma, m_assinatura})
        e->clear();
    m_loja->setValue(0);
    // A new user starts active, at level "Usuário" and store 0, with the code field open for
    // typing.
    m_ativo->setChecked(true);
    m_nivel->setCurrentIndex(0);
    m_codigo->setEnabled(true);
    editar(ModoCadastro::Inclusao);
    m_codigo->setFocus();
}

void TfoCadUsuarios::AlterarClick()
{
    if (!AlteraUsuario(*m_usuarios))
        return;
    const Tabela& t = *m_usuarios;
    m_codigo->setText(t.texto(QStringLiteral("Codigo")));
    // An existing user's code cannot be changed, and saiCodigo skips a disabled code field.
    m_codigo->setEnabled(false);
    m_nome->setText(t.texto(QStringLiteral("Nome")));
    // The stored password is never shown: left empty it stays.
    m_senha->clear();
    m_confirma->clear();
    // A stored level missing from kNiveis gives indexOf -1, which qMax turns into 0, "Usuário".
    m_nivel->setCurrentIndex(qMax(0, int(kNiveis.indexOf(t.texto(QStringLiteral("Nivel"))))));
    m_loja->setValue(int(t.inteiro(QStringLiteral("Loja"))));
    m_assinatura->setText(t.texto(QStringLiteral("AssinaturaEmail")));
    // Only "N" counts as inactive; any other stored value, empty included, ticks the box.
    m_ativo->setChecked(t.texto(QStringLiteral("Ativo")) != QLatin1String("N"));
    editar(ModoCadastro::Alteracao);
    m_nome->setFocus();
}

void TfoCadUsuarios::ExcluirClick()
{
    if (ExcluiUsuario(*m_usuarios))
        recarrega();
}

void TfoCadUsuarios::GravarClick()
{
    DadosUsuario d;
    d.codigo = m_codigo->text();
    d.nome = m_nome->text();
    d.senha = m_senha->text();
    d.confirmacao = m_confirma->text();
    // value() falls back to "USU" when the combo has no valid index, such as -1.
    d.nivel = kNiveis.value(m_nivel->currentIndex(), kNiveis.first());
    d.loja = m_loja->value();
    d.assinaturaEmail = m_assinatura->text();
    d.ativo = m_ativo->isChecked();
    // A save refused for a confirmation mismatch puts the focus back on the confirmation; any
    // other refusal leaves the focus where it was.
    if (!GravaUsuario(*m_usuarios, m_modo, d)) {
        if (!ConfirmacaoSenhaUsuarioConfere(d.senha, d.confirmacao))
            m_confirma->setFocus();
        return;
    }
    navegar();
    recarrega();
}

void TfoCadUsuarios::CancelarClick()
{
    m_usuarios->cancela();
    navegar();
    recarrega();
}

bool TfoCadUsuarios::cancelarComFoco() const
{
    // A field left toward Cancelar skips its checks, so a bad value never stands in the way of
    // cancelling.
    return QApplication::focusWidget() == botao(QStringLiteral("Cancelar"));
}

void TfoCadUsuarios::saiCodigo()
{
    // Runs only in insert mode while the code is still open; a code already accepted has been
    // disabled and is not checked again.
    if (!m_editando || m_modo != ModoCadastro::Inclusao || !m_codigo->isEnabled() || cancelarComFoco())
        return;
    m_codigo->setText(NormalizaCodigoUsuario(m_codigo->text()));
    // An empty code is neither checked nor locked, so one can still be typed.
    if (m_codigo->text().isEmpty())
        return;
    if (!ConfereCodigoUsuarioNovo(m_codigo->text())) {
        // A rejected code keeps the focus on the field; an accepted one is locked, so it is
        // checked once.
        m_codigo->setFocus();
        return;
    }
    m_codigo->setEnabled(false);
}

void TfoCadUsuarios::saiConfirmacao()
{
    // "Gravar" checks the confirmation itself.
    if (!m_editando || cancelarComFoco() || QApplication::focusWidget() == botao(QStringLiteral("Gravar")))
        return;
    // Leaving the confirmation for any other field warns at once when it differs from the password
    // and returns the focus to it.
    if (!ConfirmacaoSenhaUsuarioConfere(m_senha->text(), m_confirma->text())) {
        Dialogo().mensagem(QStringLiteral("Confirmação diferente da senha!"));
        m_confirma->setFocus();
    }
}

bool TfoCadUsuarios::eventFilter(QObject* alvo, QEvent* e)
{
    if (EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }))
        return true;
    if (e->type() == QEvent::FocusOut) {
        // Only a move inside the window counts; checked once the focus has settled, so a
        // message never fights the focus change.
        const Qt::FocusReason motivo = static_cast<QFocusEvent*>(e)->reason();
        // ActiveWindowFocusReason comes when the whole window loses focus, and PopupFocusReason
        // when a popup such as the level combo's list takes it.
        if (motivo == Qt::ActiveWindowFocusReason || motivo == Qt::PopupFocusReason)
            return QWidget::eventFilter(alvo, e);
        if (alvo == m_codigo)
            QTimer::singleShot(0, this, &TfoCadUsuarios::saiCodigo);
        else if (alvo == m_confirma)
            QTimer::singleShot(0, this, &TfoCadUsuarios::saiConfirmacao);
    } else if (e->type() == QEvent::FocusIn && alvo == m_nome && m_nome->text().isEmpty()) {
        // Entering an empty name fills it with the code as a starting value: code "CAIXA1" gives
        // the name "CAIXA1".
        m_nome->setText(m_codigo->text());
    }
    return QWidget::eventFilter(alvo, e);
}
