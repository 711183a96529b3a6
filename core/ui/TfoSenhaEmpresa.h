#pragma once
// "Verificação de Senha": the chosen company's password. The program creates it at start and
// never shows it; nothing reads what it keeps.

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

class TfoSenhaEmpresa : public QDialog {
    Q_OBJECT
public:
    explicit TfoSenhaEmpresa(QWidget* pai = nullptr);

    QLabel* lblSenha;
    QLineEdit* edtSenha;
    QPushButton* btnOk;
    QPushButton* btnCancelar;
    // What "OK" kept; empty after "Cancelar" or Esc.
    QString senha() const { return m_senha; }

private:
    QString m_senha;
};
