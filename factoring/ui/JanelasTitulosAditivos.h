#pragma once
// "Relação de Títulos de Aditivos" with its report form, and "Relação de Títulos por
// Contratante".

#include "factoring/TitulosDeAditivos.h"

#include <QObject>
#include <QWidget>
#include <memory>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class RelatorioBandas;

// The report form: made at program start, it keeps the last report built and shows its preview.
class TFoQRTitulosDeAditivos : public QObject {
    Q_OBJECT
public:
    explicit TFoQRTitulosDeAditivos(QObject* pai = nullptr);
    ~TFoQRTitulosDeAditivos() override;
    // Builds the report of these rows and shows the preview.
    void visualiza(OrdemTitulosAditivos ordem, const QList<QVariantMap>& registros);
    RelatorioBandas* relatorio() const { return m_relatorio.get(); }

private:
    std::unique_ptr<RelatorioBandas> m_relatorio;
};

class TFoTitulosdeAditivos : public QWidget {
    Q_OBJECT
public:
    explicit TFoTitulosdeAditivos(QWidget* pai = nullptr);
    QLineEdit *edDataIni, *edDataFim, *edValor;
    QLabel *lbDataIni, *lbDataFim;
    QComboBox *cbOrdem, *cbPosicao, *cbPessoas;
    QGroupBox* gbPessoa;
    QRadioButton *rbTodos, *rbSelecionar;
    QPushButton *btnOk, *btnFechar;
    void ok();
    // The choices on screen (false with the message shown when a date or the amount is bad).
    bool filtro(FiltroTitulosAditivos* f);

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    void trocaOrdem();
    QList<int> m_codigos;
};

class TFoTitulosPorContratante : public QWidget {
    Q_OBJECT
public:
    explicit TFoTitulosPorContratante(QWidget* pai = nullptr);
    QLineEdit *edVencIni, *edVencFim, *edEmiIni, *edEmiFim, *edPagIni, *edPagFim;
    QComboBox *cbPosicao, *cbContratantes;
    QRadioButton *rbTodos, *rbSelecionar;
    QCheckBox *ckObservacoes, *ckEndereco;
    QPushButton *btnImprimir, *btnFechar;
    void imprime();

protected:
    void closeEvent(QCloseEvent* e) override;

private:
    QList<int> m_codigos;
};
