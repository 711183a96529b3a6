/*
 * Lists the branch's aditivos. A double-click loads one as a contract: calculation lines, bordero
 * and other values. Printing or exporting previews the contract report and, if confirmed,
 * generates accounting entries and a net-operation breakdown that can be reviewed before
 * confirmation. carregaAditivos fills the grid, SelAditivo fills m_contrato and enables the
 * actions through escolhido, and any change of current row clears the contract again. visualiza
 * fills m_lista and m_desdobramento and switches to the accounting tab, and confirmaLancamento
 * writes them out. Entry edits stay in memory until that confirmation, while each breakdown save
 * or deletion goes straight to the database.
 */
#include "factoring/ui/TfoEmissaoContratos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Email.h"
#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/Permissoes.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "factoring/EdicoesFactoring.h"
#include "factoring/ui/JanelasAditivo.h"
#include "factoring/ui/TFormCadAdit.h"
#include "registries/EmailsClifor.h"
#include "registries/ui/TFoCadastroCliFor.h"
#include "titles/LoteContabil.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QGroupBox>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmissaoContratos);

namespace {
BaseDados& Base() { return BaseDados::Norvel(); }

// Formats money for the edit fields with two decimals, a comma and no thousands separator. For
// example, 1234.5 becomes "1234,50".
QString ValorEdicao(const Dinheiro& d) { return QString::number(d.paraDouble(), 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')); }

// The permission check applies only when both ModoOsExec and UsuarioOsExec are set; otherwise
// every action is allowed.
bool Permitido(const QString& nome)
{
    if (!(Sessao().ModoOsExec && Sessao().UsuarioOsExec))
        return true;
    return TemPermissao(nome);
}
}  // namespace

// Returns a reference to one static, replaceable function. Assigning to it changes the save dialog
// for every later export in the process. The default proposes the name inside the home directory
// and returns nullopt when the dialog is cancelled, which gives an empty name.
std::function<std::optional<QString>(QWidget*, const QString&)>& TfoEmissaoContratos::DialogoGravar()
{
    static std::function<std::optional<QString>(QWidget*, const QString&)> f =
        [](QWidget* pai, const QString& proposto) -> std::optional<QString> {
        const QString nome = QFileDialog::getSaveFileName(pai, QString(), QDir::home().filePath(proposto));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

TfoEmissaoContratos::TfoEmissaoContratos(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoEmissaoContratos"));
    setWindowTitle(QStringLiteral("Norvel - Emissão de Contratos \\ Aditivos :"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);

    grupoAditivo = new QGroupBox(QStringLiteral("Escolha o aditivo para o qual deseja gerar o contrato :"), this);
    auto* ga = new QGridLayout(grupoAditivo);
    edPesquisa = new QLineEdit(grupoAditivo);
    btnPesquisa = new QPushButton(QStringLiteral("..."), grupoAditivo);
    btnPesquisa->setMaximumWidth(30);
    gradeAditivos = GradeAditivo(grupoAditivo, {QStringLiteral("Aditivo"), QStringLiteral("Data"), QStringLiteral("Contratante"),
                                         QStringLiteral("Nome")});
    gradeAditivos->setObjectName(QStringLiteral("EmissaoContratosGrid"));
    gradeAditivos->setColumnWidth(3, 340);
    gradeAditivos->setToolTip(QStringLiteral("Clique duas vezes no aditivo para gerar o contrato"));
    gradeAditivos->setContextMenuPolicy(Qt::CustomContextMenu);
    ga->addWidget(new QLabel(QStringLiteral("Pesquisar"), grupoAditivo), 0, 0);
    ga->addWidget(edPesquisa, 0, 1);
    ga->addWidget(btnPesquisa, 0, 2);
    ga->addWidget(gradeAditivos, 1, 0, 1, 4);
    ga->setColumnStretch(3, 1);
    v->addWidget(grupoAditivo, 2);

    abas = new QTabWidget(this);
    abaAditivo = new QWidget(abas);
    abaContabil = new QWidget(abas);
    abas->addTab(abaAditivo, QStringLiteral("Conferência do Aditivo"));
    abas->addTab(abaContabil, QStringLiteral("Conferência Contabil"));
    v->addWidget(abas, 3);

    // First tab: calculation, other values and the buttons.
    auto* va = new QVBoxLayout(abaAditivo);
    auto* h = new QHBoxLayout;
    grupoCalculo = new QGroupBox(QStringLiteral("CALCULO DA OPERAÇÃO :"), abaAditivo);
    auto* vc = new QVBoxLayout(grupoCalculo);
    gradeCalculo = GradeAditivo(grupoCalculo, {QStringLiteral("Descrição"), QStringLiteral("Op."), QStringLiteral("Valor")});
    gradeCalculo->setColumnWidth(0, 220);
    gradeCalculo->setColumnWidth(1, 34);
    gradeCalculo->setColumnWidth(2, 90);
    vc->addWidget(gradeCalculo);
    grupoOutros = new QGroupBox(QStringLiteral("OUTROS VALORES :"), abaAditivo);
    auto* vo = new QVBoxLayout(grupoOutros);
    // The other-values editor is embedded as a plain child widget. Turning WA_DeleteOnClose off
    // keeps a close of the editor from destroying the widget this dialog still uses.
    outros = new TfoCadAdit_OutrosValores(grupoOutros);
    outros->setWindowFlags(Qt::Widget);
    outros->setAttribute(Qt::WA_DeleteOnClose, false);
    // Here a new row keeps "-", and the account is only typed.
    for (QLabel* l : outros->findChildren<QLabel*>())
        if (l->text() == QLatin1String("Movimento"))
            l->hide();
    outros->cbMovimento->hide();
    outros->btnContaBusca->hide();
    outros->btnFechar->hide();
    outros->grade->setColumnWidth(2, 200);
    vo->setContentsMargins(0, 0, 0, 0);
    vo->addWidget(outros);
    h->addWidget(grupoCalculo, 2);
    h->addWidget(grupoOutros, 3);
    va->addLayout(h);
    auto* b = new QHBoxLayout;
    btnExportar = new QPushButton(QStringLiteral("  Exportar"), abaAditivo);
    btnImprimir = new QPushButton(QStringLiteral("  Imprimir"), abaAditivo);
    btnAjuda = new QPushButton(QStringLiteral("Ajuda?"), abaAditivo);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), abaAditivo);
    b->addWidget(btnExportar);
    b->addWidget(btnImprimir);
    b->addStretch();
    b->addWidget(btnAjuda);
    b->addWidget(btnFechar);
    va->addLayout(b);

    // Accounting tab.
    auto* vk = new QVBoxLayout(abaContabil);
    auto* gm = new QGroupBox(QStringLiteral("Movimento Contabil"), abaContabil);
    auto* vm = new QVBoxLayout(gm);
    gradeMovimento = GradeAditivo(gm, {QStringLiteral("Conta"), QStringLiteral("Lote"), QStringLiteral("Tipo"),
                                QStringLiteral("Ano / Mes"), QStringLiteral("Dt Movimento"), QStringLiteral("Dt Lançamento"),
                                QStringLiteral("Valor"), QStringLiteral("D/C"), QStringLiteral("Cod Clifor"),
                                QStringLiteral("Negocio"), QStringLiteral("Documento"), QStringLiteral("Historico")});
    gradeMovimento->setToolTip(QStringLiteral("Clique duas vezes para editar o lançamento"));
    gradeMovimento->setColumnWidth(11, 420);
    vm->addWidget(gradeMovimento);
    painelMovimento = new QGroupBox(gm);
    auto* pm = new QGridLayout(painelMovimento);
    edMovConta = new QLineEdit(painelMovimento);
    btnMovConta = new QPushButton(QStringLiteral("..."), painelMovimento);
    btnMovConta->setMaximumWidth(30);
    edMovTipo = new QLineEdit(painelMovimento);
    // The type is shown but never written back by gravaMovimento.
    edMovTipo->setReadOnly(true);
    edMovValor = new QLineEdit(painelMovimento);
    edMovValor->setAlignment(Qt::AlignRight);
    edMovNegocio = new QLineEdit(painelMovimento);
    edMovHistorico = new QLineEdit(painelMovimento);
    edMovHistorico->setMaxLength(60);
    cbMovDC = new QComboBox(painelMovimento);
    // Index 0 ("D") corresponds to dC "0" and index 1 ("C") to dC "1", both in editaMovimento and
    // in gravaMovimento.
    cbMovDC->addItems({QStringLiteral("D"), QStringLiteral("C")});
    btnMovGravar = new QPushButton(QStringLiteral("Gravar"), painelMovimento);
    btnMovCancelar = new QPushButton(QStringLiteral("Cancelar"), painelMovimento);
    pm->addWidget(new QLabel(QStringLiteral("Conta"), painelMovimento), 0, 0);
    pm->addWidget(edMovConta, 0, 1);
    pm->addWidget(btnMovConta, 0, 2);
    pm->addWidget(new QLabel(QStringLiteral("Tipo"), painelMovimento), 0, 3);
    pm->addWidget(edMovTipo, 0, 4);
    pm->addWidget(new QLabel(QStringLiteral("Valor"), painelMovimento), 0, 5);
    pm->addWidget(edMovValor, 0, 6);
    pm->addWidget(new QLabel(QStringLiteral("Negocio"), painelMovimento), 0, 7);
    pm->addWidget(edMovNegocio, 0, 8);
    pm->addWidget(new QLabel(QStringLiteral("Historico"), painelMovimento), 1, 0);
    pm->addWidget(edMovHistorico, 1, 1, 1, 6);
    pm->addWidget(new QLabel(QStringLiteral("Movimento"), painelMovimento), 1, 7);
    pm->addWidget(cbMovDC, 1, 8);
    pm->addWidget(btnMovGravar, 0, 9);
    pm->addWidget(btnMovCancelar, 1, 9);
    vm->addWidget(painelMovimento);
    vk->addWidget(gm, 4);

    auto* gd = new QGroupBox(QStringLiteral("Detalhamento Liquido Operação"), abaContabil);
    auto* hd = new QHBoxLayout(gd);
    gradeDesdobramento = GradeAditivo(gd, {QStringLiteral("Item"), QStringLiteral("Conta"), QStringLiteral("Valor"),
                                    QStringLiteral("Historico")});
    gradeDesdobramento->setColumnWidth(3, 360);
    hd->addWidget(gradeDesdobramento, 3);
    painelDesdobramento = new QGroupBox(gd);
    auto* pd = new QGridLayout(painelDesdobramento);
    edDesConta = new QLineEdit(painelDesdobramento);
    btnDesConta = new QPushButton(QStringLiteral("..."), painelDesdobramento);
    btnDesConta->setMaximumWidth(30);
    edDesValor = new QLineEdit(painelDesdobramento);
    edDesValor->setAlignment(Qt::AlignRight);
    edDesHistorico = new QLineEdit(painelDesdobramento);
    edDesHistorico->setMaxLength(60);
    btnDesMais = new QPushButton(QStringLiteral("+"), painelDesdobramento);
    btnDesMenos = new QPushButton(QStringLiteral("-"), painelDesdobramento);
    btnDesGravar = new QPushButton(QStringLiteral("Gravar"), painelDesdobramento);
    btnDesCancelar = new QPushButton(QStringLiteral("Cancelar"), painelDesdobramento);
    pd->addWidget(new QLabel(QStringLiteral("Conta"), painelDesdobramento), 0, 0);
    pd->addWidget(edDesConta, 0, 1);
    pd->addWidget(btnDesConta, 0, 2);
    pd->addWidget(new QLabel(QStringLiteral("Valor"), painelDesdobramento), 1, 0);
    pd->addWidget(edDesValor, 1, 1, 1, 2);
    pd->addWidget(new QLabel(QStringLiteral("Historico"), painelDesdobramento), 2, 0);
    pd->addWidget(edDesHistorico, 2, 1, 1, 4);
    auto* bd = new QHBoxLayout;
    for (QPushButton* x : {btnDesMais, btnDesMenos, btnDesGravar, btnDesCancelar})
        bd->addWidget(x);
    pd->addLayout(bd, 3, 0, 1, 5);
    hd->addWidget(painelDesdobramento, 2);
    vk->addWidget(gd, 2);
    auto* bk = new QHBoxLayout;
    btnCancelaLancamento = new QPushButton(QStringLiteral("Cancela Lançamento"), abaContabil);
    btnConfirmaLancamento = new QPushButton(QStringLiteral("Confirmar Lançamento"), abaContabil);
    bk->addStretch();
    bk->addWidget(btnCancelaLancamento);
    bk->addWidget(btnConfirmaLancamento);
    vk->addLayout(bk);

    auto* menu = new QMenu(this);
    // Prefills the search of an already existing TFormCadAdit with the current code and opens it
    // modally. Afterwards, the code is stored in the "Aditivo" property so carregaAditivos selects
    // that row again. Reloading also drops any loaded contract.
    menu->addAction(QStringLiteral("Cadastro de Aditivos"), this, [this] {
        const QString cod = codigoLinha(gradeAditivos->currentRow());
        Sessao().SistemaAtual = QStringLiteral("0");
        if (auto* f = qobject_cast<TFormCadAdit*>(Janelas().obtem(QStringLiteral("TFormCadAdit"))))
            f->edPesquisa->setText(cod);
        Janelas().abre(QStringLiteral("TFormCadAdit"), Exibicao::Modal);
        setProperty("Aditivo", cod);
        carregaAditivos();
    });
    menu->addAction(QStringLiteral("Cadastro de Clientes e Fornecedores"), this, [this] {
        const int l = gradeAditivos->currentRow();
        // Column 2 holds the contratante code. A missing row or a refused permission ends the
        // action silently.
        if (l < 0 || !Permitido(QStringLiteral("AcessoCadClientes")))
            return;
        const int codigo = gradeAditivos->item(l, 2)->text().toInt();
        Janelas().abre(QStringLiteral("TFoCadastroCliFor"));
        if (auto* c = qobject_cast<TFoCadastroCliFor*>(Janelas().instancia(QStringLiteral("TFoCadastroCliFor"))))
            c->AbreNoCodigo(codigo);
    });
    menu->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão"), this, [this] {
        // Once the saved column layout is removed and the window closes, the next opening starts
        // from the default columns.
        ApagaColunasGrid(gradeAditivos);
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela será fechada!!!"));
        close();
    });
    connect(gradeAditivos, &QWidget::customContextMenuRequested, this,
            [this, menu](const QPoint& p) { menu->popup(gradeAditivos->viewport()->mapToGlobal(p)); });

    connect(btnPesquisa, &QPushButton::clicked, this, &TfoEmissaoContratos::pesquisa);
    connect(edPesquisa, &QLineEdit::returnPressed, this, &TfoEmissaoContratos::pesquisa);
    connect(gradeAditivos, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { SelAditivo(l); });
    // Only a change of row clears the loaded contract; moving between columns of the same row
    // keeps it.
    connect(gradeAditivos, &QTableWidget::currentCellChanged, this, [this](int l, int, int anterior, int) {
        if (l != anterior)
            escolhido(false);
    });
    connect(btnImprimir, &QPushButton::clicked, this, &TfoEmissaoContratos::imprimir);
    connect(btnExportar, &QPushButton::clicked, this, &TfoEmissaoContratos::exportar);
    connect(btnAjuda, &QPushButton::clicked, this,
            [] { AbreAjudaJanela(QStringLiteral("Factoring"), QStringLiteral("TfoEmissaoContratos")); });
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // While an other value is open, nothing else moves.
    auto sincroniza = [this] {
        // Qt calls slots in connection order, so this runs after the editor's own handlers for the
        // same click. The Gravar button being enabled means an edit is still open. Exportar and
        // Imprimir also need a loaded contract.
        const bool editando = outros->btnGravar->isEnabled();
        grupoAditivo->setEnabled(!editando);
        grupoCalculo->setEnabled(!editando);
        for (QPushButton* x : {btnExportar, btnImprimir, btnAjuda, btnFechar})
            x->setEnabled(!editando && (m_contrato || x == btnAjuda || x == btnFechar));
    };
    for (QPushButton* x : {outros->btnAdicionar, outros->btnAlterar, outros->btnGravar, outros->btnCancelar})
        connect(x, &QPushButton::clicked, this, sincroniza);

    connect(gradeMovimento, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { editaMovimento(l); });
    connect(btnMovGravar, &QPushButton::clicked, this, &TfoEmissaoContratos::gravaMovimento);
    connect(btnMovCancelar, &QPushButton::clicked, this, &TfoEmissaoContratos::cancelaMovimento);
    connect(btnMovConta, &QPushButton::clicked, this, [this] { buscaConta(edMovConta); });
    connect(gradeDesdobramento, &QTableWidget::cellDoubleClicked, this, [this](int l, int) { editaDesdobramento(l); });
    connect(btnDesMais, &QPushButton::clicked, this, &TfoEmissaoContratos::novoDesdobramento);
    connect(btnDesMenos, &QPushButton::clicked, this, &TfoEmissaoContratos::excluiDesdobramento);
    connect(btnDesGravar, &QPushButton::clicked, this, &TfoEmissaoContratos::gravaDesdobramento);
    connect(btnDesCancelar, &QPushButton::clicked, this, &TfoEmissaoContratos::cancelaDesdobramento);
    connect(btnDesConta, &QPushButton::clicked, this, [this] { buscaConta(edDesConta); });
    connect(btnCancelaLancamento, &QPushButton::clicked, this, &TfoEmissaoContratos::cancelaLancamento);
    connect(btnConfirmaLancamento, &QPushButton::clicked, this, &TfoEmissaoContratos::confirmaLancamento);
    // The event filter stores the field's text on focus-in. Pressing Enter then validates the
    // account and restores that text if the account is unknown.
    for (QLineEdit* e : {edMovConta, edDesConta}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this, e] { contaDigitada(e, m_contaNaEntrada); });
    }
    // In a QDialog, an auto-default button becomes the default when focused, so Enter in a line
    // edit could press it. Turning this off lets the returnPressed handlers own the Enter key.
    for (QPushButton* x : findChildren<QPushButton*>())
        x->setAutoDefault(false);
    EncadeiaTab({edPesquisa, btnPesquisa, gradeAditivos, gradeCalculo}, {btnExportar, btnImprimir, btnAjuda, btnFechar});
    resize(1000, 720);
    // The dialog starts with both edit panels locked and no contract loaded.
    editandoMovimento(false);
    editandoDesdobramento(false);
    escolhido(false);
}

