/*
 * Lets the user narrow the branch's customers by name range, code range, state and "Aos Cuidados",
 * then prints one label per matching customer. The constructor opens the branch's Clifor.DB rows
 * in name order and shows them in a read-only grid. Typing in Edit1 jumps the grid to the next
 * match, and picking a row copies that customer's name into both name bounds. btnOKClick gathers
 * the fields into a FiltroEtiquetas, prepares the print state, fetches the labels with
 * EtiquetasClientes and prints them with the chosen model. It then reloads the grid. The event
 * filter clears the search box on focus and rejects a one-letter state.
 */
#include "documents/ui/TfoRelEtiquetasClientes.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/mailing/Etiquetas.h"
#include "documents/ui/ApoioCorrespondencia.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelEtiquetasClientes);

TfoRelEtiquetasClientes::TfoRelEtiquetasClientes(QWidget* pai)
    : QWidget(pai, Qt::Window), m_clifor(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Clifor.DB")))
{
    setObjectName(QStringLiteral("TfoRelEtiquetasClientes"));
    // The window is deleted on close, so "Cancelar" destroys it, and the unique_ptr then frees the
    // customer table.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Etiquetas para clientes"));
    m_modelo = new ModeloGradeTabela(this);
    // The grid shows two columns: the code, right-aligned, and the name.
    m_modelo->colunas = {ColunaCampo(QStringLiteral("Codigo"), QStringLiteral("Cod_Clifor"), Qt::AlignRight),
                         ColunaCampo(QStringLiteral("Nome"), QStringLiteral("NOME"))};
    DBGrid1 = CriaGradeLeitura(this, m_modelo);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->horizontalHeader()->setStretchLastSection(true);
    DBGrid1->setMinimumWidth(320);
    Edit1 = CampoJanela(this, "Edit1", {}, nullptr, 0);
    edNomeIni = CampoJanela(this, "edNomeIni", {}, nullptr, 280);
    // This run of 'z' is the default upper end of the name range. With the empty start, the
    // untouched range takes in every name that sorts below it.
    edNomeFim = CampoJanela(this, "edNomeFim", QStringLiteral("zzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzz"), nullptr, 280);
    // The codes default to 000000..999999, and the validator accepts at most six digits, so the
    // untouched code range takes in every code a user can type.
    meCodigoIni = CampoJanela(this, "meCodigoIni", QStringLiteral("000000"), R"(\d{0,6})", 70);
    meCodigoFim = CampoJanela(this, "meCodigoFim", QStringLiteral("999999"), R"(\d{0,6})", 70);
    edEstado = CampoJanela(this, "edEstado", {}, nullptr, 40);
    // Two characters at most; the event filter refuses exactly one.
    edEstado->setMaxLength(2);
    edAc = CampoJanela(this, "edAc", {}, nullptr, 280);
    edAc->setMaxLength(40);
    CheckBox1 = new QCheckBox(QStringLiteral("Imprime Endereco de Cobranca"), this);
    auto* modelo = new QGroupBox(QStringLiteral("Modelo"), this);
    rbPadrao = new QRadioButton(QStringLiteral("Padrão"), modelo);
    rb3linhas = new QRadioButton(QStringLiteral("3 Linhas"), modelo);
    rbPadrao->setChecked(true);
    auto* hm = new QHBoxLayout(modelo);
    hm->addWidget(rbPadrao);
    hm->addWidget(rb3linhas);
    btnOK = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* g = new QGridLayout;
    int l = 0;
    // Each call puts the caption in column 0 and the widget in column 1 of row l, then advances l.
    // l is captured by reference, so the rows follow the call order.
    auto linha = [&](const QString& r, QWidget* w) {
        g->addWidget(new QLabel(r, this), l, 0);
        g->addWidget(w, l++, 1, Qt::AlignLeft);
    };
    linha(QStringLiteral("Nome inicial"), edNomeIni);
    linha(QStringLiteral("Nome final"), edNomeFim);
    linha(QStringLiteral("Codigo inicial"), meCodigoIni);
    linha(QStringLiteral("Codigo final"), meCodigoFim);
    linha(QStringLiteral("Estado "), edEstado);
    linha(QStringLiteral("Aos Cuidados"), edAc);
    // The checkbox and the model box span both columns, below the captioned rows.
    g->addWidget(CheckBox1, l++, 0, 1, 2);
    g->addWidget(modelo, l++, 0, 1, 2);
    auto* esquerda = new QVBoxLayout;
    esquerda->addWidget(Edit1);
    esquerda->addWidget(DBGrid1);
    auto* corpo = new QHBoxLayout;
    // The stretch factor 1 gives the search side, with the grid, all extra width.
    corpo->addLayout(esquerda, 1);
    corpo->addLayout(g);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOK);
    botoes->addWidget(btnCancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(corpo);
    v->addLayout(botoes);
    EncadeiaTab({Edit1, DBGrid1, edNomeIni, edNomeFim, meCodigoIni, meCodigoFim, edEstado, edAc, CheckBox1, rbPadrao,
                 rb3linhas, btnOK, btnCancelar});
    // eventFilter watches focus on these three widgets only.
    for (QWidget* w : {static_cast<QWidget*>(Edit1), static_cast<QWidget*>(DBGrid1), static_cast<QWidget*>(edEstado)})
        w->installEventFilter(this);

    connect(btnOK, &QPushButton::clicked, this, &TfoRelEtiquetasClientes::btnOKClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    // The branch is read once here. The filter and the search lambda both use this copy for the
    // window's whole life.
    const int filial = Sessao().CodigoFilial;
    // Each edit searches with the key branch plus typed text, then selects the row at the table's
    // new position. This keeps the grid on the match.
    connect(Edit1, &QLineEdit::textEdited, this, [this, filial](const QString& t) {
        m_clifor->procuraProxima({filial, t});
        DBGrid1->selectRow(m_clifor->posicao());
    });

    // The index and the filter are set before abre, so the open rows come filtered to the branch
    // and ordered by name.
    m_clifor->defineIndice(QStringLiteral("Nome do Cliente/Fornecedo"));
    m_clifor->defineFiltro(QStringLiteral("Filial = ?"), {filial});
    QString erro;
    // A failed open only shows the error. The model is still loaded from the table below.
    if (!m_clifor->abre(&erro))
        Dialogo().erro(erro);
    m_modelo->carrega(*m_clifor);
    // Picking a customer in the grid limits the labels to that customer.
    connect(DBGrid1->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (!i.isValid())
            return;
        // This keeps the table's cursor on the grid's row, so texto reads the selected customer.
        m_clifor->vaiPara(i.row());
        // The bounds change only while the user is in the grid or the search box. A row change
        // made while another widget has focus leaves the typed bounds alone.
        if (DBGrid1->hasFocus() || Edit1->hasFocus()) {
            // Start and end get the same name, so the labels cover that one customer.
            edNomeIni->setText(m_clifor->texto(QStringLiteral("NOME")));
            edNomeFim->setText(m_clifor->texto(QStringLiteral("NOME")));
        }
    });
    edEstado->setText(edEstado->text().remove(QLatin1Char(' ')));
    // The saved geometry is looked up by object name, so setObjectName must come first.
    RestauraPosicaoForm(objectName(), this);
}

TfoRelEtiquetasClientes::~TfoRelEtiquetasClientes() = default;

bool TfoRelEtiquetasClientes::eventFilter(QObject* o, QEvent* e)
{
    // Entering either widget clears the search, so the next typed text starts a new search.
    if (e->type() == QEvent::FocusIn && (o == Edit1 || o == DBGrid1))
        Edit1->clear();
    // Spaces are ignored when counting. " S" or "S " counts as one letter, so it shows the error
    // and focus returns to the field. An empty state or a two-letter state passes.
    if (e->type() == QEvent::FocusOut && o == edEstado && QString(edEstado->text()).remove(QLatin1Char(' ')).size() == 1) {
        Dialogo().erro(QStringLiteral("Estado deve ter dois digitos"));
        edEstado->setFocus();
    }
    // The event still goes on to the watched widget.
    return QWidget::eventFilter(o, e);
}

void TfoRelEtiquetasClientes::btnOKClick()
{
    // Declining the confirmation prints nothing and leaves the filter fields as they are.
    if (!Dialogo().confirma(QStringLiteral("Confirma Emissao")))
        return;
    FiltroEtiquetas f;
    f.filial = Sessao().CodigoFilial;
    f.nomeIni = edNomeIni->text();
    f.nomeFim = edNomeFim->text();
    // A code that does not read as an integer stops here, before any print state is touched.
    if (!LeInteiroCampo(meCodigoIni, &f.codigoIni) || !LeInteiroCampo(meCodigoFim, &f.codigoFim))
        return;
    // Spaces are stripped as in the focus check, so "S P" filters as "SP".
    f.estado = QString(edEstado->text()).remove(QLatin1Char(' '));
    f.cobranca = CheckBox1->isChecked();
    // "Padrão" is checked by default, so this takes ModeloEtiquetaPadrao unless "3 Linhas" is
    // picked.
    const ModeloEtiqueta& m = rb3linhas->isChecked() ? ModeloEtiqueta3Linhas() : ModeloEtiquetaPadrao();
    EstadoImpressao& e = Impressao();
    // The print type, prefix and page are set from the model. The line and page counters are also
    // reset before the printer is chosen and opened.
    e.TipoImpressao = 'T';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    PaginaDoModelo(m);
    Sessao().LinhaAtual = 0;
    Sessao().NumeroPagina = 1;
    EscolheImpressora();
    AbreImpressao();
    QList<DadosEtiqueta> etiquetas;
    QString erro;
    // A failed query still reaches ImprimeEtiquetas and FechaImpressao, so the job opened above is
    // always closed.
    if (!EtiquetasClientes(BaseDados::Norvel(), f, &etiquetas, &erro))
        Dialogo().erro(erro);
    ImprimeEtiquetas(m, etiquetas, OpcoesEtiqueta{edAc->text(), Sessao().EdicaoFilial});
    FechaImpressao();
    // The table is re-read and the grid reloaded after each print run.
    m_clifor->atualiza();
    m_modelo->carrega(*m_clifor);
}
