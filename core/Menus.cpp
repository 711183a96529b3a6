/*
 * Describes each menu class as data and turns that data into behaviour. A DefinicaoMenu holds
 * ItemMenu entries whose window, access code, caption and visibility are rules evaluated against a
 * ContextoMenu (edition, multi-company flag, user level). definicoes() builds the seven menus
 * once. ResolveMenu evaluates every rule for a given context, while EstadoMenu keeps per-instance
 * visibility, disabled flags and counters: aoExibir refreshes them from the session, and aciona
 * acts on clicks. Every access code goes through PedeCodigoMenu, which uses the gate set by
 * DefinePortaoMenus or falls back to PedeSenhaAcesso. EntraSistema asks a system's code, fills the
 * session titles and opens that system's menu.
 */
#include "core/Menus.h"

#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Edicoes.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <QHash>
#include <QSettings>
#include <QVariant>

// Process-wide flags read by aciona: 0 means not yet granted, 1 granted. A refusal leaves 0, so
// the next click asks again; nothing here sets them back to 0.
int GuiaCreditoLiberada = 0;
int ConceitosLiberados = 0;

namespace {

// Edition lists captured by the rules below; a rule tests membership of the context's edicao.
const QList<int> EdicoesCodigo18e113{EdicaoRede51, EdicaoMenuCodigo18e113A, EdicaoRede167, EdicaoMenuCadastroSimples,
                                     EdicaoMenuCodigo18e113B};
const QList<int> EdicoesSemGravarNome{EdicaoMenuSemGravarNomeA, EdicaoMenuSemGravarNomeB};
const QList<int> EdicoesLembreteReceber{EdicaoRede51, EdicaoMenuLembreteReceberA, EdicaoMenuLembreteReceberB,
                                        EdicaoRede167};

// Empty until DefinePortaoMenus sets it. While it is empty, PedeCodigoMenu falls back to
// PedeSenhaAcesso.
PortaoAcesso g_portao;

// The rule builders capture their arguments by value, so the lambdas remain valid after the call
// that built them.
RegraTexto fixa(const QString& j)
{
    return [j](const ContextoMenu&) { return j; };
}
RegraCodigo codigo(int c)
{
    return [c](const ContextoMenu&) { return c; };
}
RegraCodigo codigoEm(const QList<int>& edicoes, int c)
{
    // Outside the listed editions the rule yields -1, which codigoDe and aciona read as "no code
    // to ask".
    return [edicoes, c](const ContextoMenu& x) { return edicoes.contains(x.edicao) ? c : -1; };
}
RegraLogica em(const QList<int>& edicoes)
{
    return [edicoes](const ContextoMenu& x) { return edicoes.contains(x.edicao); };
}
RegraLogica foraDe(const QList<int>& edicoes)
{
    return [edicoes](const ContextoMenu& x) { return !edicoes.contains(x.edicao); };
}
// The window, replaced by `outra` in the given editions.
RegraTexto variante(const QString& j, const QList<int>& edicoes, const QString& outra)
{
    // For example, variante("A", {X}, "B") gives "B" when the context's edicao is X and "A" in any
    // other edition.
    return [=](const ContextoMenu& x) { return edicoes.contains(x.edicao) ? outra : j; };
}
// The window, replaced by `outra` in multi-company installations.
RegraTexto multi(const QString& j, const QString& outra)
{
    return [=](const ContextoMenu& x) { return x.multiEmpresas ? outra : j; };
}

// Literals are read as UTF-8 so accented path parts such as "Relatórios" compare equal to the
// prefixes in topos86.
QStringList caminho(std::initializer_list<const char*> partes)
{
    QStringList r;
    for (const char* p : partes)
        r << QString::fromUtf8(p);
    return r;
}

// Window item with a fixed class. The class name is read as Latin-1, while the path is UTF-8.
// Callers passing "" replace janela afterwards.
ItemMenu J(std::initializer_list<const char*> c, const char* janela, RegraCodigo cod = {})
{
    ItemMenu i;
    i.caminho = caminho(c);
    i.tipo = TipoItem::Janela;
    i.janela = fixa(QString::fromLatin1(janela));
    i.codigo = cod;
    return i;
}
// For window items whose class is a context rule; the path arrives ready-built.
ItemMenu JR(const QStringList& c, RegraTexto janela, RegraCodigo cod = {})
{
    ItemMenu i;
    i.caminho = c;
    i.janela = std::move(janela);
    i.codigo = std::move(cod);
    return i;
}
// Item of a special type with no window rule, so janelaDe yields an empty class unless the caller
// sets janela afterwards.
ItemMenu T(std::initializer_list<const char*> c, TipoItem tipo, RegraCodigo cod = {})
{
    ItemMenu i;
    i.caminho = caminho(c);
    i.tipo = tipo;
    i.codigo = std::move(cod);
    return i;
}
// Replaces any earlier visibility rule. The rule is evaluated only when EstadoMenu is built and in
// aoExibir.
ItemMenu visivelSe(ItemMenu i, RegraLogica r)
{
    i.visivel = std::move(r);
    return i;
}
// Marks the item for the code-150 check in aoAbrirMenu. Only marked items under a topos86 prefix
// can be disabled there.
ItemMenu marca86(ItemMenu i)
{
    i.verificacao86 = true;
    return i;
}

// ---- Receivables menu ----
DefinicaoMenu menuContasReceber()
{
    DefinicaoMenu d;
    d.classe = QStringLiteral("TMenuContasReceber");
    d.legendaInicial = QStringLiteral("Contas a  Receber");
    d.prefixoLegenda = QStringLiteral("Contas a Receber : ");
    d.voltaPara = QStringLiteral("TMenuSistema");
    d.edicoesLembreteSpc = EdicoesLembreteReceber;
    // intervaloNivel above zero is what lets aoExibir turn level tracking on, and only in
    // EdicaoRede51.
    d.intervaloLembrete = 20000;
    d.intervaloNivel = 1000;
    d.guardaPosicao = true;
    // Path prefixes for the code-150 check. "Relatórios" appears twice, so opening that top menu
    // handles both groups at once.
    d.topos86 = {caminho({"Consultas"}), caminho({"Relatórios", "Cadastro"}),
                 caminho({"Relatórios", "Movimento"})};

    // Separators share the path {topo, "-"}; they are always enabled, and clicking one does
    // nothing.
    const auto sep = [](const char* topo) { return T({topo, "-"}, TipoItem::Separador); };
    QList<ItemMenu>& m = d.itens;

    // Cadastros
    m << J({"Cadastros", "Aplicação Financeira"}, "TfoCadAplicacaoFinanceira")
      << J({"Cadastros", "Bancos"}, "TFoCadastroBancos")
      << J({"Cadastros", "Cartas"}, "TfoCadCartas")
      << J({"Cadastros", "Centro de Custo"}, "TFoCadastroCustoCC");
    {
        // Code 14 is asked only in the two code-14 editions; elsewhere codigoDe gives -1 and only
        // the credit check in aciona applies. The caption reads "Associados" in
        // EdicaoMenuAssociados.
        ItemMenu c = T({"Cadastros", "Clientes"}, TipoItem::Clientes,
                       codigoEm({EdicaoMenuCodigo14A, EdicaoMenuCodigo14B}, 14));
        c.janela = variante(QStringLiteral("TFoCadastroCliFor"), {EdicaoMenuCadastroSimples},
                            QStringLiteral("TFoCadastroCliForSimples"));
        c.legenda = [](const ContextoMenu& x) {
            return x.edicao == EdicaoMenuAssociados ? QStringLiteral("Associados") : QStringLiteral("Clientes");
        };
        m << c;
    }
    {
        // No code rule: access is governed by ConceitosLiberados and the branch's credit flag in
        // aciona.
        ItemMenu c = T({"Cadastros", "Conceitos"}, TipoItem::Conceitos);
        c.janela = fixa(QStringLiteral("TFoCadastroConceitos"));
        m << c;
    }
    m << J({"Cadastros", "Contratos"}, "TFoCadastroContratos")
      << J({"Cadastros", "Empresa"}, "TFoCadFilial")
      << J({"Cadastros", "Endereços"}, "TfoCadEnderecos")
      << J({"Cadastros", "Dadir de Pagamento"}, "TFoCadDadirPagamento")
      << J({"Cadastros", "Históricos"}, "TFoCadastroHistoricos", codigoEm(EdicoesCodigo18e113, 113))
      << J({"Cadastros", "Moedas"}, "TFoCadastroMoedas")
      << J({"Cadastros", "Ocorrência"}, "TFoCadastroOcorrencia")
      << J({"Cadastros", "Plano de Contas"}, "TFoCadastroPlanoContas")
      << J({"Cadastros", "Ramos de Atividade"}, "TfoCadRamoAtividade")
      << J({"Cadastros", "Regiões"}, "TFoCadastroRegioes")
      << J({"Cadastros", "Telefones"}, "TfoCadTelefones")
      << J({"Cadastros", "Tipo de Documento"}, "TFoCadastroTipoDoc")
      << J({"Cadastros", "Valores"}, "TFoCadastroValores")
      << J({"Cadastros", "Vendedores"}, "TFoCadastroVendedores")
      << J({"Cadastros", "Visitas"}, "TFoCadastroVisitas")
      << sep("Cadastros")
      << T({"Cadastros", "Sair"}, TipoItem::Sair);

    // Movimentos
    m << J({"Movimentos", "Duplicatas"}, "TFoCadastroDuplicatas", codigoEm(EdicoesCodigo18e113, 18))
      << J({"Movimentos", "Aditivos"}, "TFormCadAdit")
      << J({"Movimentos", "Outros Debitos e Creditos"}, "TfoCadOutDebCre")
;
    {
        ItemMenu c = J({"Movimentos", "Cheques"}, "");
        c.janela = variante(QStringLiteral("TfoCadChequesCli"), {EdicaoMenuChequesAditivo},
                            QStringLiteral("TfoCadCheqAditivo"));
        m << c;
    }
    m << sep("Movimentos");
    {
        ItemMenu c = J({"Movimentos", "Baixa Manual"}, "");
        // Code 93 is asked in every edition except EdicaoMenuBaixaSemCodigo.
        c.codigo = [](const ContextoMenu& x) { return x.edicao == EdicaoMenuBaixaSemCodigo ? -1 : 93; };
        // Store-window editions are tested first, so a multi-company installation gets
        // TFoBaixaDupliLojas even in EdicaoMenuSemBaixaManual. Otherwise that edition gets an
        // empty class: habilitado treats it as available, aciona still asks code 93, and then
        // nothing opens.
        c.janela = [](const ContextoMenu& x) {
            if (x.edicao == EdicaoRede51 || x.multiEmpresas)
                return QStringLiteral("TFoBaixaDupliLojas");
            if (x.edicao == EdicaoMenuSemBaixaManual)
                return QString();
            return QStringLiteral("TFoBaixaDupli");
        };
        m << c;
    }
    m << J({"Movimentos", "Baixa Manual (p/ Nº Reg. Banco)"}, "TFoBaixaDuplMod2", codigo(93))
      << J({"Movimentos", "Baixa Manual (p/ Nº Duplicata)"}, "TFoBaixaDuplMod3", codigo(93))
      << J({"Movimentos", "Baixa Automatica"}, "TFoBaixaAutomatica", codigo(93));
    {
        ItemMenu c = J({"Movimentos", "Baixa Retorno Bancario"}, "");
        // The Razão edition asks 156 instead of 93; the fomento edition swaps the window.
        c.codigo = [](const ContextoMenu& x) { return x.edicao == EdicaoMenuRazao ? 156 : 93; };
        c.janela = variante(QStringLiteral("TFoBaixaRetBanco"), {EdicaoMenuFomento},
                            QStringLiteral("TFoBaixaRetBancoFomento"));
        m << c;
    }
    m << J({"Movimentos", "Baixa Retorno Cheque Custodia"}, "TFoBaixaRetChequeCustodia")
      << J({"Movimentos", "Baixa Outros Debitos e Creditos"}, "TfoBaixaOutDebCre")
      << visivelSe(J({"Movimentos", "Baixa Duplicatas a Vista"}, "TfoBaixaDuplAvista"),
                   foraDe({EdicaoMenuSemBaixaAVista}))
      << visivelSe(J({"Movimentos", "Baixa Duplicatas p/Cliente"}, "TFoBaixaDuplCliente"),
                   em({EdicaoRede51, EdicaoRede167}))
      << sep("Movimentos")
      << J({"Movimentos", "Gera Remessa de Cobranca"}, "TFoGravaRemesBanco")
      << J({"Movimentos", "Gera Arquivo SCI / SERASA"}, "TfoGravaArquivoSCI")
      << J({"Movimentos", "Gera Arquivo SCI - Factoring"}, "TfoGravaArqSciFactoring")
      << J({"Movimentos", "Gera arquivo SERASA - Factoring"}, "TfoGeraArquivoSerasaFactoring")
      << J({"Movimentos", "Gera Cobrança Contrato"}, "TfoGeraCobrancaContrato");

    // Consultas
    {
        // Vencimento and Emissao open the same class. legendaJanela sets the window title before
        // opening, which is what tells the two entries apart.
        ItemMenu v = marca86(J({"Consultas", "Duplicatas", "Vencimento"}, "TFoConsDupliVencto"));
        v.legendaJanela = QStringLiteral("Consulta Duplicatas por Vencimento");
        ItemMenu e = marca86(J({"Consultas", "Duplicatas", "Emissao"}, "TFoConsDupliVencto"));
        e.legendaJanela = QStringLiteral("Consulta Duplicatas por Emissão");
        ItemMenu c = marca86(J({"Consultas", "Duplicatas", "Cliente"}, ""));
        // Both store editions and multi-company installations open the store query window.
        c.janela = [](const ContextoMenu& x) {
            return (x.edicao == EdicaoRede51 || x.edicao == EdicaoRede167 || x.multiEmpresas)
                       ? QStringLiteral("TfoConsDupliCliente")
                       : QStringLiteral("TFoConsDupliCliFor");
        };
        // comissaoEmTela makes abreJanela set the opened instance's Tag property to 1. The
        // Comissões report below opens the same class without it.
        ItemMenu com = marca86(J({"Consultas", "Comissões"}, "TFoComissao"));
        com.comissaoEmTela = true;
        m << v << e << c
          << marca86(J({"Consultas", "Duplicatas", "Banco"}, "TFoConsDupliPorBanco"))
          << marca86(J({"Consultas", "Duplicatas", "Duplicata"}, "TfoConsDuplicataPorNumero"))
          << marca86(T({"Consultas", "Comissão por vendedor"}, TipoItem::SemAcao))
          << com
          << marca86(T({"Consultas", "Consulidado"}, TipoItem::SemAcao))
          << marca86(J({"Consultas", "Dados Cadastrais"}, "TfoInfCadastrais"))
          << marca86(J({"Consultas", "Documentos de Aditivos"}, "TFoConsDocAditivo"))
          << J({"Consultas", "Pagamentos por Cliente Lojas"}, "TfoConsPagamentosPorClienteLojas")
          << marca86(T({"Consultas", "Por Número de Duplicata"}, TipoItem::SemAcao))
          << marca86(JR(caminho({"Consultas", "Simulação de Pagamentos"}),
                        variante(QStringLiteral("TfoSimulacaoPagamentos"), {EdicaoRede51, EdicaoRede167},
                                 QStringLiteral("TfoSimulacaoPagamentosLojas"))))
          << marca86(J({"Consultas", "Total Transferência Icms"}, "TfoConsTransfIcms"))
          << marca86(J({"Consultas", "Valores do Contratante / Sacado"}, "TFoConsValoresContratSacado"));
    }

    // Relatórios > Cadastro
    const auto rc = [](std::initializer_list<const char*> resto, const char* janela) {
        QStringList c = caminho({"Relatórios", "Cadastro"});
        for (const char* p : resto)
            c << QString::fromUtf8(p);
        ItemMenu i;
        i.caminho = c;
        i.janela = fixa(QString::fromLatin1(janela));
        i.verificacao86 = true;
        return i;
    };
    m << rc({"Clientes", "Completo"}, "TFoRelCadCliFor")
      << rc({"Clientes", "Simples"}, "TFoRelCadCliForSimples")
      << rc({"Clientes", "Por Cidade"}, "TfoRelClientesPorCidade")
      << rc({"Clientes", "Por Cidade / Produto / Vendedor"}, "TfoRelClientesPorCidadeProdutoVendedor");
    {
        ItemMenu i = rc({"Clientes", "Por Vendedor", "Modelo 1"}, "");
        i.janela = variante(QStringLiteral("TfoRelCliforporVendedor"), {EdicaoMenuClientesPorVendedor},
                            QStringLiteral("TfoRelClientesPorVendedor"));
        m << i;
    }
    m << rc({"Clientes", "Por Vendedor", "Modelo 2"}, "TfoRelCliforPorVendedor2")
      << rc({"Clientes", "Por Vendedor", "Cliente / Grupo"}, "TfoRelCliforporVendedor3")
      << rc({"Clientes", "Por Dia/Mês de Aniversário"}, "TfoRelAniversariantes")
      << rc({"Clientes", "Por Nome de Fantasia"}, "TFoRelCliForPorFantasia")
      << rc({"Clientes", "Ficha de Clientes"}, "TfoRelFichaCliente")
      << rc({"Cartas"}, "TfoEmiteCarta")
      << rc({"Crédito"}, "TfoRelCredito")
      << rc({"Etiquetas"}, "TfoRelEtiquetasClientes");
    {
        ItemMenu i = rc({"Envelopes"}, "");
        i.janela = variante(QStringLiteral("TfoImpEnvelopeSacado"), {EdicaoMenuEnvelope2},
                            QStringLiteral("TfoImpEnvelopeSacado2"));
        m << i;
        ItemMenu e = rc({"Etiquetas 2 Colunas"}, "");
        // Two editions have their own label windows; every other edition uses the two-column one.
        e.janela = [](const ContextoMenu& x) {
            if (x.edicao == EdicaoVolbren)
                return QStringLiteral("TfoEtiqCliVolbren");
            if (x.edicao == EdicaoMenuUlmo)
                return QStringLiteral("TfoEtiqCliUlmo");
            return QStringLiteral("TfoEtiqCli2Colunas");
        };
        m << e;
    }
    m << rc({"Etiquetas 2 Colunas 70x23,8mm"}, "TfoEtiqCli2Colunas2")
      << rc({"Etiqutas Clientes Atraso 1 Coluna"}, "TfoEtiqCliAtraso")
      << visivelSe(rc({"Imprime Destinatário e Remetente em Envelope"},
                      "TfoImprimeDestinatarioRemetenteEmEnvelope"),
                   em({EdicaoRede51}))
      << rc({"Plano de Contas"}, "TfoRelPlanoContas");

    // Relatórios > Movimento
    const auto rm = [](std::initializer_list<const char*> resto, const char* janela, RegraCodigo cod = {}) {
        QStringList c = caminho({"Relatórios", "Movimento"});
        for (const char* p : resto)
            c << QString::fromUtf8(p);
        ItemMenu i;
        i.caminho = c;
        i.janela = fixa(QString::fromLatin1(janela));
        i.codigo = std::move(cod);
        i.verificacao86 = true;
        return i;
    };
    m << rm({"Acumulado por Cliente"}, "TfoRelAcumuladoPorCliente")
      << rm({"Acumulado por Período"}, "TfoRelAcumuladoPorEmissao")
      << rm({"Baixas por Data Pagamento"}, "TfoRelBaixasPorDataPgto")
      << rm({"Cheques"}, "TfoRelCheques")
      << rm({"Comissões"}, "TFoComissao", codigo(95))
      << rm({"Comissão Vendedor 2"}, "TfoRelComissao2", codigo(96))
      << rm({"Duplicatas", "Banco"}, "TFoRelDupliPorBanco")
      << rm({"Duplicatas", "Centro de Custo"}, "TfoRelDupliporCentrodeCusto");
    {
        ItemMenu c = rm({"Duplicatas", "Cliente"}, "");
        // Multi-company installations open the second report of each pair.
        c.janela = multi(QStringLiteral("TFoRelDuplicataporCliente"), QStringLiteral("TFoRelDupliPorCliente2"));
        m << c << rm({"Duplicatas", "Emissão"}, "TFoRelDuplicataporEmissao");
        ItemMenu v = rm({"Duplicatas", "Vencimento"}, "");
        v.janela = multi(QStringLiteral("TFoRelDuplicataPorVencimento"), QStringLiteral("TFoRelDupliPorVencimento2"));
        m << v;
    }
    m << rm({"Duplicatas", "Vendedor"}, "TfoRelDupliPorVendedor")
      << rm({"Duplicatas Remetidas ao Banco"}, "TFoRelDupliEnviBanco")
      << rm({"Duplicatas Retornadas do Banco"}, "TFoRelDupliRetBanco")
      << rm({"Emissão de Boleto"}, "TfoEmiteBoleto")
      << rm({"Emissão de Cartas por Sacados ", "por Aditivo"}, "TFoImprCartasSacados")
      << rm({"Emissão de Cartas por Sacados ", "por Período"}, "TFoImprCartaSacado2")
      << rm({"Emissão de Contratos"}, "TFoImprContrato")
      << rm({"Emissão de Duplicatas"}, "TfoEmiteDuplicata")
      << rm({"Emissão da Nota de Débito"}, "TfoEmiteNotaDebito")
      << rm({"Emissão de Nota Promissória"}, "TfoEmiteNotaPromissoria")
      << rm({"Envelopes para Mala Direta"}, "TfoRelEnvelopeMalaDireta");
    {
        // In EdicaoRede51 both the code 145 and the alternative window apply; every other edition
        // asks no code.
        ItemMenu f = rm({"Fechamento de Período"}, "", codigoEm({EdicaoRede51}, 145));
        f.janela = variante(QStringLiteral("TfoRelFechaPeriodo"), {EdicaoRede51},
                            QStringLiteral("TfoRelFechaPeriodoQuesna"));
        m << f;
    }
    m << rm({"Histórico de Contratantes"}, "TfoRelHistoricoContratantes")
      << rm({"Histórico de Sacados"}, "TfoRelHistoricoSacados")
      << rm({"Lembranças"}, "TfoRelLembranca")
      << rm({"Manutenção de Clientes"}, "TfoRelManutencaoClientes")
      << rm({"Posição de Duplicatas por Faixa"}, "TfoRelFaixaDupli")
      << rm({"Previsões Entradas de Cartões"}, "TfoRelPrevisaoCartoes")
      << visivelSe(rm({"Razão da Contabilidade"}, "TfoRelRazao"), em({EdicaoMenuRazao}))
      << rm({"Registro de Duplicatas"}, "TfoRelRegistroDeDuplicatas")
      << rm({"Remessa SPC", "Modelo 1"}, "TfoRemessaSPC")
      << rm({"Remessa SPC", "Modelo 2 - Crédito"}, "TfoRemessaSPC2")
      << rm({"Remessa SPC", "Modelo 3 - Cheques"}, "TfoRemessaSPC3")
      << rm({"Remessa SPC", "Exclusão Aviso Retidada"}, "TfoRelExclCadSPC", codigo(188))
      << rm({"Títulos de Aditivos"}, "TFoTitulosdeAditivos")
      << rm({"Títulos por Aditivo"}, "TFoTitPorAditivo")
      << rm({"Títulos por Contratante"}, "TFoTitulosPorContratante")
      << rm({"Total de Baixas por Histórico"}, "TfoRelTotBaixaPorHistorico")
      << J({"Relatórios", "Recibo"}, "TfoEmiteRecibo");

    // Utilitários
    m << J({"Utilitários", "Copiar Dados Pen Drive"}, "TfoCopiaDadosParaPenDrive")
      << visivelSe(J({"Utilitários", "Excluir Baixas sem Data Contábil"}, "TfoExclBaixaSemDataCon"),
                   em({EdicaoRede167}))
      << visivelSe(J({"Utilitários", "Excluir Clientes Duplicados"}, "TfoExcluiClientesDuplos"),
                   em({EdicaoRede51, EdicaoRede167}))
      << J({"Utilitários", "Excluir Notas, Duplicatas e Baixas"}, "TfoEliminaVendasBaixadas")
      << J({"Utilitários", "Excluir Registro  do SPC"}, "TfoExcluiRegSpc")
      << J({"Utilitários", "Gerar Arquivo de Texto do Cadastro de Clientes "}, "TfoGeraCadastroClientesTexto")
      << J({"Utilitários", "Gerar Chave 2"}, "TfoGeraChaveDois");
    {
        // Opens only after the typed password matches the one in the installation's configuration;
        // see aciona.
        ItemMenu g = T({"Utilitários", "Gravar Duplicatas Pagas em Outra Tabela"}, TipoItem::SenhaArquivo);
        g.janela = fixa(QStringLiteral("TfoGravaDupPagasNoutraTab"));
        m << g;
        ItemMenu n = J({"Utilitários", "Gravar Nome"}, "");
        // An empty class in the SemGravarNome editions leaves the item enabled but opening
        // nothing.
        n.janela = [](const ContextoMenu& x) {
            return EdicoesSemGravarNome.contains(x.edicao) ? QString() : QStringLiteral("TfoGravaNomCliDupli");
        };
        m << n;
    }
    m << J({"Utilitários", "Gravar Percentual de Comissão "}, "TFoGravaComisDupli")
      << J({"Utilitários", "Parametrizações"}, "TFoCadParam")
      << J({"Utilitários", "Registrar Movimentos Antigos no SPC"}, "TfoRegistraSPC")
      << visivelSe(J({"Utilitários", "Relatório de Baixas sem Vendedor"}, "TfoRelBaixasSemVendedor"),
                   em({EdicaoRede51}))
      << J({"Utilitários", "Relatório de Clientes Duplicados"}, "TfoRelCliDuplicados")
      << J({"Utilitários", "Senhas"}, "TfoCadSenha", codigo(0))
      << J({"Utilitários", "Transferência de Caixa"}, "TfoTransferenciaCaixa")
      << T({"Utilitários", "Trocar Usuário"}, TipoItem::TrocaUsuario, codigo(0))
      << J({"Utilitários", "Usuários"}, "TfoCadUsuarios", codigo(0))
      << J({"Utilitários", "Zerar Limite de Credito"}, "TfoZeraLOimiteCredito", codigo(163));
    return d;
}

// ---- Store menus ----
DefinicaoMenu menuConRecLojas()
{
    DefinicaoMenu d;
    d.classe = QStringLiteral("TMenuConRecLojas");
    d.legendaInicial = QStringLiteral("Contas a  Receber");
    d.prefixoLegenda = QStringLiteral("Contas a Receber : ");
    d.voltaPara = QStringLiteral("TMenuFilial");
    // lembreteSpcSempre turns the SPC reminder on in every edition, not only in listed ones.
    d.lembreteSpcSempre = true;
    d.intervaloLembrete = 20000;
    d.intervaloNivel = 10000;
    QList<ItemMenu>& m = d.itens;
    m << visivelSe(J({"Cadastros", "Cartas"}, "TfoCadCartas"), foraDe({EdicaoRede167}))
      << T({"Cadastros", "Sair"}, TipoItem::Sair)
      << visivelSe(J({"Movimentos", "Duplicatas"}, "TFoCadastroDuplicatas", codigo(69)), foraDe({EdicaoRede167}))
      << JR(caminho({"Movimentos", "Baixar Manual"}),
            variante(QStringLiteral("TFoBaixaDupli"), {EdicaoRede51}, QStringLiteral("TFoBaixaDupliLojas")),
            codigo(93))
      << J({"Consultas", "Duplicatas", "Cliente"}, "TfoConsDupliCliente")
      << J({"Consultas", "Pagamentos por Cliente Lojas"}, "TfoConsPagamentosPorClienteLojas")
      << J({"Consultas", "Simulação de Pagamentos"}, "TfoSimulacaoPagamentos")
      << J({"Relatorios", "Cadastro", "Cartas"}, "TfoEmiteCarta")
      << J({"Relatorios", "Cadastro", "Clientes por Dia/Mês de Aniversário"}, "TfoRelAniversariantes")
      << J({"Relatorios", "Cadastro", "Envelopes"}, "TfoImpEnvelopeSacado")
      << J({"Relatorios", "Cadastro", "Etiq. 2 Col. 70x23,8mm"}, "TfoEtiqCli2Colunas2")
      << visivelSe(J({"Relatorios", "Movimento", "Duplicatas por Cliente"}, "TFoRelDuplicataporCliente"),
                   [](const ContextoMenu& x) {
                       // In EdicaoRede51 the report shows only for level "ADM". Visibility is
                       // computed only in the constructor and in aoExibir, so a level change seen
                       // by tickNivel updates the caption but not this item.
                       return x.edicao != EdicaoRede51 || x.nivel == QLatin1String("ADM");
                   })
      << JR(caminho({"Relatorios", "Movimento", "Fechamento de Período"}),
            variante(QStringLiteral("TfoRelFechaPeriodo"), {EdicaoRede51}, QStringLiteral("TfoRelFechaPeriodoQuesna")),
            codigoEm({EdicaoRede51}, 145))
      << J({"Relatorios", "Movimento", "Remessa SPC", "Modelo 1"}, "TfoRemessaSPC")
      << J({"Relatorios", "Movimento", "Remessa SPC", "Modelo 2 - Crédito"}, "TfoRemessaSPC2")
      << J({"Relatorios", "Movimento", "Remessa SPC", "Modelo 3 - Cheques"}, "TfoRemessaSPC3")
      << J({"Relatorios", "Movimento", "Remessa SPC", "Exclusão Aviso Retirada"}, "TfoRelExclCadSPC", codigo(188))
      << J({"Utilitarios", "Excluir Registro SPC"}, "TfoExcluiRegSpc")
      << J({"Utilitarios", "Transferência de Caixa"}, "TfoTransferenciaCaixa")
      << T({"Utilitarios", "Trocar Usuário"}, TipoItem::TrocaUsuario, codigo(0));
    return d;
}

DefinicaoMenu menuBaixaDupli()
{
    DefinicaoMenu d;
    d.classe = QStringLiteral("TMenuBaixaDupli");
    d.legendaInicial = QStringLiteral("Baixa de Documentos de Outras Lojas");
    d.voltaPara = QStringLiteral("TMenuFilial");
    // The visibility rule returns false for every context, so Baixa Manual never shows in this
    // menu.
    d.itens << visivelSe(J({"Baixa Manual"}, "TFoBaixaDupli", codigo(93)),
                         [](const ContextoMenu&) { return false; })
            << J({"Cad.Cheques"}, "TfoCadChequesCli")
            << T({"Sair"}, TipoItem::Sair);
    return d;
}

// ---- Edition-132 menus ----
DefinicaoMenu menuVolbren(const QString& classe, bool estagiario)
{
    DefinicaoMenu d;
    d.classe = classe;
    d.legendaInicial = QStringLiteral("Contas a  Receber");
    d.prefixoLegenda = QStringLiteral("Contas a Receber : ");
    d.voltaPara = QStringLiteral("TMenuFilial");
    d.intervaloInerte = 60000;
    // Treated like Clientes in aciona, code and credit check included.
    ItemMenu c = T({"Cadastros", "Clientes"}, TipoItem::ClientesFilial,
                   codigoEm({EdicaoMenuCodigo14A, EdicaoMenuCodigo14B}, 14));
    c.janela = fixa(QStringLiteral("TFoCadastroCliFor"));
    d.itens << c << T({"Cadastros", "Sair"}, TipoItem::Sair)
            << J({"Relatorios", "Movimento", "Emissão de Cartas p/Sacados "}, "TFoImprCartaSacado")
            << J({"Relatorios", "Movimento", "Títulos de Aditivos"}, "TFoTitulosdeAditivos")
            << J({"Relatorios", "Movimento", "Títulos por Contratante"}, "TFoTitulosPorContratante")
            << J({"Consultas", "Valores do Contratante / Sacado"}, "TFoConsValoresContratSacado")
            << J({"Consultas", "Documentos de Aditivos"}, "TFoConsDocAditivo");
    // The estagiario variant appends two report items after the common ones.
    if (estagiario)
        d.itens << J({"Relatorios", "Cadastro", "Clientes", "Por Dia/Mês de Aniversário"}, "TfoRelAniversariantes")
                << J({"Relatorios", "Cadastro", "Etiquetas 2 Colunas"}, "TfoEtiqCli2Colunas");
    return d;
}

// ---- Payables and cash-flow menus ----
DefinicaoMenu menuContasPagar()
{
    DefinicaoMenu d;
    d.classe = QStringLiteral("TMenuContasPagar");
    d.legendaInicial = QStringLiteral("Contas a Pagar");
    d.prefixoLegenda = QStringLiteral("Contas a Pagar : ");
    d.voltaPara = QStringLiteral("TMenuSistema");
    d.guardaPosicao = true;
    // Greyed placeholder entries: SemAcao is never enabled.
    const auto nada = [](std::initializer_list<const char*> c) { return T(c, TipoItem::SemAcao); };
    QList<ItemMenu>& m = d.itens;
    m << J({"Cadastros", "Bancos"}, "TFoCadastroBancos")
      << J({"Cadastros", "Centro de Custo"}, "TFoCadastroCustoCC")
      << J({"Cadastros", "Cheques"}, "TfoCadCheques");
    {
        // Code 14 only in the two code-14 editions; unlike Clientes, aciona runs no credit check
        // here.
        ItemMenu f = T({"Cadastros", "Fornecedores"}, TipoItem::Fornecedores,
                       codigoEm({EdicaoMenuCodigo14A, EdicaoMenuCodigo14B}, 14));
        f.janela = fixa(QStringLiteral("TFoCadastroCliFor"));
        m << f;
    }
    m << J({"Cadastros", "Históricos"}, "TFoCadastroHistoricos")
      << J({"Cadastros", "Moedas"}, "TFoCadastroMoedas")
      << J({"Cadastros", "Plano de Contas"}, "TFoCadastroPlanoContas")
      << J({"Cadastros", "Regiões"}, "TFoCadastroRegioes")
      << J({"Cadastros", "Tipo de Documento"}, "TFoCadastroTipoDoc")
      << nada({"Cadastros", "Valores"})
      << T({"Cadastros", "-"}, TipoItem::Separador)
      << T({"Cadastros", "Sair"}, TipoItem::Sair)
      << J({"Movimentos", "Duplicatas"}, "TFoCadastroDuplicatas")
      << nada({"Movimentos", "Outros debitos/creditos"})
      << JR(caminho({"Movimentos", "Baixa manual"}),
            multi(QStringLiteral("TFoBaixaDupli"), QStringLiteral("TFoBaixaDupliLojas")), codigo(94))
      << J({"Movimentos", "Baixa automatica"}, "TFoBaixaAutomatica")
      << nada({"Movimentos", "Baixa retorno bancario"})
      << nada({"Movimentos", "Baixa outros debitos/creditos"})
      << J({"Movimentos", "Baixa duplicatas a vista"}, "TfoBaixaDuplAvista")
      << J({"Movimentos", "Gera remessa de contas a pagar"}, "TFoGravaRemContasPagar")
      << J({"Movimentos", "Gera cobrança de contratos"}, "TfoGeraCobrancaContrato")
      << nada({"Consultas", "Duplicatas", "Banco"})
      << J({"Consultas", "Duplicatas", "Duplicata"}, "TfoConsDuplicataPorNumero")
      << nada({"Consultas", "Duplicatas", "Emissão"})
      << JR(caminho({"Consultas", "Duplicatas", "Fornecedor"}),
            multi(QStringLiteral("TFoConsDupliCliFor"), QStringLiteral("TfoConsDupliCliente")))
      << J({"Consultas", "Duplicatas", "Vencimento"}, "TFoConsDupliVencto")
      << nada({"Consultas", "Comissões"})
      << nada({"Consultas", "Consolidado"})
      << nada({"Consultas", "Dados Cadstrais"})
      << nada({"Consultas", "Por Número de Duplicata"})
      << J({"Relatórios", "Cadastro", "Clientes", "Completo"}, "TFoRelCadCliFor")
      << J({"Relatórios", "Cadastro", "Clientes", "Simples"}, "TFoRelCadCliForSimples");
    // Every entry of this loop is a SemAcao placeholder under Relatórios > Cadastro.
    for (const char* s : {"Dados Pessoais", "Bancos", "Históricos", "Plano de Contas", "Conceitos", "Regiões",
                          "Vendedores", "Conceitos", "Centro de Custo", "Tipo de Documento",
                          "Clientes por Cidade", "Vendedor por Cidade", "Visitas por Vendedor",
                          "Clientes que Não Compraram", "Etiquetas para Clientes"})
        m << T({"Relatórios", "Cadastro", s}, TipoItem::SemAcao);
    m << J({"Relatórios", "Cadastro", "Emissão de Cheques"}, "TfoEmiteCheque")
      << J({"Relatórios", "Movimento", "Acumulado por Fornecedor"}, "TfoRelAcumuladoPorCliente")
      << J({"Relatórios", "Movimento", "Baixas por Data de Pagamento"}, "TfoRelBaixasPorDataPgto")
      << J({"Relatórios", "Movimento", "Duplicatas Por Centro de Custo"}, "TfoRelDupliporCentrodeCusto")
      << J({"Relatórios", "Movimento", "Duplicatas por Emissão"}, "TFoRelDuplicataporEmissao")
      << JR(caminho({"Relatórios", "Movimento", "Duplicatas por Fornecedor"}),
            multi(QStringLiteral("TFoRelDuplicataporCliente"), QStringLiteral("TFoRelDupliPorCliente2")))
      << JR(caminho({"Relatórios", "Movimento", "Duplicatas por Vencimento"}),
            multi(QStringLiteral("TFoRelDuplicataPorVencimento"), QStringLiteral("TFoRelDupliPorVencimento2")))
      << J({"Relatórios", "Movimento", "Emissão de Boleto"}, "TfoEmiteBoleto")
      << J({"Relatórios", "Movimento", "Relação de Cheques por Emissão"}, "TfoRelChequesPorEmissao")
      << J({"Relatórios", "Movimento", "Remessa de Duplicatas Unibanco"}, "TFoRelDupliRemBancoPag")
      << J({"Relatórios", "Movimento", "Retorno de Duplicatas Unibanco"}, "TFoRelDupliRetBancoPag");
    return d;
}

DefinicaoMenu menuFluxodeCaixa()
{
    DefinicaoMenu d;
    d.classe = QStringLiteral("TMenuFluxodeCaixa");
    d.legendaInicial = QStringLiteral("Menu do Fluxo de Caixa");
    d.prefixoLegenda = QStringLiteral("Sistemas Fluxo de Caixa : ");
    d.voltaPara = QStringLiteral("TMenuSistema");
    d.itens << J({"Relatórios", "Fluxo de Caixa Analítico"}, "TFoRelFluxoAnalitico")
            << J({"Relatórios", "Fluxo de Caixa Planilhado"}, "TfoRelFluxoCaixaPlanilhado")
            << J({"Relatórios", "Fluxo de Caixa Sintético"}, "TfoRelFluxoSintetico")
            << J({"Relatórios", "Fluxo Caixa Previsto/Realizado"}, "TfoRelFluxoCaixaPrevReal")
            << T({"Relatórios", "Sair"}, TipoItem::Sair)
            << J({"Consultas", "Fluxo de Caixa Sintético"}, "TFoConsFluxoSintetico");
    return d;
}

const QList<DefinicaoMenu>& definicoes()
{
    // Built on the first call and never changed afterwards, so pointers returned by
    // DefinicaoDoMenu stay valid for the program's life.
    static const QList<DefinicaoMenu> d{
        menuContasReceber(),
        menuConRecLojas(),
        menuBaixaDupli(),
        menuVolbren(QStringLiteral("TMenuConRecVolbrenFilial"), false),
        menuVolbren(QStringLiteral("TMenuConRecVolbrenEstag"), true),
        menuContasPagar(),
        menuFluxodeCaixa(),
    };
    return d;
}

// No rule means visible, code -1 (ask nothing) and an empty class.
bool sempreVisivel(const ItemMenu& i, const ContextoMenu& c) { return !i.visivel || i.visivel(c); }
int codigoDe(const ItemMenu& i, const ContextoMenu& c) { return i.codigo ? i.codigo(c) : -1; }
QString janelaDe(const ItemMenu& i, const ContextoMenu& c) { return i.janela ? i.janela(c) : QString(); }
QString legendaDe(const ItemMenu& i, const ContextoMenu& c)
{
    // Without a caption rule, the caption is the last path part: {"Consultas", "Duplicatas",
    // "Banco"} gives "Banco". Every path built in this file has at least one part.
    return i.legenda ? i.legenda(c) : i.caminho.constLast();
}

// Strict prefix test: the path must be longer than the prefix. {"Relatórios", "Cadastro",
// "Cartas"} matches {"Relatórios", "Cadastro"}, while a path equal to {"Consultas"} does not match
// {"Consultas"}.
bool comecaCom(const QStringList& caminho, const QStringList& prefixo)
{
    if (caminho.size() <= prefixo.size())
        return false;
    for (int k = 0; k < prefixo.size(); ++k)
        if (caminho.at(k) != prefixo.at(k))
            return false;
    return true;
}

// Before anyone logs in the level is empty: no separator for it.
QString legendaComNivel(const QString& legenda, const QString& nivel)
{
    // A level made only of spaces counts as empty too.
    return nivel.trimmed().isEmpty() ? legenda : legenda + QStringLiteral(" - ") + nivel;
}

}  // namespace

