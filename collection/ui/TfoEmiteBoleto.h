#pragma once
// "Emissão de Boleto Bancario": the titles of the branch by ranges, printed as bank boletos in
// the layout chosen.

#include "collection/boleto/GeraBoletos.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLineEdit;
class QPushButton;

class TfoEmiteBoleto : public QWidget {
    Q_OBJECT
public:
    explicit TfoEmiteBoleto(QWidget* pai = nullptr);
    ~TfoEmiteBoleto() override;

    QComboBox* cbOrdem = nullptr;
    QLineEdit* meEmissaoIni = nullptr;
    QLineEdit* meEmissaoFim = nullptr;
    QLineEdit* MaskEdit2 = nullptr;  // due date from
    QLineEdit* MaskEdit3 = nullptr;  // due date to
    QLineEdit* meCodigoInicial = nullptr;
    QLineEdit* meCodigoFinal = nullptr;
    QPushButton* BotaoPesquisaCliente = nullptr;
    QLineEdit* meDupliInicial = nullptr;
    QLineEdit* meDupliFinal = nullptr;
    QLineEdit* meDocInicial = nullptr;
    QLineEdit* meDocFinal = nullptr;
    QLineEdit* meBancoIni = nullptr;
    QLineEdit* meBancoFim = nullptr;
    QLineEdit* DBEdit1 = nullptr;  // Valor1
    QLineEdit* DBEdit3 = nullptr;  // Valor3
    QLineEdit* DBEdit4 = nullptr;  // Valor4
    QLineEdit* DBEdit7 = nullptr;  // Valor7
    QLineEdit* DBEdit5 = nullptr;  // Valor5
    QLineEdit* DBEdit6 = nullptr;  // Valor6
    QGroupBox* gbAcrescimo = nullptr;
    QComboBox* cbBanco = nullptr;
    QLineEdit* edCodClifor = nullptr;
    QPushButton* BotaoPesquisaFornecedor = nullptr;
    QCheckBox* chkAgrupaDplsVctoIgual = nullptr;
    QCheckBox* chkEmitirJaEmitido = nullptr;
    QCheckBox* chkImprimirAVista = nullptr;
    QPushButton* BotaoGerar = nullptr;
    QPushButton* BotaoFechar = nullptr;
    QPushButton* BotaoAjuda = nullptr;

    // The amounts typed, as the run reads them.
    TmpValores valores() const;
    FaixasBoleto faixas() const;

public slots:
    void BotaoGerarClick();
    void BotaoAjudaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void pesquisaCliente(QLineEdit* destino, QLineEdit* copia);
    void guardaOpcoes();
    std::unique_ptr<GeraBoletos> m_run;
    bool m_aberta = false;
};
