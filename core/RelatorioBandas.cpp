/*
 * Lays out a banded report into pages, then paints, prints or exports those pages. The Banda
 * builders append elements to a deque, so a returned reference stays valid while more elements are
 * added. Adding a band or setting records clears m_paginado, so the next call to pagina_ lays the
 * pages out again. pagina_ walks the records, group breaks and bands once and keeps, for each
 * page, a list of Colocacao entries (band, record, y, height, group start). desenhaPagina and
 * textosPagina replay those entries and restore the record and group start, so fields, sums and
 * events see the state they saw during layout. The PDF and image output go through desenhaPagina,
 * RTF and xlsx through textosPagina, and appended reports continue the page numbering.
 */
#include "core/RelatorioBandas.h"

#include "core/Impressao.h"

#include <QDate>
#include <QFile>
#include <QRegularExpression>
#include <xlsxwriter.h>
#include <QFontMetricsF>
#include <QImage>
#include <QMap>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

#include <limits>

namespace {
// Process-wide preview hook, created on first use; DefineVisualizadorRelatorio replaces it and
// VisualizaRelatorio calls it.
VisualizadorRelatorio& visualizador()
{
    static VisualizadorRelatorio v;
    return v;
}

// Shared empty map that registroAtual returns when no record is current, so callers always get a
// reference to a live map.
const QVariantMap& semRegistro()
{
    static const QVariantMap vazio;
    return vazio;
}

// Fonts in pixels of the 96-dpi layout, so text scales with the page on every device.
QFont fonteNoDispositivo(const QFont& f)
{
    QFont r = f;
    // A font with no point size counts as 9 pt, and a font already sized in pixels is kept as it
    // is. Example: 9 pt gives 9 * 96 / 72 = 12 px after the + 0.5 rounding, and the max keeps at
    // least 1 px.
    const double pt = f.pointSizeF() > 0 ? f.pointSizeF() : 9;
    if (f.pixelSize() <= 0)
        r.setPixelSize(std::max(1, int(pt * 96.0 / 72.0 + 0.5)));
    return r;
}

int flagsDe(const ElementoBanda& e)
{
    // Layout measuring in alturaBanda and drawing in desenhaBanda use these same flags, so the
    // measured height matches the painted text.
    int f = int(e.alinhamento);
    if (e.quebraLinhas)
        f |= Qt::TextWordWrap;
    return f;
}
}  // namespace

// Each builder fills one element and appends it. The reference stays valid as more are added
// because elementos is a deque that grows at the back, so callers can set nome, formata or
// quebraLinhas afterwards.
ElementoBanda& Banda::texto(const QRectF& area, const QString& t, const QFont& f, Qt::Alignment a)
{
    ElementoBanda e;
    e.tipo = ElementoBanda::Tipo::Texto;
    e.area = area;
    e.texto = t;
    e.fonte = f;
    e.alinhamento = a;
    elementos.push_back(std::move(e));
    return elementos.back();
}

ElementoBanda& Banda::campo(const QRectF& area, const QString& nomeCampo, const QFont& f, Qt::Alignment a)
{
    ElementoBanda e;
    e.tipo = ElementoBanda::Tipo::Campo;
    e.area = area;
    e.campo = nomeCampo;
    e.fonte = f;
    e.alinhamento = a;
    elementos.push_back(std::move(e));
    return elementos.back();
}

ElementoBanda& Banda::calculado(const QRectF& area, std::function<QString(const RelatorioBandas&)> c,
                                const QFont& f, Qt::Alignment a)
{
    ElementoBanda e;
    e.tipo = ElementoBanda::Tipo::Calculado;
    e.area = area;
    e.calcula = std::move(c);
    e.fonte = f;
    e.alinhamento = a;
    elementos.push_back(std::move(e));
    return elementos.back();
}

