/*
 * Two-tab window. "Lista" shows every row of ODBCR.DB, and each row's key (Filial, SISTEMA,
 * OUT_NRDOC, OUT_NOME) is kept in m_chavesDoc at the same position. Choosing a row limits m_baixa,
 * on BXODBCR.DB, to that key and fills the "Baixa" grid; its rows line up with m_seqs and with the
 * table's own order. The boxes show the settlement at m_linhaBaixa. The first typed key puts
 * m_baixa into edit, and salva writes the boxes back before any change of document or settlement
 * and before closing.
 */
#include "titles/ui/TfoBaixaOutDebCre.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "titles/ui/CamposBaixa.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoBaixaOutDebCre);

namespace {
const QString kDocs = QStringLiteral("ODBCR.DB");
const QString kBaixas = QStringLiteral("BXODBCR.DB");
// pt-BR formatting: 1234.5 with 'f', 2 gives "1.234,50", and parsing expects the comma.
QLocale br() { return QLocale(QLocale::Portuguese, QLocale::Brazil); }

QStandardItem* item(const QString& t, bool direita = false) { return CelulaBaixa(t, direita); }
}  // namespace

TfoBaixaOutDebCre::TfoBaixaOutDebCre(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TfoBaixaOutDebCre"));
    setWindowTitle(QStringLiteral("Baixa Outros Debitos e Creditos"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_documentos = new QStandardItemModel(this);
    m_baixas = new QStandardItemModel(this);
    abas = new QTabWidget(this);
    auto* lista = new QWidget(abas);
    auto* baixa = new QWidget(abas);
    abas->addTab(lista, QStringLiteral("Lista"));
    abas->addTab(baixa, QStringLiteral("Baixa"));

    grdDocumentos = CriaGradeLeitura(lista, m_documentos);
    auto* bl = new QHBoxLayout;
    bl->addStretch();
    for (const char* t : {"Incluir", "Alterar", "Excluir", "Fechar"})
        bl->addWidget(new QPushButton(QString::fromUtf8(t), lista));
    auto* ll = new QVBoxLayout(lista);
    ll->addWidget(grdDocumentos, 1);
    ll->addLayout(bl);

    grdBaixas = CriaGradeLeitura(baixa, m_baixas);
    edtValor = new QLineEdit(baixa);
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(130);
    cbxHistorico = new QComboBox(baixa);
    cbxHistorico->setMinimumWidth(240);
    edtCheque = new QLineEdit(baixa);
    edtCheque->setMaxLength(10);
    edtCheque->setMaximumWidth(130);
    edtObs = new QLineEdit(baixa);
    edtObs->setMaxLength(50);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Historico"), cbxHistorico);
    f->addRow(QStringLiteral("Num.Cheque"), edtCheque);
    f->addRow(QStringLiteral("Observação"), edtObs);
    auto* bb = new QHBoxLayout;
    bb->addStretch();
    for (const char* t : {"Gravar", "Cancelar"})
        bb->addWidget(new QPushButton(QString::fromLatin1(t), baixa));
    auto* lb = new QVBoxLayout(baixa);
    lb->addWidget(grdBaixas, 1);
    lb->addLayout(f);
    lb->addLayout(bb);
    (new QVBoxLayout(this))->addWidget(abas);
    resize(640, 480);

    // Both grids reach the table only through escolheDocumento and escolheBaixa, which save any
    // pending edit first.
    connect(grdDocumentos->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { escolheDocumento(i.row()); });
    connect(grdBaixas->selectionModel(), &QItemSelectionModel::currentRowChanged, this,
            [this](const QModelIndex& i) { escolheBaixa(i.row()); });
    // textEdited and activated fire on user input only, so mostraBaixa filling the boxes with
    // setText does not start an edit.
    connect(edtValor, &QLineEdit::textEdited, this, &TfoBaixaOutDebCre::digitou);
    connect(edtCheque, &QLineEdit::textEdited, this, &TfoBaixaOutDebCre::digitou);
    connect(edtObs, &QLineEdit::textEdited, this, &TfoBaixaOutDebCre::digitou);
    connect(cbxHistorico, &QComboBox::activated, this, &TfoBaixaOutDebCre::digitou);
}

TfoBaixaOutDebCre::~TfoBaixaOutDebCre() = default;

void TfoBaixaOutDebCre::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Loads once. A later show after hiding keeps the loaded lists and open table.
    if (m_aberta)
        return;
    m_aberta = true;
    BaseDados& b = BaseDados::Norvel();
    for (const QString& t : {kDocs, kBaixas, QStringLiteral("HISTCC.DB")})
        b.garanteDeclarada(t);
    // Each history item carries its code as data, so settlements find their text with findData on
    // Cod_Histo; the list is sorted by description.
    Consulta h(b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM Histcc ORDER BY Desc_Histo"));
    if (h.executa())
        while (h.proximo())
            cbxHistorico->addItem(h.valor(1).toString(), h.valor(0).toInt());
    // The table object is created here but only opened once a document is chosen.
    m_baixa = std::make_unique<Tabela>(b, kBaixas);
    carregaDocumentos();
}

void TfoBaixaOutDebCre::closeEvent(QCloseEvent* e)
{
    // If a pending edit cannot be saved, the close is refused and the window stays open.
    if (!salva()) {
        e->ignore();
        return;
    }
    if (m_baixa)
        m_baixa->fecha();
    QWidget::closeEvent(e);
}

bool TfoBaixaOutDebCre::editando() const { return m_baixa && m_baixa->estado() == Tabela::Estado::Editando; }

void TfoBaixaOutDebCre::carregaDocumentos()
{
    // clear() also drops the header labels, hence they are set again right after.
    m_documentos->clear();
    m_chavesDoc.clear();
    m_documentos->setHorizontalHeaderLabels({QStringLiteral("NUMERO"), QStringLiteral("NOME"), QStringLiteral("VENCIM"),
                                             QStringLiteral("ENTRADA"), QStringLiteral("VALOR")});
    Tabela d(BaseDados::Norvel(), kDocs);
    QString erro;
    if (!d.abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    // One key is appended per grid row, in the same order, so grid row i is always m_chavesDoc[i].
    for (d.primeiro(); !d.fim(); d.proximo()) {
        m_chavesDoc << QVariantList{d.valor(QStringLiteral("Filial")), d.texto(QStringLiteral("SISTEMA")),
                                    d.texto(QStringLiteral("OUT_NRDOC")), d.texto(QStringLiteral("OUT_NOME"))};
        m_documentos->appendRow({item(d.texto(QStringLiteral("OUT_NRDOC"))), item(d.texto(QStringLiteral("OUT_NOME"))),
                                 item(d.data(QStringLiteral("OUT_DTAVEN")).toString(QStringLiteral("dd/MM/yyyy"))),
                                 item(d.data(QStringLiteral("OUT_DTAENT")).toString(QStringLiteral("dd/MM/yyyy"))),
                                 item(br().toString(d.numero(QStringLiteral("OUT_VALOR")), 'f', 2), true)});
    }
    grdDocumentos->setColumnWidth(1, 140);
    // Selecting the first row moves the current row and so, through the connection, loads its
    // settlements.
    if (!m_chavesDoc.isEmpty())
        grdDocumentos->selectRow(0);
}

void TfoBaixaOutDebCre::escolheDocumento(int linha)
{
    // Ignores row changes made while the settlement grid is being rebuilt.
    if (m_carregando)
        return;
    // A failed save leaves the table on the previous document.
    if (!salva()) {
        return;
    }
    m_baixa->fecha();
    m_linhaBaixa = -1;
    if (linha >= 0 && linha < m_chavesDoc.size()) {
        // A range from the key to the same key opens only this document's settlements. An
        // out-of-range row, such as -1 after the list empties, leaves the table closed and the
        // grid empty.
        m_baixa->defineFaixa(m_chavesDoc[linha], m_chavesDoc[linha]);
        m_baixa->abre();
    }
    carregaBaixas();
}

void TfoBaixaOutDebCre::carregaBaixas()
{
    // While set, the clear and refill below cannot trigger escolheBaixa or escolheDocumento.
    m_carregando = true;
    m_baixas->clear();
    m_seqs.clear();
    m_baixas->setHorizontalHeaderLabels({QStringLiteral("DATA"), QStringLiteral("SEQ"), QStringLiteral("VALOR"), QStringLiteral("HISTORICO")});
    if (m_baixa->aberta())
        for (m_baixa->primeiro(); !m_baixa->fim(); m_baixa->proximo()) {
            const int seq = int(m_baixa->inteiro(QStringLiteral("Bxo_NumSeq")));
            m_seqs << seq;
            // A code missing from the history list gives -1 and an empty cell.
            const int h = cbxHistorico->findData(int(m_baixa->inteiro(QStringLiteral("Cod_Histo"))));
            m_baixas->appendRow({item(m_baixa->data(QStringLiteral("BXO_DTAPAG")).toString(QStringLiteral("dd/MM/yyyy"))),
                                 item(QString::number(seq), true),
                                 item(br().toString(m_baixa->numero(QStringLiteral("BXO_VALOR")), 'f', 2), true),
                                 item(h < 0 ? QString() : cbxHistorico->itemText(h))});
        }
    m_carregando = false;
    if (!m_seqs.isEmpty())
        grdBaixas->selectRow(0);
    // If the selectRow above already reached escolheBaixa(0), this call finds the same row and
    // returns.
    escolheBaixa(m_seqs.isEmpty() ? -1 : 0);
}

void TfoBaixaOutDebCre::escolheBaixa(int linha)
{
    if (m_carregando || linha == m_linhaBaixa)
        return;
    if (!salva())
        return;
    m_linhaBaixa = linha;
    mostraBaixa();
}

void TfoBaixaOutDebCre::mostraBaixa()
{
    // With no settlement the boxes are cleared and disabled, so typing cannot start an edit.
    const bool tem = m_linhaBaixa >= 0 && m_linhaBaixa < m_seqs.size();
    for (QWidget* w : {static_cast<QWidget*>(edtValor), static_cast<QWidget*>(cbxHistorico), static_cast<QWidget*>(edtCheque),
                       static_cast<QWidget*>(edtObs)})
        w->setEnabled(tem);
    if (!tem) {
        edtValor->clear();
        edtCheque->clear();
        edtObs->clear();
        cbxHistorico->setCurrentIndex(-1);
        return;
    }
    // The cursor is walked to the chosen row, which relies on grid order matching table order. For
    // row 2 that is primeiro then two proximo.
    m_baixa->primeiro();
    for (int i = 0; i < m_linhaBaixa; ++i)
        m_baixa->proximo();
    edtValor->setText(br().toString(m_baixa->numero(QStringLiteral("BXO_VALOR")), 'f', 2));
    cbxHistorico->setCurrentIndex(cbxHistorico->findData(int(m_baixa->inteiro(QStringLiteral("Cod_Histo")))));
    edtCheque->setText(m_baixa->texto(QStringLiteral("BXO_NRCHEQ")));
    edtObs->setText(m_baixa->texto(QStringLiteral("BXO_OBSER")));
}

void TfoBaixaOutDebCre::digitou()
{
    // Nothing to do when already editing or when no settlement is shown.
    if (editando() || m_linhaBaixa < 0)
        return;
    // The first key takes the row's lock; given up, the typed text goes back.
    if (!EditaRegistro(*m_baixa))
        mostraBaixa();
}

bool TfoBaixaOutDebCre::salva()
{
    if (!editando())
        return true;
    bool ok = false;
    // Text that does not parse in pt-BR is saved as 0.0. For example "abc" writes a zero value.
    const double valor = br().toDouble(edtValor->text(), &ok);
    m_baixa->defineValor(QStringLiteral("BXO_VALOR"), ok ? valor : 0.0);
    // With no history chosen, code 0 is written.
    m_baixa->defineValor(QStringLiteral("Cod_Histo"), cbxHistorico->currentIndex() < 0 ? 0 : cbxHistorico->currentData().toInt());
    m_baixa->defineValor(QStringLiteral("BXO_NRCHEQ"), edtCheque->text());
    m_baixa->defineValor(QStringLiteral("BXO_OBSER"), edtObs->text());
    // On a failed write, callers keep the current row or the open window.
    if (!GravaRegistro(*m_baixa))
        return false;
    // The grid shows what was saved.
    const int linha = m_linhaBaixa;
    // Only the value and history cells are updated in place rather than reloading, so the
    // selection is not disturbed.
    if (linha >= 0 && linha < m_baixas->rowCount()) {
        m_baixas->item(linha, 2)->setText(br().toString(m_baixa->numero(QStringLiteral("BXO_VALOR")), 'f', 2));
        m_baixas->item(linha, 3)->setText(cbxHistorico->currentText());
    }
    return true;
}
