#include "registries/ui/TfoInfCadastrais.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/CamposTela.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "registries/CadastroClifor.h"
#include "registries/InfCadastrais.h"
#include "registries/LimiteCredito.h"
#include "registries/TDMClifor.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProgressBar>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTabWidget>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoInfCadastrais);

namespace {
QString dinheiro(double v)
{
    return Dinheiro::deDouble(v).formata();
}
}  // namespace

TfoInfCadastrais::TfoInfCadastrais(QWidget* pai) : QWidget(pai)
{
    setObjectName(QStringLiteral("foInfCadastrais"));
    setWindowTitle(QStringLiteral("Norvel : Informações Cadastrais de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(900, 620);
    Paginas = new QTabWidget(this);
    auto* v = new QVBoxLayout(this);
    v->addWidget(Paginas);

    // "Clientes"
    auto* clientes = new QWidget;
    auto* vc = new QVBoxLayout(clientes);
    auto* topo = new QHBoxLayout;
    CbOrdem = new QComboBox(clientes);
    CbOrdem->addItems({QStringLiteral("Código"), QStringLiteral("Nome")});
    EdPesquisar = new QLineEdit(QStringLiteral("0"), clientes);
    EdInicial = new QLineEdit(clientes);
    EdFinal = new QLineEdit(clientes);
    for (QLineEdit* d : {EdInicial, EdFinal})
        d->setInputMask(QStringLiteral("99/99/9999;_"));
    EdInicial->setText(QDate::currentDate().addDays(-1100).toString(QStringLiteral("dd/MM/yyyy")));
    EdFinal->setText(QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")));
    EdHistoricos = new QLineEdit(clientes);
    EdHistoricos->setToolTip(QStringLiteral("Informe o codigo dos historicos de notas fiscais a serem considerados Ex. : 51,61"));
    const auto rotulado = [&](const QString& r, QWidget* w) {
        auto* l = new QLabel(r, clientes);
        l->setBuddy(w);
        topo->addWidget(l);
        topo->addWidget(w);
    };
    rotulado(QStringLiteral("Ordem"), CbOrdem);
    rotulado(QStringLiteral("Pesquisar"), EdPesquisar);
    rotulado(QStringLiteral("Data Inicial"), EdInicial);
    rotulado(QStringLiteral("Data Final"), EdFinal);
    rotulado(QStringLiteral("Historicos - Notas"), EdHistoricos);
    vc->addLayout(topo);
    m_modelo = new QStandardItemModel(0, 4, this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Filial"), QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Fone 1")});
    Grade = CriaGradeLeitura(clientes, m_modelo);
    Grade->setObjectName(QStringLiteral("GradeInfCadastrais"));
    Grade->setAlternatingRowColors(true);
    Grade->setColumnWidth(2, 360);
    vc->addWidget(Grade, 1);
    Progresso = new QProgressBar(clientes);
    vc->addWidget(Progresso);
    auto* bc = new QHBoxLayout;
    for (const char* t : {"Consultar", "Fechar", "Ajuda"}) {
        auto* b = new QPushButton(QString::fromLatin1(t), clientes);
        bc->addWidget(b);
        m_botoes << b;
    }
    bc->addStretch();
    vc->addLayout(bc);
    Paginas->addTab(clientes, QStringLiteral("Clientes"));

    // "Informações"
    auto* info = new QWidget;
    auto* gi = new QGridLayout(info);
    const auto grupo = [&](const QString& titulo, const QList<QPair<QString, QString>>& caixas, int l, int c) {
        auto* g = new QGroupBox(titulo, info);
        auto* f = new QFormLayout(g);
        for (const auto& [nome, rotulo] : caixas) {
            auto* e = new QLineEdit(g);
            e->setReadOnly(true);
            f->addRow(rotulo, e);
            m_caixas.insert(nome, e);
        }
        gi->addWidget(g, l, c);
        return f;
    };
    grupo(QStringLiteral("Dados do Cliente\\Fornecedor :"),
          {{"Nome", "Nome"}, {"Fantasia", "Fantasia"}, {"Email", "Email"}, {"Cgc", "CNPJ/CPF"}, {"Fone", "Fone"},
           {"Obs1", "Observações"}, {"Obs2", ""}},
          0, 0);
    QFormLayout* est = grupo(QStringLiteral("Estatísitcas :"),
                             {{"ClienteDesde", "Cliente Desde"}, {"PrimeiraCompra", "Primeira Compra"}, {"ValorPrimeira", "Valor R$"},
                              {"UltimaCompra", "Última Compra"}, {"ValorUltima", "Valor R$"}, {"MaiorFatura", "Maior Fatura"},
                              {"ValorMaior", "Valor R$"}, {"UltimoPgto", "Último Pgto."}, {"ValorUltimoPgto", "Valor R$"}},
                             0, 1);
    ListaAtraso = new QListWidget(info);
    est->addRow(QStringLiteral("Pagamentos em atraso :"), ListaAtraso);
    grupo(QStringLiteral("Financeiro :"),
          {{"CondPgto", "Cond.Pgto."}, {"Prazo", "Prazo"}, {"Cobranca", "Cobrança"}, {"Limite", "Limite Crédito"},
           {"SaldoLimite", "Saldo Limite"}, {"Pagamento", "Pagamento"}, {"Conceito", "Conceito"}, {"Notas", "Notas Fiscais"},
           {"Abertos", "Tít. em Aberto"}, {"Antecipados", "Títulos Antecip."}, {"EmDia", "Títulos em Dia"}},
          1, 0);
    auto* bi = new QHBoxLayout;
    for (const char* t : {"<<< Voltar", "Fechar"}) {
        auto* b = new QPushButton(QString::fromLatin1(t), info);
        bi->addWidget(b);
        m_botoes << b;
        if (t[0] == '<')
            connect(b, &QPushButton::clicked, this, &TfoInfCadastrais::VoltarClick);
        else
            connect(b, &QPushButton::clicked, this, &QWidget::close);
    }
    gi->addLayout(bi, 2, 0, 1, 2);
    Paginas->addTab(Rolavel(info), QStringLiteral("Informações"));
    Paginas->setTabVisible(1, false);

    connect(m_botoes.at(0), &QPushButton::clicked, this, &TfoInfCadastrais::ConsultarClick);
    connect(m_botoes.at(1), &QPushButton::clicked, this, &QWidget::close);
    connect(m_botoes.at(2), &QPushButton::clicked, this, [] { AbreAjudaCadastro(QStringLiteral("foInfCadastrais")); });
    connect(CbOrdem, &QComboBox::textActivated, this, [this] {
        abreLista();
        EdPesquisar->clear();
        EdPesquisar->setFocus();
    });
    connect(EdPesquisar, &QLineEdit::textEdited, this, &TfoInfCadastrais::pesquisa);
    RestauraPosicaoForm(objectName(), this);
    abreLista();
    RestauraColunasGrid(Grade);
    pesquisa(EdPesquisar->text());
}

QPushButton* TfoInfCadastrais::botao(const QString& texto) const
{
    return BotaoPorTexto(m_botoes, texto);
}

void TfoInfCadastrais::abreLista()
{
    const bool porNome = CbOrdem->currentText() == QLatin1String("Nome");
    Consulta q(BaseDados::Norvel(), QStringLiteral("SELECT FILIAL, COD_CLIFOR, NOME, TELEFONE1 FROM CLIFOR WHERE SISTEMA = ?")
                                        + (porNome ? QStringLiteral(" ORDER BY NOME, FILIAL") : QStringLiteral(" ORDER BY COD_CLIFOR, FILIAL")),
               {QStringLiteral("0")});
    m_modelo->setRowCount(0);
    QString erro;
    if (!q.executa(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    while (q.proximo()) {
        QList<QStandardItem*> linha;
        for (const char* c : {"FILIAL", "COD_CLIFOR", "NOME", "TELEFONE1"})
            linha << new QStandardItem(q.texto(QString::fromLatin1(c)));
        m_modelo->appendRow(linha);
    }
}

void TfoInfCadastrais::pesquisa(const QString& texto)
{
    const bool porNome = CbOrdem->currentText() == QLatin1String("Nome");
    for (int l = 0; l < m_modelo->rowCount(); ++l) {
        const QString v = m_modelo->item(l, porNome ? 2 : 1)->text();
        const bool acha = porNome ? v.startsWith(texto, Qt::CaseInsensitive) : v.toLongLong() == texto.trimmed().toLongLong();
        if (acha) {
            Grade->selectRow(l);
            return;
        }
    }
}

void TfoInfCadastrais::AbreDoCadastro()
{
    CbOrdem->setCurrentText(QStringLiteral("Código"));
    abreLista();
    if (DMClifor && DMClifor->TClifor.aberta() && !DMClifor->TClifor.vazia()) {
        EdPesquisar->setText(QString::number(DMClifor->TClifor.inteiro(QStringLiteral("Cod_Clifor"))));
        pesquisa(EdPesquisar->text());
    }
}

void TfoInfCadastrais::ConsultarClick()
{
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid())
        return;
    if (!ConfereData(EdInicial) || !ConfereData(EdFinal))
        return;
    const int filial = m_modelo->item(i.row(), 0)->text().toInt();
    const int cliente = m_modelo->item(i.row(), 1)->text().toInt();
    QString erro;
    const auto r = CalculaInfCadastrais(
        BaseDados::Norvel(), filial, cliente, QDate::fromString(EdInicial->text(), QStringLiteral("dd/MM/yyyy")),
        QDate::fromString(EdFinal->text(), QStringLiteral("dd/MM/yyyy")), EdHistoricos->text(), &erro, [this](int feito, int total) {
            Progresso->setMaximum(total);
            Progresso->setValue(feito);
        });
    if (!r) {
        Dialogo().erro(erro);
        return;
    }
    for (QLineEdit* e : m_caixas)
        e->clear();
    ListaAtraso->clear();
    BaseDados& base = BaseDados::Norvel();
    Consulta c(base, QStringLiteral("SELECT * FROM CLIFOR WHERE Filial = ? AND Cod_Clifor = ?"), {filial, cliente});
    double limite = 0;
    if (c.executa() && c.proximo()) {
        const auto poe = [&](const char* caixa, const char* campo) {
            m_caixas.value(QString::fromLatin1(caixa))->setText(c.texto(QString::fromLatin1(campo)));
        };
        poe("Nome", "NOME");
        poe("Fantasia", "FANTASIA");
        poe("Email", "E_Mail");
        poe("Cgc", "CGC");
        poe("Fone", "TELEFONE1");
        poe("Obs1", "OBSERVACAO");
        poe("Obs2", "Observa2");
        m_caixas.value(QStringLiteral("ClienteDesde"))->setText(c.valor(QStringLiteral("DATA_CAD")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        m_caixas.value(QStringLiteral("UltimaCompra"))->setText(c.valor(QStringLiteral("DATA_ULTC")).toDate().toString(QStringLiteral("dd/MM/yyyy")));
        m_caixas.value(QStringLiteral("ValorUltima"))->setText(dinheiro(c.valor(QStringLiteral("VALOR_ULTC")).toDouble()));
        limite = c.valor(QStringLiteral("LIMITCRED")).toDouble();
        const qint64 vcto = c.inteiro(QStringLiteral("Vct_Codigo"));
        m_caixas.value(QStringLiteral("CondPgto"))
            ->setText(Consulta::escalar(base, QStringLiteral("SELECT Descricao FROM VENCTO WHERE Filial = ? AND Vct_Codigo = ?"), {filial, vcto}).toString());
        m_caixas.value(QStringLiteral("Prazo"))->setText(DiasCondicaoPagamento(base, filial, vcto));
        m_caixas.value(QStringLiteral("Cobranca"))
            ->setText(Consulta::escalar(base, QStringLiteral("SELECT NOME FROM BANCO WHERE Filial = ? AND Cod_Banco = ?"),
                                        {filial, c.inteiro(QStringLiteral("Cod_Banco"))})
                          .toString());
        const qint64 conc = c.inteiro(QStringLiteral("Cod_Conc"));
        m_caixas.value(QStringLiteral("Conceito"))
            ->setText(QString::number(conc) + QStringLiteral(" ")
                      + Consulta::escalar(base, QStringLiteral("SELECT DESC_CONC FROM CONCEITO WHERE Cod_Conc = ?"), {conc}).toString());
    }
    const auto dataTexto = [](const QDate& d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); };
    if (r->temPrimeiraCompra) {
        m_caixas.value(QStringLiteral("PrimeiraCompra"))->setText(dataTexto(r->primeiraCompra));
        m_caixas.value(QStringLiteral("ValorPrimeira"))->setText(dinheiro(r->valorPrimeiraCompra));
    }
    m_caixas.value(QStringLiteral("MaiorFatura"))->setText(dataTexto(r->dataMaiorFatura));
    m_caixas.value(QStringLiteral("ValorMaior"))->setText(r->maiorFatura.formata());
    m_caixas.value(QStringLiteral("UltimoPgto"))->setText(dataTexto(r->ultimoPagamento));
    m_caixas.value(QStringLiteral("ValorUltimoPgto"))->setText(r->valorUltimoPagamento.formata());
    m_caixas.value(QStringLiteral("Pagamento"))->setText(r->pagamento());
    m_caixas.value(QStringLiteral("Notas"))->setText(QString::number(r->notasComTitulos));
    m_caixas.value(QStringLiteral("Abertos"))->setText(QString::number(r->abertos));
    m_caixas.value(QStringLiteral("Antecipados"))->setText(QString::number(r->antecipados));
    m_caixas.value(QStringLiteral("EmDia"))->setText(QString::number(r->emDia));
    ListaAtraso->addItems(r->linhasAtraso());
    const Dinheiro saldo = SaldoLimiteCredito(cliente, 0, filial);
    const Dinheiro limiteD = Dinheiro::deDouble(limite);
    m_caixas.value(QStringLiteral("Limite"))->setText(limiteD.formata());
    QLineEdit* livre = m_caixas.value(QStringLiteral("SaldoLimite"));
    livre->setText((limiteD - saldo).formata());
    livre->setStyleSheet(limiteD < saldo ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    Progresso->setValue(0);
    Paginas->setTabVisible(1, true);
    Paginas->setCurrentIndex(1);
    Paginas->setTabVisible(0, false);
}

void TfoInfCadastrais::VoltarClick()
{
    Paginas->setTabVisible(0, true);
    Paginas->setCurrentIndex(0);
    Paginas->setTabVisible(1, false);
    Grade->setFocus();
}

void TfoInfCadastrais::closeEvent(QCloseEvent* e)
{
    SalvaColunasGrid(true, Grade);
    QWidget::closeEvent(e);
}