ElementoBanda& Banda::linha(double x1, double y1, double x2, double y2)
{
    ElementoBanda e;
    e.tipo = ElementoBanda::Tipo::Linha;
    // The endpoints become the rectangle's corners without normalising, so left/top and
    // right/bottom give back exactly (x1,y1) and (x2,y2) when the line is drawn, even for a line
    // going up or left.
    e.area = QRectF(QPointF(x1, y1), QPointF(x2, y2));
    elementos.push_back(std::move(e));
    return elementos.back();
}

ElementoBanda& Banda::desenho(const QRectF& area, std::function<void(QPainter&, const QRectF&)> d, const QFont& f)
{
    ElementoBanda e;
    e.tipo = ElementoBanda::Tipo::Desenho;
    e.area = area;
    e.desenha = std::move(d);
    e.fonte = f;
    elementos.push_back(std::move(e));
    return elementos.back();
}

// Linear search that returns the first element with that nome, or nullptr; when names repeat, the
// later elements cannot be found.
ElementoBanda* Banda::elemento(const QString& nome)
{
    for (ElementoBanda& e : elementos)
        if (e.nome == nome)
            return &e;
    return nullptr;
}

RelatorioBandas::RelatorioBandas() = default;
RelatorioBandas::~RelatorioBandas() = default;

Banda& RelatorioBandas::adicionaBanda(TipoBanda tipo, double altura)
{
    Banda b;
    b.tipo = tipo;
    b.altura = altura;
    m_bandas.push_back(std::move(b));
    // A new band makes any layout already made stale.
    m_paginado = false;
    return m_bandas.back();
}

const QVariantMap& RelatorioBandas::registroAtual() const
{
    // m_registroAtual is -1 outside layout and painting, and also when there are no records.
    if (m_registroAtual < 0 || m_registroAtual >= m_registros.size())
        return semRegistro();
    return m_registros.at(m_registroAtual);
}

Dinheiro RelatorioBandas::somaGrupo(const QString& campo) const
{
    Dinheiro soma;
    // m_inicioGrupo is set only while a group band is placed or painted; elsewhere it is -1 and
    // the sum is zero. The sum runs from the group's first record up to the current one, which for
    // a footer is the group's last record. Example: a group starting at record 3 whose footer sits
    // on record 5 sums records 3, 4 and 5.
    if (m_inicioGrupo < 0)
        return soma;
    for (int r = m_inicioGrupo; r <= m_registroAtual && r < m_registros.size(); ++r)
        soma += Dinheiro::deVariant(m_registros.at(r).value(campo));
    return soma;
}

QSizeF RelatorioBandas::pagina() const
{
    // Landscape swaps width and height; 794 x 1123 becomes 1123 x 794.
    return paisagem ? QSizeF(tamanhoPagina.height(), tamanhoPagina.width()) : tamanhoPagina;
}

// A formata function takes precedence; without one, dates print as dd/MM/yyyy. Lines and drawings
// yield empty text.
static QString textoElemento(const ElementoBanda& e, const RelatorioBandas& r)
{
    switch (e.tipo) {
    case ElementoBanda::Tipo::Texto:
        return e.texto;
    case ElementoBanda::Tipo::Campo: {
        const QVariant v = r.valor(e.campo);
        if (e.formata)
            return e.formata(v);
        if (v.typeId() == QMetaType::QDate)
            return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
        return v.toString();
    }
    case ElementoBanda::Tipo::Calculado:
        return e.calcula ? e.calcula(r) : QString();
    case ElementoBanda::Tipo::Linha:
    case ElementoBanda::Tipo::Desenho:
        break;
    }
    return {};
}

bool RelatorioBandas::executaEvento(Banda& b)
{
    // A band with no event always prints; otherwise the event decides, and it may rewrite element
    // texts first.
    return !b.antesDeImprimir || b.antesDeImprimir(b, *this);
}

