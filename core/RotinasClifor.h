#pragma once
// Library routines on customer and bank data shared by several subsystems: the municipality code,
// the state registration pages and the web pages opened through the desktop, the bank delete guard.

#include <QString>
#include <functional>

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
