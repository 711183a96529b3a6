#include "reports/RelBaixasSemVendedor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/RelatorioBandas.h"

#include <QHash>
#include <QSet>

namespace {
// The chain's stores as this report knows them: the edition-51 chain folder.
QList<FonteLoja> lojasDoRelatorio(const DadosSessao& s, int loja)
{
    QList<FonteLoja> r;
    for (int n = 1; n <= 7; ++n)
        if (loja == 0 || loja == n)
            r.append({QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0')), PastaLojaRede(s, 51, n), QString()});
    return r;
}

QString codigoNome(qint64 codigo, int digitos, const QString& nome)
{
    Formata f;
    return f.inteiro(codigo, digitos, digitos).texto("-").texto(nome).emTexto();
}
}  // namespace

ResultadoUniao BaixasSemVendedor(BaseDados& atual, const DadosSessao& s, const ParametrosBaixasSemVendedor& p)
{
    ResultadoUniao r = UniaoLojas(lojasDoRelatorio(s, p.loja),
                                  {QStringLiteral("Filial"), QStringLiteral("Cod_Clifor"), QStringLiteral("DUPLICATA"),
                                   QStringLiteral("DATA_ENT"), QStringLiteral("DATA_PAG"), QStringLiteral("Num_Seq"),
                                   QStringLiteral("PAGOVEND"), QStringLiteral("Cod_Caixa")},
                                  QStringLiteral("FROM BAIXADPL WHERE SISTEMA = ? AND DATA_PAG >= ? AND DATA_PAG <= ?"),
                                  {QStringLiteral("0"), p.inicio, p.fim},
                                  {QStringLiteral("LOJA"), QStringLiteral("DATA_PAG"), QStringLiteral("DUPLICATA")});
    // The chain's salespeople are those of the current company with a store from 1 to 7.
    QSet<qint64> vendedores;
    if (atual.garanteDeclarada(QStringLiteral("VENDEDOR.DB"))) {
        Consulta v(atual, QStringLiteral("SELECT Cod_Vende FROM VENDEDOR WHERE Loja >= 1 AND Loja <= 7"));
        if (v.executa())
            while (v.proximo())
                vendedores.insert(v.inteiro(QStringLiteral("Cod_Vende")));
    }
    QList<QVariantMap> ficam;
    for (QVariantMap& l : r.linhas)
        if (!vendedores.contains(l.value(QStringLiteral("COD_CAIXA")).toLongLong()))
            ficam.append(std::move(l));
    r.linhas = std::move(ficam);
    return r;
}

std::unique_ptr<RelatorioBandas> MontaRelBaixasSemVendedor(BaseDados& atual, const DadosSessao& s,
                                                           const ParametrosBaixasSemVendedor& p, ResultadoUniao* uniao)
{
    const ResultadoUniao r = BaixasSemVendedor(atual, s, p);
    if (uniao)
        *uniao = r;
    QHash<QString, QString> clientes, vendedores;
    auto chave = [](const QVariant& filial, const QVariant& codigo) { return filial.toString() + QLatin1Char('/') + codigo.toString(); };
    if (atual.garanteDeclarada(QStringLiteral("Clifor.DB"))) {
        Consulta c(atual, QStringLiteral("SELECT Filial, Cod_Clifor, NOME FROM Clifor"));
        if (c.executa())
            while (c.proximo())
                clientes.insert(chave(c.valor(0), c.valor(1)), c.texto(QStringLiteral("NOME")));
    }
    if (atual.garanteDeclarada(QStringLiteral("VENDEDOR.DB"))) {
        Consulta v(atual, QStringLiteral("SELECT Filial, Cod_Vende, NOME_VENDE FROM VENDEDOR"));
        if (v.executa())
            while (v.proximo())
                vendedores.insert(chave(v.valor(0), v.valor(1)), v.texto(QStringLiteral("NOME_VENDE")));
    }
    // One record per row; a store's first row is preceded by its heading.
    QList<QVariantMap> registros;
    QString loja;
    for (const QVariantMap& l : r.linhas) {
        if (l.value(QStringLiteral("LOJA")).toString() != loja) {
            loja = l.value(QStringLiteral("LOJA")).toString();
            registros.append({{QStringLiteral("GRUPO"), QStringLiteral("Loja: ") + loja}});
        }
        const QVariant filial = l.value(QStringLiteral("FILIAL"));
        const QString kc = chave(filial, l.value(QStringLiteral("COD_CLIFOR")));
        const QString kv = chave(filial, l.value(QStringLiteral("COD_CAIXA")));
        registros.append({{QStringLiteral("DATA_PAG"), l.value(QStringLiteral("DATA_PAG")).toDate().toString(QStringLiteral("dd/MM/yyyy"))},
                          {QStringLiteral("DUPLICATA"), l.value(QStringLiteral("DUPLICATA"))},
                          {QStringLiteral("PAGOVEND"), l.value(QStringLiteral("PAGOVEND"))},
                          {QStringLiteral("CLIENTE"), clientes.contains(kc) ? codigoNome(l.value(QStringLiteral("COD_CLIFOR")).toLongLong(), 6, clientes.value(kc))
                                                                          : codigoNome(0, 6, QString())},
                          {QStringLiteral("VENDEDOR"), vendedores.contains(kv) ? codigoNome(l.value(QStringLiteral("COD_CAIXA")).toLongLong(), 3, vendedores.value(kv))
                                                                             : codigoNome(0, 3, QString())}});
    }

    auto rel = std::make_unique<RelatorioBandas>();
    rel->titulo = QStringLiteral("Relatório de baixas sem vendedor");
    QFont fonte(QStringLiteral("Liberation Sans"));
    fonte.setPointSize(10);
    QFont negrito = fonte;
    negrito.setBold(true);
    const double largura = rel->tamanhoPagina.width() - 2 * rel->margem;
    Banda& cab = rel->adicionaBanda(TipoBanda::CabecalhoPagina, 50);
    cab.texto(QRectF(0, 0, largura, 18), QStringLiteral("RELATÓRIO DE BAIXAS SEM VENDEDOR"), negrito, Qt::AlignHCenter | Qt::AlignTop);
    const double x[] = {0, 90, 190, 270, 500};
    const char* titulos[] = {"Data Pagto.", "Documento", "Usuário", "Cliente", "Vendedor"};
    for (int i = 0; i < 5; ++i)
        cab.texto(QRectF(x[i], 26, (i < 4 ? x[i + 1] : largura) - x[i], 18), QString::fromUtf8(titulos[i]), fonte);
    cab.linha(0, 47, largura, 47);
    Banda& det = rel->adicionaBanda(TipoBanda::Detalhe, 18);
    det.texto(QRectF(0, 0, largura, 18), QString(), negrito).nome = QStringLiteral("GRUPO");
    const char* campos[] = {"DATA_PAG", "DUPLICATA", "PAGOVEND", "CLIENTE", "VENDEDOR"};
    for (int i = 0; i < 5; ++i)
        det.texto(QRectF(x[i], 0, (i < 4 ? x[i + 1] : largura) - x[i] - 4, 18), QString(), fonte).nome = QString::fromLatin1(campos[i]);
    det.antesDeImprimir = [](Banda& b, const RelatorioBandas& r) {
        const bool grupo = r.valor(QStringLiteral("GRUPO")).isValid();
        for (ElementoBanda& e : b.elementos)
            e.texto = (e.nome == QLatin1String("GRUPO")) == grupo ? r.valor(e.nome).toString() : QString();
        return true;
    };
    rel->defineRegistros(registros);
    return rel;
}
