// The aditivo registry: numbering and inclusion, the save of a bought title with its checks, the
// header's save against its payments, the per-contratante numbers, and deletions that leave
// nothing half-done.
#include "AditivoTeste.h"
#include "ProcessoTeste.h"

#include "core/Consulta.h"
#include "core/LogSistema.h"
#include "core/Tabela.h"
#include "factoring/Aditivos.h"

#include <QProcess>
#include <gtest/gtest.h>

namespace {

// Gives the parameterised tests their own suite name over AditivoTeste.
class Aditivos : public AditivoTeste {};

TEST_P(Aditivos, InclusaoNumeraTomaPadroesEMontaCheckList)
{
    // Codes are eight digits with leading zeros. The rates come from CRECFG, Taxa_MP135 from the
    // branch and Cod_Vende from the contratante's Cod_Vend1 3; Data_Cad is the date passed.
    const QString cod = IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1));
    EXPECT_EQ(cod, QStringLiteral("00000001"));
    Consulta q(*base, QStringLiteral("SELECT Taxa_Mes, Taxa_Cobr, Taxa_Comis, Taxa_MP135, Cod_Vende, Data_Cad FROM Aditivo"));
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_Mes")), R("3"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_Cobr")), R("2,5"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_Comis")), R("0,5"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Taxa_MP135")), R("4,65"));
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Vende")), 3);
    EXPECT_EQ(q.data(QStringLiteral("Data_Cad")), QDate(2024, 3, 1));
    // Only the active templates, each ticked.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs WHERE Cod_Aditiv = '00000001' AND Ok = ?", {true}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs"), 2);
    // A second inclusion draws 2, and the next number to draw is then 3.
    EXPECT_EQ(IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1)), QStringLiteral("00000002"));
    EXPECT_EQ(ProximoNumeroAditivo(*base, 1), 3);
}

TEST_P(Aditivos, NumeroDigitadoJaUsadoERecusado)
{
    // A typed number, 40, is taken as the code as it stands.
    ASSERT_EQ(IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1), 40), QStringLiteral("00000040"));
    // The same number again yields an empty code and a key-violation message. The refused
    // aditivo's check-list is not added either, so two rows remain.
    EXPECT_TRUE(IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1), 40).isEmpty());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Registro ja existe - Key violation.\nTabela : Aditivo.DB")});
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs"), 2);
    // The next drawn number follows the typed one.
    EXPECT_EQ(IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1)), QStringLiteral("00000041"));
}

TEST_P(Aditivos, NumeroDigitadoValidado)
{
    struct Caso {
        const char* texto;
        std::optional<qint64> numero;
        const char* erro;
    };
    // Empty text, a non-digit, zero and nine digits are each refused with one error. 99999999, the
    // largest eight-digit number, is accepted with no dialog.
    for (const Caso& c : {Caso{"", std::nullopt, "Não informou numero do aditivo!"},
                          Caso{"12a", std::nullopt, "Numero invalido: 12a!"},
                          Caso{"0", std::nullopt, "Numero invalido: 0!"},
                          Caso{"100000000", std::nullopt, "Numero invalido: 100000000!"},
                          Caso{"99999999", 99999999, nullptr}}) {
        // Cleared for each case, so each one compares only its own dialogs.
        inst.dialogos.registro.clear();
        EXPECT_EQ(NumeroAditivoDigitado(QString::fromLatin1(c.texto)), c.numero) << c.texto;
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
                  c.erro ? QStringList{QString::fromUtf8(c.erro)} : QStringList{})
            << c.texto;
    }
}

