#pragma once
// One instance per user and desktop session: a lock file held for the program's life and a
// local socket on which a second start asks the first to raise its window.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <memory>

class QLocalServer;

class InstanciaUnica : public QObject {
    Q_OBJECT
public:
    // `pasta`: where the lock and the socket live; empty = the user's runtime folder
    // (XDG_RUNTIME_DIR). `sessao`: the desktop session; empty = this process's display.
    explicit InstanciaUnica(const QString& pasta = {}, const QString& sessao = {},
                            QObject* pai = nullptr);
    ~InstanciaUnica() override;

    // True for the first instance (it then listens for later starts). False when another
    // live instance runs: it has been asked to raise its window, this one said so on stderr and
    // should end.
    bool primeira();

    QString arquivoTrava() const;
    QString nomeServidor() const;

    // The desktop session of this process: user, display (X11 or Wayland) and session id.
    static QString sessaoAtual();

signals:
    void ativacaoPedida();

private:
    void novaConexao();

    QString m_pasta;
    QString m_nome;
    std::unique_ptr<QLockFile> m_trava;
    QLocalServer* m_servidor = nullptr;
};
