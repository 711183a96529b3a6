#include "AplicacaoTeste.h"

#include "core/Menus.h"
#include "core/RegistroJanelas.h"

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QStyle>
#include <QTableView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QPushButton>
#include <QTimer>
#include <QWidget>
#include <cerrno>
#include <gtest/gtest.h>

void GaranteAplicacao()
{
    if (QCoreApplication::instance())
        return;
    // Named after the test program, as its own main would be.
    static int argc = 1;
    static char* argv[] = {program_invocation_short_name, nullptr};
    new QApplication(argc, argv);
}

bool NaTelaDoBalcao()
{
    if (qEnvironmentVariableIsSet("XEVA_TELA_BALCAO"))
        return true;
    const ::testing::TestInfo* t = ::testing::UnitTest::GetInstance()->current_test_info();
    QTemporaryDir dir;
    const QString config = dir.filePath(QStringLiteral("tela.json"));
    QFile f(config);
    EXPECT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(R"({"synchronousWindowSystemEvents": false, "windowFrameMargins": true,
               "screens": [{"name": "balcao", "x": 0, "y": 28, "width": 1366, "height": 740,
                            "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
    f.close();
    QProcess filho;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("XEVA_TELA_BALCAO"), QStringLiteral("1"));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen:configfile=") + config);
    filho.setProcessEnvironment(env);
    filho.setProcessChannelMode(QProcess::MergedChannels);
    filho.start(QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath(),
                {QStringLiteral("--gtest_filter=%1.%2").arg(QString::fromUtf8(t->test_suite_name()), QString::fromUtf8(t->name()))});
    const bool terminou = filho.waitForFinished(120000);
    const QByteArray saida = filho.readAll();
    EXPECT_TRUE(terminou && filho.exitStatus() == QProcess::NormalExit && filho.exitCode() == 0) << saida.toStdString();
    EXPECT_TRUE(saida.contains("[  PASSED  ] 1 test")) << saida.toStdString();
    return false;
}

QStringList TitulosCortados(QTableView* grade)
{
    QStringList r;
    QHeaderView* h = grade->horizontalHeader();
    QFont negrito = h->font();
    negrito.setBold(true);
    const int margens = 2 * h->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, h);
    for (int i = 0; i < h->count(); ++i) {
        const QString titulo = grade->model()->headerData(i, Qt::Horizontal).toString();
        const int precisa = QFontMetrics(negrito).horizontalAdvance(titulo) + margens;
        if (!h->isSectionHidden(i) && !titulo.isEmpty() && h->sectionSize(i) < precisa)
            r << QStringLiteral("%1 %2 < %3").arg(titulo).arg(h->sectionSize(i)).arg(precisa);
    }
    return r;
}

QString PastaCaptura()
{
    const QString dir = qEnvironmentVariable("XEVA_CAPTURA");
    if (dir.isEmpty() || !QDir().mkpath(dir))
        return {};
    return dir;
}

void GuardaCaptura(QWidget* janela, const QString& nome)
{
    const QString dir = PastaCaptura();
    if (!dir.isEmpty() && janela)
        janela->grab().save(dir + QLatin1Char('/') + nome + QStringLiteral(".png"));
}

QObject* AbrePeloMenu(const char* item, const char* classe)
{
    DefinePortaoMenus([](int) { return true; });
    EstadoMenu m(QStringLiteral("TMenuContasReceber"));
    m.aoExibir();
    const int i = m.indice(QString::fromUtf8(item));
    EXPECT_GE(i, 0) << item;
    EXPECT_TRUE(m.habilitado(i)) << item;
    m.aciona(i);
    QApplication::processEvents();  // the access code at the first paint
    return Janelas().instancia(QString::fromLatin1(classe));
}

void FechaJanelasPrograma()
{
    DefinePortaoMenus({});
    for (const QString& c : RegistroJanelas::programa().classes())
        if (QObject* o = RegistroJanelas::programa().instancia(c))
            if (auto* w = qobject_cast<QWidget*>(o))
                w->close();
    QApplication::processEvents();
}

std::unique_ptr<QObject> AoAbrirModal(const char* classe, std::function<void(QWidget*)> acao)
{
    auto* t = new QTimer;
    t->setInterval(1);
    QObject::connect(t, &QTimer::timeout, t, [t, nome = QByteArray(classe), acao = std::move(acao)] {
        QWidget* w = QApplication::activeModalWidget();
        if (w && w->inherits(nome.constData())) {
            t->stop();
            acao(w);
        }
    });
    t->start();
    return std::unique_ptr<QObject>(t);
}

QString Digita(QLineEdit* e, const QString& texto)
{
    e->setFocus();
    for (const QChar c : texto) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &press);
        QKeyEvent solta(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(e, &solta);
    }
    return e->text();
}

QPushButton* BotaoComTexto(QWidget& janela, const QString& texto)
{
    for (QPushButton* b : janela.findChildren<QPushButton*>())
        if (b->text() == texto)
            return b;
    return nullptr;
}
