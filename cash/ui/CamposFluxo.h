#pragma once
// Pieces the cash-flow windows share: an amount edit ("###,###,##0.00"), the status combo of
// the cash-flow reports, the button row, and Enter moving to the next control.

#include "core/Dinheiro.h"
#include "titles/RegrasTitulos.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>

class QBoxLayout;
class QLabel;

QLineEdit* CampoValor(QWidget* pai, const QString& nome);
// The amount typed (empty: zero); false after a message, with the focus on the edit.
bool LeValor(QLineEdit* e, Dinheiro* v);
// "TODAS", "ABERTO", "PAGAS", "PAGAS EM ATRAZO", "ABERTO" chosen.
QComboBox* ComboTipoFluxo(QWidget* pai);
TipoListagem TipoFluxo(const QComboBox* c);
// Enter in any edit or combo of the window moves the focus on.
void EnterAvanca(QWidget* janela);
QPushButton* Botao(QWidget* pai, const QString& texto, QBoxLayout* linha);
// The cash register's dialogs: the day in bold at the top, a user code and a password.
QLabel* RotuloDia(QWidget* pai);
QLineEdit* CampoUsuario(QWidget* pai, const QString& nome);
QLineEdit* CampoSenha(QWidget* pai, const QString& nome, int maximo = 0);
