#include "DemoDocumentos.h"

#include "core/Consulta.h"

namespace {
bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}

const QDate kEntrada(2026, 12, 1);

struct FilialDoc {
    int filial;
    int edicao;
    int modeloNf;
    const char* nome;
    const char* cidade;
};
const FilialDoc kFiliais[] = {
    {FilialDemoModelo10, 10, 0, "DUPLICATAS CAXIAS", "CAXIAS DO SUL"},
    {FilialDemoModelo198, 1, 198, "QUAVI MODAS", "NOVO HAMBURGO"},
    {FilialDemoAutenticacao, 112, 0, "LOJA MARVESCA CENTRO", "PELOTAS"},
};

bool parametro(BaseDados& b, int filial, const char* nome, const QString& valor, QString* erro)
{
    return sql(b, QStringLiteral("INSERT INTO ParametrosEmpresa (Filial, NomeParametro, DescParametro, ValorStr) VALUES (?, ?, ?, ?)"),
               {filial, QString::fromLatin1(nome), QString::fromLatin1(nome), valor}, erro);
}
}  // namespace

bool PreencheDocumentosDemo(BaseDados& b, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Filial.DB"), QStringLiteral("CRECFG.DB"), QStringLiteral("Banco.DB"),
                              QStringLiteral("VENDEDOR.DB"), QStringLiteral("Clifor.DB"),
                              QStringLiteral("Duplicat.DB"), QStringLiteral("ParametrosEmpresa")}, erro))
        return false;
    for (const FilialDoc& f : kFiliais) {
        if (!sql(b, QStringLiteral("INSERT INTO Filial (Filial, NOME, FATMODNF, ModeloNF, FIL_ENDERE, FIL_NUMERO, FIL_BAIRRO, "
                                   "FIL_CEP, FIL_CIDADE, FIL_ESTADO, CGC, INSCEST, FIL_FONE) "
                                   "VALUES (?, ?, ?, ?, 'RUA SETE DE SETEMBRO', 410, 'CENTRO', '95000000', ?, 'RS', "
                                   "'11222333000181', '0290012345', '5432221111')"),
                 {f.filial, QString::fromLatin1(f.nome), f.edicao, f.modeloNf, QString::fromLatin1(f.cidade)}, erro)
            || !sql(b, QStringLiteral("INSERT INTO CRECFG (Filial, Taxa_Mes, DiasSemJuro, Nro_Autent) VALUES (?, 4.5, 0, 0)"),
                    {f.filial}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, NOME, ABREV) "
                                      "VALUES (?, 1, '041', '0100', 'BANRISUL CONTA MOVIMENTO', 'BANRISUL')"),
                    {f.filial}, erro)
            || !sql(b, QStringLiteral("INSERT INTO VENDEDOR (Filial, Cod_Vende, NOME_VENDE) VALUES (?, 7, 'CAIXA DA LOJA')"),
                    {f.filial}, erro))
            return false;
        // A billing-address customer, a main-address one and the contract party of an addendum.
        if (!sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, "
                                   "COD_CEPEND, END_COB, NUM_COB, CID_COB, EST_COB, COD_CEPCOB, CGC, INSC_EST) VALUES "
                                   "(?, 101, '0', 'MARIA APARECIDA COMERCIO ME', 'RUA DAS HORTENSIAS', 55, 'PETROPOLIS', "
                                   "'CANELA', 'RS', '95680000', 'CAIXA POSTAL 12', 0, 'GRAMADO', 'RS', '95670000', "
                                   "'12345678000199', '0960012345')"),
                 {f.filial}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, "
                                      "COD_CEPEND, CGC) VALUES (?, 102, '0', 'JOAO PEDRO SILVEIRA', 'AV. ITALIA', 1200, 'SAO PELEGRINO', "
                                      "'CAXIAS DO SUL', 'RS', '95010000', '12345678909')"),
                    {f.filial}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, ENDERECO, NUMERO, BAIRRO, CIDADE, ESTADO, "
                                      "COD_CEPEND, CGC, INSC_EST, TELEFONE1) VALUES (?, 60101, '1', 'ALFA INDUSTRIA DE CALCADOS LTDA', "
                                      "'AV. BRASIL', 900, 'CENTRO', 'PORTO ALEGRE', 'RS', '90000000', '11222333000262', "
                                      "'0960000001', '5133334444')"),
                    {f.filial}, erro))
            return false;
        // Titles entered on one day: discount, presentation, cash on the day and later, an addendum's.
        const struct {
            const char* numero;
            int cliente;
            double valor, desconto;
            int dias;
            const char* tipo;
            const char* contrato;
        } titulos[] = {
            {"D-1001-1", 101, 1000.00, 2.5, 30, "N", ""},   {"D-1001-2", 101, 1000.00, 0, 60, "N", ""},
            {"D-1002-1", 102, 350.40, 0, 0, "P", ""},       {"D-1003-1", 102, 120.00, 0, 0, "A", ""},
            {"D-1004-1", 102, 89.90, 0, 15, "A", ""},       {"D-1005-1", 101, 2450.00, 5.0, 45, "N", "AD2026"},
        };
        for (const auto& t : titulos)
            if (!sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, "
                                       "TIPO_VCTO, VALOR, VALOR_NOTA, Saldo, Nota, PER_DESC, DESCATEVCT, Cod_Banco, Cod_Vend1, "
                                       "Contrato, Contratant, OBS1) VALUES (?, '0', ?, ?, ?, ?, ?, ?, ?, ?, ?, 1001, ?, 5, 1, 7, ?, ?, "
                                       "'ENTREGA CONFORME PEDIDO 4471')"),
                     {f.filial, t.cliente, QString::fromLatin1(t.numero), kEntrada, kEntrada, kEntrada.addDays(t.dias),
                      QString::fromLatin1(t.tipo), t.valor, t.valor * 2, t.valor, t.desconto, QString::fromLatin1(t.contrato),
                      *t.contrato ? QVariant(60101) : QVariant()},
                     erro))
                return false;
    }
    return parametro(b, FilialDemoModelo10, "CidadePraca", QStringLiteral("FARROUPILHA"), erro)
           && parametro(b, FilialDemoModelo198, "CidadePracaRelatorio", QStringLiteral("NOVO HAMBURGO"), erro)
           && parametro(b, FilialDemoModelo198, "CabecalhoDuplicataEmail", QStringLiteral("cobranca@quavimodas.com.br"), erro)
           && parametro(b, FilialDemoModelo198, "AceiteDuplicata2",
                        QStringLiteral("que pagarei(emos) a QUAVI MODAS, ou à sua ordem, em NOVO HAMBURGO ou"), erro)
           && parametro(b, FilialDemoModelo198, "AceiteDuplicata3", QStringLiteral("na praça e vencimento indicados."), erro)
           && parametro(b, FilialDemoAutenticacao, "MarcaAutenticacao", QStringLiteral("Marvesca"), erro)
           && parametro(b, FilialDemoAutenticacao, "MensagemCupom", QStringLiteral(" * FACA VOCE TAMBEM O SEU CARTAO MARVESCA *"), erro);
}
