/*
 * Reads, registers, deletes and locks the branches' bank accounts in the Banco table. One mapper
 * turns a row into the ContaBanco that the remittance layouts read. It takes either a query row or
 * the registry's open table, so LeContaBanco and GravaBanco's layout check see the same fields.
 * The registry runs IncluiBanco (propose and vet a key, leave the table inserting), then
 * GravaBanco (required field, list values, layout check, post with audit line, edition-7 copy);
 * ExcluiBanco deletes. TravaContaBancaria takes the account row's edit lock before a run over its
 * titles, retrying while another desk holds it.
 */
#include "collection/accounts/ContasBancarias.h"

#include "collection/remittance/ContextoRemessa.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Registro.h"
#include "core/RotinasClifor.h"
#include "core/Tabela.h"
#include "registries/Registros.h"

#include <QThread>

namespace {
// Any source with inteiro/texto/numero by column name works; it serves both a positioned Consulta
// and a Tabela. A field added to ContaBanco is therefore read in one place for both callers.
template <typename Fonte>
ContaBanco contaDe(const Fonte& t)
{
    ContaBanco c;
    c.filial = int(t.inteiro(QStringLiteral("Filial")));
    c.codigo = int(t.inteiro(QStringLiteral("Cod_Banco")));
    c.numero = t.texto(QStringLiteral("NUMERO"));
    c.agencia = t.texto(QStringLiteral("AGENCIA"));
    c.nome = t.texto(QStringLiteral("NOME"));
    c.abrev = t.texto(QStringLiteral("ABREV"));
    c.tdocCod = int(t.inteiro(QStringLiteral("Tdoc_Cod")));
    c.codCar = t.texto(QStringLiteral("REM_CODCAR"));
    c.codOco = t.texto(QStringLiteral("REM_CODOCO"));
    c.tipOrg = t.texto(QStringLiteral("REM_TIPORG"));
    c.instr1 = t.texto(QStringLiteral("REM_INSTR1"));
    c.instr2 = t.texto(QStringLiteral("REM_INSTR2"));
    c.nrRemessa = t.inteiro(QStringLiteral("NR_REMESSA"));
    c.ddProt = int(t.inteiro(QStringLiteral("REM_DDPROT")));
    c.tpJuro = t.texto(QStringLiteral("REM_TPJURO"));
    c.txJuro = t.numero(QStringLiteral("REM_TXJURO"));
    c.tipCar = t.texto(QStringLiteral("REM_TIPCAR"));
    c.cnab = t.texto(QStringLiteral("CNAB"));
    c.variacao = t.texto(QStringLiteral("Rem_Variacao"));
    c.codProduto = t.texto(QStringLiteral("Rem_CodProduto"));
    c.multa = t.numero(QStringLiteral("Multa"));
    c.diasMulta = int(t.inteiro(QStringLiteral("DiasMulta")));
    c.dvAg = t.texto(QStringLiteral("DgVerificadorAg"));
    c.dvCc = t.texto(QStringLiteral("DgVerificadorCC"));
    c.dvAgCc = t.texto(QStringLiteral("DgVerificadorAg_CC"));
    c.bcoConta = t.texto(QStringLiteral("BCO_CONTA"));
    c.iniArqRem = t.texto(QStringLiteral("INIARQREM"));
    c.contBc = t.texto(QStringLiteral("REM_CONTBC"));
    c.tipoServ = t.texto(QStringLiteral("Rem_TipoServ"));
    return c;
}
}  // namespace

// The table is declared before the query so the SELECT has something to read. *conta is written
// only when a row is found, and conta is dereferenced without a check. The "not registered"
// message names the code, not the branch.
bool LeContaBanco(BaseDados& base, int filial, int codigo, ContaBanco* conta, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Banco.DB"), erro))
        return false;
    Consulta q(base, QStringLiteral("SELECT * FROM Banco WHERE Filial = ? AND Cod_Banco = ?"), {filial, codigo});
    if (!q.executa(erro))
        return false;
    if (!q.proximo()) {
        DefineErro(erro, QStringLiteral("Banco %1 não cadastrado").arg(codigo));
        return false;
    }
    *conta = contaDe(q);
    return true;
}

// The order is what IndiceCnabLayout's 0/1 refers to.
QStringList ItensCnabLayout()
{
    return {QStringLiteral("240"), QStringLiteral("400")};
}

// Item 0 is empty, standing for "no product"; GravaBanco stores only an item's first four
// characters.
QStringList ItensCodigoProduto()
{
    return {QString(), QStringLiteral("0014 - Cobrança cedente"), QStringLiteral("0019 - Cobrança sacado"),
            QStringLiteral("0126 - Pagamento fornecedores"), QStringLiteral("0024 - Captura de cheques"),
            QStringLiteral("1715")};
}

