#include "core/RotinasClifor.h"

#include "core/BaseDados.h"
#include "core/Consulta.h"
#include "core/DadosSessao.h"
#include "core/Instalacao.h"
#include "core/Interacao.h"
#include "core/RelatorioBandas.h"
#include "core/SemAcentos.h"
#include "core/Tabela.h"

#include <QFontMetricsF>
#include <QHash>
#include <QSettings>
#include <QUrl>

namespace {
JanelaConsultaCnpj& janelaCnpj()
{
    static JanelaConsultaCnpj j;
    return j;
}
std::function<bool(const QString&)>& abridor()
{
    static std::function<bool(const QString&)> a;
    return a;
}

// The band of the simple receipt is 220 pixels high; its texts use the report's default face.
constexpr double AlturaRecibo = 220;
constexpr double LarguraRecibo = 718;  // A4 width less the two margins

QFont fonteRecibo(bool negrito)
{
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPointSize(10);
    f.setBold(negrito);
    return f;
}
}  // namespace

// --- receipt

std::unique_ptr<RelatorioBandas> MontaRecibo(const QString& data, const QString& pagador, const QString& declarante,
                                             const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = std::make_unique<RelatorioBandas>();
    r->titulo = QStringLiteral("Recibo");
    Banda& b = r->adicionaBanda(TipoBanda::Titulo, AlturaRecibo);
    b.molduraTopo = true;
    b.molduraBase = true;

    const QFont negrito = fonteRecibo(true), normal = fonteRecibo(false);
    b.texto(QRectF(4, 4, LarguraRecibo - 8, 18),
            QStringLiteral("RECIBO DE PAGAMENTO :                    DATA : ") + data, negrito);
    b.linha(0, 24, LarguraRecibo, 24);

    // The declarant in bold, then the rest of the sentence in normal weight right after it.
    const QString nome = declarante.toUpper();
    QFont medida = negrito;
    medida.setPixelSize(int(negrito.pointSizeF() * 96.0 / 72.0 + 0.5));
    const double largura = QFontMetricsF(medida).horizontalAdvance(nome);
    b.texto(QRectF(4, 30, largura + 2, 18), nome, negrito).nome = QStringLiteral("declarante");
    b.texto(QRectF(4 + largura, 30, LarguraRecibo - 8 - largura, 18), QStringLiteral(" declaro(a) que "), normal);

    const QStringList linhas{
        QString(),
        QStringLiteral("recebi de  '") + pagador.toUpper() + QStringLiteral("'") + QStringLiteral(" a quantia de ") + valor,
        QString(),
        QStringLiteral("referente ao documento '") + documento + QStringLiteral("'") + QStringLiteral(" com vencimento em ")
            + vencimento + QStringLiteral("."),
        QString(),
        QString(),
        QStringLiteral("                                                                      ___________________________________"),
        QStringLiteral("                                                                                        ASSINATURA           "),
        QString(),
        QString(),
    };
    ElementoBanda& bloco = b.texto(QRectF(4, 48, LarguraRecibo - 8, AlturaRecibo - 52), linhas.join(QLatin1Char('\n')), normal);
    bloco.quebraLinhas = true;
    bloco.nome = QStringLiteral("texto");
    return r;
}

void ImprimeRecibo(const QString& data, const QString& pagador, const QString& declarante,
                   const QString& documento, const QString& vencimento, const QString& valor)
{
    auto r = MontaRecibo(data, pagador, declarante, documento, vencimento, valor);
    VisualizaRelatorio(*r);
}

// --- CNPJ lookup

void DefineJanelaConsultaCnpj(JanelaConsultaCnpj janela) { janelaCnpj() = std::move(janela); }

bool ConsultaCnpj(const QString& cnpj, bool mostraCopiar, const MarcaDadosCnpj& marca)
{
    if (cnpj.size() != 14 || !janelaCnpj())
        return false;
    janelaCnpj()(cnpj, mostraCopiar, marca ? marca : MarcaDadosCnpj([](const DadosCnpj&) {}));
    return true;
}

// --- municipality code

