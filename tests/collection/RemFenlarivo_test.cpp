// The Fenlarivo bordero: header of 370 columns (more with a long branch name), details and
// trailer of 400.
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemFenlarivo.h"

#include <gtest/gtest.h>

namespace {

QString col(const QString& l, int ini, int fim) { return l.mid(ini - 1, fim - ini + 1); }
QString b(int n) { return QString(n, QLatin1Char(' ')); }
QString z(int n) { return QString(n, QLatin1Char('0')); }

TEST(RemFenlarivo, CompletaAteNuncaCorta)
{
    EXPECT_EQ(CompletaAte(5, QString(), QStringLiteral("0")), QStringLiteral("00000"));
    EXPECT_EQ(CompletaAte(4, QStringLiteral("ab"), QStringLiteral("xy")), QStringLiteral("abxy"));
    EXPECT_EQ(CompletaAte(5, QStringLiteral("ab"), QStringLiteral("xy")), QStringLiteral("abxyxy"));
    EXPECT_EQ(CompletaAte(2, QStringLiteral("abc"), QStringLiteral(" ")), QStringLiteral("abc"));
}

TEST(RemFenlarivo, CabecalhoComNomesDeSeisEQuatorzeCaracteres)
{
    for (const char* nome : {"Matriz", "Filial Canoas 2"}) {
        const QString n = QString::fromLatin1(nome).left(QString::fromLatin1(nome).size() == 6 ? 6 : 14);
        ContaBanco conta;
        FilialRemessa filial{1, n, QStringLiteral("12345678000190")};
        ContextoRemessa ctx;
        RemFenlarivo w;
        w.hoje = [] { return QDate(2009, 3, 7); };
        const QString h = w.GravaHeader(ctx, {&conta, &filial, nullptr, nullptr, nullptr}).value(0);
        const int extra = std::max(0, int(n.size()) - 10);
        ASSERT_EQ(h.size(), 370 + extra) << nome;
        EXPECT_EQ(col(h, 1, 40), QStringLiteral("01Bordero Escritural") + b(10) + z(10));
        EXPECT_EQ(h.mid(40, 10 + extra), n.leftJustified(10)) << nome;
        EXPECT_EQ(h.mid(50 + extra, 20), QStringLiteral("291Fenlarivo07032009"));
        EXPECT_EQ(h.mid(70 + extra, 288), z(288));
        EXPECT_EQ(h.right(12), QStringLiteral("000001000001"));
    }
}

TEST(RemFenlarivo, DetalheERecusas)
{
    ContaBanco conta;
    FilialRemessa filial{2, QStringLiteral("Matriz"), QStringLiteral("12.345.678/0001-90")};
    TituloRemessa t;
    t.chave = {2, QStringLiteral("0"), 345, QStringLiteral("ab-12"), QDate(2009, 3, 5)};
    PessoaRemessa cli;
    cli.nome = QStringLiteral("José da Silva");
    cli.cgc = QStringLiteral("98765432000110");
    ContextoRemessa ctx;
    ctx.SequenciaRegistro = 2;
    ctx.VencimentoRemessa = QStringLiteral("200409");
    ctx.DataEmissaoTitulo = QStringLiteral("050309");
    ctx.ValorLiquido = Dinheiro::deDecimos4(6000999);
    ctx.ValorDesconto = Dinheiro::deCentavos(2000);
    ctx.SacadoEndereco = QStringLiteral("Rua das Flores 10");
    ctx.SacadoBairro = QStringLiteral("Moinhos de Vento");
    ctx.SacadoCep = QStringLiteral("90000000");
    ctx.SacadoCidade = QStringLiteral("Porto Alegre");
    ctx.SacadoEstado = QStringLiteral("RS");
    RemFenlarivo w;
    QString recusa;
    const QString d = w.GravaDetalhe(ctx, {&conta, &filial, &t, &cli, nullptr}, &recusa).value(0);
    ASSERT_EQ(d.size(), 400);
    const struct {
        int ini, fim;
        QString esperado;
    } campos[] = {
        {1, 17, QStringLiteral("10212345678000190")},
        {18, 37, b(20)},
        {38, 62, QStringLiteral("*02000345ab-12     050309")},
        {63, 110, b(48)},
        {111, 139, QStringLiteral("ab-12     2004090000000060009")},
        {140, 156, b(8) + QStringLiteral("01 050309")},
        {157, 179, b(23)},
        {180, 192, QStringLiteral("0000000002000")},
        {193, 218, b(26)},
        {219, 234, QStringLiteral("0298765432000110")},
        {235, 274, QStringLiteral("José da Silva").leftJustified(40)},
        {275, 314, QStringLiteral("Rua das Flores 10").leftJustified(40)},
        {315, 351, QStringLiteral("Moinhos de V90000000Porto Alegre   RS")},
        {352, 394, b(43)},
        {395, 400, QStringLiteral("000002")},
    };
    for (const auto& f : campos)
        EXPECT_EQ(col(d, f.ini, f.fim), f.esperado) << f.ini << "-" << f.fim;
    cli.cgc.clear();
    EXPECT_TRUE(w.GravaDetalhe(ctx, {&conta, &filial, &t, &cli, nullptr}, &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Cliente sem CGC Cadastrado 000345"));
    filial.cgc.clear();
    EXPECT_TRUE(w.GravaDetalhe(ctx, {&conta, &filial, &t, &cli, nullptr}, &recusa).isEmpty());
    EXPECT_EQ(recusa, QStringLiteral("Empresa sem o sem CGC Cadastrado "));
    const QString tr = w.GravaTrailer(ctx, {&conta, &filial, nullptr, nullptr, nullptr}).value(0);
    EXPECT_EQ(tr, QStringLiteral("9") + b(393) + QStringLiteral("000003"));
}

}  // namespace
