// The settlement's authentication strip and payment coupons, their numbers across desks, and
// the dialog's data built from the committed settlement.

#include "DocumentosTeste.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "documents/settlement/Autenticacao.h"
#include "titles/AutenticacaoBaixa.h"

#include <QDir>
#include <QSet>
#include <gtest/gtest.h>
#include <thread>

namespace {
const QString kPasta = QStringLiteral("NORVEL\\EMPRESA1");

class Autenticacao : public DocumentoTeste {
protected:
    void SetUp() override
    {
        DocumentoTeste::SetUp();
        inst.sessao.EdicaoFilial = 112;
        inst.sessao.NomeFilial = QStringLiteral("LOJA MARVESCA CENTRO");
        // The other branch's row comes first: numbers must follow the current branch's.
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 0}, {"Nro_Autent", 900}, {"Taxa_Mes", 9.0}});
        GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Nro_Autent", 41}, {"Taxa_Mes", 4.5}});
        parametro(1, "MarcaAutenticacao", QStringLiteral("Marvesca"));
        d.DuplicataBaixa = QStringLiteral("12345-3");
        d.ValorBaixa = Dinheiro::deCentavos(10000);
        d.JurosBaixa = Dinheiro::deCentavos(250);
        d.OperadorBaixa = 7;
        d.Duplicata = QStringLiteral("12345-3");
        d.Nota = 42;
        d.Data_Ven = QDate(2026, 3, 10);
        d.Valor = Dinheiro::deCentavos(30000);
        d.Saldo = Dinheiro::deCentavos(123456);
        d.Cod_CliFor = 10;
        d.Nome = QStringLiteral("MARIA DEVEDORA");
        d.Endereco = QStringLiteral("RUA DAS FLORES, 10");
        d.Cod_CepEnd = QStringLiteral("90000000");
        d.Bairro = QStringLiteral("CENTRO HISTORICO DA CIDADE");
        d.Cidade = QStringLiteral("PORTO ALEGRE DO SUL");
        d.Estado = QStringLiteral("RS");
    }
    int numero(int filial = 1)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT Nro_Autent FROM CRECFG WHERE Filial = ?"), {filial}).toInt();
    }
    QString hoje() const { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }

    DadosAutenticacao d;
};

TEST_P(Autenticacao, TiraSomaJurosCortaNaColuna40ETomaONumeroDaFilial)
{
    ImprAutenticacao a(*base, d, false);
    ASSERT_TRUE(a.ImprimeAutenticacao());
    EXPECT_EQ(a.NumeroAutenticacao(), 42);
    const QString inteira = QStringLiteral("Marvesca 42 RC ") + hoje() + QStringLiteral("    102,50 7");
    EXPECT_EQ(linhas(), (PaginaEsperada(5, 40).em(1, 5, inteira).linhas()));
    EXPECT_EQ(linhasImpressas(), 5);

    // A second press: the next number, the last kept; the other branch's row untouched.
    apaga();
    ASSERT_TRUE(a.ImprimeAutenticacao());
    EXPECT_EQ(a.NumeroAutenticacao(), 43);
    EXPECT_EQ(numero(), 43);
    EXPECT_EQ(numero(0), 900);

    // Without interest the settlement value alone.
    d.JurosBaixa = {};
    apaga();
    ImprAutenticacao semJuros(*base, d, false);
    ASSERT_TRUE(semJuros.ImprimeAutenticacao());
    EXPECT_TRUE(linhas().value(0).endsWith(QStringLiteral("    100,00")));
}

