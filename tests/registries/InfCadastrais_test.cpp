// The customer information summary: payment statistics from titles and settlements, the
// invoices that count, and the customer's own branch used for everything.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "core/DadosSessao.h"
#include "registries/InfCadastrais.h"
#include "registries/LimiteCredito.h"
#include "registries/ui/TfoInfCadastrais.h"

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>

#include <gtest/gtest.h>

namespace {

const QDate kIni(2024, 1, 1), kFim(2024, 12, 31);

class InfCadastraisTeste : public EmpresaTeste {
protected:
    void titulo(int filial, int cliente, const char* dup, double valor, const QDate& venc, const char* tipo = "P",
                int nota = 0)
    {
        GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                   {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2024, 3, 1)}, {"VALOR", valor}, {"DATA_VEN", venc}, {"TIPO_VCTO", tipo},
                    {"Nota", nota}});
    }
    void baixa(int filial, int cliente, const char* dup, int seq, const QDate& pago, double valor, int hist = 1)
    {
        GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
                   {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", dup},
                    {"DATA_ENT", QDate(2024, 3, 1)}, {"Num_Seq", seq}, {"DATA_PAG", pago}, {"VALOR", valor},
                    {"Cod_Histo", hist}});
    }
    void notaFiscal(int filial, int cliente, int num, int natOper, double valor, const QDate& d, int hist = 51)
    {
        GravaLinha(*base, QStringLiteral("Notas.DB"),
                   {{"Filial", filial}, {"Num_Nota", num}, {"Tipo_Nota", 1}, {"Cod_Clifor", cliente}, {"DT_ENTRADA", d},
                    {"Nat_Oper", natOper}, {"VLR_NOTA", valor}, {"EST_HIST", hist}});
    }
    ResumoInfCadastrais resumo(int filial, int cliente, const QString& hist = {})
    {
        QString erro;
        const auto r = CalculaInfCadastrais(*base, filial, cliente, kIni, kFim, hist, &erro);
        EXPECT_TRUE(r.has_value()) << erro.toStdString();
        return r.value_or(ResumoInfCadastrais{});
    }
};

TEST_P(InfCadastraisTeste, EstatisticasDePagamento)
{
    GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 1}, {"TIPO_HISTO", "1"}});
    GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 2}, {"TIPO_HISTO", "2"}});
    // Cliente 1: two titles due on the 10th, paid on the 8th and on the 20th.
    titulo(1, 1, "A", 100, QDate(2024, 4, 10));
    titulo(1, 1, "B", 100, QDate(2024, 4, 10));
    baixa(1, 1, "A", 1, QDate(2024, 4, 8), 100);
    baixa(1, 1, "B", 1, QDate(2024, 4, 20), 100);
    // Cliente 2: an average of exactly 6; a history of type 2 skipped; an unknown history counted.
    titulo(1, 2, "C", 100, QDate(2024, 4, 10));
    baixa(1, 2, "C", 1, QDate(2024, 4, 16), 100, 9);
    baixa(1, 2, "C", 2, QDate(2024, 4, 30), 0, 2);
    // Cliente 3: sum -7 over 2, one title partly paid late stays open.
    titulo(1, 3, "D", 100, QDate(2024, 4, 10));
    titulo(1, 3, "E", 100, QDate(2024, 4, 10));
    baixa(1, 3, "D", 1, QDate(2024, 4, 2), 100);
    baixa(1, 3, "E", 1, QDate(2024, 4, 11), 40);
    // Cliente 4: only cash titles; cliente 5 nothing.
    titulo(1, 4, "F", 50, QDate(2024, 4, 10), "A");

    struct Caso { int cliente; int contados; int soma; int media; const char* pagamento; int abertos; int antecip; int emDia; QStringList atraso; };
    const Caso casos[] = {
        {1, 2, 8, 4, "Pontual", 0, 1, 0, {"-2 dia(s) - 1 título(s)", "10 dia(s) - 1 título(s)"}},
        {2, 1, 6, 6, "Média de 6 dias de atraso", 0, 0, 0, {"6 dia(s) - 1 título(s)"}},
        {3, 2, -7, -3, "Pontual", 1, 1, 0, {"-8 dia(s) - 1 título(s)", "1 dia(s) - 1 título(s)"}},
        {4, 0, 0, 0, "A VISTA", 1, 0, 0, {}},
        {5, 0, 0, 0, "A VISTA", 0, 0, 0, {}},
    };
    for (const Caso& c : casos) {
        const ResumoInfCadastrais r = resumo(1, c.cliente);
        EXPECT_EQ(r.contados, c.contados) << c.cliente;
        EXPECT_EQ(r.somaDias, c.soma) << c.cliente;
        EXPECT_EQ(r.media(), c.media) << c.cliente;
        EXPECT_EQ(r.pagamento(), QString::fromUtf8(c.pagamento)) << c.cliente;
        EXPECT_EQ(r.abertos, c.abertos) << c.cliente;
        EXPECT_EQ(r.antecipados, c.antecip) << c.cliente;
        EXPECT_EQ(r.emDia, c.emDia) << c.cliente;
        EXPECT_EQ(r.linhasAtraso(), c.atraso) << c.cliente;
    }
    const ResumoInfCadastrais r1 = resumo(1, 1);
    EXPECT_EQ(r1.ultimoPagamento, QDate(2024, 4, 20));
    EXPECT_EQ(r1.valorUltimoPagamento.formata(), QStringLiteral("100,00"));
}

