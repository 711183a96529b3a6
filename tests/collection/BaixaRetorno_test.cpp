// The automatic settlement of return files: rows and balance through the shared posting, the
// booking, "02", the skips with their messages, files refused whole, and records never settled
// twice.
#include "ArquivosRetornoTeste.h"
#include "core/Etapas.h"
#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "collection/returns/BaixaRetorno.h"
#include "core/Consulta.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"
#include "core/Tabela.h"

#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>
#include <memory>
#include <utility>
#include <vector>

namespace {
using namespace retorno_teste;

// Entry date of every title written by titulo() and of every lock key built in these tests; the
// key in detalhe400() ends in "150309", the same day written as ddMMyy.
const QDate kEntrada(2009, 3, 15);

// Fixture for one company database: SetUp() registers branch 1, customer 123, histories 1 to 4 and
// occurrences 02 and 06 for five banks, and the helpers below write titles, run the return and
// read back rows, entries and balances. GetParam() yields the TipoBase the suite was instantiated
// with, so every test runs once on SQLite and once on PostgreSQL.
class BaixaRetornoTeste : public EmpresaTeste {
public:
    void SetUp() override
    {
        // The base fixture runs first because `inst` and `base`, used by every later step, come
        // from it.
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        // Edition 1 is the default rule set; tests switch to 8, 95 or 191 to check the booking
        // rules that differ by edition.
        inst.sessao.EdicaoFilial = 1;
        inst.sessao.LojaEmpresa = 4;
        BaseDados& b = *base;
        // Branch 1's row; tests later move its DATAPROCES to 01/04/2009 to make payment dates fall
        // before the processing date.
        GravaLinha(b, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}});
        // Contabil "S" is what makes a return book entries at all;
        // TituloEmMinusculasEContabilDesligado shows "N" and "A" book none.
        GravaLinha(b, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}});
        // Each history is written with DEVE_HISTO "1". Tests that want the per-title question
        // change history 1 to '2' or 'N'.
        auto hist = [&](int c, const char* d, const char* tipo, const char* tc) {
            GravaLinha(b, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", "1"}, {"TipoContabil", tc}});
        };
        // History 1 is the settlement and 2 the interest; the rows read by baixas() show them as
        // h1 and h2.
        hist(1, "LIQUIDACAO", "1", "B");
        hist(2, "JUROS", "2", "B");
        hist(3, "DESCONTO", "1", "D");
        hist(4, "ABATIMENTO", "1", "D");
        // Customer 123 named "CLIENTE UM", the name that appears in the customer entries and in
        // the Santander and Caixa segments' payer field.
        GravaLinha(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 123}, {"Sistema", "0"}, {"NOME", "CLIENTE UM"}});
        // Titles are written with document type 1, which books entries.
        // ContabilDoRetornoTemSuaPropriaExcecao adds types 2 and 4.
        GravaLinha(b, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 1}, {"LancaContabil", "S"}});
        // Each of the five banks gets occurrences 02 and 06 only, so a record with "09" is
        // reported as "Ocorrencia nao cadastrada 09".
        for (int banco : {341, 748, 33, 1, 104})
            for (int oc : {2, 6}) {
                // Cod_Fluxoc 11 and Cod_Fluxju 12 come back as the Reduzido column of the
                // settlement and interest rows, which baixas() prints as f11 and f12.
                GravaLinha(b, QStringLiteral("Ocorrenc.DB"),
                           {{"Cod_Banco", banco}, {"Cod_Ocorr", oc}, {"NOME_OCOR", oc == 2 ? "ENTRADA" : "LIQUIDACAO"},
                            {"LIQ_AUTOM", "S"}, {"Hist_Ocor", 1}, {"Cod_Fluxoc", 11}, {"Hist_Juros", 2}, {"Cod_Fluxju", 12},
                            {"Hist_Desc", 3}, {"Cod_Fluxde", 13}, {"Hist_Abat", 4}, {"Cod_Fluxab", 14}});
            }
        // Setup fails unless each of the four tables opens. Tests count, delete from and query
        // BAIXADPL, Loteictb and LctoCtbBaixa directly, without a run having touched them first.
        for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB"}) {
            Tabela x(b, QString::fromLatin1(t));
            ASSERT_TRUE(x.abre());
        }
        // Account code 5 matches the Cod_Banco that titulo() writes by default. Its abrev "ITAU"
        // heads the entry histories, as in "ITAU - A-10".
        conta341.filial = 1;
        conta341.codigo = 5;
        conta341.numero = QStringLiteral("341");
        conta341.abrev = QStringLiteral("ITAU");
    }
    // Writes one open title of customer 123 whose balance equals its value.
    // SicrediPeloNumeroEVencimento passes bank 7 to match an account whose code is 7.
    void titulo(const QString& dup, double valor, const QDate& venc = QDate(2009, 3, 30), int codBanco = 5)
    {
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 123}, {"DUPLICATA", dup}, {"DATA_ENT", kEntrada},
                    {"VALOR", valor}, {"Saldo", valor}, {"DATA_VEN", venc}, {"TDoc_Cod", 1}, {"Cod_Banco", codBanco}});
    }
    // Runs the bank return on `bytes` with fixed options and returns what BaixaRetornoBanco
    // returns, leaving the counts in `resultado`. Account 900 reappears as the counterpart "900 0"
    // entries, and "CB20030" reappears in their Cheque column. Naming a history turns on one
    // counterpart per credit date.
    bool roda(const QByteArray& bytes, const ContaBanco& c, int codContab = 0, const QString& historicoTotal = QString())
    {
        OpcoesBaixaRetorno o;
        o.conta = c;
        o.codContab = codContab;
        o.codPartida = codPartida;
        o.nomeBase = QStringLiteral("CB20030");
        // The run's "today" is fixed at 25/03/2009, so the results do not depend on the day the
        // tests are run.
        o.hoje = QDate(2009, 3, 25);
        o.contrapartidaTotal = !historicoTotal.isEmpty();
        o.historicoTotal = historicoTotal;
        return BaixaRetornoBanco(*base, bytes, o, &resultado);
    }
    // Titles T-1..T-n of 100.00, T-i paid 100.00 with i.00 of interest, credited on creditos[i-1].
    QByteArray pagamentosComJuros(const QStringList& creditos)
    {
        // For i = 2 the record pays 10200 cents, 102.00, of which 200 cents, 2.00, is interest, on
        // a title of 100.00.
        QStringList detalhes;
        for (int i = 1; i <= creditos.size(); ++i) {
            // The number is padded to 10 characters to fill the field at columns 47 and 117, and
            // trimmed again for the title it must match.
            const QString dup = QStringLiteral("T-%1").arg(i).leftJustified(10);
            titulo(dup.trimmed(), 100.00);
            Linha d = detalhe400();
            // Column 254 is the amount paid, 267 the interest and 296 the credit date, the same
            // columns pagamento() fills.
            d.em(47, dup).em(117, dup).em(254, zeros(10000 + i * 100, 13)).em(267, zeros(i * 100, 13)).em(296, creditos[i - 1]);
            detalhes << d.t;
        }
        return arquivo400("341", detalhes);
    }
    // The batch entries "account D_C amount history|cheque lot", in order of entry.
    static QStringList lancamentos(BaseDados& b, const QString& onde = QStringLiteral("1 = 1"))
    {
        // `onde` is pasted into the SQL as it stands. Ordering by Autoincremento lists the entries
        // in the order they were written.
        Consulta q(b, QStringLiteral("SELECT Cod_Reduz, D_C, Vlr_Contab, Historico, Cheque, Num_Lote FROM Loteictb WHERE %1 "
                                     "ORDER BY Autoincremento").arg(onde));
        // EXPECT rather than ASSERT, because gtest's ASSERT cannot be used in a function that
        // returns a value.
        EXPECT_TRUE(q.executa());
        QStringList l;
        while (q.proximo())
            l << QStringLiteral("%1 %2 %3 %4|%5 %6")
                     .arg(q.inteiro(QStringLiteral("Cod_Reduz")))
                     .arg(q.texto(QStringLiteral("D_C")))
                     .arg(q.dinheiro(QStringLiteral("Vlr_Contab")).paraDouble(), 0, 'f', 2)
                     .arg(q.texto(QStringLiteral("Historico")).trimmed(), q.texto(QStringLiteral("Cheque")).trimmed())
                     .arg(q.inteiro(QStringLiteral("Num_Lote")));
        return l;
    }
    // Every row of BAIXADPL for one title number, in Num_Seq order. Example: "100.00 h1 f11
    // 260309" is 100.00 under history 1, Reduzido 11, dated 26/03/09.
    QStringList baixas(const QString& dup = QStringLiteral("A-10"))
    {
        Consulta q(*base, QStringLiteral("SELECT VALOR, Cod_Histo, Reduzido, DATA_CON FROM BAIXADPL WHERE DUPLICATA = ? ORDER BY Num_Seq"), {dup});
        EXPECT_TRUE(q.executa());
        QStringList r;
        while (q.proximo())
            r << QStringLiteral("%1 h%2 f%3 %4")
                     .arg(q.dinheiro(QStringLiteral("VALOR")).paraDouble(), 0, 'f', 2)
                     .arg(q.inteiro(QStringLiteral("Cod_Histo")))
                     .arg(q.inteiro(QStringLiteral("Reduzido")))
                     .arg(q.data(QStringLiteral("DATA_CON")).toString(QStringLiteral("ddMMyy")));
        return r;
    }
    // One column of the Duplicat row with this number, such as Saldo, NUM_REGIST or Deve_Juro.
    QVariant campo(const QString& c, const QString& dup = QStringLiteral("A-10"))
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT %1 FROM Duplicat WHERE DUPLICATA = ?").arg(c), {dup});
    }
    int conta(const QString& sql)
    {
        return Consulta::escalar(*base, sql).toInt();
    }
    // The clerk's reading of the run: messages in full, and report lines with their "Linha n -
    // nosso número x: " prefix dropped.
    QStringList mensagens() { return LidoNaExecucao(inst.dialogos); }
    // A 341 detail of A-10 paying `pago` cents with `juros` cents of interest, credited 26/03/09.
    static QString pagamento(qint64 pago, qint64 juros, const char* oc = "06", qint64 desconto = 0)
    {
        // detalhe400() already holds 10500 and 500. Each is overwritten here, and the discount at
        // column 241 is written even when zero.
        Linha d = detalhe400(oc);
        d.em(254, zeros(pago, 13)).em(267, zeros(juros, 13)).em(241, zeros(desconto, 13));
        // Nosso número 00001234 at column 63 and a credit date of 26/03/09 at column 296. Rows
        // read from such a record are dated 260309.
        d.em(63, "00001234").em(296, "260309");
        return d.t;
    }
    // Defaults to the Itaú account, code 5. Tests copy it and change the bank number for other
    // banks.
    ContaBanco conta341;
    // Sent as the options' codPartida. Edicao191PartidaEContrapartida sets 777, and the customer
    // entries then land on that account.
    int codPartida = 0;
    // Overwritten by each roda() call and read after it. A second run's counts replace the
    // first's.
    ResultadoBaixaRetorno resultado;
    using EmpresaTeste::inst;
};
using BaixaRetorno = BaixaRetornoTeste;

