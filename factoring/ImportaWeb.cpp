/*
 * Lists a contratante's titles with their sacados from a Firebird/InterBase web base, writes,
 * deletes and marks them, and buys the free ones into an aditivo. ConexaoWeb opens a uniquely
 * named Qt connection from the session's settings and keeps a transaction open from open to close:
 * confirma commits and begins the next one, desfaz rolls back and begins the next one, so each
 * write function ends with one of these. ImportaTitulosWeb lists the titles, checks them with
 * TitulosWebParaCompra, asks for the document type and fee, and hands them to CompraTitulosAditivo
 * with two hooks. One hook flags the aditivo inside the local transaction. The other, run after
 * the local commit, opens a second web connection and stamps the saved titles with the aditivo
 * code. Error texts from the web base pass through semSenha so the password is replaced before it
 * reaches a message.
 */
#include "factoring/ImportaWeb.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"

#include <QAtomicInt>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cmath>

namespace {

// An empty driver text becomes a fixed message, so a failed call always reports something.
QString TextoErro(const QSqlError& e)
{
    QString t = e.text().trimmed();
    return t.isEmpty() ? QStringLiteral("erro na base web") : t;
}

// The aliases are the names ListaTitulosWeb reads and the first field of each ColunasListagemWeb
// entry; renaming one means renaming the other.
const char* const kSelecao =
    "Select D.COD_EMP_DUPL_CT as DPL_EMPRESA, D.COD_FIL_DUPL_CT as DPL_FILIAL, D.COD_CT_DUPL_CT as DPL_CONTRATANTE,"
    " D.COD_CLIFOR_DUPL_CT as DPL_CLIENTE, D.DUPLICATA_DUPL_CT as DPL_DUPLICATA, D.DATA_ENT_DUPL_CT as DPL_DTENTRADA,"
    " D.VALOR_DUPL_CT as DPL_VALOR, D.DATA_VENC_DUPL_CT as DPL_VENCIMENTO, D.DATA_EMI_DUPL_CT as DPL_EMISSAO,"
    " D.OBS1_DUPL_CT as DPL_OBS1, D.OBS2_DUPL_CT as DPL_OBS2, D.CNPJ_DUPL_CT as DPL_CNPJ,"
    " D.CONTRATO_DUPL_CT as DPL_CONTRATO, C.NOME_CLIFOR_CT as CLI_NOME, C.FONE1_CLIFOR_CT as CLI_FONE1,"
    " C.FONE2_CLIFOR_CT as CLI_FONE2, C.ENDERECO_CLIFOR_CT as CLI_ENDERECO, C.NUMERO_CLIFOR_CT as CLI_NUMEROEND,"
    " C.CIDADE_CLIFOR_CT as CLI_CIDADE, C.BAIRRO_CLIFOR_CT as CLI_BAIRRO, C.UF_CLIFOR_CT as CLI_UF,"
    " C.CEP_CLIFOR_CT as CLI_CEP, C.COMP_END_CLIFOR_CT as CLI_COMPENDERECO, C.DDD_FONE1_CLIFOR_CT as CLI_DDD_FONE1,"
    " C.DDD_FONE2_CLIFOR_CT as CLI_DDD_FONE2, C.IE_CLIFOR_CT as CLI_IE";

// Six placeholders in the order ValoresChave yields them; updates bind their SET values first and
// append these key values after.
const QString kChaveWeb = QStringLiteral(
    " where COD_EMP_DUPL_CT = ? and COD_FIL_DUPL_CT = ? and COD_CT_DUPL_CT = ? and COD_CLIFOR_DUPL_CT = ?"
    " and DUPLICATA_DUPL_CT = ? and DATA_ENT_DUPL_CT = ?");

// Must keep the order of the placeholders in kChaveWeb.
QVariantList ValoresChave(const ChaveTituloWeb& k)
{
    return {k.empresa, k.filial, k.contratante, k.cliente, k.duplicata, k.dtEntrada};
}

// Blank or whitespace-only text is bound as a typed null string, so the column is written null
// rather than empty; other text is written trimmed.
QVariant TextoOuNulo(const QString& t)
{
    return t.trimmed().isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(t.trimmed());
}

QVariant DataOuNula(const QDate& d) { return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate)); }

