#include "core/ui/CamposRelatorio.h"

#include "core/Dinheiro.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/Rotinas.h"
#include "core/RelatorioTexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

QLineEdit* CampoData(QWidget* pai, const QString& nome, const QDate& d)
{
    auto* e = new QLineEdit(pai);
    e->setObjectName(nome);
    e->setInputMask(QStringLiteral("99/99/9999;_"));
    if (d.isValid())
        e->setText(d.toString(QStringLiteral("dd/MM/yyyy")));
    e->setMaximumWidth(100);
    return e;
}

QDate LeData(QLineEdit* e, const QString& rotulo)
{
    const QString texto = e->text();
    if (std::none_of(texto.cbegin(), texto.cend(), [](QChar c) { return c.isDigit(); })) {
        Dialogo().erro((rotulo.isEmpty() ? QStringLiteral("Data") : rotulo) + QStringLiteral(" em branco."));
        e->setFocus();
        return {};
    }
    if (!ValidaData(texto)) {
        e->setFocus();
        return {};
    }
    return QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
}

bool LeDatas(std::initializer_list<std::pair<QLineEdit*, QDate*>> datas)
{
    for (const auto& [e, d] : datas) {
        *d = LeData(e);
        if (!d->isValid())
            return false;
    }
    return true;
}

QLineEdit* CampoTexto(QWidget* pai, const QString& nome, const QString& texto, int maximo)
{
    auto* e = new QLineEdit(texto, pai);
    e->setObjectName(nome);
    if (maximo > 0)
        e->setMaxLength(maximo);
    return e;
}

qint64 LeInteiro(QLineEdit* e, qint64 vazio)
{
    bool ok = false;
    const qint64 v = e->text().trimmed().toLongLong(&ok);
    return ok ? v : vazio;
}

double LeTaxa(QLineEdit* e)
{
    QString t = e->text().trimmed();
    t.replace(QLatin1Char(','), QLatin1Char('.'));
    return t.toDouble();
}

void ImprimeEFecha(QWidget* janela, RelatorioTexto& r)
{
    janela->setEnabled(false);
    const auto resultado = r.executa();
    janela->setEnabled(true);
    if (resultado == RelatorioTexto::Resultado::Impresso)
        janela->close();
}

ModeloLinhasConsulta::ModeloLinhasConsulta(QList<ColunaLinhas> colunas, QObject* pai) : QAbstractTableModel(pai), m_colunas(std::move(colunas)) {}

void ModeloLinhasConsulta::define(QList<QVariantMap> linhas)
{
    beginResetModel();
    m_linhas = std::move(linhas);
    endResetModel();
}

int ModeloLinhasConsulta::rowCount(const QModelIndex&) const { return static_cast<int>(m_linhas.size()); }

int ModeloLinhasConsulta::columnCount(const QModelIndex&) const { return static_cast<int>(m_colunas.size()); }

QVariant ModeloLinhasConsulta::data(const QModelIndex& i, int papel) const
{
    if (!i.isValid())
        return {};
    const ColunaLinhas& c = m_colunas[i.column()];
    const QVariant v = m_linhas[i.row()].value(c.chave);
    if (papel == Qt::TextAlignmentRole)
        return c.formato == ColunaLinhas::Texto || c.formato == ColunaLinhas::Data
                   ? QVariant(int(Qt::AlignLeft | Qt::AlignVCenter))
                   : QVariant(int(Qt::AlignRight | Qt::AlignVCenter));
    if (papel != Qt::DisplayRole)
        return {};
    switch (c.formato) {
    case ColunaLinhas::Data:
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case ColunaLinhas::Dinheiro:
        return FormataValorN(::Dinheiro::deVariantOuMarca(v), 0);
    case ColunaLinhas::Inteiro:
        return QString::number(v.toLongLong());
    case ColunaLinhas::Texto:
        break;
    }
    return v.toString();
}

QVariant ModeloLinhasConsulta::headerData(int secao, Qt::Orientation o, int papel) const
{
    if (o == Qt::Horizontal && papel == Qt::DisplayRole && secao < m_colunas.size())
        return m_colunas[secao].titulo;
    return {};
}

JanelaListagem::JanelaListagem(QWidget* pai, const QString& nome, const QString& titulo) : QWidget(pai, Qt::Window)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(titulo);
    m_grade = new QGridLayout;
}

QLabel* JanelaListagem::adiciona(const QString& rotulo, QWidget* w)
{
    auto* l = new QLabel(rotulo, this);
    l->setBuddy(w);
    m_grade->addWidget(l, m_linha, m_coluna * 2);
    m_grade->addWidget(w, m_linha, m_coluna * 2 + 1);
    m_ordem << w;
    if (++m_coluna == 2)
        quebraLinha();
    return l;
}

void JanelaListagem::quebraLinha()
{
    if (m_coluna == 0)
        return;
    m_coluna = 0;
    ++m_linha;
}

QLineEdit* JanelaListagem::campoTexto(const QString& nome, const QString& rotulo, const QString& valor, int maximo)
{
    QLineEdit* e = CampoTexto(this, nome, valor, maximo);
    adiciona(rotulo, e);
    return e;
}

QLineEdit* JanelaListagem::campoData(const QString& nome, const QString& rotulo, const QDate& d)
{
    QLineEdit* e = CampoData(this, nome, d);
    adiciona(rotulo, e);
    return e;
}

QComboBox* JanelaListagem::combo(const QString& nome, const QString& rotulo, const QStringList& itens, int atual)
{
    auto* c = new QComboBox(this);
    c->setObjectName(nome);
    c->addItems(itens);
    c->setCurrentIndex(atual);
    adiciona(rotulo, c);
    return c;
}

QCheckBox* JanelaListagem::caixa(const QString& nome, const QString& rotulo)
{
    if (!m_complemento) {
        m_complemento = new QGroupBox(QStringLiteral("Complemento"), this);
        m_gradeComplemento = new QGridLayout(m_complemento);
    }
    auto* c = new QCheckBox(rotulo, m_complemento);
    c->setObjectName(nome);
    const int n = static_cast<int>(m_caixas.size());
    m_gradeComplemento->addWidget(c, n / 2, n % 2);
    m_caixas << c;
    return c;
}

void JanelaListagem::termina(const QString& fechar)
{
    m_ok = new QPushButton(QStringLiteral("OK"), this);
    m_cancelar = new QPushButton(fechar, this);
    connect(m_ok, &QPushButton::clicked, this, &JanelaListagem::btnOKClick);
    connect(m_cancelar, &QPushButton::clicked, this, &QWidget::close);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(m_ok);
    botoes->addWidget(m_cancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(m_grade);
    if (m_complemento)
        v->addWidget(m_complemento);
    v->addLayout(botoes);
    QList<QWidget*> ordem = m_ordem + m_caixas;
    ordem << m_ok << m_cancelar;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    if (!m_ordem.isEmpty())
        m_ordem.first()->setFocus();
}

bool JanelaListagem::roda(const std::function<RelatorioTexto::Resultado()>& executa, bool ficaAberta)
{
    setEnabled(false);
    const RelatorioTexto::Resultado r = executa();
    setEnabled(true);
    if (r == RelatorioTexto::Resultado::Recusado)
        return false;
    if (ficaAberta)
        m_cancelar->setFocus();
    else
        close();
    return true;
}
