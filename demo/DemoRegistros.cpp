#include "DemoRegistros.h"

#include "DemoAcesso.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <QVariantMap>
#include <functional>

namespace {

struct HistoricoDemo {
    int codigo;
    const char* descricao;
    const char* tipo;      // "1" lowers the balance
    const char* comissao;
    const char* deve;
    const char* contabil;
    const char* recebe;
    const char* paga;
};
const HistoricoDemo kHistoricos[] = {
    {1, "RECEBIMENTO/PAGAMENTO", "1", "S", "1", "B", "S", "S"},
    {2, "JUROS DE MORA", "2", "N", "1", "J", "S", "S"},
    {3, "DESCONTO CONCEDIDO", "1", "D", "1", "D", "N", "N"},
    {4, "DESPESAS BANCARIAS", "2", "N", "4", "B", "N", "S"},
    {5, "DESPESAS DE CARTORIO", "2", "N", "5", "B", "N", "S"},
    {6, "DEVOLUCAO DE MERCADORIA", "1", "N", "1", "B", "N", "N"},
    {7, "PAGAMENTO PARCIAL - JUROS EM ABERTO", "1", "S", "2", "B", "S", "S"},
};

struct TipoDocDemo {
    int codigo;
    const char* nome;
    const char* lanca;
    const char* sped;
};
const TipoDocDemo kTiposDoc[] = {
    {1, "DUPLICATA", "S", "00"}, {2, "CHEQUE", "S", "01"}, {3, "NOTA PROMISSORIA", "S", "02"},
    {4, "RECIBO", "N", "03"},    {5, "BOLETO", "S", "99"},
};

struct DadirDemo {
    int codigo;
    const char* descricao;
    bool pgtoCred, pgtoNaoCred, vendaCred, vendaNaoCred;
    const char* fluxoCheque;
    int tef;
};
const DadirDemo kDadir[] = {
    {1, "DINHEIRO", true, true, false, true, "N", 1},
    {2, "CHEQUE A VISTA", true, true, false, true, "S", 2},
    {3, "CHEQUE PRE-DATADO", true, false, true, false, "S", 3},
    {4, "DUPLICATA", false, true, true, false, "N", 4},
    {5, "CARTAO DE CREDITO", true, true, false, true, "S", 5},
};

struct VendedorDemo {
    int codigo;
    const char* nome;
    double comissao;
    const char* irrf;
    const char* senha;  // typed by the salesperson; stored hashed
};
const VendedorDemo kVendedores[] = {
    {1, "ANA PAULA RIBEIRO", 3.0, "N", "ana123"},
    {2, "BRUNO COSTA", 2.5, "S", ""},
    {3, "CARLA MENDES", 4.0, "N", "carla"},
};

struct ContaDemo {
    int reduzido;
    const char* classifica;
    const char* descricao;
    int superior;
    const char* nivel;
    const char* soma;
};
const ContaDemo kContas[] = {
    {1, "1", "RECEITAS", 0, "1", "+"},
    {2, "1.1", "RECEITAS OPERACIONAIS", 1, "2", "+"},
    {3, "1.1.1", "VENDAS", 2, "3", "+"},
    {4, "1.1.1.1", "VENDAS A PRAZO", 3, "4", "+"},
    {5, "1.1.1.1.01", "DUPLICATAS A RECEBER", 4, "5", "+"},
    {6, "1.1.1.1.02", "CHEQUES A RECEBER", 4, "5", "+"},
    {10, "2", "DESPESAS", 0, "1", "-"},
    {11, "2.1", "DESPESAS OPERACIONAIS", 10, "2", "+"},
    {12, "2.1.1", "COMPRAS E SERVICOS", 11, "3", "+"},
    {13, "2.1.1.1", "FORNECEDORES", 12, "4", "+"},
    {14, "2.1.1.1.01", "MERCADORIAS", 13, "5", "+"},
    {15, "2.1.1.1.02", "ENERGIA E AGUA", 13, "5", "+"},
};

// Inserts the row when its key is missing; an existing row is left as it is.
bool insere(BaseDados& b, const QString& tabela, const QVariantList& chave, const QVariantMap& campos, QString* erro)
{
    Tabela t(b, tabela);
    t.defineFaixa(chave, chave);
    if (!t.abre(erro))
        return false;
    if (!t.vazia())
        return true;
    t.insere();
    const QStringList nomes = t.declaracao().chave;
    for (int i = 0; i < nomes.size() && i < chave.size(); ++i)
        t.defineValor(nomes.at(i), chave.at(i));
    for (auto i = campos.begin(); i != campos.end(); ++i)
        t.defineValor(i.key(), i.value());
    if (t.grava(erro))
        return true;
    t.cancela();
    return false;
}

QString s(const char* t)
{
    return QString::fromUtf8(t);
}

}  // namespace

