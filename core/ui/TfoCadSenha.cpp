/*
 * Runs the password register over Acesso.db: a read-only grid of its rows, a combo listing the
 * reference access codes, and a panel that opens only to insert or change a row. The window
 * switches between browsing (navegar) and editing (editar), and m_editando decides whether a move
 * in the grid also moves the table cursor. Every insert, change, delete and save rule is left to
 * the Acesso functions, which get the Tabela and the typed fields. The window only fills the
 * panel, switches state and reloads the grid afterwards. The table is opened at the first show and
 * closed when the window closes.
 */
#include "core/ui/TfoCadSenha.h"

#include "core/ui/Controles.h"

#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

namespace {

// Shown in the combo exactly in this order, with no sorting or merging of entries; the list is for
// reference only and is not read when a row is saved.
const char16_t* const kSenhasDisponiveis[] = {
    u"0000 - Acesso ao Cad de Senhas",
    u"0009 - Alterar Cad Empresa",
    u"0010 - Exclusão Nf Estoque",
    u"0013 - Manut de Duplicatas",
    u"0014 - Cadastro de Clientes",
    u"0023 - Cadastro de Produtos",
    u"0024 - Cadastro de Níveis",
    u"0029 - Reajuste de Preço",
    u"0041 - Altera Clientes",
    u"0042 - Grava Mov Escrita Fiscal",
    u"0043 - Exclui Mov Escrita Fiscal",
    u"0045 - Altera Nat de Operação",
    u"0046 - Exclui Nat de Operação",
    u"0047 - Altera Historico de Apuração",
    u"0048 - Exclui Histórico de Apuração",
    u"0049 - Alteração de Estados",
    u"0050 - Exclusão de Estados",
    u"0051 - Altera Filial",
    u"0052 - Altera Mov Apuração",
    u"0053 - Exclui Mov Apuração",
    u"0054 - Altera Mov Transf Icms",
    u"0058 - Altera Cad Produto",
    u"0061 - Grava Saída de Estoque",
    u"0064 - Exclui Plano de Contas Contabil",
    u"0065 - Altera Plano de Contas Contabil",
    u"0066 - Grava Mov Contabil",
    u"0067 - Exclui Lote Contabil",
    u"0068 - Exclui Item Contabil",
    u"0069 - Exclui Duplicata",
    u"0070 - Grava Duplicata",
    u"0071 - Alteração Pedidos",
    u"0072 - Exclusão Pedidos",
    u"0073 - Emissão Manual Red Z",
    u"0074 - Alteração Compras",
    u"0076 - Exclui Nf Faturamento",
    u"0077 - Altera Nf Faturamento",
    u"0078 - Altera Preço Unit Pedidos",
    u"0079 - Inclui Produto Pedido S/ Saldo",
    u"0080 - Altera Valor Moeda",
    u"0093 - Baixa Duplicatas a Receber",
    u"0094 - Baixa Duplicatas a Pagar",
    u"0098 - Apaga Pedidos Atendidos",
    u"0099 - Apaga Compras Atendidas",
    u"0100 - Altera Desc Produto",
    u"0103 - Altera Vendedor no Pedido",
    u"0018 - Vende Cliente Conceito Insat",
    u"0112 - Exclui Cliente",
    u"0119 - Exclusão de Formulas",
    u"0120 - Saída Acerto Estoque",
    u"0121 - Exclui Reg SPC",
    u"0122 - Desconto Nf Simples",
    u"0126 - Exclusão Baixa Duplicatas",
    u"0127 - Faturamento S/ Saldo",
    u"0128 - Altera Class Fiscal Produto",
    u"0131 - Altera Cad Fornecedor",
    u"0133 - Ped Cliente Credito Problema",
    u"0134 - Fat Ped Cli Credito Problema",
    u"0136 - Alt Credito Cliente",
    u"0138 - Libera Venda Conceito Vencido",
    u"0139 - Libera Limite Credito Pedido",
    u"0140 - Parametros",
    u"0142 - Altera Preço Cliente",
    u"0146 - Exclui Vale",
    u"0147 - Altera Preço Cliente",
    u"0155 - Altera OS Encerrada",
    u"0153 - Exclui Orçamento e OS",
    u"0155 - Gera Talões Produção",
    u"0156 - Baixa Retorno Bancario",
    u"0158 - Baixa FOB S/ Saldo",
    u"0160 - Fat Cliente S/ Saldo",
    u"0161 - Fat Cleinte Atraso",
    u"0162 - Exclui Orçamento",
    u"0163 - Zera Limite Credito",
    u"0167 - Desconto Maior que 15 %",
    u"0168 - Acesso Dados Credito Cliente",
    u"0169 - Fat Cli Comprou + 6 Meses",
    u"0170 - Encerra Serviço de Item Os",
    u"0171 - Exibe Produtos Inativos",
    u"0172 - Altera Config Cliente",
    u"0175 - Altera Escrita > Contabil",
    u"0176 - Exclui Volumes",
    u"0177 - Exclui Tipos de Documentos",
    u"0178 - Alteração de Preços",
    u"0179 - Apaga Lanc Contabil",
    u"0181 - Altera Custo Item Ficha Tec",
    u"0182 - Inclui Duplicatas",
    u"0185 - Baixa Estoque pela OS",
    u"0186 - Altera Ficha Tec",
    u"0187 - Cancelamento Total Pedido",
    u"0188 - Aviso Retirada SPC",
    u"0190 - Exclui Serv Por Cliente",
    u"0191 - Ativa/Desat Serviço P/ Cliente",
    u"0192 - Altera Pedido",
    u"0193 - Regrava Duplicata Fat",
    u"0195 - Altera Vendedor OS",
    u"0196 - Altera Precos/Margem Prod/Nf",
    u"0198 - Movimento de Vales",
    u"0200 - Exclui Contato Telemarketing",
    u"0203 - Exclui Movimento Frota",
    u"0204 - Rel fechamento caixa meses anteriores",
    u"0205 - Atualização e Utilitarios Pedido",
    u"0206 - Altera Hist Nf Estoque",
    u"0207 - Acesso Nf Mov Completo",
    u"0208 - Vende Item Materia Prima",
    u"0209 - Altera Parametro Historico",
    u"0210 - Exclui Item do Pedido",
    u"0211 - Altera Nota Fiscal Com Duplicata Ja Baixada",
    u"0212 - Altera Pedido já Atendido (Faturado)",
    u"0213 - Excluir nf de mão de obra",
    u"0214 - Libera Venda p/ cliente com conceito bloqueado",
    u"0215 - Alterar Conceito de Cliente",
    u"0216 - Acesso ao cadastro manual de vencimentos ",
    u"0217 - Gravar Preço por Cliente c/ Margem < 15%",
    u"0218 - Item Pedido c/ Preço Menor que Preço por Cliente",
    u"0219 - Regrava Dupl. em nf de estoque em alteração, no caso de não ter alterado valor da nota fiscal",
    u"0220 - Regrava Dupl. em nf de escrita em alteração, no caso de não ter alterado valor da nota fiscal",
    u"0221 - Reimpressão relatório pedidos por transportador",
};

// Longest description the edit accepts; QLineEdit cuts typed or pasted text at this length.
constexpr int kTamanhoDescricao = 30;

}  // namespace

