/*
 * Reads and changes the rows behind the SPC forms: a customer's receivable titles in Duplicat,
 * returned cheques parked in Cheque with Conta 'SPC', and the withdrawal rows of RegSpc. Every
 * routine first makes sure its tables are declared, then runs one query or statement, mostly
 * filtered by the session's branch. On a failed read or write it shows the database's message and
 * returns false. Every list or result passed in is emptied before anything can fail. Cheques go
 * through GuardaChequeSpc, are listed by ChequesSpc and are deleted by ConcluiChequesSpc once the
 * form has printed.
 */
#include "collection/bureaus/Spc.h"

#include "collection/remittance/BaixaRemessa.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "titles/Duplicatas.h"
#include "collection/EdicoesCobranca.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

// Runs one statement and, on failure, shows the database's message and returns false, so callers
// can chain it after garanteDeclaradas with && and report nothing more.
bool executa(BaseDados& base, const QString& sql, const QVariantList& valores)
{
    QString erro;
    if (base.executa(sql, valores, &erro))
        return true;
    Dialogo().erro(erro);
    return false;
}

// WHERE clause that matches one title by its key; callers append t.valores() after their SET
// values so the placeholders and the values line up in that order.
const QString kOndeTitulo = QStringLiteral(" WHERE ") + ChaveDuplicata::condicao();

}  // namespace

bool TitulosAbertosSpc(BaseDados& base, int codClifor, const FiltroSpc1& f, TitulosSpc1* r)
{
    *r = TitulosSpc1();
    if (!base.garanteDeclaradas({"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"}, Dialogo()))
        return false;
    const DadosSessao& s = Sessao();
    // Values bind in the order their placeholders appear in the text, so the two before the
    // WHERE's branch and customer belong to the SqlTotaisBaixa() part joined in front of it.
    Consulta q(base,
               QStringLiteral("SELECT d.DUPLICATA, d.DATA_ENT, d.VALOR, t.TotalBaixado FROM Duplicat d LEFT JOIN ") + SqlTotaisBaixa()
                   + QStringLiteral(" t ON t.Filial = d.Filial AND t.SISTEMA = d.SISTEMA AND t.Cod_Clifor = d.Cod_Clifor "
                                    "AND t.DUPLICATA = d.DUPLICATA AND t.DATA_ENT = d.DATA_ENT "
                                    "WHERE d.Filial = ? AND d.SISTEMA = '0' AND d.Cod_Clifor = ? AND d.TDoc_Cod BETWEEN ? AND ? "
                                    "AND d.DATA_ENT BETWEEN ? AND ? AND d.DATA_VEN BETWEEN ? AND ? ORDER BY d.DATA_ENT, d.DUPLICATA"),
               {s.CodigoFilial, QStringLiteral("0"), s.CodigoFilial, codClifor, f.docInicial, f.docFinal, f.emissaoInicial,
                f.emissaoFinal, f.vencimentoInicial, f.vencimentoFinal});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        // Open amount = VALOR minus what was paid off; e.g. 100.00 with 30.00 paid leaves 70.00,
        // while a fully paid 100.00 gives 0 and is skipped.
        const Dinheiro aberto = Dinheiro::deVariant(q.valor(2)) - Dinheiro::deVariant(q.valor(3));
        // Out of range it is open: the form prints it without a number.
        if (aberto.zeroOuNegativo())
            continue;
        // Rows come by entry date, so the first open row sets dataVenda and later rows leave it
        // alone.
        if (!r->dataVenda.isValid())
            r->dataVenda = Consulta::dataDe(q.valor(1));
        // Each number is trimmed and followed by a slash, so two titles give "A-1/B-2/" with a
        // trailing slash.
        r->documentos += q.valor(0).toString().trimmed() + QLatin1Char('/');
        r->total += aberto;
    }
    // A zero total means no row passed the filter, or none matched, and it is reported as having
    // no open titles.
    if (r->total.zero()) {
        Dialogo().mensagem(QStringLiteral("O cliente não possui títulos em aberto no período!"));
        return false;
    }
    return true;
}

