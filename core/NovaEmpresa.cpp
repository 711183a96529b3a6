/*
 * Creates a new company. It checks the input and the company list, hashes both passwords, creates
 * the database in the company's folder, and then fills in the tables, the branch, the ADM user and
 * access code 0 inside one operation. After that it runs the optional registry callback and the
 * pending scripts. The row in the company list is written last, after the base has been closed, so
 * a failure at any earlier step leaves no list entry. Once the database exists, each later failure
 * removes it again through removeBase.
 */
#include "core/NovaEmpresa.h"

#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/Declaracao.h"
#include "core/Empresas.h"
#include "core/GuardaOperacao.h"
#include "core/Instalacao.h"
#include "core/Rotinas.h"
#include "core/ScriptsSql.h"
#include "core/Senhas.h"
#include "core/Tabela.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Passes the text to DefineErro and returns false, so every check can end with `return falha(erro,
// ...)`.
bool falha(QString* erro, const QString& texto)
{
    DefineErro(erro, texto);
    return false;
}

// On a write failure the message is prefixed with the table's name, e.g. "Filial.DB: " followed by
// the table's own error text.
bool grava(Tabela& t, QString* erro)
{
    QString e;
    if (t.grava(&e))
        return true;
    return falha(erro, t.nome() + QStringLiteral(": ") + e);
}

// The modules' configuration tables, one row per branch.
const char* const kConfiguracoesFilial[] = {"CRECFG.DB", "Estoqcfg.DB", "Escricfg.DB", "FATURCFG.DB", "CONTCFG.DB", "Filial2.DB"};

// Sizes of the company list's text fields: a longer folder would be cut and name another place.
constexpr int kTamanhoNomeEmpresa = 30;
constexpr int kTamanhoDiretorio = 30;
constexpr int kTamanhoNomeFilial = 60;
constexpr int kTamanhoNomeUsuario = 35;
constexpr int kCodigoEmpresaMaximo = 999;  // shown with three digits

// The company list is free for this code and folder (and, on PostgreSQL, this schema).
bool confereLista(const LinhaListaEmpresas& l, const QString& drive, QString* erro)
{
    // With no list file there is no company yet, so every code and folder is free.
    const QString arquivo = ArquivoEmpresas();
    if (!QFileInfo::exists(arquivo))
        return true;
    BaseDados lista;
    if (!lista.abreArquivo(arquivo, false, erro, NomeTabelaSql(QStringLiteral("Empresa.db"))))
        return false;
    AtualizaTabelaEmpresas(lista);
    Tabela t(lista, QStringLiteral("Empresa.db"));
    if (!t.abre(erro))
        return false;
    // On PostgreSQL the folder check also compares the schema names built from drive plus folder.
    // A folder that differs as text but yields the same schema is refused.
    const bool pg = Instalacao::usaPostgres();
    const QString esquema = BaseDados::NomeEsquema(drive + l.diretorio);
    // Scans every row and stops at the first clash. On each row the code is checked before the
    // folder, and the message names the company that holds it.
    for (t.primeiro(); !t.fim(); t.proximo()) {
        const QString nome = t.texto(QStringLiteral("Nome"));
        if (t.inteiro(QStringLiteral("Codigo")) == l.codigo)
            return falha(erro, QStringLiteral("O código %1 já é da empresa %2 na lista de empresas.").arg(l.codigo).arg(nome));
        const QString dir = t.texto(QStringLiteral("Diretorio"));
        // The folder comparison ignores case, so "NORVEL\Empresa" and "norvel\EMPRESA" clash.
        if (dir.compare(l.diretorio, Qt::CaseInsensitive) == 0
            || (pg && BaseDados::NomeEsquema(drive + dir) == esquema))
            return falha(erro, QStringLiteral("A pasta %1 já é da empresa %2 na lista de empresas.").arg(l.diretorio, nome));
    }
    return true;
}

