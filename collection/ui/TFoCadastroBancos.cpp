#include "collection/ui/TFoCadastroBancos.h"

#include "collection/accounts/ContasBancarias.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QTabWidget>

XEVA_REGISTRA_JANELA(TFoCadastroBancos);

TFoCadastroBancos::TFoCadastroBancos(QWidget* pai)
    : JanelaCadastro(QString::fromLatin1(JanelaBancos), QStringLiteral("Norvel : Cadastro de Bancos:"),
                     QStringLiteral("Banco.DB"), pai)
{
    codigoAcesso = 30;
    camposClone = QStringLiteral("Filial|Cod_Banco");
    campoFoco = QStringLiteral("NOME");
    coluna(QStringLiteral("Filial"), QStringLiteral("Filial"), 45);
    coluna(QStringLiteral("Cod_Banco"), QStringLiteral("Codigo"), 55);
    coluna(QStringLiteral("NUMERO"), QStringLiteral("Numero"), 55);
    coluna(QStringLiteral("AGENCIA"), QStringLiteral("Ag"), 70);
    coluna(QStringLiteral("NOME"), QStringLiteral("Nome"), 240);
    coluna(QStringLiteral("NOMEAGENCI"), QStringLiteral("Nome Agencia"), 200);

    grupo(QStringLiteral("Dados do banco"));
    campoTexto(QStringLiteral("Nome"), QStringLiteral("NOME"), 35);
    campoTexto(QStringLiteral("Abreviatura"), QStringLiteral("ABREV"), 12);
    campoTexto(QStringLiteral("Numero"), QStringLiteral("NUMERO"), 3);
    campoTexto(QStringLiteral("Endereco"), QStringLiteral("ENDERECO"), 40);
    campoTexto(QStringLiteral("Cidade"), QStringLiteral("CIDADE"), 20);
    campoTexto(QStringLiteral("UF"), QStringLiteral("ESTADO"), 2);
    campoTexto(QStringLiteral("Cep"), QStringLiteral("CEP"), 8);
    grupo(QStringLiteral("Dados da agência"));
    campoTexto(QStringLiteral("Agencia"), QStringLiteral("AGENCIA"), 10);
    campoTexto(QStringLiteral("Dv Ag"), QStringLiteral("DgVerificadorAg"), 1);
    campoTexto(QStringLiteral("Conta Corrente"), QStringLiteral("BCO_CONTA"), 8);
    campoTexto(QStringLiteral("Dv Cc"), QStringLiteral("DgVerificadorCC"), 1);
    campoTexto(QStringLiteral("Dv Ag/Cc"), QStringLiteral("DgVerificadorAg_CC"), 1);
    campoTexto(QStringLiteral("Nome  Agencia"), QStringLiteral("NOMEAGENCI"), 35);
    grupo(QStringLiteral("Contabilidade"));
    m_tipoDoc = campoEscolha(QStringLiteral("Tipo Documento"), QStringLiteral("Tdoc_Cod"), {}, {});
    m_contabil = campoEscolha(QStringLiteral("Cod. / Conta Contabil"), QStringLiteral("Contabil"), {}, {});
    campoInteiro(QStringLiteral("Tipo Lote Ctb."), QStringLiteral("TipoLoteCtb"));
    grupo(QStringLiteral("Outros"));
    campoInteiro(QStringLiteral("Dias Acrescimo"), QStringLiteral("DIA_ACREC"));

    proximaColuna();
    grupo(QStringLiteral("Remessa Bancária"));
    m_cnab = new QComboBox;
    m_cnab->setObjectName(QStringLiteral("CnabLayout"));
    m_cnab->addItems(ItensCnabLayout());
    adicionaLinha(QStringLiteral("CNAB-Layout"), m_cnab);
    m_produto = new QComboBox;
    m_produto->setObjectName(QStringLiteral("CodigoProduto"));
    m_produto->addItems(ItensCodigoProduto());
    adicionaLinha(QStringLiteral("Codigo Produto"), m_produto);
    campoTexto(QStringLiteral("Arquivo Remessa"), QStringLiteral("INIARQREM"), 5);
    campoTexto(QStringLiteral("Numero Convenio"), QStringLiteral("REM_CONTBC"), 13);
    campoTexto(QStringLiteral("Numero carteira"), QStringLiteral("REM_CODCAR"), 2);
    campoTexto(QStringLiteral("Tipo"), QStringLiteral("REM_TIPCAR"), 1);
    campoInteiro(QStringLiteral("Sequencial"), QString::fromLatin1(CampoNsa));
    campoTexto(QStringLiteral("Codigo ocorrencia"), QStringLiteral("REM_CODOCO"), 2);
    campoTexto(QStringLiteral("Tipo Registro"), QStringLiteral("REM_TIPORG"), 2);
    campoTexto(QStringLiteral("Primeira Instrucao"), QStringLiteral("REM_INSTR1"), 2);
    campoTexto(QStringLiteral("Segunda instrucao"), QStringLiteral("REM_INSTR2"), 2);
    campoEscolha(QStringLiteral("Tipo Juros"), QStringLiteral("REM_TPJURO"),
                 {QStringLiteral("Valor Dia"), QStringLiteral("% Mês")}, {QStringLiteral("0"), QStringLiteral("1")});
    campoNumero(QStringLiteral("Taxa Mensal"), QStringLiteral("REM_TXJURO"), 4);
    campoTexto(QStringLiteral("Variacao"), QStringLiteral("Rem_Variacao"), 3);
    campoInteiro(QStringLiteral("Numero Ultima Remessa"), QStringLiteral("NR_REMESSA"));
    campoInteiro(QStringLiteral("Dias protesto ou devolucao"), QStringLiteral("REM_DDPROT"));
    campoNumero(QStringLiteral("% Multa atraso"), QStringLiteral("Multa"));
    campoInteiro(QStringLiteral("Dias após vencto"), QStringLiteral("DiasMulta"));
    campoEscolha(QStringLiteral("Tipo Serviço"), QStringLiteral("Rem_TipoServ"),
                 {QString(), QStringLiteral("COBRANCA"), QStringLiteral("DESCONTO")},
                 {QString(), QStringLiteral("COBRANCA"), QStringLiteral("DESCONTO")});
    grupo(QStringLiteral("Boleto Bancário"));
    campoTexto(QStringLiteral("Agencia"), QStringLiteral("BoletoAgencia"), 10);
    campoTexto(QStringLiteral("Código cedente"), QStringLiteral("BoletoCodigoCedente"), 20);
    campoTexto(QStringLiteral("Convenio"), QStringLiteral("BoletoConvenio"), 7);
    campoTexto(QStringLiteral("Carteira"), QStringLiteral("BoletoCarteira"), 2);
    campoTexto(QStringLiteral("Especie"), QStringLiteral("BoletoEspecie"), 3);
    campoTexto(QStringLiteral("Variacao"), QStringLiteral("BoletoVariacao"), 3);
    campoInteiro(QStringLiteral("Ultimo nosso numero"), QStringLiteral("UltimoNossoNumero"));
    campoTexto(QStringLiteral("Conta"), QStringLiteral("BoletoConta"), 10);

    monta({{QStringLiteral("Ajuda?"), [this] { abreAjuda(); }}}, true);
    if (auto* abas = findChild<QTabWidget*>())
        abas->setTabText(1, QStringLiteral("Principal"));
    resize(900, 720);
}

