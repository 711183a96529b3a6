#include "DemoClientes.h"

#include "core/Tabela.h"

#include <QDate>
#include <functional>

namespace {

QString T(const char* s) { return QString::fromUtf8(s); }

bool grava(Tabela& t, QString* erro)
{
    if (t.grava(erro))
        return true;
    if (erro)
        *erro = t.nome() + QStringLiteral(": ") + *erro;
    return false;
}

// Inserts one row per call of `preenche`, all or nothing reported through erro.
bool insere(BaseDados& b, const QString& tabela, int linhas, const std::function<void(Tabela&, int)>& preenche,
            QString* erro)
{
    Tabela t(b, tabela);
    if (!t.abre(erro))
        return false;
    for (int i = 0; i < linhas; ++i) {
        t.insere();
        preenche(t, i);
        if (!grava(t, erro))
            return false;
    }
    return true;
}

struct Faixa {
    const char* sufixo;
    int inicio, fim;
};
// Customers, salespeople, suppliers, carriers, banks, a range no class uses, sundry creditors.
const Faixa kFaixas[] = {
    {"Cli", 1, 49999},     {"Ven", 50000, 59999}, {"For", 60000, 79999}, {"Tra", 80000, 84999},
    {"Ban", 85000, 89999}, {"Out", 0, 0},         {"Div", 90000, 99999},
};

struct UfDemo {
    const char* sigla;
    const char* codigo;
};
const UfDemo kUFs[] = {{"SP", "35"}, {"RJ", "33"}, {"MG", "31"}, {"PR", "41"}, {"SC", "42"}, {"RS", "43"}};

struct MunicipioDemo {
    const char* codigo;
    const char* nome;
    const char* cep;
    const char* faixa;
};
const MunicipioDemo kMunicipios[] = {
    {"3550308", "SAO PAULO", "01000", "1"},     {"3509502", "CAMPINAS", "13000", "1"},
    {"3304557", "RIO DE JANEIRO", "20000", "1"}, {"3106200", "BELO HORIZONTE", "30000", "1"},
    {"4106902", "CURITIBA", "80000", "1"},       {"4205407", "FLORIANOPOLIS", "88000", "1"},
    {"4314902", "PORTO ALEGRE", "90000", "1"},   {"4305108", "CAXIAS DO SUL", "95000", "1"},
};

struct BancoDemo {
    int codigo;
    const char* numero;
    const char* agencia;
    const char* nome;
    const char* abrev;
};
const BancoDemo kBancos[] = {
    {1, "001", "1234-5", "BANCO DO BRASIL S.A.", "BB"},
    {2, "041", "0100", "BANCO DO ESTADO DO RIO GRANDE DO SUL", "BANRISUL"},
    {3, "341", "0500", "ITAU UNIBANCO S.A.", "ITAU"},
    {4, "104", "0230", "CAIXA ECONOMICA FEDERAL", "CAIXA"},
};

struct CliforDemo {
    int codigo;
    int tipo;  // code class
    const char* nome;
    const char* fantasia;
    const char* cgc;
    const char* ie;
    const char* endereco;
    int numero;
    const char* bairro;
    const char* cidade;
    const char* uf;
    const char* cep;
    const char* municipio;
    double limite;
};
const CliforDemo kClifor[] = {
    {101, 1, "COMERCIAL ALVORADA LTDA", "ALVORADA", "12345678000195", "110042490114", "AV PAULISTA", 1000,
     "BELA VISTA", "SAO PAULO", "SP", "01310100", "3550308", 15000},
    {102, 1, "MERCADO BOA VISTA LTDA", "BOA VISTA", "23456789000195", "244123456119", "RUA DAS FLORES", 45, "CENTRO",
     "CAMPINAS", "SP", "13010050", "3509502", 8000},
    {103, 1, "JOAO DA SILVA", "", "12345678909", "", "RUA CORONEL GENUINO", 321, "CENTRO", "PORTO ALEGRE", "RS",
     "90010350", "4314902", 2000},
    {104, 1, "MARIA APARECIDA SOUZA", "", "23456789173", "", "RUA XV DE NOVEMBRO", 88, "CENTRO", "CURITIBA", "PR",
     "80020310", "4106902", 1500},
    {105, 1, "DISTRIBUIDORA SERRA GAUCHA LTDA", "SERRA", "34567890000130", "0290123456", "RUA SINIMBU", 1500,
     "CENTRO", "CAXIAS DO SUL", "RS", "95020002", "4305108", 20000},
    {60001, 3, "FORNECEDORA INDUSTRIAL S.A.", "FORINSA", "45678901000175", "110555666771", "RUA DA MOOCA", 2000,
     "MOOCA", "SAO PAULO", "SP", "03104001", "3550308", 0},
    {60002, 3, "PAPELARIA CENTRAL LTDA", "PAPELARIA", "56789012000100", "", "RUA DA ASSEMBLEIA", 10, "CENTRO",
     "RIO DE JANEIRO", "RJ", "20011000", "3304557", 0},
    {60003, 3, "ENERGIA ELETRICA DISTRIBUIDORA S.A.", "ENERGIA", "67890123000116", "", "AV AFONSO PENA", 500,
     "CENTRO", "BELO HORIZONTE", "MG", "30130001", "3106200", 0},
    {80001, 4, "TRANSPORTADORA RAPIDA LTDA", "RAPIDA", "78901234000105", "", "RODOVIA BR 101", 4000,
     "DISTRITO INDUSTRIAL", "FLORIANOPOLIS", "SC", "88000000", "4205407", 0},
    {90001, 6, "CONDOMINIO EDIFICIO CENTRAL", "", "89012345000179", "", "RUA DIREITA", 120, "SE", "SAO PAULO", "SP",
     "01002000", "3550308", 0},
};

struct TranspDemo {
    int codigo;
    const char* nome;
};
const TranspDemo kTransportadoras[] = {{80001, "TRANSPORTADORA RAPIDA LTDA"}, {80002, "EXPRESSO SUL CARGAS"}};

// What the registry's tabs show: notes, contacts, children, product groups, an inactive customer
// and a change-log row.
bool preencheSatelites(BaseDados& b, int filial, QString* erro)
{
    struct Nota { int codigo; const char* texto; };
    const Nota notas[] = {{101, "Cliente desde 2010. Entregas só pela manhã."}, {105, "Pedidos pelo representante da serra."}};
    if (!insere(b, QStringLiteral("ObserCli.db"), int(std::size(notas)), [&](Tabela& t, int i) {
            t.defineValor("Filial", filial);
            t.defineValor("Cod_CliFor", notas[i].codigo);
            t.defineValor("Observacao", T(notas[i].texto));
        }, erro))
        return false;
    struct Contato { int codigo, seq; const char* nome; const char* cargo; const char* fone; };
    const Contato contatos[] = {{101, 1, "ANA PAULA", "COMPRAS", "1133334444"}, {101, 2, "RICARDO", "FINANCEIRO", "1133335555"},
                                {105, 1, "MARCOS", "GERENTE", "5432221111"}};
    if (!insere(b, QStringLiteral("CttCliFo.db"), int(std::size(contatos)), [&](Tabela& t, int i) {
            t.defineValor("Filial", filial);
            t.defineValor("Cod_CliFor", contatos[i].codigo);
            t.defineValor("Sequencia", contatos[i].seq);
            t.defineValor("Nome", T(contatos[i].nome));
            t.defineValor("Cargo", T(contatos[i].cargo));
            t.defineValor("Telefone", T(contatos[i].fone));
        }, erro))
        return false;
    const char* const filhos[] = {"PEDRO DA SILVA", "LUIZA DA SILVA"};
    if (!insere(b, QStringLiteral("FILHOS.DB"), 2, [&](Tabela& t, int i) {
            t.defineValor("Filial", filial);
            t.defineValor("Cod_Clifor", 103);
            t.defineValor("Numero", i + 1);
            t.defineValor("NOME", T(filhos[i]));
            t.defineValor("DATA_NASC", QDate(2012 + 2 * i, 5, 10));
            t.defineValor("BATISMO", i == 0 ? "S" : " ");
            if (i == 0)
                t.defineValor("BT_DATA", QDate(2012, 8, 1));
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("CLPRVEND.DB"), 2, [&](Tabela& t, int i) {
            t.defineValor("Filial", filial);
            t.defineValor("Cod_Clifor", 101);
            t.defineValor("Nivel2", i + 1);
            t.defineValor("Cod_Vende", i + 1);
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("Sped_AlteraClifor.DB"), 1, [&](Tabela& t, int) {
            t.defineValor("Filial", filial);
            t.defineValor("Cod_Clifor", 102);
            t.defineValor("Dt_Altera", QDate(2024, 2, 15));
            t.defineValor("AnoMes", "2024_02");
            t.defineValor("Nome", "MERCADO BOA VISTA ME");
            t.defineValor("Endereco", "RUA DAS ACACIAS");
        }, erro))
        return false;
    // An inactive customer, hidden by the situation "Ativos".
    Tabela c(b, QStringLiteral("Clifor.DB"));
    c.defineFaixa({filial, 104}, {filial, 104});
    if (!c.abre(erro) || c.vazia() || !c.edita(erro))
        return false;
    c.defineValor("Ativo", false);
    return grava(c, erro);
}

} // namespace

bool InsereLinhasDemo(BaseDados& b, const QString& tabela, int linhas,
                      const std::function<void(Tabela&, int)>& preenche, QString* erro)
{
    return insere(b, tabela, linhas, preenche, erro);
}

bool PreencheClientesDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    const int nUF = int(std::size(kUFs));
    if (!insere(b, QStringLiteral("UF.DB"), nUF, [](Tabela& t, int i) {
            t.defineValor("SgUF", T(kUFs[i].sigla));
            t.defineValor("coUF", T(kUFs[i].codigo));
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("MUNIC.DB"), int(std::size(kMunicipios)), [](Tabela& t, int i) {
            const MunicipioDemo& m = kMunicipios[i];
            t.defineValor("CoMunicipio", T(m.codigo));
            t.defineValor("NoMunicipio", T(m.nome));
            t.defineValor("CoCep", T(m.cep));
            t.defineValor("InFaixa", T(m.faixa));
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("PAISES.DB"), 2, [](Tabela& t, int i) {
            t.defineValor("CODIGO", i == 0 ? QStringLiteral("1058") : QStringLiteral("0639"));
            t.defineValor("NOME", i == 0 ? QStringLiteral("BRASIL") : QStringLiteral("ARGENTINA"));
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("Transpor.DB"), int(std::size(kTransportadoras)), [](Tabela& t, int i) {
            t.defineValor("Tr_Codigo", kTransportadoras[i].codigo);
            t.defineValor("TR_NOME", T(kTransportadoras[i].nome));
        }, erro))
        return false;
    if (!insere(b, QStringLiteral("Praca.db"), 1, [](Tabela& t, int) {
            t.defineValor("Cod_Praca", "SP0001");
            t.defineValor("Praca_Nome", "SAO PAULO - CAPITAL");
        }, erro))
        return false;

    for (int filial : filiais) {
        // Ranges with each counter on the last code the demo uses in it.
        if (!insere(b, QStringLiteral("LIMITCOD.DB"), 1, [filial](Tabela& t, int) {
                t.defineValor("Filial", filial);
                for (const Faixa& f : kFaixas) {
                    const QString s = T(f.sufixo);
                    int ultimo = 0;
                    for (const CliforDemo& c : kClifor)
                        if (c.codigo >= f.inicio && c.codigo <= f.fim && f.fim > 0)
                            ultimo = std::max(ultimo, c.codigo);
                    t.defineValor(QStringLiteral("Cod_Ini") + s, f.inicio);
                    t.defineValor(QStringLiteral("Cod_Fim") + s, f.fim);
                    t.defineValor(QStringLiteral("UltCod_") + s, ultimo ? ultimo : std::max(0, f.inicio - 1));
                }
            }, erro))
            return false;
        if (!insere(b, QStringLiteral("Banco.DB"), int(std::size(kBancos)), [filial](Tabela& t, int i) {
                const BancoDemo& x = kBancos[i];
                t.defineValor("Filial", filial);
                t.defineValor("Cod_Banco", x.codigo);
                t.defineValor("NUMERO", T(x.numero));
                t.defineValor("AGENCIA", T(x.agencia));
                t.defineValor("NOME", T(x.nome));
                t.defineValor("ABREV", T(x.abrev));
            }, erro))
            return false;
        if (!insere(b, QStringLiteral("Vencto.DB"), 2, [filial](Tabela& t, int i) {
                t.defineValor("Filial", filial);
                t.defineValor("Vct_Codigo", i + 1);
                if (i == 0) {
                    t.defineValor("Descricao", "30/60/90 DIAS");
                    t.defineValor("Vct_Venc1", 30);
                    t.defineValor("Vct_Venc2", 60);
                    t.defineValor("Vct_Venc3", 90);
                } else {
                    t.defineValor("Descricao", "A VISTA");
                    t.defineValor("Vct_Venc1", 0);
                }
            }, erro))
            return false;
        const QDate cadastro(2024, 1, 15);
        if (!insere(b, QStringLiteral("Clifor.DB"), int(std::size(kClifor)), [filial, cadastro](Tabela& t, int i) {
                const CliforDemo& c = kClifor[i];
                t.defineValor("Filial", filial);
                t.defineValor("Cod_Clifor", c.codigo);
                t.defineValor("Tipo", c.tipo);
                t.defineValor("Sistema", c.tipo == 1 ? QStringLiteral("0") : QStringLiteral("1"));
                t.defineValor("NOME", T(c.nome));
                t.defineValor("FANTASIA", T(c.fantasia));
                t.defineValor("CGC", T(c.cgc));
                t.defineValor("INSC_EST", T(c.ie));
                for (const char* f : {"ENDERECO", "END_COB", "END_ENT"})
                    t.defineValor(T(f), T(c.endereco));
                for (const char* f : {"NUMERO", "NUM_COB", "NUM_ENT"})
                    t.defineValor(T(f), c.numero);
                for (const char* f : {"BAIRRO", "BAICOB", "BAIENT"})
                    t.defineValor(T(f), T(c.bairro));
                for (const char* f : {"CIDADE", "CID_COB", "CID_ENT"})
                    t.defineValor(T(f), T(c.cidade));
                for (const char* f : {"ESTADO", "EST_COB", "EST_ENT"})
                    t.defineValor(T(f), T(c.uf));
                for (const char* f : {"COD_CEPEND", "COD_CEPCOB", "COD_CEPENT"})
                    t.defineValor(T(f), T(c.cep));
                t.defineValor("CodMunicipio", T(c.municipio));
                t.defineValor("CodMuniEnt", T(c.municipio));
                t.defineValor("Cod_Pais", "1058");
                t.defineValor("LIMITCRED", c.limite);
                t.defineValor("DATA_CAD", cadastro);
                t.defineValor("Ativo", true);
                t.defineValor("Cod_Banco", 1 + i % 4);
                t.defineValor("Vct_Codigo", c.tipo == 1 ? 1 : 2);
                t.defineValor("Cod_Transp", c.tipo == 1 ? 80001 : 0);
                t.defineValor("TELEFONE1", QStringLiteral("3%1").arg(3000000 + c.codigo % 1000000));
                t.defineValor("DDDFone1", qstrcmp(c.uf, "SP") == 0 ? QStringLiteral("011") : QStringLiteral("051"));
                t.defineValor("E_Mail", c.tipo == 1 ? QStringLiteral("contato%1@exemplo.com.br").arg(c.codigo) : QString());
                t.defineValor("ListaPrecoPref", 1);
            }, erro))
            return false;
        if (!insere(b, QStringLiteral("Clifor2.DB"), int(std::size(kClifor)), [filial](Tabela& t, int i) {
                t.defineValor("Filial", filial);
                t.defineValor("Cod_Clifor", kClifor[i].codigo);
                t.defineValor("Sexo", "M");
                t.defineValor("CASA", "P");
            }, erro))
            return false;
        if (!preencheSatelites(b, filial, erro))
            return false;
    }
    return true;
}
