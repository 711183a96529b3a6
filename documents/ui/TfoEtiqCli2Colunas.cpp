/*
 * Queues customer address labels and prints them in columns. There are two variants: a large one
 * with a last-purchase date filter, and a small one with a choice of one or two columns. OK reads
 * the name, code, state, seller and date filters, fetches matching customers through
 * Etiquetas2Colunas, and appends each one seQtd times to m_pendentes, which the grid shows;
 * repeated OK runs add to the same queue. Imprimir picks the label model for the variant, prints
 * the whole queue and then empties it.
 */
#include "documents/ui/TfoEtiqCli2Colunas.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/ApoioCorrespondencia.h"
#include "core/ui/CamposRelatorio.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QSpinBox>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEtiqCli2Colunas);

// The registered window is the large variant.
TfoEtiqCli2Colunas::TfoEtiqCli2Colunas(QWidget* pai) : JanelaEtiquetas2Colunas(false, pai) {}

// The pequena flag selects the title and the object name, and with the name the saved window
// position; it is kept in m_pequena for OK and printing.
JanelaEtiquetas2Colunas::JanelaEtiquetas2Colunas(bool pequena, QWidget* pai)
    : JanelaEntrada(pai, pequena ? QStringLiteral("TfoEtiqCli2Colunas2") : QStringLiteral("TfoEtiqCli2Colunas"),
                    pequena ? QStringLiteral("Etiquetas de Clientes em 2 Colunas (pequena)")
                            : QStringLiteral("Etiquetas de Clientes em 2 Colunas")),
      m_pequena(pequena)
{
    const char* codigo = R"(\d{0,6})";
    edNomeIni = CampoJanela(this, "edNomeIni", {}, nullptr, 280);
    edNomeFim = CampoJanela(this, "edNomeFim", QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"), nullptr, 280);
    // Object names differ by variant: the large one names the code range Edit1/Edit2 and the
    // seller range Edit3/Edit4, while the small one gives Edit1/Edit2 to the seller range.
    edCodigoIni = CampoJanela(this, pequena ? "edCodigoIni" : "Edit1", QStringLiteral("000000"), codigo, 70);
    edCodigoFim = CampoJanela(this, pequena ? "edCodigoFim" : "Edit2", QStringLiteral("999999"), codigo, 70);
    edEstado = CampoJanela(this, "edEstado", {}, nullptr, 40);
    edEstado->setMaxLength(2);
    seQtd = new QSpinBox(this);
    seQtd->setObjectName(QStringLiteral("seQtd"));
    // Copies per customer range from 0 to 9999; with 0, OK adds nothing to the queue.
    seQtd->setRange(0, 9999);
    seQtd->setValue(1);
    edVendIni = CampoJanela(this, pequena ? "Edit1" : "Edit3", QStringLiteral("000000"), codigo, 70);
    edVendFim = CampoJanela(this, pequena ? "Edit2" : "Edit4", QStringLiteral("999999"), codigo, 70);
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_modelo = new ModeloLinhasConsulta({{QStringLiteral("Nome"), QStringLiteral("NOME")},
                                         {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                                         {QStringLiteral("UF"), QStringLiteral("ESTADO")}},
                                        this);
    grade = CriaGradeLeitura(this, m_modelo);
    grade->setObjectName(QStringLiteral("grade"));
    grade->horizontalHeader()->setStretchLastSection(true);

    auto* g = new QGridLayout;
    int l = 0;
    auto linha = [&](const QString& r, QWidget* w, const QString& r2 = {}, QWidget* w2 = nullptr) {
        g->addWidget(new QLabel(r, this), l, 0);
        g->addWidget(w, l, 1, Qt::AlignLeft);
        if (w2) {
            g->addWidget(new QLabel(r2, this), l, 2);
            g->addWidget(w2, l, 3, Qt::AlignLeft);
        }
        ++l;
    };
    linha(QStringLiteral("Nome Inicial"), edNomeIni);
    linha(QStringLiteral("Nome Final"), edNomeFim);
    linha(QStringLiteral("Código Inicial"), edCodigoIni, QStringLiteral("Código Final"), edCodigoFim);
    linha(QStringLiteral("Estado"), edEstado, QStringLiteral("Quantidade"), seQtd);
    // Only the large variant creates MaskEdit1; the tab list below and OkClick test it before use.
    if (!pequena) {
        MaskEdit1 = CampoData(this, QStringLiteral("MaskEdit1"));
        linha(QStringLiteral("Ultima compra"), MaskEdit1);
    }
    linha(QStringLiteral("Vendedor Inicial"), edVendIni, QStringLiteral("Vendedor Final"), edVendFim);
    QList<QWidget*> ordem{edNomeIni, edNomeFim, edCodigoIni, edCodigoFim, edEstado, seQtd};
    if (MaskEdit1)
        ordem << MaskEdit1;
    ordem << edVendIni << edVendFim;
    // Only the small variant creates the column radio buttons, with two columns preselected;
    // ImprimirClick reads rb1Coluna only when m_pequena is set.
    if (pequena) {
        auto* colunas = new QGroupBox(QStringLiteral(" Colunas "), this);
        rb1Coluna = new QRadioButton(QStringLiteral("1 Coluna"), colunas);
        rb2Colunas = new QRadioButton(QStringLiteral("2 Colunas"), colunas);
        rb2Colunas->setChecked(true);
        auto* h = new QHBoxLayout(colunas);
        h->addWidget(rb1Coluna);
        h->addWidget(rb2Colunas);
        g->addWidget(colunas, l++, 0, 1, 4);
        ordem << rb1Coluna << rb2Colunas;
    }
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
    // Enter handling is set up before the buttons and grid are appended, so Enter moves only
    // through the inputs while Tab also reaches the buttons and the grid.
    avancaComEnter(ordem, edNomeIni);
    ordem << btOk << btImprimir << btFechar << grade;
    EncadeiaTab(ordem);
    connect(btOk, &QPushButton::clicked, this, &JanelaEtiquetas2Colunas::OkClick);
    connect(btImprimir, &QPushButton::clicked, this, &JanelaEtiquetas2Colunas::ImprimirClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void JanelaEtiquetas2Colunas::mostraPendentes()
{
    QList<QVariantMap> l;
    // Rebuilds the grid from the whole queue, one row per queued label copy.
    for (const DadosEtiqueta& e : m_pendentes)
        l << QVariantMap{{QStringLiteral("NOME"), e.nome}, {QStringLiteral("CIDADE"), e.cidade}, {QStringLiteral("ESTADO"), e.estado}};
    m_modelo->define(l);
}

void JanelaEtiquetas2Colunas::OkClick()
{
    FiltroEtiquetas2Colunas f;
    f.nomeIni = edNomeIni->text();
    f.nomeFim = edNomeFim->text();
    // Any number that LeInteiroCampo rejects stops OK before the query, leaving the queue
    // unchanged.
    if (!LeInteiroCampo(edCodigoIni, &f.codigoIni) || !LeInteiroCampo(edCodigoFim, &f.codigoFim)
        || !LeInteiroCampo(edVendIni, &f.vendedorIni) || !LeInteiroCampo(edVendFim, &f.vendedorFim))
        return;
    f.estado = edEstado->text().trimmed();
    // A date field holding only slashes or spaces means no date filter; anything else must read as
    // a valid date, or OK stops.
    if (MaskEdit1 && !QString(MaskEdit1->text()).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        f.ultimaCompra = LeData(MaskEdit1);
        if (!f.ultimaCompra.isValid())
            return;
    }
    f.vendedorNaConsulta = !m_pequena;
    QList<DadosEtiqueta> clientes;
    QString erro;
    // On failure the error text is shown and the queue stays as it was.
    if (!Etiquetas2Colunas(BaseDados::Norvel(), f, &clientes, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    const int copias = seQtd->value();
    // Copies of one customer are queued together: with customers A and B and a quantity of 2, the
    // queue gets A, A, B, B. Events are processed after each customer so the window keeps
    // responding.
    for (const DadosEtiqueta& c : clientes) {
        for (int i = 0; i < copias; ++i)
            m_pendentes << c;
        Dialogo().processaEventos();
    }
    mostraPendentes();
    // The quantity returns to 1 after each run, and focus moves to Imprimir.
    seQtd->setValue(1);
    btImprimir->setFocus();
}

void JanelaEtiquetas2Colunas::ImprimirClick()
{
    // The large variant always uses ModeloEtiqueta2Colunas63; the small one uses the one-column or
    // two-column 50 model, according to the radio button.
    const ModeloEtiqueta& m = !m_pequena ? ModeloEtiqueta2Colunas63()
                              : rb1Coluna->isChecked() ? ModeloEtiqueta1Coluna50()
                                                       : ModeloEtiqueta2Colunas50();
    EscolheImpressora();
    // Page numbering restarts at 1 for each print run.
    Sessao().NumeroPagina = 1;
    PaginaDoModelo(m);
    const int edicao = Sessao().EdicaoFilial;
    // For editions where EdicaoEtiquetasNoArquivo is true, the print destination is set to 'T'
    // before the print job opens.
    if (EdicaoEtiquetasNoArquivo(edicao))
        Impressao().DestinoImpressao = 'T';
    AbreImpressao();
    ImprimeEtiquetas(m, m_pendentes);
    FechaImpressao();
    // The queue is cleared after printing whatever the outcome, and the grid is emptied to match.
    m_pendentes.clear();
    mostraPendentes();
}
