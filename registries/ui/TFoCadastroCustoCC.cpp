/*
 * Register window for the cost centers in Custocc.DB, with the edit panel hidden and a Pesquisar
 * group under the grid. Choosing Codigo or Descrição reorders the table, and typing jumps to the
 * next matching row in that order. Both do nothing while a row is being edited, and the group is
 * hidden during edits and shown again on the next row change.
 */
#include "registries/ui/TFoCadastroCustoCC.h"

#include "core/RegistroJanelas.h"
#include "registries/Registros.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>

XEVA_REGISTRA_JANELA(TFoCadastroCustoCC);

TFoCadastroCustoCC::TFoCadastroCustoCC(QWidget* pai)
    : JanelaCadastro(QStringLiteral("FoCadastroCustoCC"), QStringLiteral("Cadastro de Centros de Custo"),
                     QStringLiteral("Custocc.DB"), pai)
{
    campoFoco = QStringLiteral("NOME_CC");
    ocultaPainel = true;
    // The table starts ordered by name, but the search choice starts blank and ordena maps blank
    // to the code order, so the first search or choice reorders by code.
    tabela().defineIndice(QStringLiteral("Nome"));
    coluna(QStringLiteral("Cod_CCusto"), QStringLiteral("Codigo"), 70);
    coluna(QStringLiteral("NOME_CC"), QStringLiteral("Descrição"), 300);
    campoTexto(QStringLiteral("Descrição"), QStringLiteral("NOME_CC"), 40);

    m_pesquisa = new QGroupBox(QStringLiteral("Pesquisar"), this);
    auto* f = new QFormLayout(m_pesquisa);
    m_pesquisarEm = new QComboBox(m_pesquisa);
    m_pesquisarEm->setObjectName(QStringLiteral("PesquisarEm"));
    m_pesquisarEm->addItems({QStringLiteral("Codigo"), QStringLiteral("Descrição")});
    m_texto = new QLineEdit(m_pesquisa);
    m_texto->setObjectName(QStringLiteral("EditPesquisa"));
    f->addRow(QStringLiteral("Pesquisar Em"), m_pesquisarEm);
    f->addRow(QString(), m_texto);
    adicionaAbaixoGrade(m_pesquisa);
    // Cleared before the handler below is connected, so it triggers no reload.
    m_pesquisarEm->setCurrentIndex(-1);
    connect(m_pesquisarEm, &QComboBox::currentIndexChanged, this, [this] {
        if (editando())
            return;
        ordena();
        recarrega();
    });
    // textEdited fires only on typing, not on programmatic setText.
    connect(m_texto, &QLineEdit::textEdited, this, &TFoCadastroCustoCC::pesquisa);
    monta();
    resize(460, 460);
}

void TFoCadastroCustoCC::ordena()
{
    // "Descrição" orders by name; "Codigo" or no choice by code.
    const QString indice = m_pesquisarEm->currentIndex() == 1 ? QStringLiteral("Nome") : QString();
    // The table is reopened only when the index changes or the table is closed.
    if (tabela().indice() == indice && tabela().aberta())
        return;
    tabela().fecha();
    tabela().defineIndice(indice);
    tabela().abre();
}

void TFoCadastroCustoCC::pesquisa(const QString& texto)
{
    if (texto.isEmpty() || editando())
        return;
    ordena();
    if (m_pesquisarEm->currentIndex() == 1)
        tabela().procuraProxima({texto});
    else
        tabela().procuraProxima({texto.toLongLong()});
    recarrega();
}

void TFoCadastroCustoCC::aoEditar()
{
    m_pesquisa->hide();
}

void TFoCadastroCustoCC::aoMudarLinha()
{
    if (!editando())
        m_pesquisa->show();
}

bool TFoCadastroCustoCC::inclui()
{
    return IncluiCustoCC(tabela());
}

bool TFoCadastroCustoCC::grava()
{
    return GravaCustoCC(tabela(), m_modo);
}

bool TFoCadastroCustoCC::exclui()
{
    return ExcluiCustoCC(tabela());
}
