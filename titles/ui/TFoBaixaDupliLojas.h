/*
 * Declares the window together with its widgets and handlers, which are public so a caller can
 * drive them directly and read the state through lojas() and dados(). The private state follows
 * one title at a time. m_lista mirrors the titles grid row for row, m_loja and m_titulo hold the
 * title chosen for the settlements panel, and m_dados holds the settlement on the form.
 */
#pragma once
// "Baixa de Duplicatas" of a store chain or a multi-store company: a customer's titles of every
// store in one list, settled one at a time in the title's own store. Rules in titles/BaixaLojas.h.

#include "titles/BaixaLojas.h"
#include "titles/LoteContabil.h"
#include "titles/ui/CamposBaixa.h"

#include <QWidget>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;

class TFoBaixaDupliLojas : public QWidget, public CamposBaixa {
    Q_OBJECT
public:
    explicit TFoBaixaDupliLojas(QWidget* pai = nullptr);
    ~TFoBaixaDupliLojas() override;

    // Confirms each accounting entry of this window's postings.
    JanelaLancaContabil janelaLancaContabil;

    QStackedWidget* paginas;
    QWidget* pagClientes;
    QWidget* pagDuplicatas;
    QWidget* pagBaixa;
    // "Clientes"
    QTableView* grdClientes;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtFantasia;
    QPushButton* btnDuplicatas;
    QPushButton* btnFecharClientes;
    // "Duplicatas"
    QWidget* pnlLista;
    QTableView* grdTitulos;
    QCheckBox* chkSoAberto;
    QLineEdit* edtDuplicata;
    QPushButton* btnBaixas;
    QPushButton* btnSegundaVia;
    QLabel* lblTotal;
    QLabel* lblLimite;
    QLabel* lblSaldoLimite;
    QPushButton* btnVoltarLista;
    QPushButton* btnFecharLista;
    QWidget* pnlBaixas;
    QTableView* grdBaixas;
    QPushButton* btnBaixar;
    QPushButton* btnExcluir;
    QPushButton* btnAlterar;
    QPushButton* btnVoltarBaixas;
    // "Baixa"
    QLineEdit* edtCodCliente;
    QLineEdit* edtNomeCliente;
    QLineEdit* edtDocumento;
    QLineEdit* edtEntrada;
    QLineEdit* edtDiasAtraso;
    QLineEdit* edtValorRecebido;
    QLineEdit* edtTroco;
    CampoCodigoBaixa* cmpDadir;
    QLineEdit* edtObs1;
    QLineEdit* edtObs2;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void DuplicatasClick();
    void BaixasClick();
    void BaixarClick();
    void AlterarClick();
    void ExcluirClick();
    void VoltarBaixasClick();
    void SegundaViaClick();
    void GravaBaixaDuplicata();
    void CancelarClick();
    void EntraValor();
    void TotalizaDuplicatas();
    void AbreDuplicatasCliente();
    // The stores read at the first show; empty before it.
    const QList<FonteLoja>& lojas() const { return m_lojas; }
    const DadosBaixa& dados() const { return m_dados; }

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaClientes();
    void montaDuplicatas();
    void montaBaixa();
    void carregaClientes();
    void carregaListas();
    void carregaBaixas();
    void mostraPagina(QWidget* p);
    void mostraBaixa();
    bool linhaAtual(QVariantMap* linha, FonteLoja* loja, ChaveDuplicata* t) const;
    int clienteAtual() const;
    int sequenciaAtual() const;
    void posicionaLista(const QString& numero);

    QStandardItemModel* m_clientes;
    QStandardItemModel* m_titulos;
    QStandardItemModel* m_baixas;
    QList<FonteLoja> m_lojas;
    // Rows of every store for the current customer, in the same order as the titles grid.
    ResultadoUniao m_lista;
    // Set by BaixasClick and used by every later action on the panel and the form.
    FonteLoja m_loja;
    ChaveDuplicata m_titulo;
    DadosBaixa m_dados;
    LembrancaBaixa m_lembra;
    // Set by the first show, so the loading runs only once.
    bool m_aberta = false;
    // Set once the interest dialog has run for the settlement being entered.
    bool m_emJuros = false;
};
