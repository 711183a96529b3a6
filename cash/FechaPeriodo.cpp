#include "cash/FechaPeriodo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"

#include <QHash>
#include <algorithm>

namespace {
constexpr int CodigoMesAnterior = 145;
constexpr int CodigoUmDia = 114;
constexpr int CodigoPagamentos = 115;
const QList<int> NaturezasPecas{512, 612, 5102, 6102, 599, 699, 5949, 6949};

bool garanteTabelas(BaseDados& base, std::initializer_list<const char*> tabelas, QString* erro)
{
    for (const char* t : tabelas)
        if (!base.garanteDeclarada(QString::fromLatin1(t), erro))
            return false;
    return true;
}

// Histories whose settlements count as payments in the commission edition.
QString condicaoHistorico(const QString& campo)
{
    return QStringLiteral(" AND %1 IN (SELECT Cod_Histo FROM HISTCC WHERE BASECOMIS IS NULL OR BASECOMIS <> 'N')")
        .arg(campo);
}
}  // namespace

bool EdicaoPecasFechaPeriodo(int edicao) { return edicao == 112 || edicao == 167 || edicao == 177 || edicao == 201; }
bool EdicaoTextoObrigatorio(int edicao) { return edicao == 112 || edicao == 177 || edicao == 201; }

bool AcessoFechaPeriodo(const ParametrosFechaPeriodo& p, int edicao, const QString& nivel, const QDate& hoje,
                        const std::function<bool(int)>& pedeSenha)
{
    // Only the month is compared: the same month of another year asks nothing.
    if (edicao == EdicaoRedeLojas && p.inicio.month() != hoje.month() && nivel != QLatin1String("ADM")
        && nivel != QLatin1String("SUP") && !pedeSenha(CodigoMesAnterior))
        return false;
    if (EdicaoTextoObrigatorio(edicao))
        return pedeSenha(p.inicio == p.fim ? CodigoUmDia : CodigoMesAnterior);
    if (p.impressaoTexto)
        return pedeSenha(p.somentePagamentos ? CodigoPagamentos : CodigoUmDia);
    return true;
}

bool MovimentoFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema,
                           int edicao, QList<MovimentoCaixa>* linhas, QString* erro)
{
    if (!garanteTabelas(base, {"Duplicat.DB", "BAIXADPL.DB", "Notas.DB", "HISTCC.DB", "Clifor.DB", "VENDEDOR.DB"}, erro))
        return false;
    QStringList ramos;
    QVariantList valores;
    const QString historico = edicao == EdicaoHistoricoComissao ? condicaoHistorico(QStringLiteral("A.COD_HISTO"))
                                                                 : QString();
    auto venda = [&](const char* codigo, const char* tipo) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, VALOR, "
                     "VALOR AS VALORVDA, 0.0 AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, COD_VEND1 AS VENDEDOR, "
                     "FILIAL AS FORMAPAGTO, TIPOMOVIMENTO AS SEMLIMITE FROM DUPLICAT "
                     "WHERE FILIAL = ? AND SISTEMA = ? AND DATA_ENT BETWEEN ? AND ? AND COD_VEND1 BETWEEN ? AND ? AND %2")
                     .arg(QLatin1String(codigo), QLatin1String(tipo));
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    auto nota = [&](const char* codigo, int historicoEstoque, bool conserto) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, CAST(NUM_NOTA AS VARCHAR(10)) AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, "
                     "VLR_NOTA AS VALOR, 0.0 AS VALORVDA, 0.0 AS VALORPGT, %2 AS VALORCOND, %3 AS VALORLAV, "
                     "COD_VEND1 AS VENDEDOR, FILIAL AS FORMAPAGTO, ' ' AS SEMLIMITE FROM NOTAS "
                     "WHERE FILIAL = ? AND DT_ENTRADA BETWEEN ? AND ? AND EST_HIST = %4 AND COD_VEND1 BETWEEN ? AND ?")
                     .arg(QLatin1String(codigo), conserto ? QStringLiteral("0.0") : QStringLiteral("VLR_NOTA"),
                          conserto ? QStringLiteral("VLR_NOTA") : QStringLiteral("0.0"))
                     .arg(historicoEstoque);
        valores << filial << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    auto pagamento = [&](const char* codigo, bool parcela) {
        // "Somente Pagamentos" reads each settlement with its title: one without it is left out.
        const QString de = p.somentePagamentos
                               ? QStringLiteral("BAIXADPL A JOIN DUPLICAT B ON B.FILIAL = A.FILIAL AND B.SISTEMA = "
                                                "A.SISTEMA AND B.COD_CLIFOR = A.COD_CLIFOR AND B.DUPLICATA = "
                                                "A.DUPLICATA AND B.DATA_ENT = A.DATA_ENT")
                               : QStringLiteral("BAIXADPL A");
        // Discount settlements are no instalment payments.
        const QString quando = parcela ? QStringLiteral("A.DATA_ENT <> A.DATA_PAG AND (A.TIPOBAIXA <> ? OR A.TIPOBAIXA IS NULL)")
                                       : QStringLiteral("A.DATA_ENT = A.DATA_PAG");
        ramos << QStringLiteral(
                     "SELECT A.FILIAL, A.DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, A.COD_CLIFOR AS CLIENTE, A.VALOR, "
                     "0.0 AS VALORVDA, A.VALOR AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, A.COD_CAIXA AS VENDEDOR, "
                     "A.DADIRPAGTO AS FORMAPAGTO, ' ' AS SEMLIMITE FROM %2 "
                     "WHERE A.FILIAL = ? AND A.SISTEMA = ? AND A.DATA_PAG BETWEEN ? AND ? AND A.COD_CAIXA BETWEEN ? AND ? "
                     "AND %3%4")
                     .arg(QLatin1String(codigo), de, quando, historico);
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
        if (parcela)
            valores << QStringLiteral("D");
    };
    if (!p.somentePagamentos) {
        venda("VA", "TIPO_VCTO = 'A'");
        venda("VP", "(TIPO_VCTO <> 'A' OR TIPO_VCTO IS NULL)");
        nota("VX", 55, true);
        nota("VZ", 54, false);
    }
    pagamento("XA", false);
    pagamento("XP", true);
    // UNION ALL: two equal settlements are two payments.
    Consulta q(base, ramos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY VENDEDOR, MOVIMENTO, DOCUMENTO"),
               valores);
    if (!q.executa(erro))
        return false;

    QHash<qint64, QString> clientes;
    QHash<int, QString> vendedores;
    auto nome = [&](const QString& sql, const QVariantList& v) {
        const QVariant r = Consulta::escalar(base, sql, v);
        return r.isNull() ? QString() : r.toString();
    };
    linhas->clear();
    while (q.proximo()) {
        MovimentoCaixa m;
        m.filial = static_cast<int>(q.inteiro(QStringLiteral("FILIAL")));
        m.documento = q.texto(QStringLiteral("DOCUMENTO"));
        m.movimento = q.texto(QStringLiteral("MOVIMENTO"));
        m.cliente = q.inteiro(QStringLiteral("CLIENTE"));
        m.valor = q.dinheiro(QStringLiteral("VALOR"));
        m.valorVda = q.dinheiro(QStringLiteral("VALORVDA"));
        m.valorPgt = q.dinheiro(QStringLiteral("VALORPGT"));
        m.valorCond = q.dinheiro(QStringLiteral("VALORCOND"));
        m.valorLav = q.dinheiro(QStringLiteral("VALORLAV"));
        m.vendedor = static_cast<int>(q.inteiro(QStringLiteral("VENDEDOR")));
        m.formaPagto = static_cast<int>(q.inteiro(QStringLiteral("FORMAPAGTO")));
        m.semLimite = q.texto(QStringLiteral("SEMLIMITE"));
        const qint64 chaveCli = (qint64(m.filial) << 40) | m.cliente;
        if (!clientes.contains(chaveCli))
            clientes.insert(chaveCli, nome(QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                           {m.filial, m.cliente}));
        m.nomeCli = clientes.value(chaveCli);
        const int chaveVend = m.filial * 1000000 + m.vendedor;
        if (!vendedores.contains(chaveVend))
            vendedores.insert(chaveVend,
                              nome(QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"),
                                   {m.filial, m.vendedor}));
        m.nomeVend = vendedores.value(chaveVend);
        linhas->append(m);
    }
    return true;
}

