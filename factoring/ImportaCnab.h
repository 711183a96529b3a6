#pragma once
// Titles of a contratante's collection remittance (CNAB 240 segments P and Q, or CNAB 400)
// bought into an aditivo. The whole file is read and checked before the first question, and
// the new sacados, the titles, their mirrors and link rows go in one transaction.

#include "core/Dinheiro.h"
#include "factoring/Aditivos.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <optional>

class BaseDados;

// One title of the file, with its sacado.
struct TituloRemessaAditivo {
    int linha = 0;  // the line that completed it (1 = the header)
    QString duplicata;
    // As read, for the messages: dates rebuilt "dd/mm/yyyy", value whole part + "," + cents.
    QString vencimentoLido, valorLido, emissaoLido;
    QDate vencimento, emissao;
    Dinheiro valor;
    QString cnpj, nome, endereco, bairro, cep, cidade, uf;
    // The web listing brings these apart; a file leaves `numero` at -1 (taken from the address).
    int numero = -1;
    QString complemento, fone1, dddFone1, fone2, dddFone2, ie;
};

// A line (without its line end) gives a title, nothing, or an error (a record type that is none,
// a line neither 240 nor 400 long). A CNAB 240 segment P is kept until the segment Q that brings
// its sacado.
enum class LinhaRemessaAditivo { Nada, Titulo, Erro };
class LeitorRemessaAditivo {
public:
    LinhaRemessaAditivo le(const QString& linha, TituloRemessaAditivo* titulo, QString* erro);

private:
    bool m_temP = false;
    TituloRemessaAditivo m_p;
};

// The whole file (Windows-1252, CR LF or LF), every line checked before any title is given: a
// header first, a trailer last, every line as wide as the header (240 or 400 characters; a line
// that is valid UTF-8 of that many characters is read as UTF-8). False at the first bad line:
// "Linha n: " + its text + the fault. An empty file gives no titles.
bool LeRemessaAditivo(const QByteArray& conteudo, QList<TituloRemessaAditivo>* titulos, QString* erro);

// The house number out of an address with exactly one comma; otherwise number 0, address kept.
struct EnderecoSeparado {
    QString rua;
    int numero = 0;
};
EnderecoSeparado SeparaNumeroEndereco(const QString& endereco);

// A typed collection fee: a number above zero, or nothing.
std::optional<Dinheiro> TaxaImportacao(const QString& texto);

// A row of the review list of the sacados read.
struct RevisaoSacado {
    int filial = 0;
    QString sistema;
    int codClifor = 0;
    QString nome, rua;
    int numero = 0;
    QString complemento, bairro, cidade, endArqTxt, cnpj;
    QString fone1, dddFone1, fone2, dddFone2, ie;  // web import only
};

struct ImportacaoRemessa {
    QDate hoje;
    QString tipoDocParametro;  // CodTipoDocImpRemAditivo of the branch
    // The file chosen; empty when none.
    std::function<QString()> escolheArquivo;
    // The title being written: "ALT : " (alteracao) or "INS : " + its text, with the progress.
    std::function<void(bool alteracao, const QString& texto, int feito, int total)> mostraTitulo;
    // The review window over the rows (edited in place) and the "Cnpj Incorreto :" lines.
    std::function<void(QList<RevisaoSacado>& linhas, const QStringList& incorretos)> revisa;
    // Run in the titles' transaction when at least one title was saved; false with `erro` undoes all.
    std::function<bool(BaseDados& base, QString* erro)> naOperacao;
    // After the commit, before the review: the indices (into the titles given) of those saved.
    std::function<void(const QList<int>& gravados)> aposGravar;
};

struct ResultadoImportacao {
    bool gravado = false;  // the titles' transaction committed
    int incluidos = 0, alterados = 0;
    QStringList recusados;  // "duplicata: reason" of each title the save refused
    QList<int> gravados;    // indices into the titles bought of those saved
};

// The import into aditivo `a` (being included or changed); every exit leaves nothing half-written.
ResultadoImportacao ImportaTitulosCnab(BaseDados& base, const AditivoAtual& a, const ImportacaoRemessa& p);

// Document type (the parameter or the typed code) and fee asked as both imports do; false after
// the message.
bool PedeTipoETaxaImportacao(BaseDados& base, const QString& tipoDocParametro, int* tdoc, Dinheiro* taxa);

// Titles already read and checked bought into aditivo `a`: the sacados, the questions, then one
// transaction; `web` writes the phones and registration the web listing brings.
ResultadoImportacao CompraTitulosAditivo(BaseDados& base, const AditivoAtual& a, const QList<TituloRemessaAditivo>& titulos,
                                         const ImportacaoRemessa& p, int tdoc, Dinheiro taxa, bool web);

// "Erro no procedimento : " + the text, as an error.
void ErroProcedimentoImportacao(const QString& texto);

// The review's write-back, all rows in one transaction; false after its message. `comFones`
// writes the phones and the state registration too.
bool AplicaRevisaoSacados(BaseDados& base, const QList<RevisaoSacado>& linhas, bool comFones = false);