// A snapshot of the session. EstadoMenu takes a fresh one in aoExibir, while tickLembrete and
// tickNivel read Sessao() directly.
ContextoMenu ContextoMenu::daSessao()
{
    ContextoMenu c;
    c.edicao = Sessao().EdicaoFilial;
    c.multiEmpresas = Sessao().EmpresaMultiEmpresas;
    c.nivel = Sessao().NivelUsuario;
    return c;
}

const DefinicaoMenu* DefinicaoDoMenu(const QString& classe)
{
    // Linear search by class name; nullptr for a class not in definicoes().
    for (const DefinicaoMenu& d : definicoes())
        if (d.classe == classe)
            return &d;
    return nullptr;
}

QStringList MenusDefinidos()
{
    QStringList r;
    for (const DefinicaoMenu& d : definicoes())
        r << d.classe;
    return r;
}

// Returns an empty list for an unknown class. Every rule is evaluated, and hidden items are listed
// too, with visivel false.
QList<ItemResolvido> ResolveMenu(const QString& classe, const ContextoMenu& ctx)
{
    QList<ItemResolvido> r;
    const DefinicaoMenu* d = DefinicaoDoMenu(classe);
    if (!d)
        return r;
    for (const ItemMenu& i : d->itens) {
        ItemResolvido x;
        x.id = i.id();
        x.legenda = legendaDe(i, ctx);
        x.tipo = i.tipo;
        x.visivel = sempreVisivel(i, ctx);
        x.codigo = codigoDe(i, ctx);
        x.janela = janelaDe(i, ctx);
        r << x;
    }
    return r;
}

