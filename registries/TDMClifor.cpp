/*
 * Supplies the customer/supplier data module: one object owns the customer table, its detail
 * tables and its lookup tables, all opened on one database. Before a customer row is edited, its
 * registration items are read as currently stored and kept. After the post, they are compared with
 * the posted row, and each changed item's previous value is written to a per-customer, per-day
 * change log. The after-post step writes only when the registry has raised LogAlteracaoPendente
 * and a kept registration exists; both flags are consumed on every path. Helper queries and free
 * functions serve the registry forms: children rules, postcodes, log month text and the failure
 * message.
 */
#include "registries/TDMClifor.h"

#include "core/Consulta.h"
#include "core/Interacao.h"
#include "registries/CodigosClifor.h"

// Starts null; the destructor clears it only when it still points at the object being destroyed.
TDMClifor* DMClifor = nullptr;

namespace {

// Logged in place of an empty previous value, so a field that was blank before still gets a
// non-empty entry.
const QString Vazio = QStringLiteral("Vazio");

QString campo(const Tabela& t, const char* nome) { return t.texto(QString::fromLatin1(nome)); }

QString ouVazio(const QString& antes) { return antes.isEmpty() ? Vazio : antes; }

// Exactly 14 characters counts as CNPJ; 1 to 13 counts as CPF; an empty text is neither, so both
// checks are false.
bool ehCnpj(const QString& cgc) { return cgc.size() == 14; }
bool ehCpf(const QString& cgc) { return !cgc.isEmpty() && cgc.size() < 14; }

} // namespace

// Integers are read through inteiro and narrowed to int; every other item is read as text. CGC
// goes to cnpj or cpf by its length, so one of the two is always empty.
CadastroClifor CadastroDoClifor(const Tabela& t)
{
    CadastroClifor c;
    c.filial = static_cast<int>(t.inteiro(QStringLiteral("Filial")));
    c.codigo = static_cast<int>(t.inteiro(QStringLiteral("Cod_Clifor")));
    c.nome = campo(t, "NOME");
    c.codPais = campo(t, "Cod_Pais");
    c.inscEst = campo(t, "INSC_EST");
    c.codMunicipio = campo(t, "CodMunicipio");
    c.inscSuframa = campo(t, "InscSuframa");
    c.endereco = campo(t, "ENDERECO");
    c.numero = campo(t, "NUMERO");
    c.complemento = campo(t, "COMPLEMENTO");
    c.bairro = campo(t, "BAIRRO");
    const QString cgc = campo(t, "CGC");
    if (ehCnpj(cgc))
        c.cnpj = cgc;
    else
        c.cpf = cgc;
    return c;
}

// Each table is bound to the same base under its file name; none is opened here.
TDMClifor::TDMClifor(BaseDados& base)
    : TClifor(base, QStringLiteral("Clifor.DB")),
      TCliFor2(base, QStringLiteral("Clifor2.DB")),
      TFilhos(base, QStringLiteral("FILHOS.DB")),
      tSped_AlteraClifor(base, QStringLiteral("Sped_AlteraClifor.DB")),
      TLimitCod(base, QStringLiteral("Limitcod.DB")),
      TCadCon(base, QStringLiteral("Contas.DB")),
      TConceito(base, QStringLiteral("Conceito.DB")),
      TVendedor(base, QStringLiteral("VENDEDOR.DB")),
      TRegiao(base, QStringLiteral("Regiao.DB")),
      TBanco(base, QStringLiteral("Banco.DB")),
      TTranspor(base, QStringLiteral("Transpor.DB")),
      TVencto(base, QStringLiteral("Vencto.DB")),
      TPraca(base, QStringLiteral("Praca.db")),
      TPaises(base, QStringLiteral("PAISES.DB")),
      tbMunic(base, QStringLiteral("MUNIC.DB")),
      tbUF(base, QStringLiteral("UF.DB")),
      Tclprvend(base, QStringLiteral("CLPRVEND.DB")),
      m_base(&base)
{
    // TClifor is ordered by this named index, which Clifor.DB declares on Filial and NOME.
    TClifor.defineIndice(QStringLiteral("Nome do Cliente/Fornecedo"));
    // Both handlers capture this; they stay valid because TClifor is a member and dies with the
    // module.
    TClifor.antesDeEditar = [this](Tabela& t) { return TCliforBeforeEdit(t); };
    TClifor.depoisDeGravar = [this](Tabela& t) { TCliforAfterPost(t); };
}

TDMClifor::~TDMClifor()
{
    fechaTabelas();
    if (DMClifor == this)
        DMClifor = nullptr;
}

