/*
 * Reads titles from every store database listed in fontes through UniaoLojas and merges them into
 * one row list. Each reader passes its own columns, WHERE clause with bound values, and order
 * columns. The merged rows come back under upper-case names, with LOJA and an ENTRADA index into
 * the result's fontes. Two readers then look up a name in the current company's database
 * (customers or document types) and drop every row whose code is not found there.
 * SomasBaixasDasLinhas takes such a merged result and returns one settlement sum per row, read
 * from that row's own store.
 */
#include "titles/TitulosLojas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "titles/RegrasTitulos.h"

namespace {
// Turns literal column names, read as Latin-1, into the QStringList form that UniaoLojas takes for
// its columns and order.
QStringList lista(std::initializer_list<const char*> l)
{
    QStringList r;
    for (const char* c : l)
        r << QString::fromLatin1(c);
    return r;
}
}  // namespace

ResultadoUniao TitulosPorClienteLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema,
                                      const QDate& vencIni, const QDate& vencFim, const QDate& emiIni,
                                      const QDate& emiFim)
{
    // Ordered by customer code, then due date, store and title number; no lookup follows, so every
    // title in the ranges stays.
    return UniaoLojas(fontes,
                      lista({"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Data_Ven", "Nome", "Cod_Banco",
                             "TDoc_Cod", "Valor"}),
                      QStringLiteral("FROM Duplicat WHERE Filial = ? AND Sistema = ? AND Data_Ven >= ? AND Data_Ven <= ? "
                                     "AND Data_Ent >= ? AND Data_Ent <= ?"),
                      {filial, sistema, vencIni, vencFim, emiIni, emiFim},
                      lista({"COD_CLIFOR", "DATA_VEN", "LOJA", "DUPLICATA"}));
}

