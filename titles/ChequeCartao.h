#pragma once
// The cheque or card row a settlement paid that way leaves in Cheque.DB: the entry window's
// pre-filled row and its write.

#include "core/Dinheiro.h"

#include <QString>
#include <QVariantMap>
#include <functional>
#include <optional>

class BaseDados;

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
