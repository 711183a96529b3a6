#include "collection/ui/JanelasListagemPagar.h"

#include "collection/payables/ListagemPagar.h"
#include "core/RegistroJanelas.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelDupliRetBancoPag);
XEVA_REGISTRA_JANELA(TFoRelDupliRemBancoPag);

std::function<std::optional<QString>(QWidget*)>& JanelaListagemPagar::DialogoAbrir()
{
    static std::function<std::optional<QString>(QWidget*)> f = [](QWidget* pai) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QString(), QDir::homePath());
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

JanelaListagemPagar::JanelaListagemPagar(QWidget* pai, const char* nome, const QString& titulo, bool (*imprime)(const QString&),
                                         bool libera)
    : QWidget(pai, Qt::Window), m_imprime(imprime)
{
    setObjectName(QString::fromLatin1(nome));
    // The return listing is only hidden on close and shown again by the menu.
    if (libera)
        setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    meNome_Arq = new QLineEdit(this);
    meNome_Arq->setObjectName(QStringLiteral("meNome_Arq"));
    Button1 = new QPushButton(QStringLiteral("Localizar arquivo"), this);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCalcelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(meNome_Arq, 1);
    arquivo->addWidget(Button1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Arquivo"), arquivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCalcelar);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addStretch();
    l->addLayout(botoes);
    setTabOrder(meNome_Arq, Button1);
    setTabOrder(Button1, BtnOk);
    setTabOrder(BtnOk, BtnCalcelar);
    connect(Button1, &QPushButton::clicked, this, [this] {
        if (const auto nome = DialogoAbrir()(this))
            meNome_Arq->setText(*nome);
    });
    connect(BtnOk, &QPushButton::clicked, this, &JanelaListagemPagar::BtnOkClick);
    connect(BtnCalcelar, &QPushButton::clicked, this, &QWidget::close);
    resize(480, 120);
}

void JanelaListagemPagar::BtnOkClick()
{
    if (m_imprime(meNome_Arq->text().trimmed()))
        close();
}

TFoRelDupliRetBancoPag::TFoRelDupliRetBancoPag(QWidget* pai)
    : JanelaListagemPagar(pai, "FoRelDupliRetBancoPag", QStringLiteral("Relacao de Duplicatas Retornadas do Banco"),
                          &ImprimeListagemRetornoPagar, false)
{
}

TFoRelDupliRemBancoPag::TFoRelDupliRemBancoPag(QWidget* pai)
    : JanelaListagemPagar(pai, "FoRelDupliRemBancoPag", QStringLiteral("Duplicatas remetidas ao banco"), &ImprimeListagemRemessaPagar,
                          true)
{
}
