#include "collection/remittance/RemCnab400.h"

#include "collection/remittance/Convencoes.h"
#include "collection/EdicoesCobranca.h"

#include <cmath>
#include <limits>

namespace cnab400 {

QString doisDigitos(qint64 n) { return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')); }

QString codigoCliente(const TituloRemessa& t) { return QStringLiteral("%1").arg(t.chave.codClifor, 6, 10, QLatin1Char('0')); }

QString confereCampo(const QString& valor, int largura, bool digitos, const QString& campo)
{
    if (valor.size() > largura)
        return QStringLiteral("%1: no máximo %2 caracteres.").arg(campo).arg(largura);
    if (digitos && (valor.isEmpty() || !SoDigitosOuVazio(valor)))
        return QStringLiteral("%1: deve ter só algarismos.").arg(campo);
    return QString();
}

QString confereCgcFilial(const FilialRemessa& filial)
{
    for (QChar c : filial.cgc)
        if (!(c >= QLatin1Char('0') && c <= QLatin1Char('9')) && c != QLatin1Char('.') && c != QLatin1Char('/')
            && c != QLatin1Char('-') && c != QLatin1Char(' '))
            return QStringLiteral("CGC da empresa: só algarismos e pontuação, até 14 algarismos.");
    if (SoDigitosArquivo(filial.cgc).size() > 14)
        return QStringLiteral("CGC da empresa: só algarismos e pontuação, até 14 algarismos.");
    return QString();
}

QString comando(const ContextoRemessa& ctx, const ContaBanco& c)
{
    return ctx.OcorrenciaInstrucao != 0 ? doisDigitos(ctx.OcorrenciaInstrucao) : c.codOco.leftJustified(2);
}

QString primeiraInstrucao(const TituloRemessa& t, const ContaBanco& c)
{
    return t.instrBanc != 0 ? doisDigitos(t.instrBanc) : c.instr1.leftJustified(2);
}

QString diasProtesto(const ContextoRemessa& ctx, const TituloRemessa& t)
{
    return doisDigitos(t.protestDD != 0 ? t.protestDD : ctx.DiasProtesto);
}

bool confereCgcs(const ValoresRegistro& v, const QString& semEmpresa, bool comDuplicata, QString* recusa,
                 QString* cgcFilial, QString* cgcCliente)
{
    const TituloRemessa& t = *v.titulo;
    *cgcFilial = SoDigitosArquivo(v.filial->cgc);
    if (!semEmpresa.isEmpty() && cgcFilial->isEmpty()) {
        *recusa = semEmpresa;
        return false;
    }
    *cgcCliente = SoDigitosArquivo(v.cliente->cgc);
    if (cgcCliente->isEmpty()) {
        *recusa = QStringLiteral("Cliente sem CGC Cadastrado ") + codigoCliente(t)
                  + (comDuplicata ? QStringLiteral(" - ") + t.chave.duplicata : QString());
        return false;
    }
    return true;
}

QStringList TrailerSimples(ContextoRemessa& ctx)
{
    ctx.SequenciaRegistro += 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9")).brancos(393).numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

}  // namespace cnab400

using namespace cnab400;

namespace {

const QString kCobranca = QStringLiteral("01REMESSA01COBRANCA       ");

// The first checks of every account: the fields written whole must fit.
QString confereComuns(const ContaBanco& c, int larguraCarteira)
{
    for (const QString& r : {confereCampo(c.codCar, larguraCarteira, false, QStringLiteral("Numero carteira")),
                             confereCampo(c.codOco, 2, false, QStringLiteral("Codigo ocorrencia")),
                             confereCampo(c.tipOrg, 2, false, QStringLiteral("Tipo Registro")),
                             confereCampo(c.instr1, 2, false, QStringLiteral("Primeira Instrucao"))})
        if (!r.isEmpty())
            return r;
    return QString();
}

QString primeiro(std::initializer_list<QString> recusas)
{
    for (const QString& r : recusas)
        if (!r.isEmpty())
            return r;
    return QString();
}

// Columns 174-218: discount date and value (the instruction's for kind Desconto), 13 zeros,
// and the abatement (only for kind Abatimento unless `abatimentoSempre`).
void blocoDesconto(LinhaFixa& l, const ContextoRemessa& ctx, bool abatimentoSempre)
{
    const bool desconto = ctx.Tipo == TipoInstrucao::Desconto;
    l.constante(desconto ? ctx.DataInstrucao : ctx.DataDesconto)
        .valor(desconto ? ctx.ValorAbatimento : ctx.ValorDesconto, 13)
        .zeros(13)
        .valor(abatimentoSempre || ctx.Tipo == TipoInstrucao::Abatimento ? ctx.ValorAbatimento : Dinheiro(), 13);
}

QString tipoInscricao(const QString& digitos) { return digitos.size() == 14 ? QStringLiteral("02") : QStringLiteral("01"); }

QString semCgcEmpresa() { return QStringLiteral("Empresa sem o sem CGC Cadastrado "); }

// The title key, its number as stored or upper-cased.
QString uso(const TituloRemessa& t, bool maiusculas)
{
    return UsoDaEmpresa(t.chave.filial, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt, maiusculas);
}

bool temSacador(const ContextoRemessa& ctx) { return !ctx.SacadorAvalista.trimmed().isEmpty(); }

}  // namespace

// ---------------------------------------------------------------- Meridional

QString RemMeridional::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    return primeiro({confereCampo(c.agencia, 5, false, QStringLiteral("Agencia")),
                     confereCampo(c.contBc, 7, false, QStringLiteral("Numero Convenio")), confereComuns(c, 1),
                     confereCgcFilial(filial)});
}

QStringList RemMeridional::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    const ContaBanco& c = *v.conta;
    LinhaFixa l;
    l.constante(kCobranca)
        .textoMinimo(c.agencia, 5)
        .zeros(6)
        .textoMinimo(c.contBc, 7)
        .brancos(2)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("008MERIDIONAL     "))
        .constante(ctx.DataArquivo)
        .brancos(289)
        .numero(ctx.NumeroRemessa, 5)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemMeridional::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, semCgcEmpresa(), true, recusa, &cgcFilial, &cgcCliente))
        return {};
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipoInscricao(cgcFilial))
        .cgc(cgcFilial)
        .textoMinimo(c.agencia, 5)
        .zeros(6)
        .texto(c.contBc, 7)
        .constante(QStringLiteral("00"))
        .constante(uso(t, false))
        .brancos(13)
        .texto(t.numRegist, 7)
        .texto(ctx.SacadorAvalista, 25)
        .textoMinimo(c.codCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("00800000"))
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c))
        .brancos(2)
        .texto(ctx.CodigoJuros, 1)
        .valor(ctx.ValorMora, 12);
    blocoDesconto(l, ctx, false);
    l.brancos(2)
        .cgc(cgcCliente)
        .texto(v.cliente->nome, 35)
        .brancos(5)
        .texto(ctx.SacadoEndereco, 40)
        .brancos(12)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .brancos(40)
        .constante(diasProtesto(ctx, t))
        .constante(QStringLiteral("1"))
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemMeridional::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return TrailerSimples(ctx); }

