#include "titles/BaixaVariantes.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"
#include "titles/BaixaDuplicata.h"
#include "titles/Duplicatas.h"
#include "titles/SpcRecibos.h"

#include <QTime>

namespace {
bool falha(QString* erro, const QString& texto)
{
    if (erro && erro->isEmpty())
        *erro = texto;
    return false;
}

void preenche(Tabela& b, const ChaveDuplicata& t, const LinhaPlano& l)
{
    b.defineValor(QStringLiteral("Filial"), t.filial);
    b.defineValor(QStringLiteral("SISTEMA"), t.sistema);
    b.defineValor(QStringLiteral("Cod_Clifor"), t.codClifor);
    b.defineValor(QStringLiteral("DUPLICATA"), t.duplicata);
    b.defineValor(QStringLiteral("DATA_ENT"), t.dataEnt);
    b.defineValor(QStringLiteral("Num_Seq"), l.numSeq);
    b.defineValor(QStringLiteral("DATA_PAG"), l.dataPag);
    b.defineValor(QStringLiteral("DATA_CON"), l.dataCon);
    b.defineValor(QStringLiteral("DATA_LANC"), l.dataLanc.isValid() ? l.dataLanc : QDate::currentDate());
    b.defineValor(QStringLiteral("VALOR"), l.valor);
    b.defineValor(QStringLiteral("Cod_Histo"), l.codHisto);
    b.defineValor(QStringLiteral("Cod_Caixa"), l.codCaixa);
    b.defineValor(QStringLiteral("TDoc_Cod"), l.tdocCod);
    b.defineValor(QStringLiteral("Reduzido"), l.reduzido);
    b.defineValor(QStringLiteral("Cod_Contab"), l.codContab);
    b.defineValor(QStringLiteral("Cod_Banco"), l.codBanco);
    b.defineValor(QStringLiteral("OBS1"), l.obs1);
}
}  // namespace

bool GravaPlanoBaixa(BaseDados& base, PlanoBaixa& p, QString* erro)
{
    const ChaveDuplicata& chave = p.titulo;
    int seq = p.seqAlterada;
    if (seq <= 0) {
        seq = ProximaSequenciaBaixa(base, chave, erro);
        if (seq <= 0)
            return falha(erro, QStringLiteral("Sequência da baixa não obtida"));
        if (p.exigeSemBaixas && seq != 1) {
            p.ignorada = true;
            return true;
        }
    }
    EtapaBaixa(QStringLiteral("sequencia"));
    for (int i = 0; i < p.linhas.size(); ++i) {
        LinhaPlano& l = p.linhas[i];
        Tabela b(base, QStringLiteral("BAIXADPL.DB"));
        if (i == 0 && p.seqAlterada > 0) {
            l.numSeq = p.seqAlterada;
        } else {
            // A change's extra rows go after the title's last settlement.
            l.numSeq = i == 0 || p.seqAlterada <= 0 ? seq + i : ProximaSequenciaBaixa(base, chave, erro);
        }
        QVariantList k = chave.valores();
        k << l.numSeq;
        b.defineFaixa(k, k);
        if (!b.abre(erro))
            return false;
        if (i == 0 && p.seqAlterada > 0) {
            if (b.vazia() || !b.edita(erro))
                return falha(erro, QStringLiteral("A baixa foi excluída por outro usuário"));
        } else {
            b.insere();
        }
        preenche(b, chave, l);
        if (!b.grava(erro)) {
            b.cancela();
            return false;
        }
        EtapaBaixa(QStringLiteral("baixa"));
    }
    if (p.deveJuro
        && !base.executa(QStringLiteral("UPDATE Duplicat SET DEVE_JURO = ? WHERE Filial = ? AND SISTEMA = ? "
                                        "AND Cod_Clifor = ? AND DUPLICATA = ? AND DATA_ENT = ?"),
                         QVariantList{QStringLiteral("S")} + chave.valores(), erro))
        return false;
    if (!RecalculaSaldoDuplicata(chave, &base))
        return falha(erro, QStringLiteral("Saldo da duplicata não recalculado"));
    EtapaBaixa(QStringLiteral("saldo"));
    if (p.liberaSpc && !LiberaSpcTitulo(base, chave, &p.lembreteSpc, erro))
        return false;
    if (&BaseLoteContabil(base) == &base && !GravaLotePlanoBaixa(base, base, p, erro))
        return false;
    if (!p.janelaLog.isEmpty()) {
        const DadosSessao& s = Sessao();
        GravaLogSistema(s.CodigoFilial, p.janelaLog, p.acaoLog, s.CodigoUsuario, QString(), p.textoLog);
    }
    EtapaBaixa(QStringLiteral("log"));
    return true;
}

bool GravaLotePlanoBaixa(BaseDados& baseLote, BaseDados& baseTitulos, PlanoBaixa& p, QString* erro)
{
    QList<LancamentoContabil> todos;
    for (int i = 0; i < p.lancamentos.size() && i < p.linhas.size(); ++i) {
        if (p.removeLancamentos && !RemoveLancamentosBaixa(baseLote, baseTitulos, p.titulo, p.linhas[i].numSeq, erro))
            return false;
        for (LancamentoContabil l : p.lancamentos[i]) {
            l.numBaixa = p.linhas[i].numSeq;
            todos << l;
        }
    }
    if (!GravaLancamentosBaixa(baseLote, todos, erro))
        return false;
    EtapaBaixa(QStringLiteral("lote"));
    return true;
}

HistoricoBaixa LeHistoricoBaixa(BaseDados& base, int codHisto)
{
    HistoricoBaixa h;
    if (!base.garanteDeclarada(QStringLiteral("HISTCC.DB")))
        return h;
    Consulta q(base, QStringLiteral("SELECT DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil, Cta_Juros FROM HISTCC "
                                    "WHERE Cod_Histo = ?"),
               {codHisto});
    if (q.executa() && q.proximo()) {
        h.existe = true;
        h.descricao = q.texto(QStringLiteral("DESC_HISTO"));
        h.tipoHisto = q.valor(1).toString();
        h.deveHisto = q.valor(2).toString();
        h.tipoContabil = q.valor(3).toString();
        h.ctaJuros = q.valor(4).toInt();
    }
    return h;
}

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

QList<LancamentoContabil> LancamentosVariante(const ChaveDuplicata& t, const LinhaPlano& l, const QString& descHisto,
                                              int contaCliente, int lojaEmpresa)
{
    BaixaContabil b;
    b.titulo = t;
    b.valor = l.valor;
    b.codHisto = l.codHisto;
    b.descHisto = descHisto;
    b.codContab = l.codContab;
    b.dataCon = l.dataCon;
    QList<LancamentoContabil> r = MontaLancamentosBaixa(b, QStringLiteral("S"), t.sistema, lojaEmpresa);
    const bool receber = t.sistema == QLatin1String("0");
    for (LancamentoContabil& x : r) {
        x.historico = descHisto + QStringLiteral(" - ") + t.duplicata;
        x.cheque.clear();
        if (!x.contrapartida) {
            x.codReduz = contaCliente;
            x.dC = receber ? QStringLiteral("1") : QStringLiteral("0");
        }
    }
    return r;
}
