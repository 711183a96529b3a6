/*
 * Lists titles due in a period, grouped by cost centre. prepara reads the titles whose due date is
 * in range, in centre name, centre, due date and name order. With the same filter it reads their
 * payments, and it also loads the document type names. corpo applies the remaining ranges in
 * memory. It replays each title's payments to get the open amount and the payment dates, then
 * filters on the payment period and tipo. It prints day and centre totals whenever the centre or
 * due date changes in that sorted order, and finally the grand total.
 */
#include "reports/RelDupliCentroCusto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"


namespace {
// Cap on payment dates kept per title. Further payments still lower the open amount but are not
// listed.
const int kMaxDatas = 200;
}

// Title rows as maps, their payments under ChaveTitulo keys, and document type names by code.
struct RelDupliCentroCusto::Impl {
    QList<QVariantMap> titulos;
    QHash<QString, QList<BaixaListada>> baixas;
    QHash<qint64, QString> tipos;
};

RelDupliCentroCusto::RelDupliCentroCusto(BaseDados& base, const ParametrosCentroCusto& p)
    : m_base(base), m_p(p), m_d(std::make_shared<Impl>())
{
    largura = 132;
    confirmaDepoisDoDialogo = true;
    titulo = QStringLiteral("DUPLICATAS POR CENTRO DE CUSTO");
}

