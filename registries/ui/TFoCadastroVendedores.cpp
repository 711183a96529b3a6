/*
 * Salesperson window for the session's branch. The constructor lays out the grid columns, two
 * columns of edit fields, a password edit bound to no table field, and a search bar under the grid
 * with a code box and a name box. When a search box takes the focus, ordena() reorders the table
 * by code or name by closing and reopening it. Typing in a box then locates the matching row.
 * grava() passes the typed password along and clears it on success.
 */
#include "registries/ui/TFoCadastroVendedores.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTableView>

XEVA_REGISTRA_JANELA(TFoCadastroVendedores);

namespace {
// The sales programs accept passwords of up to ten characters.
constexpr int kTamanhoSenhaVendedor = 10;
}

TFoCadastroVendedores::TFoCadastroVendedores(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroVendedores"), QStringLiteral("Cadastro de Vendedores"),
                     QStringLiteral("VENDEDOR.DB"), pai)
{
    codigoAcesso = 33;
    camposClone = QStringLiteral("Filial|Cod_Vende");
    campoFoco = QStringLiteral("NOME_VENDE");
    ocultaPainel = true;
    // Factory of grid formatters: each call captures one field name and shows that field with two
    // decimals in Brazilian format, e.g. 12.5 as "12,50".
    const auto numero = [](const char* campo) {
        return [c = QString::fromLatin1(campo)](const Tabela& t) {
            return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.numero(c), 'f', 2);
        };
    };
    coluna(QStringLiteral("Filial"), QStringLiteral("Filial"), 45);
    coluna(QStringLiteral("Cod_Vende"), QStringLiteral("Codigo"), 60);
    coluna(QStringLiteral("NOME_VENDE"), QStringLiteral("Nome"), 260);
    coluna(QStringLiteral("CALC_IRPF"), QStringLiteral("Irrf"), 40);
    coluna(QStringLiteral("COMISSAO"), QStringLiteral("Comissão"), 70, numero("COMISSAO"));

    campoTexto(QStringLiteral("Nome"), QStringLiteral("NOME_VENDE"), 35);
    campoMarca(QStringLiteral("I.R.R.F."), QStringLiteral("CALC_IRPF"));
    campoNumero(QStringLiteral("Comissão"), QStringLiteral("COMISSAO"));
    campoInteiro(QStringLiteral("Ultimo Pedido"), QStringLiteral("UltiPedido"));
    campoNumero(QStringLiteral("Desconto"), QStringLiteral("Desconto"));
    campoNumero(QStringLiteral("Valor Venda"), QStringLiteral("Valor_Venda"));
    campoNumero(QStringLiteral("Maior Comissao"), QStringLiteral("Comis_Superior"));
    proximaColuna();
    m_banco = campoEscolha(QStringLiteral("Banco"), QStringLiteral("Cod_Banco"), {}, {});
    campoTexto(QStringLiteral("Agência"), QStringLiteral("Agencia"), 5);
    campoTexto(QStringLiteral("DV Agência"), QStringLiteral("DVAgencia"), 1);
    campoTexto(QStringLiteral("Conta"), QStringLiteral("Conta"), 30);
    campoInteiro(QStringLiteral("Balconista"), QStringLiteral("Cod_Vend2"));
    campoInteiro(QStringLiteral("Loja"), QStringLiteral("Loja"));
    campoTexto(QStringLiteral("E-mail"), QStringLiteral("Email"), 50);
    campoNumero(QStringLiteral("Fator"), QStringLiteral("FatorComis"));
    // Kept as a member because grava() reads its text and aoEditar() clears it.
    m_senha = campoSenha(QStringLiteral("Senha"), kTamanhoSenhaVendedor);
    campoTexto(QStringLiteral("Usuário Associado"), QStringLiteral("UsuarioAssociado"), 6);
    campoTexto(QStringLiteral("Nível Usuário"), QStringLiteral("NivelUsuario"), 3);
    campoTexto(QStringLiteral("Observação"), QStringLiteral("Observacao"), 50);

    auto* busca = new QWidget(this);
    auto* lb = new QHBoxLayout(busca);
    lb->setContentsMargins(0, 0, 0, 0);
    m_pesqCodigo = new QLineEdit(busca);
    m_pesqCodigo->setObjectName(QStringLiteral("PesquisaCodigo"));
    // Up to nine digits or none, so a typed code always fits toLongLong in the search.
    m_pesqCodigo->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), m_pesqCodigo));
    m_pesqCodigo->setMaximumWidth(100);
    m_pesqNome = new QLineEdit(busca);
    m_pesqNome->setObjectName(QStringLiteral("PesquisaNome"));
    lb->addWidget(new QLabel(QStringLiteral("Codigo"), busca));
    lb->addWidget(m_pesqCodigo);
    lb->addWidget(new QLabel(QStringLiteral("Nome"), busca));
    lb->addWidget(m_pesqNome, 1);
    adicionaAbaixoGrade(busca);
    // Filtering both boxes lets eventFilter() switch the order when either takes the focus.
    m_pesqCodigo->installEventFilter(this);
    m_pesqNome->installEventFilter(this);
    // textEdited fires only on user typing, so the clear() calls in ordena() start no search; an
    // emptied box searches nothing.
    connect(m_pesqCodigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && tabela().localiza({QStringLiteral("Cod_Vende")}, {t.toLongLong()}))
            recarrega();
    });
    connect(m_pesqNome, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty() && tabela().localiza({QStringLiteral("NOME_VENDE")}, {t}, true, true))
            recarrega();
    });
    monta();
    setFixedSize(760, 600);
}

