#include "cash/FechaPeriodo.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "cash/CaixaLoja.h"

#include <QHash>
#include <algorithm>

namespace {
constexpr int CodigoMesAnterior = 145;
constexpr int CodigoUmDia = 114;
constexpr int CodigoPagamentos = 115;
const QList<int> NaturezasPecas{512, 612, 5102, 6102, 599, 699, 5949, 6949};

bool garanteTabelas(BaseDados& base, std::initializer_list<const char*> tabelas, QString* erro)
{
    for (const char* t : tabelas)
        if (!base.garanteDeclarada(QString::fromLatin1(t), erro))
            return false;
    return true;
}

// Histories whose settlements count as payments in the commission edition.
QString condicaoHistorico(const QString& campo)
{
    return QStringLiteral(" AND %1 IN (SELECT Cod_Histo FROM HISTCC WHERE BASECOMIS IS NULL OR BASECOMIS <> 'N')")
        .arg(campo);
}
}  // namespace

bool EdicaoPecasFechaPeriodo(int edicao) { return edicao == 112 || edicao == 167 || edicao == 177 || edicao == 201; }
bool EdicaoTextoObrigatorio(int edicao) { return edicao == 112 || edicao == 177 || edicao == 201; }

bool AcessoFechaPeriodo(const ParametrosFechaPeriodo& p, int edicao, const QString& nivel, const QDate& hoje,
                        const std::function<bool(int)>& pedeSenha)
{
    // Only the month is compared: the same month of another year asks nothing.
    if (edicao == EdicaoRedeLojas && p.inicio.month() != hoje.month() && nivel != QLatin1String("ADM")
        && nivel != QLatin1String("SUP") && !pedeSenha(CodigoMesAnterior))
        return false;
    if (EdicaoTextoObrigatorio(edicao))
        return pedeSenha(p.inicio == p.fim ? CodigoUmDia : CodigoMesAnterior);
    if (p.impressaoTexto)
        return pedeSenha(p.somentePagamentos ? CodigoPagamentos : CodigoUmDia);
    return true;
}

