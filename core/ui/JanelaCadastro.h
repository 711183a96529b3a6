#pragma once
// The shape the small registry windows share: a read-only grid over one table, an edit panel
// bound to its fields, and "Incluir", "Alterar", "Excluir", "Gravar", "Cancelar", "Fechar".
// Browsing: grid enabled, panel disabled (or hidden), "Gravar"/"Cancelar" disabled; editing:
// the reverse. Each window states its columns and fields and calls its registry's rules.

#include "core/Acesso.h"
#include "core/Tabela.h"

#include <QVariant>
#include <QWidget>
#include <functional>
#include <memory>

class QCheckBox;
class QComboBox;
class QFormLayout;
class QFrame;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QVBoxLayout;
class ModeloCadastro;

class JanelaCadastro : public QWidget {
    Q_OBJECT
public:
    // `nome`: the window name of the audit lines and layout files; `arquivo`: its table.
    JanelaCadastro(const QString& nome, const QString& titulo, const QString& arquivo, QWidget* pai = nullptr);
    ~JanelaCadastro() override;

    Tabela& tabela() { return *m_tabela; }
    bool editando() const { return m_editando; }
    ModoCadastro modo() const { return m_modo; }
    QTableView* grade() const { return m_grade; }
    QFrame* painel() const { return m_painel; }
    QPushButton* botao(const QString& texto) const;
    // The edit bound to a field (nullptr when none).
    QWidget* campo(const QString& nomeCampo) const;
    // Re-reads the table and the grid.
    void recarrega();

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void ClonarClick();

protected:
    enum class Tipo { Texto, Inteiro, Numero, Data, Escolha, MarcaSN, MarcaLogica, Senha };

    // ---- set-up, in the constructor of each window
    void coluna(const QString& campo, const QString& titulo, int largura = 80,
                std::function<QString(const Tabela&)> formato = {});
    QLineEdit* campoTexto(const QString& rotulo, const QString& campo, int tamanho);
    QLineEdit* campoInteiro(const QString& rotulo, const QString& campo);
    QLineEdit* campoNumero(const QString& rotulo, const QString& campo, int decimais = 2);
    QLineEdit* campoData(const QString& rotulo, const QString& campo);
    // Items with the values stored for them (same order).
    QComboBox* campoEscolha(const QString& rotulo, const QString& campo, const QStringList& itens,
                            const QStringList& valores);
    // Items whose stored value is their first character.
    QComboBox* campoEscolhaLetra(const QString& rotulo, const QString& campo, const QStringList& itens);
    QCheckBox* campoMarca(const QString& rotulo, const QString& campo, bool logico = false);
    // A masked edit never loaded from the table; the window reads it itself.
    QLineEdit* campoSenha(const QString& rotulo, int tamanho);
    void adicionaLinha(const QString& rotulo, QWidget* w);
    // A look-up list beside a code edit already added (fill it with preencheLista): choosing an
    // item types its value, typing a code shows its item.
    QComboBox* listaAoLado(QLineEdit* codigo);
    // A group's title over the edits that follow it in the column.
    void grupo(const QString& titulo);
    // The following edits go into a second column of the panel.
    void proximaColuna();
    void mostraLinha(QWidget* w, bool visivel);
    // Fills a look-up drop-down: value -> text.
    static void preencheLista(QComboBox* c, const QList<QPair<QString, QString>>& itens);
    // Widgets shown under the grid (search boxes).
    void adicionaAbaixoGrade(QWidget* w);
    // Finishes the window; `abas` puts list and edit panel on two tab pages ("Lista", "Cadastro").
    // The window's help page in the area "Cadastros".
    void abreAjuda();
    void monta(const QList<QPair<QString, std::function<void()>>>& extras = {}, bool abas = false);

    int codigoAcesso = 0;        // asked at the first paint; refused closes the window
    QString campoFoco;           // focus when editing
    QString camposClone;         // "Filial|Cod_Vende"; empty: no clone item
    bool ocultaPainel = false;   // the panel is hidden while browsing
    bool enterNaGrade = false;   // Enter in the grid moves to the next column, wrapping

    // ---- the registry's rules (the row is loaded into the edits before `grava`)
    virtual bool abreTabelas(QString* erro);
    virtual bool inclui() = 0;
    virtual bool altera();
    virtual bool grava() = 0;
    virtual bool exclui() = 0;
    virtual void cancela();
    virtual void aoMudarLinha() {}
    virtual void aoEditar() {}

    void carregaCampos();
    // Dates typed in the panel: a text that is no date, or a required date left empty, is
    // refused with the focus on its box; the row stays in edit.
    bool confereDatas();
    void gravaCampos();
    void editar(ModoCadastro modo);
    void navegar();

    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

    ModoCadastro m_modo = ModoCadastro::Inclusao;

private:
    struct Vinculo {
        QString campo;
        QWidget* w = nullptr;
        Tipo tipo = Tipo::Texto;
        int decimais = 2;
    };
    void pedeAcesso();
    void mudouLinha(int linha);

    QString m_arquivo;
    std::unique_ptr<Tabela> m_tabela;
    ModeloCadastro* m_modelo = nullptr;
    QTableView* m_grade = nullptr;
    QFrame* m_painel = nullptr;
    QFormLayout* m_form = nullptr;   // the column edits go into
    QFormLayout* m_form2 = nullptr;
    QFormLayout* m_form1 = nullptr;
    QTabWidget* m_abas = nullptr;
    QList<QWidget*> m_abaixo;
    QList<Vinculo> m_vinculos;
    QList<QWidget*> m_ordem;
    QList<QPushButton*> m_botoes;
    bool m_editando = false;
    bool m_aberta = false;
    bool m_acessoPedido = false;
};
