/*
 * Posts a prepared settlement: gravaTitulo writes its BAIXADPL rows, cheque, interest flag,
 * balance, credit-bureau release and audit line; GravaBaixaLote then writes its accounting batch
 * from the entries gravaTitulo has numbered. GravaBaixaPreparada runs both in one transaction with
 * dialogs deferred, and applies the pending batches only after the commit. The order matters: each
 * accounting entry takes its row's sequence, which exists only after gravaTitulo.
 */
#include "titles/GravaBaixa.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/GravacaoPreparada.h"
#include "core/GuardaOperacao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/LogSistema.h"
#include "core/Regional.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/ChequeCartao.h"
#include "titles/Duplicatas.h"
#include "titles/SpcRecibos.h"

namespace {
const QString kBaixas = QStringLiteral("BAIXADPL.DB");
}  // namespace

// Message text of a settlement, e.g. "da duplicata A-10 (cliente 5, entrada <date>, sequência 2)",
// used in the batch's descriptions.
QString NomeBaixa(const ChaveDuplicata& t, int seq)
{
    return QStringLiteral("da duplicata ") + t.duplicata + QStringLiteral(" (cliente ") + QString::number(t.codClifor)
         + QStringLiteral(", entrada ") + TextoData(t.dataEnt) + QStringLiteral(", sequência ") + QString::number(seq) + QLatin1Char(')');
}

// Only the fields that hold a value become columns, so an edit of an existing row leaves the
// others as stored.
QVariantMap ColunasBaixa::mapa() const
{
    QVariantMap m;
    const auto poe = [&m](const char* coluna, const auto& campo) {
        if (campo)
            m.insert(QLatin1String(coluna), QVariant::fromValue(*campo));
    };
    poe("DATA_PAG", dataPag);
    poe("DATA_CON", dataCon);
    poe("DATA_LANC", dataLanc);
    poe("Hora_Lanc", horaLanc);
    if (valor)
        m.insert(QStringLiteral("VALOR"), valor->paraVariant());
    poe("Cod_Histo", codHisto);
    poe("Cod_Caixa", codCaixa);
    poe("PAGOVEND", pagoVend);
    poe("TDoc_Cod", tdocCod);
    poe("Cod_Banco", codBanco);
    poe("TipoBaixa", tipoBaixa);
    poe("CodHisBx1", codHisBx1);
    poe("CodHisBx2", codHisBx2);
    poe("Reduzido", reduzido);
    poe("Contr_Redu", contrRedu);
    poe("Cod_Contab", codContab);
    poe("NR_CHEQUE", nrCheque);
    poe("DadirPagto", dadirPagto);
    poe("CodNegocio", codNegocio);
    poe("OBS1", obs1);
    poe("Obs2", obs2);
    return m;
}

BaixaContabil ContabilDaLinha(const ChaveDuplicata& titulo, Dinheiro valor, int codHisto, const HistoricoBaixa& h)
{
    BaixaContabil b;
    b.titulo = titulo;
    b.valor = valor;
    b.codHisto = codHisto;
    b.descHisto = h.descricao;
    b.tipoHisto = h.tipoHisto;
    b.tipoContabil = h.tipoContabil;
    b.ctaJuros = h.ctaJuros;
    return b;
}

// --- the posting routine

