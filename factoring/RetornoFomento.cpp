#include "factoring/RetornoFomento.h"

#include "core/Etapas.h"
#include "collection/returns/Ocorrencias.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"
#include "collection/returns/BaixaRetorno.h"
#include "core/Tabela.h"
#include "factoring/EdicoesFactoring.h"
#include "titles/Baixa.h"
#include "titles/BaixaVariantes.h"
#include "titles/BaixasEmLotes.h"
#include "titles/Duplicatas.h"
#include "titles/LinhaRetorno.h"
#include "titles/LoteContabil.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlError>
#include <algorithm>
#include <optional>

namespace {

// The report's lines of details whose title is not there: one line says so when none matched.
constexpr int MarcaNaoCadastrada = 1;

bool recusa(QString* erro, const QString& t)
{
    if (erro)
        *erro = t;
    return false;
}

QString primeiraLinha(const QByteArray& bytes)
{
    qsizetype fim = bytes.indexOf('\n');
    QByteArray l = bytes.left(fim < 0 ? bytes.size() : fim);
    if (l.endsWith('\r'))
        l.chop(1);
    return QString::fromLatin1(l);
}

bool soDigitos(const QString& t)
{
    return !t.isEmpty() && std::all_of(t.cbegin(), t.cend(), [](QChar c) { return c.isDigit(); });
}

bool bancoDaTabela(const QString& b)
{
    static const QStringList bancos = {QStringLiteral("001"), QStringLiteral("008"), QStringLiteral("033"),
                                       QStringLiteral("041"), QStringLiteral("215"), QStringLiteral("237"),
                                       QStringLiteral("261"), QStringLiteral("291"), QStringLiteral("341"),
                                       QStringLiteral("347"), QStringLiteral("392"), QStringLiteral("409"),
                                       QStringLiteral("748")};
    return bancos.contains(b);
}

// The data layer's word for data another desk held past the wait, or for a deadlock the server
// broke between two desks.
bool colisao(const QString& erro)
{
    static const QString presos =
        BaseDados::textoFalha(QSqlError(QString(), QString(), QSqlError::StatementError, QStringLiteral("40P01")));
    return erro.contains(presos);
}

// Bradesco's occurrences that settle nothing here, skipped before the occurrence table.
bool ocorrenciaIgnorada(const QString& banco, const QString& oc)
{
    return banco == QLatin1String("237")
           && (oc == QLatin1String("24") || oc == QLatin1String("27") || oc == QLatin1String("28"));
}

}  // namespace

QString MontaNomeArquivoRetorno(const QString& iniArqRem, const QDate& d, const QString& filialTexto)
{
    return iniArqRem.trimmed() + QStringLiteral("%1%2").arg(d.day(), 2, 10, QLatin1Char('0')).arg(d.month(), 2, 10, QLatin1Char('0'))
           + filialTexto + QStringLiteral(".RET");
}

bool LeRetornoFomento(const QByteArray& bytes, const QString& bancoConta, RetornoFomentoLido* lido, QString* erro)
{
    const QString banco = QStringLiteral("%1").arg(bancoConta.trimmed().toInt(), 3, 10, QLatin1Char('0'));
    ArquivoRetorno a;
    if (!LeRegistrosRetorno(bytes, banco, &a, erro))
        return false;
    RetornoFomentoLido r;
    r.layout = a.layout;
    r.linhas = a.linhas;
    const QString cab = primeiraLinha(bytes);
    if (a.layout == LayoutRetorno::Cnab400) {
        const QString d = cab.mid(94, 6);
        r.dataCabecalho = soDigitos(d) ? QDate(2000 + d.mid(4, 2).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt()) : QDate();
        if (!r.dataCabecalho.isValid())
            return recusa(erro, QStringLiteral("Arquivo de retorno recusado: linha 1, data do arquivo (colunas 95-100) inválido: \"%1\"")
                                    .arg(d));
        r.transito = cab.mid(370, 8) == QLatin1String("TRANSITO");
    } else {
        const QString d = cab.mid(143, 8);
        r.dataCabecalho = soDigitos(d) ? QDate(d.mid(4, 4).toInt(), d.mid(2, 2).toInt(), d.left(2).toInt()) : QDate();
        if (!r.dataCabecalho.isValid())
            return recusa(erro, QStringLiteral("Arquivo de retorno recusado: linha 1, data de geração (colunas 144-151) inválido: \"%1\"")
                                    .arg(d));
    }
    r.numeroLote = r.dataCabecalho.toString(QStringLiteral("yyyyMMdd")).toInt();

    // A CNAB 400 detail without a payment or credit date keeps the previous detail's.
    QDate ultimoPag, ultimoCon;
    // The collection reader takes a blank CNAB 240 date and a zeroed one alike.
    const QList<QByteArray> brutas = a.layout == LayoutRetorno::Cnab240 ? bytes.split('\n') : QList<QByteArray>();
    for (const RegistroRetorno& x : std::as_const(a.registros)) {
        const auto deixa = [&](const QString& motivo) {
            r.avisos << ReferenciaRetorno(x.linha, x.nossoNumero) + QStringLiteral(": ") + motivo;
        };
        ItemRetorno it;
        it.linha = x.linha;
        it.ocorrencia = x.ocorrencia;
        it.duplicata = x.duplicata;
        it.pago = x.pago;
        it.juros = x.juros;
        it.desconto = x.desconto;
        it.abatimento = x.abatimento;
        it.outrasDespesas = x.outrasDespesas;
        if (a.layout == LayoutRetorno::Cnab240) {
            // A U counts only after an accepted T, with its payment date (and credit date but for 001).
            if (!x.temSegmentoT || !x.comChave || !x.dataVencimento.isValid() || !x.dataEnt.isValid()) {
                deixa(!x.temSegmentoT ? QStringLiteral("segmento U sem segmento T antes dele")
                      : !x.comChave   ? AvisoSegmentoTSemChave(banco)
                      : !x.dataVencimento.isValid() ? QStringLiteral("segmento T sem data de vencimento")
                                                    : QStringLiteral("chave sem data de emissão"));
                continue;
            }
            const bool creditoZerado = brutas.value(x.linha - 1).mid(145, 8) == "00000000";
            if (!x.dataOcorrencia.isValid() || (creditoZerado && banco != QLatin1String("001"))) {
                deixa((x.dataOcorrencia.isValid() ? QStringLiteral("Pagamento sem data de crédito, deixado sem baixa: ")
                                                  : QStringLiteral("Pagamento sem data da ocorrência, deixado sem baixa: "))
                      + x.duplicata);
                continue;
            }
            it.filial = x.filial;
            it.cliente = x.cliente;
            it.dataEnt = x.dataEnt;
            it.dataVen = x.dataVencimento;
            it.nossoNumero = x.nossoNumero;
            it.nossoNumeroAnterior = x.nossoNumeroAnterior;
            it.dataPag = it.dataPropria = x.dataOcorrencia;
            it.dataCon = x.dataCredito.isValid() ? x.dataCredito : x.dataOcorrencia;
            if (banco == QLatin1String("001"))
                it.pago -= it.juros;
        } else {
            if (x.tipo != QLatin1Char('1') && x.tipo != QLatin1Char('7')) {
                deixa(QStringLiteral("registro do tipo \"%1\", que a baixa não lê").arg(x.tipo));
                continue;
            }
            if (x.colunasChaveVazias && banco != QLatin1String("748")) {
                deixa(QStringLiteral("colunas 38 a 56 em branco: sem a chave da duplicata"));
                continue;
            }
            it.tipoRegistro = QString(x.tipo);
            if (x.tipo == QLatin1Char('1')) {
                if (!x.comChave) {
                    deixa(QStringLiteral("sem a chave da duplicata (coluna 38 sem \"*\")"));
                    continue;
                }
                it.nossoNumero = x.nossoNumero;
                if (banco == QLatin1String("041"))
                    it.pago += it.outrasDespesas;
                else if (bancoDaTabela(banco) && banco != QLatin1String("347") && banco != QLatin1String("748"))
                    it.pago -= it.juros;
            } else {
                if (x.semCliente) {
                    r.avisos << AvisoRegistroAlheio(x);
                    continue;
                }
                if (!x.comChave && x.vencimentoAVista) {
                    deixa(QStringLiteral("duplicata apresentacao/a vista: ") + x.duplicata);
                    continue;
                }
                if (banco == QLatin1String("001")) {
                    it.pago -= it.juros;
                    it.nossoNumero = x.nossoNumero;
                }
            }
            it.pelaChave = x.comChave;
            it.filial = x.comChave ? x.filial : 1;
            it.cliente = x.cliente;
            it.dataEnt = x.dataEnt;
            // Keyed records carry the due date at 147-152 too; Sicredi's titles are found by it.
            it.dataVen = x.dataVencimento;
            if (x.dataOcorrencia.isValid())
                ultimoPag = x.dataOcorrencia;
            if (x.dataCredito.isValid())
                ultimoCon = x.dataCredito;
            it.dataPag = ultimoPag;
            it.dataPropria = x.dataOcorrencia;
            it.dataCon = x.dataCredito.isValid() ? x.dataCredito : ultimoCon.isValid() ? ultimoCon : it.dataPag;
        }
        r.creditoUltimo = it.dataCon;
        if (ocorrenciaIgnorada(banco, it.ocorrencia)) {
            deixa(QStringLiteral("ocorrência %1 do banco 237, que a baixa não lê").arg(it.ocorrencia));
            continue;
        }
        // Never a settlement without a date: before the first dated detail there is none to take.
        if (!it.dataPag.isValid() && it.ocorrencia != QLatin1String("02")) {
            deixa(QStringLiteral("Pagamento sem data da ocorrência e sem registro com data antes dele, deixado sem baixa: ")
                  + it.duplicata);
            continue;
        }
        r.itens << it;
    }
    *lido = std::move(r);
    return true;
}

