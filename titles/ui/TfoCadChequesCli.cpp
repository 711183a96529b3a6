#include "titles/ui/TfoCadChequesCli.h"

#include "core/ui/Controles.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "titles/Cheques.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoCadChequesCli);

// --- shared grid model

void ModeloLinhasCheque::define(const QList<QVariantMap>& linhas)
{
    beginResetModel();
    m_linhas = linhas;
    endResetModel();
}

void ModeloLinhasCheque::destacaColuna(int coluna)
{
    m_destaque = coluna;
    emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
}

QVariant ModeloLinhasCheque::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid() || i.row() >= m_linhas.size() || i.column() >= m_colunas.size())
        return {};
    if (papel == Qt::DisplayRole)
        return m_colunas[i.column()].texto(m_linhas[i.row()]);
    if (papel == Qt::TextAlignmentRole)
        return int(m_colunas[i.column()].alinhamento);
    return {};
}

QVariant ModeloLinhasCheque::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o != Qt::Horizontal || secao < 0 || secao >= m_colunas.size())
        return {};
    if (papel == Qt::DisplayRole)
        return m_colunas[secao].titulo;
    if (papel == Qt::BackgroundRole && secao == m_destaque)
        return QBrush(Qt::yellow);
    return {};
}

QStringList CamposCheque()
{
    QStringList l;
    if (const DeclaracaoTabela* d = Declaracao(QStringLiteral("Cheque.DB")))
        for (const Campo& c : d->campos)
            l << c.nome;
    return l;
}

QList<QVariantMap> LeLinhasCheque(const QString& sql, const QVariantList& valores, const QStringList& campos, QString* erro)
{
    QList<QVariantMap> r;
    const DeclaracaoTabela* d = Declaracao(QStringLiteral("Cheque.DB"));
    if (d && !BaseDados::Norvel().garanteTabela(*d, NomeTabelaSql(d->nome), erro))
        return r;
    Consulta c(BaseDados::Norvel(), sql, valores);
    if (!c.executa(erro))
        return r;
    while (c.proximo()) {
        QVariantMap m;
        for (const QString& campo : campos) {
            const Campo* def = d ? d->campo(campo) : nullptr;
            if (def && def->tipo == TipoCampo::Data)
                m.insert(campo, c.data(campo));
            else if (def && def->tipo == TipoCampo::Numero)
                m.insert(campo, c.dinheiro(campo).paraDouble());
            else if (def && def->tipo == TipoCampo::Logico)
                m.insert(campo, c.logico(campo));
            else
                m.insert(campo, c.valor(campo));
        }
        r << m;
    }
    return r;
}

namespace {
QString textoData(const QVariant& v)
{
    const QDate d = v.toDate();
    return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString();
}
QString valor(const QVariant& v) { return Dinheiro::deVariant(v).formata(); }

const QStringList kColunasGrade{QStringLiteral("Nº Cheque"), QStringLiteral("Banco"), QStringLiteral("Cliente"),
                                QStringLiteral("Sacado"),    QStringLiteral("Valor"), QStringLiteral("Emissão"),
                                QStringLiteral("Vencimento"), QStringLiteral("Doc.Orig.")};
}  // namespace

// --- window

