#pragma once
// Dialogs of a program without a screen (the second workstation of the tests, the benchmarks):
// messages go to stderr, confirmations are answered Yes, anything else is given up.

#include "core/Interacao.h"

#include <cstdio>

// A desk whose clerk says Yes to the confirmations and gives up on anything else.
class InteracaoConfirma : public Interacao {
public:
    void mensagem(const QString& t, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void aviso(const QString& t, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    void erro(const QString& t, const QString&) override { std::fprintf(stderr, "%s\n", qPrintable(t)); }
    bool confirma(const QString&, const QString&) override { return true; }
    bool okCancela(const QString&, const QString&) override { return false; }
    Resposta pergunta(const QString&, const QString&) override { return Resposta::Cancelar; }
    std::optional<QString> pedeTexto(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> pedeSenha(const QString&, const QString&) override { return std::nullopt; }
    int escolhe(const QString&, const QString&, const QStringList&, int) override { return -1; }
    void iniciaProgresso(const QString&, int) override {}
    bool avancaProgresso(int) override { return true; }
    void terminaProgresso() override {}
};
