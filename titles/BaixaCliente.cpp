/*
 * Backs the customer settlement window: its list lines and key lines, its own late interest, and
 * the settlement in full of the cashier's selected titles. ListaTitulosCliente builds each title's
 * visible line and key line, and the window hands the key lines back through ChaveDaLinha.
 * BaixaDuplicatasCliente then locks every title, recomputes and totals them, and shows the change
 * calculator installed by DefineJanelaCalculaTroco. It asks all its questions before writing every
 * title in one operation, so the payment is recorded whole or not at all.
 */
#include "titles/BaixaCliente.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "titles/Baixa.h"
#include "titles/GravaBaixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/Duplicatas.h"
#include "titles/SpcRecibos.h"

#include <QLocale>
#include <algorithm>
#include <memory>

namespace {
// A single function object shared by every call. It stays empty, and the calculator is not shown,
// until DefineJanelaCalculaTroco sets it.
JanelaCalculaTroco& janelaTroco()
{
    static JanelaCalculaTroco j;
    return j;
}
}  // namespace

void DefineJanelaCalculaTroco(JanelaCalculaTroco janela) { janelaTroco() = std::move(janela); }

Dinheiro JurosBaixaCliente(Dinheiro saldo, qint64 dias, double taxaMes)
{
    if (dias <= 0)
        return {};
    // The daily percentage to two decimals, then balance x days x it / 100 to cents; past the
    // range, or of a balance out of it, the mark.
    const Dinheiro diaria = Dinheiro::deDouble(Arredonda(taxaMes / 30.0, 2));
    const Dinheiro fator = diaria.vezes(Dinheiro::deDecimos4(dias), Dinheiro::deDecimos4(1));
    return saldo.vezes(fator, Dinheiro::deInteiro(100), 2);
}

QString LinhaTituloCliente(const QDate& vencimento, const QString& duplicata, Dinheiro saldo)
{
    const QString valor = QLocale(QLocale::Portuguese, QLocale::Brazil).toString(saldo.paraDouble(), 'f', 2);
    return TextoData(vencimento) + QStringLiteral(" - ") + duplicata.left(10).leftJustified(10) + QStringLiteral(" - ")
         + valor.rightJustified(12);
}

QString LinhaChaveTitulo(const ChaveDuplicata& t)
{
    // Fixed columns, 27 characters in all: ledger at 0, customer at 1 to 6 (42 becomes "000042",
    // and right(6) keeps six characters whatever the width), number at 7 to 16 padded with spaces,
    // entry date at 17 to 26. ChaveDaLinha reads the same positions back.
    return t.sistema.left(1).leftJustified(1) + QString::number(t.codClifor).rightJustified(6, QLatin1Char('0')).right(6)
         + t.duplicata.left(10).leftJustified(10) + t.dataEnt.toString(QStringLiteral("dd/MM/yyyy"));
}

ChaveDuplicata ChaveDaLinha(int filial, const QString& linha)
{
    // The number is trimmed of the padding added by LinhaChaveTitulo. A date not in dd/MM/yyyy
    // gives an invalid QDate.
    return {filial, linha.mid(0, 1), linha.mid(1, 6).toInt(), linha.mid(7, 10).trimmed(),
            QDate::fromString(linha.mid(17, 10), QStringLiteral("dd/MM/yyyy"))};
}

QString SqlClientesBaixaCliente()
{
    return QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? AND Sistema = ? ORDER BY NOME");
}

