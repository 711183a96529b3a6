/*
 * Tests the print-mode dialog model EscolhaImpressao without widgets. Each test stubs the system
 * queue list and the printer dialog. It then calls aoMostrar to fill the fields from the shared
 * Impressao() and Sessao() state, changes the choices through the escolhe* methods, and calls
 * confirma to write the result back into that state. The fixture resets the print state before and
 * after each test, so a test starts from the defaults and leaves nothing behind. Within one test,
 * whatever confirma stored is what the next aoMostrar offers.
 */
#include "InstalacaoTeste.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/ImpressaoEscolha.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {

// Fixture with a default-company installation, the dialog under test and the data its two stubs
// read or update.
class EscolhaImpressaoTest : public ::testing::Test {
protected:
    InstalacaoTeste inst;
    EscolhaImpressao dialogo;
    // Counts how often the stubbed printer dialog was opened, so tests can tell when choosing
    // graphic output asked for a printer.
    int dialogosImpressora = 0;
    // Read by the stub only when aoMostrar runs, so each test sets it before calling aoMostrar.
    QStringList filas;

    void SetUp() override
    {
        inst.empresaPadrao();
        // Cleared before the first aoMostrar so the defaults hold: VISUALIZAR selected and 066
        // lines.
        ReiniciaImpressao();
        Sessao().CodigoFilial = 1;
        dialogo.filasDoSistema = [this] { return filas; };
        // Returning true makes every printer-dialog request count as accepted.
        dialogo.abreDialogoImpressora = [this] { ++dialogosImpressora; return true; };
    }
    void TearDown() override { ReiniciaImpressao(); }

    // ASSERT_TRUE here returns from this helper only, so a failed open is reported but the test
    // body still goes on.
    void escreve(const QString& nome, const QByteArray& conteudo)
    {
        QFile f(inst.arquivo(nome));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(conteudo);
    }
};

// With no earlier choice, VISUALIZAR is appended after the queues and selected. The port list
// holds only the queues, so confirming VISUALIZAR stores an empty port and destination 'V'.
TEST_F(EscolhaImpressaoTest, PrimeiroUsoSelecionaVisualizarEDaPrevia)
{
    filas = {QStringLiteral("Epson"), QStringLiteral("Laser")};
    dialogo.aoMostrar();
    EXPECT_EQ(dialogo.impressoras, (QStringList{"Epson", "Laser", "VISUALIZAR"}));
    EXPECT_EQ(dialogo.portas, (QStringList{"Epson", "Laser"}));
    EXPECT_EQ(dialogo.impressoraSelecionada(), QStringLiteral("VISUALIZAR"));
    EXPECT_EQ(dialogo.linhas, QStringLiteral("066"));
    EXPECT_TRUE(dialogo.rbTexto);
    EXPECT_TRUE(dialogo.rbNormal);  // DC2 at start
    EXPECT_FALSE(dialogo.orientacaoVisivel);
    EXPECT_EQ(dialogo.status, QStringLiteral("*** Impressão Local"));
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().DestinoImpressao, 'V');
    EXPECT_EQ(Impressao().TipoImpressao, 'T');
    EXPECT_EQ(Impressao().LinhasPorPagina, 66);
    EXPECT_EQ(Sessao().PortaImpressao, QString());
    EXPECT_EQ(Sessao().ImpressoraEscolhida, QStringLiteral("VISUALIZAR"));
    EXPECT_EQ(dialogosImpressora, 0);

    // The next use offers the same entry again (by position).
    dialogo.escolheImpressora(1);
    // Index 1 of impressoras is "Laser", a real queue, so the port becomes "Laser" and the
    // destination becomes 'I'.
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Sessao().PortaImpressao, QStringLiteral("Laser"));
    EXPECT_EQ(Impressao().DestinoImpressao, 'I');
    dialogo.aoMostrar();
    EXPECT_EQ(dialogo.impressoraSelecionada(), QStringLiteral("Laser"));
}

// The lines of Printers.txt take the place of the system queues, the blank line after the last
// CRLF is dropped, and VISUALIZAR is still appended.
TEST_F(EscolhaImpressaoTest, ListaDeImpressorasDoArquivoSubstituiAsDoSistema)
{
    filas = {QStringLiteral("Epson")};
    escreve(QStringLiteral("Printers.txt"), "fila_raw\r\n/dev/usb/lp0\r\n\r\n");
    dialogo.aoMostrar();
    EXPECT_EQ(dialogo.impressoras, (QStringList{"fila_raw", "/dev/usb/lp0", "VISUALIZAR"}));
}

// With only one queue, index 0 is "Epson" and index 1 is VISUALIZAR. Remote mode maps them to
// destinations 'T' and 'V' for text output.
TEST_F(EscolhaImpressaoTest, ClienteRemoto)
{
    Sessao().TerminalServer = true;
    filas = {QStringLiteral("Epson")};
    dialogo.aoMostrar();
    EXPECT_EQ(dialogo.indiceImpressora, -1);  // nothing selected under remote desktop
    EXPECT_EQ(dialogo.status, QStringLiteral("*** Impressão via TS Habilitada"));
    EXPECT_TRUE(dialogo.statusVermelho);
    EXPECT_EQ(dialogo.pasta, QStringLiteral("Dir. de impressão:  em \\\\tsclient\\C"));

    dialogo.escolheImpressora(0);
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().DestinoImpressao, 'T');
    dialogo.escolheImpressora(1);
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().DestinoImpressao, 'V');

    // Graphic output never goes to the client file.
    dialogo.escolheImpressora(0);
    dialogo.escolheGrafico();
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().DestinoImpressao, 'I');

    // The status label switches remote printing off.
    dialogo.clicaStatus();
    EXPECT_FALSE(Sessao().TerminalServer);
    EXPECT_FALSE(dialogo.statusVisivel);
}

