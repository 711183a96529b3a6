#include "DemoLojas.h"

#include "DemoRegistros.h"
#include "DemoTitulos.h"
#include "core/Consulta.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDate>

namespace {
bool grava(Tabela& t, QString* erro)
{
    if (t.grava(erro))
        return true;
    t.cancela();
    return false;
}

// Cashier 9 is no salesperson of the demo (salespeople 1 to 3).
constexpr int kCaixaSemVendedor = 9;
}  // namespace

namespace {
bool preencheListagens(BaseDados& b, const QList<int>& filiais, QString* erro);
}

bool PreencheListagensDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    if (!b.iniciaOperacao(erro))
        return false;
    if (!preencheListagens(b, filiais, erro)) {
        b.desfazOperacao();
        return false;
    }
    return b.confirmaOperacao(erro);
}

namespace {
bool preencheListagens(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    // Values of the registries' dollar (currency 2) for every day around the demo's due dates.
    Tabela valores(b, QStringLiteral("VALORES.DB"));
    if (!valores.abre(erro))
        return false;
    for (int d = -60; d <= 60; ++d) {
        valores.insere();
        valores.defineValor(QStringLiteral("Cod_Moeda"), 2);
        valores.defineValor(QStringLiteral("Data"), hoje.addDays(d));
        valores.defineValor(QStringLiteral("Valor"), 5.0 + (d + 60) / 100.0);
        if (!grava(valores, erro))
            return false;
    }
    // The duplicata takes part in the auxiliary day book.
    if (!b.executa(QStringLiteral("UPDATE TIPOD_CC SET TDOC_DAUX = 'S' WHERE TDoc_Cod = 1"), {}, erro))
        return false;
    // Titles with a cash-flow account and a cost centre (the synthetic listings read them).
    if (!b.executa(QStringLiteral("UPDATE Duplicat SET Reduzido = 5, Cod_CCusto = 1 + (Cod_Clifor % 3)"), {}, erro))
        return false;
    // Customers with a concept valid for a month (the credit listing reads them).
    if (!b.executa(QStringLiteral("UPDATE Clifor SET Cod_Conc = 1, DT_VALCONC = ?, MAXDIASATR = 30, DTINILIMAT = ?"),
                   {hoje.addDays(30), hoje.addDays(-335)}, erro))
        return false;
    // One open title of each branch takes a settlement of every history, the last by a cashier.
    Tabela baixas(b, QStringLiteral("BAIXADPL.DB"));
    if (!baixas.abre(erro))
        return false;
    for (int filial : filiais) {
        Consulta q(b, QStringLiteral("SELECT Cod_Clifor, DUPLICATA, DATA_ENT, DATA_VEN FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                     "AND DUPLICATA = ?"),
                   {filial, QStringLiteral("0"), QStringLiteral("NF5001/3")});
        if (!q.executa(erro))
            return false;
        if (!q.proximo())
            continue;
        const ChaveDuplicata k{filial, QStringLiteral("0"), static_cast<int>(q.inteiro(QStringLiteral("Cod_Clifor"))),
                               q.texto(QStringLiteral("DUPLICATA")), q.data(QStringLiteral("DATA_ENT"))};
        const QDate venc = q.data(QStringLiteral("DATA_VEN"));
        const QVariantList chave = k.valores();
        const QStringList campos = baixas.declaracao().chave;
        for (int hist = 1; hist <= 7; ++hist) {
            baixas.insere();
            for (int i = 0; i < campos.size() - 1; ++i)
                baixas.defineValor(campos.at(i), chave.at(i));
            baixas.defineValor(QStringLiteral("Num_Seq"), ProximaSequenciaBaixa(b, k));
            const QDate pagamento = venc.addDays(hist - 40);
            baixas.defineValor(QStringLiteral("DATA_PAG"), pagamento);
            baixas.defineValor(QStringLiteral("DATA_CON"), pagamento);
            baixas.defineValor(QStringLiteral("DATA_LANC"), pagamento);
            baixas.defineValor(QStringLiteral("VALOR"), 10.0 * hist);
            baixas.defineValor(QStringLiteral("Cod_Histo"), hist);
            baixas.defineValor(QStringLiteral("TDoc_Cod"), 1);
            baixas.defineValor(QStringLiteral("PAGOVEND"), QStringLiteral("ADM"));
            baixas.defineValor(QStringLiteral("OBS1"), QStringLiteral("BAIXA DE DEMONSTRACAO %1").arg(hist));
            baixas.defineValor(QStringLiteral("Cod_Caixa"), hist == 7 ? kCaixaSemVendedor : 1);
            if (!grava(baixas, erro))
                return false;
        }
        if (!RecalculaSaldoDuplicata(k, &b))
            return false;
    }
    return true;
}

}  // namespace

bool CriaLojasRedeDemo(const QString& pastaRede, int filial, QString* erro)
{
    for (int n = 1; n <= 7; ++n) {
        const QString pasta = pastaRede + QStringLiteral("LOJA%1").arg(n, 2, 10, QLatin1Char('0'));
        if (!BaseDados::criaBasePasta(pasta, erro))
            return false;
        BaseDados b;
        if (!b.abrePasta(pasta, erro))
            return false;
        // One transaction per store: the demo is built, not posted row by row.
        if (!b.iniciaOperacao(erro))
            return false;
        if (!PreencheRegistrosDemo(b, {filial}, erro) || !PreencheTitulosDemo(b, {filial}, erro)) {
            b.desfazOperacao();
            return false;
        }
        if (!b.confirmaOperacao(erro))
            return false;
    }
    return true;
}
