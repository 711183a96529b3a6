/*
 * Prints the "TITULOS POR ADITIVO" listing on the text printer. The aditivo's date and monthly
 * rate are read first, then its titles joined to Duplicat and Clifor in due-date order. Each row
 * is printed under a header that Cabecalho repeats whenever the page fills, while the seven value
 * columns are summed into a total line. Sessao().NumeroPagina and LinhaAtual are the page state
 * that the loop and Cabecalho share.
 */
#include "factoring/TitulosPorAditivo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"

namespace {

// A new page: the previous one output in its copies first.
void Cabecalho(const QString& codAditiv, const QDate& dataCad, Dinheiro taxaMes, int copias)
{
    // NumeroPagina is zero only before the first header, so the first call sets it to 1 and has no
    // earlier page to output.
    if (Sessao().NumeroPagina > 0)
        DescarregaPaginaCopias(copias);
    else
        Sessao().NumeroPagina = 1;
    LimpaPagina();
    CabecalhoPadrao(QStringLiteral("TITULOS POR ADITIVO"),
                     QStringLiteral("ADITIVO Nr: ") + QString::number(codAditiv.toLongLong()) + QStringLiteral("   DE: ")
                         + dataCad.toString(QStringLiteral("dd/MM/yyyy")) + QStringLiteral("   TAXA MENSAL: ")
                         + FormataPadrao(u"%8.4n", taxaMes));
    ImprimeTexto(6, 1, QStringLiteral("Sacado"));
    ImprimeTexto(6, 34, QStringLiteral("Documento  Vencimento        Valor     Desagio   Comissao   Txa.Cobr        IOF  IOF COMP.      Liquido"));
    ImprimeTexto(7, 1, QString(136, QLatin1Char('-')));
    Sessao().LinhaAtual = 8;
}

}  // namespace

bool ImprimeTitulosPorAditivo(BaseDados& base, int filial, const QString& cod, int copias)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Aditivo.DB"), QStringLiteral("Aditdupl.DB"),
                                 QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta a(base, QStringLiteral("SELECT Data_Cad, Taxa_Mes FROM Aditivo WHERE Filial = ? AND Cod_Aditiv = ?"), {filial, cod});
    if (!a.executa(&erro) || !a.proximo()) {
        // An empty `erro` means the query ran but found no row, so the not-found message is shown
        // instead.
        Dialogo().erro(erro.isEmpty() ? QStringLiteral("Aditivo não encontrado: ") + cod : erro);
        return false;
    }
    const QDate dataCad = a.data(QStringLiteral("Data_Cad"));
    const Dinheiro taxaMes = a.dinheiro(QStringLiteral("Taxa_Mes"));
    Consulta q(base, QStringLiteral("SELECT C.NOME, D.DUPLICATA, D.DATA_VEN, D.VALOR, D.Vlr_Desag, D.Vlr_AdVal, D.Taxa_Cobr, "
                                    "D.Vlr_IOF, D.Vlr_CPMF FROM Aditdupl A JOIN Duplicat D ON D.Filial = A.Filial "
                                    "AND D.SISTEMA = A.SISTEMA AND D.Cod_Clifor = A.Cod_Clifor AND D.DUPLICATA = A.DUPLICATA "
                                    "AND D.DATA_ENT = A.DATA_ENT LEFT JOIN Clifor C ON C.Filial = D.Filial "
                                    "AND C.Cod_Clifor = D.Cod_Clifor WHERE A.Aditivo = ? AND A.Filial = ? "
                                    "ORDER BY D.DATA_VEN, D.DUPLICATA"),
               {cod, filial});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    EscolheImpressora();
    EstadoImpressao& e = Impressao();
    DadosSessao& s = Sessao();
    s.NumeroPagina = 0;
    // LinhasPorPagina wins when set; otherwise the current TamanhoPagina is kept.
    const int tamanho = e.LinhasPorPagina > 0 ? e.LinhasPorPagina : e.TamanhoPagina;
    e.TamanhoPagina = tamanho;
    e.ColunasPagina = 136;
    s.LinhaAtual = 99;
    AbreImpressao();
    GravaLogSistema(s.CodigoFilial, QStringLiteral("FoTitPorAditivo"), QStringLiteral("R"), s.CodigoUsuario, QString(),
                    QStringLiteral("Relação de Títulos por Aditivo"));
    // Valor, Desagio, Comissao, Txa.Cobr, IOF, IOF COMP., Liquido.
    Dinheiro total[7];
    // Each column starts one past the end of the previous one: 56 + 12 = 68, then 69 + 11 = 80, 81
    // + 10 = 91, and so on up to 125 + 12 = 137.
    const int colunas[7] = {56, 69, 81, 92, 103, 114, 125};
    const int larguras[7] = {12, 11, 10, 10, 10, 10, 12};
    auto valores = [&](const Dinheiro (&v)[7], int linha) {
        for (int i = 0; i < 7; ++i)
            ImprimeTexto(linha, colunas[i], FormataValorN(v[i], larguras[i]));
    };
    while (q.proximo()) {
        // Four lines are kept free at the foot of the page.
        if (s.LinhaAtual > tamanho - 4)
            Cabecalho(cod, dataCad, taxaMes, copias);
        Dinheiro v[7];
        for (int i = 0; i < 6; ++i)
            v[i] = Dinheiro::deVariant(q.valor(3 + i));
        // The net is the value minus the other five amounts, e.g. 1000 − 3 − 20 − 10 − 5 − 2 =
        // 960.
        v[6] = v[0] - v[3] - v[1] - v[2] - v[4] - v[5];
        for (int i = 0; i < 7; ++i)
            total[i] += v[i];
        const int l = s.LinhaAtual;
        ImprimeTexto(l, 1, FormataPadrao(u"%-32.32s", q.valor(0).toString()));
        ImprimeTexto(l, 34, FormataPadrao(u"%-10.10s", q.valor(1).toString()));
        ImprimeTexto(l, 45, Consulta::dataDe(q.valor(2)).toString(QStringLiteral("dd/MM/yyyy")));
        valores(v, l);
        s.LinhaAtual = l + 1;
    }
    // With no titles the header is still printed, so the zero totals have a page to go on.
    if (s.NumeroPagina == 0)
        Cabecalho(cod, dataCad, taxaMes, copias);
    // Starting at column 56, the 81 dashes end at column 136, the page width.
    ImprimeTexto(s.LinhaAtual, 56, QString(81, QLatin1Char('-')));
    valores(total, s.LinhaAtual + 1);
    s.LinhaAtual += 2;
    DescarregaPaginaCopias(copias);
    FechaImpressao();
    return true;
}
