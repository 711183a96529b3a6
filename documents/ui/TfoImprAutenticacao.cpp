/*
 * A modal dialog prints either an authentication or a second copy of a duplicate, for data the
 * calling form leaves pending. The printer object is built in showEvent, not in the constructor.
 * It uses DadosAutenticacaoPendentes and the pending database, or Norvel when there is none, so
 * the pending data must be set before the dialog is shown. Until then Button1Click does nothing.
 * The twin flag sets the object name and is handed to ImprAutenticacao.
 */
#include "documents/ui/TfoImprAutenticacao.h"

#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoImprAutenticacao);
XEVA_REGISTRA_JANELA(TfoImprAutenticacao2);

TfoImprAutenticacao::TfoImprAutenticacao(QWidget* parent, bool twin) : QDialog(parent), m_twin(twin)
{
    setObjectName(twin ? QStringLiteral("TfoImprAutenticacao2") : QStringLiteral("TfoImprAutenticacao"));
    setWindowTitle(QStringLiteral("Autenticação"));
    setModal(true);
    // The dialog deletes itself when closed, and m_impr is released with it.
    setAttribute(Qt::WA_DeleteOnClose);
    rgImpr = new QGroupBox(this);
    rbAutenticacao = new QRadioButton(QStringLiteral("Autenticação"), rgImpr);
    rbSegundaVia = new QRadioButton(QStringLiteral("2ª Via Duplicata "), rgImpr);
    rbAutenticacao->setChecked(true);
    auto* g = new QVBoxLayout(rgImpr);
    g->addWidget(rbAutenticacao);
    g->addWidget(rbSegundaVia);
    Button1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);
    Button1->setDefault(true);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Button1);
    b->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addWidget(rgImpr);
    l->addLayout(b);
    setTabOrder(rbAutenticacao, rbSegundaVia);
    setTabOrder(rbSegundaVia, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TfoImprAutenticacao::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QDialog::close);
    resize(300, 150);
}

TfoImprAutenticacao::~TfoImprAutenticacao() = default;

void TfoImprAutenticacao::showEvent(QShowEvent* e)
{
    const DadosAutenticacao& d = DadosAutenticacaoPendentes();
    BaseDados* base = BaseAutenticacaoPendente() ? BaseAutenticacaoPendente() : &BaseDados::Norvel();
    // Every show builds a new printer object, so a dialog shown again uses the data pending at
    // that moment.
    m_impr = std::make_unique<ImprAutenticacao>(*base, d, m_twin);
    (d.ModoInicial == ModoAutenticacao::Autenticacao ? rbAutenticacao : rbSegundaVia)->setChecked(true);
    // With a fixed mode the choice is disabled and focus goes to Imprimir. Otherwise focus goes to
    // the mode group.
    rgImpr->setEnabled(!d.ModoFixo);
    (d.ModoFixo ? static_cast<QWidget*>(Button1) : rgImpr)->setFocus();
    QDialog::showEvent(e);
}

void TfoImprAutenticacao::Button1Click()
{
    if (!m_impr)
        return;
    // The dialog stays open after printing, so the same print can be repeated.
    m_impr->imprime(rbAutenticacao->isChecked() ? ModoAutenticacao::Autenticacao : ModoAutenticacao::SegundaVia);
    Button2->setFocus();
}