bool MovimentoFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, const QString& sistema,
                           int edicao, QList<MovimentoCaixa>* linhas, QString* erro)
{
    if (!garanteTabelas(base, {"Duplicat.DB", "BAIXADPL.DB", "Notas.DB", "HISTCC.DB", "Clifor.DB", "VENDEDOR.DB"}, erro))
        return false;
    QStringList ramos;
    QVariantList valores;
    const QString historico = edicao == EdicaoHistoricoComissao ? condicaoHistorico(QStringLiteral("A.COD_HISTO"))
                                                                 : QString();
    auto venda = [&](const char* codigo, const char* tipo) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, VALOR, "
                     "VALOR AS VALORVDA, 0.0 AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, COD_VEND1 AS VENDEDOR, "
                     "FILIAL AS FORMAPAGTO, TIPOMOVIMENTO AS SEMLIMITE FROM DUPLICAT "
                     "WHERE FILIAL = ? AND SISTEMA = ? AND DATA_ENT BETWEEN ? AND ? AND COD_VEND1 BETWEEN ? AND ? AND %2")
                     .arg(QLatin1String(codigo), QLatin1String(tipo));
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    auto nota = [&](const char* codigo, int historicoEstoque, bool conserto) {
        ramos << QStringLiteral(
                     "SELECT FILIAL, CAST(NUM_NOTA AS VARCHAR(10)) AS DOCUMENTO, '%1' AS MOVIMENTO, COD_CLIFOR AS CLIENTE, "
                     "VLR_NOTA AS VALOR, 0.0 AS VALORVDA, 0.0 AS VALORPGT, %2 AS VALORCOND, %3 AS VALORLAV, "
                     "COD_VEND1 AS VENDEDOR, FILIAL AS FORMAPAGTO, ' ' AS SEMLIMITE FROM NOTAS "
                     "WHERE FILIAL = ? AND DT_ENTRADA BETWEEN ? AND ? AND EST_HIST = %4 AND COD_VEND1 BETWEEN ? AND ?")
                     .arg(QLatin1String(codigo), conserto ? QStringLiteral("0.0") : QStringLiteral("VLR_NOTA"),
                          conserto ? QStringLiteral("VLR_NOTA") : QStringLiteral("0.0"))
                     .arg(historicoEstoque);
        valores << filial << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
    };
    auto pagamento = [&](const char* codigo, bool parcela) {
        // "Somente Pagamentos" reads each settlement with its title: one without it is left out.
        const QString de = p.somentePagamentos
                               ? QStringLiteral("BAIXADPL A JOIN DUPLICAT B ON B.FILIAL = A.FILIAL AND B.SISTEMA = "
                                                "A.SISTEMA AND B.COD_CLIFOR = A.COD_CLIFOR AND B.DUPLICATA = "
                                                "A.DUPLICATA AND B.DATA_ENT = A.DATA_ENT")
                               : QStringLiteral("BAIXADPL A");
        // Discount settlements are no instalment payments.
        const QString quando = parcela ? QStringLiteral("A.DATA_ENT <> A.DATA_PAG AND (A.TIPOBAIXA <> ? OR A.TIPOBAIXA IS NULL)")
                                       : QStringLiteral("A.DATA_ENT = A.DATA_PAG");
        ramos << QStringLiteral(
                     "SELECT A.FILIAL, A.DUPLICATA AS DOCUMENTO, '%1' AS MOVIMENTO, A.COD_CLIFOR AS CLIENTE, A.VALOR, "
                     "0.0 AS VALORVDA, A.VALOR AS VALORPGT, 0.0 AS VALORCOND, 0.0 AS VALORLAV, A.COD_CAIXA AS VENDEDOR, "
                     "A.DADIRPAGTO AS FORMAPAGTO, ' ' AS SEMLIMITE FROM %2 "
                     "WHERE A.FILIAL = ? AND A.SISTEMA = ? AND A.DATA_PAG BETWEEN ? AND ? AND A.COD_CAIXA BETWEEN ? AND ? "
                     "AND %3%4")
                     .arg(QLatin1String(codigo), de, quando, historico);
        valores << filial << sistema << p.inicio << p.fim << p.vendedorInicial << p.vendedorFinal;
        if (parcela)
            valores << QStringLiteral("D");
    };
    if (!p.somentePagamentos) {
        venda("VA", "TIPO_VCTO = 'A'");
        venda("VP", "(TIPO_VCTO <> 'A' OR TIPO_VCTO IS NULL)");
        nota("VX", 55, true);
        nota("VZ", 54, false);
    }
    pagamento("XA", false);
    pagamento("XP", true);
    // UNION ALL: two equal settlements are two payments.
    Consulta q(base, ramos.join(QStringLiteral(" UNION ALL ")) + QStringLiteral(" ORDER BY VENDEDOR, MOVIMENTO, DOCUMENTO"),
               valores);
    if (!q.executa(erro))
        return false;

    QHash<qint64, QString> clientes;
    QHash<int, QString> vendedores;
    auto nome = [&](const QString& sql, const QVariantList& v) {
        const QVariant r = Consulta::escalar(base, sql, v);
        return r.isNull() ? QString() : r.toString();
    };
    linhas->clear();
    while (q.proximo()) {
        MovimentoCaixa m;
        m.filial = static_cast<int>(q.inteiro(QStringLiteral("FILIAL")));
        m.documento = q.texto(QStringLiteral("DOCUMENTO"));
        m.movimento = q.texto(QStringLiteral("MOVIMENTO"));
        m.cliente = q.inteiro(QStringLiteral("CLIENTE"));
        m.valor = q.dinheiro(QStringLiteral("VALOR"));
        m.valorVda = q.dinheiro(QStringLiteral("VALORVDA"));
        m.valorPgt = q.dinheiro(QStringLiteral("VALORPGT"));
        m.valorCond = q.dinheiro(QStringLiteral("VALORCOND"));
        m.valorLav = q.dinheiro(QStringLiteral("VALORLAV"));
        m.vendedor = static_cast<int>(q.inteiro(QStringLiteral("VENDEDOR")));
        m.formaPagto = static_cast<int>(q.inteiro(QStringLiteral("FORMAPAGTO")));
        m.semLimite = q.texto(QStringLiteral("SEMLIMITE"));
        const qint64 chaveCli = (qint64(m.filial) << 40) | m.cliente;
        if (!clientes.contains(chaveCli))
            clientes.insert(chaveCli, nome(QStringLiteral("SELECT NOME FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"),
                                           {m.filial, m.cliente}));
        m.nomeCli = clientes.value(chaveCli);
        const int chaveVend = m.filial * 1000000 + m.vendedor;
        if (!vendedores.contains(chaveVend))
            vendedores.insert(chaveVend,
                              nome(QStringLiteral("SELECT NOME_VENDE FROM VENDEDOR WHERE Filial = ? AND Cod_Vende = ?"),
                                   {m.filial, m.vendedor}));
        m.nomeVend = vendedores.value(chaveVend);
        linhas->append(m);
    }
    return true;
}