TEST_P(Aditivos, DuasEstacoesIncluindoAoMesmoTempoTemNumerosDistintos)
{
    // Both children start on a database that already has every declared table.
    garanteTudo();
    QList<QProcess*> filhos;
    for (int i = 0; i < 2; ++i) {
        auto* p = new QProcess;
        // Two children each include 15 aditivos at the same time, the count being the last
        // argument, and print one code per line.
        p->start(ProgramaFilho(),
                 {QStringLiteral("aditivos"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), QStringLiteral("15")});
        filhos << p;
    }
    QStringList numeros;
    for (QProcess* p : filhos) {
        ASSERT_TRUE(p->waitForFinished(60000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        numeros += QString::fromUtf8(p->readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        delete p;
    }
    // 2 x 15 = 30 codes, all distinct, giving 30 aditivo rows and, at two each, 60 check-list
    // rows.
    EXPECT_EQ(numeros.size(), 30);
    EXPECT_EQ(QSet<QString>(numeros.begin(), numeros.end()).size(), 30);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 30);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs"), 60);
}

TEST_P(Aditivos, TituloGravadoComEspelhoLigacaoEValores)
{
    auto p_a = abreAditivo(novoAditivo());
    Tabela& a = *p_a;
    // Taxa_Prorr 2 with Dias_Prorr 10 extends the title: DATA_VEN becomes 31/03 + 10 days =
    // 10/04/2024, and the DUPLICA2 row carries that date too.
    a.defineValor(QStringLiteral("Taxa_Prorr"), 2.0);
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    IniciaTituloAditivo(t, at);
    preencheTitulo(t, "A-1", R("1000"), QDate(2024, 3, 31));
    t.defineValor(QStringLiteral("Dias_Prorr"), 10);
    const ResultadoTitulo r = GravaTituloAditivo(*base, at, t, true);
    ASSERT_TRUE(r.gravado) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    Consulta q(*base, QStringLiteral("SELECT DATA_VEN, Saldo, Vlr_Desag, Vlr_AdVal, Cod_Banco, Contrato, Contratant FROM Duplicat"));
    ASSERT_TRUE(q.executa() && q.proximo());
    EXPECT_EQ(q.data(QStringLiteral("DATA_VEN")), QDate(2024, 4, 10));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Saldo")), R("1000"));
    EXPECT_EQ(q.dinheiro(QStringLiteral("Vlr_Desag")), R("31,67"));  // term to 31/03, ten days at 2 %
    // Vlr_AdVal is Taxa_Comis 0,5 % of 1000,00 = 5,00, and Saldo starts at the full value.
    EXPECT_EQ(q.dinheiro(QStringLiteral("Vlr_AdVal")), R("5"));
    EXPECT_EQ(q.inteiro(QStringLiteral("Cod_Banco")), 1);
    EXPECT_EQ(q.texto(QStringLiteral("Contrato")), QStringLiteral("00000001"));
    EXPECT_EQ(q.inteiro(QStringLiteral("Contratant")), kContratante);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2 WHERE Data_Ven = ?", {QDate(2024, 4, 10)}), 1);
    // One link row for the aditivo, with both conference flags set.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Aditivo = '00000001' AND Confere_Dupl = ? AND Confere_Canhoto = ?",
                    {true, true}),
              1);
    // The same number for the same sacado, in another aditivo of the contratante, is refused.
    auto p_a2 = abreAditivo(novoAditivo());
    Tabela& a2 = *p_a2;
    const AditivoAtual at2 = AditivoAtual::doAditivo(*base, a2, 0);
    // Same number and same sacado, but another aditivo and another entry date. The check looks
    // across the contratante's aditivos and names the one that holds the number.
    IniciaTituloAditivo(t, at2);
    preencheTitulo(t, "A-1", R("500"), QDate(2024, 4, 30));
    t.defineValor(QStringLiteral("DATA_ENT"), QDate(2024, 3, 2));
    EXPECT_FALSE(GravaTituloAditivo(*base, at2, t, true).gravado);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(),
              QStringLiteral("Duplicata já cadastrada no aditivo: 00000001"));
    // The refused title stays in insertion, so it can still be corrected.
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
    // An import asks its own questions: the same title goes in.
    EXPECT_TRUE(GravaTituloAditivo(*base, at2, t, true, true).gravado);
}

