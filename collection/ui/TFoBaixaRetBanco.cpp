#include "collection/ui/TFoBaixaRetBanco.h"
#include "core/ui/DialogosQt.h"

#include "collection/ui/FormularioArquivoBanco.h"
#include "collection/accounts/ContasBancarias.h"
#include "collection/returns/BaixaRetorno.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"

#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

XEVA_REGISTRA_JANELA(TFoBaixaRetBanco);

namespace {
QString nomeConta(const QString& codigo)
{
    BaseDados& b = BaseDados::Norvel();
    if (!b.garanteDeclarada(QStringLiteral("CONTAS.DB")))
        return {};
    return Consulta::escalar(b, QStringLiteral("SELECT NOME FROM Contas WHERE Filial = ? AND Cod_Reduz = ?"),
                             {Sessao().CodigoFilial, codigo.trimmed().toInt()})
        .toString();
}

bool vazioOuZero(const QLineEdit* e)
{
    const QString t = e->text().trimmed();
    return t.isEmpty() || t == QLatin1String("0");
}
}  // namespace

std::function<std::optional<QString>(QWidget*)>& TFoBaixaRetBanco::DialogoLocalizar()
{
    static std::function<std::optional<QString>(QWidget*)> f = [](QWidget* pai) -> std::optional<QString> {
        const QString nome = QFileDialog::getOpenFileName(pai, QString(), PastaRaizDialogo());
        if (nome.isEmpty())
            return std::nullopt;
        return nome;
    };
    return f;
}

TFoBaixaRetBanco::TFoBaixaRetBanco(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoBaixaRetBanco"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Baixa Automatica Retorno Banco"));
    m_form = new FormularioArquivoBanco(this, {.data = QStringLiteral("Data da Baixa"), .localizar = QStringLiteral("Localizar")});
    DBLookupComboBox1 = m_form->conta;
    meData_Baixa = m_form->data;
    meNome_Arq = m_form->arquivo;
    BtnLocalizar = m_form->localizar;
    edContrapartida = new QLineEdit(QStringLiteral("0"), this);
    lbContrapartida = new QLabel(this);
    edPartida = new QLineEdit(QStringLiteral("0"), this);
    lbPartida = new QLabel(this);
    edHistorico = new QLineEdit(this);
    edHistorico->setMaxLength(150);
    BtnOk = m_form->ok;
    BtnCancelar = m_form->cancela;

    auto* contra = new QHBoxLayout;
    contra->addWidget(edContrapartida);
    contra->addWidget(lbContrapartida, 1);
    auto* partida = new QHBoxLayout;
    partida->addWidget(edPartida);
    partida->addWidget(lbPartida, 1);
    QFormLayout* form = m_form->linhas;
    form->addRow(QStringLiteral("Cod. Contrapartida"), contra);
    form->addRow(QStringLiteral("Cod. Partida"), partida);
    const bool comPartida = Sessao().EdicaoFilial == EdicaoPartidaRetorno;
    form->addRow(QStringLiteral("Histórico"), edHistorico);
    form->setRowVisible(4, comPartida);
    form->setRowVisible(5, Sessao().ContrapartidaTotalRetorno);
    m_form->dispoe();
    m_form->encadeiaTab({}, {edContrapartida, edPartida, edHistorico});
    for (QLineEdit* e : {meData_Baixa, meNome_Arq, edContrapartida, edPartida, edHistorico}) {
        e->installEventFilter(this);
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    }
    m_form->defineSugestao(&::SugereNomeRetorno);
    connect(edContrapartida, &QLineEdit::editingFinished, this, [this] { lbContrapartida->setText(nomeConta(edContrapartida->text())); });
    connect(edPartida, &QLineEdit::editingFinished, this, [this] { lbPartida->setText(nomeConta(edPartida->text())); });
    connect(BtnLocalizar, &QPushButton::clicked, this, [this] {
        if (const std::optional<QString> nome = DialogoLocalizar()(this))
            meNome_Arq->setText(*nome);
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFoBaixaRetBanco::OkClick);
    connect(BtnCancelar, &QPushButton::clicked, this, &QWidget::close);
    resize(480, 230);
}

bool TFoBaixaRetBanco::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::FocusIn) {
        if (o == edContrapartida)
            lbContrapartida->clear();
        else if (o == edPartida)
            lbPartida->clear();
    }
    return QWidget::eventFilter(o, e);
}

void TFoBaixaRetBanco::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    m_form->abre(QStringLiteral("NOME"));
    lbContrapartida->clear();
    lbPartida->clear();
}

void TFoBaixaRetBanco::SugereNomeRetorno()
{
    m_form->propoe();
}

void TFoBaixaRetBanco::OkClick()
{
    if (Sessao().EdicaoFilial == EdicaoPartidaRetorno) {
        if (vazioOuZero(edContrapartida) && !Dialogo().confirma(QStringLiteral("Cód.Contrapartida não foi informado. Continuar?")))
            return;
        if (vazioOuZero(edPartida) && !Dialogo().confirma(QStringLiteral("Cód.Partida não foi informado. Continuar?")))
            return;
    }
    OpcoesBaixaRetorno o;
    if (!m_form->contaOuAvisa(&o.conta))
        return;
    bool ok1 = false, ok2 = false;
    o.codContab = edContrapartida->text().trimmed().toInt(&ok1);
    o.codPartida = edPartida->text().trimmed().toInt(&ok2);
    if (!ok1 || !ok2) {
        Dialogo().erro(QStringLiteral("'%1' não é um número inteiro válido").arg((ok1 ? edPartida : edContrapartida)->text()));
        return;
    }
    o.contrapartidaTotal = Sessao().ContrapartidaTotalRetorno;
    o.historicoTotal = edHistorico->text();
    const QString caminho = meNome_Arq->text().trimmed();
    const std::optional<QByteArray> bytes = LeBytesArquivoRetorno(caminho);
    if (!bytes)
        return;
    // The entries name the file as proposed, without its extension.
    o.nomeBase = m_form->proposto().isEmpty() ? QFileInfo(caminho).completeBaseName() : m_form->proposto().chopped(4);
    if (BaixaRetornoBanco(BaseDados::Norvel(), *bytes, o))
        close();
}
