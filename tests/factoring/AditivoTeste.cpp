/*
 * Builds the factoring fixture on top of EmpresaTeste. SetUp seeds branch 1 and its records, and
 * the helpers then build on one another: novoAditivo includes an aditivo and gives it bank 1,
 * abreAditivo opens that row for editing, and comTitulos saves titles into it through
 * IniciaTituloAditivo, preencheTitulo and GravaTituloAditivo. contasContrato and garanteTudo are
 * called only by the tests that need them. OutraEstacao opens a second connection on the company
 * folder that the child processes also use, and keeps one title in editing for as long as it
 * lives.
 */
#include "AditivoTeste.h"

#include "core/Declaracao.h"

void AditivoTeste::SetUp()
{
    EmpresaTeste::SetUp();
    inst.sessao.CodigoFilial = 1;
    inst.sessao.SistemaAtual = QStringLiteral("0");
    inst.sessao.CodigoUsuario = QStringLiteral("TESTE");
    // This Perc_MP135 and the CRECFG rates below are the defaults a new aditivo takes: 3; 2,5; 0,5
    // and 4,65.
    GravaLinha(*base, "Filial.DB", {{"Filial", 1}, {"NOME", "FILIAL UM"}, {"Perc_MP135", 4.65}, {"PERC_ISSQN", 5.0},
                                    {"UltimaNota", 100}});
    GravaLinha(*base, "CRECFG.DB", {{"Filial", 1}, {"Taxa_Mes", 3.0}, {"Taxa_Cobr", 2.5}, {"Taxa_Comis", 0.5},
                                    {"Taxa_CPMF", 0.0}, {"Taxa_IOF", 0.0}});
    GravaLinha(*base, "Limitcod.DB", {{"Filial", 1}, {"Cod_IniFor", 500}, {"Cod_FimFor", 599}});
    // The credit limits of 10000 and 5000 are what SaldosEValorBruto subtracts from. Ult_Aditivo 7
    // is what edition 155 raises to 8.
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", kContratante}, {"NOME", "CONTRATANTE UM"},
                                    {"SISTEMA", "1"}, {"LIMITCRED", 10000.0}, {"Cod_Vend1", 3}, {"Cod_Contab", 1101},
                                    {"CODCONTABI", "2101"}, {"Ult_Aditivo", 7}, {"Simples", false}});
    GravaLinha(*base, "Clifor.DB", {{"Filial", 1}, {"Cod_Clifor", kSacado}, {"NOME", "SACADO DEZ"}, {"SISTEMA", "0"},
                                    {"LIMITCRED", 5000.0}});
    // Templates 1 and 3 are active and 2 is not, so each new aditivo gets two check-list rows.
    GravaLinha(*base, "TIPOD_ADITIVO.DB", {{"Codigo", 1}, {"Descricao", "CONTRATO SOCIAL"}, {"Ativo", "S"}});
    GravaLinha(*base, "TIPOD_ADITIVO.DB", {{"Codigo", 2}, {"Descricao", "CARTAO CNPJ"}, {"Ativo", "N"}});
    GravaLinha(*base, "TIPOD_ADITIVO.DB", {{"Codigo", 3}, {"Descricao", "PROCURACAO"}, {"Ativo", "S"}});
    GravaLinha(*base, "Banco.DB", {{"Filial", 1}, {"Cod_Banco", 1}, {"NOME", "BANCO UM"}, {"Contabil", 1001}});
}

void AditivoTeste::contasContrato()
{
    inst.sessao.ContaCtbDesagio = QStringLiteral("3101");
    inst.sessao.ContaCtbReembolsoCobranca = QStringLiteral("3102");
    inst.sessao.ContaCtbIof = QStringLiteral("3103");
    inst.sessao.ContaCtbCpmf = QStringLiteral("3104");
    for (int c : {1001, 1100, 1101, 3101, 3102, 3103, 3104, 5001})
        GravaLinha(*base, "Contas.DB", {{"Filial", 1}, {"Cod_Reduz", c}, {"NOME", QStringLiteral("CONTA %1").arg(c)}});
}

