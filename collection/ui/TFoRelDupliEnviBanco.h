#pragma once
// "Relacao de Duplicatas Enviadas ao  Banco": a remittance file read back and listed.

#include <QWidget>
#include <functional>
#include <optional>

class FormularioArquivoBanco;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFoRelDupliEnviBanco : public QWidget {
    Q_OBJECT
public:
    explicit TFoRelDupliEnviBanco(QWidget* pai = nullptr);

    // The open dialog ("Abrir arquivo em"): the chosen path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai, const QString& proposto)>& DialogoAbrir();

    QComboBox* DBLookupComboBox1 = nullptr;  // "Cod. Banco"
    QLineEdit* meData_Grav = nullptr;        // "Data da Baixa"
    QLineEdit* meNome_Arq = nullptr;         // "Nome Arquivo"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void OkClick();
    void SugereNomeListagemRemessa();

protected:
    void showEvent(QShowEvent* e) override;

private:
    FormularioArquivoBanco* m_form = nullptr;
    bool m_aberta = false;
};
