/*
 * Produces an aging table of receivables whose due date lies in a period, as of a base date.
 * prepara() reads the titles, then all their settlements in one query, and attaches each
 * settlement to its title through a key of customer, duplicate and entry date. corpo() gives each
 * title a day count: either the days overdue at the base date, or for a settled title the days the
 * last counted settlement was late. It places the title in one of eight day ranges, summing open
 * and paid values and their shares of the total. It can then list customers whose titles are at
 * least diasAtraso days overdue, largest open balance first.
 */
#include "reports/RelFaixaDupli.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Rotinas.h"

#include <QHash>
#include <algorithm>
#include <cstdint>

// One title with only the fields corpo() needs. Its settlements are gathered from the second
// query.
struct RelFaixaDupli::Titulo {
    qint64 cliente = 0;
    QString nome;
    qint64 tdoc = 0;
    QDate vencimento;
    QString tipoVcto;
    Dinheiro valor;
    struct Baixa {
        QDate pagamento;
        Dinheiro valor;
        bool reduz = false;
    };
    // The order matters: the last counted settlement sets the title's day count in corpo().
    QList<Baixa> baixas;  // in key order
};

namespace {
// Whole days as the original held them: a 16-bit signed count.
int dias16(const QDate& de, const QDate& ate) { return static_cast<int16_t>(de.daysTo(ate)); }
}  // namespace

RelFaixaDupli::RelFaixaDupli(BaseDados& base, const ParametrosFaixa& p)
    : m_base(base), m_p(p), m_titulos(std::make_shared<QList<Titulo>>())
{
    largura = 80;
}

