#pragma once
// "Baixa de Duplicatas" by bank registration number (TFoBaixaDuplMod2) and by title number
// (TFoBaixaDuplMod3): page "Lista" finds the title, page "Baixa" enters one settlement. The rules
// are in titles/BaixaPorNumero.h.

#include "titles/BaixaDuplicata.h"
#include "titles/ui/CamposBaixa.h"

#include <QWidget>
#include <optional>

class QCheckBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QStandardItemModel;
class QTableView;
class BaseDados;

class TFoBaixaDuplMod2 : public QWidget, public CamposBaixa {
    Q_OBJECT
public:
    explicit TFoBaixaDuplMod2(QWidget* pai = nullptr) : TFoBaixaDuplMod2(false, pai) {}

    // Page "Lista"
    QStackedWidget* paginas;
    QWidget* pagLista;
    QWidget* pagBaixa;
    QTableView* grdTitulos;
    QLineEdit* edtBusca;      // "Nº Regist." (by title number: "Duplicata")
    QCheckBox* chkSoAberto;   // only by registration number
    QLabel* lblCliente;       // only by title number
    QLabel* lblTotal;
    QLabel* lblLimite;
    QLabel* lblSaldo;
    QTableView* grdBaixas;
    QPushButton* btnBaixar;
    QPushButton* btnExcluir;
    QPushButton* btnAlterar;
    QPushButton* btnSegundaVia;  // "2ª Via Carnê"
    QPushButton* btnFechar;

    // Page "Baixa"
    QLineEdit* edtCodigo;
    QLineEdit* edtNome;
    QLineEdit* edtDocumento;
    QLineEdit* edtEntrada;
    QLineEdit* edtRegistro;
    // and the shared boxes of CamposBaixa
    QLineEdit* edtObs;
    QGroupBox* grpDiasAtraso;
    QLabel* lblDiasAtraso;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    // The handlers, callable by tests.
    void BaixarClick();
    void AlterarClick();
    void ExcluirClick();
    void GravaBaixaDuplicata();
    void CancelarClick();
    // Entering "Valor": the interest dialog of a late title. False when it was closed otherwise
    // than by "OK" or "Sem Juros" (the settlement is then cancelled).
    bool EntraValor();
    void AbreDuplicatasPorRegistro();
    void SaiBusca();
    bool tituloAtual(ChaveDuplicata* t) const;
    int sequenciaAtual() const;

protected:
    TFoBaixaDuplMod2(bool porNumero, QWidget* pai);
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void montaLista();
    void montaBaixa();
    void carregaListas();
    void carregaTitulos(const ChaveDuplicata* manter);
    void carregaBaixas();
    void mostraBaixa(const DadosBaixa& d);
    DadosBaixa dadosDaTela() const;
    void voltaParaLista();
    QString janela() const;

    bool m_porNumero;
    BaseDados* m_base = nullptr;
    QStandardItemModel* m_titulos;
    QStandardItemModel* m_baixas;
    DadosBaixa m_dados;
    LembrancaBaixa m_lembra;
    std::optional<Dinheiro> m_juros;  // the interest dialog's result for this settlement
    qint64 m_diasTitulo = 0;
    bool m_aberta = false;
    bool m_emJuros = false;
};

class TFoBaixaDuplMod3 : public TFoBaixaDuplMod2 {
    Q_OBJECT
public:
    explicit TFoBaixaDuplMod3(QWidget* pai = nullptr) : TFoBaixaDuplMod2(true, pai) {}
};
