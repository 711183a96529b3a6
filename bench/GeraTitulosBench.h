#pragma once
// Titles and settlements for the benchmarks: customers, three histories (payment, interest,
// discount), titles over two years with about three settlements each (some paid in full), spread
// over one or more databases.

#include "GaranteBench.h"
#include "core/GuardaOperacao.h"

#include <QDate>
#include <QList>
#include <QRandomGenerator>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariantList>
#include <cstdio>
#include <list>

// Binds `valores` in order and runs q; a failure is printed.
inline bool GravaLinhaBench(QSqlQuery& q, const QVariantList& valores)
{
    for (const QVariant& v : valores)
        q.addBindValue(v);
    if (!q.exec()) {
        std::fprintf(stderr, "%s\n", qPrintable(q.lastError().text()));
        return false;
    }
    return true;
}

// One title's n settlements: every third an interest row, the others a third of what is open;
// the last one pays off the rest in one case out of `quitaUmEm` (overpaid by 5.00 one time in ten
// with `excede`), as a discount one time in four. grava(seq, cents, history, payment day offset
// in [-10, diasMax)) stores each row and says whether it went in.
template <class Grava>
bool BaixasTituloBench(QRandomGenerator& r, int n, qint64 centavos, int quitaUmEm, bool excede, int diasMax, Grava grava)
{
    qint64 resto = centavos;
    for (int s = 1; s <= n; ++s) {
        int hist = 1;
        qint64 v = 0;
        if (s % 3 == 2) {
            hist = 2;
            v = r.bounded(100, 2000);
        } else if (s == n && r.bounded(quitaUmEm) == 0) {
            v = resto + (excede && r.bounded(10) == 0 ? 500 : 0);
            hist = r.bounded(4) == 0 ? 3 : 1;
        } else {
            v = qMax<qint64>(1, resto / 3);
        }
        if (hist != 2)
            resto -= v;
        if (!grava(s, v, hist, int(r.bounded(-10, diasMax))))
            return false;
    }
    return true;
}

// Title i goes to destinos[i % n]; customers and histories to the first.
inline bool GeraTitulosBench(const QList<BaseDados*>& destinos, int titulos, int baixas, const QDate& kHoje)
{
    std::list<GuardaOperacao> operacoes;
    for (BaseDados* b : destinos) {
        if (!garante(*b, "Duplicat.DB") || !garante(*b, "BAIXADPL.DB") || !garante(*b, "HISTCC.DB") || !garante(*b, "Clifor.DB")
            || !garante(*b, "Banco.DB") || !garante(*b, "TIPOD_CC.DB") || !garante(*b, "Custocc.DB"))
            return false;
        if (!operacoes.emplace_back(*b, nullptr, GuardaOperacao::Propria).ativa())
            return false;
    }
    BaseDados& p = *destinos.first();
    QSqlQuery h(p.conexao());
    h.exec(QStringLiteral("INSERT INTO HISTCC (Cod_Histo, DESC_HISTO, TIPO_HISTO) VALUES (1, 'PAGAMENTO', '1'), "
                          "(2, 'JUROS', '2'), (3, 'DESCONTO', '1')"));
    const int clientes = std::max(1, titulos / 10);
    QSqlQuery c(p.conexao());
    c.prepare(QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, NOME, Sistema) VALUES (1, ?, ?, '0')"));
    for (int i = 1; i <= clientes; ++i) {
        c.addBindValue(i);
        c.addBindValue(QStringLiteral("CLIENTE %1").arg(i * 7919 % 100003, 6, 10, QLatin1Char('0')));
        if (!c.exec())
            return false;
    }
    QList<QSqlQuery> ds, xs;
    for (BaseDados* b : destinos) {
        QSqlQuery d(b->conexao());
        d.prepare(QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                                 "VALOR, Saldo, Dias, Cod_Banco, TDoc_Cod, Reduzido) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 5)"));
        ds << d;
        QSqlQuery x(b->conexao());
        x.prepare(QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, "
                                 "VALOR, Cod_Histo) VALUES (1, '0', ?, ?, ?, ?, ?, ?, ?)"));
        xs << x;
    }
    QRandomGenerator r(20261214);
    const int media = titulos > 0 ? baixas / titulos : 0;
    int feitas = 0;
    for (int i = 0; i < titulos; ++i) {
        QSqlQuery& d = ds[i % ds.size()];
        QSqlQuery& x = xs[i % xs.size()];
        const int cliente = 1 + i % clientes;
        const QDate ent = kHoje.addDays(-int(r.bounded(720)));
        const QDate venc = ent.addDays(int(r.bounded(15, 120)));
        const qint64 centavos = r.bounded(1000, 500000);
        const QString num = QStringLiteral("D%1").arg(i, 8, 10, QLatin1Char('0'));
        if (!GravaLinhaBench(d, {cliente, num, ent, ent, venc, double(centavos) / 100.0, double(centavos) / 100.0}))
            return false;
        const int n = (i == titulos - 1) ? baixas - feitas : qMin(baixas - feitas, media);
        const bool ok = BaixasTituloBench(r, n, centavos, 5, false, 40, [&](int s, qint64 v, int hist, int dias) {
            return GravaLinhaBench(x, {cliente, num, ent, s, venc.addDays(dias), double(v) / 100.0, hist});
        });
        if (!ok)
            return false;
        feitas += n;
    }
    for (GuardaOperacao& o : operacoes)
        if (!o.confirma())
            return false;
    return true;
}

