/*
 * Reads the titles of one branch and ledger, each with its settlements summed, from one statement,
 * a row at a time. The constructor builds the statement and its bound values. executa declares the
 * tables and runs it, proximo fills a TituloComBaixas per row, and conta counts the same titles
 * separately. LeTitulosComBaixas drains a reader into a list.
 */
#include "titles/LeitorTitulosComBaixas.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/UniaoLojas.h"

LeitorTitulosComBaixas::LeitorTitulosComBaixas(BaseDados& base, int filial, const QString& sistema,
                                               const QStringList& colunas, const QString& filtro,
                                               const QVariantList& valores, const QString& ordem,
                                               const CorteBaixas& corte, const QString& juncao)
    : m_base(base), m_indice(std::make_shared<QHash<QString, int>>()), m_n(static_cast<int>(colunas.size()))
{
    // The cut and the late flags both use either the accounting date or the payment date, as the
    // cut's base says.
    const QString data = corte.base == BaseBaixa::Contabil ? QStringLiteral("B.DATA_CON") : QStringLiteral("B.DATA_PAG");
    QString cond;
    // Bound in placeholder order: branch and ledger of the inner group, then the cut's dates, then
    // branch and ledger of the outer WHERE, then the caller's filter values.
    m_valores = {filial, sistema};
    if (corte.ate.isValid()) {
        cond += QStringLiteral(" AND (") + data + QStringLiteral(" IS NULL OR ") + data + QStringLiteral(" <= ?)");
        m_valores << corte.ate;
    }
    if (corte.pagamentoDe.isValid()) {
        cond += QStringLiteral(" AND ") + data + QStringLiteral(" >= ?");
        m_valores << corte.pagamentoDe;
    }
    if (corte.pagamentoAte.isValid()) {
        cond += QStringLiteral(" AND ") + data + QStringLiteral(" <= ?");
        m_valores << corte.pagamentoAte;
    }
    QStringList sel;
    for (const QString& c : colunas)
        sel << (c.contains(QLatin1Char('.')) ? c : QStringLiteral("D.") + c);
    const QString chave = QStringLiteral("S.Filial = D.Filial AND S.SISTEMA = D.SISTEMA AND S.Cod_Clifor = D.Cod_Clifor "
                                         "AND S.DUPLICATA = D.DUPLICATA AND S.DATA_ENT = D.DATA_ENT");
    const QString onde = QStringLiteral(" WHERE D.Filial = ? AND D.SISTEMA = ?") + filtro;
    // The late flags come from the latest dates against the due date, so the settlements are
    // grouped alone (no lookup of their title per settlement).
    m_sql = QStringLiteral("SELECT ") + sel.join(QStringLiteral(", "))
            + QStringLiteral(", S.PAGO, S.ULTPAG, S.ULTQQ, D.DATA_VEN FROM Duplicat D LEFT JOIN ("
                             "SELECT B.Filial, B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, "
                             "SUM(CASE WHEN H.Tipo_Histo = '1' THEN B.VALOR ELSE 0 END) AS PAGO, "
                             "MAX(CASE WHEN H.Tipo_Histo = '1' THEN ")
            + data + QStringLiteral(" END) AS ULTPAG, MAX(") + data
            + QStringLiteral(") AS ULTQQ FROM BAIXADPL B LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
                             "WHERE B.Filial = ? AND B.SISTEMA = ?")
            + cond
            + QStringLiteral(" GROUP BY B.Filial, B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT) S ON ") + chave + juncao + onde
            + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem);
    // One settlement group per title at most: the count needs the titles alone.
    m_sqlConta = QStringLiteral("SELECT COUNT(*) FROM Duplicat D") + juncao + onde;
    // The count has no settlement group, so it binds only branch, ledger and the filter values.
    m_valoresConta = QVariantList{filial, sistema} + valores;
    m_valores << filial << sistema;
    m_valores += valores;
    // Every row shares this one name-to-position map, keyed by NomeColuna of each requested
    // column.
    for (int i = 0; i < m_n; ++i)
        m_indice->insert(NomeColuna(colunas[i]), i);
}

LeitorTitulosComBaixas::~LeitorTitulosComBaixas() = default;

bool LeitorTitulosComBaixas::executa(QString* erro)
{
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                   QStringLiteral("HISTCC.DB")}, erro))
        return false;
    m_q = std::make_unique<Consulta>(m_base, m_sql, m_valores);
    return m_q->executa(erro);
}

int LeitorTitulosComBaixas::conta(QString* erro) const
{
    const QVariant n = Consulta::escalar(m_base, m_sqlConta, m_valoresConta, erro);
    return n.isValid() ? n.toInt() : -1;
}

bool LeitorTitulosComBaixas::proximo(TituloComBaixas* t)
{
    // Returns false before executa and once the rows run out.
    if (!m_q || !m_q->proximo())
        return false;
    const int n = m_n;
    t->indice = m_indice;
    t->valores.clear();
    t->valores.reserve(n);
    for (int i = 0; i < n; ++i)
        t->valores.append(m_q->valor(i));
    // The summaries sit after the caller's n columns: the paid sum at n, the last paying date at n
    // + 1, the latest date of any settlement at n + 2 and the due date at n + 3.
    const QDate venc = Consulta::dataDe(m_q->valor(n + 3));
    t->soma = {};
    t->soma.pago = Dinheiro::deVariant(m_q->valor(n));
    t->soma.ultimoPagamento = Consulta::dataDe(m_q->valor(n + 1));
    const QDate ultima = Consulta::dataDe(m_q->valor(n + 2));
    // Example: due on day 10 and last paying settlement on day 12 sets both flags; a paying
    // settlement on day 5 and another history's on day 15 set only atrasoQualquer.
    t->soma.atrasoReduzindo = venc.isValid() && t->soma.ultimoPagamento.isValid() && t->soma.ultimoPagamento > venc;
    t->soma.atrasoQualquer = venc.isValid() && ultima.isValid() && ultima > venc;
    return true;
}

bool LeTitulosComBaixas(BaseDados& base, int filial, const QString& sistema, const QStringList& colunas,
                        const QString& filtro, const QVariantList& valores, const QString& ordem,
                        const CorteBaixas& corte, QList<TituloComBaixas>* titulos, QString* erro,
                        const QString& juncao)
{
    LeitorTitulosComBaixas l(base, filial, sistema, colunas, filtro, valores, ordem, corte, juncao);
    if (!l.executa(erro))
        return false;
    TituloComBaixas t;
    // Rows are appended to what titulos already holds; proximo clears the moved-from t's values
    // and summary before refilling it.
    while (l.proximo(&t))
        titulos->append(std::move(t));
    return true;
}
