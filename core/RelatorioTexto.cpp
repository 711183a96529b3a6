/*
 * Runs a character-cell listing to the printer or to the screen, and keeps its page state. roda()
 * sets up the run: the confirmation, prepara(), the printer dialog, the page size and the first
 * empty page. It then hands control to the subclass's corpo(), whose avanca(), texto() and campo()
 * calls all go through the same page-break tests. On the screen, each finished page is copied out
 * of the page buffer into m_linhasTela, and nothing is written to the printer. g_emExecucao lets
 * only one listing run at a time, and listagens() holds the registry that can be run by name.
 */
#include "core/RelatorioTexto.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"

namespace {
// Set for the whole of roda(). A second run started meanwhile (for instance from the events
// processed in progresso()) is refused instead of sharing the session's page state.
bool g_emExecucao = false;

QList<ListagemRegistrada>& listagens()
{
    static QList<ListagemRegistrada> l;
    return l;
}
}  // namespace

RelatorioTexto::~RelatorioTexto() = default;

RelatorioTexto::Resultado RelatorioTexto::executa() { return roda(false); }

RelatorioTexto::Resultado RelatorioTexto::executaTela() { return roda(true); }

RelatorioTexto::Resultado RelatorioTexto::roda(bool tela)
{
    if (g_emExecucao) {
        Dialogo().aviso(QStringLiteral("Aguarde o fim do relatório em andamento."));
        return Resultado::Falhou;
    }
    // Clears the flag on every return path below, including the early Recusado and Falhou returns.
    struct Guarda {
        Guarda() { g_emExecucao = true; }
        ~Guarda() { g_emExecucao = false; }
    } guarda;

    DadosSessao& s = Sessao();
    EstadoImpressao& e = Impressao();
    m_tela = tela;
    m_paginaIniciada = false;
    m_pedePagina = false;
    m_parado = false;
    m_linhasTela.clear();
    m_paginasTela = 0;

    // A screen run always asks first. A print run asks after the printer dialog only when
    // confirmaDepoisDoDialogo is set.
    const bool confirmaAntes = !confirmaDepoisDoDialogo || tela;
    const bool pergunta = tela ? confirmaNaTela : !semConfirmacao;
    if (confirmaAntes && pergunta && !Dialogo().confirma(QStringLiteral("Confirma Emissao")))
        return Resultado::Recusado;
    // prepara() runs after the first question and before the dialog, so a refused confirmation
    // never reads the parameters.
    if (!prepara())
        return Resultado::Falhou;
    if (!tela) {
        if (tipoImpressao)
            e.TipoImpressao = *tipoImpressao;
        if (prefixo)
            e.PrefixoImpressao = QString(QChar(*prefixo));
        EscolheImpressora();
        if (!confirmaAntes && pergunta && !Dialogo().confirma(QStringLiteral("Confirma Emissao")))
            return Resultado::Recusado;
    }
    // Falls back to 66 lines when the session holds no usable page length (zero or negative).
    if (e.LinhasPorPagina <= 0)
        e.LinhasPorPagina = 66;
    s.NumeroPagina = 0;
    e.TamanhoPagina = e.LinhasPorPagina;
    e.ColunasPagina = colunasPagina();
    e.PaginaInicial = 0;
    s.LinhaAtual = 0;
    if (!tela) {
        AbreImpressao();
        if (ImpressaoFalhou())
            return Resultado::Falhou;
    }
    // No page is begun here: m_paginaIniciada stays false, so the first line the walk writes or
    // tests starts page one with its header.
    LimpaPagina();

    corpo();

    // Only the progress the listing started is ended, and only after corpo() has returned.
    if (m_progresso) {
        Dialogo().terminaProgresso();
        m_progresso = false;
    }
    if (tela) {
        // The last page is never followed by novaPagina(), so it is kept here when one was begun.
        if (m_paginaIniciada)
            guardaPaginaTela();
        s.NumeroPagina = 0;
        DescarregaPagina();
        s.NumeroPagina = 0;
        return m_parado ? Resultado::Falhou : Resultado::Impresso;
    }
    DescarregaPagina();
    FechaImpressao();
    return (ImpressaoFalhou() || m_parado) ? Resultado::Falhou : Resultado::Impresso;
}

void RelatorioTexto::guardaPaginaTela()
{
    // Every page contributes TamanhoPagina lines, blank ones included. With 66 lines, two pages
    // give 132 entries.
    const int n = Impressao().TamanhoPagina;
    for (int l = 1; l <= n; ++l)
        m_linhasTela << LinhaBuffer(l);
    ++m_paginasTela;
}

