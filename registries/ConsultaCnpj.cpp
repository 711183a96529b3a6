/*
 * Holds the CNPJ lookup's text rules and the hook to its window. A window installed once through
 * DefineJanelaConsultaCnpj lives in a function-local static and is called by ConsultaCnpj, while
 * the proof page's text becomes label/value pairs and then the values the customer boxes take. The
 * request page's address comes from the installation's settings file.
 */
#include "registries/ConsultaCnpj.h"

#include "core/Instalacao.h"
#include "core/Rotinas.h"
#include "core/RotinasClifor.h"

#include <QSettings>

namespace {
JanelaConsultaCnpj& janelaCnpj()
{
    // Empty until a window is installed, which makes ConsultaCnpj return false.
    static JanelaConsultaCnpj j;
    return j;
}

const char* const kEnderecoPadrao =
    "http://www.receita.fazenda.gov.br/PessoaJuridica/CNPJ/cnpjreva/Cnpjreva_Solicitacao2.asp";
}

const QStringList& RotulosComprovanteCnpj()
{
    static const QStringList rotulos{
        QStringLiteral("NOME EMPRESARIAL"),
        QStringLiteral("NÚMERO DE INSCRIÇÃO"),
        QStringLiteral("LOGRADOURO"),
        QStringLiteral("NÚMERO"),
        QStringLiteral("COMPLEMENTO"),
        QStringLiteral("CEP"),
        QStringLiteral("BAIRRO/DISTRITO"),
        QStringLiteral("MUNICÍPIO"),
        QStringLiteral("UF"),
        QStringLiteral("SITUAÇÃO CADASTRAL"),
        QStringLiteral("DATA DA SITUAÇÃO CADASTRAL"),
        QStringLiteral("MOTIVO DE SITUAÇÃO CADASTRAL"),
        QStringLiteral("SITUAÇÃO ESPECIAL"),
        QStringLiteral("DATA DA SITUAÇÃO ESPECIAL"),
        QStringLiteral("CÓDIGO E DESCRIÇÃO DA ATIVIDADE ECONÔMICA PRINCIPAL"),
        QStringLiteral("CÓDIGO E DESCRIÇÃO DAS ATIVIDADES ECONÔMICAS SECUNDÁRIAS"),
    };
    return rotulos;
}

QMap<QString, QString> LeComprovanteCnpj(const QString& texto)
{
    QString normalizado = texto;
    // CRLF becomes LF before lone CR does, so each line ending splits exactly once and no empty
    // line appears between two lines.
    normalizado.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    QStringList linhas = normalizado.split(QLatin1Char('\n'));
    if (linhas.size() > 1 && linhas.constLast().isEmpty())
        linhas.removeLast();
    QMap<QString, QString> r;
    // Stops one line before the end, so a label on the last line gets no value; insert replaces an
    // earlier value of the same label.
    for (int i = 0; i + 1 < linhas.size(); ++i) {
        const QString linha = linhas.at(i).trimmed();
        if (RotulosComprovanteCnpj().contains(linha))
            r.insert(linha, linhas.at(i + 1).trimmed());
    }
    return r;
}

DadosCnpj CopiaDadosCnpj(const QMap<QString, QString>& lidos)
{
    const auto sem = [](QString t, const QString& tirar) {
        for (const QChar c : tirar)
            t.remove(c);
        return t;
    };
    DadosCnpj d;
    // Each listed character is removed wherever it stands, e.g. a postcode "90.010-150" becomes
    // "90010150".
    d.cnpj = sem(lidos.value(QStringLiteral("NÚMERO DE INSCRIÇÃO")), QStringLiteral("./-"));
    d.nome = lidos.value(QStringLiteral("NOME EMPRESARIAL"));
    d.endereco = lidos.value(QStringLiteral("LOGRADOURO"));
    d.numero = SoDigitos(lidos.value(QStringLiteral("NÚMERO")));
    d.complemento = lidos.value(QStringLiteral("COMPLEMENTO"));
    d.bairro = lidos.value(QStringLiteral("BAIRRO/DISTRITO"));
    d.cep = sem(lidos.value(QStringLiteral("CEP")), QStringLiteral(".-"));
    d.cidade = lidos.value(QStringLiteral("MUNICÍPIO"));
    d.estado = lidos.value(QStringLiteral("UF"));
    return d;
}

QString EnderecoConsultaCnpj()
{
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    const QString endereco =
        ini.value(QStringLiteral("ConsultaCnpj/Endereco"), QString::fromLatin1(kEnderecoPadrao)).toString().trimmed();
    return EnderecoWebValido(endereco) ? endereco : QString();
}

void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela) { janelaCnpj() = std::move(janela); }

bool ConsultaCnpj(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca)
{
    // Counts characters, not digits, so a CNPJ still holding dots is refused; an absent marca is
    // replaced by one that does nothing, so the window can always call it.
    if (cnpj.size() != 14 || !janelaCnpj())
        return false;
    janelaCnpj()(cnpj, mostraCopiar, marca ? marca : MarcaDadosCnpj([](const DadosCnpj&) {}));
    return true;
}
