#include "registries/ui/TfoExcluiClientesDuplos.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "registries/UtilitariosClifor.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoExcluiClientesDuplos);

TfoExcluiClientesDuplos::TfoExcluiClientesDuplos(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("foExcluiClientesDuplos"));
    setWindowTitle(QStringLiteral("Exclusão de Clientes Duplos"));
    setAttribute(Qt::WA_DeleteOnClose);
    auto* v = new QVBoxLayout(this);
    m_modelo = new QStandardItemModel(0, 5, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Nome"), QStringLiteral("Endereço"),
                                         QStringLiteral("Cidade"), QStringLiteral("Ult.Compra")});
    Grade = CriaGradeLeitura(this, m_modelo);
    Grade->setObjectName(QStringLiteral("GradeDuplos"));
    Grade->setSelectionMode(QAbstractItemView::SingleSelection);
    for (auto [col, largura] : {std::pair{0, 70}, {1, 260}, {2, 240}, {3, 150}, {4, 85}})
        Grade->setColumnWidth(col, largura);
    v->addWidget(Grade, 1);
    auto* h = new QHBoxLayout;
    h->addStretch();
    for (const char* t : {"Processar", "Próximo", "Fechar"}) {
        auto* b = new QPushButton(QString::fromUtf8(t), this);
        h->addWidget(b);
        m_botoes << b;
    }
    v->addLayout(h);
    connect(m_botoes.at(0), &QPushButton::clicked, this, &TfoExcluiClientesDuplos::ProcessarClick);
    connect(m_botoes.at(1), &QPushButton::clicked, this, &TfoExcluiClientesDuplos::ProximoClick);
    connect(m_botoes.at(2), &QPushButton::clicked, this, &QWidget::close);
    EncadeiaTab({Grade}, m_botoes);
    setFixedSize(900, 420);

    QString erro;
    m_nomes = NomesDuplosPendentes(BaseDados::Norvel(), &erro);
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    carregaGrade();
}

QPushButton* TfoExcluiClientesDuplos::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TfoExcluiClientesDuplos::carregaGrade()
{
    m_modelo->setRowCount(0);
    const bool fim = m_posicao >= m_nomes.size();
    for (QPushButton* b : {m_botoes.at(0), m_botoes.at(1)})
        b->setEnabled(!fim);
    if (fim)
        return;
    QString erro;
    for (const RegistroDuplo& r : RegistrosDuplos(BaseDados::Norvel(), m_nomes.at(m_posicao), &erro)) {
        QList<QStandardItem*> linha{new QStandardItem(QString::number(r.codigo)), new QStandardItem(r.nome),
                                    new QStandardItem(r.endereco), new QStandardItem(r.cidade),
                                    new QStandardItem(r.ultimaCompra.toString(QStringLiteral("dd/MM/yyyy")))};
        linha.first()->setData(r.filial, Qt::UserRole);
        linha.first()->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_modelo->appendRow(linha);
    }
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    if (m_modelo->rowCount() > 0)
        Grade->selectRow(0);
    Grade->setFocus();
}

void TfoExcluiClientesDuplos::ProximoClick()
{
    if (m_posicao < m_nomes.size())
        ++m_posicao;
    carregaGrade();
}

void TfoExcluiClientesDuplos::ProcessarClick()
{
    const QModelIndex i = Grade->currentIndex();
    if (m_posicao >= m_nomes.size() || !i.isValid())
        return;
    const QStandardItem* cod = m_modelo->item(i.row(), 0);
    if (!UneClientesDuplos(BaseDados::Norvel(), m_nomes.at(m_posicao), cod->data(Qt::UserRole).toInt(), cod->text().toInt(),
                           PastasUniaoDuplos(Sessao())))
        return;  // the name stays current: a second "Processar" finishes it
    ++m_posicao;
    carregaGrade();
}
