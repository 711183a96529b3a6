#include "collection/boleto/EmissaoBoleto.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Tabela.h"

#include <memory>
#include <vector>

namespace {

void etapa(const char* passo) { Etapa(QStringLiteral("boleto"), QString::fromLatin1(passo)); }

}  // namespace

bool ReservaNumerosBoleto(BaseDados& base, int filial, int codBanco, const QString& banco,
                          const QList<ChaveDuplicata>& titulos, const QDate& vencimento, Dinheiro valor,
                          NumerosBoleto* numeros, CamposBoleto* contaLida)
{
    QString erro;
    if (!base.garanteDeclaradas({QStringLiteral("Banco.DB"), QStringLiteral("Duplicat.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The account row's lock first: a registry edit open on it cannot post its old counter back.
    Tabela linha(base, QStringLiteral("Banco.DB"));
    linha.defineFiltro(QStringLiteral("Filial = ? AND Cod_Banco = ?"), {filial, codBanco});
    if (!linha.abre(&erro) || linha.vazia() || !EditaRegistro(linha)) {
        Dialogo().erro(MensagemErroNossoNumero);
        return false;
    }
    // Then every title's: a title open in the registry would post its old Num_Regist back.
    std::vector<std::unique_ptr<Tabela>> travados;
    for (const ChaveDuplicata& t : titulos) {
        auto d = std::make_unique<Tabela>(base, QStringLiteral("Duplicat.DB"));
        d->defineFaixa(t.valores(), t.valores());
        if (!d->abre(&erro) || d->vazia() || !EditaRegistro(*d)) {
            for (auto& outro : travados)
                outro->cancela();
            linha.cancela();
            if (!erro.isEmpty())
                Dialogo().erro(erro);
            return false;
        }
        travados.push_back(std::move(d));
    }
    const auto liberaTitulos = [&] {
        for (auto& d : travados)
            if (d->estado() == Tabela::Estado::Editando)
                d->cancela();
    };
    etapa("travado");
    CamposBoleto conta = CamposBoletoDaLinha(linha);
    conta.numero = banco;
    if (contaLida)
        *contaLida = conta;
    // Refused before anything is drawn.
    NumerosBoleto previsto;
    if (!MontaNumerosBoleto(conta, conta.ultimoNossoNumero + 1, vencimento, valor, &previsto, &erro)) {
        liberaTitulos();
        linha.cancela();
        Dialogo().erro(erro);
        return false;
    }
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        liberaTitulos();
        linha.cancela();
        Dialogo().erro(erro);
        return false;
    }
    const auto falha = [&](const QString& texto) {
        operacao.desfaz();
        liberaTitulos();
        linha.cancela();
        Dialogo().erro(texto);
        return false;
    };
    qint64 n = 0;
    const QString nosso = GeraNossoNumero(base, conta, &n, &erro);
    NumerosBoleto r;
    if (nosso.isEmpty() || !MontaNumerosBoleto(conta, n, vencimento, valor, &r, &erro))
        return falha(erro.isEmpty() ? MensagemErroNossoNumero : erro);
    etapa("sorteado");
    for (auto& d : travados) {
        d->defineValor(QStringLiteral("NUM_REGIST"), r.nossoNumero);
        if (!d->grava(&erro))
            return falha(erro);
    }
    etapa("antesCommit");
    if (!operacao.confirma(&erro))
        return falha(erro);
    etapa("commit");
    linha.cancela();
    if (numeros)
        *numeros = r;
    return true;
}

bool MarcaEmitiuBoleto(BaseDados& base, const QList<ChaveDuplicata>& titulos)
{
    bool ok = true;
    for (const ChaveDuplicata& t : titulos) {
        Tabela d(base, QStringLiteral("Duplicat.DB"));
        d.defineFiltro(ChaveDuplicata::condicao(),
                       t.valores());
        if (!d.abre() || d.vazia() || !EditaRegistro(d)) {
            ok = false;
            continue;
        }
        d.defineValor(QStringLiteral("EmitiuBoleto"), true);
        if (!GravaRegistro(d)) {
            d.cancela();
            ok = false;
        }
    }
    return ok;
}
