/*
 * Handles the inclusion, duplicate check, saving and deletion of ODBCR rows through a `Tabela`,
 * reporting problems through `Dialogo`. The expected order is `IncluiOutroDebito` to open a row in
 * insert mode with its defaults, then `ConfereNovoOutroDebito` once number and name are filled,
 * then `GravaOutroDebito` to write it. `ExcluiOutroDebito` works on whatever row the table
 * currently shows.
 */
#include "titles/OutrosDebitos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"

void IncluiOutroDebito(Tabela& t, int filial, const QString& sistema, const QDate& hoje)
{
    t.insere();
    t.defineValor(QStringLiteral("Filial"), filial);
    t.defineValor(QStringLiteral("SISTEMA"), sistema);
    t.defineValor(QStringLiteral("COD_CCUSTO"), QString::fromLatin1(CentroCustoNovoOutroDebito));
    t.defineValor(QStringLiteral("OUT_DTAENT"), hoje);
    t.defineValor(QStringLiteral("OUT_DTAEMI"), hoje);
    t.defineValor(QStringLiteral("OUT_DTAVEN"), hoje);
}

bool ConfereNovoOutroDebito(BaseDados& base, const Tabela& t)
{
    const QVariant n = Consulta::escalar(base,
                                         QStringLiteral("SELECT COUNT(*) FROM ODBCR WHERE Filial = ? AND SISTEMA = ? "
                                                        "AND OUT_NRDOC = ? AND OUT_NOME = ?"),
                                         {t.valor(QStringLiteral("Filial")), t.texto(QStringLiteral("SISTEMA")),
                                          t.texto(QStringLiteral("OUT_NRDOC")), t.texto(QStringLiteral("OUT_NOME"))});
    // Any row with the same branch, ledger, document number and name blocks the new one, whatever
    // its dates or amounts.
    if (n.toLongLong() > 0) {
        Dialogo().mensagem(DocumentoJaExiste);
        return false;
    }
    return true;
}

bool GravaOutroDebito(Tabela& t)
{
    QString erro;
    if (t.grava(&erro))
        return true;
    // The earlier count can pass and the write still hit the key if another desk saved the same
    // document in between, so that case gets the same message as the check.
    if (t.ultimoErroChaveDuplicada())
        Dialogo().mensagem(DocumentoJaExiste);
    else
        Dialogo().erro(erro);
    return false;
}

bool ExcluiOutroDebito(Tabela& t)
{
    // A closed or empty table has nothing to delete: false without asking the user.
    if (!t.aberta() || t.vazia())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao do registro")))
        return false;
    QString erro;
    if (!t.exclui(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    return true;
}
