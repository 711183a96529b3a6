/*
 * Builds five parameter windows for the register listings and turns their fields into report
 * parameters. Each constructor lays out its fields through the JanelaListagem helpers and calls
 * termina(). On OK, btnOKClick calls parametros, which resets the parameter struct to its
 * defaults, reads the fields and returns false at the first unreadable one. Unless it returned
 * false, btnOKClick then hands roda a lambda that builds the report on BaseDados::Norvel() and
 * runs it. The city window adds a hidden picker whose chosen list feeds the city filter.
 */
#include "reports/ui/JanelasCadastroClientes.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelCadCliFor);
XEVA_REGISTRA_JANELA(TFoRelCadCliForSimples);
XEVA_REGISTRA_JANELA(TfoRelClientesPorCidade);
XEVA_REGISTRA_JANELA(TFoRelCliForPorFantasia);
XEVA_REGISTRA_JANELA(TfoRelAniversariantes);

bool LeCodigoCampo(QLineEdit* e, qint64* v)
{
    // The text is trimmed, and empty text or anything that isn't a whole number fails. For
    // example, " 42" gives 42, while "12a" shows the error with the untrimmed text, focuses the
    // edit and leaves 0 in *v.
    bool ok = false;
    *v = e->text().trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'%1' não é um número válido.").arg(e->text()));
        e->setFocus();
    }
    return ok;
}

namespace {
QStringList situacoes() { return {QStringLiteral("Ativos"), QStringLiteral("Inativos"), QStringLiteral("Todos")}; }
}  // namespace

// --- complete register

TFoRelCadCliFor::TFoRelCadCliFor(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("FoRelCadCliFor"), QStringLiteral("Relatorio do Cadastro - Completo"))
{
    const ParametrosCadastroCompleto d;
    m_ordem = combo(QStringLiteral("ComboBox1"), QStringLiteral("Ordem"), {QStringLiteral("Alfabetica"), QStringLiteral("Codigo")}, -1);
    quebraLinha();
    m_nomeIni = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Nome inicial"), d.nomeInicial, 40);
    m_nomeFim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Nome Final"), d.nomeFinal, 40);
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Codigo inicial"), QStringLiteral("000000"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Codigo final"), QStringLiteral("999999"), 6);
    m_inativos = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprimir inativos"));
    m_inativos->setChecked(true);
    termina();
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TFoRelCadCliFor::ordemMudou);
    // Runs once after connecting so the name fields match the starting index; an index of -1
    // disables them.
    ordemMudou();
}

void TFoRelCadCliFor::ordemMudou()
{
    // Name ranges apply only to alphabetical order. Under code order they are disabled but still
    // read by parametros.
    const bool alfabetica = m_ordem->currentIndex() == 0;
    m_nomeIni->setEnabled(alfabetica);
    m_nomeFim->setEnabled(alfabetica);
}

bool TFoRelCadCliFor::parametros(ParametrosCadastroCompleto* p)
{
    using O = ParametrosCadastroCompleto::Ordem;
    *p = ParametrosCadastroCompleto{};
    // Index 0 is alphabetical and 1 is by code. Any other index, such as -1 when nothing is
    // picked, becomes Nenhuma and is refused with a message.
    p->ordem = m_ordem->currentIndex() == 0 ? O::Alfabetica : m_ordem->currentIndex() == 1 ? O::Codigo : O::Nenhuma;
    if (p->ordem == O::Nenhuma) {
        Dialogo().erro(QStringLiteral("Escolha a ordem do relatório."));
        m_ordem->setFocus();
        return false;
    }
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    p->inativos = m_inativos->isChecked();
    // Short-circuit evaluation: when the initial code fails, the final one is neither read nor
    // reported.
    return LeCodigoCampo(m_codIni, &p->codigoInicial) && LeCodigoCampo(m_codFim, &p->codigoFinal);
}

