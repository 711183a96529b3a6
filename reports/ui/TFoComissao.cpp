/*
 * Implements the commission form in two variants chosen by the segundo flag, plus a read-only text
 * viewer for screen output. The constructor builds the lookups and fields and fills the document
 * types from TIPOD_CC. The first variant alone adds emission, client and factor fields and
 * restores saved field values and window position, and closeEvent saves them again. Choosing an
 * order refills the salesperson lookups from VENDEDOR for the session's branch. OK validates
 * everything through leParametros, then either prints through ImprimeEFecha or, in the first
 * variant with Tag 1, runs the report for the screen and appends its lines to TFoViewComiss.
 */
#include "reports/ui/TFoComissao.h"

#include "reports/EdicoesRelatorios.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/RegistroJanelas.h"
#include "core/ui/LayoutsJanela.h"
#include "core/ui/CamposRelatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScrollBar>
#include <QSettings>
#include <QTextEdit>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoComissao);
XEVA_REGISTRA_JANELA(TfoRelComissao2);
XEVA_REGISTRA_JANELA(TFoViewComiss);

// A top-level window deleted on close. It uses a fixed-width font with no wrapping so the report's
// columns line up.
TFoViewComiss::TFoViewComiss(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoViewComiss"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Comissão por vendedor"));
    m_re = new QTextEdit(this);
    m_re->setObjectName(QStringLiteral("RE"));
    m_re->setReadOnly(true);
    m_re->setAcceptRichText(false);
    m_re->setLineWrapMode(QTextEdit::NoWrap);
    m_re->setFont(QFont(QStringLiteral("Courier New"), 9));
    m_re->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_re->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->addWidget(m_re);
    resize(900, 600);
}

// Clearing on every show makes a reopened viewer start empty.
void TFoViewComiss::showEvent(QShowEvent* e)
{
    m_re->clear();
    QWidget::showEvent(e);
}

// processEvents after each line lets the viewer repaint while long output is appended, and it also
// lets other events run in the middle of the loop.
void TFoViewComiss::acrescenta(const QStringList& linhas)
{
    for (const QString& l : linhas) {
        m_re->append(l);
        QApplication::processEvents();
    }
}

namespace {
// The second variant's list has an empty fifth entry where the first has "DATA CONTABIL".
const QStringList kTipos1{QStringLiteral("EMISSAO"), QStringLiteral("LANCAMENTO"), QStringLiteral("PAGAMENTO"),
                          QStringLiteral("VENCIMENTO"), QStringLiteral("DATA CONTABIL")};
const QStringList kTipos2{QStringLiteral("EMISSAO"), QStringLiteral("LANCAMENTO"), QStringLiteral("PAGAMENTO"),
                          QStringLiteral("VENCIMENTO"), QString()};

// An editable lookup with no selection, so the value is whatever text is shown or typed.
QComboBox* consulta(QWidget* pai, const QString& nome)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->setEditable(true);
    c->setCurrentIndex(-1);
    return c;
}

// Trims and parses the text as a 64-bit integer. For example, " 12 " gives 12, while "" or "12a"
// shows the error, focuses the combo and returns false. *v is written even on failure.
bool inteiroDe(QComboBox* c, qint64* v)
{
    bool ok = false;
    *v = c->currentText().trimmed().toLongLong(&ok);
    if (!ok) {
        Dialogo().erro(QStringLiteral("'") + c->currentText() + QStringLiteral("' não é um número válido."));
        c->setFocus();
    }
    return ok;
}
}  // namespace

