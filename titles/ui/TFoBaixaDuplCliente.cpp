#include "titles/ui/TFoBaixaDuplCliente.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "titles/BaixaCliente.h"
#include "titles/LoteContabil.h"
#include "titles/ui/TfoCalculaTroco.h"

#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaDuplCliente);

namespace {
void preenche(QComboBox* c, BaseDados& b, const QString& tabela, const QString& sql, const QVariantList& v, bool vazio)
{
    {
        Tabela t(b, tabela);
        t.abre();
    }
    c->clear();
    if (vazio)
        c->addItem(QString(), 0);
    Consulta q(b, sql, v);
    if (q.executa())
        while (q.proximo())
            c->addItem(q.valor(1).toString(), q.valor(0).toInt());
    c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

int codigo(const QComboBox* c) { return c->currentIndex() < 0 ? 0 : c->currentData().toInt(); }
}  // namespace

TFoBaixaDuplCliente::TFoBaixaDuplCliente(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoBaixaDuplCliente"));
    setWindowTitle(QStringLiteral("Baixa Automática de Documentos"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto data = [this] {
        auto* d = new QDateEdit(QDate::currentDate(), this);
        d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
        d->setCalendarPopup(true);
        d->setMaximumWidth(140);
        return d;
    };
    edtDataCon = data();
    edtDataPag = data();
    edtDataLanc = data();
    auto lista = [this] {
        auto* c = new QComboBox(this);
        c->setMinimumWidth(260);
        return c;
    };
    cbxFluxo = lista();
    cbxHistorico = lista();
    cbxTipoDoc = lista();
    cbxContabil = lista();
    cbxCliente = lista();
    cbxOperador = lista();
    grpDocumentos = new QGroupBox(QStringLiteral("Selecione os Documentos"), this);
    lstDocumentos = new QListWidget(grpDocumentos);
    lstDocumentos->setSelectionMode(QAbstractItemView::MultiSelection);
    QFont mono(QStringLiteral("Liberation Mono"));
    mono.setStyleHint(QFont::Monospace);
    lstDocumentos->setFont(mono);
    btnSelecionarTodos = new QPushButton(QStringLiteral("Selecionar Todos"), grpDocumentos);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), grpDocumentos);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cliente"), cbxCliente);
    form->addRow(QStringLiteral("Data Contábil"), edtDataCon);
    form->addRow(QStringLiteral("Data Pagamento"), edtDataPag);
    form->addRow(QStringLiteral("Data Lançamento"), edtDataLanc);
    form->addRow(QStringLiteral("Cód.Fluxo Caixa"), cbxFluxo);
    form->addRow(QStringLiteral("Histórico p/Baixa"), cbxHistorico);
    form->addRow(QStringLiteral("Tipo Documento"), cbxTipoDoc);
    form->addRow(QStringLiteral("Cont.Part.Contabil"), cbxContabil);
    form->addRow(QStringLiteral("Operador"), cbxOperador);
    auto* bg = new QHBoxLayout;
    bg->addWidget(btnSelecionarTodos);
    bg->addStretch();
    bg->addWidget(btnBaixar);
    auto* lg = new QVBoxLayout(grpDocumentos);
    lg->addWidget(lstDocumentos);
    lg->addLayout(bg);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addLayout(botoes);
    l->addWidget(grpDocumentos, 1);
    const QList<QWidget*> ordem{cbxCliente, edtDataCon, edtDataPag, edtDataLanc, cbxFluxo, cbxHistorico, cbxTipoDoc,
                                cbxContabil, cbxOperador, btnOk, lstDocumentos, btnSelecionarTodos, btnBaixar, btnCancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (int i = 0; i < 9; ++i)
        ordem[i]->installEventFilter(this);
    cbxTipoDoc->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TFoBaixaDuplCliente::OkClick);
    connect(btnSelecionarTodos, &QPushButton::clicked, this, &TFoBaixaDuplCliente::SelecionarTodosClick);
    connect(btnBaixar, &QPushButton::clicked, this, &TFoBaixaDuplCliente::BaixarClick);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    // Choosing another document type empties the lists.
    connect(cbxTipoDoc, &QComboBox::activated, this, [this] { limpaListas(); });
    resize(640, 620);
    DefineJanelaCalculaTroco([this](Dinheiro total) {
        TfoCalculaTroco dlg(total, this);
        dlg.exec();
    });
}

TFoBaixaDuplCliente::~TFoBaixaDuplCliente() { DefineJanelaCalculaTroco(nullptr); }

void TFoBaixaDuplCliente::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_carregada)
        return;
    m_carregada = true;
    BaseDados& b = BaseDados::Norvel();
    const DadosSessao& s = Sessao();
    preenche(cbxCliente, b, QStringLiteral("Clifor.DB"), SqlClientesBaixaCliente(), {s.CodigoFilial, s.SistemaAtual}, false);
    preenche(cbxFluxo, b, QStringLiteral("PLNCTAFC.DB"),
             QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE Filial = ? ORDER BY DESCRICAO"), {s.CodigoFilial}, false);
    preenche(cbxHistorico, b, QStringLiteral("HISTCC.DB"), QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO"),
             {}, false);
    preenche(cbxTipoDoc, b, QStringLiteral("TIPOD_CC.DB"), QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC ORDER BY TDOC_NOME"),
             {}, true);
    BaseDados& lote = BaseLoteContabil(b);
    preenche(cbxContabil, lote, QStringLiteral("Contas.DB"),
             QStringLiteral("SELECT Cod_Reduz, NOME || ' - ' || Cod_Reduz FROM Contas WHERE Filial = ? ORDER BY NOME"),
             {s.CodigoFilial}, true);
    preenche(cbxOperador, b, QStringLiteral("VENDEDOR.DB"),
             QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE"), {s.CodigoFilial}, false);
    cbxCliente->setFocus();
}

bool TFoBaixaDuplCliente::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TFoBaixaDuplCliente::limpaListas()
{
    lstDocumentos->clear();
    chaves.clear();
}

void TFoBaixaDuplCliente::OkClick()
{
    const DadosSessao& s = Sessao();
    limpaListas();
    for (const TituloCliente& t :
         ListaTitulosCliente(BaseDados::Norvel(), s.CodigoFilial, s.SistemaAtual, codigo(cbxCliente), codigo(cbxTipoDoc))) {
        lstDocumentos->addItem(t.linha);
        chaves << t.linhaChave;
    }
}

void TFoBaixaDuplCliente::SelecionarTodosClick() { lstDocumentos->selectAll(); }

void TFoBaixaDuplCliente::BaixarClick()
{
    const DadosSessao& s = Sessao();
    DadosBaixaCliente d;
    d.codClifor = codigo(cbxCliente);
    d.dataCon = edtDataCon->date();
    d.dataPag = edtDataPag->date();
    d.dataLanc = edtDataLanc->date();
    d.reduzido = codigo(cbxFluxo);
    d.codHisto = codigo(cbxHistorico);
    d.codContab = codigo(cbxContabil);
    d.codCaixa = codigo(cbxOperador);
    for (int i = 0; i < lstDocumentos->count() && i < chaves.size(); ++i)
        if (lstDocumentos->item(i)->isSelected())
            d.titulos << ChaveDaLinha(s.CodigoFilial, chaves[i]);
    if (d.titulos.isEmpty())
        return;
    BaixaDuplicatasCliente(BaseDados::Norvel(), d);
    limpaListas();
    btnCancelar->setFocus();
}
