/*
 * Holds the rules of the cheque registries and their reports. There are checks for the entry and
 * save buttons, a count of same-numbered cheques, addendum normalisation, and the customer-list
 * query with its sort columns, all mapped through one table of column, ORDER BY clause and locate
 * field. The banded report reads every matching cheque into plain text rows first and then lays
 * out fixed bands over them. The text list loads cheques and the customers' cities in prepara,
 * then prints day subtotals in corpo. Cheque printing goes through a function slot that the window
 * layer fills.
 */
#include "titles/Cheques.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"
#include "core/Regional.h"
#include "core/RelatorioTexto.h"

#include <QFont>
#include <QHash>

namespace {
ImpressoraCheque& impressora()
{
    // Empty until DefineImpressoraCheque installs a printer; ImprimeCheque tests it before each
    // call.
    static ImpressoraCheque i;
    return i;
}

struct OrdemCheques {
    const char* coluna;
    const char* ordem;
    const char* campo;
};
// Each entry has the title of a sort column, the ORDER BY appended to the list query, and the
// field the list locates by. The entries share one index, so a column's order and its locate field
// always come from the same entry.
const OrdemCheques kOrdens[] = {
    {"Nº Cheque", " ORDER BY NUMCHEQUE", "NumCheque"},
    {"Banco", " ORDER BY ABREV", "ABREV"},
    {"Cliente", " ORDER BY NOME", "NOME"},
    {"Sacado", " ORDER BY SACADO", "Sacado"},
    {"Doc.Orig.", " ORDER BY NUM_NOTA", "Num_Nota"},
};
const OrdemCheques& ordemDe(const QString& coluna)
{
    for (const OrdemCheques& o : kOrdens)
        if (coluna == QString::fromUtf8(o.coluna))
            return o;
    // An unknown or empty column falls back to the second entry, the sort by bank.
    return kOrdens[1];
}
}  // namespace

QString CondicaoChequeEmitido()
{
    // COALESCE makes a NULL Sistema count as empty and a NULL Conta count as not "SPC". For
    // example, a row with Sistema NULL and Conta NULL is an issued cheque.
    return QStringLiteral("COALESCE(Sistema, '') IN ('', '1') AND COALESCE(Conta, '') <> 'SPC'");
}

bool ChequesEmitidosEmAberto(BaseDados& base, int filial, Dinheiro* total, QString* erro)
{
    if (!base.garanteDeclarada(QStringLiteral("Cheque.DB"), erro))
        return false;
    // Compensado is bound as false, so a NULL or false flag counts as not cleared.
    Consulta c(base, QStringLiteral("SELECT Valor FROM Cheque WHERE Filial = ? AND ") + CondicaoChequeEmitido()
                         + QStringLiteral(" AND (Compensado IS NULL OR Compensado = ?)"),
               {filial, false});
    if (!c.executa(erro))
        return false;
    Dinheiro soma;
    while (c.proximo())
        soma += c.dinheiro(QStringLiteral("Valor"));
    // The total is written only after the whole read succeeds, and a null pointer simply skips it.
    if (total)
        *total = soma;
    return true;
}

QString ValidaCheque(int codBanco, const QString& numCheque, const QDate& emissao)
{
    if (codBanco == 0)
        return QStringLiteral("Banco inválido");
    // A number made only of spaces is refused, the same as an empty one.
    if (numCheque.trimmed().isEmpty())
        return QStringLiteral("Número do cheque inválido");
    if (!emissao.isValid())
        return QStringLiteral("Data inválida");
    return {};
}

QString ConfereChequeCartao(const QVariantMap& l)
{
    // Text fields are trimmed before the emptiness checks, so blank input fails the same way as
    // missing input.
    const auto texto = [&](const char* c) { return l.value(QString::fromLatin1(c)).toString().trimmed(); };
    if (l.value(QStringLiteral("Cod_Banco")).toInt() == 0)
        return QStringLiteral("Banco não selecionado!!!");
    if (texto("NumCheque").isEmpty())
        return QStringLiteral("Numero do cheque não selecionado!!!");
    if (texto("Documento").isEmpty())
        return QStringLiteral("Documento não selecionado!!!");
    if (texto("Conta").isEmpty())
        return QStringLiteral("Conta não selecionado!!!");
    if (texto("Agencia").isEmpty())
        return QStringLiteral("Agencia não selecionado!!!");
    if (!l.value(QStringLiteral("Vencimento")).toDate().isValid())
        return QStringLiteral("Vencimento não selecionado!!!");
    // The value is read through Dinheiro, so a missing Valor fails the check the same way a zero
    // does.
    if (Dinheiro::deVariant(l.value(QStringLiteral("Valor"))).zero())
        return QStringLiteral("Valor não pode ser zero ou não selecionado!!!");
    return {};
}

