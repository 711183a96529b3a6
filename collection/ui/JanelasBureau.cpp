#include "collection/ui/JanelasBureau.h"

#include "collection/bureaus/ArquivosBureau.h"
#include "core/BaseDados.h"
#include "core/Configuracao.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoGravaArquivoSCI);
XEVA_REGISTRA_JANELA(TfoGravaArqSciFactoring);
XEVA_REGISTRA_JANELA(TfoGeraArquivoSerasaFactoring);

namespace {
const QString kMascaraData = QStringLiteral("99/99/9999;_");

QLineEdit* campoData(QWidget* pai, const char* nome)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    e->setInputMask(kMascaraData);
    return e;
}

const char* const kNotaBureau =
    "Periodo de Emissao: os títulos lançados neste período são enviados.\n"
    "Periodo de Pagamento: um título quitado só é enviado quando o último pagamento cai neste período.\n"
    "O título em aberto deve ser enviado em toda remessa; se faltar, o bureau o conta como erro e o descarta. "
    "O título pago é enviado mais uma vez, com a data e o valor do pagamento, o que o encerra. "
    "Um dado enviado de novo substitui o anterior: é assim que se corrigem enganos.";
}  // namespace

DialogoArquivoBureau& DialogoSalvarBureau()
{
    static DialogoArquivoBureau f = [](QWidget* pai, const QString& proposto) -> std::optional<QString> {
        const QString nome = QFileDialog::getSaveFileName(pai, QString(), QDir::home().filePath(proposto), QStringLiteral("*.txt"));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

DialogoArquivoBureau& DialogoAbrirBureau()
{
    static DialogoArquivoBureau f = [](QWidget* pai, const QString&) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QString(), QDir::homePath(), QStringLiteral("*.txt"));
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

JanelaSCI::JanelaSCI(QWidget* pai, const char* nome, const QString& titulo) : QWidget(pai, Qt::Window)
{
    setObjectName(QString::fromLatin1(nome));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    meDt_EmiIni = campoData(this, "meDt_EmiIni");
    meDt_EmiFim = campoData(this, "meDt_EmiFim");
    meDt_ProcesIni = campoData(this, "meDt_ProcesIni");
    meDt_ProcesFim = campoData(this, "meDt_ProcesFim");
    Label4 = new QLabel(this);
    Memo1 = new QPlainTextEdit(QString::fromUtf8(kNotaBureau), this);
    Memo1->setReadOnly(true);
    Memo1->setFocusPolicy(Qt::NoFocus);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(Button1, &QPushButton::clicked, this, &JanelaSCI::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
}

void JanelaSCI::monta(const QList<std::pair<QString, QWidget*>>& extras, QWidget* depois)
{
    auto* form = new QFormLayout;
    const auto periodo = [&](const QString& rotulo, QLineEdit* a, QLineEdit* b) {
        auto* h = new QHBoxLayout;
        h->addWidget(a);
        h->addWidget(new QLabel(QStringLiteral("a"), this));
        h->addWidget(b);
        form->addRow(rotulo, h);
    };
    periodo(QStringLiteral("Periodo de Emissao"), meDt_EmiIni, meDt_EmiFim);
    periodo(QStringLiteral("Periodo de Pagamento"), meDt_ProcesIni, meDt_ProcesFim);
    for (const auto& [rotulo, w] : extras)
        form->addRow(rotulo, w);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(Label4, 1);
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(Memo1);
    l->addLayout(botoes);
    setTabOrder(meDt_EmiIni, meDt_EmiFim);
    setTabOrder(meDt_EmiFim, meDt_ProcesIni);
    setTabOrder(meDt_ProcesIni, meDt_ProcesFim);
    setTabOrder(depois, Button1);
    setTabOrder(Button1, Button2);
    resize(520, 360);
}

// ---- SCI or SERASA

TfoGravaArquivoSCI::TfoGravaArquivoSCI(QWidget* pai) : JanelaSCI(pai, "foGravaArquivoSCI", QStringLiteral("Gera arquivo para SCI ou SERASA"))
{
    cbGrvApresentacao = new QCheckBox(QStringLiteral("Gravar apresentação"), this);
    auto* grupo = new QGroupBox(QStringLiteral(" Arquivo "), this);
    rbSCI = new QRadioButton(QStringLiteral("SCI"), grupo);
    rbSERASA = new QRadioButton(QStringLiteral("SERASA"), grupo);
    rbSCI->setChecked(true);
    auto* h = new QHBoxLayout(grupo);
    h->addWidget(rbSCI);
    h->addWidget(rbSERASA);
    monta({{QString(), cbGrvApresentacao}, {QString(), grupo}}, rbSERASA);
    setTabOrder(meDt_ProcesFim, cbGrvApresentacao);
    setTabOrder(cbGrvApresentacao, rbSCI);
    setTabOrder(rbSCI, rbSERASA);
}

void TfoGravaArquivoSCI::Button1Click()
{
    ParametrosSCI p;
    p.emissaoInicial = meDt_EmiIni->text();
    p.emissaoFinal = meDt_EmiFim->text();
    p.pagamentoInicial = meDt_ProcesIni->text();
    p.pagamentoFinal = meDt_ProcesFim->text();
    p.gravaApresentacao = cbGrvApresentacao->isChecked();
    p.serasa = rbSERASA->isChecked();
    if (!ValidaDatasSCI(p))
        return;
    const std::optional<QString> nome = DialogoSalvarBureau()(this, QStringLiteral("SCI.TXT"));
    if (!nome)
        return;
    ResultadoBureau r;
    const bool ok = MontaArquivoSCI(BaseDados::Norvel(), p, &r);
    Label4->setText(r.semCgc);
    if (ok && GravaArquivoBureau(*nome, r.linhas))
        close();
}

// ---- SCI factoring

TfoGravaArqSciFactoring::TfoGravaArqSciFactoring(QWidget* pai)
    : JanelaSCI(pai, "foGravaArqSciFactoring", QStringLiteral("Gera Arquivo SCI - Factoring"))
{
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(11);
    Label7 = new QLabel(this);
    monta({{QStringLiteral("Cód.Empresa no SCI"), Edit1}, {QStringLiteral("Arquivo"), Label7}}, Edit1);
    setTabOrder(meDt_ProcesFim, Edit1);
}

void TfoGravaArqSciFactoring::showEvent(QShowEvent* e)
{
    JanelaSCI::showEvent(e);
    Edit1->setText(ParametroTexto(QStringLiteral("Norvel"), Sessao().CodigoFilialTexto, QStringLiteral("CodigoEmpresaSCI")));
    Label7->setText(QDir(Instalacao::diretorio()).filePath(QStringLiteral("SCI.TXT")));
}

void TfoGravaArqSciFactoring::Button1Click()
{
    ParametrosSCI p;
    p.emissaoInicial = meDt_EmiIni->text();
    p.emissaoFinal = meDt_EmiFim->text();
    p.pagamentoInicial = meDt_ProcesIni->text();
    p.pagamentoFinal = meDt_ProcesFim->text();
    p.codigoEmpresa = Edit1->text();
    ResultadoBureau r;
    const bool ok = MontaArquivoSCIFactoring(BaseDados::Norvel(), p, QDateTime::currentDateTime(), &r);
    Label4->setText(r.semCgc);
    if (ok && GravaArquivoBureau(QDir(Instalacao::diretorio()).filePath(QStringLiteral("SCI.TXT")), r.linhas))
        close();
}

// ---- Serasa

TfoGeraArquivoSerasaFactoring::TfoGeraArquivoSerasaFactoring(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foGeraArquivoSerasaFactoring"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Gera arquivo Serasa - Factoring"));
    MaskEdit1 = campoData(this, "MaskEdit1");
    MaskEdit2 = campoData(this, "MaskEdit2");
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({QStringLiteral("REMESSA"), QStringLiteral("CORREÇÂO"), QStringLiteral("CONCILIAÇÂO")});
    ComboBox1->setCurrentIndex(0);
    Label4 = new QLabel(QStringLiteral("Processamento"), this);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button2 = new QPushButton(QStringLiteral("Cancelar"), this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data inicial"), MaskEdit1);
    form->addRow(QStringLiteral("Data final"), MaskEdit2);
    form->addRow(QStringLiteral("Operação"), ComboBox1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    botoes->addWidget(Button2);
    auto* l = new QVBoxLayout(this);
    l->addLayout(form);
    l->addWidget(Label4);
    l->addLayout(botoes);
    setTabOrder(MaskEdit1, MaskEdit2);
    setTabOrder(MaskEdit2, ComboBox1);
    setTabOrder(ComboBox1, Button1);
    setTabOrder(Button1, Button2);
    connect(Button1, &QPushButton::clicked, this, &TfoGeraArquivoSerasaFactoring::Button1Click);
    connect(Button2, &QPushButton::clicked, this, &QWidget::close);
    resize(360, 180);
}

void TfoGeraArquivoSerasaFactoring::Button1Click()
{
    ParametrosSerasa p;
    p.dataInicial = MaskEdit1->text();
    p.dataFinal = MaskEdit2->text();
    p.operacao = ComboBox1->currentIndex() == 1 ? OperacaoSerasa::Correcao
                 : ComboBox1->currentIndex() == 2 ? OperacaoSerasa::Conciliacao
                                                  : OperacaoSerasa::Remessa;
    if (!ValidaDatasSerasa(p))
        return;
    ResultadoSerasa r;
    bool ok = false;
    std::optional<QString> destino;
    if (p.operacao == OperacaoSerasa::Conciliacao) {
        const std::optional<QString> origem = DialogoAbrirBureau()(this, QString());
        if (!origem)
            return;
        QFile f(*origem);
        if (!f.open(QIODevice::ReadOnly)) {
            Dialogo().aviso(QStringLiteral("Erro na abertura do arquivo retorno ") + f.errorString());
            return;
        }
        const QByteArray retorno = f.readAll();
        destino = DialogoSalvarBureau()(this, QStringLiteral("SERASA.TXT"));
        if (!destino)
            return;
        ok = ProcessaConciliacaoSerasa(BaseDados::Norvel(), retorno, QDate::currentDate(), &r);
    } else {
        destino = DialogoSalvarBureau()(this, QStringLiteral("SERASA.TXT"));
        if (!destino)
            return;
        ok = MontaArquivoSerasa(BaseDados::Norvel(), p, QDate::currentDate(), &r);
    }
    if (ok && GravaArquivoBureau(*destino, r.linhas)) {
        Label4->setText(QStringLiteral("Processamento OK"));
        close();
    }
}
