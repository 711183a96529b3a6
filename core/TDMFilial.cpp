/*
 * Holds the branch table and five per-branch configuration tables, keeping the configuration
 * tables ranged on the branch recorded in m_filial. Every open first checks the connection's
 * session and closes all tables when it changed, then ranges the detail tables on the recorded
 * branch. Moving Filial.DB or choosing a branch updates m_filial and re-ranges every detail not
 * being edited. A separate connection, named per instance, reads the installation's company list
 * into QListaEmpresasDb, sorted by name.
 */
#include "core/TDMFilial.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Registro.h"

#include <QFileInfo>
#include <algorithm>

TDMFilial* DMFilial = nullptr;

namespace {
QString nomeConexaoEmpresas(const void* dono)
{
    // The object's address in hex gives each live instance its own connection name: an object at
    // 0x1f40 gives xeva_lista_empresas_1f40.
    return QStringLiteral("xeva_lista_empresas_%1").arg(reinterpret_cast<quintptr>(dono), 0, 16);
}

void gravaNoDisco(Tabela& t) { SalvaAlteracoes(t); }
}  // namespace

TDMFilial::TDMFilial(BaseDados& base)
    : Filial(base, QStringLiteral("Filial.DB")),
      Filial2(base, QStringLiteral("Filial2.DB")),
      CreCfg(base, QStringLiteral("CRECFG.DB")),
      EstoqCfg(base, QStringLiteral("Estoqcfg.DB")),
      EscriCfg(base, QStringLiteral("Escricfg.DB")),
      FaturCfg(base, QStringLiteral("FATURCFG.DB")),
      m_baseEmpresas(nomeConexaoEmpresas(this))
{
    // These four are written to disk after every post.
    Filial.depoisDeGravar = gravaNoDisco;
    Filial2.depoisDeGravar = gravaNoDisco;
    EstoqCfg.depoisDeGravar = gravaNoDisco;
    EscriCfg.depoisDeGravar = gravaNoDisco;
}

TDMFilial::~TDMFilial()
{
    // Tables close before the company connection; the global pointer is cleared only when it
    // refers to this object.
    fechaTabelas();
    fechaListaEmpresas();
    if (DMFilial == this)
        DMFilial = nullptr;
}

QList<Tabela*> TDMFilial::detalhes()
{
    // Filial.DB is left out: it shows every branch and is never ranged.
    return {&Filial2, &CreCfg, &EstoqCfg, &EscriCfg, &FaturCfg};
}

void TDMFilial::aplicaFilial(Tabela& t)
{
    // The same one-value key as start and end limits the table to the rows of that branch.
    t.defineFaixa({m_filial}, {m_filial});
}

void TDMFilial::acompanhaBase()
{
    const QString sessao = Filial.base().sessao();
    // An unchanged session keeps open tables; a new one closes them all so they reopen on the
    // current connection.
    if (sessao == m_sessaoBase)
        return;
    fechaTabelas();
    m_sessaoBase = sessao;
}

bool TDMFilial::abre(Tabela& t, QString* erro)
{
    acompanhaBase();
    if (&t != &Filial)
        aplicaFilial(t);
    // An already open table is not reopened; it only gets the range set above.
    return t.aberta() || t.abre(erro);
}

bool TDMFilial::abreTabelasFilial(QString* erro)
{
    acompanhaBase();
    if (!Filial.aberta()) {
        if (!Filial.abre(erro))
            return false;
        // Only a freshly opened Filial.DB seeks the recorded branch; an already open one keeps its
        // current row.
        if (m_filial >= 0)
            Filial.procuraChave({m_filial});
    }
    // The branch is read back from the row actually shown before the details open, so the details
    // range on that row rather than on the recorded value.
    if (!Filial.vazia() && !Filial.fim())
        m_filial = static_cast<int>(Filial.inteiro(QStringLiteral("Filial")));
    // Opened in this order; the first failure returns false and leaves the tables before it open.
    for (Tabela* t : {&EscriCfg, &EstoqCfg, &CreCfg})
        if (!abre(*t, erro))
            return false;
    return true;
}