void DefinePortaoMenus(PortaoAcesso p) { g_portao = std::move(p); }

// The gate's answer is returned as is; PedeSenhaAcesso is used only while no gate is set.
bool PedeCodigoMenu(int codigo)
{
    if (g_portao)
        return g_portao(codigo);
    return PedeSenhaAcesso(codigo);
}

QString NomeFilialAtual()
{
    return Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT NOME FROM Filial WHERE Filial = ?"),
                             {Sessao().CodigoFilial})
        .toString();
}

QString TextoLembreteSpc(QString* erro)
{
    // On an open failure, returns empty with erro filled, which is why tickLembrete checks erro
    // before the text. Only the first row's Nome goes into the message.
    Tabela t(BaseDados::Norvel(), QStringLiteral("RegSpc.DB"));
    if (!t.abre(erro))
        return {};
    QString texto;
    if (!t.vazia()) {
        t.primeiro();
        texto = QStringLiteral("Não esqueça de retirar o registro de ") + t.texto(QStringLiteral("Nome"))
                + QStringLiteral(" do SPC!");
    }
    t.fecha();
    return texto;
}

// ---- EstadoMenu ----

EstadoMenu::EstadoMenu(const QString& classe)
    : m_def(DefinicaoDoMenu(classe))
{
    // The class must be one of definicoes(). The visibility and disabled lists are built parallel
    // to itens, one entry per item, and there is one counter per topos86 entry.
    Q_ASSERT(m_def);
    m_legenda = m_def->legendaInicial;
    m_ctx = ContextoMenu::daSessao();
    for (const ItemMenu& i : m_def->itens) {
        m_visivel << sempreVisivel(i, m_ctx);
        m_desabilitado << false;
    }
    for (int k = 0; k < m_def->topos86.size(); ++k)
        m_contadores86 << 0;
}