QString CodigoMunicipio(const QString& cidade, const QString& uf)
{
    BaseDados& base = BaseDados::Norvel();
    if (!base.garanteDeclarada(QStringLiteral("UF.DB")) || !base.garanteDeclarada(QStringLiteral("MUNIC.DB")))
        return {};
    const QVariant coUf = Consulta::escalar(base, QStringLiteral("SELECT coUF FROM UF WHERE SgUF = ?"), {uf.toUpper()});
    const QString prefixo = coUf.toString().trimmed();
    if (prefixo.isEmpty())
        return {};
    // The state's digits are a prefix of its municipalities' codes. The names are kept without
    // accents: "São Paulo" typed with its accent is found as well.
    const QString sql = QStringLiteral("SELECT CoMunicipio FROM MUNIC WHERE CoMunicipio LIKE ? AND NoMunicipio = ? "
                                       "ORDER BY CoMunicipio");
    const QString achado = Consulta::escalar(base, sql, {prefixo + QLatin1Char('%'), cidade.toUpper()}).toString();
    if (!achado.isEmpty())
        return achado;
    return Consulta::escalar(base, sql, {prefixo + QLatin1Char('%'), MaiusculasSemAcentos(cidade)}).toString();
}

// --- state registration pages

namespace {
const QStringList& EstadosSintegra()
{
    static const QStringList l{"RS", "SC", "PR", "SP", "MS", "RJ", "MG", "GO", "ES", "DF", "MT", "BA", "TO", "RO",
                               "AM", "AC", "SE", "AL", "PE", "PB", "RN", "CE", "PI", "MA", "PA", "AP", "RR"};
    return l;
}
}  // namespace

QString EnderecoSintegra(const QString& uf)
{
    const QString sigla = uf.trimmed().toUpper();
    if (!EstadosSintegra().contains(sigla))
        return {};
    QSettings ini(Instalacao::arquivoConfiguracao(), QSettings::IniFormat);
    ini.beginGroup(QStringLiteral("Sintegra"));
    QString endereco;
    for (const QString& chave : ini.childKeys())
        if (chave.compare(sigla, Qt::CaseInsensitive) == 0)
            endereco = ini.value(chave).toString().trimmed();
    ini.endGroup();
    // Only web pages: an address never becomes a command line.
    const QUrl url(endereco, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty()
        || (url.scheme() != QLatin1String("http") && url.scheme() != QLatin1String("https")))
        return {};
    return endereco;
}

void DefineAbridorEndereco(std::function<bool(const QString&)> a) { abridor() = std::move(a); }

bool EnderecoWebValido(const QString& endereco)
{
    const QUrl url(endereco.trimmed(), QUrl::StrictMode);
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == QLatin1String("http") || url.scheme() == QLatin1String("https"));
}

bool AbreEnderecoWeb(const QString& endereco)
{
    if (!EnderecoWebValido(endereco) || !abridor())
        return false;
    return abridor()(endereco.trimmed());
}

void AbreSintegra(const QString& uf)
{
    const QString endereco = EnderecoSintegra(uf);
    if (!endereco.isEmpty() && abridor())
        abridor()(endereco);
}

// --- delete guard of a bank

bool PodeExcluirBanco(int filial, int codBanco)
{
    BaseDados& base = BaseDados::Norvel();
    QString erro;
    auto conta = [&](const QString& arquivo) -> qint64 {
        if (!base.garanteDeclarada(arquivo, &erro))
            return -1;
        const QVariant n = Consulta::escalar(
            base, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE Filial = ? AND Cod_Banco = ?").arg(NomeTabelaSql(arquivo)),
            {filial, codBanco}, &erro);
        return n.isValid() ? n.toLongLong() : -1;
    };
    const qint64 baixas = conta(QStringLiteral("BAIXADPL.DB"));
    const qint64 titulos = baixas < 0 ? -1 : conta(QStringLiteral("Duplicat.DB"));
    if (baixas < 0 || titulos < 0) {
        // A bank whose use cannot be counted is not deleted.
        Dialogo().erro(QStringLiteral("Erro ao verificar o uso do banco:\n") + erro);
        return false;
    }
    if (baixas > 0 || titulos > 0) {
        Dialogo().mensagem(
            QStringLiteral("Uma ou mais ocorrências impedem que o BANCO seja excluido : \n\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de baixa de duplicatas...").arg(baixas)
            + QStringLiteral("\n")
            + QStringLiteral("Encontrada(s) %1 ocorrencia(s) do BANCO selecionado para tabela de duplicatas...").arg(titulos));
        return false;
    }
    return true;
}

