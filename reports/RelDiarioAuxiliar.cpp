/*
 * Builds the auxiliary daily journal. prepara checks the period and reads two sources into one
 * list: the settlements booked in it and the titles issued in it, each becoming a Lancamento. The
 * list is sorted by day, with a day's settlements ahead of its titles. corpo then walks every
 * calendar day from inicio to fim and prints that day's entries through lancamento. lancamento
 * adds each amount to the running debit and credit totals and to the day's cash or term sums, and
 * totais and linhaAcumulados print those member sums. corpo must therefore set them before the
 * walk and clear the day sums after each day.
 */
#include "reports/RelDiarioAuxiliar.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"

#include <algorithm>

// One journal line. ordem is 0 for a settlement and 1 for an issued title. debito picks the
// column, and aVista picks the cash or the term day sum the amount joins.
struct RelDiarioAuxiliar::Lancamento {
    QDate dia;
    int ordem = 0;  // settlements of a day before its titles
    qint64 cliente = 0;
    QString nome, historico, duplicata;
    Dinheiro valor;
    bool debito = false;
    bool aVista = false;
};

// The list is created here, so prepara can append to it and corpo can read it through the same
// shared pointer.
RelDiarioAuxiliar::RelDiarioAuxiliar(BaseDados& base, const ParametrosDiario& p)
    : m_base(base), m_p(p), m_lancamentos(std::make_shared<QList<Lancamento>>())
{
    // 132 columns hold the credit cash mark, which lancamento writes at column 132.
    largura = 132;
    paraNaRegra = true;
}

