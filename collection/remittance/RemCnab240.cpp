#include "collection/remittance/RemCnab240.h"

#include "collection/EdicoesCobranca.h"
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemCnab400.h"
#include "core/DadosSessao.h"

using namespace cnab400;

namespace {
constexpr int kBrasil = 1, kBanespa = 33, kCaixa = 104, kSicredi = 748;
constexpr qint64 kMaximoLote = 99999;

// A stored text read as a number, zero-filled (leading blanks and zeros do not matter).
QString numeroTexto(const QString& t, int largura)
{
    QString d = t.trimmed();
    while (d.size() > 1 && d.startsWith(QLatin1Char('0')))
        d.remove(0, 1);
    if (d.isEmpty())
        d = QStringLiteral("0");
    return d.rightJustified(largura, QLatin1Char('0'));
}

QString primeiroChar(const QString& t) { return t.left(1).leftJustified(1); }

QString digitoObrigatorio(const QString& v, const QString& campo)
{
    if (v.size() != 1)
        return QStringLiteral("%1: deve ter um caractere.").arg(campo);
    return QString();
}

QString minimo(const QString& v, int n, const QString& campo)
{
    if (v.size() < n)
        return QStringLiteral("%1: deve ter ao menos %2 caracteres.").arg(campo).arg(n);
    return QString();
}

QString primeiraRecusa(std::initializer_list<QString> recusas)
{
    for (const QString& r : recusas)
        if (!r.isEmpty())
            return r;
    return QString();
}
}  // namespace

RemCnab240::RemCnab240(int banco)
    : m_banco(banco), m_numero(QStringLiteral("%1").arg(banco, 3, 10, QLatin1Char('0')))
{
}

QString RemCnab240::confereConta(const ContaBanco& c, const FilialRemessa& filial) const
{
    const QString cgc = confereCgcFilial(filial);
    switch (m_banco) {
    case kBrasil: {
        const int ed = edicao ? *edicao : Sessao().EdicaoFilial;
        return primeiraRecusa(
            {confereCampo(c.agencia.trimmed(), 5, true, QStringLiteral("Agencia")),
             digitoObrigatorio(c.dvAg, QStringLiteral("Dv Ag")),
             confereCampo(c.bcoConta.trimmed(), 12, true, QStringLiteral("Conta Corrente")),
             digitoObrigatorio(c.dvCc, QStringLiteral("Dv Cc")),
             digitoObrigatorio(c.dvAgCc, QStringLiteral("Dv Ag/Cc")),
             EdicaoConvenioAlternativo240(ed) ? minimo(c.contBc, 10, QStringLiteral("Numero Convenio"))
                                     : confereCampo(c.contBc, 9, true, QStringLiteral("Numero Convenio")),
             confereCampo(c.codProduto.trimmed(), 4, false, QStringLiteral("Codigo Produto")),
             confereCampo(c.codCar.trimmed(), 2, false, QStringLiteral("Numero carteira")),
             confereCampo(c.variacao.trimmed(), 3, false, QStringLiteral("Variacao")), cgc});
    }
    case kBanespa:
        return primeiraRecusa({minimo(c.agencia, 4, QStringLiteral("Agencia")),
                               confereCampo(c.agencia, 5, true, QStringLiteral("Agencia")),
                               minimo(c.contBc, 10, QStringLiteral("Numero Convenio")),
                               confereCampo(c.codCar, 1, false, QStringLiteral("Numero carteira")), cgc});
    case kCaixa:
        if (!c.cnab.trimmed().isEmpty() && c.cnab.trimmed() != QLatin1String("240"))
            return QStringLiteral("CNAB-Layout: a remessa da Caixa é só em CNAB 240; a conta está com \"%1\".")
                .arg(c.cnab.trimmed());
        return primeiraRecusa({confereCampo(c.agencia, 5, true, QStringLiteral("Agencia")),
                               minimo(c.agencia, 4, QStringLiteral("Agencia")),
                               digitoObrigatorio(c.dvAg, QStringLiteral("Dv Ag")),
                               confereCampo(c.bcoConta.trimmed(), 12, true, QStringLiteral("Conta Corrente")),
                               digitoObrigatorio(c.dvCc, QStringLiteral("Dv Cc")),
                               digitoObrigatorio(c.dvAgCc, QStringLiteral("Dv Ag/Cc")),
                               confereCampo(c.contBc, 8, false, QStringLiteral("Numero Convenio")), cgc});
    default:
        return primeiraRecusa({confereCampo(c.agencia, 5, true, QStringLiteral("Agencia")),
                               confereCampo(c.bcoConta, 12, true, QStringLiteral("Conta Corrente")),
                               confereCampo(c.dvCc, 1, false, QStringLiteral("Dv Cc")), cgc});
    }
}

