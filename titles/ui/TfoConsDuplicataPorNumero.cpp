#include "titles/ui/TfoConsDuplicataPorNumero.h"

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

XEVA_REGISTRA_JANELA(TfoConsDuplicataPorNumero);

TfoConsDuplicataPorNumero::TfoConsDuplicataPorNumero(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foConsDuplicataPorNumero"));
    setWindowTitle(QStringLiteral("Consulta duplicata"));
    edtCodigo = new QLineEdit(this);
    edtCodigo->setMaxLength(10);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    modelo = new ModeloLinhasConsulta({{QStringLiteral("Codigo"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                                       {QStringLiteral("Nome"), QStringLiteral("NOMECLI")},
                                       {QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},
                                       {QStringLiteral("Dt Entrada"), QStringLiteral("DATA_ENT"), ColunaLinhas::Data},
                                       {QStringLiteral("Nota Fiscal"), QStringLiteral("NOTA"), ColunaLinhas::Inteiro},
                                       {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                       {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data}},
                                      this);
    grade = CriaGradeLeitura(this, modelo);
    grade->setColumnWidth(1, 220);
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Numero"), this));
    topo->addWidget(edtCodigo);
    topo->addStretch();
    topo->addWidget(btnOk);
    topo->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade, 1);
    resize(700, 360);
    connect(btnOk, &QPushButton::clicked, this, &TfoConsDuplicataPorNumero::executa);
    connect(edtCodigo, &QLineEdit::returnPressed, this, &TfoConsDuplicataPorNumero::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(edtCodigo, btnOk);
    setTabOrder(btnOk, btnFechar);
    RestauraPosicaoForm(objectName(), this);
}

void TfoConsDuplicataPorNumero::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    edtCodigo->setFocus();
}

bool TfoConsDuplicataPorNumero::executa()
{
    QList<QVariantMap> linhas;
    QString erro;
    const DadosSessao& s = Sessao();
    if (!ConsultaPorNumero(BaseDados::Norvel(), s.CodigoFilial, s.SistemaAtual, edtCodigo->text(), &linhas, &erro)) {
        Dialogo().erro(erro);
        return false;
    }
    modelo->define(linhas);
    return true;
}
