#pragma once
// Shared by the document tests: a company with a print port file, and the printed page read back.

#include "EmpresaTeste.h"
#include "core/Configuracao.h"
#include "core/Impressao.h"

#include <QFile>
#include <QStringList>

class DocumentoTeste : public EmpresaTeste {
protected:
    void SetUp() override
    {
        EmpresaTeste::SetUp();
        ReiniciaImpressao();
        LimpaCacheParametros();
        porta = inst.arquivo(QStringLiteral("porta.prn"));
        inst.sessao.PortaImpressao = porta;
        Impressao().DestinoImpressao = 'I';
        Impressao().TipoImpressao = 'T';
    }
    void TearDown() override
    {
        ReiniciaImpressao();
        LimpaCacheParametros();
    }
    void parametro(int filial, const char* nome, const QString& valor)
    {
        GravaLinha(*base, "ParametrosEmpresa", {{"Filial", filial}, {"NomeParametro", nome}, {"ValorStr", valor}});
        LimpaCacheParametros();
    }
    QByteArray bytes() const
    {
        QFile f(porta);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // The printed lines without control bytes, trailing blanks and empty last lines dropped.
    QStringList linhas() const
    {
        QStringList r = TextoVisualizacao(bytes()).split(QLatin1Char('\n'));
        for (QString& l : r) {
            l.remove(QLatin1Char('\r'));
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        }
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }
    void apaga() { QFile::remove(porta); }
    int linhasImpressas() const { return static_cast<int>(bytes().count("\r\n")); }

    QString porta;
};

// A page the test builds from the layout's positions: texts placed at (line, column).
class PaginaEsperada {
public:
    explicit PaginaEsperada(int linhas, int colunas) : m_l(linhas, QString(colunas, QLatin1Char(' '))), m_c(colunas) {}
    PaginaEsperada& em(int linha, int coluna, const QString& t)
    {
        QString& l = m_l[linha - 1];
        for (int i = 0; i < t.size() && coluna - 1 + i < m_c; ++i)
            l[coluna - 1 + i] = t[i];
        return *this;
    }
    QStringList linhas() const
    {
        QStringList r = m_l;
        for (QString& l : r)
            while (l.endsWith(QLatin1Char(' ')))
                l.chop(1);
        while (!r.isEmpty() && r.last().isEmpty())
            r.removeLast();
        return r;
    }

private:
    QStringList m_l;
    int m_c;
};
