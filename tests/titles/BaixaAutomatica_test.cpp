// The bulk settlement of selected titles: the list and its checks, one posting per title in
// list order (each whole), the pass's booking, the receipts of edition 164, a failing title
// that stops the pass, and a pass killed half-way.
#include "EmpresaTeste.h"
#include "ProcessoTeste.h"
#include "core/Consulta.h"
#include "titles/BaixaAutomatica.h"
#include "titles/Baixa.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"
#include "titles/SpcRecibos.h"

#include <QProcess>
#include <gtest/gtest.h>
#include <string>


namespace {

Dinheiro R(double v) { return Dinheiro::deDouble(v); }

class BaixaAutomatica : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("JOSE");
        inst.sessao.EdicaoFilial = 1;
        inst.sessao.LojaEmpresa = 4;
        GravaLinha(*base, QStringLiteral("CRECFG.DB"), {{"Filial", 1}, {"Contabil", "S"}});
        auto hist = [&](int c, const char* d, const char* tipo, const char* deve, const char* tc, int cta) {
            GravaLinha(*base, QStringLiteral("HISTCC.DB"),
                       {{"Cod_Histo", c}, {"DESC_HISTO", d}, {"TIPO_HISTO", tipo}, {"DEVE_HISTO", deve},
                        {"TipoContabil", tc}, {"Cta_Juros", cta}});
        };
        hist(1, "RECEBIMENTO", "1", "1", "B", 0);
        hist(4, "DESCONTO", "1", "1", "D", 0);
        hist(6, "TAXA", "2", "1", "B", 0);
        hist(9, "RECEBIMENTO PARCIAL", "1", "N", "B", 0);
        cliente(77, "ANA");
        cliente(150, "BETO");
        cliente(250, "CARLA");
        DefineJanelaEmiteRecibo([this](int cli, double valor, const QString& doc) {
            recibos << QStringLiteral("%1 %2 %3").arg(cli).arg(valor, 0, 'f', 2).arg(doc);
        });
        DefineJanelaLancaContabil([this](LancamentoContabil&) { ++dialogosLancamento; });
    }
    void TearDown() override
    {
        DefineJanelaEmiteRecibo(nullptr);
        DefineJanelaLancaContabil(nullptr);
    }
    void cliente(int cod, const char* nome)
    {
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", cod}, {"Sistema", "0"}, {"NOME", nome}});
    }
    ChaveDuplicata titulo(int cli, const QString& dup, double valor, double saldo = -1, int contratante = 0)
    {
        const ChaveDuplicata t{1, QStringLiteral("0"), cli, dup, QDate(2024, 3, 1)};
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", t.dataEnt},
                    {"DATA_EMI", QDate(2024, 3, 1)}, {"DATA_VEN", QDate(2024, 4, 1)}, {"VALOR", valor},
                    {"Saldo", saldo < 0 ? valor : saldo}, {"TDoc_Cod", 1}, {"Contratant", contratante}, {"Dias", 3}});
        return t;
    }
    FiltroBaixaAutomatica filtro() const
    {
        FiltroBaixaAutomatica f;
        f.emissaoInicial = QDate(2024, 1, 1);
        f.emissaoFinal = QDate(2024, 12, 31);
        f.vencimentoInicial = QDate(2024, 1, 1);
        f.vencimentoFinal = QDate(2024, 12, 31);
        f.tdocCod = 1;
        return f;
    }
    DadosBaixaAutomatica dados(int hist = 1) const
    {
        DadosBaixaAutomatica d;
        d.dataContabil = QDate(2024, 4, 10);
        d.dataPagamento = QDate::currentDate();
        d.dataLancamento = QDate::currentDate();
        d.reduzido = 21;
        d.codHisto = hist;
        d.codContab = 1101;
        d.codCaixa = 3;
        d.nrCheque = QStringLiteral("CH-9");
        return d;
    }
    QList<LinhaBaixaAutomatica> lista(const FiltroBaixaAutomatica& f)
    {
        QList<LinhaBaixaAutomatica> l;
        EXPECT_TRUE(ListaBaixaAutomatica(*base, f, QDate::currentDate(), QDate::currentDate().addDays(-1), &l));
        return l;
    }
    QList<int> todas(const QList<LinhaBaixaAutomatica>& l)
    {
        QList<int> r;
        for (int i = 0; i < l.size(); ++i)
            r << i;
        return r;
    }
    QVariant um(const QString& sql, const QVariantList& v = {})
    {
        QString erro;
        const QVariant r = Consulta::escalar(*base, sql, v, &erro);
        EXPECT_TRUE(erro.isEmpty()) << erro.toStdString();
        return r;
    }
    int conta(const QString& sql, const QVariantList& v = {}) { return um(sql, v).toInt(); }
    QStringList linhas(const QString& sql, int colunas)
    {
        QStringList r;
        Consulta q(*base, sql);
        EXPECT_TRUE(q.executa());
        while (q.proximo()) {
            QStringList c;
            for (int i = 0; i < colunas; ++i)
                c << q.valor(i).toString();
            r << c.join(QLatin1Char('|'));
        }
        return r;
    }

    QStringList recibos;
    int dialogosLancamento = 0;
};

