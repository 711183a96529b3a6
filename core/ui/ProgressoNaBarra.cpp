#include "core/ui/ProgressoNaBarra.h"

#include <QProgressBar>

ProgressoNaBarra::ProgressoNaBarra(QProgressBar* barra, const bool* parar)
    : m_barra(barra), m_parar(parar), m_real(&Interacao::atual())
{
    Interacao::define(this);
}

ProgressoNaBarra::~ProgressoNaBarra() { Interacao::define(m_real); }

void ProgressoNaBarra::iniciaProgresso(const QString&, int total)
{
    m_barra->setRange(0, total);
    m_barra->setValue(0);
}

bool ProgressoNaBarra::avancaProgresso(int feito)
{
    m_barra->setValue(feito);
    m_real->processaEventos();
    // The window's "Cancelar", or the dialogs' own answer.
    return m_real->avancaProgresso(feito) && !*m_parar;
}
