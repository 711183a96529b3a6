#pragma once
// Customer address labels on sheets of labels, two per row, as a banded report: the sheet
// layouts are data; the rows are kept in memory, with blank rows before the first label so that
// a partly used sheet can be finished.

#include "documents/mailing/Etiquetas.h"

#include <QList>
#include <QString>
#include <memory>
#include <optional>

class BaseDados;
class RelatorioBandas;

// A sheet in millimetres.
struct LayoutFolhaEtiquetas {
    double larguraPapel, alturaPapel;
    double margemTopo, margemBase, margemEsquerda, margemDireita;
    double alturaLinha, larguraLinha;
    int pontosFonte;
    double larguraCampo, alturaCampo;
    double esquerda, direita;      // left edge of the left and the right label
    double topos[4];               // name, address line, district, postal line
};
const LayoutFolhaEtiquetas& LayoutFolhaVolbren();  // Letter, 10 rows
const LayoutFolhaEtiquetas& LayoutFolhaUlmo();     // A4, 7 rows

// A sheet row: the left and the right label (a missing one prints blank).
struct LinhaFolha {
    std::optional<DadosEtiqueta> esquerda, direita;
};

// The window's state: the rows, the position counter and the first selection.
class FolhaEtiquetas {
public:
    // At the first call only: n - 1 blank rows when the start row n > 1.
    void iniciaNaLinha(int n);
    bool primeiraSelecao() const { return m_primeira; }
    // One label in the next place: left of a new row, then right of the same row.
    void adiciona(const DadosEtiqueta& e);
    const QList<LinhaFolha>& linhas() const { return m_linhas; }

private:
    QList<LinhaFolha> m_linhas;
    int m_posicao = 0;
    bool m_primeira = true;
};

// The selection: every customer record with the name and code in range (bound), in name order.
bool SelecionaEtiquetasFolha(BaseDados& base, const QString& nomeIni, const QString& nomeFim, qint64 codigoIni,
                             qint64 codigoFim, QList<DadosEtiqueta>* etiquetas, QString* erro);

// The two computed lines of a label.
QString LinhaEnderecoFolha(const DadosEtiqueta& e);
QString LinhaCepFolha(const DadosEtiqueta& e);

// The report of the rows on the sheet.
std::unique_ptr<RelatorioBandas> RelatorioFolhaEtiquetas(const LayoutFolhaEtiquetas& l, const QList<LinhaFolha>& linhas);
