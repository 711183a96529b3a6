/*
 * Builds the company-password dialog. It has a masked line edit; OK copies its text into m_senha
 * before accepting, and every rejection clears m_senha.
 */
#include "core/ui/TfoSenhaEmpresa.h"

#include "core/RegistroJanelas.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoSenhaEmpresa);

TfoSenhaEmpresa::TfoSenhaEmpresa(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foSenhaEmpresa"));
    setWindowTitle(QStringLiteral("Verificação de Senha"));
    lblSenha = new QLabel(QStringLiteral("Digite a senha da empresa selecionada:"), this);
    edtSenha = new QLineEdit(this);
    edtSenha->setEchoMode(QLineEdit::Password);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    // Enter is "OK"; Esc is "Cancelar" (the dialog's own).
    btnOk->setDefault(true);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(lblSenha);
    l->addWidget(edtSenha);
    l->addLayout(botoes);
    connect(btnOk, &QPushButton::clicked, this, [this] {
        m_senha = edtSenha->text();
        accept();
    });
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    // Hooked to rejected rather than to the Cancelar button, so Esc and closing the window also
    // clear what an earlier OK kept.
    connect(this, &QDialog::rejected, this, [this] { m_senha.clear(); });
}
