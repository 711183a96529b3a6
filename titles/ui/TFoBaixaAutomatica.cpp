#include "titles/ui/TFoBaixaAutomatica.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "titles/LoteContabil.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaAutomatica);

namespace {
QDateEdit* campoData(QWidget* pai, const QDate& d)
{
    auto* e = new QDateEdit(d, pai);
    e->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    e->setCalendarPopup(true);
    return e;
}

// A code list: the names shown, the code kept as item data.
void preenche(QComboBox* c, BaseDados& b, const QString& sql, const QVariantList& v, bool primeira)
{
    c->clear();
    Consulta q(b, sql, v);
    if (q.executa())
        while (q.proximo())
            c->addItem(q.valor(1).toString(), q.valor(0));
    c->setCurrentIndex(primeira && c->count() > 0 ? 0 : -1);
}

int codigo(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }
}  // namespace

TFoBaixaAutomatica::TFoBaixaAutomatica(QWidget* pai) : QWidget(pai), m_base(&BaseDados::Norvel())
{
    setObjectName(QStringLiteral("TFoBaixaAutomatica"));
    setWindowTitle(QStringLiteral("Baixa Automática de Documentos"));
    setAttribute(Qt::WA_DeleteOnClose);
    const QDate hoje = QDate::currentDate();
    edtDataContabil = campoData(this, hoje);
    edtDataPagamento = campoData(this, hoje);
    edtDataLancamento = campoData(this, hoje);
    cbxFluxo = new QComboBox(this);
    cbxHistorico = new QComboBox(this);
    cbxTipoDocumento = new QComboBox(this);
    cbxContabil = new QComboBox(this);
    cbxCaixa = new QComboBox(this);
    for (QComboBox* c : {cbxFluxo, cbxHistorico, cbxTipoDocumento, cbxContabil, cbxCaixa})
        c->setMinimumWidth(240);
    edtEmissaoInicial = campoData(this, QDate(hoje.year(), 1, 1));
    edtEmissaoFinal = campoData(this, hoje);
    edtVencimentoInicial = campoData(this, QDate(hoje.year(), 1, 1));
    edtVencimentoFinal = campoData(this, hoje);
    edtClienteInicial = new QLineEdit(QStringLiteral("000000"), this);
    edtClienteFinal = new QLineEdit(QStringLiteral("999999"), this);
    for (QLineEdit* e : {edtClienteInicial, edtClienteFinal}) {
        e->setValidator(new QIntValidator(0, 999999, e));
        e->setMaxLength(6);
        e->setMaximumWidth(80);
    }
    edtCheque = new QLineEdit(this);
    edtCheque->setMaxLength(10);
    edtCheque->setMaximumWidth(120);
    chkSomenteAvista = new QCheckBox(QStringLiteral("somente avista"), this);

    auto* datas = new QHBoxLayout;
    for (auto [rotulo, e] : {std::pair{"Data Contábil", edtDataContabil}, std::pair{"Data Pagamento", edtDataPagamento},
                             std::pair{"Data Lançamento", edtDataLancamento}}) {
        datas->addWidget(new QLabel(QString::fromUtf8(rotulo), this));
        datas->addWidget(e);
    }
    datas->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cód.Fluxo Caixa"), cbxFluxo);
    form->addRow(QStringLiteral("Histórico p/Baixa"), cbxHistorico);
    form->addRow(QStringLiteral("Tipo Documento"), cbxTipoDocumento);
    form->addRow(QStringLiteral("Cont.Part.Contabil"), cbxContabil);
    form->addRow(QStringLiteral("Código Caixa"), cbxCaixa);
    auto* faixas = new QGridLayout;
    faixas->addWidget(new QLabel(QStringLiteral("Emissão Inicial"), this), 0, 0);
    faixas->addWidget(edtEmissaoInicial, 0, 1);
    faixas->addWidget(new QLabel(QStringLiteral("Final"), this), 0, 2);
    faixas->addWidget(edtEmissaoFinal, 0, 3);
    faixas->addWidget(new QLabel(QStringLiteral("Vencimento Inicial"), this), 1, 0);
    faixas->addWidget(edtVencimentoInicial, 1, 1);
    faixas->addWidget(new QLabel(QStringLiteral("Final"), this), 1, 2);
    faixas->addWidget(edtVencimentoFinal, 1, 3);
    faixas->addWidget(new QLabel(QStringLiteral("Cliente Inicial"), this), 2, 0);
    faixas->addWidget(edtClienteInicial, 2, 1);
    faixas->addWidget(new QLabel(QStringLiteral("Final"), this), 2, 2);
    faixas->addWidget(edtClienteFinal, 2, 3);
    faixas->addWidget(new QLabel(QStringLiteral("Cheque numero"), this), 3, 0);
    faixas->addWidget(edtCheque, 3, 1);
    faixas->addWidget(chkSomenteAvista, 3, 2, 1, 2);
    faixas->setColumnStretch(4, 1);

    auto* grupo = new QGroupBox(QStringLiteral("Selecione os Documentos"), this);
    lstDocumentos = new QListWidget(grupo);
    lstDocumentos->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont fixa(QStringLiteral("Liberation Mono"));
    fixa.setStyleHint(QFont::Monospace);
    lstDocumentos->setFont(fixa);
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), grupo);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), grupo);
    auto* gl = new QVBoxLayout(grupo);
    gl->addWidget(lstDocumentos);
    auto* gb = new QHBoxLayout;
    gb->addWidget(btnSelecionarTodos);
    gb->addStretch();
    gb->addWidget(btnBaixar);
    gl->addLayout(gb);

    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);

    auto* l = new QVBoxLayout(this);
    l->addLayout(datas);
    l->addLayout(form);
    l->addLayout(faixas);
    l->addWidget(grupo, 1);
    l->addLayout(botoes);
    resize(720, 640);

    // The keyboard road: the page from top to bottom.
    QList<QWidget*> ordem{edtDataContabil, edtDataPagamento, edtDataLancamento, cbxFluxo, cbxHistorico, cbxTipoDocumento,
                          cbxContabil, cbxCaixa, edtEmissaoInicial, edtEmissaoFinal, edtVencimentoInicial, edtVencimentoFinal,
                          edtClienteInicial, edtClienteFinal, edtCheque, chkSomenteAvista, btnOk, lstDocumentos,
                          btnSelecionarTodos, btnBaixar, btnCancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        if (!qobject_cast<QPushButton*>(w) && w != lstDocumentos)
            w->installEventFilter(this);

    connect(btnOk, &QPushButton::clicked, this, &TFoBaixaAutomatica::Ok);
    connect(btnSelecionarTodos, &QPushButton::clicked, this, &TFoBaixaAutomatica::SelecionarTodos);
    connect(btnBaixar, &QPushButton::clicked, this, &TFoBaixaAutomatica::Baixar);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    // A changed choice of titles empties both lists.
    m_vistaTipo = cbxTipoDocumento->view();
    m_vistaTipo->installEventFilter(this);
    for (QDateEdit* e : {edtEmissaoInicial, edtEmissaoFinal, edtVencimentoInicial, edtVencimentoFinal})
        connect(e, &QDateEdit::dateChanged, this, &TFoBaixaAutomatica::limpaListas);
    connect(chkSomenteAvista, &QCheckBox::clicked, this, &TFoBaixaAutomatica::limpaListas);
    carregaListas();
}