void EstadoMenu::aoExibir()
{
    // Each showing re-reads the session and zeroes the counters, so the next opening of a checked
    // top menu asks code 150 again.
    m_ctx = ContextoMenu::daSessao();
    for (int& c : m_contadores86)
        c = 0;
    // Menus without prefixoLegenda keep legendaInicial as their caption.
    if (!m_def->prefixoLegenda.isEmpty())
        m_legenda = m_def->prefixoLegenda + NomeFilialAtual();
    for (int k = 0; k < m_def->itens.size(); ++k)
        m_visivel[k] = sempreVisivel(m_def->itens.at(k), m_ctx);
    m_lembrete = m_def->lembreteSpcSempre || m_def->edicoesLembreteSpc.contains(m_ctx.edicao);
    // Level tracking is on only in EdicaoRede51 and only for menus with intervaloNivel above zero;
    // tickNivel relies on the base caption kept here.
    m_nivel = m_def->intervaloNivel > 0 && m_ctx.edicao == EdicaoRede51;
    if (m_nivel) {
        // The caption without the level is kept so tickNivel can rebuild it without stacking
        // levels, e.g. "X - ADM" never becomes "X - ADM - USR".
        m_legendaBase = m_legenda;
        m_nivelLembrado = Sessao().NivelUsuario;
        m_legenda = legendaComNivel(m_legendaBase, m_nivelLembrado);
        Dialogo().processaEventos();
    }
}

