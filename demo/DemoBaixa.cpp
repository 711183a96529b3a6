#include "DemoBaixa.h"

#include "core/Consulta.h"
#include "core/Tabela.h"

#include <QDate>

namespace {

struct ContaDemo {
    int codigo;
    const char* nome;
};
const ContaDemo kContasContabeis[] = {{1101, "CAIXA"}, {1102, "BANCOS CONTA MOVIMENTO"}, {3305, "JUROS RECEBIDOS"},
                                      {4401, "DESCONTOS CONCEDIDOS"}};
const ContaDemo kNegocios[] = {{1, "VAREJO"}, {2, "ATACADO"}};

bool insere(BaseDados& b, const QString& tabela, int filial, const char* campoCodigo, const char* campoNome,
            const ContaDemo& c, QString* erro)
{
    Tabela t(b, tabela);
    if (!t.abre(erro))
        return false;
    if (t.procuraChave({filial, c.codigo}))
        return true;
    t.insere();
    t.defineValor(QStringLiteral("Filial"), filial);
    t.defineValor(QString::fromLatin1(campoCodigo), c.codigo);
    t.defineValor(QString::fromLatin1(campoNome), QString::fromUtf8(c.nome));
    return t.grava(erro);
}

// Today's cash sales, still open: what "somente avista" of the bulk settlement lists.
struct VendaAvista {
    int cliente;
    const char* numero;
    double valor;
};
const VendaAvista kVendasAvista[] = {{103, "AV-0001", 89.90}, {103, "AV-0002", 45.00}, {104, "AV-0003", 230.50}};

bool insereVendasAvista(BaseDados& b, int filial, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    Tabela t(b, QStringLiteral("Duplicat.DB"));
    if (!t.abre(erro))
        return false;
    for (const VendaAvista& v : kVendasAvista) {
        const QVariantList chave{filial, QStringLiteral("0"), v.cliente, QString::fromLatin1(v.numero), hoje};
        if (t.procuraChave(chave))
            continue;
        t.insere();
        const QStringList campos = t.declaracao().chave;
        for (int i = 0; i < campos.size(); ++i)
            t.defineValor(campos.at(i), chave.at(i));
        t.defineValor(QStringLiteral("DATA_EMI"), hoje);
        t.defineValor(QStringLiteral("DATA_VEN"), hoje);
        t.defineValor(QStringLiteral("TIPO_VCTO"), QStringLiteral("A"));
        t.defineValor(QStringLiteral("VALOR"), v.valor);
        t.defineValor(QStringLiteral("Saldo"), v.valor);
        t.defineValor(QStringLiteral("Dias"), 0);
        t.defineValor(QStringLiteral("TDoc_Cod"), 1);
        t.defineValor(QStringLiteral("Usuario"), QStringLiteral("ADM"));
        if (!t.grava(erro))
            return false;
    }
    return true;
}

}  // namespace

bool PreencheBaixaDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    for (int filial : filiais) {
        Consulta cfg(b, QStringLiteral("UPDATE CRECFG SET Contabil = ?, HistDesc = ? WHERE Filial = ?"),
                     {QStringLiteral("S"), 3, filial});
        if (!cfg.executa(erro))
            return false;
        for (const ContaDemo& c : kContasContabeis)
            if (!insere(b, QStringLiteral("Contas.DB"), filial, "Cod_Reduz", "NOME", c, erro))
                return false;
        for (const ContaDemo& n : kNegocios)
            if (!insere(b, QStringLiteral("NEGOCIO.DB"), filial, "CodNegocio", "DESCRICAO", n, erro))
                return false;
        if (!insereVendasAvista(b, filial, erro))
            return false;
    }
    // Interest is booked to its own account.
    Consulta juros(b, QStringLiteral("UPDATE HISTCC SET Cta_Juros = ? WHERE Cod_Histo = ?"), {3305, 2});
    return juros.executa(erro);
}