// ---------------------------------------------------------------- Itaú

namespace {
bool descontoItau(const ContaBanco& c) { return c.tipoServ.trimmed() == QLatin1String("DESCONTO"); }

// The title's nosso número without its check digit, as the boleto printed it ("09157471-9") or
// a return brought it ("09157471"); zeros when the title holds none, so the bank numbers it.
QString nossoNumeroItau(const TituloRemessa& t)
{
    const QString n = t.numRegist.trimmed();
    const qsizetype traco = n.indexOf(QLatin1Char('-'));
    const QString sequencia = traco < 0 ? n : n.left(traco);
    const bool digito = traco < 0 || (n.size() == traco + 2 && n.back().isDigit());
    if (sequencia.isEmpty() || sequencia.size() > 8 || !SoDigitosOuVazio(sequencia) || !digito)
        return QString(8, QLatin1Char('0'));
    return sequencia.rightJustified(8, QLatin1Char('0'));
}
}  // namespace

QString RemItau::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    return primeiro({confereCampo(c.contBc, 12, false, QStringLiteral("Numero Convenio")), confereComuns(c, 2),
                     confereCampo(c.tipCar, 1, false, QStringLiteral("Tipo Carteira")),
                     confereCampo(c.instr2, 2, false, QStringLiteral("Segunda instrucao")), confereCgcFilial(filial)});
}

