/*
 * Prints envelopes and builds their address lines. The mailing envelope is printed on a 26-by-100
 * text page, with the printer dialog only on the first envelope of a run. The payer envelope is a
 * banded report: portrait with sender and recipient when a sender is given, otherwise landscape
 * with the recipient only. For the transfer file, sender and recipient lines come from the lowest
 * branch and the lowest matching customer code, and are written as one row.
 */
#include "documents/mailing/Envelopes.h"

#include "core/ArquivoEntrega.h"
#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Impressao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"
#include "titles/RegrasTitulos.h"

#include <QDir>


namespace {

// Every field goes through SemControles, and a missing key gives an empty text.
QString campo(const QVariantMap& c, const char* nome) { return SemControles(c.value(QString::fromLatin1(nome)).toString()); }

}  // namespace

QList<ItemEnvelope> ItensEnvelopeMalaDireta(const QVariantMap& c)
{
    QList<ItemEnvelope> r{
        {15, 10, campo(c, "NOME")},
        {16, 10, campo(c, "ENDERECO") + QLatin1Char(',') + campo(c, "NUMERO") + QStringLiteral(", ") + campo(c, "COMPLEMENTO")},
        {17, 10, campo(c, "BAIRRO")},
        {17, 59, campo(c, "COD_CEPEND")},
        {18, 10, campo(c, "CIDADE")},
        {18, 65, campo(c, "ESTADO")},
    };
    // The contact line is added only when a contact name exists.
    const QString contato = campo(c, "NOM_CONTAT");
    if (!contato.isEmpty())
        r << ItemEnvelope{19, 10, QStringLiteral("A/C ") + contato};
    return r;
}

void ImprimeEnvelopeMalaDireta(const QVariantMap& clifor, bool* escolhido)
{
    EstadoImpressao& e = Impressao();
    // `escolhido` is kept across a run's envelopes, so the dialog and the page settings are
    // applied only on the first call.
    if (!*escolhido) {
        EscolheImpressora();
        e.TipoImpressao = 'T';
        e.PrefixoImpressao = QString(QChar(ImpDC2));
        e.TamanhoPagina = 26;
        e.ColunasPagina = 100;
        *escolhido = true;
    }
    Sessao().NumeroPagina = 1;
    AbreImpressao();
    LimpaPagina();
    for (const ItemEnvelope& i : ItensEnvelopeMalaDireta(clifor))
        ImprimeTexto(i.linha, i.coluna, i.texto);
    DescarregaPagina();
    FechaImpressao();
}

QString LinhaEnderecoEnvelope(const QString& rua, const QVariant& numero, const QString& complemento)
{
    QString r = rua;
    // A zero, negative or non-numeric number is left out. ("Rua A", 12, "ap 3") gives "Rua A, 12
    // ap 3", and ("Rua A", 0, "") gives "Rua A " with a trailing blank.
    if (numero.toLongLong() > 0)
        r += QStringLiteral(", ") + QString::number(numero.toLongLong());
    return r + QLatin1Char(' ') + complemento;
}

QString LinhaCepEnvelope(const QString& cep, const QString& cidade, const QString& estado)
{
    // Puts the CEP in dotted form: 12345678 gives 12.345-678.
    return cep.left(2) + QLatin1Char('.') + cep.mid(2, 3) + QLatin1Char('-') + cep.mid(5, 3) + QStringLiteral(" - ") + cidade
           + QStringLiteral(" - ") + estado;
}

bool RemetenteEnvelope(BaseDados& base, DadosEmitente* e, QString* erro)
{
    *e = {};
    if (!base.garanteDeclarada(QStringLiteral("Filial.DB"), erro))
        return false;
    const QVariant primeira = Consulta::escalar(base, QStringLiteral("SELECT MIN(Filial) FROM Filial"), {}, erro);
    // With no branch row and no error, the sender stays empty and the result is success; a query
    // error returns false.
    if (primeira.isNull() || !primeira.isValid())
        return !(erro && !erro->isEmpty());
    return CabecalhoEmpresa(base, primeira.toInt(), e, erro);
}

std::unique_ptr<RelatorioBandas> RelatorioEnvelopeSacado(const QVariantMap& c, const DadosEmitente* rem)
{
    constexpr double mm = 96.0 / 25.4;
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Imprime Envelopes para Sacados");
    r->margem = 10 * mm;
    // Without a sender the page turns landscape and only the recipient is printed, in a shorter
    // title band.
    r->paisagem = rem == nullptr;
    const QFont fonte(QStringLiteral("Arial"), 10);
    QFont negrito = fonte;
    negrito.setBold(true);
    Banda& b = rem ? r->adicionaBanda(TipoBanda::Titulo, 276.49 * mm) : r->adicionaBanda(TipoBanda::Titulo, 178.65 * mm);
    auto texto = [&](double esquerda, double topo, const QString& t, const QFont& f) {
        b.texto(QRectF(esquerda * mm, topo * mm, 120 * mm, 5 * mm), t, f);
    };
    const QStringList dest{
        campo(c, "NOME"),
        LinhaEnderecoEnvelope(campo(c, "ENDERECO"), c.value(QStringLiteral("NUMERO")), campo(c, "COMPLEMENTO")),
        campo(c, "BAIRRO"),
        LinhaCepEnvelope(campo(c, "COD_CEPEND"), campo(c, "CIDADE"), campo(c, "ESTADO")),
    };
    if (rem) {
        texto(60.85, 123.56, QStringLiteral("Remetente:"), negrito);
        texto(60.85, 128.59, rem->nome, fonte);
        texto(60.85, 132.82, LinhaEnderecoEnvelope(rem->rua, rem->numero, rem->complemento), fonte);
        texto(60.85, 137.05, rem->bairro, fonte);
        texto(60.85, 141.29, LinhaCepEnvelope(rem->cep, rem->cidade, rem->estado), fonte);
        texto(10.05, 237.07, QStringLiteral("Destinatário:"), negrito);
        const double topos[4] = {242.09, 246.33, 250.56, 254.79};
        for (int i = 0; i < 4; ++i)
            texto(10.05, topos[i], dest[i], fonte);
    } else {
        const double topos[4] = {34.93, 39.16, 43.39, 47.63};
        for (int i = 0; i < 4; ++i)
            texto(135.47, topos[i], dest[i], fonte);
    }
    return r;
}

