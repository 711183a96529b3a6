// Reading every store of the company: rows kept whole, LOJA order, stores that cannot be read,
// folder texts that never reach SQL, settlements from the row's own store, the chain sets.

#include "EmpresaTeste.h"
#include "core/Consulta.h"
#include "reports/ConsultasTitulos.h"
#include "titles/TitulosLojas.h"

#include <gtest/gtest.h>

namespace {

class Uniao : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        GravaLinha(*base, "TIPOD_CC.DB", {{"TDoc_Cod", 1}, {"TDOC_NOME", "DUPLICATA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "ANA"}});
        for (int i = 1; i <= 3; ++i)
            loja(i, QStringLiteral("NORVEL\\LOJA%1").arg(i));
    }
    // An entry of the company list with its own database.
    BaseDados& loja(int n, const QString& dir, bool cria = true, const QString& codigo = {})
    {
        if (cria)
            inst.criaBase(dir);
        EntradaLoja& e = inst.sessao.TabelaLojas[static_cast<size_t>(inst.sessao.QuantidadeEmpresas)];
        e.Loja = codigo.isEmpty() ? QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')) : codigo;
        e.Diretorio = dir;
        e.Nome = QStringLiteral("EMPRESA %1").arg(n);
        inst.sessao.QuantidadeEmpresas += 1;
        BaseDados* b = cria ? BaseDados::daPasta(PastaLoja(inst.sessao, dir)) : nullptr;
        return b ? *b : *base;
    }
    BaseDados& de(int entrada) { return *BaseDados::daPasta(LojasDaEmpresa(inst.sessao)[entrada].pasta); }
    static void titulo(BaseDados& b, const char* dup, QDate ent, QDate venc, double saldo, int tipo = 1, int cli = 10)
    {
        GravaLinha(b, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup},
                                      {"DATA_ENT", ent}, {"DATA_EMI", ent}, {"VALOR", saldo}, {"Saldo", saldo},
                                      {"DATA_VEN", venc}, {"TDoc_Cod", tipo}});
    }
    static QStringList lojasDup(const ResultadoUniao& r)
    {
        QStringList l;
        for (const QVariantMap& m : r.linhas)
            l << m.value("LOJA").toString() + ":" + m.value("DUPLICATA").toString();
        return l;
    }
    const QDate e1{2026, 1, 5}, v1{2026, 3, 1}, v2{2026, 3, 2};
};

TEST_P(Uniao, LinhasIguaisFicamEUmNumeroEmDuasLojasSaiDuasVezesPorLoja)
{
    titulo(de(1), "X1", e1, v1, 100);
    titulo(de(1), "X1", e1.addDays(1), v1, 100);  // same number, dates and values: another entry date
    titulo(de(0), "X1", e1, v1, 100);
    titulo(de(2), "Z9", e1, v1, 40);
    titulo(de(0), "A0", e1, v2, 7);
    titulo(de(2), "T9", e1, v1, 5, 99);           // a type the current company lacks
    const ConsultaAbertos c = ConsultaDocumentosAbertos(*base, inst.sessao, 10, QStringLiteral("0"), 0, 0, v1).value();
    EXPECT_TRUE(c.uniao.falhas.isEmpty());
    EXPECT_EQ(lojasDup(c.uniao), (QStringList{"01:X1", "02:X1", "02:X1", "03:Z9", "01:A0"}));
    EXPECT_EQ(c.total, Dinheiro::deCentavos(34700));
    EXPECT_EQ(c.uniao.linhas[0].value("TDOC_NOME").toString(), QStringLiteral("DUPLICATA"));
}

TEST_P(Uniao, UmaEntradaDaAsLinhasDeUmSelect)
{
    inst.sessao.QuantidadeEmpresas = 1;
    titulo(de(0), "B", e1, v2, 10);
    titulo(de(0), "A", e1, v1, 20);
    titulo(de(0), "C", e1, v1, 0);  // settled
    const ResultadoUniao r = TitulosSimulacaoLojas(LojasDaEmpresa(inst.sessao), 1, QStringLiteral("0"), 10);
    QStringList direto;
    Consulta q(de(0), QStringLiteral("SELECT DUPLICATA FROM Duplicat WHERE FILIAL = ? AND SISTEMA = ? AND COD_CLIFOR = ? "
                                     "AND SALDO > 0 ORDER BY DATA_VEN"),
               {1, QStringLiteral("0"), 10});
    ASSERT_TRUE(q.executa());
    while (q.proximo())
        direto << QStringLiteral("01:") + q.texto(QStringLiteral("DUPLICATA"));
    EXPECT_EQ(lojasDup(r), direto);
    EXPECT_EQ(direto.size(), 2);
}

