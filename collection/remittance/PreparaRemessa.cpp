#include "collection/remittance/ContextoRemessa.h"
#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemBrasil400.h"
#include "collection/remittance/RemCnab240.h"
#include "collection/remittance/RemCnab400.h"
#include "collection/remittance/RemFenlarivo.h"

namespace {
QString juntaEndereco(const QString& rua, qint64 numero, const QString& complemento)
{
    QString e = rua.trimmed();
    if (numero != 0)
        e += QLatin1Char(' ') + QString::number(numero);
    e += QLatin1Char(' ') + complemento.trimmed();
    return e;
}
}  // namespace

const QList<EntradaEscritor>& TabelaEscritores()
{
    static const QList<EntradaEscritor> tabela{
        {1, true, QStringLiteral("uRemBrasil240"), QStringLiteral("CNAB 240"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemCnab240(1)); }},
        {1, false, QStringLiteral("uRemBrasil400"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemBrasil400); }},
        {8, false, QStringLiteral("uRemMeridional"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemMeridional); }},
        {33, false, QStringLiteral("uRemBanespa"), QStringLiteral("CNAB 240"), false,
         [] { return std::unique_ptr<EscritorRemessa>(new RemCnab240(33)); }},
        {41, false, QStringLiteral("uRemBanrisul"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemBanrisul); }},
        {104, false, QStringLiteral("uRemCaixa"), QStringLiteral("CNAB 240"), false,
         [] { return std::unique_ptr<EscritorRemessa>(new RemCnab240(104)); }},
        {237, false, QStringLiteral("uRemBradesco"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemBradesco); }},
        {291, false, QStringLiteral("uRemFenlarivo"), QStringLiteral("bordero"), false,
         [] { return std::unique_ptr<EscritorRemessa>(new RemFenlarivo); }},
        {341, false, QStringLiteral("uRemItau"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemItau); }},
        {356, false, QStringLiteral("uRemRealABN"), QStringLiteral("CNAB 400"), false,
         [] { return std::unique_ptr<EscritorRemessa>(new RemRealABN); }},
        {392, false, QStringLiteral("uRemFinasa"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemFinasa); }},
        {409, false, QStringLiteral("uRemUnibanco"), QStringLiteral("CNAB 400"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemUnibanco); }},
        {748, false, QStringLiteral("uRemSicredi"), QStringLiteral("CNAB 240"), true,
         [] { return std::unique_ptr<EscritorRemessa>(new RemCnab240(748)); }},
        {801, false, QStringLiteral("uRemCastrovelFactoring"), QStringLiteral("CNAB 400"), false,
         [] { return std::unique_ptr<EscritorRemessa>(new RemCastrovelFactoring); }},
    };
    return tabela;
}

const EntradaEscritor* EntradaDoBanco(int numero, const QString& cnab)
{
    const bool e240 = numero == 1 && cnab.trimmed() == QLatin1String("240");
    for (const EntradaEscritor& e : TabelaEscritores())
        if (e.numero == numero && e.cnab240 == e240)
            return &e;
    return nullptr;
}

bool Cnab240(int numero, const QString& cnab)
{
    return (numero == 1 && cnab.trimmed() == QLatin1String("240")) || numero == 33 || numero == 104 || numero == 748;
}

QString SugereNomeArquivo(const ContaBanco& conta, const QDate& dataGravacao, const QString& filialTexto)
{
    return NomeArquivoBanco(ArquivoBanco::Remessa, conta.iniArqRem, conta.numero, dataGravacao, filialTexto);
}

