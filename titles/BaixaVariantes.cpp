/*
 * Turns a variant's settlement row into what the shared posting path takes: the branch's CRECFG
 * settings, the row's column map, a booking rule with every option off, and the accounting entries
 * built from the row's value, history and dates.
 */
#include "titles/BaixaVariantes.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"

ConfiguracaoBaixa LeConfiguracaoBaixa(BaseDados& base, int filial)
{
    ConfiguracaoBaixa c;
    // When CRECFG cannot be declared, or the branch has no row, the defaults come back: contabil
    // empty and taxaMes 0.
    if (!base.garanteDeclarada(QStringLiteral("CRECFG.DB")))
        return c;
    Consulta q(base, QStringLiteral("SELECT Contabil, Taxa_Mes FROM CRECFG WHERE Filial = ?"), {filial});
    if (q.executa() && q.proximo()) {
        c.contabil = q.valor(0).toString();
        c.taxaMes = q.valor(1).toDouble();
    }
    return c;
}

LinhaBaixaPreparada PreparaLinha(const LinhaVariante& l)
{
    ColunasBaixa c;
    c.dataPag = l.dataPag;
    c.dataCon = l.dataCon;
    // A row without a valid entry date is entered with today's date.
    c.dataLanc = l.dataLanc.isValid() ? l.dataLanc : QDate::currentDate();
    c.valor = l.valor;
    c.codHisto = l.codHisto;
    c.codCaixa = l.codCaixa;
    c.tdocCod = l.tdocCod;
    c.reduzido = l.reduzido;
    c.codHisBx1 = l.codHisBx1;
    c.codHisBx2 = l.codHisBx2;
    c.contrRedu = l.contrRedu;
    c.codContab = l.codContab;
    c.codBanco = l.codBanco;
    c.nrCheque = l.nrCheque;
    c.obs1 = l.obs1;
    LinhaBaixaPreparada r;
    r.campos = c.mapa();
    return r;
}

RegraLancamento RegraLancamentoVariantes()
{
    RegraLancamento r;
    r.bookaContabilA = false;
    r.contratante = false;
    r.nomeNoCliente = false;
    r.nomeNaContrapartida = false;
    r.trocaD = false;
    r.chequeNaContrapartida = false;
    return r;
}

QList<LancamentoContabil> LancamentosVariante(const ChaveDuplicata& t, const LinhaVariante& l, const HistoricoBaixa& h,
                                              const RegraLancamento& regra, int lojaEmpresa)
{
    // The row's accounting code and accounting date replace what ContabilDaLinha derived; the
    // entries are then built with "S" and today's date.
    BaixaContabil b = ContabilDaLinha(t, l.valor, l.codHisto, h);
    b.codContab = l.codContab;
    b.dataCon = l.dataCon;
    return MontaLancamentosBaixa(b, QStringLiteral("S"), t.sistema, lojaEmpresa, QDate::currentDate(), regra);
}
