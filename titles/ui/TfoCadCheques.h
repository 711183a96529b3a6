#pragma once
// "Cadastro de cheques": the cheques the branch issues to pay its suppliers. Page "Lista" with the
// "Em aberto" total, page "Cadastro" with the cheque, its payee and "Imprimir o cheque".

#include "core/Tabela.h"

#include <QDate>
#include <QWidget>
#include <memory>

class ModeloLinhasCheque;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTabWidget;
class QTableView;

class TfoCadCheques : public QWidget {
    Q_OBJECT
public:
    explicit TfoCadCheques(QWidget* pai = nullptr);
    ~TfoCadCheques() override;

    QTabWidget* paginas() const { return m_paginas; }
    QTableView* grade() const { return m_grade; }
    ModeloLinhasCheque* modelo() const { return m_modelo; }
    QLabel* emAberto() const { return m_emAberto; }
    QLineEdit* campo(const QString& nome) const { return m_campos.value(nome); }
    QComboBox* banco() const { return m_banco; }
    QComboBox* beneficiado() const { return m_beneficiado; }
    QCheckBox* compensado() const { return m_compensado; }
    QCheckBox* imprimirCheque() const { return m_imprimir; }
    QPushButton* botao(const QString& texto) const;

public slots:
    void IncluirClick();
    void AlterarClick();
    void ExcluirClick();
    void GravarClick();
    void CancelarClick();

protected:
    void showEvent(QShowEvent* e) override;
    void closeEvent(QCloseEvent* e) override;
    bool eventFilter(QObject* alvo, QEvent* e) override;

private:
    void recarrega();
    void mostraLista();
    void mostraCadastro();
    bool procuraLinhaAtual();
    void preencheCadastro();

    std::unique_ptr<Tabela> m_cheque;
    QTabWidget* m_paginas = nullptr;
    QTableView* m_grade = nullptr;
    ModeloLinhasCheque* m_modelo = nullptr;
    QLabel* m_emAberto = nullptr;
    QComboBox* m_banco = nullptr;
    QComboBox* m_beneficiado = nullptr;
    QCheckBox* m_compensado = nullptr;
    QCheckBox* m_imprimir = nullptr;
    QHash<QString, QLineEdit*> m_campos;
    QList<QPushButton*> m_botoes;
    bool m_aberta = false;
    bool m_incluindo = false;
    // Defaults of the next new cheque: the last saved bank, account and date.
    int m_bancoPadrao = 0;
    QString m_contaPadrao;
    QDate m_emissaoPadrao = QDate::currentDate();
};