int ContaChequesMesmoNumero(BaseDados& base, int filial, int codBanco, const QString& numCheque, const QDate& emissao)
{
    // The -1 covers both an undeclared table and a count query that returns no valid value.
    if (!base.garanteDeclarada(QStringLiteral("Cheque.DB")))
        return -1;
    const QVariant n = Consulta::escalar(
        base, QStringLiteral("SELECT COUNT(*) FROM Cheque WHERE Filial = ? AND Cod_Banco = ? AND NumCheque = ? AND Emissao = ?"),
        {filial, codBanco, numCheque, emissao});
    return n.isValid() ? n.toInt() : -1;
}

bool NormalizaAditivo(const QString& texto, QString* normalizado, QString* mensagem)
{
    const QString t = texto.trimmed();
    if (t.isEmpty()) {
        if (normalizado)
            normalizado->clear();
        return true;
    }
    // The length test comes first, so nine or more characters fail even when all of them are
    // digits.
    bool soDigitos = t.size() <= 8;
    for (QChar c : t)
        soDigitos = soDigitos && c.isDigit() && c.unicode() < 128;
    if (!soDigitos) {
        if (mensagem)
            *mensagem = QStringLiteral("Aditivo inválido: informe um número de até 8 dígitos.");
        return false;
    }
    // For example, "42" becomes "00000042", and an eight-digit input stays as it is. On refusal
    // the output is left untouched.
    if (normalizado)
        *normalizado = t.rightJustified(8, QLatin1Char('0'));
    return true;
}

QString SqlChequesClientes(const QString& colunaOrdem)
{
    // Two placeholders follow: branch, then ledger. Bank and customer are joined by branch as well
    // as by code.
    return QStringLiteral("SELECT A.*, B.ABREV AS ABREV, C.NOME AS NOME FROM Cheque A, Banco B, Clifor C "
                          "WHERE A.Filial = ? AND A.Sistema = ? AND B.Filial = A.Filial AND B.Cod_Banco = A.Cod_Banco "
                          "AND C.Filial = A.Filial AND C.Cod_Clifor = A.Cod_Clifor")
         + QString::fromLatin1(ordemDe(colunaOrdem).ordem);
}

QString CampoOrdemChequesClientes(const QString& colunaOrdem) { return QString::fromLatin1(ordemDe(colunaOrdem).campo); }

QStringList ColunasOrdemChequesClientes()
{
    QStringList l;
    for (const OrdemCheques& o : kOrdens)
        l << QString::fromUtf8(o.coluna);
    return l;
}

// --- graphic report