QList<TituloCliente> ListaTitulosCliente(BaseDados& base, int filial, const QString& sistema, int codClifor, int tdocCod)
{
    QList<TituloCliente> r;
    // An undeclared table gives an empty list with no message. A failed query shows its error and
    // also gives an empty list.
    if (!base.garanteDeclarada(QStringLiteral("Duplicat.DB")))
        return r;
    QString sql = QStringLiteral("SELECT * FROM Duplicat WHERE Filial = ? AND Sistema = ? AND Cod_Clifor = ?");
    QVariantList v{filial, sistema, codClifor};
    // Document type 0 means no filter on it.
    if (tdocCod != 0) {
        sql += QStringLiteral(" AND TDoc_Cod = ?");
        v << tdocCod;
    }
    sql += QStringLiteral(" AND Saldo > 0 ORDER BY Data_Ven");
    Consulta q(base, sql, v);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return r;
    }
    while (q.proximo()) {
        TituloCliente t;
        t.chave = {filial, q.texto(QStringLiteral("SISTEMA")), codClifor, q.texto(QStringLiteral("DUPLICATA")),
                   q.data(QStringLiteral("DATA_ENT"))};
        t.linha = LinhaTituloCliente(q.data(QStringLiteral("DATA_VEN")), t.chave.duplicata, q.dinheiro(QStringLiteral("Saldo")));
        t.linhaChave = LinhaChaveTitulo(t.chave);
        r << t;
    }
    return r;
}

