#pragma once
// The cursor the windows and routines expect of a table component: open on an index, with a
// range on the index's leading fields and a filter; navigation, locate, find key and nearest
// key; fields by name; insert/edit/post/cancel/delete; before-edit and after-post hooks.
// Text is cut to the field's size, except in key fields, where a longer text is refused on post
// (a cut key could meet another record); empty text is stored as NULL except in key fields ('').

#include "core/BaseDados.h"
#include "core/Dinheiro.h"

#include <QDate>
#include <QHash>
#include <QTime>
#include <QVariant>
#include <QVector>
#include <array>
#include <functional>
#include <memory>

class QSqlQuery;

class Tabela {
public:
    enum class Estado { Fechada, Navegando, Inserindo, Editando };

    // A declared table on a connection ("Duplicat.DB" on BaseDados::Norvel()).
    Tabela(BaseDados& base, const QString& nomeArquivo);
    // A table whose name is made at run time (monthly log) with a given declaration.
    Tabela(BaseDados& base, const QString& nomeArquivo, const DeclaracaoTabela& declaracao);
    ~Tabela();
    Tabela(const Tabela&) = delete;
    Tabela& operator=(const Tabela&) = delete;

    QString nome() const { return m_nome; }  // the stored name ("Duplicat.DB")
    QString nomeSql() const { return m_nomeSql; }
    BaseDados& base() const { return *m_base; }
    const DeclaracaoTabela& declaracao() const { return m_decl; }
    // Points a closed table at another connection (AjustaBaseDados).
    void defineBase(BaseDados& base);

    // Ordering: "" = primary index. Unknown names fail on open. A new index drops the range.
    void defineIndice(const QString& nomeIndice);
    QString indice() const { return m_indice; }
    // Another index over the rows already read, without reading them again: their order as the
    // database gives it (empty first, then the key), the current row kept. A table whose rows
    // are not all in memory, or that has a range, reads them again as defineIndice does.
    void reordena(const QString& nomeIndice);
    QStringList camposIndice() const;
    // Range on the leading fields of the current index (inclusive).
    void defineFaixa(const QVariantList& inicio, const QVariantList& fim);
    void limpaFaixa();
    // Filter: an SQL condition written in code, with ? for every value.
    void defineFiltro(const QString& condicao, const QVariantList& valores = {});
    void limpaFiltro();
    QString filtro() const { return m_filtro; }

    bool abre(QString* erro = nullptr);
    void fecha();
    bool aberta() const { return m_estado != Estado::Fechada; }
    Estado estado() const { return m_estado; }
    // Re-reads the rows, staying on the current record when it still exists.
    bool atualiza(QString* erro = nullptr);

    // Navigation
    void primeiro();
    void ultimo();
    void proximo();
    void anterior();
    bool fim() const;     // eof: past the last row (or empty)
    bool inicio() const;  // bof
    bool vazia() const;
    int quantidade() const;
    int posicao() const { return m_pos; }
    void vaiPara(int posicao);

    // Locate: first row (in index order) whose fields equal the values; options as the
    // original: without regard to case, and partial (prefix) on the last text field.
    bool localiza(const QStringList& campos, const QVariantList& valores,
                  bool semCaixa = false, bool parcial = false);
    // FindKey on the current index's leading fields.
    bool procuraChave(const QVariantList& valores);
    // FindNearest: the first row whose index fields are >= the values (last row when none).
    void procuraProxima(const QVariantList& valores);

    // Fields (current row, or the record being edited)
    QVariant valor(const QString& campo) const;
    QString texto(const QString& campo) const;
    qint64 inteiro(const QString& campo) const;
    double numero(const QString& campo) const;
    Dinheiro dinheiro(const QString& campo) const;
    QDate data(const QString& campo) const;
    QTime hora(const QString& campo) const;
    bool logico(const QString& campo) const;
    bool nulo(const QString& campo) const;
    void defineValor(const QString& campo, const QVariant& v);
    void defineValor(const QString& campo, Dinheiro v) { defineValor(campo, v.paraVariant()); }
    void defineValor(const QString& campo, const char* v) { defineValor(campo, QVariant(QString::fromUtf8(v))); }
    // Without these a literal 0 would pick the text overload as a null pointer.
    void defineValor(const QString& campo, int v) { defineValor(campo, QVariant(v)); }
    void defineValor(const QString& campo, qlonglong v) { defineValor(campo, QVariant(v)); }
    void defineValor(const QString& campo, double v) { defineValor(campo, QVariant(v)); }
    void defineValor(const QString& campo, bool v) { defineValor(campo, QVariant(v)); }
    // A value as a post binds it for `campo` (cut, empty as NULL, dates and booleans as this
    // backend stores them): for a writer that inserts the table's rows by its own statement.
    QVariant paraGravar(const QString& campo, const QVariant& v) const;

