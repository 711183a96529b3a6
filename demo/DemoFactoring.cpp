#include "DemoFactoring.h"

#include "core/Consulta.h"
#include "core/Tabela.h"
#include "factoring/Aditivos.h"
#include "factoring/FechamentoAditivo.h"

namespace {

bool sql(BaseDados& b, const QString& texto, const QVariantList& v, QString* erro)
{
    Consulta q(b, texto, v);
    return q.executa(erro);
}

struct FilialFactoring {
    int filial;
    int edicao;
    const char* nome;
    int sacadoBase;  // edition 155 takes sacados above 100000
};
const FilialFactoring kFiliaisFactoring[] = {
    {4, 78, "FOMENTO PORTO ALEGRE", 30001},
    {5, 155, "FOMENTO CURITIBA", 100501},
};

struct Contratante {
    int codigo;
    const char* nome;
    bool simples;
};
const Contratante kContratantes[] = {{60101, "ALFA INDUSTRIA DE CALCADOS LTDA", false},
                                     {60102, "BETA COMERCIO DE TECIDOS ME", true}};

const char* const kSacados[] = {"LOJAS GAMA LTDA", "DELTA DISTRIBUIDORA S.A.", "EPSILON MAGAZINE LTDA"};

// An aditivo with `n` titles, its payment equal to the titles' net (so it closes).
bool aditivo(BaseDados& b, const FilialFactoring& f, const Contratante& c, int n, QString* erro)
{
    const QString cod = IncluiAditivo(b, f.filial, c.codigo, QDate(2024, 3, 1));
    if (cod.isEmpty())
        return false;
    if (!sql(b, QStringLiteral("UPDATE Aditivo SET Bco_Cobr = 1, Banco = 1, Historico = 'CREDITO EM CONTA', "
                               "NomeContratante = ? WHERE Filial = ? AND Cod_Aditiv = ?"),
             {QString::fromUtf8(c.nome), f.filial, cod}, erro))
        return false;
    Tabela a(b, QStringLiteral("Aditivo.DB"));
    a.defineFaixa({f.filial, cod}, {f.filial, cod});
    Tabela t(b, QStringLiteral("Duplicat.DB"));
    if (!a.abre(erro) || !t.abre(erro))
        return false;
    const AditivoAtual at = AditivoAtual::doAditivo(b, a, f.edicao);
    for (int i = 0; i < n; ++i) {
        IniciaTituloAditivo(t, at);
        t.defineValor(QStringLiteral("Cod_Clifor"), f.sacadoBase + i % 3);
        t.defineValor(QStringLiteral("Nome"), QString::fromUtf8(kSacados[i % 3]));
        t.defineValor(QStringLiteral("TDoc_Cod"), 1);
        t.defineValor(QStringLiteral("DUPLICATA"), QStringLiteral("%1-%2").arg(cod.right(3)).arg(i + 1));
        t.defineValor(QStringLiteral("VALOR"), 1500.0 + 250.0 * i);
        t.defineValor(QStringLiteral("DATA_EMI"), QDate(2024, 2, 20));
        t.defineValor(QStringLiteral("Data_VcOri"), QDate(2024, 3, 15).addDays(15 * i));
        t.defineValor(QStringLiteral("Taxa_Cobr"), 3.5);
        if (!GravaTituloAditivo(b, at, t, true).gravado) {
            *erro = QStringLiteral("Título do aditivo %1 recusado").arg(cod);
            return false;
        }
    }
    const std::optional<Dinheiro> liquido = RecalculaItensAditivo(b, at, erro);
    if (!liquido || !a.edita(erro))
        return false;
    // Saved as "Gravar" saves a new aditivo (the per-contratante number of edition 155).
    a.defineValor(QStringLiteral("Vlr_Credito"), *liquido);
    GravacaoAditivo g;
    g.inclusao = true;
    if (GravaAditivo(b, a, f.edicao, g) != ResultadoGravaAditivo::Fechado) {
        *erro = QStringLiteral("Aditivo %1 não fechou").arg(cod);
        return false;
    }
    return true;
}

}  // namespace

