#include "DemoCobranca.h"

#include "core/Tabela.h"

#include <QDate>

namespace {
struct ContaDemo {
    int codigo;
    const char* numero;
    const char* nome;
    const char* abrev;
    const char* convenio;
    const char* prefixo;
    const char* carteira;
    // Slip fields: BoletoAgencia, BoletoConta, BoletoCodigoCedente, AGENCIA, BCO_CONTA.
    const char* agBoleto;
    const char* contaBoleto;
    const char* cedente;
    const char* agencia;
    const char* bcoConta;
};
const ContaDemo kContas[] = {
    {11, "001", "BANCO DO BRASIL S.A.", "BB CONV 7", "1234567", "BB7", "17", "1234", "00012345", "123456", "12345", "0098765"},
    {12, "001", "BANCO DO BRASIL S.A.", "BB CONV 6", "654321", "BB6", "18", "1234", "00012345", "654321", "12345", "0098765"},
    {13, "041", "BANRISUL", "BANRISUL", "", "", "", "0100", "", "0123456", "0100", "0123456"},
    {14, "237", "BRADESCO", "BRADESCO", "", "", "09", "1234", "0012345", "0012345", "1234", "0012345"},
    {15, "341", "ITAU", "ITAU", "", "", "75", "0057", "12345", "12345", "0057", "12345"},
};

struct TituloDemo {
    int cliente;
    const char* numero;
    int conta;
    double valor;
    int dias;  // due date from today
};
const TituloDemo kTitulos[] = {
    {101, "REM-101A", 11, 1250.00, 20}, {102, "REM-102A", 11, 830.40, 35}, {103, "REM-103A", 11, 199.90, 15},
    {104, "REM-104A", 12, 540.00, 25},  {105, "REM-105A", 12, 2300.00, 40}, {140, "REM-140A", 11, 75.00, 10},
};
// Titles entered today for the boletos of every layout (the window's default ranges find them);
// the two of customer 101 due on one day can be grouped.
const TituloDemo kTitulosBoleto[] = {
    {101, "BOL-101A", 11, 310.00, 30}, {101, "BOL-101B", 11, 120.50, 30}, {102, "BOL-102A", 12, 89.90, 20},
    {103, "BOL-103A", 13, 450.00, 25}, {104, "BOL-104A", 14, 150.00, 28}, {105, "BOL-105A", 15, 999.99, 45},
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
            banco.defineValor("BCO_CONTA", QString::fromLatin1(c.bcoConta));
            banco.defineValor("REM_CONTBC", QString::fromLatin1(c.convenio));
            // Only the Banco do Brasil accounts write remittance files.
            banco.defineValor("INIARQREM", QString::fromLatin1(c.prefixo));
            banco.defineValor("BoletoConvenio", QString::fromLatin1(c.convenio));
            banco.defineValor("BoletoCarteira", QString::fromLatin1(c.carteira));
            banco.defineValor("BoletoAgencia", QString::fromLatin1(c.agBoleto));
            banco.defineValor("BoletoConta", QString::fromLatin1(c.contaBoleto));
            banco.defineValor("BoletoCodigoCedente", QString::fromLatin1(c.cedente));
            banco.defineValor("BoletoEspecie", "R$");
            banco.defineValor("UltimoNossoNumero", 0);
            banco.defineValor("CNAB", "400");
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
        for (const TituloDemo& t : kTitulosBoleto) {
            dup.insere();
            dup.defineValor("Filial", filial);
            dup.defineValor("SISTEMA", "0");
            dup.defineValor("Cod_Clifor", t.cliente);
            dup.defineValor("DUPLICATA", QString::fromLatin1(t.numero));
            dup.defineValor("DATA_ENT", hoje);
            dup.defineValor("DATA_EMI", hoje);
            dup.defineValor("DATA_VEN", hoje.addDays(t.dias));
            dup.defineValor("VALOR", t.valor);
            dup.defineValor("Saldo", t.valor);
            dup.defineValor("Cod_Banco", t.conta);
            dup.defineValor("TDoc_Cod", 1);
            dup.defineValor("Dpl_JurCob", 0.10);
            dup.defineValor("Nome", QStringLiteral("DEMO"));
            if (!grava(dup, erro))
                return false;
        }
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
            dup.defineValor("TDoc_Cod", 1);
            dup.defineValor("Nome", QStringLiteral("DEMO"));
            if (!grava(dup, erro))
                return false;
        }
    }
    return true;
}
