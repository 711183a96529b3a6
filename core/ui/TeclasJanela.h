#pragma once
// The keyboard as clerks expect it in every window: a mnemonic on each menu and item, F10 to
// the menu bar, Esc on a window that has "Cancelar" or "Sair".

#include <QStringList>

class QWidget;

// Sibling captions with one "&" each, on a letter no sibling took before it (the first letter
// of a word first, then any other; when none is left, one already taken); a caption's own "&"
// is kept as a plain "&&". A caption without a letter or digit stays without one.
QStringList ComMnemonicos(const QStringList& legendas);
// The same over a menu bar or a menu and every menu below it (their visible actions), on
// captions given without "&".
void PoeMnemonicos(QWidget* barraOuMenu);

// Once per application: F10 opens the first menu of the window's menu bar; Esc that no control
// took presses the window's "Cancelar" (or "Sair", "Fechar") button, so its own closing runs. Dialogs
// keep Qt's Esc (reject).
void InstalaTeclasJanelas();
