#pragma once
// The listing of a collection remittance file read back: CNAB 240, every CNAB 400 variant and
// the factoring bordero, one line per title and the file's totals, on the text-print engine.

#include "collection/accounts/ContasBancarias.h"
#include "core/Dinheiro.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

struct TituloListado {
    QString cliente, duplicata, nome, ocorrencia;
    Dinheiro valor, desconto;
    QString vencimento, emissao;  // DD/MM/YY
    QString tipoJuros;            // "1": the interest read is a monthly rate
    Dinheiro juros;
    QString dp;                   // "D/P"
};

struct ResumoListado {
    QString numero;   // empty when the file does not tell it
    int quantidade = 0;
    bool cnab240 = false;
    Dinheiro total;
};

struct LeituraRemessa {
    bool cnab240 = false;
    // In file order: a title line, or the summary line (index into resumos) when `resumo` >= 0.
    struct Item {
        int titulo = -1;
        int resumo = -1;
    };
    QList<Item> itens;
    QList<TituloListado> titulos;
    QList<ResumoListado> resumos;
    QStringList avisos;  // lines too short, numbers with other characters, 041 without registration
};

// Reads the lines up to the first empty one; the first line's length picks the layout.
LeituraRemessa LeArquivoRemessa(const QByteArray& conteudo, const ContaBanco& conta, int edicao);

// "IniArqRem" + DDMM + branch + ".REM", for every bank.
QString SugereNomeListagemRemessa(const ContaBanco& conta, const QDate& data, const QString& filialTexto);

// "OK" of the listing: file missing -> "Arquivo De Remessa Nao Foi Encontrado"; otherwise the
// print-mode dialog, the pages and the warnings of the reading.
bool ImprimeListagemRemessa(const QString& arquivo, const ContaBanco& conta);
