#include "collection/ui/TfoEmiteBoleto.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteBoleto);

namespace {
const QString Data = QStringLiteral("dd/MM/yyyy");

QLineEdit* edit(QWidget* pai, const char* nome, const QString& mascara = {})
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (!mascara.isEmpty())
        e->setInputMask(mascara);
    return e;
}

QDate dataDe(const QLineEdit* e) { return QDate::fromString(e->text(), Data); }

Dinheiro valor(const QLineEdit* e)
{
    bool ok = false;
    const Dinheiro d = Dinheiro::deTexto(e->text().trimmed(), &ok);
    return ok ? d : Dinheiro();
}
}  // namespace

TfoEmiteBoleto::TfoEmiteBoleto(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foEmiteBoleto"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Emissão de Boleto Bancario"));
    const QString mData = QStringLiteral("99/99/9999;_");
    cbOrdem = new QComboBox(this);
    cbOrdem->setObjectName(QStringLiteral("cbOrdem"));
    cbOrdem->addItems({QStringLiteral("CLIENTE"), QStringLiteral("EMISSAO"), QStringLiteral("VENCIMENTO"), QStringLiteral("BANCO")});
    meEmissaoIni = edit(this, "meEmissaoIni", mData);
    meEmissaoFim = edit(this, "meEmissaoFim", mData);
    MaskEdit2 = edit(this, "MaskEdit2", mData);
    MaskEdit3 = edit(this, "MaskEdit3", mData);
    meCodigoInicial = edit(this, "meCodigoInicial");
    meCodigoFinal = edit(this, "meCodigoFinal");
    meCodigoInicial->setMaxLength(6);
    meCodigoFinal->setMaxLength(6);
    BotaoPesquisaCliente = new QPushButton(QStringLiteral("..."), this);
    BotaoPesquisaCliente->setObjectName(QStringLiteral("BotaoPesquisaCliente"));
    meDupliInicial = edit(this, "meDupliInicial");
    meDupliFinal = edit(this, "meDupliFinal");
    meDupliInicial->setMaxLength(10);
    meDupliFinal->setMaxLength(10);
    meDocInicial = edit(this, "meDocInicial");
    meDocFinal = edit(this, "meDocFinal");
    meDocInicial->setMaxLength(6);
    meDocFinal->setMaxLength(6);
    meBancoIni = edit(this, "meBancoIni");
    meBancoFim = edit(this, "meBancoFim");
    meBancoIni->setMaxLength(8);
    meBancoFim->setMaxLength(8);
    DBEdit1 = edit(this, "DBEdit1");
    DBEdit3 = edit(this, "DBEdit3");
    DBEdit4 = edit(this, "DBEdit4");
    DBEdit7 = edit(this, "DBEdit7");
    DBEdit5 = edit(this, "DBEdit5");
    DBEdit6 = edit(this, "DBEdit6");
    for (QLineEdit* v : {DBEdit1, DBEdit3, DBEdit7, DBEdit5, DBEdit6})
        AceitaValor(v);
    AceitaInteiro(DBEdit4);
    cbBanco = new QComboBox(this);
    cbBanco->setObjectName(QStringLiteral("cbBanco"));
    cbBanco->addItems(ItensBancoBoleto());
    cbBanco->setCurrentIndex(-1);
    edCodClifor = edit(this, "edCodClifor");
    edCodClifor->setMaxLength(6);
    BotaoPesquisaFornecedor = new QPushButton(QStringLiteral("..."), this);
    BotaoPesquisaFornecedor->setObjectName(QStringLiteral("BotaoPesquisaFornecedor"));
    chkAgrupaDplsVctoIgual = new QCheckBox(QStringLiteral("Agrupar dupls. com vencto igual"), this);
    chkAgrupaDplsVctoIgual->setObjectName(QStringLiteral("chkAgrupaDplsVctoIgual"));
    chkEmitirJaEmitido = new QCheckBox(QStringLiteral("Emitir boleto ja emitido"), this);
    chkEmitirJaEmitido->setObjectName(QStringLiteral("chkEmitirJaEmitido"));
    chkImprimirAVista = new QCheckBox(QStringLiteral("Imprimir à vista"), this);
    chkImprimirAVista->setObjectName(QStringLiteral("chkImprimirAVista"));
    BotaoGerar = new QPushButton(QStringLiteral("Gerar"), this);
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    BotaoAjuda = new QPushButton(QStringLiteral("Ajuda?"), this);

    auto* g = new QGridLayout;
    int l = 0;
    const auto faixa = [&](const char* rotulo, QWidget* a, QWidget* b, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(QString::fromUtf8(rotulo), this), l, 0);
        g->addWidget(a, l, 1);
        g->addWidget(new QLabel(QStringLiteral("A"), this), l, 2);
        g->addWidget(b, l, 3);
        if (extra)
            g->addWidget(extra, l, 4);
        ++l;
    };
    g->addWidget(new QLabel(QStringLiteral("Ordem"), this), l, 0);
    g->addWidget(cbOrdem, l++, 1);
    faixa("Emissão", meEmissaoIni, meEmissaoFim);
    faixa("Vencimento", MaskEdit2, MaskEdit3);
    faixa("Cliente", meCodigoInicial, meCodigoFinal, BotaoPesquisaCliente);
    faixa("Duplicata", meDupliInicial, meDupliFinal);
    faixa("Documento", meDocInicial, meDocFinal);
    faixa("Banco", meBancoIni, meBancoFim);
    auto* valores = new QGridLayout;
    valores->addWidget(new QLabel(QStringLiteral("Encargo por Mes"), this), 0, 0);
    valores->addWidget(DBEdit1, 0, 1);
    valores->addWidget(new QLabel(QStringLiteral("Taxa Bancaria"), this), 0, 2);
    valores->addWidget(DBEdit3, 0, 3);
    valores->addWidget(new QLabel(QStringLiteral("Dias Para Protesto"), this), 1, 0);
    valores->addWidget(DBEdit4, 1, 1);
    valores->addWidget(new QLabel(QStringLiteral("Desconto"), this), 1, 2);
    valores->addWidget(DBEdit7, 1, 3);
    gbAcrescimo = new QGroupBox(this);
    auto* ga = new QHBoxLayout(gbAcrescimo);
    ga->addWidget(new QLabel(QStringLiteral("Acréscimo de R$"), gbAcrescimo));
    ga->addWidget(DBEdit5);
    ga->addWidget(new QLabel(QStringLiteral("p/ menores que R$"), gbAcrescimo));
    ga->addWidget(DBEdit6);
    auto* banco = new QGridLayout;
    banco->addWidget(new QLabel(QStringLiteral("Banco"), this), 0, 0);
    banco->addWidget(cbBanco, 0, 1);
    banco->addWidget(new QLabel(QStringLiteral("Fornecedor"), this), 1, 0);
    auto* forn = new QHBoxLayout;
    forn->addWidget(edCodClifor);
    forn->addWidget(BotaoPesquisaFornecedor);
    banco->addLayout(forn, 1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BotaoAjuda);
    botoes->addStretch();
    botoes->addWidget(BotaoGerar);
    botoes->addWidget(BotaoFechar);
    auto* raiz = new QVBoxLayout(this);
    raiz->addLayout(g);
    raiz->addLayout(valores);
    raiz->addWidget(gbAcrescimo);
    raiz->addLayout(banco);
    raiz->addWidget(chkAgrupaDplsVctoIgual);
    raiz->addWidget(chkEmitirJaEmitido);
    raiz->addWidget(chkImprimirAVista);
    raiz->addLayout(botoes);

    QWidget* ordem[] = {cbOrdem, meEmissaoIni, meEmissaoFim, MaskEdit2, MaskEdit3, meCodigoInicial, meCodigoFinal,
                        BotaoPesquisaCliente, meDupliInicial, meDupliFinal, meDocInicial, meDocFinal, meBancoIni,
                        meBancoFim, DBEdit1, DBEdit3, DBEdit4, DBEdit7, DBEdit5, DBEdit6, cbBanco, edCodClifor,
                        BotaoPesquisaFornecedor, chkAgrupaDplsVctoIgual, chkEmitirJaEmitido, chkImprimirAVista,
                        BotaoGerar, BotaoFechar, BotaoAjuda};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        if (!qobject_cast<QPushButton*>(w))
            w->installEventFilter(this);
    // An emptied customer range returns to its bound.
    connect(meCodigoInicial, &QLineEdit::editingFinished, this, [this] {
        if (meCodigoInicial->text().trimmed().isEmpty())
            meCodigoInicial->setText(QStringLiteral("0"));
    });
    connect(meCodigoFinal, &QLineEdit::editingFinished, this, [this] {
        if (meCodigoFinal->text().trimmed().isEmpty())
            meCodigoFinal->setText(QStringLiteral("999999"));
    });
    connect(BotaoPesquisaCliente, &QPushButton::clicked, this, [this] { pesquisaCliente(meCodigoInicial, meCodigoFinal); });
    connect(BotaoPesquisaFornecedor, &QPushButton::clicked, this, [this] { pesquisaCliente(edCodClifor, nullptr); });
    connect(BotaoGerar, &QPushButton::clicked, this, &TfoEmiteBoleto::BotaoGerarClick);
    connect(BotaoFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(BotaoAjuda, &QPushButton::clicked, this, &TfoEmiteBoleto::BotaoAjudaClick);
    m_run = std::make_unique<GeraBoletos>(BaseDados::Norvel());
}

