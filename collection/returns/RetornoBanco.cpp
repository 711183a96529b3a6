/*
 * Turns the bytes of a bank return file into records, with one reader for CNAB 400, one for CNAB
 * 240 and one for custody cheques. Each reader splits the bytes with linhasDe and checks the line
 * widths and any text after an empty line with confereLinhas. It then checks the header, the
 * trailer's line count and, for CNAB, the header's bank, before it reads any detail. Each detail
 * is read through a Leitor over that one line, which keeps only the first unreadable field.
 * Per-bank columns come from two tables keyed by the bank number that normalizaBanco pads to three
 * digits. Results are built in a local and moved into the caller's output only on success, so a
 * refused file leaves the output untouched.
 */
#include "collection/returns/RetornoBanco.h"

#include <QStringList>
#include <optional>

namespace {

// Where a CNAB 400 bank keeps its own values; 0 = not given.
struct PosicoesBanco {
    const char* banco;
    int nnIni, nnFim;    // nosso número, settlement
    int nnlIni, nnlFim;  // nosso número, listing
    int credito;         // credit date DDMMYY; -1 = the occurrence date
    // A retIni of 0 leaves numeroRetorno empty for that bank.
    int retIni, retFim;  // header's return number
};
// Columns are 1-based and inclusive, as Leitor::campo takes them. A type 1 detail of a bank
// missing here gets no nosso número and no credit date, and its header gives no return number.
constexpr PosicoesBanco TabelaBancos[] = {
    {"001", 63, 74, 63, 74, 176, 101, 107},  {"008", 76, 82, 74, 82, 293, 390, 394},
    {"033", 63, 73, 63, 73, 296, 0, 0},      {"041", 63, 72, 63, 72, 296, 386, 394},
    {"215", 63, 70, 63, 70, 386, 109, 116},  {"237", 71, 82, 71, 82, 296, 111, 117},
    {"261", 75, 82, 0, 0, 293, 0, 0},        {"291", 139, 146, 139, 146, 293, 389, 394},
    {"341", 63, 70, 63, 70, 296, 109, 113},  {"347", 127, 135, 0, 0, -1, 0, 0},
    {"392", 127, 138, 63, 74, -1, 0, 0},     {"409", 63, 73, 63, 73, 386, 0, 0},
    {"748", 48, 56, 48, 62, -1, 111, 117},
};

// Linear search over TabelaBancos; nullptr for an unlisted bank, which every use below checks.
const PosicoesBanco* posicoesDe(const QString& banco)
{
    for (const auto& p : TabelaBancos)
        if (banco == QLatin1String(p.banco))
            return &p;
    return nullptr;
}

// Where a bank's CNAB 240 segment T keeps what the readers take; banks not in the table keep it
// where FEBRABAN puts it. Segment U is FEBRABAN's for every bank.
struct PosicoesSegmentoT {
    const char* banco;
    int nnIni, nnFim;    // nosso número, settlement
    int nnlIni, nnlFim;  // nosso número, listing
    int vencimento;      // due date DDMMYYYY
    int chave;           // first column of UsoDaEmpresa
    int tarifa;          // the bank's fee, 15 digits
    int nnaIni, nnaFim;  // where the settlement read the number before it read the bank's own; 0: none
};
// Fallback of segmentoTDe. Its listing number (38-57) runs two columns past the settlement number
// (38-55), and nnaIni 0 means there is no earlier reading.
constexpr PosicoesSegmentoT Febraban240 = {"", 38, 55, 38, 57, 74, 106, 199, 0, 0};
// Caixa writes its number at 40-56 (the modality at 40-41, then fifteen digits) and the check
// digit at 57. Its records were settled, and registered, with FEBRABAN's 38-55 before.
constexpr PosicoesSegmentoT TabelaSegmentoT[] = {
    {"033", 41, 53, 41, 53, 70, 101, 194, 0, 0},
    {"104", 40, 56, 40, 56, 74, 106, 199, 38, 55},
};

// Returns a reference, never null: any bank not in TabelaSegmentoT, a blank one included, gets
// Febraban240.
const PosicoesSegmentoT& segmentoTDe(const QString& banco)
{
    for (const auto& p : TabelaSegmentoT)
        if (banco == QLatin1String(p.banco))
            return p;
    return Febraban240;
}

// Factoring companies' headers are not bank headers: their bank number is not checked.
bool confereBancoDoCabecalho(const QString& banco)
{
    // Takes the account's bank: for these two numbers confereBanco accepts whatever bank the
    // header names.
    return banco != QLatin1String("291") && banco != QLatin1String("801");
}

// Pads a whole number to three digits, so " 41" and "41" both become "041" and match the tables.
// Text that is no whole number comes back only trimmed.
QString normalizaBanco(const QString& banco)
{
    const QString t = banco.trimmed();
    bool ok = false;
    const int n = t.toInt(&ok);
    return ok ? QStringLiteral("%1").arg(n, 3, 10, QLatin1Char('0')) : t;
}

// True only for a non-empty run of ASCII digits. Unlike toInt, a sign or a space fails.
bool soDigitos(const QString& t)
{
    for (QChar c : t)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return !t.isEmpty();
}

// The lines up to the first empty one; a lone end-of-file byte at the end is dropped. Only
// blank lines may follow the empty one: what else comes after it would be lost unread.
struct LinhasArquivo {
    QStringList linhas;
    int continua = 0;  // 1-based line after the empty one that still holds something; 0: none
    QString textoContinua;
};

// Splits on '\n' and drops one trailing '\r' per line, so LF and CRLF files read alike. Example:
// "A\r\nB\r\n\r\nC" gives lines A and B, continua 4 and textoContinua "C". "A\nB\n" gives A and B
// with continua 0, because a final newline leaves no further line to read.
LinhasArquivo linhasDe(QByteArray bytes)
{
    if (bytes.endsWith('\x1a'))
        bytes.chop(1);
    LinhasArquivo r;
    qsizetype ini = 0;
    bool vazia = false;
    for (int n = 1; ini < bytes.size(); ++n) {
        qsizetype fim = bytes.indexOf('\n', ini);
        if (fim < 0)
            fim = bytes.size();
        QByteArray l = bytes.mid(ini, fim - ini);
        // Steps past the '\n'. When no newline was found, fim is the size and ini passes it, which
        // ends the loop.
        ini = fim + 1;
        if (l.endsWith('\r'))
            l.chop(1);
        // After the empty line nothing more is kept. The first non-blank line is recorded so that
        // confereLinhas can refuse the file, and the scan stops.
        if (vazia) {
            if (!l.trimmed().isEmpty()) {
                r.continua = n;
                r.textoContinua = QString::fromLatin1(l).trimmed();
                break;
            }
        } else if (l.isEmpty()) {
            vazia = true;
        } else {
            r.linhas << QString::fromLatin1(l);
        }
    }
    return r;
}

// One line's fields, the first fault kept.
class Leitor {
public:
    // Keeps a reference to the line, so the string must outlive the reader. Each reader here lives
    // within the loop step or block of its own line.
    Leitor(const QString& linha, int numero) : m_linha(linha), m_numero(numero) {}
    // 1-based with both ends included: campo(109, 110) is mid(108, 2).
    QString campo(int a, int b) const { return m_linha.mid(a - 1, b - a + 1); }
    bool falhou() const { return !m_erro.isEmpty(); }
    const QString& erro() const { return m_erro; }

