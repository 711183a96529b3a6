/*
 * Lets the user settle a customer's receivable titles in one window: a customer list, a titles
 * panel showing the selected title's settlements and the customer's totals, and a page for
 * entering or changing one settlement. A stacked widget holds two pages. The list page switches
 * between the customer panel and the titles panel. The settlement page is filled by mostraBaixa
 * from a DadosBaixa prepared by IniciaBaixa or IniciaAlteracaoBaixa, and dadosDaTela reads it back
 * when the settlement is saved. Loading follows the selection: the current customer fills
 * m_titulos, the current title fills m_baixas, and the current settlement row decides whether the
 * receipt button is enabled. State shared between steps is held in m_dados (the settlement being
 * edited), m_lembra (passed to and updated by IniciaBaixa and the save) and m_base, which is
 * chosen on first show, so definePreset and defineBase only take effect if called before the
 * window is first shown.
 */
#include "titles/ui/TFoBaixaDupli.h"

#include "titles/EdicoesTitulos.h"
#include "core/Rotinas.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Empresas.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"
#include "core/TDMMovPed.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/JurosMora.h"
#include "titles/SpcRecibos.h"
#include "titles/ui/TfoBaixaJuros.h"
#include "titles/ui/TfoLancaContabil.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>
#include <memory>

XEVA_REGISTRA_JANELA(TFoBaixaDupli);

namespace {
// Money is shown through Dinheiro's own formatting in every grid cell and label, so all columns
// match.
QString valorTexto(Dinheiro d) { return d.formata(); }
// Parses the editor's text back into money; the settlement page uses this for the value, received
// and discount fields.
Dinheiro valorDe(const QLineEdit* e) { return Dinheiro::deTexto(e->text()); }
}  // namespace

TFoBaixaDupli::TFoBaixaDupli(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoBaixaDupli"));
    setWindowTitle(QStringLiteral("Baixa de Duplicatas"));
    // The widget is deleted when it closes, so the destructor runs as soon as the window is
    // closed.
    setAttribute(Qt::WA_DeleteOnClose);
    m_clientes = new QStandardItemModel(this);
    m_titulos = new QStandardItemModel(this);
    m_baixas = new QStandardItemModel(this);
    // Page order matters only through setCurrentWidget: pagLista is added first and pagBaixa
    // second, and the code always switches pages by pointer, never by index.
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
    // Kept for the whole life of the window and handed to JanelaLancaContabilDaPostagem on each
    // save.
    janelaLancaContabil = DialogoLancaContabil();
}

TFoBaixaDupli::~TFoBaixaDupli()
{
    // The invoice and customer the second copy positioned.
    if (DMMovPed) {
        // Runs only when the program's DMMovPed exists; the closes happen on the shared module,
        // not on a private copy.
        DMMovPed->TNotas.fecha();
        DMMovPed->TClifor.fecha();
    }
}

