#include "registries/GravaClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"

bool GravaCliforNaOperacao(BaseDados& base, const QString& filial, const QString& sistema, const QString& codigo,
                           const DadosGravaClifor& dados, int* codigoGravado, QString* erroSaida)
{
    const int fil = filial.trimmed().toInt();
    QString erro;
    int cod = 0;
    if (codigo.trimmed().isEmpty()) {
        // The counter may be stale: the next free code of the class's range, with the counter.
        const int classe = sistema == QLatin1String("1") ? ClasseFornecedores : ClasseClientes;
        cod = ReservaProximoCodigoLivre(base, fil, classe, &erro);
        if (cod <= 0) {
            DefineErro(erroSaida, erro.isEmpty() ? QStringLiteral("Não há código livre na faixa de códigos de %1 da filial %2.")
                                                       .arg(sistema == QLatin1String("1") ? QStringLiteral("fornecedores")
                                                                                         : QStringLiteral("clientes"))
                                                       .arg(fil)
                                                 : QStringLiteral("Não foi possível obter um código livre:\n") + erro);
            return false;
        }
    } else {
        bool ok = false;
        cod = codigo.trimmed().toInt(&ok);
        if (!ok) {
            DefineErro(erroSaida, QStringLiteral("Codigo invalido"));
            return false;
        }
    }

    Tabela t(base, QStringLiteral("Clifor.DB"));
    t.defineFaixa({fil, cod}, {fil, cod});
    bool ok = t.abre(&erro);
    if (ok) {
        if (t.procuraChave({fil, cod}))
            ok = t.edita(&erro);
        else
            t.insere();
    }
    if (ok) {
        auto poe = [&](const char* campo, const QString& v) { t.defineValor(QString::fromLatin1(campo), v); };
        t.defineValor(QStringLiteral("Filial"), fil);
        t.defineValor(QStringLiteral("Cod_Clifor"), cod);
        poe("Sistema", sistema);
        poe("NOME", dados.Nome);
        poe("FANTASIA", dados.Fantasia);
        poe("CGC", dados.CGC);
        poe("INSC_EST", dados.Insc_est);
        poe("ENDERECO", dados.Endereco);
        bool numeroOk = false;
        const int numero = dados.Numero.trimmed().toInt(&numeroOk);
        t.defineValor(QStringLiteral("NUMERO"), numeroOk ? QVariant(numero) : QVariant());
        poe("ESTADO", dados.Estado);
        poe("CIDADE", dados.Cidade);
        poe("COD_CEPEND", dados.Cod_CepEnd);
        poe("BAIRRO", dados.Bairro);
        poe("FAX", dados.Fax);
        poe("TELEFONE1", dados.Telefone1);
        poe("TELEFONE2", dados.Telefone2);
        poe("E_Mail", dados.E_mail);
        poe("Cod_Pais", QStringLiteral("1058"));
        t.defineValor(QStringLiteral("Ativo"), true);
        if (!dados.DDDFone1.isEmpty())
            poe("DDDFone1", dados.DDDFone1);
        if (!dados.DDDFone2.isEmpty())
            poe("DDDFone2", dados.DDDFone2);
        if (!dados.DDDFax.isEmpty())
            poe("DDDFax", dados.DDDFax);
        ok = t.grava(&erro);
        if (!ok)
            t.cancela();
    }
    t.fecha();
    if (!ok) {
        DefineErro(erroSaida, QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    if (codigoGravado)
        *codigoGravado = cod;
    return true;
}

bool GravaClifor(const QString& filial, const QString& sistema, const QString& codigo,
                 const DadosGravaClifor& dados, int* codigoGravado)
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
        Dialogo().erro(QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa()) {
        Dialogo().erro(QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    int cod = 0;
    if (!GravaCliforNaOperacao(base, filial, sistema, codigo, dados, &cod, &erro)) {
        operacao.desfaz();
        Dialogo().erro(erro);
        return false;
    }
    if (!operacao.confirma(&erro)) {
        Dialogo().erro(QStringLiteral("Erro ao gravar o cliente/fornecedor:\n") + erro);
        return false;
    }
    if (codigoGravado)
        *codigoGravado = cod;
    return true;
}
