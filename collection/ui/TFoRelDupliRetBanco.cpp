#include "collection/ui/TFoRelDupliRetBanco.h"
#include "core/ui/DialogosQt.h"

#include "collection/ui/FormularioArquivoBanco.h"
#include "collection/accounts/ContasBancarias.h"
#include "collection/returns/ListagemRetorno.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "collection/EdicoesCobranca.h"

#include <QCheckBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoRelDupliRetBanco);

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
    m_form = new FormularioArquivoBanco(this, {.data = QStringLiteral("Data do Retorno")});
    DBLookupComboBox1 = m_form->conta;
    meData_Ret = m_form->data;
    meNome_Arq = m_form->arquivo;
    cbNomeOcorrencias = new QCheckBox(QStringLiteral("Imprimir nome das ocorrencias"), this);
    cbNomeOcorrencias->setChecked(Sessao().EdicaoFilial == EdicaoNomesOcorrencias);
    BtnOk = m_form->ok;
    BtnCancelar = m_form->cancela;
    m_form->linhas->addRow(QString(), cbNomeOcorrencias);
    m_form->dispoe();
    m_form->encadeiaTab({}, {cbNomeOcorrencias});
    m_form->defineSugestao(&::SugereNomeListagemRetorno);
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
    m_form->abre(QStringLiteral("NOME"));
}

void TFoRelDupliRetBanco::SugereNomeListagemRetorno()
{
    m_form->propoe();
}

void TFoRelDupliRetBanco::OkClick()
{
    ContaBanco c;
    if (!m_form->contaOuAvisa(&c))
        return;
    const QString proposto = QDir(m_pasta).filePath(meNome_Arq->text().trimmed());
    if (const std::optional<QString> nome = m_form->escolheArquivo(DialogoAbrir()(this, proposto)))
        m_pasta = QFileInfo(*nome).absolutePath();
    if (ImprimeListagemRetorno(meNome_Arq->text().trimmed(), c, cbNomeOcorrencias->isChecked())
        && Sessao().EdicaoFilial != EdicaoJanelaFicaAberta)
        close();
}
