/*
 * Declares the aditivo registration window, a QWidget with three tabs: a searchable list with a
 * context menu, the header of one aditivo, and its items with an edit panel. The controls are
 * public pointers, and so are the actions the buttons call. The private part builds each tab,
 * loads combos and balances, and holds the open aditivo's state. That state is the code read
 * through aditivoAtual, the header and item modes, the listed items, the limits and the
 * contratante range.
 */
#pragma once
// "Cadastro de Aditivos": the list of the branch's aditivos, the header of one aditivo and the
// titles it buys. The rules live in factoring/Aditivos.h; this window binds them to controls.

#include "factoring/Aditivos.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QTabWidget;
class QTableWidget;
class Tabela;

class TFormCadAdit : public QWidget {
    Q_OBJECT
public:
    explicit TFormCadAdit(QWidget* pai = nullptr);
    // Declared out of line because m_aditivo and m_titulo are unique_ptr to Tabela, which is only
    // forward-declared here. The destructor must be defined where Tabela is complete.
    ~TFormCadAdit() override;

    QTabWidget* abas;
    QWidget *abaLista, *abaAditivo, *abaItens;
    // Lista
    QTableWidget* gradeLista;
    QLineEdit* edPesquisa;
    QPushButton *btnIncluir, *btnAlterar, *btnExcluir, *btnFechar;
    QMenu* menuLista;
    // Aditivo
    QLineEdit *edNumero, *edDataCad;
    QComboBox* cbContratante;
    QLabel* lbCodContratante;
    QComboBox* cbBcoCobr;
    QComboBox *cbBanco, *cbBanco2;
    QLineEdit *edValor, *edValor2, *edHistorico, *edHistorico2;
    QLineEdit *edTaxaMes, *edTaxaCobr, *edTaxaComis, *edTaxaProrr, *edTaxaCpmf, *edTaxaIof;
    QComboBox* cbVendedor;
    QLineEdit* edNota;
    QPushButton* btnNota;
    QCheckBox *ckSimples, *ckTitulosWeb;
    QLineEdit *edLimite, *edOperacao, *edSaldo;
    QPushButton *btnAltLimite, *btnConferencia, *btnOutros, *btnFechamento, *btnItens, *btnGravar, *btnCancelar;
    // Itens
    QTableWidget* gradeItens;
    QLineEdit* edBruto;
    QPushButton *btnAtualiza, *btnImportCnab, *btnImportWeb, *btnIncItem, *btnAltItem, *btnExcItem, *btnExcTodas,
        *btnEncerrar;
    QGroupBox* painelItem;
    QComboBox *cbSacado, *cbTipoDoc;
    QLineEdit *edDuplicata, *edValorItem, *edEmissao, *edVencimento, *edTaxaCobrItem, *edPrazoAdic, *edDiasProrr;
    QLineEdit *edLimiteSacado, *edOperacaoSacado, *edSaldoSacado;
    QPushButton *btnAltSacado, *btnGravarItem, *btnCancelarItem;

    // The actions, as the buttons call them.
    void incluir();
    void incluirNumero();
    void incluiCom(qint64 numero);
    void alterar();
    void excluir();
    void gravar();
    void cancelar();
    void trocaNota();
    void abreItens();
    void encerrar();
    void incluirItem();
    void alterarItem();
    void excluirItem();
    void excluirTodas();
    void gravarItem();
    void cancelarItem();
    void atualizaItens();
    void importaCnab();
    void importaWeb();
    // The window's current aditivo (for the check-list, other values and closing windows).
    QString aditivoAtual() const { return m_cod; }
    int contratanteAtual() const;

protected:
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaLista();
    void montaAditivo();
    void montaItens();
    void mostraAba(QWidget* aba);
    // An empty posicionaEm is the default, so a plain reload passes no code to position on.
    void carregaLista(const QString& posicionaEm = {});
    void pesquisa(const QString& texto);
    QString codigoListado() const;
    void carregaCombos();
    void carregaSacados();
    bool abreAditivo(const QString& cod, bool inclusao);
    void mostraAditivo();
    bool guardaCabecalho();
    void saldoContratante();
    void saldoSacado();
    void totalBruto();
    // Returned by value, so the caller gets a snapshot of the window's state rather than a view
    // into it.
    AditivoAtual atual() const;
    void abreModal(const QString& permissao, const QString& classe);
    bool permitido(const QString& nome) const;
    void limiteContratante();
    void limiteSacado();
    ChaveDuplicata tituloListado() const;
    bool guardaTitulo(QString* campo);

    // Owned by the window and destroyed with it, along with m_titulo.
    std::unique_ptr<Tabela> m_aditivo;
    std::unique_ptr<Tabela> m_titulo;
    // The value aditivoAtual hands to other windows; it is empty until an aditivo has been opened
    // or included.
    QString m_cod;
    QString m_modo;      // ModoAditivo "I" / "A"
    QString m_modoItem;  // ModoItem
    bool m_ordemNome = false;
    // Starts false.
    bool m_limiteEditando = false;
    // Starts true.
    bool m_salvaColunas = true;
    QStringList m_logs;
    // The items of the open aditivo as last loaded, kept separately from the grid's cells.
    QList<ItemAditivo> m_itens;
    Dinheiro m_limiteContratante, m_limiteSacado;
    FaixaContratantes m_faixa;
};