void AditivoTeste::garanteTudo()
{
    for (const DeclaracaoTabela* d : TodasDeclaracoes())
        base->garanteTabela(*d, NomeTabelaSql(d->nome));
}

QString AditivoTeste::novoAditivo()
{
    // EXPECT rather than ASSERT, because a fatal gtest assertion needs a void function and this
    // helper returns the code.
    const QString cod = IncluiAditivo(*base, 1, kContratante, QDate(2024, 3, 1));
    EXPECT_FALSE(cod.isEmpty());
    Consulta(*base, QStringLiteral("UPDATE Aditivo SET Bco_Cobr = 1, Banco = 1, NomeContratante = 'CONTRATANTE UM' WHERE Cod_Aditiv = ?"), {cod}).executa();
    return cod;
}

std::unique_ptr<Tabela> AditivoTeste::abreAditivo(const QString& cod)
{
    auto a = std::make_unique<Tabela>(*base, QStringLiteral("Aditivo.DB"));
    // The same key (branch 1, code) sits at both ends of the range, so only that row is opened.
    a->defineFaixa({1, cod}, {1, cod});
    EXPECT_TRUE(a->abre());
    EXPECT_TRUE(a->edita());
    return a;
}

void AditivoTeste::preencheTitulo(Tabela& t, const char* numero, Dinheiro valor, const QDate& vencimento)
{
    t.defineValor(QStringLiteral("Cod_Clifor"), kSacado);
    t.defineValor(QStringLiteral("TDoc_Cod"), 1);
    t.defineValor(QStringLiteral("DUPLICATA"), QString::fromLatin1(numero));
    t.defineValor(QStringLiteral("VALOR"), valor);
    t.defineValor(QStringLiteral("DATA_EMI"), QDate(2024, 3, 1));
    t.defineValor(QStringLiteral("Data_VcOri"), QVariant(vencimento));
    t.defineValor(QStringLiteral("Taxa_Cobr"), 2.5);
}

void AditivoTeste::comTitulos(const QString& cod, int n, const char* prefixo)
{
    Tabela a(*base, QStringLiteral("Aditivo.DB"));
    a.defineFaixa({1, cod}, {1, cod});
    ASSERT_TRUE(a.abre());
    const AditivoAtual at = AditivoAtual::doAditivo(*base, a, 0);
    Tabela t(*base, QStringLiteral("Duplicat.DB"));
    ASSERT_TRUE(t.abre());
    for (int i = 1; i <= n; ++i) {
        // Each title starts afresh from the aditivo before being filled. A failed save ends
        // comTitulos there, since ASSERT returns from the helper, and prints the dialog log.
        IniciaTituloAditivo(t, at);
        const QByteArray numero = QByteArray(prefixo) + "-" + QByteArray::number(i);
        preencheTitulo(t, numero.constData(), R("1000"), QDate(2024, 3, 31));
        ASSERT_TRUE(GravaTituloAditivo(*base, at, t, true).gravado)
            << inst.dialogos.registro.join(QLatin1Char('|')).toStdString();
    }
}

OutraEstacao::OutraEstacao()
{
    // The same company folder that the child processes receive as an argument.
    EXPECT_TRUE(base.abrePasta(QStringLiteral("C:\\NORVEL\\EMPRESA1")));
}

Tabela& OutraEstacao::editaTitulo(const QString& duplicata)
{
    // Replaces any title held before and filters on the number alone. The member keeps the table,
    // and with it the edit, alive while the object lives.
    titulo = std::make_unique<Tabela>(base, QStringLiteral("Duplicat.DB"));
    titulo->defineFiltro(QStringLiteral("DUPLICATA = ?"), {duplicata});
    EXPECT_TRUE(titulo->abre());
    EXPECT_TRUE(titulo->edita());
    return *titulo;
}
