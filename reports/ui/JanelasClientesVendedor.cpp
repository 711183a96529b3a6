/*
 * Builds the parameter windows for the customers-by-salesperson listings and for the customers by
 * city, product group and salesperson listing, and registers a factory for each form name. Each
 * constructor adds its input fields and ends with termina. btnOKClick gathers the field values
 * through parametros into a parameter struct and, only when that returns true, passes a report
 * built on the Norvel database to roda. In JanelaClientesVendedor the model picks the window name
 * and caption and decides which optional fields exist. Modelo2 adds client bounds and Modelo1 adds
 * a checkable city list, and parametros reads only the fields that were created.
 */
#include "reports/ui/JanelasClientesVendedor.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "reports/RelClientes.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QListWidget>
#include <QToolButton>
#include <QWidget>

namespace {
using M = ParametrosClientesVendedor::Modelo;
// Each registration binds one form name to a factory that builds the same class with a different
// model. The window is created without a parent because pai defaults to nullptr.
const RegistroFabricaJanela g_modelo1("TfoRelCliforporVendedor", []() -> QObject* { return new JanelaClientesVendedor(M::Modelo1); });
const RegistroFabricaJanela g_modelo82("TfoRelClientesPorVendedor", []() -> QObject* { return new JanelaClientesVendedor(M::Modelo1Ed82); });
const RegistroFabricaJanela g_modelo2("TfoRelCliforPorVendedor2", []() -> QObject* { return new JanelaClientesVendedor(M::Modelo2); });
const RegistroFabricaJanela g_modelo3("TfoRelCliforporVendedor3", []() -> QObject* { return new JanelaClientesVendedor(M::Modelo3); });
}  // namespace
XEVA_REGISTRA_JANELA(TfoRelClientesPorCidadeProdutoVendedor);

namespace {
// Only Modelo2 and Modelo3 have captions of their own, so Modelo1 and Modelo1Ed82 both fall to the
// default text.
QString legenda(M m)
{
    switch (m) {
    case M::Modelo2:
        return QStringLiteral("Relatorio de Clientes Por Vendedor");
    case M::Modelo3:
        return QStringLiteral("Relação de Clientes por Vendedor 3");
    default:
        return QStringLiteral("Relação de Clientes por Vendedor");
    }
}

// Every model gets a distinct internal name, and Modelo1 is the one that falls to the default.
QString nomeJanela(M m)
{
    switch (m) {
    case M::Modelo1Ed82:
        return QStringLiteral("foRelClientesPorVendedor");
    case M::Modelo2:
        return QStringLiteral("foRelCliforPorVendedor2");
    case M::Modelo3:
        return QStringLiteral("foRelCliforporVendedor3");
    default:
        return QStringLiteral("foRelCliforporVendedor");
    }
}
}  // namespace

JanelaClientesVendedor::JanelaClientesVendedor(M modelo, QWidget* pai)
    : JanelaListagem(pai, nomeJanela(modelo), legenda(modelo)), m_modelo(modelo)
{
    // Modelo2 labels the salesperson bounds without "Codigo" and is the only model with client
    // bounds.
    const bool m2 = modelo == M::Modelo2;
    // The defaults 000000 and 999999 at length 6 cover every six-digit code when the user leaves
    // the fields unchanged.
    m_vendIni = campoTexto(QStringLiteral("meVendInicial"), m2 ? QStringLiteral("Vendedor Inicial") : QStringLiteral("Codigo Vendedor Inicial"),
                           QStringLiteral("000000"), 6);
    m_vendFim = campoTexto(QStringLiteral("meVendFinal"), m2 ? QStringLiteral("Vendedor Final") : QStringLiteral("Codigo Vendedor Final"),
                           QStringLiteral("999999"), 6);
    for (QLineEdit* e : {m_vendIni, m_vendFim})
        e->setMinimumWidth(90);
    // For every other model m_cliIni and m_cliFim stay nullptr, and parametros tests m_cliIni to
    // skip them.
    if (m2) {
        m_cliIni = campoTexto(QStringLiteral("meCliInicial"), QStringLiteral("Cliente Inicial"), QStringLiteral("000000"), 6);
        m_cliFim = campoTexto(QStringLiteral("meCliFinal"), QStringLiteral("Cliente Final"), QStringLiteral("999999"), 6);
    }
    // Only Modelo1 gets the city list. Modelo1Ed82 shares its caption but not the list, so
    // cidades() returns nullptr for it.
    if (modelo == M::Modelo1) {
        m_cidades = new QListWidget(this);
        m_cidades->setObjectName(QStringLiteral("cbCidades"));
        m_cidades->setMaximumHeight(140);
        BaseDados& base = BaseDados::Norvel();
        // When the database is not open the list stays empty, so no city can be checked and
        // p->cidades comes out empty.
        if (base.aberta())
            for (const QString& c : CidadesDoCadastro(base)) {
                auto* i = new QListWidgetItem(c, m_cidades);
                // Items are made checkable and start unchecked, and parametros later collects the
                // texts of the checked ones.
                i->setFlags(i->flags() | Qt::ItemIsUserCheckable);
                i->setCheckState(Qt::Unchecked);
            }
        adiciona(QStringLiteral("Cidades"), m_cidades);
        auto* limpa = new QToolButton(this);
        limpa->setText(QStringLiteral("X"));
        limpa->setToolTip(QStringLiteral("Desmarcar cidades selecionadas"));
        // The "X" button unchecks every item; the list's items and their order are left as they
        // are.
        connect(limpa, &QToolButton::clicked, this, [this] {
            for (int i = 0; i < m_cidades->count(); ++i)
                m_cidades->item(i)->setCheckState(Qt::Unchecked);
        });
        adiciona(QString(), limpa);
    }
    m_inativos = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprimir inativos"));
    // Inactive customers are included unless the user unchecks the box.
    m_inativos->setChecked(true);
    // Called last, once every field of the window has been added.
    termina();
}

