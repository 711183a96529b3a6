#pragma once
// What the synthetic and analytic cash-flow windows share: the code, document and date ranges,
// the status, the opening balance, "Video" into the report's own screen window, "Ok" and
// "Cancelar". The window stays open after a run.

#include "cash/RelFluxoCaixa.h"

#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class TfoConsulta;

class JanelaFluxoTitulos : public QWidget {
    Q_OBJECT
public:
    TfoConsulta* tela() const { return m_tela; }

public slots:
    void btnOKClick();

protected:
    struct Textos {
        const char* nome;        // object name
        const char* titulo;      // caption
        const char* codigo;      // caption of the code range
        const char* tituloTela;  // caption of the screen window
        bool emissao;            // the issue-date range
    };
    JanelaFluxoTitulos(const Textos& t, QWidget* pai);
    virtual std::unique_ptr<RelatorioTexto> relatorio(const ParametrosFluxoTitulos& p) const = 0;

private:
    Textos m_textos;
    QLineEdit *m_codIni, *m_codFim, *m_docIni, *m_docFim, *m_venIni, *m_venFim, *m_saldo;
    QLineEdit *m_emiIni = nullptr, *m_emiFim = nullptr;
    QComboBox* m_tipo;
    QCheckBox* m_video;
    TfoConsulta* m_tela = nullptr;
};
