#pragma once
// "Etiquetas de Clientes em 2 Colunas" on sheets of labels: one window, registered as
// TfoEtiqCliVolbren (edition 132's sheet) and TfoEtiqCliUlmo (edition 174's).

#include "documents/mailing/EtiquetasFolha.h"

#include "documents/ui/ApoioCorrespondencia.h"

class ModeloLinhasConsulta;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

class JanelaEtiquetasFolha : public JanelaEntrada {
    Q_OBJECT
public:
    JanelaEtiquetasFolha(const QString& classe, const LayoutFolhaEtiquetas& layout, QWidget* pai = nullptr);

    QLineEdit *edNomeIni, *edNomeFim, *Edit1, *Edit2, *Edit3;
    QSpinBox* seQtd;
    QPushButton *btOk, *btImprimir, *btnCancelar;
    QTableView* grade;
    const FolhaEtiquetas& folha() const { return m_folha; }

    void btOkClick();
    void btImprimirClick();

private:
    const LayoutFolhaEtiquetas& m_layout;
    FolhaEtiquetas m_folha;
    ModeloLinhasConsulta* m_modelo;
};
