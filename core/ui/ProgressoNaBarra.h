#pragma once
// A window's own progress bar stands for the progress dialog of the work it starts: while alive
// it is the installed Interacao, and every other dialog goes to the one it replaced.

#include "core/Interacao.h"
#include "core/RelatorioExecucao.h"

class QProgressBar;

class ProgressoNaBarra : public Interacao, public MostraRelatorioExecucao {
public:
    // `parar`: the window's stop flag (its "Cancelar"); nullptr when the work cannot be stopped.
    ProgressoNaBarra(QProgressBar* barra, const bool* parar = nullptr);
    ~ProgressoNaBarra() override;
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
    bool selecaoMultipla(SelecaoMultiplaRegras& regras) override { return m_real->selecaoMultipla(regras); }
    void iniciaProgresso(const QString&, int total) override;
    bool avancaProgresso(int feito) override;
    void terminaProgresso() override {}
    void processaEventos() override { m_real->processaEventos(); }
    void relatorioExecucao(const QString& t, const QString& r, const QStringList& l) override { ApresentaRelatorio(*m_real, t, r, l); }

private:
    QProgressBar* m_barra;
    const bool* m_parar;
    Interacao* m_real;
};
