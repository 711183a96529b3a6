// The remittance run on a test installation: the file, the stamps and the number; the filters;
// instruction records; a run that ends with nothing changed; kills at several points; two desks
// writing remittances of one account at once.
#include "EmpresaTeste.h"
#include "core/Etapas.h"
#include "ProcessoTeste.h"
#include "collection/remittance/BaixaRemessa.h"
#include "collection/remittance/ContextoRemessa.h"
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/ListagemRemessa.h"
#include "collection/remittance/RemessaCobranca.h"
#include "core/Consulta.h"
#include "core/Empresas.h"
#include "core/Impressao.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <gtest/gtest.h>


namespace {

// Exercises the collection remittance run end to end against a test company, once per database
// type. The Remessa fixture seeds a branch, account 5 holding remittance number 41, two settlement
// histories and five customers. Its helpers write titles, build wide run parameters and drive
// RemessaCobranca through prepara, confirmaArquivo and executa, in that order. They then read back
// the CRLF file, the DTA_REMESS stamps and the stored number. col takes 1-based inclusive
// positions, as layout specs give them, so col(l, 101, 107) is l.mid(100, 7). The later tests
// start child processes that pause at named stages, such as travado, antesCommit, commit and
// renomeado, to be killed or synchronised, and then check what survived.
QString col(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }

class Remessa : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        // Matches the "0" that cliente and titulo write into Sistema and SISTEMA.
        inst.sessao.SistemaAtual = QStringLiteral("0");
        inst.sessao.CodigoUsuario = QStringLiteral("ANA");
        // The branch CGC reappears, digits only, in columns 4 to 17 of each detail record
        // (12345678000190 in the first test).
        GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "Comercial Norte"}, {"CGC", "12.345.678/0001-90"}});
        // Account 5 is the default of titulo and parametros; its NR_REMESSA of 41 is why a first
        // run writes 0000042 in the header.
        conta(5, "001", {});
        // History 1 is a payment and 2 is interest. The first test settles 400 under 1 and 30
        // under 2 on a title of 1000, and the title still goes for 600.00, so only the payment
        // lowers the amount sent.
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 1}, {"DESC_HISTO", "PAGAMENTO"}, {"TIPO_HISTO", "1"}});
        GravaLinha(*base, "HISTCC.DB", {{"Cod_Histo", 2}, {"DESC_HISTO", "JUROS"}, {"TIPO_HISTO", "2"}});
        cliente(10, "Ana Souza", "12345678901");
        cliente(15, "Bruno Lima", "98765432000110");
        cliente(20, "Carla Dias", "11122233344");
        // Customer 30 has no CGC, so its titles are refused with a warning. Customer 150 exists to
        // show that code limits compare as numbers: "150" would sort between "10" and "20" as
        // text.
        cliente(30, "Sem Documento", "");
        cliente(150, "Zeca Alves", "55566677788");
        // The remittance folder lives inside the installation directory, so each test starts with
        // it empty.
        pasta = inst.dir() + QStringLiteral("/remessas");
        QDir().mkpath(pasta);
    }
    // Writes a Banco row for branch 1 from a complete CNAB 400 set of defaults. Each key in extra
    // replaces or adds a column, which tests use to give a bank number its own field lengths or to
    // break one field.
    void conta(int codigo, const char* numero, const QVariantMap& extra)
    {
        QVariantMap c{{"Filial", 1}, {"Cod_Banco", codigo}, {"NUMERO", numero}, {"AGENCIA", "12345"},
                      {"BCO_CONTA", "0098765"}, {"REM_CONTBC", "123456"}, {"NOME", "BANCO DO BRASIL"},
                      {"ABREV", "BB"}, {"INIARQREM", "CB"}, {"CNAB", "400"}, {"Rem_TipoServ", "COBRANCA"},
                      {"NR_REMESSA", 41}, {"REM_CODCAR", "17"}, {"REM_CODOCO", "01"}, {"REM_TIPORG", "01"},
                      {"REM_INSTR1", "00"}, {"REM_INSTR2", "00"}, {"REM_TPJURO", "0"}, {"REM_TXJURO", 3.0},
                      {"Tdoc_Cod", 9}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            c[it.key()] = it.value();
        GravaLinha(*base, "Banco.DB", c);
    }
    // Every customer gets the same address and CEP, so only the code, name and CGC differ between
    // them.
    void cliente(int codigo, const char* nome, const char* cgc)
    {
        GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", codigo}, {"Sistema", "0"}, {"NOME", nome},
                                        {"CGC", cgc}, {"ENDERECO", "Rua A"}, {"NUMERO", 10}, {"CIDADE", "Canoas"},
                                        {"ESTADO", "RS"}, {"COD_CEPEND", "92000000"}});
    }
    // Writes a title entered ten days ago and due in thirty, with Saldo equal to VALOR, account 5
    // and document type 1. extra overrides any column, for example Cod_Banco, DATA_ENT or
    // TDoc_Cod.
    void titulo(int cliente, const char* numero, double valor, QVariantMap extra = {})
    {
        QVariantMap t{{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", cliente}, {"DUPLICATA", numero},
                      {"DATA_ENT", entrada}, {"DATA_EMI", entrada}, {"DATA_VEN", QDate::currentDate().addDays(30)},
                      {"VALOR", valor}, {"Saldo", valor}, {"Cod_Banco", 5}, {"TDoc_Cod", 1}, {"Nome", "X"}};
        for (auto it = extra.begin(); it != extra.end(); ++it)
            t[it.key()] = it.value();
        GravaLinha(*base, "Duplicat.DB", t);
    }
    // Wide emission and due-date ranges let every seeded title pass, so only the tested filter
    // decides. The recording date is today, and it is the date that sent titles receive in
    // DTA_REMESS.
    ParametrosRemessa parametros(int codBanco = 5)
    {
        ParametrosRemessa p;
        p.codBanco = codBanco;
        p.dataGravacao = hoje.toString(QStringLiteral("dd/MM/yyyy"));
        p.emissaoInicial = QStringLiteral("01/01/2020");
        p.emissaoFinal = QStringLiteral("31/12/2030");
        p.vencimentoInicial = QStringLiteral("01/01/2020");
        p.vencimentoFinal = QStringLiteral("31/12/2099");
        p.ordem = QStringLiteral("Codigo");
        return p;
    }
    // The single file name most tests write to, and the name the replace question quotes back.
    QString arquivo() const { return pasta + QStringLiteral("/CB0101.REM"); }
    // The run as the window drives it, without instructions.
    bool roda(const ParametrosRemessa& p, RemessaCobranca* r = nullptr)
    {
        // A caller's run skips prepara, because that run was prepared already and may hold
        // instructions. Without one, a refused prepara ends here with false.
        RemessaCobranca local(*base);
        RemessaCobranca& run = r ? *r : local;
        if (!r && !run.prepara(p))
            return false;
        // confirmaArquivo comes first: it asks before replacing an existing file and refuses an
        // empty name. Only after it does executa write and stamp.
        return run.confirmaArquivo(arquivo()) && run.executa();
    }
    // Returns no lines when the file is missing. Otherwise it requires the file and every line to
    // end in CRLF, drops the CR, decodes from Windows-1252 and skips the empty piece after the
    // last newline.
    QStringList linhas() const
    {
        QFile f(arquivo());
        if (!f.open(QIODevice::ReadOnly))
            return {};
        const QByteArray b = f.readAll();
        EXPECT_TRUE(b.endsWith("\r\n"));
        QStringList r;
        for (const QByteArray& l : b.split('\n'))
            if (!l.isEmpty()) {
                EXPECT_TRUE(l.endsWith('\r'));
                r << DeWindows1252(l.chopped(1));
            }
        return r;
    }
    // A null DTA_REMESS yields an invalid QDate, which is how the tests tell an unstamped title.
    QDate carimbo(int cliente, const char* numero)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT DTA_REMESS FROM Duplicat WHERE Cod_Clifor = ? AND DUPLICATA = ?"),
                                 {cliente, QString::fromLatin1(numero)})
            .toDate();
    }
    // Reads the stored number afresh from the database, so it reflects what a run or a child
    // process committed.
    qint64 nrRemessa(int codigo = 5)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT NR_REMESSA FROM Banco WHERE Filial = 1 AND Cod_Banco = ?"), {codigo})
            .toLongLong();
    }
    // Restricting the count to one account keeps titles of other accounts seeded in the same test
    // out of the figure.
    qint64 estampadosDaConta(int codigo)
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL AND Cod_Banco = ?"),
                                 {codigo})
            .toLongLong();
    }
    // Counts stamped titles across all accounts; a refused or rolled-back run must leave this at
    // zero.
    qint64 estampados()
    {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE DTA_REMESS IS NOT NULL")).toLongLong();
    }

    // entrada is also part of each title's lock key and of the instruction fields, so it must
    // equal the DATA_ENT that titulo writes.
    const QDate hoje = QDate::currentDate();
    const QDate entrada = QDate::currentDate().addDays(-10);
    QString pasta;
};

