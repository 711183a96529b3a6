#include "titles/ui/TfoCadCheques.h"

#include "titles/ui/TfoCadChequesCli.h"

#include "core/ui/Controles.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "titles/Cheques.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadCheques);

namespace {
// Editions whose "Imprimir o cheque" starts unchecked; in edition 10 a new cheque leaves it so.
constexpr int EdicaoSemImpressaoCheque = 10;
constexpr int EdicaoSemImpressaoCheque2 = 126;

QString textoData(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
}  // namespace

TfoCadCheques::TfoCadCheques(QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_cheque(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Cheque.DB")))
{
    setObjectName(QStringLiteral("foCadCheques"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de cheques"));

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo = new ModeloLinhasCheque(
        {
            {QStringLiteral("Banco"), [](const QVariantMap& l) { return l.value("Cod_Banco"); }, direita},
            {QStringLiteral("Cheque"), [](const QVariantMap& l) { return l.value("NumCheque"); }},
            {QStringLiteral("Data"), [](const QVariantMap& l) { return textoData(l.value("Emissao")); }},
            {QStringLiteral("Documento"), [](const QVariantMap& l) { return l.value("Documento"); }},
            {QStringLiteral("Valor"), [](const QVariantMap& l) { return Dinheiro::deVariant(l.value("Valor")).formata(); }, direita},
            {QStringLiteral("Beneficiado"), [](const QVariantMap& l) { return l.value("Beneficiado"); }},
            {QStringLiteral("Cp"), [](const QVariantMap& l) { return l.value("Compensado").toBool() ? QStringLiteral("X") : QString(); },
             Qt::AlignCenter},
        },
        this);

    m_paginas = new QTabWidget(this);

    // Page "Lista"
    auto* lista = new QWidget;
    m_grade = CriaGradeLeitura(lista, m_modelo);
    m_grade->setColumnWidth(0, 50);
    m_grade->setColumnWidth(1, 80);
    m_grade->setColumnWidth(2, 80);
    m_grade->setColumnWidth(3, 160);
    m_grade->setColumnWidth(4, 90);
    m_grade->setColumnWidth(5, 220);
    m_grade->setColumnWidth(6, 30);
    connect(m_grade, &QTableView::doubleClicked, this, &TfoCadCheques::AlterarClick);
    m_emAberto = new QLabel(lista);
    m_emAberto->setObjectName(QStringLiteral("EmAberto"));
    auto* linhaTotal = new QHBoxLayout;
    linhaTotal->addStretch();
    linhaTotal->addWidget(new QLabel(QStringLiteral("Em aberto"), lista));
    linhaTotal->addWidget(m_emAberto);
    QFont fixa(QStringLiteral("Liberation Mono"));
    m_emAberto->setFont(fixa);
    m_emAberto->setMinimumWidth(QFontMetrics(fixa).horizontalAdvance(QString(14, QLatin1Char('0'))));
    m_emAberto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QList<QPushButton*> botoesLista;
    auto* barraLista = CriaBotoesCadastro<TfoCadCheques>(this,
                                                         {{QStringLiteral("Incluir"), &TfoCadCheques::IncluirClick},
                                                          {QStringLiteral("Alterar"), &TfoCadCheques::AlterarClick},
                                                          {QStringLiteral("Excluir"), &TfoCadCheques::ExcluirClick}},
                                                         botoesLista);
    auto* lLista = new QVBoxLayout(lista);
    lLista->addWidget(m_grade, 1);
    lLista->addLayout(linhaTotal);
    lLista->addLayout(barraLista);
    m_botoes << botoesLista;
    m_paginas->addTab(lista, QStringLiteral("Lista"));

    // Page "Cadastro"
    auto* cadastro = new QWidget;
    auto edit = [&](const QString& nome, int tamanho) {
        auto* e = new QLineEdit(cadastro);
        e->setObjectName(nome);
        if (tamanho > 0)
            e->setMaxLength(tamanho);
        m_campos.insert(nome, e);
        return e;
    };
    m_banco = new QComboBox(cadastro);
    m_banco->setObjectName(QStringLiteral("Banco"));
    auto* eEmissao = edit(QStringLiteral("Emissao"), 0);
    eEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    m_beneficiado = new QComboBox(cadastro);
    m_beneficiado->setObjectName(QStringLiteral("Beneficiado"));
    m_beneficiado->setEditable(true);
    m_beneficiado->setInsertPolicy(QComboBox::NoInsert);
    m_beneficiado->lineEdit()->setMaxLength(40);
    m_compensado = new QCheckBox(QStringLiteral("Compensado"), cadastro);
    m_imprimir = new QCheckBox(QStringLiteral("Imprimir o cheque"), cadastro);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banco"), m_banco);
    form->addRow(QStringLiteral("Emissão"), eEmissao);
    form->addRow(QStringLiteral("Conta"), edit(QStringLiteral("Conta"), 16));
    form->addRow(QStringLiteral("Cheque"), edit(QStringLiteral("NumCheque"), 10));
    form->addRow(QStringLiteral("Documento"), edit(QStringLiteral("Documento"), 30));
    auto* eValor = edit(QStringLiteral("Valor"), 0);
    eValor->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Valor"), eValor);
    form->addRow(QStringLiteral("Beneficiado"), m_beneficiado);
    form->addRow(QStringLiteral("Bco. Origem"), edit(QStringLiteral("BancoOrigem"), 20));
    form->addRow(QStringLiteral("Aditivo"), edit(QStringLiteral("Aditivo"), 8));
    form->addRow(QString(), m_compensado);
    form->addRow(QString(), m_imprimir);
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), cadastro);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), cadastro);
    connect(gravar, &QPushButton::clicked, this, &TfoCadCheques::GravarClick);
    connect(cancelar, &QPushButton::clicked, this, &TfoCadCheques::CancelarClick);
    m_botoes << gravar << cancelar;
    auto* barraCadastro = new QHBoxLayout;
    barraCadastro->addStretch();
    barraCadastro->addWidget(gravar);
    barraCadastro->addWidget(cancelar);
    auto* lCadastro = new QVBoxLayout(cadastro);
    lCadastro->addLayout(form);
    lCadastro->addStretch();
    lCadastro->addLayout(barraCadastro);
    m_paginas->addTab(cadastro, QStringLiteral("Cadastro"));

    QList<QWidget*> ordem{m_banco, eEmissao, m_campos["Conta"], m_campos["NumCheque"], m_campos["Documento"], eValor,
                          m_beneficiado, m_campos["BancoOrigem"], m_campos["Aditivo"], m_compensado, m_imprimir,
                          gravar, cancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        w->installEventFilter(this);
    m_beneficiado->lineEdit()->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    resize(800, 480);
}

TfoCadCheques::~TfoCadCheques() = default;

QPushButton* TfoCadCheques::botao(const QString& texto) const { return BotaoPorTexto(m_botoes, texto); }

void TfoCadCheques::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    const int filial = Sessao().CodigoFilial;
    m_cheque->defineFaixa({filial}, {filial});
    QString erro;
    if (!m_cheque->abre(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    m_banco->clear();
    m_banco->addItem(QString(), 0);
    Consulta b(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY ABREV"), {filial});
    if (b.executa())
        while (b.proximo())
            m_banco->addItem(QStringLiteral("%1 - %2").arg(b.texto(QStringLiteral("ABREV"))).arg(b.inteiro(QStringLiteral("Cod_Banco"))),
                             int(b.inteiro(QStringLiteral("Cod_Banco"))));
    m_beneficiado->clear();
    m_beneficiado->addItem(QString(), 0);
    Consulta c(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? ORDER BY NOME"), {filial});
    if (c.executa())
        while (c.proximo())
            m_beneficiado->addItem(c.texto(QStringLiteral("NOME")), int(c.inteiro(QStringLiteral("Cod_Clifor"))));
    const int edicao = Sessao().EdicaoFilial;
    m_imprimir->setChecked(edicao != EdicaoSemImpressaoCheque && edicao != EdicaoSemImpressaoCheque2);
    recarrega();
    mostraLista();
}

void TfoCadCheques::closeEvent(QCloseEvent* e)
{
    if (m_cheque->estado() == Tabela::Estado::Inserindo || m_cheque->estado() == Tabela::Estado::Editando)
        m_cheque->cancela();
    m_cheque->fecha();
    QWidget::closeEvent(e);
}

bool TfoCadCheques::eventFilter(QObject* alvo, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        auto* k = static_cast<QKeyEvent*>(e);
        if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && k->modifiers() == Qt::NoModifier) {
            if (auto* b = qobject_cast<QPushButton*>(alvo)) {
                b->click();
                return true;
            }
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(alvo, e);
}

void TfoCadCheques::recarrega()
{
    const int filial = Sessao().CodigoFilial;
    QString erro;
    const auto linhas = LeLinhasCheque(QStringLiteral("SELECT * FROM Cheque WHERE Filial = ? AND ") + CondicaoChequeEmitido()
                                           + QStringLiteral(" ORDER BY Cod_Banco, NumCheque"),
                                       {filial}, CamposCheque(), &erro);
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    m_modelo->define(linhas);
    if (!linhas.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    Dinheiro total;
    if (ChequesEmitidosEmAberto(BaseDados::Norvel(), filial, &total, &erro))
        m_emAberto->setText(FormataValorN(total, 12));
    else
        m_emAberto->clear();
}

void TfoCadCheques::mostraLista()
{
    // Only the shown page's tab is visible: the buttons switch pages, never the tabs.
    m_paginas->setTabVisible(0, true);
    m_paginas->setCurrentIndex(0);
    m_paginas->setTabVisible(1, false);
    m_grade->setFocus();
}

void TfoCadCheques::mostraCadastro()
{
    m_paginas->setTabVisible(1, true);
    m_paginas->setCurrentIndex(1);
    m_paginas->setTabVisible(0, false);
    m_banco->setFocus();
}

void TfoCadCheques::preencheCadastro()
{
    Tabela& t = *m_cheque;
    m_banco->setCurrentIndex(std::max(0, m_banco->findData(int(t.inteiro("Cod_Banco")))));
    m_campos["Emissao"]->setText(textoData(t.data("Emissao")));
    m_campos["Conta"]->setText(t.texto("Conta"));
    m_campos["NumCheque"]->setText(t.texto("NumCheque"));
    m_campos["Documento"]->setText(t.texto("Documento"));
    m_campos["Valor"]->setText(t.nulo("Valor") ? QString() : t.dinheiro("Valor").formata());
    const int cod = int(t.inteiro("Cod_Clifor"));
    const int i = cod ? m_beneficiado->findData(cod) : -1;
    m_beneficiado->setCurrentIndex(i);
    m_beneficiado->setEditText(t.texto("Beneficiado"));
    m_campos["BancoOrigem"]->setText(t.texto("BancoOrigem"));
    m_campos["Aditivo"]->setText(t.texto("Aditivo"));
    m_compensado->setChecked(t.logico("Compensado"));
}

bool TfoCadCheques::procuraLinhaAtual()
{
    const QModelIndex i = m_grade->currentIndex();
    if (!i.isValid() || i.row() >= m_modelo->rowCount()) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    const QVariantMap& l = m_modelo->linha(i.row());
    m_cheque->atualiza();
    if (!m_cheque->localiza({"Filial", "Cod_Banco", "NumCheque", "Emissao", "Cod_Clifor"},
                            {l.value("Filial"), l.value("Cod_Banco"), l.value("NumCheque"), l.value("Emissao"),
                             l.value("Cod_Clifor")})) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    return true;
}

void TfoCadCheques::IncluirClick()
{
    m_cheque->insere();
    m_cheque->defineValor("Filial", Sessao().CodigoFilial);
    m_cheque->defineValor("Compensado", false);
    m_cheque->defineValor("Cod_Clifor", QVariant(0));
    m_cheque->defineValor("Cod_Banco", m_bancoPadrao);
    m_cheque->defineValor("Conta", m_contaPadrao);
    m_cheque->defineValor("Emissao", m_emissaoPadrao);
    m_incluindo = true;
    preencheCadastro();
    m_imprimir->setChecked(Sessao().EdicaoFilial != EdicaoSemImpressaoCheque);
    mostraCadastro();
}

void TfoCadCheques::AlterarClick()
{
    if (!procuraLinhaAtual() || !EditaRegistro(*m_cheque))
        return;
    m_incluindo = false;
    preencheCadastro();
    m_imprimir->setChecked(false);
    mostraCadastro();
}

void TfoCadCheques::ExcluirClick()
{
    if (!procuraLinhaAtual())
        return;
    if (!Dialogo().confirma(QStringLiteral("Confirma exclusao")))
        return;
    QString erro;
    if (!m_cheque->exclui(&erro))
        Dialogo().erro(erro);
    recarrega();
}

void TfoCadCheques::GravarClick()
{
    Tabela& t = *m_cheque;
    if (t.estado() != Tabela::Estado::Inserindo && t.estado() != Tabela::Estado::Editando)
        return;
    const int filial = Sessao().CodigoFilial;
    const int banco = m_banco->currentData().toInt();
    const QString numero = m_campos["NumCheque"]->text().trimmed();
    const QDate emissao = QDate::fromString(m_campos["Emissao"]->text(), QStringLiteral("dd/MM/yyyy"));
    const QString falha = ValidaCheque(banco, numero, emissao);
    if (!falha.isEmpty()) {
        Dialogo().mensagem(falha);
        return;
    }
    QString aditivo, mensagem;
    if (!NormalizaAditivo(m_campos["Aditivo"]->text(), &aditivo, &mensagem)) {
        Dialogo().mensagem(mensagem);
        m_campos["Aditivo"]->setFocus();
        return;
    }
    bool ok = true;
    const QString textoValor = m_campos["Valor"]->text().trimmed();
    const Dinheiro valor = textoValor.isEmpty() ? Dinheiro() : Dinheiro::deTexto(textoValor, &ok);
    if (!ok) {
        Dialogo().mensagem(QStringLiteral("Valor inválido"));
        return;
    }
    // The window finds a cheque by bank, number and date: a second one with the same three is refused.
    const bool mesmaChave = !m_incluindo && int(t.inteiro("Cod_Banco")) == banco && t.texto("NumCheque") == numero
                            && t.data("Emissao") == emissao;
    if (!mesmaChave && ContaChequesMesmoNumero(BaseDados::Norvel(), filial, banco, numero, emissao) > 0) {
        Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + t.nome());
        return;
    }
    const QString nome = m_beneficiado->currentText().trimmed();
    const int indice = m_beneficiado->findText(nome);
    const int codClifor = indice > 0 ? m_beneficiado->itemData(indice).toInt() : 0;
    t.defineValor("Cod_Banco", banco);
    t.defineValor("Emissao", emissao);
    t.defineValor("Conta", m_campos["Conta"]->text().trimmed());
    t.defineValor("NumCheque", numero);
    t.defineValor("Documento", m_campos["Documento"]->text());
    t.defineValor("Valor", valor);
    t.defineValor("Beneficiado", nome);
    t.defineValor("Cod_Clifor", codClifor);
    t.defineValor("BancoOrigem", m_campos["BancoOrigem"]->text());
    t.defineValor("Aditivo", aditivo);
    t.defineValor("Compensado", m_compensado->isChecked());
    if (!GravaRegistro(t))
        return;
    if (m_imprimir->isChecked())
        ImprimeCheque(valor, nome, emissao);
    m_bancoPadrao = banco;
    m_contaPadrao = m_campos["Conta"]->text().trimmed();
    m_emissaoPadrao = emissao;
    m_incluindo = false;
    mostraLista();
    recarrega();
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariantMap& l = m_modelo->linha(i);
        if (l.value("Cod_Banco").toInt() == banco && l.value("NumCheque").toString() == numero
            && l.value("Emissao").toDate() == emissao) {
            m_grade->setCurrentIndex(m_modelo->index(i, 0));
            break;
        }
    }
}

void TfoCadCheques::CancelarClick()
{
    m_cheque->cancela();
    m_incluindo = false;
    mostraLista();
}