TEST_P(Aditivos, ChecagensDoTituloNaOrdem)
{
    auto p_a = abreAditivo(novoAditivo());
    Tabela& a = *p_a;
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    struct Caso {
        const char* nome;
        std::function<void(Tabela&)> estraga;
        const char* campo;
        const char* texto;
    };
    const char* invalido = "Campo com conteúdo inválido !";
    // Each case spoils its own field and also the next one in the list. The message and the field
    // returned therefore show which check runs first, and exactly one dialog appears per case.
    const QList<Caso> casos{
        // Every later field is wrong too: the due date before the aditivo comes first.
        {"VencimentoAntesDoAditivo",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("Data_VcOri"), QDate(2024, 2, 28));
             t.defineValor(QStringLiteral("VALOR"), 0.0);
             t.defineValor(QStringLiteral("Taxa_Cobr"), 0.0);
         },
         "Vencimento", "Data de vencimento inferior a data do aditivo, verifique..."},
        {"EmissaoNoVencimento",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("DATA_EMI"), QDate(2024, 3, 31));
             t.defineValor(QStringLiteral("Taxa_Cobr"), 0.0);
         },
         "Vencimento", "A data de vencimento deve ser maior que a de emissão !"},
        {"TaxaZero",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("Taxa_Cobr"), 0.0);
             t.defineValor(QStringLiteral("VALOR"), 0.0);
         },
         "Tx.Cobr.", invalido},
        {"ValorZero",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("VALOR"), 0.0);
             t.defineValor(QStringLiteral("DUPLICATA"), QString());
         },
         "Valor", invalido},
        {"SemNumero",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("DUPLICATA"), QString());
             t.defineValor(QStringLiteral("Cod_Clifor"), 0);
         },
         "Nº Docum.", invalido},
        {"SemSacado",
         [](Tabela& t) {
             t.defineValor(QStringLiteral("Cod_Clifor"), 0);
             t.defineValor(QStringLiteral("TDoc_Cod"), QVariant());
         },
         "Sacado", invalido},
        {"SemTipo", [](Tabela& t) { t.defineValor(QStringLiteral("TDoc_Cod"), QVariant()); }, "Tipo Documento", invalido},
    };
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    for (const Caso& c : casos) {
        inst.dialogos.registro.clear();
        // Each case starts from a fresh valid title, and cancela drops the refused insertion
        // before the next case.
        IniciaTituloAditivo(t, at);
        preencheTitulo(t, "B-1", R("1000"), QDate(2024, 3, 31));
        c.estraga(t);
        const ResultadoTitulo r = GravaTituloAditivo(*base, at, t, true);
        EXPECT_FALSE(r.gravado) << c.nome;
        EXPECT_EQ(r.campo, QString::fromUtf8(c.campo)) << c.nome;
        ASSERT_EQ(inst.dialogos.registro.size(), 1) << c.nome;
        EXPECT_TRUE(inst.dialogos.registro.first().endsWith(QString::fromUtf8(c.texto))) << c.nome;
        t.cancela();
    }
    // The due date one day after the issue is accepted.
    IniciaTituloAditivo(t, at);
    preencheTitulo(t, "B-1", R("1000"), QDate(2024, 3, 31));
    // Issue 30/03 with due 31/03 is accepted: one day apart is enough, while EmissaoNoVencimento
    // shows that equal dates are refused.
    t.defineValor(QStringLiteral("DATA_EMI"), QDate(2024, 3, 30));
    EXPECT_TRUE(GravaTituloAditivo(*base, at, t, true).gravado);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 1);
}

TEST_P(Aditivos, FalhaNaLigacaoNaoDeixaTituloNemEspelho)
{
    auto p_a = abreAditivo(novoAditivo());
    Tabela& a = *p_a;
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    // The link table is gone behind the connection's back: its insert fails.
    QString erro;
    // The table is made sure of first, so the DROP has something to drop.
    ASSERT_TRUE(base->garanteDeclarada(QStringLiteral("Aditdupl.DB")));
    ASSERT_TRUE(base->executa(QStringLiteral("DROP TABLE Aditdupl"), {}, &erro)) << erro.toStdString();
    IniciaTituloAditivo(t, at);
    preencheTitulo(t, "C-1", R("1000"), QDate(2024, 3, 31));
    // Title, mirror and link are saved together: the failed link leaves no Duplicat or DUPLICA2
    // row, one error dialog, and the title still in insertion.
    EXPECT_FALSE(GravaTituloAditivo(*base, at, t, true).gravado);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_EQ(t.estado(), Tabela::Estado::Inserindo);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2"), 0);
}