void TDMFilial::fechaTabelas()
{
    Filial.fecha();
    for (Tabela* t : detalhes())
        t->fecha();
}

void TDMFilial::acompanhaFilial()
{
    // With Filial.DB closed, empty or past its end, m_filial keeps its value and the details are
    // re-ranged on it.
    if (Filial.aberta() && !Filial.vazia() && !Filial.fim())
        m_filial = static_cast<int>(Filial.inteiro(QStringLiteral("Filial")));
    reposicionaDetalhes();
}

void TDMFilial::reposicionaDetalhes()
{
    for (Tabela* t : detalhes()) {
        // A row being edited keeps its place; the caller posts or cancels it first.
        if (t->estado() == Tabela::Estado::Inserindo || t->estado() == Tabela::Estado::Editando)
            continue;
        aplicaFilial(*t);  // an open table re-reads its rows
    }
}

bool TDMFilial::posicionaFilial(int codigoFilial)
{
    // The branch is recorded even when it is not found, so the details range on it and later opens
    // use it.
    m_filial = codigoFilial;
    bool achou = true;
    if (Filial.aberta())
        achou = Filial.procuraChave({codigoFilial});
    reposicionaDetalhes();
    return achou;
}

bool TDMFilial::posicionaFilialAtual()
{
    return posicionaFilial(Sessao().CodigoFilial);
}

bool TDMFilial::abreListaEmpresas(QString* erro)
{
    const QString arquivo = Instalacao::arquivoAoLado(QStringLiteral("Empresa.db"));
    // A missing file empties the list and reports the path in erro.
    if (!QFileInfo::exists(arquivo)) {
        QListaEmpresasDb.clear();
        if (erro)
            *erro = QStringLiteral("Arquivo de empresas não encontrado: ") + arquivo;
        return false;
    }
    // Any earlier company connection is closed first, so each call reads the file afresh.
    m_baseEmpresas.fecha();
    if (!m_baseEmpresas.abreArquivo(arquivo, false, erro)) {
        QListaEmpresasDb.clear();
        return false;
    }
    return abreListaEmpresas(m_baseEmpresas, erro);
}

bool TDMFilial::abreListaEmpresas(BaseDados& baseEmpresas, QString* erro)
{
    // Cleared before the query, so a failed query leaves the list empty.
    QListaEmpresasDb.clear();
    Consulta q(baseEmpresas,
               QStringLiteral("SELECT Codigo, Nome, Diretorio, LOJA, MULTIEMPRESAS, CLIENTEUNICO, "
                              "PRODUTOUNICO FROM Empresa ORDER BY Codigo"));
    if (!q.executa(erro))
        return false;
    while (q.proximo()) {
        EmpresaLista e;
        e.Codigo = static_cast<int>(q.inteiro(QStringLiteral("Codigo")));
        e.Nome = q.texto(QStringLiteral("Nome"));
        e.Diretorio = q.texto(QStringLiteral("Diretorio"));
        e.Loja = static_cast<int>(q.inteiro(QStringLiteral("LOJA")));
        e.MultiEmpresas = q.logico(QStringLiteral("MULTIEMPRESAS"));
        e.ClienteUnico = q.logico(QStringLiteral("CLIENTEUNICO"));
        e.ProdutoUnico = q.logico(QStringLiteral("PRODUTOUNICO"));
        // The code is padded to at least three digits: code 7 named LOJA A gives 007 - LOJA A;
        // longer results are cut to 30 characters.
        e.CalcCodNome = (QStringLiteral("%1").arg(e.Codigo, 3, 10, QLatin1Char('0'))
                         + QStringLiteral(" - ") + e.Nome).left(30);
        // Rows arrive in Codigo order from the query; the stable sort below keeps that order among
        // equal names.
        QListaEmpresasDb.append(e);
    }
    // Ordered here so that both backends put blank names first, as the original did.
    std::stable_sort(QListaEmpresasDb.begin(), QListaEmpresasDb.end(),
                     [](const EmpresaLista& a, const EmpresaLista& b) { return a.Nome < b.Nome; });
    return true;
}

void TDMFilial::fechaListaEmpresas()
{
    QListaEmpresasDb.clear();
    m_baseEmpresas.fecha();
}
