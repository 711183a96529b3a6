/*
 * Browses the branch's Clifor rows in a grid over a Tabela cursor, with a choice of index and an
 * incremental search, and prints a direct-mail envelope for the current row. m_clifor is the
 * shared state. mudaOrdem switches its key and reloads the grid model from it, pesquisa moves it
 * with procuraProxima, and a change of grid row moves it with vaiPara. Each move made by code is
 * shown by selecting posicao() in the grid. OkClick copies the current row's fields to
 * ImprimeEnvelopeMalaDireta together with m_escolheu, which each show started by the program
 * resets.
 */
#include "documents/ui/TfoRelEnvelopeMalaDireta.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/mailing/Envelopes.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelEnvelopeMalaDireta);

TfoRelEnvelopeMalaDireta::TfoRelEnvelopeMalaDireta(QWidget* pai)
    : QWidget(pai, Qt::Window), m_clifor(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Clifor.DB")))
{
    setObjectName(QStringLiteral("TfoRelEnvelopeMalaDireta"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emite Envelope Mala Direta"));
    m_modelo = new ModeloGradeTabela(this);
    // The code column is right-aligned. The other seven columns use the field name as both header
    // and field.
    m_modelo->colunas = {ColunaCampo(QStringLiteral("CODIGO"), QStringLiteral("Cod_Clifor"), Qt::AlignRight)};
    for (const char* c : {"NOME", "FANTASIA", "CIDADE", "ESTADO", "ENDERECO", "NUMERO", "COMPLEMENTO"})
        m_modelo->colunas << ColunaCampo(QString::fromLatin1(c), QString::fromLatin1(c));
    grade = CriaGradeLeitura(this, m_modelo);
    grade->setObjectName(QStringLiteral("grade"));
    cbOrdem = new QComboBox(this);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    cbOrdem->addItems({QStringLiteral("CODIGO"), QStringLiteral("NOME"), QStringLiteral("FANTASIA")});
    edPesquisa = new QLineEdit(this);
    edPesquisa->setObjectName(QStringLiteral("edPesquisa"));
    btOk = new QPushButton(QStringLiteral("OK"), this);
    btFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    topo->addWidget(cbOrdem);
    topo->addWidget(edPesquisa, 1);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btOk);
    b->addWidget(btFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade);
    v->addLayout(b);
    EncadeiaTab({cbOrdem, edPesquisa, grade, btOk, btFechar});
    connect(btOk, &QPushButton::clicked, this, &TfoRelEnvelopeMalaDireta::OkClick);
    connect(btFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(cbOrdem, &QComboBox::currentIndexChanged, this, &TfoRelEnvelopeMalaDireta::mudaOrdem);
    connect(edPesquisa, &QLineEdit::textEdited, this, &TfoRelEnvelopeMalaDireta::pesquisa);
    // The branch filter is set before mudaOrdem first loads the model, so the grid never holds
    // other branches.
    m_clifor->defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
    // Blocking signals keeps the index change from calling mudaOrdem through the signal. It is
    // then called once explicitly, so the window starts on FANTASIA order.
    cbOrdem->blockSignals(true);
    cbOrdem->setCurrentIndex(2);
    cbOrdem->blockSignals(false);
    mudaOrdem();
    // Grid row i moves the cursor to position i. An invalid index, such as no current row, leaves
    // the cursor where it is.
    connect(grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this](const QModelIndex& i) {
        if (i.isValid())
            m_clifor->vaiPara(i.row());
    });
    RestauraPosicaoForm(objectName(), this);
}

// The destructor is defined here, where Tabela is a complete type, as the unique_ptr member needs.
TfoRelEnvelopeMalaDireta::~TfoRelEnvelopeMalaDireta() = default;

void TfoRelEnvelopeMalaDireta::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only shows started by the program reset m_escolheu. A restore from minimized keeps it.
    if (!e->spontaneous())
        m_escolheu = false;
}

void TfoRelEnvelopeMalaDireta::mudaOrdem()
{
    // Index 0, CODIGO, passes an empty index name. The clamp maps -1 (no current item) to 0 and
    // any larger index to 2.
    static const QString indices[3] = {QString(), QStringLiteral("Nome do Cliente/Fornecedo"), QStringLiteral("Fantasia/Cidade")};
    MudaChave(*m_clifor, indices[std::clamp(cbOrdem->currentIndex(), 0, 2)]);
    m_modelo->carrega(*m_clifor);
    grade->selectRow(m_clifor->posicao());
}

void TfoRelEnvelopeMalaDireta::pesquisa(const QString& texto)
{
    // Erasing the search text leaves the cursor where it is.
    if (texto.isEmpty())
        return;
    const int filial = Sessao().CodigoFilial;
    // In CODIGO order the text must parse as an integer and is searched together with the branch.
    // Example: "12a" shows the error and does not move. The other orders search the branch and the
    // raw text.
    if (cbOrdem->currentIndex() == 0) {
        bool ok = false;
        const qint64 codigo = texto.toLongLong(&ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("'") + texto + QStringLiteral("' não é um número inteiro válido"));
            return;
        }
        m_clifor->procuraProxima({filial, codigo});
    } else {
        m_clifor->procuraProxima({filial, texto});
    }
    // The grid selection follows the cursor after each search.
    grade->selectRow(m_clifor->posicao());
}

void TfoRelEnvelopeMalaDireta::OkClick()
{
    // With an empty table, or the cursor past the last row, nothing is printed.
    if (m_clifor->vazia() || m_clifor->fim())
        return;
    QVariantMap c;
    // The map keys are the same names as the fields they are read from on the current row.
    for (const char* n : {"NOME", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "COD_CEPEND", "CIDADE", "ESTADO", "NOM_CONTAT"})
        c.insert(QString::fromLatin1(n), m_clifor->valor(QString::fromLatin1(n)));
    ImprimeEnvelopeMalaDireta(c, &m_escolheu);
}
