#include "factoring/ui/TFoImprContrato.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "factoring/ui/GradeAditivos.h"
#include "factoring/ContratoTexto.h"
#include "factoring/EdicoesFactoring.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoImprContrato);

TFoImprContrato::TFoImprContrato(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("TFoImprContrato"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Impressão de Contratos"));
    resize(640, 620);
    auto* v = new QVBoxLayout(this);
    grade = CriaGradeAditivos(this);
    v->addWidget(grade, 1);

    QList<QWidget*> ordem{grade};
    auto* debitos = new QGroupBox(QStringLiteral("Outros Débitos"), this);
    auto* g = new QGridLayout(debitos);
    for (int i = 0; i < 10; ++i) {
        g->addWidget(new QLabel(QStringLiteral("Histórico %1").arg(i + 1), debitos), i, 0);
        edHistorico[i] = new QLineEdit(debitos);
        edHistorico[i]->setMaxLength(52);
        g->addWidget(edHistorico[i], i, 1);
        g->addWidget(new QLabel(QStringLiteral("Valor"), debitos), i, 2);
        edValor[i] = new QLineEdit(debitos);
        edValor[i]->setAlignment(Qt::AlignRight);
        edValor[i]->setMaximumWidth(110);
        g->addWidget(edValor[i], i, 3);
        ordem << edHistorico[i] << edValor[i];
    }
    g->setColumnStretch(1, 1);
    v->addWidget(debitos);

    grupoTermo = new QGroupBox(QStringLiteral("Termo de Aditivo"), this);
    auto* gt = new QGridLayout(grupoTermo);
    auto campo = [&](const QString& rotulo, int l, int c, int tamanho) {
        gt->addWidget(new QLabel(rotulo, grupoTermo), l, c);
        auto* e = new QLineEdit(grupoTermo);
        e->setMaxLength(tamanho);
        gt->addWidget(e, l, c + 1);
        ordem << e;
        return e;
    };
    edDataCredito = campo(QStringLiteral("Data Crédito"), 0, 0, 10);
    edDataCredito->setInputMask(QStringLiteral("99/99/9999;_"));
    edCheques = campo(QStringLiteral("Cheque(s)"), 0, 2, 40);
    edBanco = campo(QStringLiteral("Banco"), 1, 0, 30);
    edAgencia = campo(QStringLiteral("Agência"), 1, 2, 10);
    edConta = campo(QStringLiteral("Conta"), 2, 0, 15);
    gt->setColumnStretch(1, 1);
    gt->setColumnStretch(3, 1);
    v->addWidget(grupoTermo);

    auto* b = new QHBoxLayout;
    b->addWidget(new QLabel(QStringLiteral("Quant.Cópias"), this));
    edCopias = CriaCampoCopias(this);
    b->addWidget(edCopias);
    ordem << edCopias;
    b->addStretch();
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    b->addWidget(btnOk);
    b->addWidget(btnCancelar);
    v->addLayout(b);
    EncadeiaTab(ordem, {btnOk, btnCancelar});
    for (QWidget* w : ordem)
        if (w != grade)
            w->installEventFilter(this);
    connect(btnOk, &QPushButton::clicked, this, &TFoImprContrato::imprime);
    connect(btnCancelar, &QPushButton::clicked, this, &QWidget::close);
    carrega();
}

void TFoImprContrato::carrega() { CarregaGradeAditivos(grade, Sessao().CodigoFilial); }

void TFoImprContrato::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (!m_restaurado) {
        RestauraPosicaoForm(objectName(), this);
        m_restaurado = true;
    }
    grupoTermo->setVisible(EdicaoSimples(Sessao().EdicaoFilial));
    carrega();
    grade->setFocus();
}

bool TFoImprContrato::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

PedidoContrato TFoImprContrato::pedido() const
{
    PedidoContrato p;
    p.filial = Sessao().CodigoFilial;
    p.edicao = Sessao().EdicaoFilial;
    p.codAditiv = AditivoDaGrade(grade);
    p.copias = std::max(1, edCopias->text().toInt());
    for (int i = 0; i < 10; ++i)
        p.debitos << DebitoContrato{edHistorico[i]->text(), Dinheiro::deTexto(edValor[i]->text())};
    // An empty date box is an empty date.
    p.dataCredito = edDataCredito->text() == QStringLiteral("//") ? QString() : edDataCredito->text();
    p.banco = edBanco->text();
    p.agencia = edAgencia->text();
    p.conta = edConta->text();
    p.cheques = edCheques->text();
    return p;
}

void TFoImprContrato::imprime()
{
    for (QLineEdit* e : edValor) {
        bool ok = true;
        if (!e->text().trimmed().isEmpty())
            Dinheiro::deTexto(e->text(), &ok);
        if (!ok) {
            Dialogo().mensagem(QStringLiteral("Valor inválido: ") + e->text());
            e->setFocus();
            return;
        }
    }
    const PedidoContrato p = pedido();
    if (p.codAditiv.isEmpty())
        return;
    ImprimeContrato(BaseDados::Norvel(), p);
    grade->setFocus();
}