    void falha(const QString& nome, int a, int b, const QString& valor)
    {
        // Only the first fault is kept, so the message names the first bad field in reading order.
        // Later reads still run but change nothing.
        if (m_erro.isEmpty())
            m_erro = QStringLiteral("Arquivo de retorno recusado: linha %1, %2 (colunas %3-%4) inválido: \"%5\"\n%6")
                         .arg(m_numero)
                         .arg(nome)
                         .arg(a)
                         .arg(b)
                         .arg(valor, m_linha.trimmed());
    }
    // Returns 0 on a fault so reading can go on. The caller decides by falhou whether the record
    // is refused or only marked.
    qint64 numero(int a, int b, const QString& nome)
    {
        const QString t = campo(a, b);
        if (!soDigitos(t)) {
            falha(nome, a, b, t);
            return 0;
        }
        return t.toLongLong();
    }
    // The digits go to Dinheiro::deCentavos as one whole number. A blank field fails here, so
    // amounts a bank may leave empty go through valorOuBranco.
    Dinheiro valor(int a, int b, const QString& nome) { return Dinheiro::deCentavos(numero(a, b, nome)); }
    // Banks leave the amounts they do not use blank (CNAB 400, and the fee of a segment T).
    Dinheiro valorOuBranco(int a, int b, const QString& nome)
    {
        // Only an all-blank field becomes a default Dinheiro; a partly blank field still fails
        // through numero.
        return campo(a, b).trimmed().isEmpty() ? Dinheiro() : valor(a, b, nome);
    }
    QDate dataAA(int a, int b, const QString& nome)
    {
        QDate d;
        // DataRetornoAA returns true for blank or zeros with a null date, so such a field raises
        // no fault and gives a null QDate.
        if (!DataRetornoAA(campo(a, b), &d))
            falha(nome, a, b, campo(a, b));
        return d;
    }
    // DDMMYYYY; blank or zeros is absent.
    QDate dataAAAA(int a, int b, const QString& nome)
    {
        const QString t = campo(a, b);
        // Blank, or exactly eight zeros, is absent with no fault.
        if (t.trimmed().isEmpty() || t == QLatin1String("00000000"))
            return {};
        // Read as day, month, year from DDMMYYYY. A non-digit, or an impossible day or month,
        // gives an invalid QDate, and that raises the fault.
        const QDate d = soDigitos(t) ? QDate(t.mid(4, 4).toInt(), t.mid(2, 2).toInt(), t.left(2).toInt()) : QDate();
        if (!d.isValid())
            falha(nome, a, b, t);
        return d;
    }

private:
    const QString& m_linha;
    int m_numero;
    QString m_erro;
};

// Fills the message only when the caller passed a pointer, and always returns false, so each
// refusal is a single return.
bool recusa(QString* erro, const QString& texto)
{
    if (erro)
        *erro = texto;
    return false;
}

// Every line of the layout's width; `minima`: at least that wide (the custody file's lines vary).
// A longer CNAB line is refused like a short one: its columns after the extra byte are misread.
bool confereLinhas(const LinhasArquivo& arquivo, int largura, bool minima, QString* erro)
{
    const QStringList& linhas = arquivo.linhas;
    // Checked before the widths. The empty line's number is linhas.size() + 1, because every line
    // before it was kept.
    if (arquivo.continua)
        return recusa(erro, QStringLiteral("Arquivo de retorno recusado: linha %1 em branco no meio do arquivo, "
                                           "que continua na linha %2: o que vem depois dela não seria lido "
                                           "(um arquivo com mais de um retorno deve ser separado)\n%3")
                                .arg(linhas.size() + 1)
                                .arg(arquivo.continua)
                                .arg(arquivo.textoContinua));
    // Reached also when the empty line is the first line, since nothing before it was kept.
    if (linhas.isEmpty())
        return recusa(erro, QStringLiteral("Arquivo de retorno vazio"));
    // With minima true longer lines pass; otherwise the width must be exact once linhasDe has
    // removed the '\r'.
    for (int i = 0; i < linhas.size(); ++i)
        if (linhas[i].size() < largura || (!minima && linhas[i].size() != largura))
            return recusa(erro, QStringLiteral("Arquivo de retorno recusado: linha %1 com %2 caracteres em vez de %3\n%4")
                                    .arg(i + 1)
                                    .arg(linhas[i].size())
                                    .arg(largura)
                                    .arg(linhas[i].trimmed()));
    return true;
}

bool confereBanco(const QString& doArquivo, const QString& banco, QString* erro)
{
    // Compares the header's three characters as written with the padded account bank. The
    // exemption depends on the account's bank, not the header's.
    if (!confereBancoDoCabecalho(banco) || doArquivo == banco)
        return true;
    return recusa(erro, QStringLiteral("O arquivo de retorno é do banco %1, e a conta escolhida é do banco %2")
                            .arg(doArquivo, banco));
}

// DDMMYY as "DD/MM/" + century + "YY", the century by the rule of DataRetornoAA.
QString TextoDataRetornoAA(const QString& t)
{
    // Text that is not six characters comes back unchanged. The two-digit year compares as text,
    // which orders like the number: "71" gets 19, and "70" gets 20, as in DataRetornoAA.
    if (t.size() != 6)
        return t;
    const QString aa = t.mid(4, 2);
    return t.left(2) + QLatin1Char('/') + t.mid(2, 2) + QLatin1Char('/')
           + (aa > QLatin1String("70") ? QLatin1String("19") : QLatin1String("20")) + aa;
}

// A due date that marks a title payable on presentation, compared as the date reads.
bool AVistaRetorno(const QString& ddmmaa)
{
    // Compares the formatted text rather than a QDate, since these markers are not valid dates:
    // "888888" reads "88/88/1988" and matches.
    const QString t = TextoDataRetornoAA(ddmmaa);
    return t == QLatin1String("88/88/1988") || t == QLatin1String("99/99/1999") || t == QLatin1String("11/11/1911");
}

QString truncado()
{
    // Shared prefix of the messages for a missing header or trailer and for a bad line count.
    return QStringLiteral("Arquivo de retorno incompleto: ");
}

}  // namespace

