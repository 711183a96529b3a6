#pragma once
// What a clerk checks before selling on credit: the customer list of every branch, and the
// chosen customer's registration, payment statistics and credit.

#include <QMap>
#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QStandardItemModel;
class QTabWidget;
class QTableView;

class TfoInfCadastrais : public QWidget {
    Q_OBJECT
public:
    explicit TfoInfCadastrais(QWidget* pai = nullptr);

    QLineEdit* caixa(const QString& nome) const { return m_caixas.value(nome); }
    QPushButton* botao(const QString& texto) const;
    void pesquisa(const QString& texto);
    void abreLista();

    QTabWidget* Paginas = nullptr;
    QTableView* Grade = nullptr;
    QComboBox* CbOrdem = nullptr;
    QLineEdit* EdPesquisar = nullptr;
    QLineEdit* EdInicial = nullptr;
    QLineEdit* EdFinal = nullptr;
    QLineEdit* EdHistoricos = nullptr;
    QListWidget* ListaAtraso = nullptr;
    QProgressBar* Progresso = nullptr;

public slots:
    // From the registry: its current customer in the search box.
    void AbreDoCadastro();
    void ConsultarClick();
    void VoltarClick();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QMap<QString, QLineEdit*> m_caixas;
    QList<QPushButton*> m_botoes;
    QStandardItemModel* m_modelo = nullptr;
};