TEST_P(Remessa, GravaArquivoCarimbaTitulosEGuardaONumero)
{
    // PER_DESC 2 on 1000.00 gives a discount of 20.00, written as 0000000002000 in columns 180 to
    // 192.
    titulo(10, "A-1", 1000.00, {{"PER_DESC", 2.0}});
    titulo(20, "B-2", 250.50);
    titulo(30, "C-3", 99.00);  // customer without CGC: refused
    titulo(15, "D-4", 80.00);
    // With the 400 payment and the 30 of interest below, A-1 goes for 1000 − 400 = 600.00, written
    // as 0000000060000 in columns 127 to 139.
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "A-1"},
                                      {"DATA_ENT", entrada}, {"Num_Seq", 1}, {"VALOR", 400.0}, {"Cod_Histo", 1}});
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "A-1"},
                                      {"DATA_ENT", entrada}, {"Num_Seq", 2}, {"VALOR", 30.0}, {"Cod_Histo", 2}});
    ASSERT_TRUE(roda(parametros()));

    const QStringList l = linhas();
    // Header, A-1, B-2, D-4 and trailer: C-3 is refused, so four titles give only five lines.
    ASSERT_EQ(l.size(), 5);
    for (const QString& x : l)
        EXPECT_EQ(x.size(), 400);
    // The stored 41 plus one goes in columns 101 to 107; the header's own sequence is 000001.
    EXPECT_EQ(col(l[0], 101, 107), QStringLiteral("0000042"));
    EXPECT_EQ(col(l[0], 395, 400), QStringLiteral("000001"));
    // In title-number order; the refused title takes no record number.
    EXPECT_EQ(col(l[1], 111, 120), QStringLiteral("A-1       "));
    EXPECT_EQ(col(l[1], 127, 139), QStringLiteral("0000000060000"));
    EXPECT_EQ(col(l[1], 180, 192), QStringLiteral("0000000002000"));
    EXPECT_EQ(col(l[1], 4, 17), QStringLiteral("12345678000190"));
    // Each record carries its sequence in columns 395 to 400. D-4 is 000004 and the trailer
    // 000005, because C-3 consumed none.
    EXPECT_EQ(col(l[1], 395, 400), QStringLiteral("000002"));
    EXPECT_EQ(col(l[2], 111, 120), QStringLiteral("B-2       "));
    EXPECT_EQ(col(l[3], 111, 120), QStringLiteral("D-4       "));
    EXPECT_EQ(col(l[3], 395, 400), QStringLiteral("000004"));
    EXPECT_EQ(col(l[4], 1, 1), QStringLiteral("9"));
    EXPECT_EQ(col(l[4], 395, 400), QStringLiteral("000005"));

    // The number used by the file is the number kept on the account.
    EXPECT_EQ(nrRemessa(), 42);
    EXPECT_EQ(carimbo(10, "A-1"), hoje);
    EXPECT_EQ(carimbo(20, "B-2"), hoje);
    EXPECT_FALSE(carimbo(30, "C-3").isValid());
    // A sent title takes the account's Tdoc_Cod of 9; the refused C-3 keeps its 1.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT TDoc_Cod FROM Duplicat WHERE DUPLICATA = 'B-2'")).toInt(), 9);
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT TDoc_Cod FROM Duplicat WHERE DUPLICATA = 'C-3'")).toInt(), 1);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")), QStringList{QStringLiteral("Cliente sem CGC Cadastrado 000030 - C-3")});
    // 600.00 + 250.50 + 80.00 = 930.50: the total uses the reduced amount of A-1 and leaves out
    // the refused title.
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")),
              QStringList{QStringLiteral("Total da Remessa       930,50")});
    // No lock is left behind.
    EXPECT_FALSE(base->possuiTrava(QStringLiteral("duplicat"), ChaveTravaDuplicata({1, "0", 10, "A-1", entrada})));

    // The same date again: the stamped titles go again, with the next number.
    inst.dialogos.responde(true);  // replace
    // The titles stamped today match today's recording date, so they are sent again.
    ASSERT_TRUE(roda(parametros()));
    EXPECT_EQ(linhas().size(), 5);
    // The stored number advances to 43.
    EXPECT_EQ(nrRemessa(), 43);
    // Another date: the stamped titles stay out and no title is left, so no trailer and no number.
    ParametrosRemessa outra = parametros();
    outra.dataGravacao = hoje.addDays(1).toString(QStringLiteral("dd/MM/yyyy"));
    inst.dialogos.responde(true);  // replace
    // The run still succeeds and writes a header-only file. The header shows 44, but that number
    // is not kept on the account.
    ASSERT_TRUE(roda(outra));
    EXPECT_EQ(linhas().size(), 1);
    EXPECT_EQ(col(linhas()[0], 101, 107), QStringLiteral("0000044"));
    EXPECT_EQ(nrRemessa(), 43);
    // An empty run leaves the stamps as they were.
    EXPECT_EQ(carimbo(10, "A-1"), hoje);
    // Edition 10 sends every title again.
    inst.sessao.EdicaoFilial = 10;
    inst.dialogos.responde(true);
    // The run uses tomorrow's date; under this edition the already-stamped titles are sent again.
    ASSERT_TRUE(roda(outra));
    EXPECT_EQ(linhas().size(), 5);
    // Re-sending overwrites the stamp with the new recording date.
    EXPECT_EQ(carimbo(10, "A-1"), hoje.addDays(1));
}

TEST_P(Remessa, FiltrosDoTitulo)
{
    titulo(15, "E-15", 10.0);
    titulo(150, "E-150", 10.0);
    // Document type 7 falls outside the 0 to 5 range set below.
    titulo(10, "E-10", 10.0, {{"TDoc_Cod", 7}});
    titulo(20, "E-20", 10.0);
    // E-20 is fully settled: 10.00 paid on a title of 10.00.
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 20}, {"DUPLICATA", "E-20"},
                                      {"DATA_ENT", entrada}, {"Num_Seq", 1}, {"VALOR", 10.0}, {"Cod_Histo", 1}});
    // Customer limits 10 to 20 and document limits 0 to 5 are given as text, the way the window
    // passes them.
    ParametrosRemessa p = parametros();
    p.codigoInicial = QStringLiteral("10");
    p.codigoFinal = QStringLiteral("20");
    p.docInicial = QStringLiteral("0");
    p.docFinal = QStringLiteral("5");
    ASSERT_TRUE(roda(p));
    // The limits compare as numbers: 15 passes, 150 does not; document type 7 is out; E-20 is settled.
    QStringList enviados;
    // Dropping the first and last lines leaves only the detail records.
    for (const QString& l : linhas().mid(1, linhas().size() - 2))
        enviados << col(l, 111, 120).trimmed();
    EXPECT_EQ(enviados, QStringList{QStringLiteral("E-15")});
    // A settled title is reported through a message dialog, not a warning, and is not sent.
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).contains(QStringLiteral(" Duplicata ja Baixada E-20")));
}

TEST_P(Remessa, NadaMudaQuandoARemessaNaoSeGrava)
{
    titulo(10, "F-1", 100.0);
    // A file already under the name; every refusal below must leave it byte for byte intact.
    QFile velho(arquivo());
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("antigo\r\n");
    velho.close();
    // Cancel on the replace question.
    inst.dialogos.responde(false);
    // Answering Cancel to the replace question makes the run return false before anything is
    // written.
    EXPECT_FALSE(roda(parametros()));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("okCancela")),
              QStringList{QStringLiteral("ARQUIVO ") + arquivo() + QStringLiteral(" Ja existe. Regravar ? ")});
    // A folder that cannot take the file.
    RemessaCobranca r(*base);
    ASSERT_TRUE(r.prepara(parametros()));
    // The name is accepted, because the question only concerns an existing file. The missing
    // folder then makes executa fail, with a single warning.
    ASSERT_TRUE(r.confirmaArquivo(inst.dir() + QStringLiteral("/nao-existe/CB.REM")));
    EXPECT_FALSE(r.executa());
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("aviso"))[0].startsWith(QStringLiteral("Erro na abertura do Arquivo ")));
    // An empty name (the save dialog cancelled) ends the run too.
    EXPECT_FALSE(r.confirmaArquivo(QString()));
    // After the three refusals nothing is stamped and 41 is still stored.
    EXPECT_EQ(estampados(), 0);
    EXPECT_EQ(nrRemessa(), 41);
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    EXPECT_EQ(f.readAll(), QByteArray("antigo\r\n"));
    // Hidden files are listed as well, so no temporary file may remain beside the old one.
    EXPECT_EQ(QDir(inst.dir() + QStringLiteral("/remessas")).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("CB0101.REM")});
}