bool BaixaDuplicatasCliente(BaseDados& base, const DadosBaixaCliente& d, ResultadoBaixaCliente* resultado)
{
    const DadosSessao& s = Sessao();
    if (resultado)
        *resultado = {};
    if (d.titulos.isEmpty())
        return false;
    QString erro;
    // Every title locked first, held to the commit: no other desk settles one in between.
    std::vector<std::unique_ptr<TituloTravado>> travas;
    auto solta = [&] { travas.clear(); };
    for (const ChaveDuplicata& c : d.titulos) {
        travas.push_back(std::make_unique<TituloTravado>(base, c));
        if (!travas.back()->trava(&erro)) {
            // The first refusal gives up every lock taken so far. An empty error returns without a
            // message.
            solta();
            if (!erro.isEmpty())
                Dialogo().erro(erro);
            return false;
        }
    }

    // Balances recomputed, then the total with the interest of the late ones. A title whose
    // balance cannot be worked out is named and left out; the others are settled.
    const ConfiguracaoBaixa cfg = LeConfiguracaoBaixa(base, s.CodigoFilial);
    struct Titulo {
        ChaveDuplicata chave;
        Dinheiro saldo, juros;
        int tdocCod = 0;
    };
    QList<Titulo> titulos;
    Dinheiro total;
    for (const ChaveDuplicata& c : d.titulos) {
        if (!RecalculaParaBaixa(c, &base))
            continue;
        Consulta q(base, QStringLiteral("SELECT Saldo, Dias, TDoc_Cod FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                   c.valores());
        Titulo t;
        t.chave = c;
        // When the row cannot be read, the title stays in with zero balance and interest, so it
        // adds nothing to the total but still gets a settlement row.
        if (q.executa() && q.proximo()) {
            t.saldo = q.dinheiro(QStringLiteral("Saldo"));
            t.juros = JurosBaixaCliente(t.saldo, qRound64(q.numero(QStringLiteral("Dias"))), cfg.taxaMes);
            t.tdocCod = int(q.inteiro(QStringLiteral("TDoc_Cod")));
        }
        total += t.saldo + t.juros;
        titulos << t;
    }
    if (titulos.isEmpty()) {
        solta();
        return false;
    }
    // An interest past the money range is no amount to book.
    if (std::any_of(titulos.cbegin(), titulos.cend(), [](const Titulo& t) { return t.juros.foraDoLimite(); })) {
        solta();
        Dialogo().erro(MensagemValorForaDoLimite);
        return false;
    }
    if (resultado)
        resultado->total = total;
    // The calculator only shows the total and gives nothing back; the confirmation below is where
    // the payment can be stopped.
    if (janelaTroco())
        janelaTroco()(total);
    if (!Dialogo().confirma(QStringLiteral("Confirma baixa dos documentos ?"))) {
        solta();
        return false;
    }

    // Every question before the transaction.
    const HistoricoBaixa hist = LeHistoricoBaixa(base, d.codHisto);
    const HistoricoBaixa histJuros = LeHistoricoBaixa(base, HistoricoJurosBaixa);
    const bool lanca = cfg.contabil == QLatin1String("S");
    const RegraLancamento regra = RegraLancamentoVariantes();
    BaseDados& baseLote = BaseLoteContabil(base);
    QList<BaixaPreparada> preparadas;
    for (int i = 0; i < titulos.size(); ++i) {
        const ChaveDuplicata& c = titulos[i].chave;
        BaixaPreparada p;
        p.titulo = c;
        p.base = &base;
        p.baseLote = &baseLote;
        p.liberaSpc = false;  // released below in every edition
        // Asked only for histories that want the question; otherwise deveJuro keeps its default.
        if (hist.perguntaJuros()) {
            const Interacao::Resposta r =
                PerguntaDeveJuro(hist, c.duplicata, QStringLiteral("Historico com opcao de juros/despesas em aberto"));
            // The payment is one posting: stopped, nothing of it is written, not even the titles
            // already answered, and the summary says so.
            if (r == Interacao::Resposta::Cancelar) {
                solta();
                RelatorioExecucao rel(QStringLiteral("Baixa Automática de Documentos"), -1);
                rel.interrompidoSemGravar(int(titulos.size()));
                rel.termina({});
                return false;
            }
            p.deveJuro = r == Interacao::Resposta::Sim;
        }
        LinhaVariante l;
        l.valor = titulos[i].saldo;
        l.codHisto = d.codHisto;
        l.dataPag = d.dataPag;
        l.dataCon = d.dataCon;
        l.dataLanc = d.dataLanc;
        l.codCaixa = d.codCaixa;
        l.tdocCod = titulos[i].tdocCod;
        l.reduzido = d.reduzido;
        // A negative counterpart account is stored as 0, the same as none chosen.
        l.codContab = d.codContab > 0 ? d.codContab : 0;
        LinhaBaixaPreparada principal = PreparaLinha(l);
        if (lanca)
            principal.lancamentos = LancamentosVariante(c, l, hist, regra, s.LojaEmpresa);
        p.linhas << principal;
        // The interest becomes a second row with the interest history and no counterpart account,
        // booked with that history's entries. Titles that are not late get no such row.
        if (titulos[i].juros > Dinheiro()) {
            LinhaVariante j = l;
            j.valor = titulos[i].juros;
            j.codHisto = HistoricoJurosBaixa;
            j.codContab = 0;
            LinhaBaixaPreparada juros = PreparaLinha(j);
            if (lanca)
                juros.lancamentos = LancamentosVariante(c, j, histJuros, regra, s.LojaEmpresa);
            p.linhas << juros;
        }
        preparadas << p;
    }

    // One transaction for the whole payment, the locks held to its commit.
    bool lembrete = false;
    QStringList chavesLote;
    QList<AvisoBaixa> avisos;
    bool ok;
    {
        InteracaoAdiada adiada;
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        ok = operacao.ativa();
        if (ok) {
            for (BaixaPreparada& p : preparadas) {
                bool l = false;
                // For each title: its settlement rows and balance, then the credit-bureau release,
                // then its accounting batch. lembrete is set if any release asks for the reminder.
                ok = GravaBaixaTitulo(p, nullptr, &erro) && LiberaSpcTitulo(base, p.titulo, &l, &erro)
                     && GravaBaixaLote(p, &erro);
                lembrete = lembrete || l;
                // The batch key is collected even for the title that failed; only the first key is
                // used after the commit.
                chavesLote << p.chaveLote;
                if (!ok)
                    break;
            }
            ok = ok && !adiada.houveErro();
            if (ok) {
                Etapa(QStringLiteral("baixa"), QStringLiteral("confirmando"));
                ok = operacao.confirma(&erro);
            }
            operacao.desfaz();
        }
        avisos = adiada.retira();
    }
    // The locks are held until after the operation ended, whether it committed or not.
    solta();
    MostraAvisosBaixa(avisos);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Baixa não gravada: ") + erro);
        return false;
    }
    Etapa(QStringLiteral("baixa"), QStringLiteral("confirmada"));
    // Entries that wait for another company's database go there now.
    MostraLotesAplicados(AplicaLotesPendentes(base, chavesLote.value(0)));
    if (lembrete)
        Dialogo().mensagem(AvisoExcluirSpc);
    // Counts every prepared title, since all were committed together.
    if (resultado)
        resultado->baixados = int(preparadas.size());
    return true;
}