TEST_P(Aditivos, GravarComparaPagamentosComLiquido)
{
    auto p_a = abreAditivo(novoAditivo());
    Tabela& a = *p_a;
    ASSERT_TRUE(a.edita());
    // Marks this as the save of a new aditivo.
    GravacaoAditivo g;
    g.inclusao = true;
    // With no values and no titles the header balances at once and closes, and NomeContratante is
    // filled.
    EXPECT_EQ(GravaAditivo(*base, a, 0, g), ResultadoGravaAditivo::Fechado);
    EXPECT_EQ(a.texto(QStringLiteral("NomeContratante")), QStringLiteral("CONTRATANTE UM"));
    ASSERT_TRUE(a.edita());
    // A credit of 10,00 against a net value of 0,00 does not balance. The net is shown, the row is
    // saved anyway, and the table stays in editing.
    a.defineValor(QStringLiteral("Vlr_Credito"), 10.0);
    g.inclusao = false;
    EXPECT_EQ(GravaAditivo(*base, a, 0, g), ResultadoGravaAditivo::Diferente);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Valor Liquido:         0,00")});
    EXPECT_EQ(a.estado(), Tabela::Estado::Editando);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo WHERE Vlr_Credito = 10"), 1);  // the row stays saved

    // With a title, the recalculation rewrites its values with the header's rates.
    a.cancela();
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    IniciaTituloAditivo(t, at);
    preencheTitulo(t, "D-1", R("1000"), QDate(2024, 3, 31));
    ASSERT_TRUE(GravaTituloAditivo(*base, at, t, true).gravado);
    ASSERT_TRUE(a.edita());
    // A 1 % commission rewrites the title's Vlr_AdVal to 10,00. The 962,50 credit differs from the
    // computed net, so the result is Diferente.
    a.defineValor(QStringLiteral("Taxa_Comis"), 1.0);
    a.defineValor(QStringLiteral("Vlr_Credito"), 962.5);
    a.defineValor(QStringLiteral("Vlr_Credito2"), 0.0);
    inst.dialogos.registro.clear();
    const ResultadoGravaAditivo r = GravaAditivo(*base, a, 0, g);
    // 1000 x 1,03 - 1000 - 10 = 20,00; fee 2,50; MP135 4,65 % of 10,00 = 0,47.
    EXPECT_EQ(g.valorLiquido, R("967,97")) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    EXPECT_EQ(r, ResultadoGravaAditivo::Diferente);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat WHERE Vlr_AdVal = 10 AND Vlr_Desag = 20"), 1);
}

// A typed rate that puts a title's deságio past the range: the recalculation is refused naming
// that title, and every title keeps the values it had (none left empty, none half-written).
TEST_P(Aditivos, TaxaQuePoeEncargoForaDoLimiteMantemOsValoresDosTitulos)
{
    const QString cod = novoAditivo();
    auto p_a = abreAditivo(cod);
    Tabela& a = *p_a;
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    IniciaTituloAditivo(t, at);
    preencheTitulo(t, "N-1", R("1000"), QDate(2024, 3, 31));
    ASSERT_TRUE(GravaTituloAditivo(*base, at, t, true).gravado);
    IniciaTituloAditivo(t, at);
    // N-1 comes first when ordered by number, so a title handled before the refusal is shown to
    // keep its values too.
    preencheTitulo(t, "N-2", R("1000000000000"), QDate(2027, 3, 1));  // three years
    ASSERT_TRUE(GravaTituloAditivo(*base, at, t, true).gravado) << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    const auto valores = [&] {
        QStringList v;
        Consulta q(*base, QStringLiteral("SELECT DUPLICATA, Vlr_Desag, Vlr_AdVal, Vlr_IOF, Vlr_CPMF, Vlr_MP135 FROM Duplicat "
                                         "ORDER BY DUPLICATA"));
        EXPECT_TRUE(q.executa());
        while (q.proximo())
            for (int i = 0; i < 6; ++i)
                v << (q.valor(i).isNull() ? QStringLiteral("NULL") : q.valor(i).toString());
        return v;
    };
    const QStringList antes = valores();
    ASSERT_FALSE(antes.contains(QStringLiteral("NULL")));
    // Both 99,9 % and 30 % a month fail the same way, each with the commission also raised to 1.
    for (double taxa : {99.9, 30.0}) {
        SCOPED_TRACE(taxa);
        ASSERT_TRUE(a.edita());
        a.defineValor(QStringLiteral("Taxa_Mes"), taxa);
        a.defineValor(QStringLiteral("Taxa_Comis"), 1.0);
        inst.dialogos.registro.clear();
        GravacaoAditivo g;
        EXPECT_EQ(GravaAditivo(*base, a, 0, g), ResultadoGravaAditivo::Falhou);
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
                  QStringList{QStringLiteral("Erro ao regravar duplicatas...\nN-2: ") + MensagemValorForaDoLimite});
        EXPECT_EQ(valores(), antes);
        // cancela discards the typed rate before the next round.
        a.cancela();
    }
}