// Reads by alias and trims, since fixed-width columns come back blank-padded.
QString Texto(const QSqlQuery& q, const char* campo) { return q.value(QLatin1String(campo)).toString().trimmed(); }

// The label used in the lists of titles not marked: duplicata, " - ", and the due date as
// dd/MM/yyyy.
QString Rotulo(const TituloWeb& t)
{
    return t.chave.duplicata + QStringLiteral(" - ") + t.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
}

}  // namespace

// Each entry is alias, heading and qualified field; FiltroWeb::colunaOrdem indexes this list, and
// SqlListagemWeb orders by the entry's field. Built once, on the first call.
const QList<ColunaListagemWeb>& ColunasListagemWeb()
{
    static const QList<ColunaListagemWeb> c{
        {"DPL_EMPRESA", "Empresa", "D.COD_EMP_DUPL_CT"},
        {"DPL_FILIAL", "Filial", "D.COD_FIL_DUPL_CT"},
        {"DPL_CONTRATANTE", "Contratante", "D.COD_CT_DUPL_CT"},
        {"DPL_CLIENTE", "Cliente", "D.COD_CLIFOR_DUPL_CT"},
        {"DPL_DUPLICATA", "Duplicata", "D.DUPLICATA_DUPL_CT"},
        {"DPL_DTENTRADA", "Dt Entrada", "D.DATA_ENT_DUPL_CT"},
        {"DPL_VALOR", "Valor", "D.VALOR_DUPL_CT"},
        {"DPL_VENCIMENTO", "Vencimento", "D.DATA_VENC_DUPL_CT"},
        {"DPL_EMISSAO", "Emissao", "D.DATA_EMI_DUPL_CT"},
        {"DPL_OBS1", "Obs 1", "D.OBS1_DUPL_CT"},
        {"DPL_OBS2", "Obs 2", "D.OBS2_DUPL_CT"},
        {"DPL_CNPJ", "Cnpj", "D.CNPJ_DUPL_CT"},
        {"DPL_CONTRATO", "Contrato", "D.CONTRATO_DUPL_CT"},
        {"CLI_NOME", "Nome", "C.NOME_CLIFOR_CT"},
        {"CLI_FONE1", "Fone 1", "C.FONE1_CLIFOR_CT"},
        {"CLI_FONE2", "Fone 2", "C.FONE2_CLIFOR_CT"},
        {"CLI_ENDERECO", "CLI_ENDERECO", "C.ENDERECO_CLIFOR_CT"},
        {"CLI_NUMEROEND", "CLI_NUMEROEND", "C.NUMERO_CLIFOR_CT"},
        {"CLI_CIDADE", "CLI_CIDADE", "C.CIDADE_CLIFOR_CT"},
        {"CLI_BAIRRO", "CLI_BAIRRO", "C.BAIRRO_CLIFOR_CT"},
        {"CLI_UF", "CLI_UF", "C.UF_CLIFOR_CT"},
        {"CLI_CEP", "CLI_CEP", "C.CEP_CLIFOR_CT"},
        {"CLI_COMPENDERECO", "CLI_COMPENDERECO", "C.COMP_END_CLIFOR_CT"},
        {"CLI_DDD_FONE1", "CLI_DDD_FONE1", "C.DDD_FONE1_CLIFOR_CT"},
        {"CLI_DDD_FONE2", "CLI_DDD_FONE2", "C.DDD_FONE2_CLIFOR_CT"},
        {"CLI_IE", "CLI_IE", "C.IE_CLIFOR_CT"},
    };
    return c;
}

