/*
 * Rules for listing titles with their settlements, plus the reads those listings need.
 * `LeBaixasDosTitulos` and `LeOrigensTitulos` group rows under `ChaveTitulo` (customer, number,
 * entry date), so callers join settlements and origins to titles by that one key. `BaixaConta`
 * decides which settlements count, `SomaDasBaixas` sums them, and `PassaTipo` and `DiasAtraso` use
 * the results to filter and age titles. Interest, addresses, currency quotes and code tables are
 * separate helpers over the same data.
 */
#include "titles/RegrasTitulos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Rotinas.h"
#include "core/UniaoLojas.h"

#include <QSqlRecord>

#include <cmath>

// An unset bound never excludes anything. A settlement without a valid date passes the `ate` cut
// but fails either payment bound when that bound is set.
bool BaixaConta(const QDate& data, const CorteBaixas& c)
{
    if (c.ate.isValid() && data.isValid() && data > c.ate)
        return false;
    if (c.pagamentoDe.isValid() && (!data.isValid() || data < c.pagamentoDe))
        return false;
    if (c.pagamentoAte.isValid() && (!data.isValid() || data > c.pagamentoAte))
        return false;
    return true;
}

// Any counted settlement paid after the due date sets `atrasoQualquer`, but only Tipo_Histo "1"
// adds to `pago`, sets `atrasoReduzindo` and can move the last payment. Example: a type "1"
// settlement of 50 paid after the due date gives pago 50 with both flags true; a type "2" one sets
// only `atrasoQualquer`.
SomaBaixas SomaDasBaixas(const QList<BaixaListada>& baixas, const QDate& dataVen, const CorteBaixas& corte)
{
    SomaBaixas s;
    for (const BaixaListada& b : baixas) {
        if (!BaixaConta(b.data, corte))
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
        switch (saldo.sinal()) {
        case Dinheiro::Sinal::Positivo:
        case Dinheiro::Sinal::ForaDoLimite:  // open, listed without a number
            return true;
        case Dinheiro::Sinal::Negativo:
            return v.abertoAceitaNegativo;
        case Dinheiro::Sinal::Zero:
            return false;
        }
        return false;
    case TipoListagem::Pagas:
        return saldo == zero;
    case TipoListagem::PagasEmAtrazo:
        // With the variant, a zero balance or any late settlement is enough; without it, both are
        // needed.
        return v.atrazoQualquerSaldoZero ? (saldo == zero || atrasada) : (saldo == zero && atrasada);
    case TipoListagem::PagasTotalParcial:
        // True whenever the balance differs from the title's amount, i.e. some settlement changed
        // it.
        return saldo != valor;
    }
    return true;
}

// Zero when the title is fully paid or either date is invalid. Otherwise, days from due date to
// `base`: a due date ten days before `base` gives 10, ten days after gives -10, or 0 with
// `semNegativo`.
int DiasAtraso(const QDate& base, const QDate& vencimento, Dinheiro valor, Dinheiro pago, bool semNegativo)
{
    if (valor <= pago || !base.isValid() || !vencimento.isValid())
        return 0;
    const int dias = static_cast<int>(vencimento.daysTo(base));
    return (semNegativo && dias < 0) ? 0 : dias;
}

// `dias * taxaMensal / 3000` is the monthly percentage spread over 30 days: 100.00 for 15 days at
// 2 gives 15*2/3000 = 0.01, so 1.00.
std::optional<Dinheiro> JurosListagem(Dinheiro valor, int dias, double taxaMensal)
{
    return valor.vezes(dias * taxaMensal / 3000.0);
}

// Zero interest unless the days exceed the grace days. Daily rate and factor are each rounded to
// four decimals: rate 2 gives 2/30/100 = 0.000667, rounded to 0.0007. Thirty days then give a
// factor of 0.021, and a balance of 1000.00 gives 21.00.
std::optional<Dinheiro> CalculaJurosDocumento(Dinheiro saldo, int dias, double taxaMensal, int diasSemJuro)
{
    if (!(diasSemJuro < dias))
        return Dinheiro();
    const double diaria = Arredonda(taxaMensal / 30.0 / 100.0, 4);
    const double fator = Arredonda(dias * diaria, 4);
    // The exact product rounded once: kept to four decimals first it can be a cent off.
    const Dinheiro juros = saldo.vezes(Dinheiro::deDoubleOuMarca(fator), Dinheiro::deInteiro(1), 2);
    if (juros.foraDoLimite())
        return std::nullopt;
    return juros;
}

