#pragma once
// Writes the branch's customer list to the text file the installation names.

#include <QDialog>

class TfoGeraCadastroClientesTexto : public QDialog {
    Q_OBJECT
public:
    explicit TfoGeraCadastroClientesTexto(QWidget* pai = nullptr);

public slots:
    void OkClick();
};