// Parameters are appended in the order their placeholders appear: contratante, then the first and
// last due date.
QString SqlListagemWeb(const FiltroWeb& f, QVariantList* parametros)
{
    // Cleared so the list holds only this query's values, matching its placeholders one for one.
    parametros->clear();
    QString s = QString::fromLatin1(kSelecao) + QStringLiteral(" From CLIFOR_CT C, DUPL_CT D") + QStringLiteral(" Where 0 = 0 ")
                + QStringLiteral("   and D.COD_EMP_DUPL_CT = 1") + QStringLiteral("   and D.COD_FIL_DUPL_CT = 1");
    // Contratante 0 adds no filter and lists every contratante.
    if (f.contratante != 0) {
        s += QStringLiteral("   and D.COD_CT_DUPL_CT  = ?");
        *parametros << f.contratante;
    }
    s += QStringLiteral("   and C.COD_EMP_CLIFOR_CT    = D.COD_EMP_DUPL_CT"
                        "   and C.COD_FIL_CLIFOR_CT    = D.COD_FIL_DUPL_CT"
                        "   and C.COD_CT_CLIFOR_CT     = D.COD_CT_DUPL_CT"
                        "   and C.COD_CLIFOR_CLIFOR_CT = D.COD_CLIFOR_DUPL_CT"
                        "   and C.ATIVO_CLIFOR_CT      = 'S'");
    // Unless contracted titles are asked for, only titles with a null contract code are listed.
    if (!f.listarContratados)
        s += QStringLiteral("   and D.CONTRATO_DUPL_CT is null");
    // The date range applies only when both ends are valid; with just one end valid there is no
    // date filter.
    if (f.vencimentoInicial.isValid() && f.vencimentoFinal.isValid()) {
        s += QStringLiteral(" and  D.DATA_VENC_DUPL_CT >= ? and  D.DATA_VENC_DUPL_CT <= ?");
        *parametros << f.vencimentoInicial << f.vencimentoFinal;
    }
    const auto& cols = ColunasListagemWeb();
    // The ORDER BY text comes from the fixed column list, never from the filter itself; an index
    // of -1, or one past the end, orders by due date.
    const bool coluna = f.colunaOrdem >= 0 && f.colunaOrdem < cols.size();
    s += QStringLiteral(" order by ")
         + (coluna ? QString::fromLatin1(cols[f.colunaOrdem].campo) : QStringLiteral("D.DATA_VENC_DUPL_CT"));
    return s;
}

bool ConfiguracaoWebCompleta()
{
    const DadosSessao& s = Sessao();
    // Name and user must be non-blank after trimming; the password only has to be non-empty, with
    // no trimming.
    return !s.BaseWebNome.trimmed().isEmpty() && !s.BaseWebUsuario.trimmed().isEmpty() && !s.BaseWebSenha.isEmpty();
}

QString MensagemSemConfiguracaoWeb()
{
    return QStringLiteral("As configurações de acesso a base de dados web não foram realizadas nesta filial.\r"
                          "Entre em contato com o administrador do seu sistema para mais informações!");
}

// ---------------------------------------------------------------- connection

ConexaoWeb::ConexaoWeb()
{
    // The shared counter gives each instance its own connection name in Qt's registry, so two live
    // connections (such as the one opened after the local commit and another elsewhere) never
    // replace each other.
    static QAtomicInt contador;
    m_nome = QStringLiteral("xeva_web_%1").arg(contador.fetchAndAddRelaxed(1));
}

// Closing rolls back whatever was not confirmed.
ConexaoWeb::~ConexaoWeb() { fecha(); }

// Replaces each occurrence of the password kept by the last abre with "****"; with no password the
// text is returned unchanged.
QString ConexaoWeb::semSenha(QString texto) const
{
    if (!m_senha.isEmpty())
        texto.replace(m_senha, QStringLiteral("****"));
    return texto;
}

bool ConexaoWeb::abre(QString* erro)
{
    // Without complete settings nothing is attempted and the caller gets the configuration
    // message.
    if (!ConfiguracaoWebCompleta()) {
        DefineErro(erro, MensagemSemConfiguracaoWeb());
        return false;
    }
    const DadosSessao& s = Sessao();
    return abre(s.BaseWebNome.trimmed(), s.BaseWebUsuario.trimmed(), s.BaseWebSenha, erro);
}

