/*
 * Builds customer address labels for a text printer. Label data comes from Clifor rows, either as
 * maps or by column index. Each model is a static table of lambdas that compose one text each.
 * ImprimeEtiquetas walks the labels in rows of porLinha, composes each text into one reused
 * Formata buffer and writes its bytes at the text's line and column on an engine page, offset by
 * the label's place in the row. PaginaDoModelo is the step that sizes that page, and
 * ImprimeEtiquetas leaves the size alone. The selection functions clear their output first and
 * return false with erro set when a table cannot be declared or a statement fails.
 */
#include "documents/mailing/Etiquetas.h"

#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "titles/RegrasTitulos.h"

namespace {

using F = Formata;
using E = DadosEtiqueta;
using O = OpcoesEtiqueta;

// The care-of text counts as typed when it holds more than blanks.
bool comCuidados(const O& o) { return !QString(o.aosCuidados).remove(QLatin1Char(' ')).isEmpty(); }

// City and state joined by " - ", e.g. "Recife - PE".
QString cidadeEstado(const E& e) { return e.cidade + QStringLiteral(" - ") + e.estado; }

// The start of the second postal part is clamped to the code's length, because QStringView::mid
// needs a position inside the view. A short code such as "123" then gives an empty second part.
// For "50000000" the line reads "50000-000 - " and then the city and state, with the widths -5, -3
// and -largura passed on to Formata.
void linhaCep(F& f, const E& e, int largura)
{
    f.texto(e.cep.left(5), -5).texto("-").texto(QStringView(e.cep).mid(std::min<qsizetype>(5, e.cep.size())).left(3), -3)
        .texto(" - ").texto(cidadeEstado(e), -largura);
}

// "Apto 3 - Centro", or just the district when there is no complement.
QString complementoBairro(const E& e)
{
    return (e.complemento.isEmpty() ? QString() : e.complemento + QStringLiteral(" - ")) + e.bairro;
}

}  // namespace

// Copies each text through SemControles. The number is kept twice: as stored, and as an integer
// for the models that print it with QString::number.
DadosEtiqueta EtiquetaDoCliente(const QVariantMap& c, bool cobranca)
{
    // e.cobranca records which address the helper actually returned, so a billing request for a
    // customer without one is reported as main.
    const EnderecoCliente a = cobranca ? EnderecoCobrancaOuPrincipal(c) : EnderecoPrincipal(c);
    DadosEtiqueta e;
    e.codigo = c.value(QStringLiteral("COD_CLIFOR")).toLongLong();
    e.nome = SemControles(c.value(QStringLiteral("NOME")).toString());
    e.rua = SemControles(a.rua);
    e.numeroTexto = a.numero;
    // A number that is not all digits, such as "12A", converts to 0, and an empty one also gives
    // 0.
    e.numero = a.numero.toLongLong();
    e.complemento = SemControles(a.complemento);
    e.bairro = SemControles(a.bairro);
    e.cep = SemControles(a.cep);
    e.cidade = SemControles(a.cidade);
    e.estado = SemControles(a.estado);
    e.contato = SemControles(c.value(QStringLiteral("NOM_CONTAT")).toString());
    e.cobranca = a.cobranca;
    return e;
}

// Six lines of sixty columns, one label per row, no printer controls and no closing blanks; five
// texts, all in column 1.
const ModeloEtiqueta& ModeloEtiquetaPadrao()
{
    static const ModeloEtiqueta m{
        QStringLiteral("Padrão"), 6, 60, 1, 60, false,
        {
            {1, 1, [](F& f, const E& e, const O&) { f.texto(e.nome); }},
            {2, 1, [](F& f, const E& e, const O&) {
                 f.texto(e.rua.trimmed()).texto(", ").texto(e.numeroTexto);
                 if (!e.complemento.isEmpty())
                     f.texto(" - ").texto(e.complemento);
             }},
            {3, 1, [](F& f, const E& e, const O&) { f.texto(e.bairro); }},
            {4, 1, [](F& f, const E& e, const O&) {
                 // QString::mid past the end gives an empty text, so a code shorter than six
                 // characters prints "1234-" with no failure.
                 f.texto(e.cep.left(5)).texto("-").texto(e.cep.mid(5, 3)).texto(" - ").texto(cidadeEstado(e));
             }},
            {5, 1, [](F& f, const E& e, const O& o) {
                 if (comCuidados(o))
                     f.texto("A/C: ").texto(o.aosCuidados);
                 else if (o.edicao != EdicaoEtiquetaSemContato)
                     f.texto(e.contato);
             }},
        },
        {},
    };
    return m;
}