bool JanelaClientesVendedor::parametros(ParametrosClientesVendedor* p)
{
    *p = ParametrosClientesVendedor{};
    p->modelo = m_modelo;
    if (!LeCodigoCampo(m_vendIni, &p->vendedorInicial) || !LeCodigoCampo(m_vendFim, &p->vendedorFinal))
        return false;
    // Testing m_cliIni alone is enough because both client fields are created together, only for
    // Modelo2.
    if (m_cliIni && (!LeCodigoCampo(m_cliIni, &p->clienteInicial) || !LeCodigoCampo(m_cliFim, &p->clienteFinal)))
        return false;
    p->inativos = m_inativos->isChecked();
    // The cities are collected in list order, and only for Modelo1, where the list exists.
    if (m_cidades)
        for (int i = 0; i < m_cidades->count(); ++i)
            if (m_cidades->item(i)->checkState() == Qt::Checked)
                p->cidades << m_cidades->item(i)->text();
    return true;
}

void JanelaClientesVendedor::btnOKClick()
{
    ParametrosClientesVendedor p;
    if (!parametros(&p))
        return;
    // p lives in this function's frame and the lambda captures it by reference.
    roda([&] {
        RelClientesPorVendedor r(BaseDados::Norvel(), p);
        return r.executa();
    });
}

TfoRelClientesPorCidadeProdutoVendedor::TfoRelClientesPorCidadeProdutoVendedor(QWidget* pai)
    : JanelaFaixasCadastro(pai, QStringLiteral("foRelClientesPorCidadeProdutoVendedor"), QStringLiteral("Clientes por Cidade/Produto/Vendedor"))
{
    // A default-constructed parameter set supplies the starting text of the salesperson field.
    const ParametrosCidadeProdutoVendedor d;
    // Called before the salesperson, concept and check box fields are added.
    criaFaixas();
    m_vendedor = campoTexto(QStringLiteral("Eft_Vendedor"), QStringLiteral("Vendedor"), d.vendedor, 6);
    auto* conceitos = new QWidget(this);
    auto* g = new QGridLayout(conceitos);
    g->setContentsMargins(0, 0, 0, 0);
    // Eight concept fields of up to four characters are laid out on a 2×4 grid at row i/4 and
    // column i%4. For example, i=5 lands at row 1, column 1 and is named Eft_Conceito6.
    for (int i = 0; i < 8; ++i) {
        m_conceitos[i] = new QLineEdit(conceitos);
        m_conceitos[i]->setObjectName(QStringLiteral("Eft_Conceito%1").arg(i + 1));
        m_conceitos[i]->setMaxLength(4);
        m_conceitos[i]->setMaximumWidth(50);
        g->addWidget(m_conceitos[i], i / 4, i % 4);
    }
    adiciona(QStringLiteral("Conceito"), conceitos);
    m_grupo = caixa(QStringLiteral("CheckBox2"), QStringLiteral("Somente os com cadastro de grupo"));
    m_grupo->setChecked(true);
    m_inativos = caixa(QStringLiteral("CheckBox1"), QStringLiteral("Imprimir inativos"));
    m_inativos->setChecked(true);
    termina();
    // Runs after termina and chains the tab order salesperson → concept 1 … concept 8; the next
    // line then links concept 8 to the group check box.
    for (int i = 0; i < 8; ++i)
        setTabOrder(i == 0 ? m_vendedor : m_conceitos[i - 1], m_conceitos[i]);
    setTabOrder(m_conceitos[7], m_grupo);
}

bool TfoRelClientesPorCidadeProdutoVendedor::parametros(ParametrosCidadeProdutoVendedor* p)
{
    *p = ParametrosCidadeProdutoVendedor{};
    // When the range part cannot be read, nothing else is read.
    if (!leFaixas(p))
        return false;
    p->vendedor = m_vendedor->text();
    // Concept texts are copied as typed, and empty ones are kept as empty strings.
    for (int i = 0; i < 8; ++i)
        p->conceitos[i] = m_conceitos[i]->text();
    p->somenteComGrupo = m_grupo->isChecked();
    p->inativos = m_inativos->isChecked();
    return true;
}

void TfoRelClientesPorCidadeProdutoVendedor::btnOKClick()
{
    ParametrosCidadeProdutoVendedor p;
    if (!parametros(&p))
        return;
    roda([&] {
        RelClientesPorCidadeProdutoVendedor r(BaseDados::Norvel(), p);
        return r.executa();
    });
}
