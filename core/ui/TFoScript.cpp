#include "core/ui/TFoScript.h"

#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/RegistroJanelas.h"

#include <QCoreApplication>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoScript);

namespace {
QColor corDoStatus(const QString& status)
{
    if (status == QLatin1String("Er"))
        return Qt::red;
    if (status == QLatin1String("Ok"))
        return Qt::blue;
    return Qt::black;
}

QLabel* legenda(const QString& texto, const QColor& cor, QWidget* pai)
{
    auto* l = new QLabel(texto, pai);
    l->setStyleSheet(QStringLiteral("color: %1; font-weight: bold;").arg(cor.name()));
    return l;
}
}  // namespace

TFoScript::TFoScript(QWidget* pai)
    : QDialog(pai, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_lista(BaseDados::Norvel())
{
    setObjectName(QStringLiteral("TFoScript"));
    setWindowTitle(QStringLiteral("Norvel - Script's de atualização da base de dados :"));
    setAttribute(Qt::WA_DeleteOnClose);

    m_grade = new QTableWidget(0, 5, this);
    m_grade->setHorizontalHeaderLabels({QStringLiteral("Codigo"), QStringLiteral("Descrição"), QStringLiteral("Data"),
                                        QStringLiteral("Tentativa"), QStringLiteral("Status")});
    m_grade->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grade->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grade->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grade->verticalHeader()->hide();
    m_grade->verticalHeader()->setDefaultSectionSize(m_grade->fontMetrics().height() + 6);
    m_grade->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);
    m_grade->setColumnWidth(0, 55);
    m_grade->setColumnWidth(2, 80);
    m_grade->setColumnWidth(3, 80);
    m_grade->setColumnWidth(4, 50);
    m_grade->setContextMenuPolicy(Qt::CustomContextMenu);
    m_menu = new QMenu(this);
    m_menu->addAction(QStringLiteral("Marcar Script como não RODADO"), this, &TFoScript::MarcarNaoRodadoClick);
    connect(m_grade, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_menu->popup(m_grade->viewport()->mapToGlobal(p)); });

    m_script = new QPlainTextEdit(this);
    m_script->setReadOnly(true);
    m_resposta = new QPlainTextEdit(this);
    m_resposta->setReadOnly(true);
    m_progresso = new QProgressBar(this);
    m_progresso->setValue(0);

    m_rodar = new QPushButton(QStringLiteral("Rodar Script's"), this);
    m_marcaOk = new QPushButton(QStringLiteral("Marca OK"), this);
    m_rodarSelecionado = new QPushButton(QStringLiteral("Rodar Script Selecionado"), this);
    m_fechar = new QPushButton(QStringLiteral("Fechar"), this);
    // Only the mandatory run opens this window: leaving waits for its end.
    m_marcaOk->setEnabled(false);
    m_rodarSelecionado->setEnabled(false);
    m_fechar->setEnabled(false);
    m_rodar->setDefault(true);
    connect(m_rodar, &QPushButton::clicked, this, &TFoScript::RodarScriptsClick);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);

    auto* memos = new QGridLayout;
    memos->addWidget(new QLabel(QStringLiteral("Script a ser executado"), this), 0, 0);
    memos->addWidget(new QLabel(QStringLiteral("Resposta do servidor"), this), 0, 1);
    memos->addWidget(m_script, 1, 0);
    memos->addWidget(m_resposta, 1, 1);

    auto* progresso = new QHBoxLayout;
    progresso->addWidget(new QLabel(QStringLiteral("Progresso :"), this));
    progresso->addWidget(m_progresso, 1);

    auto* legendas = new QHBoxLayout;
    legendas->addWidget(legenda(QStringLiteral("Script a ser rodado"), Qt::black, this));
    legendas->addWidget(legenda(QStringLiteral("Script rodado com sucesso"), Qt::blue, this));
    legendas->addWidget(legenda(QStringLiteral("Script não executado : ERRO"), Qt::red, this));
    legendas->addStretch();

    auto* botoes = new QHBoxLayout;
    botoes->addWidget(m_rodar);
    botoes->addWidget(m_marcaOk);
    botoes->addWidget(m_rodarSelecionado);
    botoes->addStretch();
    botoes->addWidget(m_fechar);

    auto* l = new QVBoxLayout(this);
    l->addWidget(m_grade, 4);
    l->addLayout(legendas);
    l->addLayout(memos, 2);
    l->addLayout(progresso);
    l->addLayout(botoes);
    setTabOrder(m_grade, m_rodar);
    setTabOrder(m_rodar, m_fechar);

    QString erro;
    if (!m_lista.carrega(&erro))
        Dialogo().erro(erro);
    m_progresso->setRange(0, m_lista.total());
    preencheGrade();
    connect(m_grade, &QTableWidget::currentCellChanged, this, [this](int linha) { mostraLinha(linha); });
    if (m_grade->rowCount() > 0)
        m_grade->setCurrentCell(0, 0);
    setFixedSize(760, 560);
}

void TFoScript::preencheGrade()
{
    const QList<LinhaScript>& linhas = m_lista.linhas();
    m_grade->setRowCount(int(linhas.size()));
    for (int i = 0; i < linhas.size(); ++i) {
        const LinhaScript& s = linhas[i];
        const QStringList textos{QString::number(s.CodScript), s.DescScriptRes, TextoData(s.DataCadScript),
                                 TextoData(s.DataTentativa), s.Status};
        for (int c = 0; c < textos.size(); ++c) {
            auto* item = m_grade->item(i, c);
            if (!item) {
                item = new QTableWidgetItem;
                m_grade->setItem(i, c, item);
            }
            item->setText(textos[c]);
            item->setForeground(corDoStatus(s.Status));
        }
    }
    mostraAtual();
}

void TFoScript::mostraLinha(int linha)
{
    const QList<LinhaScript>& linhas = m_lista.linhas();
    const bool valida = linha >= 0 && linha < linhas.size();
    m_script->setPlainText(valida ? linhas[linha].SqlScript : QString());
    m_resposta->setPlainText(valida ? linhas[linha].SqlRetorno : QString());
}

void TFoScript::mostraAtual() { mostraLinha(m_grade->currentRow()); }

void TFoScript::RodarScriptsClick()
{
    m_rodar->setEnabled(false);
    m_progresso->setRange(0, m_lista.total());
    m_progresso->setValue(0);
    m_lista.RodaScripts([this](int feitos) {
        m_progresso->setValue(feitos);
        preencheGrade();
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    });
    Dialogo().mensagem(QStringLiteral("Procedimento Concluído!!!"));
    m_fechar->setEnabled(true);
    m_fechar->click();
}

void TFoScript::MarcarNaoRodadoClick()
{
    m_lista.MarcaNaoRodado(m_grade->currentRow());
    preencheGrade();
}

void TFoScript::reject()
{
    // No title-bar buttons and Esc does nothing while "Fechar" is off.
    if (m_fechar->isEnabled())
        QDialog::reject();
}
