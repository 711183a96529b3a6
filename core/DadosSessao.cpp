#include "core/DadosSessao.h"

#include <QSettings>

namespace {
DadosSessao g_padrao;
DadosSessao* g_atual = &g_padrao;
}

DadosSessao& DadosSessao::atual() { return *g_atual; }

void DadosSessao::defineAtual(DadosSessao* s) { g_atual = s ? s : &g_padrao; }

void DadosSessao::carregaConfiguracao(const QString& arquivoIni)
{
    QSettings ini(arquivoIni, QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sessao"));
    auto texto = [&](const char* k, QString& v) { v = ini.value(QLatin1String(k), v).toString(); };
    auto flag = [&](const char* k, bool& v) { v = ini.value(QLatin1String(k), v).toBool(); };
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
}
