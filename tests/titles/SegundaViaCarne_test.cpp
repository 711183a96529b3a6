// "2ª Via Carnê" of the settlement window: edition 46 prints the booklet of the title's invoice,
// or says the invoice does not exist; the other editions print the second-copy coupon.

#include "AplicacaoTeste.h"
#include "EmpresaTeste.h"
#include "JanelasGravadas.h"
#include "core/TDMMovPed.h"
#include "titles/AutenticacaoBaixa.h"
#include "titles/ui/TFoBaixaDupli.h"

#include <QPushButton>
#include <gtest/gtest.h>

namespace {

// Entry date shared by both titles and both invoices; it is part of the title key that titulo
// builds.
const QDate Entrada(2024, 3, 1);

class SegundaVia : public EmpresaTeste {
protected:
    // The authentication dialog a settlement opens is recorded, not shown.
    JanelasGravadas janelas;
    // Titles A-10 and A-11 point at invoices 10 and 11. Invoice 10 is stored with Tipo_Nota 1 and
    // invoice 11 only with Tipo_Nota 2, so the not-found message for A-11 shows that the lookup
    // takes the invoice type into account.
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        inst.sessao.SistemaAtual = QStringLiteral("0");
        GravaLinha(*base, QStringLiteral("Filial.DB"), {{"Filial", 1}, {"NOME", "MATRIZ"}});
        GravaLinha(*base, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", 77}, {"Sistema", "0"}, {"NOME", "CLIENTE TESTE"}});
        // Titles of invoices 10 (on record) and 11 (not on record).
        for (const auto& [dup, nota] : {std::pair{"A-10", 10}, {"A-11", 11}})
            GravaLinha(*base, QStringLiteral("Duplicat.DB"),
                       {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 77}, {"DUPLICATA", dup}, {"DATA_ENT", Entrada},
                        {"Nota", nota}, {"VALOR", 100.0}, {"Saldo", 100.0}, {"DATA_VEN", Entrada.addDays(30)}});
        GravaLinha(*base, QStringLiteral("Notas.DB"),
                   {{"Filial", 1}, {"Num_Nota", 10}, {"Tipo_Nota", 1}, {"Cod_Clifor", 77}, {"DT_ENTRADA", Entrada}});
        // Invoice 11 exists only as another type.
        GravaLinha(*base, QStringLiteral("Notas.DB"),
                   {{"Filial", 1}, {"Num_Nota", 11}, {"Tipo_Nota", 2}, {"Cod_Clifor", 77}, {"DT_ENTRADA", Entrada}});
    }
    ChaveDuplicata titulo(const QString& dup) { return {1, QStringLiteral("0"), 77, dup, Entrada}; }

    QStringList impressos;
    // Each booklet the rule prints is recorded in impressos as the invoice number and the customer
    // name, separated by a space.
    ImpressaoCarne registra()
    {
        return [this](const Tabela& nota, const Tabela& cliente) {
            impressos << nota.texto(QStringLiteral("Num_Nota")) + QLatin1Char(' ') + cliente.texto(QStringLiteral("NOME"));
        };
    }
};

// A-10 prints one booklet and shows no message. A-11 prints nothing and leaves only the not-found
// message in the dialog record.
TEST_P(SegundaVia, Edicao46ImprimeOCarneDaNotaOuAvisaQueNaoExiste)
{
    TDMMovPed dm(*base);
    SegundaViaCarne(*base, dm, 46, titulo(QStringLiteral("A-10")), 0, registra());
    EXPECT_EQ(impressos, QStringList{QStringLiteral("10 CLIENTE TESTE")});
    EXPECT_TRUE(inst.dialogos.registro.isEmpty());

    SegundaViaCarne(*base, dm, 46, titulo(QStringLiteral("A-11")), 0, registra());
    EXPECT_EQ(impressos.size(), 1);
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Nota fiscal não existe")});
}

// Editions 51, 112 and 201 neither print a booklet nor report A-11's missing invoice. Each opens
// the authentication dialog in fixed SegundaVia mode, carrying the title, the customer name and a
// balance of 10000 cents.
TEST_P(SegundaVia, OutrasEdicoesNaoProcuramANota)
{
    TDMMovPed dm(*base);
    for (int edicao : {51, 112, 201}) {
        SegundaViaCarne(*base, dm, edicao, titulo(QStringLiteral("A-11")), 0, registra());
        EXPECT_TRUE(impressos.isEmpty()) << edicao;
        EXPECT_TRUE(inst.dialogos.registro.isEmpty()) << edicao;
    }
    // Each opens the authentication dialog on the title, the coupon chosen and locked.
    ASSERT_EQ(janelas.abertas, QStringList(3, QStringLiteral("TfoImprAutenticacao")));
    EXPECT_EQ(janelas.modos.first(), Exibicao::Modal);
    for (const DadosAutenticacao& d : janelas.autenticacoes) {
        EXPECT_EQ(d.ModoInicial, ModoAutenticacao::SegundaVia);
        EXPECT_TRUE(d.ModoFixo);
        EXPECT_EQ(d.Duplicata, QStringLiteral("A-11"));
        EXPECT_EQ(d.Nome, QStringLiteral("CLIENTE TESTE"));
        EXPECT_EQ(d.Saldo, Dinheiro::deCentavos(10000));
    }
}

// The window's button reaches the rule.
TEST_P(SegundaVia, BotaoDaJanelaNaEdicao46)
{
    // The window needs a running application.
    GaranteAplicacao();
    inst.sessao.EdicaoFilial = 46;
    auto* w = new TFoBaixaDupli;
    w->show();
    // Confirming the customer makes the titles panel visible and, with edition 46, the second-copy
    // button as well.
    w->OkClienteClick();
    ASSERT_TRUE(w->pnlTitulos->isVisibleTo(w));
    EXPECT_TRUE(w->btnSegundaVia->isVisibleTo(w));
    w->edtDuplicata->setText(QStringLiteral("A-11"));
    // setText does not emit textEdited, so the signal is sent by hand to reach the window's
    // handler for a typed title.
    emit w->edtDuplicata->textEdited(QStringLiteral("A-11"));
    w->btnSegundaVia->click();
    EXPECT_EQ(inst.dialogos.registro, QStringList{QStringLiteral("mensagem: Nota fiscal não existe")});
    w->close();
    delete w;
}

INSTANTIATE_TEST_SUITE_P(Bases, SegundaVia, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
