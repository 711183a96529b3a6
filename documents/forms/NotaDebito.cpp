/*
 * Issues debit notes that charge interest and expenses on fully paid duplicatas. executa parses
 * the copy count and asks for confirmation. It then calls leNotas, which groups the selected paid
 * titles by customer into m_notas with their charges. Out-of-range totals and note numbers already
 * present are refused, then every note is printed once per copy. imprimeNota draws the header,
 * title rows and footer, sharing the line counter m_linha with ImprimeCabecalhoNotaDebito and
 * ImprimeRodapeNotaDebito. When requested, gravaTitulos then records one duplicata per note and
 * clears the interest flag of the charged titles within one GuardaOperacao.
 */
#include "documents/forms/NotaDebito.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/CabecalhoEmpresa.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "core/ValorPorExtenso.h"
#include "documents/forms/CamposDigitados.h"
#include "titles/RegrasTitulos.h"
#include "titles/Duplicatas.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>

namespace {
// Records a named progress step under "notaDebito" through Etapa.
void passa(const char* passo) { Etapa(QStringLiteral("notaDebito"), QString::fromLatin1(passo)); }

// Rows the header takes; m_linha sits here after every header.
constexpr int LinhasCabecalho = 11;
// Rows the footer needs below m_linha; when they don't fit, the footer moves to a new page.
constexpr int LinhasRodape = 10;

// Both rules are 138 characters wide, matching the closing '|' printed at column 138 on each row.
QString regua() { return QLatin1Char('|') + QString(136, QLatin1Char('-')) + QLatin1Char('|'); }
QString borda() { return QLatin1Char('+') + QString(136, QLatin1Char('-')) + QLatin1Char('+'); }
QString curta(const QDate& d) { return d.toString(QStringLiteral("dd/MM/yy")); }
QString campo(const QVariantMap& m, const char* nome) { return SemControles(m.value(QString::fromLatin1(nome)).toString()); }

bool inteiro(const QString& texto, const char* nome, qint64* v) { return InteiroDigitado(texto, QString::fromLatin1(nome), v); }
bool data(const QString& texto, QDate* d) { return DataDigitada(texto, d); }
// Matches a settlement to its title by customer, number and entry date only. Filial and sistema
// are left out because both queries share the same filter on them.
QString chaveTexto(const ChaveDuplicata& k)
{
    return QString::number(k.codClifor) + QChar(0x1f) + k.duplicata + QChar(0x1f) + k.dataEnt.toString(Qt::ISODate);
}
}  // namespace

