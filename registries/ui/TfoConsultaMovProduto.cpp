#include "registries/ui/TfoConsultaMovProduto.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/Tabela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "registries/TDMClifor.h"

#include <QCloseEvent>
#include <QFile>
#include <QFormLayout>
#include <QGridLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoConsultaMovProduto);

namespace {

const char* const kTitulos[] = {"Filial",     "Nota",        "Tipo Nf",   "Cliente",    "Nome",     "Dt Entrada",
                                "Dt Emissão", "Produto",     "Descrição", "Tamanho",    "Qtd",      "Preco Unit",
                                "Historico",  "Desc. Historico", "Total Item", "Referência", "Ref. Fornecedor", "Marca",
                                "% Ipi",      "Nivel1",      "Nivel2",    "Nivel3",     "Nivel4",   "Nivel5"};
// Filter texts kept between sessions in the window's file.
const char* const kGuardados[] = {"DataInicial", "DataFinal", "Historicos", "Marca", "Produto", "Referencia", "RefFornecedor"};

QString textoCelula(const QVariant& v)
{
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::Double)
        return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v.toDouble(), 'f', 2);
    return v.toString();
}

}  // namespace

TfoConsultaMovProduto::TfoConsultaMovProduto(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foConsultaMovProduto"));
    setWindowTitle(QStringLiteral("Norvel - Consulta Movimentação de Produto :"));
    setAttribute(Qt::WA_DeleteOnClose);
    setModal(true);
    resize(1000, 620);
    auto* v = new QVBoxLayout(this);
    auto* filtros = new QGridLayout;
    const auto caixa = [&](const QString& nome, const QString& rotulo, int l, int c, bool pick) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QStringLiteral("Ed") + nome);
        auto* r = new QLabel(rotulo, this);
        r->setBuddy(e);
        filtros->addWidget(r, l, c);
        filtros->addWidget(e, l, c + 1);
        m_caixas.insert(nome, e);
        if (pick) {
            auto* b = new QPushButton(QStringLiteral("..."), this);
            b->setMaximumWidth(30);
            filtros->addWidget(b, l, c + 2);
            connect(b, &QPushButton::clicked, this, [this, nome, e] {
                ArgsSelecaoMultipla a;
                a.janela = objectName();
                a.textoAtual = e->text();
                if (nome == QLatin1String("Produto")) {
                    a.selecao = QStringLiteral("SELECT Cod_Reduz AS Codigo, Nome1 AS Descricao FROM ESTPROMA");
                    a.campoChave = QStringLiteral("Cod_Reduz");
                    a.campoDescricao = QStringLiteral("Nome1");
                    a.maximo = 999999;
                } else if (nome == QLatin1String("Historicos")) {
                    a.selecao = QStringLiteral("SELECT Est_Hist AS Codigo, DESCR_HIST AS Descricao FROM HISTEST");
                    a.campoChave = QStringLiteral("Est_Hist");
                    a.campoDescricao = QStringLiteral("DESCR_HIST");
                    a.maximo = 999999;
                } else {
                    a.selecao = QStringLiteral("SELECT Cod_Clifor AS Codigo, NOME AS Descricao FROM CLIFOR");
                    a.condicao = QStringLiteral("WHERE Filial = ?");
                    a.valoresCondicao = {Sessao().CodigoFilial};
                    a.campoChave = QStringLiteral("Cod_Clifor");
                    a.campoDescricao = QStringLiteral("NOME");
                    a.maximo = 1;
                }
                const ResultadoSelecaoMultipla r = SelecaoMultipla(a);
                if (r.confirmado)
                    e->setText(r.codigos.join(QLatin1Char(',')));
            });
        }
        return e;
    };
    caixa(QStringLiteral("DataInicial"), QStringLiteral("Dt Emissão Inicial"), 0, 0, false)->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa(QStringLiteral("DataFinal"), QStringLiteral("Dt Emissão Final"), 1, 0, false)->setInputMask(QStringLiteral("99/99/9999;_"));
    caixa(QStringLiteral("Historicos"), QStringLiteral("Historicos"), 0, 3, true);
    caixa(QStringLiteral("Produto"), QStringLiteral("Produto"), 1, 3, true);
    caixa(QStringLiteral("Cliente"), QStringLiteral("Cliente"), 2, 3, true);
    caixa(QStringLiteral("Marca"), QStringLiteral("Marca"), 0, 6, false);
    caixa(QStringLiteral("Referencia"), QStringLiteral("Referencia"), 1, 6, false);
    caixa(QStringLiteral("RefFornecedor"), QStringLiteral("Referencia Fornecedor"), 2, 6, false);
    auto* niveis = new QHBoxLayout;
    niveis->addWidget(new QLabel(QStringLiteral("Classificacao (Nivel 1 a 6)"), this));
    for (const QString& padrao : NiveisPadraoMovProduto()) {
        auto* e = new QLineEdit(padrao, this);
        e->setInputMask(QString(padrao.size(), QLatin1Char('9')));
        e->setText(padrao);
        e->setMaximumWidth(20 + 10 * padrao.size());
        niveis->addWidget(e);
        m_niveis << e;
    }
    niveis->addStretch();
    v->addLayout(filtros);
    v->addLayout(niveis);

    m_modelo = new QStandardItemModel(0, int(std::size(kTitulos)), this);
    for (int i = 0; i < int(std::size(kTitulos)); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, QString::fromUtf8(kTitulos[i]));
    Grade = CriaGradeLeitura(this, m_modelo);
    Grade->setObjectName(QStringLiteral("GradeMovProduto"));
    Grade->setAlternatingRowColors(true);
    Grade->setContextMenuPolicy(Qt::CustomContextMenu);
    v->addWidget(Grade, 1);
    connect(Grade->horizontalHeader(), &QHeaderView::sectionClicked, this, &TfoConsultaMovProduto::ordenaPor);
    auto* popup = new QMenu(this);
    connect(popup->addAction(QStringLiteral(">> Colunas do Grid - Restaurar Padrão")), &QAction::triggered, this, [this] {
        m_salvaColunas = false;
        ApagaColunasGrid(Grade);
        Dialogo().mensagem(QStringLiteral("Para concluir esta alteração, a tela deverá ser fechada!!!"));
    });
    connect(Grade, &QWidget::customContextMenuRequested, this,
            [this, popup](const QPoint& p) { popup->popup(Grade->viewport()->mapToGlobal(p)); });

    auto* baixo = new QHBoxLayout;
    LbQuantidade = new QLabel(QStringLiteral("Quantidade : 0"), this);
    LbValor = new QLabel(QStringLiteral("Valor : R$ 0,00"), this);
    LbQuantidade->setMinimumWidth(200);
    LbValor->setMinimumWidth(220);
    baixo->addWidget(LbQuantidade);
    baixo->addWidget(LbValor);
    baixo->addStretch();
    for (const char* t : {"Consultar", "Listar", "Fechar", "Ajuda?"}) {
        auto* b = new QPushButton(QString::fromLatin1(t), this);
        baixo->addWidget(b);
        m_botoes << b;
    }
    v->addLayout(baixo);
    botao(QStringLiteral("Listar"))->setEnabled(false);
    connect(botao(QStringLiteral("Consultar")), &QPushButton::clicked, this, &TfoConsultaMovProduto::ConsultarClick);
    connect(botao(QStringLiteral("Fechar")), &QPushButton::clicked, this, &QDialog::close);
    connect(botao(QStringLiteral("Ajuda?")), &QPushButton::clicked, this, [] { AbreAjudaJanela(QStringLiteral("Faturamento"), QStringLiteral("foConsultaMovProduto")); });
    connect(botao(QStringLiteral("Listar")), &QPushButton::clicked, this, [this] {
        QPushButton* b = botao(QStringLiteral("Listar"));
        b->setEnabled(false);
        RelatorioConfiguravel(QStringLiteral("Relatório de notas fiscais"), Grade, objectName());
        b->setEnabled(true);
    });

    RestauraPosicaoForm(objectName(), this);
    RestauraColunasGrid(Grade);
    QSettings ini(ArquivoPosicaoForm(objectName()), QSettings::IniFormat);
    for (const char* g : kGuardados)
        if (ini.contains(QStringLiteral("Filtros/") + QString::fromLatin1(g)))
            m_caixas.value(QString::fromLatin1(g))->setText(ini.value(QStringLiteral("Filtros/") + QString::fromLatin1(g)).toString());
}