namespace {
bool gravaTitulo(BaseDados& base, BaixaPreparada& p, ResultadoBaixa* resultado, QString* erro)
{
    const ChaveDuplicata& chave = p.titulo;
    bool ok = true;
    // Once a step fails, ok stays false and no later step is recorded with Etapa; a step is
    // recorded only when all before it succeeded.
    auto passo = [&](bool sucesso, const QString& nomeEtapa) {
        if (ok && !sucesso)
            ok = false;
        if (ok)
            Etapa(QStringLiteral("baixa"), nomeEtapa);
        return ok;
    };
    int seq = p.numSeq;
    // Only a new settlement draws a sequence; an existing one keeps p.numSeq.
    // ProximaSequenciaBaixa returns 0 on failure.
    if (p.nova) {
        seq = ProximaSequenciaBaixa(base, chave, erro);
        if (!passo(seq > 0, QStringLiteral("sequencia")))
            return false;
    }
    if (!base.garanteDeclarada(kBaixas, erro))
        return false;
    std::optional<GravacaoPreparada> propria;
    GravacaoPreparada* baixas = nullptr;
    for (int i = 0; i < p.linhas.size(); ++i) {
        LinhaBaixaPreparada& l = p.linhas[i];
        // Rows take consecutive sequences: with seq 4 and three rows they become 4, 5 and 6.
        l.numSeq = seq + i;
        QVariantList k = chave.valores();
        k << l.numSeq;
        // The first row of an existing settlement is edited in place through a cursor on its exact
        // key; any further rows are inserted as new.
        if (i == 0 && !p.nova) {
            Tabela b(base, kBaixas);
            b.defineFaixa(k, k);
            if (!b.abre(erro))
                return false;
            if (b.vazia() || !b.edita(erro)) {
                if (erro && erro->isEmpty())
                    *erro = QStringLiteral("A baixa foi excluída por outro usuário");
                return false;
            }
            for (auto c = l.campos.cbegin(); c != l.campos.cend(); ++c)
                b.defineValor(c.key(), c.value());
            if (!passo(b.grava(erro), QStringLiteral("baixa"))) {
                b.cancela();
                return false;
            }
        } else {
            // A new row is written without reading its key first: a row already there refuses it.
            if (!baixas)
                baixas = &GravacaoDaVez(base, kBaixas, propria);
            static const QStringList kChave{QStringLiteral("Filial"),   QStringLiteral("SISTEMA"),
                                            QStringLiteral("Cod_Clifor"), QStringLiteral("DUPLICATA"),
                                            QStringLiteral("DATA_ENT"), QStringLiteral("Num_Seq")};
            if (!passo(baixas->insere(kChave + l.campos.keys(), k + l.campos.values(), erro), QStringLiteral("baixa")))
                return false;
        }
        // Each accounting entry takes its row's sequence, which GravaBaixaLote writes with it.
        for (LancamentoContabil& lc : l.lancamentos)
            lc.numBaixa = l.numSeq;
    }
    // p.numSeq becomes the first sequence, which GravaBaixaLote uses for its name and its
    // removals.
    p.numSeq = seq;
    if (resultado) {
        resultado->sequencia = seq;
        resultado->sequenciasExtras.clear();
        for (int i = 1; i < p.linhas.size(); ++i)
            resultado->sequenciasExtras << p.linhas[i].numSeq;
    }
    if (p.cheque && !passo(GravaChequeCartao(base, *p.cheque, erro), QStringLiteral("cheque")))
        return false;
    if (p.deveJuro) {
        Consulta u(base, QStringLiteral("UPDATE Duplicat SET DEVE_JURO = ? WHERE ") + ChaveDuplicata::condicao(),
                   QVariantList{QStringLiteral("S")} + chave.valores());
        if (!passo(u.executa(erro), QStringLiteral("titulo")))
            return false;
    }
    // New rows only: the balance read under the title's lock less those rows. A changed row
    // (or figures it cannot tell from) takes the recompute over every settlement.
    int descontado = 0;
    // Only a new settlement whose rows were inserted is deducted; the values pass through
    // paraGravar so they match what the insert stored.
    if (p.nova && baixas) {
        QList<BaixaParaSaldo> novas;
        const Tabela& colunas = baixas->tabela();
        for (const LinhaBaixaPreparada& l : std::as_const(p.linhas)) {
            BaixaParaSaldo b;
            b.valor = Dinheiro::deVariant(colunas.paraGravar(QStringLiteral("VALOR"), l.campos.value(QStringLiteral("VALOR"))));
            b.dataPag = Consulta::dataDe(colunas.paraGravar(QStringLiteral("DATA_PAG"), l.campos.value(QStringLiteral("DATA_PAG"))));
            b.codHisto = colunas.paraGravar(QStringLiteral("Cod_Histo"), l.campos.value(QStringLiteral("Cod_Histo"))).toInt();
            novas << b;
        }
        // -1 ends the posting; 0 leaves the recompute below to do the work.
        descontado = DescontaBaixasDoSaldo(base, chave, novas, erro, p.saldoConferido);
        if (descontado < 0) {
            passo(false, QStringLiteral("saldo"));
            return false;
        }
    }
    // A balance the rows cannot give is no balance to settle against: the whole posting goes.
    bool foraDoLimite = false;
    // A deduction already written skips the full recompute; otherwise a balance past the money
    // range is reported with the range message rather than the generic one.
    if (!passo(descontado > 0 || RecalculaSaldoDuplicata(chave, &base, QString(), &foraDoLimite), QStringLiteral("saldo"))) {
        if (foraDoLimite)
            DefineErro(erro, MensagemValorForaDoLimite);
        else if (erro && erro->isEmpty())
            *erro = QStringLiteral("Saldo da duplicata não recalculado");
        return false;
    }
    bool lembrete = false;
    // With a release rule only receivable titles (SISTEMA "0") are released; without one,
    // liberaSpc asks for the plain release.
    if (p.regraSpc) {
        if (chave.sistema == QLatin1String("0")
            && !passo(LiberaSpcTitulo(base, chave, &lembrete, erro, *p.regraSpc), QStringLiteral("spc")))
            return false;
    } else if (p.liberaSpc && !passo(LiberaSpc(base, chave, &lembrete, erro), QStringLiteral("spc"))) {
        return false;
    }
    if (resultado)
        resultado->lembreteSpc = lembrete;
    if (!p.janelaLog.isEmpty()) {
        const DadosSessao& s = Sessao();
        GravaLogSistema(s.CodigoFilial, p.janelaLog, p.acaoLog, s.CodigoUsuario, QString(), p.textoLog);
        // A failed audit line shows as an error; the caller's deferred dialogs count it.
        passo(true, QStringLiteral("log"));
    }
    return ok;
}
}  // namespace