// Clears *data first, so a false return leaves a null date. A two-digit year of 71 to 99 gets
// 1900, and 00 to 70 gets 2000, so 70 reads as 2070. Six digits with month 13 return false.
bool DataRetornoAA(const QString& t, QDate* data)
{
    *data = QDate();
    if (t.trimmed().isEmpty() || t == QLatin1String("000000"))
        return true;
    if (t.size() != 6 || !soDigitos(t))
        return false;
    const int aa = t.mid(4, 2).toInt();
    *data = QDate((aa > 70 ? 1900 : 2000) + aa, t.mid(2, 2).toInt(), t.left(2).toInt());
    return data->isValid();
}

QString AvisoRegistroAlheio(const RegistroRetorno& r)
{
    return QStringLiteral("Registro sem chave nem cliente, não é deste sistema: linha %1, nosso número %2")
        .arg(r.linha)
        .arg(r.nossoNumero);
}

QString AvisoSegmentoTSemChave(const QString& banco)
{
    // The column is the bank's key column: 70 for "033" and 74 for any bank that falls back to
    // Febraban240.
    return QStringLiteral("segmento T sem a chave da duplicata (coluna %1 sem \"*\")").arg(segmentoTDe(banco).chave);
}

QByteArray LinhasLidasRetorno(const QByteArray& bytes)
{
    // The readers' own split, rejoined. Latin-1 both ways, so each byte of the kept lines comes
    // back as it was.
    return linhasDe(bytes).linhas.join(QLatin1Char('\n')).toLatin1();
}