// --- open balance against the credit limit

Dinheiro SaldoLimiteCredito(int codClifor, int numNota, int filialCliente)
{
    BaseDados& base = BaseDados::Norvel();
    const int filial = filialCliente < 0 ? Sessao().CodigoFilial : filialCliente;
    QString erro;
    auto falha = [&]() {
        Dialogo().erro(QStringLiteral("Erro ao ler saldo limite crédito cliente\\fornecedor!\n\n") + erro);
        return Dinheiro();
    };
    if (!base.garanteDeclaradas({QStringLiteral("Clifor.DB"), QStringLiteral("Duplicat.DB"),
                                 QStringLiteral("BAIXADPL.DB"), QStringLiteral("HISTCC.DB")}, &erro))
        return falha();

    const QVariant inicio = Consulta::escalar(base, QStringLiteral("SELECT DTINILIMAT FROM Clifor WHERE Filial = ? AND Cod_Clifor = ?"),
                                              {filial, codClifor}, &erro);
    if (!erro.isEmpty())
        return falha();
    const QDate dtIniLimAt = inicio.toDate();

    QHash<int, QString> historicos;
    Consulta h(base, QStringLiteral("SELECT Cod_Histo, TIPO_HISTO FROM HISTCC"));
    if (!h.executa(&erro))
        return falha();
    while (h.proximo())
        historicos.insert(int(h.inteiro(QStringLiteral("Cod_Histo"))), h.texto(QStringLiteral("TIPO_HISTO")));

    // Settlements of the customer's receivable titles, by title, in key order.
    QHash<QString, QList<std::pair<int, Dinheiro>>> baixas;
    auto chave = [](const QString& dup, const QDate& ent) { return dup + QLatin1Char('|') + ent.toString(Qt::ISODate); };
    Consulta b(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, Cod_Histo, VALOR FROM BAIXADPL "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT, Num_Seq"),
               {filial, QStringLiteral("0"), codClifor});
    if (!b.executa(&erro))
        return falha();
    while (b.proximo())
        baixas[chave(b.texto(QStringLiteral("DUPLICATA")), b.data(QStringLiteral("DATA_ENT")))]
            << std::pair<int, Dinheiro>(int(b.inteiro(QStringLiteral("Cod_Histo"))), b.dinheiro(QStringLiteral("VALOR")));

    Consulta d(base, QStringLiteral("SELECT DUPLICATA, DATA_ENT, DATA_VEN, VALOR, Nota FROM Duplicat "
                                    "WHERE Filial = ? AND SISTEMA = ? AND Cod_Clifor = ? ORDER BY DUPLICATA, DATA_ENT"),
               {filial, QStringLiteral("0"), codClifor});
    if (!d.executa(&erro))
        return falha();
    Dinheiro total;
    QString semHistorico;
    while (d.proximo()) {
        // A title without a due date counts as due before any start date.
        const QDate vencimento = d.data(QStringLiteral("DATA_VEN"));
        if (dtIniLimAt.isValid() && (!vencimento.isValid() || vencimento <= dtIniLimAt))
            continue;
        const QString dup = d.texto(QStringLiteral("DUPLICATA"));
        Dinheiro aberto = d.dinheiro(QStringLiteral("VALOR"));
        for (const auto& [histo, valor] : baixas.value(chave(dup, d.data(QStringLiteral("DATA_ENT"))))) {
            auto it = historicos.constFind(histo);
            if (it == historicos.constEnd()) {
                aberto = Dinheiro();
                semHistorico += QStringLiteral("\nDuplicata : ") + dup + QStringLiteral(" *** Histórico : ") + QString::number(histo);
            } else if (it.value() == QLatin1String("1")) {
                aberto -= valor;
            }
        }
        // Invoice 0 is no invoice: titles without one still count.
        if (numNota != 0 && d.inteiro(QStringLiteral("Nota")) == numNota)
            aberto = Dinheiro();
        total += aberto;
    }
    if (!semHistorico.isEmpty())
        Dialogo().erro(QStringLiteral("Historico baixa duplicata não cadastrado:\n") + semHistorico);
    return total;
}
