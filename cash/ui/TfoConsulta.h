#pragma once
// The plain screen window of the cash-flow reports' "Video": one memo in a fixed font.

#include <QWidget>

class QPlainTextEdit;

class TfoConsulta : public QWidget {
    Q_OBJECT
public:
    explicit TfoConsulta(QWidget* pai = nullptr);
    QPlainTextEdit* memo() const { return m_memo; }
    // Appends the lines, letting events run after each.
    void acrescenta(const QStringList& linhas);

protected:
    void showEvent(QShowEvent* e) override;

private:
    QPlainTextEdit* m_memo;
};
