/*
 * Gathers ranges of emission dates, customers, duplicates, documents and banks, plus print options
 * and notary charges, and passes them as text to EmissaoDuplicata. The validators only limit what
 * can be typed, and all parsing is left to gera. Each non-spontaneous show resets the dates and
 * the monthly interest. Gerar is disabled while gera runs, reports progress in lbAndamento and
 * closes the window when the result asks for it.
 */
#include "documents/ui/TfoEmiteDuplicata.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/RegistroJanelas.h"
#include "core/SelecaoMultipla.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "documents/duplicata/EmissaoDuplicata.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoEmiteDuplicata);

namespace {
// A null regra gives a free-text field. The validator is parented to the field, so it is freed
// with it.
QLineEdit* campo(QWidget* pai, const char* nome, const QString& padrao, const char* regra = nullptr, int largura = 90)
{
    auto* e = new QLineEdit(padrao, pai);
    e->setObjectName(QString::fromLatin1(nome));
    if (regra)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QString::fromLatin1(regra)), e));
    e->setFixedWidth(largura);
    return e;
}

// Gives the dd/MM/yyyy text that the date fields start with.
QString hoje() { return QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy")); }
}  // namespace

TfoEmiteDuplicata::TfoEmiteDuplicata(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("TfoEmiteDuplicata"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Norvel - Emissão de Duplicatas:"));
    // The slashes and every digit group are optional, so a date typed with or without slashes, or
    // still half typed, is accepted.
    const char* data = R"(\d{0,2}/?\d{0,2}/?\d{0,4})";
    meEmissaoIni = campo(this, "meEmissaoIni", hoje(), data);
    meEmissaoFim = campo(this, "meEmissaoFim", hoje(), data);
    meCodigoInicial = campo(this, "meCodigoInicial", QStringLiteral("0"), R"(\d{0,6})");
    // The defaults 0 to 999999 span every six-digit code.
    meCodigoFinal = campo(this, "meCodigoFinal", QStringLiteral("999999"), R"(\d{0,6})");
    meDupliInicial = campo(this, "meDupliInicial", {}, nullptr, 110);
    // The default upper end fills the field's whole ten-character length.
    meDupliFinal = campo(this, "meDupliFinal", QStringLiteral("zzzzzzzzzz"), nullptr, 110);
    meDupliInicial->setMaxLength(10);
    meDupliFinal->setMaxLength(10);
    meAditivo = campo(this, "meAditivo", {}, nullptr, 110);
    meAditivo->setMaxLength(8);
    meDocInicial = campo(this, "meDocInicial", QStringLiteral("0"), R"(\d{0,6})");
    meDocFinal = campo(this, "meDocFinal", QStringLiteral("999999"), R"(\d{0,6})");
    meBancoIni = campo(this, "meBancoIni", QStringLiteral("0"), R"(\d{0,8})");
    meBancoFim = campo(this, "meBancoFim", QStringLiteral("99999999"), R"(\d{0,8})");
    // Allows up to three integer digits and two decimals after a comma or dot, so "12,5" and
    // "2.75" are both accepted.
    meJuroMensal = campo(this, "meJuroMensal", QStringLiteral("0"), R"(\d{0,3}([,.]\d{0,2})?)", 60);
    meNumCopias = campo(this, "meNumCopias", QStringLiteral("1"), R"(\d{0,3})", 60);
    meJurCartorio = campo(this, "meJurCartorio", {}, R"(\d{0,3}([,.]\d{0,2})?)", 60);
    meDataJur = campo(this, "meDataJur", hoje(), data);
    meDespCartorio = campo(this, "meDespCartorio", {}, R"(\d{0,3}([,.]\d{0,2})?)", 60);

    ChkImprRascunho = new QCheckBox(QStringLiteral("Imprime Rascunho"), this);
    gbRascunho = new QGroupBox(QStringLiteral("Rascunho"), this);
    ChkImprCompleta = new QCheckBox(QStringLiteral("Completa"), gbRascunho);
    (new QHBoxLayout(gbRascunho))->addWidget(ChkImprCompleta);
    gbRascunho->setEnabled(false);
    // "Completa" can be changed only while "Imprime Rascunho" is checked.
    connect(ChkImprRascunho, &QCheckBox::toggled, gbRascunho, &QWidget::setEnabled);
    ChkImpraVista = new QCheckBox(QStringLiteral("Imprime a Vista"), this);
    ChkImprComJuros = new QCheckBox(QStringLiteral("Imprime Com Juros"), this);
    ChkImprSoEmAberto = new QCheckBox(QStringLiteral("So as em Aberto"), this);
    cbReemissao = new QCheckBox(QStringLiteral("Emitir já Emitidas"), this);

    btnPesquisa = new QPushButton(QStringLiteral("..."), this);
    btnPesquisa->setFixedWidth(30);
    btnPesquisa->setToolTip(QStringLiteral("Pesquisa de clientes"));
    lbAndamento = new QLabel(this);
    lbAndamento->setObjectName(QStringLiteral("Andamento"));
    BotaoGerar = new QPushButton(QStringLiteral("Gerar"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    btnAjuda = new QPushButton(QStringLiteral("Ajuda?"), this);

    auto* g = new QGridLayout;
    int l = 0;
    // Lays out one row of two labelled fields, with an optional widget in column 4. l is captured
    // by reference, so each call moves to the next row.
    auto par = [&](const QString& a, QWidget* wa, const QString& b, QWidget* wb, QWidget* extra = nullptr) {
        g->addWidget(new QLabel(a, this), l, 0);
        g->addWidget(wa, l, 1);
        g->addWidget(new QLabel(b, this), l, 2);
        g->addWidget(wb, l, 3);
        if (extra)
            g->addWidget(extra, l, 4);
        ++l;
    };
    par(QStringLiteral("Emissão Inicial"), meEmissaoIni, QStringLiteral("Emissão Final"), meEmissaoFim);
    par(QStringLiteral("Cliente Inicial"), meCodigoInicial, QStringLiteral("Cliente Final"), meCodigoFinal, btnPesquisa);
    par(QStringLiteral("Duplicata Inicial"), meDupliInicial, QStringLiteral("Duplicata Final"), meDupliFinal);
    par(QStringLiteral("Documento Inicial"), meDocInicial, QStringLiteral("Documento Final"), meDocFinal);
    par(QStringLiteral("Banco Inicial"), meBancoIni, QStringLiteral("Banco Final"), meBancoFim);
    par(QStringLiteral("Nº Aditivo"), meAditivo, QStringLiteral("Juros Mensal"), meJuroMensal);
    g->addWidget(new QLabel(QStringLiteral("Cópias"), this), l, 0);
    // l++ keeps the row count right after this last row.
    g->addWidget(meNumCopias, l++, 1);
    // The empty stretching column 5 keeps the fixed-width fields packed to the left.
    g->setColumnStretch(5, 1);

    auto* opcoes = new QGridLayout;
    opcoes->addWidget(ChkImprRascunho, 0, 0);
    opcoes->addWidget(gbRascunho, 1, 0, 2, 1);
    opcoes->addWidget(ChkImpraVista, 0, 1);
    opcoes->addWidget(ChkImprComJuros, 1, 1);
    opcoes->addWidget(ChkImprSoEmAberto, 2, 1);
    opcoes->addWidget(cbReemissao, 3, 1);

    auto* cartorio = new QGroupBox(QStringLiteral("Despesas com Cartorio"), this);
    auto* gc = new QGridLayout(cartorio);
    gc->addWidget(new QLabel(QStringLiteral("Percentual dos Juros"), cartorio), 0, 0);
    gc->addWidget(meJurCartorio, 0, 1);
    gc->addWidget(new QLabel(QStringLiteral("Calcular ate a Data"), cartorio), 1, 0);
    gc->addWidget(meDataJur, 1, 1);
    gc->addWidget(new QLabel(QStringLiteral("Valor desp. Cartorio"), cartorio), 2, 0);
    gc->addWidget(meDespCartorio, 2, 1);

    auto* meio = new QHBoxLayout;
    meio->addLayout(opcoes);
    meio->addWidget(cartorio);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(lbAndamento, 1);
    botoes->addWidget(BotaoGerar);
    botoes->addWidget(btnFechar);
    botoes->addWidget(btnAjuda);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addLayout(meio);
    v->addLayout(botoes);

    QWidget* ordem[] = {meEmissaoIni, meEmissaoFim, meCodigoInicial, meCodigoFinal, btnPesquisa, meDupliInicial,
                        meDupliFinal, meDocInicial, meDocFinal, meBancoIni, meBancoFim, meAditivo, meJuroMensal,
                        meNumCopias, ChkImprRascunho, ChkImprCompleta, ChkImpraVista, ChkImprComJuros,
                        ChkImprSoEmAberto, cbReemissao, meJurCartorio, meDataJur, meDespCartorio, BotaoGerar,
                        btnFechar, btnAjuda};
    // Links each widget to the next one in the array, giving Tab the order listed.
    for (size_t i = 1; i < std::size(ordem); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    for (QWidget* w : ordem)
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QCheckBox*>(w))
            w->installEventFilter(this);

    connect(BotaoGerar, &QPushButton::clicked, this, &TfoEmiteDuplicata::BotaoGerarClick);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    connect(btnAjuda, &QPushButton::clicked, this, [] { AbreAjudaJanela(QStringLiteral("Financeiro"), QStringLiteral("TfoEmiteDuplicata")); });
    connect(btnPesquisa, &QPushButton::clicked, this, [this] {
        // An empty result leaves both fields as they were. A chosen code becomes both ends, which
        // narrows the range to one customer.
        const QString codigo = EscolheUmClifor(objectName());
        if (!codigo.isEmpty()) {
            meCodigoInicial->setText(codigo);
            meCodigoFinal->setText(codigo);
        }
    });
    RestauraPosicaoForm(objectName(), this);
}

QString TfoEmiteDuplicata::numeroAditivo() const { return meAditivo->text(); }
// Exposes the aditivo number for reading and setting outside the window.
void TfoEmiteDuplicata::defineNumeroAditivo(const QString& n) { meAditivo->setText(n); }

bool TfoEmiteDuplicata::eventFilter(QObject* o, QEvent* e)
{
    if (e->type() == QEvent::KeyPress) {
        const int k = static_cast<QKeyEvent*>(e)->key();
        // Both Return and the keypad Enter move to the next field, and the key is consumed.
        if (k == Qt::Key_Return || k == Qt::Key_Enter) {
            focusNextChild();
            return true;
        }
    }
    return QWidget::eventFilter(o, e);
}

void TfoEmiteDuplicata::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Only a show() call resets the fields, not a restore from minimized.
    if (!e->spontaneous())
        FormShow();
}

void TfoEmiteDuplicata::FormShow()
{
    meEmissaoIni->setText(hoje());
    meEmissaoFim->setText(hoje());
    meDataJur->setText(hoje());
    // All other fields keep their last values between shows.
    meJuroMensal->setText(QStringLiteral("0"));
}

void TfoEmiteDuplicata::BotaoGerarClick()
{
    EntradasEmissao e;
    e.emissaoIni = meEmissaoIni->text();
    e.emissaoFim = meEmissaoFim->text();
    e.codigoInicial = meCodigoInicial->text();
    e.codigoFinal = meCodigoFinal->text();
    e.dupliInicial = meDupliInicial->text();
    e.dupliFinal = meDupliFinal->text();
    e.aditivo = meAditivo->text();
    e.docInicial = meDocInicial->text();
    e.docFinal = meDocFinal->text();
    e.bancoIni = meBancoIni->text();
    e.bancoFim = meBancoFim->text();
    e.juroMensal = meJuroMensal->text();
    e.numCopias = meNumCopias->text();
    e.dataJur = meDataJur->text();
    e.rascunho = ChkImprRascunho->isChecked();
    e.completa = ChkImprCompleta->isChecked();
    e.aVista = ChkImpraVista->isChecked();
    e.comJuros = ChkImprComJuros->isChecked();
    e.soEmAberto = ChkImprSoEmAberto->isChecked();
    e.reemissao = cbReemissao->isChecked();
    if (meCodigoInicial->text().trimmed().isEmpty())
        meCodigoInicial->setText(QStringLiteral("0"));
    if (meCodigoFinal->text().trimmed().isEmpty())
        meCodigoFinal->setText(QStringLiteral("999999"));
    EmissaoDuplicata emissao(BaseDados::Norvel());
    // Each progress message from gera replaces the label text.
    emissao.andamento = [this](const QString& n) { lbAndamento->setText(n); };
    ResultadoEmissao r;
    // The button is disabled while gera runs, which blocks a second click from starting another
    // emission.
    BotaoGerar->setEnabled(false);
    const bool ok = emissao.gera(e, &r);
    BotaoGerar->setEnabled(true);
    // The window stays open on failure, or when the result does not ask to close.
    if (ok && r.fechaJanela)
        close();
}
