/*
 * Builds the period-closing report window in two variants chosen by a flag: the plain one and the
 * Quesna one, which adds a warnings list and takes its own value set, data path and closing
 * dialog. On print, leParametros fills a FitaFechaPeriodo from the fields and the branch's
 * FechaCaixa flag, then btImprimirClick picks a route: text printing, a preview of the report form
 * (previa), or, for the EdicaoRedeLojas edition, writing the movement to a file
 * (entregaMovimento). The window is disabled while a route runs and re-enabled at its end.
 * m_geracoes persists across prints, so only the first preview in the window's life skips the
 * access password.
 */
#include "cash/ui/TfoRelFechaPeriodo.h"

#include "cash/CaixaLoja.h"
#include "cash/EdicoesCaixa.h"
#include "cash/FechaPeriodo.h"
#include "cash/FechaPeriodoLojas.h"
#include "cash/FechaPeriodoQuesna.h"
#include "cash/RelFechaPeriodo.h"
#include "cash/ui/CamposFluxo.h"
#include "core/Acesso.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Interacao.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/ui/CamposRelatorio.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QListWidget>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TfoRelFechaPeriodo);
XEVA_REGISTRA_JANELA(TfoRelFechaPeriodoQuesna);

TfoRelFechaPeriodo::TfoRelFechaPeriodo(QWidget* pai) : TfoRelFechaPeriodo(false, pai) {}

TfoRelFechaPeriodoQuesna::TfoRelFechaPeriodoQuesna(QWidget* pai) : TfoRelFechaPeriodo(true, pai)
{
    setObjectName(QStringLiteral("foRelFechaPeriodoQuesna"));
}