// The accounting branch is derived from the session branch and its edition. Account lookups and
// entry generation both use it.
int TfoEmissaoContratos::filialCtb() const { return FilialContabilFactoring(Sessao().CodigoFilial, Sessao().EdicaoFilial); }

// Returns an empty code for any row out of range, including -1 when no row is current. Callers
// treat an empty code as "nothing chosen".
QString TfoEmissaoContratos::codigoLinha(int linha) const
{
    if (linha < 0 || linha >= gradeAditivos->rowCount())
        return {};
    return gradeAditivos->item(linha, 0)->text();
}

void TfoEmissaoContratos::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    // m_restaurado limits the setup to the first show. Later shows, such as after a modal child
    // closes, neither reload nor reset the tabs.
    if (m_restaurado)
        return;
    m_restaurado = true;
    for (const char* t : {"Aditivo.DB", "Aditivo_Outros.DB", "Aditivo_Ctb.DB", "Contas.DB", "HISTCON.DB", "Clifor.DB"})
        Base().garanteDeclarada(QString::fromLatin1(t));
    RestauraColunasGrid(gradeAditivos);
    RestauraPosicaoForm(objectName(), this);
    edPesquisa->clear();
    mostraContabil(false);
    carregaAditivos();
}

void TfoEmissaoContratos::carregaAditivos()
{
    // The row to reselect comes from the "Aditivo" property; when nothing matches, the last row is
    // chosen. For example, with three rows and no match, row 2 becomes current. An empty list
    // leaves atual at -1 and no current cell.
    const QString alvo = property("Aditivo").toString();
    Consulta q(Base(), QStringLiteral("SELECT Cod_Aditiv, Data_Cad, Contratant, NomeContratante FROM Aditivo WHERE Filial = ? "
                                      "ORDER BY Cod_Aditiv"),
               {Sessao().CodigoFilial});
    QList<QStringList> linhas;
    if (q.executa())
        while (q.proximo())
            linhas << QStringList{q.texto(QStringLiteral("Cod_Aditiv")),
                                  q.data(QStringLiteral("Data_Cad")).toString(QStringLiteral("dd/MM/yyyy")),
                                  q.texto(QStringLiteral("Contratant")), q.texto(QStringLiteral("NomeContratante"))};
    // Signals are blocked so that refilling and setCurrentCell do not fire currentCellChanged for
    // every row. escolhido(false) below clears the contract once instead.
    QSignalBlocker bloqueio(gradeAditivos);
    gradeAditivos->setRowCount(int(linhas.size()));
    int atual = int(linhas.size()) - 1;
    for (int i = 0; i < linhas.size(); ++i) {
        for (int c = 0; c < 4; ++c)
            gradeAditivos->setItem(i, c, ItemGrade(linhas[i][c], c == 2));
        if (linhas[i][0] == alvo)
            atual = i;
    }
    if (atual >= 0)
        gradeAditivos->setCurrentCell(atual, 0);
    escolhido(false);
}

