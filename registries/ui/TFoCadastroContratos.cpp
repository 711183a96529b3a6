/*
 * Register window for Contrato.DB, built on JanelaCadastro, with a customer picker for Cod_Clifor.
 * The picker is empty when built and is filled in abreTabelas from Clifor after the base window
 * opens its tables. Insert only adds a blank row, while save and delete pass customer names from
 * the picker to the Registros functions.
 */
#include "registries/ui/TFoCadastroContratos.h"

#include "core/Consulta.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>

XEVA_REGISTRA_JANELA(TFoCadastroContratos);

TFoCadastroContratos::TFoCadastroContratos(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroContratos"), QStringLiteral("Cadastro de Contratos"),
                     QStringLiteral("Contrato.DB"), pai)
{
    campoFoco = QStringLiteral("CONTRATO");
    coluna(QStringLiteral("CONTRATO"), QStringLiteral("CONTRATO"), 80);
    coluna(QStringLiteral("Cod_Clifor"), QStringLiteral("CODIGO"), 70);
    // Brazilian format with two decimals, so 1234.5 appears as "1.234,50".
    coluna(QStringLiteral("METRAGEM"), QStringLiteral("METRAGEM"), 80, [](const Tabela& t) {
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(t.numero(QStringLiteral("METRAGEM")), 'f', 2);
    });
    coluna(QStringLiteral("ESPACO"), QStringLiteral("ESPACO"), 150);
    coluna(QStringLiteral("MARCA"), QStringLiteral("MARCA"), 90);
    campoTexto(QStringLiteral("Contrato"), QStringLiteral("CONTRATO"), 8);
    m_cliente = campoEscolha(QStringLiteral("Cliente"), QStringLiteral("Cod_Clifor"), {}, {});
    campoNumero(QStringLiteral("Metragem"), QStringLiteral("METRAGEM"));
    campoTexto(QStringLiteral("Espaço"), QStringLiteral("ESPACO"), 20);
    campoTexto(QStringLiteral("Marca"), QStringLiteral("MARCA"), 10);
    monta();
    resize(560, 460);
}

bool TFoCadastroContratos::abreTabelas(QString* erro)
{
    // Nothing is filled when the base tables fail to open.
    if (!JanelaCadastro::abreTabelas(erro))
        return false;
    QList<QPair<QString, QString>> clientes;
    // With no Clifor table, or a failed query, the picker receives an empty list; each item pairs
    // the code with the name, sorted by name.
    if (BaseDados::Norvel().existeTabela(QStringLiteral("Clifor"))) {
        Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT DISTINCT Cod_Clifor, NOME FROM Clifor ORDER BY NOME"));
        if (q.executa())
            while (q.proximo())
                clientes.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    preencheLista(m_cliente, clientes);
    return true;
}

bool TFoCadastroContratos::inclui()
{
    tabela().insere();
    return true;
}

bool TFoCadastroContratos::grava()
{
    // Passes the name shown in the picker, not its code.
    return GravaContrato(tabela(), m_modo, m_cliente->currentText());
}

bool TFoCadastroContratos::exclui()
{
    const int i = m_cliente->findData(tabela().texto(QStringLiteral("Cod_Clifor")));
    return ExcluiContrato(tabela(), i > 0 ? m_cliente->itemText(i) : QString());
}
