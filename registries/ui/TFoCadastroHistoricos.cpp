/*
 * Register window for the histories in HISTCC.DB, with letter-coded choices and a Conta row for
 * Cta_Juros. MostraContaJuros decides from TipoContabil whether that row shows: the Tipo Baixa
 * choice updates it as the user picks, aoMudarLinha sets it from the current row, and cancela does
 * the same after the base cancel. abreTabelas fills the Conta list after the base tables open.
 */
#include "registries/ui/TFoCadastroHistoricos.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

XEVA_REGISTRA_JANELA(TFoCadastroHistoricos);

TFoCadastroHistoricos::TFoCadastroHistoricos(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroHistoricos"), QStringLiteral("Cadastro de Historicos"),
                     QStringLiteral("HISTCC.DB"), pai)
{
    codigoAcesso = 31;
    camposClone = QStringLiteral("Cod_Histo");
    campoFoco = QStringLiteral("DESC_HISTO");
    coluna(QStringLiteral("Cod_Histo"), QStringLiteral("Codigo"), 55);
    coluna(QStringLiteral("DESC_HISTO"), QStringLiteral("Descrição"), 250);
    coluna(QStringLiteral("TIPO_HISTO"), QStringLiteral("Tipo"), 40);
    coluna(QStringLiteral("BASECOMIS"), QStringLiteral("Base Comissão"), 100);
    coluna(QStringLiteral("DEVE_HISTO"), QStringLiteral("Deb Historico"), 85);
    coluna(QStringLiteral("REC_HISTO"), QStringLiteral("Rec Historico"), 85);
    coluna(QStringLiteral("PAG_HISTO"), QStringLiteral("Pag Historico"), 85);

    campoTexto(QStringLiteral("Descrição"), QStringLiteral("DESC_HISTO"), 40);
    campoEscolhaLetra(QStringLiteral("Tipo"), QStringLiteral("TIPO_HISTO"), ItensTipoHistorico());
    campoEscolhaLetra(QStringLiteral("Comissão"), QStringLiteral("BASECOMIS"), ItensBaseComissao());
    campoEscolhaLetra(QStringLiteral("Deve Diferenca"), QStringLiteral("DEVE_HISTO"), ItensDeveHistorico());
    // Kept so the handler below can read the chosen letter.
    m_tipoBaixa = campoEscolhaLetra(QStringLiteral("Tipo Baixa"), QStringLiteral("TipoContabil"), ItensTipoContabil());
    m_conta = campoEscolha(QStringLiteral("Conta"), QStringLiteral("Cta_Juros"), {}, {});
    // A bold caption with no field, heading the cash-flow choices below it.
    auto* grupo = new QLabel(QStringLiteral("<b>Fluxo de Caixa</b>"));
    adicionaLinha(QString(), grupo);
    campoEscolhaLetra(QStringLiteral("Pagamento"), QStringLiteral("PAG_HISTO"), ItensSimNao());
    campoEscolhaLetra(QStringLiteral("Recebimento"), QStringLiteral("REC_HISTO"), ItensSimNao());
    connect(m_tipoBaixa, &QComboBox::currentIndexChanged, this,
            [this] { mostraConta(MostraContaJuros(m_tipoBaixa->currentData().toString())); });
    monta();
    resize(780, 560);
}

bool TFoCadastroHistoricos::abreTabelas(QString* erro)
{
    if (!JanelaCadastro::abreTabelas(erro))
        return false;
    // The accounting chart of the suite: shown by name, stored by reduced code.
    QList<QPair<QString, QString>> contas;
    Consulta q(BaseDados::Norvel(),
               QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME"),
               {Sessao().CodigoFilial});
    // existeTabela is checked first, so the query runs only when Contas exists; otherwise the list
    // is filled empty. Each item pairs Cod_Reduz with NOME, for the session branch only.
    if (BaseDados::Norvel().existeTabela(QStringLiteral("Contas")) && q.executa())
        while (q.proximo())
            contas.append({q.valor(0).toString(), q.valor(1).toString()});
    preencheLista(m_conta, contas);
    return true;
}

void TFoCadastroHistoricos::mostraConta(bool visivel)
{
    mostraLinha(m_conta, visivel);
}

void TFoCadastroHistoricos::aoMudarLinha()
{
    // A closed or empty table passes a blank type.
    mostraConta(MostraContaJuros(tabela().aberta() && !tabela().vazia() ? tabela().texto(QStringLiteral("TipoContabil"))
                                                                       : QString()));
}

bool TFoCadastroHistoricos::inclui()
{
    return IncluiHistorico(tabela());
}

bool TFoCadastroHistoricos::grava()
{
    return GravaHistorico(tabela(), m_modo);
}

bool TFoCadastroHistoricos::exclui()
{
    return ExcluiHistorico(tabela());
}

void TFoCadastroHistoricos::cancela()
{
    // The base cancel runs first; then aoMudarLinha sets the Conta row from the table's
    // TipoContabil instead of the combo's last pick.
    JanelaCadastro::cancela();
    aoMudarLinha();
}
