/*
 * Dialog that opens the cash register for one day. defineDia stores the day and shows it in the
 * bold label. Each time the dialog is shown, the read-only amount is refilled from
 * ValorUltimoFechamento. Abrir loads the company's cashier users and passes the day, that value,
 * the user and the password to AbreCaixa. The dialog closes with accept unless the result is Fica.
 * Não Abrir rejects.
 */
#include "cash/ui/TfoAberturaCaixa.h"

#include "cash/CaixaLoja.h"
#include "cash/ui/CamposFluxo.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/EntradaFilial.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoAberturaCaixa);

TfoAberturaCaixa::TfoAberturaCaixa(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foAberturaCaixa"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Abertura de Caixa"));
    setWindowFlag(Qt::MSWindowsFixedSizeDialogHint);
    m_label1 = RotuloDia(this);
    m_valor = CampoValor(this, QStringLiteral("DBEdit1"));
    // The opening amount cannot be typed; it always comes from ValorUltimoFechamento.
    m_valor->setReadOnly(true);
    m_usuario = CampoUsuario(this, QStringLiteral("Edit2"));
    m_senha = CampoSenha(this, QStringLiteral("Edit3"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor"), m_valor);
    form->addRow(QStringLiteral("Usuário"), m_usuario);
    form->addRow(QStringLiteral("Senha"), m_senha);
    auto* botoes = new QHBoxLayout;
    m_abrir = Botao(this, QStringLiteral("Abrir"), botoes);
    m_abrir->setObjectName(QStringLiteral("Button1"));
    m_naoAbrir = Botao(this, QStringLiteral("Não Abrir"), botoes);
    m_naoAbrir->setObjectName(QStringLiteral("Button2"));
    // With autoDefault off, Enter in a field clicks no button, and EnterAvanca moves the focus on
    // instead.
    for (QPushButton* b : {m_abrir, m_naoAbrir})
        b->setAutoDefault(false);
    connect(m_abrir, &QPushButton::clicked, this, &TfoAberturaCaixa::Button1Click);
    connect(m_naoAbrir, &QPushButton::clicked, this, &TfoAberturaCaixa::Button2Click);
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_label1);
    v->addLayout(form);
    v->addLayout(botoes);
    setTabOrder(m_valor, m_usuario);
    setTabOrder(m_usuario, m_senha);
    setTabOrder(m_senha, m_abrir);
    setTabOrder(m_abrir, m_naoAbrir);
    EnterAvanca(this);
    resize(300, 200);
}

void TfoAberturaCaixa::defineDia(const QDate& d)
{
    m_dia = d;
    m_label1->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
}

void TfoAberturaCaixa::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    Formata f;
    // Filled on every show, so the dialog displays the value current when it appears, with 2
    // decimals and no fixed width.
    m_valor->setText(f.numero(ValorUltimoFechamento, 0, 2).emTexto());
    m_valor->setFocus();
}

void TfoAberturaCaixa::Button1Click()
{
    QString erro;
    BaseDados* usuarios = BaseUsuariosCaixa(OrigemUsuariosCaixa::Empresa, &erro);
    // When the user base cannot be loaded, its error text is shown and the dialog stays open.
    if (!usuarios) {
        Dialogo().erro(erro);
        return;
    }
    // Any result other than ResultadoCaixa::Fica closes the dialog with accept; Fica keeps it open
    // for another try.
    if (AbreCaixa(BaseDados::Norvel(), *usuarios, m_dia, ValorUltimoFechamento, m_usuario->text(), m_senha->text())
        != ResultadoCaixa::Fica)
        accept();
}

void TfoAberturaCaixa::Button2Click() { reject(); }