// `indice` maps each field name to its position in `valores`; without an index the map is empty.
QVariantMap TituloComBaixas::mapa() const
{
    QVariantMap m;
    if (indice)
        for (auto i = indice->cbegin(); i != indice->cend(); ++i)
            m.insert(i.key(), valores.value(i.value()));
    return m;
}

namespace {
// Chooses the main or the billing columns as a set, never mixing them; `endereco` is street and
// number joined by a comma.
EnderecoCliente endereco(const QVariantMap& c, bool cobranca)
{
    auto v = [&](const char* principal, const char* cob) {
        return c.value(QString::fromLatin1(cobranca ? cob : principal)).toString();
    };
    EnderecoCliente e;
    e.rua = v("ENDERECO", "END_COB");
    e.numero = v("NUMERO", "NUM_COB");
    e.complemento = v("COMPLEMENTO", "COMPLCOB");
    e.bairro = v("BAIRRO", "BAICOB");
    e.cep = v("COD_CEPEND", "COD_CEPCOB");
    e.cidade = v("CIDADE", "CID_COB");
    e.estado = v("ESTADO", "EST_COB");
    e.endereco = e.rua + QLatin1Char(',') + e.numero;
    e.cobranca = cobranca;
    return e;
}
}  // namespace

// Billing is used only when END_COB holds more than blanks.
EnderecoCliente EnderecoCobrancaOuPrincipal(const QVariantMap& c)
{
    return endereco(c, !c.value(QStringLiteral("END_COB")).toString().trimmed().isEmpty());
}

EnderecoCliente EnderecoPrincipal(const QVariantMap& c) { return endereco(c, false); }

// The 0x1F separator keeps parts from running together, so customer "1" with number "23" differs
// from customer "12" with number "3".
QString ChaveTitulo(const QVariant& cliente, const QVariant& duplicata, const QDate& entrada)
{
    return cliente.toString() + QChar(0x1f) + duplicata.toString() + QChar(0x1f) + entrada.toString(Qt::ISODate);
}

// Without `filtro`, settlements are read straight from BAIXADPL for the branch and ledger. With
// it, Duplicat is joined so the appended text (which must continue the WHERE) can test title
// columns, its values following branch and ledger. `filtroBaixas` and its values come last, so
// placeholder order must match that sequence.
bool LeBaixasDosTitulos(BaseDados& base, int filial, const QString& sistema, const QString& filtro,
                        const QVariantList& valores, BaseBaixa baseData,
                        QHash<QString, QList<BaixaListada>>* baixas, QString* erro,
                        const QString& filtroBaixas, const QVariantList& valoresBaixas)
{
    if (!base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                 QStringLiteral("HISTCC.DB")}, erro))
        return false;
    QVariantList v{filial, sistema};
    QString sql = QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.VALOR, B.DATA_PAG, B.DATA_CON, B.Cod_Histo, B.OBS1, "
                                 "B.Nr_Cheque, H.DESC_HISTO, H.TIPO_HISTO FROM BAIXADPL B ");
    if (filtro.isEmpty()) {
        sql += QStringLiteral("LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo WHERE B.Filial = ? AND B.SISTEMA = ?");
    } else {
        sql += QStringLiteral("JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA AND D.Cod_Clifor = B.Cod_Clifor "
                              "AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                              "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo WHERE D.Filial = ? AND D.SISTEMA = ?")
               + filtro;
        v += valores;
    }
    // Sorting by Num_Seq keeps each title's list in settlement order.
    sql += filtroBaixas + QStringLiteral(" ORDER BY B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Num_Seq");
    v += valoresBaixas;
    Consulta q(base, sql, v);
    if (!q.executa(erro))
        return false;
    auto texto = [&](int i) {
        const QVariant x = q.valor(i);
        return x.isNull() ? QString() : x.toString();
    };
    while (q.proximo()) {
        const QDate pag = Consulta::dataDe(q.valor(4));
        // The accounting base dates each settlement by DATA_CON, but the payment date is kept as
        // well. A missing history (left join) leaves description and type empty.
        BaixaListada b{q.valor(6).toInt(), texto(9), texto(10), baseData == BaseBaixa::Contabil ? Consulta::dataDe(q.valor(5)) : pag,
                       pag, Dinheiro::deVariant(q.valor(3)), texto(7), texto(8)};
        (*baixas)[ChaveTitulo(q.valor(0), q.valor(1), Consulta::dataDe(q.valor(2)))].append(std::move(b));
    }
    return true;
}

