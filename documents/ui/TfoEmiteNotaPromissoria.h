#pragma once
// "Emissão de Nota Promissória": fills a pre-printed promissory note from typed data; the
// window stays open for the next note.

#include "titles/Duplicatas.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

class TfoEmiteNotaPromissoria : public QWidget {
    Q_OBJECT
public:
    explicit TfoEmiteNotaPromissoria(QWidget* pai = nullptr);

    QLineEdit *Edit1, *DBEdit1, *MaskEdit1, *Edit3, *Edit4, *Edit5, *Edit2, *MaskEdit2, *Edit8, *Edit9, *Edit6, *Edit7,
        *Edit12, *Edit13, *Edit10, *Edit11, *DBEdit2;
    QLabel* Extenso;
    QPushButton *Button1, *Button2;

    const TmpValores& valores() const { return m_tmp; }

public slots:
    void Button1Click();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TmpValores m_tmp;
};