ResultadoUniao TitulosPorVencimentoLojas(BaseDados& atual, const QList<FonteLoja>& fontes, int filial,
                                         const QString& sistema, const QDate& vencIni, const QDate& vencFim,
                                         const QDate& emiIni, const QDate& emiFim)
{
    // Merged in due-date order only; the final order, which needs NOME, is applied at the end once
    // names are joined.
    ResultadoUniao r = UniaoLojas(fontes,
                                  lista({"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Data_Ven", "TDoc_Cod",
                                         "Valor", "Deve_Juro", "Cod_Banco"}),
                                  QStringLiteral("FROM Duplicat WHERE Filial = ? AND Sistema = ? AND Data_Ven >= ? "
                                                 "AND Data_Ven <= ? AND Data_Ent >= ? AND Data_Ent <= ?"),
                                  {filial, sistema, vencIni, vencFim, emiIni, emiFim}, lista({"DATA_VEN"}));
    // Customer names of the current company, joined here.
    QHash<qint64, QString> nomes;
    // If Clifor cannot be declared or the query fails, nomes stays empty and the loop below drops
    // every row, giving an empty result rather than an error.
    QString erro;
    if (atual.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Consulta c(atual, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ?"), {filial});
        if (c.executa(&erro))
            while (c.proximo())
                nomes.insert(c.inteiro(QStringLiteral("Cod_Clifor")), c.texto(QStringLiteral("NOME")));
    }
    // Kept rows move into a new list. For example, 3 merged rows for customers 10, 11 and 12, with
    // only 10 and 12 in Clifor, leave 2 rows carrying NOME.
    QList<QVariantMap> ficam;
    ficam.reserve(r.linhas.size());
    for (QVariantMap& l : r.linhas) {
        // The code is compared as a 64-bit integer; a missing or non-numeric COD_CLIFOR reads as 0
        // and matches only a customer coded 0.
        const auto n = nomes.constFind(l.value(QStringLiteral("COD_CLIFOR")).toLongLong());
        if (n == nomes.cend())
            continue;
        l.insert(QStringLiteral("NOME"), *n);
        ficam.append(std::move(l));
    }
    r.linhas = std::move(ficam);
    // Re-sorted after the join by due date, then customer name, store and title, so titles due the
    // same day read alphabetically by customer.
    const QStringList ordem = lista({"DATA_VEN", "NOME", "LOJA", "DUPLICATA"});
    OrdenaLinhas(r.linhas, ordem);
    return r;
}

ResultadoUniao TitulosAbertosClienteLojas(BaseDados& atual, const QList<FonteLoja>& fontes, int filial,
                                          const QString& sistema, qint64 cliente)
{
    // SALDO > 0 keeps only open titles, and the balance is selected twice so the row also carries
    // it as COMJURO.
    ResultadoUniao r = UniaoLojas(fontes,
                                  lista({"DUPLICATA", "DATA_ENT", "DATA_EMI", "DATA_VEN", "DIAS", "VALOR", "SALDO",
                                         "SALDO AS COMJURO", "TDOC_COD"}),
                                  QStringLiteral("FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? AND SALDO > 0"),
                                  {filial, sistema, cliente}, lista({"DATA_VEN", "LOJA"}));
    QHash<qint64, QString> tipos;
    QString erro;
    // Without TIPOD_CC, or when its read fails, tipos is empty and every open title is dropped
    // below.
    if (atual.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"), &erro)) {
        Consulta c(atual, QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
        if (c.executa(&erro))
            while (c.proximo())
                tipos.insert(c.inteiro(QStringLiteral("TDoc_Cod")), c.texto(QStringLiteral("TDOC_NOME")));
    }
    // As in the due-date reader, rows whose TDOC_COD has no name in the current company are
    // skipped rather than kept without one.
    QList<QVariantMap> ficam;
    for (QVariantMap& l : r.linhas) {
        const auto t = tipos.constFind(l.value(QStringLiteral("TDOC_COD")).toLongLong());
        if (t == tipos.cend())
            continue;
        l.insert(QStringLiteral("TDOC_NOME"), *t);
        ficam.append(std::move(l));
    }
    r.linhas = std::move(ficam);
    return r;
}

ResultadoUniao TitulosSimulacaoLojas(const QList<FonteLoja>& fontes, int filial, const QString& sistema,
                                     qint64 cliente)
{
    // Same filter as the open-titles reader, with REGSPC and the balance copied as COMJUROS; there
    // is no lookup, so no row is dropped.
    return UniaoLojas(fontes,
                      lista({"DUPLICATA", "DATA_ENT", "DATA_VEN", "VALOR", "SALDO", "SALDO AS COMJUROS", "DIAS", "REGSPC"}),
                      QStringLiteral("FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? AND SALDO > 0"),
                      {filial, sistema, cliente}, lista({"DATA_VEN", "LOJA"}));
}

QList<SomaBaixas> SomasBaixasDasLinhas(BaseDados& atual, const ResultadoUniao& u, int filial, const QString& sistema,
                                       const CorteBaixas& corte)
{
    // Holds the history codes whose TIPO_HISTO is '1' in the current company; only settlements
    // under these codes add to pago. If HISTCC is missing or unreadable the set is empty, so every
    // pago stays zero while atrasoQualquer is still filled.
    QSet<qint64> reduzem;
    if (atual.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta h(atual, QStringLiteral("SELECT Cod_Histo FROM HISTCC WHERE TIPO_HISTO = ?"), {QStringLiteral("1")});
        if (h.executa())
            while (h.proximo())
                reduzem.insert(h.inteiro(QStringLiteral("Cod_Histo")));
    }
    // Per store, the due dates its rows span.
    QHash<int, QPair<QDate, QDate>> faixas;
    // Due-date span per store, keyed by ENTRADA. For example, one store's rows due on the 20th,
    // 5th and 12th of a month give it the span 5th to 20th.
    for (const QVariantMap& l : u.linhas) {
        const QDate v = l.value(QStringLiteral("DATA_VEN")).toDate();
        auto i = faixas.find(l.value(QStringLiteral("ENTRADA")).toInt());
        if (i == faixas.end())
            faixas.insert(l.value(QStringLiteral("ENTRADA")).toInt(), {v, v});
        else
            *i = {std::min(i->first, v), std::max(i->second, v)};
    }
    // With the Contabil base, both the cut and ULTIMA use the accounting date DATA_CON; with any
    // other base they use the pay date DATA_PAG.
    const QString data = corte.base == BaseBaixa::Contabil ? QStringLiteral("B.DATA_CON") : QStringLiteral("B.DATA_PAG");
    // Sums per title and history, one statement per store; each row reads its own entry.
    QList<QHash<QString, SomaBaixas>> porEntrada(u.fontes.size());
    // Runs one statement per store that has rows. The span only narrows the join; titles inside
    // the span that are not among the rows fill map entries that are never read back.
    for (auto e = faixas.cbegin(); e != faixas.cend(); ++e) {
        // A store whose folder yields no database, or whose BAIXADPL cannot be declared, is
        // skipped, and its rows get empty sums.
        BaseDados* b = BaseDados::daPasta(u.fontes[e.key()].pasta);
        if (!b || !b->garanteDeclarada(QStringLiteral("BAIXADPL.DB")))
            continue;
        // Per title and history: SUM gives the amount, ULTIMA is the latest cut date, and ATRASO
        // is 1 when any settlement in the group falls after the title's due date.
        QString sql = QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Cod_Histo, SUM(B.VALOR) AS VALOR, MAX(")
                      + data + QStringLiteral(") AS ULTIMA, MAX(CASE WHEN ") + data
                      + QStringLiteral(" > D.DATA_VEN THEN 1 ELSE 0 END) AS ATRASO "
                                       "FROM BAIXADPL B JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA "
                                       "AND D.Cod_Clifor = B.Cod_Clifor AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                                       "WHERE B.Filial = ? AND B.SISTEMA = ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
        QVariantList v{filial, sistema, e->first, e->second};
        // The upper cut still keeps settlements with no date of that kind. The payment range below
        // drops them, since NULL fails both >= and <=.
        if (corte.ate.isValid()) {
            sql += QStringLiteral(" AND (") + data + QStringLiteral(" IS NULL OR ") + data + QStringLiteral(" <= ?)");
            v << corte.ate;
        }
        if (corte.pagamentoDe.isValid()) {
            sql += QStringLiteral(" AND ") + data + QStringLiteral(" >= ?");
            v << corte.pagamentoDe;
        }
        if (corte.pagamentoAte.isValid()) {
            sql += QStringLiteral(" AND ") + data + QStringLiteral(" <= ?");
            v << corte.pagamentoAte;
        }
        // Grouping by history lets the current company's reducing histories be applied here in
        // C++, whichever store the rows came from.
        Consulta q(*b, sql + QStringLiteral(" GROUP BY B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Cod_Histo"), v);
        // A store whose query fails is skipped like a missing one; its rows get empty sums and no
        // error is returned.
        if (!q.executa())
            continue;
        while (q.proximo()) {
            // Every history of one title lands in the same entry. For example, 100 under a
            // reducing history and 30 under another give pago 100, while atrasoQualquer looks at
            // both groups.
            SomaBaixas& x = porEntrada[e.key()][ChaveTitulo(q.valor(QStringLiteral("Cod_Clifor")), q.valor(QStringLiteral("DUPLICATA")),
                                                            q.data(QStringLiteral("DATA_ENT")))];
            const bool atraso = q.inteiro(QStringLiteral("ATRASO")) != 0;
            x.atrasoQualquer = x.atrasoQualquer || atraso;
            if (!reduzem.contains(q.inteiro(QStringLiteral("Cod_Histo"))))
                continue;
            x.pago += q.dinheiro(QStringLiteral("VALOR"));
            x.atrasoReduzindo = x.atrasoReduzindo || atraso;
            const QDate ultima = q.data(QStringLiteral("ULTIMA"));
            // Keeps the latest valid ULTIMA over the title's reducing histories; groups with no
            // date of that kind leave ultimoPagamento unchanged.
            if (ultima.isValid() && (!x.ultimoPagamento.isValid() || ultima > x.ultimoPagamento))
                x.ultimoPagamento = ultima;
        }
    }
    QList<SomaBaixas> r;
    r.reserve(u.linhas.size());
    // One SomaBaixas per row, default-constructed when nothing was found for its title, so r lines
    // up index by index with u.linhas.
    for (const QVariantMap& l : u.linhas)
        r << porEntrada[l.value(QStringLiteral("ENTRADA")).toInt()].value(
            ChaveTitulo(l.value(QStringLiteral("COD_CLIFOR")), l.value(QStringLiteral("DUPLICATA")),
                        l.value(QStringLiteral("DATA_ENT")).toDate()));
    return r;
}
