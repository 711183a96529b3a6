/*
 * Lists titles with an open balance that match a filter, then settles the chosen ones in batches.
 * ListaBaixaAutomatica checks the dates, joins Duplicat with Clifor and gives each row a display
 * text and a fixed-width key built by ChaveLinhaBaixa. BaixaSelecionados turns each chosen key
 * back into a title with TituloDaLinha, re-reads its balance, asks the interest question and
 * queues a write closure and an after closure in BaixasEmLotes. It then groups the settled amounts
 * per customer into receipts. The two key functions must keep the same layout.
 */
#include "titles/BaixaAutomatica.h"

#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/GravaBaixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/BaixasEmLotes.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"

namespace {
const QString kDuplicat = QStringLiteral("Duplicat.DB");

// How this pass books: Contabil "S" only, the customer's own code, no name in the customer
// entry, no "D" swap, no confirmation.
RegraLancamento regraAutomatica()
{
    RegraLancamento r;
    r.bookaContabilA = false;
    r.contratante = false;
    r.nomeNoCliente = false;
    r.nomeNaContrapartida = true;
    r.trocaD = false;
    return r;
}

}  // namespace

QString ChaveLinhaBaixa(const ChaveDuplicata& t)
{
    // Builds a 27-character key from 1 character of sistema, 6 zero-padded digits of codClifor, 10
    // space-padded characters of duplicata and the dd/MM/yyyy date; for example sistema "R",
    // customer 42 and duplicate "123" give "R000042123" followed by seven spaces and then the
    // date. TituloDaLinha's offsets hold only while the code fits in six digits.
    return t.sistema.left(1).leftJustified(1, QLatin1Char(' ')) + QString::asprintf("%6.6d", t.codClifor)
         + t.duplicata.left(10).leftJustified(10, QLatin1Char(' ')) + t.dataEnt.toString(QStringLiteral("dd/MM/yyyy"));
}

ChaveDuplicata TituloDaLinha(int filial, const QString& chave)
{
    // Reads the fields back at offsets 0, 1–6, 7–16 and 17–26 and trims the padding from the
    // number; the branch is not in the key, so the caller supplies it.
    return {filial, chave.mid(0, 1), chave.mid(1, 6).toInt(), chave.mid(7, 10).trimmed(),
            QDate::fromString(chave.mid(17, 10), QStringLiteral("dd/MM/yyyy"))};
}

bool ListaBaixaAutomatica(BaseDados& base, const FiltroBaixaAutomatica& f, const QDate& dataPagamento,
                          const QDate& dataLancamento, QList<LinhaBaixaAutomatica>* linhas, bool* focoFinalEmissao)
{
    const DadosSessao& s = Sessao();
    // The outputs are reset first, so every early false return leaves an empty list and no focus
    // request.
    if (linhas)
        linhas->clear();
    if (focoFinalEmissao)
        *focoFinalEmissao = false;
    if (!VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), dataPagamento))
        return false;
    if (f.emissaoInicial > f.emissaoFinal) {
        Dialogo().mensagem(QStringLiteral("Data Emissão Final não pode ser menor que a Inicial."));
        // Only an inverted emission range asks the form to move focus to the final emission date.
        if (focoFinalEmissao)
            *focoFinalEmissao = true;
        return false;
    }
    if (f.vencimentoInicial > f.vencimentoFinal) {
        Dialogo().mensagem(QStringLiteral("Data Vencimento Final não pode ser menor que a Inicial."));
        return false;
    }
    // Only in this edition, and only when the posting and payment dates are equal, a Cancel stops
    // the listing.
    if (s.EdicaoFilial == EdicaoConfirmaDataPagamento && dataLancamento == dataPagamento
        && !Dialogo().okCancela(QStringLiteral("A DATA DE PAGAMENTO ESTÁ CORRETA ??")))
        return false;
    QString erro;
    if (!base.garanteDeclarada(kDuplicat, &erro) || !base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QString sql = QStringLiteral(
        "SELECT d.Filial, d.SISTEMA, d.Cod_Clifor, d.DUPLICATA, d.DATA_ENT, d.VALOR, c.NOME AS NomeCliente\n"
        "  FROM Duplicat d, Clifor c\n"
        " WHERE d.Filial = ?\n   AND d.SISTEMA = ?\n   AND d.DATA_VEN >= ?\n   AND d.DATA_VEN <= ?\n"
        "   AND d.TDoc_Cod = ?\n   AND d.DATA_EMI >= ?\n   AND d.DATA_EMI <= ?\n"
        "   AND d.Cod_Clifor >= ?\n   AND d.Cod_Clifor <= ?\n   AND d.Saldo > 0\n");
    // The cash-only clause goes in before the join conditions that are appended next.
    if (f.somenteAvista)
        sql += QStringLiteral("   AND d.TIPO_VCTO = 'A'\n");
    sql += QStringLiteral("   AND c.Filial = d.Filial\n   AND c.Cod_Clifor = d.Cod_Clifor\n ORDER BY c.NOME, d.DUPLICATA");
    // The values follow the order of the placeholders: branch, system, due range, document type,
    // emission range, customer range.
    Consulta q(base, sql,
               {s.CodigoFilial, s.SistemaAtual, f.vencimentoInicial, f.vencimentoFinal, f.tdocCod, f.emissaoInicial,
                f.emissaoFinal, f.clienteInicial, f.clienteFinal});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        const ChaveDuplicata t{int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("SISTEMA")),
                               int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("DUPLICATA")),
                               q.data(QStringLiteral("DATA_ENT"))};
        // Each display line is the number padded to 10, then the value right-aligned in 10 in one
        // edition, then the customer name.
        QString texto = t.duplicata.left(10).leftJustified(10, QLatin1Char(' ')) + QLatin1Char(' ');
        if (s.EdicaoFilial == EdicaoValorNaLista)
            texto += q.dinheiro(QStringLiteral("VALOR")).formata().rightJustified(10, QLatin1Char(' ')) + QLatin1Char(' ');
        texto += q.texto(QStringLiteral("NomeCliente"));
        // With no list given, the query still runs and the function returns true.
        if (linhas)
            linhas->append({texto, ChaveLinhaBaixa(t)});
    }
    return true;
}

