#pragma once
// Banded reports (in place of the report forms): a page made of bands (page header, title,
// column header, group headers, one detail band per record, group footers, summary, page
// footer), each band holding texts,
// record fields, lines and frames, with a before-print event. Pages are laid out once and
// painted with QPainter onto any device: a PDF (QPdfWriter), an image, or the printer and the
// preview of the window layer. Units are screen pixels (1/96 inch).

#include "core/Dinheiro.h"

#include <QColor>
#include <QFont>
#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <deque>
#include <functional>
#include <memory>
#include <type_traits>

class QImage;
class QPainter;
class RelatorioBandas;

enum class TipoBanda { CabecalhoPagina, Titulo, CabecalhoColunas, Detalhe, Resumo, RodapePagina, CabecalhoGrupo, RodapeGrupo };

struct ElementoBanda {
    enum class Tipo { Texto, Campo, Linha, Calculado, Desenho };
    Tipo tipo = Tipo::Texto;
    QRectF area;               // inside the band; a line runs from top-left to bottom-right
    QString texto;             // Texto
    QString campo;             // Campo: the current record's field
    std::function<QString(const RelatorioBandas&)> calcula;  // Calculado (page number, date ...)
    std::function<QString(const QVariant&)> formata;         // Campo: value -> text
    std::function<void(QPainter&, const QRectF&)> desenha;   // Desenho: paints itself in its area
    QFont fonte;
    Qt::Alignment alinhamento = Qt::AlignLeft | Qt::AlignTop;
    bool quebraLinhas = false; // wraps inside its area (the area grows the band when needed)
    QString nome;              // to find it from an event
};

struct Banda {
    TipoBanda tipo = TipoBanda::Detalhe;
    double altura = 20;
    bool molduraTopo = false;
    bool molduraBase = false;
    // Group bands: the field whose change breaks the group and its nesting (0 outermost; a
    // break of a level breaks every inner one). Headers print before the group's first record,
    // outer first; footers after its last, inner first.
    QString campoGrupo;
    int nivelGrupo = 0;
    std::deque<ElementoBanda> elementos;  // an element stays put while others are added
    // Before-print event: may change the elements' texts; false skips the band this time. It runs
    // when the pages are laid out and again when the band is painted, on the same record.
    std::function<bool(Banda&, const RelatorioBandas&)> antesDeImprimir;

    ElementoBanda& texto(const QRectF& area, const QString& t, const QFont& f = {},
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop);
    ElementoBanda& campo(const QRectF& area, const QString& nomeCampo, const QFont& f = {},
                         Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop);
    ElementoBanda& calculado(const QRectF& area, std::function<QString(const RelatorioBandas&)> c,
                             const QFont& f = {}, Qt::Alignment a = Qt::AlignLeft | Qt::AlignTop);
    ElementoBanda& linha(double x1, double y1, double x2, double y2);
    // An element that paints itself (a picture, a barcode, a clipped text) inside its area. The
    // painter comes with `f` already in the page's units: text drawn with p.font() prints at f's
    // size on every device.
    ElementoBanda& desenho(const QRectF& area, std::function<void(QPainter&, const QRectF&)> d, const QFont& f = {});
    ElementoBanda* elemento(const QString& nome);
};

class RelatorioBandas {
public:
    RelatorioBandas();
    ~RelatorioBandas();

    QString titulo;                       // window and document title
    QSizeF tamanhoPagina{794, 1123};      // A4 portrait at 96 dpi
    double margem = 38;                   // all four sides (1 cm)
    // A side of its own (forms on pre-cut sheets); below 0 that side takes `margem`.
    double margemTopo = -1, margemBase = -1, margemEsquerda = -1, margemDireita = -1;
    bool paisagem = false;
    // Before each generation from the preview (the preview itself, a print or an export from
    // it); false cancels that generation.
    std::function<bool()> antesDeGerar;
    bool podeGerar() const { return !antesDeGerar || antesDeGerar(); }

    // The band stays where it is while others are added: a caller may hold it and fill it later.
    Banda& adicionaBanda(TipoBanda tipo, double altura);
    std::deque<Banda>& bandas() { return m_bandas; }

