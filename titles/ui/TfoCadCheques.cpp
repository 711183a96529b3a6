/*
 * Supplier-cheque window built on JanelaCheques, which provides the list and form pages, m_campos,
 * m_modelo, m_grade, tabela() and the key and value readers used here. recarrega fills the list
 * with the branch's issued cheques and shows the open total. preencheCadastro copies the current
 * record into the form. GravarClick validates, refuses a duplicate bank/number/date, writes,
 * optionally prints, and keeps bank, account and date as defaults that defineNovo puts in the next
 * new record.
 */
#include "titles/ui/TfoCadCheques.h"

#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Dinheiro.h"
#include "core/Interacao.h"
#include "core/Regional.h"
#include "core/Registro.h"
#include "core/RegistroJanelas.h"
#include "titles/Cheques.h"
#include "titles/EdicoesTitulos.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTableView>

XEVA_REGISTRA_JANELA(TfoCadCheques);

TfoCadCheques::TfoCadCheques(QWidget* pai)
    : JanelaCheques(QStringLiteral("foCadCheques"), QStringLiteral("Cadastro de cheques"),
                    {"Filial", "Cod_Banco", "NumCheque", "Emissao", "Cod_Clifor"}, pai)
{
    const Qt::Alignment direita = Qt::AlignRight | Qt::AlignVCenter;
    // Page "Lista"
    auto* lista = criaLista(
        {
            {QStringLiteral("Banco"), [](const QVariantMap& l) { return l.value("Cod_Banco"); }, direita},
            {QStringLiteral("Cheque"), [](const QVariantMap& l) { return l.value("NumCheque"); }},
            {QStringLiteral("Data"), [](const QVariantMap& l) { return TextoData(l.value("Emissao").toDate()); }},
            {QStringLiteral("Documento"), [](const QVariantMap& l) { return l.value("Documento"); }},
            {QStringLiteral("Valor"), [](const QVariantMap& l) { return Dinheiro::deVariant(l.value("Valor")).formata(); }, direita},
            {QStringLiteral("Beneficiado"), [](const QVariantMap& l) { return l.value("Beneficiado"); }},
            {QStringLiteral("Cp"), [](const QVariantMap& l) { return l.value("Compensado").toBool() ? QStringLiteral("X") : QString(); },
             Qt::AlignCenter},
        },
        {50, 80, 80, 160, 90, 220, 30});
    m_emAberto = new QLabel(lista);
    m_emAberto->setObjectName(QStringLiteral("EmAberto"));
    auto* linhaTotal = new QHBoxLayout;
    linhaTotal->addStretch();
    linhaTotal->addWidget(new QLabel(QStringLiteral("Em aberto"), lista));
    linhaTotal->addWidget(m_emAberto);
    // A fixed-width font and a minimum width of fourteen digits keep the total's box from resizing
    // as the amount changes.
    QFont fixa(QStringLiteral("Liberation Mono"));
    m_emAberto->setFont(fixa);
    m_emAberto->setMinimumWidth(QFontMetrics(fixa).horizontalAdvance(QString(14, QLatin1Char('0'))));
    m_emAberto->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    montaLista(lista, linhaTotal);

    // Page "Cadastro"
    auto* cadastro = new QWidget;
    m_banco = new QComboBox(cadastro);
    m_banco->setObjectName(QStringLiteral("Banco"));
    auto* eEmissao = novoCampo(cadastro, QStringLiteral("Emissao"), 0);
    // Mask of two, two and four digits with '_' as the blank, read back as dd/MM/yyyy.
    eEmissao->setInputMask(QStringLiteral("99/99/9999;_"));
    m_clifor = new QComboBox(cadastro);
    m_clifor->setObjectName(QStringLiteral("Beneficiado"));
    // Editable, but typed names are not added to the list. A free payee name is saved in
    // Beneficiado with client code 0.
    m_clifor->setEditable(true);
    m_clifor->setInsertPolicy(QComboBox::NoInsert);
    m_clifor->lineEdit()->setMaxLength(40);
    m_compensado = new QCheckBox(QStringLiteral("Compensado"), cadastro);
    m_imprimir = new QCheckBox(QStringLiteral("Imprimir o cheque"), cadastro);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banco"), m_banco);
    form->addRow(QStringLiteral("Emissão"), eEmissao);
    form->addRow(QStringLiteral("Conta"), novoCampo(cadastro, QStringLiteral("Conta"), 16));
    form->addRow(QStringLiteral("Cheque"), novoCampo(cadastro, QStringLiteral("NumCheque"), 10));
    form->addRow(QStringLiteral("Documento"), novoCampo(cadastro, QStringLiteral("Documento"), 30));
    auto* eValor = novoCampo(cadastro, QStringLiteral("Valor"), 0);
    eValor->setAlignment(Qt::AlignRight);
    form->addRow(QStringLiteral("Valor"), eValor);
    form->addRow(QStringLiteral("Beneficiado"), m_clifor);
    form->addRow(QStringLiteral("Bco. Origem"), novoCampo(cadastro, QStringLiteral("BancoOrigem"), 20));
    form->addRow(QStringLiteral("Aditivo"), novoCampo(cadastro, QStringLiteral("Aditivo"), 8));
    form->addRow(QString(), m_compensado);
    form->addRow(QString(), m_imprimir);
    montaCadastro(cadastro, form,
                  {m_banco, eEmissao, m_campos["Conta"], m_campos["NumCheque"], m_campos["Documento"], eValor, m_clifor,
                   m_campos["BancoOrigem"], m_campos["Aditivo"], m_compensado, m_imprimir});
    m_clifor->lineEdit()->installEventFilter(this);
    resize(800, 480);
}

