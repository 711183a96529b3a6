/*
 * Holds the helpers every settlement shares. TituloTravado opens Duplicat.DB narrowed to one key,
 * puts that row in edit mode to hold its lock and only then records a TravaDoChamador. solta
 * undoes both steps, and the destructor calls it. LeHistoricoBaixa, TextoLogBaixa and
 * PerguntaDeveJuro are independent, stateless reads and formatters.
 */
#include "titles/Baixa.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/RelatorioExecucao.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/Tabela.h"
#include "titles/Duplicatas.h"

TituloTravado::TituloTravado(BaseDados& base, const ChaveDuplicata& titulo)
    : m_chave(titulo), m_tabela(std::make_unique<Tabela>(base, QStringLiteral("Duplicat.DB")))
{
}

TituloTravado::~TituloTravado() { solta(); }

bool TituloTravado::trava(QString* erro)
{
    DefineErro(erro, QString());
    // The same key serves as both ends of the range, so the table holds at most this one title.
    m_tabela->defineFaixa(m_chave.valores(), m_chave.valores());
    QString e;
    if (!m_tabela->abre(&e) || m_tabela->vazia()) {
        // An open error is passed on as it is; an open that succeeds on an empty range gets the
        // "not found" text.
        DefineErro(erro, e.isEmpty() ? QStringLiteral("Duplicata não encontrada: ") + m_chave.duplicata : e);
        return false;
    }
    // When the edit is refused, the error was already cleared above and no caller lock is
    // recorded.
    if (!EditaRegistro(*m_tabela))
        return false;
    // Recorded only once the row is in edit mode, so a failed trava leaves nothing to release.
    m_chamador = std::make_unique<TravaDoChamador>(m_chave);
    return true;
}

void TituloTravado::solta()
{
    // The caller lock goes first, then the row's edit is cancelled.
    m_chamador.reset();
    // Cancels only while editing, so a second solta, or one after a failed trava, does nothing
    // more.
    if (m_tabela->estado() == Tabela::Estado::Editando)
        m_tabela->cancela();
}

HistoricoBaixa LeHistoricoBaixa(BaseDados& base, int codHisto)
{
    HistoricoBaixa h;
    // An undeclared HISTCC returns a history with existe false.
    if (!base.garanteDeclarada(QStringLiteral("HISTCC.DB")))
        return h;
    Consulta q(base, QStringLiteral("SELECT DESC_HISTO, TIPO_HISTO, DEVE_HISTO, TipoContabil, Cta_Juros FROM HISTCC "
                                    "WHERE Cod_Histo = ?"),
               {codHisto});
    // A failed query and a missing row both leave existe false, and no message is shown.
    if (q.executa() && q.proximo()) {
        h.existe = true;
        h.descricao = q.texto(QStringLiteral("DESC_HISTO"));
        // The columns are read by position, in the SELECT's order (1 TIPO_HISTO to 4 Cta_Juros).
        h.tipoHisto = q.valor(1).toString();
        h.deveHisto = q.valor(2).toString();
        h.tipoContabil = q.valor(3).toString();
        h.ctaJuros = q.valor(4).toInt();
    }
    return h;
}

QString TextoLogBaixa(const QString& inicio, const ChaveDuplicata& t, const QDate& dataPag)
{
    return inicio + t.duplicata + QStringLiteral(" |CodClifor ") + QString::number(t.codClifor)
         + QStringLiteral(" |Dt Entrada") + TextoData(t.dataEnt) + QStringLiteral(" |Dt Pagto ") + TextoData(dataPag);
}

Interacao::Resposta PerguntaDeveJuro(const HistoricoBaixa& h, const QString& duplicata, const QString& titulo)
{
    return OkCancelaInterrompe(Dialogo(), h.descricao + QStringLiteral(" => DUPLICATA: ") + duplicata, titulo);
}
