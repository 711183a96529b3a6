/*
 * Prints the branch's customers by salesperson in four layouts, and the customers by city with the
 * salespeople of two product groups. Each report reads everything in prepara into row maps and
 * code-to-text hashes (concepts, banks, salespeople, customer-salesperson links), and corpo only
 * walks them, so prepara must succeed before colunas and corpo use that data. The four layouts
 * share one class: the constructor sets width and printing by model, and prepara picks the
 * statements. Corpo then either breaks the joined rows on salesperson name (edition 82) or walks
 * the salesperson list, printing for each the contiguous run of its customers or, in model 3, the
 * customers tied to it through product-group links. Both reports add themselves to the listing
 * table at static initialization.
 */
#include "reports/RelClientesVendedor.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "reports/RelClientes.h"

#include <QSet>
#include <algorithm>

namespace {
QString txt(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }
qint64 inteiro(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toLongLong(); }
// Gives empty text for a null or empty value and otherwise the value as a whole number, so a
// missing street number prints nothing rather than 0.
QString numero(const QVariantMap& m, const char* campo)
{
    const QVariant v = m.value(QString::fromLatin1(campo));
    return v.isNull() || v.toString().isEmpty() ? QString() : QString::number(v.toLongLong());
}
bool ativo(const QVariantMap& m) { return m.value(QStringLiteral("ATIVO")).toBool(); }
// Builds "street,number complement"; apara trims only the street, as model 2 asks, while models 1
// and 3 keep its padding.
QString endereco(const QVariantMap& c, bool apara)
{
    const QString e = apara ? txt(c, "ENDERECO").trimmed() : txt(c, "ENDERECO");
    return e + QLatin1Char(',') + numero(c, "NUMERO") + QLatin1Char(' ') + txt(c, "COMPLEMENTO");
}

// Customer -> (product group, salesperson) of the branch's links.
bool leGrupos(BaseDados& base, int filial, QHash<qint64, QList<QPair<int, qint64>>>* r)
{
    QList<QVariantMap> l;
    // Rows come ordered by customer and group level, so each customer's list keeps its links in
    // group order; a customer linked to one salesperson through several groups has one entry per
    // link.
    if (!LeLinhasCadastro(base, {QStringLiteral("CLPRVEND.DB")},
                          QStringLiteral("SELECT Cod_Clifor, Nivel2, Cod_Vende FROM Clprvend WHERE Filial = ? ORDER BY Cod_Clifor, Nivel2"),
                          {filial}, &l))
        return false;
    for (const QVariantMap& m : l)
        (*r)[inteiro(m, "COD_CLIFOR")] << qMakePair(int(inteiro(m, "NIVEL2")), inteiro(m, "COD_VENDE"));
    return true;
}

// Code -> text of a two-column statement (code first); the first row of a code holds.
bool leCodigos(BaseDados& base, const QString& tabela, const QString& sql, const QVariantList& v, QHash<qint64, QString>* r)
{
    QString erro;
    // The table must be declared before the statement runs; either failure shows its message and
    // makes the caller's prepara fail.
    if (!base.garanteDeclarada(tabela, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    Consulta q(base, sql, v);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo()) {
        const qint64 c = q.valor(0).toLongLong();
        // Only the first row of a repeated code is kept, so the statement's ORDER BY decides which
        // text wins, for example which branch's bank name in model 3.
        if (!r->contains(c))
            r->insert(c, q.valor(1).toString());
    }
    return true;
}
}  // namespace

QString MarcasGrupos(const QList<int>& grupos)
{
    // Five blank positions, one per letter of the "R S L C T" heading; groups 100, 150, 200, 250
    // and 225 set positions 0 to 4 in that order, and any other group is ignored. Example: {225,
    // 100, 300} gives "X   X".
    QString r(5, QLatin1Char(' '));
    for (int g : grupos) {
        const int pos = g == 100 ? 0 : g == 150 ? 1 : g == 200 ? 2 : g == 250 ? 3 : g == 225 ? 4 : -1;
        if (pos >= 0)
            r[pos] = QLatin1Char('X');
    }
    return r;
}

RelClientesPorVendedor::RelClientesPorVendedor(BaseDados& base, const ParametrosClientesVendedor& p) : m_base(base), m_p(p)
{
    // Only the edition-82 layout leaves the print type and prefix as the base sets them; each
    // width matches how far that layout's columns reach.
    switch (m_p.modelo) {
    case M::Modelo1:
        largura = 133;
        tipoImpressao = 'T';
        prefixo = ImpSI;
        break;
    case M::Modelo1Ed82:
        largura = 80;
        break;
    case M::Modelo2:
        largura = 132;
        tipoImpressao = 'T';
        prefixo = ImpSI;
        break;
    case M::Modelo3:
        largura = 182;
        prefixo = ImpSI;
        break;
    }
}

bool RelClientesPorVendedor::prepara()
{
    const int filial = Sessao().CodigoFilial;
    const int ed = Sessao().EdicaoFilial;
    // Bank columns replace the district only in model 1 and only when the branch edition allows
    // them; colunas and linhaModelo1 both read this flag, so it is set before anything prints.
    m_colunasBanco = m_p.modelo == M::Modelo1 && EdicaoColunasBancoClientes(ed);
    titulo = QStringLiteral("RELATORIO DE CLIENTES POR VENDEDOR");
    const QStringList tabelas{QStringLiteral("Clifor.DB"), QStringLiteral("VENDEDOR.DB"), QStringLiteral("Conceito.DB"),
                              QStringLiteral("Banco.DB")};
    // Edition 82 reads customers already joined with their salesperson's name, limited to SISTEMA
    // "0" and to the salesperson range on Cod_Vend1, and ordered so corpo can break on the name.
    if (m_p.modelo == M::Modelo1Ed82) {
        if (!LeLinhasCadastro(m_base, tabelas,
                              QStringLiteral("SELECT A.*, B.NOME_VENDE FROM Clifor A, VENDEDOR B WHERE A.Filial = ? AND A.SISTEMA = ? "
                                             "AND A.Cod_Vend1 >= ? AND A.Cod_Vend1 <= ? AND B.Filial = A.Filial AND B.Cod_Vende = A.Cod_Vend1 "
                                             "ORDER BY B.NOME_VENDE, A.CIDADE, A.NOME, A.Cod_Clifor"),
                              {filial, QStringLiteral("0"), m_p.vendedorInicial, m_p.vendedorFinal}, &m_clientes))
            return false;
        // Inactive customers are dropped after reading rather than in the statement.
        if (!m_p.inativos)
            m_clientes.removeIf([](const QVariantMap& c) { return !ativo(c); });
        return true;
    }
    // Model 1 reads every salesperson and leaves the range to corpo; the other models filter in
    // the statement and order by name.
    if (!LeLinhasCadastro(m_base, tabelas,
                          m_p.modelo == M::Modelo1
                              ? QStringLiteral("SELECT * FROM VENDEDOR WHERE Filial = ? ORDER BY Cod_Vende")
                              : QStringLiteral("SELECT * FROM VENDEDOR WHERE Filial = ? AND Cod_Vende >= ? AND Cod_Vende <= ? "
                                               "ORDER BY NOME_VENDE, Cod_Vende"),
                          m_p.modelo == M::Modelo1 ? QVariantList{filial} : QVariantList{filial, m_p.vendedorInicial, m_p.vendedorFinal},
                          &m_vendedores))
        return false;
    // Ordering by Cod_Vend1 first keeps each salesperson's customers contiguous, which the [first,
    // end) ranges built in corpo rely on.
    if (!LeLinhasCadastro(m_base, {},
                          QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? ORDER BY Cod_Vend1, CIDADE, NOME, Cod_Clifor"), {filial},
                          &m_clientes))
        return false;
    if (m_p.modelo == M::Modelo3) {
        if (!leGrupos(m_base, filial, &m_grupos))
            return false;
        // Codes from 950000 up are removed before m_ligados is built, because m_ligados stores
        // indexes into m_clientes that a later removal would shift.
        m_clientes.removeIf([](const QVariantMap& c) { return inteiro(c, "COD_CLIFOR") >= 950000; });
        for (int i = 0; i < m_clientes.size(); ++i) {
            // A customer linked to one salesperson through several groups is listed once under it;
            // the groups themselves are gathered again in corpo.
            QSet<qint64> vistos;
            for (const auto& [grupo, vend] : m_grupos.value(inteiro(m_clientes[i], "COD_CLIFOR")))
                if (!vistos.contains(vend)) {
                    vistos.insert(vend);
                    m_ligados[vend] << i;
                }
        }
    }
    // Model 3 reads the banks of every branch ordered by Filial, so the first branch in that order
    // supplies a code's short name; the other models read only the current branch's banks.
    return leCodigos(m_base, QStringLiteral("Conceito.DB"), QStringLiteral("SELECT Cod_Conc, DESC_CONC FROM Conceito"), {}, &m_conceitos)
           && leCodigos(m_base, QStringLiteral("Banco.DB"),
                        m_p.modelo == M::Modelo3 ? QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco ORDER BY Filial")
                                                 : QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ?"),
                        m_p.modelo == M::Modelo3 ? QVariantList{} : QVariantList{filial}, &m_bancos);
}

void RelClientesPorVendedor::colunas()
{
    // The positions here match those written by linhaModelo1, linhaModelo2 and the two loops of
    // corpo, so moving a column means moving both; model 2's heading spans two lines like its
    // records.
    proxima();
    switch (m_p.modelo) {
    case M::Modelo1:
        texto(1, QStringLiteral("CODIGO CTO NOME"));
        texto(48, QStringLiteral("TELEFONE      ENDERECO"));
        if (m_colunasBanco) {
            texto(103, QStringLiteral("VCT"));
            texto(107, QStringLiteral("BANCO"));
        } else {
            texto(100, QStringLiteral("BAIRRO"));
        }
        texto(122, QStringLiteral("LIMITE U.COM"));
        break;
    case M::Modelo1Ed82:
        texto(1, QStringLiteral("CODIGO NOME"));
        texto(44, QStringLiteral("TELEFONE        CIDADE             UF"));
        break;
    case M::Modelo2:
        texto(1, QStringLiteral("CODIGO"));
        texto(8, QStringLiteral("NOME"));
        texto(48, QStringLiteral("ENDERECO"));
        texto(88, QStringLiteral("BAIRRO"));
        texto(106, QStringLiteral("CEP"));
        texto(115, QStringLiteral("CIDADE"));
        texto(131, QStringLiteral("UF"));
        proxima();
        texto(26, QStringLiteral("TR.VEND."));
        texto(37, QStringLiteral("ULT.COMPRA"));
        texto(48, QStringLiteral("TELEFONE 1"));
        texto(63, QStringLiteral("TELEFONE 2"));
        texto(78, QStringLiteral("C.G.C."));
        texto(98, QStringLiteral("INSC.EST"));
        texto(115, QStringLiteral("CONTATO"));
        break;
    case M::Modelo3:
        texto(1, QStringLiteral("CODIGO"));
        texto(8, QStringLiteral("CTO"));
        texto(12, QStringLiteral("NOME"));
        texto(45, QStringLiteral("R S L C T"));
        texto(55, QStringLiteral("TELEFONE"));
        texto(76, QStringLiteral("ENDERECO"));
        texto(147, QStringLiteral("BANCO"));
        texto(177, QStringLiteral("LIMITE"));
        break;
    }
}

// The city heading, whose key runs across salespeople.
void RelClientesPorVendedor::cidade(const QVariantMap& c)
{
    // The key joins city and state, so one city name in two states gives two headings; since
    // m_ultimaCidade is not cleared when a salesperson's page starts, a page whose first customer
    // shares the previous customer's city gets no city heading.
    const QString chave = txt(c, "CIDADE") + QStringLiteral(" / ") + txt(c, "ESTADO");
    if (chave == m_ultimaCidade)
        return;
    // The double advance leaves a blank line above the heading; the row's own advance in corpo
    // then moves below it.
    avanca(2);
    texto(1, QStringLiteral("CIDADE: ") + chave);
    m_ultimaCidade = chave;
}

void RelClientesPorVendedor::linhaModelo1(const QVariantMap& c)
{
    campo(1, f.limpa().inteiro(inteiro(c, "COD_CLIFOR"), 6, 6));
    texto(8, m_conceitos.value(inteiro(c, "COD_CONC")).left(3));
    texto(12, txt(c, "NOME").left(35));
    texto(48, (txt(c, "DDDFONE1") + QLatin1Char(' ') + txt(c, "TELEFONE1")).left(13));
    texto(62, endereco(c, false).left(37));
    if (m_colunasBanco) {
        campo(100, f.limpa().inteiro(inteiro(c, "VCT_CODIGO"), 3, 3));
        texto(104, m_bancos.value(inteiro(c, "COD_BANCO")).left(13));
    } else {
        texto(100, txt(c, "BAIRRO").left(17));
    }
    campo(118, f.limpa().numero(Dinheiro::deVariant(c.value(QStringLiteral("LIMITCRED"))), 10, 2));
    // The last purchase prints as month/year only when the stored date is valid; otherwise the
    // column stays blank.
    const QDate u = Consulta::dataDe(c.value(QStringLiteral("DATA_ULTC")));
    if (u.isValid())
        texto(129, u.toString(QStringLiteral("MM/yy")));
}

void RelClientesPorVendedor::linhaModelo2(const QVariantMap& c)
{
    campo(1, f.limpa().inteiro(inteiro(c, "COD_CLIFOR"), 6, 6));
    texto(8, txt(c, "NOME"));
    texto(48, endereco(c, true));
    texto(88, txt(c, "BAIRRO"));
    texto(106, txt(c, "COD_CEPEND"));
    texto(115, txt(c, "CIDADE"));
    texto(131, txt(c, "ESTADO"));
    // The second line of the record starts under the "TR.VEND." heading at column 26.
    proxima();
    texto(26, txt(c, "NUMRADIO"));
    texto(37, TextoData(Consulta::dataDe(c.value(QStringLiteral("DATA_ULTC")))));
    texto(48, txt(c, "DDDFONE1"));
    texto(52, txt(c, "TELEFONE1"));
    texto(63, txt(c, "DDDFONE2"));
    texto(67, txt(c, "TELEFONE2"));
    texto(78, txt(c, "CGC"));
    texto(98, txt(c, "INSC_EST"));
    texto(115, txt(c, "NOM_CONTAT"));
}

void RelClientesPorVendedor::corpo()
{
    if (m_p.modelo == M::Modelo1Ed82) {
        // The key starts at a marker text so that, unless a name equals it, the first customer
        // opens a heading; headings break on the salesperson name, not the code, to match the
        // ORDER BY.
        QString chave = QStringLiteral("!@#$%");
        bool primeiro = true;
        for (const QVariantMap& c : m_clientes) {
            if (!continua())
                return;
            avanca();
            if (txt(c, "NOME_VENDE") != chave) {
                // Each heading after the first gets one more blank line above it; the advance
                // after the heading puts the customer on its own line.
                if (!primeiro)
                    avanca();
                texto(1, QStringLiteral("VENDEDOR: ") + numero(c, "COD_VEND1") + QStringLiteral(" - ") + txt(c, "NOME_VENDE"));
                chave = txt(c, "NOME_VENDE");
                avanca();
            }
            primeiro = false;
            campo(1, f.limpa().inteiro(inteiro(c, "COD_CLIFOR"), 6, 6));
            texto(8, txt(c, "NOME").left(35));
            texto(44, (txt(c, "DDDFONE1") + QLatin1Char('-') + txt(c, "TELEFONE1")).left(15));
            texto(60, txt(c, "CIDADE").left(18));
            texto(79, txt(c, "ESTADO"));
        }
        return;
    }
    // Customers of each salesperson: [first, end) in m_clientes, ordered by salesperson.
    QHash<qint64, QPair<int, int>> faixa;
    // Example: Cod_Vend1 values 5, 5, 7 give 5 -> [0, 2) and 7 -> [2, 3); a salesperson with no
    // customers gets [0, 0) below and prints only its page.
    for (int i = 0; i < m_clientes.size(); ++i) {
        auto it = faixa.find(inteiro(m_clientes[i], "COD_VEND1"));
        if (it == faixa.end())
            faixa.insert(inteiro(m_clientes[i], "COD_VEND1"), {i, i + 1});
        else
            it->second = i + 1;
    }
    const QString total = QStringLiteral("TOTAL DE CLIENTES: ");
    int contados = 0;
    // Progress counts salespeople, not customers; a false return from progresso ends the report
    // without the closing total.
    iniciaProgresso(titulo, static_cast<int>(m_vendedores.size()));
    int n = 0;
    for (const QVariantMap& v : m_vendedores) {
        if (!progresso(++n))
            return;
        const qint64 codigo = inteiro(v, "COD_VENDE");
        // Needed for model 1, whose statement read every salesperson; for the other models the
        // statement already applied the range.
        if (codigo < m_p.vendedorInicial || codigo > m_p.vendedorFinal)
            continue;
        // Model 1 closes the previous salesperson's page with its total before asking for the next
        // page; the last one's total follows the loop.
        if (m_p.modelo == M::Modelo1 && contados > 0) {
            avanca(2);
            texto(12, total + QString::number(contados));
        }
        pedePagina();
        contados = 0;
        m_nomeVendedor = txt(v, "NOME_VENDE");
        titulo = QStringLiteral("RELATORIO DE CLIENTES POR VENDEDOR: ") + m_nomeVendedor;
        // Model 3 skips this loop through an empty range and prints only the linked customers
        // below.
        const QPair<int, int> fx = m_p.modelo == M::Modelo3 ? QPair<int, int>(0, 0) : faixa.value(codigo, {0, 0});
        for (int i = fx.first; i < fx.second; ++i) {
            const QVariantMap& c = m_clientes[i];
            if (!m_p.inativos && !ativo(c))
                continue;
            // Model 2 filters on the customer code range; otherwise the ticked cities apply, and
            // an empty list keeps every city.
            if (m_p.modelo == M::Modelo2) {
                const qint64 cli = inteiro(c, "COD_CLIFOR");
                if (cli < m_p.clienteInicial || cli > m_p.clienteFinal)
                    continue;
            } else if (!m_p.cidades.isEmpty() && !m_p.cidades.contains(txt(c, "CIDADE"))) {
                continue;
            }
            cidade(c);
            avanca();
            // Only model 1 counts rows here, so model 2 never prints a total.
            if (m_p.modelo == M::Modelo2) {
                linhaModelo2(c);
            } else {
                linhaModelo1(c);
                ++contados;
            }
        }
        if (m_p.modelo == M::Modelo3) {
            // Customers linked to the salesperson through any product group, by city and name.
            QList<const QVariantMap*> ligados;
            // The pointers stay valid because m_clientes is not changed during corpo.
            for (int i : m_ligados.value(codigo))
                ligados << &m_clientes[i];
            // The stable sort keeps, for equal city and name, the m_clientes order of salesperson,
            // city, name and code.
            std::stable_sort(ligados.begin(), ligados.end(), [](const QVariantMap* a, const QVariantMap* b) {
                return std::make_pair(txt(*a, "CIDADE"), txt(*a, "NOME")) < std::make_pair(txt(*b, "CIDADE"), txt(*b, "NOME"));
            });
            for (const QVariantMap* pc : ligados) {
                const QVariantMap& c = *pc;
                if (!m_p.inativos && !ativo(c))
                    continue;
                QList<int> grupos;
                // Only this salesperson's links mark the row; a customer whose links to it all
                // fall outside the five marked groups is skipped.
                for (const auto& [grupo, vend] : m_grupos.value(inteiro(c, "COD_CLIFOR")))
                    if (vend == codigo)
                        grupos << grupo;
                const QString marcas = MarcasGrupos(grupos);
                if (marcas.trimmed().isEmpty())
                    continue;
                cidade(c);
                avanca();
                campo(1, f.limpa().inteiro(inteiro(c, "COD_CLIFOR"), 6, 6));
                texto(8, m_conceitos.value(inteiro(c, "COD_CONC")).left(3));
                texto(12, txt(c, "NOME").left(32));
                // Each mark goes under its letter of "R S L C T", two columns apart from column
                // 45.
                for (int k = 0; k < 5; ++k)
                    texto(45 + 2 * k, marcas.mid(k, 1));
                texto(55, txt(c, "DDDFONE1"));
                texto(60, txt(c, "TELEFONE1"));
                texto(76, endereco(c, false));
                texto(147, m_bancos.value(inteiro(c, "COD_BANCO")));
                campo(169, f.limpa().numero(Dinheiro::deVariant(c.value(QStringLiteral("LIMITCRED"))), 14, 2));
                ++contados;
            }
            // Model 3 prints each salesperson's total right after its customers, so it needs no
            // closing total after the loop.
            if (contados > 0) {
                avanca();
                texto(12, total + QString::number(contados));
            }
        }
    }
    // The last model-1 salesperson's total, since no following salesperson printed it.
    if (m_p.modelo == M::Modelo1 && contados > 0) {
        avanca(2);
        texto(12, total + QString::number(contados));
    }
}

// --- by city, product group and salesperson

RelClientesPorCidadeProdutoVendedor::RelClientesPorCidadeProdutoVendedor(BaseDados& base, const ParametrosCidadeProdutoVendedor& p)
    : m_base(base), m_p(p)
{
    largura = 132;
    confirmaDepoisDoDialogo = true;
}

bool RelClientesPorCidadeProdutoVendedor::prepara()
{
    titulo = QStringLiteral("RELATORIO DE CLIENTES POR CIDADE: ");
    const int filial = Sessao().CodigoFilial;
    // An empty salesperson text leaves m_vendedor at -1, which lets any salesperson pass; any
    // other text must parse as a whole number, so the default "0" filters on salesperson 0.
    if (!m_p.vendedor.trimmed().isEmpty()) {
        bool ok = false;
        m_vendedor = m_p.vendedor.trimmed().toLongLong(&ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("'%1' não é um código de vendedor válido.").arg(m_p.vendedor));
            return false;
        }
    }
    // Only the code, city and name ranges go into the statement; state, status, concept and
    // salesperson are checked in corpo, and ordering by city then state keeps each city heading
    // contiguous.
    if (!LeLinhasCadastro(m_base, {QStringLiteral("Clifor.DB"), QStringLiteral("Conceito.DB"), QStringLiteral("Estniv2.DB")},
                          QStringLiteral("SELECT * FROM Clifor C WHERE C.Filial = ? AND C.Cod_Clifor >= ? AND C.Cod_Clifor <= ? "
                                         "AND C.CIDADE >= ? AND C.CIDADE <= ? AND C.NOME >= ? AND C.NOME <= ? "
                                         "ORDER BY C.CIDADE, C.ESTADO, C.NOME, C.Cod_Clifor"),
                          {filial, m_p.codigoInicial, m_p.codigoFinal, TextoFiltro(m_p.cidadeInicial), TextoFiltro(m_p.cidadeFinal),
                           TextoFiltro(m_p.nomeInicial), TextoFiltro(m_p.nomeFinal)},
                          &m_clientes)
        || !leGrupos(m_base, filial, &m_grupos)
        || !leCodigos(m_base, QStringLiteral("Conceito.DB"), QStringLiteral("SELECT Cod_Conc, MSG_TELA FROM Conceito"), {}, &m_mensagens)
        || !leCodigos(m_base, QStringLiteral("VENDEDOR.DB"), QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ?"),
                      {filial}, &m_vendedores))
        return false;
    QHash<qint64, QString> grupos;
    if (!leCodigos(m_base, QStringLiteral("Estniv2.DB"), QStringLiteral("SELECT Nivel2, DESCRIC2 FROM Estniv2 WHERE Filial = ?"), {filial},
                   &grupos))
        return false;
    // The descriptions of groups 100 and 250 become the two salesperson column headings, cut to 15
    // characters like the names printed under them; a missing group leaves its heading empty.
    m_grupo100 = grupos.value(100).left(15);
    m_grupo250 = grupos.value(250).left(15);
    return true;
}

