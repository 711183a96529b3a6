/*
 * Client-cheque window built on JanelaCheques. Its key adds Sistema, and the list is limited to
 * the current branch and system. kColunasGrade names the grid columns; clicking a header that
 * ColunasOrdemChequesClientes lists makes it the order through OrdenaPor, which stores m_ordem,
 * reloads and highlights that column. The "Pesquizar" box moves to the first row whose order field
 * matches the typed text. preencheCadastro and GravarClick copy between the current record and the
 * form.
 */
#include "titles/ui/TfoCadChequesCli.h"

#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "titles/Cheques.h"

#include <QComboBox>
#include <QEvent>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

XEVA_REGISTRA_JANELA(TfoCadChequesCli);

namespace {
QString valor(const QVariant& v) { return Dinheiro::deVariant(v).formata(); }

// The position in this list is the grid column. It gives the header titles, maps a clicked section
// back to a name, and supplies indexOf for the highlight, so order and spelling must stay in step
// with the columns below.
const QStringList kColunasGrade{QStringLiteral("Nº Cheque"), QStringLiteral("Banco"), QStringLiteral("Cliente"),
                                QStringLiteral("Sacado"),    QStringLiteral("Valor"), QStringLiteral("Emissão"),
                                QStringLiteral("Vencimento"), QStringLiteral("Doc.Orig.")};
}  // namespace

