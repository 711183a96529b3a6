// The order/invoice data module: the invoice's automatic observation lines, what goes with a
// deleted invoice or item, the cancel of the invoice's complement, the calculated fields and the
// invoice of a title.

#include "EmpresaTeste.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/TDMMovPed.h"

#include <gtest/gtest.h>

namespace {

const QDate Entrada(2026, 3, 10);

class MovPed : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        dm = std::make_unique<TDMMovPed>(*base);
        LimpaCacheParametros();
    }
    void TearDown() override { LimpaCacheParametros(); }

    // Posts invoice `numero` of customer 50 through the module, new or changed.
    void gravaNota(int numero, const QString& ordemCompra, bool ipiSuspenso = false)
    {
        Tabela& n = dm->TNotas;
        QString erro;
        if (!n.aberta())
            ASSERT_TRUE(n.abre(&erro)) << erro.toStdString();
        if (n.procuraChave({1, numero, 1, 50, Entrada})) {
            ASSERT_TRUE(n.edita(&erro)) << erro.toStdString();
        } else {
            n.insere();
            n.defineValor(QStringLiteral("Filial"), 1);
            n.defineValor(QStringLiteral("Num_Nota"), numero);
            n.defineValor(QStringLiteral("Tipo_Nota"), 1);
            n.defineValor(QStringLiteral("Cod_Clifor"), 50);
            n.defineValor(QStringLiteral("DT_ENTRADA"), Entrada);
        }
        n.defineValor(QStringLiteral("OC_DoClie"), ordemCompra);
        n.defineValor(QStringLiteral("IpiSuspenso"), ipiSuspenso);
        ASSERT_TRUE(n.grava(&erro)) << erro.toStdString();
    }
    // The invoice's observation lines as "Seq_Obs:text", in order.
    QStringList linhas(int numero)
    {
        Consulta q(*base, QStringLiteral("SELECT Seq_Obs, OBSERFAT FROM Obserfat WHERE Filial = 1 AND Cod_Clifor = 50 "
                                         "AND Num_Nota = ? AND DT_Entrada = ? ORDER BY Seq_Obs"),
                   {numero, Entrada});
        QStringList r;
        if (!base->existeTabela(QStringLiteral("Obserfat")) || !q.executa())
            return r;
        while (q.proximo())
            r << q.texto(QStringLiteral("Seq_Obs")) + QLatin1Char(':') + q.texto(QStringLiteral("OBSERFAT"));
        return r;
    }
    int conta(const QString& tabela, int numero, int item = 0)
    {
        QString sql = QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Num_Nota = ?").arg(tabela);
        QVariantList v{numero};
        if (item) {
            sql += QStringLiteral(" AND Num_Item = ?");
            v << item;
        }
        return Consulta::escalar(*base, sql, v).toInt();
    }

    std::unique_ptr<TDMMovPed> dm;
};

TEST_P(MovPed, OrdemDeCompraUmaLinhaReescritaQuandoMudaENenhumaComBarra)
{
    inst.sessao.EdicaoFilial = 95;
    gravaNota(1, QStringLiteral("OC-77"));
    gravaNota(1, QStringLiteral("OC-77"));
    EXPECT_EQ(linhas(1), QStringList{QStringLiteral("1:Ord.Compra: OC-77")});
    gravaNota(1, QStringLiteral("OC-78"));
    EXPECT_EQ(linhas(1), QStringList{QStringLiteral("1:Ord.Compra: OC-78")});

    gravaNota(2, QStringLiteral("/"));
    gravaNota(3, QString());
    EXPECT_TRUE(linhas(2).isEmpty());
    EXPECT_TRUE(linhas(3).isEmpty());

    // Other editions keep no purchase-order line.
    inst.sessao.EdicaoFilial = 46;
    gravaNota(4, QStringLiteral("OC-1"));
    EXPECT_TRUE(linhas(4).isEmpty());
}

