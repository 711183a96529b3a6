/*
 * Builds the issuer block of printed documents from one of two sources: a Filial row read through
 * Consulta for a branch code, or a customer row already loaded as a map. Text fields pass through
 * SemControles before they are stored, and the composite lines (address, postcode-city-state) are
 * assembled here from the parts.
 */
#include "core/CabecalhoEmpresa.h"

#include "core/Consulta.h"

namespace {
// A NULL number column gives empty text, so an address with no number ends in ", " and nothing
// after it.
QString numeroTexto(const QVariant& v) { return v.isNull() ? QString() : v.toString(); }
}  // namespace

bool CabecalhoEmpresa(BaseDados& base, int filial, DadosEmitente* e, QString* erro)
{
    *e = {};
    if (!base.garanteDeclarada(QStringLiteral("Filial.DB"), erro))
        return false;
    Consulta c(base,
               QStringLiteral("SELECT NOME, FIL_ENDERE, FIL_NUMERO, FIL_COMPLE, FIL_BAIRRO, FIL_CEP, FIL_CIDADE, FIL_ESTADO, CGC, "
                              "INSCEST, FIL_FONE, FIL_FAX FROM Filial WHERE Filial = ?"),
               {filial});
    if (!c.executa(erro))
        return false;
    // No row for the branch is not an error: true, with the cleared fields.
    if (!c.proximo())
        return true;
    e->nome = SemControles(c.texto(QStringLiteral("NOME")));
    e->endereco = SemControles(c.texto(QStringLiteral("FIL_ENDERE")) + QStringLiteral(", ")
                               + numeroTexto(c.valor(QStringLiteral("FIL_NUMERO"))));
    e->bairro = SemControles(c.texto(QStringLiteral("FIL_BAIRRO")));
    e->cidade = SemControles(c.texto(QStringLiteral("FIL_CIDADE")));
    // Example: CEP "13000-000", city " Campinas ", state "SP" give "13000-000 -  Campinas  - SP"
    // only if untrimmed; trimming the city gives "13000-000 - Campinas - SP".
    e->cepCidadeEstado = SemControles(c.texto(QStringLiteral("FIL_CEP")) + QStringLiteral(" - ") + e->cidade.trimmed()
                                      + QStringLiteral(" - ") + c.texto(QStringLiteral("FIL_ESTADO")));
    e->cnpj = SemControles(c.texto(QStringLiteral("CGC")));
    e->inscricao = SemControles(c.texto(QStringLiteral("INSCEST")));
    e->fone = SemControles(c.texto(QStringLiteral("FIL_FONE")));
    e->fax = SemControles(c.texto(QStringLiteral("FIL_FAX")));
    e->rua = SemControles(c.texto(QStringLiteral("FIL_ENDERE")));
    e->numero = numeroTexto(c.valor(QStringLiteral("FIL_NUMERO")));
    e->complemento = SemControles(c.texto(QStringLiteral("FIL_COMPLE")));
    e->cep = SemControles(c.texto(QStringLiteral("FIL_CEP")));
    e->estado = SemControles(c.texto(QStringLiteral("FIL_ESTADO")));
    return true;
}

// A missing key reads as empty text; rua, numero, complemento and cep are not filled from a
// customer row.
DadosEmitente EmitenteDoCliente(const QVariantMap& c)
{
    auto v = [&](const char* n) { return SemControles(c.value(QString::fromLatin1(n)).toString()); };
    DadosEmitente e;
    e.nome = v("NOME");
    e.endereco = v("ENDERECO") + QStringLiteral(", ") + v("NUMERO");
    e.bairro = v("BAIRRO");
    e.cidade = v("CIDADE");
    e.cepCidadeEstado = v("COD_CEPEND") + QStringLiteral(" - ") + e.cidade.trimmed() + QStringLiteral(" - ") + v("ESTADO");
    e.cnpj = v("CGC");
    e.inscricao = v("INSC_EST");
    e.fone = v("TELEFONE1");
    e.fax = v("FAX");
    e.estado = v("ESTADO");
    return e;
}

// Keeps each code unit from 32 up except 127, so tab, newline and ESC are dropped: "A\tB" becomes
// "AB".
QString SemControles(const QString& t)
{
    QString r;
    r.reserve(t.size());
    for (QChar c : t)
        if (c.unicode() >= 32 && c.unicode() != 127)
            r += c;
    return r;
}