void TfoEmissaoContratos::pesquisa()
{
    // Moves to the first aditivo whose code starts with the text. An empty text selects row 0, and
    // no match leaves the current row unchanged.
    const QString t = edPesquisa->text().trimmed();
    for (int i = 0; i < gradeAditivos->rowCount(); ++i)
        if (gradeAditivos->item(i, 0)->text().startsWith(t, Qt::CaseInsensitive)) {
            gradeAditivos->setCurrentCell(i, 0);
            return;
        }
}

void TfoEmissaoContratos::escolhido(bool sim)
{
    // Passing false drops the contract, the bordero and the calculation rows. Passing true only
    // enables the buttons, assuming SelAditivo has already filled m_contrato.
    if (!sim) {
        m_contrato.reset();
        m_bordero.clear();
        gradeCalculo->setRowCount(0);
    }
    for (QPushButton* x : {outros->btnAdicionar, outros->btnExcluir, outros->btnAlterar, btnExportar, btnImprimir})
        x->setEnabled(sim);
}

void TfoEmissaoContratos::SelAditivo(int linha)
{
    const QString cod = codigoLinha(linha);
    if (cod.isEmpty())
        return;
    // Clearing first means a failed read leaves nothing loaded and the buttons disabled.
    escolhido(false);
    QString erro;
    std::optional<ContratoAditivo> c = LeContratoAditivo(Base(), Sessao().CodigoFilial, cod, &erro);
    if (!c) {
        Dialogo().erro(erro);
        return;
    }
    m_contrato = std::move(c);
    m_bordero = BorderoAditivo(Base(), Sessao().CodigoFilial, cod);
    mostraCalculo();
    // The editor receives the aditivo through its "Aditivo" property. Hiding and showing it again
    // delivers a new show event with that property set.
    outros->setProperty("Aditivo", cod);
    outros->hide();
    outros->show();
    escolhido(true);
}

