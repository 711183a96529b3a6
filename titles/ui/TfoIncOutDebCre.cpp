/*
 * A modal dialog that edits OUT_NRDOC and OUT_NOME on a Tabela row held by reference. The
 * constructor shows the row's current values, and accept writes both fields back into the row
 * before closing. Cancelar closes without touching the row, and no save is made here.
 */
#include "titles/ui/TfoIncOutDebCre.h"

#include "core/Tabela.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoIncOutDebCre::TfoIncOutDebCre(Tabela& t, QWidget* pai) : QDialog(pai), m_t(t)
{
    setObjectName(QStringLiteral("TfoIncOutDebCre"));
    setWindowTitle(QStringLiteral("Inclusao Outros Debitos/Creditos"));
    setModal(true);
    edtNumero = new QLineEdit(this);
    // The limits of 10 and 15 characters cap what accept can write into the two fields.
    edtNumero->setMaxLength(10);
    edtNome = new QLineEdit(this);
    edtNome->setMaxLength(15);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    btnOk->setDefault(true);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Numero"), edtNumero);
    f->addRow(QStringLiteral("Nome"), edtNome);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOk);
    b->addWidget(btnCancelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addLayout(b);
    // Because accept is virtual, clicking OK reaches the override and writes the fields before
    // closing.
    connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancelar, &QPushButton::clicked, this, &QDialog::reject);
    edtNumero->setText(t.texto(QStringLiteral("OUT_NRDOC")));
    edtNome->setText(t.texto(QStringLiteral("OUT_NOME")));
}

void TfoIncOutDebCre::accept()
{
    // Only defineValor is called here; storing the row is left to whoever owns the Tabela.
    m_t.defineValor(QStringLiteral("OUT_NRDOC"), edtNumero->text());
    m_t.defineValor(QStringLiteral("OUT_NOME"), edtNome->text());
    QDialog::accept();
}
