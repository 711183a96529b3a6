#include "reports/RelTitulos.h"

void RelTitulos::resumoHistoricos(const TotaisPorHistorico& t)
{
    Dinheiro soma;
    bool primeiro = true;
    for (int codigo : t.codigos) {
        testa();
        avanca();
        if (primeiro) {
            texto(8, QStringLiteral("COD"));
            texto(17, QStringLiteral("HISTORICO"));
            texto(57, QStringLiteral("VALOR"));
            avanca();
            primeiro = false;
        }
        const Dinheiro v = t.totais.value(codigo);
        campo(8, f.limpa().inteiro(codigo, 3, 3));
        texto(17, t.descricoes.value(codigo));
        campo(50, f.limpa().numero(v, 12, 2));
        soma += v;
    }
    if (soma > Dinheiro()) {
        avanca();
        campo(50, f.limpa().numero(soma, 12, 2));
    }
}

void RelTitulos::linhasOrigem(const QList<QPair<QString, Dinheiro>>& origens)
{
    for (int k = 0; k < origens.size(); ++k) {
        avanca();
        if (k == 0)
            texto(8, QStringLiteral("Origem->"));
        texto(17, origens[k].first);
        campo(47, f.limpa().numero(origens[k].second, 12, 2));
        testa();
    }
}