void TfoEmissaoContratos::mostraCalculo()
{
    // Precondition: m_contrato is loaded. The grid gets one row per calculation line, showing
    // description, operation and value.
    const QList<LinhaCalculoContrato>& l = m_contrato->linhas;
    gradeCalculo->setRowCount(int(l.size()));
    for (int i = 0; i < l.size(); ++i) {
        gradeCalculo->setItem(i, 0, ItemGrade(l[i].descHistorico));
        gradeCalculo->setItem(i, 1, ItemGrade(l[i].operacao));
        gradeCalculo->setItem(i, 2, ItemGrade(l[i].valor.formata(), true));
    }
}

bool TfoEmissaoContratos::visualiza()
{
    // Returns false only when no contract is loaded. After the preview it returns true even if the
    // user declines the accounting entries or the accounts are not configured, so exportar still
    // goes on to export.
    if (!m_contrato)
        return false;
    // The other values may have changed in the editor since the choice.
    m_contrato->outros = LinhasAditivo(Base(), QStringLiteral("Aditivo_Outros"), Sessao().CodigoFilial, m_contrato->codAditiv);
    const DadosContrato d = LeDadosContrato(Base(), Sessao().CodigoFilial, m_contrato->contratante);
    std::unique_ptr<RelatorioBandas> r = RelatorioContratoAditivo(*m_contrato, m_bordero, d);
    VisualizaRelatorio(*r);
    if (!Dialogo().confirma(QStringLiteral("Confirma geração de lançamentos contabeis a partir deste aditivo?")))
        return true;
    if (!ContasContratoConfiguradas()) {
        Dialogo().erro(QStringLiteral("Os parametros de contas de contabilidade para emissão do contrato não foram cadastrados..."));
        return true;
    }
    // Entries are generated in memory, dated today. The breakdown is built from the first
    // generated entry. Nothing here is written until confirmaLancamento.
    m_lista = LancaContabilAditivo(Base(), *m_contrato, filialCtb(), Sessao().LojaEmpresa, QDate::currentDate());
    m_desdobramento = DesdobramentoAditivo(Base(), Sessao().CodigoFilial, m_contrato->codAditiv, m_lista.first());
    mostraMovimentos();
    mostraDesdobramento();
    // Switching tabs hides the aditivo choice until the entries are confirmed or cancelled.
    mostraContabil(true);
    return true;
}

