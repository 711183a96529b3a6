#pragma once
// The dialogs of Interacao on screen: message boxes, input boxes, a choice list, a progress
// dialog and a run's report, with the program's own Portuguese button texts. While a progress
// dialog is up every other dialog opens above it.

#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"

#include <QPointer>

class QProgressDialog;
class QWidget;

class InteracaoQt : public Interacao, public MostraRelatorioExecucao, public PerguntaComInterrupcao {
public:
    InteracaoQt();
    ~InteracaoQt() override;

    void mensagem(const QString& texto, const QString& titulo = {}) override;
    void aviso(const QString& texto, const QString& titulo = {}) override;
    void erro(const QString& texto, const QString& titulo = {}) override;
    bool confirma(const QString& texto, const QString& titulo = {}) override;
    bool okCancela(const QString& texto, const QString& titulo = {}) override;
    Resposta pergunta(const QString& texto, const QString& titulo = {}) override;
    Resposta okCancelaInterrompe(const QString& texto, const QString& titulo, const QString& paraTodos, bool* todos) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo,
                                     const QString& padrao = {}) override;
    std::optional<QString> pedeSenha(const QString& titulo, const QString& rotulo) override;
    int escolhe(const QString& titulo, const QString& rotulo, const QStringList& opcoes,
                int padrao = 0) override;
    void iniciaProgresso(const QString& titulo, int total) override;
    bool avancaProgresso(int feito) override;
    void terminaProgresso() override;
    void processaEventos() override;
    bool selecaoMultipla(SelecaoMultiplaRegras& regras) override;
    void relatorioExecucao(const QString& titulo, const QString& resumo, const QStringList& linhas) override;

private:
    QPointer<QProgressDialog> m_progresso;
};
