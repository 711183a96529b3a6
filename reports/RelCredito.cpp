/*
 * Prints credit data for the branch's customers whose concept validity falls in a chosen period,
 * grouped by validity date, with each customer's open, overdue, interest and returned-cheque
 * amounts. Prepara checks the dates, keeps the list items of the chosen concepts, filters the
 * customers, and sums the open balance of every title of both systems into a hash keyed by system
 * and customer. Corpo then prints one line per customer from those sums. ItensConceito also
 * supplies the concept list for the registered default parameters.
 */
#include "reports/RelCredito.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "titles/RegrasTitulos.h"

#include <QHash>

QList<QPair<int, QString>> ItensConceito(BaseDados& base)
{
    QList<QPair<int, QString>> r;
    // An undeclared table or a failed statement yields an empty list with no message, which leaves
    // the report no concept to accept.
    if (!base.garanteDeclarada(QStringLiteral("Conceito.DB")))
        return r;
    Consulta q(base, QStringLiteral("SELECT Cod_Conc, MSG_TELA FROM Conceito ORDER BY DESC_CONC, Cod_Conc"));
    if (!q.executa())
        return r;
    Formata f;
    while (q.proximo()) {
        const int c = static_cast<int>(q.inteiro(QStringLiteral("Cod_Conc")));
        // Each item is the code in three positions, " - " and the screen message; corpo relies on
        // this shape, taking characters 6 to 8 as the first three of the message.
        f.limpa().inteiro(c, 3, 3).texto(" - ").texto(q.texto(QStringLiteral("MSG_TELA")), -20);
        r.append({c, f.emTexto()});
    }
    return r;
}

struct RelCredito::Impl {
    struct Soma {
        Dinheiro aberto, atraso, juros, cheques;
        int atrasados = 0;
    };
    QList<QVariantMap> clientes;
    // Key is the system text, '/' and the customer code, e.g. "0/1234", so one code in the two
    // systems keeps separate sums.
    QHash<QString, Soma> somas;  // system + customer
    QHash<int, QString> itens;   // concept -> its list item
};

RelCredito::RelCredito(BaseDados& base, const ParametrosCredito& p) : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 180;
}

bool RelCredito::prepara()
{
    const DadosSessao& s = Sessao();
    // All three dates are required; the first invalid one shows the message and stops the report.
    for (const QDate& d : {m_p.validadeInicial, m_p.validadeFinal, m_p.dataBase})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe a validade do conceito e a data base."));
            return false;
        }
    titulo = QStringLiteral("RELATORIO DE INFORMACOES DE CREDITO - PERIODO DE VALIDADE DO CONCEITO: ") + TextoData(m_p.validadeInicial)
             + QStringLiteral(" A ") + TextoData(m_p.validadeFinal);
    // Only concepts in m_p.conceitos keep an item, and having an item later decides whether a
    // customer is listed.
    for (const auto& [codigo, item] : ItensConceito(m_base))
        if (m_p.conceitos.contains(codigo) && !m_d->itens.contains(codigo))
            m_d->itens.insert(codigo, item);
    QString erro;
    if (!m_base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta q(m_base,
               QStringLiteral("SELECT Cod_Clifor, Sistema, NOME, DDDFone1, TELEFONE1, CGC, Cod_Conc, DT_VALCONC, LIMITCRED, MAXDIASATR, "
                              "DTINILIMAT FROM Clifor WHERE Filial = ? AND DT_VALCONC >= ? AND DT_VALCONC <= ? ORDER BY DT_VALCONC, COALESCE(NOME, ''), Cod_Clifor"),
               {s.CodigoFilial, m_p.validadeInicial, m_p.validadeFinal});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Concept and name range are applied in memory after reading; names compare as QString, by
    // character code, so case matters.
    for (QVariantMap& m : LinhasComoMapas(q)) {
        const QString nome = m.value(QStringLiteral("NOME")).toString();
        if (m_d->itens.contains(m.value(QStringLiteral("COD_CONC")).toInt()) && nome >= m_p.nomeInicial && nome <= m_p.nomeFinal)
            m_d->clientes << std::move(m);
    }
    // Every title's open value from all its reducing settlements, both systems.
    for (const QString& sistema : {QStringLiteral("0"), QStringLiteral("1")}) {
        QList<TituloComBaixas> titulos;
        // Every title of the branch and system is read with no further filter; t.saldo() is what
        // remains after its settlements.
        if (!LeTitulosComBaixas(m_base, s.CodigoFilial, sistema,
                                {QStringLiteral("Cod_Clifor"), QStringLiteral("TDoc_Cod"), QStringLiteral("DATA_VEN"), QStringLiteral("VALOR")},
                                {}, {}, {}, CorteBaixas{}, &titulos, &erro)) {
            Dialogo().erro(erro);
            return false;
        }
        for (const TituloComBaixas& t : titulos) {
            Impl::Soma& x = m_d->somas[sistema + QLatin1Char('/') + t.campo(QStringLiteral("COD_CLIFOR")).toString()];
            const Dinheiro aberto = t.saldo();
            // Type 2 adds to returned cheques and type 4 to interest; any other type adds to the
            // open value and, when still positive and due before the base date, counts one overdue
            // title. Example: 100 open, due yesterday, base date today gives aberto 100, atraso
            // 100, atrasados 1.
            switch (t.campo(QStringLiteral("TDOC_COD")).toInt()) {
            case 2:
                x.cheques += aberto;
                break;
            case 4:
                x.juros += aberto;
                break;
            default:
                x.aberto += aberto;
                if (aberto > Dinheiro() && m_p.dataBase > t.campo(QStringLiteral("DATA_VEN")).toDate()) {
                    ++x.atrasados;
                    x.atraso += aberto;
                }
            }
        }
    }
    return true;
}

