#include "collection/ui/TFoBaixaRetChequeCustodia.h"
#include "core/ui/DialogosQt.h"

#include "collection/returns/BaixaRetorno.h"
#include "collection/ui/FormularioArquivoBanco.h"
#include "core/BaseDados.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QDir>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaRetChequeCustodia);

std::function<std::optional<QString>(QWidget*)>& TFoBaixaRetChequeCustodia::DialogoLocalizar()
{
    static std::function<std::optional<QString>(QWidget*)> f = [](QWidget* pai) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QString(), PastaRaizDialogo(), QStringLiteral("*.RET"));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

TFoBaixaRetChequeCustodia::TFoBaixaRetChequeCustodia(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoBaixaRetChequeCustodia"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Baixa automatica cheque custodia"));
    meNome_Arq = new QLineEdit(this);
    BtnLocalizar = new QPushButton(QStringLiteral("Localizar"), this);
    edCodHisto = new QLineEdit(QStringLiteral("0"), this);
    meCod_Contra = new QLineEdit(QStringLiteral("0"), this);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(meNome_Arq, 1);
    arquivo->addWidget(BtnLocalizar);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nome Arquivo"), arquivo);
    form->addRow(QStringLiteral("Cod. historico baixa"), edCodHisto);
    form->addRow(QStringLiteral("Cod. contrapartida"), meCod_Contra);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCancelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    QWidget* ordem[] = {meNome_Arq, BtnLocalizar, edCodHisto, meCod_Contra, BtnOk, BtnCancelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> nome = DialogoLocalizar()(this))
            meNome_Arq->setText(*nome);
    });
    connect(edCodHisto, &QLineEdit::editingFinished, this, &TFoBaixaRetChequeCustodia::SaiHistorico);
    connect(BtnOk, &QPushButton::clicked, this, &TFoBaixaRetChequeCustodia::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(460, 150);
}

void TFoBaixaRetChequeCustodia::SaiHistorico()
{
    if (edCodHisto->text().trimmed() == QLatin1String("0"))
        return;
    if (!HistoricoCustodiaValido(BaseDados::Norvel(), edCodHisto->text().trimmed().toInt()))
        QTimer::singleShot(0, edCodHisto, [e = edCodHisto] { e->setFocus(); });
}

void TFoBaixaRetChequeCustodia::OkClick()
{
    OpcoesBaixaCustodia o;
    bool ok1 = false, ok2 = false;
    o.codHisto = edCodHisto->text().trimmed().toInt(&ok1);
    o.codContab = meCod_Contra->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        Dialogo().erro(QStringLiteral("'%1' não é um número inteiro válido").arg((ok1 ? meCod_Contra : edCodHisto)->text()));
        return;
    }
    const std::optional<QByteArray> bytes = LeBytesArquivoRetorno(meNome_Arq->text().trimmed());
    if (bytes && BaixaRetornoCustodia(BaseDados::Norvel(), *bytes, o))
        close();
}
