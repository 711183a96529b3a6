#include "collection/ui/TFoGravaRemContasPagar.h"

#include "collection/payables/RemessaPagar.h"
#include "collection/remittance/Convencoes.h"
#include "collection/ui/FormularioArquivoBanco.h"
#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoGravaRemContasPagar);

namespace {
QLineEdit* edit(QWidget* pai, const char* nome, const QString& texto = QString(), const QString& mascara = QString())
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    e->setText(texto);
    return e;
}
}  // namespace

TFoGravaRemContasPagar::TFoGravaRemContasPagar(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoGravaRemContasPagar"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gravacao Remessa Contas a Pagar"));
    const QString data = QStringLiteral("99/99/9999;_");
    m_form = new FormularioArquivoBanco(this, {.conta = QStringLiteral("Banco"), .data = QStringLiteral("Data Da Gravacao"),
                                               .ok = QStringLiteral("Ok"), .cancela = QStringLiteral("Fechar")});
    DBLookupComboBox1 = m_form->conta;
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    meData_Grav = m_form->data;
    meData_Grav->setObjectName(QStringLiteral("meData_Grav"));
    meNome_Arq = m_form->arquivo;
    meNome_Arq->setObjectName(QStringLiteral("meNome_Arq"));
    cbOrdImp = new QComboBox(this);
    cbOrdImp->setObjectName(QStringLiteral("cbOrdImp"));
    cbOrdImp->addItems({QStringLiteral("Alfabetica"), QStringLiteral("Codigo")});
    cbOrdImp->setCurrentIndex(-1);
    meNomeInicial = edit(this, "meNomeInicial");
    meNomeFinal = edit(this, "meNomeFinal", QStringLiteral("ZZZZZZZZZZZZZZZZZZZZZZ"));
    meCodigoInicial = edit(this, "meCodigoInicial", QStringLiteral("0"));
    meCodigoFinal = edit(this, "meCodigoFinal", QStringLiteral("999999"));
    meCodigoInicial->setMaxLength(6);
    meCodigoFinal->setMaxLength(6);
    meDoc_Ini = edit(this, "meDoc_Ini", QStringLiteral("0"));
    meDoc_Fim = edit(this, "meDoc_Fim", QStringLiteral("999999"));
    meData_Ini = edit(this, "meData_Ini", QString(), data);
    meData_Fim = edit(this, "meData_Fim", QString(), data);
    Button1 = m_form->ok;
    Button2 = m_form->cancela;

    QFormLayout* esquerda = m_form->linhas;
    esquerda->addRow(QStringLiteral("Ordem"), cbOrdImp);
    esquerda->addRow(QStringLiteral("Nome Inicial"), meNomeInicial);
    esquerda->addRow(QStringLiteral("Nome Final"), meNomeFinal);
    auto* direita = new QFormLayout;
    direita->addRow(QStringLiteral("Codigo Inicial"), meCodigoInicial);
    direita->addRow(QStringLiteral("Codigo Final"), meCodigoFinal);
    direita->addRow(QStringLiteral("Documento Inicial"), meDoc_Ini);
    direita->addRow(QStringLiteral("Documento Final"), meDoc_Fim);
    direita->addRow(QStringLiteral("Vencimento inicial"), meData_Ini);
    direita->addRow(QStringLiteral("Vencimento Final"), meData_Fim);
    auto* colunas = new QHBoxLayout;
    colunas->addLayout(esquerda, 1);
    colunas->addLayout(direita);
    m_form->dispoe(colunas);
    m_form->encadeiaTab({}, {cbOrdImp, meNomeInicial, meNomeFinal, meCodigoInicial, meCodigoFinal, meDoc_Ini, meDoc_Fim,
                             meData_Ini, meData_Fim});

    // A bad date proposes nothing and says nothing here.
    m_form->defineSugestao(
        [](const ContaBanco& c, const QDate& d, const QString& filialTexto) {
            return NomeArquivoBanco(ArquivoBanco::Pagar, c.iniArqRem, c.numero, d, filialTexto);
        },
        true, {});
    connect(meData_Grav, &QLineEdit::editingFinished, this, [this] {
        meData_Ini->setText(meData_Grav->text());
        meData_Fim->setText(meData_Grav->text());
    });
    connect(cbOrdImp, &QComboBox::currentIndexChanged, this, [this] {
        const bool alfabetica = cbOrdImp->currentText() == QLatin1String("Alfabetica");
        meNomeInicial->setEnabled(alfabetica);
        meNomeFinal->setEnabled(alfabetica);
    });
    connect(Button1, &QPushButton::clicked, this, &TFoGravaRemContasPagar::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    meNomeInicial->setEnabled(false);
    meNomeFinal->setEnabled(false);
    resize(600, 300);
}

void TFoGravaRemContasPagar::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    m_form->abre(QStringLiteral("NOME"));
}

void TFoGravaRemContasPagar::MontaNomeArquivoRemessa()
{
    m_form->propoe();
}

void TFoGravaRemContasPagar::Button1Click()
{
    ParametrosPagar p;
    p.codBanco = DBLookupComboBox1->currentData().toInt();
    p.dataGravacao = meData_Grav->text();
    p.vencimentoInicial = meData_Ini->text();
    p.vencimentoFinal = meData_Fim->text();
    p.ordem = cbOrdImp->currentText();
    p.nomeInicial = meNomeInicial->text();
    p.nomeFinal = meNomeFinal->text();
    p.codigoInicial = meCodigoInicial->text();
    p.codigoFinal = meCodigoFinal->text();
    p.docInicial = meDoc_Ini->text();
    p.docFinal = meDoc_Fim->text();
    RemessaPagar remessa(BaseDados::Norvel());
    if (m_form->confirmaRemessa([&] { return remessa.prepara(p); }, [&] { return remessa.MontaNomeArquivoRemessa(); },
                                [&](const QString& nome) { return remessa.confirmaArquivo(nome); }))
        remessa.executa();
    DBLookupComboBox1->setFocus();
}