// Builds a new list on each call, converting each UTF-16 literal in table order.
QStringList TfoCadSenha::listaSenhasDisponiveis()
{
    QStringList r;
    for (const char16_t* s : kSenhasDisponiveis)
        r << QString::fromUtf16(s);
    return r;
}

// The Tabela is only constructed here; it is opened later, at the first show.
TfoCadSenha::TfoCadSenha(QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_acesso(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Acesso.db")))
{
    setObjectName(QStringLiteral("foCadSenha"));
    // With WA_DeleteOnClose the window and the Tabela it owns go away once closed, so closeEvent
    // is the last point where the table can be cancelled or closed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Norvel - Cadastro de Senhas"));

    // The rows of the grid, read from the table at each refresh.
    m_modelo = new ModeloGradeTabela(this);
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Filial and Codigo are read as integers and printed right-aligned; the other two columns are
    // given to ColunaCampo by field name.
    m_modelo->colunas = {
        {QStringLiteral("Filial"), [](const Tabela& t) { return QString::number(t.inteiro(QStringLiteral("FILIAL"))); },
         direita},
        {QStringLiteral("Codigo"), [](const Tabela& t) { return QString::number(t.inteiro(QStringLiteral("CODIGO"))); },
         direita},
        ColunaCampo(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO")),
        ColunaCampo(QStringLiteral("Inf Usuario"), QStringLiteral("Inf_Usuario")),
    };
    // SelectItems makes the current position a cell rather than a row, which is why
    // sincronizaLinha keeps the current column.
    m_grade = CriaGradeLeitura(this, m_modelo, QAbstractItemView::SelectItems);
    m_grade->horizontalHeader()->setStretchLastSection(false);
    m_grade->setColumnWidth(0, 50);
    m_grade->setColumnWidth(1, 60);
    m_grade->setColumnWidth(2, 300);
    m_grade->setColumnWidth(3, 80);
    // The four fixed widths plus 24: 50 + 60 + 300 + 80 + 24 = 514 pixels, with the last column
    // not stretched.
    m_grade->setMinimumWidth(50 + 60 + 300 + 80 + 24);
    // The grid gets its own Enter handling in eventFilter, apart from the other controls.
    m_grade->installEventFilter(this);

    auto* rotuloDisponiveis = new QLabel(QStringLiteral("Senhas disponíveis :"), this);
    m_disponiveis = new QComboBox(this);
    m_disponiveis->setObjectName(QStringLiteral("SenhasDisponiveis"));
    m_disponiveis->addItems(listaSenhasDisponiveis());
    m_disponiveis->setEditable(false);
    // The longest entries would widen the window past the screen.
    m_disponiveis->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // The combo asks for 40 characters of width whatever its longest entry is.
    m_disponiveis->setMinimumContentsLength(40);
    rotuloDisponiveis->setBuddy(m_disponiveis);

    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("PainelEdicao"));
    m_painel->setFrameShape(QFrame::StyledPanel);
    m_senha = new QLineEdit(m_painel);
    m_senha->setObjectName(QStringLiteral("EditSenha"));
    m_senha->setEchoMode(QLineEdit::Password);
    m_confirmacao = new QLineEdit(m_painel);
    m_confirmacao->setObjectName(QStringLiteral("EditConfirmacao"));
    m_confirmacao->setEchoMode(QLineEdit::Password);
    m_descricao = new QLineEdit(m_painel);
    m_descricao->setObjectName(QStringLiteral("EditDescricao"));
    m_descricao->setMaxLength(kTamanhoDescricao);
    m_informaUsuario = new QCheckBox(QStringLiteral("Informar Usuário"), m_painel);
    m_informaUsuario->setObjectName(QStringLiteral("InformarUsuario"));
    auto* form = new QFormLayout(m_painel);
    form->addRow(QStringLiteral("Senha"), m_senha);
    form->addRow(QStringLiteral("Confirmação"), m_confirmacao);
    form->addRow(QStringLiteral("Descrição"), m_descricao);
    form->addRow(QString(), m_informaUsuario);

    // Each caption is paired with the slot its button runs; the buttons land in m_botoes, which
    // botao() searches with a caption.
    const QList<QPair<QString, void (TfoCadSenha::*)()>> acoes = {
        {QStringLiteral("Incluir"), &TfoCadSenha::IncluirClick},
        {QStringLiteral("Alterar"), &TfoCadSenha::AlterarClick},
        {QStringLiteral("Excluir"), &TfoCadSenha::ExcluirClick},
        {QStringLiteral("Gravar"), &TfoCadSenha::GravarClick},
        {QStringLiteral("Cancelar"), &TfoCadSenha::CancelarClick},
        {QStringLiteral("Ajuda?"), &TfoCadSenha::AjudaClick},
    };
    auto* botoes = CriaBotoesCadastro(this, acoes, m_botoes);

    auto* linhaDisponiveis = new QHBoxLayout;
    linhaDisponiveis->addWidget(rotuloDisponiveis);
    linhaDisponiveis->addWidget(m_disponiveis, 1);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_grade, 1);
    layout->addLayout(linhaDisponiveis);
    layout->addWidget(m_painel);
    layout->addLayout(botoes);

    // Tab runs from the grid through the combo and the panel's fields, then on to the buttons in
    // m_botoes.
    EncadeiaTab({m_grade, m_disponiveis, m_senha, m_confirmacao, m_descricao, m_informaUsuario}, m_botoes);
    // Each control after the grid gets the filter, so Enter moves on to the next control.
    for (QWidget* w : {static_cast<QWidget*>(m_disponiveis), static_cast<QWidget*>(m_senha),
                       static_cast<QWidget*>(m_confirmacao), static_cast<QWidget*>(m_descricao),
                       static_cast<QWidget*>(m_informaUsuario)})
        w->installEventFilter(this);

    // A new grid row moves the table cursor only while browsing, so the record being edited cannot
    // be switched under the panel. The setCurrentIndex in sincronizaLinha also lands here and
    // moves the table to the row it is already on.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) {
                if (i.isValid() && !m_editando)
                    m_acesso->vaiPara(i.row());
            });
    // Starts in the browsing state, with the panel hidden, before the table is open.
    navegar();
    resize(560, 440);
}

