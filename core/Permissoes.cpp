/*
 * Answers permission checks from the login database and writes or removes a user's own group
 * there. TemPermissao builds a cache key from the session company folder, the login folder, the
 * branch and the user. When that key or the folder's catalogue is missing, it loads both from the
 * database, then decides from the cached set alone. LimpaCachePermissoes empties both maps, and
 * the group routines call it after their operation is confirmed, so the next check reads the
 * database again. Each group routine runs its writes inside one GuardaOperacao and returns every
 * failure through falhaLogin.
 */
#include "core/Permissoes.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/GuardaOperacao.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

#include <QHash>
#include <QSet>

namespace {

// NomeBloqueio tests this with a case-sensitive startsWith, so "bloqueia(o)X" counts as an
// ordinary permission.
const QString kPrefixoBloqueio = QStringLiteral("Bloqueia(o)");

// Grants of one user in one branch of one company, and the catalogue of one login database.
struct CachePermissoes {
    // An entry holding an empty set is also a cached answer (no grants), so it is not read again
    // until the cache is cleared.
    QHash<QString, QSet<QString>> concedidas;  // key: company, login database, branch, user
    // Keyed only by the upper-cased login folder, so every company, branch and user on that folder
    // shares it. It supplies only the descriptions shown in the messages.
    QHash<QString, QHash<QString, QString>> catalogos;  // key: login database; name -> description
};

// A single cache for the whole process, created on the first call.
CachePermissoes& cache()
{
    static CachePermissoes c;
    return c;
}

QString chaveConcedidas(const QString& base, int filial, const QString& usuario)
{
    // The 0x1e separator keeps the parts apart, so base "X1" with branch 23 and base "X12" with
    // branch 3 make different keys. The company comes from Sessao() even in the overload that is
    // given everything. Both folders are upper-cased, but the user code is not, so "adm" and "ADM"
    // are cached separately.
    const QChar sep(0x1e);
    return Sessao().DiretorioEmpresa.toUpper() + sep + base.toUpper() + sep + QString::number(filial) + sep
        + usuario;
}

BaseDados* baseLogin(const QString& pasta, QString* erro)
{
    // A blank or whitespace-only folder fails here and BaseDados is never asked.
    if (pasta.trimmed().isEmpty()) {
        if (erro)
            *erro = QStringLiteral("Base de login não informada");
        return nullptr;
    }
    return BaseDados::daPasta(pasta, erro);
}

bool carregaConcedidas(BaseDados& base, int filial, const QString& usuario, QSet<QString>* nomes,
                       QString* erro)
{
    // Joins the user's memberships in the branch with each group's permissions, keeping only
    // groups with Ativo = 'S'. Only NomePermissao is kept, and because it goes into a set, a name
    // granted by several groups counts once.
    Consulta q(base,
               QStringLiteral("SELECT g.CodFilGrupo, p.CodGrupoUsuario, u.DescGrupo, g.CodUsuario, "
                              "p.Permissao, p.NomePermissao, p.DescPermissao "
                              "FROM GruposPorUsuario g, PermissoesPorGrupo p, GruposUsuarios u "
                              "WHERE p.CodGrupoUsuario = g.CodGrupo AND u.CodigoGrupo = g.CodGrupo "
                              "AND u.Ativo = 'S' AND g.CodFilGrupo = ? AND g.CodUsuario = ?"),
               {filial, usuario});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        nomes->insert(q.texto(QStringLiteral("NomePermissao")));
    return true;
}

bool carregaCatalogo(BaseDados& base, QHash<QString, QString>* catalogo, QString* erro)
{
    Consulta q(base, QStringLiteral("SELECT DescPermissao, NomePermissao FROM permissoes"));
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        catalogo->insert(q.texto(QStringLiteral("NomePermissao")), q.texto(QStringLiteral("DescPermissao")));
    return true;
}

}  // namespace

bool NomeBloqueio(const QString& nome) { return nome.startsWith(kPrefixoBloqueio); }

