#include "DemoFluxoCaixa.h"

#include "cash/EdicoesCaixa.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

#include <QDate>

namespace {

// Codes of the registries' and customers' demo: histories 1 (payment), 2 (interest) and 3
// (discount), document type 1, banks 1 to 4, chart accounts 5 and 6 (receivables) and 14 and
// 15 (payables), customers 101-105 and suppliers 60001-60003.
const int kDiasBanco[] = {1, 2, 0, 3};
const int kClientes[] = {101, 102, 103, 104, 105};
const int kFornecedores[] = {60001, 60002, 60003};
const char* const kBandeiras[] = {"MASTERCARD", "VISA", "ELO"};

bool falha(Tabela& t, QString* erro)
{
    t.cancela();
    if (erro && erro->isEmpty())
        *erro = t.nome() + QStringLiteral(": ") + t.ultimoErro();
    return false;
}

}  // namespace

namespace {
bool preenche(BaseDados& b, const QList<int>& filiais, const QList<int>& filiaisEdicao90, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Banco.DB"), QStringLiteral("Duplicat.DB"),
                              QStringLiteral("BAIXADPL.DB"), QStringLiteral("SLDAPLIC.DB"),
                              QStringLiteral("PREVCARTAOCREDITO.DB")}, erro))
        return false;
    const QDate hoje = QDate::currentDate();
    for (int filial : filiais)
        for (int i = 0; i < 4; ++i) {
            Consulta u(b, QStringLiteral("UPDATE Banco SET DIA_ACREC = ? WHERE Filial = ? AND Cod_Banco = ?"), {kDiasBanco[i], filial, i + 1});
            if (!u.executa(erro))
                return false;
        }
    Tabela titulos(b, QStringLiteral("Duplicat.DB"));
    Tabela baixas(b, QStringLiteral("BAIXADPL.DB"));
    Tabela aplic(b, QStringLiteral("SLDAPLIC.DB"));
    Tabela cartoes(b, QStringLiteral("PREVCARTAOCREDITO.DB"));
    if (!titulos.abre(erro) || !baixas.abre(erro) || !aplic.abre(erro) || !cartoes.abre(erro))
        return false;
    const QStringList campos = titulos.declaracao().chave;
    const QDate inicio = hoje.addDays(-182);
    for (int filial : filiais) {
        // One receivable every day and one payable every other day of the year; those already
        // due are settled (some late, some with interest, some with a discount).
        for (int n = 0; n < 365; ++n) {
            for (int sistema = 0; sistema < 2; ++sistema) {
                if (sistema == 1 && n % 2)
                    continue;
                const QDate venc = inicio.addDays(n);
                const int cliente = sistema == 0 ? kClientes[n % 5] : kFornecedores[n % 3];
                const ChaveDuplicata k{filial, QString::number(sistema), cliente,
                                       QStringLiteral("FC%1").arg(n + 1, 4, 10, QLatin1Char('0')), venc.addDays(-30)};
                const double valor = sistema == 0 ? 250.0 + (n * 37) % 900 : 400.0 + (n * 53) % 1500;
                titulos.insere();
                const QVariantList chave = k.valores();
                for (int i = 0; i < campos.size(); ++i)
                    titulos.defineValor(campos.at(i), chave.at(i));
                titulos.defineValor(QStringLiteral("DATA_EMI"), k.dataEnt);
                titulos.defineValor(QStringLiteral("DATA_VEN"), venc);
                titulos.defineValor(QStringLiteral("Data_VcOri"), venc);
                titulos.defineValor(QStringLiteral("VALOR"), valor);
                titulos.defineValor(QStringLiteral("Saldo"), valor);
                titulos.defineValor(QStringLiteral("Cod_Banco"), 1 + n % 4);
                titulos.defineValor(QStringLiteral("TDoc_Cod"), 1);
                titulos.defineValor(QStringLiteral("Cod_Histo"), 1);
                titulos.defineValor(QStringLiteral("Reduzido"), sistema == 0 ? 5 + n % 2 : 14 + n % 2);
                titulos.defineValor(QStringLiteral("Usuario"), QStringLiteral("ADM"));
                if (!titulos.grava(erro))
                    return falha(titulos, erro);
                if (venc >= hoje || n % 7 == 3)
                    continue;  // open, and every seventh past title left overdue
                struct Parte {
                    double valor;
                    int historico;
                };
                QList<Parte> partes{{valor, 1}};
                if (n % 5 == 1)
                    partes = {{valor, 1}, {12.5, 2}};
                else if (n % 5 == 2)
                    partes = {{valor - 10.0, 1}, {10.0, 3}};
                int seq = 1;
                for (const Parte& p : partes) {
                    const QDate pag = venc.addDays(n % 3 == 0 ? 4 : 0);
                    baixas.insere();
                    for (int i = 0; i < campos.size(); ++i)
                        baixas.defineValor(campos.at(i), chave.at(i));
                    baixas.defineValor(QStringLiteral("Num_Seq"), seq++);
                    baixas.defineValor(QStringLiteral("DATA_PAG"), pag);
                    baixas.defineValor(QStringLiteral("DATA_CON"), pag);
                    baixas.defineValor(QStringLiteral("DATA_LANC"), pag);
                    baixas.defineValor(QStringLiteral("VALOR"), p.valor);
                    baixas.defineValor(QStringLiteral("Cod_Histo"), p.historico);
                    baixas.defineValor(QStringLiteral("TipoBaixa"), p.historico == 2 ? QStringLiteral("J")
                                                                   : p.historico == 3 ? QStringLiteral("D")
                                                                                       : QStringLiteral("B"));
                    baixas.defineValor(QStringLiteral("Cod_Banco"), 1 + n % 4);
                    baixas.defineValor(QStringLiteral("TDoc_Cod"), 1);
                    if (!baixas.grava(erro))
                        return falha(baixas, erro);
                }
                if (!RecalculaSaldoDuplicata(k, &b))
                    return false;
            }
        }
        // Investment balances each Monday of the coming two months, in two banks.
        for (QDate d = hoje.addDays(1 - hoje.dayOfWeek()); d <= hoje.addDays(60); d = d.addDays(7))
            for (int banco : {1, 3}) {
                aplic.insere();
                aplic.defineValor(QStringLiteral("Filial"), filial);
                aplic.defineValor(QStringLiteral("Data"), d);
                aplic.defineValor(QStringLiteral("Cod_Banco"), banco);
                aplic.defineValor(QStringLiteral("Valor"), 10000.0 * banco + d.day() * 100.0);
                if (!aplic.grava(erro))
                    return falha(aplic, erro);
            }
        // Card instalments of three brands over the next month.
        for (int n = 0; n < 30; ++n) {
            cartoes.insere();
            cartoes.defineValor(QStringLiteral("Filial"), filial);
            cartoes.defineValor(QStringLiteral("Bandeira"), QString::fromLatin1(kBandeiras[n % 3]));
            cartoes.defineValor(QStringLiteral("Dt_Entrada"), hoje.addDays(-n));
            cartoes.defineValor(QStringLiteral("Vencimento"), hoje.addDays(30 - n));
            cartoes.defineValor(QStringLiteral("Num_Nota"), 5000 + n);
            cartoes.defineValor(QStringLiteral("Cod_Clifor"), kClientes[n % 5]);
            cartoes.defineValor(QStringLiteral("Parcela"), QStringLiteral("%1/3").arg(1 + n % 3));
            cartoes.defineValor(QStringLiteral("Valor"), 95.0 + (n * 17) % 300);
            if (!cartoes.grava(erro))
                return falha(cartoes, erro);
        }
    }
    // The edition-90 cash balance: the pseudo-bank's account and its row on the coming Mondays.
    Tabela banco(b, QStringLiteral("Banco.DB"));
    if (!banco.abre(erro))
        return false;
    for (int filial : filiaisEdicao90) {
        banco.insere();
        banco.defineValor(QStringLiteral("Filial"), filial);
        banco.defineValor(QStringLiteral("Cod_Banco"), BancoSaldoCaixa);
        banco.defineValor(QStringLiteral("NOME"), QStringLiteral("SALDO DE CAIXA"));
        banco.defineValor(QStringLiteral("ABREV"), QStringLiteral("CAIXA"));
        if (!banco.grava(erro))
            return falha(banco, erro);
        for (QDate d = hoje.addDays(8 - hoje.dayOfWeek()); d <= hoje.addDays(60); d = d.addDays(14)) {
            aplic.insere();
            aplic.defineValor(QStringLiteral("Filial"), filial);
            aplic.defineValor(QStringLiteral("Data"), d);
            aplic.defineValor(QStringLiteral("Cod_Banco"), BancoSaldoCaixa);
            aplic.defineValor(QStringLiteral("Valor"), 25000.0);
            if (!aplic.grava(erro))
                return falha(aplic, erro);
        }
    }
    return true;
}
}  // namespace

// One transaction: a year of titles is written at once.
bool PreencheFluxoCaixaDemo(BaseDados& b, const QList<int>& filiais, const QList<int>& filiaisEdicao90, QString* erro)
{
    GuardaOperacao operacao(b, erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return false;
    if (!preenche(b, filiais, filiaisEdicao90, erro)) {
        operacao.desfaz();
        return false;
    }
    return operacao.confirma(erro);
}