std::unique_ptr<RelatorioBandas> MontaRelatorioCheques(BaseDados& base, const FiltroRelatorioCheques& filtro,
                                                       const QString& nomeFilial, QString* erro)
{
    if (!base.garanteDeclaradas({QStringLiteral("Cheque.DB"), QStringLiteral("Clifor.DB"), QStringLiteral("Banco.DB")}, erro))
        return nullptr;
    // Four placeholders in the order emission start and end, then due start and end. There is no
    // branch or ledger filter, so every branch and both ledgers are covered.
    Consulta q(base,
               QStringLiteral("SELECT A.*, B.NOME AS NOME, C.ABREV AS ABREV FROM Cheque A, Clifor B, Banco C "
                              "WHERE (A.Emissao BETWEEN ? AND ?) AND (A.Vencimento BETWEEN ? AND ?) "
                              "AND B.Filial = A.Filial AND B.Cod_Clifor = A.Cod_Clifor "
                              "AND C.Filial = A.Filial AND C.Cod_Banco = A.Cod_Banco")
                   + (filtro.porCliente ? QStringLiteral(" ORDER BY NOME, Vencimento") : QStringLiteral(" ORDER BY Vencimento, NOME")),
               {filtro.emissaoInicial, filtro.emissaoFinal, filtro.vencimentoInicial, filtro.vencimentoFinal});
    if (!q.executa(erro))
        return nullptr;
    QList<QVariantMap> registros;
    while (q.proximo()) {
        QVariantMap r;
        r.insert(QStringLiteral("NOME"), q.texto(QStringLiteral("NOME")));
        r.insert(QStringLiteral("Emissao"), TextoData(q.data(QStringLiteral("Emissao"))));
        r.insert(QStringLiteral("Vencimento"), TextoData(q.data(QStringLiteral("Vencimento"))));
        r.insert(QStringLiteral("NumCheque"), q.texto(QStringLiteral("NumCheque")));
        r.insert(QStringLiteral("ABREV"), q.texto(QStringLiteral("ABREV")));
        r.insert(QStringLiteral("Valor"), q.dinheiro(QStringLiteral("Valor")).formata());
        // The two observation fields are always joined by '/', even when one or both are empty.
        r.insert(QStringLiteral("Observacoes"),
                 q.texto(QStringLiteral("Observacoes")) + QLatin1Char('/') + q.texto(QStringLiteral("Observ2")));
        // A NULL store shows as an empty cell instead of 0.
        r.insert(QStringLiteral("Loja"), q.valor(QStringLiteral("Loja")).isNull() ? QString()
                                                                                  : QString::number(q.inteiro(QStringLiteral("Loja"))));
        registros << r;
    }

    auto rel = std::make_unique<RelatorioBandas>();
    rel->titulo = QStringLiteral("Relatório de Cheques");
    QFont normal(QStringLiteral("Liberation Sans"));
    normal.setPointSize(8);
    QFont negrito = normal;
    negrito.setBold(true);
    QFont tituloFonte = negrito;
    tituloFonte.setPointSize(12);
    const double largura = rel->pagina().width() - 2 * rel->margem;

    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 46);
    cab.molduraBase = true;
    cab.texto(QRectF(0, 0, largura / 2, 16), nomeFilial, negrito);
    cab.texto(QRectF(0, 18, largura, 20), QStringLiteral("RELATÓRIO DE CHEQUES"), tituloFonte, Qt::AlignHCenter | Qt::AlignTop);
    // The date is taken once when the report is built, while the page number lambda reads the
    // current page at each page.
    const QString hoje = TextoData(QDate::currentDate());
    cab.calculado(QRectF(largura - 160, 0, 160, 16), [hoje](const RelatorioBandas&) { return QStringLiteral("Data: ") + hoje; },
                  normal, Qt::AlignRight | Qt::AlignTop);
    cab.calculado(QRectF(largura - 160, 18, 160, 16),
                  [](const RelatorioBandas& r) { return QStringLiteral("Pág.: ") + QString::number(r.paginaAtual()); }, normal,
                  Qt::AlignRight | Qt::AlignTop);

    // Columns: x, width, alignment.
    struct Coluna {
        const char* titulo;
        const char* campo;
        double x, w;
        Qt::Alignment a;
    };
    // The x and width values are in the report's page units and laid out left to right. The field
    // names must match the keys put into each record above.
    const Coluna colunas[] = {
        {"Emissão", "Emissao", 0, 58, Qt::AlignLeft},
        {"Cliente", "NOME", 60, 170, Qt::AlignLeft},
        {"Valor", "Valor", 232, 70, Qt::AlignRight},
        {"Número", "NumCheque", 308, 62, Qt::AlignLeft},
        {"Banco", "ABREV", 372, 70, Qt::AlignLeft},
        {"Oservações", "Observacoes", 444, 150, Qt::AlignLeft},
        {"Vencimento", "Vencimento", 596, 62, Qt::AlignLeft},
        {"Lj", "Loja", 660, 24, Qt::AlignRight},
    };
    Banda& tit = rel->adicionaBanda(TipoBanda::CabecalhoColunas, 18);
    tit.molduraBase = true;
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, 15);
    for (const Coluna& c : colunas) {
        tit.texto(QRectF(c.x, 2, c.w, 14), QString::fromUtf8(c.titulo), negrito, c.a | Qt::AlignTop);
        det.campo(QRectF(c.x, 1, c.w, 13), QString::fromLatin1(c.campo), normal, c.a | Qt::AlignTop);
    }
    rel->defineRegistros(registros);
    return rel;
}

// --- text list of issued cheques