TfoCadSenha::~TfoCadSenha() = default;

QPushButton* TfoCadSenha::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TfoCadSenha::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Later shows, after a restore for example, leave the table and grid as they are.
    if (m_aberta)
        return;
    QString erro;
    // On failure m_aberta stays false, so the next show tries to open the table again, and the
    // grid stays empty meanwhile.
    if (!m_acesso->abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_aberta = true;
    recarrega();
    // Called again after the reload to put the focus on the now filled grid.
    navegar();
}

void TfoCadSenha::closeEvent(QCloseEvent* e)
{
    // An insert or change still pending is cancelled before the table closes.
    if (m_editando)
        m_acesso->cancela();
    m_acesso->fecha();
    QWidget::closeEvent(e);
}

void TfoCadSenha::recarrega()
{
    // Rows other workstations changed show too.
    if (m_acesso->estado() == Tabela::Estado::Navegando)
        m_acesso->atualiza();
    // The model is refilled from the table, then the grid's current cell is put back on the
    // table's row.
    m_modelo->carrega(*m_acesso);
    sincronizaLinha();
}

void TfoCadSenha::sincronizaLinha()
{
    // With no rows nothing is selected. The column is the current one, or 0 when there is none:
    // column() is -1 then and qMax(0, -1) gives 0. With the table on row 3 and column 2 current,
    // the cell becomes (3, 2).
    if (m_modelo->rowCount() > 0)
        m_grade->setCurrentIndex(m_modelo->index(m_acesso->posicao(), qMax(0, m_grade->currentIndex().column())));
}

