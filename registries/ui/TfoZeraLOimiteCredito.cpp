#include "registries/ui/TfoZeraLOimiteCredito.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "registries/UtilitariosClifor.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TfoZeraLOimiteCredito);

TfoZeraLOimiteCredito::TfoZeraLOimiteCredito(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foZeraLOimiteCredito"));
    setWindowTitle(QStringLiteral("Zera limite de crédito"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* f = new QFormLayout(this);
    EdUltimaCompra = new QLineEdit(this);
    EdUltimaCompra->setInputMask(QStringLiteral("99/99/9999;_"));
    f->addRow(QStringLiteral("Ultima compra"), EdUltimaCompra);
    auto* h = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    h->addWidget(ok);
    h->addWidget(fechar);
    f->addRow(h);
    connect(ok, &QPushButton::clicked, this, &TfoZeraLOimiteCredito::OkClick);
    connect(fechar, &QPushButton::clicked, this, &QDialog::close);
    setFixedSize(sizeHint());
}

void TfoZeraLOimiteCredito::OkClick()
{
    const QDate d = QDate::fromString(EdUltimaCompra->text(), QStringLiteral("dd/MM/yyyy"));
    // An empty or impossible date changes nothing.
    if (!d.isValid()) {
        if (ConfereData(EdUltimaCompra))  // empty: no date either
            Dialogo().erro(QStringLiteral("Data inválida: ") + EdUltimaCompra->displayText());
        return;
    }
    if (ZeraLimiteCredito(BaseDados::Norvel(), Sessao().CodigoFilial, d))
        close();
}
