#pragma once
// Listings of the customer/supplier register of the current branch: the complete and the simple
// register, customers by city, by trade name and by birthday.

#include "core/RelatorioTexto.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>
#include <memory>

class BaseDados;

enum class SituacaoCadastro { Ativos, Inativos, Todos };

// The rows of a statement over the register, keyed by column name in upper case; false after
// the message of a failed read.
bool LeLinhasCadastro(BaseDados& base, const QStringList& tabelas, const QString& sql, const QVariantList& valores,
                      QList<QVariantMap>* linhas);

// A range end as a bound value: an empty text compares as "", never as NULL.
QVariant TextoFiltro(const QString& t);

struct ParametrosCadastroCompleto {
    enum class Ordem { Nenhuma, Alfabetica, Codigo } ordem = Ordem::Alfabetica;
    QString nomeInicial = QString(22, QLatin1Char('A')), nomeFinal = QString(25, QLatin1Char('Z'));
    qint64 codigoInicial = 0, codigoFinal = 999999;
    bool inativos = true;
};

// "Relatorio do Cadastro - Completo" (TFoRelCadCliFor): five lines per record.
class RelCadCliFor : public RelatorioTexto {
public:
    RelCadCliFor(BaseDados& base, const ParametrosCadastroCompleto& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosCadastroCompleto m_p;
    QList<QVariantMap> m_linhas;
};

struct ParametrosCadastroSimples {
    // "Alfabetica", "Codigo", "Vendedor/Nome", "Vendedor/Cidade/Nome", "Vendedor/Fantasia",
    // "Vendedor/Cidade/Bairro/Nome"; -1: none chosen.
    int ordem = 0;
    QString nomeInicial, nomeFinal = QString(27, QLatin1Char('z'));
    qint64 codigoInicial = 0, codigoFinal = 999999, vendedorInicial = 0, vendedorFinal = 999999;
    QString pracaInicial, pracaFinal = QString(27, QLatin1Char('z'));
    QString estado;
    SituacaoCadastro situacao = SituacaoCadastro::Todos;
    bool telefones = false, ipiSuspenso = false, encadernacao = false, email = false;
    int paginaInicial = 1;
    QDate dataPagto;  // invalid: no payment filter
};
QStringList OrdensCadastroSimples();

// "Relatorio do Cadastro - Simples" (TFoRelCadCliForSimples): sheets numbered from "Pág.Inicial".
class RelCadCliForSimples : public RelatorioTexto {
public:
    RelCadCliForSimples(BaseDados& base, const ParametrosCadastroSimples& p);

protected:
    bool prepara() override;
    int colunasPagina() const override;
    void cabecalho() override;
    void colunas() override;
    void corpo() override;

private:
    bool porVendedor() const { return m_p.ordem >= 2; }
    bool porFantasia() const { return m_p.ordem == 4; }
    BaseDados& m_base;
    ParametrosCadastroSimples m_p;
    QList<QVariantMap> m_linhas;
    qint64 m_vendedor = 0;  // of the record about to print
};

// Code, city and name ranges and the state of the listings by city.
struct FaixasCadastro {
    qint64 codigoInicial = 0, codigoFinal = 999999;
    QString cidadeInicial, cidadeFinal = QString(31, QLatin1Char('z'));
    QString nomeInicial, nomeFinal = QString(27, QLatin1Char('z'));
    QString estado;
};

struct ParametrosClientesCidade : FaixasCadastro {
    bool inativos = true, separaEstado = false;
    QStringList cidades;  // empty: every city
};
// The distinct cities of the whole register, in order.
QStringList CidadesDoCadastro(BaseDados& base);
// The cities that restrict the listing: none when none or all of them were chosen.
QStringList CidadesDoFiltro(const QStringList& escolhidas, int totalCidades);

// "Clientes por Cidade" (TfoRelClientesPorCidade).
class RelClientesPorCidade : public RelatorioTexto {
public:
    RelClientesPorCidade(BaseDados& base, const ParametrosClientesCidade& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosClientesCidade m_p;
    QList<QVariantMap> m_linhas;
    QHash<qint64, QString> m_conceitos;  // code -> screen message
    bool m_conceito = false;
};

struct ParametrosFantasia {
    QString fantasiaInicial, fantasiaFinal = QString(27, QLatin1Char('z'));
    SituacaoCadastro situacao = SituacaoCadastro::Todos;
};

// "Relatório de Clientes por Nome Fantasia" (TFoRelCliForPorFantasia).
class RelCliForPorFantasia : public RelatorioTexto {
public:
    RelCliForPorFantasia(BaseDados& base, const ParametrosFantasia& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosFantasia m_p;
    QList<QVariantMap> m_linhas;
};

struct ParametrosAniversariantes {
    QString diaMesInicial = QStringLiteral("01/01"), diaMesFinal = QStringLiteral("31/12");  // dd/mm
    QString limiteAtraso = QStringLiteral("0");
};
// "MMDD" of a "dd/mm" text.
QString ChaveDiaMes(const QString& diaMes);

// "Relatório de Aniversariantes" (TfoRelAniversariantes): no question, the window stays open.
class RelAniversariantes : public RelatorioTexto {
public:
    RelAniversariantes(BaseDados& base, const ParametrosAniversariantes& p);

protected:
    bool prepara() override;
    void colunas() override;
    void corpo() override;

private:
    BaseDados& m_base;
    ParametrosAniversariantes m_p;
    QList<QVariantMap> m_linhas;
};