TEST_P(BaixaAutomatica, ListaPorNomeComChaveOcultaEFaixaDeClientes)
{
    titulo(250, QStringLiteral("Z-1"), 10.00);
    titulo(150, QStringLiteral("B-2"), 20.00);
    titulo(150, QStringLiteral("B-1"), 30.00);
    titulo(77, QStringLiteral("A-1"), 40.00);
    titulo(77, QStringLiteral("A-0"), 40.00, 0.00);  // paid off: not listed
    QList<LinhaBaixaAutomatica> l = lista(filtro());
    ASSERT_EQ(l.size(), 4);
    EXPECT_EQ(l[0].texto, QStringLiteral("A-1        ANA"));
    EXPECT_EQ(l[0].chave, QStringLiteral("0000077A-1       01/03/2024"));
    EXPECT_EQ(l[1].texto, QStringLiteral("B-1        BETO"));
    EXPECT_EQ(l[3].texto, QStringLiteral("Z-1        CARLA"));
    const ChaveDuplicata t = TituloDaLinha(1, l[1].chave);
    EXPECT_EQ(t.codClifor, 150);
    EXPECT_EQ(t.duplicata, QStringLiteral("B-1"));
    EXPECT_EQ(t.dataEnt, QDate(2024, 3, 1));
    FiltroBaixaAutomatica f = filtro();
    f.clienteInicial = 100;
    f.clienteFinal = 199;
    l = lista(f);
    ASSERT_EQ(l.size(), 2);
    EXPECT_TRUE(l[0].texto.endsWith(QStringLiteral("BETO")) && l[1].texto.endsWith(QStringLiteral("BETO")));
    inst.sessao.EdicaoFilial = EdicaoValorNaLista;
    l = lista(f);
    EXPECT_EQ(l[0].texto, QStringLiteral("B-1             30,00 BETO"));
}

TEST_P(BaixaAutomatica, ChecagensDoOk)
{
    titulo(77, QStringLiteral("A-1"), 40.00);
    QList<LinhaBaixaAutomatica> l;
    FiltroBaixaAutomatica f = filtro();
    f.emissaoFinal = QDate(2023, 1, 1);
    bool foco = false;
    EXPECT_FALSE(ListaBaixaAutomatica(*base, f, QDate::currentDate(), QDate::currentDate(), &l, &foco));
    EXPECT_TRUE(foco);
    f = filtro();
    f.vencimentoFinal = QDate(2023, 1, 1);
    EXPECT_FALSE(ListaBaixaAutomatica(*base, f, QDate::currentDate(), QDate::currentDate(), &l));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList({QStringLiteral("Data Emissão Final não pode ser menor que a Inicial."),
                           QStringLiteral("Data Vencimento Final não pode ser menor que a Inicial.")}));
    // Edition 155 asks about the payment date when it is the writing date; "No" stops.
    inst.sessao.EdicaoFilial = EdicaoConfirmaDataPagamento;
    inst.dialogos.responde(false);
    EXPECT_FALSE(ListaBaixaAutomatica(*base, filtro(), QDate::currentDate(), QDate::currentDate(), &l));
    EXPECT_TRUE(l.isEmpty());
    inst.dialogos.responde(true);
    EXPECT_TRUE(ListaBaixaAutomatica(*base, filtro(), QDate::currentDate(), QDate::currentDate(), &l));
    EXPECT_EQ(l.size(), 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), 2);
    EXPECT_TRUE(ListaBaixaAutomatica(*base, filtro(), QDate::currentDate(), QDate::currentDate().addDays(-1), &l));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), 2) << "another writing date asks nothing";
}

