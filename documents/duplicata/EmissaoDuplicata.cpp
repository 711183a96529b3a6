/*
 * Turns the emission window's typed ranges into one pass over the branch's duplicatas. gera
 * converts every input, then reads the titles in one query together with their customer, bank,
 * salesperson and paid sum. It filters each row, fills a ContextoDuplicata and hands it to a
 * report form, the full draft or a text layout. CamposDaLinha reuses the same maps for every row.
 * Marcas holds the keys of titles printed into the output still open and marks them as emitted, in
 * one transaction, once that output closed without a print failure or the report preview returned
 * true.
 */
#include "documents/duplicata/EmissaoDuplicata.h"

#include "core/Etapas.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/ValorPorExtenso.h"
#include "core/RelatorioBandas.h"
#include "documents/duplicata/ModelosDuplicata.h"
#include "documents/duplicata/RelatoriosDuplicata.h"
#include "titles/Duplicatas.h"
#include "titles/FatiasDuplicatas.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <algorithm>
#include <vector>

namespace {

// Parses the trimmed text as dd/MM/yyyy. On failure *d holds an invalid date, the message quotes
// the untrimmed text and gera's chain of conversions stops, so one bad field shows one message.
bool converteData(const QString& t, QDate* d)
{
    *d = QDate::fromString(t.trimmed(), QStringLiteral("dd/MM/yyyy"));
    if (d->isValid())
        return true;
    Dialogo().erro(QStringLiteral("'%1' não é uma data válida").arg(t));
    return false;
}

// A blank field fails here too, because toLongLong of an empty string reports not ok. gera fills
// in only the two customer bounds before converting, so a cleared document or bank bound is an
// error rather than an open range.
bool converteInteiro(const QString& t, qint64* v)
{
    bool ok = false;
    *v = t.trimmed().toLongLong(&ok);
    if (ok)
        return true;
    Dialogo().erro(QStringLiteral("'%1' não é um número inteiro válido").arg(t));
    return false;
}

// Same contract as the other converters, with the parsing done by Dinheiro::deTexto.
bool converteValor(const QString& t, Dinheiro* v)
{
    bool ok = false;
    *v = Dinheiro::deTexto(t.trimmed(), &ok);
    if (ok)
        return true;
    Dialogo().erro(QStringLiteral("'%1' não é um valor válido").arg(t));
    return false;
}

// Copies the fields whose upper-cased name starts with prefixo, keyed without the prefix: with
// "C_", C_NOME becomes NOME. An empty prefix keeps every field under its upper-cased name, which
// is how the invoice row is read. Callers call this only after proximo returned true.
QVariantMap linha(const Consulta& q, const QString& prefixo)
{
    QVariantMap m;
    const QSqlRecord r = q.registro();
    for (int i = 0; i < r.count(); ++i) {
        const QString n = r.fieldName(i).toUpper();
        if (n.startsWith(prefixo))
            m.insert(n.mid(prefixo.size()), q.valor(i));
    }
    return m;
}

// Every customer column carries a C_ alias, so the joined title query and leCliente yield the same
// names. CamposDaLinha and linha strip the prefix off again; DDDFone1 comes out as DDDFONE1, the
// key the layouts read.
const char* const ColunasCliente =
    "C.NOME AS C_NOME, C.ENDERECO AS C_ENDERECO, C.NUMERO AS C_NUMERO, C.COMPLEMENTO AS C_COMPLEMENTO, "
    "C.BAIRRO AS C_BAIRRO, C.CIDADE AS C_CIDADE, C.ESTADO AS C_ESTADO, C.COD_CEPEND AS C_COD_CEPEND, "
    "C.END_COB AS C_END_COB, C.NUM_COB AS C_NUM_COB, C.COMPLCOB AS C_COMPLCOB, C.BAICOB AS C_BAICOB, "
    "C.CID_COB AS C_CID_COB, C.EST_COB AS C_EST_COB, C.COD_CEPCOB AS C_COD_CEPCOB, C.CGC AS C_CGC, "
    "C.INSC_EST AS C_INSC_EST, C.TELEFONE1 AS C_TELEFONE1, C.DDDFone1 AS C_DDDFONE1, C.FAX AS C_FAX, "
    "C.Cod_Clifor AS C_COD_CLIFOR";

// Fills *m with one customer of the branch, keyed as the layouts expect. A missing customer is not
// an error: the map stays empty and true is returned. False comes only from a failed query, with
// *erro set.
bool leCliente(BaseDados& base, int filial, qint64 codigo, QVariantMap* m, QString* erro)
{
    Consulta q(base, QStringLiteral("SELECT ") + QString::fromLatin1(ColunasCliente)
                         + QStringLiteral(" FROM Clifor C WHERE C.Filial = ? AND C.Cod_Clifor = ?"),
               {filial, codigo});
    if (!q.executa(erro))
        return false;
    m->clear();
    if (q.proximo())
        *m = linha(q, QStringLiteral("C_"));
    return true;
}

// A row's fields as the layouts read them: the title's, and the customer's ("C_" columns). The
// maps and their keys are made once; a map no context holds any more has its values replaced in
// place, so a walk over many titles builds no map per row.
class CamposDaLinha {
public:
    // Records each column's key and target map in the record's column order, the order le relies
    // on when it reads values by index. Names starting with C_ go to the customer map without the
    // prefix. All others, including B_ABREV, V_NOME_VENDE and X_PAGO, stay whole in the title map.
    explicit CamposDaLinha(const QSqlRecord& rec)
    {
        for (int i = 0; i < rec.count(); ++i) {
            const QString n = rec.fieldName(i).toUpper();
            const bool doCliente = n.startsWith(QLatin1String("C_"));
            m_colunas.push_back({doCliente ? n.mid(2) : n, doCliente});
        }
    }