// An empty SERVIDOR.TXT is enough: its presence alone turns remote printing off.
TEST_F(EscolhaImpressaoTest, ServidorTxtDesabilitaOClienteRemoto)
{
    escreve(QStringLiteral("SERVIDOR.TXT"), "");
    dialogo.aoMostrar();
    EXPECT_EQ(dialogo.status, QStringLiteral("*** Impressão via TS Desabilitada"));
}

// Traces the line-count proposals. Landscape gives 058, and compact in text mode leaves it
// unchanged. Graphic gives 099, locks the field, disables the printer list and opens the printer
// dialog once. Normal gives back 066.
TEST_F(EscolhaImpressaoTest, PropostasDeLinhasPorPagina)
{
    dialogo.aoMostrar();
    dialogo.escolhePaisagem();
    EXPECT_EQ(dialogo.linhas, QStringLiteral("058"));
    dialogo.escolheCompacta();  // text mode: unchanged
    EXPECT_EQ(dialogo.linhas, QStringLiteral("058"));
    dialogo.escolheGrafico();
    EXPECT_EQ(dialogo.linhas, QStringLiteral("099"));
    EXPECT_TRUE(dialogo.linhasSomenteLeitura);
    EXPECT_FALSE(dialogo.impressorasHabilitadas);
    EXPECT_EQ(dialogosImpressora, 1);
    dialogo.escolheNormal();
    EXPECT_EQ(dialogo.linhas, QStringLiteral("066"));
    dialogo.escolhePaisagem();
    EXPECT_EQ(dialogo.linhas, QStringLiteral("058"));
    dialogo.escolheCompacta();  // graphic and landscape
    EXPECT_EQ(dialogo.linhas, QStringLiteral("099"));
    dialogo.escolheRetrato();
    EXPECT_EQ(dialogo.linhas, QStringLiteral("066"));

    // "VISUALIZAR" while graphic switches back to text and 066.
    dialogo.escolheImpressora(static_cast<int>(dialogo.impressoras.size()) - 1);
    EXPECT_TRUE(dialogo.rbTexto);
    EXPECT_FALSE(dialogo.rbGrafico);
    EXPECT_EQ(dialogo.linhas, QStringLiteral("066"));
    EXPECT_FALSE(dialogo.linhasSomenteLeitura);
    EXPECT_FALSE(dialogo.orientacaoVisivel);
}

// The stored listing state is shown as it stands: the ImpSI prefix appears as compact, 'G' as
// graphic, and 'P' as landscape with 58 lines. Switching to graphic is also what opens the printer
// dialog.
TEST_F(EscolhaImpressaoTest, EstadoDaListagemApareceAoMostrar)
{
    Impressao().PrefixoImpressao = QString(QChar(ImpSI));
    Impressao().TipoImpressao = 'G';
    Impressao().OrientacaoPapel = 'P';
    Impressao().LinhasPorPagina = 58;
    dialogo.aoMostrar();
    EXPECT_TRUE(dialogo.rbCompacta);
    EXPECT_TRUE(dialogo.rbGrafico);
    EXPECT_TRUE(dialogo.orientacaoVisivel);
    EXPECT_EQ(dialogosImpressora, 1);  // a change to graphic opens the printer choice
    EXPECT_TRUE(dialogo.rbPaisagem);   // the listing's orientation
    EXPECT_EQ(dialogo.linhas, QStringLiteral("058"));
    ASSERT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().PrefixoImpressao, QString(QChar(ImpSI)));
    EXPECT_EQ(Impressao().OrientacaoPapel, 'P');
}

// Each refused value raises exactly one error, because the log is cleared on every pass. confirma
// then stores nothing, so both the 66 lines and the ImpDC2 prefix stay as they were. "001" is
// accepted as 1 line.
TEST_F(EscolhaImpressaoTest, LinhasPorPaginaInvalidasMantemODialogoAberto)
{
    dialogo.aoMostrar();
    Impressao().LinhasPorPagina = 66;
    for (const char* t : {"000", "", "0", "abc"}) {
        inst.dialogos.registro.clear();
        dialogo.linhas = QString::fromLatin1(t);
        dialogo.rbCompacta = true;
        dialogo.rbNormal = false;
        EXPECT_FALSE(dialogo.confirma()) << t;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1) << t;
        EXPECT_EQ(Impressao().LinhasPorPagina, 66) << t;
        EXPECT_EQ(Impressao().PrefixoImpressao, QString(QChar(ImpDC2))) << t;  // nothing stored
    }
    dialogo.linhas = QStringLiteral("001");
    EXPECT_TRUE(dialogo.confirma());
    EXPECT_EQ(Impressao().LinhasPorPagina, 1);
}

// ConfirmaQuantidadeCopias stores the count straight into the session.
TEST_F(EscolhaImpressaoTest, QuantidadeDeCopias)
{
    ConfirmaQuantidadeCopias(3);
    EXPECT_EQ(Sessao().QuantidadeCopias, 3);
}

}  // namespace
