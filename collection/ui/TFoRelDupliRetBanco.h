#pragma once
// "Relacao de Duplicatas Retornadas do Banco": a bank return file listed.

#include <QWidget>
#include <functional>
#include <optional>

class QCheckBox;
class FormularioArquivoBanco;
class QComboBox;
class QLineEdit;
class QPushButton;

class TFoRelDupliRetBanco : public QWidget {
    Q_OBJECT
public:
    explicit TFoRelDupliRetBanco(QWidget* pai = nullptr);

    // The open dialog ("Abrir arquivo em", "*.RET"): the chosen path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai, const QString& proposto)>& DialogoAbrir();

    QComboBox* DBLookupComboBox1 = nullptr;  // "Cod. Banco"
    QLineEdit* meData_Ret = nullptr;         // "Data do Retorno"
    QLineEdit* meNome_Arq = nullptr;         // "Nome Arquivo"
    QCheckBox* cbNomeOcorrencias = nullptr;  // "Imprimir nome das ocorrencias"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void OkClick();
    void SugereNomeListagemRetorno();

protected:
    void showEvent(QShowEvent* e) override;

private:
    FormularioArquivoBanco* m_form = nullptr;
    QString m_pasta;  // of the last file opened
    bool m_aberta = false;
};