// What one pass writes, per title: the next sequence for the whole balance, the recompute, the
// entries of Contabil "S" only, by the pass's own rule.
TEST_P(BaixaAutomatica, UmaBaixaPorTituloComSaldoRecalculadoELancamentosDoPasse)
{
    struct Caso {
        const char* nome;
        const char* contabil;
        int historico;
        double saldoDepois;
        QStringList lancamentos;  // Cod_Reduz|Vlr|D_C|Historico|Cheque
    };
    const QList<Caso> casos{
        {"contabil S", "S", 1, 0.00,
         {QStringLiteral("150|120|1|RECEBIMENTO - T-3|"), QStringLiteral("1101|120|0|RECEBIMENTO - T-3 BETO|CH-9")}},
        // No "D" swap: still a credit of the customer.
        {"desconto sem troca", "S", 4, 0.00,
         {QStringLiteral("150|120|1|DESCONTO - T-3|"), QStringLiteral("1101|120|0|DESCONTO - T-3 BETO|CH-9")}},
        {"contabil A", "A", 1, 0.00, {}},
        // A history that does not reduce the balance leaves the title open.
        {"historico que nao abate", "S", 6, 120.00,
         {QStringLiteral("150|120|1|TAXA - T-3|"), QStringLiteral("1101|120|0|TAXA - T-3 BETO|CH-9")}},
    };
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "Loteictb.DB"})
        ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t)));
    for (const Caso& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"Duplicat", "BAIXADPL", "Loteictb"})
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        ASSERT_TRUE(base->executa(QStringLiteral("UPDATE CRECFG SET Contabil = ?"), {QString::fromLatin1(c.contabil)}));
        // 200.00 with settlements 1 and 2 of 50.00 and 30.00: 120.00 open; contratante ignored.
        const ChaveDuplicata t = titulo(150, QStringLiteral("T-3"), 200.00, 120.00, 512);
        for (int seq : {1, 2})
            GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                       {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 150}, {"DUPLICATA", "T-3"}, {"DATA_ENT", t.dataEnt},
                        {"Num_Seq", seq}, {"VALOR", seq == 1 ? 50.0 : 30.0}, {"Cod_Histo", 1}, {"DATA_PAG", QDate(2024, 3, 5)}});
        const QList<LinhaBaixaAutomatica> l = lista(filtro());
        ASSERT_EQ(l.size(), 1);
        QList<int> baixadas;
        ASSERT_TRUE(BaixaSelecionados(*base, dados(c.historico), l, {0}, [&](int i) { baixadas << i; }));
        EXPECT_EQ(baixadas, QList<int>({0}));
        EXPECT_EQ(linhas(QStringLiteral("SELECT Num_Seq, VALOR, Reduzido, Cod_Caixa, NR_CHEQUE, Cod_Contab, PAGOVEND FROM BAIXADPL "
                                        "WHERE Num_Seq = 3"), 7),
                  QStringList({QStringLiteral("3|120|21|3|CH-9|1101|JOSE")}));
        EXPECT_EQ(Dinheiro::deVariant(um(QStringLiteral("SELECT Saldo FROM Duplicat"))), R(c.saldoDepois));
        EXPECT_EQ(linhas(QStringLiteral("SELECT Cod_Reduz, Vlr_Contab, D_C, Historico, Cheque FROM Loteictb ORDER BY Autoincremento"), 5),
                  c.lancamentos);
    }
    EXPECT_EQ(dialogosLancamento, 0);
    EXPECT_TRUE(LinhasLogSistema(*base).isEmpty()) << "no audit line";
}

