#include "titles/LoteContabil.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Tabela.h"

#include <QSet>

namespace {
const QString kLote = QStringLiteral("LOTECTB.DB");
const QString kItens = QStringLiteral("Loteictb.DB");
const QString kRegistros = QStringLiteral("LctoCtbBaixa.DB");

JanelaLancaContabil& janela()
{
    static JanelaLancaContabil j;
    return j;
}

// A new row of a batch table, read on `chave`, with the entry's batch fields set.
bool novaLinhaLote(Tabela& t, const LancamentoContabil& l, const QVariantList& chave, QString* erro)
{
    t.defineFaixa(chave, chave);
    if (!t.abre(erro))
        return false;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), l.filial);
    t.defineValor(QStringLiteral("Num_Lote"), l.numLote);
    t.defineValor(QStringLiteral("Tipo_Lote"), l.tipoLote);
    return true;
}

struct ChaveItem {
    int filial, numLote, tipoLote;
    qint64 autoinc;
};
}  // namespace

int NumeroLoteContabil(const QDate& dataCon)
{
    return dataCon.isValid() ? dataCon.toString(QStringLiteral("yyyyMMdd")).toInt() : 0;
}

bool BaixaLancaContabil(BaseDados& baseTitulos, const QString& contabil, int edicao, int codHisto, int tdocCod)
{
    if (contabil != QLatin1String("S") && contabil != QLatin1String("A"))
        return false;
    if (edicao == EdicaoSemHistorico7 && codHisto == HistoricoNaoContabilEdicao8)
        return false;
    QString erro;
    if (baseTitulos.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"), &erro)) {
        const QVariant lanca = Consulta::escalar(baseTitulos, QStringLiteral("SELECT LancaContabil FROM TIPOD_CC WHERE TDoc_Cod = ?"),
                                                 {tdocCod});
        if (lanca.isValid() && lanca.toString() == QLatin1String("N"))
            return false;
    }
    return true;
}

QList<LancamentoContabil> MontaLancamentosBaixa(const BaixaContabil& b, const QString& contabil,
                                                const QString& sistema, int lojaEmpresa, const QDate& hoje)
{
    QList<LancamentoContabil> r;
    const bool receber = sistema == QLatin1String("0");
    LancamentoContabil base;
    base.titulo = b.titulo;
    base.filial = b.titulo.filial;
    base.numLote = NumeroLoteContabil(b.dataCon);
    base.tipoLote = receber ? TipoLoteReceber : TipoLotePagar;
    base.codNegocio = b.codNegocio > 0 ? b.codNegocio : lojaEmpresa;
    base.dtMovim = b.dataCon;
    base.dtLancam = hoje;
    base.anoMes = b.dataCon.toString(QStringLiteral("yyyyMM"));
    base.valor = b.valor;
    base.documento = b.titulo.duplicata;
    base.numBaixa = b.numSeq;
    base.codClifor = b.titulo.codClifor;
    base.historico = b.descHisto + QStringLiteral(" - ") + b.titulo.duplicata + QLatin1Char(' ') + b.nomeCliente;

    if (contabil == QLatin1String("S")) {
        LancamentoContabil c = base;
        c.codReduz = b.contratante >= 1 ? b.contratante : b.titulo.codClifor;
        const bool debito = b.tipoContabil == QLatin1String("D");
        // Receivables credit the customer, payables debit the supplier; a discount swaps them.
        c.dC = (receber != debito) ? QStringLiteral("1") : QStringLiteral("0");
        if (b.tipoHisto == QLatin1String("2") && b.tipoContabil == QLatin1String("J") && b.ctaJuros > 0)
            c.codReduz = b.ctaJuros;
        r << c;
    }
    if ((contabil == QLatin1String("S") || contabil == QLatin1String("A")) && b.codContab != 0) {
        LancamentoContabil p = base;
        p.codReduz = b.codContab;
        p.cheque = b.nrCheque;
        p.dC = receber ? QStringLiteral("0") : QStringLiteral("1");
        p.contrapartida = true;
        r << p;
    }
    return r;
}

