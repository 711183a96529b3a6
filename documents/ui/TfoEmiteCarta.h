#pragma once
// "Emissão de Cartas": a customer, a template and a due-date range ("Seleção"), then the
// customer's titles, the notice level and the observations ("Documentos"), and the letter.

#include "documents/letters/Cartas.h"

#include <QWidget>
#include <memory>

class ModeloGradeTabela;
class ModeloLinhasConsulta;
class QComboBox;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QTableView;
class Tabela;

class TfoEmiteCarta : public QWidget {
    Q_OBJECT
public:
    explicit TfoEmiteCarta(QWidget* pai = nullptr);
    ~TfoEmiteCarta() override;

    QStackedWidget* paginas;  // "Seleção" and "Documentos"
    QTableView *grdClientes, *grdTitulos;
    QLineEdit *edCodigo, *edNome, *meDataIni, *meDataFim, *edObs1, *edObs2;
    QComboBox *cbCarta, *cbAviso;
    QPushButton *btOk, *btFechar, *btImprimir, *btCancelar;
    Tabela& clientes() { return *m_clifor; }

    void Button1Click();  // OK
    void Button3Click();  // Imprimir
    void Cancelar();

protected:
    bool eventFilter(QObject* o, QEvent* e) override;
    void closeEvent(QCloseEvent* e) override;

private:
    void carregaCartas();
    void posiciona(bool porNome);
    std::unique_ptr<Tabela> m_clifor;
    ModeloGradeTabela* m_modeloClientes;
    ModeloLinhasConsulta* m_modeloTitulos;
    QList<TituloCarta> m_titulos;
    QList<QPair<QString, QString>> m_cartas;  // description, text
};
