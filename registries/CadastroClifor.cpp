/*
 * Customer and supplier registry for the CLIFOR table, working on the tables held by TDMClifor and
 * on an EstadoCadastroClifor that carries the mode letter ('I', 'A', 'E'), a pending accounting
 * account, the limit flag and the values read when an edit began. IncluiCadastroClifor or
 * AlteraCadastroClifor reset that state and leave the CLIFOR and Clifor2 rows in edit. After that,
 * GravaCadastroClifor or CancelaCadastroClifor must end the edit. Saving checks the typed texts
 * and access codes, then posts both rows, the pending account and any extra rows in one
 * GuardaOperacao transaction, and puts both rows back into edit if anything fails. After the
 * commit, the row is copied to the branches and stores the edition names, and those failures are
 * only reported. The file also holds the deletion, class repair, search SQL, and helpers for the
 * child, contact and sacrament tabs.
 */
#include "registries/CadastroClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Permissoes.h"
#include "core/Registro.h"
#include "core/Rotinas.h"
#include "core/Tabela.h"
#include "registries/CodigosClifor.h"
#include "registries/Registros.h"
#include "registries/TDMClifor.h"

#include "core/Instalacao.h"

#include <QRegularExpression>
#include <QSettings>
#include <optional>

namespace {

// Key column names shared by CLIFOR and most satellite tables; SatelitesClifor lists the tables
// whose code column is named differently.
const QString kFilial = QStringLiteral("Filial");
const QString kCodigo = QStringLiteral("Cod_Clifor");

// System log entry under the session's branch and user for this registry's window; acao is the
// letter recorded, and this file uses "I" (inclusion), "E" (edit) and "X" (deletion).
void logCadastro(const QString& acao, const QString& texto)
{
    GravaLogSistema(Sessao().CodigoFilial, QString::fromLatin1(JanelaCadastroClifor), acao, Sessao().CodigoUsuario,
                    QString(), texto);
}

// Only the space character is removed, including spaces in the middle, so " 1 2 " becomes "12";
// tabs and other whitespace stay.
QString semBrancos(const QString& s)
{
    QString r = s;
    r.remove(QLatin1Char(' '));
    return r;
}

// Integer of a typed house number without blanks; 0 when empty or not a number.
int numeroDigitado(const QString& texto)
{
    // toInt gives 0 on any failure, so "12a" and "" both give 0, while "1 2" gives 12.
    return semBrancos(texto).toInt();
}

// Fills the session's access context (operation, table CLIFOR, record text) that goes with the
// next PedeSenhaAcesso call; an empty operation clears the previous one.
void contextoAcesso(const QString& operacao, const QString& registro)
{
    Sessao().OperacaoAcesso = operacao;
    Sessao().TabelaAcesso = QStringLiteral("CLIFOR");
    Sessao().RegistroAcesso = registro;
}

// A row put back the way it was before a rolled-back post: in insert or edit with its values.
void voltaEdicao(Tabela& t, const QVariantMap& valores, bool inserindo)
{
    // A row still in edit is cancelled first so that atualiza reloads it from the base. In edit
    // mode the row is found again through the key columns of the table's declaration, taking their
    // values from the snapshot; if it is gone or cannot be locked, the table is left browsing and
    // the snapshot is not applied.
    if (CliforEmEdicao(t))
        t.cancela();
    t.atualiza();
    if (inserindo) {
        t.insere();
    } else {
        const QStringList chave = t.declaracao().chave;
        QVariantList v;
        for (const QString& c : chave)
            v << valores.value(c);
        if (!t.localiza(chave, v) || !t.edita())
            return;
    }
    // Every saved column is written back, the key columns too, so an inserted row gets its branch
    // and code again.
    for (auto it = valores.begin(); it != valores.end(); ++it)
        t.defineValor(it.key(), it.value());
}

}  // namespace

// ---- texts of the edits

const QStringList& CamposTextoClifor()
{
    // Columns exchanged as text between the form's edits and the row. Only TextosDoClifor reads
    // them all as text; the save in GravaCadastroClifor writes DATA_CAD and the three NUM columns
    // itself, typed.
    static const QStringList campos{
        "NOME",      "FANTASIA",  "ENDERECO",   "CIDADE",     "CID_COB",   "CID_ENT",   "ESTADO",   "EST_COB",
        "EST_ENT",   "END_COB",   "END_ENT",    "COD_CEPEND", "COD_CEPCOB", "COD_CEPENT", "BAIRRO",  "BAICOB",
        "BAIENT",    "DDDFax",    "FAX",        "DDDFone1",   "TELEFONE1", "DDDFone2",  "TELEFONE2", "TELEX",
        "E_Mail",    "INSC_EST",  "NOM_CONTAT", "CGC",        "OBSERVACAO", "Observa2", "CIFFOB",   "DATA_CAD",
        "Cod_Pais",  "NUMERO",    "NUM_COB",    "NUM_ENT",
    };
    return campos;
}

// Text of each listed column of the current row, then three overrides. A null or invalid DATA_CAD
// shows as hoje in dd/MM/yyyy. A null house number shows as empty rather than "0". The ICM flag
// becomes semIcmsReduzido.
TextosClifor TextosDoClifor(const Tabela& clifor, const QDate& hoje)
{
    TextosClifor t;
    for (const QString& c : CamposTextoClifor())
        t[c] = clifor.texto(c);
    const QDate cad = clifor.data(QStringLiteral("DATA_CAD"));
    t[QStringLiteral("DATA_CAD")] = (cad.isValid() ? cad : hoje).toString(QStringLiteral("dd/MM/yyyy"));
    // These overwrite the plain texts of the loop above, so the form can tell a null number apart
    // from a stored 0.
    for (const char* n : {"NUMERO", "NUM_COB", "NUM_ENT"})
        t[QString::fromLatin1(n)] = clifor.nulo(QString::fromLatin1(n)) ? QString()
                                                                         : QString::number(clifor.inteiro(QString::fromLatin1(n)));
    // The save writes ICM as 1.0 or 0.0, so any positive value reads back as set.
    t.semIcmsReduzido = clifor.numero(QStringLiteral("ICM")) > 0;
    return t;
}

// ---- checks

bool TextoVazio(const QString& texto)
{
    // After the spaces go, trimmed also drops tabs and line breaks, so a field of only spaces or
    // tabs counts as empty.
    return semBrancos(texto).trimmed().isEmpty();
}

// Only shows messages and returns nothing, so no caller can stop on it. An empty number is
// skipped. " 12 " passes as 12. "12a" reports a number that is not an integer. A parsed 0 with a
// non-blank street reports the missing number. GravaCadastroClifor turns blank numbers into "0"
// first, so a street with no number gets the second message there.
void ValidaNumeroEndereco(const QString& rua, const QString& numero)
{
    if (numero.isEmpty())
        return;
    bool ok = false;
    const int n = semBrancos(numero).toInt(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("Numero invalido : ") + numero + QStringLiteral("\n\n'") + semBrancos(numero)
                       + QStringLiteral("' não é um número inteiro válido"));
        return;
    }
    if (!rua.trimmed().isEmpty() && n == 0)
        Dialogo().erro(QStringLiteral("Falta o numero no endereco ") + rua);
}

// Codes in the same branch and Tipo whose CGC text is exactly cgc, leaving out exceto (the row
// being edited), in ascending order. A failed query gives the same empty list as no match.
QList<int> CodigosComCgc(BaseDados& base, int filial, int tipo, const QString& cgc, int exceto)
{
    QList<int> r;
    Consulta q(base, QStringLiteral("SELECT Filial, Tipo, Cod_Clifor, Cgc FROM CLIFOR WHERE Filial = ? AND Tipo = ? "
                                    "AND CGC = ? AND Cod_Clifor <> ? ORDER BY Cod_Clifor"),
               {filial, tipo, cgc, exceto});
    if (!q.executa())
        return r;
    while (q.proximo())
        r << static_cast<int>(q.inteiro(QStringLiteral("Cod_Clifor")));
    return r;
}

// Accepts at once for a branch whose name starts with a given prefix when the code is above 939999
// and below 950000, and for one edition. Text of 1 to 11 characters goes to ValidaCPF and longer
// text to ValidaCGC; their results are not used here. An empty text, or the exempt CNPJ, passes.
// Otherwise any other row with the same text refuses the save, and the warning names the highest
// such code, the last of the ascending list.
bool VerificaCgcClifor(BaseDados& base, const VerificacaoCgc& v, const QString& texto)
{
    if (v.nomeFilial.left(8).toUpper() == QLatin1String("SABRINEL") && v.codigo > 939999 && v.codigo < 950000)
        return true;
    if (v.edicao == EdicaoCadCliHodrin)
        return true;
    const QString cgc = texto.trimmed();
    if (cgc.size() >= 1 && cgc.size() <= 11)
        ValidaCPF(cgc, true);
    else if (cgc.size() >= 12)
        ValidaCGC(cgc, true);
    if (cgc.isEmpty() || cgc == v.cnpjIsento.trimmed())
        return true;
    const QList<int> outros = CodigosComCgc(base, v.filial, v.tipo, cgc, v.codigo);
    if (outros.isEmpty())
        return true;
    Dialogo().aviso(QStringLiteral("CNPJ ja cadastrado no cliente: ") + QString::number(outros.constLast()));
    return false;
}