TfoEmiteBoleto::~TfoEmiteBoleto() = default;

bool TfoEmiteBoleto::eventFilter(QObject* o, QEvent* e)
{
    if (EnterAvancaFoco(o, e, [this] { focusNextChild(); }))
        return true;
    return QWidget::eventFilter(o, e);
}

void TfoEmiteBoleto::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    const QDate hoje = QDate::currentDate();
    const int edicao = Sessao().EdicaoFilial;
    cbOrdem->setCurrentIndex(1);
    meEmissaoIni->setText(hoje.toString(Data));
    meEmissaoFim->setText(hoje.toString(Data));
    MaskEdit2->setText(hoje.toString(Data));
    MaskEdit3->setText(hoje.addDays(360).toString(Data));
    meCodigoInicial->setText(QStringLiteral("0"));
    meCodigoFinal->setText(QStringLiteral("999999"));
    meDupliInicial->clear();
    meDupliFinal->setText(QStringLiteral("zzzzzzzzzz"));
    meDocInicial->setText(QStringLiteral("0"));
    meDocFinal->setText(QStringLiteral("999999"));
    meBancoIni->setText(QStringLiteral("0"));
    meBancoFim->setText(QStringLiteral("99999999"));
    // The amounts start empty; one edition starts with its own.
    for (QLineEdit* v : {DBEdit1, DBEdit3, DBEdit4, DBEdit7, DBEdit5, DBEdit6})
        v->clear();
    if (edicao == EdicaoBoletoGrafico191) {
        DBEdit1->setText(QStringLiteral("10,00"));
        DBEdit4->setText(QStringLiteral("5"));
    }
    gbAcrescimo->setVisible(edicao == EdicaoBoletoImprimeAVista || edicao == EdicaoBoletoAcrescimo103
                            || edicao == EdicaoBoletoAcrescimo239);
    chkImprimirAVista->setVisible(edicao == EdicaoBoletoImprimeAVista);
    RestauraPosicaoForm(objectName(), this);
    QSettings s(ArquivoPosicaoForm(objectName()), QSettings::IniFormat);
    chkAgrupaDplsVctoIgual->setChecked(s.value(QStringLiteral("Opcoes/Agrupa"), false).toBool());
    chkEmitirJaEmitido->setChecked(s.value(QStringLiteral("Opcoes/EmitirJaEmitido"), false).toBool());
    chkImprimirAVista->setChecked(s.value(QStringLiteral("Opcoes/ImprimirAVista"), false).toBool());
    cbBanco->setCurrentIndex(s.value(QStringLiteral("Opcoes/Banco"), -1).toInt());
    cbOrdem->setFocus();
}