// Stored rows that leave a title's balance past the range (rows an earlier version or another
// program could store): its stored balance is no amount to book. The pass leaves it out, untouched,
// names it in its report and settles the others.
TEST_P(BaixaAutomatica, SaldoForaDoLimiteFicaDeForaPeloNomeEOsOutrosSaoBaixados)
{
    titulo(77, QStringLiteral("A-1"), 10.00);
    const ChaveDuplicata t = titulo(77, QStringLiteral("T-2"), 900000000000000.00);
    titulo(77, QStringLiteral("T-3"), 30.00);
    for (int seq : {1, 2})
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", "T-2"}, {"DATA_ENT", t.dataEnt},
                    {"Num_Seq", seq}, {"VALOR", -500000000000000.00}, {"Cod_Histo", 1}, {"DATA_PAG", QDate(2024, 3, 5)}});
    const QList<LinhaBaixaAutomatica> l = lista(filtro());
    ASSERT_EQ(l.size(), 3);
    QList<int> baixadas;
    EXPECT_TRUE(BaixaSelecionados(*base, dados(), l, todas(l), [&](int i) { baixadas << i; }));
    EXPECT_EQ(baixadas, QList<int>({0, 2}));
    const QString relatorio = inst.dialogos.textos(QStringLiteral("relatorio")).join(QLatin1Char('|'));
    EXPECT_TRUE(relatorio.contains(NaoBaixadaForaDoLimite(QStringLiteral("T-2")))) << relatorio.toStdString();
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).last().contains(QStringLiteral("Baixados: 2 - total 40,00")));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = 'T-2'")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 4);
    EXPECT_EQ(Dinheiro::deVariant(um(QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = 'T-2'"))), R(900000000000000.00));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 2);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb WHERE Documento = 'T-2'")), 0);
}

TEST_P(BaixaAutomatica, Recibos164UmPorClienteNaOrdemDaLista)
{
    inst.sessao.EdicaoFilial = EdicaoReciboAutomatica;
    titulo(77, QStringLiteral("10"), 40.00);
    titulo(77, QStringLiteral("11"), 35.50);
    titulo(150, QStringLiteral("20"), 10.00);
    const QList<LinhaBaixaAutomatica> l = lista(filtro());
    ASSERT_EQ(l.size(), 3);
    ASSERT_TRUE(BaixaSelecionados(*base, dados(), l, {0, 1}, {}));
    EXPECT_EQ(recibos, QStringList({QStringLiteral("77 75.50 10/11")}));
    recibos.clear();
    for (const char* d : {"12", "13"})
        titulo(77, QString::fromLatin1(d), 5.00);
    const QList<LinhaBaixaAutomatica> m = lista(filtro());
    ASSERT_EQ(m.size(), 3);  // ANA 12, ANA 13, BETO 20
    ASSERT_TRUE(BaixaSelecionados(*base, dados(), m, {2, 0, 1}, {}));
    EXPECT_EQ(recibos, QStringList({QStringLiteral("77 10.00 12/13"), QStringLiteral("150 10.00 20")}));
}