bool RelDiarioAuxiliar::prepara()
{
    if (!m_p.inicio.isValid() || !m_p.fim.isValid()) {
        Dialogo().erro(QStringLiteral("Informe o período."));
        return false;
    }
    const DadosSessao& s = Sessao();
    // Any system code other than "1" counts as receivables. In that case titles are debits and
    // settlements credits; otherwise the reverse.
    const bool receber = s.SistemaAtual != QLatin1String("1");
    titulo = QStringLiteral("DIARIO AUXILIAR DE: ") + (receber ? QStringLiteral("CLIENTES") : QStringLiteral("FORNECEDORES"));
    // Month name cut to 10 characters and trimmed, then the year padded to four digits. For
    // example, year 987 prints as "0987".
    auto mes = [](const QDate& d) {
        return NomeMes(d.month(), 10).left(10).trimmed() + QLatin1Char('/') + QStringLiteral("%1").arg(d.year(), 4, 10, QLatin1Char('0'));
    };
    subtitulo = mes(m_p.inicio) + QStringLiteral(" A ") + mes(m_p.fim);
    QString erro;
    // All five tables used by the joins below must be declared first. On failure the message is
    // shown and the report does not run.
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                   QStringLiteral("HISTCC.DB"), QStringLiteral("Clifor.DB"),
                                   QStringLiteral("TIPOD_CC.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Inclusive customer range. With 0 and 999999, every six-digit code passes.
    auto dentro = [&](qint64 c) { return c >= m_p.clienteInicial && c <= m_p.clienteFinal; };
    // Cash only when the due date equals the entry date and TIPO_VCTO is "A". A title due on its
    // entry day with any other type stays term.
    auto aVista = [](const QDate& ven, const QDate& ent, const QString& tipo) { return ven == ent && tipo == QLatin1String("A"); };

    // Settlements booked in the period, each with its history, title, document type and customer.
    Consulta b(m_base,
               QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_PAG, B.DATA_CON, B.VALOR, B.Cod_Histo, H.Cod_Histo AS HIST, "
                              "H.TIPO_HISTO, H.DESC_HISTO, D.DUPLICATA AS TIT, D.DATA_VEN, D.DATA_ENT AS ENT, D.TIPO_VCTO, "
                              "T.TDOC_DAUX, C.NOME FROM BAIXADPL B "
                              "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo "
                              "LEFT JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA AND D.Cod_Clifor = B.Cod_Clifor "
                              "AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                              "LEFT JOIN TIPOD_CC T ON T.TDoc_Cod = D.TDoc_Cod "
                              "LEFT JOIN Clifor C ON C.Filial = B.Filial AND C.Cod_Clifor = B.Cod_Clifor "
                              "WHERE B.Filial = ? AND B.SISTEMA = ? AND B.DATA_CON >= ? AND B.DATA_CON <= ? "
                              "ORDER BY B.DATA_CON, B.DATA_PAG, B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.Num_Seq"),
               {s.CodigoFilial, s.SistemaAtual, m_p.inicio, m_p.fim});
    // The joins are LEFT joins, so a settlement with no history or no matching title still arrives
    // here and can be reported by the checks below.
    if (!b.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (b.proximo()) {
        const QDate con = b.data(QStringLiteral("DATA_CON")), pag = b.data(QStringLiteral("DATA_PAG"));
        // The day walk starts 90 days before the day by payment date: older payments are not met.
        if (!pag.isValid() || pag < con.addDays(-90))
            continue;
        // The customer range is applied in code, not in the SQL filter.
        const qint64 cli = b.inteiro(QStringLiteral("Cod_Clifor"));
        if (!dentro(cli))
            continue;
        const QString dup = b.texto(QStringLiteral("DUPLICATA"));
        // A settlement whose history code has no HISTCC row is announced with its title number and
        // left out.
        if (b.valor(QStringLiteral("HIST")).isNull()) {
            Dialogo().mensagem(QStringLiteral("HISTORICO BAIXA NAO CADASTRADO ") + dup);
            continue;
        }
        // Only histories of type "1" enter the journal; other settlement kinds are skipped
        // silently.
        if (b.texto(QStringLiteral("TIPO_HISTO")) != QLatin1String("1"))
            continue;
        if (b.valor(QStringLiteral("TIT")).isNull()) {
            Dialogo().mensagem(QStringLiteral("Duplicata nao cadastrada -") + dup);
            continue;
        }
        const bool vista = aVista(b.data(QStringLiteral("DATA_VEN")), b.data(QStringLiteral("ENT")), b.texto(QStringLiteral("TIPO_VCTO")));
        // Cash settlements are dropped unless aVista was asked for. Only document types marked "S"
        // in TDOC_DAUX are kept.
        if ((vista && !m_p.aVista) || b.texto(QStringLiteral("TDOC_DAUX")) != QLatin1String("S"))
            continue;
        // A settlement is dated by its booking day DATA_CON, not its payment day. It is a debit
        // only in payables.
        m_lancamentos->append({con, 0, cli, b.texto(QStringLiteral("NOME")), b.texto(QStringLiteral("DESC_HISTO")), dup,
                               b.dinheiro(QStringLiteral("VALOR")), !receber, vista});
    }
    // Titles issued in the period.
    Consulta t(m_base,
               QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_VEN, D.TIPO_VCTO, D.VALOR, H.Cod_Histo AS HIST, "
                              "H.TIPO_HISTO, H.DESC_HISTO, T.TDOC_DAUX, C.NOME FROM Duplicat D "
                              "LEFT JOIN HISTCC H ON H.Cod_Histo = D.Cod_Histo LEFT JOIN TIPOD_CC T ON T.TDoc_Cod = D.TDoc_Cod "
                              "LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                              "WHERE D.Filial = ? AND D.SISTEMA = ? AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? ORDER BY D.DATA_ENT, D.DUPLICATA"),
               {s.CodigoFilial, s.SistemaAtual, m_p.inicio, m_p.fim});
    if (!t.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (t.proximo()) {
        const qint64 cli = t.inteiro(QStringLiteral("Cod_Clifor"));
        // Titles are filtered on document type and customer first, so the missing-history message
        // appears only for titles that pass both.
        if (t.texto(QStringLiteral("TDOC_DAUX")) != QLatin1String("S") || !dentro(cli))
            continue;
        const QDate ent = t.data(QStringLiteral("DATA_ENT"));
        const bool vista = aVista(t.data(QStringLiteral("DATA_VEN")), ent, t.texto(QStringLiteral("TIPO_VCTO")));
        if (vista && !m_p.aVista)
            continue;
        const QString dup = t.texto(QStringLiteral("DUPLICATA"));
        if (t.valor(QStringLiteral("HIST")).isNull()) {
            Dialogo().mensagem(QStringLiteral("HISTORICO BAIXA NAO CADASTRADO ") + dup);
            continue;
        }
        if (t.texto(QStringLiteral("TIPO_HISTO")) != QLatin1String("1"))
            continue;
        // An issued title is dated by its entry day and is a debit only in receivables.
        m_lancamentos->append({ent, 1, cli, t.texto(QStringLiteral("NOME")), t.texto(QStringLiteral("DESC_HISTO")), dup,
                               t.dinheiro(QStringLiteral("VALOR")), receber, vista});
    }
    // A stable sort keeps each query's own ORDER BY within a day. For example, a settlement and a
    // title both on the 5th print settlement first, because ordem 0 < 1.
    std::stable_sort(m_lancamentos->begin(), m_lancamentos->end(), [](const Lancamento& a, const Lancamento& b) {
        return a.dia != b.dia ? a.dia < b.dia : a.ordem < b.ordem;
    });
    return true;
}

// The headings sit over lancamento's fields: the debit amount fills 102 to 115 under DEBITO, and
// the credit amount fills 118 to 131 under CREDITO.
void RelDiarioAuxiliar::colunas()
{
    proxima();
    texto(4, QStringLiteral("DIA"));
    texto(8, QStringLiteral("CODIGO NOME"));
    texto(55, QStringLiteral("HISTORICO"));
    texto(111, QStringLiteral("DEBITO"));
    texto(126, QStringLiteral("CREDITO"));
}

// Prints the running debit and credit, which include the opening amounts from the parameters.
void RelDiarioAuxiliar::linhaAcumulados(const char* rotulo)
{
    proxima();
    texto(4, QString::fromLatin1(rotulo));
    campo(38, f.limpa().numero(m_debito, 15, 2));
    texto(55, QStringLiteral("A DEBITO"));
    campo(64, f.limpa().numero(m_credito, 15, 2));
    texto(80, QStringLiteral("A CREDITO"));
}

// tipo 1 prints the day's cash, term and overall totals. tipo 2 prints the carried totals at a
// page top, and any other tipo prints them at a page bottom.
void RelDiarioAuxiliar::totais(int tipo, int dia)
{
    if (tipo == 1) {
        if (linha() > 55) {
            linhaAcumulados("TOTAL A TRANSPORTAR");
            pedePagina();
            testa();
            linhaAcumulados("TRANSPORTE");
        }
        // Moves the session's line counter directly, leaving a blank line before the cash totals.
        Sessao().LinhaAtual += 2;
        texto(4, QStringLiteral("TOTAL A VISTA"));
        campo(38, f.limpa().numero(m_vistaDeb, 15, 2));
        campo(64, f.limpa().numero(m_vistaCred, 15, 2));
        proxima();
        texto(4, QStringLiteral("TOTAL A PRAZO"));
        campo(38, f.limpa().numero(m_prazoDeb, 15, 2));
        campo(64, f.limpa().numero(m_prazoCred, 15, 2));
        proxima();
        // Day number in a two-place field, next to the label.
        campo(4, f.limpa().texto("TOTAL DO DIA ").inteiro(dia, 2, 2));
        campo(38, f.limpa().numero(m_vistaDeb + m_prazoDeb, 15, 2));
        texto(55, QStringLiteral("A DEBITO"));
        campo(64, f.limpa().numero(m_vistaCred + m_prazoCred, 15, 2));
        texto(80, QStringLiteral("A CREDITO"));
    } else {
        linhaAcumulados(tipo == 2 ? "TRANSPORTE" : "TOTAL A TRANSPORTAR");
    }
    // Advances only while the line is below 59.
    if (linha() < 59)
        proxima();
}

void RelDiarioAuxiliar::lancamento(const Lancamento& l)
{
    if (!paginaIniciada() || linha() > 58) {
        if (paginaIniciada())
            totais(3, 0);
        pedePagina();
        testa();
        totais(2, 0);
    }
    proxima();
    // Only the day of the month is printed; the subtitle carries the months.
    campo(4, f.limpa().inteiro(l.dia.day(), 2, 2));
    campo(8, f.limpa().inteiro(l.cliente, 6, 6));
    campo(15, f.limpa().texto(l.nome, -40));
    campo(56, f.limpa().texto(l.historico, -35));
    campo(92, f.limpa().texto(l.duplicata, -10));
    // The cash mark sits at 130 after a debit; a credit's amount reaches 131, so its mark goes
    // after it, at 132, and never over its cents.
    if (l.debito) {
        campo(102, f.limpa().numero(l.valor, 14, 2));
        texto(130, l.aVista ? QStringLiteral(" A") : QStringLiteral("  "));
    } else {
        campo(118, f.limpa().numero(l.valor, 14, 2));
        texto(132, l.aVista ? QStringLiteral("A") : QStringLiteral(" "));
    }
    // Each amount joins both the running total of its side and that side's cash or term sum for
    // the day.
    if (l.debito) {
        m_debito += l.valor;
        (l.aVista ? m_vistaDeb : m_prazoDeb) += l.valor;
    } else {
        m_credito += l.valor;
        (l.aVista ? m_vistaCred : m_prazoCred) += l.valor;
    }
}

void RelDiarioAuxiliar::corpo()
{
    // Each running total starts from its own opening amount.
    m_debito = m_p.saldoDebito;
    m_credito = m_p.saldoCredito;
    m_vistaDeb = m_prazoDeb = m_vistaCred = m_prazoCred = Dinheiro();
    // i only moves forward. This works because both the list and the day walk ascend, so each
    // entry is printed once on its own day.
    int i = 0;
    const QList<Lancamento>& l = *m_lancamentos;
    // The walk stops early when continua() reports false.
    for (QDate dia = m_p.inicio; dia <= m_p.fim && continua(); dia = dia.addDays(1)) {
        while (i < l.size() && l[i].dia == dia)
            lancamento(l[i++]);
        // Day totals print only when a term sum is positive. A day with cash entries alone prints
        // its lines without a total block.
        if (m_prazoDeb > Dinheiro() || m_prazoCred > Dinheiro())
            totais(1, dia.day());
        m_vistaDeb = m_prazoDeb = m_vistaCred = m_prazoCred = Dinheiro();
    }
    // The grand total also appears when only the opening amounts are positive.
    if (m_debito > Dinheiro() || m_credito > Dinheiro()) {
        Sessao().LinhaAtual += 2;
        texto(4, QStringLiteral("TOTAL GERAL"));
        campo(38, f.limpa().numero(m_debito, 15, 2));
        texto(55, QStringLiteral("A DEBITO"));
        campo(64, f.limpa().numero(m_credito, 15, 2));
        texto(80, QStringLiteral("A CREDITO"));
    }
}

namespace {
// Registers the report at static initialisation under "TfoRelDiarioAuxiliar". Its default run
// covers 60 days back to 30 days ahead, customers 0 to 999999, with cash entries included.
const bool g_registrada = [] {
    RegistraListagem(QStringLiteral("TfoRelDiarioAuxiliar"), [] {
        const QDate hoje = QDate::currentDate();
        ParametrosDiario p;
        p.inicio = hoje.addDays(-60);
        p.fim = hoje.addDays(30);
        p.clienteFinal = 999999;
        p.aVista = true;
        RelDiarioAuxiliar r(BaseDados::Norvel(), p);
        return r.executa();
    });
    return true;
}();
}  // namespace
