#pragma once
// Preview of a text print file: the page as printed (control codes take no column), a print
// button that sends the file's bytes unchanged to a chosen printer, and "save as".

#include <QWidget>

class QPlainTextEdit;
class QPushButton;
class QLabel;

class TfoVisualizaImpressao : public QWidget {
    Q_OBJECT
public:
    explicit TfoVisualizaImpressao(const QString& arquivo, QWidget* parent = nullptr);

    QString arquivo() const { return m_arquivo; }
    QPlainTextEdit* Texto;
    QPushButton* BotaoImprimir;
    QPushButton* BotaoSalvar;
    QPushButton* BotaoFechar;

    void imprime();
    void salvaComo();

private:
    QString m_arquivo;
};