bool PecasFechaPeriodo(BaseDados& base, const ParametrosFechaPeriodo& p, int filial, QList<PecaCaixa>* pecas,
                       QString* erro)
{
    if (!garanteTabelas(base, {"Notas.DB", "Notai.DB", "Estproma.DB", "Estniv2.DB"}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT I.Filial, I.QUANTIDADE, N.Nat_Oper, N.Cod_Vend1, P.Nivel2 FROM NOTAI I "
                              "JOIN NOTAS N ON N.Filial = I.Filial AND N.Num_Nota = I.Num_Nota AND N.Tipo_Nota = I.Tipo_Nota "
                              "AND N.Cod_Clifor = I.Cod_Clifor AND N.DT_ENTRADA = I.DT_ENTRADA "
                              "LEFT JOIN ESTPROMA P ON P.Filial = I.Filial AND P.Cod_Reduz = I.Cod_Reduz "
                              "WHERE I.Filial = ? AND I.DT_ENTRADA BETWEEN ? AND ? AND N.Cod_Vend1 BETWEEN ? AND ?"),
               {filial, p.inicio, p.fim, p.vendedorInicial, p.vendedorFinal});
    if (!q.executa(erro))
        return false;
    pecas->clear();
    QHash<QString, QString> grupos;
    while (q.proximo()) {
        const int natureza = static_cast<int>(q.inteiro(QStringLiteral("Nat_Oper")));
        if (!NaturezasPecas.contains(natureza))
            continue;
        const QString n = QString::number(natureza);
        PecaCaixa c;
        c.filial = static_cast<int>(q.inteiro(QStringLiteral("Filial")));
        c.codVend = static_cast<int>(q.inteiro(QStringLiteral("Cod_Vend1")));
        // The product keeps its group as text; the group table numbers it.
        bool ok = false;
        const int nivel2 = q.texto(QStringLiteral("Nivel2")).trimmed().toInt(&ok);
        const QString chave = QStringLiteral("%1/%2").arg(c.filial).arg(nivel2);
        if (ok && !grupos.contains(chave)) {
            const QVariant d = Consulta::escalar(base, QStringLiteral("SELECT DESCRIC2 FROM ESTNIV2 WHERE Filial = ? AND Nivel2 = ?"),
                                                 {c.filial, nivel2});
            grupos.insert(chave, d.isNull() ? QString() : d.toString());
        }
        c.descric2 = ok ? grupos.value(chave) : QString();
        c.quantidade = q.numero(QStringLiteral("QUANTIDADE"));
        c.tipo = n.mid(1, 2) == QLatin1String("12") || n.mid(2, 2) == QLatin1String("02") ? QStringLiteral("1")
                                                                                         : QStringLiteral("2");
        pecas->append(c);
    }
    std::stable_sort(pecas->begin(), pecas->end(), [](const PecaCaixa& a, const PecaCaixa& b) {
        return a.tipo != b.tipo ? a.tipo < b.tipo : a.descric2 < b.descric2;
    });
    return true;
}

