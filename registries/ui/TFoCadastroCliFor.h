#pragma once
// "Cadastro de clientes" / "Cadastro de fornecedores": the branch's list with its orders and
// situation filter, and the record tabs of one customer. The rules live in CadastroClifor.

#include "registries/CadastroClifor.h"

#include <QMap>
#include <QVariantList>
#include <functional>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloGradeTabela;
class TDMClifor;
class Tabela;
struct EditorSatelite;

class TFoCadastroCliFor : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroCliFor(QWidget* pai = nullptr);
    ~TFoCadastroCliFor() override;

    QTabWidget* PageControl = nullptr;
    QLineEdit* EdClifor = nullptr;          // search field
    QComboBox* CbOrdem = nullptr;
    QComboBox* CbSituacao = nullptr;
    QTableView* Grade = nullptr;
    QLabel* LbCgc = nullptr;
    QMenu* Popup = nullptr;
    QPushButton* botao(const QString& texto) const;
    QLineEdit* edit(const QString& campo) const { return m_edits.value(campo); }
    QLineEdit* ligado(const QString& campo) const { return m_ligados.value(campo); }
    QCheckBox* CbSemIcmsReduzido = nullptr;
    QPlainTextEdit* MemoObs = nullptr;
    EstadoCadastroClifor estado;
    TDMClifor& dm() { return *m_dm; }
    // The satellite editors of the tabs: "Pessoas", "Filhos" (edition 39), "Grupo" (10, 121, 126).
    EditorSatelite* editor(const QString& nome) const { return m_editores.value(nome); }
    QLineEdit* ligado2(const QString& campo) const { return m_ligados2.value(campo); }
    // The first list bound to a Clifor field (its items carry the codes) and the check boxes.
    QComboBox* lista(const QString& campo) const;
    QCheckBox* marca(const QString& campo) const { return m_marcas.value(campo); }
    QComboBox* CbCasa = nullptr;
    QComboBox* CbSexo = nullptr;
    QWidget* PnDocumentos = nullptr;     // identity and work documents, birth date
    QTabWidget* PcFilhos = nullptr;      // "Filhos", "Cadastro", "Batismo", "Comunhão", "Crisma"
    QComboBox* CbPais = nullptr;
    // Orders: "Codigo", "Nome", ...
    void mudaOrdem(const QString& ordem);
    // Typing in the search field.
    void pesquisa(const QString& texto);
    // Situation: "Ativos", "Inativos", "Todos".
    void aplicaSituacao();
    // The factoring contract form opens the registry on a code in the order "Codigo".
    void AbreNoCodigo(int codigo);
    // The change log of the current customer, built for the occasion (the caller shows and frees it).
    class QDialog* JanelaLogAlteracao();

public slots:
    void MostraLista();
    void IncluirClick();
    void AlterarClick();
    void ConsultarClick();
    void GravarClick();
    void CancelarClick();
    void ExcluirClick();
    void ImprimirClick();
    void PesquisaAvancadaClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaLista();
    void montaAbas();
    void montaPopup();
    QLineEdit* texto(QWidget* pai, class QFormLayout* f, const QString& rotulo, const QString& campo, int tamanho);
    QLineEdit* liga(QWidget* pai, class QFormLayout* f, const QString& rotulo, const QString& campo);
    void carregaEdits();
    TextosClifor textos() const;
    void gravaLigados();
    void mostraRegistro(bool editavel);
    void voltaLista(int codigo);
    void recarrega();
    void botoes(char estadoJanela);
    void abreDialogoPesquisa();
    void satelite(const QString& janela);
    void posicionaPais(const QString& codigo);
    void carregaConta();
    void gravaConta();
    // A list of codes bound to a Clifor field, filled each time a record is shown.
    struct ListaCodigos {
        QString campo;
        QComboBox* combo = nullptr;
        QString sql;
        std::function<QVariantList()> valores;
        QString tabela;
    };
    QList<ListaCodigos> m_listas;
    QMap<QString, QCheckBox*> m_marcas;  // logical Clifor fields
    QComboBox* listaCodigos(QWidget* pai, class QFormLayout* f, const QString& rotulo, const QString& campo,
                            const QString& tabela, const QString& sql, std::function<QVariantList()> valores = {});
    void preencheListas();
    void carregaListas();
    void gravaListas();
    void montaComplementares();
    void montaCredito();
    void mostraConceito();
    void atualizaDiasCondicao();
    QMap<QString, QLineEdit*> m_espelhos;    // the tax numbers repeated on "Dados Complementares"
    QList<QLineEdit*> m_diasCondicao;        // days of the payment term, beside each list
    QList<QLineEdit*> m_conceito;
    QList<QComboBox*> m_listasGrupo;         // group and salesperson of "Grupo produto"            // the concept's message and discounts
    bool m_vendedorLiberado = false;         // access code 103 granted during this edit
    QMap<QString, QLineEdit*> m_conta;   // the pending account's fields
    QList<QComboBox*> m_niveis;          // its accounting levels 1 to 8

    std::unique_ptr<TDMClifor> m_dmProprio;
    TDMClifor* m_dm = nullptr;
    class ModeloListaClifor* m_modelo = nullptr;
    QMap<QString, QLineEdit*> m_edits;     // plain edits copied by Gravar
    QMap<QString, QLineEdit*> m_ligados;   // fields bound directly
    QMap<QString, QLineEdit*> m_ligados2;  // Clifor2.DB fields
    QMap<QString, EditorSatelite*> m_editores;
    void montaSatelites();
    void abreSatelites();
    QList<QPushButton*> m_botoes;
    QMap<QString, QWidget*> m_paginas;
    QString m_ordem = QStringLiteral("Nome");
    bool m_mostrada = false;
    bool m_salvaColunas = true;
    bool m_acessoNegado = false;
    QString m_transfIcmsAntes;
};

// A small editor of a satellite table on a tab: grid over the customer's rows, its fields and
// "Incluir", "Alterar", "Excluir", "Gravar", "Cancelar". Rows are saved at once.
struct EditorSatelite {
    std::unique_ptr<Tabela> tabela;
    ModeloGradeTabela* modelo = nullptr;
    QTableView* grade = nullptr;
    QMap<QString, QLineEdit*> campos;
    class QFormLayout* formulario = nullptr;
    QList<QPushButton*> botoes;
    bool incluindo = false;
    std::function<bool()> inclui;   // leaves the table inserting (or editing) a new row
    std::function<bool()> grava;
    std::function<void()> cancela;
    std::function<void(bool)> aoEditar;  // entering (true) or leaving the edit of a row
    // Before "Alterar" and "Excluir": false when the row is gone (the grid is read again).
    std::function<bool()> confere;
    QString pergunta = QStringLiteral("Confirma exclusão do registro");
    void recarrega();
    void carrega();
    void edita(bool sim);
    QPushButton* botao(const QString& texto) const;
};