bool PreencheRegistrosDemo(BaseDados& b, const QList<int>& filiais, QString* erro)
{
    for (const HistoricoDemo& h : kHistoricos)
        if (!insere(b, QStringLiteral("HISTCC.DB"), {h.codigo},
                    {{"DESC_HISTO", s(h.descricao)}, {"TIPO_HISTO", s(h.tipo)}, {"BASECOMIS", s(h.comissao)},
                     {"DEVE_HISTO", s(h.deve)}, {"TipoContabil", s(h.contabil)}, {"REC_HISTO", s(h.recebe)},
                     {"PAG_HISTO", s(h.paga)}, {"Cta_Juros", QVariant(0)}},
                    erro))
            return false;
    for (const TipoDocDemo& d : kTiposDoc)
        if (!insere(b, QStringLiteral("TIPOD_CC.DB"), {d.codigo},
                    {{"TDOC_NOME", s(d.nome)}, {"TDOC_DAUX", QStringLiteral("N")}, {"LancaContabil", s(d.lanca)},
                     {"TipoTituloCreditoSped", s(d.sped)}},
                    erro))
            return false;
    for (const DadirDemo& d : kDadir)
        if (!insere(b, QStringLiteral("DadirPgt.db"), {d.codigo},
                    {{"Descricao", s(d.descricao)}, {"PgtoCrediario", d.pgtoCred}, {"PgtoNaoCrediario", d.pgtoNaoCred},
                     {"VendaCrediario", d.vendaCred}, {"VendaNaoCrediario", d.vendaNaoCred},
                     {"LancaFluxoCheque", s(d.fluxoCheque)}, {"TipoTef", d.tef}},
                    erro))
            return false;
    for (int filial : filiais) {
        for (const VendedorDemo& v : kVendedores) {
            const QString senha = HashSenhaDemo(s(v.senha), RegraSenha::Exata, erro);
            if (senha.isNull())
                return false;
            if (!insere(b, QStringLiteral("VENDEDOR.DB"), {filial, v.codigo},
                        {{"NOME_VENDE", s(v.nome)}, {"COMISSAO", v.comissao}, {"CALC_IRPF", s(v.irrf)},
                         {"Senha", senha}, {"Loja", filial}},
                        erro))
                return false;
        }
        for (const ContaDemo& c : kContas)
            if (!insere(b, QStringLiteral("PLNCTAFC.DB"), {filial, c.reduzido},
                        {{"CLASSIFICA", s(c.classifica)}, {"DESCRICAO", s(c.descricao)}, {"Superior", c.superior},
                         {"NIVEL", s(c.nivel)}, {"SOMA_DIMI", s(c.soma)}},
                        erro))
                return false;
    }
    const struct {
        int codigo;
        const char* descricao;
        const char* mensagem;
        double descNf;
        const char* bloqueia;
    } conceitos[] = {
        {1, "BOM", "", 0, "N"},
        {2, "OTIMO", "CLIENTE PREFERENCIAL", 2, "N"},
        {3, "RESTRITO", "CONSULTAR CREDITO", 0, "S"},
    };
    for (const auto& c : conceitos)
        if (!insere(b, QStringLiteral("Conceito.DB"), {c.codigo},
                    {{"DESC_CONC", s(c.descricao)}, {"MSG_TELA", s(c.mensagem)}, {"DESC_NF", c.descNf},
                     {"DESC_DUPL", 0.0}, {"BloqueioVenda", s(c.bloqueia)},
                     {"MsgTelaBloqueioVenda", *c.bloqueia == 'S' ? s("VENDA BLOQUEADA - CLIENTE RESTRITO") : QString()},
                     {"BloqueiaVendaSenha", s(c.bloqueia)}},
                    erro))
            return false;
    const char* regioes[] = {"CENTRO", "ZONA NORTE", "ZONA SUL", "INTERIOR"};
    for (int i = 0; i < 4; ++i)
        if (!insere(b, QStringLiteral("Regiao.DB"), {i + 1}, {{"DESCR_REGI", s(regioes[i])}}, erro))
            return false;
    const char* centros[] = {"ADMINISTRATIVO", "COMERCIAL", "PRODUCAO"};
    for (int i = 0; i < 3; ++i)
        if (!insere(b, QStringLiteral("Custocc.DB"), {i + 1}, {{"NOME_CC", s(centros[i])}}, erro))
            return false;
    if (!insere(b, QStringLiteral("MOEDA.DB"), {1}, {{"NOME_MOEDA", s("REAL")}, {"SIMBOLO", s("R$")}}, erro)
        || !insere(b, QStringLiteral("MOEDA.DB"), {2}, {{"NOME_MOEDA", s("DOLAR")}, {"SIMBOLO", s("US$")}}, erro))
        return false;
    const char* ramos[] = {"COMERCIO VAREJISTA", "INDUSTRIA", "SERVICOS"};
    for (int i = 0; i < 3; ++i)
        if (!insere(b, QStringLiteral("RamoAtiv.DB"), {i + 1}, {{"Descricao", s(ramos[i])}}, erro))
            return false;
    return true;
}
