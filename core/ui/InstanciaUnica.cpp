#include "core/ui/InstanciaUnica.h"

#include <QDir>
#include <QElapsedTimer>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <cstdio>
#include <unistd.h>

namespace {
const QByteArray kAtiva = QByteArrayLiteral("ativa\n");

// Letters, digits, '-' and '_' only: the session text becomes part of a file name.
QString limpaNome(const QString& s)
{
    QString r;
    for (const QChar c : s)
        r += (c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') ? c : QLatin1Char('_');
    return r;
}
}  // namespace

InstanciaUnica::InstanciaUnica(const QString& pasta, const QString& sessao, QObject* pai)
    : QObject(pai)
{
    m_pasta = pasta;
    if (m_pasta.isEmpty())
        m_pasta = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (m_pasta.isEmpty())
        m_pasta = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (m_pasta.isEmpty())
        m_pasta = QDir::tempPath();
    m_nome = QStringLiteral("xeva-") + limpaNome(sessao.isEmpty() ? sessaoAtual() : sessao);
}

InstanciaUnica::~InstanciaUnica()
{
    if (m_servidor)
        m_servidor->close();
    if (m_trava)
        m_trava->unlock();
}

QString InstanciaUnica::sessaoAtual()
{
    QString display = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (display.isEmpty())
        display = qEnvironmentVariable("DISPLAY");
    QString s = QString::number(::getuid()) + QLatin1Char('-') + display;
    const QString id = qEnvironmentVariable("XDG_SESSION_ID");
    if (!id.isEmpty())
        s += QLatin1Char('-') + id;
    return s;
}

QString InstanciaUnica::arquivoTrava() const
{
    return m_pasta + QLatin1Char('/') + m_nome + QStringLiteral(".lock");
}

QString InstanciaUnica::nomeServidor() const
{
    return m_pasta + QLatin1Char('/') + m_nome + QStringLiteral(".sock");
}

bool InstanciaUnica::primeira()
{
    if (m_servidor)
        return true;
    QDir().mkpath(m_pasta);
    m_trava = std::make_unique<QLockFile>(arquivoTrava());
    // A lock is stale only when its process is gone, never by age.
    m_trava->setStaleLockTime(0);
    if (m_trava->tryLock(0)) {
        // A socket file left by a killed instance would refuse the listen.
        QLocalServer::removeServer(nomeServidor());
        m_servidor = new QLocalServer(this);
        m_servidor->setSocketOptions(QLocalServer::UserAccessOption);
        connect(m_servidor, &QLocalServer::newConnection, this, &InstanciaUnica::novaConexao);
        m_servidor->listen(nomeServidor());
        return true;
    }
    m_trava.reset();

    // Another instance lives: ask it to come forward. It may still be starting, so try
    // for a short while; either way this one ends, and says why on the terminal it was started
    // from (it shows no window).
    QElapsedTimer relogio;
    relogio.start();
    bool pedido = false;
    while (relogio.elapsed() < 3000) {
        QLocalSocket s;
        s.connectToServer(nomeServidor());
        if (s.waitForConnected(500)) {
            pedido = s.write(kAtiva) == kAtiva.size();
            s.waitForBytesWritten(1000);
            s.disconnectFromServer();
            if (s.state() != QLocalSocket::UnconnectedState)
                s.waitForDisconnected(500);
            break;
        }
        QThread::msleep(100);
    }
    const QString aviso =
        pedido ? QStringLiteral("O XEVA já está aberto nesta sessão; a janela dele foi trazida para a frente.")
               : QStringLiteral("O XEVA já está aberto nesta sessão, mas não respondeu ao pedido de trazer a janela dele "
                                "para a frente.");
    std::fprintf(stderr, "%s\n", aviso.toLocal8Bit().constData());
    std::fflush(stderr);
    return false;
}

void InstanciaUnica::novaConexao()
{
    while (QLocalSocket* s = m_servidor->nextPendingConnection()) {
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, s] {
            if (s->readAll().contains("ativa"))
                emit ativacaoPedida();
        });
        if (s->bytesAvailable() > 0 && s->readAll().contains("ativa"))
            emit ativacaoPedida();
    }
}
