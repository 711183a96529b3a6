#pragma once
// The e-mail contacts of a customer: the list, the entry tab, and the pick list of the
// addresses a mail goes to (ListaEmailsClifor).

#include "registries/EmailsClifor.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class QTableWidget;
class ModeloGradeTabela;
class Tabela;

class TFoCadEmailsClifor : public QDialog {
    Q_OBJECT
public:
    explicit TFoCadEmailsClifor(QWidget* pai = nullptr);
    ~TFoCadEmailsClifor() override;

    // Selection mode: "Retornar para seleção de emails" shown.
    void ModoSelecao();
    // The customer's contacts; the pick list rebuilt unticked and shown alone.
    void SetListaEmails(int filial, int cliente);
    int SetNumeroOrdem() const;
    QPushButton* botao(const QString& texto) const;
    const QList<LinhaSelecaoEmail>& selecao() const { return m_selecao; }
    // A double click on a row of the pick list.
    void alternaSelecao(int linha);

    QTabWidget* Paginas = nullptr;
    QTableView* Grade = nullptr;
    QTableWidget* GradeSelecao = nullptr;
    QLineEdit* EdCliente = nullptr;
    QLineEdit* EdOrdem = nullptr;
    QComboBox* CbTipo = nullptr;
    QLineEdit* EdData = nullptr;
    QLineEdit* EdNome = nullptr;
    QLineEdit* EdEmail = nullptr;

public slots:
    // From the registry: the contacts of its current customer.
    void AbreDoCadastro();
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();
    void EnviarClick();

protected:
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void mostra(int pagina);
    void recarrega();
    void preencheSelecao();
    void habilitaCadastro(bool sim);

    std::unique_ptr<Tabela> m_tabela;
    ModeloGradeTabela* m_modelo = nullptr;
    QList<QPushButton*> m_botoes;
    QList<LinhaSelecaoEmail> m_selecao;
    int m_filial = 0;
    int m_cliente = 0;
    int m_ordemEditada = 0;  // 0: inclusion
    int m_marcados = 0;
};
