#pragma once
// The reduced customer and supplier registry: a list tab and one data tab with the main address,
// phones, documents and credit limit.

#include "registries/CadastroCliforSimples.h"

#include <QMap>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;
class ModeloListaClifor;
class TDMClifor;

class TFoCadastroCliForSimples : public QWidget {
    Q_OBJECT
public:
    explicit TFoCadastroCliForSimples(QWidget* pai = nullptr);
    ~TFoCadastroCliForSimples() override;

    TDMClifor& dm() { return *m_dm; }
    QPushButton* botao(const QString& texto) const;
    // The plain box of a Clifor field, or the bound box of a Clifor/Clifor2 field.
    QLineEdit* edit(const QString& campo) const;
    void mudaOrdem(const QString& ordem);
    void pesquisa(const QString& texto);
    void aplicaAtivos();

    QTabWidget* PageControl = nullptr;
    QTableView* Grade = nullptr;
    QComboBox* CbOrdem = nullptr;
    QCheckBox* CkAtivos = nullptr;
    QCheckBox* CkAtivo = nullptr;
    QLineEdit* EdClifor = nullptr;
    EstadoCadastroClifor estado;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ConsultarClick();
    void GravarClick();
    void CancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void montaLista();
    void montaDados();
    void carrega();
    TextosClifor textos() const;
    void mostraDados(bool grava);
    void mostraLista(int codigo);
    void recarrega();
    void abreDialogoPesquisa();

    TDMClifor* m_dm = nullptr;
    std::unique_ptr<TDMClifor> m_dmProprio;
    ModeloListaClifor* m_modelo = nullptr;
    QList<QPushButton*> m_botoes;
    QMap<QString, QLineEdit*> m_edits;     // plain boxes (CarregaCamposClifor)
    QMap<QString, QLineEdit*> m_ligados;   // Clifor fields written straight into the row
    QMap<QString, QLineEdit*> m_ligados2;  // Clifor2 fields
    QString m_ordem = QStringLiteral("Nome");
    bool m_mostrada = false;
};
