#include "InstalacaoDemo.h"

#include "core/BaseDados.h"
#include "core/Instalacao.h"

#include <QCoreApplication>
#include <QProcess>

InstalacaoDemo::InstalacaoDemo()
{
    m_dir = m_tmp.path() + QStringLiteral("/demo");
    QProcess demo;
    demo.start(QCoreApplication::applicationDirPath() + QStringLiteral("/../demo/xeva_demo"), {m_dir});
    if (!demo.waitForFinished(-1) || demo.exitCode() != 0) {
        m_erro = QString::fromLocal8Bit(demo.readAllStandardError()) + demo.errorString();
        return;
    }
    m_anterior = Instalacao::diretorio();
    Instalacao::defineDiretorio(m_dir);
    DadosSessao::defineAtual(&sessao);
    sessao.carregaConfiguracao(Instalacao::arquivoConfiguracao());
    m_criada = true;
}

InstalacaoDemo::~InstalacaoDemo()
{
    if (!m_criada)
        return;
    BaseDados::fechaPastas();
    BaseDados::Norvel().fecha();
    DadosSessao::defineAtual(nullptr);
    Instalacao::defineDiretorio(m_anterior);
}
