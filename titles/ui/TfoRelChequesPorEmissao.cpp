/*
 * A window that takes an account and an issue-date period and passes them, with the session's
 * branch code, to ImprimeChequesPorEmissao. Both dates start at today, and the account text is
 * trimmed before use. The window closes only when the print call returns true, so a false result
 * keeps the entered values for another try. The widget is deleted when it closes.
 */
#include "titles/ui/TfoRelChequesPorEmissao.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/Rotinas.h"
#include "titles/Cheques.h"

#include <QDate>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelChequesPorEmissao);

TfoRelChequesPorEmissao::TfoRelChequesPorEmissao(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foRelChequesPorEmissao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relação de cheques"));
    m_conta = new QLineEdit(this);
    m_conta->setObjectName(QStringLiteral("Conta"));
    // The account field accepts at most 16 characters.
    m_conta->setMaxLength(16);
    // Each date field gets the same dd/MM/yyyy mask and starts at today, so the default period is
    // a single day.
    auto data = [this](const QString& nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(nome);
        e->setInputMask(QStringLiteral("99/99/9999;_"));
        e->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
        e->setMaximumWidth(100);
        return e;
    };
    m_ini = data(QStringLiteral("EmissaoInicial"));
    m_fim = data(QStringLiteral("EmissaoFinal"));
    auto* periodo = new QHBoxLayout;
    periodo->addWidget(m_ini);
    periodo->addWidget(new QLabel(QStringLiteral("A"), this));
    periodo->addWidget(m_fim);
    periodo->addStretch();
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Conta"), m_conta);
    form->addRow(QStringLiteral("Emissão"), periodo);

    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &TfoRelChequesPorEmissao::OkClick);
    connect(cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    // Five widgets give four setTabOrder calls, from the account field to Cancelar.
    QWidget* tab[] = {m_conta, m_ini, m_fim, ok, cancelar};
    for (size_t i = 1; i < std::size(tab); ++i)
        setTabOrder(tab[i - 1], tab[i]);
}

void TfoRelChequesPorEmissao::OkClick()
{
    // The start date is checked before the end date; the first invalid one takes focus and nothing
    // is printed.
    for (QLineEdit* e : {m_ini, m_fim})
        if (!ValidaData(e->text())) {
            e->setFocus();
            return;
        }
    const QDate ini = QDate::fromString(m_ini->text(), QStringLiteral("dd/MM/yyyy"));
    const QDate fim = QDate::fromString(m_fim->text(), QStringLiteral("dd/MM/yyyy"));
    // An account of only spaces is passed as an empty string after trimming.
    if (ImprimeChequesPorEmissao(BaseDados::Norvel(), Sessao().CodigoFilial, m_conta->text().trimmed(), ini, fim))
        close();
}