QStringList RemItau::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    const ContaBanco& c = *v.conta;
    LinhaFixa l;
    l.constante(descontoItau(c) ? QStringLiteral("01REMESSA04EMPRESTIMO     ") : kCobranca)
        .textoMinimo(c.contBc, 12)
        .brancos(8)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("341BANCO ITAU SA  "))
        .constante(ctx.DataArquivo)
        .brancos(294)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemItau::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, semCgcEmpresa(), false, recusa, &cgcFilial, &cgcCliente))
        return {};
    const bool desc = descontoItau(c);
    const PessoaRemessa* sac = temSacador(ctx) ? v.sacador : nullptr;
    const QString cgcSacador = sac ? SoDigitosArquivo(sac->cgc) : QString();
    LinhaFixa l;
    l.constante(QStringLiteral("1"));
    if (sac)  // the code types the number it precedes
        l.constante(cgcSacador.size() == 14 ? QStringLiteral("04") : QStringLiteral("03")).cgc(cgcSacador);
    else
        l.constante(tipoInscricao(cgcFilial)).cgc(cgcFilial);
    l.textoMinimo(c.contBc, 12)
        .brancos(4)
        .constante(desc ? QString(4, QLatin1Char(' ')) : QStringLiteral("0000"))
        .constante(uso(t, true))
        .constante(nossoNumeroItau(t))
        .constante(desc ? QString(13, QLatin1Char(' ')) : QString(13, QLatin1Char('0')))
        .constante(desc ? QStringLiteral("3") : QStringLiteral("1"))
        .textoMinimo(c.codCar, 2)
        .brancos(21)
        .textoMinimo(c.tipCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(MaiusculasAZ(t.chave.duplicata), 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("34100000"))
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c));
    if (desc)
        l.brancos(2).zeros(6).brancos(7).brancos(45);
    else
        l.textoMinimo(c.instr2, 2).valor(ctx.ValorMora, 13).zeros(45);
    l.constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(MaiusculasAZ(v.cliente->nome), 30)
        .brancos(10)
        .texto(ctx.SacadoEndereco, 40)
        .texto(ctx.SacadoBairro, 12)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .texto(ctx.SacadorAvalista, 30);
    // 386-391 is a date in the bank's layout: zeros when there is none.
    l.brancos(4);
    if (desc)
        l.texto(ctx.VencimentoRemessa, 6);
    else
        l.zeros(6);
    l.constante(diasProtesto(ctx, t)).brancos(1).numero(ctx.SequenciaRegistro, 6);
    QStringList linhas{l.linha()};
    if (sac) {
        ctx.SequenciaRegistro += 1;
        LinhaFixa s;
        s.constante(QStringLiteral("5"))
            .texto(sac->email, 120)
            .constante(tipoInscricao(cgcSacador))
            .cgc(cgcSacador)
            .texto(sac->endereco.trimmed() + QStringLiteral(", ") + QString::number(sac->numero), 40)
            .texto(sac->bairro, 12)
            .texto(sac->cep, 8)
            .texto(sac->cidade, 15)
            .texto(sac->estado, 2)
            .brancos(180)
            .numero(ctx.SequenciaRegistro, 6);
        linhas << s.linha();
    }
    return linhas;
}

QStringList RemItau::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return TrailerSimples(ctx); }

// ---------------------------------------------------------------- Unibanco

QString RemUnibanco::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    return primeiro({confereCampo(c.contBc, 11, false, QStringLiteral("Numero Convenio")), confereComuns(c, 1),
                     confereCampo(c.instr2, 2, false, QStringLiteral("Segunda instrucao")), confereCgcFilial(filial)});
}