bool ConexaoWeb::abre(const QString& nome, const QString& usuario, const QString& senha, QString* erro)
{
    // Any earlier connection under this name is closed first, so abre can be called again on the
    // same object.
    fecha();
    // Kept before any check, so even the failure message below has the password masked.
    m_senha = senha;
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QIBASE"))) {
        DefineErro(erro, QStringLiteral("O acesso à base web (Firebird/InterBase) não está instalado neste computador."));
        return false;
    }
    bool ok = false;
    QString falha;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QIBASE"), m_nome);
        db.setDatabaseName(nome);
        db.setUserName(usuario);
        db.setPassword(senha);
        // The transaction begun here is the one that confirma and desfaz keep renewing; opening
        // without it counts as a failure.
        db.setConnectOptions(QStringLiteral("ISC_DPB_LC_CTYPE=UTF8"));
        ok = db.open();
        if (!ok)
            falha = TextoErro(db.lastError());
        else if (!(ok = db.transaction()))
            falha = TextoErro(db.lastError());
    }
    if (!ok) {
        DefineErro(erro, semSenha(QStringLiteral("Não foi possível conectar à base web: ") + falha));
        fecha();
    }
    return ok;
}

// Does nothing if the name is not registered; otherwise rolls back, closes and unregisters,
// releasing the handle first in its own block.
void ConexaoWeb::fecha()
{
    if (!QSqlDatabase::contains(m_nome))
        return;
    {
        // The false argument looks the connection up without opening it.
        QSqlDatabase db = QSqlDatabase::database(m_nome, false);
        if (db.isOpen()) {
            db.rollback();
            db.close();
        }
    }
    QSqlDatabase::removeDatabase(m_nome);
}

bool ConexaoWeb::aberta() const { return QSqlDatabase::contains(m_nome) && QSqlDatabase::database(m_nome, false).isOpen(); }

QSqlDatabase ConexaoWeb::banco() const { return QSqlDatabase::database(m_nome, false); }

// After a successful commit a new transaction begins at once, so the next write is inside one too.
bool ConexaoWeb::confirma(QString* erro)
{
    QSqlDatabase db = banco();
    // A failed commit is rolled back and a fresh transaction started, so the pending writes are
    // discarded.
    if (!db.commit()) {
        DefineErro(erro, semSenha(TextoErro(db.lastError())));
        db.rollback();
        db.transaction();
        return false;
    }
    // Here the data are already committed; false only reports that no new transaction could begin.
    if (!db.transaction()) {
        DefineErro(erro, semSenha(TextoErro(db.lastError())));
        return false;
    }
    return true;
}

// Discards every write since the last confirma and begins a new transaction.
void ConexaoWeb::desfaz()
{
    QSqlDatabase db = banco();
    db.rollback();
    db.transaction();
}

// The query is replaced only when the connection is open. Forward-only, because results are read
// once in order. Values bind by position; a prepare or execute failure is reported from the query
// with the password masked.
bool ConexaoWeb::consulta(QSqlQuery& q, const QString& sql, const QVariantList& valores, QString* erro)
{
    if (!aberta()) {
        DefineErro(erro, QStringLiteral("Base web não conectada."));
        return false;
    }
    q = QSqlQuery(banco());
    q.setForwardOnly(true);
    bool ok = q.prepare(sql);
    for (int i = 0; ok && i < valores.size(); ++i)
        q.bindValue(i, valores[i]);
    if (ok && q.exec())
        return true;
    DefineErro(erro, semSenha(TextoErro(q.lastError())));
    return false;
}

bool ConexaoWeb::executa(const QString& sql, const QVariantList& valores, QString* erro, int* linhas)
{
    QSqlQuery q;
    if (!consulta(q, sql, valores, erro))
        return false;
    // The affected-row count is optional; GravaTituloWeb and MarcaTitulosWeb use it to detect a
    // missing row.
    if (linhas)
        *linhas = q.numRowsAffected();
    return true;
}