int EstadoMenu::indice(const QString& id) const
{
    for (int k = 0; k < m_def->itens.size(); ++k)
        if (m_def->itens.at(k).id() == id)
            return k;
    return -1;
}

// An index outside the list counts as hidden instead of failing.
bool EstadoMenu::visivel(int i) const { return i >= 0 && i < m_visivel.size() && m_visivel.at(i); }

QString EstadoMenu::legendaItem(int i) const { return legendaDe(m_def->itens.at(i), m_ctx); }

bool EstadoMenu::janelaDisponivel(const QString& classe) const
{
    // An empty class counts as available, so items whose rule yields "" stay enabled.
    return classe.isEmpty() || Janelas().registrada(classe);
}

bool EstadoMenu::habilitado(int i) const
{
    // A flag set by the code-150 check disables the item whatever its type.
    if (i < 0 || i >= m_def->itens.size() || m_desabilitado.at(i))
        return false;
    const ItemMenu& item = m_def->itens.at(i);
    switch (item.tipo) {
    case TipoItem::Janela:
    case TipoItem::Clientes:
    case TipoItem::ClientesFilial:
    case TipoItem::Fornecedores:
    case TipoItem::Conceitos:
    case TipoItem::SenhaArquivo:
        // Window-opening types are enabled only while their resolved class is empty or registered
        // in Janelas().
        return janelaDisponivel(janelaDe(item, m_ctx));
    case TipoItem::SemAcao:
        return false;  // offered greyed: a click would do nothing
    case TipoItem::Sair:
    case TipoItem::Separador:
    case TipoItem::TrocaUsuario:
        return true;
    }
    return true;
}

