/*
 * Merges the rows of one query run against several store databases. UniaoLojas opens each source's
 * folder and selects the given columns. It stores every row as a map keyed by column name, with
 * DATA columns turned into dates, tags it with the store code (LOJA) and the source index
 * (ENTRADA), and sorts the union. The title helpers build such unions, and some of them add names
 * from the current database afterwards. ENTRADA ties each row back to its source: baseDaLinha
 * reopens that store, and SomasBaixasDasLinhas groups settlement sums per source. The folder
 * helpers derive store paths from the session's company directory.
 */
#include "reports/UniaoLojas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "reports/RegrasTitulos.h"

#include <QHash>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>

namespace {
// A trailing "Loja0" in any case is chopped, five characters, so a store number can be appended
// later; any other ending is kept as is.
QString semLoja0(const char* pasta)
{
    QString p = QString::fromLatin1(pasta);
    if (p.endsWith(QLatin1String("Loja0"), Qt::CaseInsensitive))
        p.chop(5);
    return p;
}

// A three-way compare used by ordena. Nulls come first and equal each other, two dates compare as
// dates, any two numeric types compare as doubles, and everything else compares as case-sensitive
// text. So 9 sorts before 10.0, but 9 against the string "10" compares as text and sorts after it.
int comparaValor(const QVariant& a, const QVariant& b)
{
    const bool na = a.isNull(), nb = b.isNull();
    if (na || nb)
        return na == nb ? 0 : (na ? -1 : 1);
    const int ta = a.typeId(), tb = b.typeId();
    if (ta == QMetaType::QDate && tb == QMetaType::QDate)
        return a.toDate() < b.toDate() ? -1 : (b.toDate() < a.toDate() ? 1 : 0);
    auto numerico = [](int t) {
        return t == QMetaType::Int || t == QMetaType::LongLong || t == QMetaType::Double || t == QMetaType::UInt
               || t == QMetaType::ULongLong;
    };
    if (numerico(ta) && numerico(tb)) {
        const double x = a.toDouble(), y = b.toDouble();
        return x < y ? -1 : (y < x ? 1 : 0);
    }
    return QString::compare(a.toString(), b.toString(), Qt::CaseSensitive);
}

// Rows in the order of `ordem`; equal keys keep the stores' order.
void ordena(QList<QVariantMap>& linhas, const QStringList& ordem)
{
    // Each key in turn decides. Rows equal on all keys return false, which keeps the comparison a
    // strict order for stable_sort.
    std::stable_sort(linhas.begin(), linhas.end(), [&](const QVariantMap& a, const QVariantMap& b) {
        for (const QString& k : ordem) {
            const int c = comparaValor(a.value(k), b.value(k));
            if (c != 0)
                return c < 0;
        }
        return false;
    });
}

}  // namespace

// Keeps the first three characters of the company directory, the drive part, and appends the
// store's own folder. C:\EMP with DIR gives C:\DIR.
QString PastaLoja(const DadosSessao& s, const QString& diretorio) { return s.DiretorioEmpresa.left(3) + diretorio; }

QList<FonteLoja> LojasDaEmpresa(const DadosSessao& s)
{
    QList<FonteLoja> r;
    // The count is clamped to 0 through MaxLojas, so a negative count gives an empty list and a
    // large one can't index past TabelaLojas.
    const int n = std::clamp(s.QuantidadeEmpresas, 0, DadosSessao::MaxLojas);
    for (int i = 0; i < n; ++i) {
        const EntradaLoja& e = s.TabelaLojas[static_cast<size_t>(i)];
        r.append({e.Loja, PastaLoja(s, e.Diretorio), e.Nome});
    }
    return r;
}

QString PastaRedeLojas(const DadosSessao& s, int edicao)
{
    QString p;
    // A non-blank folder from the session takes priority; otherwise the built-in folder without
    // its trailing Loja0 is used. Other editions return an empty string with no backslash added.
    if (edicao == 51)
        p = s.PastaRedeLojas51.trimmed().isEmpty() ? semLoja0(PastaLojasEdicao51) : s.PastaRedeLojas51.trimmed();
    else if (edicao == 167)
        p = s.PastaRedeLojas167.trimmed().isEmpty() ? semLoja0(PastaLojasEdicao167) : s.PastaRedeLojas167.trimmed();
    else
        return {};
    if (!p.endsWith(QLatin1Char('\\')))
        p += QLatin1Char('\\');
    return p;
}

