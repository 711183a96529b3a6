/*
 * A modal dialog for the cheque or card entry of one settlement row. It shows the pre-filled row
 * and lets the user edit it. On Confirma the edited row is checked with ConfereChequeCartao and
 * kept in m_linha if it passes. The fields are kept in m_campos by object name for lidaDaTela and
 * campo, and m_botoes serves botao's lookup by text. An initializer at namespace scope registers a
 * callback through DefineJanelaChequeCartao; that callback runs the dialog and returns either the
 * edited row or nullopt.
 */
#include "titles/ui/TfoInformaPrevCaixa.h"

#include "core/ui/Controles.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "titles/Cheques.h"
#include "titles/ui/JanelaCheques.h"
#include "titles/ChequeCartao.h"

#include <QComboBox>
#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoInformaPrevCaixa::TfoInformaPrevCaixa(const QVariantMap& linha, QWidget* pai) : QDialog(pai), m_linha(linha)
{
    setObjectName(QStringLiteral("foInformaPrevCaixa"));
    setWindowTitle(QStringLiteral("Norvel - Informa Cheques / Cartão :"));
    setModal(true);
    BaseDados& base = BaseDados::Norvel();
    // The row's Filial limits the bank list and is part of the key for the customer-name lookup.
    const int filial = linha.value(QStringLiteral("Filial")).toInt();

    m_banco = new QComboBox(this);
    m_banco->setObjectName(QStringLiteral("Banco"));
    // Each item is labelled "code - name" and carries Cod_Banco as its data, which lidaDaTela
    // reads back.
    PreencheEscolhaCodigo(m_banco, QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY NOME"), filial,
                          QStringLiteral("Cod_Banco"), [](const Consulta& b) {
                              return QStringLiteral("%1 - %2").arg(b.inteiro(QStringLiteral("Cod_Banco"))).arg(b.texto(QStringLiteral("NOME")));
                          });
    const int indiceBanco = m_banco->findData(linha.value(QStringLiteral("Cod_Banco")).toInt());
    // If the row's bank is not in this branch's list, findData returns -1 and the first bank is
    // shown instead. Confirma would then save that first bank's code.
    m_banco->setCurrentIndex(std::max(0, indiceBanco));

    // The helper creates a field, names it, registers it in m_campos and applies an optional
    // length. A tamanho of 0 means no limit.
    auto edit = [&](const QString& nome, const QString& texto, int tamanho, bool leitura = false) {
        auto* e = new QLineEdit(texto, this);
        e->setObjectName(nome);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        e->setReadOnly(leitura);
        m_campos.insert(nome, e);
        return e;
    };
    auto* cheque = edit(QStringLiteral("NumCheque"), linha.value(QStringLiteral("NumCheque")).toString(), 10);
    auto* documento = edit(QStringLiteral("Documento"), linha.value(QStringLiteral("Documento")).toString(), 30);
    // The value is shown formatted, and lidaDaTela parses it back with Dinheiro::deTexto.
    auto* valor = edit(QStringLiteral("Valor"), Dinheiro::deVariant(linha.value(QStringLiteral("Valor"))).formata(), 0);
    valor->setAlignment(Qt::AlignRight);
    const int codCliente = linha.value(QStringLiteral("Cod_Clifor")).toInt();
    // The customer code is read-only. Its name is looked up once, by branch, system and code, and
    // shown next to it.
    auto* cliente = edit(QStringLiteral("Cod_Clifor"), QString::number(codCliente), 0, true);
    cliente->setMaximumWidth(70);
    m_nomeCliente = new QLabel(Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Sistema = ? AND Cod_Clifor = ?"),
                                                 {filial, linha.value(QStringLiteral("Sistema")).toString(), codCliente})
                                   .toString(),
                               this);
    auto* obs = edit(QStringLiteral("Observacoes"), linha.value(QStringLiteral("Observacoes")).toString(), 60);
    auto* conta = edit(QStringLiteral("Conta"), linha.value(QStringLiteral("Conta")).toString(), 16);
    auto* agencia = edit(QStringLiteral("Agencia"), linha.value(QStringLiteral("Agencia")).toString(), 5);
    auto* vencimento = edit(QStringLiteral("Vencimento"), TextoData(linha.value(QStringLiteral("Vencimento")).toDate()), 10);
    vencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    // The date is written again once the mask is in place, so the text passes through it. The
    // mask's dd/MM/yyyy layout is the one lidaDaTela parses.
    vencimento->setText(TextoData(linha.value(QStringLiteral("Vencimento")).toDate()));
    // The invoice number is display only; lidaDaTela keeps the row's own Num_Nota.
    auto* nota = edit(QStringLiteral("Num_Nota"), QString::number(linha.value(QStringLiteral("Num_Nota")).toInt()), 0, true);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banco"), m_banco);
    form->addRow(QStringLiteral("Cheque / Doc"), cheque);
    form->addRow(QStringLiteral("Documento"), documento);
    form->addRow(QStringLiteral("Valor"), valor);
    auto* linhaCliente = new QHBoxLayout;
    linhaCliente->addWidget(cliente);
    linhaCliente->addWidget(m_nomeCliente, 1);
    form->addRow(QStringLiteral("Cliente"), linhaCliente);
    form->addRow(QStringLiteral("Observacoes"), obs);
    form->addRow(QStringLiteral("Conta"), conta);
    form->addRow(QStringLiteral("Agencia"), agencia);
    form->addRow(QStringLiteral("Vencimento"), vencimento);
    form->addRow(QStringLiteral("Nota Fiscal"), nota);

    auto* confirma = new QPushButton(QStringLiteral("Confirma"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(confirma, &QPushButton::clicked, this, &TfoInformaPrevCaixa::ConfirmaClick);
    connect(cancelar, &QPushButton::clicked, this, &TfoInformaPrevCaixa::CancelarClick);
    m_botoes << confirma << cancelar;
    // No button is default, so QDialog's own Enter handling cannot accept the dialog. Enter is
    // handled by the event filter instead.
    for (QPushButton* b : m_botoes) {
        b->setAutoDefault(false);
        b->setDefault(false);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(confirma);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);

    // The customer and invoice fields are left out of this chain and cannot take focus, so both
    // Tab and Enter skip them.
    const QList<QWidget*> ordem{m_banco, cheque, documento, valor, obs, conta, agencia, vencimento, confirma, cancelar};
    EncadeiaTab(ordem);
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    cliente->setFocusPolicy(Qt::NoFocus);
    nota->setFocusPolicy(Qt::NoFocus);
    resize(460, sizeHint().height());
    m_banco->setFocus();
}

// For an unknown name this returns nullptr, the QHash default.
QLineEdit* TfoInformaPrevCaixa::campo(const QString& nome) const { return m_campos.value(nome); }

QPushButton* TfoInformaPrevCaixa::botao(const QString& texto) const { return BotaoPorTexto(m_botoes, texto); }

bool TfoInformaPrevCaixa::eventFilter(QObject* alvo, QEvent* e)
{
    // Enter moves to the next control; on a button it presses it.
    return EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }, EnterNoBotao::Aperta, true)
        || QDialog::eventFilter(alvo, e);
}

