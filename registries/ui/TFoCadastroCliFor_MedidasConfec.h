#pragma once
// Made-to-measure orders of the registry's current customer, and their production tickets.

#include <QDialog>
#include <QMap>
#include <memory>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableView;
class ModeloGradeTabela;
class Tabela;

class TFoCadastroCliFor_MedidasConfec : public QDialog {
    Q_OBJECT
public:
    explicit TFoCadastroCliFor_MedidasConfec(QWidget* pai = nullptr);
    ~TFoCadastroCliFor_MedidasConfec() override;

    // Opens on a customer (the registry passes its current one).
    void abre(int filial, int cliente, const QString& nome);
    QPushButton* botao(const QString& texto) const;
    QLineEdit* caixa(const QString& campo) const { return m_caixas.value(campo); }
    QCheckBox* marca(const QString& campo) const { return m_marcas.value(campo); }
    Tabela& tabela() { return *m_tabela; }

    QTableView* Grade = nullptr;
    QPlainTextEdit* MemoCores = nullptr;
    QComboBox* CbCores = nullptr;
    QComboBox* CbVendedor = nullptr;  // the branch's salespeople, beside the code box
    QCheckBox* CkPago = nullptr;
    QCheckBox* CkAPagar = nullptr;

public slots:
    void AbreDoCadastro();
    void AddClick();
    void DelClick();
    void GravarClick();
    void CancelarClick();
    void ImprimeJaquetaClick();
    void ImprimeCalcaClick();

private:
    void carregaLinha();
    bool gravaLinha();
    void recarrega();
    void imprime(bool jaqueta);

    std::unique_ptr<Tabela> m_tabela;
    ModeloGradeTabela* m_modelo = nullptr;
    QLabel* m_cliente = nullptr;
    QMap<QString, QLineEdit*> m_caixas;
    QMap<QString, QCheckBox*> m_marcas;
    QMap<QString, QPlainTextEdit*> m_memos;
    QList<QPushButton*> m_botoes;
    int m_filial = 0;
    int m_codigo = 0;
    QString m_nome;
    QVariant m_id;  // the row in edit; invalid: a new row
};