// A-10 of 100.00 is paid 105.00 with 5.00 interest. The result is one settlement row and one
// interest row, a zero balance, and a customer entry plus a counterpart entry for each row.
// Reading the same file again changes nothing.
TEST_P(BaixaRetorno, LiquidacaoComJurosLancamentosEReleituraSemEfeito)
{
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo400("341", {pagamento(10500, 500)});
    ASSERT_TRUE(roda(arq, conta341, 900));
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("100.00 h1 f11 260309"), QStringLiteral("5.00 h2 f12 260309")}));
    EXPECT_EQ(Dinheiro::deVariant(campo(QStringLiteral("Saldo"))), Dinheiro());
    EXPECT_EQ(resultado.baixados, 1);
    // Customer and counterpart entry per row, in the batch of the credit date.
    Consulta q(*base, QStringLiteral("SELECT Cod_Reduz, D_C, Historico, Cheque, Num_Lote FROM Loteictb ORDER BY Num_Baixa, D_C DESC"));
    ASSERT_TRUE(q.executa());
    QStringList l;
    while (q.proximo())
        l << QStringLiteral("%1 %2 %3|%4 %5")
                 .arg(q.inteiro(QStringLiteral("Cod_Reduz")))
                 .arg(q.texto(QStringLiteral("D_C")), q.texto(QStringLiteral("Historico")).trimmed(),
                      q.texto(QStringLiteral("Cheque")).trimmed())
                 .arg(q.inteiro(QStringLiteral("Num_Lote")));
    // The batch number 20090326 is the record's credit date, 26/03/2009, written as yyyyMMdd.
    EXPECT_EQ(l, (QStringList{QStringLiteral("123 1 ITAU - A-10 CLIENTE UM| 20090326"), QStringLiteral("900 0 ITAU - A-10|CB20030 20090326"),
                              QStringLiteral("123 1 ITAU - A-10 CLIENTE UM| 20090326"), QStringLiteral("900 0 ITAU - A-10|CB20030 20090326")}));
    // Read again: the register knows the record.
    ASSERT_TRUE(roda(arq, conta341, 900));
    // Still two rows and four entries: the register of processed records stops the second reading.
    EXPECT_EQ(baixas().size(), 2);
    EXPECT_EQ(resultado.jaProcessados, 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 4);
}

// One counterpart per credit date of the run, raised by each row in that row's transaction, in
// the company's own batch and in an accounting company's (the outbox on SQLite).
TEST_P(BaixaRetorno, ContrapartidaTotalUmaPorDataDeCreditoDaExecucao)
{
    // The second pass sends the batch to a separate accounting base. Beforehand it empties the
    // company's own tables so the same titles can be written and settled again.
    for (const bool outraBase : {false, true}) {
        SCOPED_TRACE(outraBase ? "outra base" : "mesma base");
        BaseDados* lote = base;
        if (outraBase) {
            inst.criaBase(QStringLiteral("CONTAB"));
            inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
            lote = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
            ASSERT_NE(lote, nullptr);
            // Removes the first pass's titles, rows, register and entries so T-1..T-3 are new
            // titles to this pass.
            for (const char* t : {"Duplicat", "BAIXADPL", "RetornoBaixado", "Loteictb", "LctoCtbBaixa"})
                ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        }
        // Credits on 26, 27 and 26 March. T-1 pays 101.00 and T-3 pays 103.00, so the 26th's
        // counterpart is 204.00; T-2's 102.00 makes the 27th's.
        const QByteArray arq = pagamentosComJuros({QStringLiteral("260309"), QStringLiteral("270309"), QStringLiteral("260309")});
        ASSERT_TRUE(roda(arq, conta341, 900, QStringLiteral("RETORNO ITAU")))
            << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();
        EXPECT_EQ(resultado.baixados, 3);
        const QStringList contra = lancamentos(*lote, QStringLiteral("Cod_Reduz = 900"));
        EXPECT_EQ(contra.join(QLatin1Char(';')).toStdString(),
                  "900 0 204.00 RETORNO ITAU|CB20030 20090326;900 0 102.00 RETORNO ITAU|CB20030 20090327");
        // Six customer entries: three titles, each with a settlement row and an interest row.
        EXPECT_EQ(lancamentos(*lote, QStringLiteral("Cod_Reduz = 123")).size(), 6);
        // After the run no LctoCtbBaixa row of Tipo 'P' is left.
        EXPECT_EQ(Consulta::escalar(*lote, QStringLiteral("SELECT COUNT(*) FROM LctoCtbBaixa WHERE Tipo = 'P'")).toInt(), 0);
        // A second run makes its own: the first run's totals stay as they were.
        titulo(QStringLiteral("T-9"), 50.00);
        Linha d = detalhe400();
        d.em(47, "T-9       ").em(117, "T-9       ").em(254, zeros(5000, 13)).em(267, zeros(0, 13)).em(296, "260309");
        ASSERT_TRUE(roda(arquivo400("341", {d.t}), conta341, 900, QStringLiteral("RETORNO ITAU")));
        EXPECT_EQ(lancamentos(*lote, QStringLiteral("Cod_Reduz = 900")).join(QLatin1Char(';')),
                  contra.join(QLatin1Char(';')) + QStringLiteral(";900 0 50.00 RETORNO ITAU|CB20030 20090326"));
    }
}

// The batch in another company: the run's entries land there without a message per title; a
// movement an earlier run left queued is applied and named once.
TEST_P(BaixaRetorno, LoteEmOutraEmpresaAplicadoUmaVezPorExecucao)
{
    // The accounting base is separate from the company base, so the run's entries go to `lote`.
    inst.criaBase(QStringLiteral("CONTAB"));
    inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
    BaseDados* lote = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(lote, nullptr);
    // A movement queued before the run: one entry of 1.00 on account 555, dated 01/03/2009 and
    // described "baixa antiga". The run must carry it into `lote` exactly once.
    MovimentoLote antigo;
    LancamentoContabil l;
    l.filial = 1;
    l.numLote = 20090301;
    l.tipoLote = TipoLoteReceber;
    l.dtMovim = l.dtLancam = QDate(2009, 3, 1);
    l.codReduz = 555;
    l.valor = Dinheiro::deDouble(1.0);
    l.dC = QStringLiteral("0");
    l.historico = QStringLiteral("ANTIGO");
    antigo.lancamentos << l;
    antigo.descricao = QStringLiteral("baixa antiga");
    QString erro;
    ASSERT_TRUE(GravaMovimentoLote(*base, *lote, antigo, &erro)) << erro.toStdString();

    // Three titles, two credited on the 26th and one on the 27th, each with interest, so six
    // customer entries are expected.
    const QByteArray arq = pagamentosComJuros({QStringLiteral("260309"), QStringLiteral("260309"), QStringLiteral("270309")});
    ASSERT_TRUE(roda(arq, conta341, 900)) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(resultado.baixados, 3);
    EXPECT_EQ(lancamentos(*lote, QStringLiteral("Cod_Reduz = 123")).size(), 6);
    // Exactly one entry on 555: the queued movement was applied once, not once per title or per
    // credit date.
    EXPECT_EQ(lancamentos(*lote, QStringLiteral("Cod_Reduz = 555")).size(), 1);
    // Collects every dialog line that names entries applied late.
    QStringList atrasos;
    for (const QString& r : inst.dialogos.registro)
        if (r.contains(QStringLiteral("aplicados com atraso")))
            atrasos << r;
    // On a server the batch was written with its settlement: nothing ever waited.
    EXPECT_EQ(atrasos, GetParam() == TipoBase::SQLite
                           ? QStringList{QStringLiteral("relatorio: Lançamentos contábeis aplicados com atraso: baixa antiga")}
                           : QStringList{})
        << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
}

