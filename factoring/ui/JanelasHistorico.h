#pragma once
// "Relatório de Históricos de Contratantes" and "Relatório de Históricos de Sacados": the person
// (or "TODOS"), the order of the contratantes, a status text and the progress of the run.

#include "factoring/HistoricoFactoring.h"

#include <QWidget>

class BaseDados;
class RelatorioBandas;

class QComboBox;
class QLabel;
class QProgressBar;
class QPushButton;
class QRadioButton;

class JanelaHistorico : public QWidget {
    Q_OBJECT
public:
    QComboBox* cbPessoa = nullptr;
    QPushButton *btnImprimir = nullptr, *btnFechar = nullptr;
    QLabel* lbStatus = nullptr;
    QProgressBar* progresso = nullptr;
    void imprime();

protected:
    JanelaHistorico(bool contratante, QWidget* pai);
    bool m_contratante;
    QWidget* m_extra = nullptr;  // options between the list and the buttons
    void monta();
    void avanca(int feitos, int total);
    virtual std::unique_ptr<RelatorioBandas> relatorio(BaseDados& base, int codigo, const QDate& hoje,
                                                       const ProgressoHistorico& passo) = 0;
};

class TfoRelHistoricoContratantes : public JanelaHistorico {
    Q_OBJECT
public:
    explicit TfoRelHistoricoContratantes(QWidget* pai = nullptr);
    QRadioButton *rbRazaoSocial = nullptr, *rbMunicipio = nullptr;

protected:
    std::unique_ptr<RelatorioBandas> relatorio(BaseDados& base, int codigo, const QDate& hoje, const ProgressoHistorico& passo) override;
};

class TfoRelHistoricoSacados : public JanelaHistorico {
    Q_OBJECT
public:
    explicit TfoRelHistoricoSacados(QWidget* pai = nullptr);

protected:
    std::unique_ptr<RelatorioBandas> relatorio(BaseDados& base, int codigo, const QDate& hoje, const ProgressoHistorico& passo) override;
};
