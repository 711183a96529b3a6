#pragma once
// The duplicata layouts: text forms as rows of one table read by one writer, and the full draft.

#include "documents/duplicata/EmissaoDuplicata.h"

#include <functional>

// What a field of a text layout prints.
enum class ConteudoCampo {
    Texto,          // the row's fixed text
    Controle,       // the layout's control character
    DataEmissao,    // Data_Emi
    ValorNota,      // Valor_Nota, pattern
    Nota,           // Nota as stored, or in the pattern
    Valor,          // Valor, pattern
    Duplicata,      // title number
    Vencimento,     // TextoVencimento
    VencimentoCurto,  // TextoVencimento 1-6 + 9-10 (dd/mm/yy)
    PercDesconto,   // Per_Desc "%5.2f" + "%"
    ValorDesconto,  // Per_Desc × Valor / 100, pattern
    DataDesconto,   // DataLimiteDesconto
    JurosDia,       // pattern
    NomeCliente,
    CodigoCliente,  // the title's Cod_Clifor, pattern ("%6.6d" unless given)
    Rua,            // street composition S1..S6 (`fatia` holds its number)
    Logradouro, Numero, Complemento, Bairro, Cidade, Estado, Cep,
    PracaCidade,    // trimmed city + the row's text + CidadePraca
    PracaEmitente,  // trimmed city + the row's text + the issuer's city
    Cnpj,
    InscEstadual,
    Extenso,        // words de..ate
    CepRascunho,    // "CEP : " (billing) or "CEP: " (main) + postcode
    Vendedor,       // Cod_Vend1
    PercSemSinal,   // Per_Desc "%5.2f" without "%"
    CidadeAparada,  // trimmed city
    CidadeCep,      // city + " - " + postcode
    CidadePraca,    // the row's text + CidadePraca
    PracaInteira,   // untrimmed city + the row's text + CidadePraca
    PracaInvertida, // CidadePraca + the row's text + city
    PracaPagamento, // PracaPagamento + the row's text + CidadePraca
    PracaOuIgual,   // trimmed city alone when it is CidadePraca, else + the row's text + CidadePraca
    OrdemCompra,    // "O.C.: " + the invoice's Oc_DoClie, when filled
    Telefone,       // DDDFone1 + Telefone1
    DiaEmissao,     // "%2.2d"
    MesEmissao,     // NomeMes, 9 characters
    AnoEmissao,     // last digit of the year
};

enum class CondicaoCampo { Sempre, Desconto, Juros, Cobranca, Principal };

struct CampoModelo {
    int linha = 0;
    int coluna = 0;
    ConteudoCampo conteudo = ConteudoCampo::Texto;
    const char* texto = nullptr;   // fixed text or prefix (Texto, Praca*)
    const char* padrao = nullptr;  // number pattern
    CondicaoCampo condicao = CondicaoCampo::Sempre;
    int de = 0, ate = 0;           // Extenso slice; Rua: composition number
};

enum class AvisoModelo { Nenhum, Antes, Depois };

struct ModeloTexto {
    QList<int> codigos;
    int linhas = 36;
    int colunas = 80;
    char controle = 18;            // 0: none
    AvisoModelo aviso = AvisoModelo::Nenhum;
    bool soPrincipal = false;      // main address only
    QList<CampoModelo> campos;
};

// The simple draft's rows (ImprimeDuplicataRascunho).
const ModeloTexto& ModeloRascunho();
// The customer form of a layout code, or nullptr.
const ModeloTexto* ModeloTextoDoCodigo(int codigo);

// Writes one title on its form: the page set up, output opened (unless TerminalServer),
// prompts, the fields, the page written and the output closed (unless TerminalServer).
void ImprimeModeloTexto(const ModeloTexto& m, const ContextoDuplicata& c);

// The full draft, two to a 66-line page, NumeroCopias copies; `paginaFechada` runs after each
// page's output closed (never with TerminalServer on, where the emission closes it).
void ImprimeDuplicataCompleta(const ContextoDuplicata& c, int edicao, const std::function<void()>& paginaFechada);
// Writes the half-filled last page of the full draft; true when one was written.
bool FechaDuplicataCompleta(int edicao);