QString RemCnab240::convenio(const ContaBanco& c, int ed) const
{
    switch (m_banco) {
    case kBrasil:
        if (EdicaoConvenioAlternativo240(ed))
            return QStringLiteral("00") + c.codProduto.trimmed().rightJustified(4) + c.contBc.left(10)
                   + c.codCar.trimmed().rightJustified(2) + QStringLiteral("  ");
        return c.contBc.rightJustified(9, QLatin1Char('0')) + c.codProduto.trimmed().rightJustified(4)
               + c.codCar.trimmed().rightJustified(2) + c.variacao.trimmed().rightJustified(3) + QStringLiteral("  ");
    case kBanespa:
        return c.agencia.leftJustified(5) + c.contBc.left(10) + QString(5, QLatin1Char(' '));
    case kCaixa:
        return c.agencia.left(4).leftJustified(4) + QStringLiteral("003") + c.contBc.leftJustified(8)
               + primeiroChar(c.dvCc) + QString(4, QLatin1Char(' '));
    default:
        return QString(20, QLatin1Char(' '));
    }
}

QString RemCnab240::contaCabecalho(const ContaBanco& c) const
{
    switch (m_banco) {
    case kBanespa:
        return QStringLiteral("0") + c.agencia.left(4) + QStringLiteral(" 000") + c.contBc.left(10) + QStringLiteral(" ");
    case kSicredi:
        return c.agencia.rightJustified(5, QLatin1Char('0')) + QStringLiteral(" ")
               + c.bcoConta.rightJustified(12, QLatin1Char('0')) + primeiroChar(c.dvCc) + QStringLiteral(" ");
    default:
        return (m_banco == kCaixa ? c.agencia.leftJustified(5) : numeroTexto(c.agencia, 5)) + primeiroChar(c.dvAg)
               + numeroTexto(c.bcoConta, 12) + primeiroChar(c.dvCc) + primeiroChar(c.dvAgCc);
    }
}

QString RemCnab240::contaSegmento(const ContaBanco& c) const
{
    if (m_banco == kBanespa)
        return QStringLiteral("0") + c.agencia.leftJustified(5) + QStringLiteral("000") + c.contBc.left(10)
               + QStringLiteral(" ");
    return contaCabecalho(c);
}

QString RemCnab240::nossoNumero(const ContaBanco& c, const TituloRemessa& t) const
{
    switch (m_banco) {
    case kBrasil: {
        const int n = m_convenioLongo.value_or(c.contBc.trimmed().size() > 6) ? 17 : 12;
        return (t.numRegist.isEmpty() ? QString(n, QLatin1Char('0')) : t.numRegist.left(n)).leftJustified(20);
    }
    case kBanespa:
        return QString(13, QLatin1Char('0')) + QString(7, QLatin1Char(' '));
    case kCaixa:
        return QString(9, QLatin1Char(' ')) + t.numRegist.left(11).leftJustified(11);
    default:
        return QString(20, QLatin1Char(' '));
    }
}

QString RemCnab240::inicio(const ContextoRemessa&, qint64 seq) const
{
    return m_numero + QStringLiteral("00013") + QStringLiteral("%1").arg(seq, 5, 10, QLatin1Char('0'));
}

QString RemCnab240::fecha(QString linha) const
{
    return m_banco == kBrasil || m_banco == kCaixa ? MaiusculasAZ(linha) : linha;
}

QString RemCnab240::BlocoSacador(const PessoaRemessa* s)
{
    if (!s)
        return QString(16, QLatin1Char('0')) + QString(40, QLatin1Char(' '));
    const QString cgc = SoDigitosArquivo(s->cgc);
    return (cgc.size() == 14 ? QStringLiteral("2") : QStringLiteral("1")) + cgc.rightJustified(15, QLatin1Char('0'))
           + MaiusculasAZ(s->nome).left(40).leftJustified(40);
}