TFoComissao::TFoComissao(QWidget* pai, bool segundo) : QWidget(pai, Qt::Window), m_segundo(segundo)
{
    setObjectName(segundo ? QStringLiteral("foRelComissao2") : QStringLiteral("FoComissao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(segundo ? QStringLiteral("Comissao Vendedor 2") : QStringLiteral("Comissão por Vendedor"));
    // Read once here and captured by the emission lambda below.
    const int edicao = Sessao().EdicaoFilial;
    m_ordem = new QComboBox(this);
    m_ordem->setObjectName(QStringLiteral("cbOrdImp"));
    m_ordem->addItems({QStringLiteral("Alfabetica"), QStringLiteral("Codigo")});
    // With no order chosen the salesperson lookups stay empty, because preencheVendedores runs
    // only when the order changes.
    m_ordem->setCurrentIndex(-1);
    m_vendIni = consulta(this, QStringLiteral("dblVendeInicial"));
    m_vendFim = consulta(this, QStringLiteral("dblVendeFinal"));
    m_docIni = consulta(this, QStringLiteral("dblDocinicial"));
    m_docFim = consulta(this, QStringLiteral("dblDocFinal"));
    BaseDados& b = BaseDados::Norvel();
    // Both document lookups get the types in code order, so item 0 is the lowest and the last item
    // the highest, which leParametros relies on for empty bounds.
    if (b.garanteDeclarada(QStringLiteral("TIPOD_CC.DB"))) {
        Consulta q(b, QStringLiteral("SELECT TDoc_Cod FROM TIPOD_CC ORDER BY TDoc_Cod"));
        if (q.executa())
            while (q.proximo())
                for (QComboBox* c : {m_docIni, m_docFim})
                    c->addItem(q.texto(QStringLiteral("TDoc_Cod")));
    }
    // Both document bounds start with no selection.
    for (QComboBox* c : {m_docIni, m_docFim})
        c->setCurrentIndex(-1);
    m_dataIni = CampoData(this, QStringLiteral("meDataIni"));
    m_dataFim = CampoData(this, QStringLiteral("meDataFim"));
    m_periodo = CampoTexto(this, QStringLiteral("mePeriodo"), QString(), 7);
    m_resumo = CampoTexto(this, QStringLiteral("meSoResumo"),
                          segundo ? QStringLiteral("N") : QString(), 1);
    m_irrf = new QLineEdit(this);
    m_irrf->setObjectName(QStringLiteral("mePercIRRF"));
    // Each '0' in the mask requires a digit, so "00000" fills it to "000,00". LeTaxa reads the
    // rate later.
    m_irrf->setInputMask(QStringLiteral("000,00"));
    m_irrf->setText(QStringLiteral("00000"));
    m_pagVende = CampoTexto(this, QStringLiteral("mePagVende"), QStringLiteral("N"), 1);
    m_por = new QComboBox(this);
    m_por->setObjectName(segundo ? QStringLiteral("ComboBox2") : QStringLiteral("CbxComissaoPor"));
    m_por->addItems(segundo ? kTipos2 : kTipos1);
    m_por->setCurrentIndex(-1);
    // The second variant starts the summary and total fields at "N", while the first variant
    // leaves them empty.
    m_total = CampoTexto(this, QStringLiteral("meTotalGeral"), segundo ? QStringLiteral("N") : QString(), 1);
    // Text is upper-cased as it is typed, so "s" matches "S" in leParametros. setText does not
    // emit textEdited, so the handler does not loop.
    for (QLineEdit* e : {m_resumo, m_pagVende, m_total})
        connect(e, &QLineEdit::textEdited, e, [e](const QString& t) { e->setText(t.toUpper()); });

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Ordem"), m_ordem);
    form->addRow(QStringLiteral("Inicial"), m_vendIni);
    form->addRow(QStringLiteral("Final"), m_vendFim);
    form->addRow(QStringLiteral("Documento Inicial"), m_docIni);
    form->addRow(QStringLiteral("Documento Final"), m_docFim);
    form->addRow(QStringLiteral("Data Inicial"), m_dataIni);
    form->addRow(QStringLiteral("Data Final"), m_dataFim);
    form->addRow(QStringLiteral("Periodo"), m_periodo);
    form->addRow(QStringLiteral("Somente Resumo"), m_resumo);
    form->addRow(QStringLiteral("Percentual IRRF"), m_irrf);
    form->addRow(QStringLiteral("Comissão por"), m_por);
    form->addRow(QStringLiteral("Pg. P/ Vendedor"), m_pagVende);
    form->addRow(QStringLiteral("Total Geral"), m_total);
    // Tab sequence, extended with the first variant's fields and then the buttons; the loop near
    // the end chains each pair.
    QList<QWidget*> ordem{m_ordem, m_vendIni, m_vendFim, m_docIni, m_docFim, m_dataIni, m_dataFim, m_periodo,
                          m_resumo, m_irrf, m_por, m_pagVende, m_total};
    if (!segundo) {
        m_emiIni = CampoData(this, QStringLiteral("meEmiIni"), QDate(1900, 1, 1));
        m_emiFim = CampoData(this, QStringLiteral("meEmiFim"), QDate(2999, 12, 31));
        m_cliIni = CampoTexto(this, QStringLiteral("Edit1"), QStringLiteral("000000"), 6);
        m_cliFim = CampoTexto(this, QStringLiteral("Edit2"), QStringLiteral("999999"), 6);
        m_fantasia = new QCheckBox(QStringLiteral("Imprimir Fantasia"), this);
        m_fantasia->setObjectName(QStringLiteral("CheckBox1"));
        m_fator = CampoTexto(this, QStringLiteral("Edit3"), QStringLiteral("100"), 3);
        form->addRow(QStringLiteral("Emissão Inicial"), m_emiIni);
        form->addRow(QStringLiteral("Emissão Final"), m_emiFim);
        form->addRow(QStringLiteral("Cliente Inicial"), m_cliIni);
        form->addRow(QStringLiteral("Cliente Final"), m_cliFim);
        form->addRow(m_fantasia);
        form->addRow(QStringLiteral("Fator"), m_fator);
        // The factor row is shown only in editions where it applies, and leParametros reads the
        // factor only then.
        const bool comFator = EdicaoComissaoComFator(edicao);
        form->setRowVisible(m_fator, comFator);
        ordem << m_emiIni << m_emiFim << m_cliIni << m_cliFim << m_fantasia << m_fator;
        // In editions with the 2006 rule, choosing PAGAMENTO moves the emission start to
        // 01/07/2006, the earliest date leParametros accepts for that kind.
        connect(m_por, &QComboBox::currentTextChanged, this, [this, edicao](const QString& t) {
            if (EdicaoPagamentosDesde2006(edicao) && t == QLatin1String("PAGAMENTO"))
                m_emiIni->setText(QStringLiteral("01/07/2006"));
        });
        // The period, the kind and the summary choice are kept between sessions.
        QSettings s(ArquivoPosicaoForm(QStringLiteral("TFoComissao")), QSettings::IniFormat);
        // Saved values fall back to the current defaults. For the kind, findText returns -1 when
        // the saved text is absent, which leaves the combo with no choice.
        m_dataFim->setText(s.value(QStringLiteral("Campos/meDataFim"), m_dataFim->text()).toString());
        m_dataIni->setText(s.value(QStringLiteral("Campos/meDataIni"), m_dataIni->text()).toString());
        m_por->setCurrentIndex(m_por->findText(s.value(QStringLiteral("Campos/CbxComissaoPor")).toString()));
        m_resumo->setText(s.value(QStringLiteral("Campos/meSoResumo"), m_resumo->text()).toString());
        RestauraPosicaoForm(QStringLiteral("TFoComissao"), this);
    }
    // Connected after setup, so the initial setCurrentIndex(-1) calls do not trigger a refill.
    connect(m_ordem, &QComboBox::currentIndexChanged, this, &TFoComissao::cbOrdImpChange);
    auto* ok = new QPushButton(QStringLiteral("OK"), this);
    auto* cancelar = new QPushButton(QStringLiteral("Cancelar"), this);
    connect(ok, &QPushButton::clicked, this, &TFoComissao::Button1Click);
    connect(cancelar, &QPushButton::clicked, this, &TFoComissao::Button2Click);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(ok);
    botoes->addWidget(cancelar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(form);
    v->addLayout(botoes);
    ordem << ok << cancelar;
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    // Enter in any child line edit moves focus to the next child.
    for (QLineEdit* e : findChildren<QLineEdit*>())
        connect(e, &QLineEdit::returnPressed, this, [this] { focusNextChild(); });
}

void TFoComissao::preencheVendedores()
{
    // "Codigo" lists codes in narrow lookups of 120 px. Any other order lists names in lookups of
    // 320 px.
    const bool codigo = m_ordem->currentText() == QLatin1String("Codigo");
    for (QComboBox* c : {m_vendIni, m_vendFim}) {
        c->clear();
        c->setMinimumWidth(codigo ? 120 : 320);
    }
    BaseDados& b = BaseDados::Norvel();
    // If the table cannot be declared, the lookups are left cleared.
    if (!b.garanteDeclarada(QStringLiteral("VENDEDOR.DB")))
        return;
    // The ORDER BY column comes from two fixed names, and only the session branch is bound as a
    // parameter.
    Consulta q(b, QStringLiteral("SELECT Cod_Vende, NOME_VENDE FROM VENDEDOR WHERE Filial = ? ORDER BY ")
                      + (codigo ? QStringLiteral("Cod_Vende") : QStringLiteral("NOME_VENDE")),
               {Sessao().CodigoFilial});
    if (q.executa())
        while (q.proximo())
            for (QComboBox* c : {m_vendIni, m_vendFim})
                c->addItem(codigo ? q.texto(QStringLiteral("Cod_Vende")) : q.texto(QStringLiteral("NOME_VENDE")));
    for (QComboBox* c : {m_vendIni, m_vendFim})
        c->setCurrentIndex(-1);
}

void TFoComissao::cbOrdImpChange() { preencheVendedores(); }

bool TFoComissao::leParametros(ParametrosComissao* p)
{
    const QString ordem = m_ordem->currentText();
    // With no order chosen the result is Nenhuma, which takes the name branch below.
    p->ordem = ordem == QLatin1String("Codigo") ? OrdemVendedores::Codigo
               : ordem == QLatin1String("Alfabetica") ? OrdemVendedores::Alfabetica : OrdemVendedores::Nenhuma;
    if (p->ordem == OrdemVendedores::Codigo) {
        // In the first variant empty code bounds become 0 and 999999. The second variant requires
        // a number in both.
        if (!m_segundo && m_vendIni->currentText().trimmed().isEmpty())
            p->codigoInicial = 0;
        else if (!inteiroDe(m_vendIni, &p->codigoInicial))
            return false;
        if (!m_segundo && m_vendFim->currentText().trimmed().isEmpty())
            p->codigoFinal = 999999;
        else if (!inteiroDe(m_vendFim, &p->codigoFinal))
            return false;
    } else {
        p->nomeInicial = m_vendIni->currentText();
        p->nomeFinal = m_vendFim->currentText();
    }
    qint64 doc = 0;
    if (!m_segundo) {
        // Empty document bounds take the first and last types, shown in the lookups.
        if (m_docIni->currentText().trimmed().isEmpty() && m_docIni->count() > 0)
            m_docIni->setEditText(m_docIni->itemText(0));
        if (m_docFim->currentText().trimmed().isEmpty() && m_docFim->count() > 0)
            m_docFim->setEditText(m_docFim->itemText(m_docFim->count() - 1));
    }
    if (!inteiroDe(m_docIni, &doc))
        return false;
    // Narrowed to int after the 64-bit parse.
    p->docInicial = static_cast<int>(doc);
    if (!inteiroDe(m_docFim, &doc))
        return false;
    p->docFinal = static_cast<int>(doc);
    if (!LeDatas({{m_dataIni, &p->inicio}, {m_dataFim, &p->fim}}))
        return false;
    if (!m_segundo) {
        if (!LeDatas({{m_emiIni, &p->emissaoInicial}, {m_emiFim, &p->emissaoFinal}}))
            return false;
        bool ok1 = false, ok2 = false;
        p->clienteInicial = m_cliIni->text().trimmed().toLongLong(&ok1);
        p->clienteFinal = m_cliFim->text().trimmed().toLongLong(&ok2);
        // Focus goes to the bad field: when ok1 is true it must be the final bound.
        if (!ok1 || !ok2) {
            Dialogo().erro(QStringLiteral("Código de cliente inválido."));
            (ok1 ? m_cliFim : m_cliIni)->setFocus();
            return false;
        }
        p->fantasia = m_fantasia->isChecked();
        const int edicao = Sessao().EdicaoFilial;
        if (EdicaoComissaoComFator(edicao))
            p->fator = static_cast<int>(m_fator->text().trimmed().toLongLong());
    }
    // An unmatched kind, including no selection, stops with a message and focuses the combo.
    if (!TipoComissaoDeTexto(m_por->currentText(), &p->tipo)) {
        Dialogo().erro(QStringLiteral("Escolha em \"Comissão por\" a data da comissão."));
        m_por->setFocus();
        return false;
    }
    // Applies only to the first variant with the 2006 rule and Pagamento. An emission start before
    // 2006-07-01 is rejected and reset to that date.
    if (!m_segundo && EdicaoPagamentosDesde2006(Sessao().EdicaoFilial) && p->tipo == TipoComissao::Pagamento
        && p->emissaoInicial < QDate(2006, 7, 1)) {
        Dialogo().erro(QStringLiteral("Emissão Inicial inválida!"));
        m_emiIni->setText(QStringLiteral("01/07/2006"));
        return false;
    }
    // detalhe is true only for an exact "N", so an empty field, the first variant's default,
    // counts as summary only.
    p->detalhe = m_resumo->text() == QLatin1String("N");
    // Both flags are set only by an exact "S".
    p->paginaPorVendedor = m_pagVende->text() == QLatin1String("S");
    p->totalGeral = m_total->text() == QLatin1String("S");
    // The masked text shows unfilled positions as spaces, which are stripped from the text copy.
    p->percentualTexto = m_irrf->displayText().remove(QLatin1Char(' '));
    p->percentual = LeTaxa(m_irrf);
    return true;
}

void TFoComissao::Button1Click()
{
    ParametrosComissao p;
    if (!leParametros(&p))
        return;
    // Screen output happens only in the first variant with the Tag property at 1, and Button2Click
    // resets Tag to 0.
    const bool tela = !m_segundo && property("Tag").toInt() == 1;
    RelComissao r(BaseDados::Norvel(), m_segundo ? ComissaoSegundoVendedor() : ComissaoPrimeiroVendedor(), p);
    if (!tela) {
        ImprimeEFecha(this, r);
        return;
    }
    // The viewer is opened before the run, and the cast is checked because the registry may not
    // return a TFoViewComiss.
    Janelas().abre(QStringLiteral("TFoViewComiss"));
    auto* viewer = qobject_cast<TFoViewComiss*>(Janelas().instancia(QStringLiteral("TFoViewComiss")));
    // The form is disabled during the run so it cannot be used again until the run returns.
    setEnabled(false);
    const auto resultado = r.executaTela();
    setEnabled(true);
    // A refused run leaves the form open and appends nothing.
    if (resultado == RelatorioTexto::Resultado::Recusado)
        return;
    if (viewer) {
        viewer->acrescenta(r.linhasTela());
        viewer->acrescenta({QStringLiteral("FIM")});
        // Moves the cursor back to the top after "FIM" is appended so reading starts at the first
        // line.
        viewer->texto()->moveCursor(QTextCursor::Start);
    }
    close();
}

void TFoComissao::Button2Click()
{
    setProperty("Tag", 0);
    close();
}

void TFoComissao::closeEvent(QCloseEvent* e)
{
    // The first variant saves the same four keys the constructor restores.
    if (!m_segundo) {
        QSettings s(ArquivoPosicaoForm(QStringLiteral("TFoComissao")), QSettings::IniFormat);
        s.setValue(QStringLiteral("Campos/meDataFim"), m_dataFim->text());
        s.setValue(QStringLiteral("Campos/meDataIni"), m_dataIni->text());
        s.setValue(QStringLiteral("Campos/CbxComissaoPor"), m_por->currentText());
        s.setValue(QStringLiteral("Campos/meSoResumo"), m_resumo->text());
    }
    QWidget::closeEvent(e);
}
