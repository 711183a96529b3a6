#pragma once
// "Norvel - Ler Titulos Contratante - Sistema Web :": the contratante's titles in the web
// database, listed by due dates, corrected or deleted there, and handed to the import.

#include "factoring/ImportaWeb.h"

#include <QDialog>
#include <memory>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QMenu;
class QPushButton;
class QTableWidget;
class QToolButton;

class TFormCadAdit_ImpWeb : public QDialog {
    Q_OBJECT
public:
    // `porImportacao`: opened by the import, the contratante fixed and "Importar" enabled.
    explicit TFormCadAdit_ImpWeb(int contratante = 0, bool porImportacao = false, QWidget* pai = nullptr);
    ~TFormCadAdit_ImpWeb() override;

    QGroupBox* painelConsulta;
    QLineEdit *edVencIni, *edVencFim, *edContratante;
    QToolButton* btnContratante;
    QCheckBox* ckListarContratados;
    QPushButton* btnConsultar;
    QTableWidget* grade;
    QGroupBox* painelEdicao;
    QLineEdit *edValor, *edObs1, *edObs2, *edContrato, *edDataContrato, *edDuplicata, *edDataEntrada, *edVencimento,
        *edEmissao;
    QPushButton *btnGravar, *btnCancelar, *btnAlterar, *btnExcluir, *btnImportar, *btnFechar;
    QMenu* menuGrade;

    void consultar();
    void alterar();
    void gravar();
    void cancelar();
    void excluir();
    void consultaCadastral();

    // The titles listed (for the import).
    const QList<TituloWeb>& titulos() const { return m_titulos; }

protected:
    void done(int r) override;

private:
    // The query panel's filter; nothing after its message.
    std::optional<FiltroWeb> filtro();
    void mostraLista(const QString& duplicataAtual = {});
    void modoEdicao(bool editando);
    void mostraTituloAtual();
    const TituloWeb* atual() const;
    QString linhaLog(const TituloWeb& t) const;

    std::unique_ptr<ConexaoWeb> m_conexao;
    QList<TituloWeb> m_titulos;
    int m_colunaOrdem = -1;
    bool m_salvaColunas = true;
    bool m_porImportacao = false;
};

// The window as the import opens it: the titles listed when closed by "Importar", nothing by
// "Fechar".
std::optional<QList<TituloWeb>> AbreJanelaImportaWeb(QWidget* pai, int contratante);
