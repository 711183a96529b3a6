#pragma once
// "Etiquetas de Clientes em 2 Colunas" on sheets of labels: one window, registered as
// TfoEtiqCliVolbren (edition 132's sheet) and TfoEtiqCliUlmo (edition 174's).

#include "documents/mailing/EtiquetasFolha.h"

#include <QWidget>

class ModeloLinhasConsulta;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableView;

class JanelaEtiquetasFolha : public QWidget {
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

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    const LayoutFolhaEtiquetas& m_layout;
    FolhaEtiquetas m_folha;
    ModeloLinhasConsulta* m_modelo;
};
