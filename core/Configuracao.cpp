#include "core/Configuracao.h"

#include "core/BaseDados.h"
#include "core/DadosSessao.h"
#include "core/Formata.h"
#include "core/Interacao.h"
#include "core/Tabela.h"

#include <QFile>
#include <QHash>
#include <QRegularExpression>
#include <QStringDecoder>
#include <QVector>

// ---------------------------------------------------------------- LeIni

namespace {

QString decodificaIni(const QByteArray& bytes)
{
    QStringDecoder utf8(QStringDecoder::Utf8);
    QString texto = utf8.decode(bytes);
    if (utf8.hasError())
        return DeWindows1252(bytes);
    if (texto.startsWith(QChar(0xFEFF)))
        texto.remove(0, 1);
    return texto;
}

}  // namespace

QString LeIni(const QString& arquivo, const QString& secao, const QString& chave)
{
    QFile f(arquivo);
    if (arquivo.isEmpty() || !f.open(QIODevice::ReadOnly))
        return {};
    const QString texto = decodificaIni(f.readAll());
    const QString secaoProcurada = secao.trimmed();
    const QString chaveProcurada = chave.trimmed();

    bool naSecao = false;
    const QStringList linhas = texto.split(QRegularExpression(QStringLiteral("\r\n|\r|\n")));
    for (const QString& bruta : linhas) {
        const QString linha = bruta.trimmed();
        if (linha.isEmpty() || linha.startsWith(QLatin1Char(';')))
            continue;
        if (linha.startsWith(QLatin1Char('['))) {
            const int fim = linha.indexOf(QLatin1Char(']'));
            const QString nome = (fim < 0 ? linha.mid(1) : linha.mid(1, fim - 1)).trimmed();
            naSecao = nome.compare(secaoProcurada, Qt::CaseInsensitive) == 0;
            continue;
        }
        if (!naSecao)
            continue;
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0)
            continue;
        if (linha.left(igual).trimmed().compare(chaveProcurada, Qt::CaseInsensitive) == 0)
            return linha.mid(igual + 1).trimmed();
    }
    return {};
}

// ---------------------------------------------------------------- company parameters

namespace {

struct LinhaParametro {
    qint64 Filial = 0;
    QVariant CodParametro;
    QString DescParametro;
    QString NomeParametro;
    QString ValorStr;
    QVariant ValorNumerico;
    QVariant ValorWide;
    QVariant ValorOleObject;
    bool ValorBoolean = false;
};

// One set of rows per database and branch: another company or branch never answers with
// the rows of the first one.
QHash<QString, QVector<LinhaParametro>>& cacheParametros()
{
    static QHash<QString, QVector<LinhaParametro>> c;
    return c;
}

const QString kTodasFiliais = QStringLiteral("-ZERO-");

bool ehAlias(const QString& base)
{
    const QString b = base.trimmed();
    return b.isEmpty() || b.compare(QStringLiteral("Norvel"), Qt::CaseInsensitive) == 0;
}

BaseDados* resolveBase(const QString& base, QString* erro)
{
    if (ehAlias(base))
        return &BaseDados::Norvel();
    return BaseDados::daPasta(base.trimmed(), erro);
}

QString chaveCache(const BaseDados& b, const QString& filial)
{
    return QString::number(static_cast<int>(b.tipo())) + QLatin1Char('|') + b.arquivo()
           + QLatin1Char('|') + b.pasta() + QLatin1Char('|') + filial;
}

// The cached rows for (base, branch), loading them when missing; nullptr after the error message.
const QVector<LinhaParametro>* parametros(const QString& base, const QString& filialTexto)
{
    const QString filial = filialTexto.trimmed();
    auto falha = [](const QString& erro) -> const QVector<LinhaParametro>* {
        Dialogo().erro(QStringLiteral("Erro na abertura da sessão de parametros : ") + erro);
        return nullptr;
    };

    QString erro;
    BaseDados* b = resolveBase(base, &erro);
    if (!b)
        return falha(erro.isEmpty() ? QStringLiteral("base de dados não encontrada: ") + base : erro);
    const bool todas = filial == kTodasFiliais;
    bool ok = todas;
    const int numero = todas ? 0 : filial.toInt(&ok);
    if (!ok)
        return falha(QStringLiteral("filial inválida: ") + filialTexto);
    const QString chave = chaveCache(*b, todas ? kTodasFiliais : QString::number(numero));
    auto& cache = cacheParametros();
    auto it = cache.constFind(chave);
    if (it != cache.constEnd())
        return &it.value();

    Tabela t(*b, QStringLiteral("ParametrosEmpresa"));
    if (!todas)
        t.defineFaixa({numero}, {numero});
    if (!t.abre(&erro))
        return falha(erro);

    QVector<LinhaParametro> linhas;
    for (t.primeiro(); !t.fim(); t.proximo()) {
        LinhaParametro l;
        l.Filial = t.inteiro(QStringLiteral("Filial"));
        l.CodParametro = t.valor(QStringLiteral("CodParametro"));
        l.DescParametro = t.texto(QStringLiteral("DescParametro"));
        l.NomeParametro = t.texto(QStringLiteral("NomeParametro"));
        l.ValorStr = t.texto(QStringLiteral("ValorStr"));
        l.ValorNumerico = t.valor(QStringLiteral("ValorNumerico"));
        l.ValorWide = t.valor(QStringLiteral("ValorWide"));
        l.ValorOleObject = t.valor(QStringLiteral("ValorOleObject"));
        l.ValorBoolean = t.logico(QStringLiteral("ValorBoolean"));
        linhas.append(l);
    }
    t.fecha();
    return &cache.insert(chave, linhas).value();
}

const LinhaParametro* procuraParametro(const QString& base, const QString& filial, const QString& nome)
{
    const QVector<LinhaParametro>* linhas = parametros(base, filial);
    if (!linhas)
        return nullptr;
    for (const LinhaParametro& l : *linhas)
        if (l.NomeParametro == nome)
            return &l;
    return nullptr;
}

}  // namespace