bool TitulosSpc2(BaseDados& base, int codClifor, QList<TituloSpc>* titulos)
{
    titulos->clear();
    const DadosSessao& s = Sessao();
    // Balances are recomputed before the read, so Saldo and Dias reflect current payments; a
    // negative result from the recompute stops here.
    if (!base.garanteDeclaradas({"Duplicat.DB"}, Dialogo())
        || RecalculaSaldoCliente(s.CodigoFilial, codClifor, &base, QStringLiteral("0")) < 0)
        return false;
    // In that edition titles numbered from "RN" qualify with any Dias, but still only when Saldo >
    // 0.
    const bool rn = s.EdicaoFilial == EdicaoSpcRN;
    Consulta q(base,
               QStringLiteral("SELECT DUPLICATA, DATA_ENT, Cod_Vend1, DATA_EMI, DATA_VEN, VALOR, Saldo, Dias, RegSpc FROM Duplicat "
                              "WHERE Filial = ? AND SISTEMA = '0' AND Cod_Clifor = ? AND Saldo > 0 AND (Dias > 29")
                   + (rn ? QStringLiteral(" OR DUPLICATA LIKE 'RN%'") : QString()) + QStringLiteral(") ORDER BY DUPLICATA, DATA_ENT"),
               {s.CodigoFilial, codClifor});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        TituloSpc t;
        t.chave = {s.CodigoFilial, QStringLiteral("0"), codClifor, q.valor(0).toString(), Consulta::dataDe(q.valor(1))};
        t.vendedor = q.valor(2).toInt();
        t.emissao = Consulta::dataDe(q.valor(3));
        t.vencimento = Consulta::dataDe(q.valor(4));
        t.valor = Dinheiro::deVariant(q.valor(5));
        t.saldo = Dinheiro::deVariant(q.valor(6));
        t.dias = q.valor(7).toLongLong();
        t.regSpc = q.valor(8).toBool();
        *titulos << t;
    }
    return true;
}

bool MarcaTituloSpc(BaseDados& base, const ChaveDuplicata& t, const QString& afiancado, const QString& observacoes)
{
    // Texts are cut to 10 and 50 characters before writing; the title number becomes NumRegSpc, so
    // only its first 10 characters are kept.
    return base.garanteDeclaradas({"Duplicat.DB"}, Dialogo())
           && executa(base, QStringLiteral("UPDATE Duplicat SET RegSpc = ?, NumRegSpc = ?, AfiancadoSpc = ?, ObsRegSpc = ?") + kOndeTitulo,
                      QVariantList{true, t.duplicata.left(10), afiancado.left(50), observacoes.left(50)} + t.valores());
}

bool ReenviaTituloSpc(BaseDados& base, const ChaveDuplicata& t)
{
    // Access code 188 is asked before anything changes; a refused code leaves the title as it was.
    if (!PedeSenhaAcesso(188))
        return false;
    return DefineRegSpc(base, t, false);
}

bool DefineRegSpc(BaseDados& base, const ChaveDuplicata& t, bool registrado)
{
    // Clearing writes an empty NumRegSpc rather than keeping the old number.
    return base.garanteDeclaradas({"Duplicat.DB"}, Dialogo())
           && executa(base, QStringLiteral("UPDATE Duplicat SET RegSpc = ?, NumRegSpc = ?") + kOndeTitulo,
                      QVariantList{registrado, registrado ? t.duplicata.left(10) : QString()} + t.valores());
}

bool GuardaChequeSpc(BaseDados& base, const ChequeSpc& c)
{
    if (!base.garanteDeclaradas({"Cheque.DB"}, Dialogo()))
        return false;
    const int filial = Sessao().CodigoFilial;
    // A duplicate is found by branch, bank, the first 10 characters of the cheque number, emission
    // date and customer, the same cut the insert uses.
    const QVariant existe = Consulta::escalar(base,
                                              QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Filial = ? AND Cod_Banco = ? AND NumCheque = ? "
                                                             "AND Emissao = ? AND Cod_Clifor = ?"),
                                              {filial, c.banco, c.cheque.left(10), c.emissao, c.cliente});
    if (existe.toInt() > 0) {
        Dialogo().aviso(QStringLiteral("O cheque %1 do banco %2 já está guardado para o SPC.").arg(c.cheque).arg(c.banco));
        return false;
    }
    // Agency and guarantor share the Beneficiado column: the agency padded to 10 characters, then
    // the guarantor, cut to 40 in all; e.g. agency "123" and "JOSE" give "123" plus 7 blanks, then
    // "JOSE". ChequesSpc splits it back at the same place.
    const QString beneficiado = (c.agencia.left(10).leftJustified(10) + c.afiancado).left(40);
    // Documento holds the reason, cut to 30; Conta 'SPC' is what ChequesSpc and ConcluiChequesSpc
    // select on.
    return executa(base,
                   QStringLiteral("INSERT INTO Cheque (Filial, Cod_Banco, NumCheque, Cod_Clifor, Valor, Emissao, Documento, "
                                  "Beneficiado, Observacoes, Conta) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'SPC')"),
                   {filial, c.banco, c.cheque.left(10), c.cliente, c.valor.paraVariant(), c.emissao, c.motivo.left(30), beneficiado,
                    c.observacoes});
}

