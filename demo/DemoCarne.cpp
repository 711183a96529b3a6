#include "DemoCarne.h"

#include "core/Consulta.h"

namespace {
bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}
}  // namespace

bool PreencheCarneDemo(BaseDados& b, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Filial.DB"), QStringLiteral("CRECFG.DB"), QStringLiteral("Banco.DB"),
                              QStringLiteral("VENDEDOR.DB"), QStringLiteral("Clifor.DB"),
                              QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"), QStringLiteral("Notas.DB")}, erro))
        return false;
    const int f = FilialDemoCarne;
    const QDate compra(2026, 11, 20);
    if (!sql(b, QStringLiteral("INSERT INTO Filial (Filial, NOME, FATMODNF, ModeloNF, FIL_ENDERE, FIL_NUMERO, FIL_BAIRRO, FIL_CEP, "
                               "FIL_CIDADE, FIL_ESTADO, CGC, INSCEST, FIL_FONE) VALUES (?, 'LOJA DO CARNE', 46, 0, 'RUA DOS ANDRADAS', "
                               "1001, 'CENTRO', '90020000', 'PORTO ALEGRE', 'RS', '11222333002394', '0960023456', '5132125050')"),
             {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO CRECFG (Filial, Taxa_Mes, DiasSemJuro, Nro_Autent) VALUES (?, 3, 0, 0)"), {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, NOME, ABREV) "
                                  "VALUES (?, 1, '041', '0100', 'BANRISUL CONTA MOVIMENTO', 'BANRISUL')"),
                {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO VENDEDOR (Filial, Cod_Vende, NOME_VENDE) VALUES (?, 12, 'VENDEDORA ANA')"), {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, "
                                  "COD_CEPEND, CGC) VALUES (?, 201, '0', 'LUCIA HELENA FERREIRA', 'RUA JOAO ALFREDO', 77, "
                                  "'CIDADE BAIXA', 'PORTO ALEGRE', 'RS', '90050230', '98765432100')"),
                {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, "
                                  "COD_CEPEND, END_COB, NUM_COB, CID_COB, EST_COB, COD_CEPCOB, CGC, INSC_EST) VALUES (?, 202, '0', "
                                  "'COMERCIAL ATRASADA LTDA', 'AV. ASSIS BRASIL', 3000, 'PASSO D AREIA', 'PORTO ALEGRE', 'RS', "
                                  "'91010000', 'RUA DA COBRANCA', 15, 'CANOAS', 'RS', '92010000', '22333444000155', '0960034567')"),
                {f}, erro)
        || !sql(b, QStringLiteral("INSERT INTO Notas (Filial, Num_Nota, Tipo_Nota, Cod_Clifor, DT_ENTRADA, DT_EMISSAO, Cod_Vend1, "
                                  "VLR_NOTA) VALUES (?, ?, 1, 201, ?, ?, 12, 1250)"),
                {f, NotaDemoCarne, compra, compra}, erro))
        return false;
    // The invoice's five instalments, a month apart.
    for (int i = 1; i <= 5; ++i)
        if (!sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, TIPO_VCTO, "
                                   "VALOR, VALOR_NOTA, Saldo, Nota, Cod_Banco, Cod_Vend1, TDoc_Cod) "
                                   "VALUES (?, '0', 201, ?, ?, ?, ?, 'N', 250, 1250, 250, ?, 1, 12, 1)"),
                 {f, QStringLiteral("%1-%2").arg(NotaDemoCarne).arg(i), compra, compra, compra.addMonths(i), NotaDemoCarne},
                 erro))
            return false;
    // Paid twenty days late, its interest still owed: the debit note bills it.
    const QDate venc(2026, 10, 5);
    return sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, TIPO_VCTO, "
                                 "VALOR, Saldo, Nota, Cod_Banco, TDoc_Cod, DEVE_JURO, OBS1) "
                                 "VALUES (?, '0', 202, '4410-1', ?, ?, ?, 'N', 2000, 0, 4410, 1, 1, 'S', 'PEDIDO 4410')"),
               {f, venc.addDays(-30), venc.addDays(-30), venc}, erro)
           && sql(b, QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, VALOR, DATA_PAG, "
                                    "Cod_Histo) VALUES (?, '0', 202, '4410-1', ?, 1, 2000, ?, 1)"),
                  {f, venc.addDays(-30), venc.addDays(20)}, erro);
}
