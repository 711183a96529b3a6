/*
 * Prints two listings of payables bank files on the text-print engine, reading each line by fixed
 * 1-based positions. The return listing skips type 0, prints totals at type 9, and for other
 * records picks one of three layouts, reads the company's mark and the payment fields, and looks
 * the title up in Duplicat. The remittance listing prints type 3 records and totals at type 9,
 * finding the supplier by number, value and due date when the record has none. Both share the page
 * state in Sessao() and Impressao(): abre opens printing, and DescarregaPagina and FechaImpressao
 * close it.
 */
#include "collection/payables/ListagemPagar.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "collection/EdicoesCobranca.h"

#include <QFile>
#include <QFileInfo>

namespace {

// A line number above this starts a new page; abre sets LinhaAtual to 99, so the first record
// always prints the header first.
constexpr int UltimaLinhaInicio = 58;
// Layout C carries only a 4-digit supplier code, which is offset by this; e.g. 0123 is looked up
// as 950123.
constexpr qint64 BaseFornecedorLayoutC = 950000;

struct Coluna {
    int coluna;
    const char* texto;
};

// Leaves LinhaAtual on the first free line after the header, a blank line, the column titles and a
// dashed rule as wide as the page.
void cabecalho(const QString& titulo, std::initializer_list<Coluna> colunas)
{
    DadosSessao& s = Sessao();
    ImprimeCabecalho(titulo, QString());
    s.LinhaAtual += 1;
    for (const Coluna& c : colunas)
        ImprimeTexto(s.LinhaAtual, c.coluna, QString::fromLatin1(c.texto));
    s.LinhaAtual += 1;
    ImprimeTexto(s.LinhaAtual, 1, QString(Impressao().ColunasPagina, QLatin1Char('-')));
    s.LinhaAtual += 1;
}

// Formats cents as an amount with 2 decimals in the given width.
QString valor(qint64 centavos, int largura = 10)
{
    Formata f;
    return f.numero(Dinheiro::deCentavos(centavos), largura, 2).emTexto();
}

// A record's fields, 1-based columns; a number that is not one stops the listing.
class Leitor {
public:
    Leitor(const QString& linha, int n) : m_l(linha), m_n(n) {}
    // Positions are 1-based and inclusive, e.g. texto(42, 42) is the single character at index 41;
    // past the line's end the text is shorter or empty.
    QString texto(int ini, int fim) const { return m_l.mid(ini - 1, fim - ini + 1); }
    // Accepts only ASCII digits after trimming blanks; an empty field fails too, and a failure
    // shows the line number and the field's name.
    bool numero(int ini, int fim, const char* campo, qint64* v) const
    {
        const QString t = texto(ini, fim).trimmed();
        bool ok = !t.isEmpty();
        for (QChar c : t)
            ok = ok && c.isDigit() && c.unicode() < 128;
        if (ok) {
            *v = t.toLongLong();
            return true;
        }
        Dialogo().erro(QStringLiteral("Linha %1 do arquivo: %2 \"%3\" não é um número.").arg(m_n).arg(QString::fromLatin1(campo), t));
        return false;
    }
    bool data(int ini, int fim, const char* formato, const char* campo, QDate* d) const
    {
        QString t = texto(ini, fim);
        // A 6-character date gets "20" inserted at index 4, so day-month-year text read as ddMMyy
        // becomes ddMM20yy; 8-character fields are parsed as they are.
        if (t.size() == 6)
            t.insert(4, QStringLiteral("20"));
        *d = QDate::fromString(t, QString::fromLatin1(formato));
        if (d->isValid())
            return true;
        // The message quotes the raw field, as it was before the century was inserted.
        Dialogo().erro(QStringLiteral("Linha %1 do arquivo: %2 \"%3\" não é uma data.").arg(m_n).arg(QString::fromLatin1(campo), texto(ini, fim)));
        return false;
    }

private:
    QString m_l;
    int m_n;
};

// The file's lines up to the first empty one; false (after the message) when it is missing.
bool leLinhas(const QString& arquivo, QStringList* linhas)
{
    QFile f(arquivo);
    if (!QFileInfo::exists(arquivo) || !f.open(QIODevice::ReadOnly)) {
        Dialogo().mensagem(QStringLiteral("Arquivo De Remessa Nao Foi Encontrado"));
        return false;
    }
    // Lines are split on LF, lose a trailing CR and are decoded as Latin-1; the first empty line
    // ends the read, so anything after a blank line is ignored.
    for (QByteArray l : f.readAll().split('\n')) {
        if (l.endsWith('\r'))
            l.chop(1);
        if (l.isEmpty())
            break;
        *linhas << QString::fromLatin1(l);
    }
    return true;
}

void abre(int colunas)
{
    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    EscolheImpressora();
    // The page length is taken from the printer's lines per page after EscolheImpressora has
    // chosen it.
    e.TamanhoPagina = e.LinhasPorPagina;
    e.ColunasPagina = colunas;
    s.LinhaAtual = 99;
    s.NumeroPagina = 0;
    AbreImpressao();
    LimpaPagina();
}

// Prints TOTAL, the count in 4 digits, DUPLICATA(S) and the summed cents on the current line, then
// moves down one line.
void totais(int colTotal, int colQtd, int colDup, int colValor, int quantidade, qint64 total, int largura)
{
    DadosSessao& s = Sessao();
    const int l = s.LinhaAtual;
    ImprimeTexto(l, colTotal, QStringLiteral("TOTAL:"));
    Formata fq;
    ImprimeTexto(l, colQtd, fq.inteiro(quantidade, 4, 4).emTexto());
    ImprimeTexto(l, colDup, QStringLiteral("DUPLICATA(S)"));
    ImprimeTexto(l, colValor, valor(total, largura));
    s.LinhaAtual += 1;
}

QString nomeFornecedor(BaseDados& base, qint64 codigo)
{
    return Consulta::escalar(base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                             {Sessao().CodigoFilial, codigo})
        .toString();
}

}  // namespace

