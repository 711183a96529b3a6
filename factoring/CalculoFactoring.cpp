#include "factoring/CalculoFactoring.h"

#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "factoring/EdicoesFactoring.h"

#include <cmath>

namespace {
using i128 = __int128;

// num/den to the nearest integer, ties to even (how a four-decimal amount is stored).
int64_t ParEmpate(i128 num, i128 den)
{
    if (den < 0) {
        num = -num;
        den = -den;
    }
    const bool negativo = num < 0;
    if (negativo)
        num = -num;
    i128 q = num / den;
    const i128 r = num % den;
    if (2 * r > den || (2 * r == den && (q % 2) != 0))
        ++q;
    return int64_t(negativo ? -q : q);
}

Dinheiro D4(int64_t v) { return Dinheiro::deDecimos4(v); }

// The amount times a power factor, stored to four decimals.
Dinheiro VezesFator(Dinheiro v, double fator)
{
    const long double x = static_cast<long double>(v.decimos4()) * static_cast<long double>(fator);
    return D4(static_cast<int64_t>(std::llround(x)));
}

Dinheiro Centavos(Dinheiro v) { return Arredonda(v, 2); }

// Whole cents toward zero (the ad valorem outside edition 155).
Dinheiro Trunca(Dinheiro v) { return D4(v.decimos4() / 100 * 100); }

// rate% x V / 30 x days, stored to four decimals (rates x 10^4, V x 10^4).
Dinheiro JurosSimples(Taxa4 taxa, Dinheiro v, int dias)
{
    return D4(ParEmpate(i128(taxa.v) * v.decimos4() * dias, i128(3000) * 10000));
}

// V x (1 + rate%) ^ (days / 30) - V.
Dinheiro JurosCompostos(Taxa4 taxa, Dinheiro v, int dias)
{
    const double fator = std::pow(1.0 + double(taxa.v) / 1000000.0, double(dias) / 30.0);
    return VezesFator(v, fator) - v;
}

int DiasFloat(const QDate& vencimento)
{
    switch (vencimento.dayOfWeek()) {
    case Qt::Sunday:
        return 2;
    case Qt::Friday:
    case Qt::Saturday:
        return 3;
    default:
        return 1;
    }
}
}  // namespace

Taxa4 Taxa4::de(double percentual)
{
    int64_t u = 0;
    if (!ArredondaInteiro(percentual, 4, &u))
        u = 0;
    return Taxa4{u};
}

TaxasAditivo TaxasAditivo::doAditivo(const Tabela& a)
{
    TaxasAditivo t;
    t.taxaMes = Taxa4::de(a.numero(QStringLiteral("Taxa_Mes")));
    t.taxaComis = Taxa4::de(a.numero(QStringLiteral("Taxa_Comis")));
    t.taxaIof = Taxa4::de(a.numero(QStringLiteral("Taxa_IOF")));
    t.taxaCpmf = Taxa4::de(a.numero(QStringLiteral("Taxa_CPMF")));
    t.taxaMp135 = Taxa4::de(a.numero(QStringLiteral("Taxa_MP135")));
    t.taxaProrr = Taxa4::de(a.numero(QStringLiteral("Taxa_Prorr")));
    return t;
}

ValoresTitulo CalculaValoresTitulo(const TituloFactoring& t, const TaxasAditivo& x, bool simples, int edicao)
{
    ValoresTitulo r;
    const Dinheiro v = t.valor;
    int p = int(t.dataEnt.daysTo(t.dataVcOri));
    if (EdicaoDiasFloat(edicao))
        p += DiasFloat(t.dataVcOri);

    // rate% x V: rates x 10^4 and V x 10^4 over 10^6 give ten-thousandths.
    const Dinheiro a4 = D4(ParEmpate(i128(x.taxaComis.v) * v.decimos4(), 1000000));
    const Dinheiro a = edicao == EdicaoAditivoPorContratante ? Centavos(a4) : Trunca(a4);

    Dinheiro d;
    if (edicao == EdicaoAditivoPorContratante) {
        p += t.prazoAdicional;
        d = JurosSimples(x.taxaMes, v, p);
    } else if (EdicaoSimples(edicao) || p < 30) {
        d = JurosSimples(x.taxaMes, v, p) - a;
    } else {
        d = JurosCompostos(x.taxaMes, v, p) - a;
    }
    const Dinheiro i = D4(ParEmpate(i128(x.taxaIof.v) * p * v.decimos4(), 1000000));
    const Dinheiro c = D4(ParEmpate(i128(x.taxaCpmf.v) * v.decimos4(), 1000000));
    const Dinheiro m = simples ? Dinheiro() : D4(ParEmpate(i128(x.taxaMp135.v) * a.decimos4(), 1000000));

    d = Centavos(d);
    if (t.diasProrr != 0) {
        if (EdicaoSimples(edicao) || edicao == EdicaoAditivoPorContratante || t.diasProrr < 30)
            d = d + JurosSimples(x.taxaProrr, v, t.diasProrr);
        else
            d = d + JurosCompostos(x.taxaProrr, v, t.diasProrr);
        d = Centavos(d);
    }
    r.prazo = p;
    r.desagio = d;
    r.adValorem = a;
    r.iof = Centavos(i);
    r.cpmf = Centavos(c);
    r.mp135 = Centavos(m);
    return r;
}

Dinheiro ValorLiquidoTitulo(Dinheiro valor, Dinheiro taxaCobr, const ValoresTitulo& v)
{
    return valor - taxaCobr - v.desagio - v.adValorem - v.iof - v.cpmf + v.mp135;
}

Dinheiro ValorLiquidoTitulo(const Tabela& t)
{
    ValoresTitulo v;
    v.desagio = t.dinheiro(QStringLiteral("Vlr_Desag"));
    v.adValorem = t.dinheiro(QStringLiteral("Vlr_AdVal"));
    v.iof = t.dinheiro(QStringLiteral("Vlr_IOF"));
    v.cpmf = t.dinheiro(QStringLiteral("Vlr_CPMF"));
    v.mp135 = t.dinheiro(QStringLiteral("Vlr_MP135"));
    return ValorLiquidoTitulo(t.dinheiro(QStringLiteral("VALOR")), t.dinheiro(QStringLiteral("Taxa_Cobr")), v);
}