QStringList RemUnibanco::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.constante(kCobranca)
        .texto(v.conta->contBc, 11)
        .brancos(9)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("409UNIBANCO       "))
        .constante(ctx.DataArquivo)
        .constante(QStringLiteral("01600BPI"))
        .brancos(286)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemUnibanco::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, semCgcEmpresa(), false, recusa, &cgcFilial, &cgcCliente))
        return {};
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipoInscricao(cgcFilial))
        .cgc(cgcFilial)
        .textoMinimo(c.contBc, 11)
        .zeros(9)
        .constante(uso(t, false))
        .zeros(11)
        .brancos(30)
        .constante(QStringLiteral("R$14"))
        .textoMinimo(c.codCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("40900000"))
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c))
        .textoMinimo(c.instr2, 2)
        .valor(ctx.ValorMora, 13)
        .constante(ctx.DataDesconto)
        .valor(ctx.ValorDesconto, 13)
        .zeros(13)
        .valor(ctx.ValorAbatimento, 13)
        .constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(v.cliente->nome, 30)
        .zeros(10)
        .texto(ctx.SacadoEndereco, 40)
        .texto(ctx.SacadoBairro, 12)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .texto(ctx.SacadorAvalista, 30)
        .zeros(10)
        .constante(diasProtesto(ctx, t))
        .constante(QStringLiteral("0"))
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemUnibanco::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&)
{
    ctx.SequenciaRegistro += 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9")).zeros(390).numero(ctx.NumeroRemessa, 3).numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

// ---------------------------------------------------------------- Bradesco

QString RemBradesco::confereConta(const ContaBanco& c, const FilialRemessa&) const
{
    return primeiro({confereCampo(c.contBc, 10, true, QStringLiteral("Numero Convenio")),
                     confereCampo(c.agencia, 5, true, QStringLiteral("Agencia")),
                     confereCampo(c.bcoConta, 7, true, QStringLiteral("Conta Corrente")),
                     confereCampo(c.codOco, 2, false, QStringLiteral("Codigo ocorrencia")),
                     confereCampo(c.tipOrg, 2, false, QStringLiteral("Tipo Registro")),
                     confereCampo(c.instr1, 2, false, QStringLiteral("Primeira Instrucao")),
                     confereCampo(c.instr2, 2, false, QStringLiteral("Segunda instrucao"))});
}

QStringList RemBradesco::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.constante(kCobranca)
        .zeros(10)
        .numero(v.conta->contBc.toLongLong(), 10)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("237BRADESCO       "))
        .constante(ctx.DataArquivo)
        .brancos(8)
        .constante(QStringLiteral("MX"))
        .numero(ctx.NumeroRemessa, 7)
        .brancos(277)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemBradesco::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, QString(), false, recusa, &cgcFilial, &cgcCliente))
        return {};
    const bool semRegistro = t.numRegist.isEmpty();
    if (!semRegistro && t.numRegist.size() < 12) {
        *recusa = QStringLiteral("Nosso número com menos de 12 caracteres ") + codigoCliente(t) + QStringLiteral(" - ")
                  + t.chave.duplicata;
        return {};
    }
    QString segundaInstrucao;
    if (t.instrBanc != 0)
        segundaInstrucao = t.instrBanc == 6 ? doisDigitos(t.protestDD) : c.instr2.leftJustified(2);
    else
        segundaInstrucao = c.instr1 == QLatin1String("06") ? doisDigitos(ctx.DiasProtesto) : c.instr2.leftJustified(2);
    const bool avisoProtesto = semRegistro && c.instr1 == QLatin1String("06");

    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .zeros(6 + 5 + 8 + 2)
        .texto(c.codCar, 2)
        .numero(c.agencia.toLongLong(), 5)
        .numero(c.bcoConta.toLongLong(), 7)
        .texto(c.dvCc, 1)
        .constante(uso(t, false))
        .zeros(3 + 5)
        .constante(semRegistro ? QString(12, QLatin1Char('0')) : t.numRegist.left(12))
        .zeros(10)
        .constante(semRegistro ? QStringLiteral("1") : QStringLiteral("2"))
        .constante(QStringLiteral("N"))
        .brancos(11)
        .constante(QStringLiteral("2"))
        .brancos(2)
        .constante(comando(ctx, c))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .zeros(8)
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c))
        .constante(segundaInstrucao)
        .valor(ctx.ValorMora, 13);
    blocoDesconto(l, ctx, true);
    l.constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(v.cliente->nome, 40)
        .texto(ctx.SacadoEndereco, 40)
        .brancos(12)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(avisoProtesto ? QStringLiteral("SUJEITO A PROTESTO APOS O VENCIMENTO") : ctx.SacadorAvalista, 60)
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemBradesco::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return TrailerSimples(ctx); }

