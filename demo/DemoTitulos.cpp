#include "DemoTitulos.h"

#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDate>
#include <QTime>
#include <iterator>

namespace {

// Codes of the registries' demo (DemoRegistros), filled before the titles: history 1 reduces
// the balance, history 2 (interest) does not; document type 1 is the duplicata; salespeople
// 1 to 3 of every branch.
constexpr int kHistPagamento = 1;
constexpr int kHistJuros = 2;
constexpr int kTipoDocumento = 1;
constexpr int kVendedores = 3;

struct BaixaDemo {
    double valor;
    int diasAposVencimento;
    int historico;
};

struct TituloDemo {
    const char* sistema;
    int cliente;
    const char* numero;
    double valor;
    int vencimentoDesdeHoje;
    int banco;
    QList<BaixaDemo> baixas;
    const char* observacao;
    const char* registro = nullptr;  // the bank's registration number
    bool aVista = false;             // a cash sale entered today (TIPO_VCTO "A")
};

// Customers 101-105 (receivables) and suppliers 60001-60003, 90001 (payables) of the
// customers' demo; every colour of the title list shows in both ledgers.
const TituloDemo kTitulos[] = {
    {"0", 101, "NF1001", 1500.00, -40, 1, {{1500.00, 2, kHistPagamento}}, "Pago com atraso de 2 dias"},
    {"0", 101, "NF1002", 800.00, 15, 1, {}, nullptr, "00012345"},
    {"0", 101, "NF1003", 600.00, 0, 3, {}, "Cliente avisado por telefone", "00012346"},
    {"0", 102, "NF2001", 1200.00, -10, 2, {{500.00, -1, kHistPagamento}, {20.00, 5, kHistJuros}}, nullptr, "00012347"},
    {"0", 102, "NF2002", 450.00, -25, 2, {}, "Enviar para cobrança", "00012348"},
    {"0", 102, "NF2003", 700.00, 20, 2, {}, nullptr, "00012349"},
    {"0", 103, "NF3001", 300.00, 30, 4, {}, nullptr},
    {"0", 103, "AV3101", 89.90, 0, 4, {}, nullptr, nullptr, true},
    {"0", 104, "AV4101", 149.00, 0, 1, {}, nullptr, nullptr, true},
    {"0", 103, "NF3002", 300.00, -5, 4, {{300.00, -2, kHistPagamento}}, nullptr},
    {"0", 104, "NF4001", 980.00, 0, 1, {{480.00, -3, kHistPagamento}}, nullptr},
    {"0", 105, "NF5001/1", 3000.00, -30, 3, {{3000.00, 0, kHistPagamento}}, nullptr},
    {"0", 105, "NF5001/2", 3000.00, 0, 3, {}, nullptr},
    {"0", 105, "NF5001/3", 3000.00, 30, 3, {}, nullptr},
    {"1", 60001, "FI-7781", 5400.00, -20, 1, {{5400.00, 0, kHistPagamento}}, nullptr},
    {"1", 60001, "FI-7782", 5400.00, 10, 1, {}, nullptr},
    {"1", 60002, "PC-120", 380.00, -3, 2, {}, "Aguardando nota corrigida"},
    {"1", 60003, "ENERGIA-11", 920.00, 0, 4, {}, nullptr},
    {"1", 90001, "COND-11", 1100.00, -35, 3, {{600.00, 1, kHistPagamento}}, nullptr},
};

bool falhou(Tabela& t, QString* erro)
{
    t.cancela();
    if (erro && erro->isEmpty())
        *erro = t.nome();
    return false;
}

}  // namespace