void RelCredito::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("CTO"));
    texto(12, QStringLiteral("NOME"));
    texto(52, QStringLiteral("TELEFONE"));
    texto(74, QStringLiteral("CGC"));
    texto(89, QStringLiteral("VALOR ABERTO"));
    texto(110, QStringLiteral("LIMITE"));
    texto(118, QStringLiteral("MAD"));
    texto(123, QStringLiteral("DT.INICIAL"));
    texto(135, QStringLiteral("VALOR ATRAZO"));
    texto(148, QStringLiteral("DPS"));
    texto(153, QStringLiteral("VALOR JUROS"));
    texto(166, QStringLiteral("VALOR CH.DEV."));
}

void RelCredito::corpo()
{
    QDate ultimaValidade;
    bool algum = false;
    iniciaProgresso(titulo, static_cast<int>(m_d->clientes.size()));
    int n = 0;
    for (const QVariantMap& c : m_d->clientes) {
        if (!progresso(++n))
            break;
        const QDate validade = c.value(QStringLiteral("DT_VALCONC")).toDate();
        // A heading opens for the first customer and at each change of validity date, which the
        // statement's ORDER BY keeps contiguous.
        if (!algum || validade != ultimaValidade) {
            avanca(2);
            const QString t = QStringLiteral("VALIDADE DO CONCEITO: ") + TextoData(validade);
            // Struck twice on a text printer.
            texto(1, t + QLatin1Char('\r') + t);
            ultimaValidade = validade;
            algum = true;
            proxima();
        }
        // A customer with no titles gets a zero Soma; the key must match the one built in prepara,
        // so SISTEMA has to read as "0" or "1".
        const Impl::Soma x =
            m_d->somas.value(c.value(QStringLiteral("SISTEMA")).toString() + QLatin1Char('/') + c.value(QStringLiteral("COD_CLIFOR")).toString());
        avanca();
        texto(1, c.value(QStringLiteral("COD_CLIFOR")).toString());
        // Characters 6 to 8 skip the three-position code and " - " of the item, leaving the
        // message's first three characters.
        texto(8, m_d->itens.value(c.value(QStringLiteral("COD_CONC")).toInt()).mid(6, 3));
        texto(12, c.value(QStringLiteral("NOME")).toString());
        texto(52, c.value(QStringLiteral("DDDFONE1")).toString() + QLatin1Char(' ') + c.value(QStringLiteral("TELEFONE1")).toString());
        texto(74, c.value(QStringLiteral("CGC")).toString());
        campo(89, f.limpa().numero(x.aberto, 12, 2));
        campo(102, f.limpa().numero(Dinheiro::deVariant(c.value(QStringLiteral("LIMITCRED"))), 14, 2));
        campo(118, f.limpa().inteiro(c.value(QStringLiteral("MAXDIASATR")).toLongLong(), 3));
        campo(123, f.limpa().data(c.value(QStringLiteral("DTINILIMAT")).toDate()));
        campo(135, f.limpa().numero(x.atraso, 12, 2));
        campo(148, f.limpa().inteiro(x.atrasados, 3));
        campo(154, f.limpa().numero(x.juros, 10, 2));
        campo(169, f.limpa().numero(x.cheques, 10, 2));
    }
}

namespace {
const bool g_registrada = [] {
    // The defaults accept every listed concept, a validity window of 3600 days each side of today,
    // and today as the base date.
    RegistraListagem(QStringLiteral("TfoRelCredito"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosCredito p;
        for (const auto& [codigo, item] : ItensConceito(BaseDados::Norvel()))
            p.conceitos << codigo;
        p.validadeInicial = hoje.addDays(-3600);
        p.validadeFinal = hoje.addDays(3600);
        p.dataBase = hoje;
        RelCredito r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