TEST_P(Autenticacao, EdicoesDaTira)
{
    // 167: the main dialog prints the title number, the store twin the number.
    inst.sessao.EdicaoFilial = 167;
    Impressao().DestinoImpressao = 'I';
    ImprAutenticacao a(*base, d, false);
    EXPECT_EQ(a.linhaAutenticacao(5, QDate(2026, 1, 2)), QStringLiteral("Marvesca 12345-3 RC 02/01/2026    102,50 7"));
    ImprAutenticacao gemea(*base, d, true);
    EXPECT_EQ(gemea.linhaAutenticacao(5, QDate(2026, 1, 2)), QStringLiteral("Marvesca 5 RC 02/01/2026    102,50 7"));

    // 182 has no brand: a blank strip that still takes the next number.
    inst.sessao.EdicaoFilial = 182;
    ASSERT_TRUE(Consulta(*base, QStringLiteral("DELETE FROM ParametrosEmpresa")).executa());
    LimpaCacheParametros();
    ImprAutenticacao branca(*base, d, false);
    ASSERT_TRUE(branca.ImprimeAutenticacao());
    EXPECT_EQ(branca.NumeroAutenticacao(), 42);
    EXPECT_EQ(numero(), 42);
    EXPECT_TRUE(linhas().isEmpty());
    EXPECT_EQ(linhasImpressas(), 5);
}

TEST_P(Autenticacao, SaidaQueFalhaNaoGastaNumero)
{
    inst.sessao.PortaImpressao = inst.arquivo(QStringLiteral("nao/existe/porta.prn"));
    ImprAutenticacao a(*base, d, false);
    EXPECT_FALSE(a.ImprimeAutenticacao());
    EXPECT_EQ(numero(), 41);
}

TEST_P(Autenticacao, CupomComESemEnderecoNaoMexeNoNumero)
{
    parametro(1, "MensagemCupom", QStringLiteral(" * FACA VOCE TAMBEM O SEU CARTAO MARVESCA *"));
    ImprAutenticacao a(*base, d, false);
    ASSERT_TRUE(a.ImprimeSegundaViaCarne());
    EXPECT_EQ(numero(), 41);
    PaginaEsperada p(36, 40);
    p.em(3, 1, QStringLiteral("LOJA MARVESCA CENTRO")).em(4, 1, QStringLiteral("CARNE DE PAGAMENTO"));
    auto via = [&](int n) {
        p.em(n, 1, QStringLiteral("CLIENTE:  10")).em(n + 1, 1, QStringLiteral("MARIA DEVEDORA"));
        p.em(n + 2, 1, QStringLiteral("RUA DAS FLORES, 10"));
        p.em(n + 3, 1, QStringLiteral("90000000-CENTRO HISTORI-PORTO ALEGRE -RS"));
        p.em(n + 4, 1, QStringLiteral("CONTROLE NRO: 12345-3")).em(n + 5, 1, QStringLiteral("VENCIMENTO..: 10/03/2026"));
        p.em(n + 6, 1, QStringLiteral("VALOR.......:   1.234,56"));
    };
    via(5);
    p.em(13, 1, QStringLiteral(" * FACA VOCE TAMBEM O SEU CARTAO MARVESCA *")).em(16, 13, QStringLiteral("RECEBIMENTO"));
    via(20);
    EXPECT_EQ(linhas(), p.linhas());

    // Without an address the lines move up by two.
    d.Endereco.clear();
    apaga();
    ImprAutenticacao b(*base, d, false);
    ASSERT_TRUE(b.ImprimeSegundaViaCarne());
    const QStringList l = linhas();
    EXPECT_EQ(l.value(6), QStringLiteral("CONTROLE NRO: 12345-3"));
    EXPECT_EQ(l.value(8), QStringLiteral("VALOR.......:   1.234,56"));
    EXPECT_EQ(l.value(13).trimmed(), QStringLiteral("RECEBIMENTO"));
    EXPECT_EQ(l.value(17), QStringLiteral("CLIENTE:  10"));
    EXPECT_EQ(numero(), 41);
}