// Rounds to the nearest cent instead of truncating: 19.9 gives 1990 cents even when the product
// falls just below 1990.
Dinheiro DinheiroWeb(double valor) { return Dinheiro::deCentavos(std::llround(valor * 100.0)); }

// ---------------------------------------------------------------- rows

bool ListaTitulosWeb(ConexaoWeb& c, const FiltroWeb& f, QList<TituloWeb>* titulos, QString* erro)
{
    // The output is emptied first and then filled in listing order, so a failure never leaves a
    // partial list.
    titulos->clear();
    QVariantList par;
    const QString sql = SqlListagemWeb(f, &par);
    QSqlQuery q;
    if (!c.consulta(q, sql, par, erro))
        return false;
    while (q.next()) {
        TituloWeb t;
        t.chave.empresa = q.value(QStringLiteral("DPL_EMPRESA")).toInt();
        t.chave.filial = q.value(QStringLiteral("DPL_FILIAL")).toInt();
        t.chave.contratante = q.value(QStringLiteral("DPL_CONTRATANTE")).toInt();
        t.chave.cliente = q.value(QStringLiteral("DPL_CLIENTE")).toInt();
        // Fixed-width texts compare blank-padded on the server: the trimmed number finds the row.
        t.chave.duplicata = Texto(q, "DPL_DUPLICATA");
        t.chave.dtEntrada = q.value(QStringLiteral("DPL_DTENTRADA")).toDate();
        const QVariant v = q.value(QStringLiteral("DPL_VALOR"));
        // A null value leaves the title without a value, which TitulosWebParaCompra later refuses.
        if (!v.isNull())
            t.valor = v.toDouble();
        t.vencimento = q.value(QStringLiteral("DPL_VENCIMENTO")).toDate();
        t.emissao = q.value(QStringLiteral("DPL_EMISSAO")).toDate();
        t.obs1 = Texto(q, "DPL_OBS1");
        t.obs2 = Texto(q, "DPL_OBS2");
        t.cnpj = Texto(q, "DPL_CNPJ");
        t.contrato = Texto(q, "DPL_CONTRATO");
        t.nome = Texto(q, "CLI_NOME");
        t.fone1 = Texto(q, "CLI_FONE1");
        t.fone2 = Texto(q, "CLI_FONE2");
        t.endereco = Texto(q, "CLI_ENDERECO");
        t.numeroEnd = Texto(q, "CLI_NUMEROEND");
        t.cidade = Texto(q, "CLI_CIDADE");
        t.bairro = Texto(q, "CLI_BAIRRO");
        t.uf = Texto(q, "CLI_UF");
        t.cep = Texto(q, "CLI_CEP");
        t.compEndereco = Texto(q, "CLI_COMPENDERECO");
        t.dddFone1 = Texto(q, "CLI_DDD_FONE1");
        t.dddFone2 = Texto(q, "CLI_DDD_FONE2");
        t.ie = Texto(q, "CLI_IE");
        titulos->append(t);
    }
    // next() returns false both at the end and on a fetch error; only the query's error tells the
    // two apart.
    if (q.lastError().isValid()) {
        DefineErro(erro, c.semSenha(TextoErro(q.lastError())));
        titulos->clear();
        return false;
    }
    return true;
}

// Reads one row by its key and fills the key and title fields, reading by position in the SELECT's
// order; the sacado fields of `t` are left as they were.
bool LeTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, TituloWeb* t, QString* erro)
{
    QSqlQuery q;
    if (!c.consulta(q,
                    QStringLiteral("select VALOR_DUPL_CT, DATA_VENC_DUPL_CT, DATA_EMI_DUPL_CT, OBS1_DUPL_CT, "
                                   "OBS2_DUPL_CT, CNPJ_DUPL_CT, CONTRATO_DUPL_CT, DT_CONTRATO_DUPL_CT from DUPL_CT")
                        + kChaveWeb,
                    ValoresChave(chave), erro))
        return false;
    if (!q.next()) {
        DefineErro(erro, QStringLiteral("Duplicata não encontrada na base web."));
        return false;
    }
    t->chave = chave;
    // A null value gives an empty optional, not zero.
    t->valor = q.value(0).isNull() ? std::nullopt : std::optional<double>(q.value(0).toDouble());
    t->vencimento = q.value(1).toDate();
    t->emissao = q.value(2).toDate();
    t->obs1 = q.value(3).toString().trimmed();
    t->obs2 = q.value(4).toString().trimmed();
    t->cnpj = q.value(5).toString().trimmed();
    t->contrato = q.value(6).toString().trimmed();
    t->dtContrato = q.value(7).toDate();
    return true;
}

