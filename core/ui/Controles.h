#pragma once
// Pieces every registry and list window builds the same way.

#include <QAbstractItemView>
#include <QHBoxLayout>
#include <QList>
#include <QPair>
#include <QPushButton>
#include <QTableView>

// A read-only grid of whole or single cells, one line per row, no row header.
QTableView* CriaGradeLeitura(QWidget* pai, QAbstractItemModel* modelo,
                             QAbstractItemView::SelectionBehavior selecao = QAbstractItemView::SelectRows);

// The button row of a registry window: its action buttons, then "Fechar" at the right.
// Every button (Fechar too) goes into `botoes`; Enter presses the focused one.
// The button whose caption is `texto` (tests and windows find buttons by caption).
QPushButton* BotaoPorTexto(const QList<QPushButton*>& botoes, const QString& texto);
// Tab goes from each widget to the next, in the order given.
void EncadeiaTab(const QList<QPushButton*>& botoes);

template <class Janela>
QHBoxLayout* CriaBotoesCadastro(Janela* janela, const QList<QPair<QString, void (Janela::*)()>>& acoes,
                                QList<QPushButton*>& botoes)
{
    auto* linha = new QHBoxLayout;
    for (const auto& a : acoes) {
        auto* b = new QPushButton(a.first, janela);
        QObject::connect(b, &QPushButton::clicked, janela, a.second);
        linha->addWidget(b);
        botoes << b;
    }
    auto* fechar = new QPushButton(QStringLiteral("Fechar"), janela);
    QObject::connect(fechar, &QPushButton::clicked, janela, &QWidget::close);
    linha->addStretch();
    linha->addWidget(fechar);
    botoes << fechar;
    for (QPushButton* b : botoes)
        b->setAutoDefault(true);
    return linha;
}