// Four lines of 105 columns; several texts share a line at columns 1, 30, 50 and 75, so a long
// district or name runs into the next field.
const ModeloEtiqueta& ModeloEtiqueta3Linhas()
{
    static const ModeloEtiqueta m{
        QStringLiteral("3 Linhas"), 4, 105, 1, 105, false,
        {
            {1, 1, [](F& f, const E& e, const O&) { f.texto(e.nome); }},
            {1, 50, [](F& f, const E& e, const O&) {
                 f.texto(e.rua).texto(",").texto(e.numeroTexto).texto(", ").texto(e.complemento);
             }},
            {2, 1, [](F& f, const E& e, const O&) { f.texto(e.bairro); }},
            {2, 30, [](F& f, const E& e, const O&) { f.texto(e.cep); }},
            {2, 50, [](F& f, const E& e, const O&) { f.texto(e.cidade); }},
            {2, 75, [](F& f, const E& e, const O&) { f.texto(e.estado); }},
            {3, 1, [](F& f, const E& e, const O& o) {
                 // Without care-of text the contact is printed. With it, a label on a billing
                 // address prints the text bare, and a main-address label prefixes "A/C: ".
                 if (!comCuidados(o))
                     f.texto(e.contato);
                 else if (e.cobranca)
                     f.texto(o.aosCuidados);
                 else
                     f.texto("A/C: ").texto(o.aosCuidados);
             }},
        },
        {},
    };
    return m;
}

const ModeloEtiqueta& ModeloEtiquetaAtraso()
{
    static const ModeloEtiqueta m{
        QStringLiteral("Atraso"), 6, 60, 1, 60, true,
        {
            {2, 1, [](F& f, const E& e, const O&) { f.texto(e.nome, -42).texto("  ").inteiro(e.codigo, 6, 6); }},
            {3, 1, [](F& f, const E& e, const O&) {
                 // Prints the integer number, so "12A" or an empty number shows as "0".
                 f.texto(e.rua + QStringLiteral(", ") + QString::number(e.numero), -42).repete(' ', 8);
             }},
            {4, 1, [](F& f, const E& e, const O&) { f.texto(complementoBairro(e), -42).repete(' ', 8); }},
            {5, 1, [](F& f, const E& e, const O&) {
                 linhaCep(f, e, 30);
                 f.repete(' ', 8);
             }},
        },
        {},
    };
    return m;
}

namespace {

// The four texts of the 50-character label (one and two columns of the small stock).
QList<TextoEtiqueta> textos50()
{
    // Shared by the one- and two-column 50-character models, so both print the same four texts;
    // only page width and labels per row differ.
    return {
        {2, 1, [](F& f, const E& e, const O&) { f.texto(e.nome, -42); }},
        {3, 1, [](F& f, const E& e, const O&) { f.texto(e.rua + QStringLiteral(", ") + QString::number(e.numero), -42); }},
        {4, 1, [](F& f, const E& e, const O&) { f.texto(complementoBairro(e), -42); }},
        {5, 1, [](F& f, const E& e, const O&) { linhaCep(f, e, 30); }},
    };
}

}  // namespace

// 118 columns with the right label starting at column 64. The blanks {23, 7, 43, 26} close the
// four texts of the left label only.
const ModeloEtiqueta& ModeloEtiqueta2Colunas63()
{
    static const ModeloEtiqueta m{
        QStringLiteral("2 Colunas"), 6, 118, 2, 63, true,
        {
            {2, 1, [](F& f, const E& e, const O&) { f.texto(e.nome, -40); }},
            {3, 1, [](F& f, const E& e, const O&) {
                 f.texto(e.rua + QStringLiteral(", ") + QString::number(e.numero) + QLatin1Char(' ') + e.complemento, -56);
             }},
            {4, 1, [](F& f, const E& e, const O&) { f.texto(e.bairro, -20); }},
            {5, 1, [](F& f, const E& e, const O&) { linhaCep(f, e, 25); }},
        },
        {23, 7, 43, 26},
    };
    return m;
}

const ModeloEtiqueta& ModeloEtiqueta2Colunas50()
{
    static const ModeloEtiqueta m{QStringLiteral("2 Colunas"), 6, 120, 2, 50, true, textos50(), {8, 8, 8, 8}};
    return m;
}

const ModeloEtiqueta& ModeloEtiqueta1Coluna50()
{
    static const ModeloEtiqueta m{QStringLiteral("1 Coluna"), 6, 60, 1, 50, true, textos50(), {8, 8, 8, 8}};
    return m;
}

