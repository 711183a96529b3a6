#pragma once
// The menu strip TMenuContasReceber; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuContasReceber : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuContasReceber(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuContasReceber"), pai) {}
};