void TFoBaixaDupli::montaLista()
{
    // Customer panel
    pnlClientes = new QWidget(pagLista);
    edtCodigo = new QLineEdit(pnlClientes);
    edtNome = new QLineEdit(pnlClientes);
    edtFantasia = new QLineEdit(pnlClientes);
    // Read-only grids on item models; each grid's selection model drives the loading chain wired
    // at the end of montaLista.
    grdClientes = CriaGradeLeitura(pnlClientes, m_clientes);
    cbxContabilidade = new QComboBox(pnlClientes);
    btnOkCliente = new QPushButton(QStringLiteral("OK"), pnlClientes);
    btnFecharCliente = new QPushButton(QStringLiteral("Fechar"), pnlClientes);
    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), pnlClientes));
    busca->addWidget(edtCodigo);
    busca->addWidget(new QLabel(QStringLiteral("Nome"), pnlClientes));
    busca->addWidget(edtNome, 2);
    busca->addWidget(new QLabel(QStringLiteral("Fantasia"), pnlClientes));
    busca->addWidget(edtFantasia, 1);
    auto* rodape = new QHBoxLayout;
    auto* lblContab = new QLabel(QStringLiteral("Contabilidade"), pnlClientes);
    lblContab->setObjectName(QStringLiteral("lblContabilidade"));
    rodape->addWidget(lblContab);
    rodape->addWidget(cbxContabilidade, 1);
    rodape->addStretch();
    rodape->addWidget(btnOkCliente);
    rodape->addWidget(btnFecharCliente);
    auto* lc = new QVBoxLayout(pnlClientes);
    lc->addLayout(busca);
    lc->addWidget(grdClientes, 1);
    lc->addLayout(rodape);

    // Titles panel
    pnlTitulos = new QWidget(pagLista);
    grdTitulos = CriaGradeLeitura(pnlTitulos, m_titulos);
    edtDuplicata = new QLineEdit(pnlTitulos);
    chkSoAberto = new QCheckBox(QStringLiteral("Só em aberto"), pnlTitulos);
    grdBaixas = CriaGradeLeitura(pnlTitulos, m_baixas);
    // The settlement grid opens its own menu so that the "problem" action can be enabled per row
    // before the menu pops up.
    grdBaixas->setContextMenuPolicy(Qt::CustomContextMenu);
    grdTitulos->horizontalHeader()->setStretchLastSection(true);
    grdBaixas->horizontalHeader()->setStretchLastSection(true);
    menuBaixas = new QMenu(this);
    QAction* comProblema = menuBaixas->addAction(QStringLiteral("Excluir Baixa com problema"));
    QAction* generico = menuBaixas->addAction(QStringLiteral("Imprimir Recibo Genérico"));
    lblVencido = RotuloTotalBaixa(pnlTitulos);
    lblVencer = RotuloTotalBaixa(pnlTitulos);
    lblTotal = RotuloTotalBaixa(pnlTitulos);
    lblLimite = RotuloTotalBaixa(pnlTitulos);
    lblSaldo = RotuloTotalBaixa(pnlTitulos);
    btnRecibo = new QPushButton(QStringLiteral("Recibo"), pnlTitulos);
    btnBaixar = new QPushButton(QStringLiteral("Baixar"), pnlTitulos);
    btnExcluir = new QPushButton(QStringLiteral("Excluir"), pnlTitulos);
    btnAlterar = new QPushButton(QStringLiteral("Alterar"), pnlTitulos);
    btnVoltar = new QPushButton(QStringLiteral("Voltar"), pnlTitulos);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), pnlTitulos);
    btnSegundaVia = new QPushButton(QStringLiteral("2ª Via Carnê"), pnlTitulos);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Duplicata"), pnlTitulos));
    topo->addWidget(edtDuplicata);
    topo->addWidget(chkSoAberto);
    topo->addStretch();
    auto* totais = new QGridLayout;
    // Each caption goes in row 0 and its value label in row 1 of the same column, so the five
    // totals line up side by side.
    const QList<QPair<QString, QLabel*>> t{{QStringLiteral("Vencido"), lblVencido}, {QStringLiteral("Vencer"), lblVencer},
                                           {QStringLiteral("Total"), lblTotal}, {QStringLiteral("Limite"), lblLimite},
                                           {QStringLiteral("Saldo"), lblSaldo}};
    for (int i = 0; i < t.size(); ++i) {
        totais->addWidget(new QLabel(t[i].first, pnlTitulos), 0, i);
        totais->addWidget(t[i].second, 1, i);
    }
    auto* botoes = new QHBoxLayout;
    for (QPushButton* b : {btnRecibo, btnBaixar, btnExcluir, btnAlterar, btnSegundaVia})
        botoes->addWidget(b);
    botoes->addStretch();
    botoes->addWidget(btnVoltar);
    botoes->addWidget(btnFechar);
    auto* lt = new QVBoxLayout(pnlTitulos);
    lt->addLayout(topo);
    lt->addWidget(grdTitulos, 3);
    lt->addWidget(grdBaixas, 2);
    lt->addLayout(totais);
    lt->addLayout(botoes);

    // Both panels share the list page; the code shows one and hides the other, so they never
    // appear together.
    auto* l = new QVBoxLayout(pagLista);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(pnlClientes);
    l->addWidget(pnlTitulos);

    connect(btnOkCliente, &QPushButton::clicked, this, &TFoBaixaDupli::OkClienteClick);
    // The customer panel's Fechar closes without the pending-receipt check; the titles panel's
    // Fechar below refuses while a receipt is still due.
    connect(btnFecharCliente, &QPushButton::clicked, this, &QWidget::close);
    connect(btnBaixar, &QPushButton::clicked, this, &TFoBaixaDupli::BaixarClick);
    connect(btnAlterar, &QPushButton::clicked, this, &TFoBaixaDupli::AlterarClick);
    connect(btnExcluir, &QPushButton::clicked, this, &TFoBaixaDupli::ExcluirClick);
    connect(btnVoltar, &QPushButton::clicked, this, &TFoBaixaDupli::VoltarClick);
    connect(btnFechar, &QPushButton::clicked, this, [this] {
        // Printing the receipt through the Recibo button is the only place in this window that
        // clears the flag.
        if (m_lembra.reciboPendente) {
            Dialogo().mensagem(QStringLiteral("Você deve imprimir o recibo!"));
            return;
        }
        close();
    });
    connect(btnRecibo, &QPushButton::clicked, this, [this] {
        ChaveDuplicata tt;
        // A receipt needs a selected title and a settlement row with a positive sequence number;
        // sequenciaAtual returns 0 when no settlement row is current.
        if (!tituloAtual(&tt) || sequenciaAtual() <= 0)
            return;
        // The pending flag is cleared only when printing reports success, so a failed print still
        // blocks leaving.
        if (ImprimeReciboBaixa(*m_base, tt, sequenciaAtual()))
            m_lembra.reciboPendente = false;
    });
    connect(btnSegundaVia, &QPushButton::clicked, this, [this] {
        ChaveDuplicata tt;
        if (!tituloAtual(&tt))
            return;
        // The program's invoice module when it reads this window's database; else one of our own.
        std::unique_ptr<TDMMovPed> proprio;
        // The module is compared by database address, so a DMMovPed bound to another database is
        // never reused here.
        TDMMovPed* dm = DMMovPed && &DMMovPed->base() == m_base ? DMMovPed : nullptr;
        if (!dm) {
            // The private copy is owned by the unique_ptr and destroyed when the lambda returns,
            // after the booklet call.
            proprio = std::make_unique<TDMMovPed>(*m_base);
            dm = proprio.get();
        }
        // A sequence of 0 is passed when no settlement row is current.
        SegundaViaCarne(*m_base, *dm, Sessao().EdicaoFilial, tt, sequenciaAtual());
    });
    // Reloading keeps the selected title if it is still in the new list, for example after "open
    // only" is unchecked.
    connect(chkSoAberto, &QCheckBox::clicked, this, &TFoBaixaDupli::AbreDuplicatasCliente);
    connect(edtDuplicata, &QLineEdit::textEdited, this, [this](const QString& texto) {
        // Jumps to the first title whose number starts with the typed text, ignoring case; with no
        // match the selection stays where it was.
        for (int i = 0; i < m_titulos->rowCount(); ++i)
            if (m_titulos->item(i, 0)->text().startsWith(texto, Qt::CaseInsensitive)) {
                grdTitulos->selectRow(i);
                break;
            }
    });
    // Changing the title reloads its settlements, which in turn refreshes the receipt button
    // through carregaBaixas.
    connect(grdTitulos->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { carregaBaixas(); });
    connect(grdBaixas->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { habilitaRecibo(); });
    connect(grdBaixas, &QWidget::customContextMenuRequested, this, [this, comProblema](const QPoint& p) {
        // Only a settlement missing one of its dates counts as a problem.
        const int r = grdBaixas->currentIndex().row();
        bool problema = false;
        if (r >= 0)
            for (int c : {1, 2, 3})
                problema = problema || m_baixas->item(r, c)->text().isEmpty();
        comProblema->setEnabled(problema);
        menuBaixas->popup(grdBaixas->viewport()->mapToGlobal(p));
    });
    connect(comProblema, &QAction::triggered, this, &TFoBaixaDupli::ExcluirComProblemaClick);
    connect(generico, &QAction::triggered, this, [this] {
        ChaveDuplicata tt;
        if (tituloAtual(&tt) && sequenciaAtual() > 0)
            ImprimeReciboGenerico(*m_base, tt, sequenciaAtual());
    });
    // Incremental search over the customer grid, checked in row order. Column 0 compares numbers
    // and the others compare text without case. The first row whose value is not below the typed
    // text is selected. With codes 5, 12 and 40, typing "20" selects 40. Typing "99" matches
    // nothing, so the last row is selected.
    auto buscaCliente = [this](int coluna, const QString& texto) {
        for (int i = 0; i < m_clientes->rowCount(); ++i) {
            const QString v = m_clientes->item(i, coluna)->text();
            const bool achou = coluna == 0 ? v.toInt() >= texto.toInt() : v.compare(texto, Qt::CaseInsensitive) >= 0;
            if (achou) {
                grdClientes->selectRow(i);
                return;
            }
        }
        if (m_clientes->rowCount() > 0)
            grdClientes->selectRow(m_clientes->rowCount() - 1);
    };
    connect(edtCodigo, &QLineEdit::textEdited, this, [buscaCliente](const QString& t) { buscaCliente(0, t); });
    connect(edtNome, &QLineEdit::textEdited, this, [buscaCliente](const QString& t) { buscaCliente(1, t); });
    connect(edtFantasia, &QLineEdit::textEdited, this, [buscaCliente](const QString& t) { buscaCliente(2, t); });
    // showEvent disables OK while the company box is shown, so a company must be picked from the
    // box before the customer can be confirmed.
    connect(cbxContabilidade, &QComboBox::activated, this, [this] { btnOkCliente->setEnabled(true); });
}

