#include "core/GuardaOperacao.h"

#include "core/BaseDados.h"

GuardaOperacao::GuardaOperacao(BaseDados& base, QString* erro, Modo modo) : m_base(base)
{
    if (modo == JuntaOuAbre && m_base.emOperacao()) {
        m_ativa = true;
        return;
    }
    m_ativa = m_propria = m_base.iniciaOperacao(erro);
}

GuardaOperacao::~GuardaOperacao() { desfaz(); }

bool GuardaOperacao::confirma(QString* erro)
{
    if (!m_ativa)
        return false;
    if (!m_propria)
        return true;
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