QStringList LinhasRemetenteEnvelope(const DadosEmitente& f)
{
    // Complement and district are appended only when present; for example, "Rua A, 12 - Centro"
    // has no complement.
    QString endereco = f.rua + QStringLiteral(", ") + f.numero;
    if (!f.complemento.isEmpty())
        endereco += QLatin1Char(' ') + f.complemento;
    if (!f.bairro.isEmpty())
        endereco += QStringLiteral(" - ") + f.bairro;
    return {f.nome, endereco,
            f.cep.left(5) + QLatin1Char('-') + f.cep.mid(5, 3) + QStringLiteral(" - ") + f.cidade + QLatin1Char('/') + f.estado};
}

bool DestinatarioEnvelope(BaseDados& base, int filial, const QList<qint64>& codigos, QStringList* linhas,
                          QString* erro)
{
    *linhas = QStringList{QString(), QString(), QString()};
    if (codigos.isEmpty())
        return true;
    if (!base.garanteDeclarada(QStringLiteral("Clifor.DB"), erro))
        return false;
    QStringList marcas;
    QVariantList v{filial};
    // One placeholder per code keeps every code a bound value in the IN list.
    for (qint64 c : codigos) {
        marcas << QStringLiteral("?");
        v << c;
    }
    Consulta q(base,
               QStringLiteral("SELECT Cod_Clifor, NOME, ENDERECO, NUMERO, COMPLEMENTO, BAIRRO, COD_CEPEND, CIDADE, ESTADO, END_COB, "
                              "NUM_COB, COMPLCOB, BAICOB, COD_CEPCOB, CID_COB, EST_COB FROM Clifor WHERE Filial = ? AND Cod_Clifor IN (")
                   + marcas.join(QLatin1Char(',')) + QStringLiteral(") ORDER BY Cod_Clifor"),
               v);
    if (!q.executa(erro))
        return false;
    const QList<QVariantMap> achados = LinhasComoMapas(q);
    if (achados.isEmpty())
        return true;
    // Only the first row, the lowest matching code, is used. EnderecoCobrancaOuPrincipal picks its
    // billing or main address.
    const QVariantMap& c = achados.first();
    const EnderecoCliente a = EnderecoCobrancaOuPrincipal(c);
    QString endereco = SemControles(a.rua) + QStringLiteral(", ") + a.numero;
    if (!a.complemento.isEmpty())
        endereco += QLatin1Char(' ') + SemControles(a.complemento);
    if (!a.bairro.isEmpty())
        endereco += QStringLiteral(" - ") + SemControles(a.bairro);
    *linhas = QStringList{campo(c, "NOME"), endereco,
                          a.cep.left(5) + QLatin1Char('-') + a.cep.mid(5, 3) + QStringLiteral(" - ") + SemControles(a.cidade)
                              + QLatin1Char('/') + SemControles(a.estado)};
    return true;
}

QString PastaEnvelopeTransferencia()
{
    const QString d = Sessao().DiretorioImpressao.trimmed();
    if (d.isEmpty())
        return PastaImpressaoCliente(QStringLiteral("C"));
    // An empty setting uses the client print folder for "C". A folder starting with '/' is used as
    // is; any other goes through Instalacao::caminhoReal.
    return d.startsWith(QLatin1Char('/')) ? d : Instalacao::caminhoReal(d);
}

bool GravaEnvelopeTransferencia(const QStringList& remetente, const QStringList& destinatario)
{
    static const QList<Campo> campos{
        CText(QStringLiteral("NomeRemet"), 60), CText(QStringLiteral("EndRemet"), 100), CText(QStringLiteral("CepRemet"), 60),
        CText(QStringLiteral("NomeDest"), 60),  CText(QStringLiteral("EndDest"), 100),  CText(QStringLiteral("CepDest"), 60),
    };
    const QString pasta = PastaEnvelopeTransferencia();
    QVariantList linha;
    // At most three lines are taken from each side, in the order of the six fields; fewer lines
    // leave the row shorter.
    for (const QString& t : remetente.mid(0, 3) + destinatario.mid(0, 3))
        linha << t;
    QString erro;
    // The outside program's folder is made the first time.
    if (pasta.isEmpty() || !QDir().mkpath(pasta)
        || !GravaArquivoEntrega(QDir(pasta).filePath(QLatin1String(ArquivoEnvelope)), QLatin1String(TabelaEnvelope), campos,
                                {linha}, &erro)) {
        // An empty folder, a failed mkpath and a failed write all show the same message, and
        // `erro` is not displayed.
        Dialogo().erro(QStringLiteral("Erro na criação do arquivo temporário"));
        return false;
    }
    return true;
}
