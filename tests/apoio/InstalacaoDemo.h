#pragma once
// The demo installation (xeva_demo) built in a temporary folder for a test that walks the program
// on it: the installation and a fresh session point there until the object goes.

#include "core/DadosSessao.h"

#include <QString>
#include <QTemporaryDir>

class InstalacaoDemo {
public:
    InstalacaoDemo();   // runs xeva_demo; criada() says whether it worked, erro() why not
    ~InstalacaoDemo();  // closes the databases it opened and restores the installation and session
    InstalacaoDemo(const InstalacaoDemo&) = delete;
    InstalacaoDemo& operator=(const InstalacaoDemo&) = delete;

    bool criada() const { return m_criada; }
    QString erro() const { return m_erro; }
    QString dir() const { return m_dir; }

    DadosSessao sessao;

private:
    QTemporaryDir m_tmp;
    QString m_dir;
    QString m_anterior;
    QString m_erro;
    bool m_criada = false;
};
