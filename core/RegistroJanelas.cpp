/*
 * Holds each registry's factories by class name and a QPointer to each window it created. obtem
 * returns the live window or creates one through the factory, and abre and mostra hand the window
 * to the installed exibidor. atual returns the registry installed by defineAtual, or else the
 * static program one.
 */
#include "core/RegistroJanelas.h"

namespace {
// Not owned: whoever installs a registry keeps it alive until it resets this with nullptr.
RegistroJanelas* g_atual = nullptr;
}

RegistroJanelas& RegistroJanelas::programa()
{
    static RegistroJanelas r;
    return r;
}

RegistroJanelas& RegistroJanelas::atual()
{
    return g_atual ? *g_atual : programa();
}

void RegistroJanelas::defineAtual(RegistroJanelas* r) { g_atual = r; }

void RegistroJanelas::registra(const QString& classe, Fabrica fabrica)
{
    // Registering a class again replaces its factory; a window already created is kept.
    m_fabricas.insert(classe, std::move(fabrica));
}

bool RegistroJanelas::registrada(const QString& classe) const { return m_fabricas.contains(classe); }

QStringList RegistroJanelas::classes() const { return m_fabricas.keys(); }

QObject* RegistroJanelas::instancia(const QString& classe) const
{
    const auto i = m_janelas.constFind(classe);
    // QPointer becomes null when the window is destroyed, so a dead window yields nullptr; its
    // entry stays until obtem overwrites it.
    return i == m_janelas.constEnd() ? nullptr : i->data();
}

QObject* RegistroJanelas::obtem(const QString& classe)
{
    if (QObject* j = instancia(classe))
        return j;
    const auto f = m_fabricas.constFind(classe);
    // A registered but empty factory counts as no factory.
    if (f == m_fabricas.constEnd() || !*f)
        return nullptr;
    QObject* j = (*f)();
    // A factory that returns nullptr stores nothing, so the next call tries again.
    if (j)
        m_janelas.insert(classe, QPointer<QObject>(j));
    return j;
}

bool RegistroJanelas::abre(const QString& classe, Exibicao modo)
{
    QObject* j = obtem(classe);
    if (!j)
        return false;
    // Without an exibidor the window is created but not shown, and true is still returned.
    if (m_exibidor)
        m_exibidor(j, modo);
    return true;
}

bool RegistroJanelas::mostra(const QString& classe, Exibicao modo)
{
    QObject* j = instancia(classe);
    if (!j)
        return false;
    if (m_exibidor)
        m_exibidor(j, modo);
    return true;
}
