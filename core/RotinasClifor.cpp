/*
 * Routines around customers and suppliers: a municipality code looked up by city name and state,
 * the address of a state's registration page, and a guard before a bank is deleted. The web
 * addresses are read from the installation's configuration and must be http or https with a host.
 * They are opened only through the routine set by DefineAbridorEndereco; while none is set,
 * nothing is opened. The municipality lookup and the bank guard both query the database
 * BaseDados::Norvel() returns, once their tables are declared.
 */
#include "core/RotinasClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/SemAcentos.h"
#include "core/Tabela.h"

#include <QSettings>
#include <QUrl>

namespace {
std::function<bool(const QString&)>& abridor()
{
    static std::function<bool(const QString&)> a;
    return a;
}
}  // namespace

// --- municipality code

QString CodigoMunicipio(const QString& cidade, const QString& uf)
{
    BaseDados& base = BaseDados::Norvel();
    // Either table not declared gives an empty code, the same as a city that is not found.
    if (!base.garanteDeclarada(QStringLiteral("UF.DB")) || !base.garanteDeclarada(QStringLiteral("MUNIC.DB")))
        return {};
    const QVariant coUf = Consulta::escalar(base, QStringLiteral("SELECT coUF FROM UF WHERE SgUF = ?"), {uf.toUpper()});
    const QString prefixo = coUf.toString().trimmed();
    if (prefixo.isEmpty())
        return {};
    // The state's digits are a prefix of its municipalities' codes. The names are kept without
    // accents: "São Paulo" typed with its accent is found as well.
    const QString sql = QStringLiteral("SELECT CoMunicipio FROM MUNIC WHERE CoMunicipio LIKE ? AND NoMunicipio = ? "
                                       "ORDER BY CoMunicipio");
    // The name is first matched as typed, in capitals. When that finds nothing, it is matched
    // again in capitals without accents. ORDER BY makes the lowest code win when several
    // municipalities share the name.
    const QString achado = Consulta::escalar(base, sql, {prefixo + QLatin1Char('%'), cidade.toUpper()}).toString();
    if (!achado.isEmpty())
        return achado;
    return Consulta::escalar(base, sql, {prefixo + QLatin1Char('%'), MaiusculasSemAcentos(cidade)}).toString();
}

// --- state registration pages

namespace {
const QStringList& EstadosSintegra()
{
    static const QStringList l{"RS", "SC", "PR", "SP", "MS", "RJ", "MG", "GO", "ES", "DF", "MT", "BA", "TO", "RO",
                               "AM", "AC", "SE", "AL", "PE", "PB", "RN", "CE", "PI", "MA", "PA", "AP", "RR"};
    return l;
}
}  // namespace

QString EnderecoSintegra(const QString& uf)
{
    const QString sigla = uf.trimmed().toUpper();
    // A state outside this list gets no address, whatever the configuration holds.
    if (!EstadosSintegra().contains(sigla))
        return {};
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sintegra"));
    QString endereco;
    for (const QString& chave : ini.childKeys())
        if (chave.compare(sigla, Qt::CaseInsensitive) == 0)
            endereco = ini.value(chave).toString().trimmed();
    ini.endGroup();
    // Only web pages: an address never becomes a command line.
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return endereco;
}

void DefineAbridorEndereco(std::function<bool(const QString&)> a) { abridor() = std::move(a); }

bool EnderecoWebValido(const QString& endereco)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool AbreEnderecoWeb(const QString& endereco)
{
    // Without an opener set, AbreEnderecoWeb returns false even for a valid address.
    if (!EnderecoWebValido(endereco) || !abridor())
        return false;
    return abridor()(endereco.trimmed());
}

void AbreSintegra(const QString& uf)
{
    const QString endereco = EnderecoSintegra(uf);
    // Whether the opener succeeded is not reported to the caller.
    if (!endereco.isEmpty() && abridor())
        abridor()(endereco);
}

// --- delete guard of a bank

bool PodeExcluirBanco(int filial, int codBanco)
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    auto conta = [&](const QString& arquivo) -> qint64 {
        if (!base.garanteDeclarada(arquivo, &erro))
            return -1;
        const QVariant n = Consulta::escalar(
            base, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Filial = ? AND Cod_Banco = ?").arg(NomeTabelaSql(arquivo)),
            {filial, codBanco}, &erro);
        // -1 marks a table that could not be declared or counted, as opposed to a count of zero.
        return n.isValid() ? n.toLongLong() : -1;
    };
    const qint64 baixas = conta(QStringLiteral("BAIXADPL.DB"));
    // The titles are counted only when the settlements were counted, so `erro` holds the first
    // failure.
    const qint64 titulos = baixas < 0 ? -1 : conta(QStringLiteral("Duplicat.DB"));
    if (baixas < 0 || titulos < 0) {
        // A bank whose use cannot be counted is not deleted.
        Dialogo().erro(QStringLiteral("Erro ao verificar o uso do banco:\n") + erro);
        return false;
    }
    // Both counts are shown even when only one of them is above zero.
    if (baixas > 0 || titulos > 0) {
        Dialogo().mensagem(
            QStringLiteral("Uma ou mais ocorrências impedem que o BANCO seja excluido : \n\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de baixa de duplicatas...").arg(baixas)
            + QStringLiteral("\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de duplicatas...").arg(titulos));
        return false;
    }
    return true;
}
