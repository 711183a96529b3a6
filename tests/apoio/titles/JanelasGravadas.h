#pragma once
// A window registry for domain tests: the windows a routine opens are recorded (class, mode and,
// for the authentication dialog, the data handed to it) instead of being made.

#include "core/RegistroJanelas.h"
#include "titles/DadosAutenticacao.h"

#include <QList>
#include <QStringList>

class JanelasGravadas {
public:
    explicit JanelasGravadas(const QStringList& classes = {QStringLiteral("TfoImprAutenticacao"),
                                                           QStringLiteral("TfoImprAutenticacao2")})
    {
        for (const QString& c : classes)
            r.registra(c, [c] {
                auto* o = new QObject;
                o->setObjectName(c);
                return o;
            });
        r.defineExibidor([this](QObject* o, Exibicao m) {
            abertas << o->objectName();
            modos << m;
            autenticacoes << DadosAutenticacaoPendentes();
            delete o;
        });
        RegistroJanelas::defineAtual(&r);
    }
    ~JanelasGravadas() { RegistroJanelas::defineAtual(nullptr); }
    JanelasGravadas(const JanelasGravadas&) = delete;
    JanelasGravadas& operator=(const JanelasGravadas&) = delete;

    RegistroJanelas r;
    QStringList abertas;
    QList<Exibicao> modos;
    QList<DadosAutenticacao> autenticacoes;
};
