#pragma once
// The web addresses the program asks the desktop to open, recorded instead of opened while
// this object lives.

#include <QDesktopServices>
#include <QList>
#include <QObject>
#include <QUrl>

class EnderecosAbertos : public QObject {
    Q_OBJECT
public:
    EnderecosAbertos()
    {
        for (const char* e : {"http", "https"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(e), this, "abre");
    }
    ~EnderecosAbertos() override
    {
        for (const char* e : {"http", "https"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(e));
    }
    QList<QUrl> enderecos;

public slots:
    void abre(const QUrl& u) { enderecos << u; }
};