// "0" for a code in the clients range, or in the diversos range when the edition counts diversos
// as clients; "1" for every other code. TrocaSistemaClifor uses the same two values for clients
// and suppliers.
QString SistemaPorFaixa(const LimitesCodigo& l, int codigo, int edicao)
{
    if (l.faixa(ClasseClientes).contem(codigo))
        return QStringLiteral("0");
    if (EdicaoDiversosSaoClientes(edicao) && l.faixa(ClasseDiversos).contem(codigo))
        return QStringLiteral("0");
    return QStringLiteral("1");
}

// Warnings from the first block never refuse. Each refusing block stops at its first missing
// field, in the order written, and shows one message. In the renewal edition, codes in the
// diversos range need only UF and name. The free-range edition exempts codes above 939999 and
// below 950000 from its four fields. An edition matching no block passes.
bool ConfereObrigatoriosClifor(int edicao, int codigo, const TextosClifor& t, qint64 codRegiao,
                               const LimitesCodigo& limites)
{
    // TextoVazio makes a field of only blanks count as missing.
    const auto falta = [&](const char* campo) { return TextoVazio(t[QString::fromLatin1(campo)]); };
    const auto recusa = [](const char* msg) {
        Dialogo().erro(QString::fromUtf8(msg));
        return false;
    };
    if (EdicaoAvisaInscricaoRegiao(edicao)) {
        if (falta("INSC_EST"))
            Dialogo().aviso(QStringLiteral("Inscrição Estadual em branco!"));
        if (codRegiao == 0)
            Dialogo().aviso(QStringLiteral("Região em branco!"));
    }
    if (edicao == EdicaoCadCliRenovacao) {
        const bool diversos = limites.faixa(ClasseDiversos).contem(codigo);
        if (falta("ESTADO"))
            return recusa("UF em branco!");
        if (falta("NOME"))
            return recusa("Nome em branco!");
        if (!diversos && falta("CGC"))
            return recusa("CPF/CNPJ em branco!");
        if (!diversos && falta("COD_CEPEND"))
            return recusa("CEP em branco!");
    }
    if (edicao == EdicaoCadCliCnpjObrigatorio || edicao == EdicaoCadCliCnpjObrigatorio2) {
        if (falta("CGC"))
            return recusa("CNPJ em branco!");
        if (falta("INSC_EST"))
            return recusa("Inscrição Estadual em branco!");
    }
    if (edicao == EdicaoCadCliCodigo41) {
        if (falta("CGC"))
            return recusa("CPF/CNPJ em branco!");
        if (falta("COD_CEPEND"))
            return recusa("CEP em branco!");
    }
    if (edicao == EdicaoCadCliFaixaLivre && !(codigo > 939999 && codigo < 950000)) {
        if (falta("CGC"))
            return recusa("CPF/CNPJ em branco!");
        if (falta("COD_CEPEND"))
            return recusa("CEP em branco!");
        if (falta("TELEFONE1"))
            return recusa("Fone1 em branco!");
        if (falta("TELEFONE2"))
            return recusa("Fone2 em branco!");
    }
    return true;
}

// The limit is capped at LimiteCreditoMaximo in every mode. The rest applies only to a change
// ('A') whose limit field was entered. A value equal to the one read when the edit began passes;
// the 1.0 offset keeps qFuzzyCompare usable when either value is 0. A different value passes
// freely in some editions. Otherwise it needs access code 136. Approval stores the new value as
// the reference, so a second save does not ask again. Refusal writes the old value back and
// returns false.
bool ConfereLimiteCredito(Tabela& clifor, EstadoCadastroClifor& e, int edicao)
{
    const QString campo = QStringLiteral("LIMITCRED");
    if (clifor.numero(campo) > LimiteCreditoMaximo)
        clifor.defineValor(campo, LimiteCreditoMaximo);
    if (e.ModoCadastro != QLatin1Char('A') || !e.limiteEntrou)
        return true;
    const double limite = clifor.numero(campo);
    // Example: 0.0 against 0.0 compares 1.0 with 1.0 and passes; 500 against 0 fails the
    // comparison and goes on to the access check.
    if (qFuzzyCompare(1.0 + limite, 1.0 + e.LimiteAntesDaEdicao))
        return true;
    // The access context is set before the free-edition check, so it is filled even when no code
    // is asked.
    contextoAcesso(QString(), QStringLiteral("Cliente: ") + QString::number(clifor.inteiro(kCodigo)));
    if (EdicaoLimiteCreditoLivre(edicao))
        return true;
    if (PedeSenhaAcesso(136)) {
        e.LimiteAntesDaEdicao = limite;
        return true;
    }
    clifor.defineValor(campo, e.LimiteAntesDaEdicao);
    return false;
}

// Nothing is logged when the text did not change; otherwise one edit entry with both values, the
// code, the name and the CGC.
void RegistraTransfIcms(const Tabela& clifor, const TextosClifor& t, const QString& antes, const QString& depois)
{
    if (antes == depois)
        return;
    logCadastro(QStringLiteral("E"), QStringLiteral("Alterou % de Transf. de Icms de ") + antes + QStringLiteral(" para ")
                                         + depois + QStringLiteral("| ") + QString::number(clifor.inteiro(kCodigo))
                                         + QStringLiteral(" |") + t[QStringLiteral("NOME")] + QStringLiteral(" Cgc ")
                                         + t[QStringLiteral("CGC")]);
}

// ---- commands

QString IntegracaoContabil(BaseDados& base, int filial, const QString& nomeModulo)
{
    // Contabil flag of a configuration table for the branch, trimmed and upper-cased; empty when
    // the table cannot be declared or has no row.
    const auto flag = [&](const char* tabela) {
        const QString arquivo = QString::fromLatin1(tabela) + QStringLiteral(".DB");
        if (!base.garanteDeclarada(arquivo))
            return QString();
        return Consulta::escalar(base, QStringLiteral("SELECT Contabil FROM %1 WHERE Filial = ?").arg(QString::fromLatin1(tabela)),
                                 {filial})
            .toString()
            .trimmed()
            .toUpper();
    };
    // Both "S" and "F" count as enabled; for the integrated system, the billing and stock tables
    // count only with "S".
    const auto sf = [](const QString& f) { return f == QLatin1String("S") || f == QLatin1String("F"); };
    // Example: module " Faturamento " with FATURCFG holding "f" reads as "FATURAMENTO" and "F", so
    // the result is "S". An unknown module name stays "N".
    const QString m = nomeModulo.trimmed().toUpper();
    QString r = QStringLiteral("N");
    if (m == QLatin1String("SISTEMA INTEGRADO")) {
        if (sf(flag("Escricfg")) || flag("FATURCFG") == QLatin1String("S") || flag("Estoqcfg") == QLatin1String("S"))
            r = QStringLiteral("S");
    } else if (m == QLatin1String("FATURAMENTO")) {
        if (sf(flag("FATURCFG")))
            r = QStringLiteral("S");
    } else if (m == QLatin1String("ESCRITA")) {
        if (sf(flag("Escricfg")))
            r = QStringLiteral("S");
    } else if (m == QLatin1String("PEDIDOS") || m == QLatin1String("ESTOQUE")) {
        if (sf(flag("Estoqcfg")))
            r = QStringLiteral("S");
    } else if (m == QLatin1String("CONTAS A RECEBER") || m == QLatin1String("CONTAS A PAGAR")) {
        if (sf(flag("CRECFG")))
            r = QStringLiteral("S");
    }
    // The session switch overrides every module and forces "N".
    if (Sessao().SemContaContabilCliente)
        r = QStringLiteral("N");
    return r;
}