TEST_P(Aditivos, Edicao155NumeraPorContratanteUmaVezEEstornaSoOUltimo)
{
    // The contratante's Ult_Aditivo, seeded at 7.
    auto numeroContratante = [&] {
        return conta("SELECT Ult_Aditivo FROM Clifor WHERE Cod_Clifor = ?", {kContratante});
    };
    const QString primeiro = novoAditivo();
    auto p_a = abreAditivo(primeiro);
    Tabela& a = *p_a;
    a.defineValor(QStringLiteral("Vlr_Credito"), 10.0);  // never balances: stays on the tab
    GravacaoAditivo g;
    g.inclusao = true;
    // Two saves under edition 155. The first takes number 8 from Ult_Aditivo 7 and writes it to
    // Ad_Contratant; the second does not number again.
    EXPECT_EQ(GravaAditivo(*base, a, 155, g), ResultadoGravaAditivo::Diferente);
    EXPECT_EQ(GravaAditivo(*base, a, 155, g), ResultadoGravaAditivo::Diferente);
    EXPECT_EQ(numeroContratante(), 8);
    EXPECT_EQ(a.inteiro(QStringLiteral("Ad_Contratant")), 8);
    a.cancela();
    const QString segundo = novoAditivo();
    auto p_b = abreAditivo(segundo);
    Tabela& b = *p_b;
    // The second aditivo balances and takes 9.
    EXPECT_EQ(GravaAditivo(*base, b, 155, g), ResultadoGravaAditivo::Fechado);
    EXPECT_EQ(numeroContratante(), 9);
    // The older one leaves the number alone; the latest steps it back.
    ASSERT_TRUE(ExcluiAditivo(*base, 1, primeiro, 155));
    EXPECT_EQ(numeroContratante(), 9);
    ASSERT_TRUE(ExcluiAditivo(*base, 1, segundo, 155));
    EXPECT_EQ(numeroContratante(), 8);
    // Cancelling a new aditivo that got a number keeps it.
    const QString terceiro = novoAditivo();
    auto p_c = abreAditivo(terceiro);
    Tabela& c = *p_c;
    EXPECT_EQ(GravaAditivo(*base, c, 155, g), ResultadoGravaAditivo::Fechado);
    c.fecha();
    // The third aditivo took 9 again after the step back to 8. Deleting it with false, as a
    // cancelled inclusion, leaves 9.
    ASSERT_TRUE(ExcluiAditivo(*base, 1, terceiro, 155, false));
    EXPECT_EQ(numeroContratante(), 9);
}

TEST_P(Aditivos, TrocaDeNotaLogadaSoAoGravar)
{
    auto p_a = abreAditivo(novoAditivo());
    Tabela& a = *p_a;
    // A non-numeric number is refused with one error and returns no log text.
    EXPECT_FALSE(TrocaNumeroNota(a, QStringLiteral("12x")).has_value());
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    // A valid change returns the log text but writes no log line by itself.
    const std::optional<QString> log = TrocaNumeroNota(a, QStringLiteral("77"));
    ASSERT_TRUE(log.has_value());
    EXPECT_TRUE(LinhasLogSistema(*base).isEmpty());
    a.cancela();  // a cancelled change writes no line
    EXPECT_TRUE(LinhasLogSistema(*base).isEmpty());
    ASSERT_TRUE(a.edita());
    // Back in editing, the number is set to 77 again, so the next change is logged as from 77 to
    // 78. That text goes into g.logs, and only the save writes the line.
    ASSERT_TRUE(TrocaNumeroNota(a, QStringLiteral("77")).has_value());
    GravacaoAditivo g;
    g.logs << *TrocaNumeroNota(a, QStringLiteral("78"));
    EXPECT_EQ(GravaAditivo(*base, a, 0, g), ResultadoGravaAditivo::Fechado);
    EXPECT_EQ(LinhasLogSistema(*base),
              QStringList{QStringLiteral("E FormCadAdit Edição de aditivo | 00000001 Trocado numero de nota de 77 para: 78")});
    EXPECT_EQ(conta("SELECT Num_Nota FROM Aditivo"), 78);
}

