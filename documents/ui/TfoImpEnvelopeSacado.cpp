/*
 * Both envelope windows list the customers of the FilialEnvelopeSacado branch from Clifor in a
 * combo and build the envelope report for the chosen one. With the sender flag, each item shows
 * the name and the code, and the report gets the sender from RemetenteEnvelope. Without it, the
 * list is narrowed to the code range in the first LIMITCOD row and the report gets no sender.
 * carrega runs once, from the constructor, and keeps m_sacados in the same order as the combo
 * items, which ImprimirClick relies on to find the chosen row.
 */
#include "documents/ui/TfoImpEnvelopeSacado.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/mailing/Envelopes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include "titles/RegrasTitulos.h"
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoImpEnvelopeSacado);
XEVA_REGISTRA_JANELA(TfoImpEnvelopeSacado2);

TfoImpEnvelopeSacado::TfoImpEnvelopeSacado(QWidget* pai) : JanelaEnvelopeSacado(true, pai) {}
TfoImpEnvelopeSacado2::TfoImpEnvelopeSacado2(QWidget* pai) : JanelaEnvelopeSacado(false, pai) {}

JanelaEnvelopeSacado::JanelaEnvelopeSacado(bool comRemetente, QWidget* pai)
    : JanelaEntrada(pai, comRemetente ? QStringLiteral("TfoImpEnvelopeSacado") : QStringLiteral("TfoImpEnvelopeSacado2"),
                    QStringLiteral("Imprime Envelopes para Sacados")),
      m_comRemetente(comRemetente)
{
    cbSacado = new QComboBox(this);
    cbSacado->setObjectName(QStringLiteral("cbSacado"));
    cbSacado->setMinimumWidth(360);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* l = new QHBoxLayout;
    l->addWidget(new QLabel(QStringLiteral("Sacado"), this));
    l->addWidget(cbSacado, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btImprimir);
    b->addWidget(btCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(l);
    v->addLayout(b);
    EncadeiaTab({cbSacado, btImprimir, btCancelar});
    avancaComEnter({cbSacado}, cbSacado);
    connect(btImprimir, &QPushButton::clicked, this, &JanelaEnvelopeSacado::ImprimirClick);
    connect(btCancelar, &QPushButton::clicked, this, &QWidget::close);
    // The list is loaded once, at construction, so later changes to Clifor show only when the
    // window is opened again.
    carrega();
    RestauraPosicaoForm(objectName(), this);
}

void JanelaEnvelopeSacado::carrega()
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    QString sql = QStringLiteral("SELECT Cod_Clifor, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO "
                                 "FROM Clifor WHERE Filial = ?");
    // The bound values follow the placeholders in order: the branch first, then the two range
    // limits when they are appended.
    QVariantList v{FilialEnvelopeSacado};
    if (!m_comRemetente) {
        // Codes of the branch's ranges (the first row of LIMITCOD.DB).
        if (!base.garanteDeclarada(QStringLiteral("LIMITCOD.DB"), &erro)) {
            Dialogo().erro(erro);
            return;
        }
        Consulta lim(base, QStringLiteral("SELECT Cod_IniCli, Cod_FimCli FROM LIMITCOD"));
        // With no LIMITCOD row, or a failed query, the range stays 0..-1. No code can be at least
        // 0 and at most -1, so the list comes out empty.
        qint64 ini = 0, fim = -1;
        if (lim.executa(&erro) && lim.proximo()) {
            ini = lim.inteiro(QStringLiteral("Cod_IniCli"));
            fim = lim.inteiro(QStringLiteral("Cod_FimCli"));
        }
        sql += QStringLiteral(" AND Cod_Clifor >= ? AND Cod_Clifor <= ?");
        v << ini << fim;
    }
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return;
    }
    // Customers with the same name are ordered by code.
    Consulta q(base, sql + QStringLiteral(" ORDER BY NOME, Cod_Clifor"), v);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    // Each row adds exactly one combo item, in query order, so item i of the combo is row i of
    // m_sacados.
    m_sacados = LinhasComoMapas(q);
    for (const QVariantMap& m : m_sacados) {
        const QString nome = m.value(QStringLiteral("NOME")).toString();
        cbSacado->addItem(m_comRemetente ? nome + QStringLiteral("  ") + m.value(QStringLiteral("COD_CLIFOR")).toString() : nome);
    }
}

void JanelaEnvelopeSacado::ImprimirClick()
{
    // An empty list, from a failed load or an empty range, prints nothing.
    if (m_sacados.isEmpty())
        return;
    // Without a choice, the first of the list.
    const QVariantMap& c = m_sacados.value(std::max(0, cbSacado->currentIndex()));
    std::unique_ptr<RelatorioBandas> r;
    if (m_comRemetente) {
        DadosEmitente remetente;
        QString erro;
        // If the sender cannot be read, the error is shown and no report is built.
        if (!RemetenteEnvelope(BaseDados::Norvel(), &remetente, &erro)) {
            Dialogo().erro(erro);
            return;
        }
        r = RelatorioEnvelopeSacado(c, &remetente);
    } else {
        r = RelatorioEnvelopeSacado(c, nullptr);
    }
    // The report is owned by r and is released when the click returns.
    VisualizaRelatorio(*r);
}