bool LayoutDoRetorno(const QByteArray& bytes, LayoutRetorno* layout, QString* erro)
{
    const QStringList linhas = linhasDe(bytes).linhas;
    // Only the first line's length decides. An empty file reports 0, and any width other than 240
    // or 400 is refused with that width.
    const qsizetype n = linhas.isEmpty() ? 0 : linhas.first().size();
    if (n == 240)
        *layout = LayoutRetorno::Cnab240;
    else if (n == 400)
        *layout = LayoutRetorno::Cnab400;
    else
        return recusa(erro, QStringLiteral("Arquivo de retorno recusado: a primeira linha tem %1 caracteres; "
                                           "um retorno CNAB tem 240 ou 400")
                                .arg(n));
    return true;
}

bool LeRegistrosRetorno(const QByteArray& bytes, const QString& banco, ArquivoRetorno* arquivo, QString* erro)
{
    LayoutRetorno layout;
    if (!LayoutDoRetorno(bytes, &layout, erro))
        return false;
    // The chosen reader splits the bytes again and makes all its own checks; this test says
    // nothing about the other lines.
    return layout == LayoutRetorno::Cnab240 ? RetornoCnab240(bytes, banco, arquivo, erro)
                                            : RetornoCnab400(bytes, banco, arquivo, erro);
}