// ---------------------------------------------------------------- Mercantil

QString RemFinasa::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    return primeiro({confereCampo(c.contBc, 8, false, QStringLiteral("Numero Convenio")),
                     confereCampo(c.agencia, 5, false, QStringLiteral("Agencia")),
                     confereCampo(c.tipCar, 1, false, QStringLiteral("Tipo Carteira")),
                     confereCampo(c.codOco, 2, false, QStringLiteral("Codigo ocorrencia")),
                     confereCampo(c.instr1, 2, false, QStringLiteral("Primeira Instrucao")),
                     confereCampo(c.instr2, 2, false, QStringLiteral("Segunda instrucao")), confereCgcFilial(filial)});
}

QStringList RemFinasa::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.constante(kCobranca)
        .textoMinimo(v.conta->contBc, 8)
        .brancos(12)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("392MERCAPAULO     "))
        .constante(ctx.DataArquivo)
        .brancos(279)
        .zeros(15)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemFinasa::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, semCgcEmpresa(), false, recusa, &cgcFilial, &cgcCliente))
        return {};
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipoInscricao(cgcFilial))
        .cgc(cgcFilial)
        .textoMinimo(c.contBc, 8)
        .brancos(12)
        .constante(uso(t, false))
        .zeros(12)
        .brancos(31)
        .constante(QStringLiteral("01"))
        .textoMinimo(c.tipCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("392"))
        .textoMinimo(c.agencia, 5)
        .constante(QStringLiteral("01N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c))
        .textoMinimo(c.instr2, 2)
        .valor(ctx.ValorMora, 13);
    blocoDesconto(l, ctx, false);
    l.constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(v.cliente->nome, 40)
        .texto(ctx.SacadoEndereco, 40)
        .brancos(12)
        .textoMinimo(ctx.SacadoCep, 8)
        .brancos(17)
        .texto(ctx.SacadorAvalista, 35)
        .brancos(5)
        .constante(diasProtesto(ctx, t))
        .brancos(1)
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemFinasa::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&)
{
    ctx.SequenciaRegistro += 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9101392")).brancos(387).numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

// ---------------------------------------------------------------- Banrisul

namespace {

bool instrucaoMulta(const ContaBanco& c)
{
    return c.instr1.trimmed() == QLatin1String("18") || c.instr2.trimmed() == QLatin1String("18");
}

// The fine in tenths of a percent, truncated (2.3 % is 23, not 22). What no width holds (not a
// number, past 64 bits) comes out as the widest, which no field takes.
qint64 multaDecimos(double multa)
{
    const double d = multa * 10;
    if (!(std::fabs(d) < 1e18))
        return std::numeric_limits<qint64>::max();
    return qint64(d + std::copysign(1e-9, d));
}

// Instruction 18 writes the fine in every detail: a value the record cannot carry would leave out
// every title of the account.
QString confereMulta(const ContaBanco& c)
{
    if (!instrucaoMulta(c))
        return QString();
    const qint64 decimos = multaDecimos(c.multa);
    if (decimos < 0 || decimos > 999)
        return QStringLiteral("% Multa atraso: com a instrução 18, de 0 a 99,9.");
    if (c.diasMulta < 0 || c.diasMulta > 99)
        return QStringLiteral("Dias após vencto: com a instrução 18, de 0 a 99.");
    return QString();
}

}  // namespace

QString RemBanrisul::confereConta(const ContaBanco& c, const FilialRemessa&) const
{
    return primeiro({confereCampo(c.contBc, 13, false, QStringLiteral("Numero Convenio")), confereComuns(c, 1),
                     confereCampo(c.instr2, 2, false, QStringLiteral("Segunda instrucao")), confereMulta(c)});
}

QStringList RemBanrisul::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.texto(QStringLiteral("01REMESSA"), 26)
        .textoMinimo(v.conta->contBc, 13)
        .brancos(7)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("041BANRISUL"))
        .brancos(7)
        .constante(ctx.DataArquivo)
        .brancos(294)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemBanrisul::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, QString(), true, recusa, &cgcFilial, &cgcCliente))
        return {};
    const QString orgao = c.tipOrg.trimmed();
    const bool edicao152 = ctx.Edicao == EdicaoBanrisulSemProtesto;
    QString numero = QString(10, QLatin1Char('0'));
    if (orgao == QLatin1String("08")) {
        if (t.numRegist.isEmpty())
            ctx.Avisos << QStringLiteral("Cliente: ") + QString::number(t.chave.codClifor) + QStringLiteral(" / Dupl: ")
                              + t.chave.duplicata + QStringLiteral(" - Sem número de boleto.");
        // A short number is zero-filled so the record keeps its columns.
        numero = t.numRegist.left(10).rightJustified(10, QLatin1Char('0'));
    }
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .brancos(16)
        .textoMinimo(c.contBc, 13)
        .brancos(7)
        .constante(uso(t, true))
        .constante(numero)
        .texto(orgao == QLatin1String("09") ? ctx.SacadorAvalista : QString(), 35)
        .textoMinimo(c.codCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(MaiusculasAZ(t.chave.duplicata), 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("041"))
        .brancos(5)
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(primeiraInstrucao(t, c))
        .constante(edicao152 ? QStringLiteral("  ") : c.instr2.leftJustified(2))
        .texto(ctx.CodigoJuros, 1)
        .valor(ctx.ValorMora, 12);
    blocoDesconto(l, ctx, false);
    l.constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(MaiusculasAZ(v.cliente->nome), 35)
        .brancos(5)
        .texto(ctx.SacadoEndereco, 40);
    // Written in the record itself, so that a fine that does not fit is named by its columns.
    if (instrucaoMulta(c))
        l.brancos(7).numero(multaDecimos(c.multa), 3).numero(c.diasMulta, 2);
    else
        l.brancos(12);
    l.textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .constante(QStringLiteral("0000 "))
        .zeros(13)
        .constante(edicao152 ? QStringLiteral("  ") : diasProtesto(ctx, t))
        .brancos(23)
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemBanrisul::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&)
{
    ctx.SequenciaRegistro += 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9")).brancos(26).valor(ctx.TotalGravado, 13).brancos(354).numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

// ---------------------------------------------------------------- Real

QString RemRealABN::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    return primeiro({confereCampo(c.agencia, 5, false, QStringLiteral("Agencia")),
                     confereCampo(c.contBc, 7, false, QStringLiteral("Numero Convenio")), confereComuns(c, 2),
                     confereCampo(c.tipCar, 1, false, QStringLiteral("Tipo Carteira")), confereCgcFilial(filial)});
}

