/*
 * Read-only queries for the factoring screens. PessoasFactoring lists the persons whose codes fall
 * in the branch's customer or supplier range in Limitcod. ValoresContratanteSacado sums one
 * person's title balances as open, overdue and not yet due, and sets them against the person's
 * credit limit. SqlDocumentosAditivo runs nothing: it builds the grid's SQL text and fills the
 * bound values in the order of its placeholders.
 */
#include "factoring/ConsultasFactoring.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"

QList<QPair<int, QString>> PessoasFactoring(BaseDados& base, int filial, bool contratante)
{
    QList<QPair<int, QString>> r;
    // Contratantes take the supplier code range and sacados the customer range.
    Consulta l(base, contratante ? QStringLiteral("SELECT Cod_IniFor AS Ini, Cod_FimFor AS Fim FROM Limitcod WHERE Filial = ?")
                                 : QStringLiteral("SELECT Cod_IniCli AS Ini, Cod_FimCli AS Fim FROM Limitcod WHERE Filial = ?"),
               {filial});
    // A branch with no Limitcod row gives an empty list.
    if (!l.executa() || !l.proximo())
        return r;
    // Both ends of the range are included; equal names are ordered by code.
    Consulta q(base, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor >= ? AND Cod_Clifor <= ? "
                                    "ORDER BY NOME, Cod_Clifor"),
               {filial, l.inteiro(QStringLiteral("Ini")), l.inteiro(QStringLiteral("Fim"))});
    if (q.executa())
        while (q.proximo())
            r.append({int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("NOME")).trimmed()});
    return r;
}

ValoresPessoa ValoresContratanteSacado(BaseDados& base, int filial, int codigo, bool contratante, const QDate& hoje)
{
    ValoresPessoa v;
    v.limite = Dinheiro::deVariant(
        Consulta::escalar(base, QStringLiteral("SELECT LIMITCRED FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"), {filial, codigo}));
    const QString pessoa = contratante ? QStringLiteral("Contratant = ?") : QStringLiteral("Cod_Clifor = ?");
    // The values are bound as the code, then the condition's extra values, then the branch,
    // matching the person, condition and Filial placeholders. For vencido the list is {codigo,
    // hoje, filial}.
    auto soma = [&](const QString& condicao, const QVariantList& extra) -> std::optional<Dinheiro> {
        QVariantList par{codigo};
        par += extra;
        par << filial;
        const QVariant s = Consulta::escalar(base,
                                             QStringLiteral("SELECT SUM(Saldo) FROM Duplicat WHERE %1 AND %2 AND Sistema = '0' AND Filial = ?")
                                                 .arg(pessoa, condicao),
                                             par);
        // SUM over no matching rows gives NULL, so "no titles" comes back empty rather than as
        // zero.
        if (!s.isValid() || s.isNull())
            return std::nullopt;
        return Dinheiro::deVariant(s);
    };
    // Only positive balances count as open, while the overdue and not-yet-due sums take every
    // balance on their side of today.
    v.aberto = soma(QStringLiteral("Saldo > 0"), {});
    v.vencido = soma(QStringLiteral("DATA_VEN < ?"), {hoje});
    v.aVencer = soma(QStringLiteral("DATA_VEN >= ?"), {hoje});
    // An empty open sum counts as zero: a limit of 1000 with 250 open leaves 750, and with no
    // titles leaves 1000.
    v.disponivel = v.limite - v.aberto.value_or(Dinheiro());
    return v;
}

// Placeholders are appended in text order. For example, Sacado order, pessoa 42, Pagos and filial
// 3 give the values {inicio, fim, 42, 3}.
QString SqlDocumentosAditivo(const FiltroDocumentos& f, QVariantList* valores)
{
    QString sql = QStringLiteral(
        "SELECT Dup.DUPLICATA AS Duplicata, Dup.DATA_VEN AS Data_Ven, Sac.NOME AS NomeSacado, Con.NOME AS NomeContratante, "
        "Dup.DATA_EMI AS Data_Emi, Dup.Data_VcOri AS Data_VcOri, Dup.Dias_Prorr AS Dias_Prorr, Dup.DTA_REMESS AS Dta_Remess, "
        "Dup.VALOR AS Valor, Dup.Saldo AS Saldo, Dup.Contrato AS Contrato, Dup.DATA_ENT AS Data_Ent, Adi.Taxa_Mes AS Taxa_Mes, "
        "Dup.Taxa_Cobr AS Taxa_Cobr, Dup.Vlr_AdVal AS Vlr_AdVal, Dup.Vlr_Desag AS Vlr_Desag, Dup.Vlr_IOF AS Vlr_IOF, "
        "Dup.Vlr_CPMF AS Vlr_CPMF, Sac.Cod_Clifor AS CodSacado, Con.Cod_Clifor AS CodContratante "
        "FROM Duplicat Dup LEFT OUTER JOIN Aditivo Adi ON Dup.Filial = Adi.Filial AND Dup.Contrato = Adi.Cod_Aditiv "
        "LEFT OUTER JOIN Clifor Sac ON Dup.Filial = Sac.Filial AND Dup.Cod_Clifor = Sac.Cod_Clifor "
        "LEFT OUTER JOIN Clifor Con ON Dup.Filial = Con.Filial AND Dup.Contratant = Con.Cod_Clifor "
        "WHERE Dup.DATA_VEN >= ? AND Dup.DATA_VEN <= ?");
    *valores = {f.inicio, f.fim};
    // The chosen person filters only under Contratante or Sacado order; under Vencimento it is
    // ignored.
    if (f.pessoa != 0 && f.ordem == FiltroDocumentos::Contratante) {
        sql += QStringLiteral(" AND Dup.Contratant = ?");
        *valores << f.pessoa;
    } else if (f.pessoa != 0 && f.ordem == FiltroDocumentos::Sacado) {
        sql += QStringLiteral(" AND Dup.Cod_Clifor = ?");
        *valores << f.pessoa;
    }
    if (f.posicao == FiltroDocumentos::EmAberto)
        sql += QStringLiteral(" AND Dup.Saldo > 0");
    else if (f.posicao == FiltroDocumentos::Pagos)
        sql += QStringLiteral(" AND Dup.Saldo <= 0");
    // The branch is always the last placeholder, after the optional person.
    sql += QStringLiteral(" AND Dup.Sistema = '0' AND Dup.Filial = ?");
    *valores << f.filial;
    // Titles without a contratante or sacado first, on both backends, as blanks sorted.
    switch (f.ordem) {
    case FiltroDocumentos::Contratante:
        sql += QStringLiteral(" ORDER BY Con.NOME NULLS FIRST, Dup.DATA_VEN, Sac.NOME NULLS FIRST, Dup.DUPLICATA");
        break;
    case FiltroDocumentos::Sacado:
        sql += QStringLiteral(" ORDER BY Sac.NOME NULLS FIRST, Dup.DATA_VEN, Dup.DUPLICATA");
        break;
    case FiltroDocumentos::Vencimento:
        sql += QStringLiteral(" ORDER BY Dup.DATA_VEN, Sac.NOME NULLS FIRST, Dup.DUPLICATA");
        break;
    }
    return sql;
}
