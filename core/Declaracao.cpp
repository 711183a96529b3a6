/*
 * Keeps one process-wide registry of table declarations, keyed by the lowercased file name without
 * folder or extension, and answers case-insensitive lookups of a declaration's fields and indexes.
 * RegistraDeclaracao and Declaracao build the key the same way, so "C:\X\Duplicat.DB" and
 * "duplicat.db" reach the same entry.
 */
#include "core/Declaracao.h"

#include <QHash>

namespace {
QHash<QString, DeclaracaoTabela>& registro()
{
    // A function-local static is built on first use, so the XEVA_DECLARA_TABELA objects of other
    // files can register during static initialisation, whatever order those files start in.
    static QHash<QString, DeclaracaoTabela> r;
    return r;
}
}

const Campo* DeclaracaoTabela::campo(const QString& nomeCampo) const
{
    const int i = posicao(nomeCampo);
    return i < 0 ? nullptr : &campos[i];
}

int DeclaracaoTabela::posicao(const QString& nomeCampo) const
{
    for (int i = 0; i < campos.size(); ++i)
        if (campos[i].nome.compare(nomeCampo, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

const Indice* DeclaracaoTabela::indice(const QString& nomeIndice) const
{
    for (const Indice& i : indices)
        if (i.nome.compare(nomeIndice, Qt::CaseInsensitive) == 0)
            return &i;
    return nullptr;
}

bool DeclaracaoTabela::temAutoInc() const
{
    for (const Campo& c : campos)
        if (c.tipo == TipoCampo::AutoInc)
            return true;
    return false;
}

QString NomeTabelaSql(const QString& nomeArquivo)
{
    QString n = nomeArquivo;
    // Either separator counts; when neither occurs both searches give -1 and the name is kept
    // whole.
    const int barra = std::max(n.lastIndexOf(QLatin1Char('\\')), n.lastIndexOf(QLatin1Char('/')));
    if (barra >= 0)
        n = n.mid(barra + 1);
    const int ponto = n.lastIndexOf(QLatin1Char('.'));
    // Requiring ponto > 0 keeps a name made only of an extension, such as ".db", unchanged.
    if (ponto > 0)
        n.truncate(ponto);
    return n;
}

void RegistraDeclaracao(const DeclaracaoTabela& d)
{
    // QHash::insert replaces, so a second declaration with the same key overwrites the first.
    registro().insert(NomeTabelaSql(d.nome).toLower(), d);
}

const DeclaracaoTabela* Declaracao(const QString& nomeArquivo)
{
    auto& r = registro();
    auto it = r.constFind(NomeTabelaSql(nomeArquivo).toLower());
    return it == r.constEnd() ? nullptr : &it.value();
}

QList<const DeclaracaoTabela*> TodasDeclaracoes()
{
    QList<const DeclaracaoTabela*> l;
    for (auto it = registro().constBegin(); it != registro().constEnd(); ++it)
        l << &it.value();
    return l;
}
