#pragma once
// "Registro de Duplicatas": ranges, issue period, first page and the options of the register book.

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLineEdit;

class TfoRelRegistroDeDuplicatas : public QWidget {
    Q_OBJECT
public:
    explicit TfoRelRegistroDeDuplicatas(QWidget* pai = nullptr);

public slots:
    void Button1Click();

private:
    QLineEdit *m_cliIni, *m_cliFim, *m_docIni, *m_docFim, *m_dataIni, *m_dataFim, *m_pagina;
    QComboBox* m_ordem;
    QCheckBox *m_resumo, *m_avista, *m_juros;
};
