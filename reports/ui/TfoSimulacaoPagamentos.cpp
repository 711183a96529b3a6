#include "reports/ui/TfoSimulacaoPagamentos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "reports/ConsultasTitulos.h"
#include "core/ui/CamposRelatorio.h"
#include "titles/TitulosLojas.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoSimulacaoPagamentos);

TfoSimulacaoPagamentos::TfoSimulacaoPagamentos(QWidget* pai, bool lojas) : QWidget(pai, Qt::Window), m_lojas(lojas)
{
    setObjectName(lojas ? QStringLiteral("foSimulacaoPagamentosLojas") : QStringLiteral("foSimulacaoPagamentos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Simulação de Pagamentos"));
    m_codigo = CampoTexto(this, QStringLiteral("Edit1"), QString(), 6);
    m_nome = CampoTexto(this, QStringLiteral("Edit2"), QString(), 40);
    m_taxa = CampoTexto(this, QStringLiteral("DBEdit1"), QStringLiteral("0,00"), 6);
    m_taxa->setAlignment(Qt::AlignRight);
    m_cli = new ModeloLinhasConsulta({{QStringLiteral("Código"), QStringLiteral("COD_CLIFOR"), ColunaLinhas::Inteiro},
                              {QStringLiteral("Nome"), QStringLiteral("NOME")},
                              {QStringLiteral("Cidade"), QStringLiteral("CIDADE")},
                              {QStringLiteral("Fone"), QStringLiteral("TELEFONE1")}},
                             this);
    m_gradeCli = CriaGradeLeitura(this, m_cli);
    m_gradeCli->setSelectionMode(QAbstractItemView::SingleSelection);
    QList<ColunaLinhas> cols;
    if (lojas)
        cols << ColunaLinhas{QStringLiteral("Lj."), QStringLiteral("LOJA")};
    cols << ColunaLinhas{QStringLiteral("Documento"), QStringLiteral("DUPLICATA")}
         << ColunaLinhas{QStringLiteral("Emissão"), QStringLiteral("DATA_ENT"), ColunaLinhas::Data}
         << ColunaLinhas{QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data}
         << ColunaLinhas{QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro}
         << ColunaLinhas{QStringLiteral("Saldo"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro}
         << ColunaLinhas{QStringLiteral("Atraso"), QStringLiteral("DIAS"), ColunaLinhas::Inteiro}
         << ColunaLinhas{QStringLiteral("Com Juros"), QStringLiteral("COMJUROS"), ColunaLinhas::Dinheiro};
    if (!lojas)
        cols << ColunaLinhas{QStringLiteral("Valor Juro"), QStringLiteral("VLRJURO"), ColunaLinhas::Dinheiro};
    cols << ColunaLinhas{QStringLiteral("SPC"), QStringLiteral("REGSPC")};
    m_doc = new ModeloLinhasConsulta(cols, this);
    m_gradeDoc = CriaGradeLeitura(this, m_doc);
    m_gradeDoc->setSelectionMode(QAbstractItemView::MultiSelection);
    m_totSaldo = new QLineEdit(this);
    m_totJuros = new QLineEdit(this);
    auto* pesquisar = new QPushButton(lojas ? QStringLiteral("Pesquizar") : QStringLiteral("Pesquisar"), this);
    auto* todos = new QPushButton(QStringLiteral("Selecionar Todos"), this);
    auto* calcular = new QPushButton(QStringLiteral("Calcular"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);

    auto* busca = new QHBoxLayout;
    busca->addWidget(new QLabel(QStringLiteral("Código"), this));
    busca->addWidget(m_codigo);
    busca->addWidget(new QLabel(QStringLiteral("Nome"), this));
    busca->addWidget(m_nome, 1);
    auto* param = new QHBoxLayout;
    param->addWidget(new QLabel(QStringLiteral("Taxa de Juros Mensal"), this));
    param->addWidget(m_taxa);
    if (!lojas) {
        m_data = CampoData(this, QStringLiteral("JvDateEdit1"));
        param->addWidget(new QLabel(QStringLiteral("Para Pagamento em"), this));
        param->addWidget(m_data);
    }
    param->addStretch();
    param->addWidget(pesquisar);
    if (!lojas)
        param->addWidget(todos);
    else
        todos->hide();
    param->addWidget(calcular);
    auto* totais = new QHBoxLayout;
    QList<QLineEdit*> campos{m_totSaldo, m_totJuros};
    totais->addWidget(new QLabel(QStringLiteral("Total Saldo"), this));
    totais->addWidget(m_totSaldo);
    totais->addWidget(new QLabel(QStringLiteral("Total Com Juros"), this));
    totais->addWidget(m_totJuros);
    if (!lojas) {
        m_totVlrJuro = new QLineEdit(this);
        totais->addWidget(new QLabel(QStringLiteral("Total Juros"), this));
        totais->addWidget(m_totVlrJuro);
        campos << m_totVlrJuro;
    }
    for (QLineEdit* e : campos) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
        e->setText(QStringLiteral("0,00"));
    }
    totais->addStretch();
    totais->addWidget(fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(busca);
    v->addWidget(new QLabel(QStringLiteral("Clientes"), this));
    v->addWidget(m_gradeCli, 1);
    v->addLayout(param);
    v->addWidget(new QLabel(QStringLiteral("Documentos"), this));
    v->addWidget(m_gradeDoc, 1);
    v->addLayout(totais);
    resize(820, 560);

    connect(pesquisar, &QPushButton::clicked, this, &TfoSimulacaoPagamentos::Button3Click);
    connect(todos, &QPushButton::clicked, this, &TfoSimulacaoPagamentos::Button4Click);
    connect(calcular, &QPushButton::clicked, this, &TfoSimulacaoPagamentos::Button1Click);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    connect(m_codigo, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (m_porNome)
            abreClientes(false);
        bool ok = false;
        const qint64 c = t.trimmed().toLongLong(&ok);
        if (!ok)
            return;
        for (int i = 0; i < m_cli->linhas().size(); ++i)
            if (m_cli->linhas()[i].value(QStringLiteral("COD_CLIFOR")).toLongLong() == c) {
                m_gradeCli->selectRow(i);
                return;
            }
    });
    connect(m_nome, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!m_porNome)
            abreClientes(true);
        for (int i = 0; i < m_cli->linhas().size(); ++i)
            if (m_cli->linhas()[i].value(QStringLiteral("NOME")).toString().startsWith(t, Qt::CaseInsensitive)) {
                m_gradeCli->selectRow(i);
                return;
            }
    });
    if (!lojas)
        connect(m_gradeCli->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] { limpaTitulos(); });
    QList<QWidget*> ordem{m_codigo, m_nome, m_gradeCli, m_taxa};
    if (m_data)
        ordem << m_data;
    ordem << pesquisar << m_gradeDoc;
    if (!lojas)
        ordem << todos;
    ordem << calcular << fechar;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : {m_codigo, m_nome, m_taxa})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    abreClientes(false);
    m_taxa->setFocus();
}

