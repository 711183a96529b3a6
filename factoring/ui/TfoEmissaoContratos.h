#pragma once
// The graphic contract of an aditivo: its choice, the calculation and other values checked,
// the contract with its bordero previewed, printed or exported (and mailed), and the contract's
// accounting checked, split and confirmed.

#include "factoring/ContratoContabil.h"
#include "factoring/EmissaoContratos.h"

#include <QDialog>
#include <functional>
#include <optional>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableWidget;
class TfoCadAdit_OutrosValores;

class TfoEmissaoContratos : public QDialog {
    Q_OBJECT
public:
    explicit TfoEmissaoContratos(QWidget* pai = nullptr);

    // The save dialog of the export, given the proposed name; nothing when cancelled.
    static std::function<std::optional<QString>(QWidget*, const QString&)>& DialogoGravar();

    QGroupBox* grupoAditivo;
    QLineEdit* edPesquisa;
    QPushButton* btnPesquisa;
    QTableWidget* gradeAditivos;
    QTabWidget* abas;
    QWidget *abaAditivo, *abaContabil;
    QGroupBox *grupoCalculo, *grupoOutros;
    QTableWidget* gradeCalculo;
    TfoCadAdit_OutrosValores* outros;
    QPushButton *btnExportar, *btnImprimir, *btnAjuda, *btnFechar;
    // Accounting tab.
    QTableWidget *gradeMovimento, *gradeDesdobramento;
    QGroupBox *painelMovimento, *painelDesdobramento;
    QLineEdit *edMovConta, *edMovTipo, *edMovValor, *edMovNegocio, *edMovHistorico;
    QComboBox* cbMovDC;
    QPushButton *btnMovConta, *btnMovGravar, *btnMovCancelar;
    QLineEdit *edDesConta, *edDesValor, *edDesHistorico;
    QPushButton *btnDesConta, *btnDesMais, *btnDesMenos, *btnDesGravar, *btnDesCancelar;
    QPushButton *btnCancelaLancamento, *btnConfirmaLancamento;

    // SelAditivo on the aditivo of that grid row.
    void SelAditivo(int linha);
    void imprimir();
    void exportar();
    // Accounting editors.
    void editaMovimento(int linha);
    void gravaMovimento();
    void cancelaMovimento();
    void novoDesdobramento();
    void editaDesdobramento(int linha);
    void gravaDesdobramento();
    void excluiDesdobramento();
    void cancelaDesdobramento();
    void confirmaLancamento();
    void cancelaLancamento();

    const std::optional<ContratoAditivo>& contrato() const { return m_contrato; }
    const QList<LancamentoContabil>& lancamentos() const { return m_lista; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregaAditivos();
    void pesquisa();
    void escolhido(bool sim);
    void mostraCalculo();
    void mostraContabil(bool sim);
    void mostraMovimentos();
    void mostraDesdobramento();
    void editandoMovimento(bool sim);
    void editandoDesdobramento(bool sim);
    bool visualiza();
    // The account search; false (after the message) when the code in the field is not an account.
    bool contaDigitada(QLineEdit* campo, const QString& anterior);
    void buscaConta(QLineEdit* campo);
    QString codigoLinha(int linha) const;
    int filialCtb() const;

    std::optional<ContratoAditivo> m_contrato;
    QList<LinhaBordero> m_bordero;
    QList<LancamentoContabil> m_lista;
    QList<DesdobramentoLiquido> m_desdobramento;
    int m_movEditado = -1;
    std::optional<DesdobramentoLiquido> m_desEditado;
    QString m_contaNaEntrada;
    bool m_restaurado = false;
};