TEST_P(Remessa, ContaSemLeiauteOuComValorQueEstragaORegistroERecusadaAntes)
{
    // Bank 999 has no layout, and the error says so by number.
    conta(6, "999", {});
    // An agency of four digits where the fixture's valid one has five.
    conta(7, "001", {{"AGENCIA", "1234"}});
    // An agreement number of eight digits where the fixture's valid one has six.
    conta(8, "001", {{"REM_CONTBC", "12345678"}});
    // A fine stored by an earlier version that instruction 18 could not write in any title.
    conta(9, "041", {{"REM_CODCAR", "1"}, {"REM_INSTR1", "18"}, {"Multa", 100.0}, {"DiasMulta", 3}});
    titulo(10, "G-1", 100.0);
    RemessaCobranca r(*base);
    // Each bad account is refused at prepara with exactly one error, before any file or stamp.
    EXPECT_FALSE(r.prepara(parametros(6)));
    EXPECT_FALSE(r.prepara(parametros(7)));
    EXPECT_FALSE(r.prepara(parametros(8)));
    EXPECT_FALSE(r.prepara(parametros(9)));
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 4);
    EXPECT_EQ(erros[0], QStringLiteral("Não há leiaute de remessa para o banco 999: a remessa não foi gerada."));
    EXPECT_TRUE(erros[1].contains(QStringLiteral("Agencia")));
    EXPECT_TRUE(erros[2].contains(QStringLiteral("Numero Convenio")));
    EXPECT_TRUE(erros[3].contains(QStringLiteral("% Multa atraso"))) << erros[3].toStdString();
    // The three refusals below come from the parameters rather than the account: an impossible
    // date (31 February), an empty order and a non-numeric document limit. Each adds one error,
    // bringing the total to 7.
    ParametrosRemessa p = parametros();
    p.vencimentoFinal = QStringLiteral("31/02/2030");
    EXPECT_FALSE(r.prepara(p));
    p = parametros();
    p.ordem.clear();
    EXPECT_FALSE(r.prepara(p));
    p = parametros();
    p.docFinal = QStringLiteral("abc");
    EXPECT_FALSE(r.prepara(p));
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 7);
    // None of the seven refusals stamps a title.
    EXPECT_EQ(estampados(), 0);
}

TEST_P(Remessa, UmaContaDeCadaBancoGravaArquivoCujosTrailersConferem)
{
    // What each layout needs of the account, with lengths it writes.
    const QHash<QString, QVariantMap> porBanco{
        {QStringLiteral("001/240"), {{"CNAB", "240"}, {"REM_CONTBC", "123456"}}},
        {QStringLiteral("008"), {{"REM_CONTBC", "1234567"}, {"REM_CODCAR", "1"}}},
        {QStringLiteral("033"), {{"REM_CONTBC", "1234567890"}, {"REM_CODCAR", "1"}}},
        {QStringLiteral("041"), {{"REM_CONTBC", "1234567890123"}, {"REM_CODCAR", "1"}}},
        {QStringLiteral("104"), {{"CNAB", ""}, {"REM_CONTBC", "12345678"}}},
        {QStringLiteral("237"), {{"REM_CONTBC", "1234567"}}},
        {QStringLiteral("341"), {{"REM_CONTBC", "123456789012"}}},
        {QStringLiteral("356"), {{"REM_CONTBC", "1234567"}}},
        {QStringLiteral("392"), {{"REM_CONTBC", "12345678"}}},
        {QStringLiteral("409"), {{"REM_CONTBC", "12345678901"}, {"REM_CODCAR", "1"}}},
    };
    int codigo = 10;
    // Only writer entries that can create a file are tried. Each one gets a fresh account code
    // from 11 upward, so its titles stay apart.
    for (const EntradaEscritor& e : TabelaEscritores()) {
        if (!e.cria)
            continue;
        ++codigo;
        // The bank number is zero-padded to three digits, the form used in NUMERO and in the
        // porBanco keys; CNAB 240 entries look up the key with "/240" appended.
        const QString numero = QStringLiteral("%1").arg(e.numero, 3, 10, QLatin1Char('0'));
        QVariantMap extra{{"AGENCIA", "01234"}, {"BCO_CONTA", "98765"}, {"DgVerificadorAg", "5"},
                          {"DgVerificadorCC", "6"}, {"DgVerificadorAg_CC", "7"}};
        const QVariantMap proprio = porBanco.value(e.cnab240 ? numero + QStringLiteral("/240") : numero);
        for (auto it = proprio.begin(); it != proprio.end(); ++it)
            extra[it.key()] = it.value();
        // Bank 001 in CNAB 400 keeps the fixture defaults, which the first test shows to be valid.
        if (e.numero == 1 && !e.cnab240)
            extra = {};
        conta(codigo, numero.toLatin1().constData(), extra);
        const QByteArray t1 = QStringLiteral("T%1-1").arg(codigo).toLatin1(), t2 = QStringLiteral("T%1-2").arg(codigo).toLatin1();
        titulo(10, t1.constData(), 100.0, {{"Cod_Banco", codigo}});
        // The second title also names customer 15 as Contratant, so each writer meets that field
        // as well.
        titulo(15, t2.constData(), 50.5, {{"Cod_Banco", codigo}, {"Contratant", 15}});
        // Each pass reuses the same name, so the previous bank's file is removed first; this also
        // keeps the replace question away.
        QFile::remove(arquivo());
        const std::string onde = e.unidade.toStdString();
        RemessaCobranca r(*base);
        ASSERT_TRUE(r.prepara(parametros(codigo))) << onde << " " << inst.dialogos.textos(QStringLiteral("erro")).join(QStringLiteral("; ")).toStdString();
        // The instruction window's banks take an instruction record first.
        const QString t3 = QStringLiteral("T%1-3").arg(codigo);
        if (e.instrucoes) {
            titulo(20, t3.toLatin1().constData(), 75.0, {{"Cod_Banco", codigo}});
            // Occurrence 02 on a third title, 75.00, is queued as an instruction between prepara
            // and executa; the checks below expect it ahead of the entries.
            ASSERT_TRUE(r.gravaInstrucao({QStringLiteral("000020"), t3, entrada.toString(QStringLiteral("dd/MM/yyyy")),
                                          QStringLiteral("02"), -1, {}, {}}))
                << onde;
        }
        ASSERT_TRUE(r.confirmaArquivo(arquivo()) && r.executa()) << onde;
        const QStringList l = linhas();
        // The file's width follows the writer entry's layout name, not the account's CNAB column.
        const bool c240 = e.layout == QLatin1String("CNAB 240");
        const int largura = c240 ? 240 : 400;
        for (int i = 0; i < l.size(); ++i)
            // The bordero's header: 370 with a branch name of 10, 375 with this one of 15.
            EXPECT_EQ(l[i].size(), i == 0 && e.numero == 291 ? 375 : largura) << onde;
        const int titulos = e.instrucoes ? 3 : 2;
        // CNAB 240 writes two lines per title (one more for 748) and CNAB 400 one per title (one
        // more for 341).
        const int detalhes = c240 ? 2 * titulos + (e.numero == 748 ? 1 : 0) : titulos + (e.numero == 341 ? 1 : 0);
        // CNAB 240 adds four lines around the details, CNAB 400 two. For example, CNAB 240 with
        // two titles and no instructions gives 2 × 2 + 4 = 8 lines.
        ASSERT_EQ(l.size(), detalhes + (c240 ? 4 : 2)) << onde;
        // 100.00 + 50.50 = 150.50, or 225.50 with the 75.00 instruction title, in cents.
        const QString total = e.instrucoes ? QStringLiteral("22550") : QStringLiteral("15050");
        const QString ultimo = l.last();
        if (c240) {
            // The last line counts every line of the file. The one before it counts all lines
            // except the first and the last.
            EXPECT_EQ(col(ultimo, 24, 29).toInt(), l.size()) << onde;
            EXPECT_EQ(col(l[l.size() - 2], 18, 23).toInt(), l.size() - 2) << onde;
            // For these two banks the second-to-last line holds the title count in six digits,
            // then the total in 17, e.g. 000002 followed by 00000000000015050.
            if (e.numero == 33 || e.numero == 748)
                EXPECT_EQ(col(l[l.size() - 2], 24, 46), QStringLiteral("%1").arg(titulos, 6, 10, QLatin1Char('0')) + total.rightJustified(17, QLatin1Char('0'))) << onde;
            // Detail lines, from the third line to the third from the end, are numbered from 1 in
            // columns 9 to 13.
            for (int i = 2; i < l.size() - 2; ++i)
                EXPECT_EQ(col(l[i], 9, 13).toInt(), i - 1) << onde;
            if (e.instrucoes)
                EXPECT_EQ(col(l[2], 63, 77).trimmed(), t3) << onde;
        } else {
            // CNAB 400 records end with their 1-based position in the file.
            for (int i = 1; i < l.size(); ++i)
                EXPECT_EQ(l[i].right(6).toInt(), i + 1) << onde;
            if (e.instrucoes) {
                EXPECT_EQ(col(l[1], 111, 120).trimmed(), t3) << onde;
                EXPECT_EQ(col(l[1], 109, 110), QStringLiteral("02")) << onde;
            }
            if (e.numero == 41)
                EXPECT_EQ(col(ultimo, 28, 40), total.rightJustified(13, QLatin1Char('0')));
            if (e.numero == 356)
                EXPECT_EQ(col(ultimo, 2, 20), QStringLiteral("000002") + total.rightJustified(13, QLatin1Char('0')));
        }
        // Every title that went into the file, the instruction one included, is stamped.
        EXPECT_EQ(estampadosDaConta(codigo), titulos) << onde;
    }
}

