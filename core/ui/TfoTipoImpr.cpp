/*
 * Mirrors an EscolhaImpressao model in a modal dialog. Each user action first copies the editable
 * controls into the model (le), then calls one model method, then repaints all controls from the
 * model (mostra). The model gets two hooks here: the system's printer names and a print dialog on
 * the owned QPrinter. m_atualizando marks a repaint in progress, and clique returns at once while
 * it is set. The dialog is left through OK only when the model's confirma agrees.
 */
#include "core/ui/TfoTipoImpr.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

TfoTipoImpr::TfoTipoImpr(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_impressora(std::make_unique<QPrinter>(QPrinter::HighResolution))
{
    setObjectName(QStringLiteral("TfoTipoImpr"));
    setWindowTitle(QStringLiteral("Tipo de Impressão"));
    setModal(true);

    auto* tipo = new QGroupBox(this);
    rbGrafico = new QRadioButton(QStringLiteral("Grafico"), tipo);
    rbTexto = new QRadioButton(QStringLiteral("Texto"), tipo);
    auto* lt = new QVBoxLayout(tipo);
    lt->addWidget(rbGrafico);
    lt->addWidget(rbTexto);

    auto* largura = new QGroupBox(this);
    rbCompacta = new QRadioButton(QStringLiteral("Compactada"), largura);
    rbNormal = new QRadioButton(QStringLiteral("Normal"), largura);
    auto* ll = new QVBoxLayout(largura);
    ll->addWidget(rbCompacta);
    ll->addWidget(rbNormal);

    GroupBox3 = new QGroupBox(this);
    rbRetrato = new QRadioButton(QStringLiteral("Retrato"), GroupBox3);
    rbPaisagem = new QRadioButton(QStringLiteral("Paisagem"), GroupBox3);
    auto* lo = new QVBoxLayout(GroupBox3);
    lo->addWidget(rbRetrato);
    lo->addWidget(rbPaisagem);

    MaskEdit1 = new QLineEdit(this);
    // Only up to three digits, or nothing, are accepted, so linhas may reach the model as an empty
    // string.
    MaskEdit1->setMaxLength(3);
    MaskEdit1->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,3}")), MaskEdit1));
    MaskEdit1->setFixedWidth(50);
    ComboBox1 = new QComboBox(this);
    ComboBox1->setMinimumWidth(260);
    Button1 = new QPushButton(QStringLiteral("OK"), this);
    Button1->setDefault(true);
    LblMostraTs = new QLabel(this);
    QFont negrito = LblMostraTs->font();
    negrito.setBold(true);
    LblMostraTs->setFont(negrito);
    LblMostraTs->setCursor(Qt::PointingHandCursor);
    // The bold status label works as a link: the event filter turns a mouse release on it into
    // clicaStatus.
    LblMostraTs->installEventFilter(this);
    lDirImpress = new QLabel(this);

    auto* grade = new QGridLayout;
    grade->addWidget(tipo, 0, 0);
    grade->addWidget(largura, 0, 1);
    grade->addWidget(GroupBox3, 0, 2);
    auto* linhas = new QHBoxLayout;
    linhas->addWidget(new QLabel(QStringLiteral("Linhas por pagina"), this));
    linhas->addWidget(MaskEdit1);
    linhas->addStretch();
    auto* impr = new QHBoxLayout;
    impr->addWidget(new QLabel(QStringLiteral("Impressora"), this));
    impr->addWidget(ComboBox1, 1);
    auto* botoes = new QHBoxLayout;
    botoes->addStretch();
    botoes->addWidget(Button1);
    auto* principal = new QVBoxLayout(this);
    principal->addLayout(grade);
    principal->addLayout(linhas);
    principal->addLayout(impr);
    principal->addLayout(botoes);
    principal->addWidget(LblMostraTs);
    principal->addWidget(lDirImpress);

    m_modelo.filasDoSistema = [] { return QPrinterInfo::availablePrinterNames(); };
    // Runs modally on m_impressora and reports only whether it was accepted; the settings chosen
    // in it stay on that printer.
    m_modelo.abreDialogoImpressora = [this] {
        QPrintDialog d(m_impressora.get(), this);
        return d.exec() == QDialog::Accepted;
    };

    connect(rbGrafico, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolheGrafico); });
    connect(rbTexto, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolheTexto); });
    connect(rbRetrato, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolheRetrato); });
    connect(rbPaisagem, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolhePaisagem); });
    connect(rbCompacta, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolheCompacta); });
    connect(rbNormal, &QRadioButton::clicked, this, [this] { clique(&EscolhaImpressao::escolheNormal); });
    // activated fires only on a user choice, not on the setCurrentIndex in mostra, so a repaint
    // does not loop back here.
    connect(ComboBox1, &QComboBox::activated, this, [this](int i) {
        le();
        m_modelo.escolheImpressora(i);
        mostra();
    });
    connect(Button1, &QPushButton::clicked, this, [this] {
        le();
        // When confirma refuses, the dialog stays open and the controls are not repainted.
        if (m_modelo.confirma())
            accept();
    });
}

