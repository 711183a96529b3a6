// The question a history that leaves charges owed asks per title, in every run that settles
// titles: its third answer stops the run before that title, whatever the run, and the summary
// says what the run settled, what it left untried and, where it writes nothing, that it did not.
#include "../collection/ArquivosRetornoTeste.h"
#include "EmpresaTeste.h"
#include "collection/returns/BaixaRetorno.h"
#include "core/Consulta.h"
#include "factoring/RetornoFomento.h"
#include "titles/BaixaAutomatica.h"
#include "titles/BaixaCliente.h"
#include "titles/BaixaLojas.h"

#include <gtest/gtest.h>
#include <algorithm>
#include <functional>
#include <vector>

namespace pergunta_por_titulo {
using namespace retorno_teste;

// Tests the question that history 1 asks for each title, across six runs that settle titles:
// automatic, by client, in stores, bank return, custody cheques and factoring return. The fixture
// stores a branch, four histories, a bank with two occurrences and three titles of 100.00.
// execucoes() wraps each run in a callable that returns the database holding its titles. Each test
// queues dialog answers and goes through the runs in turn. It then checks that every answer was
// used, which titles the question named, what was written, and the final message built by
// resumoInterrompido.
const QDate kEntradaTitulos(2009, 3, 15);
// The question names the titles in this order, and the return and custody files carry one line for
// each.
const QStringList kNumeros{QStringLiteral("101"), QStringLiteral("102"), QStringLiteral("103")};

class PerguntaPorTitulo : public EmpresaTeste {
public:
    // Branch 1 and system "0" match the titles' key; some runs change EdicaoFilial, so each test
    // case resets it.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        inst.sessao.EdicaoFilial = 1;
        preenche(*base);
        // Bank code 5 is the one the titles point to, and its number 341 is the one the return
        // header carries; conta copies the same fields for the return runs.
        GravaLinha(*base, QStringLiteral("Banco.DB"), {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "341"}, {"NOME", "BANCO ITAU"},
                                                       {"ABREV", "ITAU"}, {"INIARQREM", "CB"}, {"TipoLoteCtb", 9}});
        // Two occurrences of bank 341 that differ only in LIQ_AUTOM, both using histories 1 to 4
        // and their cash-flow codes.
        for (int oc : {2, 6})
            GravaLinha(*base, QStringLiteral("Ocorrenc.DB"),
                       {{"Cod_Banco", 341}, {"Cod_Ocorr", oc}, {"NOME_OCOR", "LIQUIDACAO"}, {"LIQ_AUTOM", oc == 2 ? "N" : "S"},
                        {"Hist_Ocor", 1}, {"Cod_Fluxoc", 11}, {"Hist_Juros", 2}, {"Cod_Fluxju", 12}, {"Hist_Desc", 3},
                        {"Cod_Fluxde", 13}, {"Hist_Abat", 4}, {"Cod_Fluxab", 14}});
        conta.filial = 1;
        conta.codigo = 5;
        conta.numero = QStringLiteral("341");
        conta.abrev = QStringLiteral("ITAU");
    }
    // The branch, its settings, the histories (the settlement's asks) and three titles of 100.00.
    static void preenche(BaseDados& b)
    {
        GravaLinha(b, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}});
        GravaLinha(b, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}, {"Taxa_Mes", 3.0}});
        const auto hist = [&](int c, const char* d, const char* tipo, const char* deve) {
            GravaLinha(b, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve}, {"TipoContabil", "B"}});
        };
        hist(1, "LIQUIDACAO", "1", "2");
        hist(2, "JUROS", "2", "1");
        hist(3, "DESCONTO", "1", "1");
        hist(4, "ABATIMENTO", "1", "1");
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 123}, {"Sistema", "0"}, {"NOME", "SACADO UM"}});
        GravaLinha(b, QStringLiteral("Clifor.DB"),
                   {{"Filial", 1}, {"Cod_Clifor", 500}, {"Sistema", "0"}, {"NOME", "CONTRATANTE"}, {"Cod_Contab", 7001}});
        // Three open titles of client 123 at full balance, dated kEntradaTitulos, with bank 5 and
        // contracting party 500; chave() rebuilds their keys from the number.
        for (const QString& n : kNumeros)
            GravaLinha(b, QStringLiteral("Duplicat.DB"),
                       {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 123}, {"DUPLICATA", n}, {"DATA_ENT", kEntradaTitulos},
                        {"DATA_EMI", kEntradaTitulos}, {"DATA_VEN", QDate(2009, 3, 30)}, {"VALOR", 100.00}, {"Saldo", 100.00},
                        {"TDoc_Cod", 1}, {"Cod_Banco", 5}, {"Contratant", 500}});
        // Each table the tests later count or clear must pass garanteDeclarada, so those queries
        // have a table even when a run wrote nothing to it.
        for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "RetornoBaixado.DB"})
            ASSERT_TRUE(b.garanteDeclarada(QString::fromLatin1(t)));
    }
    // The key of a stored title: branch 1, system "0", client 123, its number and the entry date.
    static ChaveDuplicata chave(const QString& n) { return {1, QStringLiteral("0"), 123, n, kEntradaTitulos}; }
    // A 341 return paying each title 100.00, keyed, credited 26/03/09, dated 20/03/09.
    static QByteArray retorno()
    {
        // A 400-column header, then one detail per title with its number at two places and 10000
        // zero-padded to 13 digits as the amount paid.
        QStringList l{Linha(400).em(1, "0").em(77, "341").em(95, "200309").em(111, "0001234").em(395, "000001").t};
        for (const QString& n : kNumeros) {
            const QString d10 = n.leftJustified(10);
            Linha d = detalhe400();
            d.em(47, d10).em(117, d10).em(254, zeros(10000, 13)).em(267, zeros(0, 13)).em(63, "00001234").em(296, "260309");
            l << d.t;
        }
        // The trailer gets the line count including itself: header, three details and trailer make
        // 5.
        l << trailer400(int(l.size()) + 1);
        return arquivo(l);
    }
    static QByteArray custodia()
    {
        // A header of zeros carrying a date, one line per title with its number and 10000 padded
        // to 17 digits, and a trailer of nines.
        QStringList l{Linha(80, QLatin1Char('0')).em(70, "20090320").t};
        for (const QString& n : kNumeros)
            l << Linha(80).em(25, n.leftJustified(6)).em(34, zeros(10000, 17)).t;
        l << QString(80, QLatin1Char('9'));
        return arquivo(l);
    }
    static int conta_(BaseDados& b, const QString& sql) { return Consulta::escalar(b, sql).toInt(); }

    ContaBanco conta;
    using EmpresaTeste::base;
    using EmpresaTeste::inst;
};