TEST_P(Remessa, TotalDoTrailerEDaRemessaSomaOsValoresComoOsDetalhesLevam)
{
    // 100,0060 and 50,5060 go as 10000 and 5050 cents; their four-decimal sum, 150,5120,
    // would give 15051.
    struct {
        const char* numero;
        QVariantMap extra;
        int linhaDoTotal;  // from the end
        int ini, fim;
    } casos[] = {
        {"041", {{"REM_CONTBC", "1234567890123"}, {"REM_CODCAR", "1"}}, 1, 28, 40},
        {"356", {{"REM_CONTBC", "1234567"}}, 1, 8, 20},
        {"033", {{"REM_CONTBC", "1234567890"}, {"REM_CODCAR", "1"}, {"AGENCIA", "01234"}}, 2, 30, 46},
        {"748", {{"AGENCIA", "01234"}, {"BCO_CONTA", "98765"}, {"DgVerificadorCC", "6"}}, 2, 30, 46},
    };
    int codigo = 10;
    // Each case gets its own account and its own pair of titles, so the previous cases' stamped
    // titles stay out.
    for (const auto& c : casos) {
        ++codigo;
        conta(codigo, c.numero, c.extra);
        const QByteArray t1 = QStringLiteral("T%1-1").arg(codigo).toLatin1(), t2 = QStringLiteral("T%1-2").arg(codigo).toLatin1();
        titulo(10, t1.constData(), 100.006, {{"Cod_Banco", codigo}});
        titulo(15, t2.constData(), 50.506, {{"Cod_Banco", codigo}});
        QFile::remove(arquivo());
        // The dialog log is cleared, so the message check sees only this case's total.
        inst.dialogos.registro.clear();
        ASSERT_TRUE(roda(parametros(codigo))) << c.numero << " "
                                              << inst.dialogos.textos(QStringLiteral("erro")).join(QStringLiteral("; ")).toStdString();
        const QStringList l = linhas();
        ASSERT_GT(l.size(), c.linhaDoTotal) << c.numero;
        // linhaDoTotal 1 means the last line and 2 the one before it.
        const QString trailer = l[l.size() - c.linhaDoTotal];
        EXPECT_EQ(col(trailer, c.ini, c.fim), QStringLiteral("15050").rightJustified(c.fim - c.ini + 1, QLatin1Char('0')))
            << c.numero;
        // The shown total is also 150,50, so it is summed from the same cent amounts as the
        // trailer.
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QStringLiteral("Total da Remessa       150,50")})
            << c.numero;
    }
}

// A hundred Sicredi titles of 9.999.999.999.999,99, each fitting its field, whose total passes what
// an amount holds: the batch trailer cannot carry it, so the run is refused whole and says so;
// no file, no title stamped, no number taken, no total shown.
TEST_P(Remessa, TotalForaDoLimiteRecusaARemessaInteira)
{
    // Bank 748 with the fields its layout requires, as in the previous test.
    conta(11, "748", {{"AGENCIA", "01234"}, {"BCO_CONTA", "98765"}, {"DgVerificadorCC", "6"}});
    for (int i = 0; i < 100; ++i)
        titulo(10, QStringLiteral("S-%1").arg(i, 3, 10, QLatin1Char('0')).toLatin1().constData(), 9999999999999.99,
               {{"Cod_Banco", 11}});
    // The whole run is refused, not just the titles that overflow.
    EXPECT_FALSE(roda(parametros(11)));
    // Hidden files count too, so not even a temporary file may be left.
    EXPECT_TRUE(QDir(pasta).entryList(QDir::Files | QDir::Hidden).isEmpty());
    EXPECT_EQ(estampados(), 0);
    EXPECT_EQ(nrRemessa(11), 41);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).filter(QStringLiteral("Total da Remessa")).isEmpty());
    const QStringList erros = inst.dialogos.textos(QStringLiteral("erro"));
    ASSERT_EQ(erros.size(), 1) << inst.dialogos.textos(QStringLiteral("aviso")).join(QLatin1Char('\n')).toStdString();
    EXPECT_TRUE(erros[0].contains(QStringLiteral("trailer")) && erros[0].contains(QStringLiteral("colunas 30 a 46"))
                && erros[0].contains(MensagemValorForaDoLimite))
        << erros[0].toStdString();
}

// A Banco do Brasil title of 1.000.000.000.000,00 has 15 digits of cents for the 13 of columns
// 127-139: it is left out, named with its field; the others go in records of 400, numbered in
// sequence, and only they are stamped.
TEST_P(Remessa, TituloMaiorQueOCampoFicaDeForaComONomeEOCampo)
{
    titulo(10, "W-1", 100.0);
    titulo(15, "W-2", 1000000000000.0);
    titulo(20, "W-3", 99999999999.99);  // 13 digits: it fits
    RemessaCobranca r(*base);
    ASSERT_TRUE(r.prepara(parametros()));
    // The prepared run is passed in, so roda skips prepara and goes straight to confirmaArquivo
    // and executa.
    ASSERT_TRUE(roda(parametros(), &r));
    const QStringList l = linhas();
    // Header, W-1, W-3 and trailer. W-2 takes no sequence number, so the lines run from 1 to 4
    // with no gap.
    ASSERT_EQ(l.size(), 4);
    for (int i = 0; i < l.size(); ++i) {
        EXPECT_EQ(l[i].size(), 400) << i;
        EXPECT_EQ(l[i].right(6).toInt(), i + 1) << i;
    }
    EXPECT_EQ(col(l[1], 111, 120).trimmed(), QStringLiteral("W-1"));
    EXPECT_EQ(col(l[1], 127, 139), QStringLiteral("0000000010000"));
    EXPECT_EQ(col(l[2], 111, 120).trimmed(), QStringLiteral("W-3"));
    EXPECT_EQ(col(l[2], 127, 139), QStringLiteral("9999999999999"));
    EXPECT_TRUE(carimbo(10, "W-1").isValid());
    EXPECT_FALSE(carimbo(15, "W-2").isValid());
    EXPECT_TRUE(carimbo(20, "W-3").isValid());
    // The run's result lists the refused title by its number.
    EXPECT_EQ(r.resultado().recusados, QStringList{QStringLiteral("W-2")});
    const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso"));
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].contains(QStringLiteral("W-2")) && avisos[0].contains(QStringLiteral("colunas 127 a 139"))
                && avisos[0].contains(QStringLiteral("1.000.000.000.000,00")))
        << avisos[0].toStdString();
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).last(), TextoTotalRemessa(Dinheiro::deTexto(QStringLiteral("100.000.000.099,99"))));
}