void TfoCadSenha::editar(ModoCadastro modo)
{
    // GravarClick hands m_modo to GravaSenhaAcesso, so it must be set here before the panel can be
    // saved.
    m_modo = modo;
    m_editando = true;
    // The grid is disabled so the table cursor cannot move while a record is being inserted or
    // changed.
    m_grade->setEnabled(false);
    HabilitaBotoesCadastro(m_botoes, true);
    m_painel->show();
    // Focus goes to the description; the password fields above it are left empty.
    m_descricao->setFocus();
}

void TfoCadSenha::navegar()
{
    // Cleared first, so that the recarrega that follows a save or cancel lets grid moves reach the
    // table again.
    m_editando = false;
    // Nothing typed stays behind.
    m_senha->clear();
    m_confirmacao->clear();
    m_grade->setEnabled(true);
    // True while editing, false while browsing, matching the state flag.
    HabilitaBotoesCadastro(m_botoes, false);
    m_painel->hide();
    m_grade->setFocus();
}

void TfoCadSenha::IncluirClick()
{
    // IncluiSenhaAcesso decides whether an insert may begin; when it refuses, the window stays in
    // browsing and the panel is left as it was.
    if (!IncluiSenhaAcesso(*m_acesso))
        return;
    m_senha->clear();
    m_confirmacao->clear();
    // A new row starts with blank fields and Informar Usuário off.
    m_descricao->clear();
    m_informaUsuario->setChecked(false);
    editar(ModoCadastro::Inclusao);
}

void TfoCadSenha::AlterarClick()
{
    if (!AlteraSenhaAcesso(*m_acesso))
        return;
    // The stored password is never shown: left empty it stays.
    m_senha->clear();
    m_confirmacao->clear();
    m_descricao->setText(m_acesso->texto(QStringLiteral("DESCRICAO")));
    // Only the stored text "S" ticks the box; any other value, empty included, leaves it off.
    m_informaUsuario->setChecked(m_acesso->texto(QStringLiteral("Inf_Usuario")) == QLatin1String("S"));
    editar(ModoCadastro::Alteracao);
}

void TfoCadSenha::ExcluirClick()
{
    // The grid reloads only when the delete went through.
    if (ExcluiSenhaAcesso(*m_acesso))
        recarrega();
}

void TfoCadSenha::GravarClick()
{
    // The typed values go as they are; when the save is refused, the panel stays open with them so
    // they can be corrected and saved again.
    if (!GravaSenhaAcesso(*m_acesso, m_modo, m_senha->text(), m_confirmacao->text(), m_descricao->text(),
                          m_informaUsuario->isChecked()))
        return;
    // navegar comes before recarrega: with m_editando false, the row the reload selects also moves
    // the table cursor.
    navegar();
    recarrega();
}

void TfoCadSenha::CancelarClick()
{
    // The table's pending insert or change is dropped, then the grid is reloaded to show the rows
    // as stored.
    m_acesso->cancela();
    navegar();
    recarrega();
}

void TfoCadSenha::AjudaClick()
{
    // The help page is chosen by the window's object name, "foCadSenha".
    AbreAjudaCadastro(objectName());
}

bool TfoCadSenha::eventFilter(QObject* alvo, QEvent* e)
{
    // On the grid, Enter moves to the next column rather than the next control; when
    // EnterAvancaFoco does not take the event, QWidget's filter gets it.
    if (alvo == m_grade)
        return EnterAvancaFoco(alvo, e, [this] { AvancaColunaGrade(m_grade); }) || QWidget::eventFilter(alvo, e);
    return EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }) || QWidget::eventFilter(alvo, e);
}