bool RelDupliCentroCusto::prepara()
{
    const DadosSessao& s = Sessao();
    // All six dates are required, though only the due dates go into the SQL; the others are
    // checked in corpo.
    for (const QDate& d : {m_p.vencInicial, m_p.vencFinal, m_p.emiInicial, m_p.emiFinal, m_p.pagInicial, m_p.pagFinal})
        if (!d.isValid()) {
            Dialogo().erro(QStringLiteral("Informe os períodos de vencimento, emissão e pagamento."));
            return false;
        }
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                   QStringLiteral("Custocc.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The same filter and values go to both reads, so the payments cover exactly the titles read.
    const QString filtro = QStringLiteral(" AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?");
    const QVariantList v{m_p.vencInicial, m_p.vencFinal};
    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_CCusto, K.NOME_CC, D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.VALOR, D.TDoc_Cod, "
                              "C.Cod_Clifor AS CLIENTE, C.NOME FROM Duplicat D LEFT JOIN Custocc K ON K.Cod_CCusto = D.Cod_CCusto "
                              "LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                              "WHERE D.Filial = ? AND D.SISTEMA = ?")
                   + filtro + QStringLiteral(" ORDER BY COALESCE(K.NOME_CC, ''), COALESCE(D.Cod_CCusto, 0), D.DATA_VEN, COALESCE(D.Nome, ''), D.Cod_Clifor, D.DUPLICATA"),
               QVariantList{s.CodigoFilial, s.SistemaAtual} + v);
    if (!q.executa(&erro)
        || !LeBaixasDosTitulos(m_base, s.CodigoFilial, s.SistemaAtual, filtro, v, BaseBaixa::Pagamento, &m_d->baixas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // corpo reads these maps by upper-case column names such as "COD_CLIFOR".
    m_d->titulos = LinhasComoMapas(q);
    m_d->tipos = LeCodigos(m_base, "TIPOD_CC.DB", QStringLiteral("SELECT TDoc_Cod, TDOC_NOME FROM TIPOD_CC"));
    return true;
}

void RelDupliCentroCusto::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(49, QStringLiteral("DUPLICATA"));
    texto(64, QStringLiteral("VENCTO"));
    texto(76, QStringLiteral("PGTO"));
    texto(85, QStringLiteral("EMISSÃO"));
    texto(95, QStringLiteral("VLR DUPLIC"));
    texto(108, QStringLiteral("VLR ABERTO"));
    texto(119, QStringLiteral("TIPDOC"));
}

void RelDupliCentroCusto::corpo()
{
    Dinheiro dValor, dAberto, cValor, cAberto, gValor, gAberto;
    qint64 ultimoCentro = -1;
    QDate ultimoVenc;
    // Printed only when day totals were asked for and the day's face value is non-zero.
    auto totalDia = [&] {
        if (!m_p.totalPorDia || dValor.zero())
            return;
        avanca();
        texto(49, QStringLiteral("TOTAL DO DIA:"));
        campo(95, f.limpa().numero(dValor, 11, 2));
        campo(107, f.limpa().numero(dAberto, 11, 2));
    };
    auto totalCentro = [&] {
        if (cValor.zero())
            return;
        avanca();
        texto(49, QStringLiteral("TOTAL DO CENTRO DE CUSTO:"));
        campo(95, f.limpa().numero(cValor, 11, 2));
        campo(107, f.limpa().numero(cAberto, 11, 2));
    };
    iniciaProgresso(titulo, static_cast<int>(m_d->titulos.size()));
    int n = 0;
    for (const QVariantMap& t : m_d->titulos) {
        if (!progresso(++n))
            break;
        const QDate ent = t.value(QStringLiteral("DATA_ENT")).toDate();
        const qint64 doc = t.value(QStringLiteral("TDOC_COD")).toLongLong();
        const qint64 cli = t.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        const qint64 centro = t.value(QStringLiteral("COD_CCUSTO")).toLongLong();
        // CLIENTE is null when the join found no customer. Such titles show a placeholder name and
        // are exempt from the name range.
        const bool cadastrado = !t.value(QStringLiteral("CLIENTE")).isNull();
        const QString nome = cadastrado ? t.value(QStringLiteral("NOME")).toString() : QStringLiteral(" *** NAO CADASTRADO *** ");
        if (ent < m_p.emiInicial || ent > m_p.emiFinal || doc < m_p.docInicial || doc > m_p.docFinal || cli < m_p.codigoInicial
            || cli > m_p.codigoFinal || (m_p.centro >= 0 && centro != m_p.centro)
            || (cadastrado && (nome < m_p.nomeInicial || nome > m_p.nomeFinal)))
            continue;
        const QDate venc = t.value(QStringLiteral("DATA_VEN")).toDate();
        const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
        Dinheiro aberto = valor;
        // noPeriodo starts true, so a title with no type "1" payments passes the payment-period
        // test.
        bool atrasada = false, noPeriodo = true;
        QList<QDate> datas;
        for (const BaixaListada& b : m_d->baixas.value(ChaveTitulo(cli, t.value(QStringLiteral("DUPLICATA")), ent))) {
            if (b.tipoHisto != QLatin1String("1"))
                continue;
            // A single reducing payment outside pagInicial..pagFinal, or without a date, drops the
            // whole title.
            if (!b.dataPag.isValid() || b.dataPag < m_p.pagInicial || b.dataPag > m_p.pagFinal)
                noPeriodo = false;
            aberto -= b.valor;
            // Late when any reducing payment is dated after the due date.
            atrasada = atrasada || (b.dataPag.isValid() && venc < b.dataPag);
            if (datas.size() < kMaxDatas)
                datas << b.dataPag;
        }
        // tipo 2 drops fully paid titles and tipo 3 drops any with an open amount. For example,
        // 100 paid 60 leaves 40, so it shows under 2 but not under 3. tipo 0 and 1 keep all.
        if (!noPeriodo || (m_p.tipo == 2 && aberto.zero()) || (m_p.tipo == 3 && !aberto.zero())
            || (m_p.tipo == 4 && !aberto.zero() && !atrasada))
            continue;
        // A new centre closes the previous day and centre totals, clears both sets of sums, starts
        // the day at this due date and prints the centre heading.
        if (centro != ultimoCentro) {
            totalDia();
            totalCentro();
            dValor = dAberto = cValor = cAberto = Dinheiro();
            ultimoCentro = centro;
            ultimoVenc = venc;
            avanca(2);
            texto(1, QStringLiteral("CENTRO DE CUSTO: ") + t.value(QStringLiteral("NOME_CC")).toString());
        } else if (m_p.totalPorDia && venc != ultimoVenc) {
            totalDia();
            ultimoVenc = venc;
            dValor = dAberto = Dinheiro();
        }
        avanca();
        campo(1, f.limpa().inteiro(cli, 6, 6));
        texto(8, nome);
        texto(49, t.value(QStringLiteral("DUPLICATA")).toString());
        campo(60, f.limpa().data(venc));
        // The first payment date goes on the title line; the rest follow on their own lines in the
        // same column.
        if (!datas.isEmpty())
            campo(71, f.limpa().data(datas.first()));
        campo(85, f.limpa().data(ent));
        campo(95, f.limpa().numero(valor, 11, 2));
        campo(107, f.limpa().numero(aberto, 11, 2));
        if (m_d->tipos.contains(doc))
            texto(119, m_d->tipos.value(doc).left(15));
        for (int i = 1; i < datas.size(); ++i) {
            avanca();
            campo(71, f.limpa().data(datas[i]));
            testa();
        }
        // Every shown title adds to the day, centre and grand sums.
        dValor += valor;
        cValor += valor;
        gValor += valor;
        dAberto += aberto;
        cAberto += aberto;
        gAberto += aberto;
    }
    // Closes the last group; totalDia and totalCentro still apply their own zero checks.
    if (!dValor.zero() || !dAberto.zero() || !cValor.zero() || !cAberto.zero()) {
        avanca(2);
        totalDia();
        totalCentro();
    }
    if (!(gValor + gAberto).zero()) {
        avanca(2);
        texto(49, QStringLiteral("TOTAL GERAL:"));
        campo(95, f.limpa().numero(gValor, 11, 2));
        campo(107, f.limpa().numero(gAberto, 11, 2));
    }
}

namespace {
// Registers "TfoRelDupliporCentrodeCusto". Its default run spans 3600 days back to 1000 ahead for
// all three periods, with day totals.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelDupliporCentrodeCusto"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosCentroCusto p;
        p.vencInicial = p.emiInicial = p.pagInicial = hoje.addDays(-3600);
        p.vencFinal = p.emiFinal = p.pagFinal = hoje.addDays(1000);
        p.totalPorDia = true;
        RelDupliCentroCusto r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