bool RelFaixaDupli::prepara()
{
    // All three dates are required; the period filters the due dates and the base date drives
    // every day count.
    if (!m_p.vencInicial.isValid() || !m_p.vencFinal.isValid() || !m_p.dataBase.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período de vencimento e a data base."));
        return false;
    }
    titulo = QStringLiteral("POSICAO DE : ") + TextoData(m_p.vencInicial) + QStringLiteral(" A ") + TextoData(m_p.vencFinal)
             + QStringLiteral(" DATA BASE: ") + TextoData(m_p.dataBase);
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                   QStringLiteral("HISTCC.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const int filial = Sessao().CodigoFilial;
    const QString filtro = QStringLiteral("D.Filial = ? AND D.SISTEMA = '0' AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
    const QVariantList v{filial, m_p.vencInicial, m_p.vencFinal};
    // Receivables whatever the current system; every title's settlements in one statement.
    Consulta q(m_base, QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.Nome, D.TDoc_Cod, D.DATA_VEN, D.TIPO_VCTO, "
                                      "D.VALOR FROM Duplicat D WHERE ")
                           + filtro + QStringLiteral(" ORDER BY D.Nome, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT"),
               v);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Maps a title key to its position in m_titulos, so each settlement row finds its title in one
    // lookup.
    QHash<QString, int> indice;
    // The 0x1f separator keeps the parts apart, so customer 12 with duplicate 3 and customer 1
    // with duplicate 23 give different keys.
    auto chave = [](const QVariant& c, const QVariant& d, const QDate& e) {
        return c.toString() + QChar(0x1f) + d.toString() + QChar(0x1f) + e.toString(Qt::ISODate);
    };
    while (q.proximo()) {
        Titulo t;
        t.cliente = q.inteiro(QStringLiteral("Cod_Clifor"));
        t.nome = q.texto(QStringLiteral("Nome"));
        t.tdoc = q.inteiro(QStringLiteral("TDoc_Cod"));
        t.vencimento = q.data(QStringLiteral("DATA_VEN"));
        t.tipoVcto = q.texto(QStringLiteral("TIPO_VCTO")).trimmed();
        t.valor = q.dinheiro(QStringLiteral("VALOR"));
        // QHash::insert replaces an existing key, so if two titles share a key, settlements go to
        // the later one.
        indice.insert(chave(q.valor(QStringLiteral("Cod_Clifor")), q.valor(QStringLiteral("DUPLICATA")), q.data(QStringLiteral("DATA_ENT"))),
                      static_cast<int>(m_titulos->size()));
        m_titulos->append(std::move(t));
    }
    // Joining Duplicat with the same filter limits the settlements to titles of the period. The
    // LEFT JOIN keeps settlements without a history record, which then do not reduce the title.
    Consulta b(m_base, QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.DATA_PAG, B.VALOR, H.TIPO_HISTO FROM BAIXADPL B "
                                      "JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA AND D.Cod_Clifor = B.Cod_Clifor "
                                      "AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                                      "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo WHERE ")
                           + filtro + QStringLiteral(" ORDER BY B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Num_Seq"),
               v);
    if (!b.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (b.proximo()) {
        const int i = indice.value(chave(b.valor(QStringLiteral("Cod_Clifor")), b.valor(QStringLiteral("DUPLICATA")),
                                         b.data(QStringLiteral("DATA_ENT"))),
                                   -1);
        // Settlements whose key matched no title are skipped.
        if (i >= 0)
            (*m_titulos)[i].baixas.append({b.data(QStringLiteral("DATA_PAG")), b.dinheiro(QStringLiteral("VALOR")),
                                           b.texto(QStringLiteral("TIPO_HISTO")) == QLatin1String("1")});
    }
    return true;
}

void RelFaixaDupli::colunas()
{
    proxima();
    texto(4, QStringLiteral("FAIXAS"));
    texto(12, QStringLiteral("N.DUP."));
    texto(20, QStringLiteral("(%) S/TOT."));
    texto(38, QStringLiteral("EM ABERTO"));
    texto(50, QStringLiteral("N.DUP."));
    texto(57, QStringLiteral("(%) S/TOT."));
    texto(74, QStringLiteral("BAIXADO"));
}

void RelFaixaDupli::corpo()
{
    // Eight day ranges; the last one reaches 9999.
    const int limites[8][2] = {{0, 5}, {6, 10}, {11, 20}, {21, 30}, {31, 40}, {41, 50}, {51, 60}, {61, 9999}};
    // Ranges are rebuilt on every run so sums from an earlier run do not carry over.
    m_faixas.clear();
    for (const auto& l : limites)
        m_faixas.append({l[0], l[1]});
    const int ed = Sessao().EdicaoFilial;
    Dinheiro totalAberto, totalPago;
    for (const Titulo& t : *m_titulos) {
        // With this edition flag only titles of document type 1 enter the table.
        if (EdicaoFaixaSoDuplicatas(ed) && t.tdoc != 1)
            continue;
        // Negative counts (not yet due) go to 0. For example, due on the 10th with base the 25th
        // gives 15, which falls in 11–20.
        int dias = std::max(0, dias16(t.vencimento, m_p.dataBase));
        Dinheiro aberto = t.valor;
        for (const Titulo::Baixa& b : t.baixas) {
            // Settlements paid after the base date are ignored, both for the open value and for
            // the day count.
            if (b.pagamento.isValid() && b.pagamento > m_p.dataBase)
                continue;
            if (b.reduz)
                aberto -= b.valor;
            // Each counted settlement resets the count to 0, even a partial one. For due type
            // empty or "V" it becomes the days from due date to payment: due the 1st and paid the
            // 8th gives 7, so range 6–10.
            dias = 0;
            if (t.tipoVcto.isEmpty() || t.tipoVcto == QLatin1String("V"))
                dias = std::max(0, dias16(t.vencimento, b.pagamento));
        }
        // Paid is whatever the reducing settlements took off the value.
        const Dinheiro pago = t.valor - aberto;
        auto f = std::find_if(m_faixas.begin(), m_faixas.end(), [&](const FaixaDias& x) { return x.inferior <= dias && dias <= x.superior; });
        // A count above 9999 fits no range. It is only reported by message, yet still adds to the
        // overall totals.
        if (f == m_faixas.end()) {
            Dialogo().mensagem(QStringLiteral("Faixa: ") + QString::number(dias));
        } else {
            f->aberto += aberto;
            f->pago += pago;
            // A title with an open value above zero counts as open; zero or overpaid counts as
            // paid.
            if (aberto > Dinheiro())
                f->qtdAberto += 1;
            else
                f->qtdPago += 1;
        }
        totalAberto += aberto;
        totalPago += pago;
    }
    // A period without titles has no total to share: the shares stay 0.
    const double soma = (totalAberto + totalPago).paraDouble();
    Dinheiro somaPartAberto, somaPartPago;
    for (FaixaDias& x : m_faixas) {
        if (soma != 0) {
            // Shares are percentages of open plus paid, rounded to four places. For example, 250
            // open out of 1000 gives 25.0000. Because of rounding, the summed shares can differ
            // slightly from 100.
            x.partAberto = Dinheiro::deDouble(Arredonda(x.aberto.paraDouble() / soma * 100.0, 4));
            x.partPago = Dinheiro::deDouble(Arredonda(x.pago.paraDouble() / soma * 100.0, 4));
        }
        somaPartAberto += x.partAberto;
        somaPartPago += x.partPago;
    }
    testa();
    bool primeira = true;
    for (const FaixaDias& x : m_faixas) {
        if (!primeira)
            proxima();
        primeira = false;
        campo(1, f.limpa().inteiro(x.inferior, 4));
        campo(6, f.limpa().inteiro(x.superior, 4));
        campo(12, f.limpa().inteiro(x.qtdAberto, 5));
        campo(22, f.limpa().decimal(x.partAberto, 6, 2));
        campo(33, f.limpa().numero(x.aberto, 14, 2));
        campo(50, f.limpa().inteiro(x.qtdPago, 5));
        campo(59, f.limpa().decimal(x.partPago, 6, 2));
        campo(67, f.limpa().numero(x.pago, 14, 2));
    }
    // Moves down two lines for the share and value totals, then two more for open plus paid under
    // the paid column.
    Sessao().LinhaAtual += 2;
    campo(22, f.limpa().decimal(somaPartAberto, 6, 2));
    campo(33, f.limpa().numero(totalAberto, 14, 2));
    campo(59, f.limpa().decimal(somaPartPago, 6, 2));
    campo(67, f.limpa().numero(totalPago, 14, 2));
    Sessao().LinhaAtual += 2;
    campo(67, f.limpa().numero(totalAberto + totalPago, 14, 2));

    // The customer list below is printed only when listarClientes is set.
    if (!m_p.listarClientes)
        return;
    struct Cliente {
        qint64 codigo;
        QString conceito, nome;
        Dinheiro saldo;
    };
    QList<Cliente> lista;  // TmpFaixa of this run
    QHash<qint64, int> pos;
    QHash<qint64, QString> conceitos;
    // The concept names are read only when both tables can be declared. If either fails or the
    // query fails, customers print with an empty concept. Only the first three characters are
    // kept.
    if (m_base.garanteDeclarada(QStringLiteral("Clifor.DB")) && m_base.garanteDeclarada(QStringLiteral("Conceito.DB"))) {
        Consulta c(m_base, QStringLiteral("SELECT C.Cod_Clifor, K.DESC_CONC FROM Clifor C JOIN Conceito K ON K.Cod_Conc = C.Cod_Conc "
                                          "WHERE C.Filial = ?"),
                   {Sessao().CodigoFilial});
        if (c.executa())
            while (c.proximo())
                conceitos.insert(c.inteiro(QStringLiteral("Cod_Clifor")), c.texto(QStringLiteral("DESC_CONC")).left(3));
    }
    for (const Titulo& t : *m_titulos) {
        // This uses the raw day count against diasAtraso. It ignores the document-type edition
        // rule of the table above.
        if (dias16(t.vencimento, m_p.dataBase) < m_p.diasAtraso)
            continue;
        Dinheiro aberto = t.valor;
        // The open value is worked out as in the table: reducing settlements paid up to the base
        // date.
        for (const Titulo::Baixa& b : t.baixas)
            if (b.reduz && !(b.pagamento.isValid() && b.pagamento > m_p.dataBase))
                aberto -= b.valor;
        if (aberto.zero())
            continue;
        // Balances are summed per customer in first-seen order, with the name taken from the
        // customer's first title.
        auto i = pos.find(t.cliente);
        if (i == pos.end()) {
            i = pos.insert(t.cliente, static_cast<int>(lista.size()));
            lista.append({t.cliente, conceitos.value(t.cliente), t.nome, {}});
        }
        lista[*i].saldo += aberto;
    }
    // "Saldo em aberto": the largest balance first.
    std::stable_sort(lista.begin(), lista.end(), [](const Cliente& a, const Cliente& b) {
        // Equal balances keep a fixed order by ascending customer code.
        return a.saldo != b.saldo ? a.saldo > b.saldo : a.codigo < b.codigo;
    });
    avanca();
    Dinheiro total;
    for (const Cliente& c : lista) {
        // A customer whose open values cancel out, say +50 and -50, is left out of both the lines
        // and the total.
        if (c.saldo.zero())
            continue;
        avanca();
        campo(1, f.limpa().inteiro(c.codigo, 6, 6));
        texto(8, c.conceito);
        texto(12, c.nome);
        campo(60, f.limpa().numero(c.saldo, 12, 2));
        total += c.saldo;
    }
    avanca();
    texto(12, QStringLiteral("TOTAL GERAL:"));
    campo(60, f.limpa().numero(total, 12, 2));
}

namespace {
// Registers the listing at static start-up, with a period from a year before to a year after today
// and today as the base.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelFaixaDupli"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosFaixa p{hoje.addDays(-365), hoje.addDays(365), hoje, true, 5};
        RelFaixaDupli r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