double RelatorioBandas::alturaBanda(Banda& b, QPainter* medidor) const
{
    // The declared height is a minimum. Each wrapping text element is measured in a box of its own
    // width and unbounded height and may stretch the band to its top plus that height. Example:
    // altura 20 and an element at top 4 whose wrapped text measures 30 give 34. Layout passes no
    // painter; painting passes its own.
    double h = b.altura;
    for (const ElementoBanda& e : b.elementos) {
        if (!e.quebraLinhas || e.tipo == ElementoBanda::Tipo::Linha || e.tipo == ElementoBanda::Tipo::Desenho)
            continue;
        QFontMetricsF fm(fonteNoDispositivo(e.fonte), medidor ? medidor->device() : nullptr);
        const QRectF r = fm.boundingRect(QRectF(0, 0, e.area.width(), 1e6), flagsDe(e), textoElemento(e, *this));
        h = std::max(h, e.area.top() + r.height());
    }
    return h;
}

void RelatorioBandas::pagina_()
{
    // Every reader of the pages calls this first, and it does the work only after something has
    // changed.
    if (m_paginado)
        return;
    m_paginas.clear();
    const QSizeF tam = pagina();
    // Content runs from the top margin down to the bottom margin minus the page footers' total
    // height.
    const double topo = lado(margemTopo), base = tam.height() - lado(margemBase);

    auto indices = [&](TipoBanda t) {
        QList<int> l;
        for (int i = 0; i < int(m_bandas.size()); ++i)
            if (m_bandas[i].tipo == t)
                l << i;
        return l;
    };
    const QList<int> cabecalhos = indices(TipoBanda::CabecalhoPagina);
    const QList<int> titulos = indices(TipoBanda::Titulo);
    const QList<int> colunas = indices(TipoBanda::CabecalhoColunas);
    const QList<int> detalhes = indices(TipoBanda::Detalhe);
    const QList<int> resumos = indices(TipoBanda::Resumo);
    const QList<int> rodapes = indices(TipoBanda::RodapePagina);

    // Footers reserve their declared height only: growth from wrapped text is not counted here.
    double alturaRodape = 0;
    for (int i : rodapes)
        alturaRodape += m_bandas[i].altura;

    QList<Colocacao> atual;
    double y = topo;
    m_paginaAtual = 0;

    // Header-type bands are stacked with no overflow check; a band whose event returns false takes
    // no room.
    auto colocaFixas = [&](const QList<int>& l) {
        for (int i : l) {
            Banda& b = m_bandas[i];
            if (!executaEvento(b))
                continue;
            const double h = alturaBanda(b, nullptr);
            atual << Colocacao{i, m_registroAtual, y, h, -1};
            y += h;
        }
    };
    // Footers are pinned to the bottom of the page, however full the page is, and are placed
    // without running their events.
    auto fechaPagina = [&]() {
        double yr = base - alturaRodape;
        for (int i : rodapes) {
            atual << Colocacao{i, m_registroAtual, yr, m_bandas[i].altura, -1};
            yr += m_bandas[i].altura;
        }
        m_paginas << atual;
        atual.clear();
    };
    // Page headers go on every page, the title only on the first page, and then the column
    // headers.
    auto novaPagina = [&](bool primeira) {
        ++m_paginaAtual;
        y = topo;
        colocaFixas(cabecalhos);
        if (primeira)
            colocaFixas(titulos);
        colocaFixas(colunas);
    };
    auto coloca = [&](int i) {
        Banda& b = m_bandas[i];
        if (!executaEvento(b))
            return;
        const double h = alturaBanda(b, nullptr);
        // A page break happens only when the band would cross into the footer area and the page
        // already holds content below the top. A band taller than the free space of a fresh page
        // is therefore placed there rather than leaving an empty page behind.
        if (y + h > base - alturaRodape && !atual.isEmpty() && y > topo) {
            fechaPagina();
            novaPagina(false);
        }
        // The record and group start are kept so that painting can restore them.
        atual << Colocacao{i, m_registroAtual, y, h, m_inicioGrupo};
        y += h;
    };

    // Group levels, outer first; a record breaks at the outermost level whose field changed.
    const QList<int> cabGrupos = indices(TipoBanda::CabecalhoGrupo);
    const QList<int> rodGrupos = indices(TipoBanda::RodapeGrupo);
    // One field per level, taken from both group headers and group footers; a later band on the
    // same level overwrites the field set by an earlier one.
    QMap<int, QString> camposNivel;
    for (const QList<int>& l : {cabGrupos, rodGrupos})
        for (int i : l)
            camposNivel.insert(m_bandas[i].nivelGrupo, m_bandas[i].campoGrupo);
    // Returns the smallest level, since QMap iterates in ascending key order, whose field differs
    // between records a and b. It returns INT_MAX when nothing differs, which breaks no level.
    // Example: with levels 0 and 1, if only level 1's field changes it returns 1, so level 0's
    // group continues.
    auto quebra = [&](int a, int b) {
        for (auto it = camposNivel.cbegin(); it != camposNivel.cend(); ++it)
            if (m_registros[a].value(it.value()) != m_registros[b].value(it.value()))
                return it.key();
        return std::numeric_limits<int>::max();
    };
    QMap<int, int> inicio;
    // Exposes the level's group start as m_inicioGrupo while the group band is placed, so
    // somaGrupo sums the right range. It resets afterwards, so detail bands carry none.
    auto colocaGrupo = [&](int i) {
        m_inicioGrupo = inicio.value(m_bandas[i].nivelGrupo, m_registroAtual);
        coloca(i);
        m_inicioGrupo = -1;
    };

    // The first page opens with the first record current, so fields in headers and the title show
    // it; with no records, -1 yields the empty map.
    m_registroAtual = m_registros.isEmpty() ? -1 : 0;
    novaPagina(true);
    if (!detalhes.isEmpty()) {
        const int n = int(m_registros.size());
        for (int r = 0; r < n; ++r) {
            m_registroAtual = r;
            // The first record opens every level, because INT_MIN is below every key; later
            // records open levels from the break level inward.
            const int nivel = r == 0 ? std::numeric_limits<int>::min() : quebra(r - 1, r);
            for (auto it = camposNivel.cbegin(); it != camposNivel.cend(); ++it)
                if (it.key() >= nivel)
                    inicio[it.key()] = r;
            // Headers go from outer to inner, in ascending map order.
            for (auto it = camposNivel.cbegin(); it != camposNivel.cend(); ++it)
                if (it.key() >= nivel)
                    for (int i : cabGrupos)
                        if (m_bandas[i].nivelGrupo == it.key())
                            colocaGrupo(i);
            for (int i : detalhes)
                coloca(i);
            // The level at which the next record breaks, where the last record closes every level;
            // footers then go from inner to outer by walking the levels in reverse.
            const int fim = r + 1 == n ? std::numeric_limits<int>::min() : quebra(r, r + 1);
            const QList<int> niveis = camposNivel.keys();
            for (auto it = niveis.crbegin(); it != niveis.crend(); ++it)
                if (*it >= fim)
                    for (int i : rodGrupos)
                        if (m_bandas[i].nivelGrupo == *it)
                            colocaGrupo(i);
        }
    }
    // Summary bands see whichever record is current at this point, which is the last one when
    // detail bands ran.
    for (int i : resumos)
        coloca(i);
    fechaPagina();
    // Leaves the report outside any record or page, as it is outside painting.
    m_registroAtual = -1;
    m_paginaAtual = 0;
    m_paginado = true;
}

