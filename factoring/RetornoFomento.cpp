#include "factoring/RetornoFomento.h"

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
#include "titles/BaixaDuplicata.h"
#include "titles/BaixaVariantes.h"
#include "titles/Duplicatas.h"
#include "titles/LoteContabil.h"

#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <algorithm>

namespace {

std::function<void(int)> g_etapa;

// The report's lines of details whose title is not there: one line says so when none matched.
constexpr int MarcaNaoCadastrada = 1;

// Locks asked of PostgreSQL per statement.
constexpr int TravasPorComando = 5000;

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

void DefineEtapaRetornoFomento(std::function<void(int)> observador) { g_etapa = std::move(observador); }

bool LeRetornoFomento(const QByteArray& bytes, const QString& bancoConta, RetornoFomentoLido* lido, QString* erro)
{
    const QString banco = QStringLiteral("%1").arg(bancoConta.trimmed().toInt(), 3, 10, QLatin1Char('0'));
    ArquivoRetorno a;
    if (!LeArquivoRetorno(bytes, banco, &a, erro))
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
                      : !x.comChave   ? QStringLiteral("segmento T sem a chave da duplicata (coluna 106 sem \"*\")")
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
            it.dataPag = x.dataOcorrencia;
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
            it.dataCon = x.dataCredito.isValid() ? x.dataCredito : ultimoCon.isValid() ? ultimoCon : it.dataPag;
        }
        r.creditoUltimo = it.dataCon;
        if (ocorrenciaIgnorada(banco, it.ocorrencia)) {
            deixa(QStringLiteral("ocorrência %1 do banco 237, que a baixa não lê").arg(it.ocorrencia));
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
    bool relancado = false;
    Dinheiro saldo(Dinheiro valor) const
    {
        for (const LinhaGuardada& l : linhas)
            if (l.abate)
                valor -= l.valor;
        return valor;
    }
};

enum class Acao { Nada, Registro, Baixa, Rebaixa, JaBaixado };

struct Tarefa {
    ItemRetorno item;
    Ocorrencia oc;
    int codOcorr = 0;
    TituloRetorno titulo;
    QString chaveTexto;
    bool dataRecusada = false;
    QHash<int, bool> deveJuro;  // the questions' answers per history
    // What the run did with it, for the report once the transaction stands.
    enum class Fim { Nada, Registrada, Baixada, JaBaixada, Bloqueada } fim = Fim::Nada;
};

class Execucao {
public:
    Execucao(BaseDados& base, const OpcoesRetornoFomento& o, const RetornoFomentoLido& lido)
        : m_base(base), m_baseLote(BaseLoteContabil(base)), m_o(o), m_lido(lido)
    {
        const DadosSessao& s = Sessao();
        m_banco = QStringLiteral("%1").arg(o.conta.numero.trimmed().toInt(), 3, 10, QLatin1Char('0'));
        m_contabil = LeConfiguracaoBaixa(base, s.CodigoFilial).contabil;
        m_receber = s.SistemaAtual != QLatin1String("1");
        m_lanca = m_contabil == QLatin1String("S") && !lido.transito;
        m_origem = QStringLiteral("RETORNO:%1:%2").arg(QFileInfo(o.nomeArquivo).fileName()).arg(lido.numeroLote);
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
    bool relanca(const Tarefa& t, EstadoTitulo& e, QString* erro);
    bool grava(QList<Tarefa>& tarefas, const QSet<QString>& bloqueados, QString* erro);

    BaseDados& m_base;
    BaseDados& m_baseLote;
    const OpcoesRetornoFomento& m_o;
    const RetornoFomentoLido& m_lido;
    QString m_banco, m_contabil, m_origem;
    bool m_receber = true;
    bool m_lanca = false;
    QHash<int, HistoricoBaixa> m_historicos;
    QHash<QString, QString> m_nomes;
    QHash<QString, int> m_contas;
    MovimentoLote m_movimento;
    Dinheiro m_total;
    QStringList m_jaBaixados;
    QSet<QString> m_relancados;
    ResultadoRetornoFomento m_r;
};

bool Execucao::achaTitulo(const ItemRetorno& it, TituloRetorno* t, bool* achou, QString* erro)
{
    const DadosSessao& s = Sessao();
    QString sql = QStringLiteral("SELECT Filial, Sistema, Cod_Clifor, DUPLICATA, DATA_ENT, VALOR, TDoc_Cod, Contratant FROM Duplicat "
                                 "WHERE Filial = ? AND Sistema = ? AND DUPLICATA = ? AND ");
    QVariantList par{s.CodigoFilial, s.SistemaAtual, it.duplicata};
    if (m_banco == QLatin1String("748")) {
        sql += QStringLiteral("Cod_Banco = ? AND DATA_VEN = ?");
        par << m_o.conta.codigo << it.dataVen;
    } else if (it.pelaChave) {
        // The key's own branch and the receivables ledger, besides the current ones.
        sql += QStringLiteral("Cod_Clifor = ? AND Filial = ? AND Sistema = '0' AND DATA_ENT = ?");
        par << it.cliente << it.filial << it.dataEnt;
    } else {
        sql += QStringLiteral("Cod_Clifor = ? AND DATA_VEN = ?");
        par << it.cliente << it.dataVen;
    }
    sql += QStringLiteral(" ORDER BY DUPLICATA, DATA_ENT");
    Consulta q(m_base, sql, par);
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
                              "FROM BAIXADPL b LEFT JOIN HISTCC h ON h.Cod_Histo = b.Cod_Histo WHERE b.Filial = ? AND b.Sistema = ? "
                              "AND b.Cod_Clifor = ? AND b.DUPLICATA = ? AND b.DATA_ENT = ? ORDER BY b.Num_Seq"),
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
// was settled by an earlier reading.
QVariantList chaveRegistro(const Tarefa& t, int banco)
{
    const ChaveDuplicata& c = t.titulo.chave;
    return {banco, c.filial, c.sistema, c.codClifor, c.duplicata, c.dataEnt,
            t.item.nossoNumero.isEmpty() ? QStringLiteral("-") : t.item.nossoNumero, t.codOcorr, t.item.dataPag,
            t.item.pago.paraVariant()};
}

bool Execucao::registrado(const Tarefa& t, bool* existe, QString* erro)
{
    const QVariant n = Consulta::escalar(m_base,
                                         QStringLiteral("SELECT COUNT(*) FROM RetornoBaixado WHERE Cod_Banco = ? AND Filial = ? "
                                                        "AND Sistema = ? AND Cod_Clifor = ? AND Duplicata = ? AND Data_Ent = ? "
                                                        "AND Nosso_Num = ? AND Cod_Ocorr = ? AND Data_Ocorr = ? AND Vlr_Pago = ?"),
                                         chaveRegistro(t, m_o.conta.numeroInteiro()), erro);
    if (!n.isValid())
        return false;
    *existe = n.toLongLong() > 0;
    return true;
}

Acao Execucao::acaoDe(const Tarefa& t, const EstadoTitulo& e, bool jaRegistrado) const
{
    if (t.item.ocorrencia == QLatin1String("02"))
        return Acao::Registro;
    if (!t.oc.liquida || t.item.pago == Dinheiro())
        return Acao::Nada;
    if (jaRegistrado)
        return Acao::JaBaixado;
    if (e.saldo(t.titulo.valor) > Dinheiro())
        return Acao::Baixa;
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
    const QString k = QStringLiteral("%1/%2").arg(filial).arg(cod);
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
    const QString k = QStringLiteral("%1/%2").arg(t.chave.filial).arg(t.contratante);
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
    BaixaContabil b;
    b.titulo = t.chave;
    b.numSeq = seq;
    b.valor = valor;
    b.codHisto = hist;
    b.tipoHisto = h.tipoHisto;
    b.tipoContabil = h.tipoContabil;
    b.dataCon = dataCon;
    b.contratante = contaContratante(t, false);
    b.nomeCliente = nomeClifor(t.chave.filial, t.chave.codClifor);
    RegraLancamento regra;
    regra.dialogo = false;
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
    l.origem = m_origem;
    if (codContab != 0)
        m_total += valor;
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
    if (!t.dataRecusada)
        for (const ParteRetorno& pt : partes) {
            LinhaVariante l;
            l.valor = pt.valor;
            l.codHisto = pt.hist;
            l.codHisBx1 = pt.hist;
            l.reduzido = pt.fluxo;
            l.dataPag = t.item.dataPag;
            l.dataCon = t.item.dataCon;
            l.dataLanc = m_o.hoje;
            l.tdocCod = t.titulo.tdocCod;
            l.codBanco = m_o.conta.codigo;
            l.codContab = m_o.contaBanco;
            LinhaBaixaPreparada lp = PreparaLinha(l);
            lp.campos.insert(QStringLiteral("PAGOVEND"), s.CodigoUsuario);
            lp.campos.insert(QStringLiteral("Nro_Autent"), m_lido.numeroLote);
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
                 chaveRegistro(t, m_o.conta.numeroInteiro())
                     << m_o.hoje << m_origem << p.linhas.first().numSeq << p.linhas.last().numSeq);
    if (!reg.executa(erro))
        return false;
    ++m_r.baixados;
    return true;
}

// A title found settled: the entries of its rows that this file's earlier reading booked are
// written again (the run removes this file's entries first), once per run. Rows another file
// settled keep that file's entries: a payment is never booked twice.
bool Execucao::relanca(const Tarefa& t, EstadoTitulo& e, QString* erro)
{
    if (!m_lanca || e.relancado)
        return true;
    e.relancado = true;
    Consulta q(m_base,
               QStringLiteral("SELECT Seq_Ini, Seq_Fim FROM RetornoBaixado WHERE Filial = ? AND Sistema = ? AND Cod_Clifor = ? "
                              "AND Duplicata = ? AND Data_Ent = ? AND Origem = ?"),
               t.titulo.chave.valores() << m_origem);
    if (!q.executa(erro))
        return false;
    QList<QPair<int, int>> faixas;
    while (q.proximo())
        faixas.append({int(q.inteiro(QStringLiteral("Seq_Ini"))), int(q.inteiro(QStringLiteral("Seq_Fim")))});
    for (const LinhaGuardada& l : std::as_const(e.linhas)) {
        const bool desteArquivo =
            std::any_of(faixas.cbegin(), faixas.cend(), [&](const QPair<int, int>& f) { return f.first <= l.seq && l.seq <= f.second; });
        if (l.nroAutent == m_lido.numeroLote && desteArquivo)
            m_movimento.lancamentos << LancaContabilBaixaFomento(t.titulo, l.seq, l.valor, l.hist, l.dataCon, l.codContab);
    }
    return true;
}

bool Execucao::grava(QList<Tarefa>& tarefas, const QSet<QString>& bloqueados, QString* erro)
{
    QHash<QString, EstadoTitulo> estados;
    int n = 0;
    for (Tarefa& t : tarefas) {
        if (bloqueados.contains(t.chaveTexto)) {
            t.fim = Tarefa::Fim::Bloqueada;
            continue;
        }
        auto ie = estados.find(t.chaveTexto);
        if (ie == estados.end()) {
            EstadoTitulo e;
            if (!leEstado(t.titulo, &e, erro))
                return false;
            ie = estados.insert(t.chaveTexto, e);
        }
        EstadoTitulo& e = *ie;
        bool jaRegistrado = false;
        if (!registrado(t, &jaRegistrado, erro))
            return false;
        switch (acaoDe(t, e, jaRegistrado)) {
        case Acao::Nada:
            break;
        case Acao::Registro: {
            Consulta u(m_base, QStringLiteral("UPDATE Duplicat SET NUM_REGIST = ? WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? "
                                              "AND DUPLICATA = ? AND DATA_ENT = ?"),
                       QVariantList{t.item.nossoNumero} + t.titulo.chave.valores());
            if (!u.executa(erro))
                return false;
            ++m_r.registrados;
            t.fim = Tarefa::Fim::Registrada;
            break;
        }
        case Acao::Baixa:
            if (!GravaBaixaRetornoFomento(t, e, partesDe(t, e.saldo(t.titulo.valor)), erro))
                return false;
            t.fim = t.dataRecusada ? Tarefa::Fim::Nada : Tarefa::Fim::Baixada;
            break;
        case Acao::Rebaixa: {
            if (t.dataRecusada)
                break;
            m_jaBaixados << t.titulo.chave.duplicata;
            // Its earlier rows and their entries go, in this same transaction.
            for (const LinhaGuardada& l : std::as_const(e.linhas))
                m_movimento.remocoes.append({t.titulo.chave, l.seq});
            Consulta d(m_base, QStringLiteral("DELETE FROM BAIXADPL WHERE Filial = ? AND Sistema = ? AND Cod_Clifor = ? "
                                              "AND DUPLICATA = ? AND DATA_ENT = ?"),
                       t.titulo.chave.valores());
            if (!d.executa(erro))
                return false;
            // The earlier records' rows are gone: no rereading books them again.
            Consulta v(m_base, QStringLiteral("UPDATE RetornoBaixado SET Seq_Ini = NULL, Seq_Fim = NULL WHERE Filial = ? "
                                              "AND Sistema = ? AND Cod_Clifor = ? AND Duplicata = ? AND Data_Ent = ?"),
                       t.titulo.chave.valores());
            if (!v.executa(erro))
                return false;
            e.linhas.clear();
            if (!GravaBaixaRetornoFomento(t, e, partesDe(t, t.titulo.valor), erro))
                return false;
            t.fim = Tarefa::Fim::Baixada;
            break;
        }
        case Acao::JaBaixado:
            m_jaBaixados << t.titulo.chave.duplicata;
            ++m_r.jaBaixados;
            t.fim = Tarefa::Fim::JaBaixada;
            if (!relanca(t, e, erro))
                return false;
            break;
        }
        if (g_etapa)
            g_etapa(++n);
    }
    if (m_lanca && m_total > Dinheiro()) {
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
        b.valor = m_total;
        b.historico = m_o.conta.abrev.trimmed() + QStringLiteral(" - Movimento nesta data");
        b.cheque = m_o.nomeBase;
        b.dC = m_receber ? QStringLiteral("0") : QStringLiteral("1");
        b.origem = m_origem;
        m_movimento.lancamentos << b;
    }
    if (m_lido.transito)
        return true;
    // The batch header carries the file's date; another file's entries in it stay.
    if (&m_baseLote == &m_base && !m_movimento.lancamentos.isEmpty()) {
        Tabela cab(m_base, QStringLiteral("LOTECTB.DB"));
        if (!cab.abre(erro))
            return false;
        cab.insere();
        cab.defineValor(QStringLiteral("Filial"), FilialContabilRetornoFomento);
        cab.defineValor(QStringLiteral("Num_Lote"), m_lido.numeroLote);
        cab.defineValor(QStringLiteral("Tipo_Lote"), m_o.tipoLoteCtb);
        cab.defineValor(QStringLiteral("Dt_Movim"), m_lido.dataCabecalho);
        if (!cab.gravaSeAusente(nullptr, erro))
            return false;
    }
    m_movimento.origens = {m_origem};
    m_movimento.descricao = QStringLiteral("retorno ") + QFileInfo(m_o.nomeArquivo).fileName();
    m_movimento.falha = QStringLiteral("O retorno foi baixado, mas o lote contábil não: ");
    return GravaMovimentoLote(m_base, m_baseLote, m_movimento, erro);
}

bool Execucao::roda(ResultadoRetornoFomento* resultado)
{
    QString erro;
    if (!m_base.garanteDeclarada(QStringLiteral("RetornoBaixado.DB"), &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Every line's title and occurrence, and the questions, before anything is written.
    QList<Tarefa> tarefas;
    QHash<QString, EstadoTitulo> previstos;
    QHash<QString, Ocorrencia> ocorrencias;
    QSet<QString> semOcorrencia;
    QHash<QDate, bool> datasAceitas;
    const int total = int(m_lido.itens.size());
    // Every detail not settled gets a line of the report; "Cancelar" is honoured while the file
    // is read and the questions asked, before anything is written.
    RelatorioExecucao rel(QStringLiteral("Baixa Automatica Retorno Banco"), m_o.progresso ? -1 : total);
    const QString interrompido = QStringLiteral("Nada do arquivo de retorno foi gravado.");
    for (const QString& a : m_lido.avisos)
        rel.ignorado(a);
    int procurados = 0, achados = 0;
    const auto referencia = [](const ItemRetorno& it) { return ReferenciaRetorno(it.linha, it.nossoNumero); };
    for (qsizetype i = 0; i < m_lido.itens.size(); ++i) {
        if (m_o.progresso)
            m_o.progresso(int(i + 1), total);
        else if (!rel.avanca(int(i))) {
            rel.nota(interrompido);
            rel.termina({});
            return false;
        }
        Tarefa t;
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
            continue;
        }
        ++achados;
        t.chaveTexto = ChaveTravaDuplicata(t.titulo.chave);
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
            // One check per payment date: the file's details share a few.
            auto id = datasAceitas.find(t.item.dataPag);
            if (id == datasAceitas.end())
                id = datasAceitas.insert(t.item.dataPag, VerificaDataProcessamento(QStringLiteral("FINANCEIRO"), t.item.dataPag));
            t.dataRecusada = !*id;
            if (t.dataRecusada)
                rel.recusado({}, t.item.pago + t.item.juros);
            for (const ParteRetorno& p : partes) {
                if (t.dataRecusada) {
                    Dialogo().mensagem(QStringLiteral("Duplicata: ") + t.titulo.chave.duplicata);
                    continue;
                }
                const HistoricoBaixa& h = historico(p.hist);
                if (h.existe && h.perguntaJuros() && !t.deveJuro.contains(p.hist))
                    t.deveJuro.insert(p.hist, Dialogo().okCancela(h.descricao + QStringLiteral(" => DUPLICATA: ") + t.titulo.chave.duplicata,
                                                                  QStringLiteral("Historico com opcao de juros/Despesas em aberto")));
                if (m_lanca)
                    contaContratante(t.titulo, true);
                ie->linhas << LinhaGuardada{0, p.valor, p.hist, h.tipoHisto == QLatin1String("1"), m_lido.numeroLote, {}, 0};
            }
        }
        tarefas << t;
    }
    rel.avanca(total);
    rel.item(QString());

    // The titles' locks: the run waits for no desk; a title another one holds is left out whole.
    QStringList chaves;
    {
        QSet<QString> vistas;
        for (const Tarefa& t : std::as_const(tarefas))
            if (!vistas.contains(t.chaveTexto)) {
                vistas.insert(t.chaveTexto);
                chaves << t.chaveTexto;
            }
    }
    const qint64 vagas = m_base.vagasTravas(&erro);
    if (vagas < 0) {
        Dialogo().erro(erro);
        return false;
    }
    if (chaves.size() > vagas / 2) {
        Dialogo().erro(QStringLiteral("O arquivo tem %1 duplicatas, mais do que o servidor de banco de dados pode bloquear numa só "
                                      "operação agora (%2 vagas). Aumente max_locks_per_transaction no PostgreSQL ou divida o arquivo.")
                           .arg(chaves.size())
                           .arg(vagas));
        return false;
    }
    QSet<QString> bloqueados;
    QList<AvisoBaixa> avisos;
    bool ok = false;
    {
        InteracaoAdiada adiada;
        if (m_base.iniciaOperacao(&erro)) {
            ok = true;
            if (m_base.travaTransacional()) {
                // While this transaction holds SQLite's write lock no desk can take a lock.
                QSet<QString> travadas;
                ok = m_base.travasDaTabela(QStringLiteral("duplicat"), &travadas, &erro);
                for (const QString& c : std::as_const(chaves))
                    if (travadas.contains(c))
                        bloqueados.insert(c);
            } else {
                for (qsizetype i = 0; ok && i < chaves.size(); i += TravasPorComando) {
                    QSet<QString> recusadas;
                    ok = m_base.travaNaTransacao(QStringLiteral("duplicat"), chaves.mid(i, TravasPorComando), &recusadas, &erro);
                    bloqueados.unite(recusadas);
                }
            }
            ok = ok && grava(tarefas, bloqueados, &erro) && !adiada.houveErro();
            ok = ok && m_base.confirmaOperacao(&erro);
            if (!ok)
                m_base.desfazOperacao();
        }
        avisos = adiada.retira();
    }
    MostraAvisosBaixa(avisos);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Nada do arquivo de retorno foi gravado: ") + erro);
        rel.nota(interrompido);
        return false;
    }
    MostraLotesAplicados(AplicaLotesPendentes(m_base, m_movimento.chave));
    if (!m_jaBaixados.isEmpty())
        Dialogo().mensagem(QStringLiteral("Duplicatas já baixadas: ") + m_jaBaixados.join(QStringLiteral(" | ")));
    if (!bloqueados.isEmpty()) {
        QStringList nomes;
        for (const Tarefa& t : std::as_const(tarefas))
            if (bloqueados.contains(t.chaveTexto) && !nomes.contains(t.titulo.chave.duplicata))
                nomes << t.titulo.chave.duplicata;
        Dialogo().mensagem(QStringLiteral("Duplicatas em uso por outro usuário, deixadas sem baixa: ") + nomes.join(QStringLiteral(" | ")));
    }
    // Each detail's fate, now that the transaction stands.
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
        case Tarefa::Fim::Bloqueada:
            rel.recusado(t.item.ocorrencia == QLatin1String("02")
                             ? QStringLiteral("Nao Gravou o Numero do registro no banco nesta duplicata ") + t.titulo.chave.duplicata
                             : QStringLiteral("duplicata em uso por outro usuário, deixada sem baixa"),
                         recebido);
            break;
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
    return true;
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
    Execucao e(base, o, lido);
    return e.roda(resultado);
}
