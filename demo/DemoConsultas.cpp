#include "DemoConsultas.h"

#include "core/Consulta.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QDate>

namespace {

bool insere(BaseDados& b, const QString& tabela, const QVariantMap& v, QString* erro)
{
    if (!b.garanteDeclarada(tabela, erro))
        return false;
    QStringList cols, marcas;
    QVariantList valores;
    for (auto i = v.cbegin(); i != v.cend(); ++i) {
        cols << i.key();
        marcas << QStringLiteral("?");
        valores << i.value();
    }
    Consulta q(b, QStringLiteral("INSERT INTO ") + NomeTabelaSql(tabela) + QStringLiteral(" (") + cols.join(QStringLiteral(", "))
                      + QStringLiteral(") VALUES (") + marcas.join(QStringLiteral(", ")) + QStringLiteral(")"),
               valores);
    return q.executa(erro);
}

bool titulo(BaseDados& b, int filial, int cli, const QString& dup, const QDate& ent, double valor, double saldo,
            const QDate& venc, QString* erro, const QVariantMap& mais = {})
{
    QVariantMap m{{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                  {"DATA_EMI", ent}, {"DATA_VEN", venc}, {"VALOR", valor}, {"Saldo", saldo}, {"TDoc_Cod", 1},
                  {"Cod_Banco", 1}};
    m.insert(mais);
    return insere(b, QStringLiteral("Duplicat.DB"), m, erro);
}

bool baixa(BaseDados& b, int filial, int cli, const QString& dup, const QDate& ent, int seq, double valor,
           const QDate& pag, QString* erro, const QVariant& dataCon = QVariant())
{
    return insere(b, QStringLiteral("BAIXADPL.DB"),
                  {{"Filial", filial}, {"SISTEMA", "0"}, {"Cod_Clifor", cli}, {"DUPLICATA", dup}, {"DATA_ENT", ent},
                   {"Num_Seq", seq}, {"VALOR", valor}, {"DATA_PAG", pag}, {"Cod_Histo", 1}, {"DATA_CON", dataCon}},
                  erro);
}

}  // namespace

bool PreencheConsultasDemo(BaseDados& b, int filial, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    // Salespeople with targets for the commission pass.
    const double metas[] = {5000, 2000, 800};
    for (int v = 1; v <= 3; ++v) {
        Consulta u(b, QStringLiteral("UPDATE VENDEDOR SET Valor_Venda = ?, COMISSAO = ?, Comis_Superior = ? "
                                     "WHERE Filial = ? AND Cod_Vende = ?"),
                   {metas[v - 1], 2.0, 3.5, filial, v});
        if (!u.executa(erro))
            return false;
    }
    // A customer with a contract, for the contract billing.
    if (!Consulta(b, QStringLiteral("UPDATE Clifor SET Contrato = ? WHERE Filial = ? AND Cod_Clifor = ?"),
                  {QStringLiteral("CT-101"), filial, 101})
             .executa(erro))
        return false;
    const QDate ent = hoje.addDays(-20);
    // ICMS transfers, one number under two customers, an overpaid title (its second settlement
    // repeats the first without an accounting date).
    if (!titulo(b, filial, 102, QStringLiteral("TI-0001"), ent, 230.00, 230.00, hoje.addDays(10), erro, {{"Cod_Vend1", 1}})
        || !titulo(b, filial, 103, QStringLiteral("12TI"), ent, 95.50, 95.50, hoje.addDays(10), erro, {{"Cod_Vend1", 2}})
        || !titulo(b, filial, 101, QStringLiteral("NF9000"), ent, 410.00, 410.00, hoje.addDays(5), erro, {{"Cod_Vend1", 1}})
        || !titulo(b, filial, 103, QStringLiteral("NF9000"), ent, 120.00, 120.00, hoje.addDays(5), erro, {{"Cod_Vend1", 3}})
        || !titulo(b, filial, 104, QStringLiteral("NF4500"), ent, 100.00, -100.00, hoje.addDays(-2), erro)
        || !baixa(b, filial, 104, QStringLiteral("NF4500"), ent, 1, 100.00, hoje.addDays(-3), erro, hoje.addDays(-3))
        || !baixa(b, filial, 104, QStringLiteral("NF4500"), ent, 2, 100.00, hoje.addDays(-2), erro))
        return false;
    // Undelivered orders of customer 101 (edition 176's "Dia 15" and "dia 30").
    const QDate mes(hoje.year(), hoje.month(), 1);
    for (int p = 1; p <= 2; ++p) {
        if (!insere(b, QStringLiteral("Pdcps.DB"),
                    {{"Filial", filial}, {"SISTEMA", "0"}, {"Num_PdCp", 9000 + p}, {"Cod_Clifor", 101}, {"Situacao", "1"},
                     {"Tipo", "VAL"}, {"Dt_Emissao", mes.addDays(p == 1 ? 4 : 19)}},
                    erro)
            || !insere(b, QStringLiteral("Pdcpi.DB"),
                       {{"Filial", filial}, {"SISTEMA", "0"}, {"Num_PdCp", 9000 + p}, {"Cod_Clifor", 101}, {"Num_Item", 1},
                        {"Quantidade", 10.0 * p}, {"Qt_Entrege", 2.0}, {"Qt_Cancela", 0.0}, {"Preco_Unit", 12.5}},
                       erro))
            return false;
    }
    // Old paid invoices for the purge: 7001 fully paid, 7002 with a cent open on its last title.
    const QDate velha = hoje.addYears(-2);
    for (int nota : {7001, 7002}) {
        const QVariantMap cab{{"Filial", filial}, {"Num_Nota", nota}, {"Tipo_Nota", 1}, {"Cod_Clifor", 105}, {"DT_ENTRADA", velha}};
        QVariantMap item = cab;
        item.insert(QStringLiteral("Num_Item"), 1);
        if (!insere(b, QStringLiteral("NOTAS.DB"), cab, erro) || !insere(b, QStringLiteral("NOTAI.DB"), item, erro))
            return false;
        for (int p = 1; p <= 3; ++p) {
            const QString dup = QStringLiteral("%1/%2").arg(nota).arg(p);
            const double pago = (nota == 7002 && p == 3) ? 99.99 : 100.00;
            if (!titulo(b, filial, 105, dup, velha, 100.00, 100.00 - pago, velha.addMonths(p), erro, {{"Nota", nota}})
                || !baixa(b, filial, 105, dup, velha, 1, pago, velha.addMonths(p), erro, velha.addMonths(p)))
                return false;
        }
    }
    return true;
}

bool CriaEmpresaPenDriveDemo(QString* erro)
{
    const QString pasta = PastaPenDriveComputador;
    if (!BaseDados::criaBasePasta(pasta, erro))
        return false;
    BaseDados b(QStringLiteral("pendrive_demo"));
    if (!b.abrePasta(pasta, erro))
        return false;
    const QDate hoje = QDate::currentDate();
    for (const auto& [cod, nome] : QList<QPair<int, QString>>{{201, QStringLiteral("MERCADO BOA VISTA")},
                                                                {202, QStringLiteral("PADARIA CENTRAL")},
                                                                {950010, QStringLiteral("DISTRIBUIDORA NORTE")}})
        if (!insere(b, QStringLiteral("Clifor.DB"), {{"Filial", 1}, {"Cod_Clifor", cod}, {"NOME", nome}, {"Sistema", cod >= 950000 ? "1" : "0"}}, erro))
            return false;
    if (!titulo(b, 1, 201, QStringLiteral("PD-001"), hoje.addDays(-10), 300.00, 200.00, hoje.addDays(20), erro)
        || !baixa(b, 1, 201, QStringLiteral("PD-001"), hoje.addDays(-10), 1, 100.00, hoje.addDays(-1), erro)
        || !titulo(b, 1, 202, QStringLiteral("PD-002"), hoje.addDays(-5), 150.00, 150.00, hoje.addDays(25), erro)
        || !insere(b, QStringLiteral("Duplicat.DB"),
                   {{"Filial", 1}, {"SISTEMA", "1"}, {"Cod_Clifor", 950010}, {"DUPLICATA", "FN-77"},
                    {"DATA_ENT", hoje.addDays(-3)}, {"DATA_VEN", hoje.addDays(27)}, {"VALOR", 800.00}, {"Saldo", 800.00}},
                   erro))
        return false;
    b.fecha();
    return true;
}
