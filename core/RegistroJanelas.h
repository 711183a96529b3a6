#pragma once
// The windows' single references. Domain code names windows by class name; the window layer
// registers a factory per class and the hook that shows a window. A window is created into
// its reference on first use and the reference clears itself when the window is destroyed.

#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <functional>

enum class Exibicao {
    SemBloquear,  // modeless
    Modal,        // blocks until closed
    Faixa,        // a menu strip: top left corner of the screen, 800 x 55, modeless
    Centrada,     // modeless, centred on the screen
};

class RegistroJanelas {
public:
    using Fabrica = std::function<QObject*()>;
    using Exibidor = std::function<void(QObject*, Exibicao)>;

    static RegistroJanelas& atual();
    // The program's own registry (the window layer registers into it at load time).
    static RegistroJanelas& programa();
    // Tests install their own; nullptr restores the program's.
    static void defineAtual(RegistroJanelas* r);

    void registra(const QString& classe, Fabrica fabrica);
    bool registrada(const QString& classe) const;
    QStringList classes() const;

    // The single reference: the live window or nullptr.
    QObject* instancia(const QString& classe) const;
    // Creates the window when the reference is empty; nullptr when the class has no factory.
    QObject* obtem(const QString& classe);

    // obtem + show; false when the class has no factory.
    bool abre(const QString& classe, Exibicao modo = Exibicao::SemBloquear);
    // Shows an existing window (nothing when the reference is empty).
    bool mostra(const QString& classe, Exibicao modo = Exibicao::SemBloquear);
    void defineExibidor(Exibidor e) { m_exibidor = std::move(e); }

private:
    QHash<QString, Fabrica> m_fabricas;
    QHash<QString, QPointer<QObject>> m_janelas;
    Exibidor m_exibidor;
};

inline RegistroJanelas& Janelas() { return RegistroJanelas::atual(); }

// Registers a window class of the window layer at load time: XEVA_REGISTRA_JANELA(TMenuSistema);
struct RegistroFabricaJanela {
    RegistroFabricaJanela(const char* classe, RegistroJanelas::Fabrica f)
    {
        RegistroJanelas::programa().registra(QString::fromLatin1(classe), std::move(f));
    }
};
#define XEVA_REGISTRA_JANELA(Classe)                                                  \
    static const RegistroFabricaJanela xeva_janela_##Classe(#Classe, []() -> QObject* { \
        return new Classe;                                                             \
    })