// Edition 8: a settled title's record writes its rows' entries again (customer entry without the
// name, a counterpart per row), whether found settled or in the register.
TEST_P(BaixaRetorno, Edicao8RelancaOsLancamentosDoTituloJaBaixado)
{
    // Edition 8 is the rule set under which a record of an already settled title writes that
    // title's entries again.
    inst.sessao.EdicaoFilial = 8;
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo400("341", {pagamento(10500, 500)});
    ASSERT_TRUE(roda(arq, conta341, 900));
    // Drops the second row's entries. After the re-read, exactly the four entries of `esperado`
    // must be present.
    ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Loteictb WHERE Num_Baixa = 2")));
    const QStringList esperado{QStringLiteral("123 1 100.00 ITAU - A-10| 20090326"), QStringLiteral("900 0 100.00 ITAU - A-10|CB20030 20090326"),
                               QStringLiteral("123 1 5.00 ITAU - A-10| 20090326"), QStringLiteral("900 0 5.00 ITAU - A-10|CB20030 20090326")};
    // Read again: in the register.
    ASSERT_TRUE(roda(arq, conta341, 0));
    EXPECT_EQ(resultado.jaProcessados, 1);
    EXPECT_EQ(resultado.relancados, 1);
    EXPECT_EQ(lancamentos(*base), esperado);
    // Another record of the paid-off title: " Duplicata ja Baixada " gives way to the entries.
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(3000, 0)}), conta341, 0));
    EXPECT_EQ(resultado.relancados, 1);
    EXPECT_EQ(lancamentos(*base), esperado);
    EXPECT_FALSE(mensagens().contains(QStringLiteral(" Duplicata ja Baixada A-10")));
    EXPECT_EQ(baixas().size(), 2);
}

// A paid title is reported paid (edition 8: its entries written again) even when its record's
// payment date lies before the processing date.
TEST_P(BaixaRetorno, TituloQuitadoAntesDaDataDeProcessamento)
{
    titulo(QStringLiteral("A-10"), 100.00);
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(10000, 0)}), conta341, 900));
    // Moves the processing date to 01/04/2009, after the settlement's 26/03/2009.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {QDate(2009, 4, 1)}));
    // Clears the entries so the count below measures only what each pass writes.
    ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Loteictb")));
    // Edition 1 runs first and writes no entries, so edition 8's count of two is not inflated by
    // it.
    for (const int edicao : {1, 8}) {
        SCOPED_TRACE(edicao);
        inst.sessao.EdicaoFilial = edicao;
        inst.dialogos.registro.clear();
        ASSERT_TRUE(roda(arquivo400("341", {pagamento(3000, 0)}), conta341, 900));
        EXPECT_FALSE(mensagens().contains(QStringLiteral("Lancamento menor que a data de processamento")));
        EXPECT_EQ(mensagens().contains(QStringLiteral(" Duplicata ja Baixada A-10")), edicao != 8);
        EXPECT_EQ(resultado.relancados, edicao == 8 ? 1 : 0);
        // Two entries: the one settlement row's customer entry and its counterpart.
        EXPECT_EQ(lancamentos(*base).size(), edicao == 8 ? 2 : 0);
    }
    EXPECT_EQ(baixas().size(), 1);
}

// A return books by its own rule: only edition 95's document type 2 is left out; the document
// type's LancaContabil and edition 8's history 7 of the settlement form do not apply, neither to
// the settlement nor to edition 8's booking again.
TEST_P(BaixaRetorno, ContabilDoRetornoTemSuaPropriaExcecao)
{
    // Adds document type 4, which does not book, and type 2, which does, plus history 7.
    GravaLinha(*base, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 4}, {"LancaContabil", "N"}});
    GravaLinha(*base, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 2}, {"LancaContabil", "S"}});
    GravaLinha(*base, QStringLiteral("HISTCC.DB"),
               {{"Cod_Histo", 7}, {"DESC_HISTO", "LIQ BANCO"}, {"TIPO_HISTO", "1"}, {"DEVE_HISTO", "1"}, {"TipoContabil", "B"}});
    // `lancamentos` is the count of entries after the first run. Only edition 95 with document
    // type 2 books none. Document type 4's "N" and edition 8's history 7 still book.
    const struct {
        int edicao, tdoc, hist;
        int lancamentos;  // after the settlement
    } casos[] = {{1, 4, 1, 2}, {8, 1, 7, 2}, {8, 4, 1, 2}, {95, 2, 1, 0}, {95, 4, 1, 2}};
    for (const auto& c : casos) {
        SCOPED_TRACE(QStringLiteral("edição %1, tipo %2, histórico %3").arg(c.edicao).arg(c.tdoc).arg(c.hist).toStdString());
        inst.sessao.EdicaoFilial = c.edicao;
        titulo(QStringLiteral("A-10"), 100.00);
        // Applies to every title in Duplicat, which holds only this pass's A-10 thanks to the
        // cleanup at the end of each pass.
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET TDoc_Cod = ?"), {c.tdoc}));
        // Every occurrence of every bank gets the case's settlement history.
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Ocorrenc SET Hist_Ocor = ?"), {c.hist}));
        ASSERT_TRUE(roda(arquivo400("341", {pagamento(10000, 0)}), conta341, 900));
        EXPECT_EQ(baixas().size(), 1);
        EXPECT_EQ(lancamentos(*base).size(), c.lancamentos);
        // Edition 8 also books the paid title's entries again when a later 20.00 record comes in,
        // and the same rule decides whether it books them.
        if (c.edicao == 8) {
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Loteictb")));
            ASSERT_TRUE(roda(arquivo400("341", {pagamento(2000, 0)}), conta341, 900));
            EXPECT_EQ(resultado.relancados, 1);
            EXPECT_EQ(lancamentos(*base).size(), 2);
        }
        // Clears each table the pass wrote, so the next case starts with no title, row, register
        // entry or batch.
        for (const char* sql : {"DELETE FROM Duplicat", "DELETE FROM BAIXADPL", "DELETE FROM RetornoBaixado", "DELETE FROM Loteictb",
                                "DELETE FROM LctoCtbBaixa"})
            ASSERT_TRUE(base->executa(QString::fromLatin1(sql)));
    }
}

// Edition 191: the customer entry on "Cod. Partida" named by the history, the counterpart named by
// the account, both with the customer's name.
TEST_P(BaixaRetorno, Edicao191PartidaEContrapartida)
{
    // Edition 191 with codPartida 777. Customer entries go on 777 with the history's name,
    // counterparts go on 900 with the account's name, and both carry "CLIENTE UM".
    inst.sessao.EdicaoFilial = 191;
    codPartida = 777;
    titulo(QStringLiteral("A-10"), 100.00);
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(10500, 500)}), conta341, 900));
    EXPECT_EQ(lancamentos(*base),
              (QStringList{QStringLiteral("777 1 100.00 LIQUIDACAO - A-10 CLIENTE UM| 20090326"),
                           QStringLiteral("900 0 100.00 ITAU - A-10 CLIENTE UM|CB20030 20090326"),
                           QStringLiteral("777 1 5.00 JUROS - A-10 CLIENTE UM| 20090326"),
                           QStringLiteral("900 0 5.00 ITAU - A-10 CLIENTE UM|CB20030 20090326")}));
}

// Banco do Brasil type 7 details: the 17-digit nosso número stored on "02"; without key, the title
// found by customer, number and a due date "111111" read as 11/11/2011; a boleto of another
// system listed by line and nosso número while the rest settles.
TEST_P(BaixaRetorno, BancoDoBrasilTipoSete)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-5"), 50.00, QDate(2011, 11, 11));
    // The Banco do Brasil account is the Itaú one renumbered "001", keeping code 5, which the
    // titles point to.
    ContaBanco c = conta341;
    c.numero = QStringLiteral("001");
    c.abrev = QStringLiteral("BB");
    Linha entrada = detalhe400("02");
    // Type 7 "02" record with a key. The 17-digit nosso número at column 64 ends up in A-10's
    // NUM_REGIST.
    entrada.em(1, "7").em(38, "7*01000123A-10      150309").em(64, "12345670000000042");
    Linha semChave = detalhe400();
    // No "*" at column 38, only customer 123. The title is found by customer, number "B-5" at 117
    // and due date "111111" at 147, which matches B-5's due date of 11/11/2011.
    semChave.em(1, "7").em(38, "7000123                   ").em(64, "12345670000000043");
    semChave.em(117, "B-5       ").em(147, "111111").em(254, zeros(5000, 13)).em(267, zeros(0, 13));
    Linha alheio = semChave;
    // The same record without customer or key and with another nosso número. It is listed as not
    // of this system while the other two settle.
    alheio.em(38, "7                         ").em(64, "76543210000000009").em(117, "X-1       ");
    ASSERT_TRUE(roda(arquivo400("001", {entrada.t, alheio.t, semChave.t}), c))
        << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(campo(QStringLiteral("NUM_REGIST")).toString(), QStringLiteral("12345670000000042"));
    EXPECT_EQ(baixas(QStringLiteral("B-5")), QStringList{QStringLiteral("50.00 h1 f11 200309")});
    // The register row keeps the nosso número of the record that settled B-5.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Nosso_Num FROM RetornoBaixado")).toString(),
              QStringLiteral("12345670000000043"));
    EXPECT_TRUE(mensagens().contains(
        QStringLiteral("Registro sem chave nem cliente, não é deste sistema: linha 3, nosso número 76543210000000009")));
    EXPECT_FALSE(mensagens().join(QLatin1Char('|')).contains(QStringLiteral("apresentacao")));
}

