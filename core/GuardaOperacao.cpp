/*
 * Pairs each begin of an operation or savepoint on BaseDados with one commit or rollback at most.
 * The flags (m_ativa and m_propria, and Ponto's m_ativo) are cleared before the base is called, so
 * a second confirma or desfaz, or the destructor, does nothing more. A joined guard never commits
 * or rolls back. EscritaCurta opens its own operation when none was open, else a Ponto inside the
 * one it joined.
 */
#include "core/GuardaOperacao.h"

#include "core/BaseDados.h"

GuardaOperacao::GuardaOperacao(BaseDados& base, QString* erro, Modo modo) : m_base(base)
{
    // An open operation is joined: the guard is active but not its own, so confirma() returns true
    // and desfaz() leaves it alone.
    if (modo == JuntaOuAbre && m_base.emOperacao()) {
        m_ativa = true;
        return;
    }
    // A failed begin leaves both flags false, and ativa() reports it.
    m_ativa = m_propria = m_base.iniciaOperacao(erro);
}

GuardaOperacao::~GuardaOperacao() { desfaz(); }

bool GuardaOperacao::confirma(QString* erro)
{
    if (!m_ativa)
        return false;
    if (!m_propria)
        return true;
    // Cleared before the commit, so the destructor's desfaz does nothing after any commit, failed
    // or not.
    m_propria = false;
    m_ativa = false;
    return m_base.confirmaOperacao(erro);
}

void GuardaOperacao::desfaz()
{
    if (!m_propria)
        return;
    m_propria = false;
    m_ativa = false;
    m_base.desfazOperacao();
}

bool GuardaOperacao::conclui(bool ok, QString* erro)
{
    if (ok)
        return confirma(erro);
    desfaz();
    return false;
}

GuardaOperacao::Ponto::Ponto(GuardaOperacao& operacao, QString* erro) : m_base(operacao.m_base)
{
    // Without an active guard no savepoint is asked for.
    m_ativo = operacao.ativa() && m_base.iniciaEscrita(erro);
}

GuardaOperacao::Ponto::~Ponto() { desfaz(); }

bool GuardaOperacao::Ponto::confirma(QString* erro)
{
    if (!m_ativo)
        return false;
    m_ativo = false;
    return m_base.confirmaEscrita(erro);
}

void GuardaOperacao::Ponto::desfaz()
{
    if (!m_ativo)
        return;
    m_ativo = false;
    m_base.desfazEscrita();
}

EscritaCurta::EscritaCurta(BaseDados& base, QString* erro) : m_operacao(base, erro)
{
    // Only a joined guard needs the savepoint; its own operation already stands or falls whole.
    if (m_operacao.ativa() && !m_operacao.propria())
        m_ponto.emplace(m_operacao, erro);
}

bool EscritaCurta::ativa() const { return m_ponto ? m_ponto->ativo() : m_operacao.propria(); }

bool EscritaCurta::confirma(QString* erro) { return m_ponto ? m_ponto->confirma(erro) : m_operacao.confirma(erro); }

void EscritaCurta::desfaz()
{
    if (m_ponto)
        m_ponto->desfaz();
    else
        m_operacao.desfaz();
}