// This report's own pages only; quantidadePaginas adds each appended report's count, recursively.
int RelatorioBandas::paginasProprias()
{
    pagina_();
    return int(m_paginas.size());
}

int RelatorioBandas::quantidadePaginas()
{
    int n = paginasProprias();
    for (const auto& a : m_anexos)
        n += a->quantidadePaginas();
    return n;
}

// Subtracts this report's count and then each appended report's count until numero falls inside
// one, and leaves numero as the page within that report. Example: with 3 own pages and an appended
// report of 2, page 5 returns the appended report with numero 2, and page 7 gives nullptr.
RelatorioBandas* RelatorioBandas::donoDaPagina(int& numero)
{
    const int proprias = paginasProprias();
    if (numero <= proprias)
        return this;
    numero -= proprias;
    for (const auto& a : m_anexos) {
        const int n = a->quantidadePaginas();
        if (numero <= n)
            return a.get();
        numero -= n;
    }
    return nullptr;
}

void RelatorioBandas::desenhaBanda(QPainter& p, Banda& b, double y, double largura)
{
    // Element areas are relative to the band: x shifts by the left margin and y by the band's
    // placed position.
    const double esquerda = lado(margemEsquerda);
    for (const ElementoBanda& e : b.elementos) {
        if (e.tipo == ElementoBanda::Tipo::Linha) {
            p.setPen(QPen(Qt::black, 1));
            p.drawLine(QPointF(esquerda + e.area.left(), y + e.area.top()),
                       QPointF(esquerda + e.area.right(), y + e.area.bottom()));
            continue;
        }
        if (e.tipo == ElementoBanda::Tipo::Desenho) {
            if (e.desenha) {
                // The painter state is saved around the callback, so its pen, font or clip changes
                // do not leak into later elements.
                p.save();
                p.setFont(fonteNoDispositivo(e.fonte));
                p.setPen(Qt::black);
                e.desenha(p, e.area.translated(esquerda, y));
                p.restore();
            }
            continue;
        }
        p.setFont(fonteNoDispositivo(e.fonte));
        p.setPen(Qt::black);
        QRectF area = e.area.translated(esquerda, y);
        if (e.quebraLinhas)
            area.setHeight(std::max(area.height(), alturaBanda(b, &p) - e.area.top()));
        p.drawText(area, flagsDe(e), textoElemento(e, *this));
    }
    // Frames use the measured height, so the bottom frame of a stretched band sits below the last
    // wrapped line.
    const double h = alturaBanda(b, &p);
    p.setPen(QPen(Qt::black, 1));
    if (b.molduraTopo)
        p.drawLine(QPointF(esquerda, y), QPointF(esquerda + largura, y));
    if (b.molduraBase)
        p.drawLine(QPointF(esquerda, y + h), QPointF(esquerda + largura, y + h));
}

