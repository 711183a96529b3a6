/*
 * Prints souvenir cards for the children of a sacrament date. The window asks for the card kind,
 * the date and the celebrant. OkClick with a blank date opens the kind's template card. Otherwise
 * it reads the children of that date, writes the celebrant into each child's FILHOS.DB record,
 * shows that child's card, and then saves the record. It stops at the first failure. showEvent
 * resets the kind to the first entry whenever the program shows the window.
 */
#include "documents/ui/TfoRelLembranca.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/ApoioCorrespondencia.h"
#include "documents/ui/TfoLemb.h"
#include "core/ui/CamposRelatorio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelLembranca);

TfoRelLembranca::TfoRelLembranca(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoRelLembranca"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Seleção para emissão"));
    cbLembranca = new QComboBox(this);
    cbLembranca->setObjectName(QStringLiteral("cbLembranca"));
    // OkClick turns the combo row back into TipoLembranca by a cast, so this is the order that
    // cast reads.
    for (TipoLembranca t : {TipoLembranca::Batismo, TipoLembranca::Crisma, TipoLembranca::PrimeiraComunhao})
        cbLembranca->addItem(NomeLembranca(t));
    meData = CampoData(this, QStringLiteral("meData"));
    edCelebrante = CampoJanela(this, "edCelebrante", {}, nullptr, 300);
    edCelebrante->setMaxLength(40);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Lembrança"), cbLembranca);
    f->addRow(QStringLiteral("Data"), meData);
    f->addRow(QStringLiteral("Celebrante"), edCelebrante);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addLayout(b);
    EncadeiaTab({cbLembranca, meData, edCelebrante, btOk, btFechar});
    connect(btOk, &QPushButton::clicked, this, &TfoRelLembranca::OkClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void TfoRelLembranca::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows come from the window system, such as a restore. Only a show made by the
    // program resets the choice.
    if (!e->spontaneous())
        cbLembranca->setCurrentIndex(0);
}

void TfoRelLembranca::OkClick()
{
    // currentIndex is -1 when nothing is selected. max maps that to 0, the first kind.
    const auto tipo = static_cast<TipoLembranca>(std::max(0, cbLembranca->currentIndex()));
    // With the slashes removed and blanks trimmed, an untouched date mask becomes empty. The
    // template card is then shown instead of any child's card.
    if (meData->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        TfoLemb cartao(tipo, ModeloLembranca(tipo), this);
        cartao.exec();
        return;
    }
    const QDate data = LeData(meData);
    if (!data.isValid())
        return;
    BaseDados& base = BaseDados::Norvel();
    QList<QVariantMap> filhos;
    QString erro;
    if (!FilhosDaData(base, tipo, data, &filhos, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    // One table is shared by every child. Each pass edits the current child's record, then saves
    // or cancels it before the next.
    Tabela tabela(base, QStringLiteral("FILHOS.DB"));
    // filho is a copy, so the insert below changes only this pass's map.
    for (QVariantMap filho : filhos) {
        // The first failure stops the loop. The records of earlier children have already been
        // saved.
        if (!EditaFilhoLembranca(tabela, filho, tipo, edCelebrante->text(), &erro)) {
            Dialogo().erro(erro);
            return;
        }
        // The card is built from the celebrant as the record now holds it, not the value
        // FilhosDaData read.
        const QString campo = CampoCelebranteLembranca(tipo);
        filho.insert(campo, tabela.texto(campo));
        {
            TfoLemb cartao(tipo, CartaoDoFilho(tipo, filho), this);
            cartao.exec();
        }
        // A filled-in celebrant is stored even when the card was not printed.
        if (!tabela.grava(&erro)) {
            Dialogo().erro(erro);
            // The pending edit is dropped, so the shared table is not left mid-edit.
            tabela.cancela();
            return;
        }
    }
}