void DefineJanelaLancaContabil(JanelaLancaContabil j) { janela() = std::move(j); }

void ConfirmaLancamentoContabil(LancamentoContabil& l)
{
    if (janela())
        janela()(l);
}

BaseDados& BaseLoteContabil(BaseDados& baseTitulos, const QString& pastaEmpresaContabil)
{
    if (!pastaEmpresaContabil.isEmpty())
        if (BaseDados* b = BaseDados::daPasta(pastaEmpresaContabil))
            return *b;
    const QString pasta = Sessao().DiretorioContabilidade;
    if (!pasta.isEmpty())
        if (BaseDados* b = BaseDados::daPasta(pasta))
            return *b;
    return baseTitulos;
}

bool GravaLancamentosBaixa(BaseDados& baseLote, QList<LancamentoContabil>& lancamentos, QString* erro)
{
    if (lancamentos.isEmpty())
        return true;
    if (!baseLote.garanteDeclarada(kLote, erro) || !baseLote.garanteDeclarada(kItens, erro)
        || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    QSet<QString> cabecalhos;
    for (LancamentoContabil& l : lancamentos) {
        const QVariantList lote{l.filial, l.numLote, l.tipoLote};
        const QString chaveLote = QStringLiteral("%1/%2/%3").arg(l.filial).arg(l.numLote).arg(l.tipoLote);
        if (!cabecalhos.contains(chaveLote)) {
            // The first settlement of the day creates the header; another desk may be doing
            // the same right now, and whichever comes second leaves the header as it is.
            Tabela cab(baseLote, kLote);
            if (!novaLinhaLote(cab, l, lote, erro))
                return false;
            cab.defineValor(QStringLiteral("Dt_Movim"), l.dtMovim);
            if (!cab.gravaSeAusente(nullptr, erro))
                return false;
            cabecalhos.insert(chaveLote);
        }

        Tabela itens(baseLote, kItens);
        if (!novaLinhaLote(itens, l, lote, erro))
            return false;
        itens.defineValor(QStringLiteral("CodNegocio"), l.codNegocio);
        itens.defineValor(QStringLiteral("Dt_Movim"), l.dtMovim);
        itens.defineValor(QStringLiteral("Dt_Lancam"), l.dtLancam);
        itens.defineValor(QStringLiteral("Ano_Mes"), l.anoMes);
        itens.defineValor(QStringLiteral("Cod_Reduz"), l.codReduz);
        itens.defineValor(QStringLiteral("Vlr_Contab"), l.valor);
        itens.defineValor(QStringLiteral("D_C"), l.dC);
        itens.defineValor(QStringLiteral("Documento"), l.documento);
        itens.defineValor(QStringLiteral("Num_Baixa"), l.numBaixa);
        itens.defineValor(QStringLiteral("Cod_Clifor"), l.codClifor);
        itens.defineValor(QStringLiteral("Historico"), l.historico);
        itens.defineValor(QStringLiteral("Cheque"), l.cheque);
        if (!itens.grava(erro))
            return false;
        l.autoincremento = itens.inteiro(QStringLiteral("Autoincremento"));
        if (l.autoincremento <= 0) {
            DefineErro(erro, QStringLiteral("Lançamento contábil gravado sem número"));
            return false;
        }

        Tabela reg(baseLote, kRegistros);
        const QVariantList chave{l.filial, l.numLote, l.tipoLote, l.autoincremento};
        if (!novaLinhaLote(reg, l, chave, erro))
            return false;
        reg.defineValor(QStringLiteral("Autoincremento"), l.autoincremento);
        reg.defineValor(QStringLiteral("Fil_Titulo"), l.titulo.filial);
        reg.defineValor(QStringLiteral("SISTEMA"), l.titulo.sistema);
        reg.defineValor(QStringLiteral("Cod_Clifor"), l.titulo.codClifor);
        reg.defineValor(QStringLiteral("DUPLICATA"), l.titulo.duplicata);
        reg.defineValor(QStringLiteral("DATA_ENT"), l.titulo.dataEnt);
        reg.defineValor(QStringLiteral("Num_Seq"), l.numBaixa);
        reg.defineValor(QStringLiteral("Tipo"), l.contrapartida ? QStringLiteral("P") : QStringLiteral("C"));
        if (!reg.grava(erro))
            return false;
    }
    return true;
}

bool RemoveLancamentosBaixa(BaseDados& baseLote, BaseDados& baseTitulos, const ChaveDuplicata& t, int sequencia,
                            QString* erro)
{
    if (!baseLote.garanteDeclarada(kItens, erro) || !baseLote.garanteDeclarada(kRegistros, erro))
        return false;
    QList<ChaveItem> apagar;
    {
        Consulta q(baseLote,
                   QStringLiteral("SELECT Filial, Num_Lote, Tipo_Lote, Autoincremento FROM LctoCtbBaixa "
                                  "WHERE Fil_Titulo = ? AND SISTEMA = ? AND Cod_Clifor = ? AND DUPLICATA = ? "
                                  "AND DATA_ENT = ? AND Num_Seq = ?"),
                   {t.filial, t.sistema, t.codClifor, t.duplicata, t.dataEnt, sequencia});
        if (!q.executa(erro))
            return false;
        while (q.proximo())
            apagar << ChaveItem{int(q.valor(0).toInt()), int(q.valor(1).toInt()), int(q.valor(2).toInt()),
                                q.valor(3).toLongLong()};
    }
    // Entries booked before our records existed: the old match, only when it cannot reach
    // another title (same branch, customer and number, another entry date or ledger).
    QList<ChaveItem> antigos;
    {
        Consulta q(baseLote,
                   QStringLiteral("SELECT l.Filial, l.Num_Lote, l.Tipo_Lote, l.Autoincremento FROM Loteictb l "
                                  "WHERE l.Filial = ? AND l.Cod_Clifor = ? AND l.Documento = ? AND l.Num_Baixa = ? "
                                  "AND NOT EXISTS (SELECT 1 FROM LctoCtbBaixa r WHERE r.Filial = l.Filial "
                                  "AND r.Num_Lote = l.Num_Lote AND r.Tipo_Lote = l.Tipo_Lote "
                                  "AND r.Autoincremento = l.Autoincremento)"),
                   {t.filial, t.codClifor, t.duplicata, sequencia});
        if (!q.executa(erro))
            return false;
        while (q.proximo())
            antigos << ChaveItem{int(q.valor(0).toInt()), int(q.valor(1).toInt()), int(q.valor(2).toInt()),
                                 q.valor(3).toLongLong()};
    }
    if (!antigos.isEmpty()) {
        if (!baseTitulos.garanteDeclarada(QStringLiteral("BAIXADPL.DB"), erro))
            return false;
        QString e;
        const QVariant outros = Consulta::escalar(
            baseTitulos,
            QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Filial = ? AND Cod_Clifor = ? AND DUPLICATA = ? "
                           "AND Num_Seq = ? AND NOT (SISTEMA = ? AND DATA_ENT = ?)"),
            {t.filial, t.codClifor, t.duplicata, sequencia, t.sistema, t.dataEnt}, &e);
        if (!outros.isValid()) {
            DefineErro(erro, e);
            return false;
        }
        if (outros.toLongLong() == 0)
            apagar << antigos;
    }
    for (const ChaveItem& c : apagar) {
        const QVariantList v{c.filial, c.numLote, c.tipoLote, c.autoinc};
        Consulta item(baseLote, QStringLiteral("DELETE FROM Loteictb WHERE Filial = ? AND Num_Lote = ? AND Tipo_Lote = ? "
                                               "AND Autoincremento = ?"), v);
        if (!item.executa(erro))
            return false;
        Consulta reg(baseLote, QStringLiteral("DELETE FROM LctoCtbBaixa WHERE Filial = ? AND Num_Lote = ? "
                                              "AND Tipo_Lote = ? AND Autoincremento = ?"), v);
        if (!reg.executa(erro))
            return false;
    }
    return true;
}