    void le(const Consulta& q)
    {
        // The maps are rebuilt on the first row, or whenever a copy taken through titulo() or
        // cliente() still shares their data, because writing through the saved iterators would
        // then change that copy too. gera's c.titulo is such a copy. Once rebuilt, the iterators
        // point into maps held only here, and later rows overwrite the values in place.
        if (m_titulo.isEmpty() || !m_titulo.isDetached() || !m_cliente.isDetached()) {
            m_titulo = QVariantMap();
            m_cliente = QVariantMap();
            m_pos.clear();
            for (size_t i = 0; i < m_colunas.size(); ++i) {
                QVariantMap& m = m_colunas[i].doCliente ? m_cliente : m_titulo;
                // For a repeated key, insert returns the existing node, so two columns with one
                // key share a position and the later column's value wins in both passes.
                m_pos.push_back(m.insert(m_colunas[i].chave, q.valor(int(i))));
            }
            return;
        }
        for (size_t i = 0; i < m_colunas.size(); ++i)
            *m_pos[i] = q.valor(int(i));
    }
    const QVariantMap& titulo() const { return m_titulo; }
    const QVariantMap& cliente() const { return m_cliente; }

private:
    struct Coluna {
        QString chave;
        bool doCliente;
    };
    std::vector<Coluna> m_colunas;
    QVariantMap m_titulo, m_cliente;
    // One iterator per column, parallel to m_colunas, refilled together with the maps on every
    // rebuild.
    std::vector<QVariantMap::iterator> m_pos;
};

// The titles of the run's output not yet marked: marked once the output closed sound.
class Marcas {
public:
    // taxa is the run's monthly rate, written as PERC_JURO along with the mark when it is not
    // zero. r receives the marked keys and the numbers of held titles.
    explicit Marcas(BaseDados& base, Dinheiro taxa, ResultadoEmissao* r) : m_base(base), m_taxa(taxa), m_r(r) {}