void PreparaTituloRemessa(ContextoRemessa& ctx, const ContaBanco& conta, const TituloRemessa& t,
                          const PessoaRemessa& cli, const PessoaRemessa* sacador, Dinheiro valorLiquido, int edicao)
{
    const int numero = conta.numeroInteiro();
    const bool e240 = Cnab240(numero, conta.cnab);
    ctx.ValorLiquido = valorLiquido;
    ctx.OcorrenciaInstrucao = 0;
    ctx.Tipo = TipoInstrucao::Nenhuma;
    ctx.DataInstrucao.clear();

    // Drawee address: the billing one when it has a street.
    const bool cobranca = !cli.endCob.trimmed().isEmpty();
    ctx.SacadoEndereco = cobranca ? juntaEndereco(cli.endCob, cli.numCob, cli.complCob)
                                  : juntaEndereco(cli.endereco, cli.numero, cli.complemento);
    if (numero == 237)
        ctx.SacadoEndereco += QLatin1Char(' ') + (cobranca ? cli.cidCob : cli.cidade).trimmed() + QLatin1Char(' ')
                              + (cobranca ? cli.estCob : cli.estado);
    ctx.SacadoCidade = cobranca ? cli.cidCob : cli.cidade;
    ctx.SacadoBairro = cobranca ? cli.baiCob : cli.bairro;
    ctx.SacadoEstado = cobranca ? cli.estCob : cli.estado;
    ctx.SacadoCep = cobranca ? cli.cepCob : cli.cep;

    // Drawer block.
    const bool blocoLongo = numero == 1 || numero == 33 || numero == 748;
    ctx.SacadorAvalista = blocoLongo ? QString(16, QLatin1Char('0')) + QString(40, QLatin1Char(' '))
                                     : QString(30, QLatin1Char(' '));
    if (t.contratant != 0) {
        const QString cgc = sacador ? sacador->cgc : QString();
        const QString nome = MaiusculasAZ(sacador ? sacador->nome : QString());
        if (numero == 237)
            ctx.SacadorAvalista = (cgc.size() > 11 ? QStringLiteral("0") + cgc
                                                   : cgc.left(9) + QStringLiteral("0000") + cgc.mid(9, 2))
                                  + QStringLiteral("  ") + nome;
        else if (numero == 41)
            ctx.SacadorAvalista = cgc + QLatin1Char(' ') + nome;
        else if (numero == 33 || numero == 748)
            ctx.SacadorAvalista = (cgc.size() > 11 ? QStringLiteral("2") : QStringLiteral("1"))
                                  + cgc.rightJustified(15, QLatin1Char('0')) + nome.left(40).leftJustified(40);
        else
            ctx.SacadorAvalista = nome;
    }

    ctx.CodigoJuros = QStringLiteral(" ");
    ctx.ValorMora = Dinheiro();
    ctx.DataDesconto = QStringLiteral("000000");

    ctx.ValorDesconto = Dinheiro::deDoubleOuMarca(t.valor.paraDouble() * t.perDesc / 100.0);
    ctx.ValorAbatimento = Dinheiro();
    if (edicao == EdicaoDescontoAbatimento88 || edicao == EdicaoDescontoAbatimento323) {
        ctx.ValorAbatimento = ctx.ValorDesconto;
        ctx.ValorDesconto = Dinheiro();
    }

    const QString tipo = t.tipoVcto.trimmed();
    if (e240) {
        ctx.VencimentoRemessa = tipo == QLatin1String("A")   ? QStringLiteral("11111111")
                                : tipo == QLatin1String("P") ? QStringLiteral("99999999")
                                                             : DataDDMMAAAA(t.dataVen);
    } else {
        ctx.VencimentoRemessa = DataDDMMAA(t.dataVen);
        if (numero == 1 || numero == 8) {
            if (tipo == QLatin1String("A"))
                ctx.VencimentoRemessa = QStringLiteral("888888");
            else if (tipo == QLatin1String("P"))
                ctx.VencimentoRemessa = QStringLiteral("999999");
        } else if (numero == 341) {
            if (tipo == QLatin1String("A") || tipo == QLatin1String("P"))
                ctx.VencimentoRemessa = QStringLiteral("111111");
        } else if (numero == 41) {
            if (tipo == QLatin1String("A"))
                ctx.VencimentoRemessa = QStringLiteral("AVISTA");
            else if (tipo == QLatin1String("P"))
                ctx.VencimentoRemessa = QStringLiteral("APREST");
        }
    }
    ctx.DataEntradaTitulo = DataDDMMAA(t.chave.dataEnt);
    ctx.DataEmissaoTitulo = e240 ? DataDDMMAAAA(t.dataEmi) : DataDDMMAA(t.dataEmi);

    // Interest: an amount per day or a monthly rate.
    const bool grupo = numero == 1 || numero == 33 || numero == 748;
    const bool taxaMensal = conta.tpJuro.trimmed() == QLatin1String("1");
    ctx.ValorMora = t.dplJurCob;
    ctx.CodigoJuros = numero == 33 ? QStringLiteral("1") : numero == 748 ? QStringLiteral("3") : QStringLiteral("0");
    if (t.percJuro != 0 && taxaMensal) {
        ctx.ValorMora = Dinheiro::deDouble(t.percJuro);
        ctx.CodigoJuros = grupo ? QStringLiteral("2") : QStringLiteral("1");
    }
    if (ctx.ValorMora.zero()) {
        ctx.CodigoJuros = grupo ? QStringLiteral("1") : QStringLiteral("0");
        if (!taxaMensal) {
            ctx.ValorMora = Dinheiro::deDoubleOuMarca(conta.txJuro * valorLiquido.paraDouble() / 100.0 / 30.0);
        } else {
            ctx.ValorMora = Dinheiro::deDouble(conta.txJuro);
            ctx.CodigoJuros = grupo ? QStringLiteral("2") : QStringLiteral("1");
        }
    }

    if (!ctx.ValorDesconto.zero())
        ctx.DataDesconto = DataDDMMAA(t.dataVen.addDays(-t.descAteVct));
}

