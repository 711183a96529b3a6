#pragma once
// The menu strip TMenuConRecLojas; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuConRecLojas : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuConRecLojas(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuConRecLojas"), pai) {}
};