bool TFoCadastroBancos::abreTabelas(QString* erro)
{
    const int filial = Sessao().CodigoFilial;
    tabela().defineFiltro(QStringLiteral("Filial = ?"), {filial});
    tabela().defineIndice(QStringLiteral("Nome do Banco"));
    if (!JanelaCadastro::abreTabelas(erro))
        return false;
    BaseDados& b = BaseDados::Norvel();
    QList<QPair<QString, QString>> tipos{{QStringLiteral("0"), QString()}};
    if (b.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC ORDER BY TDoc_Cod"));
        if (q.executa())
            while (q.proximo())
                tipos.append({q.valor(0).toString(), q.valor(1).toString()});
    }
    preencheLista(m_tipoDoc, tipos);
    QList<QPair<QString, QString>> contas{{QStringLiteral("0"), QString()}};
    if (b.garanteDeclarada(QStringLiteral("CONTAS.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME"), {filial});
        if (q.executa())
            while (q.proximo())
                contas.append({q.valor(0).toString(), q.valor(0).toString() + QStringLiteral(" - ") + q.valor(1).toString()});
    }
    preencheLista(m_contabil, contas);
    return true;
}

bool TFoCadastroBancos::inclui()
{
    if (!PermitidoNoLauncher(QStringLiteral("IncCadBancos")))
        return false;
    return IncluiBanco(tabela(), Sessao().CodigoFilial);
}

bool TFoCadastroBancos::altera()
{
    if (!PermitidoNoLauncher(QStringLiteral("EditarCadBancos")))
        return false;
    if (!JanelaCadastro::altera())
        return false;
    m_cnab->setCurrentIndex(IndiceCnabLayout(tabela().texto(QStringLiteral("CNAB"))));
    m_produto->setCurrentIndex(IndiceCodigoProduto(tabela().texto(QStringLiteral("Rem_CodProduto"))));
    return true;
}

bool TFoCadastroBancos::grava()
{
    return GravaBanco(tabela(), m_modo, m_cnab->currentText(), m_produto->currentText());
}

bool TFoCadastroBancos::exclui()
{
    if (!PermitidoNoLauncher(QStringLiteral("ExcluirCadBancos")))
        return false;
    return ExcluiBanco(tabela());
}
