/*
 * Collects the outcome of a batch run and shows it as one report when the run ends. The
 * RelatorioExecucao constructor saves the current Interacao, starts its progress when a total is
 * given, and installs itself as the current interaction. From then on, messages, warnings and
 * errors raised during the run become report lines, while questions go through to the saved
 * interaction. Callers name the current item and count done, refused, ignored and untried entries
 * with their amounts. termina, or the destructor, reinstalls the saved interaction, ends the
 * progress and presents the summary with the lines.
 */
#include "core/RelatorioExecucao.h"

#include <QSet>

void ApresentaRelatorio(Interacao& i, const QString& titulo, const QString& resumo, const QStringList& linhas)
{
    // Uses the interaction's own report view when it has one; otherwise it sends one message with
    // the summary, a blank line and the lines.
    if (auto* m = dynamic_cast<MostraRelatorioExecucao*>(&i))
        m->relatorioExecucao(titulo, resumo, linhas);
    else
        i.mensagem(linhas.isEmpty() ? resumo : resumo + QStringLiteral("\n\n") + linhas.join(QLatin1Char('\n')), titulo);
}

Interacao::Resposta OkCancelaInterrompe(Interacao& i, const QString& texto, const QString& titulo, const QString& paraTodos,
                                        bool* todos)
{
    // The local flag lets callers pass no pointer, and in that case the "for all" text is dropped.
    // Interactions without interruption support get a plain OK/cancel, mapped to Sim or Nao.
    bool t = false;
    if (!todos)
        todos = &t;
    *todos = false;
    if (auto* p = dynamic_cast<PerguntaComInterrupcao*>(&i))
        return p->okCancelaInterrompe(texto, titulo, todos == &t ? QString() : paraTodos, todos);
    return i.okCancela(texto, titulo) ? Interacao::Resposta::Sim : Interacao::Resposta::Nao;
}

QString TextoInterrompido(int feito, int total, bool nadaGravado)
{
    if (nadaGravado)
        return QStringLiteral("Processamento interrompido pelo usuário: nada foi gravado.");
    // A negative total means the total was unknown, so only the done count is shown.
    return total >= 0 ? QStringLiteral("Processamento interrompido pelo usuário após %1 de %2.").arg(feito).arg(total)
                      : QStringLiteral("Processamento interrompido pelo usuário após %1.").arg(feito);
}

RelatorioExecucao::RelatorioExecucao(const QString& titulo, int total, const RotulosExecucao& rotulos)
    : m_real(&Interacao::atual()), m_titulo(titulo), m_total(total), m_rotulos(rotulos)
{
    if (total >= 0)
        m_real->iniciaProgresso(titulo, total);
    // termina reinstalls the interaction saved above.
    Interacao::define(this);
}

RelatorioExecucao::~RelatorioExecucao()
{
    if (!m_terminado)
        termina(QString());
}

void RelatorioExecucao::iniciaProgresso(const QString& titulo, int total)
{
    m_total = total;
    m_real->iniciaProgresso(titulo.isEmpty() ? m_titulo : titulo, total);
}

void RelatorioExecucao::item(const QString& referencia)
{
    m_item = referencia;
    // A new item starts with no line of its own, so a later refusal with no reason adds a default
    // line for it.
    m_itemComLinha = false;
}

bool RelatorioExecucao::avanca(int feito)
{
    // The last count is kept for the interruption text, and once interrupted, every later call
    // returns false.
    m_feito = feito;
    // A stop asked once all is done stops nothing.
    if (!m_interrompido && !m_terminado && m_total >= 0 && !m_real->avancaProgresso(feito) && feito < m_total)
        m_interrompido = true;
    return !m_interrompido;
}

void RelatorioExecucao::acrescenta(const QString& texto, int marca)
{
    // The current item prefixes the text; item A1 and text duplicated give "A1: duplicated".
    m_linhas.append({m_item.isEmpty() ? texto : m_item + QStringLiteral(": ") + texto, marca});
    m_itemComLinha = true;
}

void RelatorioExecucao::feito(Dinheiro valor, int quantos)
{
    m_feitos.n += quantos;
    m_feitos.total += valor;
}

// A reason always becomes a line. Without one, a default recusado or ignorado line is added only
// when the current item has no line yet, so an item already reported is not repeated.
void RelatorioExecucao::naoFeito(Soma& s, const QString& motivo, Dinheiro valor, int marca)
{
    ++s.n;
    s.total += valor;
    if (!motivo.isEmpty())
        acrescenta(motivo, marca);
    else if (!m_itemComLinha)
        acrescenta(&s == &m_recusados ? QStringLiteral("recusado") : QStringLiteral("ignorado"), marca);
}

void RelatorioExecucao::recusado(const QString& motivo, Dinheiro valor, int marca)
{
    naoFeito(m_recusados, motivo, valor, marca);
}

void RelatorioExecucao::ignorado(const QString& motivo, Dinheiro valor, int marca)
{
    naoFeito(m_ignorados, motivo, valor, marca);
}

void RelatorioExecucao::naoTentados(int quantos, const QString& motivo, Dinheiro valor)
{
    m_naoTentados.n += quantos;
    m_naoTentados.total += valor;
    if (!motivo.isEmpty())
        acrescenta(motivo);
}

void RelatorioExecucao::interrompidoSemGravar(int naoTentados)
{
    if (m_terminado)
        return;
    // The summary then says that nothing was written, and the untried count grows.
    m_interrompido = m_nadaGravado = true;
    m_naoTentados.n += naoTentados;
}

