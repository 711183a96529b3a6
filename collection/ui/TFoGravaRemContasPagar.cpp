#include "collection/ui/TFoGravaRemContasPagar.h"

#include "collection/payables/RemessaPagar.h"
#include "collection/remittance/Convencoes.h"
#include "collection/ui/TFoGravaRemesBanco.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoGravaRemContasPagar);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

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
    DBLookupComboBox1 = new QComboBox(this);
    DBLookupComboBox1->setObjectName(QStringLiteral("DBLookupComboBox1"));
    meData_Grav = edit(this, "meData_Grav", QString(), data);
    meNome_Arq = edit(this, "meNome_Arq");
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
    Button1 = new QPushButton(QStringLiteral("Ok"), this);
    Button2 = new QPushButton(QStringLiteral("Fechar"), this);

    auto* esquerda = new QFormLayout;
    esquerda->addRow(QStringLiteral("Banco"), DBLookupComboBox1);
    esquerda->addRow(QStringLiteral("Data Da Gravacao"), meData_Grav);
    esquerda->addRow(QStringLiteral("Nome Arquivo"), meNome_Arq);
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
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(colunas);
    layout->addLayout(botoes);
    QWidget* ordem[] = {DBLookupComboBox1, meData_Grav, meNome_Arq, cbOrdImp, meNomeInicial, meNomeFinal, meCodigoInicial,
                        meCodigoFinal, meDoc_Ini, meDoc_Fim, meData_Ini, meData_Fim, Button1, Button2};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);

    connect(DBLookupComboBox1, &QComboBox::activated, this, &TFoGravaRemContasPagar::MontaNomeArquivoRemessa);
    connect(meData_Grav, &QLineEdit::editingFinished, this, [this] {
        MontaNomeArquivoRemessa();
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
    BaseDados& b = BaseDados::Norvel();
    DBLookupComboBox1->clear();
    if (b.garanteDeclarada(QStringLiteral("Banco.DB"))) {
        Consulta q(b, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? AND INIARQREM IS NOT NULL ORDER BY NOME"),
                   {Sessao().CodigoFilial});
        if (q.executa())
            while (q.proximo())
                DBLookupComboBox1->addItem(q.valor(1).toString(), q.valor(0));
    }
    DBLookupComboBox1->setCurrentIndex(-1);
    meData_Grav->setText(QDate::currentDate().toString(kFormatoData));
    DBLookupComboBox1->setFocus();
}

void TFoGravaRemContasPagar::MontaNomeArquivoRemessa()
{
    const QDate d = QDate::fromString(meData_Grav->text(), kFormatoData);
    ContaBanco c;
    if (DBLookupComboBox1->currentIndex() < 0 || !d.isValid()
        || !LeContaBanco(BaseDados::Norvel(), Sessao().CodigoFilial, DBLookupComboBox1->currentData().toInt(), &c))
        return;
    meNome_Arq->setText(NomeArquivoBanco(ArquivoBanco::Pagar, c.iniArqRem, c.numero, d, Sessao().CodigoFilialTexto));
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
    if (DBLookupComboBox1->currentIndex() < 0)
        Dialogo().erro(QStringLiteral("Escolha o banco."));
    else if (remessa.prepara(p)) {
        const QString proposto = meNome_Arq->text().trimmed().isEmpty() ? remessa.MontaNomeArquivoRemessa() : meNome_Arq->text().trimmed();
        // Cancel in the dialog ends the run with nothing changed.
        const std::optional<QString> nome = TFoGravaRemesBanco::DialogoSalvar()(this, proposto);
        if (nome) {
            meNome_Arq->setText(*nome);
            if (remessa.confirmaArquivo(*nome))
                remessa.executa();
        }
    }
    DBLookupComboBox1->setFocus();
}
