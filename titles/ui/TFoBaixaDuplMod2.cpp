#include "titles/ui/TFoBaixaDuplMod2.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/BaixaPorNumero.h"
#include "titles/Duplicatas.h"
#include "titles/JurosMora.h"
#include "titles/LoteContabil.h"
#include "titles/ui/TFoBaixaDupli.h"
#include "titles/ui/TfoBaixaJuros.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QEvent>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaDuplMod2);
XEVA_REGISTRA_JANELA(TFoBaixaDuplMod3);

namespace {
constexpr int PapelCliente = Qt::UserRole + 1;
constexpr int PapelEntrada = Qt::UserRole + 2;
constexpr int PapelSistema = Qt::UserRole + 3;

QLabel* rotuloTotal(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(120);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QDateEdit* campoData(QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QStandardItem* valor(Dinheiro d)
{
    auto* i = new QStandardItem(d.formata());
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

QStandardItem* numero(qint64 n)
{
    auto* i = new QStandardItem(QString::number(n));
    i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}
}  // namespace

TFoBaixaDuplMod2::TFoBaixaDuplMod2(bool porNumero, QWidget* pai) : QWidget(pai), m_porNumero(porNumero)
{
    setObjectName(porNumero ? QStringLiteral("TFoBaixaDuplMod3") : QStringLiteral("TFoBaixaDuplMod2"));
    setWindowTitle(QStringLiteral("Baixa de Duplicatas"));
    setAttribute(Qt::WA_DeleteOnClose);
    m_base = &BaseDados::Norvel();
    m_titulos = new QStandardItemModel(this);
    m_baixas = new QStandardItemModel(this);
    paginas = new QStackedWidget(this);
    pagLista = new QWidget(paginas);
    pagBaixa = new QWidget(paginas);
    paginas->addWidget(pagLista);
    paginas->addWidget(pagBaixa);
    montaLista();
    montaBaixa();
    auto* l = new QVBoxLayout(this);
    l->addWidget(paginas);
    resize(900, 600);
}

QString TFoBaixaDuplMod2::janela() const { return m_porNumero ? JanelaBaixaMod3 : JanelaBaixaMod2; }

void TFoBaixaDuplMod2::montaLista()
{
    grdTitulos = CriaGradeLeitura(pagLista, m_titulos);
    edtBusca = new QLineEdit(pagLista);
    chkSoAberto = new QCheckBox(QStringLiteral("Só em aberto"), pagLista);
    lblCliente = new QLabel(pagLista);
    lblCliente->setMinimumWidth(250);
    lblCliente->setFrameShape(QFrame::StyledPanel);
    grdBaixas = CriaGradeLeitura(pagLista, m_baixas);
    grdBaixas->horizontalHeader()->setStretchLastSection(true);
    lblTotal = rotuloTotal(pagLista);
    lblLimite = rotuloTotal(pagLista);
    lblSaldo = rotuloTotal(pagLista);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), pagLista);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), pagLista);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), pagLista);
    btnSegundaVia = new QPushButton(QStringLiteral("2ª Via Carnê"), pagLista);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), pagLista);

    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(m_porNumero ? QStringLiteral("Duplicata") : QStringLiteral("Nº Regist."), pagLista));
    topo->addWidget(edtBusca);
    if (m_porNumero) {
        topo->addWidget(new QLabel(QStringLiteral("Cliente"), pagLista));
        topo->addWidget(lblCliente, 1);
        chkSoAberto->hide();
    } else {
        topo->addWidget(chkSoAberto);
        topo->addStretch();
        lblCliente->hide();
    }
    auto* totais = new QHBoxLayout;
    const QList<QPair<QString, QLabel*>> t{{QStringLiteral("Total em aberto"), lblTotal},
                                           {QStringLiteral("Limite"), lblLimite},
                                           {QStringLiteral("Saldo limite"), lblSaldo}};
    for (const auto& [texto, rotulo] : t) {
        auto* r = new QLabel(texto, pagLista);
        totais->addWidget(r);
        totais->addWidget(rotulo);
        r->setVisible(!m_porNumero);
        rotulo->setVisible(!m_porNumero);
    }
    totais->addStretch();
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnBaixar, btnExcluir, btnAlterar, btnSegundaVia})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnFechar);
    auto* l = new QVBoxLayout(pagLista);
    l->addLayout(topo);
    l->addWidget(grdTitulos, 3);
    l->addLayout(totais);
    l->addWidget(grdBaixas, 2);
    l->addLayout(botoes);
    setTabOrder(edtBusca, chkSoAberto);
    setTabOrder(chkSoAberto, grdTitulos);
    setTabOrder(grdTitulos, grdBaixas);
    setTabOrder(grdBaixas, btnBaixar);
    setTabOrder(btnBaixar, btnExcluir);
    setTabOrder(btnExcluir, btnAlterar);
    setTabOrder(btnAlterar, btnSegundaVia);
    setTabOrder(btnSegundaVia, btnFechar);

    connect(btnBaixar, &QPushButton::clicked, this, &TFoBaixaDuplMod2::BaixarClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFoBaixaDuplMod2::AlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFoBaixaDuplMod2::ExcluirClick);
    // The authentication dialog on the title, the strip preselected and the choice free.
    connect(btnSegundaVia, &QPushButton::clicked, this, [this] {
        ChaveDuplicata t;
        if (tituloAtual(&t))
            ImprimeAutenticacaoBaixa(*m_base, t, sequenciaAtual());
    });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(chkSoAberto, &QCheckBox::clicked, this, &TFoBaixaDuplMod2::AbreDuplicatasPorRegistro);
    if (!m_porNumero)
        connect(edtBusca, &QLineEdit::textEdited, this, [this](const QString& texto) {
            QStringList registros;
            for (int i = 0; i < m_titulos->rowCount(); ++i)
                registros << m_titulos->item(i, 0)->text();
            const int r = PosicaoPorPrefixo(registros, texto);
            if (r >= 0)
                grdTitulos->selectRow(r);
        });
    else
        connect(edtBusca, &QLineEdit::editingFinished, this, &TFoBaixaDuplMod2::SaiBusca);
    connect(grdTitulos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { carregaBaixas(); });
}

