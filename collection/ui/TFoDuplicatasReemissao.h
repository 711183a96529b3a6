#pragma once
// "Duplicatas Para Reemissao": instruction records for single titles, queued into the running
// remittance before its own titles. Made once and kept; closing only hides it.

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPushButton;
class RemessaCobranca;

class TFoDuplicatasReemissao : public QDialog {
    Q_OBJECT
public:
    explicit TFoDuplicatasReemissao(QWidget* pai = nullptr);
    // The run whose "Grava" queues the instructions (until the window closes).
    void defineRemessa(RemessaCobranca* remessa) { m_remessa = remessa; }

    QLineEdit* meCod_CliR = nullptr;
    QLineEdit* meDupli_R = nullptr;
    QLineEdit* meData_EntR = nullptr;
    QLineEdit* meCod_OcoR = nullptr;
    QComboBox* ComboTipo = nullptr;
    QLineEdit* meValor = nullptr;
    QLineEdit* meData_Abat = nullptr;
    QPushButton* BtnRegrava = nullptr;
    QPushButton* BtnFinaliza = nullptr;

public slots:
    void BtnRegravaClick();
    void BtnFinalizaClick();

protected:
    void done(int r) override;

private:
    void ocorrenciaMudou();
    void tipoMudou();
    RemessaCobranca* m_remessa = nullptr;
};