void TFoBaixaDupli::montaBaixa()
{
    edtCliente = new QLineEdit(pagBaixa);
    // Customer and title fields on this page are only shown, filled by mostraBaixa from the
    // prepared settlement.
    edtCliente->setReadOnly(true);
    edtTitulo = new QLineEdit(pagBaixa);
    edtTitulo->setReadOnly(true);
    criaCampos(pagBaixa);
    edtValorRecebido = CampoValorBaixa(pagBaixa);
    edtTroco = CampoValorBaixa(pagBaixa);
    // Change is computed on leaving the received field, never typed.
    edtTroco->setReadOnly(true);
    cmpDadir = new CampoCodigoBaixa(pagBaixa);
    cmpNegocio = new CampoCodigoBaixa(pagBaixa);
    edtObs1 = new QLineEdit(pagBaixa);
    // Both observation lines are capped at 100 characters each.
    edtObs1->setMaxLength(100);
    edtObs2 = new QLineEdit(pagBaixa);
    edtObs2->setMaxLength(100);
    grpDesconto = new QGroupBox(QStringLiteral(" Desconto "), pagBaixa);
    edtDesconto = CampoValorBaixa(grpDesconto);
    chkPercentual = new QCheckBox(QStringLiteral("Percentual"), grpDesconto);
    chkValorDesconto = new QCheckBox(QStringLiteral("Valor"), grpDesconto);
    lblValorDesconto = new QLabel(grpDesconto);
    auto* ld = new QHBoxLayout(grpDesconto);
    ld->addWidget(edtDesconto);
    ld->addWidget(chkPercentual);
    ld->addWidget(chkValorDesconto);
    ld->addWidget(lblValorDesconto);
    grpDiasAtraso = new QGroupBox(QStringLiteral("Dias de Atraso"), pagBaixa);
    lblDiasAtraso = new QLabel(grpDiasAtraso);
    lblDiasAtraso->setAlignment(Qt::AlignCenter);
    (new QHBoxLayout(grpDiasAtraso))->addWidget(lblDiasAtraso);
    btnOk = new QPushButton(QStringLiteral("OK"), pagBaixa);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), pagBaixa);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Cliente"), edtCliente);
    f->addRow(QStringLiteral("Duplicata"), edtTitulo);
    linhasCampos(f, pagBaixa);
    auto* receb = new QHBoxLayout;
    receb->addWidget(edtValorRecebido);
    receb->addWidget(new QLabel(QStringLiteral("Troco"), pagBaixa));
    receb->addWidget(edtTroco);
    receb->addStretch();
    f->addRow(QStringLiteral("Valor Recebido"), receb);
    f->addRow(QStringLiteral("Dadir Pagto."), cmpDadir);
    f->addRow(QStringLiteral("Cod. Negócio"), cmpNegocio);
    f->addRow(QStringLiteral("Observacao"), edtObs1);
    f->addRow(QString(), edtObs2);
    auto* lado = new QVBoxLayout;
    lado->addWidget(grpDesconto);
    lado->addWidget(grpDiasAtraso);
    lado->addStretch();
    auto* corpo = new QHBoxLayout;
    corpo->addLayout(f, 3);
    corpo->addLayout(lado, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(btnOk);
    botoes->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(pagBaixa);
    l->addLayout(corpo);
    l->addLayout(botoes);

    connect(btnOk, &QPushButton::clicked, this, &TFoBaixaDupli::GravaBaixaDuplicata);
    connect(btnCancelar, &QPushButton::clicked, this, &TFoBaixaDupli::CancelarClick);
    // Percentage and fixed value are exclusive: checking one unchecks the other, though both may
    // be left unchecked. Every click recomputes the shown discount.
    connect(chkPercentual, &QCheckBox::clicked, this, [this](bool m) {
        if (m)
            chkValorDesconto->setChecked(false);
        mostraDesconto();
    });
    connect(chkValorDesconto, &QCheckBox::clicked, this, [this](bool m) {
        if (m)
            chkPercentual->setChecked(false);
        mostraDesconto();
    });
    // The discount amount is recomputed when the user leaves the discount field, not on each
    // keystroke.
    connect(edtDesconto, &QLineEdit::editingFinished, this, &TFoBaixaDupli::mostraDesconto);
    // These filters feed eventFilter: entering the value field may open the interest dialog,
    // leaving the received field computes change, and leaving the payment date copies it to the
    // accounting date. Enter moves focus onward only inside these three fields.
    edtValor->installEventFilter(this);
    edtValorRecebido->installEventFilter(this);
    edtDataPag->installEventFilter(this);
}

