#pragma once
// One business operation on a database, and the only way to open, commit or roll one back
// (BaseDados keeps them private). JuntaOuAbre: inside the caller's open operation it joins it
// (the caller's commit or rollback decides; confirma() and the end of scope leave it alone), else
// it opens its own. Propria: the routine commits on its own (or acts after its commit), so it
// opens its own and an open operation is refused. Its own operation is committed by confirma()
// and rolled back when the guard goes unconfirmed. A Ponto is a savepoint inside the guard's
// operation, the only kind of nested write there is. EscritaCurta (below) is a write that must
// stand or fall whole wherever it is called from.

#include <optional>

class BaseDados;
class QString;

class GuardaOperacao {
public:
    enum Modo { JuntaOuAbre, Propria };
    explicit GuardaOperacao(BaseDados& base, QString* erro = nullptr, Modo modo = JuntaOuAbre);
    ~GuardaOperacao();
    GuardaOperacao(const GuardaOperacao&) = delete;
    GuardaOperacao& operator=(const GuardaOperacao&) = delete;

    // False when its own operation could not begin (`erro` says why).
    bool ativa() const { return m_ativa; }
    bool propria() const { return m_propria; }
    // Its own: commits (a failed commit rolls back; `erro` says why). Joined: true.
    bool confirma(QString* erro = nullptr);
    // Its own, unconfirmed: rolls back now, before the end of scope.
    void desfaz();
    // The end of the work: confirma() when `ok`, desfaz() now when not. True when the work stands
    // (committed, or joined to the caller's); a failed commit says why in `erro`.
    bool conclui(bool ok, QString* erro = nullptr);

    // A part of the guard's operation (its own or the one it joined) that can fail alone:
    // confirma() keeps its work in the operation; unconfirmed, its work is undone at the end of
    // scope (or by desfaz()) and the operation goes on.
    class Ponto {
    public:
        explicit Ponto(GuardaOperacao& operacao, QString* erro = nullptr);
        ~Ponto();
        Ponto(const Ponto&) = delete;
        Ponto& operator=(const Ponto&) = delete;

        // False when the guard is not active or the savepoint could not be made.
        bool ativo() const { return m_ativo; }
        bool confirma(QString* erro = nullptr);
        void desfaz();

    private:
        BaseDados& m_base;
        bool m_ativo = false;
    };

private:
    BaseDados& m_base;
    bool m_ativa = false;
    bool m_propria = false;
};

// A short write of the data layer (a post, a counter, a batch of locks): outside an operation it
// is an operation of its own, committed by confirma(); inside one, a savepoint that can fail alone
// while the operation goes on. Unconfirmed, its work is undone at the end of scope.
class EscritaCurta {
public:
    explicit EscritaCurta(BaseDados& base, QString* erro = nullptr);
    EscritaCurta(const EscritaCurta&) = delete;
    EscritaCurta& operator=(const EscritaCurta&) = delete;

    // False when neither the operation nor the savepoint could begin (`erro` says why).
    bool ativa() const;
    bool confirma(QString* erro = nullptr);
    void desfaz();

private:
    GuardaOperacao m_operacao;
    std::optional<GuardaOperacao::Ponto> m_ponto;  // only inside the caller's operation
};
