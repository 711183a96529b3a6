/*
 * Fills a promissory note from typed data: number, value, due date, yearly interest, payee, place
 * and date of issue, issuer and guarantor. Leaving the value field refreshes the amount in words.
 * Each application-driven show resets m_tmp and the two numeric fields. Imprimir saves the value
 * and interest in m_tmp, copies every field into a DadosPromissoria and hands it to
 * ImprimeNotaPromissoria.
 */
#include "documents/ui/TfoEmiteNotaPromissoria.h"

#include "core/RegistroJanelas.h"
#include "core/ValorPorExtenso.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/forms/NotaPromissoria.h"
#include "documents/ui/CamposFormularios.h"

#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteNotaPromissoria);

namespace {
// Builds a titled group whose form layout gets one labelled row per pair, in list order.
QGroupBox* grupo(QWidget* pai, const QString& titulo, const QList<QPair<QString, QLineEdit*>>& campos)
{
    auto* g = new QGroupBox(titulo, pai);
    auto* f = new QFormLayout(g);
    for (const auto& c : campos)
        f->addRow(c.first, c.second);
    return g;
}
}  // namespace

TfoEmiteNotaPromissoria::TfoEmiteNotaPromissoria(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoEmiteNotaPromissoria"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emissão de Nota Promissória"));
    Edit1 = CampoFormulario(this, "Edit1", 20);
    DBEdit1 = CampoValorFormulario(this, "DBEdit1");
    MaskEdit1 = CampoDataFormulario(this, "MaskEdit1");
    Edit3 = CampoFormulario(this, "Edit3", 60);
    Edit4 = CampoFormulario(this, "Edit4", 18);
    Edit5 = CampoFormulario(this, "Edit5", 40);
    Edit2 = CampoFormulario(this, "Edit2", 50);
    MaskEdit2 = CampoDataFormulario(this, "MaskEdit2");
    Edit8 = CampoFormulario(this, "Edit8", 60);
    Edit9 = CampoFormulario(this, "Edit9", 60);
    Edit6 = CampoFormulario(this, "Edit6", 18);
    Edit7 = CampoFormulario(this, "Edit7", 40);
    Edit12 = CampoFormulario(this, "Edit12", 60);
    Edit13 = CampoFormulario(this, "Edit13", 60);
    Edit10 = CampoFormulario(this, "Edit10", 18);
    Edit11 = CampoFormulario(this, "Edit11", 40);
    // DBEdit2 is created with an extra argument of 1, the same one FormShow passes when displaying
    // its value; its width is fixed at 70.
    DBEdit2 = CampoValorFormulario(this, "DBEdit2", 1);
    DBEdit2->setFixedWidth(70);
    // Shows the words for a zero amount until the value field is first finished.
    Extenso = new QLabel(QStringLiteral("ZERO REAIS"), this);
    Extenso->setObjectName(QStringLiteral("Extenso"));
    Extenso->setWordWrap(true);
    Button1 = new QPushButton(QStringLiteral("Imprimir"), this);
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);

    // In the top row, captions sit in grid row 0 above their fields in row 1, and stretch column 4
    // keeps them left-aligned.
    auto* topo = new QGridLayout;
    topo->addWidget(new QLabel(QStringLiteral("Número"), this), 0, 0);
    topo->addWidget(Edit1, 1, 0);
    topo->addWidget(new QLabel(QStringLiteral("Valor"), this), 0, 1);
    topo->addWidget(DBEdit1, 1, 1);
    topo->addWidget(new QLabel(QStringLiteral("Vencimento"), this), 0, 2);
    topo->addWidget(MaskEdit1, 1, 2);
    topo->addWidget(new QLabel(QStringLiteral("% de Juros A.A."), this), 0, 3);
    topo->addWidget(DBEdit2, 1, 3);
    topo->setColumnStretch(4, 1);
    auto* pagamento = grupo(this, QStringLiteral(" Pagamento "),
                            {{QStringLiteral("Para"), Edit3}, {QStringLiteral("CIC/CNPJ"), Edit4}, {QStringLiteral("Cidade"), Edit5}});
    auto* emissao = grupo(this, QStringLiteral(" Emissão "), {{QStringLiteral("Local"), Edit2}, {QStringLiteral("Data"), MaskEdit2}});
    auto* emitente = grupo(this, QStringLiteral(" Emitente "),
                           {{QStringLiteral("Nome"), Edit8}, {QStringLiteral("Endereço"), Edit9}, {QStringLiteral("CIC/CNPJ"), Edit6},
                            {QStringLiteral("Cidade"), Edit7}});
    auto* avalista = grupo(this, QStringLiteral(" Avalista "),
                           {{QStringLiteral("Nome"), Edit12}, {QStringLiteral("Endereço"), Edit13},
                            {QStringLiteral("CIC/CNPJ"), Edit10}, {QStringLiteral("Cidade"), Edit11}});
    auto* pessoas = new QHBoxLayout;
    pessoas->addWidget(emitente);
    pessoas->addWidget(avalista);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(Button1);
    b->addWidget(Button2);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(Extenso);
    v->addWidget(pagamento);
    v->addWidget(emissao);
    v->addLayout(pessoas);
    v->addLayout(b);

    // Tab and Enter order follow the screen layout rather than creation order, so the interest
    // field DBEdit2 comes right after the due date; only these inputs get the event filter.
    const QList<QWidget*> ordem{Edit1, DBEdit1, MaskEdit1, DBEdit2, Edit3, Edit4, Edit5, Edit2, MaskEdit2,
                                Edit8, Edit9, Edit6, Edit7, Edit12, Edit13, Edit10, Edit11};
    EncadeiaTab(ordem, {Button1, Button2});
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    // editingFinished fires on Enter or when the value field loses focus, so the words under it
    // follow the last committed amount.
    connect(DBEdit1, &QLineEdit::editingFinished, this, [this] { Extenso->setText(ValorPorExtenso(ValorFormulario(DBEdit1))); });
    connect(Button1, &QPushButton::clicked, this, &TfoEmiteNotaPromissoria::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    RestauraPosicaoForm(objectName(), this);
}

