// The numbers a graphic boleto draws from its account: one transaction with the titles' Num_Regist,
// nothing drawn for a refused boleto, a locked account or a desk killed before the commit, and
// two desks never sharing a number.
#include "EmpresaTeste.h"
#include "InteracaoRoteiro.h"
#include "ProcessoTeste.h"
#include "collection/boleto/EmissaoBoleto.h"
#include "core/Consulta.h"
#include "core/Registro.h"
#include "core/Tabela.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

#include <memory>

namespace {

// The entry date is shared by every title row and by the key built in titulo, so keys and rows
// match.
const QDate Entrada(2024, 3, 1);

class Emissao : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // The counter starts at 41, so the first number drawn is 42. The titles start with
        // Num_Regist "velho", so any title left untouched is visible.
        GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 5}, {"NUMERO", "001"}, {"NOME", "BANCO DO BRASIL"},
                                       {"BoletoConvenio", "123456"}, {"BoletoCarteira", "18"},
                                       {"BoletoAgencia", "1234"}, {"BoletoConta", "00012345"},
                                       {"UltimoNossoNumero", 41}, {"Rem_TipoServ", "COBRANCA"}});
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", 10}, {"Sistema", "0"}, {"NOME", "Ana Souza"}});
        for (const char* n : {"B-1", "B-2", "B-3"})
            GravaLinha(*base, "Duplicat.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", n},
                                              {"DATA_ENT", Entrada}, {"DATA_VEN", QDate::currentDate().addDays(10)},
                                              {"VALOR", 50.0}, {"Saldo", 50.0}, {"Cod_Banco", 5}, {"Num_Regist", "velho"}});
    }
    ChaveDuplicata titulo(const char* n) { return {1, QStringLiteral("0"), 10, QString::fromLatin1(n), Entrada}; }
    qint64 ultimo()
    {
        Consulta q(*base, QStringLiteral("SELECT UltimoNossoNumero FROM Banco WHERE Filial = 1 AND Cod_Banco = 5"));
        // -1 means the query failed or found no row, a value no counter check expects.
        return q.executa() && q.proximo() ? q.valor(0).toLongLong() : -1;
    }
    QStringList registros()
    {
        QStringList r;
        // Ordered by DUPLICATA, the list always reads B-1, B-2, B-3.
        Consulta q(*base, QStringLiteral("SELECT Num_Regist FROM Duplicat ORDER BY DUPLICATA"));
        q.executa();
        while (q.proximo())
            r << q.valor(0).toString();
        return r;
    }
    // The default 150,00 is the three titles of 50 together. The due date is ten days ahead,
    // matching vence.
    bool reserva(const QList<ChaveDuplicata>& ts, Dinheiro valor = Dinheiro::deCentavos(15000), NumerosBoleto* n = nullptr)
    {
        return ReservaNumerosBoleto(*base, 1, 5, QStringLiteral("001"), ts, QDate::currentDate().addDays(10), valor, n);
    }
    // FatorVencimento depends on today's date, so the expected barcode in the refusal test is
    // built with it instead of fixed.
    QString vence() const { return FatorVencimento(QDate::currentDate().addDays(10)); }
};

TEST_P(Emissao, NumeroDoBoletoAgrupadoEmTodosOsTitulosEReemissaoSorteiaOutro)
{
    InteracaoRoteiro rot;
    NumerosBoleto n;
    ASSERT_TRUE(reserva({titulo("B-1"), titulo("B-2"), titulo("B-3")}, Dinheiro::deCentavos(15000), &n));
    // 12345600042: 2x9 + 4x8 + 6x4 + 5x3 + 4x2 + 3x9 + 2x8 + 1x7 = 147, r = 4
    EXPECT_EQ(n.nossoNumero, QStringLiteral("123456000424"));
    // The counter advances by exactly one even though three titles share the boleto.
    EXPECT_EQ(ultimo(), 42);
    EXPECT_EQ(registros(), QStringList(3, QStringLiteral("123456000424")));
    // Emitted again: a new number, written over the old.
    ASSERT_TRUE(reserva({titulo("B-2")}, Dinheiro::deCentavos(5000), &n));
    // Only the first 11 digits are fixed: counter 43 after convênio 123456. The last digit is the
    // check digit.
    EXPECT_EQ(n.nossoNumero.left(11), QStringLiteral("12345600043"));
    EXPECT_EQ(registros(), (QStringList{QStringLiteral("123456000424"), n.nossoNumero, QStringLiteral("123456000424")}));
    EXPECT_TRUE(rot.textos(QStringLiteral("erro")).isEmpty());
}

