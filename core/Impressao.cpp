/*
 * One process-wide print engine (Motor, reached through motor()) keeps a grid of one-byte cells.
 * ImprimeTexto and ImprimeBytes fill it, and DescarregaPagina sends it out either as text lines
 * (to a device, a file or a queue's spool) or drawn cell by cell on a graphic page. AbreImpressao
 * clears the failure flags and opens the output that EstadoImpressao chooses. FechaImpressao
 * closes it, sends a spool to its queue with lp, and shows or announces a generated file. After
 * the first failure every write is refused and only its message is shown.
 */
#include "core/Impressao.h"

#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/ImpressaoTela.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"

#include <algorithm>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryFile>
#include <cstring>
#include <map>
#include <memory>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Engine

namespace {

constexpr int L = EstadoImpressao::MaxLinhas;
constexpr int C = EstadoImpressao::MaxColunas;

// An empty port name means LPT1.
QString portaEfetiva(const QString& porta)
{
    return porta.isEmpty() ? QStringLiteral("LPT1") : porta;
}

QSettings configuracao()
{
    return QSettings(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
}

// Scans the group's keys and compares them without case, so "lpt1" finds a key written "LPT1".
// Returns the value trimmed, or an empty text when no key matches.
QString valorSemCaixa(QSettings& s, const QString& grupo, const QString& chave)
{
    s.beginGroup(grupo);
    QString v;
    const QStringList chaves = s.childKeys();
    for (const QString& k : chaves)
        if (k.compare(chave, Qt::CaseInsensitive) == 0) {
            v = s.value(k).toString().trimmed();
            break;
        }
    s.endGroup();
    return v;
}

// A port is a device file (an absolute path) or a print queue that takes raw text.
// [Portas] of xeva.ini may map a port name ("LPT1") to either.
struct Destino {
    QString arquivo;
    QString fila;
    QString erro;
};

// An absolute path is used as it is, without the [Portas] mapping. Any other name is mapped first
// (the mapping may give a path), and a name still not absolute must pass as a queue name. For
// example, "LPT1" with no mapping becomes the queue "LPT1".
Destino resolvePorta(const QString& porta)
{
    Destino d;
    QString alvo = porta.trimmed();
    if (!alvo.startsWith(QLatin1Char('/'))) {
        QSettings s = configuracao();
        const QString mapeada = valorSemCaixa(s, QStringLiteral("Portas"), alvo);
        if (!mapeada.isEmpty())
            alvo = mapeada;
    }
    if (alvo.startsWith(QLatin1Char('/'))) {
        d.arquivo = alvo;
        return d;
    }
    // A queue name has no whitespace, slashes, backslashes, '#' or quotes, and cannot begin with
    // '-', which lp would read as an option.
    static const QRegularExpression nomeFila(QStringLiteral("^[^\\s/\\\\#'\"-][^\\s/\\\\#'\"]*$"));
    if (!nomeFila.match(alvo).hasMatch())
        d.erro = QStringLiteral("Impressora inválida: \"%1\".").arg(porta);
    else
        d.fila = alvo;
    return d;
}

QString erroSaida(const QString& porta, const QString& motivo)
{
    return QStringLiteral("Erro na impressão em \"%1\":\n%2").arg(porta, motivo);
}

// Raw text to a queue: `lp -d FILA -o raw ARQUIVO`, no shell; a non-zero exit is a failure.
bool enviaFila(const QString& fila, const QString& arquivo, QString* erro)
{
    QProcess p;
    p.start(QStringLiteral("lp"), {QStringLiteral("-d"), fila, QStringLiteral("-o"), QStringLiteral("raw"), arquivo});
    // Up to 10 seconds to start and 2 minutes to finish; a hung lp is killed. Its stdin is closed
    // because lp reads the data from the file argument.
    if (!p.waitForStarted(10000)) {
        *erro = QStringLiteral("o programa lp não pôde ser executado.");
        return false;
    }
    p.closeWriteChannel();
    if (!p.waitForFinished(120000)) {
        p.kill();
        p.waitForFinished(2000);
        *erro = QStringLiteral("o programa lp não respondeu.");
        return false;
    }
    if (p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        // lp's stderr becomes the message, or else its exit code when stderr is empty.
        QString msg = QString::fromLocal8Bit(p.readAllStandardError()).trimmed();
        if (msg.isEmpty())
            msg = QStringLiteral("lp terminou com o código %1.").arg(p.exitCode());
        *erro = msg;
        return false;
    }
    return true;
}

// The engine's state for the whole process: the page grid, the open output and the graphic
// painter. It is reset by AbreImpressao and ReiniciaImpressao.
class Motor {
public:
    EstadoImpressao estado;
    // When set, it replaces the current time for the file names and the header's date and time.
    std::function<QDateTime()> relogio;

    QDateTime agora() const { return relogio ? relogio() : QDateTime::currentDateTime(); }

    // Cells: one Windows-1252 byte each. A control sequence of several bytes keeps its first
    // byte in the cell and the whole sequence in `sequencias`, by cell index; `comSequencia`
    // marks the lines that hold one, the only lines written cell by cell.
    std::vector<char> celulas;
    // Keyed by indice(l, c), so a line's sequences are one contiguous range of keys.
    std::map<int, QByteArray> sequencias;
    std::vector<char> comSequencia;  // by line, 1-based
    std::vector<char> usada;         // by line: something other than blanks may be there
    // Together these bound the rectangle that limpa must reset; marca widens it on every write.
    int linhasSujas = 0;  // lines 1..linhasSujas may hold something other than blanks
    int colunasSujas = 0; // and only in columns 1..colunasSujas

    // Allocated on first use. The per-line arrays have L + 1 entries so they can be indexed by
    // 1-based line numbers.
    void garanteBuffer()
    {
        if (celulas.empty()) {
            celulas.assign(static_cast<size_t>(L) * C, ' ');
            comSequencia.assign(L + 1, 0);
            usada.assign(L + 1, 0);
        }
    }
    static int indice(int l, int c) { return (l - 1) * C + (c - 1); }
    char* linha(int l) { return celulas.data() + static_cast<size_t>(l - 1) * C; }

    // Resets only the dirty rectangle instead of all L*C cells; this is enough because every write
    // goes through marca.
    void limpa()
    {
        garanteBuffer();
        for (int l = 1; l <= linhasSujas; ++l) {
            std::memset(linha(l), ' ', static_cast<size_t>(colunasSujas));
            usada[l] = 0;
            comSequencia[l] = 0;
        }
        sequencias.clear();
        linhasSujas = 0;
        colunasSujas = 0;
    }

    void marca(int l, int ultimaColuna)
    {
        usada[l] = 1;
        linhasSujas = std::max(linhasSujas, l);
        colunasSujas = std::max(colunasSujas, ultimaColuna);
    }

    // A text overwrites the cells from `de` to `ate`: sequences there are gone.
    void apagaSequencias(int l, int de, int ate)
    {
        if (!comSequencia[l])
            return;
        sequencias.erase(sequencias.lower_bound(indice(l, de)), sequencias.upper_bound(indice(l, ate)));
    }

    // The first byte (below 32) stays in the cell, which is the mark that bytesCelula and
    // juntaLinha use to look the sequence up. A sequence of one byte lives only in the cell.
    void poeSequencia(int l, int c, QByteArray seq)
    {
        apagaSequencias(l, c, c);
        linha(l)[c - 1] = seq[0];
        if (seq.size() > 1) {
            sequencias[indice(l, c)] = std::move(seq);
            comSequencia[l] = 1;
        }
        marca(l, c);
    }

    // The map is consulted only for a control byte on a line flagged with sequences; every other
    // cell is its own byte.
    QByteArray bytesCelula(int l, int c) const
    {
        const char b = celulas[static_cast<size_t>(indice(l, c))];
        if (static_cast<unsigned char>(b) < 32 && comSequencia[l]) {
            const auto i = sequencias.find(indice(l, c));
            if (i != sequencias.end())
                return i->second;
        }
        return QByteArray(1, b);
    }

    // Cells from `coluna` on take the characters i of the text from `de` to `ate` (exclusive);
    // those outside the buffer are dropped. Returns where they go, nullptr when nowhere.
    char* faixa(int l, int coluna, qsizetype n, qsizetype* de, qsizetype* ate)
    {
        *de = coluna < 1 ? 1 - static_cast<qsizetype>(coluna) : 0;
        const int primeira = std::max(coluna, 1);
        *ate = std::min<qsizetype>(n, *de + (C - primeira + 1));
        if (*ate <= *de)
            return nullptr;
        const int ultima = primeira + static_cast<int>(*ate - *de) - 1;
        apagaSequencias(l, primeira, ultima);
        marca(l, ultima);
        return linha(l) + (primeira - 1);
    }

    void poeBytes(int l, int coluna, const char* bytes, qsizetype n)
    {
        qsizetype de = 0, ate = 0;
        if (char* d = faixa(l, coluna, n, &de, &ate))
            std::memcpy(d, bytes + de, static_cast<size_t>(ate - de));
    }

    // Lines outside 1..L are dropped. A text that begins with a control character is a sequence
    // and is kept whole in one cell, only when its column is inside the grid; other texts are
    // clipped to the grid.
    void imprimeTexto(int l, int coluna, const QString& texto)
    {
        if (texto.isEmpty() || l < 1 || l > L)
            return;
        garanteBuffer();
        if (texto.at(0).unicode() < 32) {
            if (coluna >= 1 && coluna <= C)
                poeSequencia(l, coluna, ParaWindows1252(texto));
            return;
        }
        // Plain ASCII (nearly every field) goes in as it is; anything else through the code page.
        const char16_t* u = reinterpret_cast<const char16_t*>(texto.utf16());
        const qsizetype n = texto.size();
        // The OR of every code unit is below 0x80 only when all of them are ASCII, which maps one
        // to one onto the code page.
        char16_t todos = 0;
        for (qsizetype i = 0; i < n; ++i)
            todos |= u[i];
        if (todos < 0x80) {
            qsizetype de = 0, ate = 0;
            if (char* d = faixa(l, coluna, n, &de, &ate))
                for (qsizetype i = de; i < ate; ++i)
                    *d++ = static_cast<char>(u[i]);
        } else {
            const QByteArray b = ParaWindows1252(texto);
            poeBytes(l, coluna, b.constData(), b.size());
        }
    }

    // The same rules as imprimeTexto for bytes already in the code page.
    void imprimeBytes(int l, int coluna, QByteArrayView bytes)
    {
        if (bytes.isEmpty() || l < 1 || l > L)
            return;
        garanteBuffer();
        if (static_cast<unsigned char>(bytes[0]) < 32) {
            if (coluna >= 1 && coluna <= C)
                poeSequencia(l, coluna, bytes.toByteArray());
            return;
        }
        poeBytes(l, coluna, bytes.data(), bytes.size());
    }

    // Appends one written line (without CR LF); false when it holds only blanks.
    bool juntaLinha(int l, int colunas)
    {
        const char* p = linha(l);
        if (!comSequencia[l]) {
            const void* sub = std::memchr(p, ImpSUB, static_cast<size_t>(colunas));
            const qsizetype n = sub ? static_cast<const char*>(sub) - p : colunas;
            qsizetype i = 0;
            while (i < n && p[i] == ' ')
                ++i;
            if (i == n)
                return false;
            pagina.append(p, n);
            return true;
        }
        bool soBrancos = true;
        for (int c = 1; c <= colunas; ++c) {
            const char b = p[c - 1];
            if (static_cast<unsigned char>(b) < 32) {
                const auto i = sequencias.find(indice(l, c));
                if (i != sequencias.end()) {  // a sequence, even one that starts with SUB
                    pagina += i->second;
                    soBrancos = false;
                    continue;
                }
            }
            if (b == ImpSUB)
                break;
            pagina += b;
            if (b != ' ')
                soBrancos = false;
        }
        return !soBrancos;
    }

    // Output
    std::unique_ptr<QFile> arquivo;               // port file, device or queue spool
    std::unique_ptr<QTemporaryFile> spool;        // for a queue
    QString fila;
    QString descricao;                            // what the messages name
    bool porLinha = true;                         // flush per line (devices) or per page (files)
    bool falhou = false;
    bool cancelada = false;                       // falhou by the clerk's cancel: no message
    bool aberta = false;
    bool progresso = false;
    // The page, or in porLinha mode the line, being assembled before escreve.
    QByteArray pagina;
    Formata campo;  // the header's fields

    // Only the first failure shows a message. Closing the output also clears aberta.
    void falha(const QString& motivo)
    {
        if (!falhou)
            Dialogo().erro(erroSaida(descricao, motivo));
        falhou = true;
        fechaArquivo();
    }

    // Marks the failure without a message and closes the output.
    void cancela()
    {
        falhou = true;
        cancelada = true;
        fechaArquivo();
    }

    void fechaArquivo()
    {
        if (arquivo)
            arquivo->close();
        arquivo.reset();
        aberta = false;
    }

    // For a print file the port is the file path itself, written a page at a time. Otherwise the
    // port is resolved, and only an existing file that is not a regular file (a device) is written
    // line by line.
    void abre(const QString& porta, bool arquivoImpressao)
    {
        descricao = portaEfetiva(porta);
        spool.reset();
        fila.clear();
        if (arquivoImpressao) {
            arquivo = std::make_unique<QFile>(porta);
            porLinha = false;
        } else {
            const Destino d = resolvePorta(descricao);
            if (!d.erro.isEmpty()) {
                falha(d.erro);
                return;
            }
            // A device takes each line as it comes; a plain file, or a queue's spool sent whole
            // at the end, is written a page at a time.
            const QFileInfo alvo(d.arquivo);
            porLinha = d.fila.isEmpty() && alvo.exists() && !alvo.isFile();
            if (!d.fila.isEmpty()) {
                fila = d.fila;
                // The spool is opened and closed only to create its unique name, then written
                // through a plain QFile. The QTemporaryFile object is kept until FechaImpressao so
                // the file stays on disk.
                spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/xeva-fila-XXXXXX.prn"));
                if (!spool->open()) {
                    falha(spool->errorString());
                    return;
                }
                spool->close();
                arquivo = std::make_unique<QFile>(spool->fileName());
            } else {
                arquivo = std::make_unique<QFile>(d.arquivo);
            }
        }
        // Truncate: a file left by an earlier run is overwritten, not appended to.
        if (!arquivo->open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            falha(arquivo->errorString());
            return;
        }
        aberta = true;
    }

    // Refused after any failure or before abre succeeded. A short write or a failed flush becomes
    // the failure.
    bool escreve(const QByteArray& b, bool descarrega)
    {
        if (falhou)
            return false;
        if (!aberta) {
            falha(QStringLiteral("a saída de impressão não foi aberta."));
            return false;
        }
        if (arquivo->write(b) != b.size() || (descarrega && !arquivo->flush())) {
            falha(arquivo->errorString());
            return false;
        }
        return true;
    }

    // Graphic output: the painter of the job in progress, which a file keeps for the whole run.
    QPainter grafico;
    bool execucaoGrafica = false;  // between AbreImpressao and FechaImpressao in graphic mode
    QPainter* abrePaginaGrafica(const QString& titulo, bool paisagem);
    bool fechaPaginaGrafica();
    bool fechaTrabalhoGrafico();

    void paginaTexto();
    void paginaGrafica();
};

// A function-local static: one engine for the process, built on first use.
Motor& motor()
{
    static Motor m;
    return m;
}

// Lines and columns are clamped to the grid. Each of the `linhas` lines ends in CR LF, and a
// missing or blank line is written as a single space, so the page always has its full length. In
// porLinha mode each line is written and flushed at once; otherwise the whole page goes out in one
// write at the end.
void Motor::paginaTexto()
{
    DadosSessao& s = Sessao();
    const int linhas = std::clamp(estado.TamanhoPagina, 0, L);
    const int colunas = std::clamp(estado.ColunasPagina, 0, C);
    garanteBuffer();
    pagina.truncate(0);  // keeps its capacity from page to page
    pagina.reserve(static_cast<qsizetype>(linhas) * (colunas + 2) + 8);
    // A print prefix is followed by ESC '2' at the top of each page.
    if (!estado.PrefixoImpressao.isEmpty()) {
        pagina += ParaWindows1252(estado.PrefixoImpressao);
        pagina += ImpESC;
        pagina += '2';
    }
    const bool comProgresso = progresso;
    for (int l = 1; l <= linhas; ++l) {
        const qsizetype inicio = pagina.size();
        // juntaLinha is called only for used lines within the dirty bound. When it reports blanks,
        // its partial append is cut back before the space.
        if (!(l <= linhasSujas && usada[l] && juntaLinha(l, colunas))) {
            pagina.truncate(inicio);
            pagina += ' ';
        }
        pagina += "\r\n";
        if (porLinha) {
            if (!escreve(pagina, true))
                return;
            pagina.truncate(0);
        }
        // Processing events on each line keeps the progress window painted during a long run.
        if (comProgresso) {
            TelaImpressao::atual().legendaProgresso(
                QStringLiteral("Pagina: %1   Linha: %2").arg(s.NumeroPagina).arg(l));
            Dialogo().processaEventos();
        }
    }
    if (!porLinha)
        escreve(pagina, true);
}

// With no device, the job is closed; a cancelled choice is a silent cancel, anything else a
// failure. A painter still active on the same device (a file kept for the whole run) only starts a
// new page; any other device ends the earlier job and begins a new one.
QPainter* Motor::abrePaginaGrafica(const QString& titulo, bool paisagem)
{
    if (falhou)
        return nullptr;
    descricao = QStringLiteral("impressora gráfica");
    TelaImpressao& tela = TelaImpressao::atual();
    QPaintDevice* dispositivo = tela.iniciaPaginaGrafica(titulo, paisagem);
    if (!dispositivo) {
        fechaTrabalhoGrafico();
        if (tela.escolhaCancelada())
            cancela();
        else
            falha(QStringLiteral("nenhuma impressora gráfica foi escolhida."));
        return nullptr;
    }
    if (grafico.isActive() && grafico.device() == dispositivo) {
        auto* folhas = dynamic_cast<QPagedPaintDevice*>(dispositivo);
        if (!folhas || !folhas->newPage()) {
            fechaTrabalhoGrafico();
            falha(QStringLiteral("a impressora não pôde iniciar a página."));
            return nullptr;
        }
    } else {
        fechaTrabalhoGrafico();
        if (!grafico.begin(dispositivo)) {
            tela.terminaPaginaGrafica();
            falha(QStringLiteral("a impressora não pôde iniciar a página."));
            return nullptr;
        }
    }
    // Paired with restore in fechaPaginaGrafica, so one page's scale does not carry into the next.
    grafico.save();
    return &grafico;
}

// When each page is its own job, the painter ends here; otherwise it stays active for the next
// page's newPage.
bool Motor::fechaPaginaGrafica()
{
    grafico.restore();
    TelaImpressao& tela = TelaImpressao::atual();
    if (tela.umTrabalhoPorPagina())
        grafico.end();
    if (!tela.terminaPaginaGrafica()) {
        fechaTrabalhoGrafico();
        falha(QStringLiteral("a página não pôde ser impressa."));
        return false;
    }
    return true;
}

// The end of a job a file kept open: the file is complete only now.
bool Motor::fechaTrabalhoGrafico()
{
    if (!grafico.isActive())
        return true;
    // terminaPaginaGrafica runs even when end failed, and both results count.
    const bool ok = grafico.end();
    return TelaImpressao::atual().terminaPaginaGrafica() && ok;
}

// A 12-point font, or 8 points landscape and 7 portrait when the prefix is the single SI byte. The
// row step is the font's height and the column step the advance of 'M'. Blank cells and lines past
// linhasSujas only move the pen.
void Motor::paginaGrafica()
{
    const int linhas = std::clamp(estado.TamanhoPagina, 0, L);
    const int colunas = std::clamp(estado.ColunasPagina, 0, C);
    QPainter* p = abrePaginaGrafica(Sessao().TituloSistema, estado.OrientacaoPapel != 'R');
    if (!p)
        return;
    garanteBuffer();
    const QPaintDevice* dispositivo = p->device();
    // Liberation Mono has the metrics of Courier New.
    QFont fonte(QStringLiteral("Liberation Mono"));
    fonte.setStyleHint(QFont::Monospace);
    int pontos = 12;
    if (estado.PrefixoImpressao == QString(QChar(ImpSI)))
        pontos = estado.OrientacaoPapel != 'R' ? 8 : 7;
    fonte.setPointSize(pontos);
    p->setFont(fonte);
    const QFontMetricsF fm(fonte, dispositivo);
    const qreal passoColuna = fm.horizontalAdvance(QLatin1Char('M'));
    const qreal passoLinha = fm.height();
    // The grid of cells scaled as one to the printable area, so a narrow compressed listing
    // is not left in a corner of the sheet and a long one does not run off its foot; never
    // above the normal 12 points.
    if (colunas > 0 && linhas > 0 && passoColuna > 0 && passoLinha > 0) {
        // For example, a device 1000 wide with 80 columns of step 10 gives 1.25, and a height of
        // 1400 with 66 lines of step 20 gives about 1.06. The cap of 12/12 = 1 wins. At 7 points
        // the cap is 12/7, about 1.71.
        const qreal escala = std::min({dispositivo->width() / (colunas * passoColuna),
                                       dispositivo->height() / (linhas * passoLinha), 12.0 / pontos});
        p->scale(escala, escala);
    }
    qreal y = 0;
    for (int l = 1; l <= linhas; ++l) {
        qreal x = 0;
        for (int c = 1; c <= colunas; ++c) {
            if (l > linhasSujas || linha(l)[c - 1] == ' ') {
                x += passoColuna;
                continue;
            }
            const QString t = DeWindows1252(bytesCelula(l, c));
            p->drawText(QPointF(x, y + fm.ascent()), t);
            x += t.size() * passoColuna;
        }
        y += passoLinha;
    }
    fechaPaginaGrafica();
}

// Deletes old "Tmp*.IMP" print files of a folder; those whose first eight characters match
// `manter` (the same day) stay, unless `todos`.
void apagaAntigos(const QString& pasta, const QString& nomeNovo, bool todos)
{
    static const QRegularExpression padrao(QStringLiteral("^tmp.*\\.imp$"), QRegularExpression::CaseInsensitiveOption);
    const QDir d(pasta);
    const QStringList arquivos = d.entryList(QDir::Files | QDir::Hidden | QDir::System);
    const QString prefixo = nomeNovo.left(8);
    for (const QString& a : arquivos) {
        if (!padrao.match(a).hasMatch())
            continue;
        if (!todos && a.left(8).compare(prefixo, Qt::CaseInsensitive) == 0)
            continue;
        QFile::remove(d.filePath(a));
    }
}

// Appends a trailing slash when missing, so a file name can be joined directly.
QString comBarra(QString p)
{
    if (!p.endsWith(QLatin1Char('/')))
        p += QLatin1Char('/');
    return p;
}

}  // namespace

EstadoImpressao& Impressao() { return motor().estado; }

bool ImpressaoFalhou() { return motor().falhou; }

bool ImpressaoCancelada() { return motor().cancelada; }

// True only while a graphic run is open and the current mode is still graphic.
bool SaidaGraficaAberta() { return motor().execucaoGrafica && motor().estado.TipoImpressao == 'G'; }

// Each page of the report gets its own page open, a drawing over the full device rectangle, and a
// page close. Stops false at the first failure; a report of zero pages returns true.
bool ImprimeNaSaidaGrafica(RelatorioBandas& r)
{
    Motor& m = motor();
    const int paginas = r.quantidadePaginas();
    for (int i = 1; i <= paginas; ++i) {
        QPainter* p = m.abrePaginaGrafica(r.titulo.isEmpty() ? Sessao().TituloSistema : r.titulo, r.paisagem);
        if (!p)
            return false;
        r.desenhaPagina(*p, i, QRectF(0, 0, p->device()->width(), p->device()->height()));
        if (!m.fechaPaginaGrafica())
            return false;
    }
    return true;
}

// An empty function restores the current time.
void DefineRelogioImpressao(std::function<QDateTime()> relogio) { motor().relogio = std::move(relogio); }

QDateTime AgoraImpressao() { return motor().agora(); }

// A full reset: output closed, any graphic job ended, state back to defaults, flags cleared and
// the grid blanked.
void ReiniciaImpressao()
{
    Motor& m = motor();
    m.fechaArquivo();
    m.fechaTrabalhoGrafico();
    m.execucaoGrafica = false;
    m.spool.reset();
    m.estado = EstadoImpressao{};
    m.falhou = false;
    m.cancelada = false;
    m.progresso = false;
    m.limpa();
}

void EscolheImpressora() { TelaImpressao::atual().escolheImpressora(); }

// Builds "TMP", the day count from the epoch in the code, and the day's fraction with its point
// removed. For example, day 45000 at noon (fraction 0.5) gives "TMP4500005", and midnight gives
// "TMP450000". With a five-digit day count the first eight characters are TMP and the day, which
// apagaAntigos compares.
QString NomeArquivoImpressao(const QDateTime& momento)
{
    const qint64 dia = QDate(1899, 12, 30).daysTo(momento.date());
    const double fracao = momento.time().msecsSinceStartOfDay() / 86400000.0;
    QString f = QString::number(fracao, 'g', 15);
    // A fraction below 1e-4 prints in exponent form, so it is rewritten in fixed notation with
    // trailing zeros trimmed.
    if (f.contains(QLatin1Char('e'))) {
        f = QString::number(fracao, 'f', 20);
        while (f.endsWith(QLatin1Char('0')))
            f.chop(1);
    }
    QString nome = QStringLiteral("TMP") + QString::number(dia) + f;
    nome.remove(QLatin1Char('.'));
    nome.remove(QLatin1Char(','));
    return nome;
}

// An empty DiretorioImpTmp means ImpTmp under the installation folder. An absolute path is used as
// it is, and a relative one goes through Instalacao::caminhoReal. The folder is created when
// needed; on failure a message is shown and the result is empty.
QString PastaImpressaoLocal()
{
    QString t = Sessao().DiretorioImpTmp.trimmed();
    QString pasta;
    if (t.isEmpty())
        pasta = Instalacao::diretorio() + QStringLiteral("/ImpTmp");
    else if (t.startsWith(QLatin1Char('/')))
        pasta = t;
    else
        pasta = Instalacao::caminhoReal(t);
    if (pasta.isEmpty() || !QDir().mkpath(pasta)) {
        Dialogo().erro(QStringLiteral("A pasta de impressão \"%1\" não pode ser usada.").arg(t));
        return {};
    }
    return pasta;
}

// The root, RaizClienteRemoto in [Impressao], must be absolute. For example, "C" gives root/C,
// while "..\\x", "\\x", "D:x" and an empty text are refused with a message.
QString PastaImpressaoCliente(const QString& dirCliente)
{
    QSettings s = configuracao();
    const QString raiz = valorSemCaixa(s, QStringLiteral("Impressao"), QStringLiteral("RaizClienteRemoto"));
    if (raiz.isEmpty() || !QDir::isAbsolutePath(raiz)) {
        Dialogo().erro(QStringLiteral("A pasta do cliente remoto não está configurada (RaizClienteRemoto)."));
        return {};
    }
    // Relative to the root, "\" as separator; nothing that leaves the root.
    const QString rel = QString(dirCliente).replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QStringList partes = rel.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    const bool absoluto = rel.startsWith(QLatin1Char('/')) || rel.contains(QLatin1Char(':'));
    bool sobe = false;
    for (const QString& p : partes)
        if (p.trimmed() == QStringLiteral("..") || p.trimmed() == QStringLiteral("."))
            sobe = true;
    if (absoluto || sobe || partes.isEmpty()) {
        Dialogo().erro(QStringLiteral("A pasta de impressão do cliente \"%1\" é inválida: ela deve ficar dentro da pasta do cliente remoto.").arg(dirCliente));
        return {};
    }
    const QString pasta = QDir::cleanPath(raiz + QLatin1Char('/') + partes.join(QLatin1Char('/')));
    if (!QDir().mkpath(pasta)) {
        Dialogo().erro(QStringLiteral("A pasta de impressão \"%1\" não pôde ser criada.").arg(pasta));
        return {};
    }
    return pasta;
}

void AbreImpressao()
{
    Motor& m = motor();
    DadosSessao& s = Sessao();
    EstadoImpressao& e = m.estado;
    m.fechaArquivo();
    m.spool.reset();
    m.falhou = false;
    m.cancelada = false;
    m.progresso = false;
    // A job an earlier run left open ends before this run's pages.
    m.fechaTrabalhoGrafico();
    m.execucaoGrafica = e.TipoImpressao == 'G';
    if (e.TipoImpressao == 'G')
        return;

    bool arquivoImpressao = false;
    if (e.DestinoImpressao == 'V' || e.DestinoImpressao == 'T') {
        const QString nome = NomeArquivoImpressao(m.agora());
        QString pasta;
        if (s.TerminalServer) {
            s.DiretorioCliente.clear();
            QString dir = ParametroTexto(QStringLiteral("Norvel"), QString::number(s.CodigoFilial), QStringLiteral("DirImpTmp"));
            e.DirImpTmpCliente = dir.isEmpty() ? QStringLiteral("C") : dir;
            pasta = PastaImpressaoCliente(e.DirImpTmpCliente);
        } else {
            pasta = PastaImpressaoLocal();
        }
        if (pasta.isEmpty()) {
            // The folder function already showed its message, so falha is not called.
            m.falhou = true;  // the message was shown
            return;
        }
        const QString caminho = comBarra(pasta) + nome + QStringLiteral(".IMP");
        if (s.TerminalServer) {
            m.progresso = true;
            TelaImpressao::atual().abreProgresso(caminho);
        }
        s.PortaImpressao = caminho;
        apagaAntigos(pasta, nome, s.TerminalServer);
        arquivoImpressao = true;
    }
    m.abre(s.PortaImpressao, arquivoImpressao);
}

void LimpaPagina() { motor().limpa(); }

// The right-hand block starts at ColunasPagina - 15. A nonzero PaginaInicial sets the page number
// once, and ImprimeFolha is also one-shot. LinhaAtual ends on the dash line: 4, or 5 with a
// subtitle.
void CabecalhoPadrao(const QString& titulo, const QString& subtitulo)
{
    DadosSessao& s = Sessao();
    EstadoImpressao& e = motor().estado;
    Formata& f = motor().campo;
    const QDateTime agora = motor().agora();
    const QTime hora = agora.time();
    const int direita = e.ColunasPagina - 15;
    if (e.PaginaInicial != 0) {
        s.NumeroPagina = e.PaginaInicial;
        e.PaginaInicial = 0;
    }
    s.LinhaAtual = 1;
    ImprimeTexto(1, 1, s.TituloSistema + QLatin1Char(':') + s.NomeFilial);
    ImprimeBytes(1, direita, f.limpa().texto("DATA.:").data(agora.date()).bytes());
    s.LinhaAtual = 2;
    ImprimeBytes(2, 1, "SISTEMA: NORVEL INFORMATICA LTDA");
    f.limpa().texto("HORA.:  ").inteiro(hora.hour(), 0, 2).texto(":").inteiro(hora.minute(), 0, 2).texto(":");
    ImprimeBytes(2, direita, f.inteiro(hora.second(), 0, 2).bytes());
    s.LinhaAtual = 3;
    ImprimeTexto(3, 1, titulo);
    f.limpa().texto(e.ImprimeFolha ? "FOLHA:" : "PAG..:");
    e.ImprimeFolha = false;
    // A negative page number is zero-padded to 10 as plain text.
    if (s.NumeroPagina >= 0)
        f.inteiro(s.NumeroPagina, 0, 10);
    else
        f.texto(QStringLiteral("%1").arg(s.NumeroPagina, 10, 10, QLatin1Char('0')));
    ImprimeBytes(3, direita, f.bytes());
    if (!subtitulo.isEmpty()) {
        s.LinhaAtual = 4;
        ImprimeTexto(4, 1, subtitulo);
    }
    s.LinhaAtual += 1;
    if (e.ColunasPagina > 0)
        ImprimeBytes(s.LinhaAtual, 1, f.limpa().repete('-', std::min(e.ColunasPagina, C)).bytes());
}

// The previous page is flushed before the grid is cleared, which reverses the order would lose.
void ImprimeCabecalho(const QString& titulo, const QString& subtitulo)
{
    DescarregaPagina();
    LimpaPagina();
    CabecalhoPadrao(titulo, subtitulo);
}

void ImprimeTexto(int linha, int coluna, const QString& texto) { motor().imprimeTexto(linha, coluna, texto); }

void ImprimeBytes(int linha, int coluna, QByteArrayView bytes) { motor().imprimeBytes(linha, coluna, bytes); }

// A call with NumeroPagina 0 or below prints nothing but still advances the number, so it starts
// page 1.
void DescarregaPagina()
{
    Motor& m = motor();
    DadosSessao& s = Sessao();
    if (s.NumeroPagina > 0 && !m.falhou) {
        if (m.estado.TipoImpressao == 'G')
            m.paginaGrafica();
        else
            m.paginaTexto();
    }
    s.NumeroPagina += 1;
}

// Prints the same grid `copias` times (at least once) without clearing it between copies, then
// advances the page number once.
void DescarregaPaginaCopias(int copias)
{
    Motor& m = motor();
    DadosSessao& s = Sessao();
    for (int i = 0; i < std::max(1, copias) && s.NumeroPagina > 0 && !m.falhou; ++i) {
        if (m.estado.TipoImpressao == 'G')
            m.paginaGrafica();
        else
            m.paginaTexto();
    }
    s.NumeroPagina += 1;
}

void FechaImpressao()
{
    Motor& m = motor();
    DadosSessao& s = Sessao();
    EstadoImpressao& e = m.estado;
    // In graphic mode the kept job ends here; a failure to finish it shows a message only when
    // none was shown yet.
    if (e.TipoImpressao == 'G' || m.execucaoGrafica) {
        m.execucaoGrafica = false;
        if (!m.fechaTrabalhoGrafico() && !m.falhou)
            m.falha(QStringLiteral("o arquivo não pôde ser concluído."));
        return;
    }
    Dialogo().processaEventos();
    const bool estavaAberta = m.aberta;
    m.fechaArquivo();
    // A spool is sent only when it was opened and nothing failed, then deleted with its
    // QTemporaryFile.
    if (!m.falhou && estavaAberta && !m.fila.isEmpty() && m.spool) {
        QString erro;
        if (!enviaFila(m.fila, m.spool->fileName(), &erro))
            m.falha(erro);
    }
    m.spool.reset();
    if (!m.falhou && estavaAberta) {
        // 'V' shows the file when at least one page went out; 'T' tells the user where it was
        // written.
        if (e.DestinoImpressao == 'V') {
            if (s.NumeroPagina > 0)
                TelaImpressao::atual().mostraArquivo(s.PortaImpressao);
        } else if (e.DestinoImpressao == 'T') {
            Dialogo().processaEventos();
            const QString pasta = QDir::toNativeSeparators(QFileInfo(s.PortaImpressao).absolutePath());
            Dialogo().mensagem(QStringList{QStringLiteral("O relatorio já pode ser impresso..."),
                                           QStringLiteral("o arquivo foi gerado na pasta"), pasta,
                                           QStringLiteral("Minimize o Remote Desktop, e dê um duplo clique no"),
                                           QStringLiteral("ícone ImpTmp do seu desktop.")}
                                   .join(QStringLiteral("\n \n")));
            Dialogo().processaEventos();
        }
    }
    if (m.progresso) {
        TelaImpressao::atual().fechaProgresso();
        m.progresso = false;
    }
}

// Reads a line back with each sequence expanded, decoded from the code page; a line out of range
// gives an empty text.
QString LinhaBuffer(int linha)
{
    Motor& m = motor();
    if (linha < 1 || linha > L)
        return {};
    m.garanteBuffer();
    const int colunas = std::clamp(m.estado.ColunasPagina, 0, C);
    QByteArray b;
    for (int c = 1; c <= colunas; ++c)
        b += m.bytesCelula(linha, c);
    return DeWindows1252(b);
}

QString CelulaBuffer(int linha, int coluna)
{
    Motor& m = motor();
    if (linha < 1 || linha > L || coluna < 1 || coluna > C)
        return {};
    m.garanteBuffer();
    return DeWindows1252(m.bytesCelula(linha, coluna));
}

// Raw bytes, flushed at once; refused after a failure or before the output is open.
bool EscreveImpressao(const QByteArray& bytes) { return motor().escreve(bytes, true); }

// Copies a whole file to a port without the engine's state and shows its own messages. A queue
// gets the source file through lp directly.
bool EnviaArquivoParaPorta(const QString& arquivo, const QString& porta)
{
    const QString nome = portaEfetiva(porta);
    QFile origem(arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        Dialogo().erro(erroSaida(nome, origem.errorString()));
        return false;
    }
    const Destino d = resolvePorta(nome);
    if (!d.erro.isEmpty()) {
        Dialogo().erro(erroSaida(nome, d.erro));
        return false;
    }
    if (!d.fila.isEmpty()) {
        QString erro;
        if (!enviaFila(d.fila, arquivo, &erro)) {
            Dialogo().erro(erroSaida(nome, erro));
            return false;
        }
        return true;
    }
    QFile destino(d.arquivo);
    const QByteArray bytes = origem.readAll();
    if (!destino.open(QIODevice::WriteOnly | QIODevice::Truncate) || destino.write(bytes) != bytes.size() || !destino.flush()) {
        Dialogo().erro(erroSaida(nome, destino.errorString()));
        return false;
    }
    return true;
}

// Printers.txt in the installation folder replaces the system's queues, and *doArquivo tells which
// list was used. Lines are trimmed and empty ones skipped. An existing file that cannot be read
// gives an empty list.
QStringList ListaImpressoras(const QStringList& filasDoSistema, bool* doArquivo)
{
    QFile f(Instalacao::diretorio() + QStringLiteral("/Printers.txt"));
    if (doArquivo)
        *doArquivo = false;
    if (!f.exists())
        return filasDoSistema;
    if (doArquivo)
        *doArquivo = true;
    QStringList r;
    if (f.open(QIODevice::ReadOnly)) {
        const QByteArray dados = f.readAll();
        QString texto = QString::fromUtf8(dados);
        // Not valid UTF-8, so the file is read as Windows-1252.
        if (texto.contains(QChar::ReplacementCharacter))
            texto = DeWindows1252(dados);
        for (QString l : texto.split(QLatin1Char('\n'))) {
            l = l.trimmed();
            if (!l.isEmpty())
                r << l;
        }
    }
    return r;
}

// Keeps printable bytes and LF. It drops each ESC/P command with its parameter bytes, every other
// control byte and DEL, and one trailing LF. For example, ESC ! n A B CR LF gives "AB". An ESC as
// the last byte is dropped alone.
QString TextoVisualizacao(const QByteArray& bytes)
{
    // ESC/P commands and the count of parameter bytes they take.
    auto parametros = [](char cmd) -> int {
        switch (cmd) {
        case '!': case '-': case '3': case 'A': case 'C': case 'J': case 'Q': case 'W': case 'l':
        case 'x': case 'k': case 'w': case 'U': case 'p': case 'S': case 'a': case 't': case 'R':
        case 'N': case 'r': case '+': case 'j':
            return 1;
        case '$': case '\\':
            return 2;
        default:
            return 0;
        }
    };
    QByteArray limpo;
    limpo.reserve(bytes.size());
    for (qsizetype i = 0; i < bytes.size(); ++i) {
        const unsigned char b = static_cast<unsigned char>(bytes[i]);
        if (b == '\n') {
            limpo += '\n';
        } else if (b == ImpESC) {
            if (i + 1 < bytes.size()) {
                const char cmd = bytes[i + 1];
                int n = parametros(cmd);
                if (cmd == 'C' && i + 2 < bytes.size() && bytes[i + 2] == 0)
                    n = 2;  // ESC C NUL n: page length in inches
                i += 1 + n;
            }
        } else if (b >= 32 && b != 127) {
            limpo += static_cast<char>(b);
        }
    }
    if (limpo.endsWith('\n'))
        limpo.chop(1);
    return DeWindows1252(limpo);
}
