#include "collection/remittance/RemBrasil400.h"

#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemCnab400.h"

namespace {
bool seteDigitos(const ContaBanco& c) { return c.contBc.trimmed().size() > 6; }

// Digits, with an "X" allowed as the last (check) character.
bool numeroConta(const QString& t)
{
    if (t.isEmpty())
        return false;
    for (int i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        const bool digito = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        if (!digito && !(i == t.size() - 1 && (c == QLatin1Char('X') || c == QLatin1Char('x'))))
            return false;
    }
    return true;
}

QString digitoConta(const ContaBanco& c) { return c.dvCc.trimmed(); }

// The account and its digit as both records write them: the digit from "Dv Cc", or, that blank,
// the account's own last character (accounts typed so before "Dv Cc" was read).
bool contaValida(const ContaBanco& c)
{
    const QString dv = digitoConta(c);
    if (dv.isEmpty())
        return c.bcoConta.size() >= 2 && c.bcoConta.size() <= 9 && numeroConta(c.bcoConta);
    return !c.bcoConta.isEmpty() && c.bcoConta.size() <= 8 && SoDigitosOuVazio(c.bcoConta) && dv.size() == 1
           && numeroConta(QStringLiteral("0") + dv);
}

QString contaComDigito(const ContaBanco& c)
{
    const QString dv = digitoConta(c);
    return dv.isEmpty() ? c.bcoConta.rightJustified(9, QLatin1Char('0'))
                        : c.bcoConta.rightJustified(8, QLatin1Char('0')) + dv;
}

// A CGC as branches store it: digits, maybe with its punctuation.
bool cgcPontuado(const QString& t)
{
    for (QChar c : t)
        if (!(c.isDigit() && c.unicode() < 128) && c != QLatin1Char('.') && c != QLatin1Char('/')
            && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return false;
    return true;
}
}  // namespace

QString RemBrasil400::PrefixoTitulo(const QString& carteira)
{
    const QString c = carteira.trimmed();
    if (c == QLatin1String("11") || c == QLatin1String("13") || c == QLatin1String("15") || c == QLatin1String("17"))
        return QStringLiteral("AI ");
    if (c == QLatin1String("12"))
        return QStringLiteral("AIU");
    if (c == QLatin1String("31") || c == QLatin1String("51"))
        return QStringLiteral("SD ");
    return QStringLiteral("   ");
}

QString RemBrasil400::confereConta(const ContaBanco& conta, const FilialRemessa& filial) const
{
    if (conta.agencia.size() != 5 || !numeroConta(conta.agencia))
        return QStringLiteral("Agencia: deve ter 5 algarismos, a agência com o seu dígito (este leiaute não lê \"Dv Ag\").");
    if (!contaValida(conta))
        return QStringLiteral("Conta Corrente: a conta, até 8 algarismos, e o seu dígito (algarismo ou X) em \"Dv Cc\"; "
                              "por exemplo 123456 e 7 para a conta 123456-7.");
    const QString convenio = conta.contBc;
    if ((convenio.size() != 6 && convenio.size() != 7) || !SoDigitosOuVazio(convenio))
        return QStringLiteral("Numero Convenio: deve ter 6 ou 7 algarismos.");
    if (!cgcPontuado(filial.cgc) || SoDigitosArquivo(filial.cgc).size() > 14)
        return QStringLiteral("CGC da empresa: só algarismos e pontuação, até 14 algarismos.");
    return QString();
}

QStringList RemBrasil400::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    const ContaBanco& c = *v.conta;
    m_convenioSeteDigitos = seteDigitos(c);
    LinhaFixa l;
    l.constante(QStringLiteral("01REMESSA01COBRANCA       "))
        .texto(c.agencia, 5)
        .constante(contaComDigito(c))
        .constante(*m_convenioSeteDigitos ? QStringLiteral("000000") : c.contBc.left(6))
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("001BANCO DO BRASIL"))
        .constante(ctx.DataArquivo)
        .numero(ctx.NumeroRemessa, 7)
        .brancos(22)
        .texto(*m_convenioSeteDigitos ? c.contBc.left(7) : QString(), 7)
        .brancos(258)
        .constante(QStringLiteral("000001"));
    l.maiusculas();
    return {l.linha()};
}