void RelatorioBandas::desenhaPagina(QPainter& p, int numero, const QRectF& alvo)
{
    pagina_();
    // Pages past this report's own belong to appended reports and are passed on with the
    // translated number; numbers below 1 or past the whole document paint nothing.
    if (numero > m_paginas.size()) {
        if (RelatorioBandas* r = donoDaPagina(numero))
            r->desenhaPagina(p, numero, alvo);
        return;
    }
    if (numero < 1)
        return;
    const QSizeF tam = pagina();
    p.save();
    p.translate(alvo.topLeft());
    // A uniform scale that fits the page into alvo and keeps its proportions; a 794 x 1123 page
    // into a 1588 x 2246 target gives 2.
    const double escala = std::min(alvo.width() / tam.width(), alvo.height() / tam.height());
    p.scale(escala, escala);
    p.fillRect(QRectF(QPointF(0, 0), tam), Qt::white);
    m_paginaAtual = numero;
    const double largura = tam.width() - lado(margemEsquerda) - lado(margemDireita);
    // Events run again while painting, on the band's own record and page, so the texts they set
    // are that record's; whether the band prints was settled when the pages were laid out.
    for (const Colocacao& c : m_paginas[numero - 1]) {
        m_registroAtual = c.registro;
        m_inicioGrupo = c.inicioGrupo;
        Banda& b = m_bandas[c.banda];
        executaEvento(b);
        desenhaBanda(p, b, c.y, largura);
    }
    // Back to the outside-of-painting state.
    m_registroAtual = -1;
    m_inicioGrupo = -1;
    m_paginaAtual = 0;
    p.restore();
}

