#pragma once
// "Consulta Duplicatas por Vencimento" / "Consulta Duplicatas por Emissão": the titles of two
// date ranges with their totals, colours, settlements, and the popup's settlement, registry, bank
// change and receipt. In launcher mode it can read another company of the list.

#include <QList>
#include <QVariantMap>
#include <QWidget>

class BaseDados;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QProgressBar;
class QPushButton;
class QTableView;
class QWidget;
class ModeloLinhasConsulta;
class ModeloVencimento;

class TFoConsDupliVencto : public QWidget {
    Q_OBJECT
public:
    explicit TFoConsDupliVencto(QWidget* pai = nullptr);

    QLineEdit *dtEmiIni, *dtEmiFim, *dtVenIni, *dtVenFim;
    QLineEdit *edtCliente, *edtContratante;
    QLabel *lblCliente, *lblDataAtual;
    QComboBox* cbxTipo;
    QCheckBox *chkAPrazo, *chkAtualiza;
    QPushButton *btnIniciar, *btnProximo, *btnFechar;
    QLineEdit *edtTotal, *edtPago, *edtSaldo, *edtAtraso, *edtPercentual;
    QProgressBar* progresso;
    QTableView *grdDupli, *grdBaixas;
    QWidget* pnlEmpresa;
    QComboBox* cbxEmpresa;
    QMenu *menuLista, *menuBaixas;

    const QList<QVariantMap>& linhas() const;
    // "Iniciar": false when nothing ran (missing dates, bad code, database error).
    bool iniciar();
    // The popup's actions on the current or marked rows.
    void baixarSelecionada(const QString& acao);
    void consultaDuplicata();
    void alteraBanco();
    void restauraPadrao();
    void imprimeRecibo();
    void selecionaEmpresa();
    BaseDados& base() const { return *m_base; }

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void mostraBaixas();
    bool porEmissao() const;
    BaseDados* m_base;
    QString m_pasta;  // the consolidated view's folder; empty = the alias
    ModeloVencimento* m_modelo;
    ModeloLinhasConsulta* m_baixas;
    bool m_salvaColunas = true;
    bool m_rodando = false;
    bool m_parar = false;
};