void TFoBaixaDuplMod2::montaBaixa()
{
    edtCodigo = new QLineEdit(pagBaixa);
    edtNome = new QLineEdit(pagBaixa);
    edtDocumento = new QLineEdit(pagBaixa);
    edtEntrada = new QLineEdit(pagBaixa);
    edtRegistro = new QLineEdit(pagBaixa);
    for (QLineEdit* e : {edtCodigo, edtNome, edtDocumento, edtEntrada, edtRegistro}) {
        e->setReadOnly(true);
        e->setFocusPolicy(Qt::NoFocus);
    }
    edtDataPag = campoData(pagBaixa);
    edtDataCon = campoData(pagBaixa);
    cmpHistorico = new CampoCodigoBaixa(pagBaixa);
    edtValor = new QLineEdit(pagBaixa);
    edtValor->setAlignment(Qt::AlignRight);
    edtValor->setMaximumWidth(130);
    cmpFluxo = new CampoCodigoBaixa(pagBaixa);
    cmpHistCaixa = new CampoCodigoBaixa(pagBaixa);
    cmpContraFluxo = new CampoCodigoBaixa(pagBaixa);
    cmpContabil = new CampoCodigoBaixa(pagBaixa);
    cmpBanco = new CampoCodigoBaixa(pagBaixa);
    edtCheque = new QLineEdit(pagBaixa);
    cmpOperador = new CampoCodigoBaixa(pagBaixa);
    edtObs = new QLineEdit(pagBaixa);
    grpDiasAtraso = new QGroupBox(QStringLiteral("Dias de Atraso"), pagBaixa);
    lblDiasAtraso = new QLabel(grpDiasAtraso);
    lblDiasAtraso->setAlignment(Qt::AlignCenter);
    auto* ld = new QVBoxLayout(grpDiasAtraso);
    ld->addWidget(lblDiasAtraso);
    btnOk = new QPushButton(QStringLiteral("OK"), pagBaixa);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pagBaixa);

    auto* cab = new QGridLayout;
    cab->addWidget(new QLabel(QStringLiteral("Codigo"), pagBaixa), 0, 0);
    cab->addWidget(edtCodigo, 1, 0);
    cab->addWidget(new QLabel(QStringLiteral("Nome"), pagBaixa), 0, 1);
    cab->addWidget(edtNome, 1, 1);
    cab->addWidget(new QLabel(QStringLiteral("Documento"), pagBaixa), 0, 2);
    cab->addWidget(edtDocumento, 1, 2);
    cab->addWidget(new QLabel(QStringLiteral("Entrada"), pagBaixa), 0, 3);
    cab->addWidget(edtEntrada, 1, 3);
    auto* lblRegistro = new QLabel(QStringLiteral("Num.Regist."), pagBaixa);
    cab->addWidget(lblRegistro, 0, 4);
    cab->addWidget(edtRegistro, 1, 4);
    cab->addWidget(grpDiasAtraso, 0, 5, 2, 1);
    cab->setColumnStretch(1, 1);
    lblRegistro->setVisible(!m_porNumero);
    edtRegistro->setVisible(!m_porNumero);

    auto* datas = new QHBoxLayout;
    datas->addWidget(edtDataPag);
    datas->addWidget(new QLabel(QStringLiteral("Data Contabil"), pagBaixa));
    datas->addWidget(edtDataCon);
    datas->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data da Baixa"), datas);
    form->addRow(QStringLiteral("Historico"), cmpHistorico);
    form->addRow(QStringLiteral("Valor"), edtValor);
    form->addRow(QStringLiteral("Fluxo Caixa"), cmpFluxo);
    form->addRow(QStringLiteral("Hist.Caixa"), cmpHistCaixa);
    form->addRow(QStringLiteral("Contra Part. Fluxo"), cmpContraFluxo);
    form->addRow(QStringLiteral("Cont.Part.Contabil"), cmpContabil);
    form->addRow(QStringLiteral("Banco"), cmpBanco);
    form->addRow(QStringLiteral("Cheque"), edtCheque);
    form->addRow(QStringLiteral("Operador"), cmpOperador);
    form->addRow(QStringLiteral("Observacao"), edtObs);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(pagBaixa);
    l->addLayout(cab);
    l->addLayout(form);
    l->addStretch();
    l->addLayout(botoes);

    const QList<QWidget*> ordem{edtDataPag, edtDataCon, cmpHistorico->codigo, cmpHistorico->lista, edtValor,
                                cmpFluxo->codigo, cmpFluxo->lista, cmpHistCaixa->codigo, cmpHistCaixa->lista,
                                cmpContraFluxo->codigo, cmpContraFluxo->lista, cmpContabil->codigo, cmpContabil->lista,
                                cmpBanco->codigo, cmpBanco->lista, edtCheque, cmpOperador->codigo, cmpOperador->lista,
                                edtObs, btnOk, btnCancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        if (!qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TFoBaixaDuplMod2::GravaBaixaDuplicata);
    connect(btnCancelar, &QPushButton::clicked, this, &TFoBaixaDuplMod2::CancelarClick);
}

