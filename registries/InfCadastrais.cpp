#include "registries/InfCadastrais.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "registries/MovProduto.h"  // ListaCodigosValida

#include <QHash>
#include <QSet>

#include <algorithm>

int ResumoInfCadastrais::media() const
{
    if (somaDias == 0 || contados == 0)
        return 0;
    return somaDias / contados;  // C++ division truncates towards zero
}

QString ResumoInfCadastrais::pagamento() const
{
    if (aVista)
        return QStringLiteral("A VISTA");
    const int m = media();
    if (m < 6)
        return QStringLiteral("Pontual");
    return QStringLiteral("Média de ") + QString::number(m) + QStringLiteral(" dias de atraso");
}

QStringList ResumoInfCadastrais::linhasAtraso() const
{
    QStringList r;
    for (const auto& [dias, quantos] : histograma)
        r << QString::number(dias) + QStringLiteral(" dia(s) - ") + QString::number(quantos) + QStringLiteral(" título(s)");
    return r;
}

std::optional<ResumoInfCadastrais> CalculaInfCadastrais(BaseDados& base, int filial, int cliente, const QDate& inicio,
                                                        const QDate& fim, const QString& historicos, QString* erro,
                                                        const std::function<void(int, int)>& progresso)
{
    if (!ListaCodigosValida(historicos)) {
        if (erro)
            *erro = QStringLiteral("Lista de históricos inválida: ") + historicos;
        return std::nullopt;
    }
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                 QStringLiteral("HISTCC.DB"), QStringLiteral("Notas.DB")}, erro))
        return std::nullopt;
    ResumoInfCadastrais r;
    const QString sistema = QStringLiteral("0");

    // Settlement histories other than type "1" do not count; unknown ones do.
    QHash<qint64, QString> tipos;
    {
        Consulta h(base, QStringLiteral("SELECT Cod_Histo, TIPO_HISTO FROM HISTCC"));
        if (!h.executa(erro))
            return std::nullopt;
        while (h.proximo())
            tipos.insert(h.inteiro(QStringLiteral("Cod_Histo")), h.texto(QStringLiteral("TIPO_HISTO")));
    }
    // The titles in the window with their settlements
    Consulta t(base, QStringLiteral("SELECT DUPLICATA, TIPO_VCTO, VALOR, DATA_VEN FROM DUPLICAT WHERE Filial = ? AND SISTEMA = ? "
                                    "AND Cod_Clifor = ? AND DATA_ENT >= ? AND DATA_ENT <= ? ORDER BY DUPLICATA, DATA_ENT"),
               {filial, sistema, cliente, inicio, fim});
    if (!t.executa(erro))
        return std::nullopt;
    while (t.proximo()) {
        if (t.texto(QStringLiteral("TIPO_VCTO")) != QLatin1String("A"))
            r.aVista = false;
        Dinheiro resta = Dinheiro::deVariant(t.valor(QStringLiteral("VALOR")));
        const QDate vencimento = t.valor(QStringLiteral("DATA_VEN")).toDate();
        Consulta b(base, QStringLiteral("SELECT DATA_PAG, VALOR, Cod_Histo FROM BAIXADPL WHERE Filial = ? AND SISTEMA = ? "
                                        "AND Cod_Clifor = ? AND DUPLICATA = ? ORDER BY DATA_ENT, Num_Seq"),
                   {filial, sistema, cliente, t.valor(QStringLiteral("DUPLICATA"))});
        if (!b.executa(erro))
            return std::nullopt;
        while (b.proximo()) {
            const qint64 hist = b.inteiro(QStringLiteral("Cod_Histo"));
            if (tipos.contains(hist) && tipos.value(hist) != QLatin1String("1"))
                continue;
            const QDate pago = b.valor(QStringLiteral("DATA_PAG")).toDate();
            const int dias = static_cast<int>(vencimento.daysTo(pago));
            ++r.contados;
            r.somaDias += dias;
            if (dias < 0)
                ++r.antecipados;
            else if (dias == 0)
                ++r.emDia;
            auto it = std::find_if(r.histograma.begin(), r.histograma.end(), [dias](const auto& p) { return p.first == dias; });
            if (it == r.histograma.end())
                r.histograma.append({dias, 1});
            else
                ++it->second;
            const Dinheiro valor = Dinheiro::deVariant(b.valor(QStringLiteral("VALOR")));
            resta = resta - valor;
            if (pago.isValid() && (!r.ultimoPagamento.isValid() || pago > r.ultimoPagamento)) {
                r.ultimoPagamento = pago;
                r.valorUltimoPagamento = valor;
            }
        }
        if (resta > Dinheiro())
            ++r.abertos;
    }

    // The invoices of the customer (nature of operation above "499" as text)
    QSet<qint64> listados;
    for (const QString& p : historicos.split(QLatin1Char(','), Qt::SkipEmptyParts))
        listados.insert(p.trimmed().toLongLong());
    struct Nota { qint64 numero; double valor; QDate entrada; };
    QList<Nota> notas;
    Consulta n(base, QStringLiteral("SELECT Num_Nota, VLR_NOTA, DT_ENTRADA, NAT_OPER, EST_HIST FROM NOTAS WHERE Filial = ? "
                                    "AND Cod_Clifor = ? AND DT_ENTRADA >= ? AND DT_ENTRADA <= ? ORDER BY DT_ENTRADA, Num_Nota"),
               {filial, cliente, inicio, fim});
    if (!n.executa(erro))
        return std::nullopt;
    while (n.proximo()) {
        if (!(n.texto(QStringLiteral("NAT_OPER")) > QLatin1String("499")))
            continue;
        if (!listados.isEmpty() && !listados.contains(n.inteiro(QStringLiteral("EST_HIST"))))
            continue;
        notas << Nota{n.inteiro(QStringLiteral("Num_Nota")), n.valor(QStringLiteral("VLR_NOTA")).toDouble(),
                      n.valor(QStringLiteral("DT_ENTRADA")).toDate()};
    }
    if (!notas.isEmpty()) {
        r.temPrimeiraCompra = true;
        r.primeiraCompra = notas.first().entrada;
        r.valorPrimeiraCompra = notas.first().valor;
    }
    std::stable_sort(notas.begin(), notas.end(), [](const Nota& a, const Nota& b) { return a.valor < b.valor; });
    for (int i = 0; i < notas.size(); ++i) {
        if (progresso)
            progresso(i, static_cast<int>(notas.size()));
        const bool temTitulos = Consulta::escalar(base, QStringLiteral("SELECT 1 FROM DUPLICAT WHERE Filial = ? AND SISTEMA = ? "
                                                                       "AND Cod_Clifor = ? AND Nota = ?"),
                                                  {filial, sistema, cliente, notas.at(i).numero})
                                    .isValid();
        if (!temTitulos)
            continue;
        ++r.notasComTitulos;
        r.maiorFatura = Dinheiro::deDouble(notas.at(i).valor);
        r.dataMaiorFatura = notas.at(i).entrada;
    }
    return r;
}