TEST_P(InfCadastraisTeste, NotasQueContamEFilialDoCliente)
{
    // Branch 2's customer 7 and branch 1's customer 7 are two customers.
    notaFiscal(2, 7, 10, 5102, 300, QDate(2024, 2, 1));
    notaFiscal(2, 7, 11, 1102, 900, QDate(2024, 1, 15));   // an entry: not a purchase
    notaFiscal(2, 7, 12, 5405, 800, QDate(2024, 3, 1));    // highest, but without titles
    notaFiscal(2, 7, 13, 6102, 500, QDate(2024, 4, 1), 61);
    notaFiscal(1, 7, 20, 5102, 5000, QDate(2024, 1, 2));
    titulo(2, 7, "N10", 300, QDate(2024, 3, 1), "P", 10);
    titulo(2, 7, "N13", 500, QDate(2024, 5, 1), "P", 13);
    titulo(1, 7, "X", 5000, QDate(2024, 3, 1), "P", 20);

    const ResumoInfCadastrais r = resumo(2, 7);
    EXPECT_TRUE(r.temPrimeiraCompra);
    EXPECT_EQ(r.primeiraCompra, QDate(2024, 2, 1)) << "1102 is below \"499\" as text";
    EXPECT_DOUBLE_EQ(r.valorPrimeiraCompra, 300);
    EXPECT_EQ(r.maiorFatura.formata(), QStringLiteral("500,00")) << "the invoice without titles is ignored";
    EXPECT_EQ(r.notasComTitulos, 2);
    EXPECT_EQ(r.abertos, 2);
    EXPECT_EQ(resumo(2, 7, QStringLiteral("51")).notasComTitulos, 1);

    // The credit balance of the listed customer's own branch.
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 2}, {"Cod_Clifor", 7}, {"NOME", "DOIS"}});
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 7}, {"NOME", "UM"}});
    Sessao().CodigoFilial = 1;
    EXPECT_EQ(SaldoLimiteCredito(7, 0, 2).formata(), QStringLiteral("800,00"));
    EXPECT_EQ(SaldoLimiteCredito(7, 0).formata(), QStringLiteral("5.000,00"));

    QString erro;
    EXPECT_FALSE(CalculaInfCadastrais(*base, 2, 7, kIni, kFim, QStringLiteral("51;61"), &erro).has_value());
    EXPECT_EQ(erro, QStringLiteral("Lista de históricos inválida: 51;61"));
}

TEST_P(InfCadastraisTeste, JanelaConsultaOClienteDaLinhaNaSuaFilial)
{
    GaranteAplicacao();
    const QDate hoje = QDate::currentDate();
    GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 7}, {"NOME", "UM"}, {"Sistema", "0"}, {"LIMITCRED", 100.0}});
    GravaLinha(*base, QStringLiteral("Clifor.DB"),
               {{"Filial", 2}, {"Cod_Clifor", 7}, {"NOME", "DOIS"}, {"Sistema", "0"}, {"LIMITCRED", 1000.0}});
    GravaLinha(*base, QStringLiteral("Duplicat.DB"),
               {{"Filial", 2}, {"SISTEMA", "0"}, {"Cod_Clifor", 7}, {"DUPLICATA", "T1"}, {"DATA_ENT", hoje.addDays(-30)},
                {"VALOR", 300.0}, {"DATA_VEN", hoje.addDays(-20)}, {"TIPO_VCTO", "P"}});
    GravaLinha(*base, QStringLiteral("BAIXADPL.DB"),
               {{"Filial", 2}, {"SISTEMA", "0"}, {"Cod_Clifor", 7}, {"DUPLICATA", "T1"}, {"DATA_ENT", hoje.addDays(-30)},
                {"Num_Seq", 1}, {"DATA_PAG", hoje.addDays(-10)}, {"VALOR", 100.0}, {"Cod_Histo", 1}});
    GravaLinha(*base, QStringLiteral("HISTCC.DB"), {{"Cod_Histo", 1}, {"TIPO_HISTO", "1"}});
    QPointer<TfoInfCadastrais> w = new TfoInfCadastrais;
    w->show();
    EXPECT_EQ(w->Grade->model()->rowCount(), 2) << "every branch's customers";
    w->CbOrdem->setCurrentText(QStringLiteral("Nome"));
    w->abreLista();
    w->pesquisa(QStringLiteral("do"));
    w->botao(QStringLiteral("Consultar"))->click();
    ASSERT_TRUE(w->Paginas->isTabVisible(1)) << inst.dialogos.registro.join('|').toStdString();
    EXPECT_EQ(w->caixa(QStringLiteral("Nome"))->text(), QStringLiteral("DOIS"));
    EXPECT_EQ(w->caixa(QStringLiteral("Pagamento"))->text(), QStringLiteral("Média de 10 dias de atraso"));
    EXPECT_EQ(w->caixa(QStringLiteral("Abertos"))->text(), QStringLiteral("1"));
    EXPECT_EQ(w->caixa(QStringLiteral("SaldoLimite"))->text(), QStringLiteral("800,00")) << "branch 2's limit and open balance";
    EXPECT_EQ(w->ListaAtraso->count(), 1);
    GuardaCaptura(w, QStringLiteral("TfoInfCadastrais"));
    w->EdHistoricos->setText(QStringLiteral("5x"));
    w->botao(QStringLiteral("<<< Voltar"))->click();
    w->botao(QStringLiteral("Consultar"))->click();
    EXPECT_EQ(inst.dialogos.textos("erro").constLast(), QStringLiteral("Lista de históricos inválida: 5x"));
    w->close();
    QApplication::processEvents();
}

}  // namespace

INSTANTIATE_TEST_SUITE_P(Bases, InfCadastraisTeste, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