// A run that settles titles and asks the history's question per title.
struct Execucao {
    const char* nome;
    int total;      // its items
    bool confirma;  // asks "Confirma baixa dos documentos ?" first
    std::function<BaseDados&(PerguntaPorTitulo&)> roda;  // the database its titles live in
};

// Builds new cases on each call; each lambda expects its dialog answers to be queued already and
// returns the database to check.
std::vector<Execucao> execucoes()
{
    return {
        {"baixa automatica", 3, false,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             FiltroBaixaAutomatica f;
             f.emissaoInicial = f.vencimentoInicial = QDate(2009, 1, 1);
             f.emissaoFinal = f.vencimentoFinal = QDate(2009, 12, 31);
             f.tdocCod = 1;
             f.clienteInicial = 0;
             f.clienteFinal = 999999;
             QList<LinhaBaixaAutomatica> l;
             // All three titles must be listed before any is settled, so the question can reach
             // each one.
             EXPECT_TRUE(ListaBaixaAutomatica(*t.base, f, QDate::currentDate(), QDate::currentDate().addDays(-1), &l));
             EXPECT_EQ(l.size(), 3);
             DadosBaixaAutomatica d;
             d.dataContabil = d.dataPagamento = d.dataLancamento = QDate::currentDate();
             d.codHisto = 1;
             d.reduzido = 21;
             d.codCaixa = 3;
             // Settles rows 0, 1 and 2; false is expected because the run is stopped.
             EXPECT_FALSE(BaixaSelecionados(*t.base, d, l, {0, 1, 2}, {}));
             return *t.base;
         }},
        {"baixa por cliente", 3, true,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             DadosBaixaCliente d;
             d.codClifor = 123;
             d.dataCon = d.dataPag = d.dataLanc = QDate::currentDate();
             d.codHisto = 1;
             d.reduzido = 21;
             d.codCaixa = 3;
             for (const QString& n : kNumeros)
                 d.titulos << PerguntaPorTitulo::chave(n);
             EXPECT_FALSE(BaixaDuplicatasCliente(*t.base, d));
             return *t.base;
         }},
        {"baixa nas lojas", 1, false,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             // With edition branch 51 and a second database, LojasBaixa gives at least two stores;
             // the titles are stored in lojas[1], and that database is returned.
             t.inst.sessao.EdicaoFilial = 51;
             t.inst.criaBase(QStringLiteral("Norvel\\LOJA02"));
             const QList<FonteLoja> lojas = LojasBaixa(t.inst.sessao);
             BaseDados& loja = *BaseDados::daPasta(lojas[1].pasta);
             PerguntaPorTitulo::preenche(loja);
             DadosBaixa d;
             d.titulo = PerguntaPorTitulo::chave(kNumeros[0]);
             d.dataPag = d.dataCon = QDate::currentDate();
             d.codHisto = 1;
             d.valor = Dinheiro::deDouble(100.00);
             d.codCaixa = 8;
             d.dadirPagto = 4;
             LembrancaBaixa lembranca;
             // Only one title is posted, so this run asks at most once and its total is 1.
             EXPECT_FALSE(GravaBaixaLoja(lojas, BaixaLoja{lojas[1], d}, lembranca));
             return loja;
         }},
        {"retorno do banco", 3, false,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             OpcoesBaixaRetorno o;
             o.conta = t.conta;
             o.nomeBase = QStringLiteral("CB20030");
             o.hoje = QDate(2009, 3, 25);
             // The return runs from the bank and custody return true even when stopped; the
             // factoring run returns false.
             EXPECT_TRUE(BaixaRetornoBanco(*t.base, PerguntaPorTitulo::retorno(), o));
             return *t.base;
         }},
        {"retorno de cheques em custodia", 3, false,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             OpcoesBaixaCustodia o;
             o.codHisto = 1;
             o.hoje = QDate(2009, 3, 25);
             EXPECT_TRUE(BaixaRetornoCustodia(*t.base, PerguntaPorTitulo::custodia(), o));
             return *t.base;
         }},
        {"retorno de fomento", 3, false,
         [](PerguntaPorTitulo& t) -> BaseDados& {
             // Only the factoring run sets edition branch 78; the tests set it back to 1 before
             // each case.
             t.inst.sessao.EdicaoFilial = 78;
             OpcoesRetornoFomento o;
             o.conta = t.conta;
             o.tipoLoteCtb = 9;
             o.contaBanco = 9001;
             o.contaJuros = 9002;
             o.nomeBase = QStringLiteral("CB20031");
             o.nomeArquivo = QStringLiteral("/tmp/CB2003.RET");
             o.hoje = QDate(2009, 3, 25);
             EXPECT_FALSE(BaixaRetornoFomento(*t.base, PerguntaPorTitulo::retorno(), o));
             return *t.base;
         }},
    };
}

