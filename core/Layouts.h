#pragma once
// Window placement and grid column files under the installation's "ini" folder, the
// configurable column report with its "RelCfg" layouts, the export type choice and the
// temporary print folders.

#include <QList>
#include <QString>
#include <QStringList>
#include <optional>

class QAbstractItemModel;

// DiretorioIni (installation + "/ini/"), set and created when empty.
QString DiretorioIniPronto();
// DiretorioRelCfg (installation + "/RelCfg/"), set and created.
QString DiretorioRelCfgPronto();
QString ArquivoPosicaoForm(const QString& nomeJanela);   // DiretorioIni + name + ".ini"
QString ArquivoColunasGrid(const QString& nomeGrid);     // DiretorioIni + name + ".ini"
QString ArquivoRelCfg(const QString& nomeLayout);         // DiretorioRelCfg + name + ".cfg"

// One grid column as saved: in display order.
struct ColunaLayout {
    QString campo;    // the model column's field name
    QString titulo;
    int largura = 64; // pixels
    bool visivel = true;
    bool operator==(const ColunaLayout&) const = default;
};

bool GravaColunas(const QString& arquivo, const QList<ColunaLayout>& colunas);
// nullopt when the file is missing or unreadable.
std::optional<QList<ColunaLayout>> LeColunas(const QString& arquivo);
// The saved columns of a grid with `colunasDoGrid` columns; a file whose column count differs
// (the grid's design changed) or that cannot be read is deleted. Never shows an error.
std::optional<QList<ColunaLayout>> ColunasGravadasGrid(const QString& arquivo, int colunasDoGrid);

// Column of the configurable report: model column, title, width in pixels.
struct ColunaRelatorio {
    int coluna = 0;
    QString titulo;
    int largura = 64;
};
// Positions of the columns on the line: from 1, each advancing by its width div 6.
QList<int> PosicoesColunas(const QList<ColunaRelatorio>& colunas);
// Prints the model's rows with these columns through the text-print engine (print-mode
// dialog, "Confirma Emissao", progress, header every LinhasPorPagina - 5 lines).
void ImprimeRelatorioConfiguravel(const QString& titulo, const QAbstractItemModel& dados,
                                  const QList<ColunaRelatorio>& colunas);

// Entries offered for the allowed extensions text (".Pdf .Rtf .Xls"), PDF, XLS, RTF, HTML order.
QStringList OpcoesExportacao(const QString& permitidos);
// Asks the format and sets ExtensaoExportacao (".Pdf", ".Xls", ".Rtf", ".Html"; empty when none).
void EscolheExtensaoExportacao(const QString& permitidos);

// DiretorioImpTmp, DiretorioImpTmpTS and DirImpTmpCliente from ConfigNorvel.ini and the
// branch parameter "DirImpTmp".
void CarregaDiretoriosImpressao();