// The row is found by `chave`, the old key, while DATA_ENT_DUPL_CT is also set from `novo`, so the
// entry date can change. A title without a contract gets a null contract date whatever `novo`
// holds. Each call commits on its own.
bool GravaTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, const TituloWeb& novo, QString* erro)
{
    const bool livre = novo.contrato.trimmed().isEmpty();
    // Values follow the SET placeholders in order; the key values are appended after them.
    QVariantList v{novo.valor ? QVariant(*novo.valor) : QVariant(QMetaType(QMetaType::Double)),
                   TextoOuNulo(novo.obs1),
                   TextoOuNulo(novo.obs2),
                   TextoOuNulo(novo.contrato),
                   livre ? DataOuNula(QDate()) : DataOuNula(novo.dtContrato),
                   DataOuNula(novo.chave.dtEntrada),
                   DataOuNula(novo.vencimento),
                   DataOuNula(novo.emissao)};
    v += ValoresChave(chave);
    int linhas = 0;
    if (!c.executa(QStringLiteral("update DUPL_CT set VALOR_DUPL_CT = ?, OBS1_DUPL_CT = ?, OBS2_DUPL_CT = ?, "
                                  "CONTRATO_DUPL_CT = ?, DT_CONTRATO_DUPL_CT = ?, DATA_ENT_DUPL_CT = ?, "
                                  "DATA_VENC_DUPL_CT = ?, DATA_EMI_DUPL_CT = ?")
                       + kChaveWeb,
                   v, erro, &linhas)) {
        c.desfaz();
        return false;
    }
    // Anything other than exactly one changed row is rolled back; zero rows is reported as not
    // found.
    if (linhas != 1) {
        c.desfaz();
        DefineErro(erro, QStringLiteral("Duplicata não encontrada na base web."));
        return false;
    }
    return c.confirma(erro);
}

bool ExcluiTituloWeb(ConexaoWeb& c, const ChaveTituloWeb& chave, QString* erro)
{
    // The deleted-row count is not read, so a key that matches no row still commits and returns
    // true.
    if (!c.executa(QStringLiteral("delete from DUPL_CT") + kChaveWeb, ValoresChave(chave), erro)) {
        c.desfaz();
        return false;
    }
    return c.confirma(erro);
}

// All titles are marked in one transaction. A failed statement rolls back every mark and lists
// every title as not marked. A missing row does not stop the rest: with three titles and the
// second missing, the first and third are committed, only the second is listed, and false is
// returned.
bool MarcaTitulosWeb(ConexaoWeb& c, const QList<TituloWeb>& titulos, const QString& codAditiv, const QDate& hoje,
                     QStringList* naoMarcados, QString* erro)
{
    naoMarcados->clear();
    QStringList sumidos;
    for (const TituloWeb& t : titulos) {
        int linhas = 0;
        if (!c.executa(QStringLiteral("update DUPL_CT set CONTRATO_DUPL_CT = ?, DT_CONTRATO_DUPL_CT = ?") + kChaveWeb,
                       QVariantList{codAditiv, hoje} + ValoresChave(t.chave), erro, &linhas)) {
            c.desfaz();
            for (const TituloWeb& x : titulos)
                *naoMarcados << Rotulo(x);
            return false;
        }
        if (linhas != 1)
            sumidos << Rotulo(t);
    }
    // A failed commit lists every title, since none of the marks survived.
    if (!c.confirma(erro)) {
        for (const TituloWeb& x : titulos)
            *naoMarcados << Rotulo(x);
        return false;
    }
    *naoMarcados = sumidos;
    if (!sumidos.isEmpty())
        DefineErro(erro, QStringLiteral("Duplicata não encontrada na base web."));
    return sumidos.isEmpty();
}

