#include "DemoCaixa.h"

#include "DemoClientes.h"

#include "core/Tabela.h"

#include <QDate>
#include <QVariantMap>

namespace {
// The store-2 cashier of the chains (registered by the store settlement's demo in branch 6).
constexpr int CaixaLoja2 = 21;

bool linha(BaseDados& b, const char* tabela, const QVariantMap& valores, QString* erro)
{
    return InsereLinhasDemo(b, QString::fromLatin1(tabela), 1, [&](Tabela& t, int) {
        for (auto i = valores.cbegin(); i != valores.cend(); ++i)
            t.defineValor(i.key(), i.value());
    }, erro);
}

struct NotaCaixa {
    int numero;
    int natureza;
    int historico;  // stock history: 54 conditional, 55 repair or washing, else a sale
    int vendedor;
    int cliente;
    int produto;
    double quantidade;
    const char* titulo;  // the sale's title, if any
    bool aVista;
};
// One invoice of each of the eight natures that count pieces, a conditional one and a repair.
const NotaCaixa kNotas[] = {
    {7001, 5102, 1, 1, 101, 9001, 2, "CX-7001", true},  {7002, 6102, 1, 1, 102, 9002, 1, "CX-7002", false},
    {7003, 512, 1, 2, 101, 9001, 3, "CX-7003", true},   {7004, 612, 1, 2, 103, 9002, 2, "CX-7004", false},
    {7005, 599, 1, 1, 104, 9001, 1, nullptr, false},    {7006, 699, 1, 2, 102, 9002, 1, nullptr, false},
    {7007, 5949, 54, 1, 101, 9001, 4, nullptr, false},  {7008, 6949, 55, 2, 103, 9002, 1, nullptr, false},
};
constexpr double kPreco[] = {59.9, 129.0};
}  // namespace

bool PreencheCaixaDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    for (int filial : filiais) {
        if (!linha(b, "VENDEDOR.DB", {{"Filial", filial}, {"Cod_Vende", 31}, {"NOME_VENDE", "CAIXA LOJA 2 BIA"}, {"Loja", 2}}, erro))
            return false;
        for (const auto& [nivel, nome] : {std::pair{1, "CAMISAS"}, std::pair{2, "CALCAS"}})
            if (!linha(b, "Estniv2.DB", {{"Filial", filial}, {"Nivel2", nivel}, {"DESCRIC2", nome}}, erro))
                return false;
        for (const auto& [codigo, nome, nivel] :
             {std::tuple{9001, "CAMISA POLO", "1"}, std::tuple{9002, "CALCA JEANS", "2"}})
            if (!linha(b, "Estproma.DB", {{"Filial", filial}, {"Cod_Reduz", codigo}, {"Nome1", nome}, {"Nivel2", nivel},
                                          {"Situacao", "A"}}, erro))
                return false;
        for (const NotaCaixa& n : kNotas) {
            const double preco = kPreco[n.produto - 9001];
            const double total = preco * n.quantidade;
            const QVariantMap chave{{"Filial", filial}, {"Num_Nota", n.numero}, {"Tipo_Nota", 1}, {"Cod_Clifor", n.cliente},
                                    {"DT_ENTRADA", hoje}};
            QVariantMap nota = chave;
            nota.insert({{"Cod_Vend1", n.vendedor}, {"VLR_NOTA", total}, {"EST_HIST", n.historico}, {"Nat_Oper", n.natureza},
                         {"DadirPagto", n.aVista ? 1 : 3}, {"DT_EMISSAO", hoje}});
            if (!linha(b, "Notas.DB", nota, erro))
                return false;
            QVariantMap item = chave;
            item.insert({{"Num_Item", 1}, {"Cod_Reduz", n.produto}, {"QUANTIDADE", n.quantidade}, {"PRECO_UNIT", preco},
                         {"COD_VENDA", "V"}});
            if (!linha(b, "Notai.DB", item, erro))
                return false;
            if (n.historico == 54) {  // one piece came back
                item.insert({{"Num_Item", 2}, {"QUANTIDADE", 1.0}, {"COD_VENDA", "D"}});
                if (!linha(b, "Notai.DB", item, erro))
                    return false;
            }
            if (!n.titulo)
                continue;
            if (!linha(b, "Duplicat.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", n.cliente},
                                          {"DUPLICATA", n.titulo}, {"DATA_ENT", hoje}, {"DATA_EMI", hoje},
                                          {"DATA_VEN", n.aVista ? hoje : hoje.addDays(30)}, {"TIPO_VCTO", n.aVista ? "A" : " "},
                                          {"VALOR", total}, {"Saldo", n.aVista ? 0.0 : total}, {"Cod_Vend1", n.vendedor},
                                          {"Nota", n.numero}, {"TipoMovimento", "N"}},
                      erro))
                return false;
            // The cash sales are paid at the counter by their salesperson.
            if (n.aVista
                && !linha(b, "BAIXADPL.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", n.cliente},
                                             {"DUPLICATA", n.titulo}, {"DATA_ENT", hoje}, {"Num_Seq", 1}, {"DATA_PAG", hoje},
                                             {"VALOR", total}, {"Cod_Caixa", n.vendedor}, {"Cod_Histo", 1}, {"DadirPagto", 1}},
                          erro))
                return false;
        }
        // An instalment of last month's sale paid today.
        if (!linha(b, "Duplicat.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 102}, {"DUPLICATA", "CX-6990"},
                                      {"DATA_ENT", hoje.addDays(-30)}, {"DATA_EMI", hoje.addDays(-30)}, {"DATA_VEN", hoje},
                                      {"TIPO_VCTO", " "}, {"VALOR", 240.0}, {"Saldo", 160.0}, {"Cod_Vend1", 2}},
                  erro)
            || !linha(b, "BAIXADPL.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 102}, {"DUPLICATA", "CX-6990"},
                                         {"DATA_ENT", hoje.addDays(-30)}, {"Num_Seq", 1}, {"DATA_PAG", hoje}, {"VALOR", 80.0},
                                         {"Cod_Caixa", 2}, {"Cod_Histo", 1}, {"DadirPagto", 3}},
                      erro))
            return false;
    }
    return true;
}