TEST_P(Emissao, BoletoRecusadoNaoSorteiaNada)
{
    InteracaoRoteiro rot;
    // 10000000000 cents is 100.000.000,00. The barcode is refused as "Código de barras inválido"
    // before any number is kept.
    EXPECT_FALSE(reserva({titulo("B-1")}, Dinheiro::deCentavos(10000000000LL)));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Banco SET BoletoConvenio = '1234'")));
    EXPECT_FALSE(reserva({titulo("B-1")}));
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Banco SET BoletoConvenio = '123456', UltimoNossoNumero = 99999")));
    EXPECT_FALSE(reserva({titulo("B-1")}));
    const QStringList erros = rot.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 3);
    EXPECT_EQ(erros[0], QStringLiteral("Código de barras inválido: 0019") + vence()
                            + QStringLiteral("100000000001234560004212340001234518"));
    EXPECT_EQ(erros[1], QStringLiteral("Erro na geração do nosso número"));
    EXPECT_EQ(erros[2], QStringLiteral("Erro na geração do nosso número"));
    // Still 99999 after all three refusals, and no title lost "velho": nothing was written by a
    // refused boleto.
    EXPECT_EQ(ultimo(), 99999);
    EXPECT_EQ(registros(), QStringList(3, QStringLiteral("velho")));
}

TEST_P(Emissao, ContaAbertaNoCadastroNaoSorteiaENaoVoltaONumeroVelho)
{
    // A second connection to the same company folder opens the bank row for editing and holds it
    // while this desk tries to draw.
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela cadastro(outra, QStringLiteral("Banco.DB"));
    cadastro.defineFiltro(QStringLiteral("Filial = 1 AND Cod_Banco = 5"));
    ASSERT_TRUE(cadastro.abre());
    ASSERT_TRUE(cadastro.edita());

    InteracaoRoteiro rot;
    rot.responde(false);  // gives up at "Existe outro usuário alterando este registro"
    EXPECT_FALSE(reserva({titulo("B-1")}));
    EXPECT_EQ(rot.textos(QStringLiteral("erro")), QStringList{QStringLiteral("Erro na geração do nosso número")});
    // Giving up at the lock leaves the counter at 41.
    EXPECT_EQ(ultimo(), 41);

    cadastro.defineValor(QStringLiteral("NOME"), QStringLiteral("BB CENTRO"));
    // Once the other desk posts its row, the next draw goes through and moves the counter to 42,
    // not back to 41.
    ASSERT_TRUE(cadastro.grava());
    NumerosBoleto n;
    ASSERT_TRUE(reserva({titulo("B-1")}, Dinheiro::deCentavos(15000), &n));
    EXPECT_EQ(ultimo(), 42);
    EXPECT_EQ(registros().first(), n.nossoNumero);
}