void RelatorioTexto::novaPagina()
{
    if (m_tela) {
        // The finished page goes to the screen; the engine writes nothing and the header
        // still numbers the pages.
        if (m_paginaIniciada)
            guardaPaginaTela();
        Sessao().NumeroPagina = 0;
        Impressao().PaginaInicial = m_paginasTela + 1;
    }
    m_paginaIniciada = true;
    m_pedePagina = false;
    // While the header runs, passouDaPagina() and quebraPendente() are false, so the header's own
    // texto() and regra() calls cannot start another page.
    m_noCabecalho = true;
    cabecalho();
    m_noCabecalho = false;
}

void RelatorioTexto::paginaParaLinha()
{
    novaPagina();
    if (paraNaRegra)
        proxima();  // the line goes under the header's rule, never over it
}

bool RelatorioTexto::passouDaPagina() const
{
    return !m_noCabecalho && (!m_paginaIniciada || linha() > Impressao().TamanhoPagina);
}

void RelatorioTexto::cabecalho()
{
    ImprimeCabecalho(titulo, subtitulo);
    colunas();
    proxima();
    regra();
    if (!paraNaRegra)
        proxima();
}

bool RelatorioTexto::executaConsulta(Consulta& q)
{
    QString erro;
    if (q.executa(&erro))
        return true;
    Dialogo().erro(erro);
    return false;
}

int RelatorioTexto::linha() const { return Sessao().LinhaAtual; }

int RelatorioTexto::limiteQuebra() const
{
    return linhaQuebraFixa > 0 ? linhaQuebraFixa : Impressao().TamanhoPagina - margemQuebra;
}

bool RelatorioTexto::quebraPendente() const
{
    return !m_noCabecalho && (!m_paginaIniciada || m_pedePagina || linha() > limiteQuebra());
}

void RelatorioTexto::testa()
{
    if (continua() && quebraPendente())
        novaPagina();
}

void RelatorioTexto::testaEm(int limite)
{
    // The same rule as quebraPendente(), except that the line is compared with `limite` instead of
    // limiteQuebra(). A pending page or a page not yet begun still breaks.
    if (continua() && !m_noCabecalho && (!m_paginaIniciada || m_pedePagina || linha() > limite))
        novaPagina();
}

void RelatorioTexto::avanca(int n)
{
    Sessao().LinhaAtual += n;
    testa();
}

void RelatorioTexto::proxima() { Sessao().LinhaAtual += 1; }

void RelatorioTexto::texto(int coluna, const QString& t)
{
    // Once the run is stopped or the print output has failed, fields are dropped silently, and no
    // page is started for them.
    if (!continua())
        return;
    if (passouDaPagina())
        paginaParaLinha();
    ImprimeTexto(linha(), coluna, t);
}

void RelatorioTexto::campo(int coluna, QByteArrayView bytes)
{
    if (!continua())
        return;
    if (passouDaPagina())
        paginaParaLinha();
    ImprimeBytes(linha(), coluna, bytes);
}

void RelatorioTexto::regra()
{
    // m_regra is cleared before each use, so a rule never carries the previous rule's text.
    campo(1, m_regra.limpa().repete('-', Impressao().ColunasPagina).bytes());
}

void RelatorioTexto::paraForaDoLimite()
{
    Dialogo().erro(MensagemValorForaDoLimite);
    para();
}

// A screen run ignores the print output's failure state; only para() or a user's stop ends it.
bool RelatorioTexto::continua() const { return !m_parado && (m_tela || !ImpressaoFalhou()); }

void RelatorioTexto::iniciaProgresso(const QString& legenda, int total)
{
    Dialogo().iniciaProgresso(legenda, total);
    m_progresso = true;
}

bool RelatorioTexto::progresso(int feito)
{
    // Events are processed first, so a click on the progress's "Cancelar" is seen by this call.
    // Without a progress started, only the events are processed.
    Dialogo().processaEventos();
    if (m_progresso && !Dialogo().avancaProgresso(feito))
        m_parado = true;
    return continua();
}

void RegistraListagem(const QString& nome, std::function<RelatorioTexto::Resultado()> rodaPadrao)
{
    // A name already registered keeps its place in the list and takes the new routine.
    for (ListagemRegistrada& l : listagens())
        if (l.nome == nome) {
            l.rodaPadrao = std::move(rodaPadrao);
            return;
        }
    listagens().append({nome, std::move(rodaPadrao)});
}

const QList<ListagemRegistrada>& ListagensRegistradas() { return listagens(); }
