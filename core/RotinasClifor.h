#pragma once
// Library routines on customer, bank and title data shared by several subsystems: the simple
// receipt, the CNPJ and state registration lookups, the cheque or card entry of a settlement,
// the municipality code, customers created from imported data, the bank delete guard and the
// open balance counted against the credit limit.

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

// The values of a cheque or card entry, by name, so that no two arguments can be swapped.
struct DadosChequeCartao {
    int filial = 0;
    int codBanco = 0;
    int codClifor = 0;
    int numNota = 0;
    QString numCheque;
    QString documento;
    QString sistema;
    Dinheiro valor;
};
// The entry window TfoInformaPrevCaixa (installed by the window layer; tests install their own):
// shown modally on the pre-filled row; the confirmed row, or nullopt when cancelled.
using JanelaChequeCartao = std::function<std::optional<QVariantMap>(const QVariantMap& linha)>;
void DefineJanelaChequeCartao(JanelaChequeCartao janela);
// The pre-filled Cheque.DB row of an entry (issue and due date today, store LojaEmpresa).
QVariantMap LinhaChequeCartao(const DadosChequeCartao& d);
// Opens the cheque/card entry on a pre-filled Cheque.DB row; returns the confirmed row
// (field -> value), NOT saved; std::nullopt when the user cancelled.
std::optional<QVariantMap> RegistraChequeCartao(const DadosChequeCartao& d);
// Writes a confirmed row into Cheque.DB inside the caller's open transaction.
bool GravaChequeCartao(BaseDados& base, const QVariantMap& linha, QString* erro);

// coMunicipio of the city in the state (both compared in upper case); empty when not found.
QString CodigoMunicipio(const QString& cidade, const QString& uf);

// The imported data of GravaClifor, in the customer's own field names.
struct DadosGravaClifor {
    QString Nome, Fantasia, CGC, Insc_est, Endereco, Numero, Bairro, Cidade, Estado, Cod_CepEnd;
    QString CodPais;  // ignored: the country is always "1058"
    QString Telefone1, Fax, Telefone2, E_mail, DDDFone1, DDDFone2, DDDFax;
};
// Creates or updates the customer (branch, system "0"/"1", code). An empty code takes the next
// free code of the class's range; false with a message when none is left or a write fails.
// `codigoGravado` receives the code used.
bool GravaClifor(const QString& filial, const QString& sistema, const QString& codigo,
                 const DadosGravaClifor& dados, int* codigoGravado = nullptr);
// The same write inside the caller's operation (the caller commits or undoes it); false with
// the message in `erro`, nothing shown.
bool GravaCliforNaOperacao(BaseDados& base, const QString& filial, const QString& sistema, const QString& codigo,
                           const DadosGravaClifor& dados, int* codigoGravado, QString* erro);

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
