/*
 * Holds two filter windows for title listings and the report object the first one uses.
 * TFoTitulosdeAditivos turns its fields into a FiltroTitulosAditivos and reads the rows with
 * LeTitulosAditivos. It hands them to the registered TFoQRTitulosDeAditivos, which builds and
 * previews the report and is deleted when the window closes. TFoTitulosPorContratante fills a
 * FiltroTitulosContratante, checks it with ConfereTitulosContratante, prints directly and keeps
 * its address checkbox in a settings file between runs. In both windows the person combo and
 * m_codigos are filled together, so combo index i maps to code i.
 */
#include "factoring/ui/JanelasTitulosAditivos.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Interacao.h"
#include "core/Layouts.h"
#include "core/LogSistema.h"
#include "core/RegistroJanelas.h"
#include "core/RelatorioBandas.h"
#include "core/ui/Controles.h"
#include "core/ui/LayoutsJanela.h"
#include "factoring/ConsultasFactoring.h"
#include "core/ui/CamposRelatorio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QSettings>
#include <QVBoxLayout>

XEVA_REGISTRA_JANELA(TFoQRTitulosDeAditivos);
XEVA_REGISTRA_JANELA(TFoTitulosdeAditivos);
XEVA_REGISTRA_JANELA(TFoTitulosPorContratante);

namespace {
// Combo with an object name and a fixed item list; the first item becomes current, so currentIndex
// starts at 0.
QComboBox* Opcoes(QWidget* pai, const QString& nome, const QStringList& itens)
{
    auto* c = new QComboBox(pai);
    c->setObjectName(nome);
    c->addItems(itens);
    return c;
}

// Refills the combo and the parallel code list in the same order, so the current item goes back to
// the first person. contratante chooses between contratantes and sacados.
void EnchePessoas(QComboBox* c, QList<int>* codigos, bool contratante)
{
    c->clear();
    codigos->clear();
    for (const auto& [codigo, nome] : PessoasFactoring(BaseDados::Norvel(), Sessao().CodigoFilial, contratante)) {
        c->addItem(nome);
        codigos->append(codigo);
    }
}
}  // namespace

TFoQRTitulosDeAditivos::TFoQRTitulosDeAditivos(QObject* pai) : QObject(pai) { setObjectName(QStringLiteral("FoQRTitulosDeAditivos")); }

TFoQRTitulosDeAditivos::~TFoQRTitulosDeAditivos() = default;

void TFoQRTitulosDeAditivos::visualiza(OrdemTitulosAditivos ordem, const QList<QVariantMap>& registros)
{
    DadosSessao& s = Sessao();
    // The name of the session filial is read with one query and trimmed for the report heading.
    const QString filial = Consulta::escalar(BaseDados::Norvel(), QStringLiteral("SELECT NOME AS Nome FROM Filial WHERE Filial = ?"),
                                             {s.CodigoFilial})
                               .toString()
                               .trimmed();
    // Each call replaces the kept report, which frees the previous one.
    m_relatorio = MontaRelTitulosDeAditivos(ordem, registros, s.TituloSistema, filial, AgoraImpressao());
    VisualizaRelatorio(*m_relatorio);
}