QStringList RemBrasil400::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    const PessoaRemessa& cli = *v.cliente;
    const QString cgcFilial = SoDigitosArquivo(v.filial->cgc);
    if (cgcFilial.isEmpty()) {
        *recusa = QStringLiteral("Empresa sem o CGC Cadastrado ");
        return {};
    }
    const QString cgcCliente = SoDigitosArquivo(cli.cgc);
    if (cgcCliente.isEmpty()) {
        *recusa = QStringLiteral("Cliente sem CGC Cadastrado ")
                  + QStringLiteral("%1").arg(t.chave.codClifor, 6, 10, QLatin1Char('0')) + QStringLiteral(" - ")
                  + t.chave.duplicata;
        return {};
    }
    if (!m_convenioSeteDigitos)
        m_convenioSeteDigitos = seteDigitos(c);
    const bool sete = *m_convenioSeteDigitos;
    const QString uso = UsoDaEmpresa(t.chave.filial, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt, true);
    const bool desconto = ctx.Tipo == TipoInstrucao::Desconto;

    LinhaFixa l;
    l.constante(sete ? QStringLiteral("7") : QStringLiteral("1"))
        .constante(cgcFilial.size() == 14 ? QStringLiteral("02") : QStringLiteral("01"))
        .cgc(cgcFilial)
        .textoMinimo(c.agencia, 5)
        .constante(contaComDigito(c));
    if (sete) {
        l.textoMinimo(c.contBc, 7)
            .constante(uso)
            .constante(t.numRegist.isEmpty() ? QString(17, QLatin1Char('0')) : t.numRegist.left(17).leftJustified(17))
            .constante(QStringLiteral("0000"))
            .brancos(4)
            .constante(PrefixoTitulo(c.codCar))
            .constante(QStringLiteral("0190"))
            .constante(QStringLiteral("000000"));
    } else {
        l.textoMinimo(c.contBc, 6)
            .constante(uso)
            .constante(t.numRegist.isEmpty() ? QString(12, QLatin1Char('0')) : t.numRegist.left(12).leftJustified(12))
            .constante(QStringLiteral("0000"))
            .brancos(4)
            .constante(PrefixoTitulo(c.codCar))
            .constante(QStringLiteral("0190"))
            .constante(QStringLiteral("00000"))
            .constante(QStringLiteral("0"))
            .constante(QStringLiteral("000000"));
    }
    l.brancos(5)
        .textoMinimo(c.codCar, 2)
        .constante(ctx.OcorrenciaInstrucao != 0 ? QStringLiteral("%1").arg(ctx.OcorrenciaInstrucao, 2, 10, QLatin1Char('0'))
                                                : c.codOco.leftJustified(2))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("001"))
        .constante(QStringLiteral("00000"))
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(t.instrBanc != 0 ? QStringLiteral("%1").arg(t.instrBanc, 2, 10, QLatin1Char('0')) : c.instr1.leftJustified(2))
        .textoMinimo(c.instr2, 2)
        .valor(ctx.ValorMora, 13)
        .constante(desconto ? ctx.DataInstrucao : ctx.DataDesconto)
        .valor(desconto ? ctx.ValorAbatimento : ctx.ValorDesconto, 13)
        .zeros(13)
        .valor(ctx.Tipo == TipoInstrucao::Abatimento ? ctx.ValorAbatimento : Dinheiro(), 13)
        .constante(cgcCliente.size() == 14 ? QStringLiteral("02") : QStringLiteral("01"))
        .cgc(cgcCliente)
        .texto(cli.nome, 37)
        .brancos(3)
        .texto(ctx.SacadoEndereco, 37)
        .brancos(15)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .brancos(40)
        .brancos(3)
        .numero(ctx.SequenciaRegistro, 6);
    l.maiusculas();
    return {l.linha()};
}

QStringList RemBrasil400::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return cnab400::TrailerSimples(ctx); }
