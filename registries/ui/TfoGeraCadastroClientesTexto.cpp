#include "registries/ui/TfoGeraCadastroClientesTexto.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "registries/UtilitariosClifor.h"

#include <QHBoxLayout>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TfoGeraCadastroClientesTexto);

TfoGeraCadastroClientesTexto::TfoGeraCadastroClientesTexto(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foGeraCadastroClientesTexto"));
    setWindowTitle(QStringLiteral("Gera cadastro de clientes texto"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* h = new QHBoxLayout(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    h->addWidget(ok);
    h->addWidget(fechar);
    ok->setDefault(true);
    connect(ok, &QPushButton::clicked, this, &TfoGeraCadastroClientesTexto::OkClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    resize(300, 80);
}

void TfoGeraCadastroClientesTexto::OkClick()
{
    if (GeraCadastroClientesTexto(BaseDados::Norvel(), Sessao().CodigoFilial, ArquivoCadastroClientesTexto()))
        close();
}