    // Editing
    void insere();                       // new empty record (insert mode)
    bool edita(QString* erro = nullptr); // takes the record lock; false when held elsewhere
    bool grava(QString* erro = nullptr); // post; on failure the record stays in its mode
    // Post of a new record that leaves an existing row with the same key alone (one
    // statement, no race between workstations); *inserida tells which happened. Tables
    // without an AutoInc field only.
    bool gravaSeAusente(bool* inserida = nullptr, QString* erro = nullptr);
    void cancela();
    bool exclui(QString* erro = nullptr);
    bool ultimoErroChaveDuplicada() const { return m_chaveDuplicada; }
    // Kind of the last failure (a record held elsewhere, a busy database ...).
    FalhaBanco ultimaFalha() const { return m_falha; }
    QString ultimoErro() const { return m_ultimoErro; }

    std::function<bool(Tabela&)> antesDeEditar;   // false refuses the edit
    std::function<void(Tabela&)> depoisDeGravar;
    // Work that commits with the row: run inside the post's transaction once the row is written
    // (the record still readable), and inside the delete's before the row goes. False, with the
    // message, undoes the post or the delete.
    std::function<bool(Tabela&, QString* erro)> aoGravar;
    std::function<bool(Tabela&, QString* erro)> antesDeExcluir;
    std::function<void(Tabela&)> antesDeCancelar;  // a pending insert or edit is dropped

private:
    struct Linha {
        QVector<QVariant> v;
        int origem = -1;  // row of m_resultado not read into v yet
    };
    QVariant lido(int origem, int col) const;
    QVector<QVariant>& linha(int i) const;              // every field of row i
    const QVariant& campoDaLinha(int i, int col) const;  // valid until the next call
    void leTodas() const;
    void inicializa(BaseDados& base, const QString& nomeArquivo);
    bool carrega(QString* erro);
    void garanteCarregada() const;
    QVariant normaliza(int col, const QVariant& v) const;
    QVariant paraBanco(int col, const QVariant& v) const;
    int coluna(const QString& campo) const;
    static bool jaNormalizado(const Campo& c, const QVariant& v);
    const QVariant* valorAtual(const QString& campo) const;  // null when there is none
    QString chaveTexto(const QVector<QVariant>& v) const;
    QVector<int> colunasChave() const;
    QVector<int> colunasIndice() const;
    int compara(const QVector<QVariant>& a, const QVector<QVariant>& b, const QVector<int>& cols) const;
    bool dentroDaFaixa(const QVector<QVariant>& v) const;
    void posicionaNovo(const QVector<QVariant>& v);
    bool falha(const QString& msg, QString* erro, bool chaveDuplicada = false);
    bool falhaChaveLonga(QString* erro);
    void liberaTrava();

    BaseDados* m_base = nullptr;
    QString m_nome;
    QString m_nomeSql;
    DeclaracaoTabela m_decl;
    bool m_semChave = false;  // keyless table: hidden row id xeva_id is the last column
    QString m_indice;
    QVariantList m_faixaIni, m_faixaFim;
    QString m_filtro;
    QVariantList m_valoresFiltro;
    Estado m_estado = Estado::Fechada;
    mutable QVector<Linha> m_linhas;
    mutable bool m_recarregar = false;
    mutable QVector<QVariant> m_chaveReposicao;
    int m_pos = 0;
    bool m_bof = true;
    bool m_eof = true;
    QVector<QVariant> m_buffer;   // record being inserted or edited
    QVector<QVariant> m_original; // row before the edit
    QString m_trava;              // key text of the lock held
    QString m_ultimoErro;
    bool m_chaveDuplicada = false;
    FalhaBanco m_falha = FalhaBanco::Nenhuma;
    // Key fields given a text longer than their size: refused on post, never cut.
    QStringList m_chavesLongas;
    std::shared_ptr<QSqlQuery> m_qInsere;  // prepared once per open (SQLite: once per connection)
    mutable std::shared_ptr<QSqlQuery> m_resultado;  // PostgreSQL: the rows read, kept by the driver
    mutable QVariant m_lido;
    QVector<int> m_geradosInsere;          // generated columns it leaves out
    QVector<int> m_colunasInsere;          // the columns it writes
    mutable QHash<QString, int> m_colunas; // field name as callers write it -> column
    struct Atalho {
        const QChar* texto = nullptr;
        qsizetype tamanho = 0;
        int coluna = -1;
    };
    mutable std::array<Atalho, 8> m_atalhos{};  // literal names by address
    mutable unsigned m_proximoAtalho = 0;
    mutable QVector<int> m_colsChave;
    mutable QVector<int> m_colsIndice;
    mutable QString m_cacheIndice;
};
