#include "core/DadosSessao.h"

#include <QSettings>

namespace {
DadosSessao g_padrao;
DadosSessao* g_atual = &g_padrao;
}

DadosSessao& DadosSessao::atual() { return *g_atual; }

void DadosSessao::defineAtual(DadosSessao* s) { g_atual = s ? s : &g_padrao; }

std::optional<bool> LeSimNao(const QString& texto)
{
    const QString t = texto.trimmed().toLower();
    static const QStringList sim{QStringLiteral("s"), QStringLiteral("sim"), QStringLiteral("yes"), QStringLiteral("true"),
                                 QStringLiteral("1"), QStringLiteral("on")};
    static const QStringList nao{QStringLiteral("n"), QStringLiteral("não"), QStringLiteral("nao"), QStringLiteral("no"),
                                 QStringLiteral("false"), QStringLiteral("0"), QStringLiteral("off")};
    if (sim.contains(t))
        return true;
    if (nao.contains(t))
        return false;
    return std::nullopt;
}

QString DadosSessao::carregaConfiguracao(const QString& arquivoIni)
{
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sessao"));
    QStringList invalidos;
    auto texto = [&](const char* k, QString& v) { v = ini.value(QLatin1String(k), v).toString(); };
    auto flag = [&](const char* k, bool& v) {
        const QVariant lido = ini.value(QLatin1String(k));
        if (!lido.isValid())
            return;
        // A list ("a, b") reads as several values: never a yes or a no.
        const QString t = lido.typeId() == QMetaType::QStringList ? lido.toStringList().join(QLatin1Char(',')) : lido.toString();
        if (const std::optional<bool> b = LeSimNao(t))
            v = *b;
        else
            invalidos << QStringLiteral("Valor inválido para %1 na seção [Sessao] de %2: \"%3\" (use S/N, Sim/Não, yes/no, "
                                        "true/false, 1/0 ou on/off)")
                             .arg(QLatin1String(k), arquivoIni, t);
    };
    texto("ModoArredondamento", ModoArredondamento);
    texto("DiretorioImpressao", DiretorioImpressao);
    texto("DiretorioContabilidade", DiretorioContabilidade);
    flag("IntegracaoTef", IntegracaoTef);
    texto("LinkConsultaCadastral", LinkConsultaCadastral);
    texto("BaseWebNome", BaseWebNome);
    texto("BaseWebUsuario", BaseWebUsuario);
    texto("ContaCtbDesagio", ContaCtbDesagio);
    texto("ContaCtbReembolsoCobranca", ContaCtbReembolsoCobranca);
    texto("ContaCtbIof", ContaCtbIof);
    texto("ContaCtbCpmf", ContaCtbCpmf);
    flag("RepeteHistoricoBaixa", RepeteHistoricoBaixa);
    flag("RepeteContaContabilBaixa", RepeteContaContabilBaixa);
    flag("RepeteNegocioBaixa", RepeteNegocioBaixa);
    flag("RepeteTipoPagtoBaixa", RepeteTipoPagtoBaixa);
    flag("SemContaContabilCliente", SemContaContabilCliente);
    flag("EditaListaPrecoCliente", EditaListaPrecoCliente);
    flag("ClienteRevendaPadrao", ClienteRevendaPadrao);
    flag("ExigeNegocioContabil", ExigeNegocioContabil);
    flag("ContrapartidaTotalRetorno", ContrapartidaTotalRetorno);
    texto("PastaRedeLojas51", PastaRedeLojas51);
    texto("PastaRedeLojas167", PastaRedeLojas167);
    texto("FonteLembranca", FonteLembranca);
    // A comma-separated list reads as a list: kept as one text.
    UsuariosTodasLojas = ini.value(QStringLiteral("UsuariosTodasLojas"), UsuariosTodasLojas).toStringList().join(QLatin1Char(','));
    ini.endGroup();
    // BaseWebSenha is never kept in this file: it comes from XEVA_BASEWEB_SENHA.
    BaseWebSenha = qEnvironmentVariable("XEVA_BASEWEB_SENHA");
    return invalidos.join(QLatin1Char('\n'));
}
