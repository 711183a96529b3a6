/*
 * Lists customers with open titles due between two dates and prints their labels, limited to a
 * customer code range. OkClick empties the grid, clears m_selecionou, reads both dates and fills
 * the model from ClientesEmAtraso for the session branch, setting the flag only when the query
 * succeeds. ImprimirClick will not print until that flag is set. It then walks the model's rows
 * against the Edit1..Edit2 code range and prints the kept labels on the page of the overdue-label
 * model.
 */
#include "documents/ui/TfoEtiqCliAtraso.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/mailing/Etiquetas.h"
#include "documents/ui/ApoioCorrespondencia.h"
#include "core/ui/CamposRelatorio.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEtiqCliAtraso);

TfoEtiqCliAtraso::TfoEtiqCliAtraso(QWidget* pai)
    : JanelaEntrada(pai, QStringLiteral("TfoEtiqCliAtraso"), QStringLiteral("Emissão de Etiquetas de Clientes em Atraso"))
{
    meDataIni = CampoData(this, QStringLiteral("meDataIni"));
    meDataFim = CampoData(this, QStringLiteral("meDataFim"));
    // The code range fields start at 0 and 999999 and accept up to six digits, so by default no
    // customer is left out by code.
    Edit1 = CampoJanela(this, "Edit1", QStringLiteral("0"), R"(\d{0,6})", 70);
    Edit2 = CampoJanela(this, "Edit2", QStringLiteral("999999"), R"(\d{0,6})", 70);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_modelo = new ModeloLinhasConsulta({{QStringLiteral("Nome"), QStringLiteral("NOME")}}, this);
    grade = CriaGradeLeitura(this, m_modelo);
    grade->setObjectName(QStringLiteral("grade"));
    grade->horizontalHeader()->setStretchLastSection(true);

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Duplicatas em aberto com data de vencimento entre"), this), 0, 0, 1, 4);
    g->addWidget(meDataIni, 1, 0);
    g->addWidget(new QLabel(QStringLiteral("e"), this), 1, 1);
    g->addWidget(meDataFim, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Cliente Inicial"), this), 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Final"), this), 2, 2);
    g->addWidget(Edit2, 2, 3);
    g->setColumnStretch(4, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btImprimir);
    b->addWidget(btFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grade);
    v->addLayout(b);
    EncadeiaTab({meDataIni, meDataFim, Edit1, Edit2, btOk, btImprimir, btFechar, grade});
    avancaComEnter({meDataIni, meDataFim, Edit1, Edit2}, meDataIni);
    connect(btOk, &QPushButton::clicked, this, &TfoEtiqCliAtraso::OkClick);
    connect(btImprimir, &QPushButton::clicked, this, &TfoEtiqCliAtraso::ImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

const QList<QVariantMap>& TfoEtiqCliAtraso::selecao() const { return m_modelo->linhas(); }

void TfoEtiqCliAtraso::OkClick()
{
    // Clearing the grid and the flag before reading the dates means a bad date or a failed query
    // leaves an empty grid and printing blocked, rather than rows from an earlier selection.
    m_modelo->define({});
    m_selecionou = false;
    QDate de, ate;
    if (!LeDatas({{meDataIni, &de}, {meDataFim, &ate}}))
        return;
    QList<QVariantMap> clientes;
    QString erro;
    if (!ClientesEmAtraso(BaseDados::Norvel(), Sessao().CodigoFilial, de, ate, &clientes, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_modelo->define(clientes);
    m_selecionou = true;
    grade->setFocus();
}

void TfoEtiqCliAtraso::ImprimirClick()
{
    // Nothing selected yet: nothing to print.
    if (!m_selecionou) {
        Dialogo().aviso(QStringLiteral("Selecione os clientes com OK antes de imprimir."));
        return;
    }
    // The printer is chosen before the confirmation, and the code fields are read only after it. A
    // refused confirmation or an unreadable code field ends the click with nothing printed.
    EscolheImpressora();
    if (!Dialogo().confirma(QStringLiteral("Confirma emissão das etiquetas?")))
        return;
    qint64 ini = 0, fim = 0;
    if (!LeInteiroCampo(Edit1, &ini) || !LeInteiroCampo(Edit2, &fim))
        return;
    QList<DadosEtiqueta> etiquetas;
    // Rows below Edit1 are skipped, and the first row above Edit2 ends the loop, so no row after
    // it is looked at. Example: rows with codes 50, 150, 250, 180 and the range 100..200 give one
    // label, for 150.
    for (const QVariantMap& c : m_modelo->linhas()) {
        const qint64 codigo = c.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        if (codigo < ini)
            continue;
        if (codigo > fim)
            break;
        etiquetas << EtiquetaDoCliente(c);
    }
    // The session page counter is reset to 1 before the job starts.
    Sessao().NumeroPagina = 1;
    // The page is set up from the label model before AbreImpressao. FechaImpressao ends the job
    // after all labels are sent, and then the window closes.
    PaginaDoModelo(ModeloEtiquetaAtraso());
    AbreImpressao();
    ImprimeEtiquetas(ModeloEtiquetaAtraso(), etiquetas);
    FechaImpressao();
    close();
}