QVariantMap TfoInformaPrevCaixa::lidaDaTela() const
{
    // Starting from the original row keeps keys that are not on screen, such as Filial, Sistema,
    // Cod_Clifor and Num_Nota, unchanged.
    QVariantMap l = m_linha;
    l.insert(QStringLiteral("Cod_Banco"), m_banco->currentData().toInt());
    for (const char* c : {"NumCheque", "Documento", "Observacoes", "Conta", "Agencia"})
        l.insert(QString::fromLatin1(c), campo(QString::fromLatin1(c))->text().trimmed());
    bool ok = false;
    const Dinheiro valor = Dinheiro::deTexto(campo(QStringLiteral("Valor"))->text().trimmed(), &ok);
    // An unreadable value is stored as 0.0; for example, "abc" becomes 0.0. It is left to
    // ConfereChequeCartao to judge it.
    l.insert(QStringLiteral("Valor"), ok ? valor.paraDouble() : 0.0);
    // A date the user left unfinished becomes an invalid QDate.
    l.insert(QStringLiteral("Vencimento"), QDate::fromString(campo(QStringLiteral("Vencimento"))->text(), QStringLiteral("dd/MM/yyyy")));
    return l;
}

void TfoInformaPrevCaixa::ConfirmaClick()
{
    const QVariantMap l = lidaDaTela();
    // A non-empty result is the reason the row was refused. The dialog stays open, and m_linha
    // keeps its last accepted contents.
    const QString falha = ConfereChequeCartao(l);
    if (!falha.isEmpty()) {
        Dialogo().mensagem(falha);
        return;
    }
    m_linha = l;
    m_confirmado = true;
    accept();
}

void TfoInformaPrevCaixa::CancelarClick()
{
    m_confirmado = false;
    reject();
}

namespace {
// RegistraChequeCartao opens this window when the window library is loaded.
const bool instalado = [] {
    DefineJanelaChequeCartao([](const QVariantMap& linha) -> std::optional<QVariantMap> {
        // The dialog has no parent and lives on the stack for one call. Closing it any way other
        // than Confirma leaves confirmado false, and the callback then returns nullopt.
        TfoInformaPrevCaixa janela(linha);
        janela.exec();
        if (!janela.confirmado())
            return std::nullopt;
        return janela.linha();
    });
    return true;
}();
}  // namespace
