#pragma once
// The boleto run of the emission window: the selection of titles, the data of each boleto,
// grouping, the layout chosen, and the mark of the titles whose boleto came out.

#include "collection/boleto/BoletosTexto.h"
#include "collection/boleto/DadosBoleto.h"
#include "titles/Duplicatas.h"
#include "collection/EdicoesCobranca.h"

#include <QDate>
#include <QList>
#include <memory>

class BaseDados;
class TBoleto;

enum class OrdemBoleto { Cliente = 0, Emissao = 1, Vencimento = 2, Banco = 3 };

struct FaixasBoleto {
    OrdemBoleto ordem = OrdemBoleto::Emissao;
    QDate emissaoInicial, emissaoFinal, vencimentoInicial, vencimentoFinal;
    QString codigoInicial, codigoFinal;       // empty: "0" and "999999"
    QString duplicataInicial, duplicataFinal;
    QString documentoInicial, documentoFinal;
    QString bancoInicial, bancoFinal;
    QString fornecedor;                       // edCodClifor
    int layout = -1;                          // cbBanco
    bool agrupa = false;
    bool emitirJaEmitido = false;
    bool imprimirAVista = false;
};

// The layout item that has a graphic page, and its bank number ("" for none).
QString BancoGraficoBoleto(int layout);

class GeraBoletos {
public:
    explicit GeraBoletos(BaseDados& base);
    ~GeraBoletos();

    // "Gerar": false with "Falta escolher o banco" when no layout is chosen or with a message when no
    // title is in the ranges (before the printer is asked for), else true after the run.
    bool executa(const FaixasBoleto& f, const TmpValores& valores);

    // The boletos as gathered (tests read them); the titles marked.
    const QList<DadosBoleto>& boletos() const { return m_boletos; }
    const QList<ChaveDuplicata>& marcados() const { return m_marcados; }
    // The graphic page, made when first needed.
    TBoleto& pagina();
    // "Testar posicionamento" is asked once per opening of the window.
    bool perguntouPosicionamento = false;

    // Adds the current title of the selection (a row of the title and its customer).
    // False when the title's interest a day leaves the money range.
    [[nodiscard]] static bool PreparaDadosBoleto(DadosBoleto& d, const QVariantMap& titulo, const QVariantMap& cliente, int edicao);
    static void LimpaDadosBoleto(DadosBoleto& d);

private:
    bool selecionaEAgrupa(const FaixasBoleto& f);
    bool imprimeGrafico(DadosBoleto& d, const QString& banco);
    BaseDados& m_base;
    DadosBoleto m_dados;
    QList<DadosBoleto> m_boletos;
    QList<EnderecoEtiqueta> m_etiquetas;
    QList<ChaveDuplicata> m_marcados;
    std::unique_ptr<TBoleto> m_pagina;
};
