#include "reports/RegrasTitulos.h"

#include "core/Consulta.h"
#include "core/Rotinas.h"

#include <cmath>

namespace {
bool contaBaixa(const QDate& data, const CorteBaixas& c)
{
    if (c.ate.isValid() && data.isValid() && data > c.ate)
        return false;
    if (c.pagamentoDe.isValid() && (!data.isValid() || data < c.pagamentoDe))
        return false;
    if (c.pagamentoAte.isValid() && (!data.isValid() || data > c.pagamentoAte))
        return false;
    return true;
}
}  // namespace

SomaBaixas SomaDasBaixas(const QList<BaixaListada>& baixas, const QDate& dataVen, const CorteBaixas& corte)
{
    SomaBaixas s;
    for (const BaixaListada& b : baixas) {
        if (!contaBaixa(b.data, corte))
            continue;
        const bool atrasada = dataVen.isValid() && b.data.isValid() && dataVen < b.data;
        s.atrasoQualquer = s.atrasoQualquer || atrasada;
        if (b.tipoHisto != QLatin1String("1"))
            continue;
        s.pago += b.valor;
        s.atrasoReduzindo = s.atrasoReduzindo || atrasada;
        if (b.data.isValid() && (!s.ultimoPagamento.isValid() || b.data > s.ultimoPagamento))
            s.ultimoPagamento = b.data;
    }
    return s;
}

bool PassaTipo(TipoListagem tipo, Dinheiro valor, Dinheiro saldo, bool atrasada, const VarianteTipo& v)
{
    const Dinheiro zero;
    switch (tipo) {
    case TipoListagem::Todas:
        return true;
    case TipoListagem::Aberto:
    case TipoListagem::Vencidas:
        return v.abertoAceitaNegativo ? saldo != zero : saldo > zero;
    case TipoListagem::Pagas:
        return saldo == zero;
    case TipoListagem::PagasEmAtrazo:
        return v.atrazoQualquerSaldoZero ? (saldo == zero || atrasada) : (saldo == zero && atrasada);
    case TipoListagem::PagasTotalParcial:
        return saldo != valor;
    }
    return true;
}

int DiasAtraso(const QDate& base, const QDate& vencimento, Dinheiro valor, Dinheiro pago, bool semNegativo)
{
    if (valor <= pago || !base.isValid() || !vencimento.isValid())
        return 0;
    const int dias = static_cast<int>(vencimento.daysTo(base));
    return (semNegativo && dias < 0) ? 0 : dias;
}

bool DiasAtrasoSemNegativo(int edicao)
{
    switch (edicao) {
    case 10: case 78: case 121: case 126: case 212: case 260:
        return true;
    default:
        return false;
    }
}

Dinheiro JurosListagem(Dinheiro valor, int dias, double taxaMensal)
{
    return valor * (dias * taxaMensal / 3000.0);
}

Dinheiro CalculaJurosDocumento(Dinheiro saldo, int dias, double taxaMensal, int diasSemJuro)
{
    if (!(diasSemJuro < dias))
        return Dinheiro();
    const double diaria = Arredonda(taxaMensal / 30.0 / 100.0, 4);
    const double fator = Arredonda(dias * diaria, 4);
    return Arredonda(saldo * fator, 2);
}