TEST_P(Remessa, CastrovelBaixaOsTitulosQueARemessaGravou)
{
    // An account of bank 801 with the fixture defaults; its titles are the ones settled below.
    conta(6, "801", {});
    const QDate de1999(1999, 5, 10);
    // A number with lower-case letters and a title entered in 1999: the file's upper-cased key and
    // its "20" + YY year would find neither.
    titulo(10, "ab-1", 100.0, {{"Cod_Banco", 6}});
    titulo(15, "X-99", 250.0, {{"Cod_Banco", 6}, {"DATA_ENT", de1999}, {"DATA_EMI", de1999}});
    titulo(20, "Q-3", 80.0, {{"Cod_Banco", 6}, {"DATA_VEN", hoje.addDays(5)}});
    // An earlier payment of 30.00 on ab-1 leaves 70.00 open.
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 10}, {"DUPLICATA", "ab-1"},
                                      {"DATA_ENT", entrada}, {"Num_Seq", 1}, {"VALOR", 30.0}, {"Cod_Histo", 1}});
    // Saldo is set by hand, because titulo always writes Saldo equal to VALOR.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Duplicat SET Saldo = 70 WHERE DUPLICATA = 'ab-1'")));
    ParametrosRemessa p = parametros(6);
    // Emission is widened back to 1990, so X-99, issued in 1999, is sent.
    p.emissaoInicial = QStringLiteral("01/01/1990");
    RemessaCobranca r(*base);
    ASSERT_TRUE(r.prepara(p));
    ASSERT_TRUE(r.confirmaArquivo(arquivo()));
    ASSERT_TRUE(r.executa());
    // The keys of the sent titles are what the settlement below uses, not the file.
    ASSERT_EQ(r.resultado().enviados.size(), 3);
    // The processing date closes Q-3's due date.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = ?"), {hoje.addDays(10)}));
    // The file's name may have changed meanwhile: the run's own titles are settled.
    QFile::remove(arquivo());
    const qsizetype avisosAntes = inst.dialogos.textos(QStringLiteral("aviso")).size();
    // ab-1 and X-99 are settled. Q-3 is due at today+5, before the processing date of today+10, so
    // it stays open with one warning and the count is 2.
    EXPECT_EQ(BaixaTitulosRemessa(*base, r.resultado().enviados, 0), 2);

    Consulta q(*base, QStringLiteral("SELECT DUPLICATA, Num_Seq, VALOR, Cod_Histo, Cod_Banco, DATA_PAG, DATA_CON, DATA_LANC, TDoc_Cod "
                                     "FROM BAIXADPL ORDER BY DUPLICATA, Num_Seq"));
    ASSERT_TRUE(q.executa());
    QStringList linhas;
    while (q.proximo()) {
        // Payment, credit and entry dates of every row must agree.
        const QDate pag = Consulta::dataDe(q.valor(5));
        EXPECT_EQ(Consulta::dataDe(q.valor(6)), pag);
        EXPECT_EQ(Consulta::dataDe(q.valor(7)), pag);
        linhas << QStringLiteral("%1 %2 %3 %4 %5 %6 %7")
                      .arg(q.valor(0).toString())
                      .arg(q.valor(1).toInt())
                      .arg(Dinheiro::deVariant(q.valor(2)).decimos4() / 100)
                      .arg(q.valor(3).toInt())
                      .arg(q.valor(4).toInt())
                      .arg(pag == hoje.addDays(30) ? QStringLiteral("venc") : pag.toString())
                      .arg(q.valor(8).toInt());
    }
    // New rows take the next Num_Seq (ab-1 gets 2), history 1, account 6 and type 9, and settle
    // what is open: 70.00 on ab-1. The earlier hand-made row keeps bank 0, no date and type 0.
    EXPECT_EQ(linhas, (QStringList{QStringLiteral("X-99 1 25000 1 6 venc 9"), QStringLiteral("ab-1 1 3000 1 0  0"),
                                   QStringLiteral("ab-1 2 7000 1 6 venc 9")}));
    const auto saldo = [&](const char* dup) {
        return Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = ?"),
                                                     {QString::fromLatin1(dup)}));
    };
    EXPECT_EQ(saldo("ab-1"), Dinheiro());
    EXPECT_EQ(saldo("X-99"), Dinheiro());
    // Q-3 keeps its 80.00.
    EXPECT_EQ(saldo("Q-3"), Dinheiro::deCentavos(8000));
    const QStringList avisos = inst.dialogos.textos(QStringLiteral("aviso")).mid(avisosAntes);
    ASSERT_EQ(avisos.size(), 1);
    EXPECT_TRUE(avisos[0].startsWith(QStringLiteral("Duplicata: Q-3 / Cliente: 20 não baixada"))) << avisos[0].toStdString();

    // Again: nothing is open any more.
    const qsizetype antes = inst.dialogos.textos(QStringLiteral("aviso")).size();
    // The processing date is cleared, so only "already settled" can stop the retry.
    ASSERT_TRUE(base->executa(QStringLiteral("UPDATE Filial SET DATAPROCES = NULL")));
    QList<ChaveDuplicata> baixados = r.resultado().enviados;
    // Q-3 is dropped, so only the two settled titles are tried again.
    baixados.removeIf([](const ChaveDuplicata& k) { return k.duplicata == QLatin1String("Q-3"); });
    // Nothing is settled twice: the count is 0 and each title draws a "já baixada" warning.
    EXPECT_EQ(BaixaTitulosRemessa(*base, baixados, 0), 0);
    QStringList ja = inst.dialogos.textos(QStringLiteral("aviso")).mid(antes);
    // The warnings are sorted, so the check does not depend on the order in which they come.
    ja.sort();
    EXPECT_EQ(ja,
              (QStringList{QStringLiteral("Duplicata: X-99 / Cliente: 15 já baixada."),
                           QStringLiteral("Duplicata: ab-1 / Cliente: 10 já baixada.")}));
}

TEST_P(Remessa, CaixaForaDoCnab240NaoGravaNemCarimba)
{
    // Bank 104 set to CNAB 400 with otherwise complete data; the single error names CNAB.
    conta(6, "104", {{"CNAB", "400"}, {"AGENCIA", "1234"}, {"DgVerificadorAg", "5"}, {"DgVerificadorCC", "6"},
                     {"DgVerificadorAg_CC", "7"}, {"NR_REMESSA", 7}});
    titulo(10, "C-1", 100.0, {{"Cod_Banco", 6}});
    RemessaCobranca r(*base);
    EXPECT_FALSE(r.prepara(parametros(6)));
    ASSERT_EQ(inst.dialogos.textos(QStringLiteral("erro")).size(), 1);
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("erro"))[0].contains(QStringLiteral("CNAB")));
    EXPECT_EQ(estampados(), 0);
    // A refused account keeps its own stored number, here 7.
    EXPECT_EQ(nrRemessa(6), 7);
    EXPECT_FALSE(QFile::exists(arquivo()));
}

TEST_P(Remessa, TituloEmUsoPorOutraEstacaoFicaDeForaEListado)
{
    titulo(10, "H-1", 100.0);
    titulo(20, "H-2", 100.0);
    // A second connection to the same company folder, acting as another station.
    BaseDados outra(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("NORVEL\\EMPRESA1")));
    // The lock key is built from branch, system, customer, number and entry date, as the run's own
    // lock is.
    ASSERT_TRUE(outra.travaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata({1, "0", 20, "H-2", entrada})));
    inst.dialogos.responde(false);  // gives up on the held title
    ASSERT_TRUE(roda(parametros()));
    // Header, H-1 and trailer: the held title is left out, and the run still succeeds.
    EXPECT_EQ(linhas().size(), 3);
    EXPECT_EQ(carimbo(10, "H-1"), hoje);
    EXPECT_FALSE(carimbo(20, "H-2").isValid());
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("aviso")).value(0).contains(QStringLiteral("Duplicata: H-2")));
    // Released and closed, so the lock does not outlive this test.
    outra.liberaRegistro(QStringLiteral("duplicat"), ChaveTravaDuplicata({1, "0", 20, "H-2", entrada}));
    outra.fecha();
}

