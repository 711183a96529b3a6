#include "registries/MovProduto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"

#include <QRegularExpression>
#include <QSet>

namespace {

const QString kTemporaria = QStringLiteral("xeva_codigos_mov");
// Positions in CamposMovProduto.
constexpr int kColunaQuantidade = 10;
constexpr int kColunaTotal = 14;

QList<qint64> codigos(const QString& lista)
{
    QList<qint64> r;
    for (const QString& p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts))
        r << p.trimmed().toLongLong();
    return r;
}

}  // namespace

const QStringList& CamposMovProduto()
{
    static const QStringList campos{
        "Filial",    "Num_Nota",  "Tipo_Nota",  "Cod_Clifor", "NOME",           "DT_ENTRADA", "DT_EMISSAO", "Cod_Reduz",
        "DESCR_PROD", "TAMANHO",  "QUANTIDADE", "PRECO_UNIT", "Est_Hist",       "DESCR_HIST", "Calc_TOTALITEM",
        "REFERENCIA", "RefFornec", "MARCA",     "AliquotaIPI", "Nivel1",        "Nivel2",     "Nivel3",     "Nivel4",
        "Nivel5",
    };
    return campos;
}

QVariant LinhaMovProduto::value(const QString& campo) const
{
    const qsizetype i = CamposMovProduto().indexOf(campo);
    return i >= 0 && i < valores.size() ? valores.at(i) : QVariant();
}

const QStringList& NiveisPadraoMovProduto()
{
    static const QStringList n{"00", "000", "0000", "000", "000000"};
    return n;
}

bool ListaCodigosValida(const QString& lista)
{
    static const QRegularExpression re(QStringLiteral("^\\s*(\\d+\\s*(,\\s*\\d+\\s*)*)?,?\\s*$"));
    if (!re.match(lista).hasMatch())
        return false;
    // Codes must fit a 64-bit integer.
    for (const QString& p : lista.split(QLatin1Char(','), Qt::SkipEmptyParts)) {
        bool ok = false;
        p.trimmed().toLongLong(&ok);
        if (!ok)
            return false;
    }
    return true;
}

