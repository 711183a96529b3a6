#include "collection/ui/TFoRelDupliEnviBanco.h"
#include "core/ui/DialogosQt.h"

#include "collection/ui/ContasCobranca.h"
#include "collection/remittance/ListagemRemessa.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelDupliEnviBanco);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
}

std::function<std::optional<QString>(QWidget*, const QString&)>& TFoRelDupliEnviBanco::DialogoAbrir()
{
    static std::function<std::optional<QString>(QWidget*, const QString&)> f =
        [](QWidget* pai, const QString& proposto) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QStringLiteral("Abrir arquivo em"), NaPastaRaizDialogo(proposto));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

TFoRelDupliEnviBanco::TFoRelDupliEnviBanco(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoRelDupliEnviBanco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relacao de Duplicatas Enviadas ao  Banco"));
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    meData_Grav = new QLineEdit(this);
    meData_Grav->setObjectName(QStringLiteral("meData_Grav"));
    meData_Grav->setInputMask(QStringLiteral("99/99/9999;_"));
    meNome_Arq = new QLineEdit(this);
    meNome_Arq->setObjectName(QStringLiteral("meNome_Arq"));
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cod. Banco"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Data da Baixa"), meData_Grav);
    form->addRow(QStringLiteral("Nome Arquivo"), meNome_Arq);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    QWidget* ordem[] = {DBLookupComboBox1, meData_Grav, meNome_Arq, BtnOk, BtnCancelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TFoRelDupliEnviBanco::SugereNomeListagemRemessa);
    connect(meData_Grav, &QLineEdit::editingFinished, this, &TFoRelDupliEnviBanco::SugereNomeListagemRemessa);
    connect(BtnOk, &QPushButton::clicked, this, &TFoRelDupliEnviBanco::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(420, 160);
}

void TFoRelDupliEnviBanco::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    PreencheContasComArquivo(DBLookupComboBox1, QStringLiteral("ABREV"));
    meData_Grav->setText(QDate::currentDate().toString(kFormatoData));
    DBLookupComboBox1->setFocus();
}

void TFoRelDupliEnviBanco::SugereNomeListagemRemessa()
{
    if (const auto nome = NomeSugeridoConta(DBLookupComboBox1, meData_Grav->text(), &::SugereNomeListagemRemessa))
        meNome_Arq->setText(*nome);
}

void TFoRelDupliEnviBanco::OkClick()
{
    ContaBanco c;
    if (!ContaEscolhidaOuAvisa(DBLookupComboBox1, &c))
        return;
    if (const std::optional<QString> nome = DialogoAbrir()(this, meNome_Arq->text().trimmed()))
        meNome_Arq->setText(*nome);
    if (ImprimeListagemRemessa(meNome_Arq->text().trimmed(), c))
        close();
}
