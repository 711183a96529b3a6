/*
 * Writes demo reference and movement rows through InsereLinhasDemo, where each call fills a given
 * number of rows with a lambda that receives the row index. Shared tables (natures, tax bases,
 * countries, invoice models and stock histories) are written once. Then each branch gets the
 * products, their stock balance for the current month, three invoices with items, headers and
 * observation lines, and one customer order with one item. Each invoice header's total is summed
 * while its items are written, so the items must be inserted before the header. The first failing
 * insert stops everything and returns false.
 */
#include "DemoMovPed.h"

#include "DemoClientes.h"

#include "core/Tabela.h"

#include <QDate>
#include <iterator>

namespace {

// Converts from UTF-8, which the accented invoice model descriptions below need; plain ASCII text
// converts unchanged.
QString T(const char* s) { return QString::fromUtf8(s); }

struct ProdutoDemo {
    int codigo;
    const char* nome;
    const char* unidade;
    const char* marca;
    const char* referencia;
    const char* nivel6;  // "" empty: the update scripts fill it
};

// Product codes range from one to six digits. kPrecos is matched to this array by position, so a
// product added here needs its price at the same index there.
const ProdutoDemo kProdutos[] = {
    {5, "CAMISA POLO MASCULINA", "UN", "NORTEX", "CP-100", ""},
    {42, "CALCA JEANS FEMININA", "UN", "NORTEX", "CJ-220", ""},
    {318, "TENIS CORRIDA", "PR", "VELOX", "TC-41", "000318"},
    {1234, "MEIA ESPORTIVA KIT 3", "KT", "VELOX", "ME-3", ""},
    {56789, "JAQUETA CORTA-VENTO", "UN", "ALPES", "JV-900", "056789"},
    {123456, "MOCHILA 30 LITROS", "UN", "ALPES", "MO-30", ""},
};

// Describes one invoice inserted for each branch. diasAtras moves its entry and emission date back
// from today, and ordemCompra goes to both the item rows and the header.
struct NotaDemo {
    int numero;
    int cliente;
    int diasAtras;
    const char* ordemCompra;
    QList<QPair<int, double>> itens;  // product, quantity
    QStringList observacoes;
};

// The first invoice has two items and two observations, the second one of each, and the third
// three items and no observation lines.
const NotaDemo kNotas[] = {
    {1001, 101, 40, "OC-4471", {{5, 3}, {42, 2}}, {"ENTREGAR NO PERIODO DA MANHA", "Ord.Compra: OC-4471"}},
    {1002, 102, 12, "", {{318, 1}}, {"CLIENTE RETIRA NA LOJA"}},
    {1003, 105, 5, "/", {{1234, 10}, {56789, 1}, {123456, 2}}, {}},
};

const double kPrecos[] = {89.90, 149.00, 399.00, 29.90, 259.00, 189.00};

// Searches kProdutos linearly and returns the price at the same index. For example, 318 is at
// index 2 and gives 399.00; a code not in the list gives 0.
double preco(int produto)
{
    for (size_t i = 0; i < std::size(kProdutos); ++i)
        if (kProdutos[i].codigo == produto)
            return kPrecos[i];
    return 0;
}

} // namespace

