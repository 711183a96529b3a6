// The demo's document branches: a settlement in the edition-112 store prints its strip, the
// branch of form 10 prints its duplicatas, and the edition-46 store prints an invoice's booklet
// and bills a late payer's interest on a debit note.

#include "AplicacaoTeste.h"
#include "InstalacaoDemo.h"
#include "InteracaoRoteiro.h"
#include "JanelasGravadas.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/TDMMovPed.h"
#include "demo/DemoCarne.h"
#include "demo/DemoDocumentos.h"
#include "documents/forms/NotaDebito.h"
#include "titles/AutenticacaoBaixa.h"
#include "core/Impressao.h"
#include "documents/duplicata/EmissaoDuplicata.h"
#include "documents/settlement/Autenticacao.h"
#include "titles/BaixaDuplicata.h"

#include <QFile>
#include <gtest/gtest.h>

namespace {
// Entry date of the demo's form-10 titles; that run uses it as both ends of its entry-date range
// and as its interest date.
const QDate kEntrada(2026, 12, 1);

// Reads back the whole print-port file as display text. A missing or unreadable port gives an
// empty string, so the checks that follow fail on their expectations instead of stopping the test.
QString impresso(const QString& porta)
{
    QFile f(porta);
    return f.open(QIODevice::ReadOnly) ? TextoVisualizacao(f.readAll()) : QString();
}

TEST(DocumentosDemo, BaixaNaLojaMarvescaImprimeAFitaEAFilialDoModelo10ImprimeDuplicatas)
{
    GaranteAplicacao();
    InstalacaoDemo demo;
    ASSERT_TRUE(demo.criada()) << demo.erro().toStdString();
    DadosSessao& s = demo.sessao;
    InteracaoRoteiro dialogos;
    JanelasGravadas janelas;
    // The session points at the company folder and the base opens there; the parameter cache and
    // the printing state are then cleared so no earlier test's values reach these pages.
    s.DiretorioEmpresa = QStringLiteral("C:\\NORVEL\\MATRIZ");
    ASSERT_TRUE(BaseDados::Norvel().abrePasta(s.DiretorioEmpresa));
    LimpaCacheParametros();
    ReiniciaImpressao();
    s.SistemaAtual = QStringLiteral("0");
    s.CodigoFilial = FilialDemoAutenticacao;
    s.CodigoFilialTexto = QString::number(FilialDemoAutenticacao);
    s.NomeFilial = QStringLiteral("LOJA MARVESCA CENTRO");
    s.EdicaoFilial = 112;
    s.CodigoUsuario = QStringLiteral("ADMIN");
    // Each branch below gets a port file of its own, so each part reads back only its own output.
    // Destination 'I' writes to that port.
    s.PortaImpressao = demo.dir() + QStringLiteral("/fita.prn");
    Impressao().DestinoImpressao = 'I';

    DadosBaixa d;
    // The title's key: branch, system "0", customer 101, number and entry date.
    d.titulo = {FilialDemoAutenticacao, QStringLiteral("0"), 101, QStringLiteral("D-1001-1"), kEntrada};
    d.dataPag = d.dataCon = QDate::currentDate();
    d.codHisto = 1;
    // 40000 centavos is the 400,00 that the strip's first line must show, followed by cash code 7
    // from codCaixa.
    d.valor = Dinheiro::deCentavos(40000);
    d.codBanco = 1;
    d.codCaixa = 7;
    LembrancaBaixa lembra = LembrancaInicial();
    // The dialog log is joined into the failure message, so a refused settlement shows what the
    // program said.
    ASSERT_TRUE(GravaBaixaDuplicata(d, lembra)) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    // The settlement must open exactly one window, the authentication one. The strip is built from
    // the data that window recorded.
    ASSERT_EQ(janelas.abertas, QStringList{QStringLiteral("TfoImprAutenticacao")});
    ImprAutenticacao fita(BaseDados::Norvel(), janelas.autenticacoes.first(), false);
    ASSERT_TRUE(fita.ImprimeAutenticacao());
    // Only the strip's first line is checked: it opens with the store's label and today's date,
    // because dataPag is today.
    const QString linha = impresso(s.PortaImpressao).split(QLatin1Char('\n')).value(0);
    EXPECT_TRUE(linha.startsWith(QStringLiteral("    Marvesca 1 RC ") + QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"))))
        << linha.toStdString();
    EXPECT_TRUE(linha.contains(QStringLiteral("400,00 7"))) << linha.toStdString();

    // The form-10 branch: every title of the day but the cash one due on it.
    s.CodigoFilial = FilialDemoModelo10;
    // The form-10 branch at edition 10 with layout code 10. With TerminalServer on, every page
    // goes to one output, the duplicatas.prn port.
    s.CodigoFilialTexto = QString::number(FilialDemoModelo10);
    s.EdicaoFilial = 10;
    s.CodModeloDuplicata = 10;
    s.TerminalServer = true;
    s.PortaImpressao = demo.dir() + QStringLiteral("/duplicatas.prn");
    EntradasEmissao e;
    // Entry dates from and to, and the interest date, are all kEntrada. The monthly rate is given
    // as text, "3".
    e.emissaoIni = e.emissaoFim = e.dataJur = kEntrada.toString(QStringLiteral("dd/MM/yyyy"));
    e.juroMensal = QStringLiteral("3");
    ResultadoEmissao r;
    ASSERT_TRUE(EmissaoDuplicata(BaseDados::Norvel()).gera(e, &r));
    // Five titles of that day are marked as emitted.
    EXPECT_EQ(r.marcados.size(), 5);
    const QString paginas = impresso(s.PortaImpressao);
    // The payment town is a customer's town, then "OU" and the branch's town; either of two
    // customers' towns satisfies the check.
    EXPECT_TRUE(paginas.contains(QStringLiteral("PETROPOLIS OU FARROUPILHA")) || paginas.contains(QStringLiteral("GRAMADO OU FARROUPILHA")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("A VISTA")));
    EXPECT_TRUE(paginas.contains(QStringLiteral("APRES.")));
    EXPECT_TRUE(dialogos.textos(QStringLiteral("erro")).isEmpty()) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();

    // The edition-46 store: "2ª Via Carnê" on an instalment prints the invoice's five coupons.
    s.CodigoFilial = FilialDemoCarne;
    // The booklet store at edition 46. TerminalServer is off, and the output goes to carne.prn.
    s.CodigoFilialTexto = QString::number(FilialDemoCarne);
    s.EdicaoFilial = 46;
    s.TerminalServer = false;
    s.PortaImpressao = demo.dir() + QStringLiteral("/carne.prn");
    TDMMovPed dm(BaseDados::Norvel());
    // The second copy is asked for instalment 5001-3 of customer 201, entered on 2026-11-20. The
    // checks below show the whole booklet printed, not just that instalment.
    SegundaViaCarne(BaseDados::Norvel(), dm, 46, {FilialDemoCarne, QStringLiteral("0"), 201, QStringLiteral("5001-3"), QDate(2026, 11, 20)}, 0);
    const QStringList l = impresso(s.PortaImpressao).split(QLatin1Char('\n'));
    ASSERT_GE(l.size(), 66) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(l[5].contains(QStringLiteral("|Doc: 5001-5    |Doc: 5001-4"))) << l[5].toStdString();  // last instalment first
    EXPECT_TRUE(l[33 + 5].contains(QStringLiteral("|Doc: 5001-1   |"))) << l[38].toStdString();
    EXPECT_TRUE(l[26].startsWith(QStringLiteral("|      1.250,00"))) << l[26].toStdString();
    EXPECT_TRUE(l[30].startsWith(QStringLiteral("|Parcelas : 05"))) << l[30].toStdString();

    // Its late payer: 2.000,00 paid twenty days late at 3% a month.
    s.PortaImpressao = demo.dir() + QStringLiteral("/nota.prn");
    // All of the note's dates are 10/12/2026. Titles due in October are scanned from number 1.
    ParametrosNotaDebito p;
    p.dataHoje = p.dataEmissao = p.dataVencimento = QStringLiteral("10/12/2026");
    p.vencimentoInicial = QStringLiteral("01/10/2026");
    p.vencimentoFinal = QStringLiteral("31/10/2026");
    p.numeroInicial = QStringLiteral("1");
    p.taxaJuros = Dinheiro::deCentavos(300);
    p.criaDuplicata = true;
    // Every question the emission asks is answered yes.
    dialogos.responde(true);
    ASSERT_TRUE(EmissaoNotaDebito(BaseDados::Norvel()).executa(p)) << dialogos.registro.join(QStringLiteral(" | ")).toStdString();
    EXPECT_TRUE(impresso(s.PortaImpressao).contains(QStringLiteral("TOTAL NOTA DE DEBITO:       40,00")));
    EXPECT_DOUBLE_EQ(Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = '1-ND'")).toDouble(),
                     40.0);
    // Printing state is reset and the base closed, so the next test opens its own.
    ReiniciaImpressao();
    BaseDados::Norvel().fecha();
}
}  // namespace
