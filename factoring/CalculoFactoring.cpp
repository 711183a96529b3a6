#include "factoring/CalculoFactoring.h"

#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "factoring/EdicoesFactoring.h"

#include <cmath>

namespace {
constexpr auto ParNoEmpate = Dinheiro::Arredondamento::ParNoEmpate;

// A rate in ten-thousandths of a percent as a factor.
Dinheiro Taxa(Taxa4 t) { return Dinheiro::deDecimos4(t.v); }

// rate% x V, stored to four decimals with exactly half to the even digit.
Dinheiro Percentual(Taxa4 taxa, Dinheiro v) { return v.vezes(Taxa(taxa), Dinheiro::deInteiro(100), 4, ParNoEmpate); }

// The amount times a power factor, stored to four decimals.
Dinheiro VezesFator(Dinheiro v, double fator)
{
    if (v.foraDoLimite())
        return v;
    const long double x = static_cast<long double>(v.decimos4()) * static_cast<long double>(fator);
    if (!(std::fabs(x) <= static_cast<long double>(Dinheiro::Limite)))
        return Dinheiro::marca();
    return Dinheiro::deDecimos4(static_cast<int64_t>(std::llround(x)));
}

Dinheiro Centavos(Dinheiro v) { return Arredonda(v, 2); }

// Whole cents toward zero (the ad valorem outside edition 155).
Dinheiro Trunca(Dinheiro v) { return v.vezes(Dinheiro::deInteiro(1), Dinheiro::deInteiro(1), 2, Dinheiro::Arredondamento::Corte); }

// rate% x V / 30 x days, stored to four decimals.
Dinheiro JurosSimples(Taxa4 taxa, Dinheiro v, int dias)
{
    return v.vezes(Taxa(taxa).vezes(Dinheiro::deInteiro(dias)), Dinheiro::deInteiro(3000), 4, ParNoEmpate);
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

    const Dinheiro a4 = Percentual(x.taxaComis, v);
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
    const Dinheiro i = v.vezes(Taxa(x.taxaIof).vezes(Dinheiro::deInteiro(p)), Dinheiro::deInteiro(100), 4, ParNoEmpate);
    const Dinheiro c = Percentual(x.taxaCpmf, v);
    const Dinheiro m = simples ? Dinheiro() : Percentual(x.taxaMp135, a);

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