TfoCadChequesCli::TfoCadChequesCli(QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_cheque(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Cheque.DB")))
    , m_ordem(QStringLiteral("Banco"))
{
    setObjectName(QStringLiteral("foCadChequesCli"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Cadastro de cheques de clientes"));

    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    m_modelo = new ModeloLinhasCheque(
        {
            {kColunasGrade[0], [](const QVariantMap& l) { return l.value("NumCheque"); }},
            {kColunasGrade[1], [](const QVariantMap& l) { return l.value("ABREV"); }},
            {kColunasGrade[2], [](const QVariantMap& l) { return l.value("NOME"); }},
            {kColunasGrade[3], [](const QVariantMap& l) { return l.value("Sacado"); }},
            {kColunasGrade[4], [](const QVariantMap& l) { return valor(l.value("Valor")); }, direita},
            {kColunasGrade[5], [](const QVariantMap& l) { return textoData(l.value("Emissao")); }},
            {kColunasGrade[6], [](const QVariantMap& l) { return textoData(l.value("Vencimento")); }},
            {kColunasGrade[7], [](const QVariantMap& l) { return l.value("Num_Nota"); }, direita},
        },
        this);

    m_paginas = new QTabWidget(this);

    // Page "Lista"
    auto* lista = new QWidget;
    m_grade = CriaGradeLeitura(lista, m_modelo);
    m_grade->horizontalHeader()->setSectionsClickable(true);
    const int larguras[] = {80, 80, 170, 130, 80, 80, 80, 70};
    for (int i = 0; i < 8; ++i)
        m_grade->setColumnWidth(i, larguras[i]);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        const QString coluna = kColunasGrade.value(secao);
        if (ColunasOrdemChequesClientes().contains(coluna))
            OrdenaPor(coluna);
    });
    connect(m_grade, &QTableView::doubleClicked, this, &TfoCadChequesCli::AlterarClick);
    m_pesquisa = new QLineEdit(lista);
    m_pesquisa->setObjectName(QStringLiteral("Pesquizar"));
    connect(m_pesquisa, &QLineEdit::textEdited, this, &TfoCadChequesCli::Pesquisa);
    m_pesquisa->installEventFilter(this);
    auto* linhaPesquisa = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Pesquizar"), lista);
    rotulo->setBuddy(m_pesquisa);
    linhaPesquisa->addWidget(rotulo);
    linhaPesquisa->addWidget(m_pesquisa, 1);
    QList<QPushButton*> botoesLista;
    auto* barraLista = CriaBotoesCadastro<TfoCadChequesCli>(
        this,
        {{QStringLiteral("Incluir"), &TfoCadChequesCli::IncluirClick},
         {QStringLiteral("Alterar"), &TfoCadChequesCli::AlterarClick},
         {QStringLiteral("Excluir"), &TfoCadChequesCli::ExcluirClick}},
        botoesLista);
    auto* lLista = new QVBoxLayout(lista);
    lLista->addWidget(m_grade, 1);
    lLista->addLayout(linhaPesquisa);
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
    m_cliente = new QComboBox(cadastro);
    m_cliente->setObjectName(QStringLiteral("Cliente"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nº Cheque"), edit(QStringLiteral("NumCheque"), 10));
    form->addRow(QStringLiteral("Banco"), m_banco);
    auto* eValor = edit(QStringLiteral("Valor"), 0);
    eValor->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Valor"), eValor);
    auto* eEmissao = edit(QStringLiteral("Emissao"), 0);
    eEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Emissão"), eEmissao);
    auto* eVencimento = edit(QStringLiteral("Vencimento"), 0);
    eVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Vencimento"), eVencimento);
    form->addRow(QStringLiteral("Cliente"), m_cliente);
    form->addRow(QStringLiteral("Loja"), edit(QStringLiteral("Loja"), 4));
    form->addRow(QStringLiteral("Sacado"), edit(QStringLiteral("Sacado"), 40));
    form->addRow(QStringLiteral("Origem"), edit(QStringLiteral("Observacoes"), 60));
    form->addRow(QStringLiteral("Destino"), edit(QStringLiteral("Observ2"), 60));
    form->addRow(QStringLiteral("Doc.Origem"), edit(QStringLiteral("Num_Nota"), 9));
    QList<QPushButton*> botoesCadastro;
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), cadastro);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), cadastro);
    connect(gravar, &QPushButton::clicked, this, &TfoCadChequesCli::GravarClick);
    connect(cancelar, &QPushButton::clicked, this, &TfoCadChequesCli::CancelarClick);
    botoesCadastro << gravar << cancelar;
    auto* barraCadastro = new QHBoxLayout;
    barraCadastro->addStretch();
    barraCadastro->addWidget(gravar);
    barraCadastro->addWidget(cancelar);
    auto* lCadastro = new QVBoxLayout(cadastro);
    lCadastro->addLayout(form);
    lCadastro->addStretch();
    lCadastro->addLayout(barraCadastro);
    m_botoes << botoesCadastro;
    m_paginas->addTab(cadastro, QStringLiteral("Cadastro"));

    QList<QWidget*> ordem{m_campos["NumCheque"], m_banco, eValor, eEmissao, eVencimento, m_cliente,
                          m_campos["Loja"], m_campos["Sacado"], m_campos["Observacoes"], m_campos["Observ2"],
                          m_campos["Num_Nota"], gravar, cancelar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        w->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
    resize(850, 480);
}

TfoCadChequesCli::~TfoCadChequesCli() = default;

QPushButton* TfoCadChequesCli::botao(const QString& texto) const { return BotaoPorTexto(m_botoes, texto); }

void TfoCadChequesCli::showEvent(QShowEvent* e)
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
            m_banco->addItem(b.texto(QStringLiteral("ABREV")), int(b.inteiro(QStringLiteral("Cod_Banco"))));
    m_cliente->clear();
    m_cliente->addItem(QString(), 0);
    Consulta c(BaseDados::Norvel(), QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? ORDER BY NOME"), {filial});
    if (c.executa())
        while (c.proximo())
            m_cliente->addItem(c.texto(QStringLiteral("NOME")), int(c.inteiro(QStringLiteral("Cod_Clifor"))));
    OrdenaPor(m_ordem);
    mostraLista();
}

void TfoCadChequesCli::closeEvent(QCloseEvent* e)
{
    if (m_cheque->estado() == Tabela::Estado::Inserindo || m_cheque->estado() == Tabela::Estado::Editando)
        m_cheque->cancela();
    m_cheque->fecha();
    QWidget::closeEvent(e);
}

bool TfoCadChequesCli::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == m_pesquisa && e->type() == QEvent::FocusIn)
        m_pesquisa->clear();  // entering the search box empties it
    if (e->type() == QEvent::KeyPress && alvo != m_pesquisa) {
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

void TfoCadChequesCli::recarrega()
{
    QString erro;
    QStringList campos = CamposCheque();
    campos << QStringLiteral("ABREV") << QStringLiteral("NOME");
    const auto linhas = LeLinhasCheque(SqlChequesClientes(m_ordem), {Sessao().CodigoFilial, Sessao().SistemaAtual}, campos, &erro);
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    m_modelo->define(linhas);
    m_modelo->destacaColuna(int(kColunasGrade.indexOf(m_ordem)));
    if (!linhas.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TfoCadChequesCli::OrdenaPor(const QString& coluna)
{
    m_ordem = coluna;
    recarrega();
    if (isVisible())
        m_pesquisa->setFocus();
}

void TfoCadChequesCli::Pesquisa(const QString& texto)
{
    const QString campo = CampoOrdemChequesClientes(m_ordem);
    const bool numero = campo == QLatin1String("Num_Nota");
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariant v = m_modelo->linha(i).value(campo);
        const bool achou = numero ? (v.toString() == texto.trimmed())
                                  : v.toString().startsWith(texto, Qt::CaseInsensitive);
        if (achou) {
            m_grade->setCurrentIndex(m_modelo->index(i, m_grade->currentIndex().column() < 0 ? 0 : m_grade->currentIndex().column()));
            m_grade->scrollTo(m_grade->currentIndex());
            return;
        }
    }
}

void TfoCadChequesCli::mostraLista()
{
    // Only the shown page's tab is visible: the buttons switch pages, never the tabs.
    m_paginas->setTabVisible(0, true);
    m_paginas->setCurrentIndex(0);
    m_paginas->setTabVisible(1, false);
    m_grade->setFocus();
}

void TfoCadChequesCli::mostraCadastro()
{
    m_paginas->setTabVisible(1, true);
    m_paginas->setCurrentIndex(1);
    m_paginas->setTabVisible(0, false);
    m_campos["NumCheque"]->setFocus();
}

void TfoCadChequesCli::preencheCadastro()
{
    Tabela& t = *m_cheque;
    m_campos["NumCheque"]->setText(t.texto("NumCheque"));
    m_banco->setCurrentIndex(std::max(0, m_banco->findData(int(t.inteiro("Cod_Banco")))));
    m_campos["Valor"]->setText(t.nulo("Valor") ? QString() : t.dinheiro("Valor").formata());
    m_campos["Emissao"]->setText(textoData(t.data("Emissao")));
    m_campos["Vencimento"]->setText(textoData(t.data("Vencimento")));
    m_cliente->setCurrentIndex(std::max(0, m_cliente->findData(int(t.inteiro("Cod_Clifor")))));
    m_campos["Loja"]->setText(t.nulo("Loja") ? QString() : QString::number(t.inteiro("Loja")));
    m_campos["Sacado"]->setText(t.texto("Sacado"));
    m_campos["Observacoes"]->setText(t.texto("Observacoes"));
    m_campos["Observ2"]->setText(t.texto("Observ2"));
    m_campos["Num_Nota"]->setText(t.nulo("Num_Nota") ? QString() : QString::number(t.inteiro("Num_Nota")));
}

bool TfoCadChequesCli::procuraLinhaAtual()
{
    const QModelIndex i = m_grade->currentIndex();
    if (!i.isValid() || i.row() >= m_modelo->rowCount()) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    const QVariantMap& l = m_modelo->linha(i.row());
    m_cheque->atualiza();
    if (!m_cheque->localiza({"Filial", "Sistema", "Cod_Banco", "NumCheque", "Emissao", "Cod_Clifor"},
                            {l.value("Filial"), l.value("Sistema"), l.value("Cod_Banco"), l.value("NumCheque"),
                             l.value("Emissao"), l.value("Cod_Clifor")})) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    return true;
}

void TfoCadChequesCli::IncluirClick()
{
    m_cheque->insere();
    m_cheque->defineValor("Filial", Sessao().CodigoFilial);
    m_cheque->defineValor("Sistema", Sessao().SistemaAtual);
    m_cheque->defineValor("Compensado", false);
    m_cheque->defineValor("Cod_Clifor", QVariant(0));
    m_cheque->defineValor("Cod_Banco", QVariant(0));
    preencheCadastro();
    mostraCadastro();
}

void TfoCadChequesCli::AlterarClick()
{
    if (!procuraLinhaAtual() || !EditaRegistro(*m_cheque))
        return;
    preencheCadastro();
    mostraCadastro();
}

void TfoCadChequesCli::ExcluirClick()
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

void TfoCadChequesCli::GravarClick()
{
    Tabela& t = *m_cheque;
    if (t.estado() != Tabela::Estado::Inserindo && t.estado() != Tabela::Estado::Editando)
        return;
    const int banco = m_banco->currentData().toInt();
    const QString numero = m_campos["NumCheque"]->text().trimmed();
    const QDate emissao = QDate::fromString(m_campos["Emissao"]->text(), QStringLiteral("dd/MM/yyyy"));
    const QString falha = ValidaCheque(banco, numero, emissao);
    if (!falha.isEmpty()) {
        Dialogo().mensagem(falha);
        return;
    }
    bool ok = true;
    const QString textoValor = m_campos["Valor"]->text().trimmed();
    const Dinheiro valor = textoValor.isEmpty() ? Dinheiro() : Dinheiro::deTexto(textoValor, &ok);
    if (!ok) {
        Dialogo().mensagem(QStringLiteral("Valor inválido"));
        return;
    }
    const QString textoVenc = m_campos["Vencimento"]->text();
    const QDate vencimento = QDate::fromString(textoVenc, QStringLiteral("dd/MM/yyyy"));
    if (!vencimento.isValid() && !QString(textoVenc).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Data inválida"));
        return;
    }
    t.defineValor("Cod_Banco", banco);
    t.defineValor("NumCheque", numero);
    t.defineValor("Valor", valor);
    t.defineValor("Emissao", emissao);
    t.defineValor("Vencimento", vencimento.isValid() ? QVariant(vencimento) : QVariant());
    t.defineValor("Cod_Clifor", m_cliente->currentData().toInt());
    const QString loja = m_campos["Loja"]->text().trimmed();
    t.defineValor("Loja", loja.isEmpty() ? QVariant() : QVariant(loja.toInt()));
    t.defineValor("Sacado", m_campos["Sacado"]->text());
    t.defineValor("Observacoes", m_campos["Observacoes"]->text());
    t.defineValor("Observ2", m_campos["Observ2"]->text());
    const QString nota = m_campos["Num_Nota"]->text().trimmed();
    t.defineValor("Num_Nota", nota.isEmpty() ? QVariant() : QVariant(nota.toInt()));
    if (!GravaRegistro(t))
        return;
    const QVariantMap chave{{"Cod_Banco", banco}, {"NumCheque", numero}, {"Emissao", emissao},
                            {"Cod_Clifor", m_cliente->currentData().toInt()}};
    mostraLista();
    recarrega();
    localiza(chave);
}

void TfoCadChequesCli::CancelarClick()
{
    m_cheque->cancela();
    mostraLista();
}

void TfoCadChequesCli::localiza(const QVariantMap& chave)
{
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariantMap& l = m_modelo->linha(i);
        if (l.value("Cod_Banco").toInt() == chave.value("Cod_Banco").toInt()
            && l.value("NumCheque").toString() == chave.value("NumCheque").toString()
            && l.value("Emissao").toDate() == chave.value("Emissao").toDate()
            && l.value("Cod_Clifor").toInt() == chave.value("Cod_Clifor").toInt()) {
            m_grade->setCurrentIndex(m_modelo->index(i, 0));
            return;
        }
    }
}
