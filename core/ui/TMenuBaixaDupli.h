#pragma once
// The menu strip TMenuBaixaDupli; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuBaixaDupli : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuBaixaDupli(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuBaixaDupli"), pai) {}
};
