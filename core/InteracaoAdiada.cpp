#include "core/InteracaoAdiada.h"

void MostraAvisosAdiados(const QList<AvisoAdiado>& avisos)
{
    for (const AvisoAdiado& m : avisos) {
        if (m.tipo == 0)
            Dialogo().mensagem(m.texto, m.titulo);
        else if (m.tipo == 1)
            Dialogo().aviso(m.texto, m.titulo);
        else
            Dialogo().erro(m.texto, m.titulo);
    }
}

InteracaoAdiada::InteracaoAdiada(bool repassaEventos) : m_real(&Interacao::atual()), m_repassaEventos(repassaEventos)
{
    Interacao::define(this);
}
InteracaoAdiada::~InteracaoAdiada() { restaura(); }

void InteracaoAdiada::restaura()
{
    if (m_real) {
        Interacao::define(m_real);
        m_real = nullptr;
    }
}

QList<AvisoAdiado> InteracaoAdiada::retira()
{
    restaura();
    QList<AvisoAdiado> r;
    r.swap(m_mensagens);
    return r;
}

void InteracaoAdiada::mensagem(const QString& t, const QString& ti) { m_mensagens.append({0, t, ti}); }
void InteracaoAdiada::aviso(const QString& t, const QString& ti) { m_mensagens.append({1, t, ti}); }
void InteracaoAdiada::erro(const QString& t, const QString& ti)
{
    m_erro = true;
    m_mensagens.append({2, t, ti});
}
bool InteracaoAdiada::confirma(const QString& t, const QString& ti) { return pergunta1(t, ti); }
bool InteracaoAdiada::okCancela(const QString& t, const QString& ti) { return pergunta1(t, ti); }
Interacao::Resposta InteracaoAdiada::pergunta(const QString& t, const QString& ti)
{
    pergunta1(t, ti);
    return Resposta::Cancelar;
}
std::optional<QString> InteracaoAdiada::pedeTexto(const QString& t, const QString& r, const QString&)
{
    pergunta1(r, t);
    return std::nullopt;
}
std::optional<QString> InteracaoAdiada::pedeSenha(const QString& t, const QString& r)
{
    pergunta1(r, t);
    return std::nullopt;
}
int InteracaoAdiada::escolhe(const QString& t, const QString& r, const QStringList&, int)
{
    pergunta1(r, t);
    return -1;
}
void InteracaoAdiada::processaEventos()
{
    if (m_repassaEventos && m_real)
        m_real->processaEventos();
}
bool InteracaoAdiada::pergunta1(const QString& t, const QString& ti)
{
    m_erro = true;
    m_mensagens.append({2, t, ti});
    return false;
}