TfoConsultaMovProduto::~TfoConsultaMovProduto() = default;

QPushButton* TfoConsultaMovProduto::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TfoConsultaMovProduto::AbreDoCadastro()
{
    if (DMClifor && DMClifor->TClifor.aberta() && !DMClifor->TClifor.vazia())
        m_caixas.value(QStringLiteral("Cliente"))->setText(QString::number(DMClifor->TClifor.inteiro(QStringLiteral("Cod_Clifor"))));
    m_caixas.value(QStringLiteral("Produto"))->clear();
}

void TfoConsultaMovProduto::ordenaPor(int coluna)
{
    if (coluna < 0 || coluna >= CamposMovProduto().size())
        return;
    m_ordem = CamposMovProduto().at(coluna);
    for (int i = 0; i < m_modelo->columnCount(); ++i)
        m_modelo->setHeaderData(i, Qt::Horizontal, i == coluna ? QVariant(QColor(Qt::yellow)) : QVariant(), Qt::BackgroundRole);
    ConsultarClick();
}

void TfoConsultaMovProduto::ConsultarClick()
{
    FiltroMovProduto f;
    f.filial = Sessao().CodigoFilial;
    QLineEdit* di = m_caixas.value(QStringLiteral("DataInicial"));
    QLineEdit* df = m_caixas.value(QStringLiteral("DataFinal"));
    if (!ConfereData(di) || !ConfereData(df))
        return;
    f.inicio = QDate::fromString(di->text(), QStringLiteral("dd/MM/yyyy"));
    f.fim = QDate::fromString(df->text(), QStringLiteral("dd/MM/yyyy"));
    f.historicos = m_caixas.value(QStringLiteral("Historicos"))->text();
    f.produtos = m_caixas.value(QStringLiteral("Produto"))->text();
    f.clientes = m_caixas.value(QStringLiteral("Cliente"))->text();
    f.marca = m_caixas.value(QStringLiteral("Marca"))->text();
    f.referencia = m_caixas.value(QStringLiteral("Referencia"))->text();
    f.refFornecedor = m_caixas.value(QStringLiteral("RefFornecedor"))->text();
    for (QLineEdit* n : m_niveis)
        f.niveis << n->text();
    f.ordem = m_ordem;
    QString erro;
    const auto r = ConsultaMovProduto(BaseDados::Norvel(), f, &erro);
    if (!r) {
        Dialogo().erro(erro);
        return;
    }
    m_modelo->setRowCount(0);
    m_modelo->setRowCount(static_cast<int>(r->linhas.size()));
    for (int l = 0; l < r->linhas.size(); ++l)
        for (int c = 0; c < CamposMovProduto().size(); ++c)
            m_modelo->setItem(l, c, new QStandardItem(textoCelula(r->linhas.at(l).valores.at(c))));
    LbQuantidade->setText(TextoQuantidadeMovProduto(r->quantidade));
    LbValor->setText(TextoValorMovProduto(r->valor));
    botao(QStringLiteral("Listar"))->setEnabled(true);
}

void TfoConsultaMovProduto::closeEvent(QCloseEvent* e)
{
    QSettings ini(ArquivoPosicaoForm(objectName()), QSettings::IniFormat);
    for (const char* g : kGuardados)
        ini.setValue(QStringLiteral("Filtros/") + QString::fromLatin1(g), m_caixas.value(QString::fromLatin1(g))->text());
    SalvaColunasGrid(m_salvaColunas, Grade);
    QDialog::closeEvent(e);
}
