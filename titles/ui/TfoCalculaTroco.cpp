#include "titles/ui/TfoCalculaTroco.h"

#include "core/ui/Controles.h"
#include "titles/BaixaCliente.h"

#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoCalculaTroco::TfoCalculaTroco(Dinheiro total, QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoCalculaTroco"));
    setWindowTitle(QStringLiteral("Cálculo de Troco"));
    m_tmp.valor(1) = total;
    auto campo = [this](bool somenteLeitura) {
        auto* e = new QLineEdit(this);
        e->setAlignment(Qt::AlignRight);
        e->setReadOnly(somenteLeitura);
        e->setMinimumWidth(140);
        return e;
    };
    edtTotal = campo(true);
    edtRecebido = campo(false);
    edtTroco = campo(true);
    edtTotal->setFocusPolicy(Qt::NoFocus);
    edtTroco->setFocusPolicy(Qt::NoFocus);
    edtTotal->setText(total.formata());
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Valor Total"), edtTotal);
    form->addRow(QStringLiteral("Valor Recebido"), edtRecebido);
    form->addRow(QStringLiteral("Troco"), edtTroco);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnFechar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(b);
    connect(btnFechar, &QPushButton::clicked, this, &QDialog::accept);
    btnFechar->setAutoDefault(false);
    edtRecebido->installEventFilter(this);
    edtRecebido->setFocus();
}

void TfoCalculaTroco::SaiRecebido()
{
    m_tmp.valor(2) = Dinheiro::deTexto(edtRecebido->text());
    m_tmp.valor(3) = TrocoBaixa(m_tmp.valor(1), m_tmp.valor(2));
    edtTroco->setText(m_tmp.valor(3).formata());
}

bool TfoCalculaTroco::eventFilter(QObject* o, QEvent* e)
{
    if (o == edtRecebido && e->type() == QEvent::FocusOut)
        SaiRecebido();
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QDialog::eventFilter(o, e);
}