TEST_P(MovPed, TextoDoIpiSuspensoUmaVezAposAsLinhasQueHa)
{
    // Edition 0 adds it only when the company parameter asks.
    inst.sessao.EdicaoFilial = 0;
    gravaNota(1, QString(), true);
    EXPECT_TRUE(linhas(1).isEmpty());
    GravaLinha(*base, QStringLiteral("ParametrosEmpresa"),
               {{"Filial", 1}, {"NomeParametro", "InserirAutomaticamenteTextoIpiSuspenso"}, {"ValorBoolean", true}});
    LimpaCacheParametros();
    gravaNota(1, QString(), true);
    gravaNota(1, QString(), true);
    EXPECT_EQ(linhas(1), QStringList{QStringLiteral("1:") + TextoIpiSuspenso});

    // Edition 121: the IPI text and the customer code, after the complement lines are left alone.
    inst.sessao.EdicaoFilial = 121;
    GravaLinha(*base, QStringLiteral("Obserfat.DB"),
               {{"Filial", 1}, {"Cod_Clifor", 50}, {"Num_Nota", 2}, {"DT_Entrada", Entrada}, {"Seq_Obs", 3}, {"OBSERFAT", "ENTREGA"}});
    GravaLinha(*base, QStringLiteral("Obserfat.DB"),
               {{"Filial", 1}, {"Cod_Clifor", 50}, {"Num_Nota", 2}, {"DT_Entrada", Entrada}, {"Seq_Obs", 1001}, {"OBSERFAT", "COMPL"}});
    gravaNota(2, QStringLiteral("OC-9"), true);
    EXPECT_EQ(linhas(2), (QStringList{QStringLiteral("3:ENTREGA"), QStringLiteral("4:") + TextoIpiSuspenso,
                                      QStringLiteral("5:Cod Cliente: 50"), QStringLiteral("1001:COMPL")}));
}

TEST_P(MovPed, LinhaQueNaoGravaDesfazAGravacaoDaNota)
{
    inst.sessao.EdicaoFilial = 95;
    gravaNota(1, QStringLiteral("OC-1"));
    // Another workstation is changing the purchase-order line.
    BaseDados outra;
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela linha(outra, QStringLiteral("Obserfat.DB"));
    ASSERT_TRUE(linha.abre());
    ASSERT_TRUE(linha.edita());

    dm->TNotas.procuraChave({1, 1, 1, 50, Entrada});
    ASSERT_TRUE(dm->TNotas.edita());
    dm->TNotas.defineValor(QStringLiteral("OC_DoClie"), QStringLiteral("OC-2"));
    QString erro;
    EXPECT_FALSE(dm->TNotas.grava(&erro));
    EXPECT_FALSE(erro.isEmpty());
    EXPECT_EQ(dm->TNotas.estado(), Tabela::Estado::Editando);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT OC_DoClie FROM Notas WHERE Num_Nota = 1")).toString(),
              QStringLiteral("OC-1"));

    linha.cancela();
    ASSERT_TRUE(dm->TNotas.grava(&erro)) << erro.toStdString();
    EXPECT_EQ(linhas(1), QStringList{QStringLiteral("1:Ord.Compra: OC-2")});
}

TEST_P(MovPed, ExclusaoLevaOsSatelitesDaNotaEDoItem)
{
    auto grava = [&](const char* tabela, int nota, QVariantMap extra) {
        extra.insert(QStringLiteral("Filial"), 1);
        extra.insert(QStringLiteral("Num_Nota"), nota);
        extra.insert(QStringLiteral("Tipo_Nota"), 1);
        extra.insert(QStringLiteral("Cod_Clifor"), 50);
        extra.insert(QStringLiteral("DT_ENTRADA"), Entrada);
        GravaLinha(*base, QString::fromLatin1(tabela), extra);
    };
    for (int nota : {1, 2}) {
        grava("Notas.DB", nota, {});
        grava("NOTAS3.DB", nota, {});
        grava("NotasDataSoft.DB", nota, {});
        grava("NOTAS_Carimbos.DB", nota, {{"Car_Codigo", 1}});
        grava("NOTAS_Carimbos.DB", nota, {{"Car_Codigo", 2}});
        for (int item : {1, 2}) {
            grava("Notai.DB", nota, {{"Num_Item", item}});
            grava("NOTAI3.DB", nota, {{"Num_Item", item}});
            grava("nfe_notai_veic.DB", nota, {{"Num_Item", item}, {"Parametro", "CHASSI"}, {"Cod_Reduz", 7}});
            grava("nfe_notai_medicamentos.DB", nota, {{"Num_Item", item}, {"Parametro", "LOTE"}, {"Cod_Reduz", 7}});
            grava("Nfe_notai_imp.DB", nota, {{"Num_Item", item}, {"Cod_Reduz", 7}});
        }
    }
    const QStringList satelitesItem{"NOTAI3", "nfe_notai_veic", "nfe_notai_medicamentos", "Nfe_notai_imp"};

    ASSERT_TRUE(dm->TNotai.abre());
    ASSERT_TRUE(dm->TNotai.procuraChave({1, 1, 1, 50, Entrada, 2}));
    QString erro;
    ASSERT_TRUE(dm->TNotai.exclui(&erro)) << erro.toStdString();
    for (const QString& t : satelitesItem) {
        EXPECT_EQ(conta(t, 1, 2), 0) << t.toStdString();
        EXPECT_EQ(conta(t, 1, 1), 1) << t.toStdString();
    }

    ASSERT_TRUE(dm->TNotas.abre());
    ASSERT_TRUE(dm->TNotas.procuraChave({1, 1, 1, 50, Entrada}));
    ASSERT_TRUE(dm->TNotas.exclui(&erro)) << erro.toStdString();
    for (const char* t : {"NOTAS3", "NotasDataSoft", "NOTAS_Carimbos"}) {
        EXPECT_EQ(conta(QString::fromLatin1(t), 1), 0) << t;
        EXPECT_GE(conta(QString::fromLatin1(t), 2), 1) << t;
    }
    EXPECT_EQ(conta(QStringLiteral("NOTAS_Carimbos"), 2), 2);
}

