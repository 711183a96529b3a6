#include "titles/BaixaVariantes.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"

ConfiguracaoBaixa LeConfiguracaoBaixa(BaseDados& base, int filial)
{
    ConfiguracaoBaixa c;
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
    LinhaBaixaPreparada r;
    QVariantMap& c = r.campos;
    c.insert(QStringLiteral("DATA_PAG"), l.dataPag);
    c.insert(QStringLiteral("DATA_CON"), l.dataCon);
    c.insert(QStringLiteral("DATA_LANC"), l.dataLanc.isValid() ? l.dataLanc : QDate::currentDate());
    c.insert(QStringLiteral("VALOR"), l.valor.paraVariant());
    c.insert(QStringLiteral("Cod_Histo"), l.codHisto);
    c.insert(QStringLiteral("Cod_Caixa"), l.codCaixa);
    c.insert(QStringLiteral("TDoc_Cod"), l.tdocCod);
    c.insert(QStringLiteral("Reduzido"), l.reduzido);
    c.insert(QStringLiteral("CodHisBx1"), l.codHisBx1);
    c.insert(QStringLiteral("CodHisBx2"), l.codHisBx2);
    c.insert(QStringLiteral("Contr_Redu"), l.contrRedu);
    c.insert(QStringLiteral("Cod_Contab"), l.codContab);
    c.insert(QStringLiteral("Cod_Banco"), l.codBanco);
    c.insert(QStringLiteral("NR_CHEQUE"), l.nrCheque);
    c.insert(QStringLiteral("OBS1"), l.obs1);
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
    r.dialogo = false;
    return r;
}

QList<LancamentoContabil> LancamentosVariante(const ChaveDuplicata& t, const LinhaVariante& l, const HistoricoBaixa& h,
                                              const RegraLancamento& regra, int lojaEmpresa)
{
    BaixaContabil b;
    b.titulo = t;
    b.valor = l.valor;
    b.codHisto = l.codHisto;
    b.descHisto = h.descricao;
    b.tipoHisto = h.tipoHisto;
    b.tipoContabil = h.tipoContabil;
    b.ctaJuros = h.ctaJuros;
    b.codContab = l.codContab;
    b.dataCon = l.dataCon;
    return MontaLancamentosBaixa(b, QStringLiteral("S"), t.sistema, lojaEmpresa, QDate::currentDate(), regra);
}