void TFoRelCadCliFor::btnOKClick()
{
    ParametrosCadastroCompleto p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelCadCliFor r(BaseDados::Norvel(), p);
        return r.executa();
    });
}

// --- simple register

TFoRelCadCliForSimples::TFoRelCadCliForSimples(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("FoRelCadCliForSimples"), QStringLiteral("Relatorio do Cadastro - Simples"))
{
    const ParametrosCadastroSimples d;
    m_ordem = combo(QStringLiteral("ComboBox1"), QStringLiteral("Ordem"), OrdensCadastroSimples(), 0);
    m_situacao = combo(QStringLiteral("ComboBox2"), QStringLiteral("Imprimir"), situacoes(), 2);
    m_nomeIni = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Nome inicial"), d.nomeInicial, 40);
    m_nomeFim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Nome Final"), d.nomeFinal, 40);
    m_codIni = campoTexto(QStringLiteral("meCodigoInicial"), QStringLiteral("Codigo inicial"), QStringLiteral("000000"), 6);
    m_codFim = campoTexto(QStringLiteral("meCodigoFinal"), QStringLiteral("Codigo final"), QStringLiteral("999999"), 6);
    m_vendIni = campoTexto(QStringLiteral("meVendInicial"), QStringLiteral("Vendedor Inicial"), QStringLiteral("000000"), 6);
    m_vendFim = campoTexto(QStringLiteral("meVendFinal"), QStringLiteral("Vendedor Final"), QStringLiteral("999999"), 6);
    m_pracaIni = campoTexto(QStringLiteral("mePracaInicial"), QStringLiteral("Praca Inicial"), d.pracaInicial, 40);
    m_pracaFim = campoTexto(QStringLiteral("mePracaFinal"), QStringLiteral("Praca Final"), d.pracaFinal, 40);
    m_estado = campoTexto(QStringLiteral("meEstado"), QStringLiteral("Estado"), QString(), 2);
    m_pagina = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Pág.Inicial"), QStringLiteral("1"), 6);
    m_dataPagto = campoData(QStringLiteral("MaskEdit1"), QStringLiteral("Data pagto"));
    m_telefones = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprimir somente telefones"));
    m_ipi = caixa(QStringLiteral("CheckBox3"), QStringLiteral("Somente com ipi suspenso"));
    m_encadernacao = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Encadernação"));
    m_email = caixa(QStringLiteral("CheckBox4"), QStringLiteral("Somente com E-Mail"));
    termina();
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TFoRelCadCliForSimples::ordemMudou);
    // Telefones and Encadernacao exclude each other: checking either one unchecks the other and
    // also the IPI box. Unchecking does nothing.
    const auto exclui = [this](QCheckBox* marcada, QCheckBox* outra) {
        connect(marcada, &QCheckBox::toggled, this, [this, outra](bool sim) {
            if (sim) {
                outra->setChecked(false);
                m_ipi->setChecked(false);
            }
        });
    };
    exclui(m_telefones, m_encadernacao);
    exclui(m_encadernacao, m_telefones);
    // A valid payment date checks Telefones, which through the exclusion above also unchecks
    // Encadernacao and IPI. An invalid date sends focus back to the edit.
    connect(m_dataPagto, &QLineEdit::editingFinished, this, [this] {
        if (LeData(m_dataPagto).isValid())
            m_telefones->setChecked(true);
    });
    ordemMudou();
}

void TFoRelCadCliForSimples::ordemMudou()
{
    const int o = m_ordem->currentIndex();
    // Index 0 enables the name range and 1 disables the name, seller and place ranges. Index 2
    // enables name and seller, and index 3 or higher enables all three.
    m_nomeIni->setEnabled(o == 0 || o >= 2);
    m_nomeFim->setEnabled(o == 0 || o >= 2);
    m_vendIni->setEnabled(o >= 2);
    m_vendFim->setEnabled(o >= 2);
    m_pracaIni->setEnabled(o >= 3);
    m_pracaFim->setEnabled(o >= 3);
}