bool RetornoCnab400(const QByteArray& bytes, const QString& bancoConta, ArquivoRetorno* arquivo, QString* erro)
{
    const QString banco = normalizaBanco(bancoConta);
    const LinhasArquivo lidas = linhasDe(bytes);
    if (!confereLinhas(lidas, 400, false, erro))
        return false;
    const QStringList& linhas = lidas.linhas;
    ArquivoRetorno a;
    a.layout = LayoutRetorno::Cnab400;
    a.linhas = int(linhas.size());
    // confereLinhas has already ensured at least one line of exactly 400 characters, so at(0) and
    // the fixed columns below lie within each line.
    if (linhas.first().at(0) != QLatin1Char('0'))
        return recusa(erro, truncado() + QStringLiteral("a linha 1 não é o registro header"));
    const QString& ultima = linhas.last();
    // A file of one line fails here, because its last line is the header.
    if (linhas.size() < 2 || ultima.at(0) != QLatin1Char('9'))
        return recusa(erro, truncado() + QStringLiteral("falta o registro trailer"));
    // Columns 395-400 of the trailer must equal the number of lines: a file of 12 lines needs
    // "000012". A truncated tail changes the count and the file is refused.
    if (ultima.mid(394, 6) != QStringLiteral("%1").arg(linhas.size(), 6, 10, QLatin1Char('0')))
        return recusa(erro, truncado() + QStringLiteral("o trailer traz a sequência \"%1\", mas é a linha %2")
                                             .arg(ultima.mid(394, 6))
                                             .arg(linhas.size()));
    // Columns 77-79 of the header.
    a.bancoCabecalho = linhas.first().mid(76, 3);
    if (!confereBanco(a.bancoCabecalho, banco, erro))
        return false;
    const PosicoesBanco* pos = posicoesDe(banco);
    // Only listed banks with a nonzero retIni have one: for "341" that is columns 109-113 of the
    // header.
    if (pos && pos->retIni)
        a.numeroRetorno = linhas.first().mid(pos->retIni - 1, pos->retFim - pos->retIni + 1).trimmed();

    // Details lie between the first and the last line. A '0' or '9' found in between is skipped,
    // not read.
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        const QChar tipo = linha.at(0);
        if (tipo == QLatin1Char('0') || tipo == QLatin1Char('9'))
            continue;
        const bool outro = tipo != QLatin1Char('1') && tipo != QLatin1Char('7');
        Leitor l(linha, i + 1);
        RegistroRetorno r;
        r.linha = i + 1;
        r.tipo = tipo;
        const bool sete = tipo == QLatin1Char('7');
        // Type 7 shifts the key one column right. Filial is at k+1 to k+2, cliente at k+3 to k+8
        // and the emission date at k+19 to k+24; for type 1 the cliente is columns 41-46.
        const int k = sete ? 39 : 38;  // the key's first column
        r.comChave = linha.at(k - 1) == QLatin1Char('*');
        // Always columns 38-56, whatever the type.
        r.colunasChaveVazias = l.campo(38, 56).trimmed().isEmpty();
        r.ocorrencia = l.campo(109, 110);
        // Read only to check that the code is two digits; the text was already kept as written.
        l.numero(109, 110, QStringLiteral("código de ocorrência"));
        r.pago = l.valorOuBranco(254, 266, QStringLiteral("valor pago"));
        // Type 7 always reads the amounts and the occurrence date; other types read them only when
        // the key is there.
        const bool leTudo = r.comChave || sete;
        if (leTudo) {
            r.duplicata = l.campo(117, 126).trimmed();
            r.abatimento = l.valorOuBranco(228, 240, QStringLiteral("abatimento"));
            r.desconto = l.valorOuBranco(241, 253, QStringLiteral("desconto"));
            r.juros = l.valorOuBranco(267, 279, QStringLiteral("juros de mora"));
            r.outrosCreditos = l.valorOuBranco(280, 292, QStringLiteral("outros créditos"));
            // For bank 001 the credit date takes columns 176-181, so its fee starts at 182.
            r.tarifa = banco == QLatin1String("001") ? l.valorOuBranco(182, 188, QStringLiteral("tarifa de cobrança"))
                                                     : l.valorOuBranco(176, 188, QStringLiteral("tarifa de cobrança"));
            r.outrasDespesas = l.valorOuBranco(189, 201, QStringLiteral("outras despesas"));
            r.dataOcorrencia = l.dataAA(111, 116, QStringLiteral("data da ocorrência"));
        }
        if (r.comChave) {
            r.filial = int(l.numero(k + 1, k + 2, QStringLiteral("filial da chave")));
            r.cliente = l.numero(k + 3, k + 8, QStringLiteral("cliente da chave"));
            r.dataEnt = l.dataAA(k + 19, k + 24, QStringLiteral("data de emissão da chave"));
        } else if (sete && l.campo(39, 44).trimmed().isEmpty()) {
            // A boleto the bank registered for another system: no title of ours.
            r.semCliente = true;
        } else if (sete) {
            // Without a key, type 7 takes its customer from 39-44, where a key would begin.
            r.cliente = l.numero(39, 44, QStringLiteral("cliente"));
        }
        // A marker due date sets vencimentoAVista and leaves dataVencimento null. Otherwise the
        // due date is read for type 7 without key, and for bank 748 on any record.
        if (sete && !r.comChave && AVistaRetorno(l.campo(147, 152)))
            r.vencimentoAVista = true;
        else if ((sete && !r.comChave) || banco == QLatin1String("748"))
            r.dataVencimento = l.dataAA(147, 152, QStringLiteral("data de vencimento"));
        if (sete) {
            // Bank 001's type 7 record gets both numbers from 64-80 and the credit date from
            // 176-181. Other banks' type 7 get neither.
            if (banco == QLatin1String("001")) {
                // Agreement (7 digits) and sequence (10).
                r.nossoNumero = r.nossoNumeroListagem = l.campo(64, 80).trimmed();
                r.dataCredito = l.dataAA(176, 181, QStringLiteral("data de crédito"));
            }
        } else if (pos && (r.comChave || tipo == QLatin1Char('1'))) {
            // A detail without key keeps its number too: the settlement's report names it.
            r.nossoNumero = l.campo(pos->nnIni, pos->nnFim).trimmed();
            // The listing number and the credit date are read only when the key is there.
            if (r.comChave) {
                if (pos->nnlIni)
                    r.nossoNumeroListagem = l.campo(pos->nnlIni, pos->nnlFim).trimmed();
                // With credito -1 the occurrence date is copied; it has been read, because
                // comChave implies leTudo.
                r.dataCredito = pos->credito < 0 ? r.dataOcorrencia
                                                 : l.dataAA(pos->credito, pos->credito + 5, QStringLiteral("data de crédito"));
            }
        }
        // A fault in a '1' or '7' refuses the file. Any other type keeps the message in falha and
        // stays in the list; an empty falha means no fault.
        if (l.falhou() && !outro)
            return recusa(erro, l.erro());
        r.falha = l.erro();
        a.registros << r;
    }
    *arquivo = std::move(a);
    return true;
}

