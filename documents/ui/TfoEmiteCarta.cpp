/*
 * Issues a collection letter to one customer in two steps on a stacked widget. Page 0 picks a
 * customer from Clifor.DB, filtered to the session's branch, along with a template loaded from
 * Cartas and a due-date range. OK fetches that customer's titles, holds the customer row in edit
 * state and shows page 1. Imprimir prints the letter, either as a banded report or as text
 * depending on the branch edition, then records the notice level and observations through
 * GravaAvisoCarta. The Editando state of m_clifor is the shared marker that OK has run. Cancelar
 * and closing the window both release that row.
 */
#include "documents/ui/TfoEmiteCarta.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/ApoioCorrespondencia.h"
#include "core/ui/CamposRelatorio.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteCarta);

namespace {
// The index switched in for the name search. The code search passes an empty key name instead.
const QString IndiceNome = QStringLiteral("Nome do Cliente/Fornecedo");
}  // namespace

TfoEmiteCarta::TfoEmiteCarta(QWidget* pai)
    : QWidget(pai, Qt::Window), m_clifor(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Clifor.DB")))
{
    setObjectName(QStringLiteral("TfoEmiteCarta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emissão de Cartas"));
    paginas = new QStackedWidget(this);

    auto* selecao = new QWidget(paginas);
    selecao->setObjectName(QStringLiteral("Seleção"));
    m_modeloClientes = new ModeloGradeTabela(this);
    m_modeloClientes->colunas = {ColunaCampo(QStringLiteral("Código"), QStringLiteral("Cod_Clifor"), Qt::AlignRight),
                                 ColunaCampo(QStringLiteral("Nome"), QStringLiteral("NOME"))};
    grdClientes = CriaGradeLeitura(selecao, m_modeloClientes);
    grdClientes->setObjectName(QStringLiteral("grdClientes"));
    grdClientes->horizontalHeader()->setStretchLastSection(true);
    // Accepts up to six digits. posiciona converts them with toLongLong, so an empty box searches
    // for 0.
    edCodigo = CampoJanela(selecao, "edCodigo", {}, R"(\d{0,6})", 80);
    edNome = CampoJanela(selecao, "edNome", {}, nullptr, 250);
    cbCarta = new QComboBox(selecao);
    cbCarta->setObjectName(QStringLiteral("cbCarta"));
    cbCarta->setMinimumWidth(220);
    meDataIni = CampoData(selecao, QStringLiteral("meDataIni"));
    meDataFim = CampoData(selecao, QStringLiteral("meDataFim"));
    btOk = new QPushButton(QStringLiteral("OK"), selecao);
    btFechar = new QPushButton(QStringLiteral("Fechar"), selecao);
    auto* gs = new QGridLayout(selecao);
    gs->addWidget(new QLabel(QStringLiteral("Código"), selecao), 0, 0);
    gs->addWidget(edCodigo, 0, 1);
    gs->addWidget(new QLabel(QStringLiteral("Nome"), selecao), 0, 2);
    gs->addWidget(edNome, 0, 3, 1, 3);
    gs->addWidget(grdClientes, 1, 0, 1, 6);
    gs->addWidget(new QLabel(QStringLiteral("Carta"), selecao), 2, 0);
    gs->addWidget(cbCarta, 2, 1, 1, 3);
    gs->addWidget(new QLabel(QStringLiteral("Duplicatas com data de vencimento entre"), selecao), 3, 0, 1, 2);
    gs->addWidget(meDataIni, 3, 2);
    gs->addWidget(new QLabel(QStringLiteral("A"), selecao), 3, 3);
    gs->addWidget(meDataFim, 3, 4);
    auto* bs = new QHBoxLayout;
    bs->addStretch();
    bs->addWidget(btOk);
    bs->addWidget(btFechar);
    gs->addLayout(bs, 4, 0, 1, 6);

    auto* documentos = new QWidget(paginas);
    documentos->setObjectName(QStringLiteral("Documentos"));
    // Each column reads a key of the row maps. ATRASO is not in the query result and is added by
    // Button1Click.
    m_modeloTitulos = new ModeloLinhasConsulta({{QStringLiteral("Documento"), QStringLiteral("DUPLICATA")},
                                                {QStringLiteral("Emissão"), QStringLiteral("DATA_EMI"), ColunaLinhas::Data},
                                                {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data},
                                                {QStringLiteral("Valor"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro},
                                                {QStringLiteral("Atraso"), QStringLiteral("ATRASO"), ColunaLinhas::Inteiro},
                                                {QStringLiteral("Aviso"), QStringLiteral("SEQ_CARTAS"), ColunaLinhas::Inteiro}},
                                               this);
    grdTitulos = CriaGradeLeitura(documentos, m_modeloTitulos);
    grdTitulos->setObjectName(QStringLiteral("grdTitulos"));
    cbAviso = new QComboBox(documentos);
    cbAviso->setObjectName(QStringLiteral("cbAviso"));
    // Item i is level i+1, which Button3Click passes on as currentIndex()+1.
    for (int i = 1; i <= 5; ++i)
        cbAviso->addItem(QStringLiteral("%1º Aviso").arg(i));
    edObs1 = CampoJanela(documentos, "edObs1", {}, nullptr, 520);
    edObs2 = CampoJanela(documentos, "edObs2", {}, nullptr, 520);
    edObs1->setMaxLength(80);
    edObs2->setMaxLength(80);
    btImprimir = new QPushButton(QStringLiteral("Imprimir"), documentos);
    btCancelar = new QPushButton(QStringLiteral("Cancelar"), documentos);
    auto* gd = new QGridLayout(documentos);
    gd->addWidget(grdTitulos, 0, 0, 1, 3);
    gd->addWidget(new QLabel(QStringLiteral("Aviso"), documentos), 1, 0);
    gd->addWidget(cbAviso, 1, 1);
    gd->addWidget(new QLabel(QStringLiteral("Observações"), documentos), 2, 0);
    gd->addWidget(edObs1, 2, 1, 1, 2);
    gd->addWidget(edObs2, 3, 1, 1, 2);
    auto* bd = new QHBoxLayout;
    bd->addStretch();
    bd->addWidget(btImprimir);
    bd->addWidget(btCancelar);
    gd->addLayout(bd, 4, 0, 1, 3);

    paginas->addWidget(selecao);
    paginas->addWidget(documentos);
    (new QVBoxLayout(this))->addWidget(paginas);
    // Each page has its own tab chain, so Tab never crosses to the hidden page.
    EncadeiaTab({edCodigo, edNome, grdClientes, cbCarta, meDataIni, meDataFim, btOk, btFechar});
    EncadeiaTab({grdTitulos, cbAviso, edObs1, edObs2, btImprimir, btCancelar});
    // Only text fields get the filter. The focus-in clearing in eventFilter applies just to
    // edCodigo and edNome.
    for (QWidget* w : {static_cast<QWidget*>(edCodigo), static_cast<QWidget*>(edNome), static_cast<QWidget*>(meDataIni),
                       static_cast<QWidget*>(meDataFim), static_cast<QWidget*>(edObs1), static_cast<QWidget*>(edObs2)})
        w->installEventFilter(this);

    connect(btOk, &QPushButton::clicked, this, &TfoEmiteCarta::Button1Click);
    // close runs closeEvent, which releases a customer row still held.
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btImprimir, &QPushButton::clicked, this, &TfoEmiteCarta::Button3Click);
    connect(btCancelar, &QPushButton::clicked, this, &TfoEmiteCarta::Cancelar);
    // textEdited fires only on user typing, so the clear() in eventFilter does not start a search.
    connect(edCodigo, &QLineEdit::textEdited, this, [this] { posiciona(false); });
    connect(edNome, &QLineEdit::textEdited, this, [this] { posiciona(true); });

    // Limits the grid and both searches to the session's branch. The searches also pass the branch
    // as their first value.
    m_clifor->defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
    QString erro;
    if (!m_clifor->abre(&erro))
        Dialogo().erro(erro);
    m_modeloClientes->carrega(*m_clifor);
    connect(grdClientes->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid() && m_clifor->estado() == Tabela::Estado::Navegando)
            m_clifor->vaiPara(i.row());
    });
    // Templates are read once here, so any added later are not listed until the window is
    // reopened.
    carregaCartas();
    paginas->setCurrentIndex(0);
    RestauraPosicaoForm(objectName(), this);
}