bool ParametroLogico(const QString& base, const QString& filial, const QString& nome)
{
    const LinhaParametro* l = procuraParametro(base, filial, nome);
    return l ? l->ValorBoolean : false;
}

QString ParametroTexto(const QString& base, const QString& filial, const QString& nome)
{
    const LinhaParametro* l = procuraParametro(base, filial, nome);
    return l ? l->ValorStr : QString();
}

void LimpaCacheParametros()
{
    cacheParametros().clear();
}

// ---------------------------------------------------------------- processing-date lock

namespace {

struct TravaModulo {
    const char16_t* modulo;
    const char16_t* tabela;
    const char16_t* mensagem;
};

const TravaModulo kTravas[] = {
    {u"ESTOQUE", u"Estoqcfg.DB", u"Lançamento no estoque menor que a data de processamento"},
    {u"FATURAMENTO", u"FATURCFG.DB", u"Lançamento no faturamento menor que a data de processamento"},
    {u"FINANCEIRO", u"CRECFG.DB", u"Lançamento no financeiro menor que a data de processamento"},
    {u"ESCRITA", u"Escricfg.DB", u"Lançamento na escrita fiscal menor que a data de processamento"},
    {u"CONTABILIDADE", u"CONTCFG.DB", u"Lançamento na contabilidade menor que a data de processamento"},
};

const QString kContabilidade = QStringLiteral("CONTABILIDADE");

// Reads a date field of the branch's row (or of the first row when `porFilial` is false),
// fresh from the company database; an invalid date when there is no row or no date.
bool leData(const QString& tabela, bool porFilial, int filial, const QString& campo, QDate* data,
            QString* erro)
{
    Tabela t(BaseDados::Norvel(), tabela);
    if (porFilial)
        t.defineFaixa({filial}, {filial});
    if (!t.abre(erro))
        return false;
    t.primeiro();
    *data = t.fim() || t.nulo(campo) ? QDate() : t.data(campo);
    t.fecha();
    return true;
}

}  // namespace

bool VerificaDataProcessamento(const QString& modulo, const QDate& data)
{
    const int filial = Sessao().CodigoFilial;
    auto falhaLeitura = [](const QString& erro) {
        // Refuses the posting: an unread lock date must not let an entry through.
        Dialogo().erro(QStringLiteral("Erro na leitura da data de processamento : ") + erro);
        return false;
    };

    bool resultado = true;
    if (modulo != kContabilidade) {
        QDate dataProcessamento;
        QString erro;
        if (!leData(QStringLiteral("Filial.DB"), true, filial, QStringLiteral("DATAPROCES"),
                    &dataProcessamento, &erro))
            return falhaLeitura(erro);
        if (dataProcessamento.isValid() && dataProcessamento > data) {
            Dialogo().mensagem(QStringLiteral("Lancamento menor que a data de processamento"));
            resultado = false;
        }
    }

    for (const TravaModulo& trava : kTravas) {
        if (modulo != QString::fromUtf16(trava.modulo))
            continue;
        QDate dataTrava;
        QString erro;
        if (!leData(QString::fromUtf16(trava.tabela), modulo != kContabilidade, filial,
                    QStringLiteral("Data"), &dataTrava, &erro))
            return falhaLeitura(erro);
        if (dataTrava.isValid() && data < dataTrava) {
            Dialogo().mensagem(QString::fromUtf16(trava.mensagem));
            resultado = false;
        }
        break;
    }
    return resultado;
}
