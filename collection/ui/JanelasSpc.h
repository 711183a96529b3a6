#pragma once
// The SPC windows without a printed form: the deletion of a withdrawal row and the register of
// old titles.

#include "collection/bureaus/Spc.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QTableWidget;

// The code and name edits over a list: entering the code edit orders by code, the name edit by
// name; typing moves to that code or to the first name that begins with the text (any case).
class BuscaLista : public QObject {
    Q_OBJECT
public:
    BuscaLista(QTableWidget* grade, QLineEdit* codigo, QLineEdit* nome, int colunaNome);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void procura(bool porCodigo);
    QTableWidget* m_grade;
    QLineEdit* m_codigo;
    QLineEdit* m_nome;
    int m_colunaNome;
};

class TfoExcluiRegSpc : public QWidget {
    Q_OBJECT
public:
    explicit TfoExcluiRegSpc(QWidget* pai = nullptr);
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edNome = nullptr;
    QPushButton* Button1 = nullptr;  // "Excluir"
    QPushButton* Button2 = nullptr;  // "Fechar"
    void recarrega();

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QList<RegistroSpc> m_registros;
};

class TfoRegistraSPC : public QWidget {
    Q_OBJECT
public:
    explicit TfoRegistraSPC(QWidget* pai = nullptr);
    QTableWidget* gradeClientes = nullptr;
    QTableWidget* gradeTitulos = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edNome = nullptr;
    QPushButton* btFechar = nullptr;
    void recarrega();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraTitulos();
    void gravaLinha(int linha);
    QList<TituloSpc> m_titulos;
    int m_linhaTitulo = -1;
};