TEST_P(Uniao, LojaSemBaseENomeadaEAsOutrasListadas)
{
    loja(4, QStringLiteral("NORVEL\\LOJA4"), false);            // no database
    loja(5, QStringLiteral("NORVEL\\..\\..\\ETC"), false);       // leaves the data root
    loja(6, QStringLiteral("NORVEL\\O'BRIEN"));                  // a quote in the folder is only a folder
    titulo(de(0), "A", e1, v1, 1);
    titulo(de(2), "C", e1, v1, 3);
    titulo(de(5), "Q", e1, v1, 6);
    const ResultadoUniao r = TitulosSimulacaoLojas(LojasDaEmpresa(inst.sessao), 1, QStringLiteral("0"), 10);
    EXPECT_EQ(lojasDup(r), (QStringList{"01:A", "03:C", "06:Q"}));
    EXPECT_EQ(r.falhas, (QList<int>{3, 4}));
    const QString m = r.mensagemFalhas();
    EXPECT_TRUE(m.contains(QStringLiteral("Loja 04 - EMPRESA 4"))) << m.toStdString();
    EXPECT_TRUE(m.contains(QStringLiteral("Loja 05 - EMPRESA 5"))) << m.toStdString();
    EXPECT_FALSE(m.contains(QStringLiteral("Loja 06")));

    const ResultadoUniao p = UniaoLojas(LojasDaEmpresa(inst.sessao), {QStringLiteral("DUPLICATA")},
                                        QStringLiteral("FROM Duplicat"), {}, {QStringLiteral("LOJA")}, FalhaLoja::Para);
    EXPECT_TRUE(p.linhas.isEmpty());
    EXPECT_EQ(p.falhas, QList<int>{3});
}

TEST_P(Uniao, BaixasVemDaPropriaEntradaMesmoComCodigoRepetido)
{
    loja(4, QStringLiteral("NORVEL\\LOJA4"), true, QStringLiteral("01"));  // shares code 01 with the first entry
    for (int e : {0, 3}) {
        titulo(de(e), "K", e1, v1, 100);
        GravaLinha(de(e), "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "K"},
                                          {"DATA_ENT", e1}, {"Num_Seq", 1}, {"VALOR", e == 0 ? 10.0 : 40.0},
                                          {"DATA_PAG", v1}, {"Cod_Histo", 1}});
    }
    const ResultadoUniao r = TitulosPorClienteLojas(LojasDaEmpresa(inst.sessao), 1, QStringLiteral("0"), v1.addDays(-1),
                                                    v1.addDays(1), e1, e1);
    ASSERT_EQ(r.linhas.size(), 2);
    QList<double> pagos;
    for (const QVariantMap& l : r.linhas) {
        BaseDados* b = r.baseDaLinha(l);
        ASSERT_NE(b, nullptr);
        pagos << Consulta::escalar(*b, QStringLiteral("SELECT SUM(VALOR) FROM BAIXADPL WHERE DUPLICATA = ?"), {"K"}).toDouble();
    }
    std::sort(pagos.begin(), pagos.end());
    EXPECT_EQ(pagos, (QList<double>{10.0, 40.0}));
}

TEST_P(Uniao, PorVencimentoJuntaONomeDaEmpresaAtual)
{
    titulo(de(0), "A", e1, v1, 1);
    titulo(de(1), "B", e1, v1, 2, 1, 77);  // customer 77 is not in the current company
    const ResultadoUniao r = TitulosPorVencimentoLojas(*base, LojasDaEmpresa(inst.sessao), 1, QStringLiteral("0"), v1, v1, e1, e1);
    EXPECT_EQ(lojasDup(r), QStringList{"01:A"});
    EXPECT_EQ(r.linhas[0].value("NOME").toString(), QStringLiteral("ANA"));
}

INSTANTIATE_TEST_SUITE_P(Bases, Uniao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

TEST(UniaoRede, ConjuntosDeLojasPorEdicao)
{
    DadosSessao s;
    s.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\LOJA03");
    s.LojaEmpresa = 3;
    auto numeros = [&](LeitorRede l, int ed, qint64 cli) {
        QList<int> r;
        for (const LojaCadeia& c : ListaLojasRede(s, l, ed, cli))
            r << c.loja;
        return r;
    };
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 51, 10), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 167, 10), (QList<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 167, 299999), (QList<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 167, 300000), QList<int>{3});
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 167, 399999), QList<int>{3});
    EXPECT_EQ(numeros(LeitorRede::TitulosCliente, 167, 400000), (QList<int>{1, 2, 3, 4, 6}));
    EXPECT_EQ(numeros(LeitorRede::SimulacaoPagamento, 51, 10), (QList<int>{1, 2, 3, 4, 5, 6, 7}));
    EXPECT_EQ(numeros(LeitorRede::SimulacaoPagamento, 167, 300000), (QList<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_TRUE(numeros(LeitorRede::TitulosCliente, 12, 10).isEmpty());

    // The usual chain folders, then the setting.
    EXPECT_EQ(PastaLojaRede(s, 51, 2), QStringLiteral("C:\\Norvel\\LOJA02"));
    EXPECT_EQ(PastaLojaRede(s, 167, 6), QStringLiteral("C:\\Norvel\\Tressal\\LOJA06"));
    s.PastaRedeLojas167 = QStringLiteral("REDE\\SUL");
    EXPECT_EQ(PastaLojaRede(s, 167, 6), QStringLiteral("C:\\REDE\\SUL\\LOJA06"));
    EXPECT_EQ(FontesRede(ListaLojasRede(s, LeitorRede::TitulosCliente, 167, 300001)).value(0).loja, QStringLiteral("03"));
}

}  // namespace