namespace {

// Missing Clifor2.DB row appended and saved at once; empty Sexo or CASA filled; left in edit.
bool preparaClifor2(TDMClifor& dm, int filial, int codigo)
{
    // The table is limited to the one key (filial, codigo) and reopened. A missing row is inserted
    // with Sexo "M" and CASA "P" and saved at once, so that EditaRegistro always has a stored row
    // to lock. Blank Sexo or CASA on an older row are filled after the lock. Any failure returns
    // false and may leave the table in insert.
    Tabela& c2 = dm.TCliFor2;
    c2.fecha();
    c2.defineFaixa({filial, codigo}, {filial, codigo});
    if (!c2.abre())
        return false;
    if (c2.vazia()) {
        c2.insere();
        c2.defineValor(kFilial, filial);
        c2.defineValor(kCodigo, codigo);
        c2.defineValor(QStringLiteral("Sexo"), "M");
        c2.defineValor(QStringLiteral("CASA"), "P");
        if (!GravaRegistro(c2))
            return false;
    }
    if (!EditaRegistro(c2))
        return false;
    if (c2.texto(QStringLiteral("Sexo")).isEmpty())
        c2.defineValor(QStringLiteral("Sexo"), "M");
    if (c2.texto(QStringLiteral("CASA")).isEmpty())
        c2.defineValor(QStringLiteral("CASA"), "P");
    return true;
}

// Code ranges are read from the base of TLimitCod when it is open, else from the data module's
// base. A failure is shown only when it came with a message.
bool editaLimitCod(TDMClifor& dm, int filial, LimitesCodigo* l)
{
    QString erro;
    if (!LeLimitesCodigo(dm.TLimitCod.aberta() ? dm.TLimitCod.base() : dm.base(), filial, l, &erro)) {
        if (!erro.isEmpty())
            Dialogo().erro(erro);
        return false;
    }
    return true;
}

}  // namespace

// Every refusal returns 0: cancelled prompt, blank text, text that is not an integer, zero, a
// reserved code without access code 131 (not asked when ModoOsExec is set), an existing key, or a
// code outside the ranges. escolheCodigo, when given, can replace the typed text before parsing.
// The ranges are checked twice, first with 'L', which also receives classe, then with 'G'.
int CodigoNovoClifor(TDMClifor& dm, const EscolheCodigo& escolheCodigo, int* classe)
{
    const DadosSessao& s = Sessao();
    const auto digitado = Dialogo().pedeTexto(QStringLiteral("Incluir Novo"), QStringLiteral("Codigo"));
    if (!digitado)
        return 0;
    const QString escolhido = escolheCodigo ? escolheCodigo(*digitado) : *digitado;
    if (escolhido.trimmed().isEmpty())
        return 0;
    bool ok = false;
    const int codigo = escolhido.trimmed().toInt(&ok);
    if (!ok || codigo == 0) {
        Dialogo().erro(QStringLiteral("Codigo invalido"));
        return 0;
    }
    // The typed code is the one guarded.
    if (!s.ModoOsExec && codigo >= CodigoCliforReservado && !PedeSenhaAcesso(131))
        return 0;
    const int filial = s.CodigoFilial;
    Tabela& c = dm.TClifor;
    const QString indice = c.indice();
    // The key search on (filial, codigo) needs the primary index, so the current index name is
    // kept and restored right after.
    MudaChave(c, QString());
    const bool existe = c.procuraChave({filial, codigo});
    // The list keeps its order: the primary index only served the look-up.
    MudaChave(c, indice);
    if (existe) {
        Dialogo().mensagem(QStringLiteral("Codigo ja existe"));
        return 0;
    }
    BaseDados& baseLimites = BaseLimitesClifor(dm);
    if (!VerificaIntervaloCodigo(baseLimites, filial, codigo, QLatin1Char('L'), classe))
        return 0;
    if (!VerificaIntervaloCodigo(baseLimites, filial, codigo, QLatin1Char('G')))
        return 0;
    return codigo;
}

// Puts a new CLIFOR row into insert with its defaults and prepares Clifor2; nothing of CLIFOR is
// saved here, since GravaCadastroClifor posts it. The mode becomes 'I' before the code is asked,
// so a cancelled prompt still leaves that mode. With accounting integration, an account is only
// queued in e.conta unless one already exists for the code. The reduced registry queues Nivel6
// only. The complete one queues Nivel9 and a referential account picked by range.
bool IncluiCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const EscolheCodigo& escolheCodigo,
                          RegistroClifor registro)
{
    const DadosSessao& s = Sessao();
    const bool completo = registro == RegistroClifor::Completo;
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("IncClifor"), true))
        return false;
    if (completo && s.EdicaoFilial == EdicaoCadCliCodigo14 && !PedeSenhaAcesso(14))
        return false;
    ComecaEdicaoClifor(e, QLatin1Char('I'));
    int classe = 0;
    const int codigo = CodigoNovoClifor(dm, escolheCodigo, &classe);
    if (codigo == 0)
        return false;
    const int filial = s.CodigoFilial;
    Tabela& c = dm.TClifor;
    BaseDados& baseLimites = BaseLimitesClifor(dm);
    e.ClasseCodigo = classe;
    e.codigoIncluido = codigo;

    if (IntegracaoContabil(dm.base(), filial, s.NomeModulo) == QLatin1String("S")) {
        QString erro;
        // The declaration error is not checked; an invalid scalar, meaning no CONTAS row, leads to
        // the pending branches.
        dm.base().garanteDeclaradas({QStringLiteral("Contas.DB")}, &erro);
        if (Consulta::escalar(dm.base(), QStringLiteral("SELECT 1 FROM CONTAS WHERE Filial = ? AND Cod_Reduz = ?"),
                              {filial, codigo})
                .isValid()) {
            Dialogo().mensagem(QStringLiteral("Conta ja cadastrada na contabilidade"));
        } else if (!completo) {
            e.contaPendente = true;
            e.conta = {{kFilial, filial},
                       {QStringLiteral("Cod_Reduz"), codigo},
                       {QStringLiteral("Nivel6"), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))}};
        } else {
            LimitesCodigo l;
            // The read result is ignored; empty ranges leave ref empty.
            LeLimitesCodigo(baseLimites, filial, &l);
            QString ref;
            if (l.faixa(ClasseClientes).contem(codigo))
                ref = e.CodContaRefContabCliente;
            // Tested after the clients range, so a code in both ranges takes the supplier
            // reference.
            if (l.faixa(ClasseFornecedores).contem(codigo))
                ref = e.CodContaRefContabFornec;
            e.contaPendente = true;
            e.conta = {{kFilial, filial},
                       {QStringLiteral("Cod_Reduz"), codigo},
                       {QStringLiteral("Nivel9"), QStringLiteral("%1").arg(codigo, 6, 10, QLatin1Char('0'))},
                       {QStringLiteral("ContaReferencialSped"), ref}};
        }
    }

    c.insere();
    c.defineValor(kFilial, filial);
    c.defineValor(kCodigo, codigo);
    c.defineValor(QStringLiteral("Ativo"), true);
    c.defineValor(QStringLiteral("Cod_Vend1"), 0);
    if (completo)
        c.defineValor(QStringLiteral("NUMERO"), 0);
    c.defineValor(QStringLiteral("Tipo"), classe);
    if (completo && s.ClienteRevendaPadrao)
        c.defineValor(QStringLiteral("Revenda"), true);
    // The reduced registry takes none of the editions' defaults.
    const int edicaoPadroes = completo ? s.EdicaoFilial : 0;
    // At most one edition default applies, tried in this order, and the reduced registry, with
    // edition 0, takes none.
    if (EdicaoBancoPadraoNovoCliente(edicaoPadroes))
        c.defineValor(QStringLiteral("Cod_Banco"), e.BancoPadraoCliente);
    else if (EdicaoEstadoRSNovoCliente(edicaoPadroes))
        c.defineValor(QStringLiteral("ESTADO"), "RS");
    else if (edicaoPadroes == EdicaoCadCliPedidoMinimo)
        c.defineValor(QStringLiteral("VlrMinPed"), 1.0);
    // On failure the inserted CLIFOR row is dropped, satellite rows for the code are deleted (the
    // error is discarded and no GuardaOperacao is opened here), the code is given back to the
    // ranges and the queued account is cleared.
    if (!preparaClifor2(dm, filial, codigo)) {
        c.cancela();
        QString erro;
        ExcluiSatelitesClifor(dm.base(), filial, codigo, &erro);
        DevolveCodigo(baseLimites, filial, codigo);
        e.contaPendente = false;
        return false;
    }
    return true;
}

// Locks the current CLIFOR row for a change. The reserved-code check asks access code 131 here
// whatever ModoOsExec holds. LogAlteracaoPendente is raised before the lock and lowered if the
// lock fails. The concept, seller and limit read after the lock are the references that
// ConfereLimiteCredito and GravaCadastroClifor compare against.
bool AlteraCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e)
{
    const DadosSessao& s = Sessao();
    Tabela& c = dm.TClifor;
    if (!c.aberta() || c.vazia())
        return false;
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("EditarCliente"), true))
        return false;
    if (s.EdicaoFilial == EdicaoCadCliCodigo14 && !PedeSenhaAcesso(14))
        return false;
    ComecaEdicaoClifor(e, QLatin1Char('A'));
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    if (codigo >= CodigoCliforReservado && !PedeSenhaAcesso(131))
        return false;
    dm.LogAlteracaoPendente = true;
    if (!EditaRegistro(c)) {
        dm.LogAlteracaoPendente = false;
        return false;
    }
    e.ConceitoAntesDaEdicao = c.inteiro(QStringLiteral("Cod_Conc"));
    e.VendedorAntesDaEdicao = c.inteiro(QStringLiteral("Cod_Vend1"));
    e.LimiteAntesDaEdicao = c.numero(QStringLiteral("LIMITCRED"));
    if (!preparaClifor2(dm, filial, codigo)) {
        c.cancela();
        return false;
    }
    return true;
}

