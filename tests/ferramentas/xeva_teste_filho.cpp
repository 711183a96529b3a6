// A second workstation for the tests: posts records, holds a record lock or draws numbers,
// reporting each step on stdout so the test can act (or kill it) at a known point.
// The database is a company folder of an installation, on whichever backend it is set to:
//   grava   <instalacao> <pasta> <first> <count>   posts records, "ok <n>" after each post returned true
//   edita   <instalacao> <pasta> <codigo>          locks a record, "travado"; posts when stdin says "grava"
//   numeros <instalacao> <pasta> <count>           draws numbers from the counter, one per line
//   duplicata <instalacao> <pasta> <numero> <para|segue>  "Gravar" of a new title in the title
//                                                  registry: "para" says "meio" inside its
//                                                  transaction and waits there; "segue" says
//                                                  "gravado" after the commit and waits

#include "TabelaTeste.h"
#include "core/BaseDados.h"
#include "core/Instalacao.h"
#include "core/Tabela.h"
#include "core/DadosSessao.h"
#include "titles/CadastroDuplicatas.h"

#include <QCoreApplication>
#include <QTextStream>
#include <cstdio>
#include <iostream>
#include <string>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QStringList a = app.arguments();
    if (a.size() < 4)
        return 2;
    Instalacao::defineDiretorio(a[2]);
    const QString pasta = a[3];
    a.removeAt(2);  // the rest keeps its positions: a[2] is the folder
    BaseDados base;
    QString erro;
    if (!base.abrePasta(pasta, &erro)) {
        std::fprintf(stderr, "%s\n", qPrintable(erro));
        return 3;
    }
    const QString cmd = a[1];
    if (cmd == QLatin1String("grava") && a.size() >= 5) {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        if (!t.abre(&erro))
            return 4;
        const int ini = a[3].toInt(), n = a[4].toInt();
        for (int i = ini; i < ini + n; ++i) {
            t.insere();
            t.defineValor(QStringLiteral("Filial"), 1);
            t.defineValor(QStringLiteral("Codigo"), QString::number(i).rightJustified(8, QLatin1Char('0')));
            t.defineValor(QStringLiteral("Nome"), QStringLiteral("Registro %1").arg(i));
            t.defineValor(QStringLiteral("Valor"), i * 1.25);
            if (!t.grava(&erro)) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 5;
            }
            std::printf("ok %d\n", i);
            std::fflush(stdout);
        }
        return 0;
    }
    if (cmd == QLatin1String("edita") && a.size() >= 4) {
        Tabela t(base, QStringLiteral("Movto.DB"), DeclaracaoTeste());
        if (!t.abre(&erro) || !t.procuraChave({1, a[3]}) || !t.edita(&erro)) {
            std::printf("falhou %s\n", qPrintable(erro));
            std::fflush(stdout);
            return 6;
        }
        std::printf("travado\n");
        std::fflush(stdout);
        std::string linha;
        while (std::getline(std::cin, linha)) {
            if (linha == "grava") {
                t.defineValor(QStringLiteral("Nome"), QStringLiteral("Alterado pelo filho"));
                std::printf(t.grava(&erro) ? "gravado\n" : "erro\n");
                std::fflush(stdout);
            }
        }
        return 0;
    }
    if (cmd == QLatin1String("numeros") && a.size() >= 4) {
        const int n = a[3].toInt();
        for (int i = 0; i < n; ++i) {
            const qint64 v = base.proximoNumero(QStringLiteral("Contador"), {QStringLiteral("Filial")}, {1},
                                                QStringLiteral("Numero"), &erro);
            if (v < 0) {
                std::fprintf(stderr, "%s\n", qPrintable(erro));
                return 7;
            }
            std::printf("%lld\n", static_cast<long long>(v));
        }
        std::fflush(stdout);
        return 0;
    }
    if (cmd == QLatin1String("duplicata") && a.size() >= 5) {
        if (!BaseDados::Norvel().abrePasta(pasta, &erro))
            return 3;
        DadosSessao sessao;
        DadosSessao::defineAtual(&sessao);
        sessao.CodigoFilial = 1;
        sessao.SistemaAtual = QStringLiteral("0");
        sessao.CodigoUsuario = QStringLiteral("FILHO");
        auto espera = [] {
            std::string linha;
            while (std::getline(std::cin, linha)) {
            }
        };
        CadastroDuplicatas cad(BaseDados::Norvel());
        InclusaoDuplicata d;
        d.codClifor = 10;
        d.dataEnt = QDate(2026, 1, 5);
        d.duplicata = a[3];
        if (!cad.incluir(d))
            return 8;
        Tabela& t = cad.titulos();
        t.defineValor(QStringLiteral("VALOR"), 150.0);
        t.defineValor(QStringLiteral("DATA_VEN"), QDate(2026, 2, 5));
        t.defineValor(QStringLiteral("TDoc_Cod"), 1);
        t.defineValor(QStringLiteral("Cod_Banco"), 1);
        cad.saiVencimento();
        cad.observacao = QStringLiteral("Observação do filho");
        if (a[4] == QLatin1String("para"))
            cad.duranteGravacao = [&] {
                std::printf("meio\n");
                std::fflush(stdout);
                espera();
            };
        if (!cad.gravar())
            return 9;
        std::printf("gravado\n");
        std::fflush(stdout);
        espera();
        return 0;
    }
    return 2;
}