void TfoEmissaoContratos::imprimir() { visualiza(); }

void TfoEmissaoContratos::exportar()
{
    if (!visualiza())
        return;
    EscolheExtensaoExportacao(QStringLiteral(".Pdf .Rtf .Xls"));
    // EscolheExtensaoExportacao leaves the chosen extension in the session. An empty value means
    // no format was picked.
    const QString ext = Sessao().ExtensaoExportacao;
    if (ext.isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Você deve primeiro selecionar o formato para exportar o arquivo! Tente novamente!"));
        Dialogo().aviso(QStringLiteral("Você não selecionou o formato para exportar o arquivo. Tente novamente!"));
        return;
    }
    // No peer needs the old binary format: the spreadsheet is written as .xlsx, named after its content.
    const bool planilha = ext.compare(QLatin1String(".Xls"), Qt::CaseInsensitive) == 0;
    // The proposed name is, for example, "Contrato Aditivo.Pdf", or "Contrato Aditivo.xlsx" for
    // the spreadsheet.
    const std::optional<QString> arquivo =
        DialogoGravar()(this, QStringLiteral("Contrato Aditivo") + (planilha ? QStringLiteral(".xlsx") : ext));
    if (!arquivo)
        return;
    // The report is rebuilt because the one from visualiza was local to that call.
    const DadosContrato d = LeDadosContrato(Base(), Sessao().CodigoFilial, m_contrato->contratante);
    std::unique_ptr<RelatorioBandas> r = RelatorioContratoAditivo(*m_contrato, m_bordero, d);
    QString erro;
    // ".Xls" writes xlsx and ".Rtf" writes rtf, both compared without regard to case. Any other
    // extension writes PDF.
    const bool ok = planilha                                                         ? r->gravaXlsx(*arquivo, &erro)
                    : ext.compare(QLatin1String(".Rtf"), Qt::CaseInsensitive) == 0 ? r->gravaRtf(*arquivo, &erro)
                                                                                   : r->gravaPdf(*arquivo, &erro);
    if (!ok) {
        Dialogo().erro(erro);
        return;
    }
    if (!Dialogo().confirma(QStringLiteral("Deseja enviar o arquivo exportado por email?")))
        return;
    // AbreEmailsClifor leaves the contratante's addresses in the session. A blank list means
    // nothing is sent.
    AbreEmailsClifor(Sessao().CodigoFilial, m_contrato->contratante);
    const QString enderecos = Sessao().ListaEmailsClifor;
    if (enderecos.trimmed().isEmpty())
        return;
    // The subject pads the code to 8 digits, so "123" becomes "00000123", while the body uses the
    // unpadded code.
    const QString cod = m_contrato->codAditiv.rightJustified(8, QLatin1Char('0'));
    EnviaEmail(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Email_Comp.txt")),
               Sessao().DiretorioEmpresa, enderecos, {}, d.filialNome + QStringLiteral(" Aditivo ") + cod, d.filialNome, {}, {},
               QStringLiteral("Prezado ") + m_contrato->nome + QStringLiteral(",\n\n em anexo contrato aditivo numero ")
                   + m_contrato->codAditiv + QStringLiteral("\n\n de ") + d.filialNome,
               *arquivo);
}

