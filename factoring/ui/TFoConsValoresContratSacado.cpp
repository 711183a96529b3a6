#include "factoring/ui/TFoConsValoresContratSacado.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/RegistroJanelas.h"
#include "factoring/ConsultasFactoring.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoConsValoresContratSacado);

namespace {
QString texto(const std::optional<Dinheiro>& v) { return v ? FormataValorN(*v, 0).trimmed() : QString(); }
}  // namespace

TFoConsValoresContratSacado::TFoConsValoresContratSacado(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoConsValoresContratSacado"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Consulta Valores do Contratante ou do Sacado"));
    auto* grupo = new QGroupBox(QStringLiteral("Consultar"), this);
    rbSacado = new QRadioButton(QStringLiteral("Sacado"), grupo);
    rbContratante = new QRadioButton(QStringLiteral("Contratante"), grupo);
    auto* g = new QHBoxLayout(grupo);
    g->addWidget(rbSacado);
    g->addWidget(rbContratante);
    auto* botoes = new QButtonGroup(this);
    botoes->addButton(rbSacado, 0);
    botoes->addButton(rbContratante, 1);
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setMinimumWidth(320);
    DBEditLimite = new QLineEdit(this);
    DBEditAberto = new QLineEdit(this);
    MaskEditDispon = new QLineEdit(this);
    DBEditVencido = new QLineEdit(this);
    DBEditVencer = new QLineEdit(this);
    for (QLineEdit* e : {DBEditLimite, DBEditAberto, MaskEditDispon, DBEditVencido, DBEditVencer}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QString(), DBLookupComboBox1);
    form->addRow(QStringLiteral("Limite de Crédito"), DBEditLimite);
    form->addRow(QStringLiteral("Valor em Aberto"), DBEditAberto);
    form->addRow(QStringLiteral("Disponível"), MaskEditDispon);
    form->addRow(QStringLiteral("Valor Vencido"), DBEditVencido);
    form->addRow(QStringLiteral("Valor a Vencer"), DBEditVencer);
    auto* fim = new QHBoxLayout;
    fim->addStretch();
    fim->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(grupo);
    layout->addLayout(form);
    layout->addLayout(fim);
    connect(botoes, &QButtonGroup::idClicked, this, &TFoConsValoresContratSacado::escolheTipo);
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TFoConsValoresContratSacado::escolhePessoa);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 280);
}

void TFoConsValoresContratSacado::limpa()
{
    for (QLineEdit* e : {DBEditLimite, DBEditAberto, MaskEditDispon, DBEditVencido, DBEditVencer})
        e->clear();
}

void TFoConsValoresContratSacado::escolheTipo()
{
    limpa();
    DBLookupComboBox1->clear();
    for (const auto& p : PessoasFactoring(BaseDados::Norvel(), Sessao().CodigoFilial, rbContratante->isChecked()))
        DBLookupComboBox1->addItem(p.second, p.first);
    DBLookupComboBox1->setCurrentIndex(-1);
}

void TFoConsValoresContratSacado::escolhePessoa()
{
    limpa();
    if (DBLookupComboBox1->currentIndex() < 0)
        return;
    const ValoresPessoa v = ValoresContratanteSacado(BaseDados::Norvel(), Sessao().CodigoFilial, DBLookupComboBox1->currentData().toInt(),
                                                     rbContratante->isChecked());
    DBEditLimite->setText(FormataValorN(v.limite, 0).trimmed());
    DBEditAberto->setText(texto(v.aberto));
    MaskEditDispon->setText(FormataValorN(v.disponivel, 14));
    DBEditVencido->setText(texto(v.vencido));
    DBEditVencer->setText(texto(v.aVencer));
}
