#pragma once
// The menu strip TMenuConRecVolbrenFilial; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuConRecVolbrenFilial : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuConRecVolbrenFilial(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuConRecVolbrenFilial"), pai) {}
};
