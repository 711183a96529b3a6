#include "factoring/ui/TFoBaixaRetBancoFomento.h"

#include "collection/ui/FormularioArquivoBanco.h"
#include "collection/ui/TFoBaixaRetBanco.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/ui/ProgressoNaBarra.h"
#include "factoring/RetornoFomento.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaRetBancoFomento);

namespace {
// The accounting branch's accounts by name, giving Cod_Reduz; nothing chosen.
void preencheContas(QComboBox* lista)
{
    lista->clear();
    BaseDados& b = BaseDados::Norvel();
    if (!b.garanteDeclarada(QStringLiteral("CONTAS.DB")))
        return;
    Consulta q(b, QStringLiteral("SELECT Cod_Reduz, NOME FROM Contas WHERE Filial = ? ORDER BY NOME, Cod_Reduz"),
               {FilialContabilRetornoFomento});
    if (q.executa())
        while (q.proximo())
            lista->addItem(q.texto(QStringLiteral("NOME")).trimmed(), q.inteiro(QStringLiteral("Cod_Reduz")));
    lista->setCurrentIndex(-1);
}

int contaEscolhida(const QComboBox* lista)
{
    return lista->currentIndex() < 0 ? 0 : lista->currentData().toInt();
}
}  // namespace

TFoBaixaRetBancoFomento::TFoBaixaRetBancoFomento(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoBaixaRetBancoFomento"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Baixa Automatica Retorno Banco"));
    m_form = new FormularioArquivoBanco(this, {.conta = QStringLiteral("Banco"), .data = QStringLiteral("Data da Baixa"),
                                               .localizar = QStringLiteral("Localizar")});
    DBLookupComboBox1 = m_form->conta;
    meData_Grav = m_form->data;
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox3 = new QComboBox(this);
    meNome_Arq = m_form->arquivo;
    Button1 = m_form->localizar;
    BtnOk = m_form->ok;
    BtnCalcelar = m_form->cancela;
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);

    m_form->linhas->insertRow(2, QStringLiteral("Conta Banco"), DBLookupComboBox2);
    m_form->linhas->insertRow(3, QStringLiteral("Conta Juros"), DBLookupComboBox3);
    m_form->dispoe()->insertWidget(1, ProgressBar1);
    m_form->encadeiaTab({DBLookupComboBox2, DBLookupComboBox3}, {});
    // Enter moves to the next control.
    for (QLineEdit* e : {meData_Grav, meNome_Arq})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    // Only choosing the account proposes the name.
    m_form->defineSugestao(
        [](const ContaBanco& c, const QDate& d, const QString& filialTexto) {
            return ::MontaNomeArquivoRetorno(c.iniArqRem, d, filialTexto);
        },
        false, [](const QString&) { Dialogo().mensagem(QStringLiteral("Data da Baixa inválida")); });
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The bank-return windows share their file dialog (tests replace it there).
        if (const std::optional<QString> nome = TFoBaixaRetBanco::DialogoLocalizar()(this))
            meNome_Arq->setText(*nome);
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFoBaixaRetBancoFomento::BtnOkClick);
    connect(BtnCalcelar, &QPushButton::clicked, this, &TFoBaixaRetBancoFomento::BtnCalcelarClick);
    resize(520, 250);
}

void TFoBaixaRetBancoFomento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    preencheContas(DBLookupComboBox2);
    preencheContas(DBLookupComboBox3);
    m_form->abre(QStringLiteral("NOME"));
}

void TFoBaixaRetBancoFomento::MontaNomeArquivoRetorno()
{
    m_form->propoe();
}

void TFoBaixaRetBancoFomento::BtnOkClick()
{
    OpcoesRetornoFomento o;
    if (!m_form->contaOuAvisa(&o.conta))
        return;
    o.contaBanco = contaEscolhida(DBLookupComboBox2);
    o.contaJuros = contaEscolhida(DBLookupComboBox3);
    o.tipoLoteCtb = Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT TipoLoteCtb FROM Banco WHERE Filial = ? AND Cod_Banco = ?"),
                                      {o.conta.filial, o.conta.codigo})
                        .toInt();
    if (o.contaBanco == 0 || o.contaJuros == 0) {
        BaixaRetornoFomento(BaseDados::Norvel(), {}, o);  // says which choice is missing
        return;
    }
    const QString caminho = meNome_Arq->text().trimmed();
    const std::optional<QByteArray> bytes = LeBytesArquivoRetorno(caminho);
    if (!bytes)
        return;
    o.nomeArquivo = caminho;
    o.nomeBase = (m_form->proposto().isEmpty() ? QFileInfo(caminho).fileName() : m_form->proposto()).chopped(4);
    // The run's progress on the window's bar; "Cancelar" stops it between batches.
    m_parar = false;
    m_rodando = true;
    bool ok = false;
    {
        ProgressoNaBarra progresso(ProgressBar1, &m_parar);
        BtnOk->setEnabled(false);
        ok = BaixaRetornoFomento(BaseDados::Norvel(), *bytes, o);
        BtnOk->setEnabled(true);
    }
    m_rodando = false;
    if (ok)
        close();
}

void TFoBaixaRetBancoFomento::closeEvent(QCloseEvent* e)
{
    // Closing while the run goes stops it first: the window stays until its batches stand.
    if (m_rodando) {
        m_parar = true;
        e->ignore();
        return;
    }
    QWidget::closeEvent(e);
}

void TFoBaixaRetBancoFomento::BtnCalcelarClick()
{
    if (m_rodando)
        m_parar = true;
    else
        close();
}