// Caixa's "02" keeps the whole number of its own segment T, modality first, not FEBRABAN's
// columns, which cut its last digit.
TEST_P(BaixaRetorno, CaixaGuardaONumeroInteiro)
{
    titulo(QStringLiteral("A-10"), 100.00);
    // Caixa's account gets its agency, account and check digits in addition to the bank number
    // "104".
    ContaBanco c = conta341;
    c.numero = QStringLiteral("104");
    c.agencia = QStringLiteral("01234");
    c.dvAg = QStringLiteral("5");
    c.bcoConta = QStringLiteral("98765");
    c.dvCc = QStringLiteral("6");
    c.dvAgCc = QStringLiteral("7");
    c.contBc = QStringLiteral("12345678");
    c.codCar = QStringLiteral("1");
    ASSERT_TRUE(roda(arquivo240("104", {segmentoTCaixa("02"), segmentoU()}), c))
        << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(resultado.registrados, 1);
    // Modality "24" from columns 40-41 followed by the 15 digits at 42-56 gives "24" +
    // "000000011136997". The check digit "3" at 57 is left out.
    EXPECT_EQ(campo(QStringLiteral("NUM_REGIST")).toString(), QStringLiteral("24000000011136997"));
}

// Caixa payments registered by a version that read the number at 38-55 (sixteen of its
// seventeen digits): read again, in the file's order or another, they settle nothing more.
TEST_P(BaixaRetorno, CaixaRegistradoComONumeroLidoAntesNaoBaixaDeNovo)
{
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-20"), 100.00);
    ContaBanco c = conta341;
    c.numero = QStringLiteral("104");
    // The segment U after A-10's segment T pays 40.00 at column 78, with column 48 zeroed, leaving
    // A-10 at 60.00.
    const QString parcial = de(segmentoU()).em(78, zeros(4000, 15)).em(48, zeros(0, 15)).t;
    // B-20's segment T: another number at 42-56 and B-20 in the key.
    const QString tB = de(segmentoTCaixa()).em(42, "000000022236998").em(106, "*01000123B-20      150309").t;
    const QString inteiro = de(segmentoU()).em(48, zeros(0, 15)).t;
    // Both titles settle: A-10 partly and B-20 in full.
    ASSERT_TRUE(roda(arquivo240("104", {segmentoTCaixa(), parcial, tB, inteiro}), c));
    ASSERT_EQ(resultado.baixados, 2);
    const QStringList baixasA = baixas(), baixasB = baixas(QStringLiteral("B-20"));
    const struct {
        const char* dup;
        const char* antes;
    } antigos[] = {{"A-10", "2400000001113699"}, {"B-20", "2400000002223699"}};
    // Rewrites the register as if those 16 digits had been stored, so the re-reads must still
    // recognise the records.
    for (const auto& a : antigos)
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE RetornoBaixado SET Nosso_Num = ? WHERE Duplicata = ?"),
                                  {QString::fromLatin1(a.antes), QString::fromLatin1(a.dup)}));
    // Once in the file's order and once with B-20's pair first. Neither settles anything, and both
    // balances and rows stay as the first run left them.
    for (const QByteArray& arq : {arquivo240("104", {segmentoTCaixa(), parcial, tB, inteiro}),
                                  arquivo240("104", {tB, inteiro, segmentoTCaixa(), parcial})}) {
        ASSERT_TRUE(roda(arq, c));
        EXPECT_EQ(resultado.baixados, 0);
        EXPECT_EQ(resultado.jaProcessados, 2);
        EXPECT_EQ(Dinheiro::deVariant(campo(QStringLiteral("Saldo"))), Dinheiro::deCentavos(6000));
        EXPECT_EQ(baixas(), baixasA);
        EXPECT_EQ(baixas(QStringLiteral("B-20")), baixasB);
    }
}

// A partial payment of 40.00 read twice gives one row, a balance of 60.00, and a final message
// counting one record already processed.
TEST_P(BaixaRetorno, PagamentoParcialLidoDuasVezesBaixaUmaSo)
{
    titulo(QStringLiteral("A-10"), 100.00);
    const QByteArray arq = arquivo400("341", {pagamento(4000, 0)});
    ASSERT_TRUE(roda(arq, conta341));
    ASSERT_TRUE(roda(arq, conta341));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("40.00 h1 f11 260309")});
    EXPECT_EQ(Dinheiro::deVariant(campo(QStringLiteral("Saldo"))), Dinheiro::deCentavos(6000));
    EXPECT_EQ(resultado.jaProcessados, 1);
    EXPECT_TRUE(mensagens().last().contains(QStringLiteral("1 registro(s) já processado(s)")));
}

TEST_P(BaixaRetorno, RegistroDescontoAposQuitacaoEOcorrenciaDesconhecida)
{
    titulo(QStringLiteral("A-10"), 100.00);
    // An "02", then a full payment of 100.00 with a 10.00 discount, then an unregistered
    // occurrence "09".
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(0, 0, "02"), pagamento(10000, 0, "06", 1000), pagamento(100, 0, "09")}),
                     conta341));
    // The "02" record stored its nosso número, 00001234 from column 63, on the title.
    EXPECT_EQ(campo(QStringLiteral("NUM_REGIST")).toString().trimmed(), QStringLiteral("00001234"));
    // The discount finds the balance at zero: no row for it.
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11 260309")});
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Ocorrencia nao cadastrada 09")));
    // A paid-off title.
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(5000, 0)}), conta341));
    EXPECT_TRUE(mensagens().contains(QStringLiteral(" Duplicata ja Baixada A-10")));
    EXPECT_EQ(baixas().size(), 1);
}

TEST_P(BaixaRetorno, TituloEmMinusculasEContabilDesligado)
{
    // Written in lower case, while the file says "A-10". The title is still found and settled.
    titulo(QStringLiteral("a-10"), 100.00);
    // A return books only where Contabil is "S".
    for (const char* contabil : {"N", "A"}) {
        SCOPED_TRACE(contabil);
        // Any Contabil other than "S" settles the title but books nothing.
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = ?"), {QString::fromLatin1(contabil)}));
        ASSERT_TRUE(roda(arquivo400("341", {pagamento(10000, 0)}), conta341, 900));
        EXPECT_EQ(baixas(QStringLiteral("a-10")), QStringList{QStringLiteral("100.00 h1 f11 260309")});
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 0);
        // Undoes the settlement, restoring the balance of 100, so the next pass settles the same
        // title again.
        for (const char* sql : {"DELETE FROM BAIXADPL", "DELETE FROM RetornoBaixado", "UPDATE Duplicat SET Saldo = 100"})
            ASSERT_TRUE(base->executa(QString::fromLatin1(sql)));
    }
}

// The number as the file writes it wins over one that differs from it in case alone; two such
// numbers and no exact one settle nothing.
TEST_P(BaixaRetorno, NumeroExatoAntesDoQueSoDifereNaCaixa)
{
    // `baixado` is the one title that should settle, or null when neither of the case-only
    // variants may.
    struct Caso {
        const char* numero;
        QStringList titulos;
        const char* baixado;  // null: none
    } casos[] = {
        {"A-10", {"a-10", "A-10"}, "A-10"},
        {"AB-1", {"ab-1", "Ab-1"}, nullptr},
    };
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.numero);
        for (const QString& t : c.titulos)
            titulo(t, 100.00);
        inst.dialogos.registro.clear();
        // Padded to the 10 characters of the number fields at 47 and 117.
        const QString n = QString::fromLatin1(c.numero).leftJustified(10);
        Linha d(400);
        d.t = pagamento(10000, 0);
        d.em(47, n).em(117, n);
        ASSERT_TRUE(roda(arquivo400("341", {d.t}), conta341, 900));
        for (const QString& t : c.titulos)
            EXPECT_EQ(baixas(t).size(), c.baixado && t == QLatin1String(c.baixado) ? 1 : 0) << t.toStdString();
        // The file's one detail matched no title: the run says so once.
        if (!c.baixado)
            EXPECT_TRUE(mensagens().join('|').contains(
                QStringLiteral("Nenhum dos 1 registros procurados no arquivo corresponde a uma duplicata cadastrada.")))
                << mensagens().join('|').toStdString();
        // Clears titles, rows and register so the next case's titles are the only ones present.
        for (const char* sql : {"DELETE FROM BAIXADPL", "DELETE FROM RetornoBaixado", "DELETE FROM Duplicat"})
            ASSERT_TRUE(base->executa(QString::fromLatin1(sql)));
    }
}

TEST_P(BaixaRetorno, SicrediPeloNumeroEVencimento)
{
    // Bank code 7 on the title, matching the Sicredi account's code 7 below.
    titulo(QStringLiteral("A-10"), 100.00, QDate(2009, 3, 30), 7);
    ContaBanco c = conta341;
    c.codigo = 7;
    c.numero = QStringLiteral("748");
    Linha d = detalhe400();
    // Sicredi's number "123456789" at column 48 and 103.00 paid with a zero interest field.
    // Against a balance of 100.00 this becomes a 100.00 row and a 3.00 interest row.
    d.em(48, "123456789").em(254, zeros(10300, 13)).em(267, zeros(0, 13));
    ASSERT_TRUE(roda(arquivo400("748", {d.t}), c));
    EXPECT_EQ(baixas(), (QStringList{QStringLiteral("100.00 h1 f11 200309"), QStringLiteral("3.00 h2 f12 200309")}));
}

