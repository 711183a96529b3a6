#pragma once
// "Baixa Duplicatas A Vista": settles in one pass the period's cash titles without settlement
// (titles/BaixaAvista.h).

#include <QWidget>

class QDateEdit;
class QProgressBar;
class QPushButton;
class CampoCodigoBaixa;

class TfoBaixaDuplAvista : public QWidget {
    Q_OBJECT
public:
    explicit TfoBaixaDuplAvista(QWidget* pai = nullptr);

    CampoCodigoBaixa* cmpHistorico;
    QDateEdit* edtInicio;
    QDateEdit* edtFim;
    QProgressBar* barra;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

    void OkClick();
    // While the pass runs "Cancelar" stops it between titles; otherwise it closes the window.
    void CancelarClick();

private:
    bool m_rodando = false;
    bool m_parar = false;

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