// The three address checks only show messages and run before anything is cancelled. An inclusion
// still inserting drops both rows. It then deletes in one transaction whatever satellite rows the
// tab editors saved for the code, and gives the code back even when that deletion failed. A change
// or any other state only cancels pending edits. Every path clears the pending log, the queued
// account and the limit flag.
void CancelaCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& t)
{
    ValidaNumeroEndereco(t[QStringLiteral("END_ENT")], t[QStringLiteral("NUM_ENT")]);
    ValidaNumeroEndereco(t[QStringLiteral("END_COB")], t[QStringLiteral("NUM_COB")]);
    ValidaNumeroEndereco(t[QStringLiteral("ENDERECO")], t[QStringLiteral("NUMERO")]);
    Tabela& c = dm.TClifor;
    if (e.ModoCadastro == QLatin1Char('I') && c.estado() == Tabela::Estado::Inserindo) {
        const int filial = static_cast<int>(c.inteiro(kFilial));
        const int codigo = static_cast<int>(c.inteiro(kCodigo));
        if (CliforEmEdicao(dm.TCliFor2))
            dm.TCliFor2.cancela();
        c.cancela();
        // What the satellite editors saved during the inclusion goes with it.
        QString erro;
        GuardaOperacao operacao(dm.base(), &erro, GuardaOperacao::Propria);
        bool ok = operacao.ativa() && ExcluiSatelitesClifor(dm.base(), filial, codigo, &erro);
        ok = operacao.conclui(ok, &erro);
        if (!ok)
            Dialogo().erro(erro);
        DevolveCodigo(dm.TLimitCod.aberta() ? dm.TLimitCod.base() : dm.base(), filial, codigo);
        dm.TCliFor2.atualiza();
    } else {
        if (CliforEmEdicao(dm.TCliFor2))
            dm.TCliFor2.cancela();
        if (CliforEmEdicao(c))
            c.cancela();
    }
    dm.LogAlteracaoPendente = false;
    e.contaPendente = false;
    e.conta.clear();
    e.limiteEntrou = false;
}

// Snapshots of both rows are taken before g.preenche writes the typed values, so a failure
// restores the row as it was before this save. Inside one transaction, in this order: Clifor2 if
// in edit, then CLIFOR, then the queued account, then g.naOperacao, then the log, then
// e.antesDeConfirmar, and then the commit. The first failure skips the rest. Success clears the
// edit state and runs the class repair outside the transaction; its result is not checked.
bool GravaLinhasClifor(TDMClifor& dm, EstadoCadastroClifor& e, const GravacaoClifor& g, const LimitesCodigo& limites)
{
    Tabela& c = dm.TClifor;
    Tabela& c2 = dm.TCliFor2;
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const QVariantMap antesClifor = LinhaAtual(c);
    const QVariantMap antesClifor2 = LinhaAtual(c2);
    const bool clifor2Inserindo = c2.estado() == Tabela::Estado::Inserindo;
    if (g.preenche)
        g.preenche();

    BaseDados& base = dm.base();
    QString erro;
    bool ok = base.garanteDeclaradas(QStringList{QStringLiteral("Contas.DB")} + g.tabelas, &erro);
    std::optional<GuardaOperacao> operacao;
    if (ok) {
        operacao.emplace(base, &erro, GuardaOperacao::Propria);
        ok = operacao->ativa();
    }
    bool gravouClifor = false;
    bool gravouClifor2 = false;
    if (ok && CliforEmEdicao(c2)) {
        ok = c2.grava(&erro);
        gravouClifor2 = ok;
    }
    if (ok) {
        if (g.logAlteracao)
            dm.LogAlteracaoPendente = true;
        ok = c.grava(&erro);
        gravouClifor = ok;
    }
    if (ok && e.contaPendente)
        ok = GravaContaPendenteClifor(base, e.conta, g.nome, &erro);
    if (ok && g.naOperacao)
        ok = g.naOperacao(base, &erro);
    if (ok) {
        logCadastro(g.inclusao ? QStringLiteral("I") : QStringLiteral("E"), g.textoLog);
        if (e.antesDeConfirmar)
            e.antesDeConfirmar();
        // ok is true here only when the operation was emplaced and became active, so the
        // dereference always has an object.
        ok = operacao->confirma(&erro);
    }
    if (!ok) {
        // The operation is empty only when declaring the tables failed, in which case nothing was
        // written.
        if (operacao)
            operacao->desfaz();
        if (g.logAlteracao)
            dm.LogAlteracaoPendente = false;
        // Nothing was kept: both rows go back into edit with what the user had.
        if (gravouClifor || !CliforEmEdicao(c))
            voltaEdicao(c, antesClifor, g.inclusao);
        else
            for (auto it = antesClifor.begin(); it != antesClifor.end(); ++it)
                c.defineValor(it.key(), it.value());
        // A Clifor2 row whose post failed, or that was never posted, is still in edit with its
        // values and is left alone.
        if (gravouClifor2)
            voltaEdicao(c2, antesClifor2, clifor2Inserindo);
        // A change keeps its log pending for the next save.
        if (g.logAlteracao)
            dm.LogAlteracaoPendente = !g.inclusao;
        Dialogo().erro(erro);
        return false;
    }
    EncerraEdicaoClifor(e);
    ReparaClassesClifor(base, filial, limites);
    return true;
}