namespace {

struct TituloRetorno {
    ChaveDuplicata chave;
    Dinheiro valor;
    int tdocCod = 0;
    int contratante = 0;
};

// A stored settlement row of a title, as the run needs it.
struct LinhaGuardada {
    int seq = 0;
    Dinheiro valor;
    int hist = 0;
    bool abate = false;  // Tipo_Histo "1"
    int nroAutent = 0;
    QDate dataCon;
    int codContab = 0;
};

struct EstadoTitulo {
    QList<LinhaGuardada> linhas;
    Dinheiro saldo(Dinheiro valor) const
    {
        for (const LinhaGuardada& l : linhas)
            if (l.abate)
                valor -= l.valor;
        return valor;
    }
};

enum class Acao { Nada, Registro, Baixa, Rebaixa, JaBaixado, ForaDoLimite };

struct Tarefa {
    ItemRetorno item;
    Ocorrencia oc;
    int codOcorr = 0;
    TituloRetorno titulo;
    QString chaveTexto;
    bool dataRecusada = false;
    QHash<int, bool> deveJuro;  // the questions' answers per history
    // What the run did with it, for the report once its batch stands.
    enum class Fim { Nada, Registrada, Baixada, JaBaixada, ForaDoLimite, Bloqueada, Falhou, Pendente } fim = Fim::Nada;
    QString erro;
    int indice = 0;            // its detail's place among the file's
    bool listada = false;      // named among the titles found settled
    bool lancou = false;       // wrote entries of the batch
    Dinheiro total;            // what it changed in the file's bank entry
};

class Execucao {
public:
    Execucao(BaseDados& base, const OpcoesRetornoFomento& o, const RetornoFomentoLido& lido, const QString& resumo)
        : m_base(base), m_baseLote(BaseLoteContabil(base)), m_o(o), m_lido(lido)
    {
        const DadosSessao& s = Sessao();
        m_banco = QStringLiteral("%1").arg(o.conta.numero.trimmed().toInt(), 3, 10, QLatin1Char('0'));
        m_contabil = LeConfiguracaoBaixa(base, s.CodigoFilial).contabil;
        m_receber = s.SistemaAtual != QLatin1String("1");
        m_lanca = m_contabil == QLatin1String("S") && !lido.transito;
        // The file by its contents: read again under any name it is the same file, and another
        // file of the same name and date is another.
        m_origem = QStringLiteral("RETORNO:%1:%2").arg(resumo).arg(lido.numeroLote);
    }

    bool roda(ResultadoRetornoFomento* resultado);

private:
    bool achaTitulo(const ItemRetorno& it, TituloRetorno* t, bool* achou, QString* erro);
    bool leEstado(const TituloRetorno& t, EstadoTitulo* e, QString* erro);
    bool registrado(const Tarefa& t, bool* existe, QString* erro);
    Acao acaoDe(const Tarefa& t, const EstadoTitulo& e, bool jaRegistrado) const;
    QList<ParteRetorno> partesDe(const Tarefa& t, Dinheiro saldo) const;
    const HistoricoBaixa& historico(int cod);
    QString nomeClifor(int filial, int cod);
    int contaContratante(const TituloRetorno& t, bool avisa);
    LancamentoContabil LancaContabilBaixaFomento(const TituloRetorno& t, int seq, Dinheiro valor, int hist,
                                                 const QDate& dataCon, int codContab);
    bool GravaBaixaRetornoFomento(Tarefa& t, EstadoTitulo& e, const QList<ParteRetorno>& partes, QString* erro);
    bool somaRegistrada(const QString& origem, Dinheiro* soma, QString* erro);
    bool retiradosDoArquivo(qint64* n, QString* erro);
    bool travaBancos(QString* erro);
    bool faixasDoTitulo(const TituloRetorno& t, QMap<QString, QList<QPair<int, int>>>* porArquivo, QString* erro);
    FimBaixaLote grava(Tarefa& t, QString* chaveLote, QString* erro);
    bool gravaBanco(Dinheiro total, QString* chaveLote, QString* erro);

