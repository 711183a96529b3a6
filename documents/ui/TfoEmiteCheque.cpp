/*
 * Fills a bank cheque from a value, a payee, a date, a note and a bank model chosen by radio
 * button. There is one radio per ModelosCheque entry, so the checked radio's index is the model
 * index. Each non-spontaneous show resets the stored value and the issue sequence. OK gathers the
 * fields into DadosCheque for m_emissao.imprime. A static initializer installs a
 * DefineImpressoraCheque callback that opens this window and fills it through preenche.
 */
#include "documents/ui/TfoEmiteCheque.h"

#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/ui/CamposFormularios.h"
#include "titles/Cheques.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteCheque);

TfoEmiteCheque::TfoEmiteCheque(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoEmiteCheque"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emissão de cheque"));
    DBEdit1 = CampoValorFormulario(this, "DBEdit1");
    Edit1 = CampoFormulario(this, "Edit1", 60);
    Edit1->setMinimumWidth(320);
    MaskEdit1 = CampoDataFormulario(this, "MaskEdit1");
    Edit2 = CampoFormulario(this, "Edit2", 90);
    RadioGroup1 = new QGroupBox(QStringLiteral(" Banco "), this);
    auto* rg = new QHBoxLayout(RadioGroup1);
    // Radio order follows ModelosCheque, so modeloEscolhido's index selects the same model.
    for (const ModeloCheque& m : ModelosCheque()) {
        auto* r = new QRadioButton(QString::fromLatin1(m.nome), RadioGroup1);
        rg->addWidget(r);
        bancos << r;
    }
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);

    auto* f = new QFormLayout;
    f->addRow(QStringLiteral("Valor"), DBEdit1);
    f->addRow(QStringLiteral("Para"), Edit1);
    f->addRow(QStringLiteral("Data"), MaskEdit1);
    f->addRow(QStringLiteral("Observ."), Edit2);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Button1);
    b->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(f);
    v->addWidget(RadioGroup1);
    v->addLayout(b);

    // Fields and radios get Enter-to-next. The two buttons are left out of the filter.
    QList<QWidget*> ordem{DBEdit1, Edit1, MaskEdit1, Edit2};
    for (QRadioButton* r : bancos)
        ordem << r;
    EncadeiaTab(ordem, {Button1, Button2});
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    connect(Button1, &QPushButton::clicked, this, &TfoEmiteCheque::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &TfoEmiteCheque::Button2Click);
    RestauraPosicaoForm(objectName(), this);
}

int TfoEmiteCheque::modeloEscolhido() const
{
    for (int i = 0; i < bancos.size(); ++i)
        if (bancos[i]->isChecked())
            return i;
    // With no radio checked, -1 goes into DadosCheque as it is.
    return -1;
}

void TfoEmiteCheque::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Restoring from minimized is spontaneous and keeps the typed fields. A show() call resets
    // them.
    if (!e->spontaneous())
        FormShow();
}

void TfoEmiteCheque::FormShow()
{
    // Slot 1 of the value store holds the cheque value.
    m_tmp = TmpValores();
    MostraValorFormulario(DBEdit1, m_tmp.valor(1));
    MaskEdit1->setText(HojeFormulario());
    m_emissao.reinicia();
    DBEdit1->setFocus();
}

void TfoEmiteCheque::preenche(Dinheiro valor, const QString& beneficiado, const QDate& emissao)
{
    m_tmp.valor(1) = valor;
    MostraValorFormulario(DBEdit1, valor);
    Edit1->setText(beneficiado);
    MaskEdit1->setText(emissao.toString(QStringLiteral("dd/MM/yyyy")));
}

bool TfoEmiteCheque::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoEmiteCheque::Button1Click()
{
    // The value is read back from the field, so an edit overrides a value handed over by preenche.
    m_tmp.valor(1) = ValorFormulario(DBEdit1);
    DadosCheque d;
    d.modelo = modeloEscolhido();
    d.valor = m_tmp.valor(1);
    d.para = Edit1->text();
    d.data = MaskEdit1->text();
    d.observacao = Edit2->text();
    // The payee is cleared only after a successful print. Value, date and bank stay for the next
    // cheque.
    if (m_emissao.imprime(d))
        Edit1->clear();
}

void TfoEmiteCheque::Button2Click()
{
    m_tmp = TmpValores();
    close();
}

namespace {
// "Imprimir o cheque" of the issued-cheque registry shows this window filled, without blocking.
const bool instalado = [] {
    DefineImpressoraCheque([](Dinheiro valor, const QString& beneficiado, const QDate& emissao) {
        // abre runs first and shows the window, which calls FormShow. preenche then overwrites
        // that reset; in the reverse order the reset would wipe the handed-over values.
        if (!Janelas().abre(QStringLiteral("TfoEmiteCheque")))
            return;
        // If the instance is not a TfoEmiteCheque, the cast gives null and nothing is filled.
        if (auto* w = qobject_cast<TfoEmiteCheque*>(Janelas().instancia(QStringLiteral("TfoEmiteCheque"))))
            w->preenche(valor, beneficiado, emissao);
    });
    // The value only drives this static initializer, which installs the callback once when the
    // file's statics are set up.
    return true;
}();
}  // namespace
