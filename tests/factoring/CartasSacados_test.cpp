// The letters to the sacados on the text page: lines and columns of letters A and B, the page
// break of a long title table, copies, the address rules and the sacado lists.
#include "../reports/ListagemTeste.h"
#include "AplicacaoTeste.h"
#include "core/Consulta.h"
#include "factoring/CartasSacados.h"
#include "factoring/ui/JanelasCartasSacados.h"

#include <QApplication>
#include <QLineEdit>
#include <QSpinBox>
#include <QTableWidget>

#include <gtest/gtest.h>

namespace {

class CartasSacados : public ListagemTeste {
protected:
    void SetUp() override
    {
        ListagemTeste::SetUp();
        inst.sessao.CodigoFilial = 1;
        BaseDados& b = *base;
        GravaLinha(b, "Filial.DB", {{"Filial", 1}, {"NOME", "FOMENTO SUL LTDA"}, {"FIL_ENDERE", "RUA DAS FLORES"}, {"FIL_NUMERO", 120},
                                    {"FIL_BAIRRO", "CENTRO"}, {"FIL_CIDADE", "PORTO ALEGRE"}, {"FIL_FONE", "51 3333-4444"},
                                    {"Banco", "BANCO DO BRASIL"}, {"Agencia", "1234-5"}, {"Conta", "99887"}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 500}, {"NOME", "CONTRATANTE LTDA"}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "SACADO UM"}, {"ENDERECO", "AV BRASIL"},
                                    {"NUMERO", 0}, {"COMPLEMENTO", "SALA 2"}, {"COD_CEPEND", "90010000"}, {"CIDADE", "CANOAS"},
                                    {"ESTADO", "RS"}});
        // The same code in another branch: listed once, by this branch's name.
        GravaLinha(b, "Clifor.DB", {{"Filial", 2}, {"Cod_Clifor", 10}, {"NOME", "OUTRO DA FILIAL 2"}});
        GravaLinha(b, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 11}, {"NOME", "SACADO DOIS"}, {"ENDERECO", "RUA B"}, {"NUMERO", 7},
                                    {"BAIRRO", "NITEROI"}, {"COD_CEPEND", "92000000"}, {"CIDADE", "CANOAS"}, {"ESTADO", "RS"}});
        GravaLinha(b, "Aditivo.DB", {{"Filial", 1}, {"Cod_Aditiv", "00000001"}, {"Data_Cad", QDate(2024, 3, 1)}, {"Contratant", 500}});
    }
    void titulo(int sacado, const QString& dup, double valor)
    {
        GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", sacado}, {"DUPLICATA", dup},
                                          {"DATA_ENT", QDate(2024, 3, 1)}, {"DATA_EMI", QDate(2024, 2, 28)},
                                          {"DATA_VEN", QDate(2024, 4, 10)}, {"VALOR", valor}, {"Contrato", "00000001"},
                                          {"Contratant", 500}});
    }
    QStringList imprime(PedidoCartas::Tipo tipo, QList<int> sacados, int copias)
    {
        PedidoCartas p;
        p.tipo = tipo;
        p.filial = 1;
        p.codAditiv = QStringLiteral("00000001");
        p.contratante = 500;
        p.inicio = QDate(2024, 3, 1);
        p.fim = QDate(2024, 3, 31);
        p.sacados = sacados;
        p.copias = copias;
        p.hoje = QDate(2024, 3, 5);
        EXPECT_TRUE(ImprimeCartasSacados(*base, p));
        return paginas();
    }
    // Page n (from 1) of the output, its lines from 1.
    static QStringList pagina(const QStringList& p, int n) { return p.mid((n - 1) * 66, 66); }
};