void TDMClifor::fechaTabelas()
{
    // Lists all 17 tables of the module; a table added to the class must be added here too, or it
    // stays open after fechaTabelas.
    for (Tabela* t : {&TClifor, &TCliFor2, &TFilhos, &tSped_AlteraClifor, &TLimitCod, &TCadCon, &TConceito,
                      &TVendedor, &TRegiao, &TBanco, &TTranspor, &TVencto, &TPraca, &TPaises, &tbMunic, &tbUF,
                      &Tclprvend})
        t->fecha();
}

bool TDMClifor::TCliforBeforeEdit(Tabela& clifor)
{
    // The cursor may be older than another desk's post: keep the row as stored now, which is
    // what the edit will start from.
    const QVariant filial = clifor.valor(QStringLiteral("Filial"));
    const QVariant codigo = clifor.valor(QStringLiteral("Cod_Clifor"));
    // A second cursor on the same file and base reads the row as stored, independent of TClifor's
    // buffer.
    Tabela gravado(clifor.base(), clifor.nome());
    // A range on the exact key leaves at most the one row being edited.
    gravado.defineFaixa({filial, codigo}, {filial, codigo});
    // Falls back to the cursor's own values when the stored row can't be read: the open fails or
    // no row matches the key.
    CadastroAntesDaEdicao = gravado.abre() && !gravado.vazia() ? CadastroDoClifor(gravado) : CadastroDoClifor(clifor);
    m_antesValido = true;
    return true;
}

void TDMClifor::TCliforAfterPost(Tabela& clifor)
{
    // Both flags are read and cleared before any early return, so a stale flag never carries into
    // the next post.
    const bool pendente = LogAlteracaoPendente;
    LogAlteracaoPendente = false;
    const bool valido = m_antesValido;
    m_antesValido = false;
    if (!pendente || !valido)
        return;
    const CadastroClifor atual = CadastroDoClifor(clifor);
    // A row that did not enter edit (a new customer) has no kept registration: no log.
    if (atual.filial != CadastroAntesDaEdicao.filial || atual.codigo != CadastroAntesDaEdicao.codigo)
        return;
    // Only reached for a pending log whose kept registration belongs to the same key as the posted
    // row.
    gravaLogAlteracao(clifor, atual);
}

void TDMClifor::gravaLogAlteracao(Tabela& clifor, const CadastroClifor& atual)
{
    const CadastroClifor& antes = CadastroAntesDaEdicao;
    // CGC is read again from the row because atual has already split it into cnpj/cpf.
    const QString cgc = campo(clifor, "CGC");

    // Each changed item with its log field and the value it had before.
    QList<QPair<QString, QString>> mudou;
    // Records the log column name and the value before the change, with Vazio for an empty
    // previous value.
    auto compara = [&](const char* log, const QString& a, const QString& b) {
        if (a != b)
            mudou << qMakePair(QString::fromLatin1(log), ouVazio(a));
    };
    compara("Bairro", antes.bairro, atual.bairro);
    // The tax number counts in its own kind; a number that left its kind (a switch between
    // CNPJ and CPF, or an emptied number) logs its previous value in its own field too.
    const bool cnpjMudou = (ehCnpj(cgc) && cgc != antes.cnpj) || (!antes.cnpj.isEmpty() && !ehCnpj(cgc));
    // Example: an old 14-character number replaced by an 11-character one gives cnpjMudou (old
    // CNPJ logged) and cpfMudou (previous CPF was empty, so Vazio is logged).
    const bool cpfMudou = (ehCpf(cgc) && cgc != antes.cpf) || (!antes.cpf.isEmpty() && !ehCpf(cgc));
    if (cnpjMudou)
        mudou << qMakePair(QStringLiteral("Cnpj"), ouVazio(antes.cnpj));
    if (cpfMudou)
        mudou << qMakePair(QStringLiteral("Cpf"), ouVazio(antes.cpf));
    compara("Cod_Pais", antes.codPais, atual.codPais);
    compara("CodMunic", antes.codMunicipio, atual.codMunicipio);
    compara("Complemento", antes.complemento, atual.complemento);
    compara("Endereco", antes.endereco, atual.endereco);
    compara("Ie", antes.inscEst, atual.inscEst);
    compara("Nome", antes.nome, atual.nome);
    compara("Numero", antes.numero, atual.numero);
    compara("Suframa", antes.inscSuframa, atual.inscSuframa);
    if (mudou.isEmpty())
        return;

    // Read once, so the key, Dt_Altera and AnoMes all refer to the same day.
    const QDate hoje = Hoje();
    Tabela& log = tSped_AlteraClifor;
    QString erro;
    // The log is opened lazily; a failed open leaves erro set and skips straight to the dialog.
    bool ok = log.aberta() || log.abre(&erro);
    if (ok) {
        // The key is branch, customer and day, so a second change on the same day edits that day's
        // row instead of adding one.
        if (log.procuraChave({atual.filial, atual.codigo, hoje}))
            ok = log.edita(&erro);
        else
            log.insere();
    }
    if (ok) {
        log.defineValor(QStringLiteral("Filial"), atual.filial);
        log.defineValor(QStringLiteral("Cod_Clifor"), atual.codigo);
        log.defineValor(QStringLiteral("AnoMes"), AnoMesLog(hoje));
        log.defineValor(QStringLiteral("Dt_Altera"), hoje);
        // Only the changed items are set; the other columns of the row are left as they were.
        for (const auto& [nome, valor] : mudou)
            log.defineValor(nome, valor);
        // A failed write is cancelled so the log is not left in insert or edit state.
        ok = log.grava(&erro);
        if (!ok)
            log.cancela();
    }
    if (!ok)
        Dialogo().erro(MensagemFalhaLogClifor(erro));
}