// Short-circuits: a failure at any step skips the confirm, leaving the operation to be undone.
bool GravaBaixaTitulo(BaixaPreparada& p, ResultadoBaixa* resultado, QString* erro)
{
    BaseDados& base = p.base ? *p.base : BaseDados::Norvel();
    GuardaOperacao operacao(base, erro);
    return operacao.ativa() && gravaTitulo(base, p, resultado, erro) && operacao.confirma(erro);
}

bool GravaBaixaLote(BaixaPreparada& p, QString* erro)
{
    // The movement goes to baseMovimento, else the settlement's base, else the company database;
    // the batch goes to baseLote, else that same base.
    BaseDados& base = p.baseMovimento ? *p.baseMovimento : p.base ? *p.base : BaseDados::Norvel();
    BaseDados& baseLote = p.baseLote ? *p.baseLote : base;
    MovimentoLote m;
    m.loja = p.loja;
    if (p.removeAnteriores)
        m.remocoes.append({p.titulo, p.numSeq});
    for (const LinhaBaixaPreparada& l : p.linhas)
        m.lancamentos << l.lancamentos;
    m.somas = p.somas;
    const QString nome = NomeBaixa(p.titulo, p.numSeq) + (p.loja.isEmpty() ? QString() : QStringLiteral(" da loja ") + p.loja);
    m.descricao = QStringLiteral("baixa ") + nome;
    m.falha = QStringLiteral("A baixa ") + nome + QStringLiteral(" foi gravada, mas o lote contábil não: ");
    const bool ok = GravaMovimentoLote(base, baseLote, m, erro);
    // The "lote" step is recorded only when the batch had something to remove, book or add.
    if (ok && !(m.remocoes.isEmpty() && m.lancamentos.isEmpty() && m.somas.isEmpty()))
        Etapa(QStringLiteral("baixa"), QStringLiteral("lote"));
    // The batch key is kept on failure too; GravaBaixaPreparada applies pending batches by it
    // after the commit.
    p.chaveLote = m.chave;
    return ok;
}

bool GravaBaixaPreparada(BaixaPreparada& p, ResultadoBaixa* resultado, QString* erro)
{
    BaseDados& base = p.base ? *p.base : BaseDados::Norvel();
    ResultadoBaixa r;
    QString e;
    bool ok;
    {
        // Dialogs raised during the writes are held back; an error among them fails the posting
        // before its commit.
        InteracaoAdiada adiada;
        {
            GuardaOperacao operacao(base, &e, GuardaOperacao::Propria);
            ok = operacao.ativa() && GravaBaixaTitulo(p, &r, &e) && GravaBaixaLote(p, &e) && !adiada.houveErro();
            // On SQLite the title's lock row goes with the change, in the same commit.
            const QString trava = ChaveTravaDuplicata(p.titulo);
            // The title's lock is released in the same commit only when asked for, the database's
            // locks are transactional, and this session holds that lock.
            if (ok && p.liberaTravaNoCommit && base.travaTransacional() && base.possuiTrava(QStringLiteral("duplicat"), trava))
                base.liberaRegistro(QStringLiteral("duplicat"), trava);
            ok = ok && operacao.confirma(&e);
        }
        r.avisos = adiada.retira();
    }
    if (ok) {
        Etapa(QStringLiteral("baixa"), QStringLiteral("confirmada"));
        // Pending batches are applied only after a successful commit; a delay is passed back as a
        // notice (level 0), a failure as level 2.
        const LotesAplicados a = AplicaLotesPendentes(base, p.chaveLote);
        if (!a.atraso.isEmpty())
            r.avisos.append({0, a.atraso, QString()});
        if (!a.falha.isEmpty())
            r.avisos.append({2, a.falha, QString()});
    }
    // The error and the result are handed back on failure as well, with the deferred notices.
    DefineErro(erro, e);
    if (resultado)
        *resultado = r;
    return ok;
}