TEST_P(CartasSacados, CartaAVinteTitulosTresCopiasEContinuacao)
{
    for (int i = 1; i <= 20; ++i)
        titulo(11, QStringLiteral("NF-%1").arg(i, 2, 10, QLatin1Char('0')), 100.50);
    inst.dialogos.responde(false);  // no address page
    const QStringList p = imprime(PedidoCartas::PorAditivo, {11}, 3);
    ASSERT_GE(p.size(), 4 * 66);
    const QStringList p1 = pagina(p, 1), p2 = pagina(p, 2);
    EXPECT_EQ(p1[1], QStringLiteral("FOMENTO SUL LTDA"));
    EXPECT_EQ(p1[3].toStdString(), LinhaColunas({{44, "PORTO ALEGRE, "}, {58, "01 de março de 2024"}}).toStdString());
    EXPECT_EQ(p1[5], LinhaColunas({{11, "A"}}));
    EXPECT_EQ(p1[7], LinhaColunas({{11, "RUA B, 7"}}));
    EXPECT_EQ(p1[8], LinhaColunas({{11, "NITEROI"}}));
    EXPECT_EQ(p1[9], LinhaColunas({{11, "92.000-000 - CANOAS - RS"}}));
    EXPECT_EQ(p1[11], LinhaColunas({{6, "Prezados Senhores:"}}));
    EXPECT_EQ(p1[32], LinhaColunas({{12, "| NF-01      | 28/02/2024 | 10/04/2024 |         100,50 |"}}));
    EXPECT_EQ(p1[48], LinhaColunas({{12, "+------------+------------+------------+----------------+"}}));
    EXPECT_EQ(p1[50], LinhaColunas({{12, "CONTINUA..."}}));
    EXPECT_EQ(p2[7], LinhaColunas({{12, "CONTINUACAO"}}));
    EXPECT_EQ(p2[12], LinhaColunas({{12, "| NF-17      | 28/02/2024 | 10/04/2024 |         100,50 |"}}));
    EXPECT_EQ(p2[17], LinhaColunas({{45, "Total:        2.010,00"}}));
    EXPECT_EQ(p2[56], QString(38, QLatin1Char('-')) + QStringLiteral("    Sacador:"));
    EXPECT_EQ(p2[57], QStringLiteral("FOMENTO SUL LTDA") + QString(26, QLatin1Char(' ')) + QStringLiteral("CONTRATANTE LTDA"));
    EXPECT_EQ(p2[58], QStringLiteral("RUA DAS FLORES, 120"));
    EXPECT_EQ(p2[59], QStringLiteral("Fone: 51 3333-444"));
    // The last page three times, the continued one once.
    EXPECT_EQ(pagina(p, 3), p2);
    EXPECT_EQ(pagina(p, 4), p2);
    EXPECT_TRUE(pagina(p, 5).join(QString()).trimmed().isEmpty());
}

TEST_P(CartasSacados, CartaASemBairroNumeroZeroEPaginaDeEndereco)
{
    titulo(10, QStringLiteral("D-1"), 50.00);
    inst.dialogos.responde(true);
    const QStringList p = imprime(PedidoCartas::PorContrato, {10}, 1);
    const QStringList p1 = pagina(p, 1), p2 = pagina(p, 2);
    EXPECT_EQ(p1[7], LinhaColunas({{11, "AV BRASIL - SALA 2"}}));
    EXPECT_EQ(p1[8], LinhaColunas({{11, "90.010-000 - CANOAS - RS"}}));
    EXPECT_EQ(p1[10], LinhaColunas({{6, "Prezados Senhores:"}}));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("confirma")), QStringList{QStringLiteral("Imprimir endereço do Sacado ?")});
    EXPECT_EQ(p2[4], LinhaColunas({{11, "A"}}));
    EXPECT_EQ(p2[5], LinhaColunas({{11, "SACADO UM"}}));
    EXPECT_EQ(p2[9], LinhaColunas({{11, "A/C Setor de Contas a Pagar"}}));
}

