#include "collection/ui/TFoRelDupliEnviBanco.h"
#include "core/ui/DialogosQt.h"

#include "collection/ui/FormularioArquivoBanco.h"
#include "collection/remittance/ListagemRemessa.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoRelDupliEnviBanco);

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
    m_form = new FormularioArquivoBanco(this, {.data = QStringLiteral("Data da Baixa")});
    DBLookupComboBox1 = m_form->conta;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    meData_Grav = m_form->data;
    meData_Grav->setObjectName(QStringLiteral("meData_Grav"));
    meNome_Arq = m_form->arquivo;
    meNome_Arq->setObjectName(QStringLiteral("meNome_Arq"));
    BtnOk = m_form->ok;
    BtnCancelar = m_form->cancela;
    m_form->dispoe();
    m_form->encadeiaTab({}, {});
    m_form->defineSugestao(&::SugereNomeListagemRemessa);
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
    m_form->abre(QStringLiteral("ABREV"));
}

void TFoRelDupliEnviBanco::SugereNomeListagemRemessa()
{
    m_form->propoe();
}

void TFoRelDupliEnviBanco::OkClick()
{
    ContaBanco c;
    if (!m_form->contaOuAvisa(&c))
        return;
    m_form->escolheArquivo(DialogoAbrir()(this, meNome_Arq->text().trimmed()));
    if (ImprimeListagemRemessa(meNome_Arq->text().trimmed(), c))
        close();
}
