/*
 * Reads a customer's open titles from one or more stores and works out days late and interest for
 * the screen queries and payment simulations, writing nothing back. ConsultaDocumentosAbertos
 * joins the stores chosen by LojasConsultaCliente and adds DIAS and COMJURO to each row.
 * TitulosSimulacao reads one company's rows and SimulaTitulos fills them through SimulaTitulo.
 * TotalizaSimulacao then sums the selected rows from the COMJUROS and VLRJURO keys that
 * SimulaTitulos writes, so it must run after it.
 */
#include "reports/ConsultasTitulos.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Rotinas.h"
#include "titles/RegrasTitulos.h"
#include "titles/TitulosLojas.h"

QList<FonteLoja> LojasConsultaCliente(const DadosSessao& s, qint64 cliente)
{
    // Chain editions ask the network list for the stores that hold this customer's titles; other
    // editions read every store of the company.
    if (EdicaoRedeDeLojas(s.EdicaoFilial))
        return FontesRede(ListaLojasRede(s, LeitorRede::TitulosCliente, s.EdicaoFilial, cliente));
    return LojasDaEmpresa(s);
}

QList<FonteLoja> LojasSimulacao(const DadosSessao& s)
{
    // The simulation always uses the network list, with customer 0, so no customer filter applies.
    return FontesRede(ListaLojasRede(s, LeitorRede::SimulacaoPagamento, s.EdicaoFilial, 0));
}

std::optional<ConsultaAbertos> ConsultaDocumentosAbertos(BaseDados& atual, const DadosSessao& s, qint64 cliente,
                                                         const QString& sistema, double taxaMes, int diasSemJuro,
                                                         const QDate& hoje)
{
    ConsultaAbertos c;
    c.uniao = TitulosAbertosClienteLojas(atual, LojasConsultaCliente(s, cliente), s.CodigoFilial, sistema, cliente);
    for (QVariantMap& l : c.uniao.linhas) {
        // Positive after the due date and negative before it: a title due on the 10th, seen on the
        // 15th, gives 5.
        const int dias = static_cast<int>(l.value(QStringLiteral("DATA_VEN")).toDate().daysTo(hoje));
        const Dinheiro saldo = Dinheiro::deVariant(l.value(QStringLiteral("SALDO")));
        const std::optional<Dinheiro> juros = CalculaJurosDocumento(saldo, dias, taxaMes, diasSemJuro);
        // If one row's interest leaves the money range, the whole query comes back empty, with no
        // partial totals.
        if (!juros)
            return std::nullopt;
        const Dinheiro comJuros = saldo + *juros;
        l.insert(QStringLiteral("DIAS"), dias);
        l.insert(QStringLiteral("COMJURO"), comJuros.paraDouble());
        c.total += saldo;
        c.totalComJuros += comJuros;
    }
    return c;
}

std::optional<Simulacao> SimulaTitulo(Dinheiro saldo, const QDate& vencimento, const QDate& pagamento, double taxaMes,
                                      int diasSemJuro)
{
    Simulacao r;
    r.dias = static_cast<int>(vencimento.daysTo(pagamento));
    r.comJuros = saldo;
    // Interest starts only when the days exceed the grace days; at exactly the grace days the
    // balance is unchanged and juro is zero.
    if (diasSemJuro < r.dias) {
        // The daily rate and the factor are each kept to four decimals. With taxaMes 2, 2/30/100 =
        // 0.000667, which rounds to 0.0007; 10 days then give a factor of 1.007, so a balance of
        // 1000.00 becomes 1007.00 with 7.00 of interest.
        const double diaria = Arredonda(taxaMes / 30.0 / 100.0, 4);
        const double fator = Arredonda(1.0 + r.dias * diaria, 4);
        // The exact product rounded once: kept to four decimals first it can be a cent off.
        const Dinheiro comJuros = saldo.vezes(Dinheiro::deDoubleOuMarca(fator), Dinheiro::deInteiro(1), 2);
        if (comJuros.foraDoLimite())
            return std::nullopt;
        r.comJuros = comJuros;
    }
    r.juro = r.comJuros - saldo;
    return r;
}

bool SimulaTitulos(QList<QVariantMap>& linhas, const QDate& pagamento, double taxaMes, int diasSemJuro)
{
    for (QVariantMap& l : linhas) {
        const std::optional<Simulacao> s = SimulaTitulo(Dinheiro::deVariant(l.value(QStringLiteral("SALDO"))),
                                                        l.value(QStringLiteral("DATA_VEN")).toDate(), pagamento, taxaMes, diasSemJuro);
        // Stops at the first failing row; the rows before it are already filled.
        if (!s)
            return false;
        l.insert(QStringLiteral("DIAS"), s->dias);
        l.insert(QStringLiteral("COMJUROS"), s->comJuros.paraDouble());
        l.insert(QStringLiteral("VLRJURO"), s->juro.paraDouble());
    }
    return true;
}

TotaisSimulacao TotalizaSimulacao(const QList<QVariantMap>& linhas, const QList<int>& selecionadas)
{
    TotaisSimulacao t;
    for (int i : selecionadas) {
        // Indices outside the list are skipped; an index given twice is summed twice.
        if (i < 0 || i >= linhas.size())
            continue;
        const QVariantMap& l = linhas[i];
        t.saldo += Dinheiro::deVariant(l.value(QStringLiteral("SALDO")));
        t.comJuros += Dinheiro::deVariant(l.value(QStringLiteral("COMJUROS")));
        t.juros += Dinheiro::deVariant(l.value(QStringLiteral("VLRJURO")));
    }
    return t;
}

bool TitulosSimulacao(BaseDados& base, int filial, const QString& sistema, qint64 cliente, QList<QVariantMap>* linhas,
                      QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB"), erro))
        return false;
    // Only titles with a positive balance are read, and the rows are appended to whatever linhas
    // already holds.
    Consulta q(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, DATA_VEN, VALOR, SALDO, DIAS, REGSPC FROM Duplicat "
                                    "WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? AND SALDO > 0 ORDER BY DATA_VEN"),
               {filial, sistema, cliente});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        linhas->append({{QStringLiteral("DUPLICATA"), q.texto(QStringLiteral("DUPLICATA"))},
                        {QStringLiteral("DATA_ENT"), q.data(QStringLiteral("DATA_ENT"))},
                        {QStringLiteral("DATA_VEN"), q.data(QStringLiteral("DATA_VEN"))},
                        {QStringLiteral("VALOR"), q.valor(QStringLiteral("VALOR"))},
                        {QStringLiteral("SALDO"), q.valor(QStringLiteral("SALDO"))},
                        {QStringLiteral("DIAS"), q.valor(QStringLiteral("DIAS"))},
                        {QStringLiteral("REGSPC"), q.valor(QStringLiteral("REGSPC"))}});
    return true;
}
