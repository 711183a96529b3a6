#pragma once
// The program's start-up, shared by the program and its start-up benchmark: the application's
// settings and the start-up objects made before the message loop, up to the company list's
// timer.

#include <QStringList>
#include <memory>

class InstanciaUnica;
class TfoMenuEmpresa;

// Name, style and quitting of the application just made.
void PreparaAplicacao();

// The start-up objects, made in this order (none opens a table when created); the company list
// starts its timer at the end. Gone in the reverse order.
class Partida {
public:
    Partida(const QStringList& argumentos, InstanciaUnica& instancia);
    ~Partida();
    Partida(const Partida&) = delete;
    Partida& operator=(const Partida&) = delete;

private:
    std::unique_ptr<TfoMenuEmpresa> m_menuEmpresa;
};