void TfoEmissaoContratos::mostraContabil(bool sim)
{
    // Only one of the two tabs is visible at a time. Hiding the aditivo group keeps another
    // aditivo from being picked mid-accounting. activate() recomputes the layout after the group
    // is hidden or shown.
    abas->setTabVisible(abas->indexOf(abaContabil), sim);
    abas->setTabVisible(abas->indexOf(abaAditivo), !sim);
    abas->setCurrentWidget(sim ? abaContabil : abaAditivo);
    grupoAditivo->setEnabled(!sim);
    grupoAditivo->setVisible(!sim);
    layout()->activate();
}

void TfoEmissaoContratos::mostraMovimentos()
{
    gradeMovimento->setRowCount(int(m_lista.size()));
    for (int i = 0; i < m_lista.size(); ++i) {
        const LancamentoContabil& l = m_lista[i];
        // dC "0" is shown as D and any other value as C. Columns 0 to 2, 6, 8 and 9 hold numbers
        // and are right-aligned.
        const QStringList t{QString::number(l.codReduz),
                            QString::number(l.numLote),
                            QString::number(l.tipoLote),
                            l.anoMes,
                            l.dtMovim.toString(QStringLiteral("dd/MM/yyyy")),
                            l.dtLancam.toString(QStringLiteral("dd/MM/yyyy")),
                            l.valor.formata(),
                            l.dC == QLatin1String("0") ? QStringLiteral("D") : QStringLiteral("C"),
                            QString::number(l.codClifor),
                            QString::number(l.codNegocio),
                            l.documento,
                            l.historico};
        for (int c = 0; c < t.size(); ++c)
            gradeMovimento->setItem(i, c, ItemGrade(t[c], c <= 2 || c == 6 || c == 8 || c == 9));
    }
}

