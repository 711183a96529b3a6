/*
 * Builds SQL for settlement totals and for settlements without a history entry, and settles a list
 * of titles one by one. Each title is locked, its open amount worked out and its due date checked.
 * Then a single settlement line for the whole open amount, dated on the due date, is written. A
 * failure at any step shows a message and moves on to the next title.
 */
#include "collection/remittance/BaixaRemessa.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/Duplicatas.h"
#include "titles/GravaBaixa.h"

// Per title, sums VALOR over settlements whose history type is '1' and joins back to the row with
// the highest Num_Seq to expose its DATA_PAG as UltimoPagamento. Binds Filial and SISTEMA, plus a
// cutoff date when ateData is true.
QString SqlTotaisBaixa(bool ateData)
{
    return QStringLiteral(
               "(SELECT g.Filial, g.SISTEMA, g.Cod_Clifor, g.DUPLICATA, g.DATA_ENT, g.TotalBaixado, u.DATA_PAG AS UltimoPagamento "
               "FROM (SELECT b.Filial, b.SISTEMA, b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT, SUM(b.VALOR) AS TotalBaixado, "
               "MAX(b.Num_Seq) AS UltimaSeq FROM BAIXADPL b JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo "
               "WHERE b.Filial = ? AND b.SISTEMA = ? AND h.TIPO_HISTO = '1'")
           + (ateData ? QStringLiteral(" AND b.DATA_PAG <= ?") : QString())
           + QStringLiteral(
               " GROUP BY b.Filial, b.SISTEMA, b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT) g "
               "JOIN BAIXADPL u ON u.Filial = g.Filial AND u.SISTEMA = g.SISTEMA AND u.Cod_Clifor = g.Cod_Clifor "
               "AND u.DUPLICATA = g.DUPLICATA AND u.DATA_ENT = g.DATA_ENT AND u.Num_Seq = g.UltimaSeq)");
}

// Binds Filial and SISTEMA; yields settlement rows whose Cod_Histo has no matching HISTCC row.
QString SqlBaixasSemHistorico()
{
    return QStringLiteral("SELECT b.Cod_Clifor, b.DUPLICATA, b.DATA_ENT, b.Num_Seq FROM BAIXADPL b "
                          "WHERE b.Filial = ? AND b.SISTEMA = ? AND NOT EXISTS "
                          "(SELECT 1 FROM HISTCC h WHERE h.Cod_Histo = b.Cod_Histo)");
}

int BaixaTitulosRemessa(BaseDados& base, const QList<ChaveDuplicata>& titulos, int codHisto)
{
    // A zero code falls back to the lowest history code in HISTCC.
    if (codHisto == 0)
        codHisto = Consulta::escalar(base, QStringLiteral("SELECT MIN(Cod_Histo) FROM HISTCC")).toInt();
    int baixados = 0;
    for (const ChaveDuplicata& k : titulos) {
        const QString nome = QStringLiteral("Duplicata: ") + k.duplicata + QStringLiteral(" / Cliente: ")
                             + QString::number(k.codClifor);
        TituloTravado travado(base, k);
        QString erro;
        // A lock failure skips only this title; the remaining titles are still processed.
        if (!travado.trava(&erro)) {
            Dialogo().aviso(nome + QStringLiteral(" não baixada") + (erro.isEmpty() ? QString() : QStringLiteral(": ") + erro));
            continue;
        }
        const Tabela& t = travado.titulo();
        const Dinheiro aberto = ValorEmAberto(base, k, t.dinheiro(QStringLiteral("VALOR")), &erro);
        if (!erro.isEmpty()) {
            Dialogo().erro(nome + QStringLiteral(" não baixada: ") + erro);
            continue;
        }
        // Only a positive open amount is settled; zero or negative means nothing is left to pay.
        switch (aberto.sinal()) {
        case Dinheiro::Sinal::Negativo:
        case Dinheiro::Sinal::Zero:
            Dialogo().aviso(nome + QStringLiteral(" já baixada."));
            continue;
        case Dinheiro::Sinal::ForaDoLimite:
            Dialogo().erro(nome + QStringLiteral(" não baixada: ") + MensagemValorForaDoLimite);
            continue;
        case Dinheiro::Sinal::Positivo:
            break;
        }
        const QDate vencimento = t.data(QStringLiteral("DATA_VEN"));
        // A due date rejected by the FINANCEIRO processing-date check skips the title.
        if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), vencimento)) {
            Dialogo().aviso(nome + QStringLiteral(" não baixada: vencimento anterior à data de processamento."));
            continue;
        }
        BaixaPreparada p;
        p.titulo = k;
        p.base = &base;
        p.liberaSpc = false;
        p.liberaTravaNoCommit = true;
        ColunasBaixa c;
        c.tdocCod = int(t.inteiro(QStringLiteral("TDoc_Cod")));
        c.codHisto = codHisto;
        c.dataCon = c.dataPag = c.dataLanc = vencimento;
        c.valor = aberto;
        c.codBanco = int(t.inteiro(QStringLiteral("Cod_Banco")));
        LinhaBaixaPreparada l;
        l.campos = c.mapa();
        p.linhas << l;
        ResultadoBaixa r;
        const bool ok = GravaBaixaPreparada(p, &r, &erro);
        MostraAvisosBaixa(r.avisos);
        if (!ok) {
            Dialogo().erro(nome + QStringLiteral(" não baixada: ") + erro);
            continue;
        }
        ++baixados;
    }
    // Counts only titles whose settlement was written; every skipped title is left out.
    return baixados;
}
