#pragma once
// "Baixa automatica cheque custodia": the bank's file of cleared custody cheques settled.

#include <QWidget>
#include <functional>
#include <optional>

class QLineEdit;
class QPushButton;

class TFoBaixaRetChequeCustodia : public QWidget {
    Q_OBJECT
public:
    explicit TFoBaixaRetChequeCustodia(QWidget* pai = nullptr);

    // "Localizar": the chosen path, nothing on Cancel. Tests replace it.
    static std::function<std::optional<QString>(QWidget* pai)>& DialogoLocalizar();

    QLineEdit* meNome_Arq = nullptr;    // "Nome Arquivo"
    QPushButton* BtnLocalizar = nullptr;
    QLineEdit* edCodHisto = nullptr;    // "Cod. historico baixa"
    QLineEdit* meCod_Contra = nullptr;  // "Cod. contrapartida"
    QPushButton* BtnOk = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void OkClick();
    void SaiHistorico();
};
