#pragma once
// "Lançamento da contabilidade" of the store settlement: the entry dialog of the standard one.

#include "titles/ui/TfoLancaContabil.h"

class TfoLancaContabil2 : public TfoLancaContabil {
    Q_OBJECT
public:
    explicit TfoLancaContabil2(QWidget* pai = nullptr) : TfoLancaContabil(pai)
    {
        setObjectName(QStringLiteral("TfoLancaContabil2"));
    }
};

// It as the confirmation of each entry (the store window posts through it).
JanelaLancaContabil DialogoLancaContabil2();
