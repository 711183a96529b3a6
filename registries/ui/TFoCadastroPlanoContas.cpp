/*
 * Cash-flow chart window for the session's branch; the constructor declares branch and reduced
 * code as clone fields, plus the grid columns and edit fields. abreTabelas() first hands a
 * branch-0 chart over to the current branch. It then filters by that branch and orders by
 * classification before the base opens the table. Include passes the branch to IncluiConta, change
 * goes to AlteraConta, save passes the current mode to GravaConta, and delete goes to ExcluiConta.
 */
#include "registries/ui/TFoCadastroPlanoContas.h"

#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

XEVA_REGISTRA_JANELA(TFoCadastroPlanoContas);

TFoCadastroPlanoContas::TFoCadastroPlanoContas(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroPlanoContas"), QStringLiteral("Cadastro de Plano de Contas"),
                     QStringLiteral("PLNCTAFC.DB"), pai)
{
    camposClone = QStringLiteral("Filial|Reduzido");
    campoFoco = QStringLiteral("DESCRICAO");
    coluna(QStringLiteral("Reduzido"), QStringLiteral("Reduzido"), 65);
    coluna(QStringLiteral("Superior"), QStringLiteral("Superior"), 65);
    coluna(QStringLiteral("CLASSIFICA"), QStringLiteral("Classifica"), 100);
    coluna(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"), 200);
    coluna(QStringLiteral("NIVEL"), QStringLiteral("Nivel"), 45);
    coluna(QStringLiteral("SOMA_DIMI"), QStringLiteral("Somar / Diminuir"), 105);
    campoInteiro(QStringLiteral("Superior"), QStringLiteral("Superior"));
    campoTexto(QStringLiteral("Classificação"), QStringLiteral("CLASSIFICA"), 12);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("DESCRICAO"), 25);
    campoTexto(QStringLiteral("Nivel"), QStringLiteral("NIVEL"), 1);
    campoTexto(QStringLiteral("Soma_Dimi"), QStringLiteral("SOMA_DIMI"), 1);
    monta();
    resize(640, 480);
}

bool TFoCadastroPlanoContas::abreTabelas(QString* erro)
{
    // A chart delivered with branch 0 becomes the chart of the first branch that opens it.
    QString falha;
    // A failed hand-over is only reported in a dialog; the table still opens.
    if (!AdotaContasFilialZero(BaseDados::Norvel(), Sessao().CodigoFilial, &falha))
        Dialogo().erro(falha);
    // Filter and index are set before the base call so that they hold when it opens the table.
    tabela().defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
    tabela().defineIndice(QStringLiteral("Classificacao"));
    return JanelaCadastro::abreTabelas(erro);
}

bool TFoCadastroPlanoContas::inclui()
{
    // The mode is set here because grava() hands m_modo to GravaConta.
    m_modo = ModoCadastro::Inclusao;
    return IncluiConta(tabela(), Sessao().CodigoFilial);
}

bool TFoCadastroPlanoContas::altera()
{
    return AlteraConta(tabela());
}

bool TFoCadastroPlanoContas::grava()
{
    return GravaConta(tabela(), m_modo);
}

bool TFoCadastroPlanoContas::exclui()
{
    return ExcluiConta(tabela());
}
