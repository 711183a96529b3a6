#include "collection/remittance/RemFenlarivo.h"

#include "collection/remittance/Convencoes.h"
#include "collection/remittance/RemCnab400.h"

QString CompletaAte(int largura, const QString& texto, const QString& enchimento)
{
    QString r = texto;
    if (enchimento.isEmpty())
        return r;
    while (r.size() < largura)
        r += enchimento;
    return r;
}

namespace {
QString brancos(int n) { return CompletaAte(n, QString(), QStringLiteral(" ")); }
QString zeros(int n) { return CompletaAte(n, QString(), QStringLiteral("0")); }
QString tipo(const QString& cgc) { return cgc.size() == 14 ? QStringLiteral("02") : QStringLiteral("01"); }
}  // namespace

QString RemFenlarivo::confereConta(const ContaBanco&, const FilialRemessa& filial) const
{
    return cnab400::confereCgcFilial(filial);
}

QStringList RemFenlarivo::GravaHeader(ContextoRemessa&, const ValoresRegistro& v)
{
    return {QStringLiteral("01Bordero Escritural") + brancos(10) + zeros(10) + CompletaAte(10, v.filial->nome, QStringLiteral(" "))
            + QStringLiteral("291Fenlarivo") + DataDDMMAAAA(hoje()) + zeros(288) + QStringLiteral("000001")
            + QStringLiteral("000001")};
}

QStringList RemFenlarivo::GravaDetalhe(ContextoRemessa& ctx, const ValoresRegistro& v, QString* recusa)
{
    const TituloRemessa& t = *v.titulo;
    QString cgcFilial, cgcCliente;
    if (!cnab400::confereCgcs(v, QStringLiteral("Empresa sem o sem CGC Cadastrado "), false, recusa, &cgcFilial, &cgcCliente))
        return {};
    LinhaFixa l;
    l.constante(QStringLiteral("1"))
        .constante(tipo(cgcFilial))
        .zerosEsquerda(cgcFilial, 14)
        .constante(brancos(20))
        .constante(UsoDaEmpresa(t.chave.filial, t.chave.codClifor, t.chave.duplicata, t.chave.dataEnt, false))
        .constante(brancos(48))
        .texto(t.chave.duplicata, 10)
        .constante(ctx.VencimentoRemessa)
        .valor(ctx.ValorLiquido, 13)
        .constante(brancos(8))
        .constante(QStringLiteral("01 "))
        .constante(ctx.DataEmissaoTitulo)
        .constante(brancos(23))
        .valor(ctx.ValorDesconto, 13)
        .constante(brancos(26))
        .constante(tipo(cgcCliente))
        .zerosEsquerda(cgcCliente, 14)
        .texto(v.cliente->nome, 30)
        .constante(brancos(10))
        .texto(ctx.SacadoEndereco, 40)
        .texto(ctx.SacadoBairro, 12)
        .texto(ctx.SacadoCep, 8)
        .texto(ctx.SacadoCidade, 15)
        .direita(ctx.SacadoEstado.left(2), 2)
        .constante(brancos(43))
        .numero(ctx.SequenciaRegistro, 6);
    return {l.linha()};
}

QStringList RemFenlarivo::GravaTrailer(ContextoRemessa& ctx, const ValoresRegistro&) { return cnab400::TrailerSimples(ctx); }
