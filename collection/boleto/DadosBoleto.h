#pragma once
// The data of the boleto being built: read by the number routines and every boleto layout.

#include "core/Dinheiro.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QList>
#include <QString>
#include <array>

struct DadosBoleto {
    // Of the run (the window's edits).
    double EncargoMensal = 0;      // Valor1, percent a month
    Dinheiro TaxaBancaria;         // Valor3
    int DiasProtestoBoleto = 0;    // Valor4
    Dinheiro Desconto;             // Valor7, percent (SICREDI, edition 150)
    Dinheiro Acrescimo;            // Valor5
    Dinheiro AcrescimoAbaixoDe;    // Valor6
    int CodigoFornecedor = 0;      // edCodClifor

    // Of the boleto (emptied after each one by LimpaDadosBoleto).
    Dinheiro JurosDiaTitulo;
    int TitulosNoBoleto = 0;
    std::array<QString, 4> ListaDocumentosBoleto;
    Dinheiro JurosDiaBoleto;
    Dinheiro ValorBoleto;
    QList<ChaveDuplicata> Titulos;  // every title of the boleto, the last one last

    // Of its last title and customer.
    QString LocalPagamento;
    QDate LimiteDescontoBoleto = QDate::currentDate();
    QDate DataVencimento;
    QString TipoVencimento;
    QDate DataEmissao;
    QString NumeroDocumento;
    Dinheiro PercentualDesconto;
    int CodigoSacado = 0;
    QString NomeSacado;
    QString EnderecoSacado;
    QString CgcSacado;
    QString FoneSacado;
    QString CepSacado, CidadeSacado, EstadoSacado;
    QString InscricaoSacado;
    QString Obs1, Obs2;
    int CodBanco = 0;              // the title's account (Cod_Banco)
    qint64 Nota = 0;               // the title's invoice number

    // Of the graphic boleto.
    QString NossoNumero, CodigoBarrasBoleto, LinhaDigitavel;

    // Customers already labelled in this run; emptied at every "Gerar".
    QList<int> ClientesEtiquetados;

    bool agrupado() const { return TitulosNoBoleto > 1; }
    // The slip's value x its discount percentage, cut to the cent. Empty when it leaves the money
    // range (a percentage far above 100): such slips are refused when they are gathered.
    std::optional<Dinheiro> descontoBoleto() const
    {
        const Dinheiro d = ValorBoleto.vezes(PercentualDesconto, Dinheiro::deInteiro(100), 2, Dinheiro::Arredondamento::Corte);
        if (d.foraDoLimite())
            return std::nullopt;
        return d;
    }
};
