#pragma once
// Dialogs deferred while a transaction is open: no box may hold the database, so messages wait
// and are shown after the end, and any question counts as a failure.

#include "core/Interacao.h"

#include <QList>
#include <QString>

// A message that waited, to show after the transaction.
struct AvisoAdiado {
    int tipo = 0;  // 0 mensagem, 1 aviso, 2 erro
    QString texto, titulo;
};
// Shows them, in order.
void MostraAvisosAdiados(const QList<AvisoAdiado>& avisos);

// While alive, it is the installed Interacao; the one it replaced comes back at its end (or at
// restaura/retira).
class InteracaoAdiada : public Interacao {
public:
    // repassaEventos: window events still run (a progress display of the caller repaints).
    explicit InteracaoAdiada(bool repassaEventos = false);
    ~InteracaoAdiada() override;
    void restaura();
    bool houveErro() const { return m_erro; }
    // What waited so far, still waiting.
    const QList<AvisoAdiado>& pendentes() const { return m_mensagens; }
    // What waited so far is dropped, never shown.
    void descarta() { m_mensagens.clear(); }
    // What waited, taken out (restores the real dialogs first).
    QList<AvisoAdiado> retira();
    void mostra() { MostraAvisosAdiados(retira()); }

    void mensagem(const QString& t, const QString& ti) override;
    void aviso(const QString& t, const QString& ti) override;
    void erro(const QString& t, const QString& ti) override;
    bool confirma(const QString& t, const QString& ti) override;
    bool okCancela(const QString& t, const QString& ti) override;
    Resposta pergunta(const QString& t, const QString& ti) override;
    std::optional<QString> pedeTexto(const QString& t, const QString& r, const QString&) override;
    std::optional<QString> pedeSenha(const QString& t, const QString& r) override;
    int escolhe(const QString& t, const QString& r, const QStringList&, int) override;
    void iniciaProgresso(const QString&, int) override {}
    bool avancaProgresso(int) override { return true; }
    void terminaProgresso() override {}
    void processaEventos() override;

private:
    bool pergunta1(const QString& t, const QString& ti);
    Interacao* m_real;
    QList<AvisoAdiado> m_mensagens;
    bool m_erro = false;
    bool m_repassaEventos;
};
