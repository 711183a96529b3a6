#pragma once
// "Emissão de cheque": fills a bank cheque in the printer, one per "OK"; the issued-cheque
// registry shows it filled after saving a cheque with "Imprimir o cheque".

#include "documents/forms/Cheque.h"
#include "titles/Duplicatas.h"

#include <QWidget>

class QGroupBox;
class QLineEdit;
class QPushButton;
class QRadioButton;

class TfoEmiteCheque : public QWidget {
    Q_OBJECT
public:
    explicit TfoEmiteCheque(QWidget* pai = nullptr);

    // What the cheque registry hands over.
    void preenche(Dinheiro valor, const QString& beneficiado, const QDate& emissao);

    QLineEdit *DBEdit1, *Edit1, *MaskEdit1, *Edit2;
    QGroupBox* RadioGroup1;
    QList<QRadioButton*> bancos;  // "Banespa", "Brasil", "Outro"
    QPushButton *Button1, *Button2;

    const TmpValores& valores() const { return m_tmp; }
    int modeloEscolhido() const;

public slots:
    void Button1Click();
    void Button2Click();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    TmpValores m_tmp;
    EmissaoCheque m_emissao;
};
