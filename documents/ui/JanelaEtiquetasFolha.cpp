/*
 * A window for customer labels printed in two columns on a sheet. Two factory registrations create
 * it under different class names, each with its own sheet layout. OK selects customers by name and
 * code range and adds each one `seQtd` times to `m_folha`. It then rebuilds the grid from all of
 * the sheet's rows, with the left label in the plain columns and the right label in the "2"
 * columns. Selections accumulate across OK presses until Imprimir previews a banded report of the
 * sheet and closes the window.
 */
#include "documents/ui/JanelaEtiquetasFolha.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/ApoioCorrespondencia.h"
#include "core/ui/CamposRelatorio.h"

#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

// These registrations run during static initialization and tie each class name to a factory that
// builds the window with its layout.
static const RegistroFabricaJanela xeva_janela_TfoEtiqCliVolbren("TfoEtiqCliVolbren", []() -> QObject* {
    return new JanelaEtiquetasFolha(QStringLiteral("TfoEtiqCliVolbren"), LayoutFolhaVolbren());
});
static const RegistroFabricaJanela xeva_janela_TfoEtiqCliUlmo("TfoEtiqCliUlmo", []() -> QObject* {
    return new JanelaEtiquetasFolha(QStringLiteral("TfoEtiqCliUlmo"), LayoutFolhaUlmo());
});

JanelaEtiquetasFolha::JanelaEtiquetasFolha(const QString& classe, const LayoutFolhaEtiquetas& layout, QWidget* pai)
    : JanelaEntrada(pai, classe, QStringLiteral("Etiquetas de Clientes em 2 Colunas")), m_layout(layout)
{
    edNomeIni = CampoJanela(this, "edNomeIni", {}, nullptr, 280);
    // The end of the name range defaults to a run of 'z', so names that sort before it are
    // included.
    edNomeFim = CampoJanela(this, "edNomeFim", QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"), nullptr, 280);
    // The code range defaults to 000000 through 999999, and each box accepts at most six digits.
    Edit1 = CampoJanela(this, "Edit1", QStringLiteral("000000"), R"(\d{0,6})", 70);
    Edit2 = CampoJanela(this, "Edit2", QStringLiteral("999999"), R"(\d{0,6})", 70);
    seQtd = new QSpinBox(this);
    seQtd->setObjectName(QStringLiteral("seQtd"));
    // A quantity of 0 adds no labels for the selected customers.
    seQtd->setRange(0, 9999);
    seQtd->setValue(1);
    Edit3 = CampoJanela(this, "Edit3", QStringLiteral("1"), R"(-?\d{0,4})", 50);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btnCancelar = new QPushButton(QStringLiteral("Fechar"), this);
    QList<ColunaLinhas> colunas;
    // Two passes build six columns: NOME, CIDADE and ESTADO for the left label, then the same with
    // the "2" suffix for the right one.
    for (const char* s : {"", "2"}) {
        const QString sufixo = QString::fromLatin1(s);
        colunas << ColunaLinhas{QStringLiteral("Nome") + sufixo, QStringLiteral("NOME") + sufixo}
                << ColunaLinhas{QStringLiteral("Cidade") + sufixo, QStringLiteral("CIDADE") + sufixo}
                << ColunaLinhas{QStringLiteral("UF") + sufixo, QStringLiteral("ESTADO") + sufixo};
    }
    m_modelo = new ModeloLinhasConsulta(colunas, this);
    grade = CriaGradeLeitura(this, m_modelo);
    grade->setObjectName(QStringLiteral("grade"));

    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Nome Inicial"), this), 0, 0);
    g->addWidget(edNomeIni, 0, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Nome Final"), this), 1, 0);
    g->addWidget(edNomeFim, 1, 1, 1, 3);
    g->addWidget(new QLabel(QStringLiteral("Código Inicial"), this), 2, 0);
    g->addWidget(Edit1, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Código Final"), this), 2, 2);
    g->addWidget(Edit2, 2, 3);
    g->addWidget(new QLabel(QStringLiteral("Quantidade"), this), 3, 0);
    g->addWidget(seQtd, 3, 1);
    g->addWidget(new QLabel(QStringLiteral("Iniciar na Linha"), this), 3, 2);
    g->addWidget(Edit3, 3, 3);
    g->setColumnStretch(4, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btImprimir);
    b->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(grade);
    v->addLayout(b);
    // Enter moves through the input boxes, and edNomeIni gets the focus whenever the window is
    // shown.
    avancaComEnter({edNomeIni, edNomeFim, Edit1, Edit2, seQtd, Edit3}, edNomeIni);
    EncadeiaTab({edNomeIni, edNomeFim, Edit1, Edit2, seQtd, Edit3, btOk, btImprimir, btnCancelar, grade});
    connect(btOk, &QPushButton::clicked, this, &JanelaEtiquetasFolha::btOkClick);
    connect(btImprimir, &QPushButton::clicked, this, &JanelaEtiquetasFolha::btImprimirClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void JanelaEtiquetasFolha::btOkClick()
{
    qint64 ini = 0, fim = 0;
    // The starting line is read from Edit3 only before the first selection; later OK presses
    // continue from where the sheet stands.
    if (m_folha.primeiraSelecao()) {
        qint64 linha = 0;
        if (!LeInteiroCampo(Edit3, &linha))
            return;
        m_folha.iniciaNaLinha(int(linha));
    }
    if (!LeInteiroCampo(Edit1, &ini) || !LeInteiroCampo(Edit2, &fim))
        return;
    QList<DadosEtiqueta> clientes;
    QString erro;
    if (!SelecionaEtiquetasFolha(BaseDados::Norvel(), edNomeIni->text(), edNomeFim->text(), ini, fim, &clientes, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    for (const DadosEtiqueta& c : clientes) {
        // Each customer is added `seQtd` times. Events are processed after each customer so the
        // window stays responsive during long selections.
        for (int i = 0; i < seQtd->value(); ++i)
            m_folha.adiciona(c);
        Dialogo().processaEventos();
    }
    QList<QVariantMap> l;
    // The grid is rebuilt from every row on the sheet, not only the rows just added.
    for (const LinhaFolha& f : m_folha.linhas()) {
        QVariantMap m;
        // A row that has only a left label leaves out the "2" keys, so those cells stay empty.
        if (f.esquerda)
            m.insert({{QStringLiteral("NOME"), f.esquerda->nome}, {QStringLiteral("CIDADE"), f.esquerda->cidade},
                      {QStringLiteral("ESTADO"), f.esquerda->estado}});
        if (f.direita)
            m.insert({{QStringLiteral("NOME2"), f.direita->nome}, {QStringLiteral("CIDADE2"), f.direita->cidade},
                      {QStringLiteral("ESTADO2"), f.direita->estado}});
        l << m;
    }
    m_modelo->define(l);
    // The quantity goes back to 1 for the next selection, and the focus moves to Imprimir.
    seQtd->setValue(1);
    btImprimir->setFocus();
}

void JanelaEtiquetasFolha::btImprimirClick()
{
    // Without a selection there is nothing to put on the sheet.
    if (m_folha.linhas().isEmpty()) {
        Dialogo().aviso(QStringLiteral("Nenhuma etiqueta selecionada."));
        return;
    }
    // The report is built from the window's layout and all the rows collected so far.
    std::unique_ptr<RelatorioBandas> r = RelatorioFolhaEtiquetas(m_layout, m_folha.linhas());
    VisualizaRelatorio(*r);
    // Closing deletes the window, and with it the sheet collected so far.
    close();
}