// Only sets the engine's page globals. ImprimeEtiquetas does not set them, so this call must come
// first for the model being printed.
void PaginaDoModelo(const ModeloEtiqueta& m)
{
    Impressao().TamanhoPagina = m.linhas;
    Impressao().ColunasPagina = m.colunas;
}

void ImprimeEtiquetas(const ModeloEtiqueta& m, const QList<DadosEtiqueta>& etiquetas, const OpcoesEtiqueta& o)
{
    // Built once: the SI control character and the ESC "2" sequence written at the top of pages
    // for models with controles.
    static const QString si{QChar(ImpSI)};
    static const QString esc2 = QString(QChar(ImpESC)) + QLatin1Char('2');
    Formata f;
    // i steps by porLinha. With two per row and five labels, the pages hold labels 0–1, 2–3 and
    // then 4 alone.
    for (qsizetype i = 0; i < etiquetas.size(); i += m.porLinha) {
        LimpaPagina();
        if (m.controles) {
            ImprimeTexto(1, 1, si);
            ImprimeTexto(1, 5, esc2);
        }
        // The bound on i + k drops the missing right label of an odd last row instead of reading
        // past the list.
        for (int k = 0; k < m.porLinha && i + k < etiquetas.size(); ++k) {
            const DadosEtiqueta& e = etiquetas[i + k];
            for (int t = 0; t < m.textos.size(); ++t) {
                const TextoEtiqueta& x = m.textos[t];
                // One buffer is reused for every text, so it is cleared before each compose;
                // otherwise bytes of the previous text would be printed again.
                f.limpa();
                x.compoe(f, e, o);
                // Closing blanks go only after left-label texts and only for indices the list
                // covers. In the 63 model, text 2 gets 7 blanks; models with an empty list get
                // none.
                if (k == 0 && t < m.brancosFinais.size())
                    f.repete(' ', m.brancosFinais[t]);
                // The right label's texts shift by largura: column 1 with largura 63 lands at
                // column 64.
                ImprimeBytes(x.linha, x.coluna + k * m.largura, f.bytes());
            }
        }
        DescarregaPagina();
    }
}

namespace {

// The order is fixed. Etiquetas2Colunas reads by index: 1 Cod_Clifor, 3 NOME, 4 to 10 the main
// address, 18 NOM_CONTAT and 20 Cod_Vend1. Inserting or moving a column shifts those reads.
const QString ColunasEtiqueta = QStringLiteral(
    "Filial, Cod_Clifor, Sistema, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO, END_COB, "
    "NUM_COB, COMPLCOB, BAICOB, COD_CEPCOB, CID_COB, EST_COB, NOM_CONTAT, Ativo, Cod_Vend1");

}  // namespace

// The rows are filtered in code, not in SQL. Only the branch goes into the statement.
bool EtiquetasClientes(BaseDados& base, const FiltroEtiquetas& f, QList<DadosEtiqueta>* etiquetas, QString* erro)
{
    etiquetas->clear();
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    Consulta q(base, QStringLiteral("SELECT ") + ColunasEtiqueta + QStringLiteral(" FROM Clifor WHERE Filial = ? ORDER BY NOME, Cod_Clifor"),
               {f.filial});
    if (!q.executa(erro))
        return false;
    // The name bounds are compared as Windows-1252 bytes. Names below the start are skipped, and
    // the first name above the end stops the walk, which relies on the query's NOME order.
    const QByteArray ini = ParaWindows1252(f.nomeIni), fim = ParaWindows1252(f.nomeFim);
    QList<qint64> ativar;
    for (const QVariantMap& c : LinhasComoMapas(q)) {
        const QByteArray nome = ParaWindows1252(c.value(QStringLiteral("NOME")).toString());
        if (nome < ini)
            continue;
        if (nome > fim)
            break;
        // A null Ativo is not skipped: the customer is labelled and queued to be stored active. An
        // explicit false skips the row.
        const QVariant ativo = c.value(QStringLiteral("ATIVO"));
        if (!ativo.isNull() && !ativo.toBool())
            continue;
        const qint64 codigo = c.value(QStringLiteral("COD_CLIFOR")).toLongLong();
        // Code and state misses only skip the row, since rows arrive in name order, not code
        // order.
        if (codigo < f.codigoIni || codigo > f.codigoFim)
            continue;
        if (!f.estado.isEmpty() && c.value(QStringLiteral("ESTADO")).toString() != f.estado)
            continue;
        // Queued only after every filter has passed, so only customers that receive a label are
        // updated.
        if (ativo.isNull())
            ativar << codigo;
        *etiquetas << EtiquetaDoCliente(c, f.cobranca);
    }
    // Each one stored at once, as it is met.
    for (qint64 codigo : ativar)
        if (!base.executa(QStringLiteral("UPDATE Clifor SET Ativo = ? WHERE Filial = ? AND Cod_Clifor = ?"),
                          {true, f.filial, codigo}, erro))
            return false;
    return true;
}