void PreparaTituloInstrucao(ContextoRemessa& ctx, const ContaBanco& conta, const TituloRemessa& t,
                            const PessoaRemessa& cli, const PessoaRemessa* sacador, Dinheiro valorLiquido)
{
    const int numero = conta.numeroInteiro();
    ctx.ValorLiquido = valorLiquido;
    const bool cobranca = !cli.endCob.trimmed().isEmpty();
    ctx.SacadoEndereco = cobranca ? cli.endCob + QLatin1Char(' ') + QString::number(cli.numCob)
                                  : cli.endereco + QLatin1Char(' ') + QString::number(cli.numero);
    ctx.SacadoCidade = cobranca ? cli.cidCob : cli.cidade;
    ctx.SacadoBairro = cobranca ? cli.baiCob : cli.bairro;
    ctx.SacadoEstado = cobranca ? cli.estCob : cli.estado;
    ctx.SacadoCep = cobranca ? cli.cepCob : cli.cep;

    if (numero == 748) {
        ctx.SacadorAvalista = QString(16, QLatin1Char('0')) + QString(40, QLatin1Char(' '));
        if (t.contratant != 0) {
            const QString cgc = sacador ? sacador->cgc : QString();
            ctx.SacadorAvalista = (cgc.size() > 11 ? QStringLiteral("2") : QStringLiteral("1"))
                                  + cgc.rightJustified(15, QLatin1Char('0'))
                                  + MaiusculasAZ(sacador ? sacador->nome : QString()).left(40).leftJustified(40);
        }
    } else {
        ctx.SacadorAvalista = t.contratant != 0 && sacador ? sacador->nome : QString(30, QLatin1Char(' '));
    }

    ctx.ValorDesconto = Dinheiro::deDoubleOuMarca(t.valor.paraDouble() * t.perDesc / 100.0);
    ctx.DataDesconto = ctx.ValorDesconto.zero() ? QStringLiteral("000000")
                                                : DataDDMMAA(t.dataVen.addDays(-t.descAteVct));

    const bool datasLongas = numero == 748 || (numero == 1 && conta.cnab.trimmed() == QLatin1String("240"));
    const QString tipo = t.tipoVcto.trimmed();
    if (datasLongas) {
        ctx.VencimentoRemessa = tipo == QLatin1String("A")   ? QStringLiteral("11111111")
                                : tipo == QLatin1String("P") ? QStringLiteral("99999999")
                                                             : DataDDMMAAAA(t.dataVen);
        ctx.DataEmissaoTitulo = DataDDMMAAAA(t.dataEmi);
    } else {
        ctx.VencimentoRemessa = DataDDMMAA(t.dataVen);
        ctx.DataEmissaoTitulo = DataDDMMAA(t.dataEmi);
    }
    ctx.DataEntradaTitulo = DataDDMMAA(t.chave.dataEnt);

    ctx.ValorMora = t.dplJurCob;
    ctx.CodigoJuros = QStringLiteral("0");
    if (t.percJuro != 0 && conta.tpJuro.trimmed() == QLatin1String("1")) {
        ctx.ValorMora = Dinheiro::deDouble(t.percJuro);
        ctx.CodigoJuros = QStringLiteral("1");
    }
    if (ctx.ValorMora.zero()) {
        if (conta.tpJuro.trimmed() == QLatin1String("0")) {
            ctx.ValorMora = Dinheiro::deDoubleOuMarca(conta.txJuro * valorLiquido.paraDouble() / 100.0 / 30.0);
            ctx.CodigoJuros = QStringLiteral("0");
        } else {
            ctx.ValorMora = Dinheiro::deDouble(conta.txJuro);
            ctx.CodigoJuros = QStringLiteral("1");
        }
    }
}
