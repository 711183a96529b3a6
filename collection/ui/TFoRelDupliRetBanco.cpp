#include "collection/ui/TFoRelDupliRetBanco.h"
#include "core/ui/DialogosQt.h"

#include "collection/ui/ContasCobranca.h"
#include "collection/accounts/ContasBancarias.h"
#include "collection/returns/ListagemRetorno.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoRelDupliRetBanco);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");
constexpr int EdicaoNomesOcorrencias = 95;
constexpr int EdicaoJanelaFicaAberta = 191;
}  // namespace

std::function<std::optional<QString>(QWidget*, const QString&)>& TFoRelDupliRetBanco::DialogoAbrir()
{
    static std::function<std::optional<QString>(QWidget*, const QString&)> f =
        [](QWidget* pai, const QString& proposto) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QStringLiteral("Abrir arquivo em"), proposto, QStringLiteral("*.RET"));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

TFoRelDupliRetBanco::TFoRelDupliRetBanco(QWidget* pai) : QWidget(pai, Qt::Window), m_pasta(PastaRaizDialogo())
{
    setObjectName(QStringLiteral("FoRelDupliRetBanco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relacao de Duplicatas Retornadas do Banco"));
    DBLookupComboBox1 = new QComboBox(this);
    meData_Ret = new QLineEdit(this);
    meData_Ret->setInputMask(QStringLiteral("99/99/9999;_"));
    meNome_Arq = new QLineEdit(this);
    cbNomeOcorrencias = new QCheckBox(QStringLiteral("Imprimir nome das ocorrencias"), this);
    cbNomeOcorrencias->setChecked(Sessao().EdicaoFilial == EdicaoNomesOcorrencias);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cod. Banco"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Data do Retorno"), meData_Ret);
    form->addRow(QStringLiteral("Nome Arquivo"), meNome_Arq);
    form->addRow(QString(), cbNomeOcorrencias);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    QWidget* ordem[] = {DBLookupComboBox1, meData_Ret, meNome_Arq, cbNomeOcorrencias, BtnOk, BtnCancelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TFoRelDupliRetBanco::SugereNomeListagemRetorno);
    connect(meData_Ret, &QLineEdit::editingFinished, this, &TFoRelDupliRetBanco::SugereNomeListagemRetorno);
    connect(BtnOk, &QPushButton::clicked, this, &TFoRelDupliRetBanco::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(440, 180);
}

void TFoRelDupliRetBanco::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    PreencheContasComArquivo(DBLookupComboBox1, QStringLiteral("NOME"));
    meData_Ret->setText(QDate::currentDate().toString(kFormatoData));
    DBLookupComboBox1->setFocus();
}

void TFoRelDupliRetBanco::SugereNomeListagemRetorno()
{
    if (const auto nome = NomeSugeridoConta(DBLookupComboBox1, meData_Ret->text(), &::SugereNomeListagemRetorno))
        meNome_Arq->setText(*nome);
}

void TFoRelDupliRetBanco::OkClick()
{
    ContaBanco c;
    if (!ContaEscolhidaOuAvisa(DBLookupComboBox1, &c))
        return;
    if (const std::optional<QString> nome = DialogoAbrir()(this, QDir(m_pasta).filePath(meNome_Arq->text().trimmed()))) {
        meNome_Arq->setText(*nome);
        m_pasta = QFileInfo(*nome).absolutePath();
    }
    if (ImprimeListagemRetorno(meNome_Arq->text().trimmed(), c, cbNomeOcorrencias->isChecked())
        && Sessao().EdicaoFilial != EdicaoJanelaFicaAberta)
        close();
}
