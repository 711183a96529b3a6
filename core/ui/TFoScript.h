#pragma once
// "Norvel - Script's de atualização da base de dados :": the update scripts with their status;
// "Rodar Script's" runs the pending and failed ones. Opened only by VerificaScripts, as the
// mandatory run: it can only be left once the run is over. The rules live in core/ScriptsSql.h.

#include "core/ScriptsSql.h"

#include <QDialog>

class QLabel;
class QMenu;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;

class TFoScript : public QDialog {
    Q_OBJECT
public:
    explicit TFoScript(QWidget* pai = nullptr);

    ListaScripts& lista() { return m_lista; }
    QTableWidget* grade() const { return m_grade; }
    QPlainTextEdit* memoScript() const { return m_script; }
    QPlainTextEdit* memoResposta() const { return m_resposta; }
    QProgressBar* progresso() const { return m_progresso; }
    QPushButton* botaoRodar() const { return m_rodar; }
    QPushButton* botaoFechar() const { return m_fechar; }
    QMenu* menuGrade() const { return m_menu; }

public slots:
    void RodarScriptsClick();
    void MarcarNaoRodadoClick();
    void reject() override;

private:
    void preencheGrade();
    void mostraLinha(int linha);
    void mostraAtual();

    ListaScripts m_lista;
    QTableWidget* m_grade = nullptr;
    QPlainTextEdit* m_script = nullptr;
    QPlainTextEdit* m_resposta = nullptr;
    QProgressBar* m_progresso = nullptr;
    QPushButton* m_rodar = nullptr;
    QPushButton* m_marcaOk = nullptr;
    QPushButton* m_rodarSelecionado = nullptr;
    QPushButton* m_fechar = nullptr;
    QMenu* m_menu = nullptr;
};