QStringList RemCnab240::GravaHeader(ContextoRemessa& ctx, const ValoresRegistro& v)
{
    const ContaBanco& c = *v.conta;
    m_convenioLongo = c.contBc.trimmed().size() > 6;
    const QString cgc = SoDigitosArquivo(v.filial->cgc).rightJustified(14, QLatin1Char('0'));
    const QString bloco = convenio(c, ctx.Edicao);
    const QString conta = contaCabecalho(c);
    QString nomeBanco, hora, versao, versaoLote, c167;
    switch (m_banco) {
    case kBrasil:
        nomeBanco = QStringLiteral("BANCO DO BRASIL");
        hora = relogio().toString(QStringLiteral("HHmmss"));
        versao = QStringLiteral("083"), versaoLote = QStringLiteral("042"), c167 = QStringLiteral("00000");
        break;
    case kBanespa:
        nomeBanco = QStringLiteral("BANESPA");
        hora = QString(6, QLatin1Char(' '));
        versao = QStringLiteral("050"), versaoLote = QStringLiteral("030"), c167 = QString(5, QLatin1Char(' '));
        break;
    case kCaixa:
        nomeBanco = QStringLiteral("CAIXA ECONOMICA FEDERAL");
        hora = relogio().toString(QStringLiteral("HHmmss"));
        versao = QStringLiteral("030"), versaoLote = QStringLiteral("020"), c167 = QStringLiteral("00000");
        break;
    default:
        nomeBanco = QStringLiteral("SICREDI");
        hora = QStringLiteral("000000");
        versao = QStringLiteral("081"), versaoLote = QStringLiteral("040"), c167 = QStringLiteral("01600");
        break;
    }
    LinhaFixa a;
    a.constante(m_numero)
        .constante(QStringLiteral("00000"))
        .brancos(9)
        .constante(QStringLiteral("2"))
        .constante(cgc)
        .constante(bloco)
        .constante(conta)
        .texto(v.filial->nome, 30)
        .texto(nomeBanco, 30)
        .brancos(10)
        .constante(QStringLiteral("1"))
        .constante(ctx.DataArquivo)
        .constante(hora)
        .numero(ctx.NumeroRemessa, 6)
        .constante(versao)
        .constante(c167)
        .brancos(69);
    LinhaFixa l;
    l.constante(m_numero)
        .constante(QStringLiteral("00011R01"))
        .constante(m_banco == kBrasil ? QStringLiteral("00") : QStringLiteral("  "))
        .constante(versaoLote)
        .constante(QStringLiteral(" 20"))
        .constante(cgc)
        .constante(bloco)
        .constante(conta)
        .texto(v.filial->nome, 30)
        .brancos(80)
        .numero(ctx.NumeroRemessa, 8)
        .constante(ctx.DataArquivo)
        .zeros(8)
        .brancos(33);
    return {fecha(a.linha()), fecha(l.linha())};
}

