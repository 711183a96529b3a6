#include "DemoCheques.h"

#include "core/Consulta.h"
#include "core/Tabela.h"

#include <QDate>
#include <functional>

namespace {

struct UfDemo {
    const char* sigla;
    const char* codigo;
};
// States the customers' demo leaves out.
const UfDemo kUFs[] = {{"GO", "52"}, {"DF", "53"}, {"BA", "29"}, {"ES", "32"}, {"PE", "26"}};

struct MunicipioDemo {
    const char* codigo;
    const char* nome;
    const char* cep;
};
const MunicipioDemo kMunicipios[] = {
    {"3545803", "SANTA BARBARA D'OESTE", "13450"}, {"3535200", "PALMEIRA D'OESTE", "15720"},
    {"4107157", "DIAMANTE D'OESTE", "85896"},      {"4207007", "HERVAL D'OESTE", "89610"},
    {"5220009", "SAO JOAO D'ALIANCA", "73760"},    {"5300108", "BRASILIA", "70000"},
    {"2927408", "SALVADOR", "40000"},              {"3205309", "VITORIA", "29000"},
    {"2611606", "RECIFE", "50000"},                {"5208707", "GOIANIA", "74000"},
};

struct ChequeDemo {
    const char* sistema;  // "0" received; empty issued
    int banco;
    const char* numero;
    int emissaoDesdeHoje;
    int vencimentoDesdeHoje;
    double valor;
    int cliente;
    const char* sacadoOuBeneficiado;
    const char* conta;
    const char* origem;
    const char* destino;
    int nota;
    bool compensado;
    const char* aditivo;
};
// Customers 101-105 and suppliers 60001-60003 of the customers' demo.
const ChequeDemo kCheques[] = {
    {"0", 1, "850101", -10, 20, 750.00, 101, "COMERCIAL ALVORADA LTDA", "", "VENDA BALCAO", "DEPOSITO", 1002, false, ""},
    {"0", 2, "000457", -5, 25, 1200.00, 102, "JOSE PEREIRA", "", "NF2001", "", 2001, false, ""},
    {"0", 2, "000458", -5, 55, 1200.00, 102, "JOSE PEREIRA", "", "NF2001", "", 2001, false, ""},
    {"0", 3, "112233", -2, 0, 300.00, 103, "JOAO DA SILVA", "", "NF3001", "CAIXA", 3001, false, ""},
    {"0", 4, "990001", -40, -30, 3000.00, 105, "DISTRIBUIDORA SERRA GAUCHA LTDA", "", "NF5001/1", "BANCO", 5001, false, ""},
    {"", 1, "100201", -20, -20, 5400.00, 60001, "FORNECEDORA INDUSTRIAL S.A.", "12345-6", "", "", 0, true, ""},
    {"", 1, "100202", -3, 7, 380.00, 60002, "PAPELARIA CENTRAL LTDA", "12345-6", "", "", 0, false, ""},
    {"", 1, "100203", -3, -3, 920.00, 60003, "ENERGIA ELETRICA DISTRIBUIDORA S.A.", "12345-6", "", "", 0, false, "00000123"},
    {"", 2, "300010", -1, 29, 600.00, 90001, "CONDOMINIO EDIFICIO CENTRAL", "7788-0", "", "", 0, false, ""},
};

// Titles of the titles' demo whose customers are registered with the SPC.
struct SpcDemo {
    int cliente;
    const char* titulo;
    const char* registro;
};
const SpcDemo kSpc[] = {{102, "NF2001", "SPC0001021"}, {102, "NF2002", "SPC0001022"}, {104, "NF4001", "SPC0001041"}};

bool falhou(Tabela& t, QString* erro)
{
    t.cancela();
    if (erro && erro->isEmpty())
        *erro = t.nome();
    return false;
}

bool insereSeFalta(BaseDados& b, const QString& tabela, const QVariantList& chave,
                   const std::function<void(Tabela&)>& preenche, QString* erro)
{
    Tabela t(b, tabela);
    t.defineFaixa(chave, chave);
    if (!t.abre(erro))
        return false;
    if (!t.vazia())
        return true;
    t.insere();
    const QStringList campos = t.declaracao().chave;
    for (int i = 0; i < campos.size() && i < chave.size(); ++i)
        t.defineValor(campos.at(i), chave.at(i));
    preenche(t);
    return t.grava(erro) || falhou(t, erro);
}

QString T(const char* s) { return QString::fromUtf8(s); }

}  // namespace

bool PreencheChequesDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    for (const UfDemo& u : kUFs)
        if (!insereSeFalta(b, QStringLiteral("UF.DB"), {T(u.sigla)},
                           [&u](Tabela& t) { t.defineValor(QStringLiteral("coUF"), T(u.codigo)); }, erro))
            return false;
    for (const MunicipioDemo& m : kMunicipios)
        if (!insereSeFalta(b, QStringLiteral("MUNIC.DB"), {T(m.codigo)}, [&m](Tabela& t) {
                t.defineValor(QStringLiteral("NoMunicipio"), T(m.nome));
                t.defineValor(QStringLiteral("CoCep"), T(m.cep));
                t.defineValor(QStringLiteral("InFaixa"), QStringLiteral("1"));
            }, erro))
            return false;

    const QDate hoje = QDate::currentDate();
    for (int filial : filiais) {
        for (const ChequeDemo& c : kCheques) {
            const QDate emissao = hoje.addDays(c.emissaoDesdeHoje);
            const bool recebido = *c.sistema != '\0';
            if (!insereSeFalta(b, QStringLiteral("Cheque.DB"), {filial, c.banco, T(c.numero), emissao, c.cliente},
                               [&](Tabela& t) {
                                   t.defineValor(QStringLiteral("Sistema"), T(c.sistema));
                                   t.defineValor(QStringLiteral("Valor"), c.valor);
                                   t.defineValor(QStringLiteral("Vencimento"), hoje.addDays(c.vencimentoDesdeHoje));
                                   t.defineValor(QStringLiteral("Compensado"), c.compensado);
                                   t.defineValor(QStringLiteral("Loja"), filial);
                                   if (recebido) {
                                       t.defineValor(QStringLiteral("Sacado"), T(c.sacadoOuBeneficiado));
                                       t.defineValor(QStringLiteral("Observacoes"), T(c.origem));
                                       t.defineValor(QStringLiteral("Observ2"), T(c.destino));
                                       t.defineValor(QStringLiteral("Num_Nota"), c.nota);
                                   } else {
                                       t.defineValor(QStringLiteral("Beneficiado"), T(c.sacadoOuBeneficiado));
                                       t.defineValor(QStringLiteral("Conta"), T(c.conta));
                                       t.defineValor(QStringLiteral("BancoOrigem"), QStringLiteral("BANCO PROPRIO"));
                                       t.defineValor(QStringLiteral("Documento"), QStringLiteral("PAGTO %1").arg(T(c.numero)));
                                       t.defineValor(QStringLiteral("Aditivo"), T(c.aditivo));
                                   }
                               },
                               erro))
                return false;
        }

        // Open titles of customers registered with the SPC.
        for (const SpcDemo& s : kSpc) {
            Consulta u(b, QStringLiteral("UPDATE Duplicat SET RegSpc = ?, NumRegSpc = ? WHERE Filial = ? AND SISTEMA = '0' "
                                         "AND Cod_Clifor = ? AND DUPLICATA = ?"),
                       {true, T(s.registro), filial, s.cliente, T(s.titulo)});
            if (!u.executa(erro))
                return false;
        }
    }
    return true;
}
