#pragma once
// Commission report windows: by the first salesperson (printed, or on the screen into the
// viewer when the Consultas menu opens it with Tag 1) and by the second salesperson (printed).

#include "reports/Comissao.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QTextEdit;

// The screen output of the commission report: pages appended as they finish, then "FIM".
class TFoViewComiss : public QWidget {
    Q_OBJECT
public:
    explicit TFoViewComiss(QWidget* pai = nullptr);
    void acrescenta(const QStringList& linhas);
    QTextEdit* texto() const { return m_re; }

protected:
    void showEvent(QShowEvent* e) override;

private:
    QTextEdit* m_re;
};

class TFoComissao : public QWidget {
    Q_OBJECT
public:
    // Second salesperson: the reduced form of TfoRelComissao2.
    explicit TFoComissao(QWidget* pai = nullptr, bool segundo = false);

public slots:
    void Button1Click();
    void Button2Click();
    void cbOrdImpChange();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    bool leParametros(ParametrosComissao* p);
    void preencheVendedores();

    bool m_segundo;
    QComboBox *m_ordem, *m_vendIni, *m_vendFim, *m_docIni, *m_docFim, *m_por;
    QLineEdit *m_dataIni, *m_dataFim, *m_periodo, *m_resumo, *m_irrf, *m_pagVende, *m_total;
    QLineEdit *m_emiIni = nullptr, *m_emiFim = nullptr, *m_cliIni = nullptr, *m_cliFim = nullptr, *m_fator = nullptr;
    QCheckBox* m_fantasia = nullptr;
};

class TfoRelComissao2 : public TFoComissao {
    Q_OBJECT
public:
    explicit TfoRelComissao2(QWidget* pai = nullptr) : TFoComissao(pai, true) {}
};
