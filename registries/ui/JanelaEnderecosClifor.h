#pragma once
// What the addresses and phones windows share: the first tab picking a customer of the branch
// (code or name), the chosen customer's address grid, and the Enter key moving on.

#include <QWidget>
#include <memory>

class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloGradeTabela;
class Tabela;

class JanelaEnderecosClifor : public QWidget {
    Q_OBJECT
public:
    explicit JanelaEnderecosClifor(const QString& segunda, QWidget* pai = nullptr);
    ~JanelaEnderecosClifor() override;

    // Reopens the pick list in the remembered order ('C' code, 'N' name).
    void AbreListaClientes();
    void ordena(char ordem);
    // Typing in the code box / the name box.
    void procuraCodigo(const QString& texto);
    void procuraNome(const QString& texto);
    int filial() const;
    int cliente() const;
    // The address row shown current in the grid (0 when none).
    int enderecoAtual() const;
    QPushButton* botao(const QString& texto) const;

    QTabWidget* Paginas = nullptr;
    QTableView* GradeClientes = nullptr;
    QTableView* GradeEnderecos = nullptr;
    QLineEdit* EdCodigo = nullptr;
    QLineEdit* EdNome = nullptr;

public slots:
    void OkClick();
    void VoltarClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;
    void showEvent(QShowEvent* e) override;
    // The second tab's page; subclasses fill it.
    QWidget* segunda() const { return m_segunda; }
    void recarregaEnderecos();
    Tabela& enderecos() { return *m_enderecos; }
    // Called when the second tab shows a customer.
    virtual void aoEscolher() {}
    bool m_doCadastro = false;
    QList<QPushButton*> m_botoes;

private:
    std::unique_ptr<Tabela> m_clientes;
    std::unique_ptr<Tabela> m_enderecos;
    ModeloGradeTabela* m_modeloClientes = nullptr;
    ModeloGradeTabela* m_modeloEnderecos = nullptr;
    QWidget* m_segunda = nullptr;
    char m_ordem = 0;
    int m_cliente = 0;
};
