#pragma once
// Reading the same table in every store of the company: one read per store on the store's own
// connection (bound values only; folder texts never reach SQL), each row carrying its store
// code as LOJA and the entry it came from, merged in the reader's order with LOJA among the
// keys. Every row is kept (two look-alike titles stay two rows). Tables of the current company
// (customers, document types) are read once here and joined by the caller.

#include "core/Acesso.h"  // LojaCadeia, PastaLojasEdicao51/167

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVariantMap>

class BaseDados;
struct DadosSessao;

// One store to read: its code ("%2.2d"), its folder as the settings write it, its company name.
struct FonteLoja {
    QString loja;
    QString pasta;
    QString nome;
};

// Stores of the company list: the first QuantidadeEmpresas entries of TabelaLojas, each on the
// drive of DiretorioEmpresa.
QList<FonteLoja> LojasDaEmpresa(const DadosSessao& s);
// Drive prefix + folder ("C:\" + "NORVEL\LOJA1").
QString PastaLoja(const DadosSessao& s, const QString& diretorio);

// Chain folder of an edition (relative to the drive, ending with "\"): the installation
// setting, else the chain's usual folder. Empty outside editions 51 and 167.
QString PastaRedeLojas(const DadosSessao& s, int edicao);
// Chain store nn: drive + chain folder + "LOJA" + nn.
QString PastaLojaRede(const DadosSessao& s, int edicao, int loja);

// Chain store sets of the readers.
enum class LeitorRede { TitulosCliente, SimulacaoPagamento };
QList<LojaCadeia> ListaLojasRede(const DadosSessao& s, LeitorRede leitor, int edicao, qint64 codCliente);
QList<FonteLoja> FontesRede(const QList<LojaCadeia>& lojas);

struct ResultadoUniao {
    QList<QVariantMap> linhas;   // column names upper case; LOJA and ENTRADA (index into fontes)
    QList<FonteLoja> fontes;
    QList<int> falhas;           // entries that could not be read
    QStringList erros;           // one per failure, same order
    // "Loja 02 - EMPRESA 2: ..." per store not read.
    QString mensagemFalhas() const;
    // The store connection of a row (its own entry, even when codes repeat).
    BaseDados* baseDaLinha(const QVariantMap& linha, QString* erro = nullptr) const;
};

// Key of a selected column: "A.Saldo AS ComJuro" -> "COMJURO", "C.NOME" -> "NOME".
QString NomeColuna(const QString& coluna);

// Rows in the order of `ordem` (keys upper case); equal keys keep their order.
void OrdenaLinhas(QList<QVariantMap>& linhas, const QStringList& ordem);

enum class FalhaLoja { Continua, Para };

// Runs "SELECT " + `colunas` + " " + `resto` (bound `valores`) in each store and merges the rows
// ordered by `ordem` (column names, upper case, "LOJA" among them); equal keys keep the
// stores' order. Row keys are the column names (or their AS names) in upper case; columns
// named DATA... come as QDate. With FalhaLoja::Para the first failure ends the read.
ResultadoUniao UniaoLojas(const QList<FonteLoja>& fontes, const QStringList& colunas, const QString& resto,
                          const QVariantList& valores, const QStringList& ordem,
                          FalhaLoja falha = FalhaLoja::Continua);