QString PastaLojaRede(const DadosSessao& s, int edicao, int loja)
{
    // The store number is zero-padded to two digits, so store 3 ends in LOJA03.
    return s.DiretorioEmpresa.left(3) + PastaRedeLojas(s, edicao) + QStringLiteral("LOJA")
           + QStringLiteral("%1").arg(loja, 2, 10, QLatin1Char('0'));
}

QList<LojaCadeia> ListaLojasRede(const DadosSessao& s, LeitorRede leitor, int edicao, qint64 codCliente)
{
    // Edition 51 always lists stores 1 to 7. Edition 167 lists 1 to 6 for the payment simulation
    // reader, only the session's own store for customer codes 300000 to 399999, and 1, 2, 3, 4 and
    // 6 otherwise. Any other edition yields no stores.
    QList<int> numeros;
    if (edicao == 51) {
        numeros = {1, 2, 3, 4, 5, 6, 7};
    } else if (edicao == 167) {
        if (leitor == LeitorRede::SimulacaoPagamento)
            numeros = {1, 2, 3, 4, 5, 6};
        else if (codCliente > 299999 && codCliente < 400000)
            numeros = {s.LojaEmpresa};
        else
            numeros = {1, 2, 3, 4, 6};
    }
    QList<LojaCadeia> r;
    for (int n : numeros)
        r.append({n, PastaLojaRede(s, edicao, n)});
    return r;
}

QList<FonteLoja> FontesRede(const QList<LojaCadeia>& lojas)
{
    QList<FonteLoja> r;
    for (const LojaCadeia& l : lojas)
        r.append({QStringLiteral("%1").arg(l.loja, 2, 10, QLatin1Char('0')), l.pasta, QString()});
    return r;
}

QString ResultadoUniao::mensagemFalhas() const
{
    QStringList l;
    // falhas and erros are appended in step, so the i-th error belongs to the i-th failing index.
    // With no failures the message is empty.
    for (int i = 0; i < falhas.size(); ++i) {
        const FonteLoja& f = fontes.value(falhas[i]);
        QString nome = QStringLiteral("Loja ") + f.loja;
        if (!f.nome.isEmpty())
            nome += QStringLiteral(" - ") + f.nome;
        l << nome + QStringLiteral(": ") + erros.value(i);
    }
    if (l.isEmpty())
        return {};
    return QStringLiteral("Não foi possível ler estas lojas (as demais foram listadas):\n") + l.join(QLatin1Char('\n'));
}

BaseDados* ResultadoUniao::baseDaLinha(const QVariantMap& linha, QString* erro) const
{
    // A row without ENTRADA reads as -1 and, like an index outside fontes, fails with "Linha sem
    // loja".
    const int i = linha.value(QStringLiteral("ENTRADA"), -1).toInt();
    if (i < 0 || i >= fontes.size()) {
        DefineErro(erro, QStringLiteral("Linha sem loja"));
        return nullptr;
    }
    return BaseDados::daPasta(fontes[i].pasta, erro);
}

ResultadoUniao UniaoLojas(const QList<FonteLoja>& fontes, const QStringList& colunas, const QString& resto,
                          const QVariantList& valores, const QStringList& ordem, FalhaLoja falha)
{
    ResultadoUniao r;
    r.fontes = fontes;
    QStringList nomes;
    for (const QString& c : colunas)
        nomes << NomeColuna(c);
    // Map keys come from NomeColuna while values are read by position, so value c always lands
    // under nomes[c].
    const QString sql = QStringLiteral("SELECT ") + colunas.join(QStringLiteral(", ")) + QLatin1Char(' ') + resto;
    for (int i = 0; i < fontes.size(); ++i) {
        QString erro;
        BaseDados* base = BaseDados::daPasta(fontes[i].pasta, &erro);
        // A source fails when its folder can't be opened, its Duplicat table isn't declared or the
        // query fails; the error text of the failing step is kept.
        bool ok = base && base->garanteDeclarada(QStringLiteral("Duplicat.DB"), &erro);
        if (ok) {
            Consulta q(*base, sql, valores);
            ok = q.executa(&erro);
            while (ok && q.proximo()) {
                QVariantMap m;
                for (int c = 0; c < nomes.size(); ++c) {
                    const QVariant v = q.valor(c);
                    // Keys starting with DATA hold QDate values, with nulls kept null, so
                    // comparaValor orders them by date.
                    if (nomes[c].startsWith(QLatin1String("DATA")))
                        m.insert(nomes[c], v.isNull() ? QVariant() : QVariant(Consulta::dataDe(v)));
                    else
                        m.insert(nomes[c], v);
                }
                m.insert(QStringLiteral("LOJA"), fontes[i].loja);
                m.insert(QStringLiteral("ENTRADA"), i);
                r.linhas.append(std::move(m));
            }
        }
        // With FalhaLoja::Para the first failure returns at once with no rows but with the failure
        // recorded. Otherwise the store is skipped and the others still merge.
        if (!ok) {
            r.falhas << i;
            r.erros << erro;
            if (falha == FalhaLoja::Para) {
                r.linhas.clear();
                return r;
            }
        }
    }
    // The sort runs once after all stores and is stable, so ties keep store order and then query
    // order.
    ordena(r.linhas, ordem);
    return r;
}

