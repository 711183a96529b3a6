#pragma once
// What the listing tests share: a line built from texts at columns, the lines of a print file,
// and a fixture with the engine printing to a file of the installation at a fixed clock.

#include "EmpresaTeste.h"
#include "core/Impressao.h"

#include <QFile>
#include <initializer_list>
#include <utility>

// A line with each text at its column (1-based), trailing blanks removed.
inline QString LinhaColunas(std::initializer_list<std::pair<int, const char*>> textos)
{
    QString l;
    for (const auto& [coluna, texto] : textos) {
        const QString t = QString::fromUtf8(texto);
        if (l.size() < coluna - 1)
            l += QString(coluna - 1 - l.size(), QLatin1Char(' '));
        l = l.left(coluna - 1) + t + l.mid(coluna - 1 + t.size());
    }
    while (l.endsWith(QLatin1Char(' ')))
        l.chop(1);
    return l;
}

// The lines of a print file as printed, trailing blanks removed.
inline QStringList LinhasImpressas(const QString& arquivo)
{
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList l = TextoVisualizacao(f.readAll()).split(QLatin1Char('\n'));
    for (QString& x : l)
        while (x.endsWith(QLatin1Char(' ')) || x.endsWith(QLatin1Char('\r')))
            x.chop(1);
    return l;
}

// The engine printing text pages of 66 lines to the installation's file "porta.prn" (returned)
// at 14/12/2026 10:00, the receivables system of branch `nomeFilial`.
inline QString ImprimeEmArquivoTeste(InstalacaoTeste& inst, const QString& nomeFilial)
{
    ReiniciaImpressao();
    const QString porta = inst.arquivo(QStringLiteral("porta.prn"));
    inst.sessao.PortaImpressao = porta;
    inst.sessao.NomeFilial = nomeFilial;
    inst.sessao.TituloSistema = QStringLiteral("CONTAS A RECEBER");
    inst.sessao.SistemaAtual = QStringLiteral("0");
    Impressao().DestinoImpressao = 'I';
    Impressao().TipoImpressao = 'T';
    Impressao().PrefixoImpressao.clear();
    Impressao().LinhasPorPagina = 66;
    DefineRelogioImpressao([] { return QDateTime(QDate(2026, 12, 14), QTime(10, 0, 0)); });
    return porta;
}

inline void EncerraImpressaoTeste()
{
    DefineRelogioImpressao(nullptr);
    ReiniciaImpressao();
}

class ListagemTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        porta = ImprimeEmArquivoTeste(inst, QStringLiteral("LOJA"));
    }
    void TearDown() override { EncerraImpressaoTeste(); }
    QStringList paginas() const { return LinhasImpressas(porta); }
    // The lines from `primeira` (1-based) on equal `esperado`.
    static void confere(const QStringList& p, int primeira, const QStringList& esperado)
    {
        for (int i = 0; i < esperado.size(); ++i)
            EXPECT_EQ(p.value(primeira - 1 + i).toStdString(), esperado[i].toStdString()) << "linha " << primeira + i;
    }

    QString porta;
};
