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
};
const ContaDemo kContas[] = {
    {11, "BB CONV 7", "1234567", "BB7", "17"},
    {12, "BB CONV 6", "654321", "BB6", "11"},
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
            banco.defineValor("NUMERO", "001");
            banco.defineValor("NOME", "BANCO DO BRASIL S.A.");
            banco.defineValor("ABREV", QString::fromLatin1(c.abrev));
            banco.defineValor("AGENCIA", "12345");
            banco.defineValor("BCO_CONTA", "0098765");
            banco.defineValor("REM_CONTBC", QString::fromLatin1(c.convenio));
            banco.defineValor("INIARQREM", QString::fromLatin1(c.prefixo));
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
