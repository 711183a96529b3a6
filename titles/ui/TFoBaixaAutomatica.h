#pragma once
// "Baixa Automática de Documentos": lists the open titles chosen by due date, issue date,
// document type and customer range, and settles the selected ones in full, one posting per
// title. The rules are in titles/BaixaAutomatica.h.

#include "titles/BaixaAutomatica.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLineEdit;
class QListWidget;
class QPushButton;
class BaseDados;

class TFoBaixaAutomatica : public QWidget {
    Q_OBJECT
public:
    explicit TFoBaixaAutomatica(QWidget* pai = nullptr);

    QDateEdit* edtDataContabil;
    QDateEdit* edtDataPagamento;
    QDateEdit* edtDataLancamento;
    QComboBox* cbxFluxo;
    QComboBox* cbxHistorico;
    QComboBox* cbxTipoDocumento;
    QComboBox* cbxContabil;
    QComboBox* cbxCaixa;
    QDateEdit* edtEmissaoInicial;
    QDateEdit* edtEmissaoFinal;
    QDateEdit* edtVencimentoInicial;
    QDateEdit* edtVencimentoFinal;
    QLineEdit* edtClienteInicial;
    QLineEdit* edtClienteFinal;
    QLineEdit* edtCheque;
    QCheckBox* chkSomenteAvista;
    QListWidget* lstDocumentos;
    QPushButton* btnSelecionarTodos;
    QPushButton* btnBaixar;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void Ok();
    void SelecionarTodos();
    void Baixar();
    // The hidden key list, line for line with the visible one.
    const QList<LinhaBaixaAutomatica>& linhas() const { return m_linhas; }

protected:
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void carregaListas();
    void limpaListas();
    FiltroBaixaAutomatica filtro() const;
    DadosBaixaAutomatica dados() const;

    BaseDados* m_base;
    QObject* m_vistaTipo = nullptr;  // the document types' popup list
    QList<LinhaBaixaAutomatica> m_linhas;
};