bool TDMClifor::abreLimitCod(int filial, QString* erro)
{
    // Without a base for the code ranges, the call fails with whatever erro BaseLimitesCodigo set.
    BaseDados* base = BaseLimitesCodigo(erro);
    if (!base)
        return false;
    // Closed before its base is switched, then limited to the branch's single row.
    TLimitCod.fecha();
    TLimitCod.defineBase(*base);
    ReparaFilialLimitesCodigo(*base);
    TLimitCod.defineFaixa({filial}, {filial});
    return TLimitCod.abre(erro);
}

void TDMClifor::acompanhaClifor()
{
    // The three detail tables are ranged on the current customer's key; they are not reopened
    // here.
    const QVariant filial = TClifor.valor(QStringLiteral("Filial"));
    const QVariant codigo = TClifor.valor(QStringLiteral("Cod_Clifor"));
    for (Tabela* t : {&TCliFor2, &tSped_AlteraClifor, &TFilhos})
        t->defineFaixa({filial, codigo}, {filial, codigo});
}

bool TDMClifor::abreMunicipiosDoEstado(const QString& siglaUF, QString* erro)
{
    QString codigoUF;
    // A blank sigla skips the UF lookup entirely and ends with the empty filter below.
    if (!siglaUF.trimmed().isEmpty()) {
        if (!tbUF.aberta() && !tbUF.abre(erro))
            return false;
        // Letters are trimmed and upper-cased before the lookup. For example, " sp" is searched as
        // "SP"; if its coUF is "35", the filter keeps codes starting with "35".
        if (tbUF.procuraChave({siglaUF.trimmed().toUpper()}))
            codigoUF = tbUF.texto(QStringLiteral("coUF")).trimmed();
    }
    // No known state: a filter that holds nothing rather than every municipality of the country.
    if (codigoUF.isEmpty())
        tbMunic.defineFiltro(QStringLiteral("1 = 0"));
    else
        tbMunic.defineFiltro(QStringLiteral("CoMunicipio LIKE ?"), {codigoUF + QLatin1Char('%')});
    if (!tbMunic.aberta() && !tbMunic.abre(erro))
        return false;
    // erro is only set for an unknown state after the open succeeded, so an open failure keeps its
    // own message.
    if (codigoUF.isEmpty() && erro)
        *erro = QStringLiteral("Estado não encontrado: %1").arg(siglaUF);
    return !codigoUF.isEmpty();
}

QString TDMClifor::NomeConc()
{
    // Returns an empty text when the table can't be opened or the customer's Cod_Conc has no row.
    if (!TConceito.aberta() && !TConceito.abre())
        return {};
    if (!TConceito.procuraChave({TClifor.valor(QStringLiteral("Cod_Conc"))}))
        return {};
    return TConceito.texto(QStringLiteral("DESC_CONC"));
}

