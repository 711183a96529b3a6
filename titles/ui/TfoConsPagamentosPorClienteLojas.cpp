#include "titles/ui/TfoConsPagamentosPorClienteLojas.h"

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

#include "core/UniaoLojas.h"

XEVA_REGISTRA_JANELA(TfoConsPagamentosPorClienteLojas);

TfoConsPagamentosPorClienteLojas::TfoConsPagamentosPorClienteLojas(QWidget* pai) : JanelaConsultaTitulos(pai)
{
    setObjectName(QStringLiteral("foConsPagamentosPorClienteLojas"));
    setWindowTitle(QStringLiteral("Consulta Pagamentos por Cliente por Loja"));
    cbxPrimeiro = new QComboBox(this);
    cbxPrimeiro->setMinimumWidth(300);
    edtDe = CampoData(this, QStringLiteral("edtDe"));
    edtAte = CampoData(this, QStringLiteral("edtAte"));
    btnOk = new QPushButton(QStringLiteral("Iniciar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    modelo = new ModeloLinhasConsulta({{QStringLiteral("Loja"), QStringLiteral("LOJA")},
                                       {QStringLiteral("Duplicata"), QStringLiteral("DUPLICATA")},
                                       {QStringLiteral("Emissão"), QStringLiteral("DATA_ENT"), ColunaLinhas::Data},
                                       {QStringLiteral("Pagamento"), QStringLiteral("DATA_PAG"), ColunaLinhas::Data},
                                       {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro}},
                                      this);
    grade = CriaGradeLeitura(this, modelo);
    edtTotal = new QLineEdit(this);
    edtTotal->setReadOnly(true);
    edtTotal->setAlignment(Qt::AlignRight);
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente"), this), 0, 0);
    topo->addWidget(cbxPrimeiro, 0, 1, 1, 4);
    topo->addWidget(new QLabel(QStringLiteral(" Periodo "), this), 1, 0);
    topo->addWidget(edtDe, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("A"), this), 1, 2);
    topo->addWidget(edtAte, 1, 3);
    auto* bot = new QHBoxLayout;
    bot->addWidget(btnOk);
    bot->addWidget(btnFechar);
    topo->addLayout(bot, 1, 4);
    auto* baixo = linhaADireita({new QLabel(QStringLiteral("Total"), this), edtTotal});
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(grade, 1);
    v->addLayout(baixo);
    resize(600, 420);
    auto limpa = [this] {
        modelo->define({});
        edtTotal->setText(FormataValorN(Dinheiro(), 12).trimmed());
    };
    connect(cbxPrimeiro, &QComboBox::activated, this, limpa);
    connect(edtDe, &QLineEdit::textEdited, this, limpa);
    connect(edtAte, &QLineEdit::textEdited, this, limpa);
    connect(btnOk, &QPushButton::clicked, this, &TfoConsPagamentosPorClienteLojas::executa);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(cbxPrimeiro, edtDe);
    setTabOrder(edtDe, edtAte);
    setTabOrder(edtAte, btnOk);
    setTabOrder(btnOk, btnFechar);
}

void TfoConsPagamentosPorClienteLojas::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (cbxPrimeiro->count() == 0 && BaseDados::Norvel().garanteDeclarada(QStringLiteral("Clifor.DB"))) {
        Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor ORDER BY NOME"));
        if (q.executa())
            while (q.proximo())
                cbxPrimeiro->addItem(q.texto(QStringLiteral("NOME")), q.inteiro(QStringLiteral("Cod_Clifor")));
    }
    cbxPrimeiro->setFocus();
}

bool TfoConsPagamentosPorClienteLojas::executa()
{
    QDate de, ate;
    if (!lePeriodo(&de, &ate))
        return false;
    const DadosSessao& s = Sessao();
    QList<QVariantMap> linhas;
    TmpValores tmp;
    QString erro;
    const bool ok = ConsultaPagamentosLojas(LojasDaEmpresa(s), s.CodigoFilial, s.SistemaAtual,
                                            cbxPrimeiro->currentData().toLongLong(), de, ate, &linhas, &tmp, &erro);
    modelo->define(linhas);
    edtTotal->setText(FormataValorN(tmp.valor(1), 12).trimmed());
    if (!ok)
        Dialogo().erro(erro);
    return ok;
}