void TFoBaixaDuplMod2::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    m_lembra = LembrancaBaixa();
    m_lembra.dataPag = m_lembra.dataCon = QDate::currentDate();
    carregaListas();
    paginas->setCurrentWidget(pagLista);
    if (!m_porNumero) {
        const DadosSessao& s = Sessao();
        const TotaisFilial t = TotalizaDuplicatasFilial(*m_base, s.CodigoFilial, s.SistemaAtual);
        auto fmt = [](Dinheiro d) { return QStringLiteral("%1").arg(d.formata(), 14); };
        lblTotal->setText(fmt(t.total));
        lblLimite->setText(fmt(t.limite));
        lblSaldo->setText(fmt(t.saldo));
    }
    carregaTitulos(nullptr);
    grdTitulos->setFocus();
}

void TFoBaixaDuplMod2::carregaListas()
{
    BaseDados& b = *m_base;
    const int filial = Sessao().CodigoFilial;
    for (const char* t : {"HISTCC.DB", "PLNCTAFC.DB", "Banco.DB", "VENDEDOR.DB"}) {
        Tabela x(b, QString::fromLatin1(t));
        x.abre();
    }
    const QString historicos = QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO");
    cmpHistorico->preenche(b, historicos, {});
    cmpHistCaixa->preenche(b, historicos, {});
    cmpContraFluxo->preenche(b, historicos, {});
    cmpFluxo->preenche(b, QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE Filial = ? ORDER BY DESCRICAO"), {filial});
    BaseDados& lote = BaseLoteContabil(b);
    {
        Tabela x(lote, QStringLiteral("Contas.DB"));
        x.abre();
    }
    cmpContabil->preenche(lote, QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME"), {filial});
    cmpBanco->preenche(b, QStringLiteral("SELECT Cod_Banco, NOME FROM Banco WHERE Filial = ? ORDER BY NOME"), {filial});
    cmpOperador->preenche(b, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR ORDER BY NOME_VENDE"), {});
}

void TFoBaixaDuplMod2::AbreDuplicatasPorRegistro()
{
    ChaveDuplicata t;
    const bool tinha = tituloAtual(&t);
    carregaTitulos(tinha ? &t : nullptr);
}

void TFoBaixaDuplMod2::carregaTitulos(const ChaveDuplicata* manter)
{
    const DadosSessao& s = Sessao();
    m_titulos->clear();
    auto adiciona = [this](QList<QStandardItem*> linha, const ChaveDuplicata& k) {
        linha[0]->setData(k.codClifor, PapelCliente);
        linha[0]->setData(k.dataEnt, PapelEntrada);
        linha[0]->setData(k.duplicata, Qt::UserRole);
        linha[0]->setData(k.sistema, PapelSistema);
        m_titulos->appendRow(linha);
    };
    if (!m_porNumero) {
        m_titulos->setHorizontalHeaderLabels({QStringLiteral("NUM.REGIST."), QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"),
                                              QStringLiteral("VALOR"), QStringLiteral("DATA_EMI"), QStringLiteral("DATA_VEN"),
                                              QStringLiteral("SALDO"), QStringLiteral("ATRAZO")});
        Consulta q(*m_base);
        ::AbreDuplicatasPorRegistro(*m_base, q, s.CodigoFilial, s.SistemaAtual, chkSoAberto->isChecked());
        while (q.proximo()) {
            const ChaveDuplicata k{s.CodigoFilial, q.texto(QStringLiteral("Sistema")), int(q.inteiro(QStringLiteral("Cod_Clifor"))),
                                   q.texto(QStringLiteral("Duplicata")), q.data(QStringLiteral("Data_Ent"))};
            adiciona({new QStandardItem(q.texto(QStringLiteral("Num_Regist"))), new QStandardItem(k.duplicata),
                      new QStandardItem(TextoData(k.dataEnt)), valor(q.dinheiro(QStringLiteral("Valor"))),
                      new QStandardItem(TextoData(q.data(QStringLiteral("Data_Emi")))),
                      new QStandardItem(TextoData(q.data(QStringLiteral("Data_Ven")))), valor(q.dinheiro(QStringLiteral("Saldo"))),
                      numero(qRound64(q.numero(QStringLiteral("Dias"))))},
                     k);
        }
    } else {
        m_titulos->setHorizontalHeaderLabels(
            {QStringLiteral("DUPLICATA"), QStringLiteral("DATA_ENT"), QStringLiteral("VALOR"), QStringLiteral("DATA_EMI"),
             QStringLiteral("DATA_VEN"), QStringLiteral("SALDO"), QStringLiteral("ATRAZO"), QStringLiteral("NOTA"),
             QStringLiteral("TDoc_Cod"), QStringLiteral("Dias Prorr."), QStringLiteral("Deságio"), QStringLiteral("Ad Valorem"),
             QStringLiteral("Tx.Cobrança"), QStringLiteral("Vlr. IOF"), QStringLiteral("Vlr.CPMF")});
        Tabela t(*m_base, QStringLiteral("Duplicat.DB"));
        t.defineFaixa({s.CodigoFilial, s.SistemaAtual}, {s.CodigoFilial, s.SistemaAtual});
        if (t.abre())
            for (t.primeiro(); !t.fim(); t.proximo()) {
                const ChaveDuplicata k = ChaveDoTitulo(t);
                adiciona({new QStandardItem(k.duplicata), new QStandardItem(TextoData(k.dataEnt)),
                          valor(t.dinheiro(QStringLiteral("VALOR"))), new QStandardItem(TextoData(t.data(QStringLiteral("DATA_EMI")))),
                          new QStandardItem(TextoData(t.data(QStringLiteral("DATA_VEN")))), valor(t.dinheiro(QStringLiteral("Saldo"))),
                          numero(qRound64(t.valor(QStringLiteral("Dias")).toDouble())), numero(t.inteiro(QStringLiteral("Nota"))),
                          numero(t.inteiro(QStringLiteral("TDoc_Cod"))),
                          numero(qRound64(t.valor(QStringLiteral("Dias_Prorr")).toDouble())),
                          valor(t.dinheiro(QStringLiteral("Vlr_Desag"))), valor(t.dinheiro(QStringLiteral("Vlr_AdVal"))),
                          valor(t.dinheiro(QStringLiteral("Taxa_Cobr"))), valor(t.dinheiro(QStringLiteral("Vlr_IOF"))),
                          valor(t.dinheiro(QStringLiteral("Vlr_CPMF")))},
                         k);
            }
    }
    int linha = m_titulos->rowCount() > 0 ? 0 : -1;
    if (manter)
        for (int i = 0; i < m_titulos->rowCount(); ++i) {
            const QStandardItem* it = m_titulos->item(i, 0);
            if (it->data(Qt::UserRole).toString() == manter->duplicata && it->data(PapelCliente).toInt() == manter->codClifor
                && it->data(PapelEntrada).toDate() == manter->dataEnt) {
                linha = i;
                break;
            }
        }
    if (linha >= 0)
        grdTitulos->selectRow(linha);
    carregaBaixas();
}

bool TFoBaixaDuplMod2::tituloAtual(ChaveDuplicata* t) const
{
    const int r = grdTitulos->currentIndex().row();
    if (r < 0 || r >= m_titulos->rowCount())
        return false;
    const QStandardItem* it = m_titulos->item(r, 0);
    *t = {Sessao().CodigoFilial, it->data(PapelSistema).toString(), it->data(PapelCliente).toInt(), it->data(Qt::UserRole).toString(),
          it->data(PapelEntrada).toDate()};
    return true;
}

int TFoBaixaDuplMod2::sequenciaAtual() const
{
    const int r = grdBaixas->currentIndex().row();
    return r < 0 || r >= m_baixas->rowCount() ? 0 : m_baixas->item(r, 1)->text().toInt();
}

void TFoBaixaDuplMod2::carregaBaixas()
{
    m_baixas->clear();
    m_baixas->setHorizontalHeaderLabels({QStringLiteral("DATA_PAG"), QStringLiteral("Seq"), QStringLiteral("DATA_CON"),
                                         QStringLiteral("VALOR"), QStringLiteral("OBS1"), QStringLiteral("DATA"), QStringLiteral("HST")});
    ChaveDuplicata t;
    const bool tem = tituloAtual(&t);
    if (m_porNumero)
        lblCliente->setText(tem ? Consulta::escalar(*m_base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                    {t.filial, t.codClifor})
                                      .toString()
                                : QString());
    if (tem) {
        Tabela b(*m_base, QStringLiteral("BAIXADPL.DB"));
        b.defineFaixa(t.valores(), t.valores());
        if (b.abre())
            for (b.primeiro(); !b.fim(); b.proximo())
                m_baixas->appendRow({new QStandardItem(TextoData(b.data(QStringLiteral("DATA_PAG")))),
                                     numero(b.inteiro(QStringLiteral("Num_Seq"))),
                                     new QStandardItem(TextoData(b.data(QStringLiteral("DATA_CON")))),
                                     valor(b.dinheiro(QStringLiteral("VALOR"))), new QStandardItem(b.texto(QStringLiteral("OBS1"))),
                                     new QStandardItem(TextoData(b.data(QStringLiteral("DATA_LANC")))),
                                     numero(b.inteiro(QStringLiteral("Cod_Histo")))});
    }
    if (m_baixas->rowCount() > 0)
        grdBaixas->selectRow(m_baixas->rowCount() - 1);
    // Nothing to change or delete on a title without settlements.
    btnAlterar->setEnabled(m_baixas->rowCount() > 0);
    btnExcluir->setEnabled(m_baixas->rowCount() > 0);
}

void TFoBaixaDuplMod2::SaiBusca()
{
    const DadosSessao& s = Sessao();
    const ChaveDuplicata k = LocalizaDuplicataPorNumero(*m_base, s.CodigoFilial, s.SistemaAtual, edtBusca->text());
    if (!k.duplicata.isEmpty() || k.codClifor)
        carregaTitulos(&k);
}

void TFoBaixaDuplMod2::BaixarClick()
{
    ChaveDuplicata t;
    if (!tituloAtual(&t))
        return;
    DadosBaixa d;
    if (!IniciaBaixaPorNumero(*m_base, t, m_lembra, &d))
        return;
    carregaTitulos(&t);
    mostraBaixa(d);
}

void TFoBaixaDuplMod2::AlterarClick()
{
    ChaveDuplicata t;
    if (!tituloAtual(&t))
        return;
    DadosBaixa d;
    if (!IniciaAlteracaoPorNumero(*m_base, t, sequenciaAtual(), &d))
        return;
    mostraBaixa(d);
}

void TFoBaixaDuplMod2::ExcluirClick()
{
    ChaveDuplicata t;
    if (!tituloAtual(&t))
        return;
    ExcluiBaixaPorNumero(*m_base, t, sequenciaAtual(), janela());
    carregaTitulos(&t);
}

void TFoBaixaDuplMod2::mostraBaixa(const DadosBaixa& d)
{
    m_dados = d;
    m_juros.reset();
    const int edicao = Sessao().EdicaoFilial;
    const int r = grdTitulos->currentIndex().row();
    edtCodigo->setText(QString::number(d.titulo.codClifor));
    edtNome->setText(Consulta::escalar(*m_base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                       {d.titulo.filial, d.titulo.codClifor})
                         .toString());
    edtDocumento->setText(d.titulo.duplicata);
    edtEntrada->setText(TextoData(d.titulo.dataEnt));
    edtRegistro->setText(!m_porNumero && r >= 0 ? m_titulos->item(r, 0)->text() : QString());
    mostraCampos(d);
    edtObs->setText(d.obs1);
    m_diasTitulo = qRound64(Consulta::escalar(*m_base,
                                              QStringLiteral("SELECT Dias FROM Duplicat WHERE ")
                                              + ChaveDuplicata::condicao(),
                                              d.titulo.valores())
                                .toDouble());
    grpDiasAtraso->setVisible(EdicaoJurosPorNumero(edicao));
    lblDiasAtraso->setText(QString::number(m_diasTitulo));
    paginas->setCurrentWidget(pagBaixa);
    cmpHistorico->setFocus();
}

DadosBaixa TFoBaixaDuplMod2::dadosDaTela() const
{
    DadosBaixa d = m_dados;
    leCampos(d);
    d.obs1 = edtObs->text();
    return d;
}

bool TFoBaixaDuplMod2::EntraValor()
{
    const int edicao = Sessao().EdicaoFilial;
    if (m_emJuros || m_juros || !AbreJurosPorNumero(edicao, m_dados, m_diasTitulo))
        return true;
    edtValor->setReadOnly(true);
    m_emJuros = true;
    const double taxa =
        Consulta::escalar(*m_base, QStringLiteral("SELECT Taxa_Mes FROM CRECFG WHERE Filial = ?"), {m_dados.titulo.filial})
            .toDouble();
    const std::optional<RecebimentoJuros> r =
        PedeJurosBaixa(this, m_dados, Dinheiro::deTexto(edtValor->text()), int(m_diasTitulo), taxa, edicao);
    m_emJuros = false;
    if (!r) {
        CancelarClick();
        return false;
    }
    edtValor->setText(r->principal.formata());
    m_juros = r->juros;
    return true;
}

void TFoBaixaDuplMod2::GravaBaixaDuplicata()
{
    // A late title's interest is worked out for this settlement before it is posted.
    if (!EntraValor())
        return;
    const DadosBaixa d = dadosDaTela();
    if (!GravaBaixaPorNumero(*m_base, d, m_juros, janela(), m_lembra))
        return;
    const ChaveDuplicata t = d.titulo;
    voltaParaLista();
    carregaTitulos(&t);
}

void TFoBaixaDuplMod2::CancelarClick() { voltaParaLista(); }

void TFoBaixaDuplMod2::voltaParaLista()
{
    m_dados = DadosBaixa();
    m_juros.reset();
    paginas->setCurrentWidget(pagLista);
    grdTitulos->setFocus();
}

bool TFoBaixaDuplMod2::eventFilter(QObject* o, QEvent* e)
{
    if (paginas->currentWidget() == pagBaixa) {
        if (e->type() == QEvent::FocusIn && o == edtValor)
            EntraValor();
        else if (e->type() == QEvent::FocusOut && o == edtDataPag)
            edtDataCon->setDate(edtDataPag->date());
        if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
            return true;
    }
    return QWidget::eventFilter(o, e);
}
