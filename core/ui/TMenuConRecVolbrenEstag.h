#pragma once
// The menu strip TMenuConRecVolbrenEstag; its items and rules are in core/Menus.cpp.

#include "core/ui/TMenuBase.h"

class TMenuConRecVolbrenEstag : public TMenuBase {
    Q_OBJECT
public:
    explicit TMenuConRecVolbrenEstag(QWidget* pai = nullptr) : TMenuBase(QStringLiteral("TMenuConRecVolbrenEstag"), pai) {}
};