TEST_P(MovPed, CancelarANotaCancelaOComplementoEmEdicao)
{
    GravaLinha(*base, QStringLiteral("Notas.DB"), {{"Filial", 1}, {"Num_Nota", 1}, {"Tipo_Nota", 1}, {"Cod_Clifor", 50}, {"DT_ENTRADA", Entrada}});
    GravaLinha(*base, QStringLiteral("NOTAS3.DB"), {{"Filial", 1}, {"Num_Nota", 1}, {"Tipo_Nota", 1}, {"Cod_Clifor", 50}, {"DT_ENTRADA", Entrada}});
    ASSERT_TRUE(dm->TNotas.abre());
    ASSERT_TRUE(dm->TNotas_3.abre());
    ASSERT_TRUE(dm->TNotas.edita());
    ASSERT_TRUE(dm->TNotas_3.edita());
    dm->TNotas.cancela();
    EXPECT_EQ(dm->TNotas_3.estado(), Tabela::Estado::Navegando);
}

TEST_P(MovPed, CamposCalculados)
{
    GravaLinha(*base, QStringLiteral("Notai.DB"),
               {{"Filial", 1}, {"Num_Nota", 1}, {"Tipo_Nota", 1}, {"Cod_Clifor", 50}, {"DT_ENTRADA", Entrada}, {"Num_Item", 1},
                {"QUANTIDADE", 3.0}, {"PRECO_UNIT", 1.3333}, {"BT_ICMS", 0.1}, {"BI_ICMS", 0.2}, {"BO_ICMS", 10.0},
                {"Vlr_Ipi", 1.05}, {"Vlr_IcmSub", 0.29}});
    ASSERT_TRUE(dm->TNotai.abre());
    EXPECT_EQ(TDMMovPed::CalcTotalItem(dm->TNotai), Dinheiro::deDecimos4(39999));
    EXPECT_EQ(TDMMovPed::Vlr_TotItem(dm->TNotai), Dinheiro::deCentavos(1164));

    GravaLinha(*base, QStringLiteral("ModelosNotasFiscais.DB"),
               {{"Codigo", "55"}, {"Modelo", "55"}, {"Descricao", QString(60, QLatin1Char('D'))}});
    ASSERT_TRUE(dm->TModeloNf.abre());
    EXPECT_EQ(TDMMovPed::CALC_DESCRICAO(dm->TModeloNf), QStringLiteral("55 - ") + QString(45, QLatin1Char('D')));

    // This month's balances of the product only.
    dm->Hoje = [] { return QDate(2026, 12, 14); };
    GravaLinha(*base, QStringLiteral("Estproma.DB"), {{"Filial", 1}, {"Cod_Reduz", 7}});
    for (const auto& [mes, produto, fisico] : {std::tuple{"202612", 7, 4.5}, {"202611", 7, 100.0}, {"202612", 8, 9.0}})
        GravaLinha(*base, QStringLiteral("sldpr.DB"),
                   {{"Filial", 1}, {"Ano_Mes", mes}, {"Cod_Reduz", produto}, {"Fisico", fisico}});
    ASSERT_TRUE(dm->TEstProma.abre());
    EXPECT_EQ(dm->SaldoMes(), 0.0);  // the balance table closed
    ASSERT_TRUE(dm->TSaldoProd.abre());
    EXPECT_EQ(dm->SaldoMes(), 4.5);
}