TfoCadChequesCli::TfoCadChequesCli(QWidget* pai)
    : JanelaCheques(QStringLiteral("foCadChequesCli"), QStringLiteral("Cadastro de cheques de clientes"),
                    {"Filial", "Sistema", "Cod_Banco", "NumCheque", "Emissao", "Cod_Clifor"}, pai)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Page "Lista"
    auto* lista = criaLista(
        {
            {kColunasGrade[0], [](const QVariantMap& l) { return l.value("NumCheque"); }},
            {kColunasGrade[1], [](const QVariantMap& l) { return l.value("ABREV"); }},
            {kColunasGrade[2], [](const QVariantMap& l) { return l.value("NOME"); }},
            {kColunasGrade[3], [](const QVariantMap& l) { return l.value("Sacado"); }},
            {kColunasGrade[4], [](const QVariantMap& l) { return valor(l.value("Valor")); }, direita},
            {kColunasGrade[5], [](const QVariantMap& l) { return TextoData(l.value("Emissao").toDate()); }},
            {kColunasGrade[6], [](const QVariantMap& l) { return TextoData(l.value("Vencimento").toDate()); }},
            {kColunasGrade[7], [](const QVariantMap& l) { return l.value("Num_Nota"); }, direita},
        },
        {80, 80, 170, 130, 80, 80, 80, 70});
    // Clickable headers are what make sectionClicked fire for reordering.
    m_grade->horizontalHeader()->setSectionsClickable(true);
    connect(m_grade->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int secao) {
        // value() gives an empty name for an index outside the list, which no order accepts.
        const QString coluna = kColunasGrade.value(secao);
        if (ColunasOrdemChequesClientes().contains(coluna))
            OrdenaPor(coluna);
    });
    m_pesquisa = new QLineEdit(lista);
    m_pesquisa->setObjectName(QStringLiteral("Pesquizar"));
    // Only user typing searches; the clear done on entering the box does not.
    connect(m_pesquisa, &QLineEdit::textEdited, this, &TfoCadChequesCli::Pesquisa);
    m_pesquisa->installEventFilter(this);
    auto* linhaPesquisa = new QHBoxLayout;
    auto* rotulo = new QLabel(QStringLiteral("Pesquizar"), lista);
    rotulo->setBuddy(m_pesquisa);
    linhaPesquisa->addWidget(rotulo);
    linhaPesquisa->addWidget(m_pesquisa, 1);
    montaLista(lista, linhaPesquisa);

    // Page "Cadastro"
    auto* cadastro = new QWidget;
    m_banco = new QComboBox(cadastro);
    m_banco->setObjectName(QStringLiteral("Banco"));
    m_clifor = new QComboBox(cadastro);
    m_clifor->setObjectName(QStringLiteral("Cliente"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Nº Cheque"), novoCampo(cadastro, QStringLiteral("NumCheque"), 10));
    form->addRow(QStringLiteral("Banco"), m_banco);
    auto* eValor = novoCampo(cadastro, QStringLiteral("Valor"), 0);
    eValor->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Valor"), eValor);
    auto* eEmissao = novoCampo(cadastro, QStringLiteral("Emissao"), 0);
    eEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Emissão"), eEmissao);
    auto* eVencimento = novoCampo(cadastro, QStringLiteral("Vencimento"), 0);
    eVencimento->setInputMask(QStringLiteral("99/99/9999;_"));
    form->addRow(QStringLiteral("Vencimento"), eVencimento);
    form->addRow(QStringLiteral("Cliente"), m_clifor);
    form->addRow(QStringLiteral("Loja"), novoCampo(cadastro, QStringLiteral("Loja"), 4));
    form->addRow(QStringLiteral("Sacado"), novoCampo(cadastro, QStringLiteral("Sacado"), 40));
    form->addRow(QStringLiteral("Origem"), novoCampo(cadastro, QStringLiteral("Observacoes"), 60));
    form->addRow(QStringLiteral("Destino"), novoCampo(cadastro, QStringLiteral("Observ2"), 60));
    form->addRow(QStringLiteral("Doc.Origem"), novoCampo(cadastro, QStringLiteral("Num_Nota"), 9));
    montaCadastro(cadastro, form,
                  {m_campos["NumCheque"], m_banco, eValor, eEmissao, eVencimento, m_clifor, m_campos["Loja"],
                   m_campos["Sacado"], m_campos["Observacoes"], m_campos["Observ2"], m_campos["Num_Nota"]});
    resize(850, 480);
}

TfoCadChequesCli::~TfoCadChequesCli() = default;

// Opening the list reloads with the order last chosen.
void TfoCadChequesCli::abreLista() { OrdenaPor(m_ordem); }

bool TfoCadChequesCli::eventFilter(QObject* alvo, QEvent* e)
{
    // Entering the search box empties it; there Enter is the box's own.
    if (alvo == m_pesquisa) {
        if (e->type() == QEvent::FocusIn)
            m_pesquisa->clear();
        // Calling QWidget's filter skips JanelaCheques::eventFilter for this box only; every other
        // watched widget still goes through it.
        return QWidget::eventFilter(alvo, e);
    }
    return JanelaCheques::eventFilter(alvo, e);
}

void TfoCadChequesCli::recarrega()
{
    QString erro;
    QStringList campos = CamposCheque();
    // ABREV and NOME are read as well because the Banco and Cliente columns show them.
    campos << QStringLiteral("ABREV") << QStringLiteral("NOME");
    // The two values fill the query's placeholders: branch, then current system.
    const auto linhas = LeLinhasCheque(SqlChequesClientes(m_ordem), {Sessao().CodigoFilial, Sessao().SistemaAtual}, campos, &erro);
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    m_modelo->define(linhas);
    // Highlights the grid column whose title matches the current order.
    m_modelo->destacaColuna(int(kColunasGrade.indexOf(m_ordem)));
    if (!linhas.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
}

void TfoCadChequesCli::OrdenaPor(const QString& coluna)
{
    m_ordem = coluna;
    recarrega();
    // Focus goes back to the search box only when the window is shown, so typing continues there
    // after a reorder.
    if (isVisible())
        m_pesquisa->setFocus();
}

void TfoCadChequesCli::Pesquisa(const QString& texto)
{
    const QString campo = CampoOrdemChequesClientes(m_ordem);
    // Num_Nota needs an exact match after trimming, so "12" does not find 123. Other fields match
    // by case-insensitive prefix, so "jo" finds "JOSE".
    const bool numero = campo == QLatin1String("Num_Nota");
    for (int i = 0; i < m_modelo->rowCount(); ++i) {
        const QVariant v = m_modelo->linha(i).value(campo);
        const bool achou = numero ? (v.toString() == texto.trimmed())
                                  : v.toString().startsWith(texto, Qt::CaseInsensitive);
        if (achou) {
            // The current column is kept; with no current cell it becomes column 0.
            m_grade->setCurrentIndex(m_modelo->index(i, m_grade->currentIndex().column() < 0 ? 0 : m_grade->currentIndex().column()));
            m_grade->scrollTo(m_grade->currentIndex());
            // The first match wins. With no match the current row stays where it was.
            return;
        }
    }
}

void TfoCadChequesCli::defineNovo(Tabela& t)
{
    // A new cheque belongs to the current system. Bank 0 shows as the combo's first item.
    t.defineValor("Sistema", Sessao().SistemaAtual);
    t.defineValor("Cod_Banco", QVariant(0));
}

// The same fill serves both new and changed records.
void TfoCadChequesCli::preencheCadastro(bool)
{
    const Tabela& t = tabela();
    m_campos["NumCheque"]->setText(t.texto("NumCheque"));
    m_banco->setCurrentIndex(std::max(0, m_banco->findData(int(t.inteiro("Cod_Banco")))));
    m_campos["Valor"]->setText(t.nulo("Valor") ? QString() : t.dinheiro("Valor").formata());
    m_campos["Emissao"]->setText(TextoData(t.data("Emissao")));
    m_campos["Vencimento"]->setText(TextoData(t.data("Vencimento")));
    // A client code not in the combo falls back to its first entry.
    m_clifor->setCurrentIndex(std::max(0, m_clifor->findData(int(t.inteiro("Cod_Clifor")))));
    // Null numbers show empty rather than "0".
    m_campos["Loja"]->setText(t.nulo("Loja") ? QString() : QString::number(t.inteiro("Loja")));
    m_campos["Sacado"]->setText(t.texto("Sacado"));
    m_campos["Observacoes"]->setText(t.texto("Observacoes"));
    m_campos["Observ2"]->setText(t.texto("Observ2"));
    m_campos["Num_Nota"]->setText(t.nulo("Num_Nota") ? QString() : QString::number(t.inteiro("Num_Nota")));
}

void TfoCadChequesCli::GravarClick()
{
    Tabela& t = tabela();
    if (!editando())
        return;
    int banco = 0;
    QString numero;
    QDate emissao;
    Dinheiro valor;
    // The value is read only once the key is valid.
    if (!leChave(&banco, &numero, &emissao) || !leValor(&valor))
        return;
    const QString textoVenc = m_campos["Vencimento"]->text();
    const QDate vencimento = QDate::fromString(textoVenc, QStringLiteral("dd/MM/yyyy"));
    // Text that is only slashes and spaces counts as empty, and the due date is then stored as
    // null. Anything else must parse as dd/MM/yyyy, so a 31st day in February is refused.
    if (!vencimento.isValid() && !QString(textoVenc).remove(QLatin1Char('/')).trimmed().isEmpty()) {
        Dialogo().mensagem(QStringLiteral("Data inválida"));
        return;
    }
    t.defineValor("Cod_Banco", banco);
    t.defineValor("NumCheque", numero);
    t.defineValor("Valor", valor);
    t.defineValor("Emissao", emissao);
    t.defineValor("Vencimento", vencimento.isValid() ? QVariant(vencimento) : QVariant());
    t.defineValor("Cod_Clifor", m_clifor->currentData().toInt());
    const QString loja = m_campos["Loja"]->text().trimmed();
    // An empty store is written as null. Non-numeric text turns into 0 through toInt.
    t.defineValor("Loja", loja.isEmpty() ? QVariant() : QVariant(loja.toInt()));
    t.defineValor("Sacado", m_campos["Sacado"]->text());
    t.defineValor("Observacoes", m_campos["Observacoes"]->text());
    t.defineValor("Observ2", m_campos["Observ2"]->text());
    const QString nota = m_campos["Num_Nota"]->text().trimmed();
    t.defineValor("Num_Nota", nota.isEmpty() ? QVariant() : QVariant(nota.toInt()));
    if (!GravaRegistro(t))
        return;
    // The client code goes with bank, number and date, matching this window's wider key.
    voltaAoGravado(banco, numero, emissao, m_clifor->currentData().toInt());
}