bool TFoRelCadCliForSimples::parametros(ParametrosCadastroSimples* p)
{
    *p = ParametrosCadastroSimples{};
    // The raw index is stored; its meaning comes from the order of OrdensCadastroSimples().
    p->ordem = m_ordem->currentIndex();
    // Codes and seller codes are read before any text. The first unreadable one stops the read
    // with its own message and focus.
    if (!LeCodigoCampo(m_codIni, &p->codigoInicial) || !LeCodigoCampo(m_codFim, &p->codigoFinal) || !LeCodigoCampo(m_vendIni, &p->vendedorInicial)
        || !LeCodigoCampo(m_vendFim, &p->vendedorFinal))
        return false;
    p->nomeInicial = m_nomeIni->text();
    p->nomeFinal = m_nomeFim->text();
    p->pracaInicial = m_pracaIni->text();
    p->pracaFinal = m_pracaFim->text();
    p->estado = m_estado->text();
    // qMax maps a combo with nothing selected (-1) to the first situation.
    p->situacao = static_cast<SituacaoCadastro>(qMax(0, m_situacao->currentIndex()));
    p->telefones = m_telefones->isChecked();
    p->ipiSuspenso = m_ipi->isChecked();
    p->encadernacao = m_encadernacao->isChecked();
    p->email = m_email->isChecked();
    qint64 pagina = 1;
    // A blank page field means page 1; anything else must parse as a whole number.
    if (!m_pagina->text().trimmed().isEmpty() && !LeCodigoCampo(m_pagina, &pagina))
        return false;
    p->paginaInicial = static_cast<int>(pagina);
    // The masked edit keeps its separators when nothing is typed. Stripping the slashes and spaces
    // therefore tells a blank date, which leaves dataPagto at its default, from a typed one, which
    // must be valid.
    if (!m_dataPagto->text().remove(QLatin1Char('/')).trimmed().isEmpty()) {
        p->dataPagto = LeData(m_dataPagto);
        if (!p->dataPagto.isValid())
            return false;
    }
    return true;
}

void TFoRelCadCliForSimples::btnOKClick()
{
    ParametrosCadastroSimples p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelCadCliForSimples r(BaseDados::Norvel(), p);
        return r.executa();
    });
}

// --- by city

void JanelaFaixasCadastro::criaFaixas()
{
    const FaixasCadastro d;
    // Code ranges start at the full six-digit span, 000000 to 999999. The text ranges take the
    // defaults of a freshly built FaixasCadastro.
    m_codIni = campoTexto(QStringLiteral("Eft_CodInicial"), QStringLiteral("Codigo Inicial"), QStringLiteral("000000"), 6);
    m_codFim = campoTexto(QStringLiteral("Eft_CodFinal"), QStringLiteral("Codigo Final"), QStringLiteral("999999"), 6);
    m_cidIni = campoTexto(QStringLiteral("Eft_CidInicial"), QStringLiteral("Cidade Inicial"), d.cidadeInicial, 40);
    m_cidFim = campoTexto(QStringLiteral("Eft_CidFinal"), QStringLiteral("Cidade Final"), d.cidadeFinal, 40);
    m_nomeIni = campoTexto(QStringLiteral("Eft_NomeInicial"), QStringLiteral("Nome inicial"), d.nomeInicial, 40);
    m_nomeFim = campoTexto(QStringLiteral("Eft_NomeFinal"), QStringLiteral("Nome Final"), d.nomeFinal, 40);
    m_uf = campoTexto(QStringLiteral("Eft_UF"), QStringLiteral("Estado"), QString(), 2);
}

bool JanelaFaixasCadastro::leFaixas(FaixasCadastro* f)
{
    // Codes are read first. If either fails, the text ranges of f are left as they were.
    if (!LeCodigoCampo(m_codIni, &f->codigoInicial) || !LeCodigoCampo(m_codFim, &f->codigoFinal))
        return false;
    f->cidadeInicial = m_cidIni->text();
    f->cidadeFinal = m_cidFim->text();
    f->nomeInicial = m_nomeIni->text();
    f->nomeFinal = m_nomeFim->text();
    f->estado = m_uf->text();
    return true;
}