// Another desk that takes a title once the questions are over: the title is either held for
// the run (that desk is refused) or left out and listed, never stamped under the other's edit.
TEST_P(Remessa, TituloTomadoDepoisDasPerguntasNaoSaiSobAEdicaoDeOutraEstacao)
{
    titulo(10, "T-1", 100.0);
    titulo(20, "T-2", 100.0);
    BaseDados outra(QStringLiteral("outra_estacao"));
    ASSERT_TRUE(outra.abrePasta(QStringLiteral("NORVEL\\EMPRESA1")));
    const QString chave = ChaveTravaDuplicata({1, "0", 20, "T-2", entrada});
    bool tomou = false;
    // Called at each stage the run announces under "remessa". At "travado" the other station tries
    // to lock T-2; it succeeds only if the run did not already hold that title.
    ObservaEtapa(QStringLiteral("remessa"), [&](const QString& etapa) {
        if (etapa == QLatin1String("travado"))
            tomou = outra.travaRegistro(QStringLiteral("duplicat"), chave);
    });
    const bool ok = roda(parametros());
    // The observer is removed before any assertion can end the test, so later runs are not
    // observed.
    ObservaEtapa(QStringLiteral("remessa"), {});
    ASSERT_TRUE(ok);
    EXPECT_EQ(carimbo(10, "T-1"), hoje);
    // Both outcomes are accepted; they only have to agree with each other: stamp, line count and
    // warning all follow tomou.
    EXPECT_EQ(carimbo(20, "T-2").isValid(), !tomou);
    EXPECT_EQ(linhas().size(), tomou ? 3 : 4);
    EXPECT_EQ(inst.dialogos.textos(QStringLiteral("aviso")).value(0).contains(QStringLiteral("Duplicata: T-2")), tomou);
    if (tomou)
        outra.liberaRegistro(QStringLiteral("duplicat"), chave);
    outra.fecha();
}

TEST_P(Remessa, InstrucoesVemDepoisDoCabecalhoComONumeroDaRemessa)
{
    titulo(10, "I-1", 1000.0, {{"Cod_Banco", 3}});  // collected by another account: the instruction moves it
    titulo(20, "I-2", 300.0);
    titulo(15, "I-3", 200.0);
    RemessaCobranca r(*base);
    ASSERT_TRUE(r.prepara(parametros()));
    // Customer as a six-digit code and entry date as dd/MM/yyyy, the form the instruction window
    // passes.
    CamposInstrucao c{QStringLiteral("000010"), QStringLiteral("I-1"), entrada.toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("02"), -1, {}, {}};
    ASSERT_TRUE(r.gravaInstrucao(c));
    // Desconto of 50.00 up to 10/04/2009 on I-2; the title is not sent again as an entry.
    CamposInstrucao d{QStringLiteral("000020"), QStringLiteral("I-2"), entrada.toString(QStringLiteral("dd/MM/yyyy")),
                      QStringLiteral("04"), 0, QStringLiteral("50,00"), QStringLiteral("10/04/2009")};
    // Occurrence 04 carries an amount and a date; the title then goes only as this instruction.
    ASSERT_TRUE(r.gravaInstrucao(d));
    ASSERT_TRUE(r.confirmaArquivo(arquivo()));
    ASSERT_TRUE(r.executa());
    const QStringList l = linhas();
    // Header, the two instructions, I-3's entry and trailer.
    ASSERT_EQ(l.size(), 5);
    EXPECT_EQ(col(l[1], 111, 120).trimmed(), QStringLiteral("I-1"));
    EXPECT_EQ(col(l[1], 109, 110), QStringLiteral("02"));
    EXPECT_EQ(col(l[2], 111, 120).trimmed(), QStringLiteral("I-2"));
    EXPECT_EQ(col(l[2], 109, 110), QStringLiteral("04"));
    // 10/04/2009 written as DDMMYY.
    EXPECT_EQ(col(l[2], 174, 179), QStringLiteral("100409"));
    // 50,00 as 5000 cents in 13 digits.
    EXPECT_EQ(col(l[2], 180, 192), QStringLiteral("0000000005000"));
    EXPECT_EQ(col(l[3], 111, 120).trimmed(), QStringLiteral("I-3"));
    EXPECT_EQ(col(l[3], 109, 110), QStringLiteral("01"));
    EXPECT_EQ(col(l[4], 395, 400), QStringLiteral("000005"));
    // The instructions share the file, and its number, with the entries.
    EXPECT_EQ(r.resultado().numero, 42);
    // The instruction moved I-1 from account 3 to account 5.
    EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT Cod_Banco FROM Duplicat WHERE DUPLICATA = 'I-1'")).toInt(), 5);
    // A title sent only as an instruction is stamped too.
    EXPECT_EQ(carimbo(10, "I-1"), hoje);
}

TEST_P(Remessa, MensagensDoGravaDasInstrucoes)
{
    // Account 6 of bank 033 with the fixture defaults, used only for the last case.
    conta(6, "033", {});
    titulo(10, "J-1", 100.0);
    titulo(20, "J-2", 100.0);
    // J-2 is fully settled: 100.00 paid on a title of 100.00.
    GravaLinha(*base, "BAIXADPL.DB", {{"Filial", 1}, {"SISTEMA", "0"}, {"Cod_Clifor", 20}, {"DUPLICATA", "J-2"},
                                      {"DATA_ENT", entrada}, {"Num_Seq", 1}, {"VALOR", 100.0}, {"Cod_Histo", 1}});
    RemessaCobranca r(*base);
    // r is prepared for account 5, so the cases below fail on the title, not the account.
    ASSERT_TRUE(r.prepara(parametros()));
    const QString data = entrada.toString(QStringLiteral("dd/MM/yyyy"));
    const struct {
        CamposInstrucao c;
        const char* mensagem;
    } casos[] = {
        {{QStringLiteral("000010"), QString(), data, QStringLiteral("02"), -1, {}, {}},
         " Os Campos Cliente, Duplicata, Data e Ocorrencia sao Obrigatorios"},
        {{QStringLiteral("000010"), QStringLiteral("J-1"), QStringLiteral("  /  /    "), QStringLiteral("02"), -1, {}, {}},
         " Os Campos Cliente, Duplicata, Data e Ocorrencia sao Obrigatorios"},
        {{QStringLiteral("000010"), QStringLiteral("j-1"), data, QStringLiteral("02"), -1, {}, {}}, "Duplicata nao cadastrada "},
        {{QStringLiteral("000011"), QStringLiteral("J-1"), data, QStringLiteral("02"), -1, {}, {}}, "Duplicata nao cadastrada "},
        {{QStringLiteral("000020"), QStringLiteral("J-2"), data, QStringLiteral("02"), -1, {}, {}}, " Duplicata ja Baixada J-2"},
    };
    // Each case is refused with exactly one message.
    for (const auto& k : casos) {
        inst.dialogos.registro.clear();
        EXPECT_FALSE(r.gravaInstrucao(k.c));
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")), QStringList{QString::fromUtf8(k.mensagem)});
    }
    // Refused instructions are not queued.
    EXPECT_TRUE(r.instrucoes().isEmpty());
    // An account whose bank has no instruction writer is refused at "Grava".
    RemessaCobranca s(*base);
    ParametrosRemessa p = parametros(6);
    // The result is ignored on purpose: the account read is all the check below needs.
    s.prepara(p);  // refused (no layout for 033), but the account is known
    inst.dialogos.registro.clear();
    EXPECT_FALSE(s.gravaInstrucao({QStringLiteral("000010"), QStringLiteral("J-1"), data, QStringLiteral("02"), -1, {}, {}}));
    // The refusal names the bank number of the account.
    EXPECT_TRUE(inst.dialogos.textos(QStringLiteral("mensagem")).value(0).contains(QStringLiteral("033")));
}

TEST_P(Remessa, UnibancoDepoisDe999VoltaA1EGuardaO1)
{
    conta(9, "409", {{"NR_REMESSA", 998}});
    ContaBanco c;
    ASSERT_TRUE(LeContaBanco(*base, 1, 9, &c));
    // 998 + 1 = 999. The next call wraps to 1 and stores 1, and the one after gives 2.
    EXPECT_EQ(ProximoNumeroRemessa(*base, c), 999);
    EXPECT_EQ(ProximoNumeroRemessa(*base, c), 1);
    EXPECT_EQ(nrRemessa(9), 1);
    EXPECT_EQ(ProximoNumeroRemessa(*base, c), 2);
    // The wrap on account 9 leaves account 5's sequence alone: 41 + 1 = 42.
    ASSERT_TRUE(LeContaBanco(*base, 1, 5, &c));
    EXPECT_EQ(ProximoNumeroRemessa(*base, c), 42);
}

