#include "titles/ui/JanelaCheques.h"

#include "core/ui/Controles.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "core/Registro.h"
#include "titles/Cheques.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

// --- grid model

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

// --- entry pages

void PreencheEscolhaCodigo(QComboBox* lista, const QString& sql, int filial, const QString& campoCodigo,
                           const std::function<QString(const Consulta&)>& texto)
{
    lista->clear();
    lista->addItem(QString(), 0);
    Consulta c(BaseDados::Norvel(), sql, {filial});
    if (c.executa())
        while (c.proximo())
            lista->addItem(texto(c), int(c.inteiro(campoCodigo)));
}

// --- window

JanelaCheques::JanelaCheques(const QString& nome, const QString& titulo, const QStringList& chave, QWidget* pai)
    : QWidget(pai, Qt::Window)
    , m_cheque(std::make_unique<Tabela>(BaseDados::Norvel(), QStringLiteral("Cheque.DB")))
    , m_chave(chave)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
}

JanelaCheques::~JanelaCheques() = default;

QWidget* JanelaCheques::criaLista(QList<ModeloLinhasCheque::Coluna> colunas, const QList<int>& larguras)
{
    m_modelo = new ModeloLinhasCheque(std::move(colunas), this);
    m_paginas = new QTabWidget(this);
    auto* lista = new QWidget;
    m_grade = CriaGradeLeitura(lista, m_modelo);
    for (int i = 0; i < larguras.size(); ++i)
        m_grade->setColumnWidth(i, larguras[i]);
    connect(m_grade, &QTableView::doubleClicked, this, &JanelaCheques::AlterarClick);
    return lista;
}

void JanelaCheques::montaLista(QWidget* lista, QLayout* abaixo)
{
    QList<QPushButton*> botoesLista;
    auto* barraLista = CriaBotoesCadastro<JanelaCheques>(this,
                                                         {{QStringLiteral("Incluir"), &JanelaCheques::IncluirClick},
                                                          {QStringLiteral("Alterar"), &JanelaCheques::AlterarClick},
                                                          {QStringLiteral("Excluir"), &JanelaCheques::ExcluirClick}},
                                                         botoesLista);
    auto* lLista = new QVBoxLayout(lista);
    lLista->addWidget(m_grade, 1);
    lLista->addLayout(abaixo);
    lLista->addLayout(barraLista);
    m_botoes << botoesLista;
    m_paginas->addTab(lista, QStringLiteral("Lista"));
}

QLineEdit* JanelaCheques::novoCampo(QWidget* pagina, const QString& nome, int tamanho)
{
    auto* e = new QLineEdit(pagina);
    e->setObjectName(nome);
    if (tamanho > 0)
        e->setMaxLength(tamanho);
    if (m_cheque)
        LimitaAoCampo(e, *m_cheque, nome);
    m_campos.insert(nome, e);
    return e;
}

void JanelaCheques::montaCadastro(QWidget* cadastro, QFormLayout* form, QList<QWidget*> ordem)
{
    auto* gravar = new QPushButton(QStringLiteral("Gravar"), cadastro);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), cadastro);
    connect(gravar, &QPushButton::clicked, this, &JanelaCheques::GravarClick);
    connect(cancelar, &QPushButton::clicked, this, &JanelaCheques::CancelarClick);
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

    m_primeiroCampo = ordem.value(0);
    ordem << gravar << cancelar;
    EncadeiaTab(ordem);
    for (QWidget* w : ordem)
        w->installEventFilter(this);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_paginas);
}

QString JanelaCheques::textoBanco(const QString& abrev, int) const { return abrev; }

QPushButton* JanelaCheques::botao(const QString& texto) const { return BotaoPorTexto(m_botoes, texto); }

void JanelaCheques::showEvent(QShowEvent* e)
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
    PreencheEscolhaCodigo(m_banco, QStringLiteral("SELECT Cod_Banco, ABREV FROM Banco WHERE Filial = ? ORDER BY ABREV"), filial,
                          QStringLiteral("Cod_Banco"), [this](const Consulta& b) {
                              return textoBanco(b.texto(QStringLiteral("ABREV")), int(b.inteiro(QStringLiteral("Cod_Banco"))));
                          });
    PreencheEscolhaCodigo(m_clifor, QStringLiteral("SELECT Cod_Clifor, NOME FROM Clifor WHERE Filial = ? ORDER BY NOME"), filial,
                          QStringLiteral("Cod_Clifor"), [](const Consulta& c) { return c.texto(QStringLiteral("NOME")); });
    abreLista();
    mostraLista();
}

