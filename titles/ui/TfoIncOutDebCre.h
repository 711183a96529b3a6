#pragma once
// "Inclusao Outros Debitos/Creditos": the number and name of a new document, typed on the
// registry's new row.

#include <QDialog>

class QLineEdit;
class QPushButton;
class Tabela;

class TfoIncOutDebCre : public QDialog {
    Q_OBJECT
public:
    TfoIncOutDebCre(Tabela& odbcr, QWidget* pai = nullptr);
    QLineEdit* edtNumero;
    QLineEdit* edtNome;
    QPushButton* btnOk;
    QPushButton* btnCancelar;

protected:
    void accept() override;

private:
    Tabela& m_t;
};
