#include "registries/ui/TfoPesquisaCliFor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/Controles.h"
#include "registries/CadastroClifor.h"

#include <QComboBox>
#include <QEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoPesquisaCliFor);
XEVA_REGISTRA_JANELA(TfoPesqAvancadaClifor);

int CodigoClientePesquisa = 0;
int CodigoClientePesquisaAvancada = 0;

namespace {
const QStringList kCampos{QStringLiteral("COD_CLIFOR"), QStringLiteral("NOME"),   QStringLiteral("FANTASIA"),
                          QStringLiteral("CIDADE"),     QStringLiteral("TELEFONE1"), QStringLiteral("BAIRRO"),
                          QStringLiteral("ENDERECO")};
const QStringList kTitulos{QStringLiteral("CÓDIGO"), QStringLiteral("NOME"),   QStringLiteral("FANTASIA"),
                           QStringLiteral("CIDADE"), QStringLiteral("FONE"),   QStringLiteral("BAIRRO"),
                           QStringLiteral("ENDEREÇO")};
}  // namespace

TfoPesquisaCliFor::TfoPesquisaCliFor(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foPesquisaCliFor"));
    setWindowTitle(QStringLiteral("Pesquisa de Clientes / Fornecedores"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(760, 460);
    m_modelo = new QStandardItemModel(this);
    m_modelo->setHorizontalHeaderLabels(kTitulos);
    Grade = CriaGradeLeitura(this, m_modelo);
    Ordem = new QComboBox(this);
    Ordem->addItems(OrdensPesquisaClifor());
    EdPesquisa = new QLineEdit(this);
    EdPesquisa->installEventFilter(this);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Grade, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addWidget(new QLabel(QStringLiteral("Ordem"), this));
    baixo->addWidget(Ordem);
    baixo->addWidget(EdPesquisa, 1);
    baixo->addWidget(ok);
    baixo->addWidget(fechar);
    l->addLayout(baixo);
    connect(Ordem, &QComboBox::currentIndexChanged, this, [this] { AbrePesquisaOrdenada(); });
    connect(EdPesquisa, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (!t.isEmpty())
            localiza(t);
    });
    connect(ok, &QPushButton::clicked, this, [this] {
        CodigoClientePesquisa = codigoAtual();
        accept();
    });
    connect(Grade, &QTableView::doubleClicked, ok, &QPushButton::click);
    connect(fechar, &QPushButton::clicked, this, [this] {
        CodigoClientePesquisa = 0;
        reject();
    });
    CodigoClientePesquisa = 0;
}

void TfoPesquisaCliFor::showEvent(QShowEvent* e)
{
    QDialog::showEvent(e);
    if (Ordem->currentIndex() != 1)
        Ordem->setCurrentIndex(1);  // rebuilds through the signal
    else
        AbrePesquisaOrdenada();
    EdPesquisa->setFocus();
}

bool TfoPesquisaCliFor::eventFilter(QObject* alvo, QEvent* e)
{
    if (alvo == EdPesquisa && e->type() == QEvent::FocusIn)
        EdPesquisa->clear();
    return QDialog::eventFilter(alvo, e);
}

void TfoPesquisaCliFor::AbrePesquisaOrdenada()
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    // Only the current branch: the caller positions its own branch's rows on the code.
    Consulta q(BaseDados::Norvel(), SqlPesquisaClifor(Ordem->currentIndex()), {Sessao().CodigoFilial});
    QString erro;
    if (!BaseDados::Norvel().garanteDeclarada(QStringLiteral("Clifor.DB"), &erro) || !q.executa(&erro)) {
        Dialogo().erro(erro);
        return;
    }
    while (q.proximo()) {
        QList<QStandardItem*> linha;
        for (const QString& c : kCampos)
            linha << new QStandardItem(q.texto(c));
        m_modelo->appendRow(linha);
    }
    if (m_modelo->rowCount() > 0)
        Grade->selectRow(0);
}

bool TfoPesquisaCliFor::localiza(const QString& texto)
{
    const int ordem = Ordem->currentIndex();
    const int coluna = kCampos.indexOf(CampoPesquisaClifor(ordem));
    if (ordem == 0) {
        bool ok = false;
        const int n = texto.trimmed().toInt(&ok);
        if (!ok) {
            Dialogo().erro(QStringLiteral("'") + texto + QStringLiteral("' não é um número inteiro válido"));
            return false;
        }
        for (int r = 0; r < m_modelo->rowCount(); ++r)
            if (m_modelo->item(r, coluna)->text().toInt() == n) {
                Grade->selectRow(r);
                return true;
            }
        return false;
    }
    for (int r = 0; r < m_modelo->rowCount(); ++r)
        if (m_modelo->item(r, coluna)->text().startsWith(texto, Qt::CaseInsensitive)) {
            Grade->selectRow(r);
            return true;
        }
    return false;
}

int TfoPesquisaCliFor::codigoAtual() const
{
    const QModelIndex i = Grade->currentIndex();
    if (!i.isValid() || m_modelo->rowCount() == 0)
        return 0;
    return m_modelo->item(i.row(), 0)->text().toInt();
}

TfoPesqAvancadaClifor::TfoPesqAvancadaClifor(QWidget* pai) : QDialog(pai)
{
    setObjectName(QStringLiteral("foPesqAvancadaClifor"));
    setWindowTitle(QStringLiteral("Pesquisa Avançada de Clientes"));
    setAttribute(Qt::WA_DeleteOnClose);
    resize(560, 420);
    m_modelo = new QStandardItemModel(this);
    m_modelo->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Razão Social")});
    Grade = CriaGradeLeitura(this, m_modelo);
    Grade->horizontalHeader()->setStretchLastSection(true);
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Grade, 1);
    auto* baixo = new QHBoxLayout;
    baixo->addStretch();
    baixo->addWidget(fechar);
    l->addLayout(baixo);
    connect(fechar, &QPushButton::clicked, this, &QDialog::reject);
    connect(Grade, &QTableView::doubleClicked, this, [this](const QModelIndex& i) { escolhe(i.row()); });
}

bool TfoPesqAvancadaClifor::abre(int filial, const QString& texto)
{
    m_modelo->removeRows(0, m_modelo->rowCount());
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    Consulta q(base, SqlPesquisaAvancadaClifor(base), {filial, PadraoContem(texto)});
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), &erro) || !q.executa(&erro)) {
        Dialogo().erro(erro);
        return false;
    }
    while (q.proximo())
        m_modelo->appendRow({new QStandardItem(q.texto(QStringLiteral("COD_CLIFOR"))),
                             new QStandardItem(q.texto(QStringLiteral("NOME")))});
    return true;
}

int TfoPesqAvancadaClifor::linhas() const
{
    return m_modelo->rowCount();
}

void TfoPesqAvancadaClifor::escolhe(int linha)
{
    if (linha < 0 || linha >= m_modelo->rowCount())
        return;
    CodigoClientePesquisaAvancada = m_modelo->item(linha, 0)->text().toInt();
    Sessao().NomeClientePesquisaAvancada = m_modelo->item(linha, 1)->text();
    accept();
}