void TfoSimulacaoPagamentos::abreClientes(bool porNome)
{
    m_porNome = porNome;
    QList<QVariantMap> l;
    BaseDados& b = BaseDados::Norvel();
    if (b.garanteDeclarada(QStringLiteral("Clifor.DB"))) {
        Consulta q(b, QStringLiteral("SELECT FILIAL, SISTEMA, COD_CLIFOR, NOME, CIDADE, TELEFONE1 FROM CLIFOR")
                          + (porNome ? QStringLiteral(" ORDER BY NOME") : QStringLiteral(" ORDER BY COD_CLIFOR")));
        if (q.executa())
            while (q.proximo())
                l.append({{QStringLiteral("FILIAL"), q.valor(0)},
                          {QStringLiteral("SISTEMA"), q.valor(1)},
                          {QStringLiteral("COD_CLIFOR"), q.valor(2)},
                          {QStringLiteral("NOME"), q.valor(3)},
                          {QStringLiteral("CIDADE"), q.valor(4)},
                          {QStringLiteral("TELEFONE1"), q.valor(5)}});
    }
    m_cli->define(l);
    if (!l.isEmpty())
        m_gradeCli->selectRow(0);
}

void TfoSimulacaoPagamentos::limpaTitulos()
{
    m_doc->define({});
    for (QLineEdit* e : {m_totSaldo, m_totJuros, m_totVlrJuro})
        if (e)
            e->setText(QStringLiteral("0,00"));
}