TfoRelClientesPorCidade::TfoRelClientesPorCidade(QWidget* pai)
    : JanelaFaixasCadastro(pai, QStringLiteral("foRelClientesPorCidade"), QStringLiteral("Clientes por Cidade"))
{
    // The shared range fields are created first, so they sit at the start of the parameter layout.
    criaFaixas();
    m_filtro = new QToolButton(this);
    m_filtro->setObjectName(QStringLiteral("btFiltro"));
    m_filtro->setText(QStringLiteral(">>"));
    m_filtro->setToolTip(QStringLiteral("Exibe filtro por cidades (permite selecionar algumas cidades para filtro)"));
    adiciona(QStringLiteral("Cidades"), m_filtro);
    m_inativos = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprimir Inativos"));
    m_inativos->setChecked(true);
    m_separa = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Separar Clientes por Estado"));

    // The picker, to the right of the parameters.
    m_painel = new QWidget(this);
    m_painel->setObjectName(QStringLiteral("pnCidades"));
    auto* g = new QGridLayout(m_painel);
    g->setContentsMargins(0, 0, 0, 0);
    m_localizar = new QLineEdit(m_painel);
    m_localizar->setObjectName(QStringLiteral("edLocalizar"));
    auto* rotLocalizar = new QLabel(QStringLiteral("Localizar"), m_painel);
    rotLocalizar->setBuddy(m_localizar);
    m_cidades = new QListWidget(m_painel);
    m_cidades->setObjectName(QStringLiteral("Qcidades"));
    m_escolhidas = new QListWidget(m_painel);
    m_escolhidas->setObjectName(QStringLiteral("Tmp_cidades"));
    BaseDados& base = BaseDados::Norvel();
    // Cities are listed only when the database is open; otherwise the picker starts empty.
    if (base.aberta())
        m_cidades->addItems(CidadesDoCadastro(base));
    // Selecting the first row lets ">" add a city before the user clicks one.
    if (m_cidades->count() > 0)
        m_cidades->setCurrentRow(0);
    auto* botoes = new QVBoxLayout;
    // Each button is made narrow, wired to the given member slot and added between the two
    // stretches, which center the column vertically.
    const auto botao = [&](const QString& t, void (TfoRelClientesPorCidade::*f)()) {
        auto* b = new QPushButton(t, m_painel);
        b->setMaximumWidth(40);
        connect(b, &QPushButton::clicked, this, f);
        botoes->addWidget(b);
    };
    botoes->addStretch();
    botao(QStringLiteral(">"), &TfoRelClientesPorCidade::adicionaCidade);
    botao(QStringLiteral(">>"), &TfoRelClientesPorCidade::adicionaTodas);
    botao(QStringLiteral("<<"), &TfoRelClientesPorCidade::removeTodas);
    botao(QStringLiteral("<"), &TfoRelClientesPorCidade::removeCidade);
    botoes->addStretch();
    g->addWidget(rotLocalizar, 0, 0);
    g->addWidget(m_localizar, 1, 0);
    g->addWidget(m_cidades, 2, 0);
    g->addLayout(botoes, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Cidades selecionadas para filtrar :"), m_painel), 1, 2);
    g->addWidget(m_escolhidas, 2, 2);
    m_painel->hide();
    connect(m_filtro, &QToolButton::clicked, this, &TfoRelClientesPorCidade::alternaFiltro);
    connect(m_cidades, &QListWidget::itemDoubleClicked, this, &TfoRelClientesPorCidade::adicionaCidade);
    connect(m_escolhidas, &QListWidget::itemDoubleClicked, this, &TfoRelClientesPorCidade::removeCidade);
    // As the user types, the first city that starts with the text, ignoring case, becomes current.
    // With no match the selection stays where it was. textEdited does not fire for changes made by
    // code.
    connect(m_localizar, &QLineEdit::textEdited, this, [this](const QString& t) {
        for (int i = 0; i < m_cidades->count(); ++i)
            if (m_cidades->item(i)->text().startsWith(t, Qt::CaseInsensitive)) {
                m_cidades->setCurrentRow(i);
                return;
            }
    });
    termina();
    // The parameters and the picker side by side, above the check boxes and the buttons.
    auto* v = static_cast<QVBoxLayout*>(layout());
    // The first item of the window's vertical layout, which holds the parameter fields, moves into
    // a row beside the picker. The picker takes the spare width through stretch factor 1.
    QLayoutItem* grade = v->takeAt(0);
    auto* lado = new QHBoxLayout;
    lado->addItem(grade);
    lado->addWidget(m_painel, 1);
    v->insertLayout(0, lado);
    // The picker's widgets are chained after the toggle button, so Tab goes from it into the
    // search field and then the two lists.
    setTabOrder(m_filtro, m_localizar);
    setTabOrder(m_localizar, m_cidades);
    setTabOrder(m_cidades, m_escolhidas);
    // Starts at the narrow width used while the picker is hidden.
    resize(355, sizeHint().height());
}

void TfoRelClientesPorCidade::alternaFiltro()
{
    // The position is saved before the window widens to 845 and moves to x 40. Hiding then
    // restores both the 355 width and the old place. m_posicao is set only when the picker is
    // shown.
    if (m_painel->isHidden()) {
        m_posicao = pos();
        m_painel->show();
        m_filtro->setText(QStringLiteral("<<"));
        m_filtro->setToolTip(QStringLiteral("Oculta filtro por cidades"));
        resize(845, height());
        move(40, y());
    } else {
        m_painel->hide();
        m_filtro->setText(QStringLiteral(">>"));
        m_filtro->setToolTip(QStringLiteral("Exibe filtro por cidades (permite selecionar algumas cidades para filtro)"));
        resize(355, height());
        move(m_posicao);
    }
}

void TfoRelClientesPorCidade::adicionaCidade()
{
    QListWidgetItem* i = m_cidades->currentItem();
    if (!i)
        return;
    // An exact text match keeps the chosen list free of duplicates.
    if (m_escolhidas->findItems(i->text(), Qt::MatchExactly).isEmpty())
        m_escolhidas->addItem(i->text());
    // Advancing to the next row lets repeated ">" presses add consecutive cities. On the last row
    // the selection stays put.
    if (m_cidades->currentRow() + 1 < m_cidades->count())
        m_cidades->setCurrentRow(m_cidades->currentRow() + 1);
}

void TfoRelClientesPorCidade::adicionaTodas()
{
    // The list is cleared first so a second ">>" doesn't list every city twice.
    m_escolhidas->clear();
    for (int i = 0; i < m_cidades->count(); ++i)
        m_escolhidas->addItem(m_cidades->item(i)->text());
}

void TfoRelClientesPorCidade::removeTodas() { m_escolhidas->clear(); }

// Deleting the item removes it from the list. With no current item this deletes a null pointer,
// which does nothing.
void TfoRelClientesPorCidade::removeCidade() { delete m_escolhidas->currentItem(); }

bool TfoRelClientesPorCidade::parametros(ParametrosClientesCidade* p)
{
    *p = ParametrosClientesCidade{};
    // Ranges come first; if a code fails, the remaining fields keep their defaults.
    if (!leFaixas(p))
        return false;
    p->inativos = m_inativos->isChecked();
    p->separaEstado = m_separa->isChecked();
    QStringList escolhidas;
    for (int i = 0; i < m_escolhidas->count(); ++i)
        escolhidas << m_escolhidas->item(i)->text();
    // The chosen names are passed together with the count of all listed cities, and
    // CidadesDoFiltro builds the filter from both.
    p->cidades = CidadesDoFiltro(escolhidas, m_cidades->count());
    return true;
}

void TfoRelClientesPorCidade::btnOKClick()
{
    ParametrosClientesCidade p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelClientesPorCidade r(BaseDados::Norvel(), p);
        return r.executa();
    });
}