// Runs every check in order before the first write; any refusal returns false with both rows still
// in edit. A concept changed without access code 215 does not stop the save; it is only put back.
// Then the typed values are written and saved through GravaLinhasClifor, and the copies to other
// branches follow. Their failures are gathered into one warning and do not undo the save.
bool GravaCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e, const TextosClifor& textos,
                         const std::function<void(int)>& aoCopiar)
{
    const DadosSessao& s = Sessao();
    const int edicao = s.EdicaoFilial;
    Tabela& c = dm.TClifor;
    if (!CliforEmEdicao(c))
        return false;
    const bool inclusao = e.ModoCadastro == QLatin1Char('I');
    // A local copy, so turning blank numbers into "0" does not alter the caller's texts.
    TextosClifor t = textos;
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    const QString sCodigo = QString::number(codigo);

    // A name is required; blank address numbers are stored as 0.
    if (TextoVazio(t[QStringLiteral("NOME")])) {
        Dialogo().erro(QStringLiteral("O campo nome deve ser preenchido!"));
        return false;
    }
    for (const char* n : {"NUM_ENT", "NUM_COB", "NUMERO"})
        if (TextoVazio(t[QString::fromLatin1(n)]))
            t[QString::fromLatin1(n)] = QStringLiteral("0");
    // The limit guard holds also when Gravar is pressed straight from the limit field.
    if (!ConfereLimiteCredito(c, e, edicao))
        return false;
    // A changed concept needs access code 215; without it the concept goes back to what it was.
    if (!inclusao && c.inteiro(QStringLiteral("Cod_Conc")) != e.ConceitoAntesDaEdicao) {
        const qint64 novo = c.inteiro(QStringLiteral("Cod_Conc"));
        contextoAcesso(QStringLiteral("A"), QStringLiteral("Conceito anterior: ") + QString::number(e.ConceitoAntesDaEdicao)
                                                + QStringLiteral("|Alterado para: ") + QString::number(novo)
                                                + QStringLiteral("|Cliente: ") + sCodigo + QLatin1Char('-')
                                                + t[QStringLiteral("NOME")]);
        if (!PedeSenhaAcesso(215)) {
            c.defineValor(QStringLiteral("Cod_Conc"), e.ConceitoAntesDaEdicao);
            Dialogo().erro(QStringLiteral("Atenção : como você não digitou a senha para alterar conceito, este permanece igual a :\n\n")
                           + QString::number(e.ConceitoAntesDaEdicao) + QLatin1Char('-') + dm.NomeConc());
        }
    }
    // Access code 41 for a change (in edition 41 outside the launcher, for an inclusion too).
    const bool pede41 = edicao == EdicaoCadCliCodigo41 ? !s.ModoOsExec : !inclusao;
    // Example: in edition 41 under the launcher (ModoOsExec) neither an inclusion nor a change
    // asks; outside it both ask. In any other edition only a change asks.
    if (pede41) {
        contextoAcesso(QString(e.ModoCadastro), QStringLiteral("Cliente: ") + sCodigo);
        if (!PedeSenhaAcesso(41))
            return false;
    }
    // The renewal edition caps a new customer's credit limit and asks code 41 outside the launcher.
    if (edicao == EdicaoCadCliRenovacao && inclusao) {
        // The small tolerance lets a limit equal to the cap pass despite rounding.
        if (c.numero(QStringLiteral("LIMITCRED")) > LimiteInclusaoEdicao51 + 0.000001) {
            Dialogo().erro(QStringLiteral("Limite de crédito não pode ser maior que R$ 1.000,00"));
            return false;
        }
        if (!s.ModoOsExec && !PedeSenhaAcesso(41))
            return false;
    }
    // The code ranges of the branch and the edition's required fields.
    LimitesCodigo limites;
    // Ranges are read from the same base that CodigoNovoClifor checked; a read failure stops the
    // save.
    if (!editaLimitCod(dm, filial, &limites))
        return false;
    if (!ConfereObrigatoriosClifor(edicao, codigo, t, c.inteiro(QStringLiteral("Cod_Regiao")), limites))
        return false;
    // Each address checked against its number.
    ValidaNumeroEndereco(t[QStringLiteral("ENDERECO")], t[QStringLiteral("NUMERO")]);
    ValidaNumeroEndereco(t[QStringLiteral("END_COB")], t[QStringLiteral("NUM_COB")]);
    ValidaNumeroEndereco(t[QStringLiteral("END_ENT")], t[QStringLiteral("NUM_ENT")]);
    // The classification (in its edition) and the country are required.
    if (edicao == EdicaoCadCliEnquadramento && c.inteiro(QStringLiteral("CodEnquadra")) == 0) {
        Dialogo().erro(QStringLiteral("Enquadramento em branco"));
        return false;
    }
    if (TextoVazio(t[QStringLiteral("Cod_Pais")])) {
        Dialogo().erro(QStringLiteral("Código País em branco."));
        return false;
    }
    // Every field is checked before the first write.
    const QDate dataCad = QDate::fromString(t[QStringLiteral("DATA_CAD")].trimmed(), QStringLiteral("d/M/yyyy"));
    if (!dataCad.isValid()) {
        ValidaData(t[QStringLiteral("DATA_CAD")]);
        return false;
    }

    // The typed values into the row; the rows, the renewal and the classification's services in one
    // transaction; then the repair of rows without class.
    const QDate hoje = e.Hoje();
    GravacaoClifor g;
    g.inclusao = inclusao;
    // Captures locals by reference (t, c, dataCad, limites, hoje, e); it runs inside
    // GravaLinhasClifor while they are alive. Text columns are written as typed. DATA_CAD and the
    // columns starting with "NUM" are written as date and integers instead, so "" or "12a" become
    // 0. Sistema is recomputed from the ranges on each save.
    g.preenche = [&] {
        for (const QString& campo : CamposTextoClifor()) {
            if (campo == QLatin1String("DATA_CAD") || campo.startsWith(QLatin1String("NUM")))
                continue;
            c.defineValor(campo, t[campo]);
        }
        c.defineValor(QStringLiteral("DATA_CAD"), dataCad);
        for (const char* n : {"NUMERO", "NUM_COB", "NUM_ENT"})
            c.defineValor(QString::fromLatin1(n), numeroDigitado(t[QString::fromLatin1(n)]));
        c.defineValor(QStringLiteral("ICM"), t.semIcmsReduzido ? 1.0 : 0.0);
        c.defineValor(QStringLiteral("Sistema"), SistemaPorFaixa(limites, codigo, edicao));
        // In the seller edition, a change whose first seller differs from the one read when the
        // edit began stamps NumRadio with today's date as text.
        if (edicao == EdicaoCadCliVendedor && !inclusao && c.inteiro(QStringLiteral("Cod_Vend1")) != e.VendedorAntesDaEdicao)
            c.defineValor(QStringLiteral("NumRadio"), hoje.toString(QStringLiteral("dd/MM/yyyy")));
        if (edicao == EdicaoCadCliRenovacao && inclusao)
            c.defineValor(QStringLiteral("UsuInclusao"), s.CodigoUsuario);
    };
    g.tabelas = QStringList{QStringLiteral("RenovCli.db"), QStringLiteral("SERVCLIE.DB"), QStringLiteral("SERVENQ.DB")};
    g.logAlteracao = true;
    g.nome = t[QStringLiteral("NOME")];
    g.textoLog = (inclusao ? QStringLiteral("Inclusão Cliente | ") : QStringLiteral("Edição de Cliente | ")) + sCodigo
                 + QStringLiteral(" |") + t[QStringLiteral("NOME")] + QStringLiteral(" Cgc ") + t[QStringLiteral("CGC")];
    // Runs inside the transaction after CLIFOR and the account. A renewal change adds one RenovCli
    // row with date, time and user. An inclusion with a classification adds to SERVCLIE each
    // service listed for it that the customer does not have yet, with quantity 1. Returning false
    // makes GravaLinhasClifor undo everything.
    g.naOperacao = [&](BaseDados& base, QString* erro) {
        bool ok = true;
        if (edicao == EdicaoCadCliRenovacao && !inclusao) {
            Tabela renov(base, QStringLiteral("RenovCli.db"));
            ok = renov.abre(erro);
            if (ok) {
                renov.insere();
                renov.defineValor(kFilial, filial);
                renov.defineValor(kCodigo, codigo);
                renov.defineValor(QStringLiteral("Data_Renov"), hoje);
                renov.defineValor(QStringLiteral("Hora_Renov"), e.Agora());
                renov.defineValor(QStringLiteral("Usuario"), s.CodigoUsuario);
                ok = renov.grava(erro);
                if (!ok)
                    renov.cancela();
            }
        }
        const qint64 enquadra = c.inteiro(QStringLiteral("CodEnquadra"));
        if (ok && edicao == EdicaoCadCliEnquadramento && inclusao && enquadra != 0) {
            Consulta servicos(base, QStringLiteral("SELECT Cod_Serv FROM SERVENQ WHERE Cod_Enq = ? ORDER BY Cod_Serv"), {enquadra});
            ok = servicos.executa(erro);
            Tabela serv(base, QStringLiteral("SERVCLIE.DB"));
            ok = ok && serv.abre(erro);
            while (ok && servicos.proximo()) {
                const qint64 cs = servicos.inteiro(QStringLiteral("Cod_Serv"));
                // An existing (code, service) pair is kept as it is, so only missing services are
                // inserted.
                if (serv.procuraChave({codigo, cs}))
                    continue;
                serv.insere();
                serv.defineValor(kCodigo, codigo);
                serv.defineValor(QStringLiteral("Cod_Serv"), cs);
                serv.defineValor(QStringLiteral("Quantidade"), 1.0);
                serv.defineValor(QStringLiteral("Enquadra"), enquadra);
                ok = serv.grava(erro);
                if (!ok)
                    serv.cancela();
            }
        }
        return ok;
    };
    // GravaLinhasClifor has already shown its error and put the rows back into edit.
    if (!GravaLinhasClifor(dm, e, g, limites))
        return false;
    BaseDados& base = dm.base();

    // The copies to the other branches and stores the edition keeps the customer in.
    QList<DestinoCopiaClifor> destinos =
        DestinosCopiaClifor(edicao, codigo, s.DiretorioEmpresa, s.LojaEmpresa, s.EmpresaClienteUnico || edicao == EdicaoCadCliMatriz);
    QStringList avisos = CopiaCliforDestinos(base, filial, codigo, !inclusao, destinos, aoCopiar);
    // Only a save made in branch 1 is copied to the other branch this edition keeps.
    if (edicao == EdicaoCadCliFilial3 && filial == 1) {
        QString aviso;
        if (!CopiaClienteFilial3(base, codigo, !inclusao, &aviso))
            avisos << aviso;
    }
    if (!avisos.isEmpty())
        Dialogo().aviso(QStringLiteral("Cliente gravado. Cópias não feitas:\n") + avisos.join(QLatin1Char('\n')));
    // Whenever there were destinations, the mode is left as 'I' after the save, for a change as
    // well.
    if (!destinos.isEmpty())
        e.ModoCadastro = QLatin1Char('I');
    return true;
}

// One Contas row holding the queued values plus NOME. On a failed post the insert is cancelled so
// the table is not left inserting; the error reaches the caller through erro.
bool GravaContaPendenteClifor(BaseDados& base, const QVariantMap& valores, const QString& nome, QString* erro)
{
    Tabela conta(base, QStringLiteral("Contas.DB"));
    if (!conta.abre(erro))
        return false;
    conta.insere();
    for (auto it = valores.begin(); it != valores.end(); ++it)
        conta.defineValor(it.key(), it.value());
    conta.defineValor(QStringLiteral("NOME"), nome);
    if (conta.grava(erro))
        return true;
    conta.cancela();
    return false;
}

