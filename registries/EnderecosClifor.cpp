#include "registries/EnderecosClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

namespace {

const QString kEndereco = QStringLiteral("Endereco.DB");
const QString kTelefone = QStringLiteral("Telefone.db");

const QStringList kTabelas{kEndereco, kTelefone};

// Inside an open transaction: the row of `arquivo` with key `chave` + number `*codigo`
// (0: the next number of that key) takes `valores`.
bool gravaNumerado(BaseDados& base, const QString& arquivo, const QStringList& campos, const QVariantList& chave,
                   const QVariantMap& valores, int* codigo, QString* erro)
{
    Tabela t(base, arquivo);
    if (!t.abre(erro))
        return false;
    if (*codigo > 0) {
        if (!t.procuraChave(chave + QVariantList{*codigo}) || !t.edita(erro)) {
            if (erro && erro->isEmpty())
                *erro = QStringLiteral("Registro não encontrado");
            return false;
        }
    } else {
        QString where;
        for (const QString& c : campos)
            where += (where.isEmpty() ? QStringLiteral(" WHERE ") : QStringLiteral(" AND ")) + c + QStringLiteral(" = ?");
        *codigo = Consulta::escalar(base, QStringLiteral("SELECT MAX(Codigo) FROM ") + NomeTabelaSql(arquivo) + where, chave)
                      .toInt()
            + 1;
        t.insere();
        for (int i = 0; i < campos.size(); ++i)
            t.defineValor(campos.at(i), chave.at(i));
    }
    for (auto it = valores.begin(); it != valores.end(); ++it)
        if (!campos.contains(it.key(), Qt::CaseInsensitive) && it.key().compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0)
            t.defineValor(it.key(), it.value());
    t.defineValor(QStringLiteral("Codigo"), *codigo);
    if (!t.grava(erro)) {
        t.cancela();
        return false;
    }
    return true;
}

}  // namespace

int ProximoCodigoEndereco(BaseDados& base, int filial, int cliente)
{
    if (!base.garanteDeclaradas(kTabelas))
        return 1;
    return Consulta::escalar(base, QStringLiteral("SELECT MAX(Codigo) FROM ENDERECO WHERE Filial = ? AND Cod_Clifor = ?"),
                             {filial, cliente})
               .toInt()
        + 1;
}

namespace {

// A new number taken by another desk between the read and the post is drawn again.
bool gravaComNovaTentativa(BaseDados& base, const QString& arquivo, const QStringList& campos, const QVariantList& chave,
                           const QVariantMap& valores, int* codigo)
{
    const bool novo = *codigo <= 0;
    QString erro;
    for (int tentativa = 0;; ++tentativa) {
        erro.clear();
        if (novo)
            *codigo = 0;
        GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa() && gravaNumerado(base, arquivo, campos, chave, valores, codigo, &erro);
        if (ok)
            ok = operacao.confirma(&erro);
        if (ok)
            return true;
        operacao.desfaz();
        if (!novo || tentativa >= 2)
            break;
    }
    Dialogo().erro(erro);
    return false;
}

}  // namespace

bool GravaEnderecoClifor(BaseDados& base, const QVariantMap& valores, int* codigo)
{
    QString erro;
    if (!base.garanteDeclaradas(kTabelas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const QVariantList chave{valores.value(QStringLiteral("Filial")), valores.value(QStringLiteral("Cod_Clifor"))};
    return gravaComNovaTentativa(base, kEndereco, {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor")}, chave, valores,
                                 codigo);
}

bool GravaTelefoneClifor(BaseDados& base, const QVariantMap& valores, int* codigo)
{
    QString erro;
    if (!base.garanteDeclaradas(kTabelas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    const QVariantList chave{valores.value(QStringLiteral("Filial")), valores.value(QStringLiteral("Cod_Clifor")),
                             valores.value(QStringLiteral("Cod_End"))};
    // A phone hangs on an address of the customer; without one it would belong to nobody.
    if (!Consulta::escalar(base, QStringLiteral("SELECT 1 FROM ENDERECO WHERE Filial = ? AND Cod_Clifor = ? AND Codigo = ?"), chave)
             .isValid()) {
        Dialogo().erro(QStringLiteral("Cadastre um endereço para o cliente antes dos telefones."));
        return false;
    }
    return gravaComNovaTentativa(base, kTelefone,
                                 {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("Cod_End")}, chave,
                                 valores, codigo);
}

bool ExcluiEnderecoClifor(BaseDados& base, int filial, int cliente, int codigo)
{
    QString erro;
    if (!base.garanteDeclaradas(kTabelas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    const bool ok = operacao.ativa()
        && base.executa(QStringLiteral("DELETE FROM TELEFONE WHERE Filial = ? AND Cod_Clifor = ? AND Cod_End = ?"),
                        {filial, cliente, codigo}, &erro)
        && base.executa(QStringLiteral("DELETE FROM ENDERECO WHERE Filial = ? AND Cod_Clifor = ? AND Codigo = ?"),
                        {filial, cliente, codigo}, &erro)
        && operacao.confirma(&erro);
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(erro);
    }
    return ok;
}

bool ExcluiTelefoneClifor(BaseDados& base, int filial, int cliente, int codEnd, int codigo)
{
    QString erro;
    const bool ok = base.garanteDeclaradas(kTabelas, &erro)
        && base.executa(QStringLiteral("DELETE FROM TELEFONE WHERE Filial = ? AND Cod_Clifor = ? AND Cod_End = ? AND Codigo = ?"),
                        {filial, cliente, codEnd, codigo}, &erro);
    if (!ok)
        Dialogo().erro(erro);
    return ok;
}