void RelatorioExecucao::conta(const QString& rotulo, int n)
{
    // Labels keep the order of their first use for the summary, and repeated labels add up.
    if (!m_contas.contains(rotulo))
        m_contasOrdem << rotulo;
    m_contas[rotulo] += n;
}

void RelatorioExecucao::nota(const QString& texto)
{
    m_notas << texto;
}

void RelatorioExecucao::resume(int marca, const QString& texto)
{
    m_resumidas.insert(marca, texto);
}

// A marked line whose mark has a summary text is replaced by that text once, where the first such
// line was; unmarked lines and marks with no summary stay as written. Example: three lines marked
// 2, with a summary for 2, give one summary line.
QStringList RelatorioExecucao::linhas() const
{
    QStringList r;
    r.reserve(m_linhas.size());
    QSet<int> resumidas;
    for (const Linha& l : m_linhas) {
        const auto i = m_resumidas.constFind(l.marca);
        if (l.marca == 0 || i == m_resumidas.cend())
            r << l.texto;
        else if (!resumidas.contains(l.marca)) {
            resumidas.insert(l.marca);
            r << *i;
        }
    }
    return r;
}

QString RelatorioExecucao::contagem(const QString& rotulo, const Soma& s) const
{
    QString t = rotulo + QStringLiteral(": ") + QString::number(s.n);
    // The amount is shown only when the labels ask for values and the total differs from a
    // default-constructed Dinheiro.
    if (m_rotulos.comValores && s.total != Dinheiro())
        t += QStringLiteral(" - total ") + s.total.formata();
    return t;
}

QString RelatorioExecucao::resumo(const QString& fim) const
{
    QStringList r;
    if (m_interrompido)
        r << TextoInterrompido(m_feito, m_total, m_nadaGravado);
    else if (!fim.isEmpty())
        r << fim;
    r << contagem(m_rotulos.feitos, m_feitos);
    // The not-done line always appears, with a breakdown only when something was not done.
    const int nao = m_recusados.n + m_ignorados.n + m_naoTentados.n;
    QString t = m_rotulos.naoFeitos + QStringLiteral(": ") + QString::number(nao);
    if (nao > 0) {
        t += QStringLiteral(" (") + contagem(QStringLiteral("recusados"), m_recusados) + QStringLiteral("; ")
             + contagem(QStringLiteral("ignorados"), m_ignorados);
        if (m_naoTentados.n > 0)
            t += QStringLiteral("; ") + contagem(QStringLiteral("não tentados"), m_naoTentados);
        t += QLatin1Char(')');
    }
    r << t;
    for (const QString& c : m_contasOrdem)
        r << c + QStringLiteral(": ") + QString::number(m_contas.value(c));
    r << m_notas;
    return r.join(QLatin1Char('\n'));
}

void RelatorioExecucao::termina(const QString& fim)
{
    // Runs once; the destructor calls it with no closing text when the caller has not.
    if (m_terminado)
        return;
    m_terminado = true;
    // The saved interaction is reinstalled before presenting, so the report goes to it and not
    // back into this run.
    Interacao::define(m_real);
    if (m_total >= 0)
        m_real->terminaProgresso();
    ApresentaRelatorio(*m_real, m_titulo, resumo(fim), linhas());
}

void RelatorioExecucao::mensagem(const QString& t, const QString&) { acrescenta(t); }
void RelatorioExecucao::aviso(const QString& t, const QString&) { acrescenta(t); }
void RelatorioExecucao::erro(const QString& t, const QString& ti)
{
    // Errors are both recorded and shown at once by the saved interaction.
    acrescenta(t);
    m_real->erro(t, ti);
}
bool RelatorioExecucao::confirma(const QString& t, const QString& ti) { return m_real->confirma(t, ti); }
bool RelatorioExecucao::okCancela(const QString& t, const QString& ti) { return m_real->okCancela(t, ti); }
Interacao::Resposta RelatorioExecucao::pergunta(const QString& t, const QString& ti) { return m_real->pergunta(t, ti); }
Interacao::Resposta RelatorioExecucao::okCancelaInterrompe(const QString& t, const QString& ti, const QString& paraTodos,
                                                           bool* todos)
{
    // After an interruption no more questions are asked.
    if (m_interrompido)
        return Resposta::Cancelar;
    const Resposta r = OkCancelaInterrompe(*m_real, t, ti, paraTodos, todos);
    // A cancel marks the run interrupted, unless the run has already ended.
    if (r == Resposta::Cancelar && !m_terminado)
        m_interrompido = true;
    return r;
}
std::optional<QString> RelatorioExecucao::pedeTexto(const QString& t, const QString& r, const QString& p)
{
    return m_real->pedeTexto(t, r, p);
}
std::optional<QString> RelatorioExecucao::pedeSenha(const QString& t, const QString& r) { return m_real->pedeSenha(t, r); }
int RelatorioExecucao::escolhe(const QString& t, const QString& r, const QStringList& o, int p)
{
    return m_real->escolhe(t, r, o, p);
}
bool RelatorioExecucao::selecaoMultipla(SelecaoMultiplaRegras& regras) { return m_real->selecaoMultipla(regras); }
void RelatorioExecucao::processaEventos() { m_real->processaEventos(); }

// A report inside the run (a routine that reports on its own): its lines join this one's.
void RelatorioExecucao::relatorioExecucao(const QString&, const QString& resumo, const QStringList& linhas)
{
    // The inner summary becomes one line, prefixed by the current item like any other line.
    acrescenta(resumo);
    for (const QString& l : linhas)
        acrescenta(l);
}
