#pragma once

#include <QString>
#include <QStringList>
// Window tests need a QApplication; the test programs start without one.

// Creates the program's QApplication the first time (offscreen under CTest); later calls do nothing.
void GaranteAplicacao();

// A clerk's screen: 1366x768 under a 28-pixel desktop panel. The offscreen platform has no panels,
// so its screen is the free area, 1366x740 from y 28. The calling test runs again alone in a child
// program on that screen: true in the child (the test goes on), false in the parent after the
// child's result was checked (the test returns).
bool NaTelaDoBalcao();

class QWidget;
// With XEVA_CAPTURA naming a folder, keeps a picture of the window there as <nome>.png, for a
// look at what a test drove; without it, nothing is written.
void GuardaCaptura(QWidget* janela, const QString& nome);
// The folder of XEVA_CAPTURA (created), or empty when pictures are not wanted.
QString PastaCaptura();

class QLineEdit;
// Types `texto` into the box key by key, as the keyboard would (its validator and mask apply),
// and returns the box's text.
QString Digita(QLineEdit* e, const QString& texto);

class QPushButton;
// The window's push button whose text is `texto` (no accelerator), or null.
QPushButton* BotaoComTexto(QWidget& janela, const QString& texto);

class QTableView;
// The column titles of `grade` its column cuts, as drawn while the column is selected (bold: a
// grid of one row, the row selected), each as "title width < needed"; empty when all fit.
QStringList TitulosCortados(QTableView* grade);

class QObject;
// Opens the window of a receivables menu item ("Cadastros > Históricos") as a click does, with
// every access code granted, and returns the window of `classe`; the item must be enabled.
QObject* AbrePeloMenu(const char* item, const char* classe);
// Closes every window of the program's registry and lets the closing run; the access codes are
// asked again.
void FechaJanelasPrograma();

#include <functional>
#include <memory>
// While the returned object lives, the first modal window of class `classe` that opens is handed
// to `acao` (which answers or closes it); later ones are left alone.
std::unique_ptr<QObject> AoAbrirModal(const char* classe, std::function<void(QWidget*)> acao);