namespace {

// The settlement of a listed title's whole balance `saldo`, as the pass writes it.
BaixaPreparada preparaDocumento(BaseDados& base, const DadosBaixaAutomatica& d, const ChaveDuplicata& chave, Dinheiro saldo,
                                int tdocCod, const HistoricoBaixa& h, const QString& contabil, bool deveJuro)
{
    const DadosSessao& s = Sessao();
    BaixaPreparada p;
    p.titulo = chave;
    p.base = &base;
    p.deveJuro = deveJuro;
    // Stays the same in the rebuilt copy, since the write closure calls this function again.
    p.liberaSpc = false;
    ColunasBaixa c;
    c.dataPag = d.dataPagamento;
    c.dataCon = d.dataContabil;
    c.dataLanc = d.dataLancamento;
    c.valor = saldo;
    c.tdocCod = tdocCod;
    c.reduzido = d.reduzido;
    c.codHisto = d.codHisto;
    c.nrCheque = d.nrCheque;
    c.pagoVend = s.CodigoUsuario;
    c.codCaixa = d.codCaixa;
    // A zero code keeps ColunasBaixa's own default.
    if (d.codContab != 0)
        c.codContab = d.codContab;
    LinhaBaixaPreparada l;
    l.campos = c.mapa();
    // Accounting entries are built only when the configuration says "S"; earlier entries are then
    // marked for removal.
    if (contabil == QLatin1String("S")) {
        BaixaContabil b = ContabilDaLinha(chave, saldo, d.codHisto, h);
        b.codContab = d.codContab;
        b.nrCheque = d.nrCheque;
        b.dataCon = d.dataContabil;
        b.nomeCliente = Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                          {chave.filial, chave.codClifor})
                            .toString();
        // The entries are built with today's date as the date argument; the accounting date sits
        // in b.dataCon.
        l.lancamentos = MontaLancamentosBaixa(b, contabil, chave.sistema, s.LojaEmpresa, QDate::currentDate(), regraAutomatica());
        p.removeAnteriores = true;
    }
    p.linhas << l;
    p.baseLote = &BaseLoteContabil(base);
    return p;
}