void TfoEmissaoContratos::mostraDesdobramento()
{
    gradeDesdobramento->setRowCount(int(m_desdobramento.size()));
    for (int i = 0; i < m_desdobramento.size(); ++i) {
        const DesdobramentoLiquido& d = m_desdobramento[i];
        gradeDesdobramento->setItem(i, 0, ItemGrade(QString::number(d.item), true));
        gradeDesdobramento->setItem(i, 1, ItemGrade(QString::number(d.codConta), true));
        gradeDesdobramento->setItem(i, 2, ItemGrade(d.valor.formata(), true));
        gradeDesdobramento->setItem(i, 3, ItemGrade(d.descHistorico));
    }
}

void TfoEmissaoContratos::editandoMovimento(bool sim)
{
    // While an entry is being edited, its grid and the confirm and cancel buttons are locked, so
    // the edited row cannot change underneath. The aditivo group is re-enabled only when the
    // accounting tab is hidden.
    for (QWidget* w : QList<QWidget*>{edMovConta, btnMovConta, edMovValor, edMovNegocio, edMovHistorico, cbMovDC,
                                      btnMovGravar, btnMovCancelar})
        w->setEnabled(sim);
    edMovTipo->setEnabled(sim);
    gradeMovimento->setEnabled(!sim);
    grupoAditivo->setEnabled(!sim && !abas->isTabVisible(abas->indexOf(abaContabil)));
    btnCancelaLancamento->setEnabled(!sim);
    btnConfirmaLancamento->setEnabled(!sim);
}

void TfoEmissaoContratos::editandoDesdobramento(bool sim)
{
    for (QWidget* w : QList<QWidget*>{edDesConta, btnDesConta, edDesValor, edDesHistorico, btnDesGravar, btnDesCancelar})
        w->setEnabled(sim);
    // Adding or deleting breakdown rows is blocked while one row is open for editing.
    btnDesMais->setEnabled(!sim);
    btnDesMenos->setEnabled(!sim);
    gradeDesdobramento->setEnabled(!sim);
}

void TfoEmissaoContratos::editaMovimento(int linha)
{
    // Entries marked "LX" cannot be edited. m_movEditado records the index of the entry that
    // gravaMovimento will overwrite.
    if (linha < 0 || linha >= m_lista.size() || m_lista[linha].marcacao == QLatin1String("LX"))
        return;
    const LancamentoContabil& l = m_lista[linha];
    m_movEditado = linha;
    edMovConta->setText(QString::number(l.codReduz));
    edMovTipo->setText(QString::number(l.tipoLote));
    edMovValor->setText(ValorEdicao(l.valor));
    edMovNegocio->setText(QString::number(l.codNegocio));
    edMovHistorico->setText(l.historico);
    cbMovDC->setCurrentIndex(l.dC == QLatin1String("0") ? 0 : 1);
    editandoMovimento(true);
    edMovConta->setFocus();
}

// Changes only the in-memory entry in m_lista; nothing goes to the database until
// confirmaLancamento. Account and negocio go through toInt, so text such as "12a" is stored as 0.
// The account is validated only if Enter was pressed or the search button was used.
void TfoEmissaoContratos::gravaMovimento()
{
    if (m_movEditado < 0)
        return;
    bool ok = true;
    const Dinheiro v = Dinheiro::deTexto(edMovValor->text(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + edMovValor->text() + QStringLiteral("' não é um valor válido"));
        edMovValor->setFocus();
        return;
    }
    LancamentoContabil& l = m_lista[m_movEditado];
    l.codReduz = edMovConta->text().trimmed().toInt();
    l.valor = v;
    l.codNegocio = edMovNegocio->text().trimmed().toInt();
    l.historico = edMovHistorico->text();
    l.dC = cbMovDC->currentIndex() == 0 ? QStringLiteral("0") : QStringLiteral("1");
    m_movEditado = -1;
    editandoMovimento(false);
    mostraMovimentos();
}

void TfoEmissaoContratos::cancelaMovimento()
{
    // m_lista was never touched while editing, so redrawing it discards whatever was typed in the
    // fields.
    m_movEditado = -1;
    editandoMovimento(false);
    mostraMovimentos();
}

void TfoEmissaoContratos::novoDesdobramento()
{
    if (!m_contrato)
        return;
    // A default row has item 0, which contaDigitada uses to recognise a new row and fill its
    // history.
    m_desEditado = DesdobramentoLiquido{};
    edDesConta->setText(QStringLiteral("0"));
    edDesValor->setText(QStringLiteral("0,00"));
    edDesHistorico->clear();
    editandoDesdobramento(true);
    edDesConta->setFocus();
}

void TfoEmissaoContratos::editaDesdobramento(int linha)
{
    if (linha < 0 || linha >= m_desdobramento.size())
        return;
    // Works on a copy, so cancelling leaves m_desdobramento unchanged.
    m_desEditado = m_desdobramento[linha];
    edDesConta->setText(QString::number(m_desEditado->codConta));
    edDesValor->setText(ValorEdicao(m_desEditado->valor));
    edDesHistorico->setText(m_desEditado->descHistorico);
    editandoDesdobramento(true);
    edDesConta->setFocus();
}

