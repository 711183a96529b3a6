#pragma once
// The menu strip TMenuFluxodeCaixa; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuFluxodeCaixa : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuFluxodeCaixa(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuFluxodeCaixa"), pai) {}
};
