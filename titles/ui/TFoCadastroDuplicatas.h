/*
 * Declares the "Cadastro de Duplicatas" window, which owns one CadastroDuplicatas and shows it on
 * a QTabWidget: a list page with the customer and title grids, plus data pages. Each edit is tied
 * to a title field by a Ligacao kept in m_ligacoes, so the same field can feed several controls.
 * When a field changes, campoMudou reaches those controls. The public getters return the window's
 * own widgets without copying anything.
 */
#pragma once
// "Cadastro de Duplicatas": a customer's (supplier's) titles of the current ledger; inclusion,
// change and deletion of titles with their observation. The rules live in
// titles/CadastroDuplicatas.h; this window shows and calls them.

#include "titles/CadastroDuplicatas.h"

#include <QList>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloLinhas;

class TFoCadastroDuplicatas : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroDuplicatas(QWidget* pai = nullptr);
    ~TFoCadastroDuplicatas() override;

    // Dereferences m_cad, so it must be set before this is called; the object lives as long as the
    // window.
    CadastroDuplicatas& cadastro() { return *m_cad; }
    QPushButton* botao(const QString& texto) const;
    QTabWidget* paginas() const { return m_paginas; }
    QTableView* gradeClientes() const { return m_gradeClientes; }
    QTableView* gradeTitulos() const { return m_gradeTitulos; }
    QLineEdit* editNome() const { return m_pesqNome; }
    QLineEdit* editCodigo() const { return m_pesqCodigo; }
    QLineEdit* editDuplicata() const { return m_pesqDuplicata; }
    QFrame* painelFiltro() const { return m_painelFiltro; }
    QPlainTextEdit* memoObservacao() const { return m_obs; }
    // The edit bound to a field of the title ("VALOR", "DATA_VEN" ...), nullptr when none.
    QWidget* controle(const QString& campo) const;
    QComboBox* listaTipoVencimento() const { return m_tipoVcto; }
    // Selects the customer of this code in the list (and shows its titles).
    bool mostraCliente(int codClifor);
    // Selects the customer, then his title of this number and entry date; false when either is missing.
    bool mostraTitulo(int codClifor, const QString& duplicata, const QDate& dataEnt);
    int clienteAtual() const;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void ImprimirClick();
    void FiltrarClick();
    void AditivoClick();
    void LinkConsultaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    // Names the kind of value a bound control carries; liga takes one of these, while ligaCodigo
    // and ligaTextoLista build combo boxes from an SQL query.
    enum class TipoLigacao { Texto, Data, Valor, Inteiro, Numero, Codigo, TextoLista, Logico };
    // One field-to-control binding; the widget pointer is not owned here and defaults to null.
    struct Ligacao {
        QString campo;
        QWidget* w = nullptr;
        TipoLigacao tipo = TipoLigacao::Texto;
    };

    QWidget* criaLista();
    QWidget* criaPrincipal();
    QWidget* criaAdicional();
    QWidget* criaContasPagar();
    QWidget* criaObservacoes();
    // The default of zero is used when no size is given for the created control.
    QWidget* liga(const QString& campo, TipoLigacao tipo, QWidget* pai, int tamanho = 0);
    QComboBox* ligaCodigo(const QString& campo, QWidget* pai, const QString& sql, const QVariantList& valores,
                          const QString& tabela);
    QComboBox* ligaTextoLista(const QString& campo, QWidget* pai, const QString& sql, const QString& tabela);
    void campoMudou(const Ligacao& l);
    // Walks m_ligacoes and handles each entry whose campo matches, which covers fields bound to
    // more than one control.
    void campoMudou(const QString& campo);  // every control bound to the field
    void carregaCampos();
    void carregaClientes(bool porCodigo = false);
    void clienteMudou();
    void carregaTitulos();
    void tituloMudou();
    void saiVencimento();
    void atualizaTipoVencimento();
    void editar();
    void navegar();
    void pesquisaNome(const QString& texto);
    void pesquisaCodigo(const QString& texto);
    void pesquisaDuplicata(const QString& texto);
    void mostraNomeContratante();

    std::unique_ptr<CadastroDuplicatas> m_cad;
    QTabWidget* m_paginas = nullptr;
    QWidget* m_pagLista = nullptr;
    // The pages other than the list page.
    QList<QWidget*> m_pagDados;
    ModeloLinhas* m_modeloClientes = nullptr;
    ModeloLinhas* m_modeloTitulos = nullptr;
    QTableView* m_gradeClientes = nullptr;
    QTableView* m_gradeTitulos = nullptr;
    QLineEdit* m_pesqCodigo = nullptr;
    QLineEdit* m_pesqNome = nullptr;
    QLineEdit* m_pesqDuplicata = nullptr;
    QLabel* m_bancoTitulo = nullptr;
    QPushButton* m_mostraFiltro = nullptr;
    QFrame* m_painelFiltro = nullptr;
    QLineEdit* m_vencIni = nullptr;
    QLineEdit* m_vencFim = nullptr;
    QLineEdit* m_entIni = nullptr;
    QLineEdit* m_entFim = nullptr;
    QComboBox* m_situacao = nullptr;
    QComboBox* m_tipoVcto = nullptr;
    QPlainTextEdit* m_obs = nullptr;
    QLabel* m_nomeContratante = nullptr;
    QLabel* m_rotuloCobrador = nullptr;
    QLabel* m_rotuloUsuario = nullptr;
    QPushButton* m_aditivo = nullptr;
    // All bindings made by liga, ligaCodigo and ligaTextoLista, searched by field name.
    QList<Ligacao> m_ligacoes;
    QList<QPushButton*> m_botoes;
    // Customer columns held by the window itself, outside the grid model.
    struct Cliente {
        int codigo = 0;
        QString nome, fantasia, cgc;
        int vendedor = 0;
    };
    QList<Cliente> m_clientes;
    // The balance and due date of one title row, kept in m_linhasTitulos.
    struct LinhaTitulo {
        Dinheiro saldo;
        QDate vencimento;
    };
    QList<LinhaTitulo> m_linhasTitulos;
    bool m_carregando = false;
    bool m_aberta = false;
    bool m_ordemCodigo = false;
};
