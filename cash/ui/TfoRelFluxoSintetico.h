#pragma once
// "Fluxo de Caixa Sintetico": a line per expected cash date, printed or shown ("Video").

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TfoConsulta;

class TfoRelFluxoSintetico : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFluxoSintetico(QWidget* pai = nullptr);
    TfoConsulta* tela() const { return m_tela; }

public slots:
    void btnOKClick();

private:
    QLineEdit *m_codIni, *m_codFim, *m_docIni, *m_docFim, *m_venIni, *m_venFim, *m_emiIni, *m_emiFim, *m_saldo;
    QComboBox* m_tipo;
    QCheckBox* m_video;
    TfoConsulta* m_tela = nullptr;
};