void TfoEmiteNotaPromissoria::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Spontaneous shows, such as restoring a minimized window, skip FormShow and keep the typed
    // data.
    if (!e->spontaneous())
        FormShow();
}

void TfoEmiteNotaPromissoria::FormShow()
{
    // After the reset, slots 1 and 2 are shown in the value and interest fields; all the other
    // text fields keep their content.
    m_tmp = TmpValores();
    MostraValorFormulario(DBEdit1, m_tmp.valor(1));
    MostraValorFormulario(DBEdit2, m_tmp.valor(2), 1);
    Edit1->setFocus();
}

bool TfoEmiteNotaPromissoria::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoEmiteNotaPromissoria::Button1Click()
{
    // Value and interest are read back into m_tmp first, and the words are recomputed from the
    // saved value so the label matches what is printed.
    m_tmp.valor(1) = ValorFormulario(DBEdit1);
    m_tmp.valor(2) = ValorFormulario(DBEdit2);
    Extenso->setText(ValorPorExtenso(m_tmp.valor(1)));
    // Every text reaches the form as typed, and the dates go as their raw field text.
    DadosPromissoria d;
    d.numero = Edit1->text();
    d.valor = m_tmp.valor(1);
    d.vencimento = MaskEdit1->text();
    d.para = Edit3->text();
    d.cicPara = Edit4->text();
    d.cidadePagamento = Edit5->text();
    d.localEmissao = Edit2->text();
    d.dataEmissao = MaskEdit2->text();
    d.emitenteNome = Edit8->text();
    d.emitenteEndereco = Edit9->text();
    d.emitenteCic = Edit6->text();
    d.emitenteCidade = Edit7->text();
    d.avalistaNome = Edit12->text();
    d.avalistaEndereco = Edit13->text();
    d.avalistaCic = Edit10->text();
    d.avalistaCidade = Edit11->text();
    d.juros = m_tmp.valor(2);
    // The window is not closed here, so the same data can be changed and printed again.
    ImprimeNotaPromissoria(d);
}