void EstadoMenu::aoAbrirMenu(const QString& topo)
{
    // The code-150 check runs only in EdicaoMenuCodigo150.
    if (m_ctx.edicao != EdicaoMenuCodigo150)
        return;
    // "Consultas" checks its own items; "Relatórios" its "Cadastro" and "Movimento" submenus.
    QList<int> grupos;
    for (int k = 0; k < m_def->topos86.size(); ++k)
        if (m_def->topos86.at(k).constFirst() == topo)
            grupos << k;
    // Only the first matching group's counter is tested. Opening "Relatórios" selects groups 1 and
    // 2 and sets both counters to 1, so further openings skip the question until aoExibir zeroes
    // them.
    if (grupos.isEmpty() || m_contadores86.at(grupos.constFirst()) != 0)
        return;
    for (int g : grupos)
        m_contadores86[g] = 1;
    const auto aplica = [&](bool desabilita) {
        for (int k = 0; k < m_def->itens.size(); ++k) {
            const ItemMenu& item = m_def->itens.at(k);
            if (!item.verificacao86)
                continue;
            for (int g : grupos)
                if (comecaCom(item.caminho, m_def->topos86.at(g)))
                    m_desabilitado[k] = desabilita;
        }
    };
    // Items are enabled first, so a granted code clears a refusal made before the last aoExibir; a
    // refusal then disables every marked item under the selected groups.
    aplica(false);
    if (!PedeCodigoMenu(150))
        aplica(true);
}