void TfoSimulacaoPagamentos::Button3Click()
{
    const int r = m_gradeCli->currentIndex().isValid() ? m_gradeCli->currentIndex().row() : -1;
    if (r < 0 || r >= m_cli->linhas().size())
        return;
    const QVariantMap& c = m_cli->linhas()[r];
    const DadosSessao& s = Sessao();
    BaseDados& b = BaseDados::Norvel();
    const double taxa = LeTaxa(m_taxa);
    QList<QVariantMap> linhas;
    if (m_lojas) {
        const ResultadoUniao u = TitulosSimulacaoLojas(LojasSimulacao(s), s.CodigoFilial,
                                                       c.value(QStringLiteral("SISTEMA")).toString(),
                                                       c.value(QStringLiteral("COD_CLIFOR")).toLongLong());
        linhas = u.linhas;
        if (!SimulaTitulos(linhas, QDate::currentDate(), taxa, 5)) {
            linhas.clear();
            Dialogo().erro(MensagemValorForaDoLimite);
        }
        if (!u.falhas.isEmpty())
            Dialogo().aviso(u.mensagemFalhas());
    } else {
        QString erro;
        if (!TitulosSimulacao(b, s.CodigoFilial, c.value(QStringLiteral("SISTEMA")).toString(),
                              c.value(QStringLiteral("COD_CLIFOR")).toLongLong(), &linhas, &erro)) {
            Dialogo().erro(erro);
            return;
        }
        int carencia = 0;
        if (b.garanteDeclarada(QStringLiteral("CRECFG.DB")))
            carencia = Consulta::escalar(b, QStringLiteral("SELECT DiasSemJuro FROM CRECFG WHERE Filial = ?"), {s.CodigoFilial}).toInt();
        QDate pagamento = QDate::currentDate();
        const QDate digitada = m_data ? QDate::fromString(m_data->text(), QStringLiteral("dd/MM/yyyy")) : QDate();
        if (digitada.isValid())
            pagamento = digitada;
        if (!SimulaTitulos(linhas, pagamento, taxa, carencia)) {
            linhas.clear();
            Dialogo().erro(MensagemValorForaDoLimite);
        }
    }
    m_doc->define(linhas);
    m_gradeDoc->clearSelection();
    if (!linhas.isEmpty())
        m_gradeDoc->selectionModel()->setCurrentIndex(m_doc->index(0, 0), QItemSelectionModel::NoUpdate);
    m_gradeDoc->setFocus();
}

void TfoSimulacaoPagamentos::Button4Click() { m_gradeDoc->selectAll(); }

void TfoSimulacaoPagamentos::Button1Click()
{
    QList<int> sel;
    for (const QModelIndex& i : m_gradeDoc->selectionModel()->selectedRows())
        sel << i.row();
    const TotaisSimulacao t = TotalizaSimulacao(m_doc->linhas(), sel);
    m_totSaldo->setText(FormataValorN(t.saldo, 0));
    m_totJuros->setText(FormataValorN(t.comJuros, 0));
    if (m_totVlrJuro)
        m_totVlrJuro->setText(FormataValorN(t.juros, 0));
    if (m_doc->rowCount() > 0)
        m_gradeDoc->selectionModel()->setCurrentIndex(m_doc->index(0, 0), QItemSelectionModel::NoUpdate);
}