TfoTipoImpr::~TfoTipoImpr() = default;

void TfoTipoImpr::executa()
{
    // The model's show steps run before the first mostra, so the controls open on its state.
    m_modelo.aoMostrar();
    mostra();
    raise();
    activateWindow();
    exec();
}

void TfoTipoImpr::clique(void (EscolhaImpressao::*acao)())
{
    if (m_atualizando)
        return;
    // le runs first so a typed line count or a changed combo index is in the model before the
    // action reads it.
    le();
    (m_modelo.*acao)();
    mostra();
}

bool TfoTipoImpr::eventFilter(QObject* o, QEvent* e)
{
    if (o == LblMostraTs && e->type() == QEvent::MouseButtonRelease) {
        m_modelo.clicaStatus();
        mostra();
        return true;
    }
    return QDialog::eventFilter(o, e);
}

void TfoTipoImpr::le()
{
    m_modelo.linhas = MaskEdit1->text();
    m_modelo.indiceImpressora = ComboBox1->currentIndex();
}

void TfoTipoImpr::mostra()
{
    m_atualizando = true;
    const EscolhaImpressao& m = m_modelo;
    // Radio buttons of a pair: an exclusive group cannot show "neither", so drop it while setting.
    auto par = [](QRadioButton* a, bool va, QRadioButton* b, bool vb) {
        a->setAutoExclusive(false);
        b->setAutoExclusive(false);
        a->setChecked(va);
        b->setChecked(vb);
        a->setAutoExclusive(true);
        b->setAutoExclusive(true);
    };
    par(rbGrafico, m.rbGrafico, rbTexto, m.rbTexto);
    par(rbCompacta, m.rbCompacta, rbNormal, m.rbNormal);
    par(rbRetrato, m.rbRetrato, rbPaisagem, m.rbPaisagem);
    GroupBox3->setVisible(m.orientacaoVisivel);
    MaskEdit1->setText(m.linhas);
    MaskEdit1->setReadOnly(m.linhasSomenteLeitura);
    // The printer list is rebuilt only when it differs item by item, because clear and addItems
    // reset the current index on every repaint.
    if (ComboBox1->count() != m.impressoras.size() || [&] {
            for (int i = 0; i < m.impressoras.size(); ++i)
                if (ComboBox1->itemText(i) != m.impressoras[i])
                    return true;
            return false;
        }()) {
        ComboBox1->clear();
        ComboBox1->addItems(m.impressoras);
    }
    // Set after any rebuild, since clearing the combo leaves no current item.
    ComboBox1->setCurrentIndex(m.indiceImpressora);
    ComboBox1->setEnabled(m.impressorasHabilitadas);
    LblMostraTs->setVisible(m.statusVisivel);
    LblMostraTs->setText(m.status);
    LblMostraTs->setStyleSheet(m.statusVermelho ? QStringLiteral("color: red") : QStringLiteral("color: blue"));
    lDirImpress->setText(m.pasta);
    m_atualizando = false;
}
