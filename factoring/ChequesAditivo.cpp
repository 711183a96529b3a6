/*
 * Lists, saves and removes the cheques of an aditivo in CheqAdit. The list joins the branch's
 * cheques to Clifor for the contratante's name. The save checks the number and the date before it
 * opens the table, then either inserts a row from the six key values and the contratante, or
 * positions the existing row and puts it in edit mode. Both paths then set only the value and
 * write through GravaRegistro. Removal positions the row with the same key range and asks before
 * it deletes.
 */
#include "factoring/ChequesAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"

namespace {
// Key values in the order filial, sistema, codBanco, numCheque, emissao, aditivo; the insert pairs
// them by position with the table's declared key fields, so this order must follow that
// declaration.
QVariantList Chave(const ChequeAditivo& c)
{
    return {c.filial, c.sistema, c.codBanco, c.numCheque, c.emissao, c.aditivo};
}

// The cheque's row, positioned; false when it is not there.
bool Abre(Tabela& t, const ChequeAditivo& c)
{
    // The range narrows the table to this one key, so procuraChave can only land on this cheque's
    // row.
    t.defineFaixa(Chave(c), Chave(c));
    return t.abre() && t.procuraChave(Chave(c));
}
}  // namespace

QList<ChequeAditivo> ListaChequesAditivo(BaseDados& base, int filial)
{
    QList<ChequeAditivo> r;
    // Without both tables declared the result is an empty list, the same as a branch with no
    // cheques.
    if (!base.garanteDeclarada(QStringLiteral("CheqAdit.DB")) || !base.garanteDeclarada(QStringLiteral("Clifor.DB")))
        return r;
    // An inner join: a cheque whose contratante has no Clifor row in the same branch is left out
    // of the list.
    Consulta q(base, QStringLiteral("SELECT A.Filial, A.Sistema, A.Cod_Banco, A.NumCheque, A.Emissao, A.Aditivo, A.Contratant, "
                                    "A.Valor, B.NOME FROM CheqAdit A, Clifor B WHERE A.Filial = ? AND B.Filial = A.Filial "
                                    "AND B.Cod_Clifor = A.Contratant ORDER BY B.NOME, A.Aditivo DESC"),
               {filial});
    if (!q.executa())
        return r;
    while (q.proximo()) {
        ChequeAditivo c;
        c.filial = q.valor(0).toInt();
        c.sistema = q.valor(1).toString();
        c.codBanco = q.valor(2).toInt();
        c.numCheque = q.valor(3).toString();
        c.emissao = Consulta::dataDe(q.valor(4));
        c.aditivo = q.valor(5).toString();
        c.contratante = q.valor(6).toInt();
        c.valor = Dinheiro::deVariant(q.valor(7));
        c.nome = q.valor(8).toString();
        r << c;
    }
    return r;
}

bool GravaChequeAditivo(BaseDados& base, const ChequeAditivo& c, bool inclusao)
{
    // A number made only of spaces counts as empty.
    if (c.numCheque.trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Número do cheque inválido"));
        return false;
    }
    if (!c.emissao.isValid()) {
        Dialogo().mensagem(QStringLiteral("Data inválida"));
        return false;
    }
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("CheqAdit.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Tabela t(base, QStringLiteral("CheqAdit.DB"));
    if (inclusao) {
        t.defineFaixa(Chave(c), Chave(c));
        if (!t.abre(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        t.insere();
        // Each key field takes the value at the same index of Chave, so a new row carries exactly
        // the six values that Abre later searches for.
        const QStringList campos = t.declaracao().chave;
        const QVariantList k = Chave(c);
        for (int i = 0; i < campos.size(); ++i)
            t.defineValor(campos[i], k[i]);
        // The contratante is written only on inclusion; a change writes nothing but the value
        // below.
        t.defineValor(QStringLiteral("Contratant"), c.contratante);
    } else {
        if (!Abre(t, c)) {
            Dialogo().mensagem(QStringLiteral("Registro não existe"));
            return false;
        }
        if (!EditaRegistro(t))
            return false;
    }
    t.defineValor(QStringLiteral("Valor"), c.valor);
    // A failed write cancels the pending insert or edit so the table does not keep a half-written
    // row.
    if (GravaRegistro(t))
        return true;
    t.cancela();
    return false;
}

bool ExcluiChequeAditivo(BaseDados& base, const ChequeAditivo& c)
{
    Tabela t(base, QStringLiteral("CheqAdit.DB"));
    // An undeclared table and a missing row both give the same message.
    if (!base.garanteDeclarada(QStringLiteral("CheqAdit.DB")) || !Abre(t, c)) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    // Only a Yes removes it: a dismissed question keeps the cheque.
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao")))
        return false;
    QString erro;
    if (!t.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}