namespace {
struct LinhaCheque {
    QString beneficiado, numero, bancoOrigem;
    QDate emissao;
    Dinheiro valor;
    qint64 cliente;
};

class RelChequesPorEmissao : public RelatorioTexto {
public:
    RelChequesPorEmissao(BaseDados& base, int filial, const QString& conta, const QDate& inicio, const QDate& fim)
        : m_base(base), m_filial(filial), m_conta(conta), m_inicio(inicio), m_fim(fim)
    {
        // The title repeats the requested period in the engine's date text.
        confirmaDepoisDoDialogo = true;
        titulo = QStringLiteral("RELATORIO DE CHEQUES DE: ") + TextoData(inicio) + QStringLiteral(" A ") + TextoData(fim);
    }
    // Set true by corpo once a cheque line is printed; ImprimeChequesPorEmissao reads it after the
    // run.
    bool algum = false;

protected:
    bool prepara() override
    {
        QString erro;
        if (!m_base.garanteDeclarada(QStringLiteral("Cheque.DB"), &erro) || !m_base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro)) {
            Dialogo().erro(erro);
            return false;
        }
        // Rows come ordered by Beneficiado, not by date.
        Consulta q(m_base, QStringLiteral("SELECT * FROM Cheque WHERE Filial = ? AND Conta = ? AND Emissao >= ? AND Emissao <= ? "
                                          "ORDER BY Beneficiado"),
                   {m_filial, m_conta, m_inicio, m_fim});
        if (!q.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        // All cheques are copied into m_linhas before any other query runs.
        while (q.proximo())
            m_linhas << LinhaCheque{q.texto(QStringLiteral("Beneficiado")), q.texto(QStringLiteral("NumCheque")),
                                    q.texto(QStringLiteral("BancoOrigem")), q.data(QStringLiteral("Emissao")),
                                    q.dinheiro(QStringLiteral("Valor")), q.inteiro(QStringLiteral("Cod_Clifor"))};
        // Read after the cheques: a second query on the connection would cut a PostgreSQL result short.
        for (const LinhaCheque& l : m_linhas)
            if (!m_cidades.contains(l.cliente))
                m_cidades.insert(l.cliente, Consulta::escalar(m_base, QStringLiteral("SELECT CIDADE FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                              {m_filial, l.cliente})
                                                .toString());
        return true;
    }
    void colunas() override
    {
        proxima();
        texto(1, QStringLiteral("NOME"));
        texto(42, QStringLiteral("CHEQUE"));
        texto(53, QStringLiteral("DT.EMISSAO"));
        texto(64, QStringLiteral("BANCO"));
        texto(85, QStringLiteral("CIDADE"));
        texto(115, QStringLiteral("VALOR"));
    }
    void corpo() override
    {
        Dinheiro total;
        QDate anterior;
        // A day line closes each run of consecutive rows with one issue date. Because rows are
        // ordered by payee, the same date can close more than one run.
        for (const LinhaCheque& l : m_linhas) {
            // continua lets the engine stop the walk part way, and the last run's day line is
            // still printed below.
            if (!continua())
                break;
            if (algum && l.emissao != anterior) {
                // Inside the walk a run whose sum is zero prints no day line, but the final line
                // after the walk always prints.
                if (!total.zero())
                    linhaDia(anterior, total);
                total = Dinheiro();
            }
            avanca();
            texto(1, l.beneficiado);
            texto(42, l.numero);
            campo(53, f.limpa().data(l.emissao));
            texto(64, l.bancoOrigem);
            texto(85, m_cidades.value(l.cliente));
            campo(106, f.limpa().numero(l.valor, 14, 2));
            total += l.valor;
            anterior = l.emissao;
            algum = true;
        }
        if (algum)
            linhaDia(anterior, total);
        else
            avanca();  // a page with the header alone says that nothing was found
    }

private:
    void linhaDia(const QDate& dia, Dinheiro total)
    {
        avanca();
        campo(77, f.limpa().texto("DIA ").data(dia));
        campo(106, f.limpa().numero(total, 14, 2));
    }

    BaseDados& m_base;
    int m_filial;
    QString m_conta;
    QDate m_inicio, m_fim;
    QList<LinhaCheque> m_linhas;
    QHash<qint64, QString> m_cidades;
};
}  // namespace

bool ImprimeChequesPorEmissao(BaseDados& base, int filial, const QString& conta, const QDate& inicio, const QDate& fim)
{
    RelChequesPorEmissao r(base, filial, conta, inicio, fim);
    // True only when the engine reports it printed and at least one cheque line was written. A
    // printed page showing only the header returns false.
    return r.executa() == RelatorioTexto::Resultado::Impresso && r.algum;
}

void DefineImpressoraCheque(ImpressoraCheque i) { impressora() = std::move(i); }

bool ImprimeCheque(Dinheiro valor, const QString& beneficiado, const QDate& emissao)
{
    // With no printer installed nothing is called and the result is false.
    if (!impressora())
        return false;
    impressora()(valor, beneficiado, emissao);
    return true;
}
