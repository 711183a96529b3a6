/*
 * Keeps the branch's investment balances in SLDAPLIC: it declares that table and the card-receipt
 * table, lists the balances joined with bank names, lists the banks to choose from, and drives one
 * Tabela for include, change, save and delete. `abre` must run first, since it creates the table
 * object that every other member uses. Save and delete each hang a callback on that table that
 * writes the audit line, and remove it right after the call. The default date and bank start at
 * today and 0, and after each successful save they take the saved row's values.
 */
#include "cash/AplicacaoFinanceira.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Declaracao.h"
#include "core/Interacao.h"
#include "core/LogSistema.h"
#include "core/Registro.h"

// Key is branch, date and bank, so a branch has at most one balance per bank per day.
XEVA_DECLARA_TABELA(SldAplic)
{
    return DeclaracaoTabela{
        QStringLiteral("SLDAPLIC.DB"),
        {CInt("Filial", true), CData("Data", true), CInt("Cod_Banco", true), CNum("Valor")},
        {"Filial", "Data", "Cod_Banco"},
        {},
    };
}

// Expected card receipts, written by another program; only the fields read here.
XEVA_DECLARA_TABELA(PrevCartaoCredito)
{
    // No primary key; its only index, "Vencimento", covers branch, due date and card brand.
    return DeclaracaoTabela{
        QStringLiteral("PREVCARTAOCREDITO.DB"),
        {CInt("Filial", true), CText("Bandeira", 30), CData("Dt_Entrada"), CData("Vencimento"), CInt("Num_Nota"),
         CInt("Cod_Clifor"), CText("Parcela", 5), CNum("Valor")},
        {},
        {{QStringLiteral("Vencimento"), {"Filial", "Vencimento", "Bandeira"}}},
    };
}

namespace {
// Both tables are ensured before any query or table open in this file, because the balance list
// joins Banco.
const QStringList Tabelas{"SLDAPLIC.DB", "Banco.DB"};

// Logs with the session's branch and user under this window's name. On failure it fills `erro`
// (when given) and returns false, which the save or delete callbacks pass on so the operation is
// refused.
bool linhaLog(const QString& acao, const QString& texto, QString* erro)
{
    const DadosSessao& s = Sessao();
    QString e;
    if (GravaLinhaLogSistema(QDateTime::currentDateTime(), s.CodigoFilial, QString::fromLatin1(CadastroAplicacao::Janela), acao,
                             s.CodigoUsuario, QString(), texto, &e))
        return true;
    if (erro)
        *erro = QStringLiteral("Erro ao gravar log de sistema : \n") + e + QStringLiteral("\nNada foi gravado.");
    return false;
}

QString textoLog(const QString& prefixo, const TextosAplicacao& t)
{
    // Joins the three screen texts after the prefix, each separated by " |", so the log line shows
    // what the user saw in the form.
    return prefixo + t.data + QStringLiteral(" |") + t.banco + QStringLiteral(" |") + t.valor;
}
}  // namespace

bool LinhasAplicacao(BaseDados& base, int filial, QList<LinhaAplicacao>* linhas, QString* erro)
{
    // Cleared first, so any failure returns an empty list rather than stale rows.
    linhas->clear();
    if (!base.garanteDeclaradas(Tabelas, erro))
        return false;
    // Inner join: a balance whose bank has no Banco row in the same branch is left out of the
    // grid.
    Consulta q(base,
               QStringLiteral("SELECT S.Filial, S.Data, S.Cod_Banco, S.Valor, B.NOME FROM SLDAPLIC S "
                              "JOIN Banco B ON B.Filial = S.Filial AND B.Cod_Banco = S.Cod_Banco "
                              "WHERE S.Filial = ? ORDER BY S.Data, S.Cod_Banco"),
               {filial});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        linhas->append({int(q.inteiro(QStringLiteral("Filial"))), q.data(QStringLiteral("Data")),
                        int(q.inteiro(QStringLiteral("Cod_Banco"))), q.texto(QStringLiteral("NOME")),
                        q.dinheiro(QStringLiteral("Valor"))});
    return true;
}