TEST_P(Aditivos, ExclusaoNaoDeixaNadaDoAditivo)
{
    const QString cod = novoAditivo();
    // The aditivo to delete gets three titles plus one "other" row and one closing row; a second
    // aditivo with one title must survive the delete.
    comTitulos(cod, 3);
    GravaLinha(*base, "Aditivo_Outros.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 1}, {"Valor", 5.0}, {"Operacao", "-"}});
    GravaLinha(*base, "Aditivo_Fechamento.DB", {{"Filial", 1}, {"Cod_Aditiv", cod}, {"Item", 1}, {"Valor", 5.0}, {"Operacao", "-"}});
    const QString outro = novoAditivo();
    comTitulos(outro, 1, "Z");
    ASSERT_TRUE(ExcluiAditivo(*base, 1, cod, 0));
    for (const char* t : {"Aditivo", "AditivoDocs", "Aditivo_Outros", "Aditivo_Fechamento"})
        EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Cod_Aditiv = ?").arg(QLatin1String(t)), {cod}), 0) << t;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl WHERE Aditivo = ?", {cod}), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat WHERE Contrato = ?", {cod}), 0);
    // The mirror rows stay; the other aditivo is whole.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM DUPLICA2"), 4);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat WHERE Contrato = ?", {outro}), 1);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM AditivoDocs WHERE Cod_Aditiv = ?", {outro}), 2);
}

TEST_P(Aditivos, ExclusaoRecusadaPorTravaNaoApagaNada)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    // Another desk holds the second title.
    OutraEstacao outra;
    Tabela& t = outra.editaTitulo(QStringLiteral("T-2"));
    ASSERT_EQ(t.estado(), Tabela::Estado::Editando);
    inst.dialogos.responde(false);  // "Existe outro usuário alterando este registro": Cancel
    // The refused delete removes nothing: both titles and the aditivo stay.
    EXPECT_FALSE(ExcluiAditivo(*base, 1, cod, 0));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat WHERE Contrato = ?", {cod}), 2);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 1);
    t.cancela();
    // Once the lock is released, the titles and their links go, but the aditivo row stays.
    EXPECT_TRUE(ExcluiTodosTitulosAditivo(*base, 1, cod));
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditdupl"), 0);
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Aditivo"), 1);
}

TEST_P(Aditivos, RecalculoRecusadoNaoRegravaNenhumTitulo)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);
    OutraEstacao outra;
    Tabela& t = outra.editaTitulo(QStringLiteral("T-2"));
    ASSERT_EQ(t.estado(), Tabela::Estado::Editando);
    auto pa = abreAditivo(cod);
    Tabela& a = *pa;
    // A 1 % commission forces the titles to be rewritten, while T-2 is held by the other desk.
    a.defineValor(QStringLiteral("Taxa_Comis"), 1.0);
    GravacaoAditivo g;
    EXPECT_EQ(GravaAditivo(*base, a, 0, g), ResultadoGravaAditivo::Falhou);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")),
              QStringList{QStringLiteral("Erro ao regravar duplicatas...\nExiste outro usuário alterando este registro")});
    EXPECT_EQ(a.estado(), Tabela::Estado::Editando);
    // T-1 came first in the walk: rolled back with the rest.
    EXPECT_EQ(conta("SELECT COUNT(*) FROM Duplicat WHERE Vlr_AdVal = 5"), 2);
    t.cancela();
}

TEST_P(Aditivos, SaldosEValorBruto)
{
    const QString cod = novoAditivo();
    comTitulos(cod, 2);  // 1000,00 each, sacado 10
    // T-1 keeps 400,00 open and T-2 1000,00, so the gross total is 1400,00.
    Consulta(*base, QStringLiteral("UPDATE Duplicat SET Saldo = 400 WHERE DUPLICATA = 'T-1'")).executa();
    EXPECT_EQ(TotalBrutoAditivo(*base, 1, kContratante, cod, 0), R("1400"));
    const SaldoCredito c = SaldoContratante(*base, 1, kContratante, 0);
    // For the contratante, 10000,00 - 1400,00 = 8600,00; for the sacado, 5000,00 - 1400,00 =
    // 3600,00.
    EXPECT_EQ(c.operacao, R("1400"));
    EXPECT_EQ(c.saldo, R("8600"));
    const SaldoCredito s = SaldoSacado(*base, 1, kSacado);
    EXPECT_EQ(s.operacao, R("1400"));
    EXPECT_EQ(s.saldo, R("3600"));
}

// Every test runs once on SQLite and once on PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Aditivos, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
