// The start-up benchmark's floor: Qt alone, the same style and a hidden window with a grid and
// two buttons, then the figures of bench_partida's child.

#include "MedidaPartida.h"

#include <QApplication>
#include <QDialog>
#include <QHBoxLayout>
#include <QPushButton>
#include <QStyleFactory>
#include <QTableView>
#include <QVBoxLayout>
#include <cstdio>

int main(int argc, char** argv)
{
    const double tMain = agora();
    const long fMain = faltas();
    const int libsMain = bibliotecas();
    QApplication app(argc, argv);
    QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const double tApp = agora();
    QDialog janela;
    auto* v = new QVBoxLayout(&janela);
    v->addWidget(new QTableView(&janela));
    auto* botoes = new QHBoxLayout;
    botoes->addWidget(new QPushButton(QStringLiteral("OK"), &janela));
    botoes->addWidget(new QPushButton(QStringLiteral("Sair"), &janela));
    v->addLayout(botoes);
    janela.setFixedSize(443, 318);
    const double tPronta = agora();
    std::printf("%.6f %.6f %.6f %ld %ld %d %d\n", tMain, tApp, tPronta, fMain, faltas(), libsMain, bibliotecas());
    return 0;
}
