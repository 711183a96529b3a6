#pragma once
// "Relatório de Fechamento de Período": the store's period per salesperson on a 40-column
// strip or in a report form; a one-day print in a branch with a cash register goes on to the
// day's closing. In edition 167 the form's place is taken by the hand-off of the movement to
// the remote-desktop client. TfoRelFechaPeriodoQuesna is the edition-51 report.

#include <QWidget>

class QCheckBox;
class QLineEdit;
class QListWidget;
class QPushButton;
struct FitaFechaPeriodo;

class TfoRelFechaPeriodo : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelFechaPeriodo(QWidget* pai = nullptr);
    QLineEdit* campo(const QString& nome) const;
    QCheckBox* opcao(const QString& nome) const;
    QListWidget* lista() const { return m_lista; }

public slots:
    void btImprimirClick();

protected:
    TfoRelFechaPeriodo(bool quesna, QWidget* pai);
    void showEvent(QShowEvent* e) override;

private:
    bool leParametros(FitaFechaPeriodo* f);
    void previa(const FitaFechaPeriodo& f);
    void entregaMovimento(const FitaFechaPeriodo& f);

    bool m_quesna = false;
    // Generations of the report form in the window's life: the first preview is free.
    int m_geracoes = 0;
    QLineEdit *m_dataIni, *m_dataFim, *m_vendIni, *m_vendFim;
    QCheckBox *m_pgt, *m_resumo, *m_impr;
    QPushButton *m_imprimir, *m_fechar;
    QListWidget* m_lista = nullptr;
};

class TfoRelFechaPeriodoQuesna : public TfoRelFechaPeriodo {
    Q_OBJECT
public:
    explicit TfoRelFechaPeriodoQuesna(QWidget* pai = nullptr);
};