// A title open in the registry would post its old Num_Regist over the boleto's: the boleto waits
// for it or is not issued, and nothing is drawn.
TEST_P(Emissao, TituloAbertoNoCadastroNaoRecebeOBoleto)
{
    BaseDados outra(QStringLiteral("estacao2"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
    Tabela cadastro(outra, QStringLiteral("Duplicat.DB"));
    cadastro.defineFiltro(QStringLiteral("DUPLICATA = 'B-2'"));
    ASSERT_TRUE(cadastro.abre());
    ASSERT_TRUE(cadastro.edita());

    InteracaoRoteiro rot;
    rot.responde(false);  // gives up at "Existe outro usuário alterando este registro"
    // B-2 is held by the other desk, so the boleto for B-1 and B-2 fails whole. B-1 keeps "velho"
    // too, and no number is drawn.
    EXPECT_FALSE(reserva({titulo("B-1"), titulo("B-2")}));
    EXPECT_EQ(rot.textos(QStringLiteral("okCancela")),
              QStringList{QStringLiteral("Existe outro usuário alterando este registro")});
    EXPECT_EQ(ultimo(), 41);
    EXPECT_EQ(registros(), QStringList(3, QStringLiteral("velho")));

    // Once the registry posts, the boleto's number is what stays.
    cadastro.defineValor(QStringLiteral("VALOR"), 60.0);
    ASSERT_TRUE(cadastro.grava());
    NumerosBoleto n;
    // 110,00 is B-1's 50 plus the 60 the other desk just wrote into B-2.
    ASSERT_TRUE(reserva({titulo("B-1"), titulo("B-2")}, Dinheiro::deCentavos(11000), &n));
    EXPECT_EQ(registros(), (QStringList{n.nossoNumero, n.nossoNumero, QStringLiteral("velho")}));
    // Its locks are released: the registry edits the title again.
    ASSERT_TRUE(cadastro.edita());
    cadastro.cancela();
}

// ---- other desks

QStringList argsBoleto(InstalacaoTeste& inst, int vezes, const char* etapa, bool sincroniza = false)
{
    // The child's arguments: mode, installation dir, company folder, bank code 5, bank number 001,
    // how many boletos, and the stage at which it pauses. "sincroniza" is added when needed.
    QStringList a{QStringLiteral("boleto"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), QStringLiteral("5"),
                  QStringLiteral("001"), QString::number(vezes), QString::fromLatin1(etapa)};
    if (sincroniza)
        a << QStringLiteral("sincroniza");
    return a;
}

TEST_P(Emissao, EstacaoMortaAntesDoCommitDeixaContadorETitulos)
{
    // The child pauses at the named stage and is killed there, once after the number is drawn and
    // once just before the commit.
    for (const char* etapa : {"sorteado", "antesCommit"}) {
        QProcess filho;
        std::string relato;
        ASSERT_TRUE(IniciaAtePausa(filho, argsBoleto(inst, 1, etapa), &relato)) << etapa << relato;
        MataFilho(filho);
        // Neither kill leaves a trace, because both stages come before the commit.
        EXPECT_EQ(ultimo(), 41) << etapa;
        EXPECT_EQ(registros(), QStringList(3, QStringLiteral("velho"))) << etapa;
    }
    // The dead desks' locks are no obstacle.
    InteracaoRoteiro rot;
    // The killed children still held locks; this reservation succeeds anyway.
    ASSERT_TRUE(reserva({titulo("B-1")}));
    EXPECT_EQ(ultimo(), 42);
}

TEST_P(Emissao, DuasEstacoesNuncaRepartemUmNumero)
{
    std::vector<std::unique_ptr<QProcess>> ps;
    for (int i = 0; i < 2; ++i) {
        ps.push_back(std::make_unique<QProcess>());
        // With "sincroniza" each child prints "pronto" and waits for "vai", so both start drawing
        // at nearly the same time.
        ps.back()->start(ProgramaFilho(), argsBoleto(inst, 5, "-", true));
        ASSERT_TRUE(ps.back()->waitForStarted());
    }
    for (auto& p : ps)
        ASSERT_TRUE(EsperaSaida(*p, "pronto").contains("pronto")) << p->readAllStandardError().toStdString();
    for (auto& p : ps)
        p->write("vai\n");
    QSet<QString> numeros;
    int total = 0;
    for (auto& p : ps) {
        ASSERT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        // Each "nosso " line of a child's output carries one drawn number.
        for (const QByteArray& l : p->readAllStandardOutput().split('\n'))
            if (l.startsWith("nosso ")) {
                numeros.insert(QString::fromLatin1(l.mid(6).trimmed()));
                ++total;
            }
    }
    // Ten lines, ten distinct numbers, and 41 plus 10 gives a counter of 51.
    EXPECT_EQ(total, 10);
    EXPECT_EQ(numeros.size(), 10);
    EXPECT_EQ(ultimo(), 51);
}

// Every Emissao test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Emissao, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