// Opens its own connection from the session and clears the contract code and date of every title
// of that company, branch and contratante that carries `codAditiv`, then commits. Matching no rows
// still returns true; the connection closes when `c` goes out of scope.
bool LimpaContratoDuplicatasWeb(int empresa, int filial, int contratante, const QString& codAditiv, QString* erro)
{
    ConexaoWeb c;
    if (!c.abre(erro))
        return false;
    if (!c.executa(QStringLiteral(" update DUPL_CT") + QStringLiteral(" set CONTRATO_DUPL_CT = null,DT_CONTRATO_DUPL_CT = null")
                       + QStringLiteral(" where COD_EMP_DUPL_CT = ?") + QStringLiteral(" and COD_FIL_DUPL_CT = ?")
                       + QStringLiteral(" and COD_CT_DUPL_CT = ?") + QStringLiteral(" and CONTRATO_DUPL_CT = ?"),
                   {empresa, filial, contratante, codAditiv}, erro)) {
        c.desfaz();
        return false;
    }
    return c.confirma(erro);
}

// ---------------------------------------------------------------- the import

bool TitulosWebParaCompra(const QList<TituloWeb>& lista, QList<TituloRemessaAditivo>* titulos, QList<TituloWeb>* origem,
                          QString* erro)
{
    // Titles with a contract are skipped, but the line number in messages counts from 1 over the
    // whole list, skipped ones included. `titulos` and `origem` grow together, so index i of one
    // matches index i of the other; aposGravar relies on this.
    titulos->clear();
    origem->clear();
    for (int i = 0; i < lista.size(); ++i) {
        const TituloWeb& w = lista[i];
        if (!w.contrato.trimmed().isEmpty())
            continue;
        QString falha;
        // Checks run in this order and the first failure stops everything: number, due date, value
        // (present, finite, fits Dinheiro), issue date.
        if (w.chave.duplicata.trimmed().isEmpty())
            falha = QStringLiteral("duplicata sem número");
        else if (!w.vencimento.isValid())
            falha = QStringLiteral("data de vencimento inválida");
        else if (!w.valor || !std::isfinite(*w.valor) || !Dinheiro::cabe(*w.valor))
            falha = QStringLiteral("valor inválido");
        else if (!w.emissao.isValid())
            falha = QStringLiteral("data de emissão inválida");
        if (!falha.isEmpty()) {
            // The multi-argument arg fills %2 to %5 with duplicata, name, CNPJ and reason, e.g.
            // "Linha 3: 123 - NAME CNPJ" and then the reason after a blank line.
            DefineErro(erro, QStringLiteral("Linha %1: %2 - %3 %4\r\r%5")
                                 .arg(i + 1)
                                 .arg(w.chave.duplicata.trimmed(), w.nome, w.cnpj, falha));
            titulos->clear();
            origem->clear();
            return false;
        }
        TituloRemessaAditivo t;
        t.linha = i + 1;
        t.duplicata = w.chave.duplicata.trimmed();
        t.vencimento = w.vencimento;
        t.emissao = w.emissao;
        t.valor = DinheiroWeb(*w.valor);
        t.vencimentoLido = w.vencimento.toString(QStringLiteral("dd/MM/yyyy"));
        t.emissaoLido = w.emissao.toString(QStringLiteral("dd/MM/yyyy"));
        // Formatted from the rounded value, so a message shows what was actually bought.
        t.valorLido = t.valor.formata();
        t.cnpj = w.cnpj;
        t.nome = w.nome;
        t.endereco = w.endereco;
        bool ok = false;
        // Only digits count, at most nine so they fit an int: "12-A" gives 12 and "S/N" gives 0.
        // The number is thus zero or more, never the -1 a file leaves for splitting from the
        // address.
        t.numero = SoDigitos(w.numeroEnd).left(9).toInt(&ok);
        if (!ok)
            t.numero = 0;
        t.complemento = w.compEndereco;
        t.bairro = w.bairro;
        t.cep = w.cep;
        t.cidade = w.cidade;
        t.uf = w.uf;
        t.fone1 = w.fone1;
        t.dddFone1 = w.dddFone1;
        t.fone2 = w.fone2;
        t.dddFone2 = w.dddFone2;
        t.ie = w.ie;
        titulos->append(t);
        origem->append(w);
    }
    return true;
}

