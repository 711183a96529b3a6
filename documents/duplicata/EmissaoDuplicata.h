#pragma once
// Duplicata emission: the titles of the branch chosen by the window's ranges, the values every
// layout prints, the layout of the branch, and the "emitted" mark of each title once its page
// went out.

#include "core/CabecalhoEmpresa.h"
#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"
#include "documents/EdicoesDocumentos.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <functional>

class BaseDados;

// The window's inputs, as typed.
struct EntradasEmissao {
    QString emissaoIni, emissaoFim;
    QString codigoInicial, codigoFinal;
    QString dupliInicial, dupliFinal = QStringLiteral("zzzzzzzzzz");
    QString aditivo;
    QString docInicial = QStringLiteral("0"), docFinal = QStringLiteral("999999");
    QString bancoIni = QStringLiteral("0"), bancoFim = QStringLiteral("99999999");
    QString juroMensal = QStringLiteral("0");
    QString numCopias = QStringLiteral("1");
    QString dataJur;
    bool rascunho = false;    // "Imprime Rascunho"
    bool completa = false;    // "Completa"
    bool aVista = false;      // "Imprime a Vista"
    bool comJuros = false;    // "Imprime Com Juros": inert, the words spell Valor
    bool soEmAberto = false;  // "So as em Aberto"
    bool reemissao = false;   // "Emitir já Emitidas"
};

// What a layout prints of one title. Rows use upper-case field names.
struct ContextoDuplicata {
    ChaveDuplicata chave;
    QVariantMap titulo;    // Duplicat.DB
    QVariantMap cliente;   // Clifor.DB; empty when missing (blank customer fields)
    QVariantMap nota;      // Notas.DB (layout 83)
    QString bancoAbrev;    // Banco.DB ABREV
    QString vendedorNome;  // VENDEDOR.DB NOME_VENDE
    DadosEmitente emitente;
    QString TextoVencimento;
    Dinheiro JurosDia;
    QString PracaPagamento = QStringLiteral("A MESMA");
    QDate DataLimiteDesconto;
    QString Extenso;
    int NumeroCopias = 1;
    QString CidadePraca;  // the branch setting, read once per run
};

// Values a layout reads of the title.
Dinheiro ValorTitulo(const ContextoDuplicata& c);
// Valor × Per_Desc% as every layout prints it; the out-of-range mark past the range.
Dinheiro ValorDescontoDuplicata(const ContextoDuplicata& c);
// Valor × monthly rate% / 30 cut to whole cents.
Dinheiro JurosDiaDuplicata(Dinheiro valor, Dinheiro taxaMensal);

struct ResultadoEmissao {
    int examinados = 0;
    int impressos = 0;            // titles handed to a layout
    QList<ChaveDuplicata> marcados;
    QStringList naoMarcados;      // held by another workstation
    bool fechaJanela = false;     // the layout codes that close the window
};

// Layout codes whose window closes after a run.
inline constexpr int ModelosFechamJanela[] = {8, 83, 95, 146, 153, 156};
// Layout code whose form prints the invoice's customer order number.
inline constexpr int ModeloLeNota = 83;
// Layout code whose customers registered as stores print as customer 1.
inline constexpr int ModeloLojasCliente1 = 134;

class EmissaoDuplicata {
public:
    explicit EmissaoDuplicata(BaseDados& base) : m_base(base) {}

    // "Andamento": the number of the title being examined.
    std::function<void(const QString&)> andamento;

    // "Gerar". False when an input does not convert or a read fails (message shown).
    bool gera(const EntradasEmissao& e, ResultadoEmissao* r = nullptr);

private:
    BaseDados& m_base;
};

// Stage "emissao" (core/Etapas.h), step "marcas": inside the transaction of an output's marks,
// before its commit.

// The text layouts (the simple draft and the customer forms) as data, written by one writer.
// True when `codigo` has one.
bool TemModeloTexto(int codigo);
// Codes of the dispatch that print text forms.
QList<int> CodigosModeloTexto();