bool PreencheCaixaRedeDemo(const QString& pastaRede, int filial, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    auto loja = [&](int n) { return pastaRede + QStringLiteral("LOJA%1").arg(n, 2, 10, QLatin1Char('0')); };
    // A customer of store 1 pays an instalment at store 2, split in two methods.
    BaseDados* l1 = BaseDados::daPasta(loja(1), erro);
    if (!l1)
        return false;
    const QDate entrada = hoje.addDays(-40);
    if (!linha(*l1, "Duplicat.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 101}, {"DUPLICATA", "R1-0040"},
                                    {"DATA_ENT", entrada}, {"DATA_EMI", entrada}, {"DATA_VEN", hoje.addDays(-10)},
                                    {"TIPO_VCTO", " "}, {"VALOR", 300.0}, {"Saldo", 150.0}, {"Cod_Vend1", 1}},
               erro)
        || !linha(*l1, "BAIXADPL.DB", {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 101}, {"DUPLICATA", "R1-0040"},
                                       {"DATA_ENT", entrada}, {"Num_Seq", 1}, {"DATA_PAG", hoje}, {"VALOR", 150.0},
                                       {"Cod_Caixa", CaixaLoja2}, {"Cod_Histo", 1}, {"DadirPagto", 1}},
                  erro))
        return false;
    for (const auto& [seq, valor, forma] : {std::tuple{1, 100.0, 1}, std::tuple{2, 50.0, 3}})
        if (!linha(*l1, "BxDplFpg.DB", {{"Loja", "01"}, {"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", 101},
                                        {"DUPLICATA", "R1-0040"}, {"DATA_ENT", entrada}, {"DATA_PAG", hoje}, {"Num_Seq", 1},
                                        {"Seq_Fpg", seq}, {"VALOR", valor}, {"DadirPagto", forma}, {"Cod_Caixa", CaixaLoja2}},
                   erro))
            return false;
    // Gift cheques: two exchanged at store 2 (issued by stores 1 and 4), one at store 5.
    for (const auto& [n, valor, troca, vendedor] :
         {std::tuple{1, 50.0, 2, CaixaLoja2}, std::tuple{4, 80.0, 2, 1}, std::tuple{2, 25.0, 5, 2}}) {
        BaseDados* b = BaseDados::daPasta(loja(n), erro);
        if (!b || !linha(*b, "CHEQPRES.DB", {{"VALOR", valor}, {"DATATROCA", hoje}, {"LOJATROCA", troca}, {"VENDEDOR", vendedor}},
                         erro))
            return false;
    }
    return true;
}