QStringList RemRealABN::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.constante(kCobranca)
        .textoMinimo(v.conta->agencia, 5)
        .constante(QStringLiteral("0"))
        .texto(v.conta->contBc, 7)
        .brancos(7)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("356Banco Real     "))
        .constante(ctx.DataArquivo)
        .constante(QStringLiteral("01600BPI"))
        .brancos(286)
        .constante(QStringLiteral("000001"));
    return {l.linha()};
}

QStringList RemRealABN::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, semCgcEmpresa(), true, recusa, &cgcFilial, &cgcCliente))
        return {};
    QString inscricao;
    if (cgcCliente.size() < 12) {
        const QString cpf = cgcCliente.rightJustified(11, QLatin1Char('0'));
        inscricao = QStringLiteral("02") + cpf.left(9) + QStringLiteral("000") + cpf.mid(9, 2);
    } else {
        inscricao = QStringLiteral("01") + cgcCliente.rightJustified(14, QLatin1Char('0'));
    }
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipoInscricao(cgcFilial))
        .cgc(cgcFilial)
        .textoMinimo(c.agencia, 5)
        .constante(QStringLiteral("0"))
        .texto(c.contBc, 7)
        .brancos(7)
        .constante(uso(t, false))
        .constante(QStringLiteral("00"))
        .texto(t.numRegist, 7)
        .constante(QStringLiteral("0000"))
        .zeros(13)
        .brancos(7)
        .zeros(9)
        .brancos(1)
        .textoMinimo(c.codCar, 2)
        .textoMinimo(c.tipCar, 1)
        .constante(comando(ctx, c))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("35600000"))
        .textoMinimo(c.tipOrg, 2)
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(diasProtesto(ctx, t))
        .brancos(2)
        .texto(ctx.CodigoJuros, 1)
        .valor(ctx.ValorMora, 12);
    blocoDesconto(l, ctx, false);
    l.constante(inscricao)
        .texto(v.cliente->nome.left(35), 40)
        .texto(ctx.SacadoEndereco, 40)
        .texto(ctx.SacadoBairro, 12)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .texto(ctx.SacadorAvalista, 40)
        .constante(QStringLiteral("007"))
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemRealABN::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&)
{
    ctx.SequenciaRegistro += 1;
    LinhaFixa l;
    l.constante(QStringLiteral("9"))
        .numero(ctx.SequenciaRegistro - 2, 6)
        .valor(ctx.TotalGravado, 13)
        .brancos(374)
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

// ---------------------------------------------------------------- Castrovel

QString RemCastrovelFactoring::confereConta(const ContaBanco&, const FilialRemessa& filial) const
{
    return confereCgcFilial(filial);
}

QStringList RemCastrovelFactoring::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    LinhaFixa l;
    l.constante(kCobranca)
        .zeros(20)
        .texto(v.filial->nome, 30)
        .constante(QStringLiteral("001BANCO          "))
        .constante(ctx.DataArquivo)
        .numero(ctx.NumeroRemessa, 7)
        .brancos(22)
        .zeros(7)
        .brancos(258)
        .constante(QStringLiteral("000001"));
    l.maiusculas();
    return {l.linha()};
}