namespace {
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
    // Rows are grouped by customer, then by due date, store and duplicate.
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
    // This first sort is by due date alone; the sort after the name join replaces it.
    ResultadoUniao r = UniaoLojas(fontes,
                                  lista({"Filial", "Sistema", "Cod_Clifor", "Duplicata", "Data_Ent", "Data_Ven", "TDoc_Cod",
                                         "Valor", "Deve_Juro", "Cod_Banco"}),
                                  QStringLiteral("FROM Duplicat WHERE Filial = ? AND Sistema = ? AND Data_Ven >= ? "
                                                 "AND Data_Ven <= ? AND Data_Ent >= ? AND Data_Ent <= ?"),
                                  {filial, sistema, vencIni, vencFim, emiIni, emiFim}, lista({"DATA_VEN"}));
    // Customer names of the current company, joined here.
    QHash<qint64, QString> nomes;
    QString erro;
    // If Clifor can't be read, the name table stays empty and every row is dropped below, with no
    // error returned.
    if (atual.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Consulta c(atual, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ?"), {filial});
        if (c.executa(&erro))
            while (c.proximo())
                nomes.insert(c.inteiro(QStringLiteral("Cod_Clifor")), c.texto(QStringLiteral("NOME")));
    }
    QList<QVariantMap> ficam;
    ficam.reserve(r.linhas.size());
    // Rows whose customer has no name in the current company are dropped. The rest get NOME and
    // are moved into ficam, which then replaces r.linhas.
    for (QVariantMap& l : r.linhas) {
        const auto n = nomes.constFind(l.value(QStringLiteral("COD_CLIFOR")).toLongLong());
        if (n == nomes.cend())
            continue;
        l.insert(QStringLiteral("NOME"), *n);
        ficam.append(std::move(l));
    }
    r.linhas = std::move(ficam);
    const QStringList ordem = lista({"DATA_VEN", "NOME", "LOJA", "DUPLICATA"});
    ordena(r.linhas, ordem);
    return r;
}

ResultadoUniao TitulosAbertosClienteLojas(BaseDados& atual, const QList<FonteLoja>& fontes, int filial,
                                          const QString& sistema, qint64 cliente)
{
    ResultadoUniao r = UniaoLojas(fontes,
                                  lista({"DUPLICATA", "DATA_ENT", "DATA_EMI", "DATA_VEN", "DIAS", "VALOR", "SALDO",
                                         "SALDO AS COMJURO", "TDOC_COD"}),
                                  QStringLiteral("FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? AND SALDO > 0"),
                                  {filial, sistema, cliente}, lista({"DATA_VEN", "LOJA"}));
    QHash<qint64, QString> tipos;
    QString erro;
    // Works the same way for document types: rows whose TDOC_COD has no name in TIPOD_CC are
    // dropped.
    if (atual.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"), &erro)) {
        Consulta c(atual, QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
        if (c.executa(&erro))
            while (c.proximo())
                tipos.insert(c.inteiro(QStringLiteral("TDoc_Cod")), c.texto(QStringLiteral("TDOC_NOME")));
    }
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
    // Nothing is joined here; rows keep the union's sort by due date and then store.
    return UniaoLojas(fontes,
                      lista({"DUPLICATA", "DATA_ENT", "DATA_VEN", "VALOR", "SALDO", "SALDO AS COMJUROS", "DIAS", "REGSPC"}),
                      QStringLiteral("FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? AND SALDO > 0"),
                      {filial, sistema, cliente}, lista({"DATA_VEN", "LOJA"}));
}

QList<SomaBaixas> SomasBaixasDasLinhas(BaseDados& atual, const ResultadoUniao& u, int filial, const QString& sistema,
                                       const CorteBaixas& corte)
{
    // Histories of type '1' count as reducing a title. If HISTCC can't be read the set stays
    // empty, so no payment is summed, though delay flags still are.
    QSet<qint64> reduzem;
    if (atual.garanteDeclarada(QStringLiteral("HISTCC.DB"))) {
        Consulta h(atual, QStringLiteral("SELECT Cod_Histo FROM HISTCC WHERE TIPO_HISTO = ?"), {QStringLiteral("1")});
        if (h.executa())
            while (h.proximo())
                reduzem.insert(h.inteiro(QStringLiteral("Cod_Histo")));
    }
    // Per store, the due dates its rows span.
    QHash<int, QPair<QDate, QDate>> faixas;
    // Each store's earliest and latest due date bound its settlement query. Rows due on the 5th
    // and the 20th make that store's query cover the 5th through the 20th.
    for (const QVariantMap& l : u.linhas) {
        const QDate v = l.value(QStringLiteral("DATA_VEN")).toDate();
        auto i = faixas.find(l.value(QStringLiteral("ENTRADA")).toInt());
        if (i == faixas.end())
            faixas.insert(l.value(QStringLiteral("ENTRADA")).toInt(), {v, v});
        else
            *i = {std::min(i->first, v), std::max(i->second, v)};
    }
    const QString data = corte.base == BaseBaixa::Contabil ? QStringLiteral("B.DATA_CON") : QStringLiteral("B.DATA_PAG");
    // Sums per title and history, one statement per store; each row reads its own entry.
    QList<QHash<QString, SomaBaixas>> porEntrada(u.fontes.size());
    for (auto e = faixas.cbegin(); e != faixas.cend(); ++e) {
        BaseDados* b = BaseDados::daPasta(u.fontes[e.key()].pasta);
        if (!b || !b->garanteDeclarada(QStringLiteral("BAIXADPL.DB")))
            continue;
        // Groups by title and history. ATRASO is 1 when any settlement of the group is dated after
        // the title's due date, and ULTIMA is the group's latest date.
        QString sql = QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Cod_Histo, SUM(B.VALOR) AS VALOR, MAX(")
                      + data + QStringLiteral(") AS ULTIMA, MAX(CASE WHEN ") + data
                      + QStringLiteral(" > D.DATA_VEN THEN 1 ELSE 0 END) AS ATRASO "
                                       "FROM BAIXADPL B JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA "
                                       "AND D.Cod_Clifor = B.Cod_Clifor AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                                       "WHERE B.Filial = ? AND B.SISTEMA = ? AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
        QVariantList v{filial, sistema, e->first, e->second};
        // The ate cut keeps settlements with no date. pagamentoDe and pagamentoAte exclude them,
        // because a NULL date fails the comparison.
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
        Consulta q(*b, sql + QStringLiteral(" GROUP BY B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Cod_Histo"), v);
        // A store whose folder, table or query fails adds no sums, and its rows get a default
        // SomaBaixas.
        if (!q.executa())
            continue;
        while (q.proximo()) {
            // operator[] creates a default entry the first time a title is seen. A non-reducing
            // history still sets atrasoQualquer, then stops before pago.
            SomaBaixas& x = porEntrada[e.key()][ChaveTitulo(q.valor(QStringLiteral("Cod_Clifor")), q.valor(QStringLiteral("DUPLICATA")),
                                                            q.data(QStringLiteral("DATA_ENT")))];
            const bool atraso = q.inteiro(QStringLiteral("ATRASO")) != 0;
            x.atrasoQualquer = x.atrasoQualquer || atraso;
            if (!reduzem.contains(q.inteiro(QStringLiteral("Cod_Histo"))))
                continue;
            x.pago += q.dinheiro(QStringLiteral("VALOR"));
            x.atrasoReduzindo = x.atrasoReduzindo || atraso;
            const QDate ultima = q.data(QStringLiteral("ULTIMA"));
            // Keeps the latest ULTIMA across the title's reducing histories.
            if (ultima.isValid() && (!x.ultimoPagamento.isValid() || ultima > x.ultimoPagamento))
                x.ultimoPagamento = ultima;
        }
    }
    QList<SomaBaixas> r;
    r.reserve(u.linhas.size());
    // Returns one result per row of u, in the same order, so callers can index sums by row
    // position. Titles the query returns that are not in u are never looked up.
    for (const QVariantMap& l : u.linhas)
        r << porEntrada[l.value(QStringLiteral("ENTRADA")).toInt()].value(
            ChaveTitulo(l.value(QStringLiteral("COD_CLIFOR")), l.value(QStringLiteral("DUPLICATA")),
                        l.value(QStringLiteral("DATA_ENT")).toDate()));
    return r;
}