bool TemPermissao(const QString& nome, bool mostraMensagem)
{
    const DadosSessao& s = Sessao();
    return TemPermissao(s.DiretorioBaseLogin, QString::number(s.CodigoFilial), s.CodigoUsuario, nome,
                        s.NivelUsuario, mostraMensagem);
}

bool TemPermissao(const QString& pastaLogin, const QString& filialTexto, const QString& usuario,
                  const QString& nome, const QString& nivel, bool mostraMensagem)
{
    // " 3 " gives 3, and text that is not a number gives 0, so a bad branch text is looked up as
    // branch 0.
    const int filial = filialTexto.trimmed().toInt();
    const QString chave = chaveConcedidas(pastaLogin, filial, usuario);
    const QString chaveCatalogo = pastaLogin.toUpper();
    CachePermissoes& c = cache();

    QString erro;
    // The database is opened only when one of the two entries is missing. Each map is written only
    // after its load succeeds, so a failure caches nothing and the next call tries again.
    if (!c.concedidas.contains(chave) || !c.catalogos.contains(chaveCatalogo)) {
        BaseDados* base = baseLogin(pastaLogin, &erro);
        bool ok = base != nullptr;
        if (ok && !c.concedidas.contains(chave)) {
            QSet<QString> nomes;
            ok = carregaConcedidas(*base, filial, usuario, &nomes, &erro);
            if (ok)
                c.concedidas.insert(chave, nomes);
        }
        if (ok && !c.catalogos.contains(chaveCatalogo)) {
            QHash<QString, QString> catalogo;
            ok = carregaCatalogo(*base, &catalogo, &erro);
            if (ok)
                c.catalogos.insert(chaveCatalogo, catalogo);
        }
        // The error is shown even without mostraMensagem, and the result is false; for a block
        // name, false reads as not blocked.
        if (!ok) {
            Dialogo().erro(QStringLiteral("Erro na leitura de permissão : ") + nome + QStringLiteral(" ERRO : ")
                           + erro);
            return false;
        }
    }

    // Example: level "SUP" asking for an ungranted "Vendas" gets true, but asking for an ungranted
    // "Bloqueia(o)X" gets false (not blocked).
    const bool concedida = c.concedidas.value(chave).contains(nome);
    const bool bloqueio = NomeBloqueio(nome);
    // A super user passes every ordinary name; a block binds him only when one of his groups
    // grants it.
    const bool resultado = bloqueio ? concedida : (concedida || nivel == QLatin1String("SUP"));
    if (mostraMensagem) {
        // The description is empty when the catalogue lacks the name; the internal name is still
        // shown. A granted ordinary name and an ungranted block stay silent.
        const QString descricao = c.catalogos.value(chaveCatalogo).value(nome);
        if (!bloqueio && !resultado)
            Dialogo().aviso(QStringLiteral("O usuário ") + usuario
                            + QStringLiteral(" não possui permissão de acesso para esta função! \n\n"
                                             "Nome Permissão : ")
                            + descricao + QStringLiteral("\nNome Interno   : ") + nome
                            + QStringLiteral("\n\nEntre em contato com o administrador de sistema para que "
                                             "atribua esta permissão ao seu grupo de usuários!"));
        else if (bloqueio && resultado)
            Dialogo().aviso(QStringLiteral("O usuário ") + usuario
                            + QStringLiteral(" possui BLOQUEIO de acesso para esta função! \n\nNome Bloqueio : ")
                            + descricao + QStringLiteral("\nNome Interno   : ") + nome
                            + QStringLiteral("\n\nEntre em contato com o administrador de sistema!"));
    }
    return resultado;
}

void LimpaCachePermissoes()
{
    // Clears both maps, so the next check for every user reopens the login database.
    cache().concedidas.clear();
    cache().catalogos.clear();
}

