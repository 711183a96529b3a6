#pragma once
// What the small title queries and the title utilities share: their boxes, buttons and grids,
// the period typed in two dates, the settlements grid of a title and the list of units a move
// left behind.

#include "titles/ChaveDuplicata.h"

#include <QDate>
#include <QWidget>

class BaseDados;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableView;
class ModeloLinhasConsulta;

class JanelaConsultaTitulos : public QWidget {
    Q_OBJECT
public:
    explicit JanelaConsultaTitulos(QWidget* pai = nullptr);

    QLineEdit *edtDe = nullptr, *edtAte = nullptr, *edtCodigo = nullptr, *edtTotal = nullptr, *edtPago = nullptr,
              *edtSaldo = nullptr, *edtData = nullptr, *edtPasta = nullptr, *edtN = nullptr;
    QComboBox *cbxPrimeiro = nullptr, *cbxUltimo = nullptr, *cbxTipo = nullptr;
    QCheckBox *chkVendedores = nullptr, *chkSaldo = nullptr;
    QPushButton *btnOk = nullptr, *btnFechar = nullptr, *btnProxima = nullptr;
    QProgressBar* progresso = nullptr;
    QLabel *lblEtapa = nullptr, *lblStatus = nullptr;
    QTableView *grade = nullptr, *grdBaixas = nullptr;
    ModeloLinhasConsulta *modelo = nullptr, *baixas = nullptr;

    // The window's run ("OK", "Iniciar", "Atualizar").
    virtual bool executa() = 0;

protected:
    // The two dates typed; false (with the date message) when one is not a date.
    bool lePeriodo(QDate* de, QDate* ate) const;
    // A row with these widgets pushed to the right (buttons, a total).
    static QHBoxLayout* linhaADireita(const QList<QWidget*>& itens);
    // Tells which units a move left where they were.
    static void avisaNaoMovidas(const QStringList& nao);
};

// The settlements grid of the title lists ("Data Pagto.", "Seq." ...) and its rows for a title.
ModeloLinhasConsulta* ModeloBaixasConsulta(QObject* pai);
void MostraBaixasDoTitulo(ModeloLinhasConsulta* modelo, BaseDados& base, const ChaveDuplicata& titulo);