bool PecasFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, QList<PecaCaixa>* pecas,
                       QString* erro)
{
    if (!garanteTabelas(base, {"Notas.DB", "Notai.DB", "Estproma.DB", "Estniv2.DB"}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT I.Filial, I.QUANTIDADE, N.Nat_Oper, N.Cod_Vend1, P.Nivel2 FROM NOTAI I "
                              "JOIN NOTAS N ON N.Filial = I.Filial AND N.Num_Nota = I.Num_Nota AND N.Tipo_Nota = I.Tipo_Nota "
                              "AND N.Cod_Clifor = I.Cod_Clifor AND N.DT_ENTRADA = I.DT_ENTRADA "
                              "LEFT JOIN ESTPROMA P ON P.Filial = I.Filial AND P.Cod_Reduz = I.Cod_Reduz "
                              "WHERE I.Filial = ? AND I.DT_ENTRADA BETWEEN ? AND ? AND N.Cod_Vend1 BETWEEN ? AND ?"),
               {filial, p.inicio, p.fim, p.vendedorInicial, p.vendedorFinal});
    if (!q.executa(erro))
        return false;
    pecas->clear();
    QHash<QString, QString> grupos;
    while (q.proximo()) {
        const int natureza = static_cast<int>(q.inteiro(QStringLiteral("Nat_Oper")));
        if (!NaturezasPecas.contains(natureza))
            continue;
        const QString n = QString::number(natureza);
        PecaCaixa c;
        c.filial = static_cast<int>(q.inteiro(QStringLiteral("Filial")));
        c.codVend = static_cast<int>(q.inteiro(QStringLiteral("Cod_Vend1")));
        // The product keeps its group as text; the group table numbers it.
        bool ok = false;
        const int nivel2 = q.texto(QStringLiteral("Nivel2")).trimmed().toInt(&ok);
        const QString chave = QStringLiteral("%1/%2").arg(c.filial).arg(nivel2);
        if (ok && !grupos.contains(chave)) {
            const QVariant d = Consulta::escalar(base, QStringLiteral("SELECT DESCRIC2 FROM ESTNIV2 WHERE Filial = ? AND Nivel2 = ?"),
                                                 {c.filial, nivel2});
            grupos.insert(chave, d.isNull() ? QString() : d.toString());
        }
        c.descric2 = ok ? grupos.value(chave) : QString();
        c.quantidade = q.numero(QStringLiteral("QUANTIDADE"));
        c.tipo = n.mid(1, 2) == QLatin1String("12") || n.mid(2, 2) == QLatin1String("02") ? QStringLiteral("1")
                                                                                         : QStringLiteral("2");
        pecas->append(c);
    }
    std::stable_sort(pecas->begin(), pecas->end(), [](const PecaCaixa& a, const PecaCaixa& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descric2 < b.descric2;
    });
    return true;
}