void TfoEmiteBoleto::guardaOpcoes()
{
    QSettings s(ArquivoPosicaoForm(objectName()), QSettings::IniFormat);
    s.setValue(QStringLiteral("Opcoes/Agrupa"), chkAgrupaDplsVctoIgual->isChecked());
    s.setValue(QStringLiteral("Opcoes/EmitirJaEmitido"), chkEmitirJaEmitido->isChecked());
    s.setValue(QStringLiteral("Opcoes/ImprimirAVista"), chkImprimirAVista->isChecked());
    s.setValue(QStringLiteral("Opcoes/Banco"), cbBanco->currentIndex());
}

void TfoEmiteBoleto::closeEvent(QCloseEvent* e)
{
    guardaOpcoes();
    QWidget::closeEvent(e);
}

void TfoEmiteBoleto::pesquisaCliente(QLineEdit* destino, QLineEdit* copia)
{
    ArgsSelecaoMultipla a;
    a.selecao = QStringLiteral("SELECT Cod_Clifor AS Codigo, Nome AS Descricao FROM Clifor");
    a.condicao = QStringLiteral("WHERE Filial = ? AND Sistema = ?");
    a.valoresCondicao = {Sessao().CodigoFilial, QStringLiteral("0")};
    a.ordem = QStringLiteral("ORDER BY Nome");
    a.campoChave = QStringLiteral("Cod_Clifor");
    a.campoDescricao = QStringLiteral("Nome");
    a.maximo = 1;
    a.textoAtual = destino->text().trimmed();
    a.janela = objectName();
    const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
    if (!r.confirmado || r.codigos.isEmpty())
        return;
    destino->setText(r.codigos.first());
    if (copia)
        copia->setText(r.codigos.first());
}

