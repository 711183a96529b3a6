/*
 * Visit window; the grid shows each visit's salesperson and customer names, looked up by code in
 * two hashes that abreTabelas() rebuilds along with the two key choices. Including takes two
 * steps: inclui() shows the hidden key panel below the grid and returns false. The panel's OK
 * creates the row through IncluiVisita, then starts editing in inclusion mode, where the three
 * observation lines are typed; Cancel hides the panel. Save and delete go to GravaRegistro and
 * ExcluiVisita.
 */
#include "registries/ui/TFoCadastroVisitas.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoCadastroVisitas);

TFoCadastroVisitas::TFoCadastroVisitas(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroVisitas"), QStringLiteral("Cadastro de Visitas"),
                     QStringLiteral("Visitas.DB"), pai)
{
    campoFoco = QStringLiteral("Obs_Visit1");
    ocultaPainel = true;
    // A code missing from the hash, such as a salesperson of another branch, shows as an empty
    // name.
    coluna(QStringLiteral("Cod_Vende"), QStringLiteral("VENDEDOR"), 160,
           [this](const Tabela& t) { return m_nomesVendedores.value(t.inteiro(QStringLiteral("Cod_Vende"))); });
    coluna(QStringLiteral("Cod_Clifor"), QStringLiteral("CLIENTE"), 180,
           [this](const Tabela& t) { return m_nomesClientes.value(t.inteiro(QStringLiteral("Cod_Clifor"))); });
    coluna(QStringLiteral("Data_Visit"), QStringLiteral("DATA"), 80,
           [](const Tabela& t) { return t.data(QStringLiteral("Data_Visit")).toString(QStringLiteral("dd/MM/yyyy")); });
    coluna(QStringLiteral("Obs_Visit1"), QStringLiteral("OBSERVACAO"), 160);
    coluna(QStringLiteral("Obs_Visit2"), QStringLiteral("OBSERVACAO"), 160);
    coluna(QStringLiteral("Obs_Visit3"), QStringLiteral("OBSERVACAO"), 160);
    campoTexto(QStringLiteral("Observação"), QStringLiteral("Obs_Visit1"), 60);
    campoTexto(QString(), QStringLiteral("Obs_Visit2"), 60);
    campoTexto(QString(), QStringLiteral("Obs_Visit3"), 60);

    // The key panel starts hidden and only inclui() shows it.
    m_chave = new QFrame(this);
    m_chave->setObjectName(QStringLiteral("PainelChave"));
    m_chave->setFrameShape(QFrame::StyledPanel);
    auto* f = new QFormLayout(m_chave);
    m_vendedor = new QComboBox(m_chave);
    m_vendedor->setObjectName(QStringLiteral("EscolhaVendedor"));
    m_cliente = new QComboBox(m_chave);
    m_cliente->setObjectName(QStringLiteral("EscolhaCliente"));
    m_data = new QLineEdit(m_chave);
    m_data->setObjectName(QStringLiteral("EditData"));
    // The mask takes digits only; an incomplete date parses to an invalid QDate in ChaveOkClick().
    m_data->setInputMask(QStringLiteral("99/99/9999;_"));
    m_data->setMaximumWidth(110);
    f->addRow(QStringLiteral("Vendedor"), m_vendedor);
    f->addRow(QStringLiteral("Cliente"), m_cliente);
    f->addRow(QStringLiteral("Data"), m_data);
    auto* botoes = new QHBoxLayout;
    auto* ok = new QPushButton(QStringLiteral("OK"), m_chave);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), m_chave);
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    f->addRow(botoes);
    connect(ok, &QPushButton::clicked, this, &TFoCadastroVisitas::ChaveOkClick);
    connect(cancelar, &QPushButton::clicked, this, &TFoCadastroVisitas::ChaveCancelarClick);
    m_chave->hide();
    adicionaAbaixoGrade(m_chave);
    monta();
    resize(820, 480);
}

bool TFoCadastroVisitas::abreTabelas(QString* erro)
{
    // Both hashes are cleared so that a reopen keeps no names from an earlier load.
    m_nomesVendedores.clear();
    m_nomesClientes.clear();
    QList<QPair<QString, QString>> vendedores;
    QList<QPair<QString, QString>> clientes;
    BaseDados& b = BaseDados::Norvel();
    {
        Tabela v(b, QStringLiteral("VENDEDOR.DB"));
        v.defineIndice(QStringLiteral("Nome"));
        v.defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
        // A failed open of the salesperson table returns here, before either choice is refilled.
        if (!v.abre(erro))
            return false;
        for (v.primeiro(); !v.fim(); v.proximo()) {
            m_nomesVendedores.insert(v.inteiro(QStringLiteral("Cod_Vende")), v.texto(QStringLiteral("NOME_VENDE")));
            vendedores.append({v.texto(QStringLiteral("Cod_Vende")), v.texto(QStringLiteral("NOME_VENDE"))});
        }
    }
    // Without a Clifor table the customer choice is empty and the customer column shows empty
    // names.
    if (b.existeTabela(QStringLiteral("Clifor"))) {
        // Every branch, customers and suppliers alike.
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor ORDER BY NOME"));
        if (q.executa())
            while (q.proximo()) {
                const qint64 c = q.valor(0).toLongLong();
                // Only the first row for a code is kept. With the query in name order the name
                // sorting first wins, so the choice and the hash hold one entry per code.
                if (m_nomesClientes.contains(c))
                    continue;
                m_nomesClientes.insert(c, q.valor(1).toString());
                clientes.append({q.valor(0).toString(), q.valor(1).toString()});
            }
    }
    preencheLista(m_vendedor, vendedores);
    preencheLista(m_cliente, clientes);
    return JanelaCadastro::abreTabelas(erro);
}

bool TFoCadastroVisitas::inclui()
{
    m_data->clear();
    m_chave->show();
    m_vendedor->setFocus();
    // Returns false; the row is created only when the panel's OK succeeds.
    return false;
}

void TFoCadastroVisitas::ChaveOkClick()
{
    const QDate data = QDate::fromString(m_data->text(), QStringLiteral("dd/MM/yyyy"));
    // A choice with no current item yields an invalid QVariant, so its code becomes 0.
    if (!IncluiVisita(tabela(), Sessao().CodigoFilial, m_vendedor->currentData().toLongLong(),
                      m_cliente->currentData().toLongLong(), data)) {
        // On failure the panel stays open with the date focused, so the key can be corrected.
        m_data->setFocus();
        return;
    }
    m_chave->hide();
    // Editing starts only once the row exists, in inclusion mode.
    editar(ModoCadastro::Inclusao);
}

void TFoCadastroVisitas::ChaveCancelarClick()
{
    m_chave->hide();
    // Cancel also ends any edit in progress through CancelarClick().
    if (editando())
        CancelarClick();
}

bool TFoCadastroVisitas::grava()
{
    return GravaRegistro(tabela());
}

bool TFoCadastroVisitas::exclui()
{
    return ExcluiVisita(tabela());
}