bool LeTitulosComBaixas(BaseDados& base, int filial, const QString& sistema, const QStringList& colunas,
                        const QString& filtro, const QVariantList& valores, const QString& ordem,
                        const CorteBaixas& corte, QList<TituloComBaixas>* titulos, QString* erro,
                        const QString& juncao)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "HISTCC.DB"})
        if (!base.garanteDeclarada(QString::fromLatin1(t), erro))
            return false;
    const QString data = corte.base == BaseBaixa::Contabil ? QStringLiteral("B.DATA_CON") : QStringLiteral("B.DATA_PAG");
    QString cond;
    QVariantList v{filial, sistema};
    if (corte.ate.isValid()) {
        cond += QStringLiteral(" AND (") + data + QStringLiteral(" IS NULL OR ") + data + QStringLiteral(" <= ?)");
        v << corte.ate;
    }
    if (corte.pagamentoDe.isValid()) {
        cond += QStringLiteral(" AND ") + data + QStringLiteral(" >= ?");
        v << corte.pagamentoDe;
    }
    if (corte.pagamentoAte.isValid()) {
        cond += QStringLiteral(" AND ") + data + QStringLiteral(" <= ?");
        v << corte.pagamentoAte;
    }
    QStringList sel;
    for (const QString& c : colunas)
        sel << (c.contains(QLatin1Char('.')) ? c : QStringLiteral("D.") + c);
    const QString chave = QStringLiteral("S.Filial = D.Filial AND S.SISTEMA = D.SISTEMA AND S.Cod_Clifor = D.Cod_Clifor "
                                         "AND S.DUPLICATA = D.DUPLICATA AND S.DATA_ENT = D.DATA_ENT");
    const QString sql =
        QStringLiteral("SELECT ") + sel.join(QStringLiteral(", "))
        + QStringLiteral(", S.PAGO, S.ULTPAG, S.ATR_RED, S.ATR_QQ FROM Duplicat D LEFT JOIN ("
                         "SELECT B.Filial, B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, "
                         "SUM(CASE WHEN H.Tipo_Histo = '1' THEN B.VALOR ELSE 0 END) AS PAGO, "
                         "MAX(CASE WHEN H.Tipo_Histo = '1' THEN ")
        + data + QStringLiteral(" END) AS ULTPAG, "
                                "MAX(CASE WHEN H.Tipo_Histo = '1' AND ") + data + QStringLiteral(" > T.DATA_VEN THEN 1 ELSE 0 END) AS ATR_RED, "
                                "MAX(CASE WHEN ") + data + QStringLiteral(" > T.DATA_VEN THEN 1 ELSE 0 END) AS ATR_QQ "
                                "FROM BAIXADPL B JOIN Duplicat T ON T.Filial = B.Filial AND T.SISTEMA = B.SISTEMA "
                                "AND T.Cod_Clifor = B.Cod_Clifor AND T.DUPLICATA = B.DUPLICATA AND T.DATA_ENT = B.DATA_ENT "
                                "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
                                "WHERE B.Filial = ? AND B.SISTEMA = ?")
        + cond
        + QStringLiteral(" GROUP BY B.Filial, B.SISTEMA, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT) S ON ") + chave + juncao
        + QStringLiteral(" WHERE D.Filial = ? AND D.SISTEMA = ?") + filtro
        + (ordem.isEmpty() ? QString() : QStringLiteral(" ORDER BY ") + ordem);
    v << filial << sistema;
    v += valores;
    auto indice = std::make_shared<QHash<QString, int>>();
    for (int i = 0; i < colunas.size(); ++i)
        indice->insert(NomeColuna(colunas[i]), i);
    Consulta q(base, sql, v);
    if (!q.executa(erro))
        return false;
    while (q.proximo()) {
        TituloComBaixas t;
        t.indice = indice;
        t.valores.reserve(colunas.size());
        for (int i = 0; i < colunas.size(); ++i)
            t.valores.append(q.valor(i));
        t.soma.pago = q.dinheiro(QStringLiteral("PAGO"));
        t.soma.ultimoPagamento = q.data(QStringLiteral("ULTPAG"));
        t.soma.atrasoReduzindo = q.inteiro(QStringLiteral("ATR_RED")) != 0;
        t.soma.atrasoQualquer = q.inteiro(QStringLiteral("ATR_QQ")) != 0;
        titulos->append(std::move(t));
    }
    return true;
}

QVariantMap TituloComBaixas::mapa() const
{
    QVariantMap m;
    if (indice)
        for (auto i = indice->cbegin(); i != indice->cend(); ++i)
            m.insert(i.key(), valores.value(i.value()));
    return m;
}

QString NomeColuna(const QString& coluna)
{
    const qsizetype as = coluna.lastIndexOf(QLatin1String(" AS "), -1, Qt::CaseInsensitive);
    const QString n = as >= 0 ? coluna.mid(as + 4) : coluna;
    return n.mid(n.lastIndexOf(QLatin1Char('.')) + 1).trimmed().toUpper();
}

EnderecoCliente EnderecoCobrancaOuPrincipal(const QVariantMap& c)
{
    auto v = [&](const char* n) { return c.value(QString::fromLatin1(n)).toString(); };
    if (!v("END_COB").trimmed().isEmpty())
        return {v("END_COB") + QLatin1Char(',') + v("NUM_COB"), v("CID_COB"), v("EST_COB")};
    return {v("ENDERECO") + QLatin1Char(',') + v("NUMERO"), v("CIDADE"), v("ESTADO")};
}