QStringList RemCnab240::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const ContaBanco& c = *v.conta;
    const TituloRemessa& t = *v.titulo;
    if (m_banco == kBrasil && !t.numRegist.isEmpty()) {
        const int n = m_convenioLongo.value_or(c.contBc.trimmed().size() > 6) ? 17 : 12;
        if (t.numRegist.size() < n) {
            *recusa = QStringLiteral("Nosso número com menos de %1 caracteres ").arg(n) + codigoCliente(t)
                      + QStringLiteral(" - ") + t.chave.duplicata;
            return {};
        }
    }
    const bool sicredi = m_banco == kSicredi;
    const bool comoGravado = m_banco == kBanespa || sicredi;
    // The batch numbers its records in five digits: a title that would pass 99999 waits for
    // the next file instead of lengthening its records.
    const bool comY = sicredi && v.sacador && !ctx.SacadorAvalista.startsWith(QStringLiteral("000000"));
    const qint64 ultimo = sicredi ? ctx.SequenciaRegistro + 1 + (comY ? 1 : 0) : ctx.SequenciaRegistro;
    if (ultimo > kMaximoLote) {
        *recusa = QStringLiteral("Lote CNAB 240 cheio (%1 registros): a duplicata %2 fica para a próxima remessa.")
                      .arg(kMaximoLote)
                      .arg(t.chave.duplicata);
        return {};
    }
    const QString sacador = comoGravado ? ctx.SacadorAvalista.left(56).leftJustified(56)
                                        : BlocoSacador(v.sacador);
    const qint64 seqP = sicredi ? ctx.SequenciaRegistro : ctx.SequenciaRegistro - 1;
    ctx.SequenciaRegistro += 1;
    const qint64 seqQ = sicredi ? ctx.SequenciaRegistro : ctx.SequenciaRegistro - 1;
    ctx.QuantidadeTitulos += 1;
    const QString protesto = doisDigitos(t.protestDD != 0 ? t.protestDD : ctx.DiasProtesto);

    LinhaFixa p(240);
    p.constante(inicio(ctx, seqP)).constante(QStringLiteral("P 01")).constante(contaSegmento(c)).constante(nossoNumero(c, t));
    if (m_banco == kBanespa)
        p.constante(c.codCar.leftJustified(1));
    else if (sicredi)
        p.constante(QStringLiteral("1"));
    else
        p.constante(primeiroChar(c.codCar));
    p.constante(QStringLiteral("1"))
        .constante(m_banco == kBrasil ? QStringLiteral("1") : QStringLiteral("2"))
        .constante(m_banco == kBanespa ? QStringLiteral("  ") : QStringLiteral("11"))
        .texto(t.chave.duplicata, m_banco == kCaixa ? 11 : 10)
        .brancos(m_banco == kCaixa ? 4 : 5)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 15)
        .constante(QStringLiteral("00000"))
        .constante(m_banco == kCaixa ? QStringLiteral("0") : QStringLiteral(" "))
        .constante(sicredi ? QStringLiteral("03") : QStringLiteral("02"))
        .constante(QStringLiteral("N"))
        .constante(ctx.DataEmissaoTitulo)
        .texto(ctx.CodigoJuros, 1)
        .constante(sicredi ? QStringLiteral("00000000") : ctx.VencimentoRemessa)
        .valor(ctx.ValorMora, 15)
        .constante(sicredi ? QStringLiteral("1") : QStringLiteral("0"))
        .constante(sicredi ? ctx.VencimentoRemessa : QStringLiteral("00000000"))
        .zeros(45)
        .constante(UsoDaEmpresa(t.chave.filial, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt, !comoGravado));
    switch (m_banco) {
    case kBrasil: p.constante(QStringLiteral("2") + protesto + QStringLiteral("0000")); break;
    case kBanespa: p.constante(QStringLiteral("2") + protesto + QStringLiteral("    ")); break;
    case kCaixa: p.constante(QStringLiteral("1") + protesto + QStringLiteral("0   ")); break;
    default:
        p.constante((ctx.DiasProtesto == 0 ? QStringLiteral("3") : QStringLiteral("1")) + protesto
                    + QStringLiteral("1060"));
    }
    p.constante(QStringLiteral("09"))
        .constante(m_banco == kBrasil || sicredi ? QString(10, QLatin1Char('0')) : QString(10, QLatin1Char(' ')))
        .brancos(1);

    const QString cgcCliente = SoDigitosArquivo(v.cliente->cgc);
    LinhaFixa q(240);
    q.constante(inicio(ctx, seqQ))
        .constante(QStringLiteral("Q 01"))
        .constante(cgcCliente.size() == 14 ? QStringLiteral("2") : QStringLiteral("1"))
        .constante(QStringLiteral("0"))
        .zerosEsquerda(cgcCliente, 14)
        .texto(v.cliente->nome, 40)
        .texto(ctx.SacadoEndereco, 40)
        .texto(ctx.SacadoBairro, 15)
        .texto(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado.left(2), 2)
        .constante(sacador)
        .constante(m_banco == kBrasil || sicredi ? QStringLiteral("000") : QStringLiteral("   "))
        .brancos(28);
    QStringList linhas{fecha(p.linha()), fecha(q.linha())};
    if (comY) {
        ctx.SequenciaRegistro += 1;
        const PessoaRemessa& s = *v.sacador;
        LinhaFixa y(240);
        y.constante(inicio(ctx, ctx.SequenciaRegistro))
            .constante(QStringLiteral("Y 0101"))
            .constante(sacador)
            .texto(s.endereco.trimmed() + QLatin1Char(' ') + QString::number(s.numero) + QLatin1Char(' ')
                       + s.complemento.trimmed(),
                   40)
            .texto(s.bairro, 15)
            .texto(s.cep, 8)
            .texto(s.cidade, 15)
            .texto(s.estado, 2)
            .brancos(85);
        linhas << y.linha();
    }
    return linhas;
}

QStringList RemCnab240::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&)
{
    const bool sicredi = m_banco == kSicredi;
    const bool comTotais = m_banco == kBanespa || sicredi;
    const qint64 lote = ctx.SequenciaRegistro + (sicredi ? 2 : 1);
    LinhaFixa l;
    l.constante(m_numero).constante(QStringLiteral("00015")).brancos(9).numero(lote, 6);
    if (comTotais)
        l.numero(ctx.QuantidadeTitulos, 6).valor(ctx.TotalGravado, 17);
    else
        l.zeros(6 + 17);
    for (int i = 0; i < 3; ++i)
        l.zeros(6 + 17);
    l.brancos(125);
    LinhaFixa a;
    a.constante(m_numero)
        .constante(QStringLiteral("99999"))
        .brancos(9)
        .constante(QStringLiteral("000001"))
        .numero(lote + 2, 6)
        .constante(m_banco == kBrasil || sicredi ? QStringLiteral("000000") : QString(6, QLatin1Char(' ')))
        .brancos(205);
    return {fecha(l.linha()), fecha(a.linha())};
}