bool ImprimeListagemRetornoPagar(const QString& arquivo)
{
    QStringList linhas;
    // The file is read before the tables are checked; an empty file then returns true without
    // opening the printer.
    if (!leLinhas(arquivo, &linhas))
        return false;
    BaseDados& base = BaseDados::Norvel();
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, Dialogo()))
        return false;
    if (linhas.isEmpty())
        return true;
    DadosSessao& s = Sessao();
    abre(132);
    const QString titulo = QStringLiteral("TITULOS DO ARQUIVO DE RETORNO UNIBANCO");
    const auto pagina = [&] {
        if (s.LinhaAtual > UltimaLinhaInicio)
            cabecalho(titulo, {{1, "DUPLICATA"}, {12, "CODIGO"}, {19, "NOME"}, {58, "N.NUMERO"}, {68, "OC"}, {76, "DATA"},
                               {81, "VALOR PAGO"}, {92, "VALOR DESC"}});
    };
    int quantidade = 0;
    qint64 total = 0;
    bool ok = true;
    for (int n = 0; n < linhas.size() && ok; ++n) {
        const QString& l = linhas[n];
        const Leitor r(l, n + 1);
        const QString tipo = l.left(1);
        if (tipo == QLatin1String("0"))
            continue;
        if (tipo == QLatin1String("9")) {
            pagina();
            totais(51, 59, 64, 79, quantidade, total, 12);
            continue;
        }
        // Type 1 is layout A; otherwise the character at index 64 chooses: '0' gives B, '9' gives
        // C, anything else A.
        const QChar layout = tipo == QLatin1String("1") ? QLatin1Char('A') : l.mid(64, 1) == QLatin1String("0") ? QLatin1Char('B')
                                                                             : l.mid(64, 1) == QLatin1String("9") ? QLatin1Char('C')
                                                                                                                  : QLatin1Char('A');
        // Column of the '*' that starts the company's field in each layout.
        const int asterisco = layout == QLatin1Char('A') ? 42 : layout == QLatin1Char('B') ? 24 : 231;
        QString duplicata;
        qint64 codigo = 0;
        bool temCodigo = false;
        QDate entrada;
        // The marked field is "*", a 10-character title number, a 6-digit supplier and a yyyyMMdd
        // entry date, the shape UsoDaEmpresaPagar writes; layout C has a 4-digit supplier at
        // 242–245 instead. Without the mark the record has no title number or supplier.
        if (r.texto(asterisco, asterisco) == QLatin1String("*")) {
            duplicata = r.texto(asterisco + 1, asterisco + 10);
            temCodigo = true;
            if (layout == QLatin1Char('C')) {
                ok = r.numero(242, 245, "código do fornecedor", &codigo);
                codigo += BaseFornecedorLayoutC;
            } else {
                ok = r.numero(asterisco + 11, asterisco + 16, "código do fornecedor", &codigo)
                     && r.data(asterisco + 17, asterisco + 24, "yyyyMMdd", "data de entrada", &entrada);
            }
        }
        const QString nossoNumero = layout == QLatin1Char('A') ? r.texto(388, 398) : r.texto(13, 23);
        const QString ocorrencia = r.texto(376, 377);
        QDate pagamento;
        qint64 pago = 0, desconto = 0;
        const int ini = layout == QLatin1Char('A') ? 378 : 100;
        // Each read runs only while the earlier ones succeeded; the first failure has already
        // shown its message and ends the listing at this record.
        ok = ok && r.data(ini, ini + 5, "ddMMyyyy", "data de pagamento", &pagamento)
             && r.numero(layout == QLatin1Char('A') ? 488 : 66, layout == QLatin1Char('A') ? 500 : 78, "valor pago", &pago)
             && (layout != QLatin1Char('A') || r.numero(424, 436, "desconto", &desconto));
        if (!ok)
            break;
        // The title: by number (trailing blanks ignored) and, when given, entry date.
        QString nome;
        {
            // All of the supplier's payables titles are scanned, comparing trimmed numbers, and
            // the entry date only when the record gave one.
            Consulta q(base,
                       QStringLiteral("SELECT DUPLICATA, Data_Ent, Cod_Clifor FROM Duplicat WHERE Filial = ? AND SISTEMA = '1' "
                                      "AND Cod_Clifor = ? ORDER BY DUPLICATA, Data_Ent"),
                       {s.CodigoFilial, codigo});
            bool achou = false;
            // With no title number the scan is skipped and the not-registered message shows an
            // empty number; the record is still printed.
            if (q.executa() && !duplicata.trimmed().isEmpty())
                while (q.proximo())
                    if (q.valor(0).toString().trimmed() == duplicata.trimmed()
                        && (!entrada.isValid() || Consulta::dataDe(q.valor(1)) == entrada)) {
                        achou = true;
                        break;
                    }
            if (achou)
                nome = nomeFornecedor(base, codigo);
            else
                Dialogo().mensagem(QStringLiteral("Duplicata nao cadastrada ") + duplicata);
        }
        // In this edition a record whose nosso número is eleven zeros is left out of the listing
        // and the count.
        if (s.EdicaoFilial == EdicaoNossoNumeroZero && nossoNumero == QLatin1String("00000000000"))
            continue;
        pagina();
        const int ln = s.LinhaAtual;
        ImprimeTexto(ln, 1, duplicata);
        if (temCodigo) {
            Formata fc;
            ImprimeTexto(ln, 12, fc.inteiro(codigo, 6, 6).emTexto());
            Formata fn;
            ImprimeTexto(ln, 19, fn.texto(nome, -35).emTexto());
        }
        ImprimeTexto(ln, 55, nossoNumero);
        ImprimeTexto(ln, 68, ocorrencia);
        ImprimeTexto(ln, 72, pagamento.toString(QStringLiteral("dd/MM/yy")));
        ImprimeTexto(ln, 81, valor(pago));
        ImprimeTexto(ln, 92, valor(desconto));
        s.LinhaAtual += 1;
        ++quantidade;
        // Every printed record counts, but in that edition only occurrences 17 and 52 add to the
        // total paid.
        if (s.EdicaoFilial != EdicaoNossoNumeroZero || ocorrencia == QLatin1String("17") || ocorrencia == QLatin1String("52"))
            total += pago;
    }
    // The pages are closed even when a record stopped the listing, and the return value reports
    // that stop.
    DescarregaPagina();
    FechaImpressao();
    return ok;
}