TEST_P(BaixaRetorno, Cnab240DataDeCreditoZerada)
{
    titulo(QStringLiteral("A-10"), 100.00);
    QString u = segmentoU();
    // QString::replace counts from 0, so index 145 is column 146: the credit date "21032009" is
    // zeroed. Columns 48 and 18, at indexes 47 and 17, are zeroed the same way.
    u.replace(145, 8, QStringLiteral("00000000"));
    u.replace(47, 15, zeros(0, 15));
    u.replace(17, 15, zeros(0, 15));
    ContaBanco c = conta341;
    c.numero = QStringLiteral("033");
    // Santander's segment T with this segment U settles nothing.
    ASSERT_TRUE(roda(arquivo240("033", {segmentoTSantander(), u}), c));
    EXPECT_TRUE(baixas().isEmpty());
    c.numero = QStringLiteral("001");
    // The FEBRABAN segment T with the same U settles 100.00, dated 20/03/09, the date left at
    // column 138.
    ASSERT_TRUE(roda(arquivo240("001", {segmentoT(), u}), c));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11 200309")});
}

// A segment T without the key is named by the column its bank's key is read at.
TEST_P(BaixaRetorno, SegmentoTSemChaveNomeiaAColunaLida)
{
    // Each case pairs a segment T whose key column is blanked with the one report line expected
    // for it, naming that bank's key column.
    for (const auto& k : segmentosTSemChave()) {
        // Cleared so the report lines compared below are only this case's.
        inst.dialogos.registro.clear();
        ContaBanco c = conta341;
        c.numero = QString::fromLatin1(k.banco);
        ASSERT_TRUE(roda(arquivo240(k.banco, {k.t, segmentoU()}), c)) << k.banco;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")), QStringList{k.aviso}) << k.banco;
    }
}

TEST_P(BaixaRetorno, ArquivoRuimNaoGravaNada)
{
    titulo(QStringLiteral("A-10"), 100.00);
    QString ruim = pagamento(10000, 0);
    // Index 258 is column 259, inside the amount paid at columns 254-266.
    ruim[258] = QLatin1Char('X');
    // A byte slipped in at column 250: read shifted, 10,00 paid, credited 02/10/2003.
    const QString longa = pagamento(10000, 0).replace(295, 6, QStringLiteral("210309")).insert(249, QLatin1Char('0'));
    // Four files, each refused whole: a bad amount in the second detail, bank 237 read with the
    // 341 account, a file cut to 500 bytes, and the over-long line.
    for (const QByteArray& arq : {arquivo400("341", {pagamento(10000, 0), ruim}), arquivo400("237", {pagamento(10000, 0)}),
                                  arquivo400("341", {pagamento(10000, 0)}).left(500), arquivo400("341", {longa})}) {
        EXPECT_FALSE(roda(arq, conta341));
        EXPECT_TRUE(baixas().isEmpty());
    }
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 4);
    EXPECT_TRUE(erros[3].contains(QStringLiteral("linha 2 com 401 caracteres"))) << erros[3].toStdString();
}

// Titles T-1..T-n of 100.00, each paid in full by one record of the file written for the desks.
QString arquivoDasEstacoes(BaixaRetornoTeste& t, int n);

TEST_P(BaixaRetorno, EstacaoMortaNoMeioDeixaCadaTituloInteiroOuIntacto)
{
    // Three titles T-1..T-3, each paid 100.00 by one record of the file.
    const QString arq = arquivoDasEstacoes(*this, 3);
    QProcess filho;
    std::string relato;
    // The child process runs the same return on the same company and file. The test waits until it
    // pauses, then kills it mid-run.
    ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("retorno"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), arq,
                                       QStringLiteral("341"), QStringLiteral("5"), QStringLiteral("2")},
                               &relato))
        << relato;
    MataFilho(filho);
    // T-1 stands whole, with its row, one register row and one entry; T-2 is untouched at 100.00.
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("T-2")).isEmpty());
    EXPECT_EQ(Dinheiro::deVariant(campo(QStringLiteral("Saldo"), QStringLiteral("T-2"))), Dinheiro::deCentavos(10000));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1);
    // The next run settles exactly the rest.
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The rerun settles T-2 and T-3 and counts T-1 as already processed, leaving three entries in
    // all.
    ASSERT_TRUE(roda(f.readAll(), conta341));
    EXPECT_EQ(resultado.baixados, 2);
    EXPECT_EQ(resultado.jaProcessados, 1);
    for (const char* d : {"T-1", "T-2", "T-3"})
        EXPECT_EQ(baixas(QString::fromLatin1(d)).size(), 1) << d;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 3);
}

// Killed inside a later batch of a longer file: the batches before it stand whole with their
// register rows, the batch in flight is untouched, and the rerun settles each of the rest once.
TEST_P(BaixaRetorno, EstacaoMortaNoMeioDeUmLoteDeixaOLoteIntacto)
{
    // Twelve titles. The child is killed at a later point, so some batches are already written
    // when it dies.
    constexpr int n = 12;
    const QString arq = arquivoDasEstacoes(*this, n);
    QProcess filho;
    std::string relato;
    ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("retorno"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), arq,
                                       QStringLiteral("341"), QStringLiteral("5"), QStringLiteral("6")},
                               &relato))
        << relato;
    MataFilho(filho);
    // Between one and five titles, and never T-6, are settled when the child dies.
    const int baixados = conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL"));
    EXPECT_GE(baixados, 1);
    EXPECT_LT(baixados, 6);
    EXPECT_TRUE(baixas(QStringLiteral("T-6")).isEmpty());
    // Every title settled with its register row and its entry, or untouched.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), baixados);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), baixados);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), baixados);
    // Joins rows and register on branch, customer, number and entry date, proving each row has its
    // own register row.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL b JOIN RetornoBaixado r ON r.Filial = b.Filial "
                                   "AND r.Cod_Clifor = b.Cod_Clifor AND r.Duplicata = b.DUPLICATA AND r.Data_Ent = b.DATA_ENT")),
              baixados);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(roda(f.readAll(), conta341));
    // The rerun settles only what the killed run left and counts the rest as already processed.
    EXPECT_EQ(resultado.baixados, n - baixados);
    EXPECT_EQ(resultado.jaProcessados, baixados);
    for (int i = 1; i <= n; ++i)
        EXPECT_EQ(baixas(QStringLiteral("T-%1").arg(i)).size(), 1) << i;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), n);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), n);
}

TEST_P(BaixaRetorno, DuasEstacoesLendoOMesmoArquivoBaixamCadaRegistroUmaVez)
{
    const QString arq = arquivoDasEstacoes(*this, 4);
    // Two desks running the same file on the same company.
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 2; ++i) {
        ps.push_back(std::make_unique<QProcess>());
        // With "sincroniza", each child prints "pronto" and waits for "vai" on its standard input.
        ps.back()->start(ProgramaFilho(),
                         {QStringLiteral("retorno"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), arq, QStringLiteral("341"),
                          QStringLiteral("5"), QStringLiteral("0"), QStringLiteral("sincroniza")});
        ASSERT_TRUE(ps.back()->waitForStarted());
    }
    QByteArray saida[2];
    QElapsedTimer relogio;
    relogio.start();
    // Both children are ready once each one's accumulated output contains "pronto".
    auto ambosProntos = [&] { return saida[0].contains("pronto") && saida[1].contains("pronto"); };
    auto algumTerminou = [&] { return ps[0]->state() == QProcess::NotRunning || ps[1]->state() == QProcess::NotRunning; };
    // Polls both children in 20 ms reads until both are ready, one has exited, or 60 seconds pass.
    while (!ambosProntos() && !algumTerminou() && relogio.elapsed() < 60000)
        for (int i = 0; i < 2; ++i) {
            ps[i]->waitForReadyRead(20);
            saida[i] += ps[i]->readAllStandardOutput();
        }
    for (int i = 0; i < 2; ++i)
        EXPECT_TRUE(saida[i].contains("pronto")) << "desk " << i << " ended with " << ps[i]->exitCode() << ": "
                                                 << ps[i]->readAllStandardError().toStdString();
    // Stops here if either child never got ready, since writing "vai" would then release only one
    // desk.
    ASSERT_TRUE(ambosProntos());
    // Released together, so both runs read the file at the same time.
    for (auto& p : ps)
        p->write("vai\n");
    for (int i = 0; i < 2; ++i) {
        // Each child gets up to 90 seconds to finish and must exit with code 0.
        ASSERT_TRUE(ps[i]->waitForFinished(90000));
        saida[i] += ps[i]->readAllStandardOutput();
        EXPECT_EQ(ps[i]->exitCode(), 0) << ps[i]->readAllStandardError().toStdString();
    }
    // Each title was settled once, with four register rows and four entries in total.
    for (const char* d : {"T-1", "T-2", "T-3", "T-4"})
        EXPECT_EQ(baixas(QString::fromLatin1(d)).size(), 1) << d;
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 4);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 4);
}

// Writes titles T-1..T-n of 100.00 and a 341 file paying each in full, without interest, credited
// on 26/03/09. The file is saved as CB2603.RET in the instance directory and its path returned.
QString arquivoDasEstacoes(BaixaRetornoTeste& t, int n)
{
    QStringList detalhes;
    for (int i = 1; i <= n; ++i) {
        const QString dup = QStringLiteral("T-%1").arg(i).leftJustified(10);
        t.titulo(dup.trimmed(), 100.00);
        Linha d = detalhe400();
        d.em(47, dup).em(117, dup).em(254, zeros(10000, 13)).em(267, zeros(0, 13)).em(296, "260309");
        detalhes << d.t;
    }
    // Fixed name: each call overwrites the file, and the child processes get this path.
    const QString caminho = t.inst.dir() + QStringLiteral("/CB2603.RET");
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    // The QFile is closed when it goes out of scope at return, so callers that reopen the path
    // read the whole file.
    f.write(arquivo400("341", detalhes));
    return caminho;
}

