#pragma once
// The settlement page's boxes both settlement windows share: the code fields with their lists,
// and the dates, history, value, accounts, bank, cheque and operator of one settlement.

#include "titles/BaixaDuplicata.h"

#include <QVariantList>
#include <QWidget>
#include <optional>

class QComboBox;
class QDateEdit;
class QFormLayout;
class QLabel;
class QLineEdit;
class QStandardItem;
class BaseDados;
struct RecebimentoJuros;

// A code field with its list beside it (the list shows the names); both stay in step.
class CampoCodigoBaixa : public QWidget {
public:
    explicit CampoCodigoBaixa(QWidget* pai);
    void preenche(BaseDados& base, const QString& sql, const QVariantList& valores);
    int valor() const;
    void defineValor(int v);
    void habilita(bool h);
    QLineEdit* codigo;
    QComboBox* lista;
};

struct CamposBaixa {
    QDateEdit* edtDataPag;
    QDateEdit* edtDataCon;
    CampoCodigoBaixa* cmpHistorico;
    QLineEdit* edtValor;
    CampoCodigoBaixa* cmpFluxo;
    CampoCodigoBaixa* cmpHistCaixa;
    CampoCodigoBaixa* cmpContraFluxo;
    CampoCodigoBaixa* cmpContabil;
    CampoCodigoBaixa* cmpBanco;
    QLineEdit* edtCheque;
    CampoCodigoBaixa* cmpOperador;

protected:
    // Creates the shared boxes on `pai`.
    void criaCampos(QWidget* pai);
    // Their rows in `f`, from "Data da Baixa" (with "Data Contabil") to "Operador".
    void linhasCampos(QFormLayout* f, QWidget* pai);
    // The settlement into the shared boxes; the value box is left open for typing.
    void mostraCampos(const DadosBaixa& d);
    // The shared boxes into `d`.
    void leCampos(DadosBaixa& d) const;
};

// An amount box (right-aligned) and a date box (dd/MM/yyyy with its calendar) of the settlement pages.
QLineEdit* CampoValorBaixa(QWidget* pai, bool leitura = false);
QDateEdit* CampoDataBaixa(QWidget* pai);
// A framed, right-aligned box for one of the totals beside the title grid.
QLabel* RotuloTotalBaixa(QWidget* pai);
// A read-only grid cell, right-aligned for numbers.
QStandardItem* CelulaBaixa(const QString& texto, bool direita = false);

// The interest dialog of a late title over `valor`; empty when closed otherwise than by "OK" or "Sem Juros".
std::optional<RecebimentoJuros> PedeJurosBaixa(QWidget* pai, const DadosBaixa& d, Dinheiro valor, int diasTitulo,
                                               double taxaMensal, int edicao);