QImage RelatorioBandas::imagemPagina(int numero, int dpi)
{
    const QSizeF tam = pagina();
    // The image is the page's 96-dpi size times dpi/96 and records its resolution in dots per
    // metre. Example: dpi 192 on A4 portrait gives 1588 x 2246 pixels, painted at scale 2.
    const double fator = dpi / 96.0;
    QImage img(QSize(int(tam.width() * fator + 0.5), int(tam.height() * fator + 0.5)), QImage::Format_RGB32);
    img.setDotsPerMeterX(int(dpi / 0.0254 + 0.5));
    img.setDotsPerMeterY(int(dpi / 0.0254 + 0.5));
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    desenhaPagina(p, numero, QRectF(QPointF(0, 0), QSizeF(img.size())));
    p.end();
    return img;
}

bool RelatorioBandas::gravaPdf(const QString& arquivo, QString* erro)
{
    pagina_();
    QPdfWriter w(arquivo);
    w.setTitle(titulo);
    w.setCreator(QStringLiteral("XEVA"));
    w.setResolution(300);
    const QSizeF tam = pagina();
    // The page size is converted from 96-dpi pixels to millimetres, with zero margins so that the
    // writer's whole area is the page; 794 px gives about 210 mm.
    w.setPageSize(QPageSize(QSizeF(tam.width() / 96.0 * 25.4, tam.height() / 96.0 * 25.4), QPageSize::Millimeter));
    w.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
    QPainter p;
    if (!p.begin(&w)) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
        return false;
    }
    const QRectF alvo(0, 0, w.width(), w.height());
    // Pages of appended reports are scaled into this report's page size and go into the same file.
    const int total = quantidadePaginas();
    for (int i = 1; i <= total; ++i) {
        if (i > 1)
            w.newPage();
        desenhaPagina(p, i, alvo);
    }
    p.end();
    return true;
}

QStringList RelatorioBandas::textosPagina(int numero)
{
    pagina_();
    // Pages past this report's own are passed on to the appended report that owns them, as in
    // desenhaPagina.
    if (numero > m_paginas.size()) {
        RelatorioBandas* r = donoDaPagina(numero);
        return r ? r->textosPagina(numero) : QStringList();
    }
    QStringList linhas;
    if (numero < 1)
        return linhas;
    m_paginaAtual = numero;
    for (const Colocacao& c : m_paginas[numero - 1]) {
        m_registroAtual = c.registro;
        Banda& b = m_bandas[c.banda];
        executaEvento(b);
        QList<const ElementoBanda*> els;
        for (const ElementoBanda& e : b.elementos)
            if (e.tipo != ElementoBanda::Tipo::Linha && e.tipo != ElementoBanda::Tipo::Desenho)
                els << &e;
        // Reading order inside the band: rows of elements, left to right.
        std::stable_sort(els.begin(), els.end(), [](const ElementoBanda* a, const ElementoBanda* b) {
            // Tops within 3 pixels count as one row.
            if (std::abs(a->area.top() - b->area.top()) > 3)
                return a->area.top() < b->area.top();
            return a->area.left() < b->area.left();
        });
        QString linha;
        double topo = -1e9;
        for (const ElementoBanda* e : els) {
            const QString t = textoElemento(*e, *this);
            if (t.isEmpty())
                continue;
            // A new output line starts when an element's top differs by more than 3 from the first
            // element on the current line; empty texts are skipped and never start a line.
            if (!linha.isEmpty() && std::abs(e->area.top() - topo) > 3) {
                linhas << linha;
                linha.clear();
            }
            if (linha.isEmpty())
                topo = e->area.top();
            linha += (linha.isEmpty() ? QString() : QStringLiteral("\t")) + t;
        }
        if (!linha.isEmpty())
            linhas << linha;
    }
    m_registroAtual = -1;
    m_paginaAtual = 0;
    return linhas;
}

static QString textoRtf(const QString& t)
{
    QString r;
    for (const QChar c : t) {
        const char16_t u = c.unicode();
        if (c == QLatin1Char('\\') || c == QLatin1Char('{') || c == QLatin1Char('}'))
            r += QLatin1Char('\\') + QString(c);
        else if (c == QLatin1Char('\t'))
            r += QStringLiteral("\\tab ");
        else if (c == QLatin1Char('\n'))
            r += QStringLiteral("\\line ");
        else if (u < 128)
            r += c;
        else if (u >= 0xA0 && u <= 0xFF)  // Latin-1 and Windows-1252 agree here
            r += QStringLiteral("\\u%1\\'%2").arg(int(u)).arg(int(u), 2, 16, QLatin1Char('0'));
        else
            r += QStringLiteral("\\u%1?").arg(int(qint16(u)));
    }
    return r;
}