// Each entry is a file, its branch column and its code column; an empty branch column means
// deletions match the code alone, across every branch. Deletion follows this order.
const QList<SateliteClifor>& SatelitesClifor()
{
    static const QList<SateliteClifor> lista{
        {QStringLiteral("Clifor2.DB"), kFilial, kCodigo},
        {QStringLiteral("FILHOS.DB"), kFilial, kCodigo},
        {QStringLiteral("CttCliFo.db"), kFilial, QStringLiteral("Cod_CliFor")},
        {QStringLiteral("ObserCli.db"), kFilial, QStringLiteral("Cod_CliFor")},
        {QStringLiteral("CLPRVEND.DB"), kFilial, kCodigo},
        {QStringLiteral("SERVCLIE.DB"), QString(), kCodigo},
        {QStringLiteral("Nfe_email_clientes.DB"), kFilial, QStringLiteral("Cliente")},
        {QStringLiteral("Telefone.db"), kFilial, kCodigo},
        {QStringLiteral("Endereco.DB"), kFilial, kCodigo},
        {QStringLiteral("Clifor_MedidasConfec.DB"), kFilial, QStringLiteral("Cod_clifor")},
    };
    return lista;
}

// Stops at the first file that cannot be declared or deleted; earlier deletions stay unless the
// caller's transaction is undone.
bool ExcluiSatelitesClifor(BaseDados& base, int filial, int codigo, QString* erro)
{
    for (const SateliteClifor& s : SatelitesClifor()) {
        if (!base.garanteDeclarada(s.arquivo, erro))
            return false;
        const QString nome = NomeTabelaSql(s.arquivo);
        if (s.campoFilial.isEmpty()) {
            if (!base.executa(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(nome, s.campoCodigo), {codigo}, erro))
                return false;
        } else if (!base.executa(QStringLiteral("DELETE FROM %1 WHERE %2 = ? AND %3 = ?").arg(nome, s.campoFilial, s.campoCodigo),
                                 {filial, codigo}, erro)) {
            return false;
        }
    }
    return true;
}

// Sum of the rows for the key in both title tables; -1 when either table cannot be declared or a
// count reports an error. Example: 2 open and 3 settled titles give 5.
int TitulosDoClifor(BaseDados& base, int filial, int codigo)
{
    int total = 0;
    for (const char* arquivo : {"Duplicat.DB", "BAIXADPL.DB"}) {
        const QString a = QString::fromLatin1(arquivo);
        if (!base.garanteDeclarada(a))
            return -1;
        QString erro;
        const QVariant n = Consulta::escalar(
            base, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Filial = ? AND Cod_Clifor = ?").arg(NomeTabelaSql(a)),
            {filial, codigo}, &erro);
        if (!erro.isEmpty())
            return -1;
        total += n.toInt();
    }
    return total;
}

// Refuses while the row is in edit. A reason shorter than 10 characters, spaces included, ends the
// deletion. Any titles, or a failed count (-1), block it with different messages. The lock is
// taken and dropped at once. Satellites and the CLIFOR row are then deleted, the log is written
// and everything is confirmed in one transaction. A failure undoes it and leaves the row in place.
bool ExcluiCadastroClifor(TDMClifor& dm, EstadoCadastroClifor& e)
{
    Tabela& c = dm.TClifor;
    if (!c.aberta() || c.vazia() || CliforEmEdicao(c))
        return false;
    if (LancadorComUsuario() && !TemPermissao(QStringLiteral("ExcluirCliente"), true))
        return false;
    e.ModoCadastro = QLatin1Char('E');
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao do registro?\n\nNa tela a seguir, informe o motivo da "
                                           "exclusão com no mínimo 10 caracteres...")))
        return false;
    const auto motivo = Dialogo().pedeTexto(QStringLiteral("Informe o motivo da exclusão :"), QStringLiteral("Motivo :"));
    if (!motivo || motivo->size() < 10) {
        Dialogo().erro(QStringLiteral("ATENÇÃO : Cliente\\Fornecedor não excluido, você precisa informar o motivo da "
                                      "exclusão... tente novamente!"));
        return false;
    }
    const int filial = static_cast<int>(c.inteiro(kFilial));
    const int codigo = static_cast<int>(c.inteiro(kCodigo));
    const QString nome = c.texto(QStringLiteral("NOME"));
    const QString cgc = c.texto(QStringLiteral("CGC"));
    BaseDados& base = dm.base();
    const int titulos = TitulosDoClifor(base, filial, codigo);
    if (titulos != 0) {
        Dialogo().erro(titulos < 0 ? QStringLiteral("Não foi possível verificar os títulos deste cliente\\fornecedor.")
                                   : QStringLiteral("Existem títulos deste cliente\\fornecedor. Exclusão não permitida."));
        return false;
    }
    if (!EditaRegistro(c))  // the row is locked while it goes
        return false;
    c.cancela();
    QString erro;
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa() && ExcluiSatelitesClifor(base, filial, codigo, &erro)
        && base.executa(QStringLiteral("DELETE FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"), {filial, codigo}, &erro);
    if (ok) {
        logCadastro(QStringLiteral("X"), QStringLiteral("Exclusão de Cliente |") + QString::number(codigo) + QStringLiteral(" | ")
                                             + nome + QStringLiteral(" |Cgc ") + cgc + QStringLiteral("|Motivo:") + *motivo);
        ok = operacao.confirma(&erro);
    }
    if (!ok) {
        operacao.desfaz();
        Dialogo().erro(erro);
        return false;
    }
    // Both tables are refreshed so the deleted row leaves the views.
    c.atualiza();
    dm.TCliFor2.atualiza();
    return true;
}

// Every row of the branch with a null or non-positive Tipo gets the last class whose range holds
// its code. Example: when classes 1 and 3 both contain the code, 3 is written. A saved row leaves
// the filter once refreshed, so the loop always takes the first row until none is left. A code in
// no range stops with two messages; rows fixed before it stay fixed.
bool ReparaClassesClifor(BaseDados& base, int filial, const LimitesCodigo& limites)
{
    Tabela t(base, QStringLiteral("Clifor.DB"));
    t.defineIndice(QStringLiteral("Tipo/Cgc"));
    t.defineFaixa({filial}, {filial});
    t.defineFiltro(QStringLiteral("(Tipo IS NULL OR Tipo <= 0)"));
    if (!t.abre())
        return false;
    for (t.primeiro(); !t.vazia(); t.primeiro()) {
        const int codigo = static_cast<int>(t.inteiro(kCodigo));
        int classe = 0;
        for (int k = 1; k <= QuantidadeClassesCodigo; ++k)
            if (limites.faixa(k).contem(codigo))
                classe = k;  // the last matching class wins
        if (classe == 0) {
            Dialogo().erro(QStringLiteral("Codigo fora do limite: ") + QString::number(codigo));
            Dialogo().erro(QStringLiteral("Verificar arquivo limitcod.db"));
            return false;
        }
        QString erro;
        if (!t.edita(&erro))
            return false;
        t.defineValor(QStringLiteral("Tipo"), classe);
        if (!t.grava(&erro)) {
            t.cancela();
            return false;
        }
        t.atualiza();
    }
    return true;
}

// Only "0" or "1", after trimming, are accepted; the prompt opens with the current value, and the
// change is saved at once.
bool TrocaSistemaClifor(Tabela& clifor)
{
    if (!clifor.aberta() || clifor.vazia() || CliforEmEdicao(clifor))
        return false;
    if (!Dialogo().confirma(QStringLiteral("Tem certeza que desja alterar o sistema deste registro?\n\nInforme : \n"
                                           "0 para CLIENTES\n1 para FORNECEDORES")))
        return false;
    const auto r = Dialogo().pedeTexto(QStringLiteral("Informe o sistema :"), QStringLiteral("Sistema :"),
                                       clifor.texto(QStringLiteral("Sistema")));
    if (!r)
        return false;
    const QString v = r->trimmed();
    if (v != QLatin1String("0") && v != QLatin1String("1")) {
        Dialogo().erro(QStringLiteral("Sistema incorreto"));
        return false;
    }
    if (!EditaRegistro(clifor))
        return false;
    clifor.defineValor(QStringLiteral("Sistema"), v);
    return GravaRegistro(clifor);
}

// ---- copies

namespace {

// First three characters of the company folder, e.g. "C:\Empresa" gives "C:\"; every copy folder
// is built on it.
QString drive(const QString& diretorioEmpresa)
{
    return diretorioEmpresa.left(3);
}

DestinoCopiaClifor destino(int loja, const QString& pasta, const QStringList& tabelas)
{
    return DestinoCopiaClifor{LojaCadeia{loja, pasta}, tabelas};
}

}  // namespace