namespace {

bool falhaLogin(Tabela* t, QString* erroSaida, const QString& erro)
{
    // Only a table still inserting or editing is cancelled; callers pass a table only after its
    // grava fails and pass nullptr elsewhere. The function always returns false, so callers can
    // return its result directly.
    if (t && (t->estado() == Tabela::Estado::Inserindo || t->estado() == Tabela::Estado::Editando))
        t->cancela();
    if (erroSaida)
        *erroSaida = erro;
    return false;
}

}  // namespace

bool CriaGrupoIgualUsuario(const QString& codigo, const QString& nome, int filial, QString* erroSaida)
{
    QString erro;
    BaseDados* base = baseLogin(Sessao().DiretorioBaseLogin, &erro);
    if (!base)
        return falhaLogin(nullptr, erroSaida, erro);
    // Nothing is confirmed unless every step below succeeds and confirma runs. The braces end both
    // tables' lifetime before confirma.
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return falhaLogin(nullptr, erroSaida, erro);
    {
        Tabela grupos(*base, QStringLiteral("GruposUsuarios.db"));
        if (!grupos.abre(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        // A group that already exists is left as it is: its description and Ativo are not updated.
        if (!grupos.procuraChave({codigo})) {
            grupos.insere();
            grupos.defineValor(QStringLiteral("CodigoGrupo"), codigo);
            grupos.defineValor(QStringLiteral("DescGrupo"), nome);
            grupos.defineValor(QStringLiteral("Ativo"), QStringLiteral("S"));
            if (!grupos.grava(&erro))
                return falhaLogin(&grupos, erroSaida, erro);
        }
        Tabela membros(*base, QStringLiteral("GruposPorUsuario.DB"));
        if (!membros.abre(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        // The membership key is (branch, group, user), with the group code equal to the user code.
        if (!membros.procuraChave({filial, codigo, codigo})) {
            membros.insere();
            membros.defineValor(QStringLiteral("CodFilGrupo"), filial);
            membros.defineValor(QStringLiteral("CodGrupo"), codigo);
            membros.defineValor(QStringLiteral("CodUsuario"), codigo);
            if (!membros.grava(&erro))
                return falhaLogin(&membros, erroSaida, erro);
        }
    }
    if (!operacao.confirma(&erro))
        return falhaLogin(nullptr, erroSaida, erro);
    // Cleared only after the commit, so the next check sees the new grant.
    LimpaCachePermissoes();
    return true;
}

bool ExcluiGrupoIgualUsuario(const QString& codigo, int filial, QString* erroSaida)
{
    QString erro;
    BaseDados* base = baseLogin(Sessao().DiretorioBaseLogin, &erro);
    if (!base)
        return falhaLogin(nullptr, erroSaida, erro);
    GuardaOperacao operacao(*base, &erro, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return falhaLogin(nullptr, erroSaida, erro);
    {
        Tabela grupos(*base, QStringLiteral("GruposUsuarios.db"));
        if (!grupos.abre(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        // A missing group means there is nothing to delete, not an error; the same holds for the
        // membership.
        if (grupos.procuraChave({codigo}) && !grupos.exclui(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        Tabela membros(*base, QStringLiteral("GruposPorUsuario.DB"));
        if (!membros.abre(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        if (membros.procuraChave({filial, codigo, codigo}) && !membros.exclui(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        Tabela empresas(*base, QStringLiteral("UsuariosPorEmpresa.DB"));
        // The filter takes the user's rows in every branch, not only `filial`.
        empresas.defineFiltro(QStringLiteral("usuario = ?"), {codigo});
        if (!empresas.abre(&erro))
            return falhaLogin(nullptr, erroSaida, erro);
        // Deletes the first row and returns to the first until the filtered table is empty,
        // without relying on where exclui leaves the cursor. With no rows, the body never runs.
        for (empresas.primeiro(); !empresas.vazia();) {
            if (!empresas.exclui(&erro))
                return falhaLogin(nullptr, erroSaida, erro);
            empresas.primeiro();
        }
    }
    if (!operacao.confirma(&erro))
        return falhaLogin(nullptr, erroSaida, erro);
    LimpaCachePermissoes();
    return true;
}