// Only the exact text "400" gives 1; empty, padded or any other text falls to item 0, "240".
int IndiceCnabLayout(const QString& cnab)
{
    return cnab == QLatin1String("400") ? 1 : 0;
}

// Starting at 1 keeps the empty item from matching, so an empty or unknown code yields 0. Example:
// "0019" equals "0019 - Cobrança sacado".left(4) and returns 2.
int IndiceCodigoProduto(const QString& codProduto)
{
    const QStringList itens = ItensCodigoProduto();
    for (int i = 1; i < itens.size(); ++i)
        if (itens[i].left(4) == codProduto)
            return i;
    return 0;
}

qint64 ProximoCodigoBanco(BaseDados& base, int filial)
{
    // MAX is NULL when the branch has no rows, hence 1. Codes 1, 2 and 7 propose 8.
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Cod_Banco) FROM Banco WHERE Filial = ?"), {filial});
    return v.isNull() ? 1 : v.toLongLong() + 1;
}

bool IncluiBanco(Tabela& banco, int filial)
{
    const qint64 proposta = ProximoCodigoBanco(banco.base(), filial);
    // Cancelling the dialog leaves the table untouched.
    const auto texto = Dialogo().pedeTexto(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"), QString::number(proposta));
    if (!texto)
        return false;
    // Any 32-bit value is accepted, zero and negatives included.
    const auto codigo = CodigoDigitado(*texto, std::numeric_limits<qint32>::min(), std::numeric_limits<qint32>::max());
    if (!codigo) {
        Dialogo().erro(QStringLiteral("Codigo invalido"));
        return false;
    }
    // The duplicate check comes before insere, so a taken key never leaves the table inserting.
    const QVariant existe = Consulta::escalar(banco.base(),
                                              QStringLiteral("SELECT COUNT(*) FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                              {filial, *codigo});
    if (existe.toLongLong() > 0) {
        Dialogo().mensagem(QStringLiteral("Codigo ja existe"));
        return false;
    }
    banco.insere();
    banco.defineValor(QStringLiteral("Filial"), filial);
    banco.defineValor(QStringLiteral("Cod_Banco"), *codigo);
    banco.defineValor(QStringLiteral("REM_TPJURO"), QStringLiteral("1"));
    return true;
}

QString TextoLogBanco(const QString& inicio, const Tabela& banco)
{
    // Example: "Inclusao de banco | " + "3" + "|Numero:" + "001".
    return inicio + banco.texto(QStringLiteral("Cod_Banco")) + QStringLiteral("|Numero:") + banco.texto(QStringLiteral("NUMERO"));
}

QString ConfereLeiauteConta(const ContaBanco& conta)
{
    // A blank "Arquivo Remessa" means the account writes no files, so nothing is checked. The same
    // holds when the bank has no layout or the layout has no factory.
    if (conta.iniArqRem.trimmed().isEmpty())
        return QString();
    const EntradaEscritor* e = EntradaDoBanco(conta.numeroInteiro(), conta.cnab);
    if (!e || !e->cria)
        return QString();
    // The branch's CGC is the branch registry's to check, at the remittance.
    FilialRemessa filial;
    filial.codigo = conta.filial;
    // A fresh writer is created for each check. The branch carries only its code.
    const QString problema = e->cria()->confereConta(conta, filial);
    if (problema.isEmpty())
        return QString();
    return QStringLiteral("A remessa %1 do banco %2 recusaria esta conta:\n%3\n\n"
                          "Corrija o campo; uma conta que não gera arquivos fica com \"Arquivo Remessa\" em branco.")
        .arg(e->layout, conta.numero.trimmed(), problema);
}

bool GravaBanco(Tabela& banco, ModoCadastro modo, const QString& cnab, const QString& itemProduto)
{
    // Outside inserting or editing it returns false with no message.
    if (banco.estado() != Tabela::Estado::Inserindo && banco.estado() != Tabela::Estado::Editando)
        return false;
    if (banco.texto(QStringLiteral("Rem_TipoServ")).trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Tipo de Serviço não foi informado."));
        return false;
    }
    // The window's list values go into the record before the check, so the check and the post both
    // see them. An empty product item stores an empty code.
    banco.defineValor(QStringLiteral("CNAB"), cnab);
    banco.defineValor(QStringLiteral("Rem_CodProduto"), itemProduto.left(4));
    // The check reads the record's unposted values straight from the table.
    const QString recusa = ConfereLeiauteConta(contaDe(banco));
    if (!recusa.isEmpty()) {
        Dialogo().erro(recusa);
        return false;
    }
    const QString texto = TextoLogBanco(modo == ModoCadastro::Inclusao ? QStringLiteral("Inclusao de banco | ")
                                                                        : QStringLiteral("Edição de banco | "),
                                        banco);
    // When the post fails nothing is copied.
    if (!GravaComLog(banco, QString::fromLatin1(JanelaBancos), modo, texto))
        return false;
    // Edition 7: the head office keeps branch 1's account of this code, whichever branch saved.
    const DadosSessao& s = Sessao();
    // An empty destination list skips the copy.
    const QList<LojaCadeia> destino = PastaFilialEdicao7Copia(s.EdicaoFilial, s.DiretorioEmpresa, s.NomeFilial);
    if (!destino.isEmpty()) {
        const QVariant codigo = banco.valor(QStringLiteral("Cod_Banco"));
        // Branch 1's row is read on its own table, because `banco` may hold another branch's row.
        Tabela matriz(banco.base(), QStringLiteral("Banco.DB"));
        matriz.defineFiltro(QStringLiteral("Filial = ? AND Cod_Banco = ?"), {1, codigo});
        QString erro;
        // The save has already succeeded, so an open failure is only shown and the result stays
        // true.
        if (!matriz.abre(&erro)) {
            Dialogo().erro(erro);
            return true;
        }
        const bool existe = !matriz.vazia();
        // If branch 1 has the row, the destinations get it replaced; if not, it is deleted there.
        // Failed destinations only raise a warning.
        const QStringList falhas = CopiaRegistroLojas(
            QStringLiteral("Banco.DB"), {QStringLiteral("Filial"), QStringLiteral("Cod_Banco")}, {1, codigo},
            existe ? LinhaAtual(matriz) : QVariantMap(), existe ? CopiaLoja::Substitui : CopiaLoja::Exclui, destino);
        if (!falhas.isEmpty())
            Dialogo().aviso(QStringLiteral("O banco não foi copiado para:\n") + falhas.join(QLatin1Char('\n')));
    }
    return true;
}

bool ExcluiBanco(Tabela& banco)
{
    // Nothing happens on a closed or empty table. The user confirms before PodeExcluirBanco is
    // asked.
    if (!banco.aberta() || banco.vazia())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma eliminação deste banco ?")))
        return false;
    if (!PodeExcluirBanco(int(banco.inteiro(QStringLiteral("Filial"))), int(banco.inteiro(QStringLiteral("Cod_Banco")))))
        return false;
    // The log text is built before exclui, while the row's values can still be read.
    const QString texto = TextoLogBanco(QStringLiteral("Exclusão de banco | "), banco);
    QString erro;
    if (!banco.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const DadosSessao& s = Sessao();
    // The "X" audit line is written only after a successful delete.
    GravaLogSistema(s.CodigoFilial, QString::fromLatin1(JanelaBancos), QStringLiteral("X"), s.CodigoUsuario,
                    QString(), texto);
    return true;
}

bool TravaContaBancaria(Tabela& banco, const ContaBanco& conta, const QString& emUso)
{
    QString erro;
    // The caller's table is refiltered onto this account. The lock is its edit state and lasts
    // until the caller leaves editing.
    banco.defineFiltro(QStringLiteral("Filial = ? AND Cod_Banco = ?"), {conta.filial, conta.codigo});
    if (!banco.abre(&erro) || banco.vazia()) {
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Conta %1 não encontrada.").arg(conta.codigo) : erro);
        return false;
    }
    // A lock or busy failure stays retryable and silent. Any other failure shows its message and
    // sets *desiste so no wait follows.
    const auto tenta = [&](bool* desiste) {
        if (banco.edita(&erro))
            return true;
        const FalhaBanco f = banco.ultimaFalha();
        if (f != FalhaBanco::Bloqueio && f != FalhaBanco::Ocupado) {
            Dialogo().erro(erro);
            *desiste = true;
        }
        return false;
    };
    bool desiste = false;
    if (tenta(&desiste))
        return true;
    if (desiste)
        return false;
    // Example: code 3, abbreviation "BB " gives "3 (BB)".
    const QString nome = QStringLiteral("%1 (%2)").arg(conta.codigo).arg(conta.abrev.trimmed());
    if (!Dialogo().okCancela(emUso.arg(nome), QStringLiteral("Conta em uso")))
        return false;
    // Waiting, not asking: the other desk's run ends on its own, and the user may stop the wait.
    Dialogo().iniciaProgresso(QStringLiteral("Esperando a liberação da conta %1...").arg(nome), 0);
    // The loop polls every 100 ms. It ends when the lock is taken, on a hard failure, or when
    // avancaProgresso returns false because the user stopped the wait.
    for (int vez = 1;; ++vez) {
        if (tenta(&desiste) || desiste) {
            Dialogo().terminaProgresso();
            // True only when the edit was taken; a hard failure during the wait returns false.
            return !desiste;
        }
        if (!Dialogo().avancaProgresso(vez)) {
            Dialogo().terminaProgresso();
            return false;
        }
        QThread::msleep(100);
    }
}
