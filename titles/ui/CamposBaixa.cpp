#include "titles/ui/CamposBaixa.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "titles/JurosMora.h"
#include "titles/ui/TfoBaixaJuros.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStandardItem>

CampoCodigoBaixa::CampoCodigoBaixa(QWidget* pai) : QWidget(pai)
{
    codigo = new QLineEdit(this);
    codigo->setMaximumWidth(70);
    lista = new QComboBox(this);
    lista->setMinimumWidth(200);
    auto* l = new QHBoxLayout(this);
    l->setContentsMargins(0, 0, 0, 0);
    l->addWidget(codigo);
    l->addWidget(lista, 1);
    setFocusProxy(codigo);
    QObject::connect(codigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        QSignalBlocker b(lista);
        lista->setCurrentIndex(lista->findData(t.toInt()));
    });
    QObject::connect(lista, &QComboBox::activated, this, [this](int i) {
        codigo->setText(i < 0 ? QString() : QString::number(lista->itemData(i).toInt()));
    });
}

void CampoCodigoBaixa::preenche(BaseDados& base, const QString& sql, const QVariantList& valores)
{
    lista->clear();
    Consulta q(base, sql, valores);
    if (q.executa())
        while (q.proximo())
            lista->addItem(q.valor(1).toString(), q.valor(0).toInt());
}

int CampoCodigoBaixa::valor() const { return codigo->text().trimmed().toInt(); }

void CampoCodigoBaixa::defineValor(int v)
{
    codigo->setText(v ? QString::number(v) : QString());
    QSignalBlocker b(lista);
    lista->setCurrentIndex(v ? lista->findData(v) : -1);
}

void CampoCodigoBaixa::habilita(bool h)
{
    codigo->setEnabled(h);
    lista->setEnabled(h);
}

QLineEdit* CampoValorBaixa(QWidget* pai, bool leitura)
{
    auto* e = new QLineEdit(pai);
    e->setAlignment(Qt::AlignRight);
    e->setMaximumWidth(130);
    e->setReadOnly(leitura);
    return e;
}

QDateEdit* CampoDataBaixa(QWidget* pai)
{
    auto* d = new QDateEdit(pai);
    d->setDisplayFormat(QStringLiteral("dd/MM/yyyy"));
    d->setCalendarPopup(true);
    return d;
}

QLabel* RotuloTotalBaixa(QWidget* pai)
{
    auto* l = new QLabel(pai);
    l->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    l->setMinimumWidth(110);
    l->setFrameShape(QFrame::StyledPanel);
    return l;
}

QStandardItem* CelulaBaixa(const QString& texto, bool direita)
{
    auto* i = new QStandardItem(texto);
    if (direita)
        i->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return i;
}

void CamposBaixa::criaCampos(QWidget* pai)
{
    edtDataPag = CampoDataBaixa(pai);
    edtDataCon = CampoDataBaixa(pai);
    cmpHistorico = new CampoCodigoBaixa(pai);
    edtValor = CampoValorBaixa(pai);
    cmpFluxo = new CampoCodigoBaixa(pai);
    cmpHistCaixa = new CampoCodigoBaixa(pai);
    cmpContraFluxo = new CampoCodigoBaixa(pai);
    cmpContabil = new CampoCodigoBaixa(pai);
    cmpBanco = new CampoCodigoBaixa(pai);
    edtCheque = new QLineEdit(pai);
    edtCheque->setMaxLength(10);
    cmpOperador = new CampoCodigoBaixa(pai);
}

void CamposBaixa::linhasCampos(QFormLayout* f, QWidget* pai)
{
    auto* datas = new QHBoxLayout;
    datas->addWidget(edtDataPag);
    datas->addWidget(new QLabel(QStringLiteral("Data Contabil"), pai));
    datas->addWidget(edtDataCon);
    datas->addStretch();
    f->addRow(QStringLiteral("Data da Baixa"), datas);
    f->addRow(QStringLiteral("Historico"), cmpHistorico);
    f->addRow(QStringLiteral("Valor"), edtValor);
    f->addRow(QStringLiteral("Fluxo Caixa"), cmpFluxo);
    f->addRow(QStringLiteral("Hist.Caixa"), cmpHistCaixa);
    f->addRow(QStringLiteral("Contra Part. Fluxo"), cmpContraFluxo);
    f->addRow(QStringLiteral("Cont.Part.Contabil"), cmpContabil);
    f->addRow(QStringLiteral("Banco"), cmpBanco);
    f->addRow(QStringLiteral("Cheque"), edtCheque);
    f->addRow(QStringLiteral("Operador"), cmpOperador);
}

void CamposBaixa::mostraCampos(const DadosBaixa& d)
{
    edtDataPag->setDate(d.dataPag);
    edtDataCon->setDate(d.dataCon);
    cmpHistorico->defineValor(d.codHisto);
    edtValor->setText(d.valor.formata());
    edtValor->setReadOnly(false);
    cmpFluxo->defineValor(d.reduzido);
    cmpHistCaixa->defineValor(d.codHisBx1);
    cmpContraFluxo->defineValor(d.codHisBx2);
    cmpContabil->defineValor(d.codContab);
    cmpBanco->defineValor(d.codBanco);
    edtCheque->setText(d.nrCheque);
    cmpOperador->defineValor(d.codCaixa);
}

void CamposBaixa::leCampos(DadosBaixa& d) const
{
    d.dataPag = edtDataPag->date();
    d.dataCon = edtDataCon->date();
    d.codHisto = cmpHistorico->valor();
    d.valor = Dinheiro::deTexto(edtValor->text());
    d.reduzido = cmpFluxo->valor();
    d.codHisBx1 = cmpHistCaixa->valor();
    d.codHisBx2 = cmpContraFluxo->valor();
    d.codContab = cmpContabil->valor();
    d.codBanco = cmpBanco->valor();
    d.nrCheque = edtCheque->text();
    d.codCaixa = cmpOperador->valor();
}

std::optional<RecebimentoJuros> PedeJurosBaixa(QWidget* pai, const DadosBaixa& d, Dinheiro valor, int diasTitulo,
                                               double taxaMensal, int edicao)
{
    TfoBaixaJuros dlg(pai);
    BaixaJuros::Abertura a;
    a.valorPrestacao = valor;
    a.diasTitulo = diasTitulo;
    a.taxaMensal = taxaMensal;
    a.edicao = edicao;
    a.codClifor = d.titulo.codClifor;
    a.duplicata = d.titulo.duplicata;
    a.hoje = QDate::currentDate();
    return dlg.executa(a);
}