TFoTitulosdeAditivos::TFoTitulosdeAditivos(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoTitulosdeAditivos"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relação de Títulos de Aditivos"));
    const QDate hoje = QDate::currentDate();
    edDataIni = CampoData(this, QStringLiteral("edDataIni"), hoje);
    edDataFim = CampoData(this, QStringLiteral("edDataFim"), hoje);
    lbDataIni = new QLabel(this);
    lbDataFim = new QLabel(this);
    edValor = new QLineEdit(QStringLiteral("0"), this);
    edValor->setObjectName(QStringLiteral("edValor"));
    edValor->setAlignment(Qt::AlignRight);
    edValor->setMaximumWidth(120);
    // Item order matters: filtro casts this index straight to OrdemTitulosAditivos, and trocaOrdem
    // treats 0 and 1 as person orders and 3 as emission.
    cbOrdem = Opcoes(this, QStringLiteral("cbOrdem"),
                     {QStringLiteral("Contratante"), QStringLiteral("Sacado"), QStringLiteral("Vencimento"), QStringLiteral("Emissão")});
    // Mapped to PosicaoTitulos through the table in filtro, not by a cast.
    cbPosicao = Opcoes(this, QStringLiteral("cbPosicao"), {QStringLiteral("Em Aberto"), QStringLiteral("Pagos"), QStringLiteral("Todos")});
    gbPessoa = new QGroupBox(this);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), gbPessoa);
    rbSelecionar = new QRadioButton(QStringLiteral("Selecionar"), gbPessoa);
    rbTodos->setChecked(true);
    auto* gp = new QHBoxLayout(gbPessoa);
    gp->addWidget(rbTodos);
    gp->addWidget(rbSelecionar);
    auto* grupo = new QButtonGroup(this);
    grupo->addButton(rbTodos);
    grupo->addButton(rbSelecionar);
    cbPessoas = new QComboBox(this);
    cbPessoas->setObjectName(QStringLiteral("cbPessoas"));
    cbPessoas->setMinimumWidth(320);

    auto* g = new QGridLayout;
    g->addWidget(lbDataIni, 0, 0);
    g->addWidget(edDataIni, 0, 1);
    g->addWidget(lbDataFim, 0, 2);
    g->addWidget(edDataFim, 0, 3);
    g->addWidget(new QLabel(QStringLiteral("Valor Duplicata Maior que..."), this), 1, 0, 1, 2);
    g->addWidget(edValor, 1, 2);
    g->addWidget(new QLabel(QStringLiteral("Ordem"), this), 2, 0);
    g->addWidget(cbOrdem, 2, 1);
    g->addWidget(new QLabel(QStringLiteral("Posição"), this), 2, 2);
    g->addWidget(cbPosicao, 2, 3);
    g->addWidget(gbPessoa, 3, 0, 1, 4);
    g->addWidget(cbPessoas, 4, 0, 1, 4);
    btnOk = new QPushButton(QStringLiteral("OK"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnOk);
    b->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
    EncadeiaTab({edDataIni, edDataFim, edValor, cbOrdem, cbPosicao, rbTodos, rbSelecionar, cbPessoas}, {btnOk, btnFechar});
    connect(cbOrdem, &QComboBox::currentIndexChanged, this, &TFoTitulosdeAditivos::trocaOrdem);
    // cbPessoas is shown only while Selecionar is checked; trocaOrdem also hides it when the order
    // is not by person.
    connect(rbSelecionar, &QRadioButton::toggled, cbPessoas, &QWidget::setVisible);
    connect(btnOk, &QPushButton::clicked, this, &TFoTitulosdeAditivos::ok);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    // Moving to index 2 emits currentIndexChanged and runs trocaOrdem. The explicit call sets
    // labels and visibility even when no signal is emitted.
    cbOrdem->setCurrentIndex(2);
    trocaOrdem();
}

void TFoTitulosdeAditivos::trocaOrdem()
{
    const int o = cbOrdem->currentIndex();
    // Index 0 (Contratante) and 1 (Sacado) show the person box, while 2 (Vencimento) and 3
    // (Emissão) hide it. Only 3 labels the dates as emission; the rest label them as due dates.
    const bool pessoa = o <= 1;
    const bool emissao = o == 3;
    lbDataIni->setText(emissao ? QStringLiteral("Emissão Inicial") : QStringLiteral("Vencimento Inicial"));
    lbDataFim->setText(emissao ? QStringLiteral("Emissão Final") : QStringLiteral("Vencimento Final"));
    gbPessoa->setVisible(pessoa);
    if (pessoa) {
        gbPessoa->setTitle(o == 0 ? QStringLiteral("Contratante") : QStringLiteral("Sacado"));
        // The list is reloaded on each switch between contratante and sacado order, so the chosen
        // person is lost when the order changes.
        EnchePessoas(cbPessoas, &m_codigos, o == 0);
    }
    cbPessoas->setVisible(pessoa && rbSelecionar->isChecked());
}

bool TFoTitulosdeAditivos::filtro(FiltroTitulosAditivos* f)
{
    // Both dates must read, and the end must not precede the start; on that second error the end
    // field gets focus.
    if (!LeDatas({{edDataIni, &f->inicio}, {edDataFim, &f->fim}}))
        return false;
    if (f->fim < f->inicio) {
        Dialogo().erro(QStringLiteral("Data Final não pode ser menor que a Inicial."));
        edDataFim->setFocus();
        return false;
    }
    f->filial = Sessao().CodigoFilial;
    f->ordem = static_cast<OrdemTitulosAditivos>(cbOrdem->currentIndex());
    const PosicaoTitulos posicoes[] = {PosicaoTitulos::EmAberto, PosicaoTitulos::Pagos, PosicaoTitulos::Todos};
    // A combo with no current item gives -1; max turns it into index 0, Em Aberto, instead of
    // reading before the array.
    f->posicao = posicoes[std::max(0, cbPosicao->currentIndex())];
    // The amount goes on as typed; it is not checked here, and ok() moves focus to it when
    // LeTitulosAditivos fails.
    f->valorMaior = edValor->text();
    // 0 stands for every person. A code is set only for a person order with Selecionar checked and
    // a non-empty list. QList::value gives 0 for an index past the end, and -1 becomes 0, the
    // first person.
    f->pessoa = 0;
    if (cbOrdem->currentIndex() <= 1 && rbSelecionar->isChecked() && !m_codigos.isEmpty())
        f->pessoa = m_codigos.value(std::max(0, cbPessoas->currentIndex()));
    return true;
}