    BaseDados& m_base;
    BaseDados& m_baseLote;
    const OpcoesRetornoFomento& m_o;
    const RetornoFomentoLido& m_lido;
    QString m_banco, m_contabil, m_origem;
    bool m_receber = true;
    bool m_lanca = false;
    QHash<int, HistoricoBaixa> m_historicos;
    QHash<qint64, QString> m_nomes;  // by branch and code
    QHash<qint64, int> m_contas;
    MovimentoLote m_movimento;  // the title's under way
    Dinheiro m_somaTitulo;      // its part of the bank entry
    Dinheiro m_total;           // the file's bank entry as committed
    // The file's bank entry as this run wrote it, with how many of the file's records had lost
    // their rows to a re-settlement by then: only a re-settlement from another run changes the
    // entry besides this run, and it leaves one more such record of the file.
    struct BancoConhecido {
        Dinheiro total;
        qint64 retirados = 0;
    };
    std::optional<BancoConhecido> m_entrada;       // as committed
    std::optional<BancoConhecido> m_bancoDoLote;  // as the batch under way writes it
    QStringList m_jaBaixados;
    bool m_cabecalho = false;   // the batch header stands
    int m_etapas = 0;
    ResultadoRetornoFomento m_r;
};

bool Execucao::achaTitulo(const ItemRetorno& it, TituloRetorno* t, bool* achou, QString* erro)
{
    const DadosSessao& s = Sessao();
    static const QString inicio = QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, TDoc_Cod, Contratant "
                                                 "FROM Duplicat WHERE Filial = ? AND Sistema = ? AND DUPLICATA = ? AND ");
    static const QString fim = QStringLiteral(" ORDER BY DUPLICATA, DATA_ENT");
    static const QString porBanco = inicio + QStringLiteral("Cod_Banco = ? AND DATA_VEN = ?") + fim;
    // The key's own branch and the receivables ledger, besides the current ones.
    static const QString pelaChave = inicio + QStringLiteral("Cod_Clifor = ? AND Filial = ? AND Sistema = '0' AND DATA_ENT = ?") + fim;
    static const QString peloVencimento = inicio + QStringLiteral("Cod_Clifor = ? AND DATA_VEN = ?") + fim;
    const bool sicredi = m_banco == QLatin1String("748");
    QVariantList par{s.CodigoFilial, s.SistemaAtual, it.duplicata};
    if (sicredi)
        par << m_o.conta.codigo << it.dataVen;
    else if (it.pelaChave)
        par << it.cliente << it.filial << it.dataEnt;
    else
        par << it.cliente << it.dataVen;
    Consulta q(m_base, sicredi ? porBanco : it.pelaChave ? pelaChave : peloVencimento, par);
    if (!q.executa(erro))
        return false;
    *achou = q.proximo();
    if (*achou) {
        t->chave = {int(q.inteiro(QStringLiteral("Filial"))), q.texto(QStringLiteral("Sistema")),
                    int(q.inteiro(QStringLiteral("Cod_Clifor"))), q.texto(QStringLiteral("DUPLICATA")),
                    q.data(QStringLiteral("DATA_ENT"))};
        t->valor = q.dinheiro(QStringLiteral("VALOR"));
        t->tdocCod = int(q.inteiro(QStringLiteral("TDoc_Cod")));
        t->contratante = int(q.inteiro(QStringLiteral("Contratant")));
    }
    return true;
}

bool Execucao::leEstado(const TituloRetorno& t, EstadoTitulo* e, QString* erro)
{
    Consulta q(m_base,
               QStringLiteral("SELECT b.Num_Seq, b.VALOR, b.Cod_Histo, h.TIPO_HISTO, b.Nro_Autent, b.DATA_CON, b.Cod_Contab "
                              "FROM BAIXADPL b LEFT JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE ")
                              + ChaveDuplicata::condicao(QStringLiteral("b")) + QStringLiteral(" ORDER BY b.Num_Seq"),
               t.chave.valores());
    if (!q.executa(erro))
        return false;
    e->linhas.clear();
    while (q.proximo())
        e->linhas << LinhaGuardada{int(q.inteiro(QStringLiteral("Num_Seq"))), q.dinheiro(QStringLiteral("VALOR")),
                                   int(q.inteiro(QStringLiteral("Cod_Histo"))), q.texto(QStringLiteral("TIPO_HISTO")) == QLatin1String("1"),
                                   int(q.inteiro(QStringLiteral("Nro_Autent"))), q.data(QStringLiteral("DATA_CON")),
                                   int(q.inteiro(QStringLiteral("Cod_Contab")))};
    return true;
}

// The register of processed records, shared with the ordinary return: a detail found there
// was settled by an earlier reading. A detail is known by what it carries, never by the date it
// took from the detail before it: without a date of its own it is registered under a day no
// bank file carries.
QDate dataRegistro(const ItemRetorno& it)
{
    return it.dataPropria.isValid() ? it.dataPropria : QDate(1899, 12, 30);
}

QVariantList chaveRegistro(const Tarefa& t, int banco, const QDate& data)
{
    const ChaveDuplicata& c = t.titulo.chave;
    return {banco, c.filial, c.sistema, c.codClifor, c.duplicata, c.dataEnt,
            t.item.nossoNumero.isEmpty() ? QStringLiteral("-") : t.item.nossoNumero, t.codOcorr, data, t.item.pago.paraVariant()};
}

// Earlier versions registered Caixa's under the number as it was read then. A detail without a
// date is never looked up under a date another detail carries: that key may be another payment's
// of the same title, which would then never be booked.
bool Execucao::registrado(const Tarefa& t, bool* existe, QString* erro)
{
    return RetornoRegistrado(m_base, chaveRegistro(t, m_o.conta.numeroInteiro(), dataRegistro(t.item)),
                             {t.item.nossoNumeroAnterior}, existe, erro);
}

Acao Execucao::acaoDe(const Tarefa& t, const EstadoTitulo& e, bool jaRegistrado) const
{
    if (t.item.ocorrencia == QLatin1String("02"))
        return Acao::Registro;
    if (!t.oc.liquida || t.item.pago == Dinheiro())
        return Acao::Nada;
    if (jaRegistrado)
        return Acao::JaBaixado;
    switch (e.saldo(t.titulo.valor).sinal()) {
    case Dinheiro::Sinal::Positivo:
        return Acao::Baixa;
    case Dinheiro::Sinal::ForaDoLimite:
        // Rows that cannot be weighed are neither settled over nor taken as settled.
        return Acao::ForaDoLimite;
    case Dinheiro::Sinal::Zero:
    case Dinheiro::Sinal::Negativo:
        break;
    }
    if (m_banco == QLatin1String("041") && t.item.ocorrencia == QLatin1String("15") && Sessao().EdicaoFilial == EdicaoFomento)
        return Acao::Rebaixa;
    return Acao::JaBaixado;
}