TmpValores TfoEmiteBoleto::valores() const
{
    TmpValores v;
    v.valor(1) = valor(DBEdit1);
    v.valor(3) = valor(DBEdit3);
    v.valor(4) = Dinheiro::deCentavos(DBEdit4->text().trimmed().toLongLong() * 100);
    v.valor(5) = valor(DBEdit5);
    v.valor(6) = valor(DBEdit6);
    v.valor(7) = valor(DBEdit7);
    return v;
}

FaixasBoleto TfoEmiteBoleto::faixas() const
{
    FaixasBoleto f;
    f.ordem = OrdemBoleto(std::max(0, cbOrdem->currentIndex()));
    f.emissaoInicial = dataDe(meEmissaoIni);
    f.emissaoFinal = dataDe(meEmissaoFim);
    f.vencimentoInicial = dataDe(MaskEdit2);
    f.vencimentoFinal = dataDe(MaskEdit3);
    f.codigoInicial = meCodigoInicial->text();
    f.codigoFinal = meCodigoFinal->text();
    f.duplicataInicial = meDupliInicial->text();
    f.duplicataFinal = meDupliFinal->text();
    f.documentoInicial = meDocInicial->text();
    f.documentoFinal = meDocFinal->text();
    f.bancoInicial = meBancoIni->text();
    f.bancoFinal = meBancoFim->text();
    f.fornecedor = edCodClifor->text();
    f.layout = cbBanco->currentIndex();
    f.agrupa = chkAgrupaDplsVctoIgual->isChecked();
    f.emitirJaEmitido = chkEmitirJaEmitido->isChecked();
    f.imprimirAVista = chkImprimirAVista->isChecked();
    return f;
}

void TfoEmiteBoleto::BotaoGerarClick()
{
    if (cbBanco->currentIndex() < 0) {
        Dialogo().aviso(QStringLiteral("Falta escolher o banco"));
        cbBanco->setFocus();
        return;
    }
    if (meCodigoInicial->text().trimmed().isEmpty())
        meCodigoInicial->setText(QStringLiteral("0"));
    if (meCodigoFinal->text().trimmed().isEmpty())
        meCodigoFinal->setText(QStringLiteral("999999"));
    for (QLineEdit* e : {meEmissaoIni, meEmissaoFim, MaskEdit2, MaskEdit3})
        if (!ConfereData(e))
            return;
    FaixasBoleto f = faixas();
    // An emptied date leaves its end of the range open.
    if (!f.emissaoInicial.isValid())
        f.emissaoInicial = QDate(1900, 1, 1);
    if (!f.vencimentoInicial.isValid())
        f.vencimentoInicial = QDate(1900, 1, 1);
    if (!f.emissaoFinal.isValid())
        f.emissaoFinal = QDate(2999, 12, 31);
    if (!f.vencimentoFinal.isValid())
        f.vencimentoFinal = QDate(2999, 12, 31);
    guardaOpcoes();
    if (m_run->executa(f, valores()))
        close();
}

void TfoEmiteBoleto::BotaoAjudaClick() { AbreAjudaJanela(QStringLiteral("Financeiro"), QStringLiteral("TfoEmiteBoleto")); }
