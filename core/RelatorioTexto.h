#pragma once
// The shape of every character-cell listing: confirmation, print-mode dialog, page state,
// the walk with one line advance and one page-break test, the header routine, the last page.
// A listing sets its width, texts and deviations and supplies its header columns and its walk.
//
//     class RelMeu : public RelatorioTexto {
//         void colunas() override { proxima(); texto(1, "CODIGO"); }
//         void corpo() override { for (...) { avanca(); campo(1, f.limpa().inteiro(c, 6, 6)); } }
//     };
//
// The page in progress is a state of its own (not a line number past the page), so any page
// length gets its header, and no text is ever placed below the page: a line that would land
// past TamanhoPagina starts a page first.

#include "core/Formata.h"

#include <QByteArrayView>
#include <QString>
#include <QStringList>
#include <functional>
#include <initializer_list>
#include <optional>

class BaseDados;
class Consulta;

class RelatorioTexto {
public:
    enum class Resultado {
        Recusado,   // "Confirma Emissao" answered No: the window stays open
        Impresso,   // walked and closed (a run without data writes nothing and ends here too)
        Falhou,     // the output failed (its message was shown) or the listing stopped itself
    };

    RelatorioTexto() = default;
    virtual ~RelatorioTexto();
    RelatorioTexto(const RelatorioTexto&) = delete;
    RelatorioTexto& operator=(const RelatorioTexto&) = delete;

    // Print run: confirmation, dialog, output.
    Resultado executa();
    // Screen run: no dialog, no output; each finished page's lines (ColunasPagina cells each)
    // go to `linhasTela`, as a print file would hold them.
    Resultado executaTela();
    const QStringList& linhasTela() const { return m_linhasTela; }
    int paginasTela() const { return m_paginasTela; }

    // What a listing sets.
    int largura = 132;
    std::optional<char> tipoImpressao;   // preset 'T'
    std::optional<char> prefixo;         // preset SI or DC2
    bool confirmaDepoisDoDialogo = false;
    bool confirmaNaTela = true;          // false: a screen run starts without the question
    bool semConfirmacao = false;         // a print run that asks no "Confirma Emissao"
    int margemQuebra = 4;                // break when LinhaAtual > LinhasPorPagina - margem
    int linhaQuebraFixa = 0;             // when set, break when LinhaAtual > this line
    bool paraNaRegra = false;            // the header leaves LinhaAtual on its rule
    bool ficaAberta = false;             // the window stays open after printing
    QString titulo;
    QString subtitulo;

protected:
    // Page width, taken after the dialog (a layout may widen with the paper).
    virtual int colunasPagina() const { return largura; }
    // After the confirmation and before the dialog: read and check the parameters, build the
    // texts, open the data. False stops the run without output (its message shown).
    virtual bool prepara() { return true; }
    // The column-title lines between the standard header and its rule.
    virtual void colunas() {}
    // The whole header routine; the default is the standard header, colunas() and the rule.
    virtual void cabecalho();
    // The walk.
    virtual void corpo() = 0;

    // One line: LinhaAtual + n, then the page-break test.
    void avanca(int n = 1);
    // The page-break test alone (before a record, or where a layout tests again).
    void testa();
    // The same against another line (layouts with fixed break lines).
    void testaEm(int limite);
    // A new page at the next test ("LinhaAtual := 99").
    void pedePagina() { m_pedePagina = true; }
    // The next test starts a page (none begun, one asked for, or the line past the break).
    bool quebraPendente() const;
    bool paginaIniciada() const { return m_paginaIniciada; }
    // LinhaAtual + 1 without the test (inside a header routine).
    void proxima();
    // Fields on the current line.
    void texto(int coluna, const QString& t);
    void campo(int coluna, QByteArrayView bytes);
    void campo(int coluna, const Formata& f) { campo(coluna, f.bytes()); }
    void regra();  // ColunasPagina "-" at column 1

    // The walk goes on: the output has not failed and the listing was not stopped.
    bool continua() const;
    void para() { m_parado = true; }
    // An amount left the money range: its message, and the walk stops (nothing more is printed).
    void paraForaDoLimite();
    // Progress of a long walk (the window's bar); false once the user asked to stop.
    void iniciaProgresso(const QString& legenda, int total);
    bool progresso(int feito);

    // The query run, or false after the message of its failure.
    bool executaConsulta(Consulta& q);

    int linha() const;
    int limiteQuebra() const;
    bool emTela() const { return m_tela; }

    Formata f;  // one field buffer per listing

private:
    Resultado roda(bool tela);
    void novaPagina();
    void guardaPaginaTela();
    bool passouDaPagina() const;
    void paginaParaLinha();

    bool m_tela = false;
    bool m_paginaIniciada = false;
    bool m_pedePagina = false;
    bool m_parado = false;
    bool m_progresso = false;
    bool m_noCabecalho = false;
    Formata m_regra;
    QStringList m_linhasTela;
    int m_paginasTela = 0;
};

// Listings that can run on the demo installation with their defaults (the menu windows keep
// their own parameters); each takes the session as it is and prints to the chosen output.
struct ListagemRegistrada {
    QString nome;
    std::function<RelatorioTexto::Resultado()> rodaPadrao;
};
void RegistraListagem(const QString& nome, std::function<RelatorioTexto::Resultado()> rodaPadrao);
const QList<ListagemRegistrada>& ListagensRegistradas();
