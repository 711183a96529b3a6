#include "core/Interacao.h"

#include <QDebug>

namespace {
// Used before a window layer exists (command-line tools): messages go to the log,
// questions take the safe answer.
class InteracaoSilenciosa : public Interacao {
public:
    void mensagem(const QString& t, const QString&) override { qInfo().noquote() << t; }
    void aviso(const QString& t, const QString&) override { qWarning().noquote() << t; }
    void erro(const QString& t, const QString&) override { qWarning().noquote() << t; }
    bool confirma(const QString&, const QString&) override { return false; }
    bool okCancela(const QString&, const QString&) override { return false; }
    Resposta pergunta(const QString&, const QString&) override { return Resposta::Cancelar; }
    std::optional<QString> pedeTexto(const QString&, const QString&, const QString&) override { return std::nullopt; }
    std::optional<QString> pedeSenha(const QString&, const QString&) override { return std::nullopt; }
    int escolhe(const QString&, const QString&, const QStringList&, int) override { return -1; }
    void iniciaProgresso(const QString&, int) override {}
    bool avancaProgresso(int) override { return true; }
    void terminaProgresso() override {}
};

InteracaoSilenciosa g_silenciosa;
Interacao* g_atual = &g_silenciosa;
}

Interacao& Interacao::atual() { return *g_atual; }
void Interacao::define(Interacao* i) { g_atual = i ? i : &g_silenciosa; }