bool PreencheTitulosDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    Tabela titulos(b, QStringLiteral("Duplicat.DB"));
    Tabela baixas(b, QStringLiteral("BAIXADPL.DB"));
    Tabela obs(b, QStringLiteral("ObserDupli.DB"));
    if (!titulos.abre(erro) || !baixas.abre(erro) || !obs.abre(erro))
        return false;
    for (int filial : filiais) {
        for (const TituloDemo& d : kTitulos) {
            const QDate venc = hoje.addDays(d.vencimentoDesdeHoje);
            const QDate entrada = d.aVista ? venc : venc.addDays(-30);
            const ChaveDuplicata k{filial, QString::fromLatin1(d.sistema), d.cliente, QString::fromLatin1(d.numero),
                                   entrada};
            titulos.insere();
            const QVariantList chave = k.valores();
            const QStringList campos = titulos.declaracao().chave;
            for (int i = 0; i < campos.size(); ++i)
                titulos.defineValor(campos.at(i), chave.at(i));
            titulos.defineValor(QStringLiteral("DATA_EMI"), entrada);
            titulos.defineValor(QStringLiteral("DATA_VEN"), venc);
            titulos.defineValor(QStringLiteral("Data_VcOri"), venc);
            titulos.defineValor(QStringLiteral("TIPO_VCTO"), d.aVista ? QStringLiteral("A") : QStringLiteral(" "));
            if (d.registro)
                titulos.defineValor(QStringLiteral("NUM_REGIST"), QString::fromLatin1(d.registro));
            titulos.defineValor(QStringLiteral("VALOR"), d.valor);
            titulos.defineValor(QStringLiteral("Saldo"), d.valor);
            titulos.defineValor(QStringLiteral("Dias"), 0);
            titulos.defineValor(QStringLiteral("Cod_Banco"), d.banco);
            titulos.defineValor(QStringLiteral("TDoc_Cod"), kTipoDocumento);
            titulos.defineValor(QStringLiteral("Cod_Histo"), kHistPagamento);
            titulos.defineValor(QStringLiteral("Usuario"), QStringLiteral("ADM"));
            if (k.sistema == QLatin1String("0")) {
                titulos.defineValor(QStringLiteral("Cod_Vend1"), 1 + d.cliente % kVendedores);
                // A second salesperson sharing the sale, at half the rate.
                titulos.defineValor(QStringLiteral("Cod_Vend2"), 1 + (d.cliente + 1) % kVendedores);
                titulos.defineValor(QStringLiteral("COMISS2"), 2.5);
            }
            if (!titulos.grava(erro))
                return falhou(titulos, erro);
            for (const BaixaDemo& x : d.baixas) {
                const QDate pagamento = venc.addDays(x.diasAposVencimento);
                baixas.insere();
                for (int i = 0; i < campos.size(); ++i)
                    baixas.defineValor(campos.at(i), chave.at(i));
                baixas.defineValor(QStringLiteral("Num_Seq"), ProximaSequenciaBaixa(b, k));
                baixas.defineValor(QStringLiteral("DATA_PAG"), pagamento);
                baixas.defineValor(QStringLiteral("DATA_CON"), pagamento);
                baixas.defineValor(QStringLiteral("DATA_LANC"), pagamento);
                baixas.defineValor(QStringLiteral("Hora_Lanc"), QTime(10, 30));
                baixas.defineValor(QStringLiteral("VALOR"), x.valor);
                baixas.defineValor(QStringLiteral("Cod_Histo"), x.historico);
                baixas.defineValor(QStringLiteral("TipoBaixa"),
                                   x.historico == kHistJuros ? QStringLiteral("J") : QStringLiteral("B"));
                baixas.defineValor(QStringLiteral("Cod_Banco"), d.banco);
                baixas.defineValor(QStringLiteral("TDoc_Cod"), kTipoDocumento);
                baixas.defineValor(QStringLiteral("PAGOVEND"), QStringLiteral("ADM"));
                if (!baixas.grava(erro))
                    return falhou(baixas, erro);
            }
            if (d.observacao) {
                obs.insere();
                for (int i = 0; i < campos.size(); ++i)
                    obs.defineValor(campos.at(i), chave.at(i));
                obs.defineValor(QStringLiteral("Observacao"), QString::fromUtf8(d.observacao));
                if (!obs.grava(erro))
                    return falhou(obs, erro);
            }
            if (!GravaChaveDois(b, k, venc, erro) || !RecalculaSaldoDuplicata(k, &b))
                return false;
        }
    }
    return true;
}