    void impresso(const ChaveDuplicata& k) { m_pendentes << k; }
    // The text output holding the pending titles was closed.
    void saidaFechada() { conclui(!ImpressaoFalhou()); }
    // The pending titles went out (`saiu`) or not.
    void conclui(bool saiu)
    {
        // The pending list is emptied before marking, so a lot that is skipped or fails never
        // rides along with the next output's lot.
        const QList<ChaveDuplicata> lote = std::exchange(m_pendentes, {});
        if (saiu && !lote.isEmpty())
            marca(lote);
    }
    // Drops whatever no output settled; gera calls it last so no key outlives the run.
    void descarta() { m_pendentes.clear(); }

private:
    void marca(const QList<ChaveDuplicata>& lote)
    {
        // One transaction for the output's marks; the record locks are taken once for the lot
        // (a title another workstation holds stays unmarked).
        QString erro;
        // The lock keys only where they are asked for or some title is held.
        QStringList chaves;
        // chaves is built once, in lote's order, so chaves[i] is the key of lote[i]. The loop
        // below indexes it only when some lock came back.
        auto chavesDoLote = [&] {
            if (chaves.isEmpty())
                for (const ChaveDuplicata& k : lote)
                    chaves << ChaveTravaDuplicata(k);
        };
        QSet<QString> travadas;
        GuardaOperacao operacao(m_base, &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa();
        // With transactional locks, the table's current locks are read. Otherwise the lot's keys
        // are locked inside the transaction, and the ones already held come back in travadas.
        // Either way travadas alone decides, title by title, what gets marked.
        if (ok && m_base.travaTransacional()) {
            ok = m_base.travasDaTabela(QStringLiteral("duplicat"), &travadas, &erro);
        } else if (ok) {
            chavesDoLote();
            ok = m_base.travaNaTransacao(QStringLiteral("duplicat"), chaves, &travadas, &erro);
        }
        if (!travadas.isEmpty())
            chavesDoLote();
        QList<ChaveDuplicata> marcados;
        QStringList recusados;
        // Runs only while every step so far succeeded. A held title is skipped, and a number
        // shared by several held titles is listed once.
        for (int i = 0; ok && i < lote.size(); ++i) {
            if (travadas.isEmpty() || !travadas.contains(chaves[i]))
                marcados << lote[i];
            else if (!recusados.contains(lote[i].duplicata))
                recusados << lote[i].duplicata;
        }
        // A slice of titles per statement, prepared once.
        constexpr int kFatia = 50;
        QSqlQuery u(m_base.conexao());
        // The statement is prepared once for a slice of kFatia keys, with the rate column only
        // when a rate was typed. Nothing is prepared when every title was held.
        if (ok && !marcados.isEmpty())
            ok = u.prepare((m_taxa.zero() ? QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = ? WHERE ")
                                          : QStringLiteral("UPDATE Duplicat SET EmitiuDuplicata = ?, PERC_JURO = ? WHERE "))
                           + CondicaoChavesDuplicata(kFatia));
        // Each execution binds the mark, then the rate if any, then the keys of the slice starting
        // at i: 120 titles run three times, at 0, 50 and 100. ValoresGravaveis checks the bound
        // values before exec, and the first failure ends the loop.
        for (qsizetype i = 0; ok && i < marcados.size(); i += kFatia) {
            int c = 0;
            u.bindValue(c++, true);
            if (!m_taxa.zero())
                u.bindValue(c++, m_taxa.paraDouble());
            for (const QVariant& v : ValoresFatiaDuplicatas(marcados, i, kFatia))
                u.bindValue(c++, v);
            ok = ValoresGravaveis(u.boundValues(), &erro) && u.exec();
        }
        // A failure that left no message takes the query's own error text.
        if (!ok && erro.isEmpty())
            erro = BaseDados::textoFalha(u.lastError());
        // finish releases the prepared statement before the guard ends the transaction.
        u.finish();
        // The hook runs inside the transaction, and only after every slice was written.
        if (ok)
            Etapa(QStringLiteral("emissao"), QStringLiteral("marcas"));
        // conclui settles the transaction from ok. Its own failure also counts, and then nothing
        // reaches the result.
        ok = operacao.conclui(ok, &erro);
        if (!ok) {
            Dialogo().erro(QStringLiteral("Duplicatas impressas não marcadas como emitidas: ") + erro);
            return;
        }
        // Only a settled lot reaches the result, and naoMarcados gains each number once across all
        // of the run's outputs.
        m_r->marcados += marcados;
        for (const QString& d : recusados)
            if (!m_r->naoMarcados.contains(d))
                m_r->naoMarcados << d;
    }

    BaseDados& m_base;
    Dinheiro m_taxa;
    ResultadoEmissao* m_r;
    QList<ChaveDuplicata> m_pendentes;
};
}  // namespace

Dinheiro JurosDiaDuplicata(Dinheiro valor, Dinheiro taxaMensal)
{
    if (taxaMensal.zero())
        return {};
    // Valor × rate% / 30, cut to cents (never rounded up); past the range, the mark.
    return valor.vezes(taxaMensal, Dinheiro::deInteiro(3000), 2, Dinheiro::Arredondamento::Corte);
}

// Returns true once the layout is decided, even when a read fails midway; the loop then breaks,
// and what was printed is still closed and marked. It returns false only when an input does not
// convert or a read fails before the loop.
bool EmissaoDuplicata::gera(const EntradasEmissao& e, ResultadoEmissao* resultado)
{
    ResultadoEmissao local;
    // Without a result pointer the run still needs a result for Marcas and the counters to write
    // to.
    ResultadoEmissao& r = resultado ? *resultado : local;
    r = {};
    DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    const int modelo = s.CodModeloDuplicata;
    const bool rascunho = e.rascunho;
    // completa counts only inside a draft run.
    const bool completa = e.rascunho && e.completa;

    // The inputs, all converted before anything is read or printed.
    EntradasEmissao x = e;
    // Blank customer bounds become 0 and 999999, the whole code range.
    if (x.codigoInicial.trimmed().isEmpty())
        x.codigoInicial = QStringLiteral("0");
    if (x.codigoFinal.trimmed().isEmpty())
        x.codigoFinal = QStringLiteral("999999");
    // Sets the session's current system to "0", the value the query filters on and every key
    // carries.
    s.SistemaAtual = QStringLiteral("0");
    QDate dataJur, ini, fim;
    qint64 cliIni = 0, cliFim = 0, docIni = 0, docFim = 0, bcoIni = 0, bcoFim = 0, copias = 0;
    Dinheiro taxa;
    // Conversion stops at the first bad field, so one message shows and nothing has been read yet.
    if (!converteData(x.dataJur, &dataJur) || !converteData(x.emissaoIni, &ini) || !converteData(x.emissaoFim, &fim)
        || !converteInteiro(x.codigoInicial, &cliIni) || !converteInteiro(x.codigoFinal, &cliFim)
        || !converteInteiro(x.docInicial, &docIni) || !converteInteiro(x.docFinal, &docFim)
        || !converteInteiro(x.bancoIni, &bcoIni) || !converteInteiro(x.bancoFim, &bcoFim)
        || !converteValor(x.juroMensal, &taxa) || !converteInteiro(x.numCopias, &copias))
        return false;
    const QString aditivo = x.aditivo;

    // A code without a layout prints and marks nothing.
    const bool relatorio =
        !rascunho && std::ranges::find(ModelosRelatorioDuplicata, modelo) != std::end(ModelosRelatorioDuplicata);
    const ModeloTexto* texto = rascunho ? nullptr : ModeloTextoDoCodigo(modelo);
    // Drafts ignore the layout code. Other runs need a report form or a text layout; without
    // either, the run ends successfully having printed nothing, though the window may still close.
    if (!rascunho && !texto && !relatorio) {
        Dialogo().mensagem(QStringLiteral("Não há modelo de duplicata para o código %1").arg(modelo));
        r.fechaJanela = std::ranges::find(ModelosFechamJanela, modelo) != std::end(ModelosFechamJanela);
        return true;
    }

    // The issuer and the titles with their customer, bank, salesperson and open balance.
    DadosEmitente filial;
    QString erro;
    if (!m_base.garanteDeclaradas({QStringLiteral("Duplicat.DB"), QStringLiteral("Clifor.DB"),
                                   QStringLiteral("Banco.DB"), QStringLiteral("VENDEDOR.DB"),
                                   QStringLiteral("BAIXADPL.DB"), QStringLiteral("HISTCC.DB"),
                                   QStringLiteral("Lojas.DB"), QStringLiteral("Notas.DB")}, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    if (!CabecalhoEmpresa(m_base, s.CodigoFilial, &filial, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    // Titles of the branch's system "0" with an entry date between ini and fim, both inclusive, in
    // number order; the other ranges are applied per row below. The left joins keep a title whose
    // customer, bank or salesperson is missing, with null columns for them.
    Consulta q(m_base,
               QStringLiteral("SELECT D.*, ") + QString::fromLatin1(ColunasCliente)
                   // The paid sum per title through the settlements' key, not a grouped read of them all.
                   + QStringLiteral(", B.ABREV AS B_ABREV, V.NOME_VENDE AS V_NOME_VENDE, "
                                    "(SELECT SUM(X.VALOR) FROM BAIXADPL X JOIN HISTCC H ON H.Cod_Histo = X.Cod_Histo "
                                    "WHERE X.Filial = D.Filial AND X.SISTEMA = D.SISTEMA AND X.Cod_Clifor = D.Cod_Clifor "
                                    "AND X.DUPLICATA = D.DUPLICATA AND X.DATA_ENT = D.DATA_ENT AND H.TIPO_HISTO = '1') AS X_PAGO "
                                    "FROM Duplicat D "
                                    "LEFT JOIN Clifor C ON C.Filial = D.Filial AND C.Cod_Clifor = D.Cod_Clifor "
                                    "LEFT JOIN Banco B ON B.Filial = D.Filial AND B.Cod_Banco = D.Cod_Banco "
                                    "LEFT JOIN VENDEDOR V ON V.Filial = D.Filial AND V.Cod_Vende = D.Cod_Vend1 "
                                    "WHERE D.Filial = ? AND D.SISTEMA = '0' AND D.DATA_ENT >= ? AND D.DATA_ENT <= ? "
                                    "ORDER BY D.DUPLICATA"),
               {s.CodigoFilial, ini, fim});
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QSet<qint64> lojas;
    // Only layout 134 needs the store codes. For every other layout the set stays empty, and each
    // title prints its own customer.
    if (modelo == ModeloLojasCliente1) {
        Consulta l(m_base, QStringLiteral("SELECT Cod_Clifor FROM Lojas"));
        if (!l.executa(&erro)) {
            Dialogo().erro(erro);
            return false;
        }
        while (l.proximo())
            lojas.insert(l.inteiro(QStringLiteral("Cod_Clifor")));
    }

    // The print mode; with TerminalServer one output for the whole run.
    if (!relatorio)
        EscolheImpressora();
    EstadoImpressao& est = Impressao();
    est.TipoImpressao = 'T';
    s.NumeroPagina = 1;
    s.LinhaAtual = 1;
    // Under TerminalServer all text forms share one output, opened here and closed after the loop.
    // Report forms never open one.
    const bool ts = s.TerminalServer && !relatorio;
    QList<QVariantMap> registros;  // the report forms' rows, this run's only
    if (ts)
        AbreImpressao();

    // Read once per run; every context carries the same text.
    const QString cidadePraca =
        SemControles(ParametroTexto(QStringLiteral("Norvel"), QString::number(s.CodigoFilial), QStringLiteral("CidadePraca")));
    Marcas marcas(m_base, taxa, &r);
    // The full draft calls this each time it closes a page outside TerminalServer, which marks the
    // titles that page held.
    auto paginaFechada = [&marcas] { marcas.saidaFechada(); };
    DadosEmitente emitente = filial;
    // Built from the query's record before the first row, so the column order le uses is fixed.
    CamposDaLinha campos(q.registro());
    while (q.proximo()) {
        ++r.examinados;
        // t refers into campos and changes on the next le; c.titulo below takes a shared copy.
        campos.le(q);
        const QVariantMap& t = campos.titulo();
        auto tx = [&t](const char* n) { return t.value(QLatin1String(n)).toString(); };
        auto nr = [&t](const char* n) { return t.value(QLatin1String(n)).toLongLong(); };
        const QString numero = tx("DUPLICATA");
        if (andamento)
            andamento(numero);
        Dialogo().processaEventos();
        // The window's filters, in order: reissue, cash sales, customer, number, document type,
        // bank, contract, open balance.
        if (!x.reemissao && t.value(QStringLiteral("EMITIUDUPLICATA")).toBool())
            continue;
        const QString tipoVcto = tx("TIPO_VCTO");
        const QDate dataVen = Consulta::dataDe(t.value(QStringLiteral("DATA_VEN")));
        const QDate dataEnt = Consulta::dataDe(t.value(QStringLiteral("DATA_ENT")));
        // A cash title is one with TIPO_VCTO "A" whose due date equals its entry date. An "A"
        // title due on another day still prints.
        if (!x.aVista && tipoVcto == QLatin1String("A") && dataVen == dataEnt)
            continue;
        const qint64 cli = nr("COD_CLIFOR");
        if (cli < cliIni || cli > cliFim)
            continue;
        // Numbers compare as text, case-sensitively: with bounds "100" and "200", "1500" passes
        // and "30" does not. The default upper bound "zzzzzzzzzz" sorts after any number starting
        // with a digit or an upper-case letter.
        if (QString::compare(numero, x.dupliInicial) < 0 || QString::compare(numero, x.dupliFinal) > 0)
            continue;
        const qint64 doc = nr("TDOC_COD");
        if (doc < docIni || doc > docFim)
            continue;
        const qint64 bco = nr("COD_BANCO");
        if (bco < bcoIni || bco > bcoFim)
            continue;
        // A contract run keeps only that contract's titles and prints each one with its
        // contracting customer as issuer. emitente keeps the replacement for the titles that
        // follow. A failed read stops the loop, and the earlier titles are still closed and
        // marked.
        if (!aditivo.isEmpty()) {
            if (tx("CONTRATO") != aditivo)
                continue;
            QVariantMap parte;
            if (!leCliente(m_base, s.CodigoFilial, nr("CONTRATANT"), &parte, &erro)) {
                Dialogo().erro(erro);
                break;
            }
            emitente = EmitenteDoCliente(parte);
        }
        const Dinheiro valor = Dinheiro::deVariant(t.value(QStringLiteral("VALOR")));
        // The open balance is VALOR less the paid sum. A title paid to the cent is skipped; a
        // partly paid one still prints its full VALOR.
        if (x.soEmAberto && (valor - Dinheiro::deVariant(t.value(QStringLiteral("X_PAGO")))).zero())
            continue;

        // What the layout prints: the title, its issuer, customer, bank, salesperson, invoice and texts.
        ContextoDuplicata c;
        // The key Marcas later locks and updates, built from this row with system "0".
        c.chave = {s.CodigoFilial, QStringLiteral("0"), static_cast<int>(cli), numero, dataEnt};
        c.titulo = t;
        c.emitente = emitente;
        c.JurosDia = JurosDiaDuplicata(valor, taxa);
        c.bancoAbrev = SemControles(tx("B_ABREV"));
        c.vendedorNome = SemControles(tx("V_NOME_VENDE"));
        // Store customers print the data of customer 1, read separately; only layout 134 fills the
        // store set. Other titles use the joined columns, and a title whose customer row is
        // missing keeps an empty map, which prints as blank fields.
        const qint64 codCliente = lojas.contains(cli) ? 1 : cli;
        if (codCliente == cli) {
            if (!campos.cliente().value(QStringLiteral("COD_CLIFOR")).isNull())
                c.cliente = campos.cliente();
        } else if (!leCliente(m_base, s.CodigoFilial, codCliente, &c.cliente, &erro)) {
            Dialogo().erro(erro);
            break;
        }
        // Only layout 83's text form prints the customer's order number. The invoice is matched by
        // number, type 1, customer and the title's entry date, and the first row found is taken.
        if (modelo == ModeloLeNota && !rascunho) {
            Consulta n(m_base, QStringLiteral("SELECT OC_DoClie FROM Notas WHERE Filial = ? AND Num_Nota = ? AND Tipo_Nota = 1 "
                                              "AND Cod_Clifor = ? AND DT_ENTRADA = ?"),
                       {s.CodigoFilial, t.value(QStringLiteral("NOTA")), codCliente, dataEnt});
            if (!n.executa(&erro)) {
                Dialogo().erro(erro);
                break;
            }
            if (n.proximo())
                c.nota = linha(n, QString());
        }
        // DESCATEVCT counts days before the due date: 5 puts the discount limit five days earlier.
        // An invalid due date gives an invalid limit, which prints blank.
        c.DataLimiteDesconto = dataVen.addDays(-nr("DESCATEVCT"));
        c.TextoVencimento = dataVen.isValid() ? dataVen.toString(QStringLiteral("dd/MM/yyyy")) : QString();
        // Types A and P replace the due-date text whatever the date holds.
        if (tipoVcto == QLatin1String("A"))
            c.TextoVencimento = QStringLiteral("A VISTA");
        else if (tipoVcto == QLatin1String("P"))
            c.TextoVencimento = QStringLiteral("APRES.");
        // The wrapped value in words; the layouts print it in character ranges.
        c.Extenso = QuebraExtenso(ValorPorExtenso(valor));
        c.NumeroCopias = static_cast<int>(copias);
        c.CidadePraca = cidadePraca;

        // The title printed by its layout, and marked as issued once its output closed sound.
        ++r.impressos;
        // Every branch queues the key; they differ in when the output closes. A report row per
        // copy settles after the preview. The full draft settles per page through paginaFechada. A
        // text form outside TerminalServer has already opened and closed its own output, so it
        // settles at once.
        if (relatorio) {
            for (int i = 0; i < c.NumeroCopias; ++i)
                registros << RegistroDuplicata(c, modelo);
            marcas.impresso(c.chave);
        } else if (completa) {
            ImprimeDuplicataCompleta(c, edicao, paginaFechada);
            marcas.impresso(c.chave);
        } else {
            ImprimeModeloTexto(rascunho ? ModeloRascunho() : *texto, c);
            marcas.impresso(c.chave);
            if (!ts)
                marcas.saidaFechada();
        }
    }

    // The half-filled last draft page; the run's single output.
    if (completa && FechaDuplicataCompleta(edicao) && !ts)
        marcas.saidaFechada();
    // Under TerminalServer everything went into the one output, so its keys settle only now. The
    // full draft's last page must be flushed before this closes the output, which is why
    // FechaDuplicataCompleta is called above even when ts is set.
    if (ts) {
        FechaImpressao();
        marcas.saidaFechada();
    }
    // The report form over the run's rows: marked once printed from the preview.
    if (relatorio) {
        // The rows collected above become one report, and its titles are marked only when the form
        // was built and the preview returned true.
        std::unique_ptr<RelatorioBandas> rel = RelatorioDuplicata(m_base, modelo, registros);
        marcas.conclui(rel && VisualizaRelatorio(*rel));
    }
    // Drops any key no output settled, so nothing carries into another run.
    marcas.descarta();
    // Held titles were printed but stay unmarked; the warning names each one once.
    if (!r.naoMarcados.isEmpty())
        Dialogo().aviso(QStringLiteral("Duplicatas impressas e não marcadas como emitidas (em uso por outro usuário): ")
                        + r.naoMarcados.join(QStringLiteral(", ")));
    // Some layouts close the window after the run.
    r.fechaJanela = std::ranges::find(ModelosFechamJanela, modelo) != std::end(ModelosFechamJanela);
    return true;
}
