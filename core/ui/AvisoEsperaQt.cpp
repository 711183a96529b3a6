#include "core/ui/AvisoEsperaQt.h"

#include "core/AvisoEspera.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>

void InstalaAvisoEspera()
{
    DefineAvisoEspera([](const QString& texto) {
        static QPointer<QLabel> janela;
        if (texto.isEmpty()) {
            delete janela;
            return;
        }
        if (!janela) {
            QWidget* pai = QApplication::activeModalWidget() ? QApplication::activeModalWidget() : QApplication::activeWindow();
            janela = new QLabel(pai, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
            janela->setAttribute(Qt::WA_ShowWithoutActivating);
            janela->setFrameStyle(QFrame::Panel | QFrame::Raised);
            janela->setMargin(16);
        }
        janela->setText(texto);
        janela->adjustSize();
        if (QWidget* p = janela->parentWidget())
            janela->move(p->mapToGlobal(p->rect().center()) - janela->rect().center());
        janela->show();
        // Painted without the user's clicks or keys: the statement that waits is still open.
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        janela->repaint();
    });
}
