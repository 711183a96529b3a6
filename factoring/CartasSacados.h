#pragma once
// The letters that tell the sacados their titles were sold to the branch: letter A for the
// titles of one aditivo, letter B for the aditivos of a period, each line placed on the text
// page; the sacado lists and title queries of the three letter windows.

#include "core/Dinheiro.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

class BaseDados;

// Letter B's third firm line names the state as the letters always did.
inline const QString SufixoCidadeCartaB = QStringLiteral("/RS - Fone/Fax:");
inline const QString CargoSignatarioPadrao = QStringLiteral("Socia-Gerente");

struct EnderecoCarta {
    QString nome, rua, complemento, bairro, cep, cidade, estado;
    int numero = 0;
};
// Street + ", " + number above 0 + " - " + complement when set.
QString EnderecoPessoa(const QString& rua, int numero, const QString& complemento);
// CEP as 00.000-000 + " - " + city + " - " + state.
QString LinhaCep(const QString& cep, const QString& cidade, const QString& estado);
// dd + " de " + month name + " de " + yyyy.
QString DataPorExtensoCarta(const QDate& d);

struct FirmaCarta {
    EnderecoCarta endereco;  // nome: the branch's name
    QString fone, banco, agencia, conta;
    QString signatario, cargo;  // edition 155, letter B
};

struct TituloCartaSacado {
    int codClifor = 0;
    QString duplicata;
    QDate emissao, vencimento;
    Dinheiro valor;
    QString contratante;  // letter B: the title's contratante's name
};

struct CartaSacado {
    EnderecoCarta sacado;
    QList<TituloCartaSacado> titulos;
    QString contratante;  // letter A: the aditivo's contratante
    QDate data;           // letter A: the aditivo's date; letter B: today
};

// One letter on the open print output; `perguntaEndereco` asks "Imprimir endereço do Sacado ?".
void ImprimeCartaA(const FirmaCarta& f, const CartaSacado& c, int copias);
void ImprimeCartaB(const FirmaCarta& f, const CartaSacado& c, int copias, bool comSignatario);

// The sacados (code, name) of an aditivo's titles in title order, each once.
QList<QPair<int, QString>> SacadosDoAditivo(BaseDados& base, int filial, const QString& codAditiv, int contratante);
// The same by the aditivo number alone (the edition menus' window).
QList<QPair<int, QString>> SacadosDoContrato(BaseDados& base, int filial, const QString& codAditiv);
// The sacados of the aditivos registered between two dates.
QList<QPair<int, QString>> SacadosDoPeriodo(BaseDados& base, int filial, const QDate& inicio, const QDate& fim);

struct PedidoCartas {
    enum Tipo { PorAditivo, PorContrato, PorPeriodo } tipo = PorAditivo;
    int filial = 0;
    QString codAditiv;
    int contratante = 0;
    QDate inicio, fim;
    QList<int> sacados;  // in list order
    int copias = 1;
    QDate hoje = QDate::currentDate();
};
// "OK": chooses the printer, opens the output, one letter per chosen sacado, closes it.
bool ImprimeCartasSacados(BaseDados& base, const PedidoCartas& p);