// Shared constructor; m_quesna is fixed here and decides whether the warnings list exists, which
// value set showEvent clears, which closing dialog is named and which print path runs.
TfoRelFechaPeriodo::TfoRelFechaPeriodo(bool quesna, QWidget* pai) : QWidget(pai, Qt::Window), m_quesna(quesna)
{
    setObjectName(QStringLiteral("foRelFechaPeriodo"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relatório de Fechamento de Período"));
    m_dataIni = CampoData(this, QStringLiteral("meDataIni"));
    m_dataFim = CampoData(this, QStringLiteral("meDataFim"));
    m_vendIni = CampoTexto(this, QStringLiteral("meVendIni"), QString(), 6);
    m_vendFim = CampoTexto(this, QStringLiteral("meVendFim"), QString(), 6);
    for (QLineEdit* e : {m_vendIni, m_vendFim}) {
        // Digit mask of six places, matching the "000001"–"999999" range that showEvent fills in.
        e->setInputMask(QStringLiteral("999999;_"));
        e->setMaximumWidth(90);
    }
    m_pgt = new QCheckBox(QStringLiteral("Somente Pagamentos"), this);
    m_pgt->setObjectName(QStringLiteral("cbPgt"));
    m_resumo = new QCheckBox(QStringLiteral("Somente Resumo"), this);
    m_resumo->setObjectName(QStringLiteral("cbResumo"));
    m_impr = new QCheckBox(QStringLiteral("Impressão Texto"), this);
    m_impr->setObjectName(QStringLiteral("cbImpr"));
    m_impr->setChecked(true);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Data Inicial"), m_dataIni);
    form->addRow(QStringLiteral("Data Final"), m_dataFim);
    form->addRow(QStringLiteral("Vend.Inicial"), m_vendIni);
    form->addRow(QStringLiteral("Vend.Final"), m_vendFim);
    auto* botoes = new QHBoxLayout;
    m_imprimir = Botao(this, QStringLiteral("Imprimir"), botoes);
    m_imprimir->setObjectName(QStringLiteral("btImprimir"));
    m_fechar = Botao(this, QStringLiteral("Fechar"), botoes);
    m_fechar->setObjectName(QStringLiteral("btFechar"));
    connect(m_imprimir, &QPushButton::clicked, this, &TfoRelFechaPeriodo::btImprimirClick);
    connect(m_fechar, &QPushButton::clicked, this, &QWidget::close);
    auto* v = new QVBoxLayout;
    v->addLayout(form);
    v->addWidget(m_pgt);
    v->addWidget(m_resumo);
    v->addWidget(m_impr);
    v->addLayout(botoes);
    auto* h = new QHBoxLayout(this);
    h->addLayout(v);
    // Only the Quesna variant creates the list, so m_lista stays null otherwise and every later
    // use checks it.
    if (m_quesna) {
        // Sales left out for want of an invoice or of its items.
        m_lista = new QListWidget(this);
        m_lista->setObjectName(QStringLiteral("ListBox1"));
        m_lista->setMinimumWidth(300);
        m_lista->setFocusPolicy(Qt::NoFocus);
        h->addWidget(m_lista, 1);
    }
    // The list is left out of the chain because it takes no focus; each pair links one widget to
    // the next, from the start date to Fechar.
    const QList<QWidget*> ordem{m_dataIni, m_dataFim, m_vendIni, m_vendFim, m_pgt, m_resumo, m_impr, m_imprimir, m_fechar};
    for (int i = 1; i < ordem.size(); ++i)
        setTabOrder(ordem[i - 1], ordem[i]);
    EnterAvanca(this);
    // The wider size leaves room for the warnings list beside the form.
    resize(m_quesna ? 700 : 376, 260);
}

QLineEdit* TfoRelFechaPeriodo::campo(const QString& nome) const { return findChild<QLineEdit*>(nome); }
QCheckBox* TfoRelFechaPeriodo::opcao(const QString& nome) const { return findChild<QCheckBox*>(nome); }

void TfoRelFechaPeriodo::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // Each variant has its own value set; its entry and exit histories are emptied on every show,
    // so nothing carries over between openings.
    ValoresFechamentoCaixa& valores = m_quesna ? ValoresRelFechaPeriodoQuesna : ValoresRelFechaPeriodo;
    valores.HistoricoEntradasDiversas.clear();
    valores.HistoricoSaidasDiversas.clear();
    // Both dates default to today, and the salesperson range defaults to the whole six-digit span.
    const QString hoje = QDate::currentDate().toString(QStringLiteral("dd/MM/yyyy"));
    m_dataIni->setText(hoje);
    m_dataFim->setText(hoje);
    m_vendIni->setText(QStringLiteral("000001"));
    m_vendFim->setText(QStringLiteral("999999"));
    const int edicao = Sessao().EdicaoFilial;
    if (m_lista) {
        // Even in the Quesna window, the list shows only when the session's branch edition is
        // EdicaoQuesna.
        m_lista->setVisible(edicao == EdicaoQuesna);
        m_lista->clear();
    }
    // For editions that require text printing, the option is forced on and locked; nothing in this
    // window unlocks it again.
    if (EdicaoTextoObrigatorio(edicao)) {
        m_impr->setChecked(true);
        m_impr->setEnabled(false);
    }
    m_dataIni->setFocus();
}

bool TfoRelFechaPeriodo::leParametros(FitaFechaPeriodo* f)
{
    const DadosSessao& s = Sessao();
    // LeDatas parses both fields into the parameters; on failure nothing is filled and the print
    // stops.
    if (!LeDatas({{m_dataIni, &f->parametros.inicio}, {m_dataFim, &f->parametros.fim}}))
        return false;
    // Equal dates are allowed (a one-day period); only an end before the start is rejected, with
    // focus sent to the end date.
    if (f->parametros.fim < f->parametros.inicio) {
        Dialogo().erro(QStringLiteral("Data Final não pode ser menor que a Inicial."));
        m_dataFim->setFocus();
        return false;
    }
    // The typed text is kept as well as the parsed dates; previa compares the two texts to detect
    // a single-day print.
    f->textoInicio = m_dataIni->text();
    f->textoFim = m_dataFim->text();
    f->parametros.vendedorInicial = static_cast<int>(LeInteiro(m_vendIni, 0));
    f->parametros.vendedorFinal = static_cast<int>(LeInteiro(m_vendFim, 0));
    f->parametros.somentePagamentos = m_pgt->isChecked();
    f->parametros.somenteResumo = m_resumo->isChecked();
    f->parametros.impressaoTexto = m_impr->isChecked();
    f->edicao = s.EdicaoFilial;
    // The branch's FechaCaixa column is read as a boolean for the current branch code.
    f->fechaCaixa = Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT FechaCaixa FROM Filial WHERE Filial = ?"),
                                      {s.CodigoFilial})
                        .toBool();
    // The lambda copies the dialog's class name, so it stays valid after this window's call
    // returns; MostraFechamentoCaixa receives that name and the day.
    const QString dialogo = m_quesna ? QStringLiteral("TfoFechamentoCaixaQuesna") : QStringLiteral("TfoFechamentoCaixa");
    f->abreFechamento = [dialogo](const QDate& dia) { MostraFechamentoCaixa(dialogo, dia); };
    return true;
}

