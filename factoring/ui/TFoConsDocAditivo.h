#pragma once
// "Consulta Documentos de Aditivos": the titles of a due-date range with their aditivo, sacado
// and contratante, in one of three orders.

#include <QWidget>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QStackedWidget;
class QTableWidget;
class QGroupBox;

class TFoConsDocAditivo : public QWidget {
    Q_OBJECT
public:
    explicit TFoConsDocAditivo(QWidget* pai = nullptr);

    QStackedWidget* paginas = nullptr;  // "Seleção", "Consulta"
    QLineEdit* edVencIni = nullptr;
    QLineEdit* edVencFim = nullptr;
    QRadioButton *rbContratante = nullptr, *rbSacado = nullptr, *rbVencimento = nullptr;
    QRadioButton *rbAberto = nullptr, *rbPagos = nullptr, *rbTodas = nullptr;
    QGroupBox* gbPessoa = nullptr;
    QRadioButton *rbTodos = nullptr, *rbSelecionar = nullptr;
    QComboBox* cbPessoa = nullptr;
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;
    QTableWidget* grade = nullptr;
    QPushButton* BtnVoltar = nullptr;  // "Cancelar" of "Consulta"

public slots:
    void OkClick();
    void mudaOrdem();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool m_aberta = false;
};
