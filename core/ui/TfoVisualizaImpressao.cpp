/*
 * Shows a print file as text in a read-only, non-wrapping monospace view. Two actions work on the
 * file itself: printing sends its bytes to a printer picked from ListaImpressoras, and save-as
 * copies it through a temporary file. The window deletes itself when closed. A file that cannot be
 * opened leaves the view empty after an error dialog.
 */
#include "core/ui/TfoVisualizaImpressao.h"

#include "core/Impressao.h"
#include "core/Interacao.h"

#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QInputDialog>
#include <QPlainTextEdit>
#include <QPrinterInfo>
#include <QPushButton>
#include <QVBoxLayout>

TfoVisualizaImpressao::TfoVisualizaImpressao(const QString& arquivo, QWidget* parent)
    : QWidget(parent, Qt::Window), m_arquivo(arquivo)
{
    setObjectName(QStringLiteral("TfoVisualizaImpressao"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Visualizar Impressão - ") + QFileInfo(arquivo).fileName());

    Texto = new QPlainTextEdit(this);
    Texto->setReadOnly(true);
    Texto->setLineWrapMode(QPlainTextEdit::NoWrap);
    QFont fonte(QStringLiteral("Liberation Mono"));
    fonte.setStyleHint(QFont::Monospace);
    fonte.setPointSize(9);
    Texto->setFont(fonte);

    BotaoImprimir = new QPushButton(QStringLiteral("Imprimir"), this);
    BotaoSalvar = new QPushButton(QStringLiteral("Salvar como..."), this);
    BotaoFechar = new QPushButton(QStringLiteral("Fechar"), this);
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(BotaoImprimir);
    botoes->addWidget(BotaoSalvar);
    botoes->addStretch();
    botoes->addWidget(BotaoFechar);
    auto* l = new QVBoxLayout(this);
    l->addWidget(Texto);
    l->addLayout(botoes);
    resize(900, 650);

    QFile f(arquivo);
    if (f.open(QIODevice::ReadOnly))
        Texto->setPlainText(TextoVisualizacao(f.readAll()));
    else
        Dialogo().erro(QStringLiteral("O arquivo \"%1\" não pôde ser aberto: %2").arg(arquivo, f.errorString()));

    connect(BotaoImprimir, &QPushButton::clicked, this, &TfoVisualizaImpressao::imprime);
    connect(BotaoSalvar, &QPushButton::clicked, this, &TfoVisualizaImpressao::salvaComo);
    connect(BotaoFechar, &QPushButton::clicked, this, &QWidget::close);
}

void TfoVisualizaImpressao::imprime()
{
    const QStringList lista = ListaImpressoras(QPrinterInfo::availablePrinterNames());
    if (lista.isEmpty()) {
        Dialogo().aviso(QStringLiteral("Nenhuma impressora disponível."));
        return;
    }
    const int i = Dialogo().escolhe(QStringLiteral("Imprimir"), QStringLiteral("Impressora"), lista, 0);
    // An index outside the list prints nothing.
    if (i < 0 || i >= lista.size())
        return;
    EnviaArquivoParaPorta(m_arquivo, lista[i]);
}

void TfoVisualizaImpressao::salvaComo()
{
    const QString destino = QFileDialog::getSaveFileName(this, QStringLiteral("Salvar como"), QFileInfo(m_arquivo).absoluteFilePath(),
                                                         QStringLiteral("Arquivos de impressão (*.IMP *.imp *.txt);;Todos (*)"));
    // An empty name comes from a cancelled dialog; saving onto the source file itself is also
    // skipped.
    if (destino.isEmpty() || destino == m_arquivo)
        return;
    QFile origem(m_arquivo);
    if (!origem.open(QIODevice::ReadOnly)) {
        Dialogo().erro(QStringLiteral("O arquivo \"%1\" não pôde ser lido: %2").arg(m_arquivo, origem.errorString()));
        return;
    }
    // Written beside the target first, so a failure never leaves half a file in its place.
    const QString tmp = destino + QStringLiteral(".tmp");
    QFile saida(tmp);
    const QByteArray bytes = origem.readAll();
    // A short write counts as a failure just like an open error; the partial temporary file is
    // removed before the error is shown.
    if (!saida.open(QIODevice::WriteOnly | QIODevice::Truncate) || saida.write(bytes) != bytes.size() || !saida.flush()) {
        const QString erro = saida.errorString();
        saida.remove();
        Dialogo().erro(QStringLiteral("O arquivo \"%1\" não pôde ser gravado: %2").arg(destino, erro));
        return;
    }
    saida.close();
    // QFile::rename does not overwrite an existing file, so the old target is removed first.
    QFile::remove(destino);
    if (!QFile::rename(tmp, destino)) {
        QFile::remove(tmp);
        Dialogo().erro(QStringLiteral("O arquivo \"%1\" não pôde ser gravado.").arg(destino));
    }
}