TEST_P(CartasSacados, CartaBDuasCopiasComSignatarioDaEdicao155)
{
    inst.sessao.EdicaoFilial = 155;
    GravaLinha(*base, "ParametrosEmpresa", {{"Filial", 1}, {"NomeParametro", "SignatarioCartaSacado"}, {"ValorStr", "MARIA SILVA"}});
    titulo(11, QStringLiteral("B-1"), 1234.56);
    const QStringList p = imprime(PedidoCartas::PorPeriodo, {11}, 2);
    const QStringList p1 = pagina(p, 1);
    EXPECT_EQ(p1[2].toStdString(), LinhaColunas({{6, "RUA DAS FLORES - CENTRO - PORTO ALEGRE/RS - Fone/Fax:51 3333-444"}}).toStdString());
    EXPECT_EQ(p1[4].toStdString(), LinhaColunas({{44, "PORTO ALEGRE, "}, {58, "05 de março de 2024"}}).toStdString());
    EXPECT_EQ(p1[11], LinhaColunas({{21, "A"}}));
    EXPECT_EQ(p1[15], LinhaColunas({{21, "92.000-000 - CANOAS - RS"}}));
    EXPECT_EQ(p1[19], LinhaColunas({{6, "Prezados Senhores:"}}));
    EXPECT_TRUE(p1[23].startsWith(QStringLiteral("--     ")));
    EXPECT_EQ(p1[26], LinhaColunas({{6, "DOCUMENTO   VENCIMENTO         VALOR  CEDENTE"}}));
    EXPECT_EQ(p1[28], LinhaColunas({{6, "B-1"}, {18, "10/04/2024"}, {30, "    1.234,56"}, {44, "CONTRATANTE LTDA"}}));
    EXPECT_EQ(p1[30], LinhaColunas({{6, "BANCO COBRANCA: BANCO DO BRASIL"}}));
    const int assinatura = int(p1.indexOf(LinhaColunas({{25, "----------------------------------------"}})));
    ASSERT_GT(assinatura, 0);
    EXPECT_EQ(p1[assinatura + 1], LinhaColunas({{26, "FOMENTO SUL LTDA"}}));
    EXPECT_EQ(p1[assinatura + 2], LinhaColunas({{26, "MARIA SILVA"}}));
    EXPECT_EQ(p1[assinatura + 3], LinhaColunas({{26, "Socia-Gerente"}}));
    // The whole letter twice.
    EXPECT_EQ(pagina(p, 2), p1);
}

TEST_P(CartasSacados, ListasDeSacados)
{
    titulo(11, QStringLiteral("X-1"), 10);
    titulo(10, QStringLiteral("X-2"), 10);
    titulo(11, QStringLiteral("X-3"), 10);
    const QList<QPair<int, QString>> esperado{{10, QStringLiteral("SACADO UM")}, {11, QStringLiteral("SACADO DOIS")}};
    EXPECT_EQ(SacadosDoAditivo(*base, 1, QStringLiteral("00000001"), 500), esperado);
    EXPECT_EQ(SacadosDoContrato(*base, 1, QStringLiteral("00000001")), esperado);
    EXPECT_EQ(SacadosDoPeriodo(*base, 1, QDate(2024, 3, 1), QDate(2024, 3, 1)), esperado);
    EXPECT_TRUE(SacadosDoPeriodo(*base, 1, QDate(2024, 3, 2), QDate(2024, 3, 31)).isEmpty());
}

TEST_P(CartasSacados, JanelasPeloMenu)
{
    GaranteAplicacao();
    titulo(11, QStringLiteral("W-1"), 10);
    auto* w = qobject_cast<TFoImprCartasSacados*>(
        AbrePeloMenu("Relatórios > Movimento > Emissão de Cartas por Sacados  > por Aditivo", "TFoImprCartasSacados"));
    ASSERT_NE(w, nullptr);
    EXPECT_EQ(w->windowTitle(), QStringLiteral("Impressão de Cartas para Sacados"));
    ASSERT_EQ(w->DBGridAditivo->rowCount(), 1);
    EXPECT_EQ(w->DBGridAditivo->item(0, 3)->text(), QStringLiteral("CONTRATANTE LTDA"));
    EXPECT_EQ(w->SpinEditQtdCop->value(), 1);
    w->btSacadosClick();
    ASSERT_EQ(w->DBGridSacado->rowCount(), 1);
    EXPECT_TRUE(w->DBGridSacado->item(0, 0)->isSelected());
    GuardaCaptura(w, QStringLiteral("TFoImprCartasSacados"));
    inst.dialogos.responde(false);
    w->BtnOKClick();
    EXPECT_EQ(pagina(paginas(), 1)[6], LinhaColunas({{11, "SACADO DOIS"}}));
    auto* p = qobject_cast<TFoImprCartaSacado2*>(
        AbrePeloMenu("Relatórios > Movimento > Emissão de Cartas por Sacados  > por Período", "TFoImprCartaSacado2"));
    ASSERT_NE(p, nullptr);
    p->edDataIni->setText(QStringLiteral("01/03/2024"));
    p->edDataFim->setText(QStringLiteral("31/03/2024"));
    p->btSacadosClick();
    EXPECT_EQ(p->DBGridSacado->rowCount(), 1);
    GuardaCaptura(p, QStringLiteral("TFoImprCartaSacado2"));
    FechaJanelasPrograma();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, CartasSacados, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
