#pragma once
// A window's progress bar and "Cancelar" standing for the progress dialog of the run the window
// starts: while it lives, the run's progress moves the bar and the button stops the run at its
// next safe point. Every other dialog goes on as before.

#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"

class QProgressBar;

class ProgressoNaBarra : public Interacao, public MostraRelatorioExecucao {
public:
    // `parar` is set by the window's "Cancelar" while the run goes.
    ProgressoNaBarra(QProgressBar* barra, const bool* parar);
    ~ProgressoNaBarra() override;
    ProgressoNaBarra(const ProgressoNaBarra&) = delete;
    ProgressoNaBarra& operator=(const ProgressoNaBarra&) = delete;

    void mensagem(const QString& t, const QString& ti) override { m_real->mensagem(t, ti); }
    void aviso(const QString& t, const QString& ti) override { m_real->aviso(t, ti); }
    void erro(const QString& t, const QString& ti) override { m_real->erro(t, ti); }
    bool confirma(const QString& t, const QString& ti) override { return m_real->confirma(t, ti); }
    bool okCancela(const QString& t, const QString& ti) override { return m_real->okCancela(t, ti); }
    Resposta pergunta(const QString& t, const QString& ti) override { return m_real->pergunta(t, ti); }
    std::optional<QString> pedeTexto(const QString& t, const QString& r, const QString& p) override
    {
        return m_real->pedeTexto(t, r, p);
    }
    std::optional<QString> pedeSenha(const QString& t, const QString& r) override { return m_real->pedeSenha(t, r); }
    int escolhe(const QString& t, const QString& r, const QStringList& o, int i) override { return m_real->escolhe(t, r, o, i); }
    void iniciaProgresso(const QString& titulo, int total) override;
    bool avancaProgresso(int feito) override;
    void terminaProgresso() override {}
    void processaEventos() override { m_real->processaEventos(); }
    void relatorioExecucao(const QString& t, const QString& r, const QStringList& l) override { ApresentaRelatorio(*m_real, t, r, l); }

private:
    QProgressBar* m_barra;
    const bool* m_parar;
    Interacao* m_real;
};