// Each branch gets the same product codes, invoice numbers and order number, so the rows of
// different branches differ only in Filial.
bool PreencheMovPedDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    // Natures of operation the scripts mark.
    const int naturezas[] = {5101, 5102, 5124, 5933, 6101, 6102, 6124, 6902, 6923, 6925, 6933};
    // Writes eleven nature codes, one row each with only Cod_NatOpe set. 5102 is the code the
    // invoice headers below use.
    if (!InsereLinhasDemo(b, QStringLiteral("Natuoper.DB"), int(std::size(naturezas)),
                [&](Tabela& t, int i) { t.defineValor("Cod_NatOpe", naturezas[i]); }, erro))
        return false;
    if (!InsereLinhasDemo(b, QStringLiteral("ALIQBASE.DB"), 2, [](Tabela& t, int) { t.defineValor("Base_IsentaOutras", "I"); }, erro))
        return false;
    // Countries of the state tax return's codes.
    const char* paises[][2] = {{"2496", "ESTADOS UNIDOS"}, {"1589", "CHILE"}, {"4936", "MEXICO"}, {"1600", "CHINA"}};
    if (!InsereLinhasDemo(b, QStringLiteral("PAISES.DB"), int(std::size(paises)), [&](Tabela& t, int i) {
            t.defineValor("CODIGO", T(paises[i][0]));
            t.defineValor("NOME", T(paises[i][1]));
        }, erro))
        return false;
    const char* modelos[][3] = {{"01", "01", "Nota fiscal modelo 1/1A"}, {"55", "55", "Nota fiscal eletrônica"},
                                {"65", "65", "Nota fiscal de consumidor eletrônica"}};
    if (!InsereLinhasDemo(b, QStringLiteral("ModelosNotasFiscais.DB"), int(std::size(modelos)), [&](Tabela& t, int i) {
            t.defineValor("Codigo", T(modelos[i][0]));
            t.defineValor("Modelo", T(modelos[i][1]));
            t.defineValor("Descricao", T(modelos[i][2]));
        }, erro))
        return false;
    const QPair<int, const char*> historicos[] = {{1, "VENDA"}, {2, "DEVOLUCAO DE VENDA"}, {54, "VENDA CONDICIONAL"},
                                                  {55, "CONSERTO OU LAVAGEM"}};
    if (!InsereLinhasDemo(b, QStringLiteral("HISTEST.DB"), int(std::size(historicos)), [&](Tabela& t, int i) {
            t.defineValor("Est_Hist", historicos[i].first);
            t.defineValor("DESCR_HIST", T(historicos[i].second));
        }, erro))
        return false;

    // The month key of the stock balance: six digits, year then zero-padded month of the build
    // date.
    const QString mes = hoje.toString(QStringLiteral("yyyyMM"));
    for (int filial : filiais) {
        if (!InsereLinhasDemo(b, QStringLiteral("Estproma.DB"), int(std::size(kProdutos)), [&](Tabela& t, int i) {
                const ProdutoDemo& p = kProdutos[i];
                t.defineValor("Filial", filial);
                t.defineValor("Cod_Reduz", p.codigo);
                t.defineValor("Nome1", T(p.nome));
                t.defineValor("Unid_Pad", T(p.unidade));
                t.defineValor("Marca", T(p.marca));
                t.defineValor("Referencia", T(p.referencia));
                t.defineValor("Situacao", "A");
                t.defineValor("Nivel1", "01");
                t.defineValor("Nivel6", T(p.nivel6));
            }, erro))
            return false;
        if (!InsereLinhasDemo(b, QStringLiteral("sldpr.DB"), int(std::size(kProdutos)), [&](Tabela& t, int i) {
                t.defineValor("Filial", filial);
                t.defineValor("Ano_Mes", mes);
                t.defineValor("Cod_Reduz", kProdutos[i].codigo);
                // Physical stock grows with the product's position, from 10 for the first product
                // to 60 for the sixth.
                t.defineValor("Fisico", 10.0 * (i + 1));
            }, erro))
            return false;

        for (const NotaDemo& n : kNotas) {
            // For example, invoice 1001 enters 40 days before the build date.
            const QDate entrada = hoje.addDays(-n.diasAtras);
            double total = 0;
            // Item numbers restart at 1 for each invoice and follow the order of n.itens.
            int item = 0;
            if (!InsereLinhasDemo(b, QStringLiteral("Notai.DB"), int(n.itens.size()), [&](Tabela& t, int i) {
                    const auto& [produto, quantidade] = n.itens[i];
                    t.defineValor("Filial", filial);
                    t.defineValor("Num_Nota", n.numero);
                    t.defineValor("Tipo_Nota", 1);
                    t.defineValor("Cod_Clifor", n.cliente);
                    t.defineValor("DT_ENTRADA", entrada);
                    t.defineValor("Num_Item", ++item);
                    t.defineValor("Cod_Reduz", produto);
                    t.defineValor("QUANTIDADE", quantidade);
                    t.defineValor("PRECO_UNIT", preco(produto));
                    t.defineValor("BT_ICMS", quantidade * preco(produto));
                    t.defineValor("COD_VENDA", "V");
                    t.defineValor("Ord_Compra", T(n.ordemCompra));
                    // Builds the running total for the header. For invoice 1001: 3 × 89.90 + 2 ×
                    // 149.00 = 269.70 + 298.00 = 567.70.
                    total += quantidade * preco(produto);
                }, erro))
                return false;
            // Written after the items because VLR_NOTA reads the total they accumulated; inserting
            // the header first would store 0.
            if (!InsereLinhasDemo(b, QStringLiteral("Notas.DB"), 1, [&](Tabela& t, int) {
                    t.defineValor("Filial", filial);
                    t.defineValor("Num_Nota", n.numero);
                    t.defineValor("Tipo_Nota", 1);
                    t.defineValor("Cod_Clifor", n.cliente);
                    t.defineValor("DT_ENTRADA", entrada);
                    t.defineValor("DT_EMISSAO", entrada);
                    t.defineValor("Cod_Vend1", 1);
                    t.defineValor("VLR_NOTA", total);
                    t.defineValor("EST_HIST", 1);
                    t.defineValor("Nat_Oper", 5102);
                    t.defineValor("OC_DoClie", T(n.ordemCompra));
                    t.defineValor("IpiSuspenso", false);
                }, erro))
                return false;
            // Seq_Obs numbers the observation lines from 1 in list order. Invoice 1003 has an
            // empty list, so this call asks for zero rows.
            if (!InsereLinhasDemo(b, QStringLiteral("Obserfat.DB"), int(n.observacoes.size()), [&](Tabela& t, int i) {
                    t.defineValor("Filial", filial);
                    t.defineValor("Cod_Clifor", n.cliente);
                    t.defineValor("Num_Nota", n.numero);
                    t.defineValor("DT_Entrada", entrada);
                    t.defineValor("Seq_Obs", i + 1);
                    t.defineValor("OBSERFAT", n.observacoes[i]);
                }, erro))
                return false;
        }

        // A customer's order with one item partly delivered.
        if (!InsereLinhasDemo(b, QStringLiteral("Pdcps.DB"), 1, [&](Tabela& t, int) {
                // Order 501 of customer 103, issued three days ago, with its due terms of 30 and
                // 60 days kept as text.
                t.defineValor("Filial", filial);
                t.defineValor("SISTEMA", "0");
                t.defineValor("Num_PdCp", 501);
                t.defineValor("Cod_Clifor", 103);
                t.defineValor("Situacao", "1");
                t.defineValor("Tipo", "VAL");
                t.defineValor("Dt_Emissao", hoje.addDays(-3));
                t.defineValor("Prz_Venc1", "30");
                t.defineValor("Prz_Venc2", "60");
            }, erro))
            return false;
        if (!InsereLinhasDemo(b, QStringLiteral("Pdcpi.DB"), 1, [&](Tabela& t, int) {
                t.defineValor("Filial", filial);
                t.defineValor("SISTEMA", "0");
                t.defineValor("Num_PdCp", 501);
                t.defineValor("Cod_Clifor", 103);
                t.defineValor("Num_Item", 1);
                t.defineValor("Quantidade", 20.0);
                // With 20 ordered, 5 delivered and none cancelled, 15 remain to deliver.
                t.defineValor("Qt_Entrege", 5.0);
                t.defineValor("Qt_Cancela", 0.0);
                t.defineValor("Preco_Unit", 89.90);
            }, erro))
            return false;
    }
    return true;
}