// The title's balance and document type as stored now; false with `erro` when it is gone. With
// `pesa` (under the title's lock, before its settlement) its settlements are weighed too: when they
// leave its balance past the range, it has no balance to take, the mark.
bool leSaldo(BaseDados& base, const ChaveDuplicata& chave, Dinheiro* saldo, int* tdocCod, QString* erro, bool pesa = false)
{
    Consulta q(base, QStringLiteral("SELECT Saldo, TDoc_Cod, VALOR FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
               chave.valores());
    if (!q.executa(erro))
        return false;
    if (!q.proximo()) {
        DefineErro(erro, QStringLiteral("Duplicata não encontrada: ") + chave.duplicata);
        return false;
    }
    *saldo = q.dinheiro(QStringLiteral("Saldo"));
    *tdocCod = int(q.inteiro(QStringLiteral("TDoc_Cod")));
    // The plain read used at listing time skips the open-value check.
    if (!pesa)
        return true;
    QString e;
    // An out-of-range result replaces the balance with the marker that the write closure tests
    // with foraDoLimite.
    if (ValorEmAberto(base, chave, q.dinheiro(QStringLiteral("VALOR")), &e).foraDoLimite())
        *saldo = Dinheiro::marca();
    // An error from the open-value check fails the read even after the marker was set.
    if (e.isEmpty())
        return true;
    DefineErro(erro, e);
    return false;
}

}  // namespace

