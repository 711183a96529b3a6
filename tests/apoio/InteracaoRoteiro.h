#pragma once
// Scripted dialogs for tests: records every text shown or asked, answers from a script.
// Each record is "<kind>: <text>" with kind one of mensagem, aviso, erro, confirma,
// okCancela, pergunta, pedeTexto, pedeSenha, escolhe, selecaoMultipla. A run's report is each
// of its lines as "relatorio", then its summary as a "mensagem". A question with no scripted
// answer fails the test and takes the safe answer (No / Cancel).

#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"

#include <QStringList>
#include <QVariant>
#include <deque>
#include <functional>

class InteracaoRoteiro : public Interacao, public MostraRelatorioExecucao, public PerguntaComInterrupcao {
public:
    InteracaoRoteiro();   // installs itself as the current Interacao
    ~InteracaoRoteiro() override;  // restores the default

    // Answers, consumed in order by the questions: bool for confirma/okCancela,
    // Resposta for pergunta, QString (or std::nullopt via cancela()) for pedeTexto/pedeSenha,
    // int for escolhe.
    void responde(bool sim) { m_respostas.push_back(QVariant(sim)); }
    void responde(Resposta r) { m_respostas.push_back(QVariant::fromValue(static_cast<int>(r) + 1000)); }
    void responde(const QString& texto) { m_respostas.push_back(QVariant(texto)); }
    void responde(const char* texto) { responde(QString::fromUtf8(texto)); }
    void responde(int indice) { m_respostas.push_back(QVariant(indice)); }
    void cancela() { m_respostas.push_back(QVariant()); }
    // The fourth button of a run's question (the answer for this item and every later one).
    void respondeParaTodos() { m_respostas.push_back(QVariant(kParaTodos)); }
    // Answers of the multi-selection dialog, consumed in order: each acts on the rules as the
    // user would (search, add, confirm) and returns true when it confirmed.
    using RespostaSelecao = std::function<bool(SelecaoMultiplaRegras&)>;
    void respondeSelecao(RespostaSelecao r) { m_selecoes.push_back(std::move(r)); }
    // Adds the list rows of these codes and confirms.
    void escolheCodigos(const QStringList& codigos);
    // Called before each question is answered (a test can act "while the dialog is open").
    std::function<void(const QString& registro)> aoPerguntar;

    QStringList registro;   // every dialog, in order
    QStringList textos(const QString& tipo) const;  // texts of one kind
    bool respostasEsgotadas() const { return m_respostas.empty() && m_selecoes.empty(); }
    // A question without a scripted answer takes the safe answer without failing the test (a
    // walk over many windows that only checks each one does something).
    bool semRoteiroCancela = false;
    int progressos = 0;
    // The user presses "Cancelar" of the progress when it reaches this step (0: never).
    int cancelaNoPasso = 0;
    // Called as the progress moves, with the step (a test can act "while the run goes").
    std::function<void(int feito)> aoProgredir;

    void mensagem(const QString& t, const QString& titulo) override;
    void aviso(const QString& t, const QString& titulo) override;
    void erro(const QString& t, const QString& titulo) override;
    bool confirma(const QString& t, const QString& titulo) override;
    bool okCancela(const QString& t, const QString& titulo) override;
    // Recorded as "okCancela"; answered by a bool (OK / Cancel), a Resposta (Cancelar stops) or
    // respondeParaTodos().
    Resposta okCancelaInterrompe(const QString& t, const QString& titulo, const QString& paraTodos, bool* todos) override;
    Resposta pergunta(const QString& t, const QString& titulo) override;
    std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo, const QString& padrao) override;
    std::optional<QString> pedeSenha(const QString& titulo, const QString& rotulo) override;
    int escolhe(const QString& titulo, const QString& rotulo, const QStringList& opcoes, int padrao) override;
    void iniciaProgresso(const QString& titulo, int total) override;
    bool avancaProgresso(int feito) override;
    void terminaProgresso() override;
    bool selecaoMultipla(SelecaoMultiplaRegras& regras) override;  // recorded with its selection
    void relatorioExecucao(const QString& titulo, const QString& resumo, const QStringList& linhas) override;

private:
    static constexpr int kParaTodos = 2000;
    QVariant proxima(const QString& registroPergunta);
    std::deque<QVariant> m_respostas;
    std::deque<RespostaSelecao> m_selecoes;
};