// One destination per configured store up to QuantidadeEmpresas, bounded by MaxLojas, with CLIFOR
// and Clifor2. A blank store number and the session's own store are skipped.
QList<DestinoCopiaClifor> DestinosReplicaLojas()
{
    const DadosSessao& s = Sessao();
    QList<DestinoCopiaClifor> r;
    const QString d = drive(s.DiretorioEmpresa);
    for (int i = 0; i < s.QuantidadeEmpresas && i < DadosSessao::MaxLojas; ++i) {
        const EntradaLoja& e = s.TabelaLojas.at(i);
        if (e.Loja.isEmpty() || e.Loja.toInt() == s.LojaEmpresa)
            continue;
        r << destino(e.Loja.toInt(), d + e.Diretorio, {QStringLiteral("Clifor.DB"), QStringLiteral("Clifor2.DB")});
    }
    return r;
}

// Fixed destinations per edition, then the one-base replicas when clienteUnico is set. Each
// edition case leaves out the store the session runs in.
QList<DestinoCopiaClifor> DestinosCopiaClifor(int edicao, int codigo, const QString& diretorioEmpresa, int lojaEmpresa,
                                              bool clienteUnico)
{
    const QString d = drive(diretorioEmpresa);
    const QStringList dois{QStringLiteral("Clifor.DB"), QStringLiteral("Clifor2.DB")};
    QList<DestinoCopiaClifor> r;
    switch (edicao) {
    case EdicaoCadCliTressal:
        // Codes outside the reserved range go to stores 1 up to the head-office constant, except
        // one excluded store; the head office has its own folder, and the others use a numbered
        // folder.
        if (codigo < InicioCodigosSemCopiaTressal || codigo > FimCodigosSemCopiaTressal)
            for (int i = 1; i <= LojaTressalMatriz; ++i) {
                if (i == LojaTressalSemCopia || i == lojaEmpresa)
                    continue;
                r << destino(i, i == LojaTressalMatriz ? d + QString::fromLatin1(PastaCliforTressalMatriz)
                                                       : d + QString::fromLatin1(PastaLojasEdicao167) + QString::number(i),
                             dois);
            }
        break;
    case EdicaoCadCliVukram:
        r << destino(0, d + QString::fromLatin1(PastaCliforVukram), dois)
          << destino(0, d + QString::fromLatin1(PastaCliforBrelco), dois);
        break;
    case EdicaoCadCliCopiaFilial:
        r << destino(0, d + QString::fromLatin1(PastaFilialEdicao7),
                     dois + QStringList{QStringLiteral("CttCliFo.db"), QStringLiteral("ObserCli.db")});
        break;
    case EdicaoCadCliHodrin:
        // Stores 0 to 2, each in a numbered folder.
        for (int i = 0; i <= 2; ++i)
            if (i != lojaEmpresa)
                r << destino(i, d + QString::fromLatin1(PastaLojasHodrin) + QString::number(i), dois);
        break;
    case EdicaoCadCliTolbe1:
    case EdicaoCadCliTolbe2:
        // Both editions share stores 0 and 1.
        for (int i = 0; i <= 1; ++i)
            if (i != lojaEmpresa)
                r << destino(i, d + QString::fromLatin1(PastaCliforTolbe) + QString::number(i), dois);
        break;
    default:
        break;
    }
    // The one-base copy runs once, even when edition 172 asks for it too.
    if (clienteUnico)
        for (const DestinoCopiaClifor& x : DestinosReplicaLojas())
            r << x;
    return r;
}

// Destinations whose folder opens the origin base are skipped, and n counts only the others, so
// aoCopiar gets 1, 2, ... for progress. For each table, the code column comes from the satellite
// list, matched case-insensitively, and defaults to Cod_Clifor. The rows for the key are
// collected. A table that fails to open drops this whole destination with one message, and the
// next destination still runs. A change replaces rows; an inclusion inserts only what is absent.
QStringList CopiaCliforDestinos(BaseDados& origem, int filial, int codigo, bool alteracao,
                                const QList<DestinoCopiaClifor>& destinos, const std::function<void(int)>& aoCopiar)
{
    QStringList falhas;
    int n = 0;
    for (const DestinoCopiaClifor& d : destinos) {
        // The folder the row was saved into (the head office's in edition 172) is no target.
        if (BaseDados::daPasta(d.loja.pasta) == &origem)
            continue;
        ++n;
        if (aoCopiar)
            aoCopiar(n);
        QList<CopiaTabelaLoja> tabelas;
        QString erro;
        bool ok = true;
        for (const QString& arquivo : d.tabelas) {
            const SateliteClifor* sat = nullptr;
            for (const SateliteClifor& s : SatelitesClifor())
                if (s.arquivo.compare(arquivo, Qt::CaseInsensitive) == 0)
                    sat = &s;
            const QString campoCodigo = sat ? sat->campoCodigo : kCodigo;
            CopiaTabelaLoja ct;
            ct.tabela = arquivo;
            ct.camposChave = {kFilial, campoCodigo};
            ct.chave = {filial, codigo};
            Tabela fonte(origem, arquivo);
            fonte.defineFiltro(QStringLiteral("Filial = ? AND %1 = ?").arg(campoCodigo), {filial, codigo});
            if (!fonte.abre(&erro)) {
                ok = false;
                break;
            }
            for (fonte.primeiro(); !fonte.fim(); fonte.proximo())
                ct.linhas << LinhaAtual(fonte);
            tabelas << ct;
        }
        if (!ok) {
            falhas << DescricaoLoja(d.loja) + QStringLiteral(": ") + erro;
            continue;
        }
        falhas << CopiaRegistrosLojas(tabelas, alteracao ? CopiaLoja::Substitui : CopiaLoja::InsereSeAusente, {d.loja});
    }
    return falhas;
}

// Copies the branch 1 row of the code to branch FilialCopiaEdicao78 in its own transaction. On an
// inclusion, an existing target row is left untouched and reported. On a change, it is deleted and
// inserted again with the source values. True only when the row was written and committed.
bool CopiaClienteFilial3(BaseDados& base, int codigo, bool alteracao, QString* aviso)
{
    Tabela fonte(base, QStringLiteral("Clifor.DB"));
    fonte.defineFaixa({1, codigo}, {1, codigo});
    QString erro;
    if (!fonte.abre(&erro) || fonte.vazia()) {
        *aviso = QStringLiteral("Filial 3: ") + erro;
        return false;
    }
    QVariantMap linha = LinhaAtual(fonte);
    linha.insert(kFilial, FilialCopiaEdicao78);
    GuardaOperacao operacao(base, &erro, GuardaOperacao::Propria);
    bool ok = operacao.ativa();
    bool deixada = false;
    if (ok) {
        Tabela dest(base, QStringLiteral("Clifor.DB"));
        dest.defineFaixa({FilialCopiaEdicao78, codigo}, {FilialCopiaEdicao78, codigo});
        ok = dest.abre(&erro);
        if (ok && !dest.vazia() && !alteracao)
            deixada = true;
        if (ok && !deixada) {
            if (!dest.vazia())
                ok = dest.exclui(&erro);
            if (ok) {
                dest.insere();
                for (auto it = linha.begin(); it != linha.end(); ++it)
                    dest.defineValor(it.key(), it.value());
                ok = dest.grava(&erro);
                if (!ok)
                    dest.cancela();
            }
        }
    }
    // When the row was left, the transaction is undone even though nothing was written.
    if (ok && !deixada)
        ok = operacao.confirma(&erro);
    else
        operacao.desfaz();
    if (deixada)
        *aviso = QStringLiteral("Filial 3: o cliente já existe nesta filial e não foi alterado");
    else if (!ok)
        *aviso = QStringLiteral("Filial 3: ") + erro;
    return ok && !deixada;
}

// ---- search dialogs

