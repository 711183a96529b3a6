/*
 * Builds the modal copies dialog: a spin box from 1 to 99 that starts at 1, and an OK button that
 * passes the value to ConfirmaQuantidadeCopias and then accepts.
 */
#include "core/ui/TfoQtdCopias.h"

#include "core/ImpressaoEscolha.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

TfoQtdCopias::TfoQtdCopias(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TfoQtdCopias"));
    setWindowTitle(QStringLiteral("Quantidade de Copias"));
    setModal(true);
    spnQtdCopias = new QSpinBox(this);
    spnQtdCopias->setRange(1, 99);
    spnQtdCopias->setValue(1);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    auto* l = new QVBoxLayout(this);
    auto* h = new QHBoxLayout;
    h->addWidget(new QLabel(QStringLiteral("Quantidade de Copias"), this));
    h->addWidget(spnQtdCopias);
    l->addLayout(h);
    l->addWidget(Button1, 0, Qt::AlignRight);
    // ConfirmaQuantidadeCopias is reached only through OK; closing the dialog any other way skips
    // it.
    connect(Button1, &QPushButton::clicked, this, [this] {
        ConfirmaQuantidadeCopias(spnQtdCopias->value());
        accept();
    });
}