TEST_P(Remessa, ListagemDoArquivoDaRemessa)
{
    titulo(10, "K-1", 1000.0, {{"PER_DESC", 2.0}});
    // A title of a single cent.
    titulo(20, "K-2", 0.01);
    ASSERT_TRUE(roda(parametros()));
    QFile f(arquivo());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    ContaBanco c;
    ASSERT_TRUE(LeContaBanco(*base, 1, 5, &c));
    // Parses the written file back, record by record, against the account.
    const LeituraRemessa r = LeArquivoRemessa(f.readAll(), c, 0);
    EXPECT_TRUE(r.avisos.isEmpty()) << r.avisos.join(QLatin1Char('\n')).toStdString();
    ASSERT_EQ(r.titulos.size(), 2);
    // The customer comes back as a six-digit code, 000010.
    EXPECT_EQ(r.titulos[0].cliente, QStringLiteral("000010"));
    EXPECT_EQ(r.titulos[0].duplicata.trimmed(), QStringLiteral("K-1"));
    // The name is read back in upper case.
    EXPECT_EQ(r.titulos[0].nome.trimmed(), QStringLiteral("ANA SOUZA"));
    EXPECT_EQ(r.titulos[0].valor, Dinheiro::deCentavos(100000));
    EXPECT_EQ(r.titulos[0].desconto, Dinheiro::deCentavos(2000));
    EXPECT_EQ(r.titulos[0].ocorrencia, QStringLiteral("01"));
    EXPECT_EQ(r.titulos[0].emissao, entrada.toString(QStringLiteral("dd/MM/yy")));
    ASSERT_EQ(r.resumos.size(), 1);
    EXPECT_EQ(r.resumos[0].numero, QStringLiteral("0000042"));
    EXPECT_EQ(r.resumos[0].quantidade, 2);
    // 1000.00 + 0.01 = 100001 cents.
    EXPECT_EQ(r.resumos[0].total, Dinheiro::deCentavos(100001));
}

// ---- other processes: a desk killed while writing, two desks at once

