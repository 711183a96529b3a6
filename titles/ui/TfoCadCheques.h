#pragma once
// "Cadastro de cheques": the cheques the branch issues to pay its suppliers. Page "Lista" with the
// "Em aberto" total, page "Cadastro" with the cheque, its payee and "Imprimir o cheque".

#include "titles/ui/JanelaCheques.h"

#include <QDate>

class QCheckBox;
class QLabel;

class TfoCadCheques : public JanelaCheques {
    Q_OBJECT
public:
    explicit TfoCadCheques(QWidget* pai = nullptr);
    ~TfoCadCheques() override;

    QLabel* emAberto() const { return m_emAberto; }
    QComboBox* beneficiado() const { return m_clifor; }
    QCheckBox* compensado() const { return m_compensado; }
    QCheckBox* imprimirCheque() const { return m_imprimir; }

    void GravarClick() override;


protected:
    void recarrega() override;
    void preencheCadastro(bool incluindo) override;
    void defineNovo(Tabela& t) override;
    QString textoBanco(const QString& abrev, int codigo) const override;
    void abreLista() override;

private:
    QLabel* m_emAberto = nullptr;
    QCheckBox* m_compensado = nullptr;
    QCheckBox* m_imprimir = nullptr;
    bool m_incluindo = false;
    // Defaults of the next new cheque: the last saved bank, account and date.
    int m_bancoPadrao = 0;
    QString m_contaPadrao;
    QDate m_emissaoPadrao = QDate::currentDate();
};
