#pragma once
// Investment balances of the branch (SLDAPLIC.DB, one row per branch, date and bank account):
// the registry's grid, its bank choice and its include/change/save/delete with the audit line
// written in the save's (or the deletion's) own transaction.

#include "core/Dinheiro.h"
#include "core/Tabela.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <memory>

class BaseDados;

struct LinhaAplicacao {
    int filial = 0;
    QDate data;
    int banco = 0;
    QString nomeBanco;
    Dinheiro valor;
};

// The branch's rows whose bank has a row of the same branch in Banco.DB, by date and bank.
bool LinhasAplicacao(BaseDados& base, int filial, QList<LinhaAplicacao>* linhas, QString* erro);
// The bank choice: code and Abrev of the branch's accounts with an Abrev, by Abrev.
bool BancosAplicacao(BaseDados& base, int filial, QList<QPair<int, QString>>* bancos, QString* erro);

// What the log line shows: the texts of the date edit, the bank combo and the value edit.
struct TextosAplicacao {
    QString data, banco, valor;
};

class CadastroAplicacao {
public:
    static constexpr const char* Janela = "foCadAplicacaoFinanceira";

    explicit CadastroAplicacao(BaseDados& base);
    ~CadastroAplicacao();

    // Opens the row table; the defaults start at today and bank 0.
    bool abre(QString* erro);
    Tabela& tabela() { return *m_tab; }
    bool editando() const;
    char operacao() const { return m_operacao; }
    QDate dataPadrao() const { return m_dataPadrao; }
    int bancoPadrao() const { return m_bancoPadrao; }

    // "Incluir": a new row of the branch with the default date and bank.
    void inclui();
    // "Alterar": the row of the grid, locked. "Registro inexistente" when it has gone.
    bool altera(const LinhaAplicacao& linha);
    // "Gravar": the row and its log line commit together; a refused save (a duplicate key)
    // leaves the row in edit and writes no line. On success the defaults follow the saved row.
    bool grava(const TextosAplicacao& textos);
    // "Excluir": asks, then deletes the grid row with its log line.
    bool exclui(const LinhaAplicacao& linha, const TextosAplicacao& textos);
    void cancela();

private:
    bool localiza(const LinhaAplicacao& linha);

    BaseDados& m_base;
    std::unique_ptr<Tabela> m_tab;
    char m_operacao = 'I';
    QDate m_dataPadrao;
    int m_bancoPadrao = 0;
};