void TfoRelFechaPeriodo::btImprimirClick()
{
    FitaFechaPeriodo f;
    if (!leParametros(&f))
        return;
    // Access checks and the print functions ask for passwords through this wrapper around
    // PedeSenhaAcesso.
    auto pede = [](int codigo) { return PedeSenhaAcesso(codigo); };
    // The window stays disabled while a route runs; every route that ends here re-enables it at
    // the bottom.
    setEnabled(false);
    // Quesna: text printing collects warnings directly; otherwise the access check gates the
    // preview. Warnings from the text path are appended to the list without clearing earlier ones.
    if (m_quesna) {
        QStringList avisos;
        if (f.parametros.impressaoTexto)
            ImprimeTextoFechaPeriodoQuesna(BaseDados::Norvel(), f, pede, &avisos);
        else if (AcessoFechaPeriodoQuesna(BaseDados::Norvel(), f.parametros, f.textoInicio, f.textoFim, Sessao().NivelUsuario,
                                          QDate::currentDate(), pede))
            previa(f);
        if (m_lista)
            m_lista->addItems(avisos);
    } else if (f.parametros.impressaoTexto) {
        ImprimeTextoFechaPeriodo(BaseDados::Norvel(), f, pede);
    } else if (AcessoFechaPeriodo(f.parametros, f.edicao, Sessao().NivelUsuario, QDate::currentDate(), pede)) {
        // For EdicaoRedeLojas the movement goes to a file instead of a preview; entregaMovimento
        // re-enables the window itself, hence the early return.
        if (f.edicao == EdicaoRedeLojas) {
            entregaMovimento(f);
            return;
        }
        previa(f);
    }
    setEnabled(true);
    m_fechar->setFocus();
}

void TfoRelFechaPeriodo::previa(const FitaFechaPeriodo& f)
{
    const DadosSessao& s = Sessao();
    BaseDados& base = BaseDados::Norvel();
    FormularioFechaPeriodo form;
    form.nomeFilial = s.NomeFilial;
    form.textoInicio = f.textoInicio;
    form.textoFim = f.textoFim;
    form.somenteResumo = f.parametros.somenteResumo;
    QList<MovimentoCaixa> movimento;
    QString erro;
    bool ok;
    // The cash money value is zeroed before the movement is rebuilt.
    if (m_quesna) {
        ValoresRelFechaPeriodoQuesna.ValorDinheiroCaixa = Dinheiro();
        QStringList avisos;
        // The && means cheques are read only when the movement loaded; erro then holds whichever
        // step failed.
        ok = MovimentoQuesna(base, s, f.parametros, &movimento, &avisos, &erro)
             && LeChequesPresente(s, EdicaoQuesna, f.parametros.inicio, f.parametros.fim, &form.cheques, &erro);
        // The form gets a callback bound to the database reference for computing values per
        // movement line.
        form.itensCondicional = [&base](const MovimentoCaixa& m, Dinheiro* v, Dinheiro* d) { return ItensCondicional(base, m, v, d); };
        if (m_lista)
            m_lista->addItems(avisos);
    } else {
        ok = MovimentoFechaPeriodo(base, f.parametros, s.CodigoFilial, s.SistemaAtual, f.edicao, &movimento, &erro);
    }
    if (!ok) {
        Dialogo().erro(erro);
        return;
    }
    std::unique_ptr<RelatorioBandas> rel = MontaRelFechaPeriodo(form, movimento);
    // A null report means a value did not fit the form, and the matching message is shown.
    if (!rel) {
        Dialogo().erro(MensagemValorForaDoLimite);
        return;
    }
    bool gerou = false;
    // Runs before each generation. The first increments m_geracoes from 0 to 1 and passes without
    // a password; a second gives 2 and asks for code 115 if "Somente Pagamentos" is checked, else
    // 114. gerou stays true once any generation was allowed.
    rel->antesDeGerar = [this, &gerou] {
        const bool pode = ++m_geracoes == 1 || PedeSenhaAcesso(m_pgt->isChecked() ? 115 : 114);
        gerou = gerou || pode;
        return pode;
    };
    // Only after viewing does gerou tell whether marking the day as printed applies; a period of
    // more than one day is never marked.
    VisualizaRelatorio(*rel);
    // The day counts as printed once its preview came out.
    if (m_quesna && gerou && f.textoInicio == f.textoFim && !MarcaImpressoQuesna(base, f.parametros.inicio, &erro))
        Dialogo().erro(erro);
}

void TfoRelFechaPeriodo::entregaMovimento(const FitaFechaPeriodo& f)
{
    QList<MovimentoCaixa> movimento;
    QString erro;
    // An empty file path fails silently and only returns focus to Fechar; the error text appears
    // only when building or writing the movement fails, and writing is tried only after building
    // succeeds.
    const QString arquivo = ArquivoMovimentoLojas();
    bool ok = !arquivo.isEmpty();
    if (ok && !(MontaMovimentoLojas(BaseDados::Norvel(), Sessao(), f.parametros, &movimento, &erro)
                && GravaMovimentoLojas(arquivo, f.parametros, f.textoInicio, f.textoFim, movimento, &erro))) {
        Dialogo().erro(QStringLiteral("O movimento não foi entregue ao terminal: ") + erro);
        ok = false;
    }
    // Re-enables here because btImprimirClick returned early; on success the window closes, and
    // with it, by WA_DeleteOnClose, is deleted.
    setEnabled(true);
    if (ok)
        close();
    else
        m_fechar->setFocus();
}