bool confereDados(const EmpresaNova& e, QString* erro)
{
    const LinhaListaEmpresas& l = e.lista;
    // Only 1 to 999 passes: 0 and 1000 are both refused.
    if (l.codigo < 1 || l.codigo > kCodigoEmpresaMaximo)
        return falha(erro, QStringLiteral("Código da empresa inválido: de 1 a %1.").arg(kCodigoEmpresaMaximo));
    if (l.nome.trimmed().isEmpty() || l.nome.size() > kTamanhoNomeEmpresa)
        return falha(erro, QStringLiteral("Nome da empresa em branco ou maior que %1 caracteres.").arg(kTamanhoNomeEmpresa));
    if (l.diretorio.trimmed().isEmpty() || l.diretorio.size() > kTamanhoDiretorio)
        return falha(erro, QStringLiteral("Pasta da empresa em branco ou maior que %1 caracteres.").arg(kTamanhoDiretorio));
    // CriaEmpresaNova prepends the alias drive to this folder, so a folder that already has a
    // drive would give a broken path.
    if (l.diretorio.contains(QLatin1Char(':')))
        return falha(erro, QStringLiteral("A pasta da empresa vai sem a unidade (NORVEL\\EMPRESA, não C:\\NORVEL\\EMPRESA)."));
    if (e.filial.filial < 1)
        return falha(erro, QStringLiteral("Código da filial inválido."));
    if (e.filial.nome.trimmed().isEmpty() || e.filial.nome.size() > kTamanhoNomeFilial)
        return falha(erro, QStringLiteral("Nome da filial em branco ou maior que %1 caracteres.").arg(kTamanhoNomeFilial));
    // The banks read the branch's CNPJ: a wrong one would show first in their answer to a remittance.
    if (!e.filial.cgc.isEmpty() && !ValidaCGC(e.filial.cgc, false))
        return falha(erro, QStringLiteral("CNPJ inválido: %1 (são 14 dígitos, os dois últimos de verificação).").arg(e.filial.cgc));
    // The length check applies to the normalized code, and CriaEmpresaNova writes the user row
    // with the same normalized code.
    const QString usuario = NormalizaCodigoUsuario(e.usuario);
    if (usuario.isEmpty() || usuario.size() > TamanhoCodigoUsuarioNovo)
        return falha(erro, QStringLiteral("Código do usuário em branco ou maior que %1 caracteres.").arg(TamanhoCodigoUsuarioNovo));
    if (e.nomeUsuario.size() > kTamanhoNomeUsuario)
        return falha(erro, QStringLiteral("Nome do usuário maior que %1 caracteres.").arg(kTamanhoNomeUsuario));
    if (e.senhaUsuario.trimmed().isEmpty() || e.senhaUsuario.size() > TamanhoSenhaUsuarioNovo)
        return falha(erro, QStringLiteral("Senha do usuário em branco ou maior que %1 caracteres.").arg(TamanhoSenhaUsuarioNovo));
    // The access-code password only has to be non-blank; no length limit is checked here.
    if (e.senhaAcesso.trimmed().isEmpty())
        return falha(erro, QStringLiteral("Senha do código de acesso 0 em branco."));
    return true;
}

// Removes a database this run made: the SQLite file with its journal, or the schema.
void removeBase(BaseDados& base, const QString& pasta)
{
    // An open PostgreSQL base loses its whole schema through CASCADE. Otherwise the base is
    // closed, and on SQLite the file and its -wal and -shm companions are deleted. On PostgreSQL
    // with the base not open, nothing is removed.
    if (base.aberta() && base.tipo() == TipoBase::PostgreSQL) {
        base.executa(QStringLiteral("DROP SCHEMA %1 CASCADE").arg(BaseDados::aspas(base.esquema())));
        base.fecha();
        return;
    }
    base.fecha();
    if (Instalacao::usaPostgres())
        return;
    const QString arq = Instalacao::arquivoBase(pasta);
    // The empty suffix removes the database file itself, and the other two remove its journal
    // files.
    for (const char* sufixo : {"", "-wal", "-shm"})
        QFile::remove(arq + QLatin1String(sufixo));
}

}  // namespace

bool IncluiListaEmpresas(const QString& arquivo, const QList<LinhaListaEmpresas>& linhas, QString* erro)
{
    // Opens with true, unlike confereLista, which opens the same file with false.
    DeclaraTabelaEmpresas();
    BaseDados b;
    if (!b.abreArquivo(arquivo, true, erro))
        return false;
    Tabela t(b, QStringLiteral("Empresa.db"));
    if (!t.abre(erro))
        return false;
    // Rows are written one by one with no operation around them. A failing row stops the loop, and
    // rows already written stay.
    for (const LinhaListaEmpresas& l : linhas) {
        t.insere();
        t.defineValor(QStringLiteral("Codigo"), l.codigo);
        t.defineValor(QStringLiteral("Nome"), l.nome);
        t.defineValor(QStringLiteral("Diretorio"), l.diretorio);
        t.defineValor(QStringLiteral("Grupo"), l.grupo);
        t.defineValor(QStringLiteral("Loja"), l.loja);
        t.defineValor(QStringLiteral("MultiEmpresas"), l.multiEmpresas);
        t.defineValor(QStringLiteral("ClienteUnico"), l.clienteUnico);
        t.defineValor(QStringLiteral("ProdutoUnico"), l.produtoUnico);
        if (!grava(t, erro))
            return false;
    }
    return true;
}

