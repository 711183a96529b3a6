/*
 * Maintains the branch's investment records: a grid of LinhaAplicacao rows, and a panel that edits
 * one record through m_cad. The grid and the panel alternate: estado(true) locks the grid and
 * enables only Gravar and Cancelar, and estado(false) does the reverse. The bank list and m_cad
 * are opened on the first show only. Moving the current row refills the panel unless m_cad is
 * editing. Gravar writes the panel into m_cad's table, saves, reloads and reselects the saved
 * record.
 */
#include "cash/ui/TfoCadAplicacaoFinanceira.h"

#include "cash/ui/CamposFluxo.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadAplicacaoFinanceira);

TfoCadAplicacaoFinanceira::TfoCadAplicacaoFinanceira(QWidget* pai) : QWidget(pai, Qt::Window), m_cad(BaseDados::Norvel())
{
    setObjectName(QStringLiteral("foCadAplicacaoFinanceira"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de Aplicação Financeira"));
    // The second string of each column is the key that recarrega uses in each row's QVariantMap;
    // the two must match.
    m_modelo = new ModeloLinhasConsulta({{QStringLiteral("Data"), QStringLiteral("Data"), ColunaLinhas::Data},
                                         {QStringLiteral("Codigo"), QStringLiteral("Cod_Banco"), ColunaLinhas::Inteiro},
                                         {QStringLiteral("Nome"), QStringLiteral("Nome")},
                                         {QStringLiteral("Valor"), QStringLiteral("Valor"), ColunaLinhas::Dinheiro}},
                                        this);
    m_grade = new QTableView(this);
    m_grade->setObjectName(QStringLiteral("DBGrid1"));
    m_grade->setModel(m_modelo);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->verticalHeader()->hide();
    m_grade->horizontalHeader()->setStretchLastSection(true);
    m_grade->setColumnWidth(2, 220);
    // The selection model exists only after setModel, so this connection must follow it.
    connect(m_grade->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { carregaPainel(); });

    m_painel = new QFrame(this);
    m_painel->setObjectName(QStringLiteral("Panel1"));
    m_painel->setFrameShape(QFrame::StyledPanel);
    m_data = CampoData(m_painel, QStringLiteral("DBEdit3"));
    m_banco = new QComboBox(m_painel);
    m_banco->setObjectName(QStringLiteral("DBLookupComboBox2"));
    m_valor = CampoValor(m_painel, QStringLiteral("DBEdit4"));
    auto* form = new QFormLayout(m_painel);
    form->addRow(QStringLiteral("Data"), m_data);
    form->addRow(QStringLiteral("Banco"), m_banco);
    form->addRow(QStringLiteral("Valor"), m_valor);

    auto* botoes = new QHBoxLayout;
    // Each button is built from its text, and its object name is "Botao" plus that text, such as
    // "BotaoIncluir".
    const QList<QPair<const char*, void (TfoCadAplicacaoFinanceira::*)()>> acoes{
        {"Incluir", &TfoCadAplicacaoFinanceira::BotaoIncluirClick}, {"Alterar", &TfoCadAplicacaoFinanceira::BotaoAlterarClick},
        {"Excluir", &TfoCadAplicacaoFinanceira::BotaoExcluirClick}, {"Gravar", &TfoCadAplicacaoFinanceira::BotaoGravarClick},
        {"Cancelar", &TfoCadAplicacaoFinanceira::BotaoCancelarClick}};
    for (const auto& [texto, slot] : acoes) {
        QPushButton* b = Botao(this, QString::fromLatin1(texto), botoes);
        b->setObjectName(QStringLiteral("Botao") + QString::fromLatin1(texto));
        connect(b, &QPushButton::clicked, this, slot);
        m_botoes << b;
    }
    QPushButton* fechar = Botao(this, QStringLiteral("Fechar"), botoes);
    fechar->setObjectName(QStringLiteral("BotaoFechar"));
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    // Fechar joins m_botoes, so estado treats it as a browsing button and disables it while
    // editing.
    m_botoes << fechar;
    auto* v = new QVBoxLayout(this);
    v->addWidget(m_grade, 1);
    v->addWidget(m_painel);
    v->addLayout(botoes);
    setTabOrder(m_grade, m_data);
    setTabOrder(m_data, m_banco);
    setTabOrder(m_banco, m_valor);
    EnterAvanca(this);
    resize(560, 420);
    estado(false);
}

// Finds a button by its visible text, returning the first match or nullptr.
QPushButton* TfoCadAplicacaoFinanceira::botao(const QString& texto) const
{
    for (QPushButton* b : m_botoes)
        if (b->text() == texto)
            return b;
    return nullptr;
}

void TfoCadAplicacaoFinanceira::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // m_aberta is set before loading, so later shows never reload, even after a failed first load.
    if (m_aberta)
        return;
    m_aberta = true;
    QString erro;
    QList<QPair<int, QString>> bancos;
    // m_cad is opened only if the banks loaded; either failure gives one error message and leaves
    // the grid empty.
    if (!BancosAplicacao(BaseDados::Norvel(), Sessao().CodigoFilial, &bancos, &erro) || !m_cad.abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_banco->clear();
    // A blank first entry with code 0 is shown for rows whose bank is not in the list, because
    // findData then gives -1 and max turns it into 0.
    m_banco->addItem(QString(), 0);
    for (const auto& [codigo, abrev] : bancos)
        m_banco->addItem(abrev, codigo);
    recarrega();
}

void TfoCadAplicacaoFinanceira::closeEvent(QCloseEvent* e)
{
    m_cad.cancela();
    QWidget::closeEvent(e);
}

void TfoCadAplicacaoFinanceira::recarrega()
{
    QString erro;
    // On failure the error is shown, but the grid is still rebuilt from whatever m_linhas holds.
    if (!LinhasAplicacao(BaseDados::Norvel(), Sessao().CodigoFilial, &m_linhas, &erro))
        Dialogo().erro(erro);
    QList<QVariantMap> linhas;
    for (const LinhaAplicacao& l : std::as_const(m_linhas))
        linhas << QVariantMap{{QStringLiteral("Data"), l.data},
                              {QStringLiteral("Cod_Banco"), l.banco},
                              {QStringLiteral("Nome"), l.nomeBanco},
                              {QStringLiteral("Valor"), l.valor.paraVariant()}};
    m_modelo->define(linhas);
    // The first row is made current; with no rows, carregaPainel receives no line and blanks the
    // panel.
    if (!linhas.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    carregaPainel();
}

const LinhaAplicacao* TfoCadAplicacaoFinanceira::linhaAtual() const
{
    const int r = m_grade->currentIndex().row();
    // The model rows and m_linhas share indexes. A row of -1 (no current index) or one out of
    // range gives nullptr.
    return r >= 0 && r < m_linhas.size() ? &m_linhas[r] : nullptr;
}

void TfoCadAplicacaoFinanceira::carregaPainel()
{
    // While editing, a row change or a reload must not overwrite what is being typed.
    if (m_cad.editando())
        return;
    const LinhaAplicacao* l = linhaAtual();
    Formata f;
    m_data->setText(l ? l->data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    m_banco->setCurrentIndex(l ? std::max(0, m_banco->findData(l->banco)) : 0);
    m_valor->setText(l ? f.numero(l->valor, 0, 2).emTexto() : QString());
}

void TfoCadAplicacaoFinanceira::estado(bool editando)
{
    m_grade->setEnabled(!editando);
    m_painel->setEnabled(editando);
    for (QPushButton* b : m_botoes) {
        // Example: with editando true, only Gravar and Cancelar are enabled; with false, only
        // Incluir, Alterar, Excluir and Fechar are.
        const bool deEdicao = b->text() == QLatin1String("Gravar") || b->text() == QLatin1String("Cancelar");
        b->setEnabled(deEdicao == editando);
    }
    if (editando)
        m_data->setFocus();
}

TextosAplicacao TfoCadAplicacaoFinanceira::textos() const
{
    // The texts as displayed, passed to grava and exclui alongside the record.
    return {m_data->text(), m_banco->currentText(), m_valor->text()};
}

void TfoCadAplicacaoFinanceira::BotaoIncluirClick()
{
    // Once m_cad is in insert mode, the panel is preset with its default date and bank and a zero
    // amount.
    m_cad.inclui();
    Formata f;
    m_data->setText(m_cad.dataPadrao().toString(QStringLiteral("dd/MM/yyyy")));
    m_banco->setCurrentIndex(std::max(0, m_banco->findData(m_cad.bancoPadrao())));
    m_valor->setText(f.numero(Dinheiro(), 0, 2).emTexto());
    estado(true);
}

void TfoCadAplicacaoFinanceira::BotaoAlterarClick()
{
    const LinhaAplicacao* l = linhaAtual();
    if (!l)
        return;
    // Edit mode is entered only when m_cad accepts the row; the panel already shows that row's
    // values.
    if (m_cad.altera(*l))
        estado(true);
}

void TfoCadAplicacaoFinanceira::BotaoGravarClick()
{
    // A bad date or amount returns here and leaves the window in edit mode.
    const QDate d = LeData(m_data);
    if (!d.isValid())
        return;
    Dinheiro v;
    if (!LeValor(m_valor, &v))
        return;
    Tabela& t = m_cad.tabela();
    t.defineValor(QStringLiteral("Data"), d);
    // The blank bank entry writes code 0.
    t.defineValor(QStringLiteral("Cod_Banco"), m_banco->currentData().toInt());
    t.defineValor(QStringLiteral("Valor"), v);
    if (!m_cad.grava(textos()))
        return;
    estado(false);
    // The defaults are read after saving and used to find the saved record again once recarrega
    // has replaced m_linhas.
    const QDate dia = m_cad.dataPadrao();
    const int banco = m_cad.bancoPadrao();
    recarrega();
    // Every matching row is made current in turn, so the last match ends up selected.
    for (int r = 0; r < m_linhas.size(); ++r)
        if (m_linhas[r].data == dia && m_linhas[r].banco == banco)
            m_grade->setCurrentIndex(m_modelo->index(r, 0));
}

void TfoCadAplicacaoFinanceira::BotaoExcluirClick()
{
    const LinhaAplicacao* l = linhaAtual();
    if (!l)
        return;
    const LinhaAplicacao linha = *l;
    // The list is reloaded only when the deletion succeeds.
    if (m_cad.exclui(linha, textos()))
        recarrega();
}

void TfoCadAplicacaoFinanceira::BotaoCancelarClick()
{
    // After cancelling, the panel goes back to the current row's stored values.
    m_cad.cancela();
    estado(false);
    carregaPainel();
}