bool RetornoCnab240(const QByteArray& bytes, const QString& bancoConta, ArquivoRetorno* arquivo, QString* erro)
{
    const QString banco = normalizaBanco(bancoConta);
    const LinhasArquivo lidas = linhasDe(bytes);
    if (!confereLinhas(lidas, 240, false, erro))
        return false;
    const QStringList& linhas = lidas.linhas;
    ArquivoRetorno a;
    a.layout = LayoutRetorno::Cnab240;
    a.linhas = int(linhas.size());
    // In CNAB 240 the record type is column 8: '0' is the file header, '9' the trailer and '3' a
    // detail. The loop skips lines of any other type.
    if (linhas.first().at(7) != QLatin1Char('0'))
        return recusa(erro, truncado() + QStringLiteral("a linha 1 não é o header do arquivo"));
    const QString& ultima = linhas.last();
    if (linhas.size() < 2 || ultima.at(7) != QLatin1Char('9'))
        return recusa(erro, truncado() + QStringLiteral("falta o trailer do arquivo"));
    // Columns 24-29 of the trailer must count every line: a file of 8 lines needs "000008".
    if (ultima.mid(23, 6) != QStringLiteral("%1").arg(linhas.size(), 6, 10, QLatin1Char('0')))
        return recusa(erro, truncado() + QStringLiteral("o trailer conta \"%1\" registros, mas o arquivo tem %2 linhas")
                                             .arg(ultima.mid(23, 6))
                                             .arg(linhas.size()));
    // The header's first three columns hold the bank number.
    a.bancoCabecalho = linhas.first().left(3);
    if (!confereBanco(a.bancoCabecalho, banco, erro))
        return false;

    const PosicoesSegmentoT& pt = segmentoTDe(banco);
    // Holds the latest segment T. It is replaced at each T and never cleared, so each U copies the
    // T before it.
    std::optional<RegistroRetorno> t;
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        const QString& linha = linhas[i];
        if (linha.at(7) != QLatin1Char('3'))
            continue;
        Leitor l(linha, i + 1);
        // The segment letter is column 14. Details that are neither T nor U are passed over.
        const QChar seg = linha.at(13);
        if (seg == QLatin1Char('T')) {
            RegistroRetorno r;
            r.ocorrencia = l.campo(16, 17);
            l.numero(16, 17, QStringLiteral("código de ocorrência"));
            r.nossoNumero = l.campo(pt.nnIni, pt.nnFim).trimmed();
            r.nossoNumeroListagem = l.campo(pt.nnlIni, pt.nnlFim).trimmed();
            if (pt.nnaIni)
                r.nossoNumeroAnterior = l.campo(pt.nnaIni, pt.nnaFim).trimmed();
            r.dataVencimento = l.dataAAAA(pt.vencimento, pt.vencimento + 7, QStringLiteral("data de vencimento"));
            // Fifteen digits from pt.tarifa; blank is allowed, and gives a default Dinheiro.
            r.tarifa = l.valorOuBranco(pt.tarifa, pt.tarifa + 14, QStringLiteral("tarifa de cobrança"));
            const int k = pt.chave;
            r.comChave = linha.at(k - 1) == QLatin1Char('*');
            if (r.comChave) {
                r.filial = int(l.numero(k + 1, k + 2, QStringLiteral("filial da chave")));
                r.cliente = l.numero(k + 3, k + 8, QStringLiteral("cliente da chave"));
                r.duplicata = l.campo(k + 9, k + 18).trimmed();
                // Here only "000000" means absent, and the year is always 2000 plus YY, unlike
                // dataAA. Blanks or an impossible date raise the fault.
                const QString e = l.campo(k + 19, k + 24);
                if (e != QLatin1String("000000")) {
                    r.dataEnt = soDigitos(e) ? QDate(2000 + e.mid(4, 2).toInt(), e.mid(2, 2).toInt(), e.left(2).toInt())
                                             : QDate();
                    if (!r.dataEnt.isValid())
                        l.falha(QStringLiteral("data de emissão da chave"), k + 19, k + 24, e);
                }
            }
            // Any fault in a T refuses the file, so t only ever holds a T that was read in full.
            if (l.falhou())
                return recusa(erro, l.erro());
            t = r;
        } else if (seg == QLatin1Char('U')) {
            // The T stays with every U until the next T.
            RegistroRetorno r = t.value_or(RegistroRetorno{});
            r.temSegmentoT = t.has_value();
            r.linha = i + 1;
            r.tipo = QLatin1Char('U');
            // Segment U amounts use valor, not valorOuBranco, so a blank amount refuses the file.
            // These columns are the same for every bank.
            r.juros = l.valor(18, 32, QStringLiteral("juros, multa e encargos"));
            r.desconto = l.valor(33, 47, QStringLiteral("desconto"));
            r.abatimento = l.valor(48, 62, QStringLiteral("abatimento"));
            r.pago = l.valor(78, 92, QStringLiteral("valor pago"));
            r.outrasDespesas = l.valor(108, 122, QStringLiteral("outras despesas"));
            r.dataOcorrencia = l.dataAAAA(138, 145, QStringLiteral("data da ocorrência"));
            r.dataCredito = l.dataAAAA(146, 153, QStringLiteral("data de crédito"));
            if (l.falhou())
                return recusa(erro, l.erro());
            a.registros << r;
        }
    }
    *arquivo = std::move(a);
    return true;
}