void RelClientesPorCidadeProdutoVendedor::colunas()
{
    proxima();
    texto(1, QStringLiteral("CODIGO"));
    texto(8, QStringLiteral("NOME"));
    texto(49, QStringLiteral("CONC"));
    texto(55, QStringLiteral("DDD"));
    texto(60, QStringLiteral("TELEFONE"));
    texto(76, m_grupo100);
    texto(93, m_grupo250);
}

void RelClientesPorCidadeProdutoVendedor::corpo()
{
    const QString uf = m_p.estado.trimmed();
    QString chave;
    bool primeira = true;
    int naCidade = 0, geral = 0;
    for (const QVariantMap& c : m_clientes) {
        if (!continua())
            return;
        const qint64 cli = inteiro(c, "COD_CLIFOR");
        const QList<QPair<int, qint64>> grupos = m_grupos.value(cli);
        // Skips inactive customers when asked, customers of another state when a state is given,
        // and, with somenteComGrupo, customers with no product-group link.
        if ((!m_p.inativos && !ativo(c)) || (!uf.isEmpty() && txt(c, "ESTADO") != uf) || (m_p.somenteComGrupo && grupos.isEmpty()))
            continue;
        const qint64 conceito = inteiro(c, "COD_CONC");
        // A customer whose concept code has no row in Conceito is never printed.
        if (!m_mensagens.contains(conceito))
            continue;
        // Only the first four characters of the concept's screen message are matched against the
        // chosen texts and printed under CONC.
        const QString mensagem = m_mensagens.value(conceito).left(4);
        if (std::none_of(m_p.conceitos.begin(), m_p.conceitos.end(), [&](const QString& k) { return k == mensagem; }))
            continue;
        // With a salesperson chosen, the customer needs at least one link to it, in any group.
        if (m_vendedor >= 0 && std::none_of(grupos.begin(), grupos.end(), [&](const auto& g) { return g.second == m_vendedor; }))
            continue;
        avanca();
        const QString cidade = txt(c, "CIDADE") + QStringLiteral(" / ") + txt(c, "ESTADO");
        // At a city change the previous city's total prints first, then a blank line and the new
        // "city / state" heading.
        if (primeira || cidade != chave) {
            if (!primeira) {
                avanca();
                texto(1, QStringLiteral("TOTAL: ") + QString::number(naCidade));
                avanca(2);
            }
            texto(1, QStringLiteral("CIDADE: ") + cidade);
            chave = cidade;
            primeira = false;
            avanca();
            naCidade = 0;
        }
        campo(1, f.limpa().inteiro(cli, 6, 6));
        texto(8, txt(c, "NOME"));
        texto(49, mensagem);
        texto(55, txt(c, "DDDFONE1"));
        texto(60, txt(c, "TELEFONE1"));
        // Only links in groups 100 and 250 fill the two salesperson columns; a salesperson missing
        // from VENDEDOR prints blank.
        for (const auto& [grupo, vend] : grupos) {
            if (grupo == 100)
                texto(76, m_vendedores.value(vend).left(15));
            else if (grupo == 250)
                texto(93, m_vendedores.value(vend).left(15));
        }
        ++naCidade;
        ++geral;
    }
    // The last city's total and the grand total print only when some customer was listed.
    if (geral > 0) {
        avanca();
        texto(1, QStringLiteral("TOTAL: ") + QString::number(naCidade));
        avanca();
        texto(1, QStringLiteral("TOTAL GERAL: ") + QString::number(geral));
    }
}

namespace {
// Runs once at static initialization, registering each listing name with a factory that builds
// default parameters and runs the report; the four model names differ only in the model they set.
const bool g_registradas = [] {
    using M = ParametrosClientesVendedor::Modelo;
    const std::pair<const char*, M> modelos[] = {{"TfoRelCliforporVendedor", M::Modelo1},
                                                 {"TfoRelClientesPorVendedor", M::Modelo1Ed82},
                                                 {"TfoRelCliforPorVendedor2", M::Modelo2},
                                                 {"TfoRelCliforporVendedor3", M::Modelo3}};
    for (const auto& [nome, modelo] : modelos)
        RegistraListagem(QString::fromLatin1(nome), [modelo] {
            ParametrosClientesVendedor p;
            p.modelo = modelo;
            RelClientesPorVendedor r(BaseDados::Norvel(), p);
            return r.executa();
        });
    RegistraListagem(QStringLiteral("TfoRelClientesPorCidadeProdutoVendedor"), [] {
        ParametrosCidadeProdutoVendedor p;
        // This listing clears the salesperson, so any salesperson passes, and also keeps customers
        // without product-group links.
        p.vendedor.clear();
        p.somenteComGrupo = false;
        RelClientesPorCidadeProdutoVendedor r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
