#include "titles/ui/TfoConsTransfIcms.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/ConsultasDuplicatas.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoConsTransfIcms);

TfoConsTransfIcms::TfoConsTransfIcms(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foConsTransfIcms"));
    setWindowTitle(QStringLiteral("Total Transf. Icms Por Cliente"));
    edtDe = CampoData(this, QStringLiteral("edtDe"));
    edtAte = CampoData(this, QStringLiteral("edtAte"));
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    modelo = new ModeloLinhasConsulta({{QStringLiteral("CODIGO"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                                       {QStringLiteral("NOME"), QStringLiteral("NOME")},
                                       {QStringLiteral("TOTAL"), QStringLiteral("TOTAL"), ColunaLinhas::Dinheiro}},
                                      this);
    grade = CriaGradeLeitura(this, modelo);
    grade->setColumnWidth(1, 280);
    edtTotal = new QLineEdit(this);
    edtTotal->setReadOnly(true);
    edtTotal->setAlignment(Qt::AlignRight);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("De"), this));
    topo->addWidget(edtDe);
    topo->addWidget(new QLabel(QStringLiteral("A"), this));
    topo->addWidget(edtAte);
    topo->addStretch();
    topo->addWidget(btnOk);
    topo->addWidget(btnFechar);
    auto* baixo = linhaADireita({new QLabel(QStringLiteral("Total"), this), edtTotal});
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade, 1);
    v->addLayout(baixo);
    resize(560, 420);
    connect(btnOk, &QPushButton::clicked, this, &TfoConsTransfIcms::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(edtDe, edtAte);
    setTabOrder(edtAte, btnOk);
    setTabOrder(btnOk, btnFechar);
}

void TfoConsTransfIcms::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    edtDe->setFocus();
}

bool TfoConsTransfIcms::executa()
{
    QDate de, ate;
    if (!lePeriodo(&de, &ate))
        return false;
    QList<TotalCliente> l;
    Dinheiro total;
    QString erro;
    if (!ConsultaTransfIcms(BaseDados::Norvel(), Sessao().CodigoFilial, de, ate, &l, &total, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    QList<QVariantMap> linhas;
    for (const TotalCliente& t : std::as_const(l))
        linhas << QVariantMap{{QStringLiteral("COD_CLIFOR"), t.codClifor},
                              {QStringLiteral("NOME"), t.nome},
                              {QStringLiteral("TOTAL"), t.total.paraVariant()}};
    modelo->define(linhas);
    edtTotal->setText(FormataValorN(total, 12).trimmed());
    return true;
}
