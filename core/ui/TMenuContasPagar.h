#pragma once
// The menu strip TMenuContasPagar; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuContasPagar : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuContasPagar(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuContasPagar"), pai) {}
};
