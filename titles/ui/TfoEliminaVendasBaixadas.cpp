#include "titles/ui/TfoEliminaVendasBaixadas.h"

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

XEVA_REGISTRA_JANELA(TfoEliminaVendasBaixadas);

TfoEliminaVendasBaixadas::TfoEliminaVendasBaixadas(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foEliminaVendasBaixadas"));
    setWindowTitle(QStringLiteral("Elimina Notas, Duplicatas e Baixas"));
    edtData = CampoData(this, QStringLiteral("edtData"));
    edtN = new QLineEdit(this);
    edtTotal = new QLineEdit(this);
    for (QLineEdit* e : {edtN, edtTotal}) {
        e->setReadOnly(true);
        e->setMaximumWidth(80);
        e->setAlignment(Qt::AlignRight);
    }
    lblEtapa = new QLabel(this);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* obs = new QLabel(QStringLiteral(" Observação : serão eliminadas as notas, duplicatas e baixas totalmente pagas "
                                          "com data de emissão até a data informada. Os dados eliminados são copiados "
                                          "para \\Eliminados."),
                           this);
    obs->setWordWrap(true);
    obs->setFrameShape(QFrame::StyledPanel);
    auto* g = new QGridLayout;
    g->addWidget(new QLabel(QStringLiteral("Eliminar duplicatas c/ data de emissão até"), this), 0, 0);
    g->addWidget(edtData, 0, 1);
    auto* cont = new QHBoxLayout;
    cont->addWidget(edtN);
    cont->addWidget(new QLabel(QStringLiteral("de"), this));
    cont->addWidget(edtTotal);
    cont->addWidget(lblEtapa, 1);
    auto* b = linhaADireita({btnOk, btnFechar});
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(cont);
    v->addWidget(obs);
    v->addLayout(b);
    resize(520, 220);
    connect(btnOk, &QPushButton::clicked, this, &TfoEliminaVendasBaixadas::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(edtData, btnOk);
    setTabOrder(btnOk, btnFechar);
}

bool TfoEliminaVendasBaixadas::executa()
{
    const QDate ate = LeData(edtData);
    if (!ate.isValid())
        return false;
    if (!Dialogo().confirma(QStringLiteral("Confirma Início da Eliminação?"))) {
        btnFechar->setFocus();
        return false;
    }
    QString erro;
    const DadosSessao& s = Sessao();
    BaseDados* arquivo = BaseEliminados(s.DiretorioEmpresa, &erro);
    if (!arquivo) {
        Dialogo().erro(QStringLiteral("Não foi possível criar o arquivo de eliminados: ") + erro);
        return false;
    }
    lblEtapa->setText(QStringLiteral("Notas"));
    ResultadoEliminacao r;
    btnOk->setEnabled(false);
    const bool ok = EliminaVendasBaixadas(BaseDados::Norvel(), *arquivo, s.CodigoFilial, ate, &r, &erro);
    btnOk->setEnabled(true);
    edtN->setText(QString::number(r.duplicatas));
    edtTotal->setText(QString::number(r.notas));
    if (!ok) {
        Dialogo().erro(erro);
        return false;
    }
    avisaNaoMovidas(r.naoMovidas);
    lblEtapa->setText(QStringLiteral("FIM DO PROCESSO."));
    btnFechar->setFocus();
    return true;
}
