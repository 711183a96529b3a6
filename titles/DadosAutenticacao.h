#pragma once
// What a settlement hands the authentication dialog (the strip and the second copy of its
// coupon, printed by documents/settlement), and how it opens it.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>

class BaseDados;

enum class ModoAutenticacao { Autenticacao, SegundaVia };

// What the settlement form hands the dialog.
struct DadosAutenticacao {
    ModoAutenticacao ModoInicial = ModoAutenticacao::Autenticacao;
    bool ModoFixo = false;
    // The settlement just taken.
    QString DuplicataBaixa;
    Dinheiro ValorBaixa;
    Dinheiro JurosBaixa;
    int OperadorBaixa = 0;
    // The title on the form.
    QString Duplicata;
    int Nota = 0;
    QDate Data_Ven;
    Dinheiro Valor;
    Dinheiro Saldo;
    int Loja = 0;  // store twin only
    // Its customer.
    int Cod_CliFor = 0;
    QString Nome, Endereco, Cod_CepEnd, Bairro, Cidade, Estado;
};

// Opens the dialog (the twin for the store form) on `dados`, modal, through the window registry.
void MostraDialogoAutenticacao(BaseDados& base, const DadosAutenticacao& dados, bool twin);
// What the dialog being opened reads: the data and the database it was given.
const DadosAutenticacao& DadosAutenticacaoPendentes();
BaseDados* BaseAutenticacaoPendente();
