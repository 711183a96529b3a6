/*
 * Builds the printed customer card: it reads customer records, reshapes each into the card's
 * fields and lays out an A4 banded report with one detail band per customer. LeClientesFicha fills
 * the rows and LinhaFicha turns each into a card record. MontaFichaClientes then looks up each
 * record's observation and places fixed labels beside stored or computed fields. The observation
 * box either flattens stored RTF to plain text or renders HTML, and draws it clipped to the box.
 */
#include "reports/FichaCliente.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/RelatorioBandas.h"
#include "reports/RelClientes.h"

#include <QPainter>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QTextDocument>

namespace {
// Device units per millimetre at 96 per inch, so mm() turns millimetre rectangles into band
// coordinates.
constexpr double Mm = 96.0 / 25.4;
QRectF mm(double x, double y, double l, double a) { return {x * Mm, y * Mm, l * Mm, a * Mm}; }
QString txt(const QVariantMap& m, const char* campo) { return m.value(QString::fromLatin1(campo)).toString(); }

// RTF to its text: destinations and control words dropped, \par as a line break, \'hh in
// Windows-1252.
QString TextoDeRtf(const QString& rtf)
{
    // One flag per open group; a new group starts with its parent's flag, so everything inside a
    // skipped destination stays skipped.
    QString r;
    QList<bool> ignora{false};
    QStringDecoder cp1252("Windows-1252");
    for (qsizetype i = 0; i < rtf.size(); ++i) {
        const QChar c = rtf[i];
        if (c == QLatin1Char('{')) {
            ignora << ignora.last();
            continue;
        }
        if (c == QLatin1Char('}')) {
            // The bottom entry is never popped, so an unmatched closing brace cannot empty the
            // stack.
            if (ignora.size() > 1)
                ignora.removeLast();
            continue;
        }
        if (c == QLatin1Char('\\') && i + 1 < rtf.size()) {
            const QChar n = rtf[i + 1];
            // The two hex digits make one Windows-1252 byte, and the index moves past all four
            // characters of the escape.
            if (n == QLatin1Char('\'') && i + 3 < rtf.size()) {
                const char byte = char(rtf.mid(i + 2, 2).toInt(nullptr, 16));
                if (!ignora.last())
                    r += cp1252.decode(QByteArray(1, byte));
                i += 3;
                continue;
            }
            // A control symbol: \* marks the rest of the group as skipped, an escaped backslash or
            // brace is kept as text, and any other symbol is dropped.
            if (!n.isLetter()) {
                if (n == QLatin1Char('*'))
                    ignora.last() = true;
                else if (!ignora.last() && (n == QLatin1Char('\\') || n == QLatin1Char('{') || n == QLatin1Char('}')))
                    r += n;
                ++i;
                continue;
            }
            qsizetype j = i + 1;
            while (j < rtf.size() && rtf[j].isLetter())
                ++j;
            const QString palavra = rtf.mid(i + 1, j - i - 1);
            // A numeric parameter, possibly negative, and one following space belong to the
            // control word and are not text.
            while (j < rtf.size() && (rtf[j].isDigit() || rtf[j] == QLatin1Char('-')))
                ++j;
            if (j < rtf.size() && rtf[j] == QLatin1Char(' '))
                ++j;
            static const QStringList destinos{QStringLiteral("fonttbl"), QStringLiteral("colortbl"),
                                              QStringLiteral("stylesheet"), QStringLiteral("info"), QStringLiteral("pict")};
            if (destinos.contains(palavra))
                ignora.last() = true;
            else if (!ignora.last() && (palavra == QLatin1String("par") || palavra == QLatin1String("line")))
                r += QLatin1Char('\n');
            else if (!ignora.last() && palavra == QLatin1String("tab"))
                r += QLatin1Char('\t');
            // The loop's increment then lands on j. For example, "{\rtf1{\fonttbl{\f0 Arial;}}\f0
            // Linha\par fim}" gives "Linha\nfim": the font table is skipped, \f0 and its space
            // vanish, and \par becomes a line break.
            i = j - 1;
            continue;
        }
        // Raw line breaks in RTF source are not text; only \par and \line produce them.
        if (!ignora.last() && c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            r += c;
    }
    return r.trimmed();
}
}  // namespace

bool LeClientesFicha(BaseDados& base, bool porNome, QList<QVariantMap>* linhas)
{
    // Editions that show every system in the card read all customers; the others keep only SISTEMA
    // "0".
    const int ed = Sessao().EdicaoFilial;
    const bool todos = EdicaoFichaTodosSistemas(ed);
    QString sql = QStringLiteral("SELECT FILIAL, COD_CLIFOR, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, CIDADE, ESTADO, "
                                 "COD_CEPEND, CGC, INSC_EST FROM Clifor");
    QVariantList v;
    if (!todos) {
        sql += QStringLiteral(" WHERE SISTEMA = ?");
        v << QStringLiteral("0");
    }
    // COALESCE sorts customers with no name as an empty name, ahead of the named ones.
    sql += porNome ? QStringLiteral(" ORDER BY COALESCE(NOME, ''), COD_CLIFOR, FILIAL") : QStringLiteral(" ORDER BY COD_CLIFOR, FILIAL");
    return LeLinhasCadastro(base, {QStringLiteral("Clifor.DB"), QStringLiteral("ObserCli.db")}, sql, v, linhas);
}

QVariantMap LinhaFicha(const QVariantMap& c)
{
    QVariantMap f;
    for (const char* k : {"FILIAL", "COD_CLIFOR", "NOME", "ENDERECO", "NUMERO", "COMPLEMENTO", "BAIRRO", "CIDADE", "ESTADO", "CGC",
                          "INSC_EST"})
        f.insert(QString::fromLatin1(k), c.value(QString::fromLatin1(k)));
    f.insert(QStringLiteral("CEP"), c.value(QStringLiteral("COD_CEPEND")));
    return f;
}

QString LinhaEnderecoFicha(const QVariantMap& f)
{
    const QVariant n = f.value(QStringLiteral("NUMERO"));
    // The number prints as an integer and is blank when null or empty, which leaves "RUA A,  AP 3"
    // with two spaces.
    const QString numero = n.isNull() || n.toString().isEmpty() ? QString() : QString::number(n.toLongLong());
    return txt(f, "ENDERECO") + QStringLiteral(", ") + numero + QLatin1Char(' ') + txt(f, "COMPLEMENTO");
}

QString LinhaCidadeFicha(const QVariantMap& f)
{
    const QString cep = txt(f, "CEP");
    // A CEP of "12345678" prints as "12345-678 - CIDADE - UF"; a shorter code still gets the
    // hyphen.
    return cep.left(5) + QLatin1Char('-') + cep.mid(5, 3) + QStringLiteral(" - ") + txt(f, "CIDADE") + QStringLiteral(" - ")
           + txt(f, "ESTADO");
}

QString TextoObservacaoFicha(const QString& armazenado, bool* rico)
{
    // RTF is flattened to plain text; any other text is drawn as HTML only when Qt's
    // mightBeRichText heuristic says so.
    if (armazenado.startsWith(QLatin1String("{\\rtf"))) {
        *rico = false;
        return TextoDeRtf(armazenado);
    }
    *rico = Qt::mightBeRichText(armazenado);
    return armazenado;
}

void MontaFichaClientes(RelatorioBandas& r, BaseDados& base, const QList<QVariantMap>& fichas)
{
    QList<QVariantMap> registros;
    // f is a copy, so the observation goes into the card record without touching fichas; this runs
    // one query per customer.
    for (QVariantMap f : fichas) {
        const QVariant obs = Consulta::escalar(base, QStringLiteral("SELECT Observacao FROM ObserCli WHERE Filial = ? AND Cod_CliFor = ?"),
                                               {f.value(QStringLiteral("FILIAL")), f.value(QStringLiteral("COD_CLIFOR"))});
        f.insert(QStringLiteral("OBSERVACAO"), obs.toString());
        registros << f;
    }
    r.titulo = QStringLiteral("Imprime Ficha de Clientes");
    r.tamanhoPagina = QSizeF(210 * Mm, 297 * Mm);
    r.margem = 10 * Mm;
    r.defineRegistros(registros);

    const QFont titulo(QStringLiteral("Arial"), 14, QFont::Bold);
    const QFont normal(QStringLiteral("Arial"), 10);
    const QFont rotulo(QStringLiteral("Arial"), 10, QFont::Bold);
    Banda& b = r.adicionaBanda(TipoBanda::Detalhe, 135.5 * Mm);
    b.texto(mm(0.3, 15.3, 189.7, 8), QStringLiteral("DADOS DO CLIENTE"), titulo, Qt::AlignHCenter | Qt::AlignTop);
    struct Linha {
        double esquerda, topo;
        const char* rotulo;
        const char* campo;  // nullptr: computed
    };
    const Linha linhas[] = {
        {14.6, 32.3, "RAZÃO SOCIAL:", "NOME"}, {35.2, 38.9, "CNPJ:", "CGC"},   {11.9, 45.8, "INSC. ESTADUAL:", "INSC_EST"},
        {22.5, 52.4, "ENDEREÇO:", nullptr},     {29.6, 59.3, "BAIRRO:", "BAIRRO"}, {30.2, 66.1, "CIDADE:", nullptr},
    };
    // Labels run from their own left edge to 48.9 mm, and values run from there to 190 mm. Rows
    // with no field are told apart by height: the address sits above 60 mm and the city below.
    for (const Linha& l : linhas) {
        b.texto(mm(l.esquerda, l.topo, 48.9 - l.esquerda, 5.5), QString::fromUtf8(l.rotulo), rotulo);
        const QRectF area = mm(48.9, l.topo, 190 - 48.9, 5.5);
        if (l.campo)
            b.campo(area, QString::fromLatin1(l.campo), normal);
        else if (l.topo < 60)
            b.calculado(area, [](const RelatorioBandas& x) { return LinhaEnderecoFicha(x.registroAtual()); }, normal);
        else
            b.calculado(area, [](const RelatorioBandas& x) { return LinhaCidadeFicha(x.registroAtual()); }, normal);
    }
    b.texto(mm(13.8, 72.8, 48.9 - 13.8, 5.5), QStringLiteral("OBSERVAÇÕES:"), rotulo);
    // A box of fixed size: longer notes are cut at its edge.
    const RelatorioBandas* rel = &r;
    // The lambda keeps a pointer to r, so the report must still exist when the band is drawn.
    b.desenho(mm(48.9, 72.8, 127, 52.1), [rel](QPainter& p, const QRectF& area) {
        bool rico = false;
        const QString t = TextoObservacaoFicha(rel->valor(QStringLiteral("OBSERVACAO")).toString(), &rico);
        QTextDocument doc;
        doc.setDefaultFont(p.font());
        doc.setDocumentMargin(0);
        if (rico)
            doc.setHtml(t);
        else
            doc.setPlainText(t);
        doc.setTextWidth(area.width());
        // The document draws from the origin, so the painter is moved to the box and clipped to
        // the box's size.
        p.translate(area.topLeft());
        const QRectF caixa(0, 0, area.width(), area.height());
        p.setClipRect(caixa);
        doc.drawContents(&p, caixa);
    }, normal);
}
