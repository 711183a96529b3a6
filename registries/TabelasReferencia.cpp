/*
 * Reads the reference lists built into the program's resources as semicolon-separated UTF-8 text
 * and turns each row into a LinhaReferencia. The states list has its columns in a different order,
 * so it is mapped differently. EstadoValido checks letters against that list. carrega copies one
 * list into one company table inside its own transaction. CarregaTabelasReferencia runs it for
 * countries, states and municipalities in that order.
 */
#include "registries/TabelasReferencia.h"

#include "core/BaseDados.h"
#include "core/Declaracao.h"
#include "core/GravacaoPreparada.h"
#include "core/GuardaOperacao.h"
#include "core/SemAcentos.h"

#include <QFile>
#include <QTextStream>
#include <functional>

// Returns an empty list when the resource cannot be opened, so callers treat a missing list the
// same as one with no rows. For example, the states row "SP;35;Sao Paulo" becomes codigo "35",
// nome "Sao Paulo" and sigla "SP".
QList<LinhaReferencia> ListaReferencia(const QString& lista)
{
    QList<LinhaReferencia> r;
    QFile f(QStringLiteral(":/dados/%1.csv").arg(lista));
    if (!f.open(QIODevice::ReadOnly))
        return r;
    QTextStream in(&f);
    in.setEncoding(QStringConverter::Utf8);
    const bool estados = lista == QLatin1String("estados");
    // The first line is always dropped, so a file with only a header gives an empty list.
    in.readLine();  // the header
    while (!in.atEnd()) {
        const QStringList c = in.readLine().split(QLatin1Char(';'));
        // A blank line splits into one empty field and is skipped here. A states row with only two
        // fields still passes and gets an empty nome, because value() returns an empty string past
        // the end.
        if (c.size() < 2)
            continue;
        // estados.csv: sigla;codigo;nome; the others codigo;nome.
        r << (estados ? LinhaReferencia{c.value(1), c.value(2), c.value(0)} : LinhaReferencia{c.value(0), c.value(1), {}});
    }
    return r;
}

bool EstadoValido(const QString& sigla)
{
    // The whole list is parsed again on every call. Input " sp " becomes "SP" before the
    // comparison, and a missing states list makes every sigla invalid.
    const QString s = sigla.trimmed().toUpper();
    for (const LinhaReferencia& l : ListaReferencia(QStringLiteral("estados")))
        if (l.sigla == s)
            return true;
    return false;
}

namespace {

// The steps run in order: read the list, make sure the table is declared, open the transaction,
// then insert each row with the same column names. Every error text is prefixed with the table, as
// in "UF.DB: ...".
bool carrega(BaseDados& base, const QString& tabela, const QString& lista, const QStringList& campos,
             const std::function<QVariantList(const LinhaReferencia&)>& valores, QString* erro)
{
    const QList<LinhaReferencia> linhas = ListaReferencia(lista);
    auto falha = [&](const QString& e) {
        DefineErro(erro, tabela + QStringLiteral(": ") + e);
        return false;
    };
    if (linhas.isEmpty())
        return falha(QStringLiteral("a lista %1 não veio com o programa.").arg(lista));
    QString e;
    if (!base.garanteDeclarada(tabela, &e))
        return falha(e);
    GuardaOperacao operacao(base, &e, GuardaOperacao::Propria);
    if (!operacao.ativa())
        return falha(e);
    // One GravacaoPreparada serves every row of the list.
    GravacaoPreparada g(base, tabela);
    for (const LinhaReferencia& l : linhas)
        if (!g.insere(campos, valores(l), &e)) {
            // Undone before returning, so none of this list's rows stay in the table after a
            // failed insert.
            operacao.desfaz();
            return falha(e);
        }
    if (!operacao.confirma(&e))
        return falha(e);
    return true;
}

}  // namespace

// The && chain stops at the first failing table. A table already committed keeps its rows, because
// each call has its own transaction. Countries and municipalities store code and upper-case
// unaccented name, while states store only letters and code.
bool CarregaTabelasReferencia(BaseDados& base, QString* erro)
{
    return carrega(base, QStringLiteral("PAISES.DB"), QStringLiteral("paises"), {QStringLiteral("CODIGO"), QStringLiteral("NOME")},
                   [](const LinhaReferencia& l) { return QVariantList{l.codigo, MaiusculasSemAcentos(l.nome)}; }, erro)
           && carrega(base, QStringLiteral("UF.DB"), QStringLiteral("estados"), {QStringLiteral("SgUF"), QStringLiteral("coUF")},
                      [](const LinhaReferencia& l) { return QVariantList{l.sigla, l.codigo}; }, erro)
           && carrega(base, QStringLiteral("MUNIC.DB"), QStringLiteral("municipios"),
                      {QStringLiteral("CoMunicipio"), QStringLiteral("NoMunicipio")},
                      [](const LinhaReferencia& l) { return QVariantList{l.codigo, MaiusculasSemAcentos(l.nome)}; }, erro);
}