// --- by trade name

TFoRelCliForPorFantasia::TFoRelCliForPorFantasia(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("FoRelCliForPorFantasia"), QStringLiteral("Relatório de Clientes por Nome Fantasia"))
{
    const ParametrosFantasia d;
    m_ini = campoTexto(QStringLiteral("meNomeInicial"), QStringLiteral("Fantasia Inicial"), d.fantasiaInicial, 40);
    m_fim = campoTexto(QStringLiteral("meNomeFinal"), QStringLiteral("Fantasia Final"), d.fantasiaFinal, 40);
    // The trade-name range is shown but disabled, so its default values are what parametros
    // passes.
    m_ini->setEnabled(false);
    m_fim->setEnabled(false);
    m_situacao = combo(QStringLiteral("ComboBox1"), QStringLiteral("Imprimir"), situacoes(), 2);
    termina();
    m_situacao->setFocus();
}

bool TFoRelCliForPorFantasia::parametros(ParametrosFantasia* p)
{
    *p = ParametrosFantasia{};
    p->fantasiaInicial = m_ini->text();
    p->fantasiaFinal = m_fim->text();
    p->situacao = static_cast<SituacaoCadastro>(qMax(0, m_situacao->currentIndex()));
    // Nothing here can fail, so the result is true on every call.
    return true;
}

