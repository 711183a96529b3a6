/*
 * Checks that while an InteracaoAdiada lives, Dialogo() answers through it rather than through the
 * real dialogs: messages and warnings wait, and questions get their refusing answer at once. By
 * the end of its scope, or after mostra(), the real dialogs are back and have received what
 * waited, in order.
 */
#include "InteracaoRoteiro.h"
#include "core/InteracaoAdiada.h"

#include <gtest/gtest.h>

namespace {

// Nothing reaches the real dialogs while the deferral lives; questions fail without asking.
TEST(InteracaoAdiada, MensagensEsperamEPerguntasFalham)
{
    InteracaoRoteiro real;
    {
        // From here until mostra(), Dialogo() is the deferral, not real.
        InteracaoAdiada adiada;
        Dialogo().mensagem(QStringLiteral("um"));
        EXPECT_FALSE(adiada.houveErro());
        Dialogo().aviso(QStringLiteral("dois"));
        // Each question returns its refusing value at once (false, Cancelar, no text, -1) and
        // waits as an error holding its text, which sets houveErro.
        EXPECT_FALSE(Dialogo().confirma(QStringLiteral("três?")));
        EXPECT_EQ(Dialogo().pergunta(QStringLiteral("quatro?")), Interacao::Resposta::Cancelar);
        EXPECT_FALSE(Dialogo().pedeTexto(QStringLiteral("Título"), QStringLiteral("cinco")).has_value());
        EXPECT_EQ(Dialogo().escolhe(QStringLiteral("Título"), QStringLiteral("seis"), {QStringLiteral("a")}), -1);
        EXPECT_TRUE(adiada.houveErro());
        EXPECT_TRUE(real.registro.isEmpty());
        adiada.mostra();
        EXPECT_EQ(&Dialogo(), &real);
    }
    // Questions reach the real dialogs as errors, in the order they were raised.
    EXPECT_EQ(real.registro, QStringList({"mensagem: um", "aviso: dois", "erro: três?", "erro: quatro?", "erro: cinco",
                                          "erro: seis"}));
    EXPECT_EQ(&Dialogo(), &real);
}

// Counts the processaEventos calls that reach the real dialogs.
class ContaEventos : public InteracaoRoteiro {
public:
    int eventos = 0;
    void processaEventos() override { ++eventos; }
};

// A caller reads and drops what waited per item; window events pass only when asked for.
TEST(InteracaoAdiada, PendentesDescartaEEventos)
{
    ContaEventos real;
    for (bool repassa : {false, true}) {
        real.eventos = 0;
        // repassa decides whether processaEventos is forwarded; both values run.
        InteracaoAdiada adiada(repassa);
        Dialogo().erro(QStringLiteral("primeiro"));
        adiada.descarta();
        Dialogo().mensagem(QStringLiteral("segundo"));
        Dialogo().processaEventos();
        ASSERT_EQ(adiada.pendentes().size(), 1);
        EXPECT_EQ(adiada.pendentes().first().texto, QStringLiteral("segundo"));
        EXPECT_EQ(real.eventos, repassa ? 1 : 0);
    }
    // In neither pass did anything reach the real dialogs.
    EXPECT_TRUE(real.registro.isEmpty());
}

}  // namespace