QStringList OrdensPesquisaClifor()
{
    // Labels are index-aligned with SqlPesquisaClifor and CampoPesquisaClifor; the city order also
    // sorts by name inside each city.
    return {QStringLiteral("CÓDIGO"), QStringLiteral("NOME"), QStringLiteral("FANTASIA"), QStringLiteral("FONE"),
            QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"), QStringLiteral("ENDEREÇO")};
}

QString SqlPesquisaClifor(int ordem)
{
    static const QStringList clausulas{
        QStringLiteral("ORDER BY COD_CLIFOR"), QStringLiteral("ORDER BY NOME"),   QStringLiteral("ORDER BY FANTASIA"),
        QStringLiteral("ORDER BY TELEFONE1"),  QStringLiteral("ORDER BY CIDADE, NOME"), QStringLiteral("ORDER BY BAIRRO"),
        QStringLiteral("ORDER BY ENDERECO")};
    return QStringLiteral("SELECT COD_CLIFOR, NOME, FANTASIA, TELEFONE1, BAIRRO, ENDERECO, CIDADE\n  FROM CLIFOR\n"
                          " WHERE FILIAL = ?\n")
        + clausulas.value(ordem, clausulas.at(1));
}

QString CampoPesquisaClifor(int ordem)
{
    static const QStringList campos{QStringLiteral("COD_CLIFOR"), QStringLiteral("NOME"),   QStringLiteral("FANTASIA"),
                                    QStringLiteral("TELEFONE1"),  QStringLiteral("CIDADE"), QStringLiteral("BAIRRO"),
                                    QStringLiteral("ENDERECO")};
    return campos.value(ordem, campos.at(1));
}

// Upper-cases, escapes the backslash first so the escapes added for '%' and '_' are not doubled,
// then wraps in '%'. Example: "50%_a" becomes "%50\%\_A%". The escape character matches the ESCAPE
// clause of SqlPesquisaAvancadaClifor.
QString PadraoContem(const QString& texto)
{
    QString t = texto.toUpper();
    t.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    t.replace(QLatin1Char('%'), QStringLiteral("\\%"));
    t.replace(QLatin1Char('_'), QStringLiteral("\\_"));
    return QLatin1Char('%') + t + QLatin1Char('%');
}

QString SqlPesquisaAvancadaClifor(const BaseDados& base)
{
    // The name column is upper-cased in the base's own syntax, so the upper-cased pattern matches
    // regardless of case.
    return QStringLiteral("SELECT FILIAL, COD_CLIFOR, NOME FROM CLIFOR WHERE FILIAL = ? AND ")
        + base.maiusculas(QStringLiteral("NOME")) + QStringLiteral(" LIKE ? ESCAPE '\\' ORDER BY NOME");
}

// ---- tabs

QString FormataCgcClifor(const QString& cgc)
{
    // 14 characters give the CNPJ mask and 11 the CPF mask; any other length gives an empty text.
    // Example: "11222333000144" gives "11.222.333/0001-44".
    const QString c = cgc.trimmed();
    if (c.size() == 14)
        return c.left(2) + QLatin1Char('.') + c.mid(2, 3) + QLatin1Char('.') + c.mid(5, 3) + QLatin1Char('/') + c.mid(8, 4)
            + QLatin1Char('-') + c.mid(12, 2);
    if (c.size() == 11)
        return c.left(3) + QLatin1Char('.') + c.mid(3, 3) + QLatin1Char('.') + c.mid(6, 3) + QLatin1Char('-') + c.mid(9, 2);
    return {};
}

// The ten due-day columns joined by '/', zeros included, e.g. "30/60/0/0/0/0/0/0/0/0"; empty when
// the table cannot be declared or has no row for the key.
QString DiasCondicaoPagamento(BaseDados& base, int filial, qint64 codigo)
{
    if (!base.garanteDeclarada(QStringLiteral("Vencto.DB")))
        return {};
    Tabela v(base, QStringLiteral("Vencto.DB"));
    if (!v.abre() || !v.procuraChave({filial, codigo}))
        return {};
    QStringList dias;
    for (int i = 1; i <= 10; ++i)
        dias << QString::number(v.inteiro(QStringLiteral("Vct_Venc%1").arg(i)));
    return dias.join(QLatin1Char('/'));
}

int ProximoNumeroFilho(BaseDados& base, int filial, int codigo)
{
    if (!base.garanteDeclarada(QStringLiteral("FILHOS.DB")))
        return 1;
    const QVariant v = Consulta::escalar(base, QStringLiteral("SELECT MAX(Numero) FROM FILHOS WHERE Filial = ? AND Cod_Clifor = ?"),
                                         {filial, codigo});
    // MAX is null when the customer has no rows, so the first number is 1; e.g. numbers 1 and 4
    // give 5.
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

int ProximaSequenciaContato(BaseDados& base, int filial, int codigo)
{
    if (!base.garanteDeclarada(QStringLiteral("CttCliFo.db")))
        return 1;
    const QVariant v = Consulta::escalar(
        base, QStringLiteral("SELECT MAX(Sequencia) FROM CttCliFo WHERE Filial = ? AND Cod_CliFor = ?"), {filial, codigo});
    // Same rule as the child number: highest sequence plus one, 1 when none.
    return (v.isNull() ? 0 : v.toInt()) + 1;
}

QVariantList ChaveCgcDigitada(const QString& texto)
{
    // First character as an integer (0 when it is not a digit) and the next up to 20 characters;
    // e.g. "1ABC" gives {1, "ABC"}.
    return {texto.left(1).toInt(), texto.mid(1, 20)};
}

// The number is taken before the insert. The row is saved at once, found again by its three key
// columns and locked for editing. CancelaFilho therefore has to delete a saved row when an
// inclusion is dropped.
bool IncluiFilho(Tabela& filhos, int filial, int codigo)
{
    const int numero = ProximoNumeroFilho(filhos.base(), filial, codigo);
    if (!filhos.aberta() && !filhos.abre())
        return false;
    filhos.insere();
    filhos.defineValor(kFilial, filial);
    filhos.defineValor(kCodigo, codigo);
    filhos.defineValor(QStringLiteral("Numero"), numero);
    if (!GravaRegistro(filhos))
        return false;
    filhos.atualiza();
    return filhos.localiza({kFilial, kCodigo, QStringLiteral("Numero")}, {filial, codigo, numero}) && EditaRegistro(filhos);
}

bool GravaFilho(Tabela& filhos)
{
    if (!CliforEmEdicao(filhos))
        return false;
    TFilhosBeforePost(filhos);
    return GravaRegistro(filhos);
}

void CancelaFilho(Tabela& filhos, bool inclusao)
{
    // With inclusion set, the current row, which IncluiFilho left on the new child, is deleted
    // after the edit is cancelled.
    if (CliforEmEdicao(filhos))
        filhos.cancela();
    if (inclusao && filhos.aberta() && !filhos.vazia()) {
        QString erro;
        if (!filhos.exclui(&erro))
            Dialogo().erro(erro);
    }
}

// Acts only on a row in edit whose sacrament date is still null; place and church come from the
// installation's configuration file, and missing keys write empty text.
void PadraoSacramento(Tabela& filhos, const QString& sacramento)
{
    if (!CliforEmEdicao(filhos) || !filhos.nulo(sacramento + QStringLiteral("_DATA")))
        return;
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    filhos.defineValor(sacramento + QStringLiteral("_LOCAL"), ini.value(QStringLiteral("Clientes/LocalPadraoSacramento")).toString());
    filhos.defineValor(sacramento + QStringLiteral("_IGREJA"), ini.value(QStringLiteral("Clientes/ParoquiaPadraoSacramento")).toString());
}

// propria writes "P" and zeroes VlrAluga; otherwise "A" is written and VlrAluga is kept.
void AplicaMoradia(Tabela& clifor2, bool propria)
{
    if (!CliforEmEdicao(clifor2))
        return;
    clifor2.defineValor(QStringLiteral("CASA"), propria ? "P" : "A");
    if (propria)
        clifor2.defineValor(QStringLiteral("VlrAluga"), 0.0);
}

// Unlike IncluiFilho, the contact row is left inserting and unsaved, with the next sequence; the
// table is assumed open.
void IncluiContato(Tabela& contatos, int filial, int codigo)
{
    const int seq = ProximaSequenciaContato(contatos.base(), filial, codigo);
    contatos.insere();
    contatos.defineValor(kFilial, filial);
    contatos.defineValor(QStringLiteral("Cod_CliFor"), codigo);
    contatos.defineValor(QStringLiteral("Sequencia"), seq);
}

// Public entry to the Clifor2 preparation used by inclusion and change.
bool PreparaClifor2(TDMClifor& dm, int filial, int codigo)
{
    return preparaClifor2(dm, filial, codigo);
}

// Clears the queued account and the limit flag for a new edit; codigoIncluido and the values read
// when an edit began are kept.
void ComecaEdicaoClifor(EstadoCadastroClifor& e, QChar modo)
{
    e.ModoCadastro = modo;
    e.contaPendente = false;
    e.conta.clear();
    e.limiteEntrou = false;
}

// Clears codigoIncluido as well, but leaves ModoCadastro as it was.
void EncerraEdicaoClifor(EstadoCadastroClifor& e)
{
    e.contaPendente = false;
    e.conta.clear();
    e.limiteEntrou = false;
    e.codigoIncluido = 0;
}

bool LancadorComUsuario()
{
    // Both session flags must be set for the permission checks of inclusion, change and deletion
    // to run.
    return Sessao().ModoOsExec && Sessao().UsuarioOsExec;
}

bool CliforEmEdicao(const Tabela& t)
{
    return t.estado() == Tabela::Estado::Inserindo || t.estado() == Tabela::Estado::Editando;
}

BaseDados& BaseLimitesClifor(TDMClifor& dm)
{
    // The same base choice that editaLimitCod and the code return in CancelaCadastroClifor use.
    return dm.TLimitCod.aberta() ? dm.TLimitCod.base() : dm.base();
}