void TfoEmissaoContratos::gravaDesdobramento()
{
    if (!m_desEditado || !m_contrato)
        return;
    bool ok = true;
    const Dinheiro v = Dinheiro::deTexto(edDesValor->text(), &ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + edDesValor->text() + QStringLiteral("' não é um valor válido"));
        edDesValor->setFocus();
        return;
    }
    m_desEditado->codConta = edDesConta->text().trimmed().toInt();
    m_desEditado->valor = v;
    m_desEditado->descHistorico = edDesHistorico->text();
    // Each breakdown save goes straight to the database. On failure the panel stays open with the
    // typed values.
    if (!GravaDesdobramento(Base(), Sessao().CodigoFilial, m_contrato->codAditiv, *m_desEditado))
        return;
    m_desEditado.reset();
    editandoDesdobramento(false);
    // The breakdown is reloaded from the database, built again from the first generated entry, so
    // the grid shows what was stored.
    m_desdobramento = DesdobramentoAditivo(Base(), Sessao().CodigoFilial, m_contrato->codAditiv, m_lista.first());
    mostraDesdobramento();
}

void TfoEmissaoContratos::excluiDesdobramento()
{
    const int l = gradeDesdobramento->currentRow();
    if (!m_contrato || l < 0 || l >= m_desdobramento.size()
        || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro?")))
        return;
    // After the confirmed deletion of that item, the list is reloaded from the database.
    ExcluiDesdobramento(Base(), Sessao().CodigoFilial, m_contrato->codAditiv, m_desdobramento[l].item);
    m_desdobramento = DesdobramentoAditivo(Base(), Sessao().CodigoFilial, m_contrato->codAditiv, m_lista.first());
    mostraDesdobramento();
}

void TfoEmissaoContratos::cancelaDesdobramento()
{
    m_desEditado.reset();
    editandoDesdobramento(false);
    mostraDesdobramento();
}

void TfoEmissaoContratos::buscaConta(QLineEdit* campo)
{
    // Offers the accounting branch's accounts for a single choice.
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral(" SELECT Cod_Reduz as Codigo, NOME as Descricao FROM Contas ");
    a.condicao = QStringLiteral(" Where Filial = ? ");
    a.valoresCondicao = {filialCtb()};
    a.campoChave = QStringLiteral("Cod_Reduz");
    a.campoDescricao = QStringLiteral("NOME");
    a.maximo = 1;
    const QString anterior = campo->text();
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    if (r.confirmado && !r.codigos.isEmpty())
        campo->setText(r.codigos.first());
    // The field is validated even when the selection was cancelled. An unknown account then
    // restores the text from before the search.
    contaDigitada(campo, anterior);
}

bool TfoEmissaoContratos::contaDigitada(QLineEdit* campo, const QString& anterior)
{
    // Text that is not a number becomes account 0 and is looked up as such.
    const int conta = campo->text().trimmed().toInt();
    const QVariant nome = Consulta::escalar(Base(), QStringLiteral("SELECT NOME FROM Contas WHERE Filial = ? AND Cod_Reduz = ?"),
                                            {filialCtb(), conta});
    if (!nome.isValid()) {
        Dialogo().erro(QStringLiteral("Conta contabil não cadastrada ") + campo->text().trimmed());
        campo->setText(anterior);
        return false;
    }
    if (campo == edDesConta) {
        // Only a new breakdown row (item 0) gets its history filled in, for example "ACCOUNT NAME
        // Aditivo nr. 123 CONTRATANTE".
        if (m_desEditado && m_desEditado->item == 0 && m_contrato)
            edDesHistorico->setText(nome.toString().trimmed() + QStringLiteral(" Aditivo nr. ") + m_contrato->codAditiv
                                    + QLatin1Char(' ') + m_contrato->nome);
        edDesHistorico->setFocus();
    } else {
        edMovHistorico->setFocus();
    }
    return true;
}

void TfoEmissaoContratos::confirmaLancamento()
{
    if (!m_contrato)
        return;
    BaseDados& lote = BaseLoteContabil(Base());
    // Returns to the aditivo tab only when BotaoConfirmaCtbClick reports success. Otherwise the
    // entries stay on screen for correction.
    if (BotaoConfirmaCtbClick(Base(), lote, *m_contrato, filialCtb(), m_lista, m_desdobramento))
        mostraContabil(false);
}

// The generated entries are not written; the next visualiza replaces them.
void TfoEmissaoContratos::cancelaLancamento() { mostraContabil(false); }

bool TfoEmissaoContratos::eventFilter(QObject* o, QEvent* e)
{
    // The text held on focus-in is what contaDigitada restores after an unknown account. The event
    // is still passed on so normal focus handling continues.
    if ((o == edMovConta || o == edDesConta) && e->type() == QEvent::FocusIn)
        m_contaNaEntrada = static_cast<QLineEdit*>(o)->text();
    return QDialog::eventFilter(o, e);
}

void TfoEmissaoContratos::closeEvent(QCloseEvent* e)
{
    // The aditivo grid's column layout is saved on every close, and showEvent restores it on the
    // next opening.
    SalvaColunasGrid(true, gradeAditivos);
    QDialog::closeEvent(e);
}
