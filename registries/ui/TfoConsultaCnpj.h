#pragma once
// The CNPJ lookup in an embedded browser: the request page is loaded, its form filled with the
// CNPJ and submitted, the proof page read into the result boxes, and "Marcar no Cliente" writes
// them into the caller's boxes. Built into a library of its own (xeva_navegador) so that only
// the program and this window's test load the browser engine.

#include "registries/ConsultaCnpj.h"

#include <QDialog>
#include <QMap>

class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QWebEngineView;

class TfoConsultaCnpj : public QDialog {
    Q_OBJECT
public:
    explicit TfoConsultaCnpj(const QString& cnpj, bool mostraCopiar, MarcaDadosCnpj marca = {},
                             QWidget* pai = nullptr);
    ~TfoConsultaCnpj() override;

    // The box whose hint (the label searched in the page) is `rotulo`.
    QLineEdit* caixa(const QString& rotulo) const { return m_caixas.value(rotulo); }

    QLineEdit* Edit_CNPJ = nullptr;
    QLineEdit* Edit_url = nullptr;
    QPushButton* BitBtn_Home = nullptr;
    QPushButton* BitBtn_Preencher = nullptr;
    QPushButton* BitBtn_Dados = nullptr;
    QPushButton* BitBtn_Codigo = nullptr;
    QTabWidget* PageControl = nullptr;
    QWebEngineView* WebBrowser = nullptr;
    QLabel* PanelCarregando = nullptr;
    QPlainTextEdit* Memo_Codigo = nullptr;
    QPlainTextEdit* Memo_Dados = nullptr;
    QPushButton* bntMarcarDadosNoCliente = nullptr;

public slots:
    void AcessarClick();
    void PreencherClick();
    void DadosClick();
    void CodigoClick();
    void MarcarClick();

signals:
    // After the steps of a completed document have all run (the page's answers arrived).
    void documentoTratado(const QString& endereco);

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    void documentoCompleto();
    // The steps; `documento` is the completed document whose flow ran them (0: pressed by hand).
    void preenche(int documento);
    void leDados(int documento);
    void leCodigo(int documento);
    void passoConcluido(int documento);
    void posicionaCarregando();

    MarcaDadosCnpj m_marca;
    QMap<QString, QLineEdit*> m_caixas;
    int m_documento = 0;
    int m_passosPendentes = 0;
    bool m_mostrada = false;
    bool m_encerrando = false;
};

// Settings the browser engine needs before its first page where there is no GPU or the program
// runs as root; called by the window itself, harmless to call again.
void PreparaNavegador();