bool ImprimeListagemRemessaPagar(const QString& arquivo)
{
    QStringList linhas;
    if (!leLinhas(arquivo, &linhas))
        return false;
    BaseDados& base = BaseDados::Norvel();
    if (!base.garanteDeclaradas({"Duplicat.DB", "Clifor.DB"}, Dialogo()))
        return false;
    if (linhas.isEmpty())
        return true;
    DadosSessao& s = Sessao();
    abre(80);
    const QString titulo = QStringLiteral("TITULOS DO ARQUIVO DE REMESSA UNIBANCO");
    const auto pagina = [&] {
        if (s.LinhaAtual > UltimaLinhaInicio)
            cabecalho(titulo, {{1, "DUPLICATA"}, {12, "CODIGO"}, {19, "NOME"}, {54, "VENCIMENTO"}, {67, "OC"}, {76, "VALOR"}});
    };
    int quantidade = 0;
    qint64 total = 0;
    bool ok = true;
    for (int n = 0; n < linhas.size() && ok; ++n) {
        const QString& l = linhas[n];
        const Leitor r(l, n + 1);
        // The record type is the 8th character; only type 3 details are listed, and type 9 prints
        // the totals so far.
        const QString tipo = l.mid(7, 1);
        if (tipo == QLatin1String("9")) {
            pagina();
            totais(28, 34, 49, 64, quantidade, total, 12);
            continue;
        }
        if (tipo != QLatin1String("3"))
            continue;
        QDate vencimento;
        qint64 centavos = 0, codigo = 0;
        ok = r.data(92, 99, "ddMMyyyy", "vencimento", &vencimento) && r.numero(100, 114, "valor", &centavos)
             && r.numero(193, 198, "código do fornecedor", &codigo);
        if (!ok)
            break;
        const QString duplicata = r.texto(183, 192);
        // Without a supplier code, the first title by supplier with this number in the current
        // system whose value equals the record's cents and whose due date equals its due date
        // gives the code.
        if (codigo == 0) {
            Consulta q(base,
                       QStringLiteral("SELECT Cod_Clifor, VALOR, DATA_VEN FROM Duplicat WHERE Filial = ? AND SISTEMA = ? "
                                      "AND DUPLICATA = ? ORDER BY Cod_Clifor"),
                       {s.CodigoFilial, s.SistemaAtual, duplicata.trimmed()});
            if (q.executa())
                while (q.proximo())
                    if (Dinheiro::deVariant(q.valor(1)) == Dinheiro::deCentavos(centavos) && Consulta::dataDe(q.valor(2)) == vencimento) {
                        codigo = q.valor(0).toLongLong();
                        break;
                    }
        }
        pagina();
        const int ln = s.LinhaAtual;
        ImprimeTexto(ln, 1, duplicata);
        // Code and name print only when a code was read or found, and the name only when Clifor
        // has one.
        if (codigo != 0) {
            Formata fc;
            ImprimeTexto(ln, 12, fc.inteiro(codigo, 6, 6).emTexto());
            const QString nome = nomeFornecedor(base, codigo);
            if (!nome.isEmpty()) {
                Formata fn;
                ImprimeTexto(ln, 19, fn.texto(nome, -35).emTexto());
            }
        }
        ImprimeTexto(ln, 55, vencimento.toString(QStringLiteral("dd/MM/yy")));
        ImprimeTexto(ln, 71, valor(centavos));
        s.LinhaAtual += 1;
        ++quantidade;
        // Unlike the return listing, every detail adds to the total.
        total += centavos;
    }
    DescarregaPagina();
    FechaImpressao();
    return ok;
}