TEST_P(Autenticacao, CupomDaEdicao167ComPedidoEParcelaVaiAoArquivo)
{
    inst.sessao.EdicaoFilial = 167;
    ImprAutenticacao a(*base, d, false);
    ASSERT_TRUE(a.ImprimeSegundaViaCarne());
    // Edition 167 prints to a print file for the remote-desktop client.
    const QDir pasta(inst.arquivo(QStringLiteral("ImpTmp")));
    const QStringList arquivos = pasta.entryList({QStringLiteral("*.IMP")}, QDir::Files);
    ASSERT_EQ(arquivos.size(), 1);
    porta = pasta.filePath(arquivos.first());
    const QString divisor = QString(39, QLatin1Char(' ')) + QLatin1Char('|');
    auto dupla = [](const QString& m) { return m + QStringLiteral("   |  ") + m; };
    PaginaEsperada p(22, 80);
    p.em(3, 1, dupla(QStringLiteral("LOJA MARVESCA CENTRO").leftJustified(36)));
    p.em(4, 1, dupla(QString(36, QLatin1Char('-'))));
    p.em(5, 1, dupla(QStringLiteral("PEDIDO: 000042 PARC:3 VLR:   300,00")));
    p.em(6, 1, divisor).em(8, 1, divisor).em(10, 1, divisor);
    p.em(7, 1, dupla(QStringLiteral("MARIA DEVEDORA").leftJustified(28) + QStringLiteral("  000010")));
    p.em(9, 1, dupla(QStringLiteral("VCTO:10/03/2026 JURO ATRASO:0,15% AD")));
    p.em(11, 1, dupla(QString(13, QLatin1Char(' ')) + QStringLiteral("Autenticacao") + QString(11, QLatin1Char(' '))));
    for (int i = 12; i <= 16; ++i)
        p.em(i, 1, divisor);
    EXPECT_EQ(linhas(), p.linhas());
    EXPECT_EQ(numero(), 41);
}

// The coupon's late-payment rate is the monthly rate / 30 rounded once to the cent by the rule in
// use: 0,00495 is 0,00, never the four-decimal 0,0050 rounded again.
TEST_P(Autenticacao, JuroDeAtrasoDoCupomArredondadoUmaVezNasDuasRegras)
{
    struct Caso {
        double taxa;
        const char* padrao;
        const char* abnt;
    } casos[] = {
        {0.1485, "0,00", "0,00"},  // 0,00495
        {0.15, "0,01", "0,00"},    // 0,005: a tie, even under ABNT
        {0.1515, "0,01", "0,01"},  // 0,00505
        {0.4485, "0,01", "0,01"},  // 0,01495
        {0.45, "0,02", "0,02"},    // 0,015: a tie to an even digit
        {4.5, "0,15", "0,15"},
    };
    inst.sessao.EdicaoFilial = 167;
    QDir pasta(inst.arquivo(QStringLiteral("ImpTmp")));
    for (const bool abnt : {false, true}) {
        inst.sessao.ModoArredondamento = abnt ? QStringLiteral("ABNT 5891") : QString();
        for (const Caso& c : casos) {
            ASSERT_TRUE(Consulta(*base, QStringLiteral("UPDATE CRECFG SET Taxa_Mes = ? WHERE Filial = 1"), {c.taxa}).executa());
            for (const QString& a : pasta.entryList({QStringLiteral("*.IMP")}, QDir::Files))
                pasta.remove(a);
            ImprAutenticacao a(*base, d, false);
            ASSERT_TRUE(a.ImprimeSegundaViaCarne());
            const QStringList arquivos = pasta.entryList({QStringLiteral("*.IMP")}, QDir::Files);
            ASSERT_EQ(arquivos.size(), 1);
            porta = pasta.filePath(arquivos.first());
            const QString esperada = QStringLiteral("VCTO:10/03/2026 JURO ATRASO:%1% AD")
                                         .arg(QString::fromLatin1(abnt ? c.abnt : c.padrao));
            EXPECT_EQ(linhas().value(8).toStdString(), (esperada + QStringLiteral("   |  ") + esperada).toStdString()) << (abnt ? "ABNT" : "");
        }
    }
}

