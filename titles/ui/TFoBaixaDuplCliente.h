#pragma once
// "Baixa Automática de Documentos": a customer's chosen open titles settled at once, each in
// full with its interest (titles/BaixaCliente.h).

#include <QStringList>
#include <QWidget>

class QComboBox;
class QDateEdit;
class QGroupBox;
class QListWidget;
class QPushButton;

class TFoBaixaDuplCliente : public QWidget {
    Q_OBJECT
public:
    explicit TFoBaixaDuplCliente(QWidget* pai = nullptr);
    ~TFoBaixaDuplCliente() override;

    QDateEdit* edtDataCon;
    QDateEdit* edtDataPag;
    QDateEdit* edtDataLanc;
    QComboBox* cbxFluxo;
    QComboBox* cbxHistorico;
    QComboBox* cbxTipoDoc;
    QComboBox* cbxContabil;
    QComboBox* cbxCliente;
    QComboBox* cbxOperador;
    QGroupBox* grpDocumentos;
    QListWidget* lstDocumentos;
    QStringList chaves;  // the hidden key list, parallel to lstDocumentos
    QPushButton* btnSelecionarTodos;
    QPushButton* btnBaixar;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void OkClick();
    void SelecionarTodosClick();
    void BaixarClick();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void limpaListas();
    bool m_carregada = false;
};