// The summary of a run stopped with `baixados` titles of 100.00 settled and the rest untried; a
// run that writes nothing once stopped says so instead of where it stopped.
QString resumoInterrompido(int baixados, int total, bool nadaGravado)
{
    // For example, (1, 3, false) gives "após 1 de 3", "Baixados: 1" with the formatted 100.00
    // total, and "não tentados: 2"; with 0 settled the total part is left out.
    QString r = nadaGravado ? QStringLiteral("Processamento interrompido pelo usuário: nada foi gravado.")
                            : QStringLiteral("Processamento interrompido pelo usuário após %1 de %2.").arg(baixados).arg(total);
    r += QStringLiteral("\nBaixados: %1").arg(baixados);
    if (baixados > 0)
        r += QStringLiteral(" - total %1").arg(Dinheiro::deDouble(100.00 * baixados).formata());
    return r + QStringLiteral("\nNão baixados: %1 (recusados: 0; ignorados: 0; não tentados: %1)").arg(total - baixados);
}

// Each run, answered "Interromper processamento" at its first title: asked once, nothing of the
// run written (the titles as they were, no row, no entry, no register row), and its summary says
// that every title was left untried.
TEST_P(PerguntaPorTitulo, InterromperNaPrimeiraPerguntaParaCadaExecucao)
{
    // Runs whose message says nothing was written; the other runs report "após 0 de N" instead.
    const QStringList nadaGravado{QStringLiteral("baixa por cliente"), QStringLiteral("baixa nas lojas"),
                                  QStringLiteral("retorno de fomento")};
    for (const Execucao& c : execucoes()) {
        SCOPED_TRACE(c.nome);
        // The record is cleared so that last() and the filters below see only this case.
        inst.dialogos.registro.clear();
        inst.sessao.EdicaoFilial = 1;
        if (c.confirma)
            inst.dialogos.responde(true);
        // The only answer the question gets: Cancelar stops the run before title 101.
        inst.dialogos.responde(Interacao::Resposta::Cancelar);
        BaseDados& b = c.roda(*this);
        // Every queued answer was used: the confirmation, if the run asks one, and exactly one
        // question.
        EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
        // Only prompts that name a DUPLICATA are compared, so other okCancela prompts do not
        // count.
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).filter(QStringLiteral("DUPLICATA")),
                  QStringList{QStringLiteral("LIQUIDACAO => DUPLICATA: 101")});
        EXPECT_EQ(conta_(b, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 0);
        // All three titles keep balance 100, and none is marked Deve_Juro 'S'.
        EXPECT_EQ(conta_(b, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 100 AND COALESCE(Deve_Juro, '') <> 'S'")), 3);
        // The entries and the return register are counted in the main database, even for the store
        // run.
        EXPECT_EQ(conta_(*base, QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
        EXPECT_EQ(conta_(*base, QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 0);
        const QStringList mensagens = inst.dialogos.textos(QStringLiteral("mensagem"));
        ASSERT_FALSE(mensagens.isEmpty());
        EXPECT_EQ(mensagens.last(), resumoInterrompido(0, c.total, nadaGravado.contains(QString::fromLatin1(c.nome))))
            << mensagens.last().toStdString();
    }
}

// Stopped at the second title, after OK to the first: the runs that write as they go settle the
// first and leave two untried; those whose titles are one posting, or that ask everything before
// they write, write nothing and say so. The store settlement posts one title and asks once: it has
// no second question.
TEST_P(PerguntaPorTitulo, InterromperNaSegundaPerguntaDizOQueBaixouEOQueFicou)
{
    // Titles settled before the stop; the store run is left out because it has no second question.
    const struct {
        const char* nome;
        int baixados;
    } esperados[] = {
        {"baixa automatica", 1}, {"baixa por cliente", 0}, {"retorno do banco", 1}, {"retorno de cheques em custodia", 1},
        {"retorno de fomento", 0},
    };
    const std::vector<Execucao> todas = execucoes();
    for (const auto& e : esperados) {
        SCOPED_TRACE(e.nome);
        const auto c = std::find_if(todas.begin(), todas.end(), [&](const Execucao& x) { return qstrcmp(x.nome, e.nome) == 0; });
        ASSERT_NE(c, todas.end());
        // Each case starts clean: the earlier case's settlements, entries and register rows are
        // deleted and all balances are restored.
        for (const char* t : {"BAIXADPL", "Loteictb", "LOTECTB", "RetornoBaixado"})
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 100, Deve_Juro = NULL")));
        inst.dialogos.registro.clear();
        inst.sessao.EdicaoFilial = 1;
        if (c->confirma)
            inst.dialogos.responde(true);
        // OK to title 101, then Cancelar at title 102.
        inst.dialogos.responde(true);
        inst.dialogos.responde(Interacao::Resposta::Cancelar);
        BaseDados& b = c->roda(*this);
        EXPECT_TRUE(inst.dialogos.respostasEsgotadas());
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).filter(QStringLiteral("DUPLICATA")),
                  (QStringList{QStringLiteral("LIQUIDACAO => DUPLICATA: 101"), QStringLiteral("LIQUIDACAO => DUPLICATA: 102")}));
        EXPECT_EQ(conta_(b, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), e.baixados);
        // Each settled title leaves the balance of 100; for example, baixa automatica has one
        // BAIXADPL row and two titles still at 100.
        EXPECT_EQ(conta_(b, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 100")), 3 - e.baixados);
        const QStringList mensagens = inst.dialogos.textos(QStringLiteral("mensagem"));
        ASSERT_FALSE(mensagens.isEmpty());
        // A run with nothing settled gets the nothing-written wording.
        EXPECT_EQ(mensagens.last(), resumoInterrompido(e.baixados, c->total, e.baixados == 0)) << mensagens.last().toStdString();
    }
}

// Both database types run every case.
INSTANTIATE_TEST_SUITE_P(Bases, PerguntaPorTitulo, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace pergunta_por_titulo