namespace {
constexpr int LarguraFita = 40;

// Lines of the strip, going on in a next page past the engine's last line.
class Fita {
public:
    void linha(const QString& texto, int salto = 1)
    {
        DadosSessao& s = Sessao();
        for (int i = 0; i < salto; ++i) {
            if (s.LinhaAtual >= EstadoImpressao::MaxLinhas) {
                Impressao().TamanhoPagina = EstadoImpressao::MaxLinhas;
                DescarregaPagina();
                LimpaPagina();
                s.LinhaAtual = 0;
            }
            ++s.LinhaAtual;
        }
        ImprimeTexto(s.LinhaAtual, 1, texto);
    }
    void total(const char* rotulo, Dinheiro v)
    {
        Formata f;
        linha(QString::fromLatin1(rotulo) + f.numero(v, 12, 2).emTexto());
    }
    void traco() { linha(QString(LarguraFita, QLatin1Char('-'))); }
};

QString codigoImpresso(const QString& m)
{
    if (m == QLatin1String("VX"))
        return QStringLiteral("CL");
    if (m == QLatin1String("VZ"))
        return QStringLiteral("VC");
    if (m == QLatin1String("XA"))
        return QStringLiteral("PA");
    if (m == QLatin1String("XP"))
        return QStringLiteral("PP");
    return m;
}

struct Totais {
    Dinheiro vendas, consertos, condicional, pagamentos, avista, prestacao;
    void soma(const MovimentoCaixa& m)
    {
        if (m.movimento == QLatin1String("VA") || m.movimento == QLatin1String("VP"))
            vendas += m.valor;
        else if (m.movimento == QLatin1String("VX"))
            consertos += m.valor;
        else if (m.movimento == QLatin1String("VZ"))
            condicional += m.valor;
        else {
            pagamentos += m.valorPgt;
            (m.movimento == QLatin1String("XA") ? avista : prestacao) += m.valorPgt;
        }
    }
};

QString nomeVendedor(const QList<MovimentoCaixa>& l, int i) { return i < l.size() ? l[i].nomeVend.left(25) : QString(); }
}  // namespace

void ImprimeFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& f, const QList<MovimentoCaixa>& movimento,
                         const QList<PecaCaixa>& pecas)
{
    const ParametrosFechaPeriodo& p = f.parametros;
    DadosSessao& s = Sessao();
    Fita fita;
    // Gift cheques belong to the store chain, whose strip is not this one.
    const Dinheiro chequePresente;
    fita.linha(s.NomeFilial + QStringLiteral(" - ") + s.NomeEmpresa);
    fita.linha(QStringLiteral("Fechamento: ") + f.textoInicio + QStringLiteral(" A ") + f.textoFim);
    fita.traco();
    fita.linha(QStringLiteral("Vendedor: ") + nomeVendedor(movimento, 0));

    auto vendas = [&](const Totais& t) {
        if (t.consertos > Dinheiro())
            fita.total("   Total Consertos/Lavagem: ", t.consertos);
        if (t.condicional > Dinheiro())
            fita.total("         Total Condicional: ", t.condicional);
        fita.total("          Total das Vendas: ", t.vendas);
    };
    Totais vendedor, filial;
    int atual = movimento.isEmpty() ? 0 : movimento.first().vendedor;
    for (int i = 0; i < movimento.size(); ++i) {
        const MovimentoCaixa& m = movimento[i];
        if (m.vendedor != atual) {
            if (!p.somentePagamentos)
                vendas(vendedor);
            fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
            if (chequePresente > Dinheiro())
                fita.total("           Cheque Presente: ", chequePresente);
            fita.traco();
            fita.linha(QStringLiteral("Vendedor: ") + nomeVendedor(movimento, i));
            vendedor = {};
            atual = m.vendedor;
        }
        vendedor.soma(m);
        filial.soma(m);
        if (!p.somenteResumo) {
            Formata l;
            l.texto(m.documento, -8).texto("   ").texto(codigoImpresso(m.movimento), -2).texto(" ")
                .texto(m.nomeCli, -15).texto(" ")
                .numero(m.movimento.startsWith(QLatin1Char('X')) ? m.valorPgt : m.valor, 10, 2);
            fita.linha(l.emTexto());
        }
    }
    if (!p.somentePagamentos) {
        vendas(vendedor);
        if (chequePresente > Dinheiro())
            fita.total("           Cheque Presente: ", chequePresente);
    }
    fita.total("      Total dos Pagamentos: ", vendedor.pagamentos);
    fita.traco();

    if (!p.somentePagamentos) {
        if (filial.consertos > Dinheiro())
            fita.total("   Tot.Geral Cons./Lavagem: ", filial.consertos);
        if (filial.condicional > Dinheiro())
            fita.total("   Total Geral Condicional: ", filial.condicional);
        fita.total("    Total Geral das Vendas: ", filial.vendas);
        if (chequePresente > Dinheiro())
            fita.total(" Tot.Geral Cheque Presente: ", chequePresente);
    }
    fita.total("Total Geral dos Pagamentos: ", filial.pagamentos);
    if (f.edicao == EdicaoRedeLojas || f.edicao == 182) {
        fita.total("   Avista / Entrada.......: ", filial.avista);
        fita.total("   Prestacao..............: ", filial.prestacao);
    }

    if (EdicaoPecasFechaPeriodo(f.edicao) && !p.somentePagamentos && !pecas.isEmpty()) {
        fita.traco();
        fita.traco();
        auto grupo = [&](const QString& d, qint64 n) {
            Formata l;
            l.texto("     ").texto(d, -27).texto(" ").inteiro(n, 7);
            fita.linha(l.emTexto());
        };
        auto totalTipo = [&](qint64 n) {
            Formata l;
            l.texto(QString(20, QLatin1Char(' ')) + QStringLiteral("Total Geral: ")).inteiro(n, 7);
            fita.linha(l.emTexto());
        };
        QString tipo = pecas.first().tipo, desc = pecas.first().descric2;
        fita.linha(tipo == QLatin1String("1") ? QStringLiteral("Pecas Vendidas") : QStringLiteral("Pecas Condicional"));
        qint64 nGrupo = 0, nTipo = 0, nTudo = 0;
        for (const PecaCaixa& c : pecas) {
            if (c.tipo != tipo) {
                grupo(desc, nGrupo);
                totalTipo(nTipo);
                fita.linha(QStringLiteral("Pecas Condicional"));
                tipo = c.tipo;
                desc = c.descric2;
                nGrupo = nTipo = 0;
            } else if (c.descric2 != desc) {
                grupo(desc, nGrupo);
                desc = c.descric2;
                nGrupo = 0;
            }
            const auto q = static_cast<qint64>(c.quantidade);
            nGrupo += q;
            nTipo += q;
            nTudo += q;
        }
        grupo(desc, nGrupo);
        totalTipo(nTipo);
        Formata l;
        l.texto(QStringLiteral("           Total Geral de Pecas: ")).inteiro(nTudo, 7);
        fita.linha(l.emTexto());
    }

    const bool guardaTudo = f.edicao == EdicaoRedeLojas || f.edicao == 170 || f.edicao == 175;
    if (!guardaTudo)
        Impressao().TamanhoPagina = std::min(s.LinhaAtual + 8, int(EstadoImpressao::MaxLinhas));

    if (f.fechaCaixa && p.impressaoTexto && f.textoInicio == f.textoFim) {
        QString erro;
        base.garanteDeclarada(QStringLiteral("FechCaix.db"), &erro);
        auto linhaDia = [&](QVariantMap* v) {
            Consulta q(base, QStringLiteral("SELECT * FROM FECHCAIX WHERE DATA = ?"), {p.inicio});
            int n = 0;
            if (q.executa(&erro))
                while (q.proximo()) {
                    ++n;
                    for (const char* c : {"Vlr_Abertura", "Vlr_Entradas", "Ent_Diversas", "Sai_Diversas", "Vlr_Devolucao",
                                          "Vlr_Fechamento"})
                        v->insert(QString::fromLatin1(c), QVariant::fromValue(q.dinheiro(QString::fromLatin1(c)).paraVariant()));
                    v->insert(QStringLiteral("Lacre"), q.texto(QStringLiteral("Lacre")));
                }
            return n;
        };
        QVariantMap v;
        if (linhaDia(&v) == 1 && f.abreFechamento) {
            ValoresRelFechaPeriodo.TotalEntradasCaixa = filial.pagamentos;
            f.abreFechamento(p.inicio);
            v.clear();
            linhaDia(&v);
        }
        auto valor = [&](const char* rotulo, const char* campo) {
            Formata l;
            l.texto(QString::fromLatin1(rotulo)).numero(Dinheiro::deVariant(v.value(QString::fromLatin1(campo))), 12, 2);
            fita.linha(l.emTexto());
        };
        Formata cab;
        cab.texto(QStringLiteral("FECHAMENTO CAIXA: ") + f.textoInicio + QStringLiteral("   LOJA: ")).inteiro(s.LojaEmpresa, 2, 2);
        fita.linha(cab.emTexto(), 5);
        fita.linha(QStringLiteral("Lacre................: ") + v.value(QStringLiteral("Lacre")).toString(), 2);
        valor("Valor Abertura.......: ", "Vlr_Abertura");
        valor("Entradas Vendas......: ", "Vlr_Entradas");
        valor("Entradas Divers......: ", "Ent_Diversas");
        if (!ValoresRelFechaPeriodo.HistoricoEntradasDiversas.isEmpty())
            fita.linha(ValoresRelFechaPeriodo.HistoricoEntradasDiversas);
        valor("Saidas Diversas......: ", "Sai_Diversas");
        if (!ValoresRelFechaPeriodo.HistoricoSaidasDiversas.isEmpty())
            fita.linha(ValoresRelFechaPeriodo.HistoricoSaidasDiversas);
        valor("Enviado p/Matriz.....: ", "Vlr_Devolucao");
        valor("Valor Fechamento.....: ", "Vlr_Fechamento");
        Impressao().TamanhoPagina = std::min(s.LinhaAtual + 8, int(EstadoImpressao::MaxLinhas));
    }
}