bool ChequesSpc(BaseDados& base, QList<ChequeSpc>* cheques)
{
    cheques->clear();
    if (!base.garanteDeclaradas({"Cheque.DB"}, Dialogo()))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT Cod_Banco, NumCheque, Cod_Clifor, Valor, Emissao, Documento, Beneficiado, Observacoes FROM Cheque "
                              "WHERE Filial = ? AND Conta = 'SPC' ORDER BY Cod_Banco, NumCheque, Emissao, Cod_Clifor"),
               {Sessao().CodigoFilial});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        ChequeSpc c;
        c.banco = q.valor(0).toInt();
        c.cheque = q.valor(1).toString();
        c.cliente = q.valor(2).toInt();
        c.valor = Dinheiro::deVariant(q.valor(3));
        c.emissao = Consulta::dataDe(q.valor(4));
        c.motivo = q.valor(5).toString();
        // Undoes GuardaChequeSpc's packing: the first 10 characters are the agency and the next 30
        // the guarantor, each trimmed.
        const QString b = q.valor(6).toString();
        c.agencia = b.left(10).trimmed();
        c.afiancado = b.mid(10, 30).trimmed();
        c.observacoes = q.valor(7).toString();
        *cheques << c;
    }
    return true;
}

bool ConcluiChequesSpc(BaseDados& base, bool impresso)
{
    // Without a printed form the kept cheques stay for a later run, and the call still succeeds.
    if (!impresso)
        return true;
    return base.garanteDeclaradas({"Cheque.DB"}, Dialogo())
           && executa(base, QStringLiteral("DELETE FROM Cheque WHERE Filial = ? AND Conta = 'SPC'"), {Sessao().CodigoFilial});
}

bool RegistrosSpc(BaseDados& base, QList<RegistroSpc>* r)
{
    r->clear();
    if (!base.garanteDeclaradas({"RegSpc.DB"}, Dialogo()))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT Filial, Cod_CliFor, Documento, TipoDoc, Emissao, Nome, Imprimiu FROM RegSpc WHERE Filial = ? "
                              "ORDER BY Cod_CliFor, Emissao"),
               {Sessao().CodigoFilial});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo())
        *r << RegistroSpc{q.valor(0).toInt(), q.valor(1).toLongLong(), q.valor(2).toString(), q.valor(3).toString(),
                          q.valor(5).toString(), Consulta::dataDe(q.valor(4)), q.valor(6).toBool()};
    return true;
}

