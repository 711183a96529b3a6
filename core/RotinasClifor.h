#pragma once
// Library routines on customer, bank and title data shared by several subsystems: the simple
// receipt, the CNPJ and state registration lookups, the municipality code, the bank delete guard
// and the open balance counted against the credit limit.

#include "core/Dinheiro.h"

#include <QDate>
#include <QString>
#include <QVariantMap>
#include <functional>
#include <memory>
#include <optional>

class BaseDados;
class RelatorioBandas;

// The simple receipt: a one-band report, previewed modally.
void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor);
// The same receipt, built but not shown (tests render it).
std::unique_ptr<RelatorioBandas> MontaRecibo(const QString& data, const QString& pagador,
                                             const QString& declarante, const QString& documento,
                                             const QString& vencimento, const QString& valor);

// What the CNPJ lookup window writes into the customer's boxes when the user copies its data.
struct DadosCnpj {
    QString cnpj, nome, endereco, numero, complemento, bairro, cep, cidade, estado;
};
// Writes the copied values into the caller's nine boxes (CNPJ, name, street, number, complement,
// district, postcode, town, state); called on each copy, the window staying open.
using MarcaDadosCnpj = std::function<void(const DadosCnpj& dados)>;
// The CNPJ lookup window (installed by the window that implements it): shown modally with the
// CNPJ, whether its copy button shows, and where that button writes.
using JanelaConsultaCnpj = std::function<void(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca)>;
void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela);
// Opens the lookup when the text has exactly 14 characters and a window is installed; true when
// it opened. The caller's boxes change only through `marca`.
bool ConsultaCnpj(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca);

// coMunicipio of the city in the state (both compared in upper case); empty when not found.
QString CodigoMunicipio(const QString& cidade, const QString& uf);

// Opens the state's registration lookup page (setting [Sintegra] of the installation's xeva.ini,
// http or https only) through the desktop; an unknown state or no setting does nothing.
void AbreSintegra(const QString& uf);
// The configured address of a state, empty when none or not http/https.
QString EnderecoSintegra(const QString& uf);
// How an address is opened (the window layer installs QDesktopServices; tests their own).
void DefineAbridorEndereco(std::function<bool(const QString& endereco)> abridor);

// A configured web page (http or https with a host) opened through the same opener; anything
// else is refused and nothing starts.
bool EnderecoWebValido(const QString& endereco);
bool AbreEnderecoWeb(const QString& endereco);

// False, after the message, when settlements or titles of the branch use the bank.
bool PodeExcluirBanco(int filial, int codBanco);

// Open amount of the customer's receivable titles counted against his credit limit; the titles
// of `numNota` count 0 (0: no invoice is left out); the customer of `filial` (-1: the current branch).
Dinheiro SaldoLimiteCredito(int codClifor, int numNota, int filial = -1);
