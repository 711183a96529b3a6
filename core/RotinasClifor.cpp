#include "core/RotinasClifor.h"

#include "core/BaseDados.h"
#include "core/RelatorioBandas.h"

namespace {
JanelaConsultaCnpj& janelaCnpj()
{
    static JanelaConsultaCnpj j;
    return j;
}
JanelaChequeCartao& janelaCheque()
{
    static JanelaChequeCartao j;
    return j;
}
std::function<bool(const QString&)>& abridor()
{
    static std::function<bool(const QString&)> a;
    return a;
}
}  // namespace

void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = MontaRecibo(data, pagador, declarante, documento, vencimento, valor);
    if (r)
        VisualizaRelatorio(*r);
}

std::unique_ptr<RelatorioBandas> MontaRecibo(const QString&, const QString&, const QString&, const QString&,
                                             const QString&, const QString&)
{
    return std::make_unique<RelatorioBandas>();
}

void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela) { janelaCnpj() = std::move(janela); }

bool ConsultaCnpj(const QString&, bool, DadosCnpj*) { return false; }

void DefineJanelaChequeCartao(JanelaChequeCartao janela) { janelaCheque() = std::move(janela); }

QVariantMap LinhaChequeCartao(const DadosChequeCartao&) { return {}; }

std::optional<QVariantMap> RegistraChequeCartao(const DadosChequeCartao&) { return std::nullopt; }

bool GravaChequeCartao(BaseDados&, const QVariantMap&, QString*) { return true; }

QString CodigoMunicipio(const QString&, const QString&) { return {}; }

bool GravaClifor(const QString&, const QString&, const QString&, const DadosGravaClifor&, int*) { return true; }

void AbreSintegra(const QString&) {}

QString EnderecoSintegra(const QString&) { return {}; }

void DefineAbridorEndereco(std::function<bool(const QString&)> a) { abridor() = std::move(a); }

bool PodeExcluirBanco(int, int) { return true; }

Dinheiro SaldoLimiteCredito(int, int) { return {}; }