TEST_P(Autenticacao, DuasEstacoesTiramNumerosDistintos)
{
    constexpr int PorMesa = 15;
    QList<qint64> numeros[2];
    QString erros[2];
    auto mesa = [&](int m) {
        BaseDados b;
        if (!b.abrePasta(kPasta, &erros[m]))
            return;
        for (int i = 0; i < PorMesa; ++i)
            numeros[m] << ProximaAutenticacao(b, 1, &erros[m]);
        b.fecha();
    };
    std::thread t0(mesa, 0), t1(mesa, 1);
    t0.join();
    t1.join();
    QSet<qint64> todos;
    for (int m = 0; m < 2; ++m) {
        ASSERT_EQ(numeros[m].size(), PorMesa) << erros[m].toStdString();
        for (qint64 n : numeros[m]) {
            EXPECT_GT(n, 41);
            todos.insert(n);
        }
    }
    EXPECT_EQ(todos.size(), 2 * PorMesa);
    EXPECT_EQ(numero(), 41 + 2 * PorMesa);
}

// The hook of the settlement forms: the dialog gets the committed rows and the posted interest.
class RegistroDialogo {
public:
    RegistroDialogo()
    {
        RegistroJanelas::defineAtual(&r);
        for (const char* c : {"TfoImprAutenticacao", "TfoImprAutenticacao2"})
            r.registra(QString::fromLatin1(c), [] { return new QObject; });
        r.defineExibidor([this](QObject* o, Exibicao m) {
            abertas << o->objectName();
            modos << m;
            dados << DadosAutenticacaoPendentes();
        });
    }
    ~RegistroDialogo() { RegistroJanelas::defineAtual(nullptr); }
    RegistroJanelas r;
    QStringList abertas;
    QList<Exibicao> modos;
    QList<DadosAutenticacao> dados;
};

TEST_P(Autenticacao, GanchoDaBaixaLevaALinhaGravadaEOsJuros)
{
    const ChaveDuplicata k{1, QStringLiteral("0"), 10, QStringLiteral("12345-3"), QDate(2026, 2, 3)};
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"NOME", "MARIA DEVEDORA"}, {"ENDERECO", "RUA A"}});
    GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "12345-3"},
                                      {"DATA_ENT", k.dataEnt}, {"VALOR", 300.0}, {"Saldo", 200.0}, {"Nota", 42},
                                      {"DATA_VEN", QDate(2026, 3, 10)}});
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "12345-3"},
                                      {"DATA_ENT", k.dataEnt}, {"Num_Seq", 1}, {"VALOR", 100.0}, {"Cod_Caixa", 7}});
    RegistroDialogo janelas;
    ImprimeAutenticacaoBaixa(*base, k, 1, Dinheiro::deCentavos(250));
    ImprimeAutenticacaoBaixaLoja(*base, k, 1, QStringLiteral("03"), {}, true);
    ASSERT_EQ(janelas.dados.size(), 2);
    EXPECT_EQ(janelas.modos, (QList<Exibicao>{Exibicao::Modal, Exibicao::Modal}));
    const DadosAutenticacao& a = janelas.dados[0];
    EXPECT_EQ(a.ModoInicial, ModoAutenticacao::Autenticacao);
    EXPECT_FALSE(a.ModoFixo);
    EXPECT_EQ(a.ValorBaixa, Dinheiro::deCentavos(10000));
    EXPECT_EQ(a.JurosBaixa, Dinheiro::deCentavos(250));
    EXPECT_EQ(a.OperadorBaixa, 7);
    EXPECT_EQ(a.Saldo, Dinheiro::deCentavos(20000));
    EXPECT_EQ(a.Nota, 42);
    EXPECT_EQ(a.Nome, QStringLiteral("MARIA DEVEDORA"));
    const DadosAutenticacao& b = janelas.dados[1];
    EXPECT_EQ(b.ModoInicial, ModoAutenticacao::SegundaVia);
    EXPECT_TRUE(b.ModoFixo);
    EXPECT_EQ(b.Loja, 3);
}

INSTANTIATE_TEST_SUITE_P(Bases, Autenticacao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);
}  // namespace
