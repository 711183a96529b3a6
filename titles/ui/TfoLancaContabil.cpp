/*
 * A modal dialog that edits a LancamentoContabil in place. executa points m_l at the entry, and
 * prepara fills the account combo from Contas.DB for the entry's branch. Code, account and history
 * are written into the entry as they are edited; debit or credit is written only on OK. m_l is
 * cleared after exec, so the handlers do nothing outside an executa call. DialogoLancaContabil
 * returns a callback that opens one dialog on the base that BaseLoteContabil gives for the Norvel
 * base.
 */
#include "titles/ui/TfoLancaContabil.h"

#include "core/BaseDados.h"
#include "core/Tabela.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

TfoLancaContabil::TfoLancaContabil(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("TfoLancaContabil"));
    setWindowTitle(QStringLiteral("Lançamento da contabilidade"));
    setModal(true);
    edtConta = new QLineEdit(this);
    edtConta->setMaximumWidth(90);
    cbxConta = new QComboBox(this);
    cbxConta->setMinimumWidth(260);
    edtHistorico = new QLineEdit(this);
    edtHistorico->setMinimumWidth(360);
    cbxDebCred = new QComboBox(this);
    cbxDebCred->addItems({QStringLiteral("DEBITO"), QStringLiteral("CREDITO")});
    btnOk = new QPushButton(QStringLiteral("OK"), this);

    auto* conta = new QHBoxLayout;
    conta->addWidget(edtConta);
    conta->addWidget(cbxConta, 1);
    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Conta"), conta);
    f->addRow(QStringLiteral("Historico"), edtHistorico);
    f->addRow(QStringLiteral("Deb/Cred"), cbxDebCred);
    auto* l = new QVBoxLayout(this);
    l->addLayout(f);
    l->addWidget(btnOk, 0, Qt::AlignRight);

    // Text that is not a number gives codReduz 0. If no account has the typed code, the combo is
    // left with no selection (-1). The blocker keeps the combo's change signals quiet while its
    // index is set.
    connect(edtConta, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_l)
            return;
        m_l->codReduz = t.toInt();
        const int i = cbxConta->findData(m_l->codReduz);
        QSignalBlocker b(cbxConta);
        cbxConta->setCurrentIndex(i);
    });
    connect(cbxConta, &QComboBox::activated, this, [this](int i) {
        if (!m_l || i < 0)
            return;
        m_l->codReduz = cbxConta->itemData(i).toInt();
        // setText does not emit textEdited, so this cannot start the code-edit handler again.
        edtConta->setText(QString::number(m_l->codReduz));
    });
    connect(edtHistorico, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_l)
            m_l->historico = t;
    });
    connect(btnOk, &QPushButton::clicked, this, [this] {
        if (m_l)
            m_l->dC = QString::number(cbxDebCred->currentIndex());
        accept();
    });
}

void TfoLancaContabil::prepara(LancamentoContabil& l, BaseDados& base)
{
    m_l = &l;
    cbxConta->clear();
    Tabela contas(base, QStringLiteral("Contas.DB"));
    contas.defineIndice(QStringLiteral("Descricao"));
    // A range with the same branch at both ends keeps only l.filial's accounts, listed in the
    // order of the Descricao index.
    contas.defineFaixa({l.filial}, {l.filial});
    if (contas.abre())
        for (contas.primeiro(); !contas.fim(); contas.proximo())
            cbxConta->addItem(contas.texto(QStringLiteral("NOME")), contas.inteiro(QStringLiteral("Cod_Reduz")));
    // If codReduz is not in the list, the combo shows no selection, while the edit still shows the
    // code.
    cbxConta->setCurrentIndex(cbxConta->findData(l.codReduz));
    edtConta->setText(QString::number(l.codReduz));
    edtHistorico->setText(l.historico);
    // Any value other than "1" shows DEBITO.
    cbxDebCred->setCurrentIndex(l.dC == QLatin1String("1") ? 1 : 0);
    edtConta->setFocus();
}

void TfoLancaContabil::executa(LancamentoContabil& l, BaseDados& base)
{
    prepara(l, base);
    exec();
    // Clearing m_l stops the handlers from writing into an entry the caller may no longer hold.
    m_l = nullptr;
}

void TfoLancaContabil::keyPressEvent(QKeyEvent* e)
{
    // Enter moves to the next control, as Tab does.
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && !qobject_cast<QPushButton*>(focusWidget())) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}

JanelaLancaContabil DialogoLancaContabil()
{
    return [](LancamentoContabil& l) {
        TfoLancaContabil dlg;
        dlg.executa(l, BaseLoteContabil(BaseDados::Norvel()));
    };
}
