#pragma once
// "Emissão de Etiquetas de Clientes em Atraso": customers with open titles due in a range.

#include <QList>
#include <QVariantMap>
#include "documents/ui/ApoioCorrespondencia.h"

class ModeloLinhasConsulta;
class QLineEdit;
class QPushButton;
class QTableView;

class TfoEtiqCliAtraso : public JanelaEntrada {
    Q_OBJECT
public:
    explicit TfoEtiqCliAtraso(QWidget* pai = nullptr);

    QLineEdit *meDataIni, *meDataFim, *Edit1, *Edit2;
    QPushButton *btOk, *btImprimir, *btFechar;
    QTableView* grade;
    const QList<QVariantMap>& selecao() const;

    void OkClick();
    void ImprimirClick();

private:
    ModeloLinhasConsulta* m_modelo;
    bool m_selecionou = false;
};
