#include "registries/LimiteCredito.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"

#include <QDate>
#include <QHash>

Dinheiro SaldoLimiteCredito(int codClifor, int numNota, int filialCliente)
{
    BaseDados& base = BaseDados::Norvel();
    const int filial = filialCliente < 0 ? Sessao().CodigoFilial : filialCliente;
    QString erro;
    auto falha = [&]() {
        Dialogo().erro(QStringLiteral("Erro ao ler saldo limite crédito cliente\\fornecedor!\n\n") + erro);
        return Dinheiro();
    };
    if (!base.garanteDeclaradas({QStringLiteral("Clifor.DB"), QStringLiteral("Duplicat.DB"),
                                 QStringLiteral("BAIXADPL.DB"), QStringLiteral("HISTCC.DB")}, &erro))
        return falha();

    const QVariant inicio = Consulta::escalar(base, QStringLiteral("SELECT DTINILIMAT FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                              {filial, codClifor}, &erro);
    if (!erro.isEmpty())
        return falha();
    const QDate dtIniLimAt = inicio.toDate();

    QHash<int, QString> historicos;
    Consulta h(base, QStringLiteral("SELECT Cod_Histo, TIPO_HISTO FROM HISTCC"));
    if (!h.executa(&erro))
        return falha();
    while (h.proximo())
        historicos.insert(int(h.inteiro(QStringLiteral("Cod_Histo"))), h.texto(QStringLiteral("TIPO_HISTO")));

    // Settlements of the customer's receivable titles, by title, in key order.
    QHash<QString, QList<std::pair<int, Dinheiro>>> baixas;
    auto chave = [](const QString& dup, const QDate& ent) { return dup + QLatin1Char('|') + ent.toString(Qt::ISODate); };
    Consulta b(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, Cod_Histo, VALOR FROM BAIXADPL "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT, Num_Seq"),
               {filial, QStringLiteral("0"), codClifor});
    if (!b.executa(&erro))
        return falha();
    while (b.proximo())
        baixas[chave(b.texto(QStringLiteral("DUPLICATA")), b.data(QStringLiteral("DATA_ENT")))]
            << std::pair<int, Dinheiro>(int(b.inteiro(QStringLiteral("Cod_Histo"))), b.dinheiro(QStringLiteral("VALOR")));

    Consulta d(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Nota FROM Duplicat "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT"),
               {filial, QStringLiteral("0"), codClifor});
    if (!d.executa(&erro))
        return falha();
    Dinheiro total;
    QString semHistorico;
    while (d.proximo()) {
        // A title without a due date counts as due before any start date.
        const QDate vencimento = d.data(QStringLiteral("DATA_VEN"));
        if (dtIniLimAt.isValid() && (!vencimento.isValid() || vencimento <= dtIniLimAt))
            continue;
        const QString dup = d.texto(QStringLiteral("DUPLICATA"));
        Dinheiro aberto = d.dinheiro(QStringLiteral("VALOR"));
        for (const auto& [histo, valor] : baixas.value(chave(dup, d.data(QStringLiteral("DATA_ENT"))))) {
            auto it = historicos.constFind(histo);
            if (it == historicos.constEnd()) {
                aberto = Dinheiro();
                semHistorico += QStringLiteral("\nDuplicata : ") + dup + QStringLiteral(" *** Histórico : ") + QString::number(histo);
            } else if (it.value() == QLatin1String("1")) {
                aberto -= valor;
            }
        }
        // Invoice 0 is no invoice: titles without one still count.
        if (numNota != 0 && d.inteiro(QStringLiteral("Nota")) == numNota)
            aberto = Dinheiro();
        total += aberto;
    }
    if (!semHistorico.isEmpty())
        Dialogo().erro(QStringLiteral("Historico baixa duplicata não cadastrado:\n") + semHistorico);
    return total;
}