TEST_P(MovPed, NotaDoTituloPosicionaNotaECliente)
{
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 50}, {"NOME", "CLIENTE CINQUENTA"}});
    GravaLinha(*base, QStringLiteral("Notas.DB"),
               {{"Filial", 1}, {"Num_Nota", 10}, {"Tipo_Nota", 1}, {"Cod_Clifor", 50}, {"DT_ENTRADA", Entrada},
                {"DT_EMISSAO", Entrada.addDays(-1)}, {"Cod_Vend1", 3}});
    // The same number as another type, customer or entry date is not the title's invoice.
    GravaLinha(*base, QStringLiteral("Notas.DB"),
               {{"Filial", 1}, {"Num_Nota", 11}, {"Tipo_Nota", 2}, {"Cod_Clifor", 50}, {"DT_ENTRADA", Entrada}});
    EXPECT_TRUE(dm->PosicionaNotaDoTitulo(1, 10, 50, Entrada));
    EXPECT_EQ(dm->TNotas.inteiro(QStringLiteral("Cod_Vend1")), 3);
    EXPECT_EQ(dm->TClifor.texto(QStringLiteral("NOME")), QStringLiteral("CLIENTE CINQUENTA"));
    EXPECT_FALSE(dm->PosicionaNotaDoTitulo(1, 11, 50, Entrada));
    EXPECT_FALSE(dm->PosicionaNotaDoTitulo(1, 10, 51, Entrada));
    EXPECT_FALSE(dm->PosicionaNotaDoTitulo(1, 10, 50, Entrada.addDays(1)));
}

TEST_P(MovPed, TitulosDoClientePelaConsultaEOTituloDaLinha)
{
    auto titulo = [&](int filial, const char* sistema, int cliente, const char* dup, QDate ent, int nota, QDate venc, double valor) {
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", filial}, {"SISTEMA", sistema}, {"Cod_Clifor", cliente}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                    {"Nota", nota}, {"DATA_VEN", venc}, {"VALOR", valor}, {"TIPO_VCTO", "P"}});
    };
    titulo(1, "0", 50, "B/2", Entrada, 10, Entrada.addDays(60), 200.0);
    titulo(1, "0", 50, "B/1", Entrada, 10, Entrada.addDays(30), 100.0);
    titulo(1, "0", 50, "A/1", Entrada.addDays(-5), 9, Entrada.addDays(20), 50.0);
    // Another system, customer or branch.
    titulo(1, "1", 50, "X", Entrada, 10, Entrada, 1.0);
    titulo(1, "0", 51, "Y", Entrada, 10, Entrada, 1.0);
    titulo(2, "0", 50, "Z", Entrada, 10, Entrada, 1.0);

    Consulta q(*base);
    ASSERT_TRUE(dm->QDupli(q, 1, QStringLiteral("0"), 50));
    QStringList r;
    while (q.proximo())
        r << q.texto(QStringLiteral("Duplicata"));
    EXPECT_EQ(r, (QStringList{"A/1", "B/1", "B/2"}));

    ASSERT_TRUE(dm->QDupli(q, 1, QStringLiteral("0"), 50));
    ASSERT_TRUE(q.proximo() && q.proximo());
    ASSERT_TRUE(dm->acompanhaQDupli(q));
    EXPECT_EQ(dm->TDuplicata.texto(QStringLiteral("DUPLICATA")), QStringLiteral("B/1"));
    EXPECT_EQ(dm->TDuplicata.dinheiro(QStringLiteral("VALOR")), Dinheiro::deCentavos(10000));
    EXPECT_EQ(dm->TDuplicata.data(QStringLiteral("DATA_VEN")), Entrada.addDays(30));
}

INSTANTIATE_TEST_SUITE_P(Bases, MovPed, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
