#include "DemoBaixa.h"

#include "core/Consulta.h"
#include "core/Tabela.h"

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
    }
    // Interest is booked to its own account.
    Consulta juros(b, QStringLiteral("UPDATE HISTCC SET Cta_Juros = ? WHERE Cod_Histo = ?"), {3305, 2});
    return juros.executa(erro);
}