bool IncluiFilialNova(BaseDados& base, const FilialNova& f, QString* erro)
{
    // Writes the branch row first, then one row in each configuration table, then the optional
    // country parameter.
    DeclaraTabelasCore();
    Tabela filial(base, QStringLiteral("Filial.DB"));
    if (!filial.abre(erro))
        return false;
    filial.insere();
    filial.defineValor(QStringLiteral("Filial"), f.filial);
    filial.defineValor(QStringLiteral("FATMODNF"), f.edicao);
    filial.defineValor(QStringLiteral("NOME"), f.nome);
    filial.defineValor(QStringLiteral("FIL_CIDADE"), f.cidade);
    filial.defineValor(QStringLiteral("FIL_ESTADO"), f.estado);
    filial.defineValor(QStringLiteral("CGC"), f.cgc);
    filial.defineValor(QStringLiteral("ModeloNF"), f.modeloDuplicata);
    // A new branch always starts with TermServ false.
    filial.defineValor(QStringLiteral("TermServ"), false);
    filial.defineValor(QStringLiteral("FechaCaixa"), f.fechaCaixa);
    // With no logo bytes the field is left unset.
    if (!f.logomarca.isEmpty())
        filial.defineValor(QStringLiteral("Logomarca"), QVariant(f.logomarca));
    if (!grava(filial, erro))
        return false;
    // Each of the six tables gets one row carrying only this branch's code, plus Nro_Autent where
    // the table declares it.
    for (const char* nome : kConfiguracoesFilial) {
        Tabela t(base, QString::fromLatin1(nome));
        if (!t.abre(erro))
            return false;
        t.insere();
        t.defineValor(QStringLiteral("Filial"), f.filial);
        // The authentication strip counts from zero.
        if (t.declaracao().campo(QStringLiteral("Nro_Autent")))
            t.defineValor(QStringLiteral("Nro_Autent"), 0);
        if (!grava(t, erro))
            return false;
    }
    // The default country row is written only when a country code was given.
    if (!f.codigoPais.isEmpty()) {
        Tabela p(base, QStringLiteral("ParametrosEmpresa"));
        if (!p.abre(erro))
            return false;
        p.insere();
        p.defineValor(QStringLiteral("Filial"), f.filial);
        p.defineValor(QStringLiteral("NomeParametro"), QStringLiteral("CodPaisPadraoCadClifor"));
        p.defineValor(QStringLiteral("DescParametro"), QStringLiteral("País padrão do cadastro de clientes"));
        p.defineValor(QStringLiteral("ValorStr"), f.codigoPais);
        if (!grava(p, erro))
            return false;
    }
    return true;
}

// senhaGravada is stored as given. In CriaEmpresaNova it is already the output of HashSenha. Ativo
// is stored as "S" or "N".
bool IncluiUsuarioNovo(BaseDados& base, const QString& codigo, const QString& nome, const QString& nivel,
                       bool ativo, const QString& senhaGravada, QString* erro)
{
    DeclaraTabelasCore();
    Tabela usuarios(base, QStringLiteral("Usuarios.db"));
    if (!usuarios.abre(erro))
        return false;
    usuarios.insere();
    usuarios.defineValor(QStringLiteral("Codigo"), codigo);
    usuarios.defineValor(QStringLiteral("Nome"), nome);
    usuarios.defineValor(QStringLiteral("Nivel"), nivel);
    usuarios.defineValor(QStringLiteral("Ativo"), ativo ? QStringLiteral("S") : QStringLiteral("N"));
    usuarios.defineValor(QStringLiteral("Senha"), senhaGravada);
    return grava(usuarios, erro);
}

// No DeclaraTabelasCore call here. In CriaEmpresaNova the earlier calls have already made it.
bool IncluiCodigoAcesso(BaseDados& base, int filial, int codigo, const QString& senhaGravada,
                        const QString& descricao, bool pedeUsuario, QString* erro)
{
    Tabela acesso(base, QStringLiteral("Acesso.db"));
    if (!acesso.abre(erro))
        return false;
    acesso.insere();
    acesso.defineValor(QStringLiteral("FILIAL"), filial);
    acesso.defineValor(QStringLiteral("CODIGO"), codigo);
    acesso.defineValor(QStringLiteral("CONTEUDO"), senhaGravada);
    acesso.defineValor(QStringLiteral("DESCRICAO"), descricao);
    acesso.defineValor(QStringLiteral("Inf_Usuario"), pedeUsuario ? QStringLiteral("S") : QStringLiteral("N"));
    return grava(acesso, erro);
}