bool BaixaSelecionados(BaseDados& base, const DadosBaixaAutomatica& d, const QList<LinhaBaixaAutomatica>& linhas,
                       const QList<int>& selecionadas, const std::function<void(int)>& aoBaixar,
                       QList<ReciboBaixaAutomatica>* recibos)
{
    // A blank history is refused before anything is read or queued.
    if (d.codHisto == 0) {
        Dialogo().mensagem(QStringLiteral("Historico da baixa em branco"));
        return false;
    }
    const DadosSessao& s = Sessao();
    QList<int> ordem = selecionadas;
    // Out-of-range indices are dropped, and sorting restores list order, which is name then
    // number.
    ordem.removeIf([&](int i) { return i < 0 || i >= linhas.size(); });
    std::sort(ordem.begin(), ordem.end());
    QList<ReciboBaixaAutomatica> rec;
    bool ok = true;
    // The titles go in batches, each whole or not at all; "Cancelar" stops the pass between
    // batches. The first failing title stops it (those queued with it still go in); one another
    // desk holds is asked about after its batch, as EditaRegistro asks, and given up alone; one
    // another desk settled since the list is skipped.
    RelatorioExecucao rel(QStringLiteral("Baixa Automática de Documentos"), int(ordem.size()));
    OpcoesBaixasEmLotes opcoes;
    opcoes.perguntaEmUso = true;
    BaixasEmLotes lotes(base, &rel, opcoes);
    // Read once for the whole pass. A missing history has an empty deveHisto, so perguntaJuros is
    // true and the question is asked for each title.
    const HistoricoBaixa h = LeHistoricoBaixa(base, d.codHisto);
    const QString contabil = LeConfiguracaoBaixa(base, s.CodigoFilial).contabil;
    // An empty error shows no dialog but still counts a refusal and ends the pass.
    auto falha = [&](const ChaveDuplicata& t, const QString& erro) {
        if (!erro.isEmpty())
            Dialogo().erro(QStringLiteral("Duplicata ") + t.duplicata + QStringLiteral(" (cliente ") + QString::number(t.codClifor)
                           + QStringLiteral(") não baixada: ") + erro);
        rel.recusado();
        ok = false;
    };
    const auto jaBaixada = [&rel] {
        rel.mensagem(QStringLiteral("já baixada em outra estação"));
        rel.conta(QStringLiteral("Duplicatas já baixadas em outra estação"));
    };
    // Counts the titles that got past the pre-checks; whatever is left of the selection is
    // reported as not tried.
    int feitos = 0;
    for (int i : ordem) {
        // A batch written here may hold the failing title: nothing after it is asked.
        if (!lotes.segue(feitos) || !ok) {
            ok = false;
            break;
        }
        const ChaveDuplicata t = TituloDaLinha(s.CodigoFilial, linhas[i].chave);
        const QString referencia = QStringLiteral("Duplicata %1 - cliente %2").arg(t.duplicata.trimmed()).arg(t.codClifor);
        rel.item(referencia);
        Dinheiro saldo;
        int tdocCod = 0;
        QString erro;
        // A title that cannot be read stops the pass, and the titles already queued are still
        // written by termina.
        if (!leSaldo(base, t, &saldo, &tdocCod, &erro)) {
            ++feitos;
            falha(t, erro);
            break;
        }
        // A zero or negative balance at listing-read time is counted as already settled, and
        // nothing is queued.
        if (saldo <= Dinheiro()) {
            ++feitos;
            jaBaixada();
            continue;
        }
        bool deveJuro = false;
        if (h.perguntaJuros()) {
            const Interacao::Resposta r =
                PerguntaDeveJuro(h, t.duplicata, QStringLiteral("Historico com opcao de juros/despesas em aberto"));
            // Stopped before this title: it is left as it was, those queued before it go in.
            if (r == Interacao::Resposta::Cancelar) {
                ok = false;
                break;
            }
            deveJuro = r == Interacao::Resposta::Sim;
        }
        ++feitos;
        // Shared pointers let the queued closures reuse the prepared settlement and report the
        // amount actually written, even after this iteration ends.
        auto previa = std::make_shared<BaixaPreparada>(preparaDocumento(base, d, t, saldo, tdocCod, h, contabil, deveJuro));
        auto valor = std::make_shared<Dinheiro>(saldo);
        const auto grava = [&base, &d, &h, contabil, t, deveJuro, previa, valor](QString* chaveLote, QString* erro) {
            // Read again under the batch's lock: another desk may have settled it since.
            Dinheiro agora;
            int tdoc = 0;
            // Reads again with pesa, so an out-of-range title comes back marked instead of
            // settled.
            if (!leSaldo(base, t, &agora, &tdoc, erro, true))
                return FimBaixaLote::Falhou;
            if (agora.foraDoLimite()) {
                DefineErro(erro, NaoBaixadaForaDoLimite(t.duplicata));
                return FimBaixaLote::Nada;
            }
            if (agora <= Dinheiro())
                return FimBaixaLote::Nada;
            // The prepared document is reused only when the balance is unchanged; if 100 was
            // listed and 60 is open now, it is rebuilt for 60 and 60 is reported.
            BaixaPreparada p = agora == *valor ? *previa : preparaDocumento(base, d, t, agora, tdoc, h, contabil, deveJuro);
            p.saldoConferido = true;
            *valor = agora;
            // The title's settlement is written before its batch entry; either one failing fails
            // the title.
            if (!GravaBaixaTitulo(p, nullptr, erro) || !GravaBaixaLote(p, erro))
                return FimBaixaLote::Falhou;
            *chaveLote = p.chaveLote;
            return FimBaixaLote::Gravada;
        };
        const auto depois = [&, i, t, referencia, valor](FimBaixaLote fim, const QString& erro, const QList<AvisoBaixa>& avisos) {
            rel.item(referencia);
            MostraAvisosBaixa(avisos);
            // A title held elsewhere is refused but leaves ok unchanged, so the pass goes on.
            if (fim == FimBaixaLote::EmUso) {
                rel.recusado(QStringLiteral("duplicata em uso em outra estação, deixada sem baixa"));
                return;
            }
            if (fim == FimBaixaLote::Nada) {
                // A Nada with no error means the title was settled elsewhere; one with an error
                // (out of range) is refused without stopping the pass.
                if (erro.isEmpty())
                    jaBaixada();
                else
                    rel.recusado(erro);
                return;
            }
            if (fim != FimBaixaLote::Gravada) {
                falha(t, erro);
                return;
            }
            rel.feito(*valor);
            if (aoBaixar)
                aoBaixar(i);
            // Receipts group by customer: titles A for 100 and B for 50 of customer 42 give a
            // total of 150 and documents "A/B".
            auto it = std::find_if(rec.begin(), rec.end(), [&](const ReciboBaixaAutomatica& r) { return r.codClifor == t.codClifor; });
            if (it == rec.end()) {
                rec.append({t.codClifor, *valor, t.duplicata});
            } else {
                it->total += *valor;
                it->documentos += QLatin1Char('/') + t.duplicata;
            }
        };
        lotes.adiciona(t, grava, depois);
    }
    // Writes the batches still queued; a failure there also fails the pass.
    if (!lotes.termina(feitos))
        ok = false;
    rel.item(QString());
    rel.naoTentados(int(ordem.size()) - feitos);
    // An interrupted report ends with an empty message.
    rel.termina(ok ? QStringLiteral("Processamento concluído.") : rel.interrompido() ? QString()
                                                                                     : QStringLiteral("Processamento interrompido por erro."));
    // Receipt windows open only in this edition, one per customer, with the total passed as a
    // double.
    if (Sessao().EdicaoFilial == EdicaoReciboAutomatica)
        for (const ReciboBaixaAutomatica& r : rec)
            MostraJanelaEmiteRecibo(r.codClifor, r.total.paraDouble(), r.documentos);
    // The receipts are returned even when the pass failed, covering the titles that were written.
    if (recibos)
        *recibos = rec;
    return ok;
}