void TFoRelCliForPorFantasia::btnOKClick()
{
    ParametrosFantasia p;
    // The result is not checked because parametros never returns false.
    parametros(&p);
    roda([&] {
        RelCliForPorFantasia r(BaseDados::Norvel(), p);
        return r.executa();
    });
}

// --- birthdays

TfoRelAniversariantes::TfoRelAniversariantes(QWidget* pai)
    : JanelaListagem(pai, QStringLiteral("foRelAniversariantes"), QStringLiteral("Relatório de Aniversariantes"))
{
    m_ini = campoTexto(QStringLiteral("MaskEdit1"), QStringLiteral("Dia/Mês Inicial de Aniversário"), QString());
    m_fim = campoTexto(QStringLiteral("MaskEdit2"), QStringLiteral("Dia/Mês Final de Aniversário"), QString());
    // Only day and month are typed, in the dd/MM layout.
    for (QLineEdit* e : {m_ini, m_fim})
        e->setInputMask(QStringLiteral("99/99;_"));
    quebraLinha();
    m_limite = campoTexto(QStringLiteral("Edit1"), QStringLiteral("Limite de Atraso"), QStringLiteral("0"), 3);
    termina(QStringLiteral("Fechar"));
    botaoOK()->setText(QStringLiteral("Imprimir"));
}

bool TfoRelAniversariantes::parametros(ParametrosAniversariantes* p)
{
    *p = ParametrosAniversariantes{};
    for (QLineEdit* e : {m_ini, m_fim}) {
        // Each day/month is checked by appending the leap year 2000. So 29/02 passes, while 31/04
        // or an incomplete entry fails with the message and focus on that edit.
        const QDate d = QDate::fromString(e->text() + QStringLiteral("/2000"), QStringLiteral("dd/MM/yyyy"));
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe o dia e o mês (dd/mm)."));
            e->setFocus();
            return false;
        }
    }
    // Both values are stored as typed text once both checks pass.
    p->diaMesInicial = m_ini->text();
    p->diaMesFinal = m_fim->text();
    // The delay limit is passed on as text without being checked.
    p->limiteAtraso = m_limite->text();
    return true;
}

void TfoRelAniversariantes::btnOKClick()
{
    ParametrosAniversariantes p;
    if (!parametros(&p))
        return;
    roda(
        [&] {
            RelAniversariantes r(BaseDados::Norvel(), p);
            return r.executa();
        },
        true);
}