// A custody-cheque file dated 20/03/2009 with these (cheque, cents) details.
QByteArray arquivoCustodia(const QList<QPair<const char*, qint64>>& cheques)
{
    // Header of 80 zeros with the date 20090320 at column 70.
    QStringList l{Linha(80, QLatin1Char('0')).em(70, "20090320").t};
    for (const auto& c : cheques)
        l << Linha(80).em(25, QString::fromLatin1(c.first).leftJustified(6)).em(34, zeros(c.second, 17)).t;
    // Trailer of 80 nines. Each line is 80 characters plus "\r\n", 82 bytes in all.
    l << QString(80, QLatin1Char('9'));
    return arquivo(l);
}

TEST_P(BaixaRetorno, ChequesDeCustodiaExatoPrefixoUnicoESegundaLeitura)
{
    // Each title is 200.00. "5550" and "5551" share the prefix "555", while "777001" alone starts
    // with "777".
    for (const char* d : {"123", "1234", "5550", "5551", "777001"})
        titulo(QString::fromLatin1(d), 200.00);
    OpcoesBaixaCustodia o;
    o.codHisto = 1;
    o.hoje = QDate(2009, 3, 25);
    // "123" matches title 123 exactly, and title 1234 is left alone. "555" is ambiguous between
    // two titles. "777" matches one title by prefix. "999" matches none.
    const QByteArray arq = arquivoCustodia({{"123", 12345}, {"555", 100}, {"777", 5000}, {"999", 100}});
    // BaixaRetornoCustodia fills the same `resultado` as the bank returns.
    ASSERT_TRUE(BaixaRetornoCustodia(*base, arq, o, &resultado));
    // The exact number wins over the longer one; a prefix settles only when one title has it.
    EXPECT_EQ(baixas(QStringLiteral("123")), QStringList{QStringLiteral("123.45 h1 f0 200309")});
    EXPECT_TRUE(baixas(QStringLiteral("1234")).isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("5550")).isEmpty());
    EXPECT_EQ(baixas(QStringLiteral("777001")), QStringList{QStringLiteral("50.00 h1 f0 200309")});
    // 200.00 minus 123.45 leaves 76.55, that is 7655 cents.
    EXPECT_EQ(Dinheiro::deVariant(campo(QStringLiteral("Saldo"), QStringLiteral("123"))), Dinheiro::deCentavos(7655));
    EXPECT_TRUE(mensagens().contains(QStringLiteral("Cheque nao cadastrado 999")));
    // The ambiguous cheque 555 is named in the messages while neither 5550 nor 5551 is settled.
    EXPECT_TRUE(mensagens().join(QLatin1Char('|')).contains(QStringLiteral("Cheque 555")));
    // Partly paid cheques are not settled again.
    ASSERT_TRUE(BaixaRetornoCustodia(*base, arq, o, &resultado));
    EXPECT_EQ(resultado.baixados, 0);
    EXPECT_EQ(resultado.jaProcessados, 2);
    EXPECT_EQ(baixas(QStringLiteral("123")).size(), 1);
}

TEST_P(BaixaRetorno, ChequesDeCustodiaRecusamHistoricoNaoCadastradoEArquivoRuim)
{
    titulo(QStringLiteral("123"), 200.00);
    OpcoesBaixaCustodia o;
    // The options' history code is left unset, so the run is refused with that one message.
    EXPECT_FALSE(BaixaRetornoCustodia(*base, arquivoCustodia({{"123", 100}}), o));  // history "0"
    EXPECT_EQ(mensagens(), QStringList{QStringLiteral("Historico não cadastrado")});
    o.codHisto = 1;
    QByteArray garbled = arquivoCustodia({{"123", 100}, {"123", 200}});
    // 80*2 + 2*2 = 164 is where the third line, the second detail, starts; 40 more bytes is its
    // column 41, inside the value at columns 34-50.
    garbled[80 * 2 + 2 * 2 + 40] = 'X';  // the second detail's value
    // A garbled value, a file cut to 170 bytes, and a non-numeric cheque "12A": each is refused,
    // with one error apiece.
    for (const QByteArray& arq : {garbled, arquivoCustodia({{"123", 100}}).left(170), arquivoCustodia({{"12A", 100}})})
        EXPECT_FALSE(BaixaRetornoCustodia(*base, arq, o));
    EXPECT_TRUE(baixas(QStringLiteral("123")).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 3);
}

// Every record the run does not settle has a line of its report (line, nosso número, why), the
// end message counts what was settled and what was not, and no record goes by without a word.
TEST_P(BaixaRetorno, RegistroNaoBaixadoTemLinhaNoRelatorio)
{
    // Title A-10 only, settled by the first detail.
    titulo(QStringLiteral("A-10"), 100.00);
    const auto comNumero = [](QString d, const char* nn) { return de(d).em(63, nn).t; };
    // The key column 38 is blanked and the nosso número set to 00001235.
    const QString semChave = de(comNumero(pagamento(5000, 0), "00001235")).em(38, " ").t;
    // A record of type "5", all zeros otherwise.
    const QString tipo5 = Linha(400, QLatin1Char('0')).em(1, "5").t;
    const QString desconhecida = comNumero(pagamento(3000, 0, "09"), "00001237");
    // Customer 999 at column 41, which matches no title.
    const QString naoCadastrada = de(comNumero(pagamento(2000, 0), "00001236")).em(41, "000999").t;
    ASSERT_TRUE(roda(arquivo400("341", {pagamento(10000, 0), semChave, tipo5, desconhecida, naoCadastrada}), conta341));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11 260309")});
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              (QStringList{QStringLiteral("Linha 3 - nosso número 00001235: sem a chave da duplicata (coluna 38 sem \"*\")"),
                           QStringLiteral("Linha 4 - nosso número -: registro do tipo \"5\", que a baixa não lê"),
                           QStringLiteral("Linha 5 - nosso número 00001237: Ocorrencia nao cadastrada 09"),
                           QStringLiteral("Linha 6 - nosso número 00001236: Duplicata nao cadastrada 999 - A-10")}));
    // One message: one record settled for 100,00 and four not. Those four split into two refused
    // and two ignored, totalling 50,00 each.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\n"
                                         "Não baixados: 4 (recusados: 2 - total 50,00; ignorados: 2 - total 50,00)")});
}

// A file none of whose records matches a title says so once, not once per record; a file where
// some match lists each one that does not.
TEST_P(BaixaRetorno, ArquivoSemNenhumaDuplicataDizUmaVez)
{
    titulo(QStringLiteral("A-10"), 100.00);
    // The same payment with customer 999, matching no title.
    const QString alheio = de(pagamento(2000, 0)).em(41, "000999").t;
    // Three records and none found: one report line for the whole file.
    ASSERT_TRUE(roda(arquivo400("341", {alheio, alheio, alheio}), conta341));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              QStringList{QStringLiteral("Nenhum dos 3 registros procurados no arquivo corresponde a uma duplicata cadastrada.")});
    // Only the end message: no message per record.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).size(), 1);
    inst.dialogos.registro.clear();
    // Once one record matches, each foreign record is listed by its line, 2 and 4.
    ASSERT_TRUE(roda(arquivo400("341", {alheio, pagamento(10000, 0), alheio}), conta341));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              (QStringList{QStringLiteral("Linha 2 - nosso número 00001234: Duplicata nao cadastrada 999 - A-10"),
                           QStringLiteral("Linha 4 - nosso número 00001234: Duplicata nao cadastrada 999 - A-10")}));
}

// "Cancelar" stops the run between records: what was settled is whole, the rest untouched, the
// end says where it stopped, and the next run settles exactly the rest.
TEST_P(BaixaRetorno, CancelarParaEntreRegistros)
{
    const QString arq = arquivoDasEstacoes(*this, 3);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Cancels at the first step, so the run stops after its first record.
    inst.dialogos.cancelaNoPasso = 1;
    ASSERT_TRUE(roda(bytes, conta341));
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("T-2")).isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("T-3")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.\nBaixados: 1 - total 100,00\n"
                             "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2)"));
    // Reset before the rerun, which must settle T-2 and T-3 without stopping.
    inst.dialogos.cancelaNoPasso = 0;
    ASSERT_TRUE(roda(bytes, conta341));
    EXPECT_EQ(resultado.baixados, 2);
    for (const char* d : {"T-1", "T-2", "T-3"})
        EXPECT_EQ(baixas(QString::fromLatin1(d)).size(), 1) << d;
}

