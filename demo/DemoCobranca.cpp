#include "DemoCobranca.h"

#include "core/Tabela.h"

#include <QDate>

namespace {
struct ContaDemo {
    int codigo;
    const char* abrev;
    const char* convenio;
    const char* prefixo;
    const char* carteira;
    const char* numero = "001";
    const char* nome = "BANCO DO BRASIL S.A.";
    const char* cnab = "400";
    const char* agencia = "12345";
    const char* conta = "0098765";
};
// One account per layout, with agencies, accounts and agreements of the lengths each writes.
const ContaDemo kContas[] = {
    {11, "BB CONV 7", "1234567", "BB7", "17"},
    {12, "BB CONV 6", "654321", "BB6", "11"},
    {13, "BB 240", "123456", "B24", "17", "001", "BANCO DO BRASIL S.A.", "240", "01234", "98765"},
    {14, "MERIDIONAL", "1234567", "MER", "1", "008", "BANCO MERIDIONAL", "400", "01234", "98765"},
    {15, "BANESPA", "1234567890", "BSP", "1", "033", "BANESPA", "240", "01234", "98765"},
    {16, "BANRISUL", "0123456789012", "BRS", "1", "041", "BANRISUL", "400", "01234", "98765"},
    {17, "CAIXA", "12345678", "CEF", "1", "104", "CAIXA ECONOMICA FEDERAL", "240", "01234", "98765"},
    {18, "BRADESCO", "1234567", "BRD", "09", "237", "BRADESCO", "400", "01234", "0098765"},
    {19, "FENLARIVO", "", "FEN", "1", "291", "FENLARIVO FOMENTO", "400", "01234", "98765"},
    {20, "ITAU", "123456789012", "ITA", "10", "341", "BANCO ITAU", "400", "01234", "98765"},
    {21, "REAL", "1234567", "REA", "20", "356", "BANCO REAL", "400", "01234", "98765"},
    {22, "MERCANTIL", "12345678", "MSP", "1", "392", "BANCO MERCANTIL DE SAO PAULO", "400", "01234", "98765"},
    {23, "UNIBANCO", "12345678901", "UNI", "1", "409", "UNIBANCO", "400", "01234", "98765"},
    {24, "SICREDI", "12345", "SIC", "1", "748", "SICREDI", "240", "01234", "98765"},
    {25, "CASTROVEL", "", "CAS", "1", "801", "CASTROVEL FACTORING", "400", "01234", "98765"},
};

struct TituloDemo {
    int cliente;
    const char* numero;
    int conta;
    double valor;
    int dias;  // due date from today
    int contratante = 0;  // the drawer
};
const TituloDemo kTitulos[] = {
    {101, "REM-101A", 11, 1250.00, 20}, {102, "REM-102A", 11, 830.40, 35}, {103, "REM-103A", 11, 199.90, 15},
    {104, "REM-104A", 12, 540.00, 25},  {105, "REM-105A", 12, 2300.00, 40}, {140, "REM-140A", 11, 75.00, 10},
    {101, "REM-101B", 13, 410.00, 30}, {102, "REM-102B", 13, 95.50, 45, 105}, {103, "REM-103B", 14, 700.00, 30},
    {104, "REM-104B", 15, 320.00, 30, 105}, {105, "REM-105B", 16, 100.00, 30}, {101, "REM-101C", 16, 50.50, 40},
    {102, "REM-102C", 17, 880.00, 30}, {103, "REM-103C", 18, 260.00, 30, 101}, {104, "REM-104C", 19, 1500.00, 30},
    {105, "REM-105C", 20, 640.00, 30, 102}, {101, "REM-101D", 21, 210.00, 30}, {102, "REM-102D", 22, 330.00, 30},
    {103, "REM-103D", 23, 475.00, 30}, {104, "REM-104D", 24, 990.00, 30, 103}, {105, "rem-105d", 25, 1200.00, 30},
};

bool grava(Tabela& t, QString* erro)
{
    if (t.grava(erro))
        return true;
    DefineErro(erro, t.nome() + QStringLiteral(": ") + (erro ? *erro : QString()));
    return false;
}
}  // namespace

bool PreencheCobrancaDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    Tabela banco(b, QStringLiteral("Banco.DB"));
    Tabela clifor(b, QStringLiteral("Clifor.DB"));
    Tabela dup(b, QStringLiteral("Duplicat.DB"));
    if (!banco.abre(erro) || !clifor.abre(erro) || !dup.abre(erro))
        return false;
    const QDate hoje = QDate::currentDate();
    for (int filial : filiais) {
        for (const ContaDemo& c : kContas) {
            banco.insere();
            banco.defineValor("Filial", filial);
            banco.defineValor("Cod_Banco", c.codigo);
            banco.defineValor("NUMERO", QString::fromLatin1(c.numero));
            banco.defineValor("NOME", QString::fromLatin1(c.nome));
            banco.defineValor("ABREV", QString::fromLatin1(c.abrev));
            banco.defineValor("AGENCIA", QString::fromLatin1(c.agencia));
            banco.defineValor("BCO_CONTA", QString::fromLatin1(c.conta));
            banco.defineValor("DgVerificadorAg", "5");
            banco.defineValor("DgVerificadorCC", "6");
            banco.defineValor("DgVerificadorAg_CC", "7");
            banco.defineValor("REM_CONTBC", QString::fromLatin1(c.convenio));
            banco.defineValor("INIARQREM", QString::fromLatin1(c.prefixo));
            banco.defineValor("CNAB", QString::fromLatin1(c.cnab));
            banco.defineValor("Rem_TipoServ", "COBRANCA");
            banco.defineValor("REM_CODCAR", QString::fromLatin1(c.carteira));
            banco.defineValor("REM_CODOCO", "01");
            banco.defineValor("REM_TIPORG", "01");
            banco.defineValor("REM_INSTR1", "00");
            banco.defineValor("REM_INSTR2", "00");
            banco.defineValor("REM_TPJURO", "1");
            banco.defineValor("REM_TXJURO", 2.0);
            banco.defineValor("NR_REMESSA", 0);
            if (!grava(banco, erro))
                return false;
        }
        clifor.insere();
        clifor.defineValor("Filial", filial);
        clifor.defineValor("Cod_Clifor", 140);
        clifor.defineValor("Sistema", "0");
        clifor.defineValor("NOME", "CLIENTE SEM DOCUMENTO");
        clifor.defineValor("ENDERECO", "RUA SEM NOME");
        clifor.defineValor("CIDADE", "CAMPINAS");
        clifor.defineValor("ESTADO", "SP");
        clifor.defineValor("COD_CEPEND", "13010000");
        if (!grava(clifor, erro))
            return false;
        for (const TituloDemo& t : kTitulos) {
            dup.insere();
            dup.defineValor("Filial", filial);
            dup.defineValor("SISTEMA", "0");
            dup.defineValor("Cod_Clifor", t.cliente);
            dup.defineValor("DUPLICATA", QString::fromLatin1(t.numero));
            dup.defineValor("DATA_ENT", hoje.addDays(-3));
            dup.defineValor("DATA_EMI", hoje.addDays(-3));
            dup.defineValor("DATA_VEN", hoje.addDays(t.dias));
            dup.defineValor("VALOR", t.valor);
            dup.defineValor("Saldo", t.valor);
            dup.defineValor("Cod_Banco", t.conta);
            if (t.contratante)
                dup.defineValor("Contratant", t.contratante);
            dup.defineValor("TDoc_Cod", 1);
            dup.defineValor("Nome", QStringLiteral("DEMO"));
            if (!grava(dup, erro))
                return false;
        }
    }
    return true;
}