bool RetornoChequeCustodia(const QByteArray& bytes, ArquivoCustodia* arquivo, QString* erro)
{
    const LinhasArquivo lidas = linhasDe(bytes);
    // Lines need only 50 characters here; longer ones pass.
    if (!confereLinhas(lidas, 50, true, erro))
        return false;
    const QStringList& linhas = lidas.linhas;
    // True when columns 1-47 are all the character c.
    const auto tudo = [](const QString& l, QChar c) { return l.left(47) == QString(47, c); };
    // The header must reach column 77 so that the date at 70-77 can be read.
    if (!tudo(linhas.first(), QLatin1Char('0')) || linhas.first().size() < 77)
        return recusa(erro, truncado() + QStringLiteral("a linha 1 não é o registro header"));
    if (linhas.size() < 2 || !tudo(linhas.last(), QLatin1Char('9')))
        return recusa(erro, truncado() + QStringLiteral("falta o registro trailer"));
    ArquivoCustodia a;
    {
        Leitor l(linhas.first(), 1);
        const QString t = l.campo(70, 77);
        // Read as YYYYMMDD, unlike the CNAB dates. Non-digits or an impossible date refuse the
        // file.
        a.data = soDigitos(t) ? QDate(t.left(4).toInt(), t.mid(4, 2).toInt(), t.mid(6, 2).toInt()) : QDate();
        if (!a.data.isValid())
            return recusa(erro, QStringLiteral("Arquivo de retorno recusado: linha 1, data do arquivo (colunas 70-77) inválido: \"%1\"")
                                    .arg(t));
    }
    // Every line between the header and the trailer is a detail. The trailer holds no count that
    // is checked.
    for (int i = 1; i + 1 < linhas.size(); ++i) {
        Leitor l(linhas[i], i + 1);
        ChequeCustodia c;
        c.linha = i + 1;
        c.cheque = l.campo(25, 30).trimmed();
        // Trimmed before the check, so a blank cheque number fails as empty.
        if (!soDigitos(c.cheque))
            l.falha(QStringLiteral("número do cheque"), 25, 30, l.campo(25, 30));
        // Columns 34-50 must all be digits; a blank value refuses the file.
        c.valor = l.valor(34, 50, QStringLiteral("valor do cheque"));
        if (l.falhou())
            return recusa(erro, l.erro());
        a.cheques << c;
    }
    *arquivo = std::move(a);
    return true;
}