ContextoBaixa TFoBaixaDupli::contexto() const
{
    // The accounting company chosen on the form: its folder on the alias's drive.
    const bool escolhida = cbxContabilidade->isVisible() && cbxContabilidade->currentIndex() >= 0;
    return ContextoBaixa{m_base, escolhida ? DriveAlias(BaseDados::Norvel().pasta()) + cbxContabilidade->currentData().toString()
                                           : QString()};
}

void TFoBaixaDupli::definePreset(int filial, int codClifor, const QString& duplicata, const QString& acao)
{
    // Only stored here; showEvent acts on them once, on first show.
    m_presetFilial = filial;
    m_presetCliente = codClifor;
    m_presetDuplicata = duplicata;
    m_presetAcao = acao;
    // A customer code of 0 or below turns preset mode off. With it on, saving or cancelling one
    // settlement closes the window.
    m_comPreset = codClifor > 0;
}

void TFoBaixaDupli::defineBase(const QString& pasta) { m_pastaBase = pasta; }

void TFoBaixaDupli::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Setup runs only on the first show, so hiding and showing again does not reload the lists or
    // add the companies twice.
    if (m_aberta)
        return;
    m_aberta = true;
    m_base = &BaseDados::Norvel();
    // The default database is kept when no folder is set, when the folder is "Norvel" in any case,
    // or when daPasta finds nothing for it.
    if (!m_pastaBase.isEmpty() && m_pastaBase.compare(QStringLiteral("Norvel"), Qt::CaseInsensitive) != 0)
        if (BaseDados* b = BaseDados::daPasta(m_pastaBase))
            m_base = b;
    // Remembered settlement state starts fresh each time the window opens.
    m_lembra = LembrancaInicial();
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    carregaClientes();
    carregaListas();
    pnlClientes->show();
    pnlTitulos->hide();
    paginas->setCurrentWidget(pagLista);
    btnSegundaVia->setVisible(EdicaoSegundaViaBaixa(edicao));
    btnRecibo->setEnabled(false);
    // Totals are computed for the first customer, which carregaClientes selects.
    TotalizaDuplicatas();
    grdClientes->setFocus();
    // The accounting company, in the editions that ask for it.
    const bool contab = EdicaoContabilidadeEscolhida(edicao) && (!EdicaoContabilidadeSoComEmpresaAberta(edicao) || s.EmpresaAberta);
    cbxContabilidade->setVisible(contab);
    // The caption is looked up by the object name set in montaLista, so renaming it there would
    // crash here on a null pointer.
    findChild<QLabel*>(QStringLiteral("lblContabilidade"))->setVisible(contab);
    if (contab) {
        BaseDados lista;
        if (lista.abreArquivo(ArquivoEmpresas())) {
            Tabela emp(lista, QStringLiteral("Empresa.db"));
            if (emp.abre())
                for (emp.primeiro(); !emp.fim(); emp.proximo())
                    cbxContabilidade->addItem(emp.texto(QStringLiteral("Nome")), emp.texto(QStringLiteral("Diretorio")));
        }
        // Drops the first three characters and the last one: for a 12-character folder, mid(3, 8)
        // keeps characters 3 to 10. The result is then matched against the stored folders without
        // case. With no match, findData gives -1 and the box is left empty.
        const QString atual = s.DiretorioEmpresa.mid(3, s.DiretorioEmpresa.size() - 4);
        cbxContabilidade->setCurrentIndex(cbxContabilidade->findData(atual, Qt::UserRole, Qt::MatchFixedString));
        btnOkCliente->setEnabled(false);
        cbxContabilidade->setFocus();
    }
    if (m_comPreset) {
        // The preset runs the same steps a user would: select the customer, confirm it, select the
        // title with exactly the preset number, and start a settlement only when the action is
        // "Baixar". If the customer or title is not found, the window stops at that step.
        for (int i = 0; i < m_clientes->rowCount(); ++i)
            if (m_clientes->item(i, 0)->text().toInt() == m_presetCliente) {
                grdClientes->selectRow(i);
                OkClienteClick();
                for (int j = 0; j < m_titulos->rowCount(); ++j)
                    if (m_titulos->item(j, 0)->text() == m_presetDuplicata) {
                        grdTitulos->selectRow(j);
                        if (m_presetAcao == QLatin1String("Baixar"))
                            BaixarClick();
                        break;
                    }
                break;
            }
    }
}