QList<ParteRetorno> Execucao::partesDe(const Tarefa& t, Dinheiro saldo) const
{
    const ItemRetorno& it = t.item;
    return PartesRetorno(t.oc, saldo, it.pago, it.juros, it.desconto, it.abatimento);
}

const HistoricoBaixa& Execucao::historico(int cod)
{
    auto i = m_historicos.find(cod);
    if (i == m_historicos.end())
        i = m_historicos.insert(cod, LeHistoricoBaixa(m_base, cod));
    return *i;
}

QString Execucao::nomeClifor(int filial, int cod)
{
    const qint64 k = (qint64(filial) << 32) | quint32(cod);
    auto i = m_nomes.find(k);
    if (i == m_nomes.end())
        i = m_nomes.insert(k, Consulta::escalar(m_base, QStringLiteral("SELECT NOME FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                                {filial, cod})
                                  .toString()
                                  .trimmed());
    return *i;
}

// The contratante's accounting account; 0 when its Clifor row is missing or has none (booked on
// the sacado, and said once).
int Execucao::contaContratante(const TituloRetorno& t, bool avisa)
{
    const qint64 k = (qint64(t.chave.filial) << 32) | quint32(t.contratante);
    auto i = m_contas.find(k);
    if (i == m_contas.end()) {
        Consulta q(m_base, QStringLiteral("SELECT Cod_Contab FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                   {t.chave.filial, t.contratante});
        int conta = -1;
        if (q.executa() && q.proximo())
            conta = int(q.inteiro(QStringLiteral("Cod_Contab")));
        if (conta <= 0 && avisa)
            Dialogo().mensagem(QStringLiteral("Contratante: %1 = Não possui código contábil.").arg(t.contratante));
        i = m_contas.insert(k, std::max(conta, 0));
    }
    return *i;
}

LancamentoContabil Execucao::LancaContabilBaixaFomento(const TituloRetorno& t, int seq, Dinheiro valor, int hist,
                                                       const QDate& dataCon, int codContab)
{
    const HistoricoBaixa& h = historico(hist);
    BaixaContabil b = ContabilDaLinha(t.chave, valor, hist, h);
    // The customer entry of a factoring return carries neither the history's text nor its
    // interest account.
    b.descHisto.clear();
    b.ctaJuros = 0;
    b.numSeq = seq;
    b.dataCon = dataCon;
    b.contratante = contaContratante(t, false);
    b.nomeCliente = nomeClifor(t.chave.filial, t.chave.codClifor);
    RegraLancamento regra;
    regra.prefixoBaixa = QStringLiteral("Baixa Dp. Nr. ");
    regra.prefixoJuros = QStringLiteral("Juros Dp. Nr. ");
    regra.contaJurosPerguntada = m_o.contaJuros;
    // Only the customer entry: the bank's side is the run's one bank entry.
    LancamentoContabil l = MontaLancamentosBaixa(b, QStringLiteral("S"), m_receber ? QStringLiteral("0") : QStringLiteral("1"), 0,
                                                 m_o.hoje, regra)
                               .first();
    l.filial = FilialContabilRetornoFomento;
    l.numLote = m_lido.numeroLote;
    l.tipoLote = m_o.tipoLoteCtb;
    if (codContab != 0)
        m_somaTitulo += valor;
    return l;
}

// The detail's rows through the shared posting (sequence, rows, DEVE_JURO, the balance with
// its days recomputed), each with its entry.
bool Execucao::GravaBaixaRetornoFomento(Tarefa& t, EstadoTitulo& e, const QList<ParteRetorno>& partes, QString* erro)
{
    const DadosSessao& s = Sessao();
    BaixaPreparada p;
    p.titulo = t.titulo.chave;
    p.base = &m_base;
    p.baseLote = &m_baseLote;
    p.liberaSpc = false;
    LinhaVariante comum;
    comum.dataPag = t.item.dataPag;
    comum.dataCon = t.item.dataCon;
    comum.dataLanc = m_o.hoje;
    comum.tdocCod = t.titulo.tdocCod;
    comum.codBanco = m_o.conta.codigo;
    comum.codContab = m_o.contaBanco;
    const QVariantMap extras{{QStringLiteral("PAGOVEND"), s.CodigoUsuario}, {QStringLiteral("Nro_Autent"), m_lido.numeroLote}};
    if (!t.dataRecusada)
        for (const ParteRetorno& pt : partes) {
            LinhaBaixaPreparada lp = LinhaParteRetorno(comum, pt.valor, pt.hist, pt.fluxo, extras);
            if (m_lanca)
                lp.lancamentos << LancaContabilBaixaFomento(t.titulo, 0, pt.valor, pt.hist, t.item.dataCon, m_o.contaBanco);
            p.deveJuro = p.deveJuro || t.deveJuro.value(pt.hist, false);
            p.linhas << lp;
        }
    if (p.linhas.isEmpty())
        return RecalculaSaldoDuplicata(p.titulo, &m_base) || recusa(erro, QStringLiteral("Saldo da duplicata não recalculado"));
    if (!GravaBaixaTitulo(p, nullptr, erro))
        return false;
    for (int i = 0; i < p.linhas.size(); ++i) {
        const LinhaBaixaPreparada& lp = p.linhas[i];
        m_movimento.lancamentos << lp.lancamentos;
        e.linhas << LinhaGuardada{lp.numSeq, partes[i].valor, partes[i].hist, historico(partes[i].hist).tipoHisto == QLatin1String("1"),
                                  -1, t.item.dataCon, m_o.contaBanco};
    }
    Consulta reg(m_base,
                 QStringLiteral("INSERT INTO RetornoBaixado (Cod_Banco, Filial, Sistema, Cod_Clifor, Duplicata, Data_Ent, Nosso_Num, "
                                "Cod_Ocorr, Data_Ocorr, Vlr_Pago, Data_Proc, Origem, Seq_Ini, Seq_Fim) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT DO NOTHING"),
                 chaveRegistro(t, m_o.conta.numeroInteiro(), dataRegistro(t.item))
                     << m_o.hoje << m_origem << p.linhas.first().numSeq << p.linhas.last().numSeq);
    return reg.executa(erro);
}

// The title's register ranges that still hold settled rows, by the file whose records settled them.
bool Execucao::faixasDoTitulo(const TituloRetorno& t, QMap<QString, QList<QPair<int, int>>>* porArquivo, QString* erro)
{
    Consulta q(m_base,
               QStringLiteral("SELECT Origem, Seq_Ini, Seq_Fim FROM RetornoBaixado WHERE ") + ChaveDuplicata::condicao()
                   + QStringLiteral(" AND Origem IS NOT NULL AND Seq_Ini IS NOT NULL"),
               t.chave.valores());
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        (*porArquivo)[q.texto(QStringLiteral("Origem"))].append(
            {int(q.inteiro(QStringLiteral("Seq_Ini"))), int(q.inteiro(QStringLiteral("Seq_Fim")))});
    return true;
}

// A file's bank entry as its register stands: every booked row its records settled.
bool Execucao::somaRegistrada(const QString& origem, Dinheiro* soma, QString* erro)
{
    Consulta q(m_base,
               QStringLiteral("SELECT b.VALOR FROM RetornoBaixado r JOIN BAIXADPL b ON b.Filial = r.Filial AND b.SISTEMA = r.Sistema "
                              "AND b.Cod_Clifor = r.Cod_Clifor AND b.DUPLICATA = r.Duplicata AND b.DATA_ENT = r.Data_Ent "
                              "AND b.Num_Seq BETWEEN r.Seq_Ini AND r.Seq_Fim WHERE r.Origem = ? AND b.Cod_Contab <> 0"),
               {origem});
    if (!q.executa(erro))
        return false;
    *soma = Dinheiro();
    while (q.proximo())
        *soma += q.dinheiro(QStringLiteral("VALOR"));
    return true;
}

// The file's records whose rows a re-settlement took away, through the register's index on the
// file and the range: none of the file's other records is read.
bool Execucao::retiradosDoArquivo(qint64* n, QString* erro)
{
    Consulta q(m_base, QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Origem = ? AND Seq_Ini IS NULL"), {m_origem});
    if (!q.executa(erro) || !q.proximo())
        return false;
    *n = q.valor(0).toLongLong();
    return true;
}

// Every file's bank entry is summed from its rows and written in turns, whichever desk writes it:
// the batch closing of its own run, or a run re-settling one of its titles; the turn lasts until
// the batch ends. The batch header of a date goes in under it too, so every run takes the turn
// before the header and two desks on files of one date wait for each other, never each for the
// other.
bool Execucao::travaBancos(QString* erro)
{
    return m_base.esperaTravaNaTransacao(QStringLiteral("retornofomento"), QStringLiteral("lancamentos do banco"), erro);
}

// One title inside its batch's transaction and savepoint, its lock held: what it needs read again
// (a desk may have settled it since the questions), its rows, its entries and its register row.
FimBaixaLote Execucao::grava(Tarefa& t, QString* chaveLote, QString* erro)
{
    m_movimento = MovimentoLote();
    m_somaTitulo = Dinheiro();
    t.fim = Tarefa::Fim::Nada;
    t.listada = t.lancou = false;
    t.total = Dinheiro();
    EstadoTitulo e;
    if (!leEstado(t.titulo, &e, erro))
        return FimBaixaLote::Falhou;
    bool jaRegistrado = false;
    if (!registrado(t, &jaRegistrado, erro))
        return FimBaixaLote::Falhou;
    switch (acaoDe(t, e, jaRegistrado)) {
    case Acao::Nada:
        break;
    case Acao::Registro: {
        Consulta u(m_base, QStringLiteral("UPDATE Duplicat SET NUM_REGIST = ? WHERE ") + ChaveDuplicata::condicao(),
                   QVariantList{t.item.nossoNumero} + t.titulo.chave.valores());
        if (!u.executa(erro))
            return FimBaixaLote::Falhou;
        t.fim = Tarefa::Fim::Registrada;
        break;
    }
    case Acao::Baixa:
        if (!GravaBaixaRetornoFomento(t, e, partesDe(t, e.saldo(t.titulo.valor)), erro))
            return FimBaixaLote::Falhou;
        t.fim = t.dataRecusada ? Tarefa::Fim::Nada : Tarefa::Fim::Baixada;
        break;
    case Acao::Rebaixa: {
        if (t.dataRecusada)
            break;
        t.listada = true;
        // Its earlier rows and their entries go, with this title; what this file had booked of
        // them leaves its bank entry.
        QMap<QString, QList<QPair<int, int>>> faixas;
        if (!faixasDoTitulo(t.titulo, &faixas, erro))
            return FimBaixaLote::Falhou;
        if (m_lanca) {
            const QList<QPair<int, int>> deste = faixas.take(m_origem);
            for (const LinhaGuardada& l : std::as_const(e.linhas))
                if (l.codContab != 0 && std::any_of(deste.cbegin(), deste.cend(), [&](const QPair<int, int>& f) {
                        return f.first <= l.seq && l.seq <= f.second;
                    }))
                    m_somaTitulo -= l.valor;
        }
        // Another file's bank entry loses what its rows booked, with them.
        faixas.remove(m_origem);
        const QStringList outros = faixas.keys();
        for (const LinhaGuardada& l : std::as_const(e.linhas))
            m_movimento.remocoes.append({t.titulo.chave, l.seq});
        Consulta d(m_base, QStringLiteral("DELETE FROM BAIXADPL WHERE ") + ChaveDuplicata::condicao(),
                   t.titulo.chave.valores());
        if (!d.executa(erro))
            return FimBaixaLote::Falhou;
        // The earlier records' rows are gone: their files' register no longer counts them.
        Consulta v(m_base, QStringLiteral("UPDATE RetornoBaixado SET Seq_Ini = NULL, Seq_Fim = NULL WHERE ")
                           + ChaveDuplicata::condicao(),
                   t.titulo.chave.valores());
        if (!v.executa(erro))
            return FimBaixaLote::Falhou;
        if (!outros.isEmpty() && !travaBancos(erro))
            return FimBaixaLote::Falhou;
        for (const QString& o : std::as_const(outros)) {
            Dinheiro resta;
            if (!somaRegistrada(o, &resta, erro))
                return FimBaixaLote::Falhou;
            m_movimento.valoresOrigem.append({o, resta});
        }
        e.linhas.clear();
        // The new rows are taken from the balance: it stands for the rows left first.
        if (!RecalculaSaldoDuplicata(t.titulo.chave, &m_base)) {
            DefineErro(erro, QStringLiteral("Saldo da duplicata não recalculado"));
            return FimBaixaLote::Falhou;
        }
        if (!GravaBaixaRetornoFomento(t, e, partesDe(t, t.titulo.valor), erro))
            return FimBaixaLote::Falhou;
        t.fim = Tarefa::Fim::Baixada;
        break;
    }
    case Acao::JaBaixado:
        // Its entries went in with its settlement, whoever settled it.
        t.listada = true;
        t.fim = Tarefa::Fim::JaBaixada;
        break;
    case Acao::ForaDoLimite:
        t.fim = Tarefa::Fim::ForaDoLimite;
        break;
    }
    Etapa(QStringLiteral("retornoFomento"), QString::number(++m_etapas));
    t.total = m_somaTitulo;
    // A file read "TRANSITO" books nothing of its own, but another file's rows it re-settled take
    // their entries and their share of that file's bank entry with them.
    if (m_movimento.vazio())
        return FimBaixaLote::Gravada;
    // The batch header carries the file's date; another file's entries in it stay.
    if (!m_cabecalho && &m_baseLote == &m_base && !m_movimento.lancamentos.isEmpty()) {
        Tabela cab(m_base, QStringLiteral("LOTECTB.DB"));
        if (!cab.abre(erro))
            return FimBaixaLote::Falhou;
        cab.insere();
        cab.defineValor(QStringLiteral("Filial"), FilialContabilRetornoFomento);
        cab.defineValor(QStringLiteral("Num_Lote"), m_lido.numeroLote);
        cab.defineValor(QStringLiteral("Tipo_Lote"), m_o.tipoLoteCtb);
        cab.defineValor(QStringLiteral("Dt_Movim"), m_lido.dataCabecalho);
        if (!cab.gravaSeAusente(nullptr, erro))
            return FimBaixaLote::Falhou;
    }
    t.lancou = !m_movimento.lancamentos.isEmpty();
    m_movimento.descricao = QStringLiteral("retorno ") + QFileInfo(m_o.nomeArquivo).fileName();
    m_movimento.falha = QStringLiteral("O retorno foi baixado, mas o lote contábil não: ");
    if (!GravaMovimentoLote(m_base, m_baseLote, m_movimento, erro))
        return FimBaixaLote::Falhou;
    *chaveLote = m_movimento.chave;
    return FimBaixaLote::Gravada;
}

// The file's bank entry replaced by `total`, inside a batch's transaction (none when 0).
bool Execucao::gravaBanco(Dinheiro total, QString* chaveLote, QString* erro)
{
    // Out of range is no total: taken for none, the file would lose its bank entry.
    const Dinheiro::Sinal sinal = total.sinal();
    if (sinal == Dinheiro::Sinal::ForaDoLimite) {
        DefineErro(erro, MensagemValorForaDoLimite);
        return false;
    }
    MovimentoLote m;
    m.origens = {m_origem};
    if (sinal == Dinheiro::Sinal::Positivo) {
        LancamentoContabil b;
        b.filial = FilialContabilRetornoFomento;
        b.numLote = m_lido.numeroLote;
        b.tipoLote = m_o.tipoLoteCtb;
        b.codNegocio = 0;
        b.dtMovim = m_lido.dataCabecalho;
        b.dtLancam = m_o.hoje;
        const QDate credito = m_lido.creditoUltimo.isValid() ? m_lido.creditoUltimo : m_lido.dataCabecalho;
        b.anoMes = credito.toString(QStringLiteral("yyyyMM"));
        b.codReduz = m_o.contaBanco;
        b.valor = total;
        b.historico = m_o.conta.abrev.trimmed() + QStringLiteral(" - Movimento nesta data");
        b.cheque = m_o.nomeBase;
        b.dC = m_receber ? QStringLiteral("0") : QStringLiteral("1");
        b.origem = m_origem;
        m.lancamentos << b;
    }
    m.descricao = QStringLiteral("retorno ") + QFileInfo(m_o.nomeArquivo).fileName();
    m.falha = QStringLiteral("O retorno foi baixado, mas o lote contábil não: ");
    if (!GravaMovimentoLote(m_base, m_baseLote, m, erro))
        return false;
    *chaveLote = m.chave;
    return true;
}

bool Execucao::roda(ResultadoRetornoFomento* resultado)
{
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("RetornoBaixado.DB"), QStringLiteral("BAIXADPL.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // One run per account at a time, and one per file whatever the account: the titles' state
    // is read, and the file's bank entry summed, with no other desk writing them.
    Tabela contaBancaria(m_base, QStringLiteral("Banco.DB"));
    if (!TravaContaBancaria(contaBancaria, m_o.conta,
                            QStringLiteral("A conta %1 está em uso por outro usuário (outra baixa de retorno, uma remessa ou o "
                                           "cadastro da conta).\nOK espera que ela seja liberada; Cancelar desiste desta baixa.")))
        return false;
    struct TravaArquivo {
        BaseDados& base;
        QString chave;
        bool tomada = false;
        ~TravaArquivo()
        {
            if (tomada)
                base.liberaRegistro(QStringLiteral("retornofomento"), chave);
        }
    } arquivo{m_base, m_origem};
    arquivo.tomada = m_base.travaRegistro(QStringLiteral("retornofomento"), m_origem);
    if (!arquivo.tomada) {
        Dialogo().mensagem(QStringLiteral("Este arquivo de retorno está sendo baixado em outra estação; nada foi gravado."));
        return false;
    }
    if (m_lanca && !somaRegistrada(m_origem, &m_total, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Every line's title and occurrence, and the questions, before anything is written.
    QList<Tarefa> tarefas;
    QHash<QString, EstadoTitulo> previstos;
    QHash<QString, Ocorrencia> ocorrencias;
    QSet<QString> semOcorrencia;
    // One check per payment date (the file's details share a few), its messages shown where the
    // first title of that date is settled.
    DatasDeProcessamento datas;
    const int total = int(m_lido.itens.size());
    // Every detail not settled gets a line of the report; "Cancelar" is honoured while the file
    // is read and the questions asked, before anything is written.
    RelatorioExecucao rel(QStringLiteral("Baixa Automatica Retorno Banco"), total);
    const QString interrompido = QStringLiteral("Nada do arquivo de retorno foi gravado.");
    for (const QString& a : m_lido.avisos)
        rel.ignorado(a);
    int procurados = 0, achados = 0;
    const auto referencia = [](const ItemRetorno& it) { return ReferenciaRetorno(it.linha, it.nossoNumero); };
    const auto liquidante = [](const ItemRetorno& it, const Ocorrencia& oc) {
        return it.ocorrencia != QLatin1String("02") && oc.liquida && it.pago != Dinheiro();
    };
    // A title's settlements are read before the batches only when they can change what is asked:
    // a history that asks, or a payment date refused (one message per row). Otherwise each title's
    // batch reads them, once.
    bool comPerguntas = false;
    for (const ItemRetorno& it : m_lido.itens) {
        auto io = ocorrencias.find(it.ocorrencia);
        if (io == ocorrencias.end() && !semOcorrencia.contains(it.ocorrencia)) {
            Ocorrencia oc;
            QString e;
            if (LeOcorrencia(m_base, m_banco, it.ocorrencia, &oc, &e))
                io = ocorrencias.insert(it.ocorrencia, oc);
            else if (e.isEmpty())
                semOcorrencia.insert(it.ocorrencia);
        }
        if (io == ocorrencias.end() || !liquidante(it, *io))
            continue;
        const DatasDeProcessamento::Visto& vista = datas.verifica(it.dataPag);
        comPerguntas = comPerguntas || !vista.aceita || !vista.avisos.isEmpty();
        const Dinheiro qualquer = Dinheiro::deCentavos(Q_INT64_C(1) << 50);
        for (const ParteRetorno& p : PartesRetorno(*io, qualquer, it.pago, it.juros, it.desconto, it.abatimento)) {
            const HistoricoBaixa& h = historico(p.hist);
            comPerguntas = comPerguntas || (h.existe && h.perguntaJuros());
        }
        if (comPerguntas)
            break;
    }
    // Details refused while the file is read: a stop before anything is written leaves the rest untried.
    int recusadosNaLeitura = 0;
    const auto paraSemGravar = [&] {
        rel.interrompidoSemGravar(total - recusadosNaLeitura);
        rel.termina({});
        return false;
    };
    for (qsizetype i = 0; i < m_lido.itens.size(); ++i) {
        if (!rel.avanca(int(i)))
            return paraSemGravar();
        Tarefa t;
        t.indice = int(i);
        t.item = m_lido.itens[i];
        rel.item(referencia(t.item));
        NumeroOcorrencia(t.item.ocorrencia, &t.codOcorr);
        auto io = ocorrencias.find(t.item.ocorrencia);
        if (io == ocorrencias.end() && !semOcorrencia.contains(t.item.ocorrencia)) {
            Ocorrencia oc;
            if (LeOcorrencia(m_base, m_banco, t.item.ocorrencia, &oc, &erro))
                io = ocorrencias.insert(t.item.ocorrencia, oc);
            else if (!erro.isEmpty()) {
                Dialogo().erro(erro);
                rel.nota(interrompido);
                return false;
            } else
                semOcorrencia.insert(t.item.ocorrencia);
        }
        if (io == ocorrencias.end()) {
            rel.recusado(QStringLiteral("Ocorrencia nao cadastrada ") + t.item.ocorrencia, t.item.pago);
            ++recusadosNaLeitura;
            continue;
        }
        t.oc = *io;
        bool achou = false;
        ++procurados;
        if (!achaTitulo(t.item, &t.titulo, &achou, &erro)) {
            Dialogo().erro(erro);
            rel.nota(interrompido);
            return false;
        }
        if (!achou) {
            rel.recusado(m_banco == QLatin1String("748")
                             ? QStringLiteral("Duplicata nao cadastrada ") + t.item.duplicata
                             : QStringLiteral("Duplicata nao cadastrada %1 - %2").arg(t.item.cliente).arg(t.item.duplicata),
                         t.item.pago, MarcaNaoCadastrada);
            ++recusadosNaLeitura;
            continue;
        }
        ++achados;
        t.chaveTexto = ChaveTravaDuplicata(t.titulo.chave);
        if (!comPerguntas) {
            if (m_lanca && liquidante(t.item, t.oc))
                contaContratante(t.titulo, true);
            tarefas << t;
            continue;
        }
        auto ie = previstos.find(t.chaveTexto);
        if (ie == previstos.end()) {
            EstadoTitulo e;
            if (!leEstado(t.titulo, &e, &erro)) {
                Dialogo().erro(erro);
                return false;
            }
            ie = previstos.insert(t.chaveTexto, e);
        }
        bool jaRegistrado = false;
        if (!registrado(t, &jaRegistrado, &erro)) {
            Dialogo().erro(erro);
            return false;
        }
        const Acao a = acaoDe(t, *ie, jaRegistrado);
        if (a == Acao::Baixa || a == Acao::Rebaixa) {
            if (a == Acao::Rebaixa)
                ie->linhas.clear();
            const QList<ParteRetorno> partes = partesDe(t, ie->saldo(t.titulo.valor));
            t.dataRecusada = !datas.aceitaAvisandoUmaVez(t.item.dataPag);
            if (t.dataRecusada) {
                rel.recusado({}, t.item.pago + t.item.juros);
                ++recusadosNaLeitura;
            }
            for (const ParteRetorno& p : partes) {
                if (t.dataRecusada) {
                    Dialogo().mensagem(QStringLiteral("Duplicata: ") + t.titulo.chave.duplicata);
                    continue;
                }
                const HistoricoBaixa& h = historico(p.hist);
                if (h.existe && h.perguntaJuros() && !t.deveJuro.contains(p.hist)) {
                    const Interacao::Resposta r = PerguntaDeveJuro(h, t.titulo.chave.duplicata);
                    if (r == Interacao::Resposta::Cancelar)
                        return paraSemGravar();
                    t.deveJuro.insert(p.hist, r == Interacao::Resposta::Sim);
                }
                if (m_lanca)
                    contaContratante(t.titulo, true);
                ie->linhas << LinhaGuardada{0, p.valor, p.hist, h.tipoHisto == QLatin1String("1"), m_lido.numeroLote, {}, 0};
            }
        }
        tarefas << t;
    }
    rel.avanca(total);
    rel.item(QString());
    // What the file's bank entry and the totals may add up to, before anything is written: a
    // total beyond what an amount holds stops the run here.
    Dinheiro alcance = m_total;
    for (const Tarefa& t : std::as_const(tarefas))
        for (const Dinheiro v : {t.item.pago, t.item.juros, t.item.desconto, t.item.abatimento})
            alcance += v < Dinheiro() ? -v : v;
    if (alcance.foraDoLimite()) {
        Dialogo().erro(MensagemValorForaDoLimite);
        rel.nota(interrompido);
        return false;
    }

    // The titles in batches, each batch one commit: its locks taken in one step (a title another
    // desk holds is left out whole), each title in a savepoint of its own. A run cut short leaves
    // each title settled and registered or untouched; reading the file again settles the rest.
    QSet<QString> bloqueados;
    QString erroLote;
    BaixasEmLotes lotes(m_base, &rel);
    // The file's bank entry follows its titles: in each batch that wrote entries, under the turn,
    // the entry as this run committed it plus what the batch's titles changed of it, so it equals
    // the file's rows at every commit without reading them again. A re-settlement from another
    // run wrote the entry anew from the rows it left: the rows are summed again then (and at the
    // run's first batch), whatever another run re-settled of them since this one began.
    std::vector<Tarefa*> naFila;
    // Until this run's header stands, its batches take the turn before their first title writes it.
    lotes.defineAbertura([this](QString* e) { return !m_lanca || m_cabecalho || travaBancos(e); });
    lotes.defineFecho([this, &naFila](const std::vector<FimBaixaLote>& fins, QString* chaveLote, QString* e) {
        const std::vector<Tarefa*> lote = std::exchange(naFila, {});
        m_bancoDoLote.reset();
        if (!m_lanca)
            return true;
        bool mudou = false;
        Dinheiro doLote;
        for (size_t k = 0; k < fins.size() && k < lote.size(); ++k)
            if (fins[k] == FimBaixaLote::Gravada && (lote[k]->lancou || lote[k]->total != Dinheiro())) {
                mudou = true;
                doLote += lote[k]->total;
            }
        if (!mudou)
            return true;
        BancoConhecido banco;
        if (!travaBancos(e) || !retiradosDoArquivo(&banco.retirados, e))
            return false;
        if (m_entrada && m_entrada->retirados == banco.retirados)
            banco.total = m_entrada->total + doLote;
        else if (!somaRegistrada(m_origem, &banco.total, e))
            return false;
        if (!gravaBanco(banco.total, chaveLote, e))
            return false;
        m_bancoDoLote = banco;
        Etapa(QStringLiteral("retornoFomento"), QStringLiteral("banco"));
        return true;
    });
    for (Tarefa& t : tarefas)
        t.fim = Tarefa::Fim::Pendente;
    int parada = total;
    for (qsizetype i = 0; i < tarefas.size(); ++i) {
        Tarefa& t = tarefas[i];
        if (!lotes.segue(t.indice)) {
            parada = t.indice;
            break;
        }
        naFila.push_back(&t);
        lotes.adiciona(
            t.titulo.chave, [this, &t](QString* chaveLote, QString* e) { return grava(t, chaveLote, e); },
            [this, &t, &bloqueados, &erroLote](FimBaixaLote fim, const QString& e, const QList<AvisoBaixa>& avisos) {
                MostraAvisosBaixa(avisos);
                switch (fim) {
                case FimBaixaLote::Gravada:
                    if (m_bancoDoLote) {
                        m_entrada = m_bancoDoLote;
                        m_total = m_entrada->total;
                    }
                    m_cabecalho = m_cabecalho || t.lancou;
                    if (t.listada)
                        m_jaBaixados << t.titulo.chave.duplicata;
                    if (t.fim == Tarefa::Fim::Baixada)
                        ++m_r.baixados;
                    else if (t.fim == Tarefa::Fim::Registrada)
                        ++m_r.registrados;
                    else if (t.fim == Tarefa::Fim::JaBaixada)
                        ++m_r.jaBaixados;
                    break;
                case FimBaixaLote::EmUso:
                    t.fim = Tarefa::Fim::Bloqueada;
                    bloqueados.insert(t.chaveTexto);
                    break;
                case FimBaixaLote::Perdida:
                    t.fim = Tarefa::Fim::Pendente;
                    erroLote = e;
                    break;
                case FimBaixaLote::Nada:
                case FimBaixaLote::Falhou:
                    t.fim = Tarefa::Fim::Falhou;
                    t.erro = e;
                    break;
                }
            });
    }
    // A run stopped says where: after the details whose batches stand.
    const bool inteiro = lotes.termina(lotes.parou() ? parada : total) && !lotes.parou();
    if (lotes.perdeuLote()) {
        // Held past the wait by another desk, or a deadlock the server broke between the two:
        // the batch went whole, and reading the file again finishes it.
        const QString motivo = colisao(erroLote) ? QStringLiteral("a baixa de outra estação colidiu com esta.")
                                   : erroLote;
        if (m_r.baixados + m_r.registrados > 0) {
            Dialogo().erro(QStringLiteral("O arquivo de retorno foi baixado só em parte: ") + motivo);
            rel.nota(QStringLiteral("Leia o arquivo de novo para baixar o resto: o que já foi baixado não é baixado outra vez."));
        } else {
            Dialogo().erro(QStringLiteral("Nada foi baixado nesta leitura do arquivo de retorno: ") + motivo);
            rel.nota(QStringLiteral("Leia o arquivo de novo para terminar a baixa."));
        }
    } else if (!inteiro) {
        rel.nota(QStringLiteral("Processamento interrompido: %1 duplicatas gravadas; leia o arquivo de novo para baixar o resto.")
                     .arg(lotes.gravadas()));
    }
    if (!m_jaBaixados.isEmpty())
        Dialogo().mensagem(QStringLiteral("Duplicatas já baixadas: ") + m_jaBaixados.join(QStringLiteral(" | ")));
    if (!bloqueados.isEmpty()) {
        QStringList nomes;
        for (const Tarefa& t : std::as_const(tarefas))
            if (bloqueados.contains(t.chaveTexto) && !nomes.contains(t.titulo.chave.duplicata))
                nomes << t.titulo.chave.duplicata;
        Dialogo().mensagem(QStringLiteral("Duplicatas em uso por outro usuário, deixadas sem baixa: ") + nomes.join(QStringLiteral(" | ")));
    }
    // Each detail's fate, now that the batches stand.
    for (const Tarefa& t : std::as_const(tarefas)) {
        rel.item(referencia(t.item));
        const Dinheiro recebido = t.item.pago + t.item.juros;
        switch (t.fim) {
        case Tarefa::Fim::Baixada:
            rel.feito(recebido);
            break;
        case Tarefa::Fim::Registrada:
            rel.conta(QStringLiteral("Números do banco gravados (02)"));
            break;
        case Tarefa::Fim::JaBaixada:
            rel.ignorado(QStringLiteral("duplicata já baixada"), recebido);
            break;
        case Tarefa::Fim::ForaDoLimite:
            rel.recusado(NaoBaixadaForaDoLimite(t.titulo.chave.duplicata), recebido);
            break;
        case Tarefa::Fim::Bloqueada:
            rel.recusado(t.item.ocorrencia == QLatin1String("02")
                             ? QStringLiteral("Nao Gravou o Numero do registro no banco nesta duplicata ") + t.titulo.chave.duplicata
                             : QStringLiteral("duplicata em uso por outro usuário, deixada sem baixa"),
                         recebido);
            break;
        case Tarefa::Fim::Falhou:
            rel.recusado(QStringLiteral("não gravada: ") + t.erro, recebido);
            break;
        case Tarefa::Fim::Pendente: {
            // Left by the user's stop, untried; left by a lost batch, refused with it.
            const QString motivo = QStringLiteral("deixada sem baixa: o processamento parou antes dela");
            if (lotes.perdeuLote())
                rel.recusado(motivo, recebido);
            else
                rel.naoTentados(1, motivo, recebido);
            break;
        }
        case Tarefa::Fim::Nada:
            if (t.dataRecusada)
                break;  // refused as it was read
            if (!t.oc.liquida)
                rel.ignorado(QStringLiteral("ocorrência %1 sem baixa automática").arg(t.item.ocorrencia), recebido);
            else
                rel.ignorado(QStringLiteral("valor pago zero"), recebido);
            break;
        }
    }
    rel.item(QString());
    if (procurados > 0 && achados == 0)
        rel.resume(MarcaNaoCadastrada,
                   QStringLiteral("Nenhum dos %1 registros procurados no arquivo corresponde a uma duplicata cadastrada.").arg(procurados));
    m_r.bloqueados = int(bloqueados.size());
    m_r.totalContabil = m_total;
    rel.termina(QStringLiteral("FIM DO PROCESSAMENTO"));
    if (resultado)
        *resultado = m_r;
    return !lotes.perdeuLote();
}

}  // namespace

bool BaixaRetornoFomento(BaseDados& base, const QByteArray& bytes, const OpcoesRetornoFomento& o, ResultadoRetornoFomento* resultado)
{
    if (o.contaBanco == 0 || o.contaJuros == 0) {
        Dialogo().mensagem(QStringLiteral("Escolha a Conta Banco e a Conta Juros antes de processar o retorno."));
        return false;
    }
    RetornoFomentoLido lido;
    QString erro;
    if (!LeRetornoFomento(bytes, o.conta.numero, &lido, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // The file by the lines the reader reads, whatever it dropped around them.
    const QByteArray lidos = LinhasLidasRetorno(bytes);
    Execucao e(base, o, lido, QString::fromLatin1(QCryptographicHash::hash(lidos, QCryptographicHash::Sha1).toHex()));
    return e.roda(resultado);
}
