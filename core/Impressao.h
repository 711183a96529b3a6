#pragma once
// Text-print engine: the page buffer of character cells, the page state shared with every
// listing, and the routines that open the output, place text, write a page and close it.
// Pages go out byte for byte in Windows-1252: one byte per cell character.

#include "core/Formata.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>
#include <functional>

// Printer control characters.
inline constexpr char ImpSI = 15;   // condensed
inline constexpr char ImpDC2 = 18;  // normal width
inline constexpr char ImpSUB = 26;  // a cell holding only SUB ends its line
inline constexpr char ImpESC = 27;

// Engine state (LinhaAtual, NumeroPagina, ImpressoraEscolhida and PortaImpressao are session
// fields, see DadosSessao.h).
struct EstadoImpressao {
    static constexpr int MaxLinhas = 5000;
    static constexpr int MaxColunas = 300;

    int TamanhoPagina = 66;      // buffer lines written per page
    int ColunasPagina = 80;      // cells joined per line; header width
    char TipoImpressao = 'T';    // 'T' text, 'G' graphic
    char DestinoImpressao = 'I'; // 'I' port, 'V' preview file, 'T' remote-desktop file
    char OrientacaoPapel = 'R';  // 'R' portrait, 'P' landscape (graphic only)
    QString PrefixoImpressao = QString(QChar(ImpDC2));
    int LinhasPorPagina = 0;     // chosen in the dialog; 0 until first shown
    int PaginaInicial = 0;       // page number the next header takes, when not 0
    bool ImprimeFolha = false;   // next header prints "FOLHA:"
    QString DirImpTmpCliente;    // remote-desktop client folder for print files
};

EstadoImpressao& Impressao();

// The routines of a listing.
void EscolheImpressora();
void AbreImpressao();
void LimpaPagina();
void ImprimeCabecalho(const QString& titulo, const QString& subtitulo);
void CabecalhoPadrao(const QString& titulo, const QString& subtitulo);  // composes only
void ImprimeTexto(int linha, int coluna, const QString& texto);
// The same with bytes already in Windows-1252 (a Formata field): copied into the cells as they are.
void ImprimeBytes(int linha, int coluna, QByteArrayView bytes);
void DescarregaPagina();
// The current page output `copias` times (at least once), counted as one page.
void DescarregaPaginaCopias(int copias);
void FechaImpressao();

// A banded report's pages into the graphic output of the run in progress (between AbreImpressao
// and FechaImpressao in graphic mode), after the pages already there; false when it failed.
class RelatorioBandas;
bool SaidaGraficaAberta();
bool ImprimeNaSaidaGrafica(RelatorioBandas& r);

// True once an output failed in the current listing, or the clerk cancelled its printer choice:
// nothing more is written until the next AbreImpressao. A failure's message was shown; a cancel
// shows none and ImpressaoCancelada tells it apart.
bool ImpressaoFalhou();
bool ImpressaoCancelada();

// Direct use of the buffer (listings shown on screen) and of the output (cheque printer).
QString LinhaBuffer(int linha);          // cells 1..ColunasPagina joined
QString CelulaBuffer(int linha, int coluna);
bool EscreveImpressao(const QByteArray& bytes);  // straight to ArquivoImpressao

// Print file name "TMP" + day number + time fraction, without ".IMP".
QString NomeArquivoImpressao(const QDateTime& momento);
// Real folder of local print files (DiretorioImpTmp; default: ImpTmp under the installation).
// Empty, after a message, when the configured text cannot be used.
QString PastaImpressaoLocal();
// Real folder of remote-desktop print files: the configured client root + DirImpTmpCliente.
// Empty, after a message, when no root is configured or the folder would leave it.
QString PastaImpressaoCliente(const QString& dirCliente);

// Sends a finished print file, bytes unchanged, to a port (device file or print queue).
// False after one message when it fails.
bool EnviaArquivoParaPorta(const QString& arquivo, const QString& porta);

// Printer entries for the dialogs: the lines of Printers.txt in the installation folder when
// it exists, else the given system queues. Each entry is also its port.
QStringList ListaImpressoras(const QStringList& filasDoSistema, bool* doArquivo = nullptr);

// Text of a print file as printed: prefix, ESC sequences and other control bytes take no
// column; decoded from Windows-1252.
QString TextoVisualizacao(const QByteArray& bytes);

// Clock of headers and file names (tests fix it); nullptr restores the system clock.
void DefineRelogioImpressao(std::function<QDateTime()> relogio);
// That clock's time (listings that write their own header).
QDateTime AgoraImpressao();

// Back to the start-of-run state (tests): state, buffer and output.
void ReiniciaImpressao();