// Parses every typed parameter in order and stops at the first bad one, whose message was already
// shown. It then reads settlements and titles under one filter and rebuilds m_notas.
bool EmissaoNotaDebito::leNotas(const ParametrosNotaDebito& p)
{
    const DadosSessao& s = Sessao();
    qint64 codIni = 0, codFim = 0, docIni = 0, docFim = 0, numero = 0;
    QDate hoje, venIni, venFim;
    if (!inteiro(p.codigoInicial, "Cliente Inicial", &codIni) || !inteiro(p.codigoFinal, "Cliente Final", &codFim)
        || !inteiro(p.docInicial, "Documento Inicial", &docIni) || !inteiro(p.docFinal, "Documento Final", &docFim)
        || !data(p.dataHoje, &hoje) || !data(p.vencimentoInicial, &venIni) || !data(p.vencimentoFinal, &venFim)
        || !inteiro(p.numeroInicial, "Numero Inicial", &numero) || !data(p.dataEmissao, &m_dataEmissao)
        || !data(p.dataVencimento, &m_dataVencimento))
        return false;
    // Each new customer pre-increments numero, so starting one below makes the first note take the
    // typed number: 100 gives notes 100, 101 and so on.
    numero -= 1;
    // The typed texts are kept for the printed header; the parsed dates go into the recorded
    // title.
    m_emissao = p.dataEmissao;
    m_vencimento = p.dataVencimento;
    // A monthly percentage spread over 30 days: 3 gives 0.1 per day.
    const double taxaDia = p.taxaJuros.paraDouble() / 30.0;

    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("BAIXADPL.DB"),
                                   QStringLiteral("HISTCC.DB"), QStringLiteral("Banco.DB"),
                                   QStringLiteral("Clifor.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Both queries use this filter with the same values, so the settlements read belong exactly to
    // the titles listed. Only titles with DEVE_JURO 'S' are selected.
    const QString filtro = QStringLiteral(" WHERE D.Filial = ? AND D.SISTEMA = ? AND D.Cod_Clifor BETWEEN ? AND ? "
                                          "AND D.DATA_VEN BETWEEN ? AND ? AND D.TDoc_Cod BETWEEN ? AND ? AND D.DEVE_JURO = ?");
    const QVariantList valores{s.CodigoFilial, s.SistemaAtual, codIni, codFim, venIni, venFim, docIni, docFim, QStringLiteral("S")};

    // The selected titles' settlements with their histories, by title.
    struct Baixa {
        Dinheiro valor;
        QDate pagamento;
        QString tipo, deve;
    };
    QHash<QString, QList<Baixa>> baixas;
    // Settlements are read in one pass and grouped by chaveTexto. Through the left join, a
    // settlement with no history has an empty tipo and counts toward nothing.
    Consulta b(m_base,
               QStringLiteral("SELECT B.Cod_Clifor, B.DUPLICATA, B.DATA_ENT, B.VALOR, B.DATA_PAG, H.TIPO_HISTO, H.DEVE_HISTO "
                              "FROM BAIXADPL B JOIN Duplicat D ON D.Filial = B.Filial AND D.SISTEMA = B.SISTEMA "
                              "AND D.Cod_Clifor = B.Cod_Clifor AND D.DUPLICATA = B.DUPLICATA AND D.DATA_ENT = B.DATA_ENT "
                              "LEFT JOIN HISTCC H ON H.Cod_Histo = B.Cod_Histo")
                   + filtro,
               valores);
    if (!b.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (b.proximo()) {
        const ChaveDuplicata k{0, {}, int(b.inteiro(QStringLiteral("Cod_Clifor"))), b.texto(QStringLiteral("DUPLICATA")),
                               b.data(QStringLiteral("DATA_ENT"))};
        baixas[chaveTexto(k)] << Baixa{b.dinheiro(QStringLiteral("VALOR")), b.data(QStringLiteral("DATA_PAG")),
                                       b.texto(QStringLiteral("TIPO_HISTO")), b.texto(QStringLiteral("DEVE_HISTO"))};
    }

    Consulta q(m_base,
               QStringLiteral("SELECT D.Cod_Clifor, D.DUPLICATA, D.DATA_ENT, D.DATA_EMI, D.DATA_VEN, D.VALOR, D.OBS1, K.ABREV "
                              "FROM Duplicat D LEFT JOIN Banco K ON K.Filial = D.Filial AND K.Cod_Banco = D.Cod_Banco")
                   + filtro + QStringLiteral(" ORDER BY D.Cod_Clifor, D.DATA_VEN, D.DUPLICATA, D.DATA_ENT"),
               valores);
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Cleared again so a refused earlier run leaves no notes behind.
    m_notas.clear();
    NotaDebito atual;
    bool haNota = false;
    auto encerra = [&] {
        // A total past the range is kept, for the run to refuse it by name.
        if (haNota && (atual.TotalNota > Dinheiro() || atual.TotalNota.foraDoLimite()))
            m_notas << atual;
    };
    while (q.proximo()) {
        const int cliente = int(q.inteiro(QStringLiteral("Cod_Clifor")));
        // Rows come ordered by customer, so a change of customer closes the previous note and
        // opens the next.
        if (!haNota || cliente != atual.codClifor) {
            encerra();
            atual = NotaDebito();
            atual.numero = int(++numero);  // a customer passed over still takes its number
            atual.codClifor = cliente;
            // Every column of the customer row is stored under its upper-cased name, which the
            // header reads as NOME, CGC, ESTADO and INSC_EST. A missing customer leaves the map
            // empty.
            Consulta c(m_base, QStringLiteral("SELECT * FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"), {s.CodigoFilial, cliente});
            if (!c.executa(&erro)) {
                Dialogo().erro(erro);
                return false;
            }
            if (c.proximo()) {
                const QSqlRecord r = c.registro();
                for (int i = 0; i < r.count(); ++i)
                    atual.cliente[r.fieldName(i).toUpper()] = c.valor(i);
            }
            haNota = true;
        }
        TituloNotaDebito t;
        t.chave = {s.CodigoFilial, s.SistemaAtual, cliente, q.texto(QStringLiteral("DUPLICATA")), q.data(QStringLiteral("DATA_ENT"))};
        t.emissao = q.data(QStringLiteral("DATA_EMI"));
        t.vencimento = q.data(QStringLiteral("DATA_VEN"));
        t.valor = q.dinheiro(QStringLiteral("VALOR"));
        t.obs1 = SemControles(q.texto(QStringLiteral("OBS1")));
        t.banco = SemControles(q.texto(QStringLiteral("ABREV")));
        Dinheiro pago, jurosArquivo, despesasArquivo;
        // Tipo '1' rows add to the amount paid and keep the latest date. Tipo '2' rows are
        // recorded charges: DEVE '2' counts as interest, and '4' or '5' as expenses. Every other
        // combination is ignored.
        for (const Baixa& x : baixas.value(chaveTexto(t.chave))) {
            if (x.tipo == QLatin1String("1")) {
                pago += x.valor;
                if (!t.ultimoPagamento.isValid() || x.pagamento > t.ultimoPagamento)
                    t.ultimoPagamento = x.pagamento;
            } else if (x.tipo == QLatin1String("2")) {
                if (x.deve == QLatin1String("2"))
                    jurosArquivo += x.valor;
                else if (x.deve == QLatin1String("4") || x.deve == QLatin1String("5"))
                    despesasArquivo += x.valor;
            }
        }
        // Only a fully paid title is charged.
        if (!(pago > Dinheiro() && t.valor - pago <= Dinheiro()))
            continue;
        // Either the recorded interest or interest computed from the days between due date and
        // last payment.
        if (p.jurosDoArquivo) {
            t.juros = jurosArquivo;
        } else {
            // A title paid on or before its due date owes no interest (never a negative one).
            const qint64 dias = std::max<qint64>(0, t.vencimento.daysTo(t.ultimoPagamento));
            // Example: 10 days at 0.1 a day gives 1 (percent, rounded to 4 places), so 500.00 paid
            // yields 5.00 of interest.
            const double percentual = Arredonda(double(dias) * taxaDia, 4);
            t.juros = Dinheiro::deDoubleOuMarca(Arredonda(pago.paraDouble() * percentual / 100.0, 4));
        }
        // Expenses are either the recorded ones or the fixed typed amount, charged on each title.
        t.despesas = p.despesasDoArquivo ? despesasArquivo : p.valorDespesas;
        atual.TotalJuros += t.juros;
        atual.TotalDespesas += t.despesas;
        // The note total holds only interest and expenses, never the title values.
        atual.TotalNota += t.juros + t.despesas;
        atual.titulos << t;
    }
    encerra();
    return true;
}

// Every header, including a continuation page's, clears the page buffer and sets page and line
// numbers back to 1.
void EmissaoNotaDebito::ImprimeCabecalhoNotaDebito(const NotaDebito& n)
{
    LimpaPagina();
    Sessao().NumeroPagina = 1;
    Sessao().LinhaAtual = 1;
    const QVariantMap& c = n.cliente;
    const EnderecoCliente e = EnderecoCobrancaOuPrincipal(c);
    // Left text at column 1, the optional right part at column 100, and the closing bar at column
    // 138.
    auto linha = [](int l, const QString& esquerda, const QString& meio) {
        ImprimeTexto(l, 1, esquerda);
        if (!meio.isEmpty())
            ImprimeTexto(l, 100, meio);
        ImprimeTexto(l, 138, QStringLiteral("|"));
    };
    ImprimeTexto(1, 1, borda());
    linha(2, QLatin1Char('|') + m_nomeFilial, QStringLiteral("NOTA DE DEBITO NRO: ") + FormataPadrao(u"%6.6d", int64_t(n.numero)));
    linha(3, QLatin1Char('|') + m_nomeFilial, QStringLiteral("DATA EMISSAO......: ") + SemControles(m_emissao));
    linha(4, QStringLiteral("|"), QStringLiteral("DATA VENCIMENTO...: ") + SemControles(m_vencimento));
    ImprimeTexto(5, 1, regua());
    linha(6, QStringLiteral("|CLIENTE.: ") + campo(c, "NOME"),
          QStringLiteral("CODIGO.: ") + FormataPadrao(u"%6.6d", int64_t(n.codClifor)));
    linha(7,
          QStringLiteral("|ENDERECO: ") + SemControles(e.rua).trimmed() + QStringLiteral(", ") + SemControles(e.numero)
              + QStringLiteral("  ") + SemControles(e.complemento),
          QStringLiteral("CGC....: ") + campo(c, "CGC"));
    linha(8,
          QStringLiteral("|CIDADE..: ") + SemControles(e.cidade).trimmed() + QStringLiteral(" - ") + campo(c, "ESTADO")
              + QStringLiteral(" - ") + SemControles(e.cep),
          (e.cobranca ? QStringLiteral("I.E. ..: ") : QStringLiteral("|I.E. .: ")) + campo(c, "INSC_EST").trimmed());
    ImprimeTexto(9, 1, regua());
    ImprimeTexto(10, 1,
                 QStringLiteral("|DUPLICATA  |  EMISSAO |   VENCTO |    PAGTO | BANCO        |  VLR DUPLICATA |  VLR JUROS | "
                                "VLR DESPESAS |OBSERVACAO                     |"));
    ImprimeTexto(11, 1, regua());
    m_linha = LinhasCabecalho;
}

// Takes the ten lines below m_linha: the notice, the border, the three totals, the words and a
// closing rule. It then flushes the page.
void EmissaoNotaDebito::ImprimeRodapeNotaDebito(const NotaDebito& n)
{
    const int l = m_linha;
    ImprimeTexto(l + 1, 1,
                 QStringLiteral("|     O ATRASO NO PAGAMENTO DA(S) DUPLICATA(S) ACIMA RESULTOU EM DESPESAS DE COBRANCA NO VALOR "
                                "DEMOSTRADO ABAIXO, QUE PEDIMOS EFETUAR O  |"));
    ImprimeTexto(l + 2, 1, QStringLiteral("| PAGAMENTO ATRAVES DO BOLETO A SER APRESENTADO PELO BANCO."));
    ImprimeTexto(l + 2, 138, QStringLiteral("|"));
    ImprimeTexto(l + 3, 1, borda());
    ImprimeTexto(l + 5, 1, QStringLiteral("TOTAL DOS JUROS.....: ") + FormataPadrao(u"%11.2f", n.TotalJuros));
    ImprimeTexto(l + 6, 1, QStringLiteral("TOTAL DAS DESPESAS..: ") + FormataPadrao(u"%11.2f", n.TotalDespesas));
    ImprimeTexto(l + 7, 1, QStringLiteral("TOTAL NOTA DE DEBITO: ") + FormataPadrao(u"%11.2f", n.TotalNota));
    // Padding with 250 asterisks and cutting to 115 characters always fills the field. Longer
    // words are cut.
    const QString palavras = ValorPorExtenso(n.TotalNota) + QString(250, QLatin1Char('*'));
    ImprimeTexto(l + 9, 1, QStringLiteral("VALOR POR EXTENSO...: ") + palavras.left(115));
    ImprimeTexto(l + 10, 1, QString(138, QLatin1Char('-')));
    DescarregaPagina();
}

// Each title takes two lines, its row and a rule below it.
void EmissaoNotaDebito::imprimeNota(const NotaDebito& n)
{
    const int pagina = Impressao().TamanhoPagina;
    ImprimeCabecalhoNotaDebito(n);
    for (const TituloNotaDebito& t : n.titulos) {
        // A note longer than the page goes on on a new page under its header.
        if (m_linha + 2 > pagina && m_linha > LinhasCabecalho) {
            DescarregaPagina();
            ImprimeCabecalhoNotaDebito(n);
        }
        // Printing starts on the line after m_linha.
        const int l = m_linha + 1;
        ImprimeTexto(l, 1, QLatin1Char('|') + SemControles(t.chave.duplicata));
        ImprimeTexto(l, 13, QStringLiteral("|"));
        ImprimeTexto(l, 15, curta(t.emissao));
        ImprimeTexto(l, 24, QStringLiteral("|"));
        ImprimeTexto(l, 26, curta(t.vencimento));
        ImprimeTexto(l, 35, QStringLiteral("|"));
        ImprimeTexto(l, 37, curta(t.ultimoPagamento));
        ImprimeTexto(l, 46, QStringLiteral("|"));
        ImprimeTexto(l, 48, t.banco);
        ImprimeTexto(l, 61, QStringLiteral("|"));
        ImprimeTexto(l, 63, FormataPadrao(u"%10.2f", t.valor));
        ImprimeTexto(l, 78, QStringLiteral("|"));
        ImprimeTexto(l, 80, FormataPadrao(u"%8.2f", t.juros));
        ImprimeTexto(l, 91, QStringLiteral("|"));
        ImprimeTexto(l, 95, FormataPadrao(u"%8.2f", t.despesas));
        ImprimeTexto(l, 106, QStringLiteral("|"));
        if (!t.obs1.isEmpty())
            ImprimeTexto(l, 107, t.obs1);
        ImprimeTexto(l, 138, QStringLiteral("|"));
        ImprimeTexto(l + 1, 1, regua());
        m_linha += 2;
    }
    // If the footer's ten lines don't fit, it goes onto a new page under a repeated header.
    if (m_linha + LinhasRodape > pagina && m_linha > LinhasCabecalho) {
        DescarregaPagina();
        ImprimeCabecalhoNotaDebito(n);
    }
    ImprimeRodapeNotaDebito(n);
}

// Inserts the notes' titles and clears DEVE_JURO on the charged titles inside one GuardaOperacao.
// A success leaves the run recorded; every failure ends in one error dialog unless one was already
// shown.
bool EmissaoNotaDebito::gravaTitulos()
{
    const DadosSessao& s = Sessao();
    QString erro;
    // Titles and marks of the run: all of them or none.
    QStringList chaves;
    QList<ChaveDuplicata> cobrados;
    for (const NotaDebito& n : std::as_const(m_notas))
        for (const TituloNotaDebito& t : n.titulos) {
            cobrados << t.chave;
            // chaves runs in step with cobrados, so index i means the same title in both inside
            // the update loop.
            chaves << ChaveTravaDuplicata(t.chave);
        }
    QSet<QString> travadas;
    GuardaOperacao operacao(m_base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    if (ok)
        ok = m_base.travaTransacional() ? m_base.travasDaTabela(QStringLiteral("duplicat"), &travadas, &erro)
                                        : m_base.travaNaTransacao(QStringLiteral("duplicat"), chaves, &travadas, &erro);
    bool mostrado = false;
    for (int i = 0; ok && i < m_notas.size(); ++i) {
        const NotaDebito& n = m_notas[i];
        // The new title's number is the note number plus SufixoNotaDebito, entered on the typed
        // emission date. executa already refused a number that exists.
        const ChaveDuplicata k{s.CodigoFilial, s.SistemaAtual, n.codClifor, QString::number(n.numero) + SufixoNotaDebito,
                               m_dataEmissao};
        Tabela t(m_base, QStringLiteral("Duplicat.DB"));
        t.defineFaixa({k.filial, k.sistema, k.codClifor}, {k.filial, k.sistema, k.codClifor});
        ok = t.abre(&erro);
        if (!ok)
            break;
        t.insere();
        t.defineValor(QStringLiteral("Filial"), k.filial);
        t.defineValor(QStringLiteral("SISTEMA"), k.sistema);
        t.defineValor(QStringLiteral("Cod_Clifor"), k.codClifor);
        t.defineValor(QStringLiteral("DUPLICATA"), k.duplicata);
        t.defineValor(QStringLiteral("DATA_ENT"), k.dataEnt);
        t.defineValor(QStringLiteral("DATA_EMI"), m_dataEmissao);
        t.defineValor(QStringLiteral("Nota"), n.numero);
        t.defineValor(QStringLiteral("TDoc_Cod"), TDocNotaDebito);
        t.defineValor(QStringLiteral("VALOR"), n.TotalNota);
        t.defineValor(QStringLiteral("DATA_VEN"), m_dataVencimento);
        t.defineValor(QStringLiteral("TIPO_VCTO"), "P");
        t.defineValor(QStringLiteral("OBS1"), ObsNotaDebito);
        t.defineValor(QStringLiteral("DEVE_JURO"), "N");
        ok = GravaRegistro(t);
        // Set when GravaRegistro or RecalculaSaldoDuplicata fails, whose message counts as already
        // shown. The final dialog then appears only if an error text remains.
        mostrado = !ok;
        t.fecha();
        if (ok) {
            passa("duplicata");
            // Its balance now, so open-balance listings count it at once.
            ok = RecalculaSaldoDuplicata(k, &m_base, k.sistema);
            mostrado = !ok;
        }
    }
    QStringList naoMarcados;
    if (ok) {
        QSqlQuery u(m_base.conexao());
        ok = u.prepare(QStringLiteral("UPDATE Duplicat SET DEVE_JURO = ? WHERE ") + ChaveDuplicata::condicao());
        for (int i = 0; ok && i < cobrados.size(); ++i) {
            // Titles locked elsewhere keep their flag and are listed in the warning instead of
            // failing the run.
            if (travadas.contains(chaves[i])) {
                naoMarcados << cobrados[i].duplicata;
                continue;
            }
            u.addBindValue(QStringLiteral("N"));
            for (const QVariant& v : cobrados[i].valores())
                u.addBindValue(v);
            ok = u.exec();
            if (!ok)
                erro = BaseDados::textoFalha(u.lastError());
        }
        // A failed prepare leaves erro empty, so the driver's text is taken here.
        if (!ok && erro.isEmpty())
            erro = BaseDados::textoFalha(u.lastError());
    }
    if (ok)
        passa("marcas");
    // Ends the operation with the run's outcome; the all-or-none rule above depends on it.
    ok = operacao.conclui(ok, &erro);
    if (!ok) {
        if (!mostrado || !erro.isEmpty())
            Dialogo().erro(QStringLiteral("As duplicatas das notas de débito não foram gravadas: ") + erro);
        return false;
    }
    if (!naoMarcados.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas cobradas em uso em outra estação, que continuam a cobrar juros: ")
                        + naoMarcados.join(QStringLiteral(", ")));
    return true;
}

// Runs the whole emission. It records titles only when requested, with at least one copy and one
// note, and only after all printing succeeded.
bool EmissaoNotaDebito::executa(const ParametrosNotaDebito& p)
{
    qint64 copias = 0;
    if (!inteiro(p.copias, "Qtde Copias", &copias))
        return false;
    // Cleared before the confirmation, so a cancelled run keeps no notes from a previous one.
    m_notas.clear();
    if (!Dialogo().confirma(QStringLiteral("Confirma Emissao")))
        return false;
    if (!leNotas(p))
        return false;
    // leNotas kept out-of-range totals so this check can refuse them by customer before anything
    // is printed.
    for (const NotaDebito& n : std::as_const(m_notas))
        if (n.TotalNota.foraDoLimite()) {
            Dialogo().erro(QStringLiteral("Nota de débito do cliente %1: ").arg(n.codClifor) + MensagemValorForaDoLimite);
            return false;
        }
    const DadosSessao& s = Sessao();
    if (p.criaDuplicata) {
        // A number already taken is refused before anything is printed.
        for (const NotaDebito& n : std::as_const(m_notas)) {
            const QString dup = QString::number(n.numero) + SufixoNotaDebito;
            QString erro;
            // Binds the same key gravaTitulos will insert: filial, sistema, customer, number and
            // emission date.
            const QVariant existe = Consulta::escalar(
                m_base,
                QStringLiteral("SELECT COUNT(*) FROM Duplicat WHERE ") + ChaveDuplicata::condicao(),
                {s.CodigoFilial, s.SistemaAtual, n.codClifor, dup, m_dataEmissao}, &erro);
            if (!erro.isEmpty()) {
                Dialogo().erro(erro);
                return false;
            }
            if (existe.toInt() > 0) {
                Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation. Duplicata ") + dup
                                   + QStringLiteral("\nTabela : Duplicat.DB"));
                return false;
            }
        }
    }
    DadosEmitente filial;
    QString erro;
    if (!CabecalhoEmpresa(m_base, s.CodigoFilial, &filial, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    m_nomeFilial = filial.nome;

    EscolheImpressora();
    EstadoImpressao& e = Impressao();
    // Zero before opening; each note header then sets page 1.
    Sessao().NumeroPagina = 0;
    // Falls back to 66 lines when the printer reports none.
    e.TamanhoPagina = e.LinhasPorPagina > 0 ? e.LinhasPorPagina : 66;
    e.ColunasPagina = 140;
    AbreImpressao();
    // Further copies print the same notes again.
    for (qint64 c = 0; c < copias && !ImpressaoFalhou(); ++c)
        for (const NotaDebito& n : std::as_const(m_notas))
            imprimeNota(n);
    FechaImpressao();
    if (ImpressaoFalhou())
        return false;
    if (p.criaDuplicata && copias > 0 && !m_notas.isEmpty())
        return gravaTitulos();
    return true;
}