bool CriaTabelasEmpresa(BaseDados& base, QString* erro)
{
    DeclaraTabelasCore();
    // Empresa.db is skipped because the company list lives in its own file, ArquivoEmpresas,
    // written by IncluiListaEmpresas. Names are compared in lower case.
    const QString lista = NomeTabelaSql(QStringLiteral("Empresa.db")).toLower();
    for (const DeclaracaoTabela* d : TodasDeclaracoes()) {
        const QString nomeSql = NomeTabelaSql(d->nome);
        if (nomeSql.toLower() == lista)
            continue;
        QString e;
        // The first table that cannot be ensured stops creation, with its declared name prefixed
        // to the error.
        if (!base.garanteTabela(*d, nomeSql, &e))
            return falha(erro, d->nome + QStringLiteral(": ") + e);
    }
    return true;
}

bool RodaScriptsPendentes(BaseDados& base, QString* erro)
{
    ListaScripts lista(base);
    if (!lista.carrega(erro))
        return false;
    // The return of RodaScripts is not looked at. Instead each line's Status is read afterwards,
    // and the first one not equal to "Ok" gives "script <code>: <return>".
    lista.RodaScripts();
    for (const LinhaScript& l : lista.linhas())
        if (l.Status != QLatin1String("Ok"))
            return falha(erro, QStringLiteral("script %1: %2").arg(l.CodScript).arg(l.SqlRetorno));
    return true;
}

bool CriaEmpresaNova(const EmpresaNova& e, QString* erro)
{
    if (!confereDados(e, erro))
        return false;
    // The list folder is joined to the drive taken from the alias path. The list check needs that
    // drive for the schema comparison.
    const QString drive = DriveAlias(Instalacao::caminhoAlias());
    if (!confereLista(e.lista, drive, erro))
        return false;
    const QString pasta = drive + e.lista.diretorio;
    {
        // A probe that opens a base at this folder means the company already exists. The inner
        // scope closes the probe before creation starts.
        BaseDados sonda;
        if (sonda.abrePasta(pasta))
            return falha(erro, QStringLiteral("Já existe a base de dados da pasta %1.").arg(pasta));
    }
    // Both hashes are made before anything is created, so a hash failure leaves nothing behind to
    // remove.
    bool hashUsuario = false, hashAcesso = false;
    const QString senhaUsuario = HashSenha(e.senhaUsuario, RegraSenha::Usuario, &hashUsuario);
    const QString senhaAcesso = HashSenha(e.senhaAcesso, RegraSenha::Acesso, &hashAcesso);
    if (!hashUsuario || !hashAcesso)
        return falha(erro, QStringLiteral("Não foi possível gerar o hash das senhas."));
    if (!BaseDados::criaBasePasta(pasta, erro))
        return false;
    BaseDados base;
    // Here the base never opened, so removeBase deletes the SQLite files. On PostgreSQL a schema
    // made by criaBasePasta stays.
    if (!base.abrePasta(pasta, erro)) {
        removeBase(base, pasta);
        return false;
    }

    bool ok;
    {
        // Tables, branch, ADM user and access code 0 are written under one operation, which is
        // confirmed last. Any false, including a failed confirma, calls desfaz.
        GuardaOperacao operacao(base, erro, GuardaOperacao::Propria);
        ok = operacao.ativa() && CriaTabelasEmpresa(base, erro) && IncluiFilialNova(base, e.filial, erro)
             && IncluiUsuarioNovo(base, NormalizaCodigoUsuario(e.usuario), e.nomeUsuario, QStringLiteral("ADM"), true,
                                  senhaUsuario, erro)
             && IncluiCodigoAcesso(base, e.filial.filial, 0, senhaAcesso, QStringLiteral("Acesso ao Cad de Senhas"), true,
                                   erro)
             && operacao.confirma(erro);
        if (!ok)
            operacao.desfaz();
    }
    // The optional cadastros callback and the scripts run after the operation is confirmed. A
    // failure in either removes the whole new base rather than undoing single rows.
    ok = ok && (!e.cadastros || e.cadastros(base, erro)) && RodaScriptsPendentes(base, erro);
    if (!ok) {
        removeBase(base, pasta);
        return false;
    }
    // The base is closed before the list is written. If the list write fails, the folder is
    // reopened only so removeBase can drop it.
    base.fecha();
    if (!IncluiListaEmpresas(ArquivoEmpresas(), {e.lista}, erro)) {
        BaseDados outra;
        if (outra.abrePasta(pasta))
            removeBase(outra, pasta);
        return false;
    }
    return true;
}