    // The detail band runs once per record (once with no record when none is given and the
    // report has no detail band).
    void defineRegistros(const QList<QVariantMap>& registros) { m_registros = registros; m_paginado = false; }
    const QList<QVariantMap>& registros() const { return m_registros; }

    // While painting: the current record, page number (from 1) and the run's date.
    const QVariantMap& registroAtual() const;
    QVariant valor(const QString& campo) const { return registroAtual().value(campo); }
    int paginaAtual() const { return m_paginaAtual; }
    // In a group band: the sum of a numeric field over the records of the current group.
    Dinheiro somaGrupo(const QString& campo) const;
    int quantidadePaginas();

    // Paints one page (from 1) scaled into `alvo` of the painter's device.
    void desenhaPagina(QPainter& p, int pagina, const QRectF& alvo);
    // Every page as an image at `dpi`.
    QImage imagemPagina(int pagina, int dpi = 96);
    // The whole report as a PDF file; false with `erro` when it cannot be written.
    bool gravaPdf(const QString& arquivo, QString* erro = nullptr);
    // The texts of one page, top to bottom, those of one band on one line (tab between them).
    QStringList textosPagina(int pagina);
    // The whole report as RTF of its pages' texts, a page break between pages.
    bool gravaRtf(const QString& arquivo, QString* erro = nullptr);
    // The whole report as an .xlsx workbook: one row per text line of the pages, one cell per
    // text of the line, amounts ("1.000,00") as numbers.
    bool gravaXlsx(const QString& arquivo, QString* erro = nullptr);

    // Several reports as one document: `seguinte`'s pages come after this one's (and after
    // those appended before it), in the same preview, print and files.
    void anexa(std::shared_ptr<RelatorioBandas> seguinte) { m_anexos << std::move(seguinte); }

    // The page size as laid out (turned when landscape).
    QSizeF pagina() const;

private:
    double lado(double m) const { return m < 0 ? margem : m; }
    struct Colocacao { int banda; int registro; double y; double altura; int inicioGrupo = -1; };
    void pagina_();
    double alturaBanda(Banda& b, QPainter* medidor) const;
    void desenhaBanda(QPainter& p, Banda& b, double y, double largura);
    bool executaEvento(Banda& b);

    int paginasProprias();
    // The appended report holding document page `pagina`, and that page's number in it.
    RelatorioBandas* donoDaPagina(int& pagina);

    std::deque<Banda> m_bandas;  // a deque never moves its elements on growth
    QList<std::shared_ptr<RelatorioBandas>> m_anexos;
    QList<QVariantMap> m_registros;
    QList<QList<Colocacao>> m_paginas;
    bool m_paginado = false;
    int m_registroAtual = -1;
    int m_paginaAtual = 0;
    int m_inicioGrupo = -1;
};

// The preview of the window layer (QPrintPreviewDialog, printing on QPrinter), modal; true when
// the report was printed or exported from it (a closed preview gives false, and so does a
// generation `antesDeGerar` refused: the preview then does not open). Tests install their
// own (one that returns nothing counts as closed); without one, nothing is shown.
using VisualizadorRelatorio = std::function<bool(RelatorioBandas&)>;
void DefineVisualizadorRelatorio(std::nullptr_t);
void DefineVisualizadorRelatorio(VisualizadorRelatorio v);
template <class F>
    requires std::is_void_v<std::invoke_result_t<F&, RelatorioBandas&>>
void DefineVisualizadorRelatorio(F f)
{
    DefineVisualizadorRelatorio(VisualizadorRelatorio([f = std::move(f)](RelatorioBandas& r) mutable {
        f(r);
        return false;
    }));
}
bool VisualizaRelatorio(RelatorioBandas& r);
// Printing on a printer chosen in Qt's print dialog (which also prints to a PDF file); false
// when it was cancelled or failed. Tests install their own; without one, nothing is printed.
using ImpressoraRelatorio = std::function<bool(RelatorioBandas&)>;
void DefineImpressoraRelatorio(ImpressoraRelatorio i);
bool ImprimeRelatorio(RelatorioBandas& r);