// A history that leaves charges due asks per title, and the question's third answer stops the
// run as "Cancelar" of the progress does: the titles answered before are settled, the rest
// untouched, the same summary; the next run asks for the rest only.
TEST_P(BaixaRetorno, PerguntaDoHistoricoInterrompeAExecucao)
{
    // History 1 now leaves charges due, so each title's settlement asks the question.
    ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE HISTCC SET DEVE_HISTO = '2' WHERE Cod_Histo = 1")).executa());
    QFile f(arquivoDasEstacoes(*this, 3));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    // Answer for T-1: yes, which leaves T-1 with Deve_Juro "S". The answer queued for T-2 stops
    // the run.
    inst.dialogos.responde(true);
    inst.dialogos.responde(Interacao::Resposta::Cancelar);
    ASSERT_TRUE(roda(bytes, conta341));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              (QStringList{QStringLiteral("LIQUIDACAO => DUPLICATA: T-1"), QStringLiteral("LIQUIDACAO => DUPLICATA: T-2")}));
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_EQ(campo(QStringLiteral("Deve_Juro"), QStringLiteral("T-1")).toString(), QStringLiteral("S"));
    EXPECT_TRUE(baixas(QStringLiteral("T-2")).isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("T-3")).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Processamento interrompido pelo usuário após 1 de 3.\nBaixados: 1 - total 100,00\n"
                             "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2)"));
    inst.dialogos.registro.clear();
    // Two "no" answers for T-2 and T-3. T-1 is already processed and is not asked about again.
    inst.dialogos.responde(false);
    inst.dialogos.responde(false);
    ASSERT_TRUE(roda(bytes, conta341));
    EXPECT_EQ(resultado.baixados, 2);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), 2);
    // A "no" leaves Deve_Juro other than "S".
    EXPECT_NE(campo(QStringLiteral("Deve_Juro"), QStringLiteral("T-2")).toString(), QStringLiteral("S"));

    // The custody cheques' run stops the same way.
    titulo(QStringLiteral("123"), 200.00);
    titulo(QStringLiteral("124"), 200.00);
    OpcoesBaixaCustodia o;
    o.codHisto = 1;
    o.hoje = QDate(2009, 3, 25);
    inst.dialogos.registro.clear();
    // Cancelar on the first cheque's question stops the custody run before anything is settled.
    inst.dialogos.responde(Interacao::Resposta::Cancelar);
    ASSERT_TRUE(BaixaRetornoCustodia(*base, arquivoCustodia({{"123", 100}, {"124", 100}}), o, &resultado));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("123")).isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("124")).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Processamento interrompido pelo usuário após 0 de 2.\nBaixados: 0\n"
                             "Não baixados: 2 (recusados: 0; ignorados: 0; não tentados: 2)"));
}

// A title another desk holds is asked about after its batch, as a record edit asks: OK while it
// is still held asks again, OK once it is free settles it, Cancel leaves it with a line and the
// run goes on; the bank and the custody-cheque returns alike.
TEST_P(BaixaRetorno, TituloPresoEmOutraEstacaoPerguntaComoNaEdicao)
{
    const QString pergunta = QStringLiteral("Existe outro usuário alterando este registro");
    // A second connection to the company folder plays the other desk that holds the titles.
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    // The lock key of a title of branch 1, system "0", customer 123 and entry kEntrada.
    const auto trava = [](const char* d) {
        return ChaveTravaDuplicata({1, QStringLiteral("0"), 123, QString::fromLatin1(d), kEntrada});
    };
    const QString arq = arquivoDasEstacoes(*this, 3);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // T-1 and T-3 are held from the start, T-2 is free.
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), trava("T-1")));
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), trava("T-3")));
    int perguntas = 0;
    // On the second question, which is again about T-1, the other desk releases T-1, so the OK
    // answered to it settles T-1.
    inst.dialogos.aoPerguntar = [&](const QString& r) {
        if (r.contains(pergunta) && ++perguntas == 2)
            outra.liberaRegistro(QStringLiteral("duplicat"), trava("T-1"));
    };
    // OK and OK for T-1, then Cancel for T-3: three questions in all.
    for (const bool resposta : {true, true, false})
        inst.dialogos.responde(resposta);
    ASSERT_TRUE(roda(f.readAll(), conta341));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList(3, pergunta));
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_EQ(baixas(QStringLiteral("T-2")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("T-3")).isEmpty());
    const QStringList linhas = inst.dialogos.textos(QStringLiteral("relatorio"));
    ASSERT_EQ(linhas.size(), 1);
    EXPECT_TRUE(linhas[0].startsWith(QStringLiteral("Linha 4 - ")) &&
                linhas[0].endsWith(QStringLiteral(": Duplicata T-3 em uso em outra estação, deixada sem baixa")))
        << linhas[0].toStdString();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 2 - total 200,00\n"
                             "Não baixados: 1 (recusados: 1 - total 100,00; ignorados: 0)"));

    // The custody cheques: Cancel.
    titulo(QStringLiteral("501"), 200.00);
    titulo(QStringLiteral("502"), 200.00);
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), trava("502")));
    inst.dialogos.registro.clear();
    inst.dialogos.responde(false);
    OpcoesBaixaCustodia o;
    o.codHisto = 1;
    o.hoje = QDate(2009, 3, 25);
    ASSERT_TRUE(BaixaRetornoCustodia(*base, arquivoCustodia({{"501", 10000}, {"502", 10000}}), o, &resultado));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList{pergunta});
    EXPECT_EQ(baixas(QStringLiteral("501")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("502")).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              QStringList{QStringLiteral("Linha 3 - cheque 502: Duplicata 502 em uso em outra estação, deixada sem baixa")});
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).last().startsWith(QStringLiteral("FIM DO PROCESSAMENTO\n")));
    // Releases what the other connection still holds; T-1 was released during the run.
    outra.liberaRegistro(QStringLiteral("duplicat"), trava("T-3"));
    outra.liberaRegistro(QStringLiteral("duplicat"), trava("502"));
}

// Many titles another desk holds: one answer is enough. "Interromper processamento" stops the run
// there; the fourth answer leaves that title and every later held one to the other desk without
// asking again, and the summary says how many. What the run settled stays whole either way.
TEST_P(BaixaRetorno, TitulosPresosUmaRespostaParaTodos)
{
    const QString pergunta = QStringLiteral("Existe outro usuário alterando este registro");
    // `paraTodos` picks "leave all to the other desk", otherwise Cancelar interrupts. `resumo` is
    // the start the final message must have.
    const struct {
        const char* nome;
        bool paraTodos;
        QString resumo;  // its beginning
    } casos[] = {
        {"deixar todas", true,
         QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\n"
                        "Não baixados: 5 (recusados: 5 - total 500,00; ignorados: 0)\n"
                        "Duplicatas deixadas para a outra estação: 5")},
        {"interromper", false, QStringLiteral("Processamento interrompido pelo usuário após ")},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        // A fresh other desk for each case, whose locks are released at the end of the case.
        BaseDados outra(QStringLiteral("outra"));
        ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
        ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("Duplicat.DB")));
        // Empties Duplicat so arquivoDasEstacoes() writes T-1..T-6 as the only titles.
        ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Duplicat")));
        QFile f(arquivoDasEstacoes(*this, 6));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        const auto trava = [](int i) { return ChaveTravaDuplicata({1, QStringLiteral("0"), 123, QStringLiteral("T-%1").arg(i), kEntrada}); };
        // T-2 to T-6 held; only T-1 is free, and it comes first in the file.
        for (int i = 2; i <= 6; ++i)
            ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), trava(i)));
        inst.dialogos.registro.clear();
        if (c.paraTodos)
            inst.dialogos.respondeParaTodos();
        else
            inst.dialogos.responde(Interacao::Resposta::Cancelar);
        ASSERT_TRUE(roda(f.readAll(), conta341));
        // One question either way: after the answer, no other held title is asked about.
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList{pergunta});
        EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
        EXPECT_EQ(campo(QStringLiteral("Saldo"), QStringLiteral("T-1")).toDouble(), 0.0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 1);
        // The five held titles keep their balance of 100.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 100")), 5);
        const QString resumo = inst.dialogos.textos(QStringLiteral("mensagem")).last();
        EXPECT_TRUE(resumo.startsWith(c.resumo)) << resumo.toStdString();
        for (int i = 2; i <= 6; ++i)
            outra.liberaRegistro(QStringLiteral("duplicat"), trava(i));
        // Clears rows, register and entries; Duplicat is emptied at the start of the next case.
        for (const char* sql : {"DELETE FROM BAIXADPL", "DELETE FROM RetornoBaixado", "DELETE FROM Loteictb"})
            ASSERT_TRUE(base->executa(QString::fromLatin1(sql)));
    }
}

// The held titles' lines name each title by its number (its records sent without a boleto carry
// a nosso número of zeros), and the summary counts titles left to the other desk, not records:
// the two part payments of T-2 are one title.
TEST_P(BaixaRetorno, TitulosPresosNomeadosEContadosPorTitulo)
{
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    // One 341 record paying `centavos` for the title, without interest, credited 26/03/09. Its
    // nosso número stays at detalhe400's zeros.
    const auto pago = [](const char* dup, qint64 centavos) {
        const QString d = QString::fromLatin1(dup).leftJustified(10);
        Linha l = detalhe400();
        l.em(47, d).em(117, d).em(254, zeros(centavos, 13)).em(267, zeros(0, 13)).em(296, "260309");
        return l.t;
    };
    const auto trava = [](const char* d) { return ChaveTravaDuplicata({1, QStringLiteral("0"), 123, QString::fromLatin1(d), kEntrada}); };
    for (const char* d : {"T-1", "T-2", "T-3"})
        titulo(QString::fromLatin1(d), 100.00);
    for (const char* d : {"T-2", "T-3"})
        ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), trava(d)));
    inst.dialogos.respondeParaTodos();
    // T-2 is paid in two parts, 40.00 and 60.00, so four records cover three titles.
    ASSERT_TRUE(roda(arquivo400("341", {pago("T-1", 10000), pago("T-2", 4000), pago("T-2", 6000), pago("T-3", 10000)}), conta341));
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
              (QStringList{QStringLiteral("Linha 3 - nosso número 00000000: Duplicata T-2 em uso em outra estação, deixada sem baixa"),
                           QStringLiteral("Linha 4 - nosso número 00000000: Duplicata T-2 em uso em outra estação, deixada sem baixa"),
                           QStringLiteral("Linha 5 - nosso número 00000000: Duplicata T-3 em uso em outra estação, deixada sem baixa")}))
        << inst.dialogos.textos(QStringLiteral("relatorio")).join(QLatin1Char('|')).toStdString();
    // Three records refused, totalling 40 + 60 + 100 = 200,00, but two titles left to the other
    // desk.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\n"
                             "Não baixados: 3 (recusados: 3 - total 200,00; ignorados: 0)\n"
                             "Duplicatas deixadas para a outra estação: 2"))
        << inst.dialogos.textos(QStringLiteral("mensagem")).last().toStdString();
    for (const char* d : {"T-2", "T-3"})
        outra.liberaRegistro(QStringLiteral("duplicat"), trava(d));
}