TEST_P(BaixaAutomatica, TituloQueFalhaParaOPasseSemNadaDele)
{
    titulo(77, QStringLiteral("A-1"), 10.00);
    titulo(77, QStringLiteral("A-2"), 20.00);
    titulo(77, QStringLiteral("A-3"), 30.00);
    const QList<LinhaBaixaAutomatica> l = lista(filtro());
    // Another desk deleted A-2 after the list was built.
    ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Duplicat WHERE DUPLICATA = 'A-2'")));
    QList<int> baixadas;
    EXPECT_FALSE(BaixaSelecionados(*base, dados(), l, todas(l), [&](int i) { baixadas << i; }));
    EXPECT_EQ(baixadas, QList<int>({0}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList({QStringLiteral("Duplicata A-2 (cliente 77) não baixada: Duplicata não encontrada: A-2")}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Processamento interrompido por erro.\nBaixados: 1 - total 10,00\n"
                             "Não baixados: 2 (recusados: 1; ignorados: 0; não tentados: 1)"))
        << inst.dialogos.textos(QStringLiteral("mensagem")).last().toStdString();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2);
    // No history: nothing at all.
    EXPECT_FALSE(BaixaSelecionados(*base, dados(0), l, {2}, {}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Historico da baixa em branco"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 1);
}

// A title another desk holds is asked about after its batch, as a record edit asks: Cancel leaves
// it with a line and the pass goes on; OK once it is free settles it.
TEST_P(BaixaAutomatica, TituloPresoEmOutraEstacaoPerguntaENaoParaOPasse)
{
    const QString pergunta = QStringLiteral("Existe outro usuário alterando este registro");
    BaseDados outra(QStringLiteral("outra"));
    ASSERT_TRUE(outra.abrePasta(inst.sessao.DiretorioEmpresa));
    for (const bool resposta : {false, true}) {
        SCOPED_TRACE(resposta ? "OK" : "Cancelar");
        titulo(77, QStringLiteral("A-1"), 10.00);
        const ChaveDuplicata preso = titulo(77, QStringLiteral("A-2"), 20.00);
        titulo(77, QStringLiteral("A-3"), 30.00);
        const QList<LinhaBaixaAutomatica> l = lista(filtro());
        ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(preso)));
        inst.dialogos.registro.clear();
        inst.dialogos.aoPerguntar = [&](const QString&) { outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata(preso)); };
        inst.dialogos.responde(resposta);
        QList<int> baixadas;
        EXPECT_TRUE(BaixaSelecionados(*base, dados(), l, todas(l), [&](int i) { baixadas << i; }));
        inst.dialogos.aoPerguntar = nullptr;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")), QStringList{pergunta});
        EXPECT_EQ(baixadas, resposta ? QList<int>({0, 1, 2}) : QList<int>({0, 2}));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), resposta ? 3 : 2);
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty());
        if (!resposta)
            EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")),
                      QStringList{QStringLiteral("Duplicata A-2 - cliente 77: duplicata em uso em outra estação, deixada sem baixa")});
        for (const char* sql : {"DELETE FROM Duplicat", "DELETE FROM BAIXADPL"})
            ASSERT_TRUE(base->executa(QString::fromLatin1(sql)));
    }
}

