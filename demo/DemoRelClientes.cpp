#include "DemoRelClientes.h"

#include "DemoClientes.h"
#include "core/Consulta.h"
#include "core/Tabela.h"

#include <QDate>
#include <QTime>
#include <iterator>

namespace {
bool executa(BaseDados& b, const QString& sql, const QVariantList& v, QString* erro)
{
    Consulta q(b, sql, v);
    return q.executa(erro);
}
}  // namespace

bool PreencheRelClientesDemo(BaseDados& b, int filial, QString* erro)
{
    struct Nascimento { int codigo; QDate data; };
    const Nascimento nascimentos[] = {{101, QDate(1975, 3, 12)}, {102, QDate(1982, 3, 28)}, {103, QDate(1968, 7, 4)},
                                      {104, QDate(1990, 12, 24)}};
    for (const Nascimento& n : nascimentos)
        if (!executa(b, QStringLiteral("UPDATE Clifor2 SET DATANASC = ? WHERE Filial = ? AND Cod_Clifor = ?"), {n.data, filial, n.codigo}, erro))
            return false;
    // A second "JOAO DA ..." in Porto Alegre: the duplicate search lists both.
    if (!InsereLinhasDemo(b, QStringLiteral("Clifor.DB"), 1, [filial](Tabela& t, int) {
            t.defineValor(QStringLiteral("Filial"), filial);
            t.defineValor(QStringLiteral("Cod_Clifor"), 106);
            t.defineValor(QStringLiteral("Tipo"), 1);
            t.defineValor(QStringLiteral("Sistema"), QStringLiteral("0"));
            t.defineValor(QStringLiteral("NOME"), QStringLiteral("JOAO DA SILVA FILHO"));
            t.defineValor(QStringLiteral("CGC"), QStringLiteral("98765432100"));
            t.defineValor(QStringLiteral("ENDERECO"), QStringLiteral("RUA CORONEL GENUINO"));
            t.defineValor(QStringLiteral("NUMERO"), 325);
            t.defineValor(QStringLiteral("COMPLEMENTO"), QStringLiteral("AP 201"));
            t.defineValor(QStringLiteral("BAIRRO"), QStringLiteral("CENTRO"));
            t.defineValor(QStringLiteral("CIDADE"), QStringLiteral("PORTO ALEGRE"));
            t.defineValor(QStringLiteral("ESTADO"), QStringLiteral("RS"));
            t.defineValor(QStringLiteral("COD_CEPEND"), QStringLiteral("90010350"));
            t.defineValor(QStringLiteral("DDDFone1"), QStringLiteral("051"));
            t.defineValor(QStringLiteral("TELEFONE1"), QStringLiteral("32125566"));
            t.defineValor(QStringLiteral("Cod_Vend1"), 2);
            t.defineValor(QStringLiteral("DATA_CAD"), QDate::currentDate().addDays(-3));
            t.defineValor(QStringLiteral("UsuInclusao"), QStringLiteral("CAIXA1"));
            t.defineValor(QStringLiteral("Ativo"), true);
        }, erro)
        || !InsereLinhasDemo(b, QStringLiteral("Clifor2.DB"), 1, [filial](Tabela& t, int) {
               t.defineValor(QStringLiteral("Filial"), filial);
               t.defineValor(QStringLiteral("Cod_Clifor"), 106);
               t.defineValor(QStringLiteral("DATANASC"), QDate(1995, 3, 5));
           }, erro))
        return false;
    // Salespeople of the customers, changes of the last days.
    const int vendedores[][2] = {{101, 1}, {102, 2}, {103, 2}, {104, 3}, {105, 1}};
    for (const auto& v : vendedores)
        if (!executa(b, QStringLiteral("UPDATE Clifor SET Cod_Vend1 = ? WHERE Filial = ? AND Cod_Clifor = ?"), {v[1], filial, v[0]}, erro))
            return false;
    struct Mudanca { int codigo, dias; QTime hora; const char* usuario; };
    const Mudanca mudancas[] = {{101, 2, QTime(9, 15), "CAIXA1"}, {102, 1, QTime(14, 40), "ADMIN"}, {106, 1, QTime(16, 5), "CAIXA1"}};
    if (!InsereLinhasDemo(b, QStringLiteral("RenovCli.db"), int(std::size(mudancas)), [&](Tabela& t, int i) {
            t.defineValor(QStringLiteral("Filial"), filial);
            t.defineValor(QStringLiteral("Cod_Clifor"), mudancas[i].codigo);
            t.defineValor(QStringLiteral("Data_Renov"), QDate::currentDate().addDays(-mudancas[i].dias));
            t.defineValor(QStringLiteral("Hora_Renov"), mudancas[i].hora);
            t.defineValor(QStringLiteral("Usuario"), QString::fromLatin1(mudancas[i].usuario));
        }, erro))
        return false;
    // Product groups 100 and 250 with their salespeople.
    const char* const grupos[] = {"FERRAGENS", "TINTAS"};
    if (!InsereLinhasDemo(b, QStringLiteral("Estniv2.DB"), 2, [&](Tabela& t, int i) {
            t.defineValor(QStringLiteral("Filial"), filial);
            t.defineValor(QStringLiteral("Nivel2"), i == 0 ? 100 : 250);
            t.defineValor(QStringLiteral("DESCRIC2"), QString::fromLatin1(grupos[i]));
        }, erro))
        return false;
    const int ligacoes[][3] = {{101, 100, 1}, {101, 250, 3}, {102, 100, 2}, {105, 250, 1}, {106, 100, 2}};
    if (!InsereLinhasDemo(b, QStringLiteral("CLPRVEND.DB"), int(std::size(ligacoes)), [&](Tabela& t, int i) {
            t.defineValor(QStringLiteral("Filial"), filial);
            t.defineValor(QStringLiteral("Cod_Clifor"), ligacoes[i][0]);
            t.defineValor(QStringLiteral("Nivel2"), ligacoes[i][1]);
            t.defineValor(QStringLiteral("Cod_Vende"), ligacoes[i][2]);
        }, erro))
        return false;
    // A note in rich text for the data sheet.
    return InsereLinhasDemo(b, QStringLiteral("ObserCli.db"), 1, [filial](Tabela& t, int) {
        t.defineValor(QStringLiteral("Filial"), filial);
        t.defineValor(QStringLiteral("Cod_CliFor"), 102);
        t.defineValor(QStringLiteral("Observacao"),
                      QStringLiteral("<p><b>Atenção:</b> conferir o pedido antes do faturamento.</p>"
                                     "<ul><li>Entrega pela rua lateral</li><li>Boleto com 28 dias</li></ul>"));
    }, erro);
}
