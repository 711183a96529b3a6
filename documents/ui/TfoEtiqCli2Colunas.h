#pragma once
// "Etiquetas de Clientes em 2 Colunas" and its small-stock twin: selections add labels to a
// pending list in memory; "Imprimir" prints it two labels a row (or one, on the small stock).

#include "documents/mailing/Etiquetas.h"

#include "documents/ui/ApoioCorrespondencia.h"

class ModeloLinhasConsulta;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTableView;

class JanelaEtiquetas2Colunas : public JanelaEntrada {
    Q_OBJECT
public:
    // `pequena`: the 70 x 23,8 mm stock (labels of 50 characters, one or two columns).
    JanelaEtiquetas2Colunas(bool pequena, QWidget* pai);

    QLineEdit *edNomeIni, *edNomeFim, *edCodigoIni, *edCodigoFim, *edEstado, *edVendIni, *edVendFim;
    QLineEdit* MaskEdit1 = nullptr;  // "Ultima compra" (large stock only)
    QSpinBox* seQtd;
    QRadioButton *rb1Coluna = nullptr, *rb2Colunas = nullptr;
    QPushButton *btOk, *btImprimir, *btFechar;
    QTableView* grade;
    const QList<DadosEtiqueta>& pendentes() const { return m_pendentes; }

    void OkClick();
    void ImprimirClick();

private:
    void mostraPendentes();
    bool m_pequena;
    QList<DadosEtiqueta> m_pendentes;
    ModeloLinhasConsulta* m_modelo;
};

class TfoEtiqCli2Colunas : public JanelaEtiquetas2Colunas {
    Q_OBJECT
public:
    explicit TfoEtiqCli2Colunas(QWidget* pai = nullptr);
};