void TFoTitulosdeAditivos::ok()
{
    FiltroTitulosAditivos f;
    if (!filtro(&f))
        return;
    DadosSessao& s = Sessao();
    // The run is logged with kind "R" before the reading, so it is logged even when the reading
    // fails.
    GravaLogSistema(s.CodigoFilial, objectName(), QStringLiteral("R"), s.CodigoUsuario, QString(), windowTitle());
    QList<QVariantMap> registros;
    QString erro;
    if (!LeTitulosAditivos(BaseDados::Norvel(), f, &registros, &erro)) {
        Dialogo().erro(erro);
        edValor->setFocus();
        return;
    }
    // Made again when it was closed since the program started.
    auto* qr = qobject_cast<TFoQRTitulosDeAditivos*>(Janelas().obtem(QStringLiteral("TFoQRTitulosDeAditivos")));
    if (qr)
        qr->visualiza(f.ordem, registros);
    btnFechar->setFocus();
}

void TFoTitulosdeAditivos::closeEvent(QCloseEvent* e)
{
    // The report form goes with the window; the next one makes it again.
    if (QObject* qr = Janelas().instancia(QStringLiteral("TFoQRTitulosDeAditivos")))
        qr->deleteLater();
    QWidget::closeEvent(e);
}

TFoTitulosPorContratante::TFoTitulosPorContratante(QWidget* pai) : QWidget(pai, Qt::Window)
{
    setObjectName(QStringLiteral("FoTitulosPorContratante"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Relação de Títulos por Contratante"));
    const QDate hoje = QDate::currentDate();
    edVencIni = CampoData(this, QStringLiteral("edVencIni"), hoje);
    edVencFim = CampoData(this, QStringLiteral("edVencFim"), hoje);
    // The emission range starts very wide, so it does not narrow the listing unless the user
    // changes it.
    edEmiIni = CampoData(this, QStringLiteral("edEmiIni"), QDate(1900, 1, 1));
    edEmiFim = CampoData(this, QStringLiteral("edEmiFim"), QDate(2999, 12, 31));
    edPagIni = CampoData(this, QStringLiteral("edPagIni"), hoje);
    edPagFim = CampoData(this, QStringLiteral("edPagFim"), hoje);
    cbPosicao = Opcoes(this, QStringLiteral("cbPosicao"),
                       {QStringLiteral("Em Aberto"), QStringLiteral("Pagos"), QStringLiteral("Saldo Negativo"), QStringLiteral("Todos")});
    auto* gb = new QGroupBox(QStringLiteral("Contratante"), this);
    rbTodos = new QRadioButton(QStringLiteral("Todos"), gb);
    rbSelecionar = new QRadioButton(QStringLiteral("Selecionar"), gb);
    rbTodos->setChecked(true);
    auto* gp = new QHBoxLayout(gb);
    gp->addWidget(rbTodos);
    gp->addWidget(rbSelecionar);
    cbContratantes = new QComboBox(this);
    cbContratantes->setObjectName(QStringLiteral("cbContratantes"));
    cbContratantes->setMinimumWidth(320);
    // Hidden until Selecionar is checked; the contratante list is loaded once here and is not
    // refreshed while the window is open.
    cbContratantes->setVisible(false);
    EnchePessoas(cbContratantes, &m_codigos, true);
    ckObservacoes = new QCheckBox(QStringLiteral("Imprimir Observações da Duplicata"), this);
    ckEndereco = new QCheckBox(QStringLiteral("Imprime Endereço Sacado"), this);

    auto* g = new QGridLayout;
    int l = 0;
    // Each tuple gives one grid row: start field, end field and their labels. l ends at 3, where
    // the position row follows.
    for (const auto& [a, b, ta, tb] : {std::tuple{edVencIni, edVencFim, "Vencimento Inicial", "Vencimento Final"},
                                       std::tuple{edEmiIni, edEmiFim, "Emissão Inicial", "Emissão Final"},
                                       std::tuple{edPagIni, edPagFim, "Pagamento Inicial", "Pagamento Final"}}) {
        // The labels are const char* with accented text, so they are converted from UTF-8.
        g->addWidget(new QLabel(QString::fromUtf8(ta), this), l, 0);
        g->addWidget(a, l, 1);
        g->addWidget(new QLabel(QString::fromUtf8(tb), this), l, 2);
        g->addWidget(b, l, 3);
        ++l;
    }
    g->addWidget(new QLabel(QStringLiteral("Posição"), this), l, 0);
    g->addWidget(cbPosicao, l++, 1, 1, 2);
    g->addWidget(gb, l++, 0, 1, 4);
    g->addWidget(cbContratantes, l++, 0, 1, 4);
    g->addWidget(ckObservacoes, l++, 0, 1, 4);
    g->addWidget(ckEndereco, l++, 0, 1, 4);
    btnImprimir = new QPushButton(QStringLiteral("  Imprimir"), this);
    btnFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* b = new QHBoxLayout;
    b->addStretch();
    b->addWidget(btnImprimir);
    b->addWidget(btnFechar);
    auto* v = new QVBoxLayout(this);
    v->addLayout(g);
    v->addStretch();
    v->addLayout(b);
    EncadeiaTab({edVencIni, edVencFim, edEmiIni, edEmiFim, edPagIni, edPagFim, cbPosicao, rbTodos, rbSelecionar, cbContratantes,
                 ckObservacoes, ckEndereco},
                {btnImprimir, btnFechar});
    connect(rbSelecionar, &QRadioButton::toggled, cbContratantes, &QWidget::setVisible);
    connect(btnImprimir, &QPushButton::clicked, this, &TFoTitulosPorContratante::imprime);
    connect(btnFechar, &QPushButton::clicked, this, &QWidget::close);
    QSettings s(ArquivoPosicaoForm(QStringLiteral("TFoTitulosPorContratante")), QSettings::IniFormat);
    // Read from the same file and key that closeEvent writes; unchecked when the key is absent.
    ckEndereco->setChecked(s.value(QStringLiteral("Campos/CheckBoxEndereco"), false).toBool());
    RestauraPosicaoForm(QStringLiteral("TFoTitulosPorContratante"), this,
                        {edVencIni, edVencFim, edEmiIni, edEmiFim, edPagIni, edPagFim});
}

void TFoTitulosPorContratante::imprime()
{
    FiltroTitulosContratante f;
    if (!LeDatas({{edVencIni, &f.vencInicio}, {edVencFim, &f.vencFim}, {edEmiIni, &f.emiInicio}, {edEmiFim, &f.emiFim}}))
        return;
    const PosicaoTitulos posicoes[] = {PosicaoTitulos::EmAberto, PosicaoTitulos::Pagos, PosicaoTitulos::SaldoNegativo,
                                       PosicaoTitulos::Todos};
    f.posicao = posicoes[std::max(0, cbPosicao->currentIndex())];
    // Payment dates are read only for Pagos; for other positions f.pagInicio and f.pagFim keep the
    // values FiltroTitulosContratante gives them.
    if (f.posicao == PosicaoTitulos::Pagos && !LeDatas({{edPagIni, &f.pagInicio}, {edPagFim, &f.pagFim}}))
        return;
    int campo = 0;
    // An empty string means the filter passed. Otherwise campo picks the field to focus: 0 the
    // emission end, 1 the due end, any other value the payment end.
    const QString falha = ConfereTitulosContratante(f, &campo);
    if (!falha.isEmpty()) {
        Dialogo().erro(falha);
        (campo == 0 ? edEmiFim : campo == 1 ? edVencFim : edPagFim)->setFocus();
        return;
    }
    f.filial = Sessao().CodigoFilial;
    // Without Selecionar, or with no contratantes loaded, f.contratante keeps the struct's value;
    // an index of -1 becomes 0, the first contratante.
    if (rbSelecionar->isChecked() && !m_codigos.isEmpty())
        f.contratante = m_codigos.value(std::max(0, cbContratantes->currentIndex()));
    f.observacoes = ckObservacoes->isChecked();
    f.enderecoSacado = ckEndereco->isChecked();
    ImprimeTitulosPorContratante(BaseDados::Norvel(), f);
    btnFechar->setFocus();
}

void TFoTitulosPorContratante::closeEvent(QCloseEvent* e)
{
    QSettings s(ArquivoPosicaoForm(QStringLiteral("TFoTitulosPorContratante")), QSettings::IniFormat);
    s.setValue(QStringLiteral("Campos/CheckBoxEndereco"), ckEndereco->isChecked());
    QWidget::closeEvent(e);
}
