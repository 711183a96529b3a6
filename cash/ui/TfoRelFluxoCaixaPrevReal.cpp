/*
 * Collects a date range and up to five opening-balance lines (description and amount), then prints
 * the planned-versus-realised report through ImprimeEFecha. All five pairs are always read and
 * passed; blank rows are not skipped.
 */
#include "cash/ui/TfoRelFluxoCaixaPrevReal.h"

#include "cash/RelFluxoCaixa.h"
#include "cash/ui/CamposFluxo.h"
#include "core/BaseDados.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFluxoCaixaPrevReal);

TfoRelFluxoCaixaPrevReal::TfoRelFluxoCaixaPrevReal(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelFluxoCaixaPrevReal"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Fluxo de Caixa - Previsto / Realizado"));
    m_ini = CampoData(this, QStringLiteral("meDataIni"));
    m_fim = CampoData(this, QStringLiteral("meDataFim"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial"), m_ini);
    form->addRow(QStringLiteral("Data Final"), m_fim);
    auto* grupo = new QGroupBox(QStringLiteral(" Saldo Anterior "), this);
    auto* g = new QGridLayout(grupo);
    g->addWidget(new QLabel(QStringLiteral("Descrição"), grupo), 0, 0);
    g->addWidget(new QLabel(QStringLiteral("Valor"), grupo), 0, 1, Qt::AlignRight);
    // Row 0 holds the column headers, so line i sits on grid row i+1; fields are named Edit1–Edit5
    // and DBEdit1–DBEdit5.
    for (int i = 0; i < 5; ++i) {
        m_desc[i] = CampoTexto(grupo, QStringLiteral("Edit%1").arg(i + 1), QString(), 20);
        m_valor[i] = CampoValor(grupo, QStringLiteral("DBEdit%1").arg(i + 1));
        g->addWidget(m_desc[i], i + 1, 0);
        g->addWidget(m_valor[i], i + 1, 1);
    }
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    QPushButton* ok = Botao(this, QStringLiteral("OK"), botoes);
    QPushButton* cancelar = Botao(this, QStringLiteral("Cancelar"), botoes);
    connect(ok, &QPushButton::clicked, this, &TfoRelFluxoCaixaPrevReal::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addWidget(grupo);
    v->addLayout(botoes);
    // Tab order runs through each description and then its amount, row by row, before the buttons.
    QList<QWidget*> ordem{m_ini, m_fim};
    for (int i = 0; i < 5; ++i)
        ordem << m_desc[i] << m_valor[i];
    ordem << ok << cancelar;
    for (qsizetype i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
}

void TfoRelFluxoCaixaPrevReal::Button1Click()
{
    ParametrosFluxoPrevReal p;
    if (!LeDatas({{m_ini, &p.inicio}, {m_fim, &p.fim}}))
        return;
    // Stops at the first amount LeValor rejects, without printing; the rows already copied into p
    // are discarded with it.
    for (int i = 0; i < 5; ++i) {
        p.descricao[i] = m_desc[i]->text();
        if (!LeValor(m_valor[i], &p.valor[i]))
            return;
    }
    RelFluxoPrevReal r(BaseDados::Norvel(), p);
    ImprimeEFecha(this, r);
}
