#pragma once
// The rules of the title registry (TFoCadastroDuplicatas and its inclusion dialog TFoIncDupl):
// inclusion, change and deletion of a title with its observation, key mirror and audit line,
// the list filter, the due-date kind, the extension days and the trail of users. The window
// binds its controls to `titulos()` and calls these; tests drive them without a window.

#include "titles/EdicoesTitulos.h"
#include "core/Tabela.h"
#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Edition codes of the registry's own rules.
namespace EdicaoDuplicatas {
constexpr int LocalizaIncluida = 8;
constexpr int RepeteInclusao = 46;
constexpr int OrdemFantasia = 95;
constexpr int ApagaOrdemServico = 152;
constexpr int VencimentoSoNaInclusao = 177;
constexpr int MaiusculasTravaVendedor = 78;
constexpr int ContextoInclusao = 167;
constexpr int ContextoAlteracao = 187;
// Customer codes from this one on may change their first salesperson in edition 78.
constexpr int CodigoVendedorLivre = 950000;
}  // namespace EdicaoDuplicatas

// Captions and texts the window and the rules share.
namespace TextosDuplicatas {
inline const char* const JanelaLog = "FoCadastroDuplicatas";
inline const char* const TituloRelatorio = "Relatório de Duplicatas ";
}  // namespace TextosDuplicatas

bool OrdenaPorFantasia(int edicao);
bool NumeroEmMaiusculas(int edicao);
// First salesperson list enabled on a change.
bool VendedorAlteravel(int edicao, int codClifor);
// Launcher mode (ModoOsExec with UsuarioOsExec): only then are named permissions checked.
bool ModoLancador();

// The trail of users: at exactly 60 characters the first 6 are dropped; then, when the trail
// and the new code would pass 60, as many leading characters as the new code needs to fit.
QString TrilhaUsuario(const QString& atual, const QString& codigo);

// "Situação" of the list filter.
enum class SituacaoFiltro { EmAberto, Liquidadas, Todas };
struct FiltroDuplicatas {
    SituacaoFiltro situacao = SituacaoFiltro::Todas;
    QDate vencimentoInicial, vencimentoFinal, entradaInicial, entradaFinal;
};
// The title cursor's condition and values for the branch, the ledger and the filter; a date
// range counts only when both of its dates are filled.
void CondicaoFiltroDuplicatas(const FiltroDuplicatas& f, int filial, const QString& sistema,
                              QString* condicao, QVariantList* valores);

// What TFoIncDupl confirms.
struct InclusaoDuplicata {
    int codClifor = 0;
    QString nome;
    QString fantasia;
    bool ativo = true;
    int codVend1 = 0;
    QDate dataEnt;
    QString dataDigitada;  // the box as shown: digits in it and no date make an invalid date, not a blank one
    QString duplicata;
};
// "Ok" of the dialog: false after its message. `foco` says which control takes the focus
// ("data", "documento" or empty).
bool ConfereInclusaoDuplicata(const InclusaoDuplicata& d, QString* foco = nullptr);

// Due-date kind list: no item, "A VISTA" or "APRESENTAÇÃO".
enum class TipoVencimento { Nenhum, AVista, Apresentacao };
// TIPO_VCTO as saved: "A" or "P" when the due date is the issue date, " " otherwise.
QString TipoVencimentoGravado(const QDate& vencimento, const QDate& emissao, TipoVencimento escolha);
// The item the list shows for a stored TIPO_VCTO.
TipoVencimento TipoVencimentoDoCampo(const QString& tipoVcto);

// Colour of a title in the list: paid off blue, due today green bold, overdue red.
enum class CorDuplicata { Normal, Liquidada, VencendoHoje, Vencida };
CorDuplicata CorDaDuplicata(Dinheiro saldo, const QDate& vencimento, const QDate& hoje);

// "Imprimir": more than 500 titles ask first.
bool ConfirmaImpressaoDuplicatas(int quantidade);

// The address of "Consulta Situação Cadastral Cliente - Link Pré Definido": only http or https;
// an empty URL means nothing is opened.
QUrl UrlConsultaCadastral(const QString& link);

class CadastroDuplicatas {
public:
    enum class Modo { Navegando, Inclusao, Alteracao };

    explicit CadastroDuplicatas(BaseDados& base);
    ~CadastroDuplicatas();

    BaseDados& base() const { return *m_base; }
    Tabela& titulos() { return *m_titulos; }
    Modo modo() const { return m_modo; }
    bool editando() const { return m_modo != Modo::Navegando; }

    // The titles of a customer of the session's branch and ledger, with the filter.
    bool abreTitulos(int codClifor, QString* erro = nullptr);
    int clienteAtual() const { return m_cliente; }
    FiltroDuplicatas filtro;
    bool filtra(QString* erro = nullptr) { return abreTitulos(m_cliente, erro); }

    // "  Incluir": launcher permission. False when refused.
    bool podeIncluir();
    // After TFoIncDupl: a key already taken gives "Registro ja existe - " and ends (nothing
    // saved); otherwise the titles of the chosen customer are shown and the new title waits in
    // the cursor's buffer until "Gravar".
    bool incluir(const InclusaoDuplicata& d);
    // The last inclusion, offered to the next one in edition 46.
    InclusaoDuplicata ultimaInclusao() const { return m_ultimaInclusao; }

    // "Alterar": launcher permission, then the edit of the current title (its lock, no retry).
    bool alterar();

    // Leaving the due date or the issue date.
    void saiVencimento();
    bool listaTipoVencimentoHabilitada() const;
    TipoVencimento tipoVencimento = TipoVencimento::Nenhum;
    // Due date read only (edition 177 on changes).
    bool vencimentoSomenteLeitura() const;

    // The observation memo of the title being edited.
    QString observacao;

    // "Gravar": checks, access code, then title + observation + mirror + audit line (+ the
    // recompute) in one transaction. False leaves the title in edit.
    bool gravar();
    // "Cancelar": drops the edit; nothing was written.
    void cancelar();
    // "Excluir": checks and questions, then one transaction.
    bool excluir();
    // "!": the addendum number of the current title (receivables only).
    bool trocaAditivo();

    // The observation of the current title (empty when none).
    QString observacaoAtual();
    bool temBaixas(const ChaveDuplicata& k);

    // Called inside the transaction of "Gravar", after the title was written and before the
    // commit (the kill test stops the program there).
    std::function<void()> duranteGravacao;

private:
    // A title is on screen, none is being edited and the user holds `permissao`.
    bool tituloDisponivel(const QString& permissao) const;
    QString textoLookup(const QString& sql, const QVariantList& valores);
    QString textosAuditoria(bool espacoAntes);
    bool gravaObservacao(const ChaveDuplicata& k, QString* erro);

    BaseDados* m_base;
    std::unique_ptr<Tabela> m_titulos;
    Modo m_modo = Modo::Navegando;
    int m_cliente = 0;
    // Taken at the start of a change.
    Dinheiro m_valorAnterior;
    QDate m_vencimentoAnterior;
    QString m_usuarioAnterior;
    InclusaoDuplicata m_ultimaInclusao;
    QStringList m_logAditivo;  // audit lines of "!" waiting for the save of the title
};
