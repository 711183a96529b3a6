#include "reports/ui/TfoConsDupliCliente.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "core/ui/CamposRelatorio.h"

#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoConsDupliCliente);

TfoConsDupliCliente::TfoConsDupliCliente(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("foConsDupliCliente"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Consulta Documentos em Aberto por Cliente"));
    m_cliente = new QComboBox(this);
    m_cliente->setObjectName(QStringLiteral("Cliente"));
    m_cliente->setMinimumWidth(320);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    m_modelo = new ModeloLinhasConsulta({{QStringLiteral("Loja"), QStringLiteral("LOJA")},
                                 {QStringLiteral("Tipo Documento"), QStringLiteral("TDOC_NOME")},
                                 {QStringLiteral("Documento"), QStringLiteral("DUPLICATA")},
                                 {QStringLiteral("Emissão"), QStringLiteral("DATA_EMI"), ColunaLinhas::Data},
                                 {QStringLiteral("Vencimento"), QStringLiteral("DATA_VEN"), ColunaLinhas::Data},
                                 {QStringLiteral("Atraso"), QStringLiteral("DIAS"), ColunaLinhas::Inteiro},
                                 {QStringLiteral("Valor"), QStringLiteral("VALOR"), ColunaLinhas::Dinheiro},
                                 {QStringLiteral("Saldo"), QStringLiteral("SALDO"), ColunaLinhas::Dinheiro},
                                 {QStringLiteral("Com Juros"), QStringLiteral("COMJURO"), ColunaLinhas::Dinheiro}},
                                this);
    m_grade = CriaGradeLeitura(this, m_modelo);
    // Narrow code columns, so the nine fit the window.
    const int larguras[] = {40, 150, 90, 85, 85, 55, 95, 95, 95};
    for (int i = 0; i < 9; ++i)
        m_grade->setColumnWidth(i, larguras[i]);
    m_total = new QLineEdit(this);
    m_totalJuros = new QLineEdit(this);
    m_limite = new QLineEdit(this);
    for (QLineEdit* e : {m_total, m_totalJuros, m_limite}) {
        e->setReadOnly(true);
        e->setAlignment(Qt::AlignRight);
    }
    auto* topo = new QHBoxLayout;
    topo->addWidget(new QLabel(QStringLiteral("Cliente"), this));
    topo->addWidget(m_cliente, 1);
    topo->addWidget(ok);
    auto* totais = new QHBoxLayout;
    totais->addWidget(new QLabel(QStringLiteral("Total"), this));
    totais->addWidget(m_total);
    totais->addWidget(new QLabel(QStringLiteral("Total com Juros"), this));
    totais->addWidget(m_totalJuros);
    totais->addWidget(new QLabel(QStringLiteral("Limite Crédito"), this));
    totais->addWidget(m_limite);
    totais->addStretch();
    totais->addWidget(fechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(topo);
    v->addWidget(m_grade, 1);
    v->addLayout(totais);
    resize(860, 420);
    connect(ok, &QPushButton::clicked, this, &TfoConsDupliCliente::btOKClick);
    connect(fechar, &QPushButton::clicked, this, &QWidget::close);
    setTabOrder(m_cliente, ok);
    setTabOrder(ok, m_grade);
    setTabOrder(m_grade, fechar);
}

void TfoConsDupliCliente::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_cliente->count() > 0)
        return;
    BaseDados& b = BaseDados::Norvel();
    if (b.garanteDeclarada(QStringLiteral("Clifor.DB"))) {
        Consulta q(b, QStringLiteral("SELECT COD_CLIFOR, NOME, LIMITCRED FROM CLIFOR ORDER BY NOME"));
        if (q.executa())
            while (q.proximo()) {
                m_cliente->addItem(q.texto(QStringLiteral("NOME")));
                m_clientes.append({q.inteiro(QStringLiteral("COD_CLIFOR")), q.numero(QStringLiteral("LIMITCRED"))});
            }
    }
    m_cliente->setFocus();
}

void TfoConsDupliCliente::btOKClick()
{
    const int i = m_cliente->currentIndex();
    if (i < 0 || i >= m_clientes.size())
        return;
    const DadosSessao& s = Sessao();
    BaseDados& b = BaseDados::Norvel();
    double taxa = 0;
    int carencia = 0;
    if (b.garanteDeclarada(QStringLiteral("CRECFG.DB"))) {
        Consulta cfg(b, QStringLiteral("SELECT DiasSemJuro, Taxa_Mes FROM CRECFG WHERE Filial = ?"), {s.CodigoFilial});
        if (cfg.executa() && cfg.proximo()) {
            taxa = cfg.numero(QStringLiteral("Taxa_Mes"));
            carencia = static_cast<int>(cfg.inteiro(QStringLiteral("DiasSemJuro")));
        }
    }
    const std::optional<ConsultaAbertos> consulta =
        ConsultaDocumentosAbertos(b, s, m_clientes[i].first, s.SistemaAtual, taxa, carencia, QDate::currentDate());
    if (!consulta) {
        m_modelo->define({});
        Dialogo().erro(MensagemValorForaDoLimite);
        return;
    }
    const ConsultaAbertos& c = *consulta;
    m_modelo->define(c.uniao.linhas);
    m_total->setText(FormataValorN(c.total, 12).trimmed());
    m_totalJuros->setText(FormataValorN(c.totalComJuros, 12).trimmed());
    m_limite->setText(FormataValorN(Dinheiro::deDouble(m_clientes[i].second), 12).trimmed());
    if (!c.uniao.falhas.isEmpty())
        Dialogo().aviso(c.uniao.mensagemFalhas());
}