// The first occurrence of a code fixes its position in `codigos` and its description; later ones
// only add to the total.
void TotaisPorHistorico::soma(int codigo, const QString& descricao, Dinheiro v)
{
    auto i = totais.find(codigo);
    if (i == totais.end()) {
        codigos << codigo;
        totais.insert(codigo, v);
        descricoes.insert(codigo, descricao);
    } else {
        *i += v;
    }
}

// Column 0 is the code and column 1 the text. An undeclared table or a failed query gives an empty
// or partial map, and a repeated code keeps the last text read.
QHash<qint64, QString> LeCodigos(BaseDados& base, const char* tabela, const QString& sql, const QVariantList& valores)
{
    QHash<qint64, QString> r;
    if (!base.garanteDeclarada(QString::fromLatin1(tabela)))
        return r;
    Consulta q(base, sql, valores);
    if (q.executa())
        while (q.proximo())
            r.insert(q.valor(0).toLongLong(), q.valor(1).toString());
    return r;
}

// Cleared before reading, so a failure leaves no quotes from a previous currency.
bool CotacoesMoeda::le(BaseDados& base, int moeda, QString* erro)
{
    m_moeda = moeda;
    m_valores.clear();
    if (!base.garanteDeclarada(QStringLiteral("VALORES.DB"), erro))
        return false;
    Consulta q(base, QStringLiteral("SELECT DATA, VALOR FROM VALORES WHERE Cod_Moeda = ?"), {moeda});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        m_valores.insert(q.data(QStringLiteral("DATA")), q.numero(QStringLiteral("VALOR")));
    return true;
}

std::optional<double> CotacoesMoeda::valorOuAvisa(const QDate& data) const
{
    const auto i = m_valores.constFind(data);
    // A value of 0 would divide by zero: it counts as not registered.
    if (i == m_valores.cend() || *i == 0) {
        Formata f;
        f.texto("Valor da moeda nao cadastrado ").inteiro(m_moeda, 2, 2).texto(" ").data(data);
        Dialogo().mensagem(f.emTexto());
        return std::nullopt;
    }
    return *i;
}

// Code 0 is listed as "HONORARIOS"; a code missing from Servico gets an empty name. Failures give
// an empty result rather than an error.
OrigensTitulos LeOrigensTitulos(BaseDados& base, int filial, const QString& sistema)
{
    OrigensTitulos r;
    if (!base.garanteDeclarada(QStringLiteral("OrigDupl.db")))
        return r;
    const QHash<qint64, QString> servicos = LeCodigos(base, "Servico.DB", QStringLiteral("SELECT Cod_Serv, Desc_Serv FROM Servico"));
    Consulta o(base, QStringLiteral("SELECT Cod_Clifor, Duplicata, Data_Ent, Cod_Serv, Vlr_Serv FROM OrigDupl WHERE Filial = ? AND Sistema = ?"),
               {filial, sistema});
    if (o.executa())
        while (o.proximo()) {
            const qint64 serv = o.inteiro(QStringLiteral("Cod_Serv"));
            r[ChaveTitulo(o.valor(0), o.valor(1), o.data(QStringLiteral("Data_Ent")))].append(
                {serv == 0 ? QStringLiteral("HONORARIOS") : servicos.value(serv), o.dinheiro(QStringLiteral("Vlr_Serv"))});
        }
    return r;
}

// Names are upper-cased so lookups do not depend on how the driver spells column names; two
// columns with the same name keep the later one. Only rows after the query's current position are
// read.
QList<QVariantMap> LinhasComoMapas(Consulta& q)
{
    QList<QVariantMap> r;
    const QSqlRecord reg = q.registro();
    QStringList nomes;
    for (int i = 0; i < reg.count(); ++i)
        nomes << reg.fieldName(i).toUpper();
    while (q.proximo()) {
        QVariantMap m;
        for (int i = 0; i < nomes.size(); ++i)
            m.insert(nomes[i], q.valor(i));
        r << std::move(m);
    }
    return r;
}
