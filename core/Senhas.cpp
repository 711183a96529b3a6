/*
 * Turns passwords into libsodium crypto_pwhash strings and checks typed text against such a hash
 * or against an older clear-text value. Each path first reduces the text to the form its
 * RegraSenha compares, so hashing and checking see the same text. All library calls wait on one
 * shared initialisation; if it fails, hashing reports failure and hash checks answer false.
 */
#include "core/Senhas.h"

#include <sodium.h>

#include <QByteArray>
#include <mutex>

namespace {

// Every string made by crypto_pwhash_str starts with this library prefix, which SenhaEhHash tests.
const QString kPrefixoHash = QString::fromLatin1(crypto_pwhash_STRPREFIX);
// The old fields held 20 characters at most: a longer text with the prefix is ours.
constexpr int kTamanhoCampoAntigo = 20;

bool iniciaSodium()
{
    static std::once_flag uma;
    static bool ok = false;
    // call_once runs sodium_init a single time even with concurrent callers; a negative result
    // means failure and stays for the process.
    std::call_once(uma, [] { ok = sodium_init() >= 0; });
    return ok;
}

}  // namespace

QString FormaComparadaSenha(const QString& senha, RegraSenha regra)
{
    switch (regra) {
    case RegraSenha::Acesso:
        return senha.trimmed().toUpper();
    case RegraSenha::Usuario:
        return senha.toUpper();
    case RegraSenha::Exata:
        break;
    }
    return senha;
}

QString HashSenha(const QString& senha, RegraSenha regra, bool* ok)
{
    if (ok)
        *ok = true;
    const QString forma = FormaComparadaSenha(senha, regra);
    // A blank compared form means no password: it is stored as an empty string and ok stays true.
    if (forma.trimmed().isEmpty())
        return QStringLiteral("");
    const QByteArray texto = forma.toUtf8();
    // crypto_pwhash_str writes a NUL-terminated ASCII string here, which fromLatin1 reads up to
    // the NUL.
    char saida[crypto_pwhash_STRBYTES];
    if (!iniciaSodium()
        || crypto_pwhash_str(saida, texto.constData(), static_cast<unsigned long long>(texto.size()),
                             crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE)
               != 0) {
        if (ok)
            *ok = false;
        return {};
    }
    return QString::fromLatin1(saida);
}

bool SenhaEhHash(const QString& armazenada)
{
    return armazenada.size() > kTamanhoCampoAntigo && armazenada.startsWith(kPrefixoHash);
}

bool ConfereSenha(const QString& digitada, const QString& armazenada, RegraSenha regra)
{
    const QString forma = FormaComparadaSenha(digitada, regra);
    if (SenhaEhHash(armazenada)) {
        if (!iniciaSodium())
            return false;
        const QByteArray hash = armazenada.toLatin1();
        const QByteArray texto = forma.toUtf8();
        return crypto_pwhash_str_verify(hash.constData(), texto.constData(),
                                        static_cast<unsigned long long>(texto.size()))
            == 0;
    }
    const QString guardada = FormaComparadaSenha(armazenada, regra);
    // An empty stored clear text is no password, so only an empty or blank typed text passes.
    if (guardada.trimmed().isEmpty())
        return forma.trimmed().isEmpty();
    const QByteArray a = forma.toUtf8();
    const QByteArray b = guardada.toUtf8();
    // Lengths are compared first because sodium_memcmp takes one length for both buffers; it
    // compares in constant time.
    return a.size() == b.size() && iniciaSodium() && sodium_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

bool SenhaPrecisaNovoHash(const QString& armazenada)
{
    // A blank stored value is no password, so there is nothing to rehash.
    if (armazenada.trimmed().isEmpty())
        return false;
    if (!SenhaEhHash(armazenada))
        return true;
    if (!iniciaSodium())
        return false;
    const QByteArray hash = armazenada.toLatin1();
    // Any nonzero result asks for a new hash.
    return crypto_pwhash_str_needs_rehash(hash.constData(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                                          crypto_pwhash_MEMLIMIT_INTERACTIVE)
        != 0;
}
