#pragma once
// Multi-selection over a code/description list ("Filtro de Seleção Multipla :"): the user searches
// the list, picks rows into a selection (up to a maximum) and gets the codes back as one
// ","-separated text (each code optionally between quote characters) and as a list.
//
// Use:
//     ArgsSelecaoMultipla a;
//     a.selecao = "SELECT CoMunicipio AS Codigo, NoMunicipio AS Descricao FROM Munic";
//     a.campoChave = "CoMunicipio";
//     a.campoDescricao = "NoMunicipio";
//     a.maximo = 1;
//     a.textoAtual = campo->text();       // its codes come pre-selected
//     const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
//     if (r.confirmado) campo->setText(r.texto);   // or bind r.codigos
// Every value goes in bound: `condicao` holds a "?" per entry of `valoresCondicao`; the typed
// search value is bound too. The SQL fragments themselves are the caller's own text, never input.
// The dialog is shown through Interacao (Dialogo().selecaoMultipla), so tests script it.

#include <QHash>
#include <QList>
#include <QMetaType>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <unordered_set>

class BaseDados;

struct ArgsSelecaoMultipla {
    BaseDados* base = nullptr;   // nullptr: the alias "Norvel" (the chosen company)
    QString selecao;             // SELECT yielding the columns Codigo and Descricao
    QString condicao;            // "" or "WHERE ..." with a "?" per bound value
    QVariantList valoresCondicao;
    QString ordem;               // "" or "ORDER BY ..."
    QString campoChave;          // the table's own column behind Codigo
    QString campoDescricao;      // the table's own column behind Descricao
    QString aliasCodigo = QStringLiteral("Codigo");
    QString aspas;               // "" or "'": each code of the text goes between two of them
    int maximo = 0;              // rows that may be selected; 0 = no limit; 1 = a single choice
    QString textoAtual;          // the filter field's text: its codes come pre-selected
    QString janela;              // the calling window's name: the dialog's placement is kept per name
};

struct ResultadoSelecaoMultipla {
    bool confirmado = false;     // false: cancelled (texto is textoAtual, unchanged)
    QString texto;               // also left in ListaSelecionada when confirmed
    QStringList codigos;         // the chosen codes without quotes, in selection order
};

// Opens the dialog; on confirmation sets ListaSelecionada. A list that cannot be read shows the
// database's message and returns unconfirmed.
ResultadoSelecaoMultipla SelecaoMultipla(const ArgsSelecaoMultipla& args);

// The single choice of one customer or supplier of the current branch (Cod_Clifor, Nome), the
// dialog kept by the calling window's name; the chosen code, or empty when cancelled.
QString EscolheUmClifor(const QString& janela);

// Splits a code list at `separador`; a last empty piece is dropped.
QStringList PreencheCodigos(const QString& separador, const QString& texto);

// A column of the list: the result column, its title and width in pixels.
struct ColunaSelecao {
    QString campo;
    QString titulo;
    int largura = 100;
};

// The dialog's rules, without a screen: the list query, search, order, the selection box and the
// output text. The dialog (and tests) drive it.
class SelecaoMultiplaRegras {
public:
    enum class Modo { Iniciando, Contendo };
    enum class DuploClique { Adicionado, Confirma, Maximo };

    static QString mensagemMaximo();  // "O numero máximo de registros ..."

    explicit SelecaoMultiplaRegras(const ArgsSelecaoMultipla& args);
    const ArgsSelecaoMultipla& args() const { return m_args; }

    // The selection after the known tables' rule, and the list's columns and search fields.
    QString selecao() const { return m_selecao; }
    const QList<ColunaSelecao>& colunas() const { return m_colunas; }
    QStringList camposPesquisa() const { return m_camposPesquisa; }

    // Runs the list with no search value, then pre-selects the codes of textoAtual.
    bool abre(QString* erro = nullptr);

    // The list query as it runs now, with its bound values.
    QString sqlLista() const;
    QVariantList valoresLista() const;

    // Search ("  Localizar"): column "Codigo", "Descricao" or an extra column; an empty field or
    // value lists everything.
    bool pesquisa(const QString& campo, const QString& valor, Modo modo, QString* erro = nullptr);
    // Title click on column 0 (Codigo) or 1 (Descricao): orders by it and searches again.
    bool ordenaPor(int coluna, QString* erro = nullptr);
    int colunaOrdenada() const { return m_colunaOrdem; }  // -1 when none was clicked
    // "Inserir Todos os Itens do Filtro" is offered only while a value is typed.
    bool ofereceInserirTodos() const { return !m_valor.isEmpty(); }

    // The list
    int linhas() const { return m_ncol ? m_celulas.size() / m_ncol : 0; }
    QString celula(int linha, int coluna) const { return m_celulas.at(linha * m_ncol + coluna); }
    QString codigo(int linha) const { return celula(linha, 0); }
    QString descricao(int linha) const { return celula(linha, 1); }
    int linhaAtual() const { return m_linhaAtual; }
    void defineLinhaAtual(int linha);
    void marcaCliqueLista() { m_clicouLista = true; }

    // The selection box
    const QList<QPair<QString, QString>>& selecionados() const { return m_selecionados; }
    bool selecionado(const QString& codigo) const { return m_codigos.count(codigo) > 0; }
    bool noMaximo() const { return m_args.maximo > 0 && m_selecionados.size() >= m_args.maximo; }
    // "Adiciona Item P/ Filtro": the current row, then the list moves on.
    bool adiciona();
    DuploClique duploClique();
    // With no marked rows every row of the list; else the marked ones.
    void insereTodos(const QList<int>& marcadas = {});
    void remove(int linhaSelecao);
    void limpa();

    // Confirmation: the text of the codes (also kept for resultado()).
    QString confirma();
    ResultadoSelecaoMultipla resultado() const { return m_resultado; }

private:
    bool carrega(QString* erro);
    bool adicionaLinha(int linha);  // false at the maximum (message shown)
    QString condicaoPesquisa(QVariantList& valores) const;

    ArgsSelecaoMultipla m_args;
    QString m_selecao;
    QString m_ordem;
    QList<ColunaSelecao> m_colunas;
    QStringList m_camposPesquisa;
    QString m_campo = QStringLiteral("Descricao");
    QString m_valor;
    Modo m_modo = Modo::Contendo;
    int m_colunaOrdem = -1;
    QHash<QString, QMetaType::Type> m_tipos;  // result column (upper case) -> type
    QVector<QString> m_celulas;
    int m_ncol = 0;
    int m_linhaAtual = 0;
    bool m_clicouLista = false;
    bool m_limpou = false;
    QList<QPair<QString, QString>> m_selecionados;
    struct HashTexto {
        size_t operator()(const QString& s) const noexcept { return qHash(s); }
    };
    std::unordered_set<QString, HashTexto> m_codigos;  // faster than QSet here on long walks
    ResultadoSelecaoMultipla m_resultado;
};
