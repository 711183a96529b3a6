#include "DemoSpc.h"

#include "core/Consulta.h"
#include "titles/Duplicatas.h"

#include <QDate>

namespace {
bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}

QString T(const char* s) { return QString::fromUtf8(s); }

// Customers 103 and 104 of the customers' demo are persons.
struct PessoaSpc {
    int cliente;
    const char* sexo;
    QDate nascimento;
    double identidade;
    const char* orgao;
    const char* naturalidade;
    const char* pai;
    const char* mae;
};
const PessoaSpc kPessoas[] = {
    {103, "M", QDate(1975, 8, 21), 1023456789.0, "SSP", "SANTA MARIA", "PEDRO DA SILVA", "ANA MARIA DA SILVA"},
    {104, "F", QDate(1982, 3, 9), 5123456.0, "SESP", "PONTA GROSSA", "JOSE SOUZA", "TEREZA APARECIDA SOUZA"},
};

struct TituloSpcDemo {
    int cliente;
    const char* numero;
    double valor;
    int entradaDesdeHoje;
    int vencimentoDesdeHoje;
    double pago;  // balance-reducing settlement, 0 for none
};
// Model 1 (entry and due date in today - 40 .. today - 10): one paid in part, one paid off.
// Model 2: one 40 days late.
const TituloSpcDemo kTitulos[] = {
    {104, "NF4002", 400.00, -35, -15, 150.00},
    {104, "NF4003", 120.00, -38, -32, 120.00},
    {103, "NF3003", 250.00, -70, -40, 0},
};
// Edition 51 lists titles numbered "RN" however few days late.
const TituloSpcDemo kTituloRN{103, "RN3001", 180.00, -20, -5, 0};

bool titulo(BaseDados& b, int filial, const TituloSpcDemo& t, QString* erro)
{
    const QDate hoje = QDate::currentDate();
    const ChaveDuplicata k{filial, QStringLiteral("0"), t.cliente, T(t.numero), hoje.addDays(t.entradaDesdeHoje)};
    const QDate venc = hoje.addDays(t.vencimentoDesdeHoje);
    if (!sql(b, QStringLiteral("INSERT INTO Duplicat (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, DATA_EMI, DATA_VEN, VALOR, "
                               "Saldo, Dias, Cod_Banco, TDoc_Cod, Cod_Histo, Cod_Vend1, TIPO_VCTO, Usuario) "
                               "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 0, 1, 1, 1, 1, ' ', 'ADM')"),
             k.valores() + QVariantList{k.dataEnt, venc, t.valor, t.valor}, erro))
        return false;
    if (t.pago > 0) {
        const QDate pag = venc.addDays(2);
        if (!sql(b, QStringLiteral("INSERT INTO BAIXADPL (Filial, SISTEMA, Cod_Clifor, DUPLICATA, DATA_ENT, Num_Seq, DATA_PAG, DATA_CON, "
                                   "DATA_LANC, VALOR, Cod_Histo, TipoBaixa, Cod_Banco, TDoc_Cod, PAGOVEND) "
                                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, 'B', 1, 1, 'ADM')"),
                 k.valores() + QVariantList{ProximaSequenciaBaixa(b, k), pag, pag, pag, t.pago}, erro))
            return false;
    }
    return GravaChaveDois(b, k, venc, erro) && RecalculaSaldoDuplicata(k, &b);
}

bool parametro(BaseDados& b, int filial, const char* nome, const char* valor, QString* erro)
{
    return sql(b, QStringLiteral("INSERT INTO ParametrosEmpresa (Filial, NomeParametro, DescParametro, ValorStr) VALUES (?, ?, ?, ?)"),
               {filial, T(nome), T(nome), T(valor)}, erro);
}
}  // namespace

bool PreencheSpcDemo(BaseDados& b, const QList<int>& filiais, int filialEdicao51, QString* erro)
{
    for (const char* t : {"Clifor2.DB", "Duplicat.DB", "BAIXADPL.DB", "Cheque.DB", "RegSpc.DB", "ParametrosEmpresa"})
        if (!b.garanteDeclarada(T(t), erro))
            return false;
    const QDate hoje = QDate::currentDate();
    for (int filial : filiais) {
        for (const PessoaSpc& p : kPessoas)
            if (!sql(b, QStringLiteral("UPDATE Clifor2 SET Sexo = ?, DATANASC = ?, CART_IDEN = ?, Org_EmisRg = ?, LOCALNASC = ?, "
                                       "NOMEPAI = ?, NOMEMAE = ? WHERE Filial = ? AND Cod_Clifor = ?"),
                     {T(p.sexo), p.nascimento, p.identidade, T(p.orgao), T(p.naturalidade), T(p.pai), T(p.mae), filial, p.cliente},
                     erro))
                return false;
        for (const TituloSpcDemo& t : kTitulos)
            if (!titulo(b, filial, t, erro))
                return false;
        if (filial == filialEdicao51 && !titulo(b, filial, kTituloRN, erro))
            return false;
        // A returned cheque typed in model 3 and not yet handed in.
        if (!sql(b, QStringLiteral("INSERT INTO Cheque (Filial, Cod_Banco, NumCheque, Cod_Clifor, Valor, Emissao, Documento, Beneficiado, "
                                   "Observacoes, Conta) VALUES (?, 341, '000871', 104, 215.40, ?, 'ALINEA 11 - SEM FUNDOS', "
                                   "'0452      JOSE SOUZA', 'DEVOLVIDO DUAS VEZES', 'SPC')"),
                 {filial, hoje.addDays(-50)}, erro))
            return false;
        // Withdrawals to ask for: one already in a printed bulletin, one not yet.
        if (!sql(b, QStringLiteral("INSERT INTO RegSpc (Filial, Cod_CliFor, Nome, Documento, TipoDoc, Emissao, Imprimiu) VALUES "
                                   "(?, 103, 'JOAO DA SILVA', 'NF3002', 'CRE', ?, ?)"),
                 {filial, hoje.addDays(-35), true}, erro)
            || !sql(b, QStringLiteral("INSERT INTO RegSpc (Filial, Cod_CliFor, Nome, Documento, TipoDoc, Emissao) VALUES "
                                      "(?, 102, 'MERCADO BOA VISTA LTDA', 'SPC0001021', 'CRE', ?)"),
                    {filial, hoje.addDays(-40)}, erro))
            return false;
    }
    // The towns of the forms' headings.
    return parametro(b, filialEdicao51, "CidadeSPC", "VARZEA PAULISTA", erro)
           && parametro(b, filiais.value(0), "CidadeCamaraSPC", "SAO PAULO - SP", erro)
           && parametro(b, filialEdicao51, "CidadeCamaraSPC", "JUNDIAI - SP", erro);
}