void TFoBaixaDupli::closeEvent(QCloseEvent* e)
{
    // The close is refused only while the titles panel is shown on the list page with a receipt
    // pending; from the settlement page, or with the customer panel shown, the window closes.
    if (paginas->currentWidget() == pagLista && pnlTitulos->isVisible() && m_lembra.reciboPendente) {
        Dialogo().mensagem(QStringLiteral("Você deve imprimir o recibo!"));
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TFoBaixaDupli::carregaClientes()
{
    const DadosSessao& s = Sessao();
    // clear also removes the headers, so they are set again after every reload.
    m_clientes->clear();
    m_clientes->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Fantasia"),
                                           QStringLiteral("Cidade")});
    Tabela c(*m_base, QStringLiteral("Clifor.DB"));
    c.defineIndice(QStringLiteral("Nome do Cliente/Fornecedo"));
    // Editions that show customers from every system filter only by branch; the others also
    // require the session's current system.
    if (EdicaoClientesTodosSistemas(s.EdicaoFilial))
        c.defineFiltro(QStringLiteral("Filial = ?"), {s.CodigoFilial});
    else
        c.defineFiltro(QStringLiteral("Filial = ? AND Sistema = ?"), {s.CodigoFilial, s.SistemaAtual});
    // On failure the error is shown and the grid keeps only its headers; the customer code then
    // reads as 0, so later steps do nothing.
    QString erro;
    if (!c.abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    for (c.primeiro(); !c.fim(); c.proximo())
        m_clientes->appendRow({new QStandardItem(QString::number(c.inteiro(QStringLiteral("Cod_Clifor")))),
                               new QStandardItem(c.texto(QStringLiteral("NOME"))),
                               new QStandardItem(c.texto(QStringLiteral("FANTASIA"))),
                               new QStandardItem(c.texto(QStringLiteral("CIDADE")))});
    grdClientes->setColumnWidth(0, 80);
    grdClientes->setColumnWidth(1, 330);
    grdClientes->setColumnWidth(2, 220);
    grdClientes->horizontalHeader()->setStretchLastSection(true);
    // Selecting row 0 gives clienteAtual a code right after loading.
    if (m_clientes->rowCount() > 0)
        grdClientes->selectRow(0);
}

void TFoBaixaDupli::carregaListas()
{
    const int filial = Sessao().CodigoFilial;
    BaseDados& b = *m_base;
    // Opens each table and drops it at the end of the lambda; only the effects of abre remain
    // before the lookups below run.
    auto garante = [&b](const char* t) {
        Tabela x(b, QString::fromLatin1(t));
        x.abre();
    };
    for (const char* t : {"HISTCC.DB", "PLNCTAFC.DB", "Contas.DB", "Banco.DB", "VENDEDOR.DB", "DadirPgt.db", "NEGOCIO.DB"})
        garante(t);
    // One history query fills three history fields; only the cash flow field uses the account-plan
    // query, filtered to level '5' of the branch.
    const QString historicos = QStringLiteral("SELECT Cod_Histo, DESC_HISTO FROM HISTCC ORDER BY DESC_HISTO");
    cmpHistorico->preenche(b, historicos, {});
    cmpFluxo->preenche(b, QStringLiteral("SELECT Reduzido, DESCRICAO FROM PLNCTAFC WHERE Filial = ? AND NIVEL = '5' ORDER BY CLASSIFICA"),
                       {filial});
    cmpHistCaixa->preenche(b, historicos, {});
    cmpContraFluxo->preenche(b, historicos, {});
    // Accounting accounts and business codes are read from the database returned by
    // BaseLoteContabil, not from m_base; the block opens both tables there first.
    BaseDados& lote = BaseLoteContabil(b);
    {
        Tabela x(lote, QStringLiteral("Contas.DB"));
        x.abre();
        Tabela n(lote, QStringLiteral("NEGOCIO.DB"));
        n.abre();
    }
    cmpContabil->preenche(lote, QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME"), {filial});
    cmpNegocio->preenche(lote, QStringLiteral("SELECT CodNegocio, DESCRICAO FROM NEGOCIO WHERE Filial = ? ORDER BY DESCRICAO"),
                         {filial});
    cmpBanco->preenche(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY NOME"), {filial});
    cmpOperador->preenche(b, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY NOME_VENDE"),
                          {filial});
    cmpDadir->preenche(b, QStringLiteral("SELECT Codigo, Descricao FROM DadirPgt ORDER BY Descricao"), {});
}

int TFoBaixaDupli::clienteAtual() const
{
    const int r = grdClientes->currentIndex().row();
    // Returns 0 when no customer row is current; every caller treats 0 or less as "no customer".
    return r < 0 ? 0 : m_clientes->item(r, 0)->text().toInt();
}

void TFoBaixaDupli::OkClienteClick()
{
    if (clienteAtual() <= 0)
        return;
    // Totals are computed before the panels switch, while the chosen customer row is still
    // current.
    TotalizaDuplicatas();
    const int edicao = Sessao().EdicaoFilial;
    if (ClienteTemCartaoParaRetirar(*m_base, Sessao().CodigoFilial, clienteAtual(), edicao))
        Dialogo().mensagem(QStringLiteral("Este cliente tem cartão para retirar!!"));
    pnlTitulos->show();
    pnlClientes->hide();
    AbreDuplicatasCliente();
    if (EdicaoBaixarLogo(edicao))
        btnBaixar->setEnabled(true);
    // Most editions start on the last title; editions that want the first title skip this step.
    if (!EdicaoTitulosNaPrimeiraLinha(edicao) && m_titulos->rowCount() > 0)
        grdTitulos->selectRow(m_titulos->rowCount() - 1);
}

void TFoBaixaDupli::TotalizaDuplicatas()
{
    const int cli = clienteAtual();
    // With no customer the labels keep their previous values.
    if (cli <= 0)
        return;
    const DadosSessao& s = Sessao();
    // The credit limit is read from the customer's own record and passed in, so the limit and the
    // balance are computed by ::TotalizaDuplicatas from that value.
    const Dinheiro limite = Dinheiro::deVariant(Consulta::escalar(
        *m_base, QStringLiteral("SELECT LimitCred FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"), {s.CodigoFilial, cli}));
    const TotaisDuplicatas t = ::TotalizaDuplicatas(*m_base, s.CodigoFilial, s.SistemaAtual, cli, limite);
    lblTotal->setText(valorTexto(t.total));
    lblVencido->setText(valorTexto(t.vencido));
    lblVencer->setText(valorTexto(t.vencer));
    lblSaldo->setText(valorTexto(t.saldo));
    lblLimite->setText(valorTexto(t.limite));
}

void TFoBaixaDupli::AbreDuplicatasCliente()
{
    const DadosSessao& s = Sessao();
    ChaveDuplicata antes;
    // The current title is read before clear, because clearing the model loses the selection.
    const bool tinha = tituloAtual(&antes);
    m_titulos->clear();
    m_titulos->setHorizontalHeaderLabels({QStringLiteral("Duplicata"), QStringLiteral("Entrada"), QStringLiteral("Vencimento"),
                                          QStringLiteral("Valor"), QStringLiteral("Saldo"), QStringLiteral("Dias")});
    Consulta q(*m_base);
    ::AbreDuplicatasCliente(*m_base, q, s.CodigoFilial, s.SistemaAtual, clienteAtual(), chkSoAberto->isChecked(), s.EdicaoFilial);
    while (q.proximo()) {
        auto* dup = new QStandardItem(q.texto(QStringLiteral("DUPLICATA")));
        const QDate ent = q.data(QStringLiteral("DATA_ENT"));
        const QDate ven = q.data(QStringLiteral("DATA_VEN"));
        auto* entrada = new QStandardItem(TextoData(ent));
        // The entry date is also stored as a QDate in UserRole, so matching titles does not depend
        // on how the date is shown.
        entrada->setData(ent, Qt::UserRole);
        QList<QStandardItem*> linha{dup, entrada, new QStandardItem(TextoData(ven)),
                                    new QStandardItem(valorTexto(q.dinheiro(QStringLiteral("VALOR")))),
                                    new QStandardItem(valorTexto(q.dinheiro(QStringLiteral("Saldo")))),
                                    new QStandardItem(QString::number(qRound64(q.numero(QStringLiteral("Dias")))))};
        // Columns 3 to 5 (value, balance, days) are right-aligned as numbers.
        for (int c = 3; c < linha.size(); ++c)
            linha[c]->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_titulos->appendRow(linha);
    }
    // The previous title is selected again only if both its number and entry date match; otherwise
    // no title is selected and the settlement grid loads empty.
    if (tinha)
        for (int i = 0; i < m_titulos->rowCount(); ++i)
            if (m_titulos->item(i, 0)->text() == antes.duplicata && m_titulos->item(i, 1)->data(Qt::UserRole).toDate() == antes.dataEnt) {
                grdTitulos->selectRow(i);
                break;
            }
    // Called directly so the settlement grid follows the selection made above.
    carregaBaixas();
}

bool TFoBaixaDupli::tituloAtual(ChaveDuplicata* t) const
{
    const int r = grdTitulos->currentIndex().row();
    if (r < 0 || r >= m_titulos->rowCount())
        return false;
    const DadosSessao& s = Sessao();
    *t = {s.CodigoFilial, s.SistemaAtual, clienteAtual(), m_titulos->item(r, 0)->text(),
          m_titulos->item(r, 1)->data(Qt::UserRole).toDate()};
    return true;
}

int TFoBaixaDupli::sequenciaAtual() const
{
    const int r = grdBaixas->currentIndex().row();
    // 0 means no settlement is current; every action needing a settlement checks for a value above
    // 0.
    return r < 0 || r >= m_baixas->rowCount() ? 0 : m_baixas->item(r, 0)->text().toInt();
}

void TFoBaixaDupli::carregaBaixas()
{
    // The grid is emptied first, so when no title is selected it shows only headers and the
    // receipt button turns off.
    m_baixas->clear();
    m_baixas->setHorizontalHeaderLabels({QStringLiteral("Seq"), QStringLiteral("Data da Baixa"), QStringLiteral("Data Contabil"),
                                         QStringLiteral("Lançamento"), QStringLiteral("Historico"), QStringLiteral("Valor"),
                                         QStringLiteral("Banco"), QStringLiteral("Cheque")});
    ChaveDuplicata t;
    if (!tituloAtual(&t))
        return;
    Tabela b(*m_base, QStringLiteral("BAIXADPL.DB"));
    // The same key is given as the start and the end of the range, so only the settlements of this
    // one title are read.
    b.defineFaixa(t.valores(), t.valores());
    if (!b.abre())
        return;
    auto data = [&](const char* c) { return TextoData(b.data(QString::fromLatin1(c))); };
    for (b.primeiro(); !b.fim(); b.proximo()) {
        auto* valor = new QStandardItem(valorTexto(b.dinheiro(QStringLiteral("VALOR"))));
        valor->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_baixas->appendRow({new QStandardItem(QString::number(b.inteiro(QStringLiteral("Num_Seq")))),
                             new QStandardItem(data("DATA_PAG")), new QStandardItem(data("DATA_CON")),
                             new QStandardItem(data("DATA_LANC")),
                             new QStandardItem(QString::number(b.inteiro(QStringLiteral("Cod_Histo")))), valor,
                             new QStandardItem(QString::number(b.inteiro(QStringLiteral("Cod_Banco")))),
                             new QStandardItem(b.texto(QStringLiteral("NR_CHEQUE")))});
    }
    // The last row in table order is selected by default.
    if (m_baixas->rowCount() > 0)
        grdBaixas->selectRow(m_baixas->rowCount() - 1);
    habilitaRecibo();
}

void TFoBaixaDupli::habilitaRecibo()
{
    const int r = grdBaixas->currentIndex().row();
    btnRecibo->setEnabled(r >= 0 && r < m_baixas->rowCount()
                          && ReciboDisponivel(*m_base, Sessao().EdicaoFilial, m_baixas->item(r, 4)->text().toInt()));
}

void TFoBaixaDupli::BaixarClick()
{
    ChaveDuplicata t;
    if (!tituloAtual(&t))
        return;
    DadosBaixa d;
    // m_lembra is passed in and also receives the updated state. If the start is refused, the list
    // page stays as it was.
    if (!IniciaBaixa(t, m_lembra, &d, &m_lembra, contexto()))
        return;
    // In "baixar logo" editions the button stays disabled while a settlement is open; saving or
    // cancelling turns it back on.
    if (EdicaoBaixarLogo(Sessao().EdicaoFilial))
        btnBaixar->setEnabled(false);
    mostraBaixa(d);
}

void TFoBaixaDupli::AlterarClick()
{
    ChaveDuplicata t;
    const int seq = sequenciaAtual();
    if (!tituloAtual(&t) || seq <= 0)
        return;
    DadosBaixa d;
    // The existing settlement is loaded by title and sequence; if loading is refused the list page
    // stays.
    if (!IniciaAlteracaoBaixa(t, seq, &d, contexto()))
        return;
    mostraBaixa(d);
}

void TFoBaixaDupli::ExcluirClick()
{
    ChaveDuplicata t;
    const int seq = sequenciaAtual();
    if (!tituloAtual(&t) || seq <= 0)
        return;
    ExcluiBaixaDuplicata(t, seq, contexto());
    // Titles are reloaded before the totals, and the selection is kept by title number and entry
    // date.
    AbreDuplicatasCliente();
    TotalizaDuplicatas();
}

void TFoBaixaDupli::ExcluirComProblemaClick()
{
    ChaveDuplicata t;
    const int seq = sequenciaAtual();
    if (!tituloAtual(&t) || seq <= 0)
        return;
    // Reached only from the context menu, which enables the action just for a settlement missing
    // one of its three dates.
    ExcluiBaixaComProblema(t, seq, contexto());
    AbreDuplicatasCliente();
    TotalizaDuplicatas();
}

void TFoBaixaDupli::VoltarClick()
{
    // Leaving the titles panel is blocked until the pending receipt is printed.
    if (m_lembra.reciboPendente) {
        Dialogo().mensagem(QStringLiteral("Você deve imprimir o recibo!"));
        return;
    }
    pnlTitulos->hide();
    pnlClientes->show();
    grdClientes->setFocus();
}

void TFoBaixaDupli::mostraBaixa(const DadosBaixa& d)
{
    m_dados = d;
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    // Every mode but "A" counts as a new settlement.
    const bool nova = d.modo != QLatin1String("A");
    const int r = grdClientes->currentIndex().row();
    // The customer name comes from the customer grid's current row; with no row only the code is
    // shown.
    edtCliente->setText(QString::number(d.titulo.codClifor) + QStringLiteral(" - ") + (r >= 0 ? m_clientes->item(r, 1)->text() : QString()));
    edtTitulo->setText(d.titulo.duplicata + QStringLiteral("   ") + TextoData(d.titulo.dataEnt));
    mostraCampos(d);
    if (nova && EdicaoHistorico3(edicao))
        cmpHistorico->defineValor(HistoricoPadraoEdicoes3);
    cmpDadir->defineValor(d.dadirPagto);
    cmpNegocio->defineValor(d.codNegocio);
    edtObs1->setText(d.obs1);
    edtObs2->setText(d.obs2);
    edtValorRecebido->clear();
    edtTroco->clear();
    // Interest is reset here so that an amount from an earlier settlement is not carried into this
    // one; only EntraValor sets it again.
    m_dados.jurosBaixa = Dinheiro();
    // The title's days late, for the panel and the interest dialog.
    const PainelBaixa painel = LePainelBaixa(*m_base, d, edicao);
    // The days late are kept in m_diasTitulo, because EntraValor needs them later when it opens
    // the interest dialog.
    m_diasTitulo = int(painel.diasAtraso);
    grpDiasAtraso->setVisible(EdicaoComJuros(edicao));
    lblDiasAtraso->setText(QString::number(m_diasTitulo));
    // Editions with fixed dates lock both dates. "Next day" editions lock only the payment date,
    // and eventFilter does not copy it to the accounting date there.
    const bool datas = !EdicaoDatasBaixaFixas(edicao);
    edtDataPag->setEnabled(datas && !EdicaoContabilDiaSeguinte(edicao));
    edtDataCon->setEnabled(datas);
    // The discount box: receivables, a new settlement not yet due, in the discount editions.
    edtDesconto->clear();
    chkPercentual->setChecked(false);
    chkValorDesconto->setChecked(false);
    lblValorDesconto->clear();
    grpDesconto->setVisible(painel.descontoVisivel);
    // The history field is locked only for a new settlement in a Historico3 edition. Even then,
    // users at level "ADM" or "SUP" in HistoricoLivreAdmSup editions may change it. A new
    // settlement entered by "OPE" in such an edition is locked; entered by "ADM", it is editable.
    cmpHistorico->habilita(!(EdicaoHistorico3(edicao) && nova) || (EdicaoHistoricoLivreAdmSup(edicao) && (s.NivelUsuario == QLatin1String("ADM")
                                                                                     || s.NivelUsuario == QLatin1String("SUP"))));
    paginas->setCurrentWidget(pagBaixa);
    if (EdicaoBaixaComecaNoValor(edicao))
        edtValor->setFocus();
    else
        cmpHistorico->setFocus();
}

void TFoBaixaDupli::mostraDesconto()
{
    ChaveDuplicata t;
    // Without a current title there is nothing to compute against, and the label keeps its text.
    if (!tituloAtual(&t))
        return;
    DadosBaixa d = dadosDaTela();
    // The balance is read fresh from the title record with the same key as the grid row, not taken
    // from the grid text.
    const Dinheiro saldo = Dinheiro::deVariant(Consulta::escalar(
        *m_base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
        d.titulo.valores()));
    lblValorDesconto->setText(valorTexto(DescontoBaixa(d, saldo)));
}

DadosBaixa TFoBaixaDupli::dadosDaTela() const
{
    // Starts from the prepared settlement, so fields the page does not show (mode, title key,
    // interest) are kept.
    DadosBaixa d = m_dados;
    leCampos(d);
    d.dadirPagto = cmpDadir->valor();
    d.codNegocio = cmpNegocio->valor();
    d.obs1 = edtObs1->text();
    d.obs2 = edtObs2->text();
    // When the discount box is hidden, only the typed amount is zeroed; the percent and value
    // flags keep what m_dados had.
    if (grpDesconto->isVisible()) {
        d.descontoDigitado = valorDe(edtDesconto);
        d.descontoPercentual = chkPercentual->isChecked();
        d.descontoValor = chkValorDesconto->isChecked();
    } else {
        d.descontoDigitado = Dinheiro();
    }
    return d;
}

void TFoBaixaDupli::EntraValor()
{
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    // m_emJuros blocks re-entry when focus comes back to the value field after the dialog.
    // Interest applies only to editions with interest and to system "0".
    if (m_emJuros || !EdicaoComJuros(edicao) || m_dados.titulo.sistema != QLatin1String("0"))
        return;
    edtValor->setReadOnly(false);
    const bool nova = m_dados.modo != QLatin1String("A");
    Consulta cfg(*m_base, QStringLiteral("SELECT DiasSemJuro, Taxa_Mes FROM CRECFG WHERE Filial = ?"), {m_dados.titulo.filial});
    int diasSemJuro = 0;
    double taxa = 0;
    // Without a CRECFG row for the branch, the grace days and the monthly rate stay 0.
    if (cfg.executa() && cfg.proximo()) {
        diasSemJuro = cfg.valor(0).toInt();
        taxa = cfg.valor(1).toDouble();
    }
    // When AbreJurosNaBaixa declines, the value field stays editable and no dialog opens.
    if (!AbreJurosNaBaixa(edicao, m_dados.titulo.sistema, nova, m_diasTitulo, diasSemJuro))
        return;
    // The field stays read-only after the dialog, so the principal it returns cannot be typed
    // over.
    edtValor->setReadOnly(true);
    m_emJuros = true;
    const std::optional<RecebimentoJuros> r = PedeJurosBaixa(this, m_dados, valorDe(edtValor), m_diasTitulo, taxa, edicao);
    m_emJuros = false;
    if (!r) {
        // Closed without "OK" or "Sem Juros": the settlement being entered is cancelled.
        CancelarClick();
        return;
    }
    // The field shows the principal only; the interest is kept apart in m_dados and saved with the
    // settlement.
    edtValor->setText(valorTexto(r->principal));
    m_dados.jurosBaixa = r->juros;
}

void TFoBaixaDupli::GravaBaixaDuplicata()
{
    const DadosBaixa d = dadosDaTela();
    // The object lives until the method returns, so it spans the save call below.
    const JanelaLancaContabilDaPostagem dialogo(janelaLancaContabil);
    // On failure the settlement page stays open with everything typed still in place.
    if (!::GravaBaixaDuplicata(d, m_lembra, nullptr, contexto()))
        return;
    TotalizaDuplicatas();
    // Totals are refreshed first, then the titles, whose reload also refreshes the settlements of
    // the selected title.
    AbreDuplicatasCliente();
    paginas->setCurrentWidget(pagLista);
    // In preset mode the window handles a single settlement and closes after saving it.
    if (m_comPreset) {
        close();
        return;
    }
    if (EdicaoBaixarLogo(Sessao().EdicaoFilial))
        btnBaixar->setEnabled(true);
}

void TFoBaixaDupli::CancelarClick()
{
    // Also reached when the interest dialog is closed without a choice; the prepared settlement is
    // discarded before the list comes back.
    voltaParaLista();
    if (m_comPreset) {
        close();
        return;
    }
    if (EdicaoBaixarLogo(Sessao().EdicaoFilial))
        btnBaixar->setEnabled(true);
}

void TFoBaixaDupli::voltaParaLista()
{
    // Clearing the prepared settlement keeps a later dadosDaTela from starting from stale values.
    m_dados = DadosBaixa();
    paginas->setCurrentWidget(pagLista);
    grdTitulos->setFocus();
}

bool TFoBaixaDupli::eventFilter(QObject* o, QEvent* e)
{
    // Entering the value field counts only while the settlement page is shown, so focus moves on
    // the list page never open the interest dialog.
    if (e->type() == QEvent::FocusIn && o == edtValor && paginas->currentWidget() == pagBaixa) {
        EntraValor();
    } else if (e->type() == QEvent::FocusOut) {
        if (o == edtValorRecebido) {
            const Dinheiro recebido = valorDe(edtValorRecebido);
            // Change is received minus the value: 100,00 received on 85,50 gives 14,50. An amount
            // that parses as zero leaves the change field as it is.
            if (!recebido.zero())
                edtTroco->setText(valorTexto(recebido - valorDe(edtValor)));
        } else if (o == edtDataPag && !EdicaoContabilDiaSeguinte(Sessao().EdicaoFilial)) {
            // Outside "next day" editions, the accounting date follows the payment date each time
            // the payment date is left.
            edtDataCon->setDate(edtDataPag->date());
        }
    } else if (e->type() == QEvent::KeyPress && paginas->currentWidget() == pagBaixa) {
        auto* k = static_cast<QKeyEvent*>(e);
        // Enter moves to the next field instead of reaching the buttons, and the key is consumed.
        // This works only in the three fields this filter is installed on.
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}