std::optional<ResultadoMovProduto> ConsultaMovProduto(BaseDados& base, const FiltroMovProduto& f, QString* erro)
{
    const QList<QPair<QString, QString>> listas{
        {QStringLiteral("Historicos"), f.historicos}, {QStringLiteral("Produto"), f.produtos}, {QStringLiteral("Cliente"), f.clientes}};
    for (const auto& [caixa, lista] : listas)
        if (!ListaCodigosValida(lista)) {
            if (erro)
                *erro = QStringLiteral("Lista de códigos inválida em ") + caixa + QStringLiteral(": ") + lista;
            return std::nullopt;
        }
    if (!base.garanteDeclaradas({QStringLiteral("Notai.DB"), QStringLiteral("Notas.DB"), QStringLiteral("Clifor.DB"),
                                 QStringLiteral("ESTPROMA.DB"), QStringLiteral("HISTEST.DB")}, erro))
        return std::nullopt;

    // Columns in the grid's order, the total's three parts where the total stands.
    QString sql = QStringLiteral(
        "SELECT I.Filial AS Filial, I.Num_Nota AS Num_Nota, I.Tipo_Nota AS Tipo_Nota, I.Cod_Clifor AS Cod_Clifor, "
        "C.NOME AS NOME, I.DT_ENTRADA AS DT_ENTRADA, N.DT_EMISSAO AS DT_EMISSAO, I.Cod_Reduz AS Cod_Reduz, "
        "I.DESCR_PROD AS DESCR_PROD, I.TAMANHO AS TAMANHO, I.QUANTIDADE AS QUANTIDADE, I.PRECO_UNIT AS PRECO_UNIT, "
        "N.Est_Hist AS Est_Hist, H.DESCR_HIST AS DESCR_HIST, I.BT_ICMS AS BT_ICMS, I.BO_ICMS AS BO_ICMS, "
        "I.BI_ICMS AS BI_ICMS, P.REFERENCIA AS REFERENCIA, P.RefFornec AS RefFornec, P.MARCA AS MARCA, "
        "I.AliquotaIPI AS AliquotaIPI, P.Nivel1 AS Nivel1, P.Nivel2 AS Nivel2, P.Nivel3 AS Nivel3, P.Nivel4 AS Nivel4, "
        "P.Nivel5 AS Nivel5 "
        "FROM NOTAI I "
        "JOIN NOTAS N ON N.Filial = I.Filial AND N.Num_Nota = I.Num_Nota AND N.Tipo_Nota = I.Tipo_Nota "
        "AND N.Cod_Clifor = I.Cod_Clifor AND N.DT_ENTRADA = I.DT_ENTRADA "
        "JOIN CLIFOR C ON C.Filial = I.Filial AND C.Cod_Clifor = I.Cod_Clifor "
        "JOIN ESTPROMA P ON P.Filial = I.Filial AND P.Cod_Reduz = I.Cod_Reduz "
        "JOIN HISTEST H ON H.Est_Hist = N.Est_Hist "
        "WHERE I.Filial = ?");
    QVariantList v{f.filial};
    if (f.inicio.isValid() && f.fim.isValid()) {
        sql += QStringLiteral(" AND I.DT_ENTRADA >= ? AND I.DT_ENTRADA <= ?");
        v << f.inicio << f.fim;
    }
    // Code lists go through a temporary table of this session: any length, every value bound.
    const bool usaLista = !codigos(f.historicos).isEmpty() || !codigos(f.produtos).isEmpty() || !codigos(f.clientes).isEmpty();
    if (usaLista) {
        if (!base.executa(QStringLiteral("CREATE TEMPORARY TABLE IF NOT EXISTS %1 (lista INTEGER NOT NULL, codigo BIGINT NOT NULL)")
                              .arg(kTemporaria),
                          {}, erro)
            || !base.executa(QStringLiteral("DELETE FROM %1").arg(kTemporaria), {}, erro))
            return std::nullopt;
    }
    const QList<QPair<QString, QString>> colunas{
        {QStringLiteral("N.Est_Hist"), f.historicos}, {QStringLiteral("I.Cod_Reduz"), f.produtos}, {QStringLiteral("I.Cod_Clifor"), f.clientes}};
    for (int i = 0; i < colunas.size(); ++i) {
        const QList<qint64> lista = codigos(colunas.at(i).second);
        if (lista.isEmpty())
            continue;
        GuardaOperacao operacao(base, erro);
        if (!operacao.ativa())
            return std::nullopt;
        bool ok = true;
        for (qint64 c : lista)
            if (!(ok = base.executa(QStringLiteral("INSERT INTO %1 (lista, codigo) VALUES (?, ?)").arg(kTemporaria), {i, c}, erro)))
                break;
        ok = operacao.conclui(ok, erro);
        if (!ok)
            return std::nullopt;
        sql += QStringLiteral(" AND %1 IN (SELECT codigo FROM %2 WHERE lista = ?)").arg(colunas.at(i).first, kTemporaria);
        v << i;
    }
    for (const auto& [coluna, texto] : {QPair<QString, QString>{QStringLiteral("P.REFERENCIA"), f.referencia},
                                        QPair<QString, QString>{QStringLiteral("P.RefFornec"), f.refFornecedor},
                                        QPair<QString, QString>{QStringLiteral("P.MARCA"), f.marca}})
        if (!texto.isEmpty()) {
            sql += QStringLiteral(" AND ") + coluna + QStringLiteral(" = ?");
            v << texto;
        }
    bool algumNivel = false;
    for (const QString& n : f.niveis)
        for (const QChar c : n)
            if (c != QLatin1Char('0'))
                algumNivel = true;
    if (algumNivel)
        for (int i = 0; i < f.niveis.size() && i < NiveisPadraoMovProduto().size(); ++i)
            if (f.niveis.at(i) != NiveisPadraoMovProduto().at(i)) {
                sql += QStringLiteral(" AND P.Nivel%1 = ?").arg(i + 1);
                v << f.niveis.at(i);
            }
    // The sort column is one of the grid's fields, never typed text.
    QString ordem = CamposMovProduto().contains(f.ordem) ? f.ordem : QStringLiteral("DT_ENTRADA");
    if (ordem == QLatin1String("Calc_TOTALITEM"))
        ordem = QStringLiteral("(I.BT_ICMS + I.BO_ICMS + I.BI_ICMS)");
    sql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", I.Num_Nota, I.Num_Item");

    Consulta q(base, sql, v);
    if (!q.executa(erro))
        return std::nullopt;
    ResultadoMovProduto r;
    const int campos = int(CamposMovProduto().size());
    // Names, dates, products and levels repeat from row to row: the rows kept share one copy
    // of each text instead of holding their own.
    QSet<QString> textos;
    const auto le = [&](int coluna) {
        QVariant v = q.valor(coluna);
        if (v.typeId() == QMetaType::QString) {
            const QString& t = *static_cast<const QString*>(v.constData());
            const auto i = textos.constFind(t);
            if (i != textos.cend())
                return QVariant(*i);
            textos.insert(t);
        }
        return v;
    };
    while (q.proximo()) {
        LinhaMovProduto& linha = r.linhas.emplace_back();
        linha.valores.reserve(campos);
        for (int c = 0; c < kColunaTotal; ++c)
            linha.valores.append(le(c));
        const Dinheiro total = Dinheiro::deVariant(q.valor(kColunaTotal)) + Dinheiro::deVariant(q.valor(kColunaTotal + 1))
            + Dinheiro::deVariant(q.valor(kColunaTotal + 2));
        linha.valores.append(total.paraDouble());
        for (int c = kColunaTotal + 1; c < campos; ++c)
            linha.valores.append(le(c + 2));
        r.quantidade += Dinheiro::deVariant(linha.valores.at(kColunaQuantidade));
        r.valor += total;
    }
    return r;
}

QString TextoQuantidadeMovProduto(const Dinheiro& d)
{
    return QStringLiteral("Quantidade : ") + d.formata();
}

QString TextoValorMovProduto(const Dinheiro& d)
{
    return QStringLiteral("Valor : R$ ") + d.formata();
}