void EstadoMenu::abreJanela(const ItemMenu& item, const QString& classe)
{
    // The title is set on the object returned by obtem before the window is opened.
    if (!item.legendaJanela.isEmpty()) {
        if (QObject* j = Janelas().obtem(classe))
            j->setProperty("windowTitle", item.legendaJanela);
    }
    if (!Janelas().abre(classe))
        return;
    // Tag is set only after a successful open, on the instance that abre produced.
    if (item.comissaoEmTela)
        if (QObject* j = Janelas().instancia(classe))
            j->setProperty("Tag", 1);
}

void EstadoMenu::abreClientes(const QString& classe)
{
    if (!Janelas().abre(classe))
        return;
    // The registry opens on its list page, ordered by name, focus in the search edit.
    QObject* j = Janelas().instancia(classe);
    // MostraLista is invoked only when the window declares it, so other client windows open
    // unchanged.
    if (j && j->metaObject()->indexOfMethod("MostraLista()") >= 0)
        QMetaObject::invokeMethod(j, "MostraLista");
}

static bool branchLimitaCredito()
{
    // The branch limits credit when FATLIMCRED is exactly "S"; any other value means no limit.
    return Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT FATLIMCRED FROM Filial WHERE Filial = ?"),
                             {Sessao().CodigoFilial})
               .toString()
        == QLatin1String("S");
}