TEST_P(BaixaAutomatica, HistoricoComJurosEmAbertoPerguntaPorTitulo)
{
    titulo(77, QStringLiteral("A-1"), 10.00);
    titulo(77, QStringLiteral("A-2"), 20.00);
    const QList<LinhaBaixaAutomatica> l = lista(filtro());
    inst.dialogos.responde(true);
    inst.dialogos.responde(false);
    ASSERT_TRUE(BaixaSelecionados(*base, dados(9), l, todas(l), {}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              QStringList({QStringLiteral("RECEBIMENTO PARCIAL => DUPLICATA: A-1"), QStringLiteral("RECEBIMENTO PARCIAL => DUPLICATA: A-2")}));
    EXPECT_EQ(linhas(QStringLiteral("SELECT DUPLICATA, DEVE_JURO FROM Duplicat ORDER BY DUPLICATA"), 2),
              QStringList({QStringLiteral("A-1|S"), QStringLiteral("A-2|")}));
}

// Two desks on the same titles, the second listing them before the first settled its share: each
// skips what the other settled since its list, names it and counts it, and settles the rest,
// whether the other desk got there before the title was read or between its question and its
// batch. Each title is settled once, with its entries once.
TEST_P(BaixaAutomatica, DuasEstacoesPulamOQueAOutraBaixouESeguem)
{
    for (const char* t : {"Duplicat.DB", "BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB"})
        ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t)));
    const struct {
        const char* nome;
        bool perguntando;  // this desk asks the history's question; the other one goes on at the first
    } casos[] = {{"a outra parada", false}, {"a outra segue durante a pergunta", true}};
    for (const auto& c : casos) {
        SCOPED_TRACE(c.nome);
        for (const char* t : {"Duplicat", "BAIXADPL", "Loteictb", "LOTECTB"})
            ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM ") + QString::fromLatin1(t)));
        for (int i = 1; i <= 6; ++i)
            titulo(77, QStringLiteral("K-%1").arg(i), 10.00 * i);
        const QList<LinhaBaixaAutomatica> l = lista(filtro());
        ASSERT_EQ(l.size(), 6);
        // The other desk lists the same titles and stops after the commit of its third title.
        QProcess outra;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(outra, {QStringLiteral("baixalote"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                           QStringLiteral("confirmada"), QStringLiteral("3")},
                                   &relato))
            << relato;
        const int daOutra = conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL"));
        ASSERT_GE(daOutra, 3);
        ASSERT_LT(daOutra, 6);
        inst.dialogos.registro.clear();
        if (c.perguntando) {
            inst.dialogos.responde(true);
            inst.dialogos.aoPerguntar = [&](const QString&) {
                outra.write("\n");
                outra.closeWriteChannel();
                EXPECT_TRUE(outra.waitForFinished(60000));
            };
        }
        QList<int> baixadas;
        EXPECT_TRUE(BaixaSelecionados(*base, dados(c.perguntando ? 9 : 1), l, todas(l), [&](int i) { baixadas << i; }));
        inst.dialogos.aoPerguntar = nullptr;
        EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro")).isEmpty())
            << inst.dialogos.textos(QStringLiteral("erro")).join(QLatin1Char('|')).toStdString();
        // Asking, it met the other desk's titles up to the first one left, asked about that one,
        // and the other desk settled it and the rest meanwhile.
        const int jaBaixadas = c.perguntando ? 6 : daOutra;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")).size(), c.perguntando ? 1 : 0);
        QList<int> esperadas;
        QStringList linhas;
        Dinheiro total;
        for (int i = 0; i < 6; ++i) {
            if (i < jaBaixadas)
                linhas << QStringLiteral("Duplicata K-%1 - cliente 77: já baixada em outra estação").arg(i + 1);
            else {
                esperadas << i;
                total += R(10.00 * (i + 1));
            }
        }
        EXPECT_EQ(baixadas, esperadas);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("relatorio")), linhas)
            << inst.dialogos.textos(QStringLiteral("relatorio")).join(QLatin1Char('|')).toStdString();
        QString resumo = QStringLiteral("Processamento concluído.\nBaixados: %1").arg(6 - jaBaixadas);
        if (jaBaixadas < 6)
            resumo += QStringLiteral(" - total ") + total.formata();
        resumo += QStringLiteral("\nNão baixados: 0\nDuplicatas já baixadas em outra estação: %1").arg(jaBaixadas);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), resumo)
            << inst.dialogos.textos(QStringLiteral("mensagem")).last().toStdString();
        if (!c.perguntando) {
            // The other desk goes on over what this one settled, to its end.
            outra.write("\n");
            outra.closeWriteChannel();
            ASSERT_TRUE(outra.waitForFinished(60000));
        }
        EXPECT_EQ(outra.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(outra.exitCode(), 0) << outra.readAllStandardError().toStdString();
        // Every title settled once, with its two entries.
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 6);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Num_Seq <> 1")), 0);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 6);
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 12);
        EXPECT_EQ(Dinheiro::deVariant(um(QStringLiteral("SELECT SUM(VALOR) FROM BAIXADPL"))), R(210.00));
    }
}

// Killed in the pass: the titles before are complete, the one in flight whole or absent, and
// a rerun settles the rest once.
TEST_P(BaixaAutomatica, ProcessoMortoNoPasseDeixaCadaTituloInteiro)
{
    for (int i = 1; i <= 6; ++i)
        titulo(77, QStringLiteral("K-%1").arg(i), 10.00 * i);
    for (const char* t : {"BAIXADPL.DB", "LOTECTB.DB", "Loteictb.DB", "LctoCtbBaixa.DB"})
        ASSERT_TRUE(base->garanteDeclarada(QString::fromLatin1(t)));
    // The child stops at the third title's batch step (inside its transaction), or after its commit.
    for (const char* etapa : {"lote", "confirmada"}) {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, {QStringLiteral("baixalote"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                                           QString::fromLatin1(etapa), QStringLiteral("3")},
                                   &relato))
            << etapa << " " << relato;
        MataFilho(filho);
        // Every title is whole: settled with its two entries and balance 0, or untouched.
        const int baixados = conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL"));
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 2 * baixados) << etapa;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), baixados) << etapa;
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Num_Seq <> 1")), 0) << etapa;
    }
    EXPECT_GE(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 3);
    const QList<LinhaBaixaAutomatica> l = lista(filtro());
    ASSERT_TRUE(BaixaSelecionados(*base, dados(), l, todas(l), {}));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL")), 6);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Loteictb")), 12);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE Saldo = 0")), 6);
}