bool MarcaImpressosSpc(BaseDados& base, const QList<RegistroSpc>& selecao)
{
    if (!base.garanteDeclaradas({"RegSpc.DB"}, Dialogo()))
        return false;
    QString erro;
    // The updates run in one own transaction: the first failing row undoes the earlier ones, and
    // nothing is marked unless confirma succeeds.
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(erro);
        return false;
    }
    for (const RegistroSpc& r : selecao)
        if (!base.executa(QStringLiteral("UPDATE RegSpc SET Imprimiu = ? WHERE Filial = ? AND Cod_CliFor = ? AND Documento = ? "
                                         "AND TipoDoc = ? AND Emissao = ?"),
                          {true, r.filial, r.cliente, r.documento, r.tipo, r.emissao}, &erro)) {
            operacao.desfaz();
            Dialogo().erro(erro);
            return false;
        }
    if (!operacao.confirma(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}

bool ExcluiRegistroSpc(BaseDados& base, const RegistroSpc& r)
{
    // The printed check comes before the access code and the confirmation, so an unprinted row is
    // refused without asking for either.
    if (!r.imprimiu) {
        Dialogo().mensagem(QStringLiteral("Este registro ainda não foi impresso para enviar ao SPC!"));
        return false;
    }
    if (!PedeSenhaAcesso(121) || !Dialogo().confirma(QStringLiteral("Confirma exclusão do registro ?")))
        return false;
    return base.garanteDeclaradas({"RegSpc.DB"}, Dialogo())
           && executa(base,
                      QStringLiteral("DELETE FROM RegSpc WHERE Filial = ? AND Cod_CliFor = ? AND Documento = ? AND TipoDoc = ? AND Emissao = ?"),
                      {r.filial, r.cliente, r.documento, r.tipo, r.emissao});
}

namespace {
// Shared filter of the old titles' register, with placeholders for branch and system.
// ClientesRegistraSpc uses it as a subquery and TitulosRegistraSpc uses it directly, so each
// listed customer had at least one such title when the list was read.
const char* const kCandidatosSpc = "d.Filial = ? AND d.SISTEMA = ? AND d.TDoc_Cod = 99 AND d.Saldo > 0 AND d.Dias > 29";
}

namespace {
// Code, name and town of each customer the query gives.
bool leClientes(BaseDados& base, const QString& sql, const QVariantList& valores, QList<ClienteSpc>* clientes)
{
    clientes->clear();
    // Both tables are declared even for ClientesFilialSpc, which reads only Clifor.
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, Dialogo()))
        return false;
    Consulta q(base, sql, valores);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo())
        *clientes << ClienteSpc{q.valor(0).toLongLong(), q.valor(1).toString(), q.valor(2).toString()};
    return true;
}
}  // namespace

bool ClientesRegistraSpc(BaseDados& base, QList<ClienteSpc>* clientes)
{
    const DadosSessao& s = Sessao();
    // The first branch value is for Clifor; the second, with the system, fills the subquery's
    // shared filter.
    return leClientes(base,
                      QStringLiteral("SELECT c.Cod_Clifor, c.NOME, c.CIDADE FROM Clifor c WHERE c.Filial = ? AND c.Cod_Clifor IN "
                                     "(SELECT d.Cod_Clifor FROM Duplicat d WHERE ")
                          + QLatin1String(kCandidatosSpc) + QStringLiteral(") ORDER BY c.Cod_Clifor"),
                      {s.CodigoFilial, s.CodigoFilial, s.SistemaAtual}, clientes);
}

bool ClientesFilialSpc(BaseDados& base, QList<ClienteSpc>* clientes)
{
    // Only customers of system '0' are listed, with no condition on their titles.
    return leClientes(base, QStringLiteral("SELECT Cod_Clifor, NOME, CIDADE FROM Clifor WHERE Filial = ? AND Sistema = '0' ORDER BY Cod_Clifor"),
                      {Sessao().CodigoFilial}, clientes);
}

bool TitulosRegistraSpc(BaseDados& base, qint64 cliente, QList<TituloSpc>* titulos)
{
    titulos->clear();
    if (!base.garanteDeclaradas({"Duplicat.DB"}, Dialogo()))
        return false;
    const DadosSessao& s = Sessao();
    Consulta q(base,
               QStringLiteral("SELECT d.DUPLICATA, d.DATA_ENT, d.VALOR, d.Dias, d.RegSpc, d.Saldo, d.DATA_EMI, d.DATA_VEN FROM Duplicat d WHERE ")
                   + QLatin1String(kCandidatosSpc) + QStringLiteral(" AND d.Cod_Clifor = ? ORDER BY d.DUPLICATA, d.DATA_ENT"),
               {s.CodigoFilial, s.SistemaAtual, cliente});
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        TituloSpc t;
        // The key takes the session's system, the same value the query filtered on.
        t.chave = {s.CodigoFilial, s.SistemaAtual, int(cliente), q.valor(0).toString(), Consulta::dataDe(q.valor(1))};
        t.valor = Dinheiro::deVariant(q.valor(2));
        t.dias = q.valor(3).toLongLong();
        t.regSpc = q.valor(4).toBool();
        t.saldo = Dinheiro::deVariant(q.valor(5));
        t.emissao = Consulta::dataDe(q.valor(6));
        t.vencimento = Consulta::dataDe(q.valor(7));
        *titulos << t;
    }
    return true;
}