QStringList RemCastrovelFactoring::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!confereCgcs(v, QStringLiteral("Empresa sem o CGC Cadastrado "), true, recusa, &cgcFilial, &cgcCliente))
        return {};
    if (!t.numRegist.isEmpty() && t.numRegist.size() < 12) {
        *recusa = QStringLiteral("Nosso número com menos de 12 caracteres ") + codigoCliente(t) + QStringLiteral(" - ")
                  + t.chave.duplicata;
        return {};
    }
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipoInscricao(cgcFilial))
        .cgc(cgcFilial)
        .zeros(14 + 6)
        .constante(uso(t, true))
        .constante(t.numRegist.isEmpty() ? QString(12, QLatin1Char('0')) : t.numRegist.left(12))
        .constante(QStringLiteral("0000"))
        .brancos(4)
        .constante(QStringLiteral("AI 019"))
        .zeros(13)
        .brancos(5)
        .constante(QStringLiteral("0000"))
        .textoMinimo(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(QStringLiteral("0010000000N"))
        .constante(ctx.DataEmissaoTitulo)
        .constante(QStringLiteral("0000"))
        .valor(ctx.ValorMora, 13);
    blocoDesconto(l, ctx, false);
    l.constante(tipoInscricao(cgcCliente))
        .cgc(cgcCliente)
        .texto(v.cliente->nome, 37)
        .brancos(3)
        .texto(ctx.SacadoEndereco, 37)
        .brancos(15)
        .textoMinimo(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado, 2)
        .brancos(43)
        .numero(ctx.SequenciaRegistro, 6);
    l.maiusculas();
    return {l.linha()};
}

QStringList RemCastrovelFactoring::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return TrailerSimples(ctx); }