bool ImprimeTextoFechaPeriodo(BaseDados& base, const FitaFechaPeriodo& f, const std::function<bool(int)>& pedeSenha)
{
    DadosSessao& s = Sessao();
    if (!AcessoFechaPeriodo(f.parametros, f.edicao, s.NivelUsuario, QDate::currentDate(), pedeSenha))
        return false;
    QList<MovimentoCaixa> movimento;
    QList<PecaCaixa> pecas;
    QString erro;
    if (!MovimentoFechaPeriodo(base, f.parametros, s.CodigoFilial, s.SistemaAtual, f.edicao, &movimento, &erro)
        || (EdicaoPecasFechaPeriodo(f.edicao) && !PecasFechaPeriodo(base, f.parametros, s.CodigoFilial, &pecas, &erro))) {
        Dialogo().erro(erro);
        return false;
    }
    EstadoImpressao& e = Impressao();
    e.TipoImpressao = 'T';
    e.PrefixoImpressao = QString(QChar(ImpSI));
    EscolheImpressora();
    s.NumeroPagina = 1;
    e.TamanhoPagina = EstadoImpressao::MaxLinhas;
    e.ColunasPagina = LarguraFita;
    s.LinhaAtual = 0;
    AbreImpressao();
    LimpaPagina();
    ImprimeFechaPeriodo(base, f, movimento, pecas);
    DescarregaPagina();
    FechaImpressao();
    return !ImpressaoFalhou();
}
