/*
 * Lets the user edit three sender lines and choose customers, then hands both to
 * GravaEnvelopeTransferencia. On a show started by the program, the sender lines are refilled from
 * the branch header through LinhasRemetenteEnvelope, which overwrites any edits. SelecionaClick
 * replaces `codigos` only when the multiple selection is confirmed. ImprimirClick turns the codes
 * of the last confirmed selection into recipient lines with DestinatarioEnvelope and writes them
 * with the sender text as it stands on screen.
 */
#include "documents/ui/TfoImprimeDestinatarioRemetenteEmEnvelope.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/mailing/Envelopes.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoImprimeDestinatarioRemetenteEmEnvelope);

TfoImprimeDestinatarioRemetenteEmEnvelope::TfoImprimeDestinatarioRemetenteEmEnvelope(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoImprimeDestinatarioRemetenteEmEnvelope"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Imprime Destinatário e Remetente em Envelope"));
    auto* grupo = new QGroupBox(QStringLiteral(" Remetente "), this);
    auto* g = new QVBoxLayout(grupo);
    // The loop runs over the addresses of the three members, so each edit is created and added to
    // the group in place. Their object names are set afterwards.
    for (QLineEdit** e : {&edRemet1, &edRemet2, &edRemet3}) {
        *e = new QLineEdit(grupo);
        (*e)->setMinimumWidth(420);
        g->addWidget(*e);
    }
    edRemet1->setObjectName(QStringLiteral("edRemet1"));
    edRemet2->setObjectName(QStringLiteral("edRemet2"));
    edRemet3->setObjectName(QStringLiteral("edRemet3"));
    btSeleciona = new QPushButton(QStringLiteral("Selecinar Clientes"), this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* b = new QHBoxLayout;
    b->addWidget(btSeleciona);
    b->addStretch();
    b->addWidget(btImprimir);
    b->addWidget(btFechar);
    auto* v = new QVBoxLayout(this);
    v->addWidget(grupo);
    v->addLayout(b);
    EncadeiaTab({edRemet1, edRemet2, edRemet3, btSeleciona, btImprimir, btFechar});
    connect(btSeleciona, &QPushButton::clicked, this, &TfoImprimeDestinatarioRemetenteEmEnvelope::SelecionaClick);
    connect(btImprimir, &QPushButton::clicked, this, &TfoImprimeDestinatarioRemetenteEmEnvelope::ImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void TfoImprimeDestinatarioRemetenteEmEnvelope::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous show events come from the window system, for example when a minimized window is
    // restored. Skipping them keeps the user's sender edits.
    if (e->spontaneous())
        return;
    DadosEmitente f;
    QString erro;
    // A failed header read shows the error but does not stop the method: the lines are still built
    // from whatever f holds.
    if (!CabecalhoEmpresa(BaseDados::Norvel(), Sessao().CodigoFilial, &f, &erro))
        Dialogo().erro(erro);
    const QStringList l = LinhasRemetenteEnvelope(f);
    // value(i) gives an empty string past the end of the list, so a sender with fewer than three
    // lines clears the unused edits.
    edRemet1->setText(l.value(0));
    edRemet2->setText(l.value(1));
    edRemet3->setText(l.value(2));
    edRemet1->setFocus();
}

void TfoImprimeDestinatarioRemetenteEmEnvelope::SelecionaClick()
{
    ArgsSelecaoMultipla a;
    // The query is passed in pieces: the selection, a condition with the session branch bound to
    // its placeholder, and the order. The key and description fields name the columns to use.
    a.selecao = QStringLiteral("SELECT Cod_Clifor AS Codigo, NOME AS Descricao FROM Clifor");
    a.condicao = QStringLiteral("WHERE Filial = ?");
    a.valoresCondicao = {Sessao().CodigoFilial};
    a.ordem = QStringLiteral("ORDER BY NOME");
    a.campoChave = QStringLiteral("Cod_Clifor");
    a.campoDescricao = QStringLiteral("NOME");
    a.janela = objectName();
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    // A cancelled selection keeps the customers chosen before.
    if (!r.confirmado)
        return;
    codigos.clear();
    for (const QString& c : r.codigos)
        codigos << c.toLongLong();
}

void TfoImprimeDestinatarioRemetenteEmEnvelope::ImprimirClick()
{
    QStringList destinatario;
    QString erro;
    // If the recipients cannot be read, the error is shown and nothing is written.
    if (!DestinatarioEnvelope(BaseDados::Norvel(), Sessao().CodigoFilial, codigos, &destinatario, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    GravaEnvelopeTransferencia({edRemet1->text(), edRemet2->text(), edRemet3->text()}, destinatario);
}