bool BancosAplicacao(BaseDados& base, int filial, QList<QPair<int, QString>>* bancos, QString* erro)
{
    bancos->clear();
    if (!base.garanteDeclaradas(Tabelas, erro))
        return false;
    // `ABREV <> ''` also drops NULL abbreviations, since a comparison with NULL is not true in
    // SQL.
    Consulta q(base, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? AND ABREV <> '' ORDER BY ABREV"), {filial});
    if (!q.executa(erro))
        return false;
    while (q.proximo())
        bancos->append({int(q.inteiro(QStringLiteral("Cod_Banco"))), q.texto(QStringLiteral("ABREV"))});
    return true;
}

CadastroAplicacao::CadastroAplicacao(BaseDados& base) : m_base(base) {}

CadastroAplicacao::~CadastroAplicacao() = default;

bool CadastroAplicacao::abre(QString* erro)
{
    if (!m_base.garanteDeclaradas(Tabelas, erro))
        return false;
    m_tab = std::make_unique<Tabela>(m_base, QStringLiteral("SLDAPLIC.DB"));
    // The filter uses the session's branch at open time, not a branch passed in by the caller.
    m_tab->defineFiltro(QStringLiteral("Filial = ?"), {Sessao().CodigoFilial});
    m_dataPadrao = QDate::currentDate();
    m_bancoPadrao = 0;
    return m_tab->abre(erro);
}

bool CadastroAplicacao::editando() const
{
    // False before `abre`, while `m_tab` is still null.
    return m_tab && (m_tab->estado() == Tabela::Estado::Inserindo || m_tab->estado() == Tabela::Estado::Editando);
}

void CadastroAplicacao::inclui()
{
    // Remembered so that `grava` picks the inclusion or edit log text and action.
    m_operacao = 'I';
    m_tab->insere();
    m_tab->defineValor(QStringLiteral("Filial"), Sessao().CodigoFilial);
    m_tab->defineValor(QStringLiteral("Data"), m_dataPadrao);
    m_tab->defineValor(QStringLiteral("Cod_Banco"), m_bancoPadrao);
}

bool CadastroAplicacao::localiza(const LinhaAplicacao& l)
{
    // Refreshes first, so a row deleted by another user since the grid was filled is reported as
    // missing.
    m_tab->atualiza();
    if (m_tab->procuraChave({l.filial, l.data, l.banco}))
        return true;
    Dialogo().mensagem(QStringLiteral("Registro inexistente"));
    return false;
}

bool CadastroAplicacao::altera(const LinhaAplicacao& l)
{
    m_operacao = 'A';
    // Fails when the row is gone or when EditaRegistro refuses to put it in edit.
    return localiza(l) && EditaRegistro(*m_tab);
}

bool CadastroAplicacao::grava(const TextosAplicacao& textos)
{
    const bool inclusao = m_operacao == 'I';
    const QString texto = textoLog(inclusao ? QStringLiteral("Inclusão Aplic Financ  |") : QStringLiteral("Edição Aplic Financ  |"), textos);
    const QString acao = inclusao ? QStringLiteral("I") : QStringLiteral("E");
    // The lambda captures locals by reference, so it is cleared below before they go out of scope.
    // A later save on the same table therefore writes no stale line.
    m_tab->aoGravar = [&](Tabela&, QString* erro) { return linhaLog(acao, texto, erro); };
    const bool ok = GravaRegistro(*m_tab);
    m_tab->aoGravar = nullptr;
    if (!ok)
        return false;
    // The next inclusion starts from the date and bank just saved.
    m_dataPadrao = m_tab->data(QStringLiteral("Data"));
    m_bancoPadrao = int(m_tab->inteiro(QStringLiteral("Cod_Banco")));
    return true;
}

bool CadastroAplicacao::exclui(const LinhaAplicacao& l, const TextosAplicacao& textos)
{
    // The user confirms before the row is even located.
    if (!Dialogo().confirma(QStringLiteral("Confirma eliminação deste registro ?")))
        return false;
    if (!localiza(l))
        return false;
    const QString texto = textoLog(QStringLiteral("Exclusão Aplic Financ  |"), textos);
    // Same pattern as the save: the log line is written before the delete, and the failure text is
    // shown to the user.
    m_tab->antesDeExcluir = [&](Tabela&, QString* erro) { return linhaLog(QStringLiteral("X"), texto, erro); };
    QString erro;
    const bool ok = m_tab->exclui(&erro);
    m_tab->antesDeExcluir = nullptr;
    if (!ok)
        Dialogo().erro(erro);
    return ok;
}

void CadastroAplicacao::cancela()
{
    // Only a row in insert or edit has anything to cancel.
    if (editando())
        m_tab->cancela();
}