ResultadoImportacao ImportaTitulosWeb(BaseDados& base, const AditivoAtual& a, const ImportacaoRemessa& p,
                                      const std::function<std::optional<QList<TituloWeb>>()>& lista)
{
    // Every early return gives a default result, with gravado false and nothing written.
    if (!ConfiguracaoWebCompleta()) {
        Dialogo().erro(MensagemSemConfiguracaoWeb());
        return {};
    }
    if (!Dialogo().confirma(QStringLiteral("Confirma leitura de dados Web para importação de títulos?")))
        return {};
    // A missing listing function, or one that returns no list, is treated as a cancel.
    const std::optional<QList<TituloWeb>> listados = lista ? lista() : std::nullopt;
    if (!listados)
        return {};
    QList<TituloRemessaAditivo> titulos;
    QList<TituloWeb> origem;
    QString erro;
    if (!TitulosWebParaCompra(*listados, &titulos, &origem, &erro)) {
        ErroProcedimentoImportacao(erro + QStringLiteral("\r\rNenhum título foi importado."));
        return {};
    }
    // Both tables are made available before any question is asked, so a failure here costs the
    // user no answers.
    if (!base.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"), &erro) || !base.garanteDeclarada(QStringLiteral("Aditivo.DB"), &erro)) {
        ErroProcedimentoImportacao(erro);
        return {};
    }
    int tdoc = 0;
    Dinheiro taxa;
    if (!PedeTipoETaxaImportacao(base, p.tipoDocParametro, &tdoc, &taxa))
        return {};

    // The copy keeps p's other settings but replaces its naOperacao and aposGravar with the two
    // hooks below.
    ImportacaoRemessa q = p;
    // The aditivo holds web titles from the moment they are saved, so a deletion frees them.
    q.naOperacao = [&a](BaseDados& b, QString* e) {
        return b.executa(QStringLiteral("UPDATE Aditivo SET TitulosWeb = 'S' WHERE Filial = ? AND Cod_Aditiv = ?"),
                         {a.filial, a.codAditiv}, e);
    };
    // Runs after the local commit, so the titles stay saved in the aditivo even when marking
    // fails; the message lists the ones left unmarked. Capturing `origem` by reference works
    // because CompraTitulosAditivo calls this before the function returns, and the indices in
    // `gravados` point into `titulos`, which runs parallel to `origem`.
    q.aposGravar = [&](const QList<int>& gravados) {
        QList<TituloWeb> marcar;
        for (int i : gravados)
            marcar << origem[i];
        ConexaoWeb c;
        QString falha;
        QStringList naoMarcados;
        // If no connection opens, every saved title is listed as unmarked.
        if (!c.abre(&falha)) {
            for (const TituloWeb& t : marcar)
                naoMarcados << Rotulo(t);
        } else if (MarcaTitulosWeb(c, marcar, a.codAditiv, p.hoje, &naoMarcados, &falha)) {
            return;
        }
        Dialogo().erro(QStringLiteral("Títulos gravados no aditivo mas não marcados como contratados na web:\r\r")
                       + naoMarcados.join(QStringLiteral("\r")) + QStringLiteral("\r\r") + falha);
    };
    // `web` is true, so the phones and the state registration from the listing are written as
    // well.
    return CompraTitulosAditivo(base, a, titulos, q, tdoc, taxa, true);
}
