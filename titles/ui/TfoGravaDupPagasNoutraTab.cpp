/*
 * Moves paid titles dated before a typed date from the Norvel base into another base, which is
 * found by its folder name through BaseDados::daPasta. GravaDuplicatasPagasOutraTabela does the
 * move, returns a negative count on failure, and fills a list of titles it did not move. That list
 * is then passed to avisaNaoMovidas. The window stays open afterwards.
 */
#include "titles/ui/TfoGravaDupPagasNoutraTab.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/GeraChaveDois.h"
#include "titles/UtilitariosDuplicatas.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoGravaDupPagasNoutraTab);

TfoGravaDupPagasNoutraTab::TfoGravaDupPagasNoutraTab(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foGravaDupPagasNoutraTab"));
    setWindowTitle(QStringLiteral("Grava duplicatas pagas em outra tabela"));
    edtData = new QLineEdit(this);
    // The mask's dd.MM.yyyy layout matches the parse format in executa. Positions left unfilled
    // keep "_", so an incomplete date fails to parse.
    edtData->setInputMask(QStringLiteral("99.99.9999;_"));
    edtData->setMaximumWidth(100);
    // A folder in the stored Windows form ("C:\NORVEL\ARQUIVO"): a folder of the data root on SQLite,
    // a schema on PostgreSQL.
    edtPasta = new QLineEdit(this);
    progresso = new QProgressBar(this);
    btnOk = new QPushButton(QStringLiteral("Iniciar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Com data menor que"), this), 0, 0);
    g->addWidget(edtData, 0, 1);
    g->addWidget(new QLabel(QStringLiteral("Pasta para gravar"), this), 1, 0);
    g->addWidget(edtPasta, 1, 1);
    auto* b = linhaADireita({btnOk, btnFechar});
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addWidget(progresso);
    v->addLayout(b);
    resize(460, 160);
    connect(btnOk, &QPushButton::clicked, this, &TfoGravaDupPagasNoutraTab::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
}

bool TfoGravaDupPagasNoutraTab::executa()
{
    // For example, "31.12.2020" parses to a valid date, while "3_.12.2020" is invalid and brings
    // up the message.
    const QDate antes = QDate::fromString(edtData->text(), QStringLiteral("dd.MM.yyyy"));
    if (!antes.isValid()) {
        Dialogo().erro(QStringLiteral("'") + edtData->text() + QStringLiteral("' não é uma data válida"));
        return false;
    }
    QString erro;
    // A null result means the folder could not be opened, and erro holds the reason.
    BaseDados* destino = BaseDados::daPasta(edtPasta->text().trimmed(), &erro);
    if (!destino) {
        Dialogo().erro(erro);
        return false;
    }
    // Pointer identity with the current base stops titles from being moved into the base they come
    // from.
    if (destino == &BaseDados::Norvel()) {
        Dialogo().erro(QStringLiteral("Escolha uma pasta diferente da empresa atual."));
        return false;
    }
    QStringList nao;
    btnOk->setEnabled(false);
    const int n = GravaDuplicatasPagasOutraTabela(BaseDados::Norvel(), *destino, antes, &nao, &erro);
    btnOk->setEnabled(true);
    // A negative n means failure. Otherwise, the list of titles that were not moved is passed on,
    // whether or not it is empty.
    if (n < 0)
        Dialogo().erro(erro);
    else
        avisaNaoMovidas(nao);
    // Focus goes to Fechar, and the window stays open after the move.
    btnFechar->setFocus();
    return n >= 0;
}
