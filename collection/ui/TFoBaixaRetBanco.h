#pragma once
// "Baixa Automatica Retorno Banco": a bank return file settled title by title.

#include <QWidget>
#include <functional>
#include <optional>

class FormularioArquivoBanco;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;

class TFoBaixaRetBanco : public QWidget {
    Q_OBJECT
public:
    explicit TFoBaixaRetBanco(QWidget* pai = nullptr);

    // "Localizar": the chosen path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai)>& DialogoLocalizar();

    QComboBox* DBLookupComboBox1 = nullptr;  // "Cod. Banco"
    QLineEdit* meData_Baixa = nullptr;       // "Data da Baixa"
    QLineEdit* meNome_Arq = nullptr;         // "Nome Arquivo"
    QPushButton* BtnLocalizar = nullptr;
    QLineEdit* edContrapartida = nullptr;    // "Cod. Contrapartida"
    QLabel* lbContrapartida = nullptr;
    QLineEdit* edPartida = nullptr;          // "Cod. Partida"
    QLabel* lbPartida = nullptr;
    QLineEdit* edHistorico = nullptr;        // "Histórico": only with ContrapartidaTotalRetorno
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void OkClick();
    void SugereNomeRetorno();

protected:
    void showEvent(QShowEvent* e) override;
    bool eventFilter(QObject* o, QEvent* e) override;

private:
    FormularioArquivoBanco* m_form = nullptr;
    bool m_aberta = false;
};
