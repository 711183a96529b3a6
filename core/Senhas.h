#pragma once
// Passwords of access codes and users: stored as salted slow hashes (Argon2id), never in
// clear. The hash is made of the text the matching rule compares, so the rule still holds.

#include <QString>

enum class RegraSenha {
    Exata,    // the text as typed
    Acesso,   // access-code passwords: trimmed, upper case
    Usuario,  // user passwords: upper case, blanks kept
};

// Size of a password field that holds a hash.
constexpr int TamanhoCampoSenha = 128;

// The text a rule compares.
QString FormaComparadaSenha(const QString& senha, RegraSenha regra = RegraSenha::Exata);

// The stored form of a password: "" for an empty or blank one (no password), else the hash of
// its compared form. `ok` is false when the hash could not be made (nothing may be stored).
QString HashSenha(const QString& senha, RegraSenha regra = RegraSenha::Exata, bool* ok = nullptr);

// True when the typed text matches the stored value: a hash made by HashSenha, or the clear text
// of an older installation, compared under the same rule. An empty stored value matches an
// empty or blank typed text only.
bool ConfereSenha(const QString& digitada, const QString& armazenada,
                  RegraSenha regra = RegraSenha::Exata);

// True when the stored value is a hash made here.
bool SenhaEhHash(const QString& armazenada);

// True when a stored value should be replaced by a new hash after a successful check: clear
// text, or a hash made with older parameters.
bool SenhaPrecisaNovoHash(const QString& armazenada);