// The subquery keeps customers with a title of the same branch, SISTEMA '0', a positive balance
// and a due date between de and ate inclusive. IN lists a customer with several such titles once.
bool ClientesEmAtraso(BaseDados& base, int filial, const QDate& de, const QDate& ate, QList<QVariantMap>* clientes,
                      QString* erro)
{
    clientes->clear();
    if (!base.garanteDeclaradas({QStringLiteral("Clifor.DB"), QStringLiteral("Duplicat.DB")}, erro))
        return false;
    Consulta q(base,
               QStringLiteral("SELECT ") + ColunasEtiqueta
                   + QStringLiteral(" FROM Clifor C WHERE C.Filial = ? AND C.Cod_Clifor IN (SELECT D.Cod_Clifor FROM Duplicat D "
                                    "WHERE D.Filial = ? AND D.SISTEMA = '0' AND D.Saldo > 0 AND D.DATA_VEN >= ? AND D.DATA_VEN <= ?) "
                                    "ORDER BY C.Cod_Clifor"),
               {filial, filial, de, ate});
    if (!q.executa(erro))
        return false;
    *clientes = LinhasComoMapas(q);
    return true;
}

// Selects across every branch; the optional filters each append one condition and their bound
// values in the same order.
bool Etiquetas2Colunas(BaseDados& base, const FiltroEtiquetas2Colunas& f, QList<DadosEtiqueta>* etiquetas,
                       QString* erro)
{
    etiquetas->clear();
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    QString sql = QStringLiteral("SELECT ") + ColunasEtiqueta
                  + QStringLiteral(" FROM Clifor WHERE Sistema = '0' AND NOME >= ? AND NOME <= ? AND Cod_Clifor >= ? AND Cod_Clifor <= ?");
    // Typed texts bound as texts: an empty one is "", never NULL.
    QVariantList v{f.nomeIni + QStringLiteral(""), f.nomeFim + QStringLiteral(""), f.codigoIni, f.codigoFim};
    // In SQL, a NULL Cod_Vend1 fails the range and is excluded. In the per-row test below it reads
    // as 0, so it passes whenever vendedorIni is 0.
    if (f.vendedorNaConsulta) {
        sql += QStringLiteral(" AND Cod_Vend1 >= ? AND Cod_Vend1 <= ?");
        v << f.vendedorIni << f.vendedorFim;
    }
    if (!f.estado.isEmpty()) {
        sql += QStringLiteral(" AND ESTADO = ?");
        v << f.estado;
    }
    // An invalid date adds no condition.
    if (f.ultimaCompra.isValid()) {
        sql += QStringLiteral(" AND DATA_ULTC >= ?");
        v << f.ultimaCompra;
    }
    // Ordered by name, then branch, then code, since names can repeat across branches.
    Consulta q(base, sql + QStringLiteral(" ORDER BY NOME, Filial, Cod_Clifor"), v);
    if (!q.executa(erro))
        return false;
    // The main address straight from the columns of ColunasEtiqueta (a long selection).
    while (q.proximo()) {
        if (!f.vendedorNaConsulta) {
            // Index 20 is Cod_Vend1 in ColunasEtiqueta.
            const qint64 vend = q.valor(20).toLongLong();
            if (vend < f.vendedorIni || vend > f.vendedorFim)
                continue;
        }
        DadosEtiqueta e;
        e.codigo = q.valor(1).toLongLong();
        e.nome = SemControles(q.valor(3).toString());
        e.rua = SemControles(q.valor(4).toString());
        const QVariant numero = q.valor(5);
        // A null number gives an empty text but the integer 0.
        e.numeroTexto = numero.isNull() ? QString() : numero.toString();
        e.numero = numero.toLongLong();
        e.complemento = SemControles(q.valor(6).toString());
        e.bairro = SemControles(q.valor(7).toString());
        e.cep = SemControles(q.valor(8).toString());
        e.cidade = SemControles(q.valor(9).toString());
        e.estado = SemControles(q.valor(10).toString());
        // Only the main-address columns are read here, so e.cobranca stays false.
        e.contato = SemControles(q.valor(18).toString());
        etiquetas->append(std::move(e));
    }
    return true;
}