bool TFoCadastroVendedores::abreTabelas(QString* erro)
{
    tabela().defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
    tabela().defineIndice(m_porNome ? QStringLiteral("Nome") : QString());
    if (!JanelaCadastro::abreTabelas(erro))
        return false;
    QList<QPair<QString, QString>> bancos;
    // The bank list stays empty when the Banco table is absent or the query fails; it is rebuilt
    // on every reopen, including those made by ordena().
    if (BaseDados::Norvel().existeTabela(QStringLiteral("Banco"))) {
        Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY NOME"),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                bancos.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    preencheLista(m_banco, bancos);
    if (!m_aberta) {
        // The list starts in code order, with the code box ready.
        m_aberta = true;
        // This focus reaches eventFilter(), which calls ordena(false); m_porNome is still false,
        // so the table is not reopened.
        m_pesqCodigo->setFocus();
    }
    return true;
}

void TFoCadastroVendedores::ordena(bool porNome)
{
    m_pesqCodigo->clear();
    m_pesqNome->clear();
    // Both boxes are cleared on every focus entry; the reorder is skipped when the order is
    // unchanged or a record is being edited.
    if (porNome == m_porNome || editando())
        return;
    m_porNome = porNome;
    tabela().fecha();
    QString erro;
    // Closing first makes abreTabelas() reopen the table under the new index; its error text is
    // not used.
    abreTabelas(&erro);
    recarrega();
}

bool TFoCadastroVendedores::eventFilter(QObject* alvo, QEvent* e)
{
    // Only focus entering a search box reorders: the name box asks for name order and the code box
    // for code order. The event still goes on to the base filter.
    if (e->type() == QEvent::FocusIn && (alvo == m_pesqCodigo || alvo == m_pesqNome))
        ordena(alvo == m_pesqNome);
    return JanelaCadastro::eventFilter(alvo, e);
}

qint64 TFoCadastroVendedores::codigoAtual()
{
    // -1 stands for an empty table; altera() and exclui() check for that first, so they never pass
    // it.
    return tabela().vazia() ? -1 : tabela().inteiro(QStringLiteral("Cod_Vende"));
}

bool TFoCadastroVendedores::inclui()
{
    return IncluiVendedor(tabela(), Sessao().CodigoFilial);
}

bool TFoCadastroVendedores::altera()
{
    if (tabela().vazia())
        return false;
    return AlteraVendedor(tabela(), Sessao().CodigoFilial, codigoAtual());
}

bool TFoCadastroVendedores::grava()
{
    const bool ok = GravaVendedor(tabela(), m_modo, m_senha->text());
    // Cleared only after a successful save, so a failed save keeps the typed password for another
    // try.
    if (ok)
        m_senha->clear();
    return ok;
}

bool TFoCadastroVendedores::exclui()
{
    if (tabela().vazia())
        return false;
    return ExcluiVendedor(tabela(), Sessao().CodigoFilial, codigoAtual());
}

void TFoCadastroVendedores::aoEditar()
{
    // The stored password never comes back: left empty, it stays.
    m_senha->clear();
}
