#pragma once
// Pieces the letter, label, envelope and card windows share (dates and grids over rows come from
// reports/ui/CamposRelatorio.h).

#include <QList>
#include <QString>
#include <QWidget>

class QLineEdit;
class QWidget;

QLineEdit* CampoJanela(QWidget* pai, const char* nome, const QString& padrao, const char* regra = nullptr,
                       int largura = 90);
// A typed integer; false after the conversion message, with the focus on the edit.
bool LeInteiroCampo(QLineEdit* e, qint64* v);

// A modeless entry window: Enter on the given controls moves to the next one, and `primeiro`
// takes the focus each time the window is shown.
class JanelaEntrada : public QWidget {
public:
    JanelaEntrada(QWidget* pai, const QString& nome, const QString& titulo);

protected:
    void avancaComEnter(const QList<QWidget*>& campos, QWidget* primeiro = nullptr);
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    QWidget* m_primeiro = nullptr;
};