static QString senhaArquivoConfigurada()
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    // Read from the installation's configuration file each time; an empty value makes every
    // password fail in aciona.
    return ini.value(QStringLiteral("Sessao/SenhaDuplicatasPagas")).toString();
}

EstadoMenu::Resultado EstadoMenu::aciona(int i)
{
    // Disabled or out-of-range items do nothing. Only Sair returns Fecha; every other path returns
    // Nada.
    if (i < 0 || i >= m_def->itens.size() || !habilitado(i))
        return Resultado::Nada;
    const ItemMenu& item = m_def->itens.at(i);
    const int codigo = codigoDe(item, m_ctx);
    const QString classe = janelaDe(item, m_ctx);
    switch (item.tipo) {
    case TipoItem::Separador:
    case TipoItem::SemAcao:
        return Resultado::Nada;
    case TipoItem::Sair:
        return Resultado::Fecha;
    case TipoItem::TrocaUsuario:
        // The answer is ignored: the menu stays open and unchanged either way.
        PedeCodigoMenu(0);
        return Resultado::Nada;
    case TipoItem::Janela:
        // A negative code means no question; an empty class asks the code and then opens nothing.
        if (codigo >= 0 && !PedeCodigoMenu(codigo))
            return Resultado::Nada;
        if (!classe.isEmpty())
            abreJanela(item, classe);
        return Resultado::Nada;
    case TipoItem::Clientes:
    case TipoItem::ClientesFilial: {
        // Code first, credit next. A user who refuses code 14 at a branch without a credit limit
        // still gets GuiaCreditoLiberada set to 1, but the window stays closed.
        const bool permitido = codigo < 0 || PedeCodigoMenu(codigo);
        // The credit flag is settled even when the item was refused.
        if (GuiaCreditoLiberada == 0)
            GuiaCreditoLiberada = !branchLimitaCredito() ? 1 : (PedeCodigoMenu(13) ? 1 : 0);
        if (permitido)
            abreClientes(classe);
        return Resultado::Nada;
    }
    case TipoItem::Fornecedores:
        if (codigo >= 0 && !PedeCodigoMenu(codigo))
            return Resultado::Nada;
        abreClientes(classe);
        return Resultado::Nada;
    case TipoItem::Conceitos:
        // Without a credit limit the flag becomes 1 at once; otherwise code 13 decides. A refusal
        // keeps 0, so the window stays closed and the next click asks again.
        if (ConceitosLiberados == 0)
            ConceitosLiberados = !branchLimitaCredito() ? 1 : (PedeCodigoMenu(13) ? 1 : 0);
        if (ConceitosLiberados == 1)
            Janelas().abre(classe);
        return Resultado::Nada;
    case TipoItem::SenhaArquivo: {
        // A cancelled dialog gives nullopt and is ignored like a wrong password.
        const std::optional<QString> digitada = Dialogo().pedeSenha(QStringLiteral("Senha"), QStringLiteral("Senha"));
        const QString guardada = senhaArquivoConfigurada();
        // A wrong or empty text is ignored without a word.
        if (digitada && !guardada.isEmpty() && ConfereSenha(*digitada, guardada))
            Janelas().abre(classe);
        return Resultado::Nada;
    }
    }
    return Resultado::Nada;
}

void EstadoMenu::tickLembrete(const std::function<void(bool)>& ligaTimer)
{
    // Reads the edition from the session, not from m_ctx, so it follows the current session even
    // between showings.
    if (!m_def->lembreteSpcSempre && !m_def->edicoesLembreteSpc.contains(Sessao().EdicaoFilial))
        return;
    QString erro;
    const QString texto = TextoLembreteSpc(&erro);
    if (!erro.isEmpty()) {
        // A read error is shown, and the timer is left on.
        Dialogo().erro(erro);
        return;
    }
    if (texto.isEmpty())
        return;
    // The timer is switched off around the modal message and back on after it closes.
    ligaTimer(false);
    Dialogo().mensagem(texto);
    ligaTimer(true);
}

bool EstadoMenu::tickNivel()
{
    // Returns true only when the session's level differs from the one last shown; the caption is
    // rebuilt from m_legendaBase.
    if (Sessao().NivelUsuario == m_nivelLembrado)
        return false;
    m_nivelLembrado = Sessao().NivelUsuario;
    m_legenda = legendaComNivel(m_legendaBase, m_nivelLembrado);
    Dialogo().processaEventos();
    return true;
}

// ---- System chooser ----

bool ContasReceberVisivel()
{
    // Hidden only in EdicaoRede51 when the session is on the head-office base.
    return !(Sessao().EdicaoFilial == EdicaoRede51 && Sessao().BaseMatriz);
}

bool EntraSistema(SistemaEscolhido s)
{
    QString menu;
    int codigo = 0;
    switch (s) {
    // Each system asks its own access code: 26 for payables, 25 for receivables, 97 for cash flow.
    case SistemaEscolhido::ContasPagar: menu = QStringLiteral("TMenuContasPagar"); codigo = 26; break;
    case SistemaEscolhido::ContasReceber: menu = QStringLiteral("TMenuContasReceber"); codigo = 25; break;
    case SistemaEscolhido::FluxoCaixa: menu = QStringLiteral("TMenuFluxodeCaixa"); codigo = 97; break;
    }
    // The menu is obtained before the code is asked, so it exists even when entry is refused.
    Janelas().obtem(menu);
    if (!PedeCodigoMenu(codigo))
        return false;
    DadosSessao& ses = Sessao();
    switch (s) {
    case SistemaEscolhido::ContasPagar:
        ses.SistemaAtual = QStringLiteral("1");
        ses.TituloSistema = QStringLiteral("CONTAS A PAGAR");
        break;
    case SistemaEscolhido::ContasReceber:
        ses.SistemaAtual = QStringLiteral("0");
        ses.TituloSistema = QStringLiteral("CONTAS A RECEBER");
        break;
    case SistemaEscolhido::FluxoCaixa:
        // Cash flow leaves SistemaAtual as it was; only the title changes.
        ses.TituloSistema = QStringLiteral("FLUXO DE CAIXA");
        break;
    }
    // The module name always mirrors the title just set.
    ses.NomeModulo = ses.TituloSistema;
    Janelas().abre(menu, Exibicao::Faixa);
    return true;
}
