#pragma once
// The report of a long run over many items (a bank return, a bulk settlement, a utility over
// every title). While it lives it stands in for the dialogs: the progress is its own, a
// "Cancelar" is kept until the run reaches a safe point and asks (avanca), and the messages of
// the items become lines of the report instead of one box each. Questions still go to the user
// at once. At the end the run's summary (what it did, counted) and the lines are shown together.

#include "core/Dinheiro.h"
#include "core/Interacao.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// A dialog layer that shows a run's report itself, as one list the user can scroll, save and
// print (the screen's), or records it (the tests'). Others get the report as one message.
class MostraRelatorioExecucao {
public:
    virtual ~MostraRelatorioExecucao() = default;
    virtual void relatorioExecucao(const QString& titulo, const QString& resumo, const QStringList& linhas) = 0;
};

// A dialog layer whose OK / Cancel, asked by a run item by item, has a third button that stops
// the run.
class PerguntaComInterrupcao {
public:
    virtual ~PerguntaComInterrupcao() = default;
    // Sim (OK), Nao (Cancel) or Cancelar (stop the run). With `paraTodos`, a fourth button of that
    // text answers Nao and sets `*todos`: the run takes Nao for every later item it would ask about.
    virtual Interacao::Resposta okCancelaInterrompe(const QString& texto, const QString& titulo, const QString& paraTodos,
                                                    bool* todos) = 0;
};

// The question through `i`: with the third (and fourth) button where it has them, else as OK / Cancel.
Interacao::Resposta OkCancelaInterrompe(Interacao& i, const QString& texto, const QString& titulo,
                                        const QString& paraTodos = {}, bool* todos = nullptr);

// The first line of a run's summary when the user stopped it: `feito` items done of `total`
// (none when negative), or, for a run that writes nothing once stopped, that nothing was written.
QString TextoInterrompido(int feito, int total, bool nadaGravado = false);

// The report through `i`: as one list where it can show one, else as one message.
void ApresentaRelatorio(Interacao& i, const QString& titulo, const QString& resumo, const QStringList& linhas);

// The words of a run's summary: "Baixados" / "Não baixados", and whether its items carry amounts.
struct RotulosExecucao {
    QString feitos = QStringLiteral("Baixados");
    QString naoFeitos = QStringLiteral("Não baixados");
    bool comValores = true;
};

class RelatorioExecucao : public Interacao, public MostraRelatorioExecucao, public PerguntaComInterrupcao {
public:
    // Starts the progress over `total` items (none when negative: the caller shows its own) and
    // takes over the dialogs until termina().
    RelatorioExecucao(const QString& titulo, int total, const RotulosExecucao& rotulos = {});
    ~RelatorioExecucao() override;  // termina() when the run did not reach it
    RelatorioExecucao(const RelatorioExecucao&) = delete;
    RelatorioExecucao& operator=(const RelatorioExecucao&) = delete;

    // The item under way: its lines begin with `referencia` ("Linha 12 - nosso número 345").
    void item(const QString& referencia);
    // `feito` items are done: may the run go on? False once the user asked to stop, and from
    // then on; the run stops there, each item it did whole.
    bool avanca(int feito);
    bool interrompido() const { return m_interrompido; }

    // What became of the current item. A refused or skipped item that has no line yet gets one
    // with `motivo` (or a plain one); a line can carry a mark, to be summed up later (resume).
    void feito(Dinheiro valor = {}, int quantos = 1);
    void recusado(const QString& motivo = {}, Dinheiro valor = {}, int marca = 0);
    void ignorado(const QString& motivo = {}, Dinheiro valor = {}, int marca = 0);
    // Items the run stopped before: counted among those not done, with a line only for `motivo`.
    void naoTentados(int quantos, const QString& motivo = {}, Dinheiro valor = {});
    // The user stopped the run before it wrote anything, and a run of this kind writes nothing
    // once stopped (its items are one posting, or it asks everything before it writes): its
    // `naoTentados` items are left, and the summary says nothing was written.
    void interrompidoSemGravar(int naoTentados);
    // A count of the summary of its own ("Números do banco gravados: 3").
    void conta(const QString& rotulo, int n = 1);
    // A line of the summary, below the counts.
    void nota(const QString& texto);
    // The lines of one mark give way to one line `texto` (what would repeat for every item).
    void resume(int marca, const QString& texto);

    int feitos() const { return m_feitos.n; }
    int recusados() const { return m_recusados.n; }
    int ignorados() const { return m_ignorados.n; }
    Dinheiro totalFeito() const { return m_feitos.total; }
    QStringList linhas() const;

    // The summary: `fim` (or, when the user stopped the run, where it stopped), the counts and the notes.
    QString resumo(const QString& fim) const;
    // Ends the progress, gives the dialogs back and shows the summary with the lines. Once.
    void termina(const QString& fim);

    // The dialogs while the run goes: messages and warnings become lines; errors are shown at
    // once and kept as lines too; questions go to the user.
    void mensagem(const QString& t, const QString& ti = {}) override;
    void aviso(const QString& t, const QString& ti = {}) override;
    void erro(const QString& t, const QString& ti = {}) override;
    bool confirma(const QString& t, const QString& ti = {}) override;
    bool okCancela(const QString& t, const QString& ti = {}) override;
    Resposta pergunta(const QString& t, const QString& ti = {}) override;
    // Its third answer stops the run as "Cancelar" of the progress does; a run already stopped
    // asks nothing more.
    Resposta okCancelaInterrompe(const QString& t, const QString& ti, const QString& paraTodos, bool* todos) override;
    std::optional<QString> pedeTexto(const QString& t, const QString& r, const QString& p = {}) override;
    std::optional<QString> pedeSenha(const QString& t, const QString& r) override;
    int escolhe(const QString& t, const QString& r, const QStringList& o, int p = 0) override;
    bool selecaoMultipla(SelecaoMultiplaRegras& regras) override;
    void processaEventos() override;
    // The progress of a routine the run calls (a window's run around a routine that counts its
    // own items): it becomes the run's, with the same "Cancelar"; termina() ends it.
    void iniciaProgresso(const QString& titulo, int total) override;
    bool avancaProgresso(int feito) override { return avanca(feito); }
    void terminaProgresso() override {}
    void relatorioExecucao(const QString& titulo, const QString& resumo, const QStringList& linhas) override;

private:
    struct Linha {
        QString texto;
        int marca = 0;
    };
    struct Soma {
        int n = 0;
        Dinheiro total;
    };
    void acrescenta(const QString& texto, int marca = 0);
    void naoFeito(Soma& s, const QString& motivo, Dinheiro valor, int marca);
    QString contagem(const QString& rotulo, const Soma& s) const;

    Interacao* m_real;
    QString m_titulo;
    int m_total = 0;
    int m_feito = 0;
    RotulosExecucao m_rotulos;
    QString m_item;
    bool m_itemComLinha = false;
    bool m_interrompido = false;
    bool m_nadaGravado = false;
    bool m_terminado = false;
    QList<Linha> m_linhas;
    QMap<int, QString> m_resumidas;
    Soma m_feitos, m_recusados, m_ignorados, m_naoTentados;
    QStringList m_contasOrdem;
    QMap<QString, int> m_contas;
    QStringList m_notas;
};