bool TDMClifor::QClprvend(Consulta& q, int codFil, int codCli)
{
    if (!m_base->garanteDeclaradas({QStringLiteral("CLPRVEND.DB"), QStringLiteral("Estniv2.DB"), QStringLiteral("VENDEDOR.DB")}))
        return false;
    // Left joins keep a group row even when its group or salesperson has no matching name; those
    // names come back null.
    q.defineSql(QStringLiteral("SELECT C.Filial, C.Cod_Clifor, C.Nivel2, C.Cod_Vende, E.DESCRIC2, V.NOME_VENDE "
                               "FROM CLPRVEND C "
                               "LEFT JOIN Estniv2 E ON E.Filial = C.Filial AND E.Nivel2 = C.Nivel2 "
                               "LEFT JOIN VENDEDOR V ON V.Filial = C.Filial AND V.Cod_Vende = C.Cod_Vende "
                               "WHERE C.Filial = ? AND C.Cod_Clifor = ? ORDER BY C.Nivel2, V.NOME_VENDE"),
                {codFil, codCli});
    return q.executa();
}

bool TDMClifor::QVende(Consulta& q, int codFil)
{
    if (!m_base->garanteDeclaradas({QStringLiteral("VENDEDOR.DB")}))
        return false;
    // Only salesperson codes below 100 are listed.
    q.defineSql(QStringLiteral("SELECT * FROM VENDEDOR WHERE Filial = ? AND Cod_Vende < 100 ORDER BY NOME_VENDE"),
                {codFil});
    return q.executa();
}

bool TDMClifor::QNivel2(Consulta& q, int codFil)
{
    if (!m_base->garanteDeclaradas({QStringLiteral("Estniv2.DB")}))
        return false;
    q.defineSql(QStringLiteral("SELECT * FROM Estniv2 WHERE Filial = ? ORDER BY DESCRIC2"), {codFil});
    return q.executa();
}

bool TDMClifor::QueryNivelContabil(Consulta& q, int nivel, int filial)
{
    // Levels outside 1 to 8 fail before any table is touched. For example, nivel 3 queries Nivel3
    // and Descric3 from Conniv3.
    if (nivel < 1 || nivel > 8 || !m_base->garanteDeclaradas({QStringLiteral("Conniv%1.DB").arg(nivel)}))
        return false;
    // The level number picks one of eight fixed table names, never a text from outside.
    q.defineSql(QStringLiteral("SELECT Nivel%1, Descric%1 FROM Conniv%1 WHERE Filial = ? ORDER BY Descric%1").arg(nivel),
                {filial});
    return q.executa();
}

void TFilhosBeforePost(Tabela& filhos)
{
    // Outside insert or edit, the row buffer is not being written, so nothing is set.
    if (filhos.estado() != Tabela::Estado::Inserindo && filhos.estado() != Tabela::Estado::Editando)
        return;
    struct Sacramento {
        const char* data;
        const char* marca;
        const char* local;
        const char* igreja;
    };
    for (const Sacramento& s : {Sacramento{"BT_DATA", "BATISMO", "BT_LOCAL", "BT_IGREJA"},
                                Sacramento{"PC_DATA", "PRIM_COMUN", "PC_LOCAL", "PC_IGREJA"},
                                Sacramento{"CR_DATA", "CRISMA", "CR_LOCAL", "CR_IGREJA"}}) {
        // Example: a BT_DATA that is set gives BATISMO "S"; a null PC_DATA gives PRIM_COMUN " "
        // and nulls PC_LOCAL and PC_IGREJA.
        const bool temData = !filhos.nulo(QString::fromLatin1(s.data));
        filhos.defineValor(QString::fromLatin1(s.marca), temData ? QStringLiteral("S") : QStringLiteral(" "));
        if (!temData) {
            filhos.defineValor(QString::fromLatin1(s.local), QVariant());
            filhos.defineValor(QString::fromLatin1(s.igreja), QVariant());
        }
    }
}

QString CalcCep(const QString& coCep, const QString& inFaixa)
{
    if (inFaixa.isEmpty())
        return {};
    // Example: CoCep "01234" with InFaixa "5" gives "01234-005"; a longer InFaixa is not cut.
    return coCep + QLatin1Char('-') + inFaixa.rightJustified(3, QLatin1Char('0'));
}

QString AnoMesLog(const QDate& dia)
{
    const QString texto = dia.toString(QStringLiteral("dd/MM/yyyy"));
    // In dd/MM/yyyy, the year sits at positions 6 to 9 and the month at 3 to 4, giving the
    // 7-character yyyy_MM that fits AnoMes.
    return texto.mid(6, 4) + QLatin1Char('_') + texto.mid(3, 2);
}

QString MensagemFalhaLogClifor(const QString& erro)
{
    // A blank line separates the fixed text from the database error.
    return QStringLiteral("Falha na gravação do log de alteração de clientes/fornecedores p/ registro 0175 do sped!\n\n") + erro;
}