bool PreencheFactoringDemo(BaseDados& b, QString* erro)
{
    if (!b.garanteDeclaradas({QStringLiteral("Filial.DB"), QStringLiteral("CRECFG.DB"), QStringLiteral("Limitcod.DB"),
                              QStringLiteral("Banco.DB"), QStringLiteral("Clifor.DB"),
                              QStringLiteral("TIPOD_ADITIVO.DB"), QStringLiteral("HISTCON.DB"),
                              QStringLiteral("Aditivo.DB"), QStringLiteral("Aditdupl.DB"),
                              QStringLiteral("AditivoDocs.DB"), QStringLiteral("Aditivo_Outros.DB"),
                              QStringLiteral("Aditivo_Fechamento.DB"), QStringLiteral("DUPLICA2.DB"),
                              QStringLiteral("Duplicat.DB")}, erro))
        return false;
    const QList<std::pair<int, const char*>> modelos{{1, "CONTRATO SOCIAL"}, {2, "CARTAO CNPJ"}, {3, "PROCURACAO"}};
    for (const auto& [codigo, descricao] : modelos)
        if (!sql(b, QStringLiteral("INSERT INTO TIPOD_ADITIVO (Codigo, Descricao, Ativo) VALUES (?, ?, ?)"),
                 {codigo, QString::fromLatin1(descricao), codigo == 2 ? QStringLiteral("N") : QStringLiteral("S")}, erro))
            return false;
    const QList<std::tuple<int, const char*, int>> historicos{
        {26, "Pagamento de pendencia", 2301}, {94, "Tarifa bancaria", 3105}, {95, "Recompra de titulo aditivo", 1105}};
    for (const auto& [codigo, nome, conta] : historicos)
        if (!sql(b, QStringLiteral("INSERT INTO HISTCON (HCodigo, HNOME, HContaCtb) VALUES (?, ?, ?)"),
                 {codigo, QString::fromLatin1(nome), conta}, erro))
            return false;
    for (const FilialFactoring& f : kFiliaisFactoring) {
        if (!sql(b, QStringLiteral("INSERT INTO Filial (Filial, NOME, FATMODNF, FIL_CIDADE, FIL_ESTADO, Perc_MP135, PERC_ISSQN, "
                                   "UltimaNota, FechaCaixa, TermServ, ModeloNF) VALUES (?, ?, ?, ?, 'RS', 4.65, 5, 1000, ?, ?, 0)"),
                 {f.filial, QString::fromLatin1(f.nome), f.edicao, QStringLiteral("PORTO ALEGRE"), false, false}, erro)
            || !sql(b, QStringLiteral("INSERT INTO CRECFG (Filial, Taxa_Mes, DiasSemJuro, Nro_Autent, Taxa_Cobr, Taxa_Comis, "
                                      "Taxa_CPMF, Taxa_IOF, Testemunha1, RG1, CPF1, Testemunha2, RG2, CPF2) "
                                      "VALUES (?, 3.5, 5, 0, 3.5, 0.5, 0.38, 0.0041, 'MARIA DA SILVA', '1012345678', "
                                      "'12345678909', 'JOSE DOS SANTOS', '2098765432', '98765432100')"),
                    {f.filial}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Limitcod (Filial, Cod_IniCli, Cod_FimCli, UltCod_Cli, Cod_IniFor, Cod_FimFor, "
                                      "UltCod_For) VALUES (?, 1, 499999, ?, 60000, 79999, 60102)"),
                    {f.filial, f.sacadoBase + 2}, erro)
            || !sql(b, QStringLiteral("INSERT INTO Banco (Filial, Cod_Banco, NUMERO, AGENCIA, NOME, ABREV, Contabil) "
                                      "VALUES (?, 1, '041', '0100', 'BANRISUL CONTA MOVIMENTO', 'BANRISUL', 1005)"),
                    {f.filial}, erro))
            return false;
        for (const Contratante& c : kContratantes)
            if (!sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, CGC, ENDERECO, CIDADE, ESTADO, "
                                       "COD_CEPEND, LIMITCRED, Simples, Cod_Contab, CODCONTABI, Ult_Aditivo) "
                                       "VALUES (?, ?, '1', ?, '11222333000181', 'AV. BRASIL', 'PORTO ALEGRE', 'RS', "
                                       "'90000000', 150000, ?, 1101, '2101', 0)"),
                     {f.filial, c.codigo, QString::fromUtf8(c.nome), c.simples}, erro))
                return false;
        for (int i = 0; i < 3; ++i)
            if (!sql(b, QStringLiteral("INSERT INTO Clifor (Filial, Cod_Clifor, SISTEMA, NOME, CIDADE, ESTADO, LIMITCRED) "
                                       "VALUES (?, ?, '0', ?, 'PORTO ALEGRE', 'RS', 30000)"),
                     {f.filial, f.sacadoBase + i, QString::fromUtf8(kSacados[i])}, erro))
                return false;
        if (!aditivo(b, f, kContratantes[0], 4, erro) || !aditivo(b, f, kContratantes[1], 2, erro))
            return false;
        // The first aditivo owes a pending debt and is closed.
        const QString cod = QStringLiteral("00000001");
        if (!sql(b, QStringLiteral("INSERT INTO Aditivo_Outros (Filial, Cod_Aditiv, Item, CodHistorico, DescHistorico, "
                                   "CodConta, Valor, Operacao) VALUES (?, ?, 1, 26, 'Pagamento de pendencia', 2301, 120, '-')"),
                 {f.filial, cod}, erro))
            return false;
        const SomasTitulos s = SomaTitulosAditivo(b, f.filial, cod);
        ContasFechamento c{1101, 2101, 3101, 3102, 2105, 2106, 1005};
        for (const LinhaAditivo& l : MontaFechamento(s, LinhasAditivo(b, QStringLiteral("Aditivo_Outros"), f.filial, cod), c, cod,
                                                     QString::fromUtf8(kContratantes[0].nome), f.edicao))
            if (!sql(b, QStringLiteral("INSERT INTO Aditivo_Fechamento (Filial, Cod_Aditiv, Item, CodHistorico, DescHistorico, "
                                       "CodConta, Valor, Operacao) VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                     {f.filial, cod, l.item, l.codHistorico, l.descHistorico.left(90), l.codConta, l.valor.paraDouble(),
                      l.operacao},
                     erro))
                return false;
    }
    return true;
}
