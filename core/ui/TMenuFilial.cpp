/*
 * The branch-choice dialog is a thin view over EntradaFilial, bound to a TDMFilial created on
 * first use. The first show fills the combo from the entry's list, and OK passes the chosen index
 * to it. Closing asks for confirmation and closes every other visible top-level window except the
 * company window. AbreMenuFilial takes the window from the registry and ties its lifetime to the
 * company window.
 */
#include "core/ui/TMenuFilial.h"

#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/TDMFilial.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScreen>

XEVA_REGISTRA_JANELA(TMenuFilial);

namespace {
TDMFilial& dmFilial()
{
    // The global TDMFilial is created once, on first need, and is not deleted here.
    if (!DMFilial)
        DMFilial = new TDMFilial();
    return *DMFilial;
}
}  // namespace

TMenuFilial::TMenuFilial(QWidget* pai)
    : QDialog(pai, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMinMaxButtonsHint),
      m_entrada(dmFilial())
{
    setObjectName(QStringLiteral("TMenuFilial"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Menu Empresa"));
    setModal(true);

    auto* rotulo = new QLabel(QStringLiteral("Filial"), this);
    m_lista = new QComboBox(this);
    m_lista->setEditable(false);
    rotulo->setBuddy(m_lista);
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_sair = new QPushButton(QStringLiteral("Sair"), this);
    m_ok->setDefault(true);
    m_ok->setAutoDefault(true);
    m_sair->setAutoDefault(false);

    auto* linha = new QHBoxLayout(this);
    linha->setContentsMargins(12, 12, 12, 12);
    linha->addWidget(rotulo);
    linha->addWidget(m_lista, 1);
    linha->addSpacing(12);
    linha->addWidget(m_ok);
    linha->addWidget(m_sair);
    setFixedSize(640, 86);

    connect(m_ok, &QPushButton::clicked, this, &TMenuFilial::BotaoOkClick);
    connect(m_sair, &QPushButton::clicked, this, &QWidget::close);

    // Lets EntradaFilial hide this window without knowing its type.
    m_entrada.escondeJanela = [this] { hide(); };
}

TMenuFilial::~TMenuFilial()
{
    // aoDestruir is optional; it is cleared before a deletion caused by the company window, so it
    // is not run then.
    if (aoDestruir)
        aoDestruir();
}

void TMenuFilial::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (e->spontaneous())
        return;
    if (QScreen* s = screen()) {
        const QRect r = s->availableGeometry();
        move(r.center() - QPoint(width() / 2, height() / 2));
    }
    // The fill state is taken before aoExibir. The list is filled only on the first successful
    // show, and a failed aoExibir shows its message and leaves the list untouched and unfocused.
    const bool preenchida = m_lista->count() > 0;
    QString erro;
    if (!m_entrada.aoExibir(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    if (!preenchida) {
        m_lista->addItems(m_entrada.entradas());
        m_lista->setCurrentIndex(m_entrada.selecionada());
    }
    m_lista->setEnabled(m_entrada.listaHabilitada());
    m_lista->setFocus();
}

void TMenuFilial::BotaoOkClick()
{
    m_entrada.seleciona(m_lista->currentIndex());
    m_entrada.confirma();
    m_lista->setEnabled(m_entrada.listaHabilitada());
}

void TMenuFilial::reject()
{
    close();
}

void TMenuFilial::closeEvent(QCloseEvent* e)
{
    // Declining keeps the window open and changes nothing.
    if (!Dialogo().confirma(QStringLiteral("Deseja encerrar do programa?"))) {
        e->ignore();
        return;
    }
    // Every other window goes, except the company window.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        // The company window is recognised either by its object name or by its class.
        if (w == this || !w->isVisible() || w->objectName() == QLatin1String("TfoMenuEmpresa"))
            continue;
        if (w->inherits("TfoMenuEmpresa"))
            continue;
        w->close();
    }
    // The entry is closed only after the other windows have been asked to close.
    m_entrada.fecha();
    e->accept();
}

TMenuFilial* AbreMenuFilial(QWidget* empresa, std::function<void()> aoDestruir)
{
    auto* f = qobject_cast<TMenuFilial*>(Janelas().obtem(QStringLiteral("TMenuFilial")));
    // nullptr when the registry gives no TMenuFilial.
    if (!f)
        return nullptr;
    f->aoDestruir = std::move(aoDestruir);
    if (empresa)
        QObject::connect(empresa, &QObject::destroyed, f, [f] {
            // Cleared first so the destructor does not run the callback while the company window
            // itself is going.
            f->aoDestruir = nullptr;
            delete f;
        });
    f->show();
    f->raise();
    f->activateWindow();
    return f;
}
