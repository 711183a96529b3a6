#pragma once
// How domain routines talk to the user. The window layer installs a Qt version;
// tests install a scripted one that records every text and answers from a script.

#include <QString>
#include <QStringList>
#include <optional>

class SelecaoMultiplaRegras;

class Interacao {
public:
    enum class Resposta { Sim, Nao, Cancelar };

    virtual ~Interacao() = default;

    virtual void mensagem(const QString& texto, const QString& titulo = {}) = 0;  // information, OK
    virtual void aviso(const QString& texto, const QString& titulo = {}) = 0;     // warning, OK
    virtual void erro(const QString& texto, const QString& titulo = {}) = 0;      // error, OK
    virtual bool confirma(const QString& texto, const QString& titulo = {}) = 0;  // Yes / No
    virtual bool okCancela(const QString& texto, const QString& titulo = {}) = 0; // OK / Cancel
    virtual Resposta pergunta(const QString& texto, const QString& titulo = {}) = 0; // Yes / No / Cancel
    // Input box; nullopt when cancelled.
    virtual std::optional<QString> pedeTexto(const QString& titulo, const QString& rotulo,
                                             const QString& padrao = {}) = 0;
    virtual std::optional<QString> pedeSenha(const QString& titulo, const QString& rotulo) = 0;
    // Index of the chosen item, or -1 when cancelled.
    virtual int escolhe(const QString& titulo, const QString& rotulo, const QStringList& opcoes,
                        int padrao = 0) = 0;

    // Progress of long work; avancaProgresso returns false when the user asked to stop.
    virtual void iniciaProgresso(const QString& titulo, int total) = 0;
    virtual bool avancaProgresso(int feito) = 0;
    virtual void terminaProgresso() = 0;

    // The multi-selection dialog over `regras`, modal; true when the user confirmed (the rules
    // then hold the result). The silent default cancels.
    virtual bool selecaoMultipla(SelecaoMultiplaRegras& regras)
    {
        (void)regras;
        return false;
    }

    // Lets pending window events run (the original's ProcessMessages); nothing in tests.
    virtual void processaEventos() {}

    static Interacao& atual();
    static void define(Interacao* i);  // nullptr restores the silent default
};

inline Interacao& Dialogo() { return Interacao::atual(); }
