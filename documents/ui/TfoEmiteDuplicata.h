#pragma once
// "Norvel - Emissão de Duplicatas:": the ranges and options of a duplicata run and "Gerar".

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TfoEmiteDuplicata : public QWidget {
    Q_OBJECT
    // The addendum registry opens the window on its addendum.
    Q_PROPERTY(QString NumeroAditivo READ numeroAditivo WRITE defineNumeroAditivo)
public:
    explicit TfoEmiteDuplicata(QWidget* pai = nullptr);

    QString numeroAditivo() const;
    void defineNumeroAditivo(const QString& n);

    QLineEdit *meEmissaoIni, *meEmissaoFim, *meCodigoInicial, *meCodigoFinal, *meDupliInicial, *meDupliFinal,
        *meAditivo, *meDocInicial, *meDocFinal, *meBancoIni, *meBancoFim, *meJuroMensal, *meNumCopias,
        *meJurCartorio, *meDataJur, *meDespCartorio;
    QCheckBox *ChkImprRascunho, *ChkImprCompleta, *ChkImpraVista, *ChkImprComJuros, *ChkImprSoEmAberto, *cbReemissao;
    QGroupBox* gbRascunho;
    QLabel* lbAndamento;
    QPushButton *btnPesquisa, *BotaoGerar, *btnFechar, *btnAjuda;

public slots:
    void BotaoGerarClick();
    void FormShow();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;
};