// A title whose writing fails rolls back alone: the run was not interrupted, it ends as a run
// ends, with the title among those not settled, its line and why; the bank and the custody-cheque
// returns alike.
TEST_P(BaixaRetorno, TituloQueFalhaSozinhoNaoInterrompeARetorno)
{
    // On SQLite a trigger aborts inserts of BAIXADPL rows for the listed numbers. On PostgreSQL a
    // check constraint added NOT VALID refuses them without checking the rows already there.
    const auto recusaBaixasDe = [this](const QStringList& dups) {
        const QString lista = QStringLiteral("'") + dups.join(QStringLiteral("', '")) + QStringLiteral("'");
        ASSERT_TRUE(base->executa(
            GetParam() == TipoBase::SQLite
                ? QStringLiteral("CREATE TRIGGER recusa_baixa BEFORE INSERT ON BAIXADPL WHEN TRIM(NEW.DUPLICATA) IN (%1) "
                                 "BEGIN SELECT RAISE(ABORT, 'baixa recusada'); END").arg(lista)
                : QStringLiteral("ALTER TABLE BAIXADPL ADD CONSTRAINT recusa_baixa CHECK (TRIM(DUPLICATA) NOT IN (%1)) NOT VALID")
                      .arg(lista)));
    };
    // T-2 from the bank file and cheque 502 from the custody file will fail to write.
    recusaBaixasDe({QStringLiteral("T-2"), QStringLiteral("502")});
    const QString arq = arquivoDasEstacoes(*this, 3);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // The run still returns true, settling T-1 and T-3 while T-2's transaction rolls back alone.
    EXPECT_TRUE(roda(f.readAll(), conta341));
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("T-2")).isEmpty());
    EXPECT_EQ(baixas(QStringLiteral("T-3")).size(), 1);
    // Two register rows: the failed title left none.
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado")), 2);
    // Expects exactly one report line starting with `inicio`, and `fim` as the final message.
    const auto confere = [this](const QString& inicio, const QString& fim) {
        const QStringList linhas = inst.dialogos.textos(QStringLiteral("relatorio"));
        ASSERT_EQ(linhas.size(), 1) << linhas.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(linhas[0].startsWith(inicio)) << linhas[0].toStdString();
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), fim);
    };
    confere(QStringLiteral("Linha 3 - nosso número "),
            QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 2 - total 200,00\n"
                           "Não baixados: 1 (recusados: 1 - total 100,00; ignorados: 0)"));
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("relatorio"))[0].contains(QStringLiteral(": Duplicata T-2 não baixada: ")));

    titulo(QStringLiteral("501"), 200.00);
    titulo(QStringLiteral("502"), 200.00);
    inst.dialogos.registro.clear();
    OpcoesBaixaCustodia o;
    o.codHisto = 1;
    o.hoje = QDate(2009, 3, 25);
    EXPECT_TRUE(BaixaRetornoCustodia(*base, arquivoCustodia({{"501", 10000}, {"502", 10000}}), o, &resultado));
    EXPECT_EQ(baixas(QStringLiteral("501")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("502")).isEmpty());
    confere(QStringLiteral("Linha 3 - cheque 502: Duplicata 502 não baixada: "),
            QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\n"
                           "Não baixados: 1 (recusados: 1 - total 100,00; ignorados: 0)"));
}

// Two records of one title in one batch: the second is judged on what the first leaves, so the
// history's question is asked once and the second ends as a paid title does.
TEST_P(BaixaRetorno, SegundoRegistroDoTituloNoMesmoLoteVeOQueOPrimeiroDeixa)
{
    // History 1 answered 'N' still asks, so each title settled asks once.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE HISTCC SET DEVE_HISTO = 'N' WHERE Cod_Histo = 1")));
    titulo(QStringLiteral("A-10"), 100.00);
    titulo(QStringLiteral("B-1"), 100.00);
    Linha b = de(pagamento(10000, 0));
    b.em(47, "B-1       ").em(117, "B-1       ");
    // The first batch holds B-1 alone; both records of A-10 go in the second.
    const QString segundo = de(pagamento(10000, 0)).em(63, "00001299").t;
    // Two answers: one for B-1 and one for A-10's first record.
    inst.dialogos.responde(true);
    inst.dialogos.responde(true);
    ASSERT_TRUE(roda(arquivo400("341", {b.t, pagamento(10000, 0), segundo}), conta341));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              (QStringList{QStringLiteral("LIQUIDACAO => DUPLICATA: B-1"), QStringLiteral("LIQUIDACAO => DUPLICATA: A-10")}));
    EXPECT_EQ(baixas(), QStringList{QStringLiteral("100.00 h1 f11 260309")});
    // The second record is reported as a paid title once, and A-10 keeps its single row.
    EXPECT_EQ(mensagens().count(QStringLiteral(" Duplicata ja Baixada A-10")), 1);
    EXPECT_EQ(resultado.baixados, 2);
}

// Another desk closes the period while the run goes: the records of the batches after it are
// refused as a payment date before the processing date is, and nothing is settled into it.
TEST_P(BaixaRetorno, DataDeProcessamentoMovidaNoMeioDaExecucao)
{
    const QString arq = arquivoDasEstacoes(*this, 3);
    QFile f(arq);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    bool moveu = false;
    // The observer fires each time the run reaches its "retorno" step. std::exchange lets only the
    // first call move branch 1's processing date to 01/04/2009, through the other connection.
    ObservaEtapa(QStringLiteral("retorno"), [&](const QString&) {
        if (!std::exchange(moveu, true))
            ASSERT_TRUE(outra.executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ? WHERE Filial = 1"), {QDate(2009, 4, 1)}));
    });
    const bool ok = roda(f.readAll(), conta341);
    // Removed before asserting on `ok`, so a failed run leaves no observer behind for the tests
    // that follow.
    ObservaEtapa(QStringLiteral("retorno"), nullptr);
    ASSERT_TRUE(ok);
    EXPECT_EQ(baixas(QStringLiteral("T-1")).size(), 1);
    EXPECT_TRUE(baixas(QStringLiteral("T-2")).isEmpty());
    EXPECT_TRUE(baixas(QStringLiteral("T-3")).isEmpty());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 1);
    const QStringList lido = mensagens();
    // T-2 and T-3, credited 26/03/2009, now fall before the processing date and are each refused
    // with this message.
    EXPECT_EQ(lido.count(QStringLiteral("Lancamento menor que a data de processamento")), 2) << lido.join('|').toStdString();
    EXPECT_TRUE(lido.contains(QStringLiteral("Duplicata: T-2")));
    EXPECT_TRUE(lido.contains(QStringLiteral("Duplicata: T-3")));
    EXPECT_TRUE(lido.last().startsWith(QStringLiteral("FIM DO PROCESSAMENTO\nBaixados: 1 - total 100,00\nNão baixados: 2")))
        << lido.last().toStdString();
}

// A run whose accounting goes to another company's database names none of its own settlements
// as applied late, however many times it applies the outbox on the way.
TEST_P(BaixaRetorno, LoteEmOutraEmpresaNaoDizAtrasadosOsDaPropriaExecucao)
{
    // Only on SQLite is the accounting base's batch applied afterwards; on a server it is written
    // together with the settlement.
    if (GetParam() != TipoBase::SQLite)
        GTEST_SKIP() << "a server writes the batch with its settlement";
    inst.criaBase(QStringLiteral("CONTAB"));
    inst.sessao.DiretorioContabilidade = QStringLiteral("C:\\CONTAB");
    BaseDados* lote = BaseDados::daPasta(inst.sessao.DiretorioContabilidade);
    ASSERT_NE(lote, nullptr);
    // 300 titles, enough for the run to apply the queued entries more than once on the way. None
    // of its own may be reported as late.
    constexpr int n = 300;
    QFile f(arquivoDasEstacoes(*this, n));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ASSERT_TRUE(roda(f.readAll(), conta341));
    EXPECT_EQ(resultado.baixados, n);
    EXPECT_EQ(Consulta::escalar(*lote, QStringLiteral("SELECT COUNT(*) FROM Loteictb")).toInt(), n);
    EXPECT_FALSE(inst.dialogos.registro.join(QLatin1Char('|')).contains(QStringLiteral("aplicados com atraso")));
}

// Runs every test of the suite on SQLite and on PostgreSQL, with NomeBase naming each instance.
INSTANTIATE_TEST_SUITE_P(Bases, BaixaRetorno, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
