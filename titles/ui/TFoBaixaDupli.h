#pragma once
// "Baixa de Duplicatas": the standard manual settlement window of both ledgers. Page "Lista"
// chooses the customer and shows his titles and their settlements; page "Baixa" enters one
// settlement. The rules are in titles/BaixaDuplicata.h.

#include "titles/BaixaDuplicata.h"
#include "titles/LoteContabil.h"
#include "titles/ui/CamposBaixa.h"

#include <QVariantList>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class BaseDados;

class TFoBaixaDupli : public QWidget, public CamposBaixa {
    Q_OBJECT
public:
    explicit TFoBaixaDupli(QWidget* pai = nullptr);
    ~TFoBaixaDupli() override;

    // An opener's preset (before show): branch and customer, title number, action "Baixar".
    void definePreset(int filial, int codClifor, const QString& duplicata, const QString& acao);
    // Another database than the alias (a folder in the stored Windows form).
    void defineBase(const QString& pasta);

    QString modoBaixa() const { return m_dados.modo; }
    const LembrancaBaixa& lembranca() const { return m_lembra; }
    // Confirms each accounting entry of this window's postings.
    JanelaLancaContabil janelaLancaContabil;

    // Page "Lista"
    QStackedWidget* paginas;
    QWidget* pagLista;
    QWidget* pagBaixa;
    QWidget* pnlClientes;
    QWidget* pnlTitulos;
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtFantasia;
    QTableView* grdClientes;
    QComboBox* cbxContabilidade;
    QPushButton* btnOkCliente;
    QPushButton* btnFecharCliente;
    QTableView* grdTitulos;
    QLineEdit* edtDuplicata;
    QCheckBox* chkSoAberto;
    QTableView* grdBaixas;
    QLabel* lblVencido;
    QLabel* lblVencer;
    QLabel* lblTotal;
    QLabel* lblLimite;
    QLabel* lblSaldo;
    QPushButton* btnRecibo;
    QPushButton* btnBaixar;
    QPushButton* btnExcluir;
    QPushButton* btnAlterar;
    QPushButton* btnVoltar;
    QPushButton* btnFechar;
    QPushButton* btnSegundaVia;
    QMenu* menuBaixas;

    // Page "Baixa"
    QLineEdit* edtCliente;
    QLineEdit* edtTitulo;
    // and the shared boxes of CamposBaixa
    QLineEdit* edtValorRecebido;
    QLineEdit* edtTroco;
    CampoCodigoBaixa* cmpDadir;
    CampoCodigoBaixa* cmpNegocio;
    QLineEdit* edtObs1;
    QLineEdit* edtObs2;
    QGroupBox* grpDesconto;
    QLineEdit* edtDesconto;
    QCheckBox* chkPercentual;
    QCheckBox* chkValorDesconto;
    QLabel* lblValorDesconto;
    QGroupBox* grpDiasAtraso;
    QLabel* lblDiasAtraso;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    // The handlers, callable by tests.
    void OkClienteClick();
    void BaixarClick();
    void AlterarClick();
    void ExcluirClick();
    void ExcluirComProblemaClick();
    void VoltarClick();
    void GravaBaixaDuplicata();
    void CancelarClick();
    void EntraValor();
    void TotalizaDuplicatas();
    void AbreDuplicatasCliente();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaLista();
    void montaBaixa();
    void carregaClientes();
    void carregaBaixas();
    void carregaListas();
    void mostraBaixa(const DadosBaixa& d);
    DadosBaixa dadosDaTela() const;
    void voltaParaLista();
    bool tituloAtual(ChaveDuplicata* t) const;
    int sequenciaAtual() const;
    int clienteAtual() const;
    void mostraDesconto();
    ContextoBaixa contexto() const;
    void habilitaRecibo();

    BaseDados* m_base = nullptr;
    QString m_pastaBase;
    QStandardItemModel* m_clientes;
    QStandardItemModel* m_titulos;
    QStandardItemModel* m_baixas;
    DadosBaixa m_dados;
    LembrancaBaixa m_lembra;
    bool m_aberta = false;
    bool m_emJuros = false;
    int m_diasTitulo = 0;
    // Preset of an opener.
    int m_presetFilial = 0;
    int m_presetCliente = 0;
    QString m_presetDuplicata;
    QString m_presetAcao;
    bool m_comPreset = false;
};
