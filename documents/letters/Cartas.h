#pragma once
// The branch's letter templates (Cartas.db) and the collection letter printed from one of them
// to a customer: the text letter on the engine's page, edition 51's report letter, the notice
// level stamped on the customer's titles and the observations copied to the head office.

#include "core/CabecalhoEmpresa.h"
#include "documents/EdicoesDocumentos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <memory>

class BaseDados;
class RelatorioBandas;
class Tabela;
struct DadosSessao;

// Head office folder under the chain folder.
inline constexpr const char* PastaMatrizRede = "MATRIZ";

// Width of the template editor and of the printed template lines.
inline constexpr int ColunasTextoCarta = 75;

// Next template number: the last + 1 (1 in an empty registry); -1 with `erro`.
int ProximoCodigoCarta(BaseDados& base, QString* erro = nullptr);

// The template's lines as printed: each text line broken at word boundaries to 75 columns
// (where the editor wraps it), control characters dropped.
QStringList LinhasTextoCarta(const QString& conteudo);

struct CartaCliente {
    DadosEmitente filial;
    QString nome;          // customer's NOME
    qint64 codigo = 0;     // Cod_Clifor
    QString conteudo;      // the template's text
};

// The text letter: the print-mode dialog, one page of LinhasPorPagina lines by 80 (a longer
// letter goes on at the top of further pages). `hoje` dates edition 167's letter.
void ImprimeCartaTexto(const CartaCliente& carta, int edicao, const QDate& hoje);
// Line and column of every text of the text letter (tests and the printer share them).
struct ItemCarta {
    int linha;
    int coluna;
    QString texto;
};
QList<ItemCarta> ItensCartaTexto(const CartaCliente& carta, int edicao, char destino, const QDate& hoje);

// Edition 51's report letter (A4 portrait, 10 mm margins, 30 mm at the bottom).
std::unique_ptr<RelatorioBandas> RelatorioCarta(const CartaCliente& carta);

// A title of the letter's selection (its key inside the branch and system).
struct TituloCarta {
    qint64 cliente = 0;
    QString duplicata;
    QDate entrada;
};
// The titles of a customer due in the range (bound values), in due-date order, as rows for the
// window's grid (keys in upper case).
bool TitulosCarta(BaseDados& base, int filial, const QString& sistema, qint64 cliente, const QDate& de,
                  const QDate& ate, QList<QVariantMap>* linhas, QString* erro);

// Records a printed letter in one transaction: Seq_Cartas = `nivel` (1 to 5) on every title, and
// the customer row held in edit by `clifor` posted with its observations. Nothing written on
// failure (the customer row stays in edit).
bool GravaAvisoCarta(Tabela& clifor, int filial, const QString& sistema, const QList<TituloCarta>& titulos,
                     int nivel, QString* erro);

// Head office's customer table of the chain: drive of DiretorioEmpresa + chain folder + "MATRIZ".
QString PastaMatrizCarta(const DadosSessao& s, int edicao);
// Copies the two observations to the head office's row of the same branch and code (a missing
// row changes nothing). False with `erro` when the folder or the update fails.
bool CopiaObservacoesMatriz(const DadosSessao& s, int edicao, int filial, qint64 cliente, const QString& obs1,
                            const QString& obs2, QString* erro);
