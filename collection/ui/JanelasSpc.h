#pragma once
// The SPC windows: the three inclusion forms over one customer picker, the exclusion bulletin,
// the deletion of a withdrawal row and the register of old titles.

#include "collection/bureaus/Spc.h"

#include <QWidget>

class QFormLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

// The code and name edits over a list: entering the code edit orders by code, the name edit by
// name; typing moves to that code or to the first name that begins with the text (any case).
class BuscaLista : public QObject {
    Q_OBJECT
public:
    // `limpaAoEntrar`: entering either edit empties both.
    BuscaLista(QTableWidget* grade, QLineEdit* codigo, QLineEdit* nome, int colunaNome, bool limpaAoEntrar = false);
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    void procura(bool porCodigo);
    QTableWidget* m_grade;
    QLineEdit* m_codigo;
    QLineEdit* m_nome;
    int m_colunaNome;
    bool m_limpa;
};

// The customer picker of the inclusion forms: the branch's customers with code and name edits.
class SeletorClienteSpc : public QWidget {
    Q_OBJECT
public:
    explicit SeletorClienteSpc(QWidget* pai = nullptr);
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edNome = nullptr;
    QTableWidget* DBGrid1 = nullptr;
    void carrega();
    // The current row's customer, or -1.
    int codigo() const;
    QString nome() const;

signals:
    void mudou();      // another customer became current
    void escolhido();  // double-click on a customer

private:
    int m_atual = -1;
};

class TfoRemessaSPC : public QWidget {
    Q_OBJECT
public:
    explicit TfoRemessaSPC(QWidget* pai = nullptr);
    SeletorClienteSpc* clientes = nullptr;
    QLineEdit* edTDocIni = nullptr;
    QLineEdit* edTDocFim = nullptr;
    QLineEdit* meEmisIni = nullptr;
    QLineEdit* meEmisFim = nullptr;
    QLineEdit* meVctoIni = nullptr;
    QLineEdit* meVctoFim = nullptr;
    QPushButton* btImpr = nullptr;
    QPushButton* btFechar = nullptr;

public slots:
    void btImprClick();

protected:
    void showEvent(QShowEvent* e) override;
};

// Models 2 and 3: the customer picker with the guarantor, the remarks and the associate's code.
class JanelaInclusaoSpc : public QWidget {
    Q_OBJECT
public:
    SeletorClienteSpc* clientes = nullptr;
    QLineEdit* edAfiancado = nullptr;
    QLineEdit* edObservacoes = nullptr;
    QLineEdit* edCodAssociada = nullptr;

protected:
    JanelaInclusaoSpc(QWidget* pai, const char* nome, const QString& titulo, int tamanhoAfiancado);
    // The three edits with their captions.
    QFormLayout* dadosInclusao();
    // Reads the picker's customers the first time.
    void showEvent(QShowEvent* e) override;
};

class TfoRemessaSPC2 : public JanelaInclusaoSpc {
    Q_OBJECT
public:
    explicit TfoRemessaSPC2(QWidget* pai = nullptr);
    QTableWidget* DBGrid2 = nullptr;
    QPushButton* btImp = nullptr;
    QPushButton* Button2 = nullptr;  // "Reenviar"
    QPushButton* btFechar = nullptr;

public slots:
    void DBGrid1DblClick();
    void btImpClick();
    void Button2Click();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void limpa();
    QList<TituloSpc> m_titulos;
    int m_cliente = -1;
};

class TfoRemessaSPC3 : public JanelaInclusaoSpc {
    Q_OBJECT
public:
    explicit TfoRemessaSPC3(QWidget* pai = nullptr);
    QLineEdit* edBanco = nullptr;
    QLineEdit* edAgencia = nullptr;
    QLineEdit* edCheque = nullptr;
    QLineEdit* edValor = nullptr;
    QLineEdit* meEmissao = nullptr;
    QLineEdit* edMotivo = nullptr;
    QTableWidget* gradeCheques = nullptr;
    QPushButton* btImpr = nullptr;
    QPushButton* btConcluir = nullptr;

public slots:
    void btImprClick();
    void btConcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraCheques();
    void limpaCheque();
};

class ListaRegistrosSpc : public QWidget {
    Q_OBJECT
public:
    QTableWidget* DBGrid1 = nullptr;
    QLineEdit* edCodigo = nullptr;
    QLineEdit* edNome = nullptr;
    void recarrega();

protected:
    ListaRegistrosSpc(QWidget* pai, const char* nome, const QString& titulo, bool limpaAoEntrar);
    QHBoxLayout* linhaBusca();
    // The list's current row, or null.
    const RegistroSpc* registroAtual() const;
    QList<RegistroSpc> m_registros;
};

class TfoExcluiRegSpc : public ListaRegistrosSpc {
    Q_OBJECT
public:
    explicit TfoExcluiRegSpc(QWidget* pai = nullptr);
    QPushButton* Button1 = nullptr;  // "Excluir"
    QPushButton* Button2 = nullptr;  // "Fechar"

public slots:
    void Button1Click();

protected:
    void showEvent(QShowEvent* e) override;
};

class TfoRelExclCadSPC : public ListaRegistrosSpc {
    Q_OBJECT
public:
    explicit TfoRelExclCadSPC(QWidget* pai = nullptr);
    QLineEdit* edCodAssociada = nullptr;
    QLabel* lbSelecao = nullptr;
    QPushButton* btImpr = nullptr;      // "Selecionar"
    QPushButton* Button1 = nullptr;     // "Limpar Seleção"
    QPushButton* btConcluir = nullptr;  // "Imprimir"
    QPushButton* btFechar = nullptr;
    const QList<RegistroSpc>& selecao() const { return m_selecao; }

public slots:
    void btImprClick();
    void Button1Click();
    void btConcluirClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    void mostraSelecao();
    QList<RegistroSpc> m_selecao;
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