void JanelaCheques::closeEvent(QCloseEvent* e)
{
    if (editando())
        m_cheque->cancela();
    m_cheque->fecha();
    QWidget::closeEvent(e);
}

bool JanelaCheques::eventFilter(QObject* alvo, QEvent* e)
{
    return EnterAvancaFoco(alvo, e, [this] { focusNextChild(); }, EnterNoBotao::Aperta, true)
        || QWidget::eventFilter(alvo, e);
}

bool JanelaCheques::editando() const
{
    return m_cheque->estado() == Tabela::Estado::Inserindo || m_cheque->estado() == Tabela::Estado::Editando;
}

void JanelaCheques::mostraLista()
{
    // Only the shown page's tab is visible: the buttons switch pages, never the tabs.
    m_paginas->setTabVisible(0, true);
    m_paginas->setCurrentIndex(0);
    m_paginas->setTabVisible(1, false);
    m_grade->setFocus();
}

void JanelaCheques::mostraCadastro()
{
    m_paginas->setTabVisible(1, true);
    m_paginas->setCurrentIndex(1);
    m_paginas->setTabVisible(0, false);
    m_primeiroCampo->setFocus();
}

bool JanelaCheques::procuraLinhaAtual()
{
    const QModelIndex i = m_grade->currentIndex();
    if (!i.isValid() || i.row() >= m_modelo->rowCount()) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    const QVariantMap& l = m_modelo->linha(i.row());
    QVariantList valores;
    for (const QString& c : m_chave)
        valores << l.value(c);
    m_cheque->atualiza();
    if (!m_cheque->localiza(m_chave, valores)) {
        Dialogo().mensagem(QStringLiteral("Registro não existe"));
        return false;
    }
    return true;
}

void JanelaCheques::IncluirClick()
{
    m_cheque->insere();
    m_cheque->defineValor("Filial", Sessao().CodigoFilial);
    m_cheque->defineValor("Compensado", false);
    m_cheque->defineValor("Cod_Clifor", QVariant(0));
    defineNovo(*m_cheque);
    preencheCadastro(true);
    mostraCadastro();
}

void JanelaCheques::AlterarClick()
{
    if (!procuraLinhaAtual() || !EditaRegistro(*m_cheque))
        return;
    preencheCadastro(false);
    mostraCadastro();
}

void JanelaCheques::ExcluirClick()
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

void JanelaCheques::CancelarClick()
{
    m_cheque->cancela();
    mostraLista();
}

bool JanelaCheques::leChave(int* banco, QString* numero, QDate* emissao) const
{
    *banco = m_banco->currentData().toInt();
    *numero = m_campos.value(QStringLiteral("NumCheque"))->text().trimmed();
    *emissao = QDate::fromString(m_campos.value(QStringLiteral("Emissao"))->text(), QStringLiteral("dd/MM/yyyy"));
    const QString falha = ValidaCheque(*banco, *numero, *emissao);
    if (!falha.isEmpty()) {
        Dialogo().mensagem(falha);
        return false;
    }
    return true;
}

bool JanelaCheques::leValor(Dinheiro* valor) const
{
    bool ok = true;
    const QString textoValor = m_campos.value(QStringLiteral("Valor"))->text().trimmed();
    *valor = textoValor.isEmpty() ? Dinheiro() : Dinheiro::deTexto(textoValor, &ok);
    if (!ok) {
        Dialogo().mensagem(QStringLiteral("Valor inválido"));
        return false;
    }
    return true;
}

void JanelaCheques::voltaAoGravado(int banco, const QString& numero, const QDate& emissao, std::optional<int> cliente)
{
    mostraLista();
    recarrega();
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariantMap& l = m_modelo->linha(i);
        if (l.value("Cod_Banco").toInt() == banco && l.value("NumCheque").toString() == numero
            && l.value("Emissao").toDate() == emissao && (!cliente || l.value("Cod_Clifor").toInt() == *cliente)) {
            m_grade->setCurrentIndex(m_modelo->index(i, 0));
            return;
        }
    }
}
