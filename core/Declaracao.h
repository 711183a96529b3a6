#pragma once
// Table declarations: fields, primary key and named secondary indexes, declared once by the
// subsystem that maintains the table. A declaration creates the missing table and adds
// missing columns the first time a connection uses it.

#include <QList>
#include <QString>
#include <QStringList>

enum class TipoCampo {
    Texto,     // text of `tamanho` characters; longer values are cut
    Inteiro,   // small, long and word integers
    Numero,    // float and currency fields (amounts are read through Dinheiro)
    Logico,    // Boolean
    Data,
    Hora,
    DataHora,
    Memo,      // long text, never cut
    Blob,
    AutoInc,   // auto-increment, also inside a composite key
};

struct Campo {
    QString nome;
    TipoCampo tipo = TipoCampo::Texto;
    int tamanho = 0;
    bool obrigatorio = false;
};

struct Indice {
    QString nome;        // as the program names it ("Nome do Banco")
    QStringList campos;
    bool unico = false;
};

struct DeclaracaoTabela {
    QString nome;            // the table's stored name: "Duplicat.DB"
    QList<Campo> campos;
    QStringList chave;       // primary key; empty = no key (a hidden row id is added)
    QList<Indice> indices;

    const Campo* campo(const QString& nomeCampo) const;  // case-insensitive
    int posicao(const QString& nomeCampo) const;         // -1 when absent
    const Indice* indice(const QString& nomeIndice) const;
    bool temAutoInc() const;
};

// "Duplicat.DB" -> "Duplicat"; "C:\X\LogSys_03_2011.db" -> "LogSys_03_2011".
QString NomeTabelaSql(const QString& nomeArquivo);

// Registry of the declared tables, found by file name without regard to case or extension.
void RegistraDeclaracao(const DeclaracaoTabela& d);
const DeclaracaoTabela* Declaracao(const QString& nomeArquivo);
QList<const DeclaracaoTabela*> TodasDeclaracoes();

// Registers a table at load time: XEVA_DECLARA_TABELA(Filial) { return DeclaracaoTabela{...}; }
struct RegistroDeclaracao {
    explicit RegistroDeclaracao(DeclaracaoTabela (*f)()) { RegistraDeclaracao(f()); }
};
#define XEVA_DECLARA_TABELA(ident)                                              \
    static DeclaracaoTabela xeva_declaracao_##ident();                           \
    static const RegistroDeclaracao xeva_registro_##ident(&xeva_declaracao_##ident); \
    static DeclaracaoTabela xeva_declaracao_##ident()

// Short builders for declarations.
inline Campo CText(const QString& n, int tam, bool obr = false) { return {n, TipoCampo::Texto, tam, obr}; }
inline Campo CInt(const QString& n, bool obr = false) { return {n, TipoCampo::Inteiro, 0, obr}; }
inline Campo CNum(const QString& n, bool obr = false) { return {n, TipoCampo::Numero, 0, obr}; }
inline Campo CBool(const QString& n) { return {n, TipoCampo::Logico, 0, false}; }
inline Campo CData(const QString& n, bool obr = false) { return {n, TipoCampo::Data, 0, obr}; }
inline Campo CHora(const QString& n, bool obr = false) { return {n, TipoCampo::Hora, 0, obr}; }
inline Campo CDataHora(const QString& n) { return {n, TipoCampo::DataHora, 0, false}; }
inline Campo CMemo(const QString& n) { return {n, TipoCampo::Memo, 0, false}; }
inline Campo CBlob(const QString& n) { return {n, TipoCampo::Blob, 0, false}; }
inline Campo CAutoInc(const QString& n) { return {n, TipoCampo::AutoInc, 0, true}; }