bool RelatorioBandas::gravaRtf(const QString& arquivo, QString* erro)
{
    QString rtf = QStringLiteral("{\\rtf1\\ansi\\ansicpg1252\\uc1\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs18\n");
    const int total = quantidadePaginas();
    for (int i = 1; i <= total; ++i) {
        if (i > 1)
            rtf += QStringLiteral("\\page\n");
        for (const QString& l : textosPagina(i))
            rtf += textoRtf(l) + QStringLiteral("\\par\n");
    }
    rtf += QStringLiteral("}\n");
    QFile f(arquivo);
    // The Latin-1 conversion loses nothing, because textoRtf leaves only ASCII.
    if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(rtf.toLatin1()) < 0 || !f.flush()) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
        return false;
    }
    return true;
}

bool RelatorioBandas::gravaXlsx(const QString& arquivo, QString* erro)
{
    const QByteArray nome = QFile::encodeName(arquivo);
    lxw_workbook* livro = workbook_new(nome.constData());
    if (!livro) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
        return false;
    }
    lxw_worksheet* folha = workbook_add_worksheet(livro, nullptr);
    lxw_format* valor = workbook_add_format(livro);
    format_set_num_format(valor, "#,##0.00");
    // Only the 1.234,56 pattern counts as an amount. The dots are removed and the comma becomes a
    // point, so -1.234,56 is written as -1234.56 in the two-decimal format; 1234,56 fails the
    // pattern and stays text.
    static const QRegularExpression numero(QStringLiteral("^-?\\d{1,3}(\\.\\d{3})*,\\d{2}$"));
    lxw_row_t linha = 0;
    const int total = quantidadePaginas();
    for (int i = 1; i <= total; ++i)
        for (const QString& l : textosPagina(i)) {
            const QStringList celulas = l.split(QLatin1Char('\t'));
            for (int c = 0; c < celulas.size(); ++c) {
                // The pattern is tested on the trimmed text, while a string cell keeps the
                // original spaces.
                const QString t = celulas[c].trimmed();
                if (numero.match(t).hasMatch())
                    worksheet_write_number(folha, linha, lxw_col_t(c),
                                           QString(t).remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(),
                                           valor);
                else
                    worksheet_write_string(folha, linha, lxw_col_t(c), celulas[c].toUtf8().constData(), nullptr);
            }
            ++linha;
        }
    // libxlsxwriter writes the file on close, so failures of the writing itself appear here.
    if (workbook_close(livro) != LXW_NO_ERROR) {
        if (erro)
            *erro = QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo);
        return false;
    }
    return true;
}

void DefineVisualizadorRelatorio(VisualizadorRelatorio v) { visualizador() = std::move(v); }
// Clearing the hook makes VisualizaRelatorio return false without showing anything.
void DefineVisualizadorRelatorio(std::nullptr_t) { visualizador() = nullptr; }

static ImpressoraRelatorio& impressora()
{
    static ImpressoraRelatorio i;
    return i;
}

void DefineImpressoraRelatorio(ImpressoraRelatorio i) { impressora() = std::move(i); }

// Within a graphic run the printer was chosen with the run: the pages go after the run's own.
bool ImprimeRelatorio(RelatorioBandas& r)
{
    if (SaidaGraficaAberta())
        return ImprimeNaSaidaGrafica(r);
    // With no printer hook installed, nothing prints and the result is false.
    return impressora() && impressora()(r);
}

// antesDeGerar is asked first; a refusal means the preview hook is never called.
bool VisualizaRelatorio(RelatorioBandas& r) { return r.podeGerar() && visualizador() && visualizador()(r); }
