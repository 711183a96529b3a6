#include "factoring/ui/TFoBaixaRetBancoFomento.h"

#include "collection/ui/ContasCobranca.h"
#include "collection/ui/TFoBaixaRetBanco.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "factoring/RetornoFomento.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoBaixaRetBancoFomento);

namespace {
const QString kFormatoData = QStringLiteral("dd/MM/yyyy");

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
    DBLookupComboBox1 = new QComboBox(this);
    meData_Grav = new QLineEdit(this);
    meData_Grav->setInputMask(QStringLiteral("99/99/9999;_"));
    DBLookupComboBox2 = new QComboBox(this);
    DBLookupComboBox3 = new QComboBox(this);
    meNome_Arq = new QLineEdit(this);
    Button1 = new QPushButton(QStringLiteral("Localizar"), this);
    BtnOk = new QPushButton(QStringLiteral("OK"), this);
    BtnCalcelar = new QPushButton(QStringLiteral("Cancelar"), this);
    ProgressBar1 = new QProgressBar(this);
    ProgressBar1->setValue(0);

    auto* arquivo = new QHBoxLayout;
    arquivo->addWidget(meNome_Arq, 1);
    arquivo->addWidget(Button1);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Banco"), DBLookupComboBox1);
    form->addRow(QStringLiteral("Data da Baixa"), meData_Grav);
    form->addRow(QStringLiteral("Conta Banco"), DBLookupComboBox2);
    form->addRow(QStringLiteral("Conta Juros"), DBLookupComboBox3);
    form->addRow(QStringLiteral("Nome Arquivo"), arquivo);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(BtnOk);
    botoes->addWidget(BtnCalcelar);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(ProgressBar1);
    layout->addLayout(botoes);
    QWidget* ordem[] = {DBLookupComboBox1, meData_Grav, DBLookupComboBox2, DBLookupComboBox3, meNome_Arq, Button1, BtnOk, BtnCalcelar};
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Enter moves to the next control.
    for (QLineEdit* e : {meData_Grav, meNome_Arq})
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
    connect(DBLookupComboBox1, &QComboBox::activated, this, &TFoBaixaRetBancoFomento::MontaNomeArquivoRetorno);
    connect(Button1, &QPushButton::clicked, this, [this] {
        // The bank-return windows share their file dialog (tests replace it there).
        if (const std::optional<QString> nome = TFoBaixaRetBanco::DialogoLocalizar()(this))
            meNome_Arq->setText(*nome);
    });
    connect(BtnOk, &QPushButton::clicked, this, &TFoBaixaRetBancoFomento::BtnOkClick);
    connect(BtnCalcelar, &QPushButton::clicked, this, &QWidget::close);
    resize(520, 250);
}

void TFoBaixaRetBancoFomento::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    if (m_aberta)
        return;
    m_aberta = true;
    PreencheContasComArquivo(DBLookupComboBox1, QStringLiteral("NOME"));
    preencheContas(DBLookupComboBox2);
    preencheContas(DBLookupComboBox3);
    meData_Grav->setText(QDate::currentDate().toString(kFormatoData));
    DBLookupComboBox1->setFocus();
}

void TFoBaixaRetBancoFomento::MontaNomeArquivoRetorno()
{
    ContaBanco c;
    if (!ContaEscolhida(DBLookupComboBox1, &c))
        return;
    const QDate d = QDate::fromString(meData_Grav->text(), kFormatoData);
    if (!d.isValid()) {
        Dialogo().mensagem(QStringLiteral("Data da Baixa inválida"));
        return;
    }
    m_nomeProposto = ::MontaNomeArquivoRetorno(c.iniArqRem, d, Sessao().CodigoFilialTexto);
    meNome_Arq->setText(m_nomeProposto);
}

void TFoBaixaRetBancoFomento::BtnOkClick()
{
    OpcoesRetornoFomento o;
    if (!ContaEscolhidaOuAvisa(DBLookupComboBox1, &o.conta))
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
    QFile f(caminho);
    if (caminho.isEmpty() || !f.open(QIODevice::ReadOnly)) {
        Dialogo().mensagem(QStringLiteral("Arquivo De Retorno Nao Foi Encontrado"));
        return;
    }
    const QByteArray bytes = f.readAll();
    f.close();
    o.nomeArquivo = caminho;
    o.nomeBase = (m_nomeProposto.isEmpty() ? QFileInfo(caminho).fileName() : m_nomeProposto).chopped(4);
    o.progresso = [this](int feitos, int total) {
        ProgressBar1->setMaximum(total);
        ProgressBar1->setValue(feitos);
        QApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
    };
    setEnabled(false);
    const bool ok = BaixaRetornoFomento(BaseDados::Norvel(), bytes, o);
    setEnabled(true);
    if (ok)
        close();
}
