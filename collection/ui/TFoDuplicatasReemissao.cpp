#include "collection/ui/TFoDuplicatasReemissao.h"

#include "collection/remittance/RemessaCobranca.h"
#include "core/RegistroJanelas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoDuplicatasReemissao);

TFoDuplicatasReemissao::TFoDuplicatasReemissao(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("FoDuplicatasReemissao"));
    setWindowTitle(QStringLiteral("Duplicatas Para Reemissao"));
    setModal(true);
    const auto edit = [this](const char* nome, const QString& mascara, const QString& texto) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        if (!mascara.isEmpty())
            e->setInputMask(mascara);
        e->setText(texto);
        return e;
    };
    meCod_CliR = edit("meCod_CliR", QStringLiteral("999999;_"), QStringLiteral("000000"));
    meDupli_R = edit("meDupli_R", QString(), QString());
    meDupli_R->setMaxLength(10);
    meData_EntR = edit("meData_EntR", QStringLiteral("99/99/9999;_"), QString());
    meCod_OcoR = edit("meCod_OcoR", QString(), QStringLiteral("0"));
    meCod_OcoR->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,2}")), meCod_OcoR));
    ComboTipo = new QComboBox(this);
    ComboTipo->setObjectName(QStringLiteral("ComboTipo"));
    ComboTipo->addItems({QStringLiteral("Desconto"), QStringLiteral("Abatimento")});
    ComboTipo->setCurrentIndex(-1);
    meValor = edit("meValor", QString(), QString());
    meValor->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9.]{0,6},?\\d{0,2}")), meValor));
    meData_Abat = edit("meData_Abat", QStringLiteral("99/99/9999;_"), QString());
    BtnRegrava = new QPushButton(QStringLiteral("Grava"), this);
    BtnFinaliza = new QPushButton(QStringLiteral("Finalizar"), this);
    BtnRegrava->setAutoDefault(false);
    BtnFinaliza->setAutoDefault(false);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Cliente"), meCod_CliR);
    form->addRow(QStringLiteral("Duplicata"), meDupli_R);
    form->addRow(QStringLiteral("Data Emissao"), meData_EntR);
    form->addRow(QStringLiteral("Instrucao (desconto)"), meCod_OcoR);
    form->addRow(QStringLiteral("Tipo"), ComboTipo);
    form->addRow(QStringLiteral("Valor"), meValor);
    form->addRow(QStringLiteral("Data p/ Desconto"), meData_Abat);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnRegrava);
    botoes->addWidget(BtnFinaliza);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addLayout(botoes);
    QWidget* ordem[] = {meCod_CliR, meDupli_R, meData_EntR, meCod_OcoR, ComboTipo, meValor, meData_Abat, BtnRegrava, BtnFinaliza};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(meCod_OcoR, &QLineEdit::textChanged, this, &TFoDuplicatasReemissao::ocorrenciaMudou);
    connect(ComboTipo, &QComboBox::currentIndexChanged, this, &TFoDuplicatasReemissao::tipoMudou);
    connect(BtnRegrava, &QPushButton::clicked, this, &TFoDuplicatasReemissao::BtnRegravaClick);
    connect(BtnFinaliza, &QPushButton::clicked, this, &TFoDuplicatasReemissao::BtnFinalizaClick);
    ocorrenciaMudou();
}

void TFoDuplicatasReemissao::ocorrenciaMudou()
{
    const bool quatro = meCod_OcoR->text() == QLatin1String("04");
    ComboTipo->setEnabled(quatro);
    meValor->setEnabled(quatro);
    meData_Abat->setEnabled(false);
}

void TFoDuplicatasReemissao::tipoMudou()
{
    meData_Abat->setEnabled(ComboTipo->currentText() == QLatin1String("Desconto") && ComboTipo->isEnabled());
}

void TFoDuplicatasReemissao::BtnRegravaClick()
{
    if (!m_remessa)
        return;
    CamposInstrucao c;
    c.cliente = meCod_CliR->text();
    c.duplicata = meDupli_R->text();
    c.dataEntrada = meData_EntR->text();
    c.ocorrencia = meCod_OcoR->text();
    c.tipo = ComboTipo->currentIndex();
    c.valor = meValor->text();
    c.data = meData_Abat->isEnabled() ? meData_Abat->text() : QString();
    const bool gravou = m_remessa->gravaInstrucao(c);
    if (!gravou && (c.cliente.isEmpty() || c.duplicata.isEmpty() || c.ocorrencia.isEmpty())) {
        meCod_CliR->setFocus();
        return;
    }
    if (!gravou)
        return;
    meCod_CliR->setText(QStringLiteral("000000"));
    meDupli_R->setText(QString(10, QLatin1Char(' ')));
    meCod_OcoR->setText(QStringLiteral("0"));
    meCod_CliR->setFocus();
}

void TFoDuplicatasReemissao::BtnFinalizaClick()
{
    ComboTipo->setCurrentIndex(-1);
    close();
}

void TFoDuplicatasReemissao::done(int r)
{
    // The instruction belongs to one record; nothing of it outlives the window.
    m_remessa = nullptr;
    QDialog::done(r);
}