TfoCadCheques::~TfoCadCheques() = default;

QString TfoCadCheques::textoBanco(const QString& abrev, int codigo) const
{
    // For example abbreviation "BB" and code 1 give "BB - 1".
    return QStringLiteral("%1 - %2").arg(abrev).arg(codigo);
}

void TfoCadCheques::abreLista()
{
    const int edicao = Sessao().EdicaoFilial;
    // The printing default applies to new cheques, except for the two editions listed.
    m_imprimir->setChecked(edicao != EdicaoSemImpressaoCheque && edicao != EdicaoSemImpressaoCheque2);
    recarrega();
}

void TfoCadCheques::recarrega()
{
    const int filial = Sessao().CodigoFilial;
    QString erro;
    // The branch code fills the single "?" placeholder. CondicaoChequeEmitido adds the condition
    // for issued cheques.
    const auto linhas = LeLinhasCheque(QStringLiteral("SELECT * FROM Cheque WHERE Filial = ? AND ") + CondicaoChequeEmitido()
                                           + QStringLiteral(" ORDER BY Cod_Banco, NumCheque"),
                                       {filial}, CamposCheque(), &erro);
    // The error is shown, but the list is still set with whatever rows came back.
    if (!erro.isEmpty())
        Dialogo().erro(erro);
    m_modelo->define(linhas);
    if (!linhas.isEmpty())
        m_grade->setCurrentIndex(m_modelo->index(0, 0));
    Dinheiro total;
    // The total is shown only when its query succeeds; otherwise the label is emptied without a
    // message.
    if (ChequesEmitidosEmAberto(BaseDados::Norvel(), filial, &total, &erro))
        m_emAberto->setText(FormataValorN(total, 12));
    else
        m_emAberto->clear();
}

void TfoCadCheques::defineNovo(Tabela& t)
{
    t.defineValor("Cod_Banco", m_bancoPadrao);
    t.defineValor("Conta", m_contaPadrao);
    t.defineValor("Emissao", m_emissaoPadrao);
}

void TfoCadCheques::preencheCadastro(bool incluindo)
{
    m_incluindo = incluindo;
    const Tabela& t = tabela();
    // A bank code not in the combo falls back to the first item, since findData gives -1.
    m_banco->setCurrentIndex(std::max(0, m_banco->findData(int(t.inteiro("Cod_Banco")))));
    m_campos["Emissao"]->setText(TextoData(t.data("Emissao")));
    m_campos["Conta"]->setText(t.texto("Conta"));
    m_campos["NumCheque"]->setText(t.texto("NumCheque"));
    m_campos["Documento"]->setText(t.texto("Documento"));
    m_campos["Valor"]->setText(t.nulo("Valor") ? QString() : t.dinheiro("Valor").formata());
    const int cod = int(t.inteiro("Cod_Clifor"));
    // Code 0 means no linked client. The index is cleared and the stored name is put in as edit
    // text, so free-typed payees still show.
    const int i = cod ? m_clifor->findData(cod) : -1;
    m_clifor->setCurrentIndex(i);
    m_clifor->setEditText(t.texto("Beneficiado"));
    m_campos["BancoOrigem"]->setText(t.texto("BancoOrigem"));
    m_campos["Aditivo"]->setText(t.texto("Aditivo"));
    m_compensado->setChecked(t.logico("Compensado"));
    // A new cheque prints unless in edition 10; a changed one prints only when asked again.
    m_imprimir->setChecked(incluindo && Sessao().EdicaoFilial != EdicaoSemImpressaoCheque);
}

void TfoCadCheques::GravarClick()
{
    Tabela& t = tabela();
    if (!editando())
        return;
    const int filial = Sessao().CodigoFilial;
    int banco = 0;
    QString numero;
    QDate emissao;
    // Returns without writing when the bank, number or date cannot be read.
    if (!leChave(&banco, &numero, &emissao))
        return;
    QString aditivo, mensagem;
    if (!NormalizaAditivo(m_campos["Aditivo"]->text(), &aditivo, &mensagem)) {
        Dialogo().mensagem(mensagem);
        m_campos["Aditivo"]->setFocus();
        return;
    }
    Dinheiro valor;
    if (!leValor(&valor))
        return;
    // The window finds a cheque by bank, number and date: a second one with the same three is refused.
    const bool mesmaChave = !m_incluindo && int(t.inteiro("Cod_Banco")) == banco && t.texto("NumCheque") == numero
                            && t.data("Emissao") == emissao;
    if (!mesmaChave && ContaChequesMesmoNumero(BaseDados::Norvel(), filial, banco, numero, emissao) > 0) {
        Dialogo().mensagem(QStringLiteral("Registro ja existe - Key violation.\nTabela : ") + t.nome());
        return;
    }
    const QString nome = m_clifor->currentText().trimmed();
    const int indice = m_clifor->findText(nome);
    // A name not found in the list saves client code 0 while keeping the typed name.
    const int codClifor = indice > 0 ? m_clifor->itemData(indice).toInt() : 0;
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
    // On a failed write the record stays in edit and the defaults are left unchanged.
    if (!GravaRegistro(t))
        return;
    // Printing happens only after a successful write, with the values just saved.
    if (m_imprimir->isChecked())
        ImprimeCheque(valor, nome, emissao);
    // These become the starting values of the next new cheque.
    m_bancoPadrao = banco;
    m_contaPadrao = m_campos["Conta"]->text().trimmed();
    m_emissaoPadrao = emissao;
    m_incluindo = false;
    voltaAoGravado(banco, numero, emissao);
}