bool TFoBaixaAutomatica::eventFilter(QObject* o, QEvent* e)
{
    if (o == m_vistaTipo && e->type() == QEvent::Show)
        limpaListas();
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && qobject_cast<QWidget*>(o)) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TFoBaixaAutomatica::carregaListas()
{
    const int filial = Sessao().CodigoFilial;
    BaseDados& b = *m_base;
    for (const char* t : {"HISTCC.DB", "PLNCTAFC.DB", "TIPOD_CC.DB", "VENDEDOR.DB"})
        b.garanteDeclarada(QString::fromLatin1(t));
    preenche(cbxFluxo, b, QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE Filial = ? ORDER BY DESCRICAO"), {filial}, true);
    preenche(cbxHistorico, b, QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"), {}, false);
    preenche(cbxTipoDocumento, b, QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC ORDER BY TDOC_NOME"), {}, true);
    preenche(cbxCaixa, b, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE"), {filial}, true);
    BaseDados& lote = BaseLoteContabil(b);
    lote.garanteDeclarada(QStringLiteral("Contas.DB"));
    preenche(cbxContabil, lote,
             QStringLiteral("SELECT Cod_Reduz, NOME || ' - ' || CAST(Cod_Reduz AS TEXT) FROM Contas WHERE Filial = ? ORDER BY NOME"),
             {filial}, false);
}

void TFoBaixaAutomatica::limpaListas()
{
    lstDocumentos->clear();
    m_linhas.clear();
}

FiltroBaixaAutomatica TFoBaixaAutomatica::filtro() const
{
    FiltroBaixaAutomatica f;
    f.emissaoInicial = edtEmissaoInicial->date();
    f.emissaoFinal = edtEmissaoFinal->date();
    f.vencimentoInicial = edtVencimentoInicial->date();
    f.vencimentoFinal = edtVencimentoFinal->date();
    f.tdocCod = codigo(cbxTipoDocumento);
    f.clienteInicial = edtClienteInicial->text().toInt();
    f.clienteFinal = edtClienteFinal->text().toInt();
    f.somenteAvista = chkSomenteAvista->isChecked();
    return f;
}

DadosBaixaAutomatica TFoBaixaAutomatica::dados() const
{
    DadosBaixaAutomatica d;
    d.dataContabil = edtDataContabil->date();
    d.dataPagamento = edtDataPagamento->date();
    d.dataLancamento = edtDataLancamento->date();
    d.reduzido = codigo(cbxFluxo);
    d.codHisto = codigo(cbxHistorico);
    d.codContab = codigo(cbxContabil);
    d.codCaixa = codigo(cbxCaixa);
    d.nrCheque = edtCheque->text().trimmed();
    return d;
}

void TFoBaixaAutomatica::Ok()
{
    limpaListas();
    bool focoEmissao = false;
    if (!ListaBaixaAutomatica(*m_base, filtro(), edtDataPagamento->date(), edtDataLancamento->date(), &m_linhas, &focoEmissao)) {
        if (focoEmissao)
            edtEmissaoFinal->setFocus();
        return;
    }
    for (const LinhaBaixaAutomatica& l : m_linhas)
        lstDocumentos->addItem(l.texto);
    lstDocumentos->setFocus();
}

void TFoBaixaAutomatica::SelecionarTodos() { lstDocumentos->selectAll(); }

void TFoBaixaAutomatica::Baixar()
{
    const DadosBaixaAutomatica d = dados();
    if (d.codHisto == 0) {
        BaixaSelecionados(*m_base, d, m_linhas, {}, {});
        cbxHistorico->setFocus();
        return;
    }
    QList<int> selecionadas;
    for (int i = 0; i < lstDocumentos->count(); ++i)
        if (lstDocumentos->item(i)->isSelected())
            selecionadas << i;
    const bool ok = BaixaSelecionados(*m_base, d, m_linhas, selecionadas,
                                      [this](int i) { lstDocumentos->item(i)->setSelected(false); });
    // A stopped pass keeps the list: its unsettled lines stay selected.
    if (!ok)
        return;
    edtCheque->clear();
    limpaListas();
    btnCancelar->setFocus();
}
