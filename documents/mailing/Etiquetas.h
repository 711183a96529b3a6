#pragma once
#include "documents/EdicoesDocumentos.h"
// Customer address labels on continuous stock of a text printer: one label writer, the models
// as data (page size, labels per row, printer controls, the texts of each line). Each label, or
// each row of two labels, is one engine page.

#include <QDate>
#include <QList>
#include <QString>
#include <QVariantMap>
#include <functional>

class BaseDados;
class Formata;


// One label's data: the address chosen for it, the number as its integer.
struct DadosEtiqueta {
    qint64 codigo = 0;
    QString nome, rua, complemento, bairro, cep, cidade, estado, contato;
    qint64 numero = 0;
    QString numeroTexto;  // the number as stored ("" when empty)
    bool cobranca = false;
};
// From a Clifor.DB row (keys upper case): the billing address when `cobranca` and the customer
// has one, else the main address. Texts without control characters.
DadosEtiqueta EtiquetaDoCliente(const QVariantMap& clifor, bool cobranca = false);

// Choices of the window that the texts depend on.
struct OpcoesEtiqueta {
    QString aosCuidados;  // "Aos Cuidados" as typed
    int edicao = 0;
};

// A text of the label: at (linha, coluna) of the label, built into `f` from the data.
struct TextoEtiqueta {
    int linha;
    int coluna;
    std::function<void(Formata& f, const DadosEtiqueta& e, const OpcoesEtiqueta& o)> compoe;
};

struct ModeloEtiqueta {
    QString nome;
    int linhas = 6;       // TamanhoPagina
    int colunas = 60;     // ColunasPagina
    int porLinha = 1;     // labels in a row
    int largura = 0;      // a right label starts at column largura + 1
    bool controles = false;  // SI at 1/1 and ESC "2" at 1/5 of every page
    QList<TextoEtiqueta> textos;
    // The blanks that close each text of a left label (a right label has none).
    QList<int> brancosFinais;
};

// The models.
const ModeloEtiqueta& ModeloEtiquetaPadrao();       // "Padrão": 6 x 60
const ModeloEtiqueta& ModeloEtiqueta3Linhas();      // "3 Linhas": 4 x 105
const ModeloEtiqueta& ModeloEtiquetaAtraso();       // overdue label: 6 x 60
const ModeloEtiqueta& ModeloEtiqueta2Colunas63();   // two columns of 63: 6 x 118
const ModeloEtiqueta& ModeloEtiqueta2Colunas50();   // two columns of 50: 6 x 120
const ModeloEtiqueta& ModeloEtiqueta1Coluna50();    // one column of 50: 6 x 60

// Sets the engine's page to the model's size.
void PaginaDoModelo(const ModeloEtiqueta& m);
// Prints the labels through the open output: each row (porLinha labels) is cleared, filled and
// flushed; a last row with the left label only is flushed alone.
void ImprimeEtiquetas(const ModeloEtiqueta& m, const QList<DadosEtiqueta>& etiquetas, const OpcoesEtiqueta& o = {});

// "Etiquetas para clientes": the branch's customers from "Nome inicial" in name order, a name
// above "Nome final" (byte by byte) ending the walk; code range and state when typed. A customer
// whose Ativo is empty is stored active (at once) and labelled; an inactive one is skipped.
struct FiltroEtiquetas {
    int filial = 0;
    QString nomeIni, nomeFim;
    qint64 codigoIni = 0, codigoFim = 999999;
    QString estado;  // spaces removed; empty: any state
    bool cobranca = false;
};
bool EtiquetasClientes(BaseDados& base, const FiltroEtiquetas& f, QList<DadosEtiqueta>* etiquetas, QString* erro);

// Customers of the branch with an open receivable title of the same branch due in the range
// (bound values), in code order.
bool ClientesEmAtraso(BaseDados& base, int filial, const QDate& de, const QDate& ate, QList<QVariantMap>* clientes,
                      QString* erro);

// The two-column windows' selection: customers (Sistema "0", every branch) by name, code and
// salesperson ranges, state and last purchase when given, in name order.
struct FiltroEtiquetas2Colunas {
    QString nomeIni, nomeFim;
    qint64 codigoIni = 0, codigoFim = 999999;
    qint64 vendedorIni = 0, vendedorFim = 999999;
    QString estado;
    QDate ultimaCompra;       // invalid: any
    bool vendedorNaConsulta = true;  // false: tested per row, an empty salesperson counting as 0
};
bool Etiquetas2Colunas(BaseDados& base, const FiltroEtiquetas2Colunas& f, QList<DadosEtiqueta>* etiquetas,
                       QString* erro);