// Options: "sincroniza" (waits for a line before starting), "desiste" (Cancel on every question).
QStringList argsRemessa(InstalacaoTeste& inst, const QString& arquivo, const QString& etapa, const QStringList& opcoes = {},
                        int conta = 5)
{
    // Subcommand, installation directory, company folder, account, today's recording date, file
    // name and the stage to pause at; the options follow.
    return QStringList{QStringLiteral("remessa"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"), QString::number(conta),
                       QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")), arquivo, etapa}
           + opcoes;
}

// The questions a desk was asked, as it told them.
QStringList perguntas(const QByteArray& saida)
{
    // Each "pergunta: " line contributes the text after its ten-character prefix, decoded as
    // UTF-8.
    QStringList r;
    for (const QByteArray& l : saida.split('\n'))
        if (l.startsWith("pergunta: "))
            r << QString::fromUtf8(l.mid(10));
    return r;
}

TEST_P(Remessa, ProcessoMortoAntesDoCommitNaoDeixaNadaDepoisDoNomeDeixaTudo)
{
    titulo(10, "Q-1", 100.0);
    titulo(20, "Q-2", 200.0);
    // Killed at either stage, the run must leave no stamp, no new number and no file.
    for (const char* etapa : {"travado", "antesCommit"}) {
        QProcess filho;
        std::string relato;
        // IniciaAtePausa returns once the child reports the named stage; relato carries the
        // child's output for the failure message.
        ASSERT_TRUE(IniciaAtePausa(filho, argsRemessa(inst, arquivo(), QString::fromLatin1(etapa)), &relato)) << etapa << relato;
        MataFilho(filho);
        EXPECT_EQ(estampados(), 0) << etapa;
        EXPECT_EQ(nrRemessa(), 41) << etapa;
        EXPECT_FALSE(QFile::exists(arquivo())) << etapa;
    }
    // The locks of the dead desks are no obstacle; a desk killed after the rename left it all.
    QProcess filho;
    std::string relato;
    ASSERT_TRUE(IniciaAtePausa(filho, argsRemessa(inst, arquivo(), QStringLiteral("renomeado")), &relato)) << relato;
    MataFilho(filho);
    // Killed after the rename, the run has already stamped both titles and kept 42.
    EXPECT_EQ(estampados(), 2);
    EXPECT_EQ(nrRemessa(), 42);
    // The file under the name is complete: header, two titles, trailer.
    ASSERT_EQ(linhas().size(), 4);
    EXPECT_EQ(col(linhas()[0], 101, 107), QStringLiteral("0000042"));
}

TEST_P(Remessa, BaixaDaCastrovelMortaNoMeioDeixaCadaTituloInteiroOuIntacto)
{
    for (const char* dup : {"K-1", "K-2", "K-3"})
        titulo(10, dup, 100.0);
    // Killed inside the second title's transaction, after its row and before its commit.
    QProcess filho;
    std::string relato;
    // Subcommand, installation, company folder, then parameters for a settlement of K-1, K-2 and
    // K-3 of customer 10 entered on the test's date.
    const QStringList args{QStringLiteral("baixaremessa"), inst.dir(), QStringLiteral("C:\\NORVEL\\EMPRESA1"),
                           QStringLiteral("saldo"), QStringLiteral("2"), QStringLiteral("10"),
                           entrada.toString(QStringLiteral("dd/MM/yyyy")), QStringLiteral("K-1"), QStringLiteral("K-2"),
                           QStringLiteral("K-3")};
    ASSERT_TRUE(IniciaAtePausa(filho, args, &relato)) << relato;
    MataFilho(filho);
    const auto linhasDe = [&](const char* dup) {
        return Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM BAIXADPL WHERE DUPLICATA = ?"), {QString::fromLatin1(dup)})
            .toInt();
    };
    const auto saldo = [&](const char* dup) {
        return Dinheiro::deVariant(Consulta::escalar(*base, QStringLiteral("SELECT Saldo FROM Duplicat WHERE DUPLICATA = ?"),
                                                     {QString::fromLatin1(dup)}));
    };
    // K-1 committed whole: one row, and a saldo of zero.
    EXPECT_EQ(linhasDe("K-1"), 1);
    EXPECT_EQ(saldo("K-1"), Dinheiro());
    // K-2 rolled back at the kill, and K-3 was never reached: no rows and the full 100.00 open.
    for (const char* dup : {"K-2", "K-3"}) {
        EXPECT_EQ(linhasDe(dup), 0) << dup;
        EXPECT_EQ(saldo(dup), Dinheiro::deCentavos(10000)) << dup;
    }
    // The dead desk's lock is no obstacle to settling the rest.
    EXPECT_EQ(BaixaTitulosRemessa(*base, {{1, QStringLiteral("0"), 10, QStringLiteral("K-2"), entrada},
                                          {1, QStringLiteral("0"), 10, QStringLiteral("K-3"), entrada}}, 0), 2);
    // The retry settles both remaining titles, K-2 included.
    EXPECT_EQ(saldo("K-2"), Dinheiro());
}

TEST_P(Remessa, DuasEstacoesNaMesmaContaTemNumerosDiferentes)
{
    titulo(10, "R-1", 100.0);
    std::vector<std::unique_ptr<QProcess>> ps;
    const QString nomes[2] = {pasta + QStringLiteral("/A.REM"), pasta + QStringLiteral("/B.REM")};
    for (const QString& nome : nomes) {
        ps.push_back(std::make_unique<QProcess>());
        // Stage "-" means no pause. "sincroniza" makes each child wait for a line on standard
        // input before it starts.
        ps.back()->start(ProgramaFilho(), argsRemessa(inst, nome, QStringLiteral("-"), {QStringLiteral("sincroniza")}));
        ASSERT_TRUE(ps.back()->waitForStarted());
    }
    for (auto& p : ps)
        ASSERT_TRUE(EsperaSaida(*p, "pronto", 60000).contains("pronto")) << p->readAllStandardError().toStdString();
    for (auto& p : ps)
        p->write("vai\n");
    QSet<QString> numeros;
    for (auto& p : ps) {
        ASSERT_TRUE(p->waitForFinished(90000));
        EXPECT_EQ(p->exitCode(), 0) << p->readAllStandardError().toStdString();
        const QByteArray saida = p->readAllStandardOutput();
        const int i = saida.indexOf("gravada ");
        ASSERT_GE(i, 0) << saida.toStdString();
        // Each child prints the number it used after "gravada ".
        numeros.insert(QString::fromLatin1(saida.mid(i + 8).trimmed()));
    }
    EXPECT_EQ(numeros, (QSet<QString>{QStringLiteral("42"), QStringLiteral("43")}));
    // The stored number is the higher of the two, and neither was used twice.
    EXPECT_EQ(nrRemessa(), 43);
    QSet<QString> cabecalhos;
    for (const QString& nome : nomes) {
        QFile f(nome);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        // Bytes 100 to 106 are the header's columns 101 to 107.
        cabecalhos.insert(QString::fromLatin1(f.readAll().mid(100, 7)));
    }
    EXPECT_EQ(cabecalhos, (QSet<QString>{QStringLiteral("0000042"), QStringLiteral("0000043")}));
}

// One account from two desks, one file name: the second desk waits for the account (or gives
// up) instead of splitting the titles, and is asked again before it replaces the first's file.
TEST_P(Remessa, SegundaEstacaoEsperaAContaEPerguntaAntesDeSubstituir)
{
    // i % 2 + 1 sends S-1, S-3 and S-5 to customer 20 and S-2, S-4 and S-6 to customer 10.
    for (int i = 1; i <= 6; ++i)
        titulo(10 * (i % 2 + 1), QStringLiteral("S-%1").arg(i).toLatin1().constData(), 100.0);
    QProcess a;
    std::string relato;
    // A is paused at "travado", holding account 5.
    ASSERT_TRUE(IniciaAtePausa(a, argsRemessa(inst, arquivo(), QStringLiteral("travado")), &relato)) << relato;
    const auto contaEmUso = [](const QString& p) { return p.startsWith(QStringLiteral("A conta 5 (BB) está em uso")); };
    // Cancel: the desk gives up at once, nothing written.
    {
        QProcess b;
        // "desiste" answers Cancel, so B gives up at the account-in-use question.
        b.start(ProgramaFilho(), argsRemessa(inst, arquivo(), QStringLiteral("-"), {QStringLiteral("desiste")}));
        ASSERT_TRUE(b.waitForFinished(60000));
        const QStringList p = perguntas(b.readAllStandardOutput());
        ASSERT_EQ(p.size(), 1) << p.join(QLatin1Char('|')).toStdString();
        EXPECT_TRUE(contaEmUso(p[0])) << p[0].toStdString();
        // B exits with a non-zero code after giving up.
        EXPECT_NE(b.exitCode(), 0);
        EXPECT_EQ(estampados(), 0);
        EXPECT_EQ(nrRemessa(), 41);
    }
    // OK: the desk waits; once the first has written 42 under the name, it asks before replacing it.
    QProcess b;
    b.start(ProgramaFilho(), argsRemessa(inst, arquivo(), QStringLiteral("-")));
    ASSERT_TRUE(b.waitForStarted());
    // B blocks on its first question until A finishes.
    QByteArray saidaB = EsperaSaida(b, "pergunta: ");
    ASSERT_TRUE(saidaB.contains("pergunta: ")) << b.readAllStandardError().toStdString();
    // The line lets A go on and finish with 42.
    a.write("vai\n");
    ASSERT_TRUE(a.waitForFinished(60000));
    EXPECT_TRUE(a.readAllStandardOutput().contains("gravada 42"));
    ASSERT_TRUE(b.waitForFinished(60000));
    saidaB += b.readAllStandardOutput();
    EXPECT_TRUE(saidaB.contains("gravada 43")) << saidaB.toStdString() << b.readAllStandardError().toStdString();
    const QStringList p = perguntas(saidaB);
    ASSERT_EQ(p.size(), 2) << p.join(QLatin1Char('|')).toStdString();
    EXPECT_TRUE(contaEmUso(p[0])) << p[0].toStdString();
    // The second question comes only after A has written its file.
    EXPECT_EQ(p[1], QStringLiteral("ARQUIVO ") + arquivo() + QStringLiteral(" Ja existe. Regravar ? "));
    // Every stamped title is in the file that exists.
    const QStringList l = linhas();
    // Header, the six titles and trailer. B sent all six again, because they were stamped with
    // today's date, which is also B's recording date.
    ASSERT_EQ(l.size(), 8);
    EXPECT_EQ(col(l[0], 101, 107), QStringLiteral("0000043"));
    EXPECT_EQ(estampados(), 6);
    EXPECT_EQ(nrRemessa(), 43);
}

// Killed between the commit and the rename, and another run before its commit: the next entry
// into the company, or the account's next run, gives the committed file its name (42 exists) and
// deletes the temporary whose run never committed.
TEST_P(Remessa, MortaEntreOCommitEONomeARemessaTomaONomeDepois)
{
    conta(7, "001", {});
    titulo(10, "Q-1", 100.0);
    titulo(20, "Q-2", 200.0);
    // Q-7 sits on account 7, which is the first pass's "before" run.
    titulo(10, "Q-7", 70.0, {{"Cod_Banco", 7}});
    const QString outro = pasta + QStringLiteral("/OUTRO.REM");
    const auto arquivos = [&] { return QDir(pasta).entryList(QDir::Files | QDir::Hidden, QDir::Name); };
    // The run killed before its commit: of another account (left for the company entry), or of
    // the same (cleared by the next run that kills after its commit).
    for (const int contaAntes : {7, 5}) {
        const bool naEntrada = contaAntes == 7;
        SCOPED_TRACE(naEntrada ? "entrada na empresa" : "próxima remessa");
        // The number the committed run is expected to use.
        const qint64 numero = nrRemessa() + 1;
        QProcess antes, depois;
        std::string relato;
        // This run is killed before its commit, writing under another name.
        ASSERT_TRUE(IniciaAtePausa(antes, argsRemessa(inst, pasta + QStringLiteral("/SETE.REM"), QStringLiteral("antesCommit"), {}, contaAntes),
                                   &relato))
            << relato;
        MataFilho(antes);
        // This run is killed at "commit", after its commit and before the file gets its name.
        ASSERT_TRUE(IniciaAtePausa(depois, argsRemessa(inst, arquivo(), QStringLiteral("commit")), &relato)) << relato;
        MataFilho(depois);
        EXPECT_FALSE(QFile::exists(arquivo()));
        // For account 7 both runs' temporary files remain. For account 5 the committed run already
        // removed the earlier one, leaving a single file.
        EXPECT_EQ(arquivos().size(), naEntrada ? 2 : 1) << arquivos().join(QLatin1Char(' ')).toStdString();
        // The committed run's number and its two stamps on account 5 are already in place; account
        // 7 has none.
        EXPECT_EQ(nrRemessa(), numero);
        EXPECT_EQ(estampadosDaConta(5), 2);
        EXPECT_EQ(estampadosDaConta(7), 0);
        inst.dialogos.registro.clear();
        if (naEntrada) {
            // Entering the company completes the pending file under its name and deletes the stray
            // temporary file.
            SelecaoEmpresa entrada;
            entrada.preparaExibicao();
            ASSERT_EQ(entrada.temporizador(), SelecaoEmpresa::Acao::Escolhida);
            EXPECT_EQ(arquivos(), QStringList{QStringLiteral("CB0101.REM")});
        } else {
            // The next run of account 5 does the same before writing its own file under another
            // name.
            RemessaCobranca r(*base);
            ASSERT_TRUE(r.prepara(parametros()));
            ASSERT_TRUE(r.confirmaArquivo(outro));
            ASSERT_TRUE(r.executa());
            EXPECT_EQ(arquivos(), (QStringList{QStringLiteral("CB0101.REM"), QStringLiteral("OUTRO.REM")}));
        }
        EXPECT_EQ(inst.dialogos.textos(QStringLiteral("mensagem")).value(0),
                  QStringLiteral("A remessa interrompida antes de receber seu nome foi concluída: arquivo ") + arquivo()
                      + QLatin1Char('.'));
        const QStringList l = linhas();
        ASSERT_EQ(l.size(), 4);
        // The completed file carries the number that was committed.
        EXPECT_EQ(col(l[0], 101, 107), QStringLiteral("%1").arg(numero, 7, 10, QLatin1Char('0')));
        // No pending remittance is left to complete.
        EXPECT_EQ(Consulta::escalar(*base, QStringLiteral("SELECT COUNT(*) FROM RemessaPendente")).toInt(), 0);
        // Both files are removed, so the second pass starts with an empty folder.
        QFile::remove(arquivo());
        QFile::remove(outro);
    }
}

// Every test runs once against SQLite and once against PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Bases, Remessa, ::testing::Values(TipoBase::SQLite, TipoBase::PostgreSQL), NomeBase);

}  // namespace