INSTANTIATE_TEST_SUITE_P(Bases, BaixaAutomatica, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace

// --- the window

#include "AplicacaoTeste.h"
#include "titles/ui/TFoBaixaAutomatica.h"

#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

namespace {

class BaixaAutomaticaJanela : public BaixaAutomatica {};

TEST_P(BaixaAutomaticaJanela, ListaSelecionaBaixaEDesmarcaCadaLinha)
{
    GaranteAplicacao();
    GravaLinha(*base, QStringLiteral("TIPOD_CC.DB"), {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
    GravaLinha(*base, QStringLiteral("VENDEDOR.DB"), {{"Filial", 1}, {"Cod_Vende", 3}, {"NOME_VENDE", "CAIXA 1"}});
    GravaLinha(*base, QStringLiteral("PLNCTAFC.DB"), {{"Filial", 1}, {"Reduzido", 21}, {"DESCRICAO", "RECEBIMENTOS"}});
    GravaLinha(*base, QStringLiteral("Contas.DB"), {{"Filial", 1}, {"Cod_Reduz", 1101}, {"NOME", "CAIXA GERAL"}});
    const QDate hoje = QDate::currentDate();
    for (const char* d : {"10", "11", "12"})
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", d}, {"DATA_ENT", hoje}, {"DATA_EMI", hoje},
                    {"DATA_VEN", hoje}, {"VALOR", 25.0}, {"Saldo", 25.0}, {"TDoc_Cod", 1}});
    auto* w = new TFoBaixaAutomatica;
    w->show();
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Baixa Automática de Documentos"));
    EXPECT_EQ(w->cbxTipoDocumento->currentText(), QStringLiteral("DUPLICATA")) << "each list starts on its first row";
    EXPECT_EQ(w->cbxHistorico->currentIndex(), -1);
    EXPECT_EQ(w->edtClienteInicial->text(), QStringLiteral("000000"));
    w->btnOk->click();
    ASSERT_EQ(w->lstDocumentos->count(), 3);
    EXPECT_EQ(w->lstDocumentos->item(0)->text(), QStringLiteral("10         ANA"));
    // No history chosen.
    w->SelecionarTodos();
    w->btnBaixar->click();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), QStringLiteral("Historico da baixa em branco"));
    EXPECT_EQ(w->lstDocumentos->selectedItems().size(), 3);
    w->cbxHistorico->setCurrentIndex(w->cbxHistorico->findData(1));
    w->cbxContabil->setCurrentIndex(w->cbxContabil->findData(1101));
    EXPECT_EQ(w->cbxContabil->currentText(), QStringLiteral("CAIXA GERAL - 1101"));
    GuardaCaptura(w, QStringLiteral("TFoBaixaAutomatica"));
    // Another desk deleted "11" meanwhile: "10" is settled and unselected, the pass stops at "11",
    // "12" stays selected.
    ASSERT_TRUE(base->executa(QStringLiteral("DELETE FROM Duplicat WHERE DUPLICATA = '11'")));
    w->btnBaixar->click();
    ASSERT_EQ(w->lstDocumentos->count(), 3);
    EXPECT_FALSE(w->lstDocumentos->item(0)->isSelected());
    EXPECT_TRUE(w->lstDocumentos->item(1)->isSelected());
    EXPECT_TRUE(w->lstDocumentos->item(2)->isSelected());
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE Reduzido = 21 AND Cod_Caixa = 3")), 1);
    // Changing a range date empties both lists.
    w->edtVencimentoFinal->setDate(hoje.addDays(1));
    EXPECT_EQ(w->lstDocumentos->count(), 0);
    EXPECT_TRUE(w->linhas().isEmpty());
    w->close();
}

INSTANTIATE_TEST_SUITE_P(Bases, BaixaAutomaticaJanela, ::testing::Values(TipoBase::SQLite), NomeBase);

}  // namespace