TfoEmiteCarta::~TfoEmiteCarta() = default;

void TfoEmiteCarta::carregaCartas()
{
    // Item i of cbCarta and m_cartas[i] stay in step, and Button3Click relies on this to find the
    // chosen text.
    m_cartas.clear();
    cbCarta->clear();
    QString erro;
    // On failure both the list and the combo stay empty.
    if (!BaseDados::Norvel().garanteDeclarada(QStringLiteral("Cartas.db"), &erro)) {
        Dialogo().erro(erro);
        return;
    }
    Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT Descricao, Conteudo FROM Cartas ORDER BY Codigo"));
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    while (q.proximo()) {
        m_cartas << qMakePair(q.texto(QStringLiteral("Descricao")), q.texto(QStringLiteral("Conteudo")));
        cbCarta->addItem(m_cartas.last().first);
    }
    // No template is preselected. Button3Click then falls back to the first one.
    cbCarta->setCurrentIndex(-1);
}

bool TfoEmiteCarta::eventFilter(QObject* o, QEvent* e)
{
    // Entering a search box clears it and takes its order.
    if (e->type() == QEvent::FocusIn && (o == edCodigo || o == edNome) && m_clifor->estado() == Tabela::Estado::Navegando) {
        // The box is cleared only while navigating, so it keeps its text while a row is held.
        static_cast<QLineEdit*>(o)->clear();
        MudaChave(*m_clifor, o == edNome ? IndiceNome : QString());
        // Changing the key reorders the rows, so the grid is reloaded.
        m_modeloClientes->carrega(*m_clifor);
    }
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoEmiteCarta::posiciona(bool porNome)
{
    // No search runs while OK holds the row.
    if (m_clifor->estado() != Tabela::Estado::Navegando)
        return;
    const int filial = Sessao().CodigoFilial;
    if (porNome) {
        MudaChave(*m_clifor, IndiceNome);
        m_clifor->procuraProxima({filial, edNome->text()});
    } else {
        MudaChave(*m_clifor, QString());
        // Text that is empty or not a number converts to 0.
        m_clifor->procuraProxima({filial, edCodigo->text().toLongLong()});
    }
    m_modeloClientes->carrega(*m_clifor);
    // After the reload, the grid row follows wherever the search left the cursor.
    grdClientes->selectRow(m_clifor->posicao());
}

void TfoEmiteCarta::Button1Click()
{
    QDate de, ate;
    // Stops when either date cannot be read.
    if (!LeDatas({{meDataIni, &de}, {meDataFim, &ate}}))
        return;
    // With no customer under the cursor there is nothing to fetch.
    if (m_clifor->vazia() || m_clifor->fim())
        return;
    const DadosSessao& s = Sessao();
    QList<QVariantMap> linhas;
    QString erro;
    // Taken once, so every row's delay is counted to the same day.
    const QDate hoje = QDate::currentDate();
    // The titles are fetched before the row is held, so a failed query leaves nothing to release.
    if (!TitulosCarta(m_clifor->base(), s.CodigoFilial, s.SistemaAtual, m_clifor->inteiro(QStringLiteral("Cod_Clifor")), de,
                      ate, &linhas, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    // The customer row is held from here until the letter is recorded or "Cancelar".
    if (!m_clifor->edita(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_titulos.clear();
    for (QVariantMap& l : linhas)
        l.insert(QStringLiteral("ATRASO"), l.value(QStringLiteral("DATA_VEN")).toDate().daysTo(hoje));
    for (const QVariantMap& l : linhas)
        m_titulos << TituloCarta{l.value(QStringLiteral("COD_CLIFOR")).toLongLong(), l.value(QStringLiteral("DUPLICATA")).toString(),
                                 l.value(QStringLiteral("DATA_ENT")).toDate()};
    m_modeloTitulos->define(linhas);
    // Each new OK starts again at "1º Aviso".
    cbAviso->setCurrentIndex(0);
    // The customer's stored observations are shown here and written back by Imprimir.
    edObs1->setText(m_clifor->texto(QStringLiteral("OBSERVACAO")));
    edObs2->setText(m_clifor->texto(QStringLiteral("Observa2")));
    paginas->setCurrentIndex(1);
    grdTitulos->setFocus();
}

void TfoEmiteCarta::Button3Click()
{
    // Does nothing unless OK has put the customer row in edit.
    if (m_clifor->estado() != Tabela::Estado::Editando)
        return;
    DadosSessao& s = Sessao();
    BaseDados& base = m_clifor->base();
    CartaCliente carta;
    QString erro;
    // A failed company header stops before printing, and the row stays held.
    if (!CabecalhoEmpresa(base, s.CodigoFilial, &carta.filial, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    carta.nome = m_clifor->texto(QStringLiteral("NOME"));
    carta.codigo = m_clifor->inteiro(QStringLiteral("Cod_Clifor"));
    // With no template chosen, the first is used. With none loaded, the bounds check leaves the
    // content empty.
    const int escolhida = cbCarta->currentIndex() >= 0 ? cbCarta->currentIndex() : 0;
    if (escolhida < m_cartas.size())
        carta.conteudo = m_cartas[escolhida].second;
    // The EdicaoCartaRelatorio edition previews a banded report. Every other edition prints text
    // dated today.
    if (s.EdicaoFilial == EdicaoCartaRelatorio) {
        std::unique_ptr<RelatorioBandas> r = RelatorioCarta(carta);
        VisualizaRelatorio(*r);
    } else {
        ImprimeCartaTexto(carta, s.EdicaoFilial, QDate::currentDate());
    }
    m_clifor->defineValor(QStringLiteral("OBSERVACAO"), edObs1->text());
    m_clifor->defineValor(QStringLiteral("Observa2"), edObs2->text());
    // The level is the combo index plus one, so "3º Aviso" gives 3. On failure the window stays on
    // page 1 with the row held, ready for another try or Cancelar.
    if (!GravaAvisoCarta(*m_clifor, s.CodigoFilial, s.SistemaAtual, m_titulos, cbAviso->currentIndex() + 1, &erro)) {
        Dialogo().erro(erro);
        return;
    }
    // Only editions for which EdicaoCartaMatriz is true copy to the matrix. A failure there is
    // only reported, because the branch record has already been written.
    if (EdicaoCartaMatriz(s.EdicaoFilial)
        && !CopiaObservacoesMatriz(s, s.EdicaoFilial, s.CodigoFilial, carta.codigo, edObs1->text(), edObs2->text(), &erro))
        Dialogo().erro(QStringLiteral("Observações não copiadas para a matriz: ") + erro);
    m_modeloClientes->carrega(*m_clifor);
    paginas->setCurrentIndex(0);
}

void TfoEmiteCarta::Cancelar()
{
    // Releases the customer row held since "OK".
    if (m_clifor->estado() == Tabela::Estado::Editando)
        m_clifor->cancela();
    paginas->setCurrentIndex(0);
}

void TfoEmiteCarta::closeEvent(QCloseEvent* e)
{
    // The window is deleted on close, so a row held since OK is cancelled here.
    if (m_clifor->estado() == Tabela::Estado::Editando)
        m_clifor->cancela();
    QWidget::closeEvent(e);
}
