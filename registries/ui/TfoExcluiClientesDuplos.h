#pragma once
// Walks the names of the duplicate list; the clerk picks the registration that stays.

#include <QStringList>
#include <QWidget>

class QPushButton;
class QStandardItemModel;
class QTableView;

class TfoExcluiClientesDuplos : public QWidget {
    Q_OBJECT
public:
    explicit TfoExcluiClientesDuplos(QWidget* pai = nullptr);

    QTableView* Grade = nullptr;
    QPushButton* botao(const QString& texto) const;
    QString nomeAtual() const { return m_posicao < m_nomes.size() ? m_nomes.at(m_posicao) : QString(); }

public slots:
    void ProcessarClick();
    void ProximoClick();

private:
    void carregaGrade();

    QStringList m_nomes;
    int m_posicao = 0;
    QStandardItemModel* m_modelo = nullptr;
    QList<QPushButton*> m_botoes;
};
