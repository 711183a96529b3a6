/*
 * Holds the print helpers the title listings share. Each one writes lines through the frame's
 * cursor calls: avanca or proxima to move, texto and campo to place text, and testa to check the
 * page. No state outlives a call; local flags or indexes only put a label or the column titles on
 * the first item of a list.
 */
#include "reports/RelTitulos.h"

void RelTitulos::resumoHistoricos(const TotaisPorHistorico& t)
{
    Dinheiro soma;
    bool primeiro = true;
    // The headings go above the first code's values, so an empty code list prints nothing, not
    // even the headings.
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
        // A code missing from totals or descricoes prints a default value or an empty description
        // rather than failing.
        const Dinheiro v = t.totais.value(codigo);
        campo(8, f.limpa().inteiro(codigo, 3, 3));
        texto(17, t.descricoes.value(codigo));
        campo(50, f.limpa().numero(v, 12, 2));
        soma += v;
    }
    // A zero or negative sum prints no closing line.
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
        // testa follows each line here, while resumoHistoricos calls it before each line.
        testa();
    }
}

void RelTitulos::linhasObservacao(const QString& obs1, const QString& obs2, int coluna1, int coluna2)
{
    const bool tem1 = !obs1.trimmed().isEmpty();
    if (tem1) {
        avanca();
        texto(coluna1, obs1);
    }
    if (!obs2.trimmed().isEmpty()) {
        // Without Obs1 the cursor has not moved yet, so Obs2 needs a line of its own; with both
        // notes they share one line.
        if (!tem1)
            avanca();
        texto(coluna2, obs2);
    }
}

void RelTitulos::linhasBaixas(const QStringList& reduz, const QStringList& outras, Dinheiro saldo, int colunaSaldo, int larguraSaldo)
{
    for (const QString& l : reduz) {
        avanca();
        texto(11, l);
        testa();
    }
    // With no non-reducing lines, the separator is left out as well.
    if (outras.isEmpty())
        return;
    avanca();
    texto(11, QStringLiteral("-------------------- Nao Baixa --------------------"));
    for (const QString& l : outras) {
        avanca();
        texto(11, l);
        campo(colunaSaldo, f.limpa().numero(saldo, larguraSaldo, 2));
        testa();
    }
}

void RelTitulos::linhasBaixasRotuladas(const QStringList& reduz, const QStringList& outras, Dinheiro saldo)
{
    for (int i = 0; i < reduz.size(); ++i) {
        avanca();
        // Each group's label goes only on its first line, so an empty group prints neither label
        // nor lines.
        if (i == 0)
            texto(1, QStringLiteral("Baixas->"));
        texto(10, reduz[i]);
        testa();
    }
    for (int i = 0; i < outras.size(); ++i) {
        avanca();
        if (i == 0)
            texto(1, QStringLiteral("Nao Baixa"));
        texto(10, outras[i]);
        campo(67, f.limpa().numero(saldo, 18, 2));
        testa();
    }
}

void RelTitulos::colunasObservacao()
{
    proxima();
    texto(10, QStringLiteral("OBSERVACAO"));
    texto(42, QStringLiteral("OBS. 2"));
}

void RelTitulos::colunasBaixas(int colunaValorPago, int colunaDevedor)
{
    proxima();
    texto(11, QStringLiteral("HISTORICOS"));
    texto(36, QStringLiteral("DT PAGTO"));
    texto(colunaValorPago, QStringLiteral("VALOR PAGO"));
    texto(colunaDevedor, QStringLiteral("DEVEDOR"));
}
