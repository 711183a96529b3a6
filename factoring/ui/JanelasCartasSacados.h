/*
 * Declares the shared window and three registered subclasses, each of which only fixes a
 * PedidoCartas mode and an object name. The widget pointers are public, and those not built for
 * the mode stay null.
 */
#pragma once
// "Impressão de Cartas para Sacados": the three letter windows (by aditivo, by the edition
// menus' aditivo, by period) sharing one layout.

#include "factoring/CartasSacados.h"

#include <QWidget>

class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class JanelaCartasSacados : public QWidget {
    Q_OBJECT
public:
    JanelaCartasSacados(PedidoCartas::Tipo tipo, const QString& nomeObjeto);

    // Null in period mode; showEvent and pedido test this pointer to choose between the grid and
    // the date fields.
    QTableWidget* DBGridAditivo = nullptr;  // by aditivo
    QLineEdit* edDataIni = nullptr;         // by period
    QLineEdit* edDataFim = nullptr;
    QSpinBox* SpinEditQtdCop = nullptr;
    QTableWidget* DBGridSacado = nullptr;
    QPushButton* btSacados = nullptr;
    QPushButton* BtnOK = nullptr;
    QPushButton* BtnCancelar = nullptr;

public slots:
    void btSacadosClick();
    void BtnOKClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    bool pedido(PedidoCartas* p) const;
    void preencheAditivos();
    PedidoCartas::Tipo m_tipo;
    // Set on the first show so the aditivo grid is loaded once.
    bool m_aberta = false;
};

class TFoImprCartasSacados : public JanelaCartasSacados {
    Q_OBJECT
public:
    // The parent argument is ignored, so each of these windows is top-level.
    explicit TFoImprCartasSacados(QWidget* = nullptr) : JanelaCartasSacados(PedidoCartas::PorAditivo, QStringLiteral("FoImprCartasSacados")) {}
};
class TFoImprCartaSacado : public JanelaCartasSacados {
    Q_OBJECT
public:
    explicit TFoImprCartaSacado(QWidget* = nullptr) : JanelaCartasSacados(PedidoCartas::PorContrato, QStringLiteral("FoImprCartaSacado")) {}
};
class TFoImprCartaSacado2 : public JanelaCartasSacados {
    Q_OBJECT
public:
    explicit TFoImprCartaSacado2(QWidget* = nullptr) : JanelaCartasSacados(PedidoCartas::PorPeriodo, QStringLiteral("FoImprCartaSacado2")) {}
};
